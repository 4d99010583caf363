// The settings tree of the product: R = HKEY_CURRENT_USER\SOFTWARE\Orvane\<product>\<version>. Every read and
// write passes through a short-lived CCleRegistre that opens its chain of keys and closes it again.
#pragma once

#include <windows.h>

#include <string>

// The application's registry key ("Orvane\Quarvel\8.0" at start, with "\<user>" once logged in).
void SetApplicationRegistryKey(const char* key);
const char* ApplicationRegistryKey();
// Product and version keys, taken from the application's registry key on first use and kept.
const char* ProductKeyName();
const char* VersionKeyName();
// The path of R below HKEY_CURRENT_USER.
const char* ProductRootPath();

// The user whose options and profile sections are read and written ("" until the login).
void DefinitUtilisateurCourant(const char* name);
const char* UtilisateurCourant();

class CCleRegistre {
  public:
    CCleRegistre();
    ~CCleRegistre() { Ferme(); }
    CCleRegistre(const CCleRegistre&) = delete;
    CCleRegistre& operator=(const CCleRegistre&) = delete;

    // Each opens its whole chain afresh, creating missing keys; the opened key, or null (everything closed).
    HKEY OuvreVersion();
    HKEY OuvreCommun(const char* sub);
    HKEY OuvreProduit(const char* sub);
    HKEY OuvreSection(const char* user, const char* section);
    // 1 when R\<application key> holds "Version" 30 (the key stays open); otherwise it is emptied, marked 30, 0.
    int VerifieVersionProduit();
    void Ferme();

    LONG EcritChaine(const char* name, const char* text);
    LONG EcritEntier(const char* name, DWORD value);
    LONG EcritBinaire(const char* name, const void* bytes, DWORD length);
    // Reads a text value into buffer (size bytes); 0 when missing, not text, or too long.
    int LitChaine(const char* name, char* buffer, DWORD size);
    // Reads a text value whatever its length; 0 when missing or not text.
    int LitTexte(const char* name, std::string& text);
    // Reads a DWORD value; 0 when missing or of another type or size.
    int LitEntier(const char* name, DWORD* value);
    // Reads any value's bytes into buffer; *size gives its capacity and receives the length.
    int LitValeur(const char* name, void* buffer, DWORD* size);

    void DefinitNomApplication(const char* name);
    const char* NomApplication() const { return m_application; }
    HKEY CleCourante() const { return m_current; }

  private:
    HKEY Open(HKEY* slot, HKEY parent, const char* name);

    HKEY m_software = nullptr;
    HKEY m_maker = nullptr;
    HKEY m_product = nullptr;
    HKEY m_version = nullptr;
    HKEY m_second = nullptr;
    HKEY m_third = nullptr;
    HKEY m_section = nullptr;
    HKEY m_spare = nullptr;
    HKEY m_current = nullptr;
    REGSAM m_access = KEY_ALL_ACCESS;
    char m_application[256];
};

// Deletes a key and everything below it. The last status; -1 when a child could not be removed (the key stays);
// 1010 (bad key) for a missing name.
LONG SupprimeArbre(HKEY parent, const char* name);

// Values of R\Common (sub null) or R\Common\<sub>. Readers leave out untouched when nothing was read.
int LitEntierCommun(const char* name, DWORD* out, const char* sub = nullptr);
int LitChaineCommun(const char* name, char* buffer, DWORD size, const char* sub = nullptr);
int LitTexteCommun(const char* name, std::string& text, const char* sub = nullptr);
LONG EcritEntierCommun(const char* name, DWORD value, const char* sub = nullptr);
LONG EcritChaineCommun(const char* name, const char* text, const char* sub = nullptr);

// Sections of the current user's profile, R\Quarvel\<user>\<section>.
DWORD LitEntierProfil(const char* section, const char* name, DWORD defaultValue);
// The stored text, or the default when missing or empty; returns whether the section could be opened.
int LitChaineProfil(const char* section, const char* name, const char* defaultValue, char* buffer, DWORD size);
LONG EcritChaineProfil(const char* section, const char* name, const char* text);
LONG EcritEntierProfil(const char* section, const char* name, DWORD value);
