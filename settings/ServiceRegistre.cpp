/*
 * Implements the registry service that components receive, as a reference-counted object built
 * around one long-lived CCleRegistre section. Calls on the shared keys (Common, Folders,
 * PreVersion) each open a fresh CCleRegistre on the stack. Product calls do the same, but first
 * give that local wrapper the application-key name held by m_section, so the section stays as it
 * is. The section calls (OuvreSection, the writes, the reads, Ferme) all go to m_section. Product
 * and section work needs an application key named through DefinitNomApplication first. Release
 * deletes the object when its count drops to zero.
 */
#include "ServiceRegistre.h"

#include <new>

#include "TextUtils.h"

namespace {

class CServiceRegistre final : public IServiceRegistre {
  public:
    // The application name starts empty, so HasApplicationKey is false and every product call and
    // OuvreSection fails until a component names its key.
    CServiceRegistre() { m_section.DefinitNomApplication(""); }

    void Destroy() override { delete this; }
    // The count starts at 1 for the creator, so a single Release gives --1 = 0, deletes the object
    // and returns 0. The caller must not use the pointer after a return of 0 or less.
    int Release() override {
        int left = --m_references;
        if (left <= 0)
            Destroy();
        return left;
    }
    void DefinitNomApplication(const char* name) override {
        // A null name is taken as empty, which turns product and section calls off again. Any name
        // is bounded to the 256-byte buffer before it reaches m_section.
        char bounded[256];
        CopyBounded(bounded, sizeof bounded, name ? name : "");
        m_section.DefinitNomApplication(bounded);
    }
    int LitEntierCommun(const char* name, DWORD* value, const char* sub) override {
        CCleRegistre key;
        // Nonzero only when both the open of R\Common[\sub] and the read succeed; when the open
        // fails, no read is tried.
        return key.OuvreCommun(sub) && key.LitEntier(name, value);
    }
    int LitChaineCommun(const char* name, char* buffer, DWORD size, const char* sub) override {
        CCleRegistre key;
        return key.OuvreCommun(sub) && key.LitChaine(name, buffer, size);
    }
    LONG EcritEntierCommun(const char* name, DWORD value, const char* sub) override {
        CCleRegistre key;
        // Writes return a registry status: ERROR_CANTOPEN when the key cannot be opened, otherwise
        // the status of the write itself.
        return key.OuvreCommun(sub) ? key.EcritEntier(name, value) : ERROR_CANTOPEN;
    }
    LONG EcritChaineCommun(const char* name, const char* text, const char* sub) override {
        CCleRegistre key;
        return key.OuvreCommun(sub) ? key.EcritChaine(name, text) : ERROR_CANTOPEN;
    }
    int LitEntierRepertoires(const char* name, DWORD* value) override {
        return LitEntierCommun(name, value, "Folders");
    }
    int LitChaineRepertoires(const char* name, char* buffer, DWORD size) override {
        return LitChaineCommun(name, buffer, size, "Folders");
    }
    int LitEntierProduit(const char* name, DWORD* value, const char* sub) override {
        CCleRegistre key;
        return OpenProduct(key, sub) && key.LitEntier(name, value);
    }
    int LitChaineProduit(const char* name, char* buffer, DWORD size, const char* sub) override {
        CCleRegistre key;
        return OpenProduct(key, sub) && key.LitChaine(name, buffer, size);
    }
    int LitChaineProduit2(const char* name, char* buffer, DWORD size, const char* sub) override {
        return LitChaineProduit(name, buffer, size, sub);
    }
    LONG EcritEntierProduit(const char* name, DWORD value, const char* sub) override {
        CCleRegistre key;
        return OpenProduct(key, sub) ? key.EcritEntier(name, value) : ERROR_CANTOPEN;
    }
    LONG EcritChaineProduit(const char* name, const char* text, const char* sub) override {
        CCleRegistre key;
        return OpenProduct(key, sub) ? key.EcritChaine(name, text) : ERROR_CANTOPEN;
    }
    LONG EcritBinaireProduit(const char* name, const void* bytes, DWORD length, const char* sub) override {
        CCleRegistre key;
        return OpenProduct(key, sub) ? key.EcritBinaire(name, bytes, length) : ERROR_CANTOPEN;
    }
    LONG SupprimeSousArbre(const char* sub, const char* name) override {
        CCleRegistre key;
        // The parent handle belongs to key and is closed explicitly once the subtree is gone; with
        // no application key the result is ERROR_CANTOPEN and nothing is deleted.
        HKEY parent = OpenProduct(key, sub);
        LONG status = parent ? SupprimeArbre(parent, name) : ERROR_CANTOPEN;
        key.Ferme();
        return status;
    }
    int OuvreSection(const char* user, const char* section) override {
        // Returns 0 without touching m_section when no key is named; otherwise 1 or 0, depending
        // on whether the section opens.
        if (!HasApplicationKey())
            return 0;
        return m_section.OuvreSection(user, section) ? 1 : 0;
    }
    LONG EcritChaine(const char* name, const char* text) override { return m_section.EcritChaine(name, text); }
    LONG EcritEntier(const char* name, DWORD value) override { return m_section.EcritEntier(name, value); }
    LONG EcritBinaire(const char* name, const void* bytes, DWORD length) override {
        return m_section.EcritBinaire(name, bytes, length);
    }
    int LitValeur(const char* name, void* buffer, DWORD* size) override {
        return m_section.LitValeur(name, buffer, size);
    }
    int LitEntier(const char* name, DWORD* value) override { return m_section.LitEntier(name, value); }
    int LitValeur2(const char* name, void* buffer, DWORD* size) override { return LitValeur(name, buffer, size); }
    void Ferme() override { m_section.Ferme(); }
    int LitEntierPreVersion(const char* name, DWORD* value) override {
        return LitEntierCommun(name, value, "PreVersion");
    }
    int LitChainePreVersion(const char* name, char* buffer, DWORD size) override {
        return LitChaineCommun(name, buffer, size, "PreVersion");
    }

  private:
    // Until a component names its key, R itself would be the application key: its operations act on nothing.
    bool HasApplicationKey() const { return m_section.NomApplication()[0] != '\0'; }

    // R\<application key>[\sub] on a wrapper of its own, so that an open section stays open meanwhile.
    HKEY OpenProduct(CCleRegistre& key, const char* sub) {
        if (!HasApplicationKey())
            return nullptr;
        // The local wrapper is a new object on each call, so it needs the name copied every time
        // before OuvreProduit can find R\<application key>.
        key.DefinitNomApplication(m_section.NomApplication());
        return key.OuvreProduit(sub);
    }

    // Starts at 1 for the reference held by the code that calls CreeServiceRegistre.
    int m_references = 1;
    CCleRegistre m_section;
};

}  // namespace

IServiceRegistre* CreeServiceRegistre() {
    // With nothrow, a failed allocation returns null instead of throwing, so callers must check
    // the result.
    return new (std::nothrow) CServiceRegistre;
}
