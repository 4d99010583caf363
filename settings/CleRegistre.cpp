/*
 * Keeps settings in a store reached through SettingsStore(), under HKEY_CURRENT_USER\SOFTWARE,
 * then a maker key, a product key and a version key whose names are taken once from the
 * application key string. A CCleRegistre opens that chain one level at a time, keeping each handle
 * in its own slot and the deepest one in m_current, which every read and write acts on; any failed
 * step closes the whole chain. Below the version key it branches to a shared Common key or to a
 * key named after the application, then to an optional sub key and a section. The free functions
 * each open a fresh CCleRegistre per call, and the profile ones use the user set with
 * DefinitUtilisateurCourant as the sub key.
 */
#include "CleRegistre.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "SettingsStore.h"
#include "TextUtils.h"
#include "XString.h"

namespace {

const char kMakerKey[] = "Orvane";
const char kEmptyName[] = "(empty)";

CXString gApplicationKey("Orvane\\Quarvel\\8.0");
CXString gUser;

struct KeyNames {
    CXString product, version, root;
};

// Taken once, from the application's registry key as it is at first use.
const KeyNames& Names() {
    // Built on the first call only, so a later SetApplicationRegistryKey changes
    // ApplicationRegistryKey but not these names or the root path.
    static KeyNames names = [] {
        KeyNames n;
        CXString key(gApplicationKey);
        // Falls back to fixed names when the field is absent or empty.
        if (!key.Field(1, "\\", n.product) || n.product.IsEmpty())
            n.product.Assign("Quarvel");
        if (!key.Field(2, "\\", n.version) || n.version.IsEmpty())
            n.version.Assign("8.0");
        CXString version;
        n.version.Field(0, "\\", version);  // The user part that follows is not part of the version.
        n.version = version;
        n.root.FormatText("SOFTWARE\\%s\\%s\\%s", kMakerKey, n.product.Text(), n.version.Text());
        return n;
    }();
    return names;
}

const char* OrEmptyName(const char* name) {
    // Null and empty names both become "(empty)", so a sub key always has a non-empty name.
    return name == nullptr || name[0] == '\0' ? kEmptyName : name;
}

}  // namespace

void SetApplicationRegistryKey(const char* key) {
    // Only has an effect on the product and version names if called before their first use.
    gApplicationKey.Assign(key);
}

const char* ApplicationRegistryKey() {
    return gApplicationKey.Text();
}

const char* ProductKeyName() {
    return Names().product.Text();
}

const char* VersionKeyName() {
    return Names().version.Text();
}

const char* ProductRootPath() {
    return Names().root.Text();
}

void DefinitUtilisateurCourant(const char* name) {
    gUser.Assign(name);
}

const char* UtilisateurCourant() {
    return gUser.Text();
}

CCleRegistre::CCleRegistre() {
    // Default application key name until DefinitNomApplication sets another; CopyBounded keeps it
    // within the array.
    CopyBounded(m_application, sizeof m_application, "Quarvel");
}

void CCleRegistre::DefinitNomApplication(const char* name) {
    CopyBounded(m_application, sizeof m_application, name ? name : "");
}

HKEY CCleRegistre::Open(HKEY* slot, HKEY parent, const char* name) {
    // A null parent means the previous step failed. Any failure also closes every slot already
    // open and leaves m_current null, so later reads and writes fail instead of acting on an outer
    // key.
    if (parent == nullptr || SettingsStore().CreateKey(parent, name, slot) != ERROR_SUCCESS) {
        *slot = nullptr;
        Ferme();
        return nullptr;
    }
    // m_current follows the deepest key opened so far.
    m_current = *slot;
    return *slot;
}

HKEY CCleRegistre::OuvreVersion() {
    // Handles from an earlier open are closed before the slots are reused.
    Ferme();
    if (!Open(&m_software, HKEY_CURRENT_USER, "SOFTWARE") || !Open(&m_maker, m_software, kMakerKey) ||
        !Open(&m_product, m_maker, ProductKeyName()))
        return nullptr;
    return Open(&m_version, m_product, VersionKeyName());
}

HKEY CCleRegistre::OuvreCommun(const char* sub) {
    if (!OuvreVersion() || !Open(&m_second, m_version, "Common"))
        return nullptr;
    // With no sub name the Common key itself becomes current; an empty name opens the "(empty)"
    // key instead.
    if (sub == nullptr)
        return m_second;
    return Open(&m_third, m_second, OrEmptyName(sub));
}

HKEY CCleRegistre::OuvreProduit(const char* sub) {
    if (!OuvreVersion() || !Open(&m_second, m_version, m_application))
        return nullptr;
    if (sub == nullptr)
        return m_second;
    return Open(&m_third, m_second, OrEmptyName(sub));
}

HKEY CCleRegistre::OuvreSection(const char* user, const char* section) {
    // A null user is passed as "", which OuvreProduit turns into the "(empty)" key; the section
    // name is used as given, with null turned into "".
    if (!OuvreProduit(user ? user : ""))
        return nullptr;
    return Open(&m_section, m_third, section ? section : "");
}

int CCleRegistre::VerifieVersionProduit() {
    // Returns 1 only when the application key already holds Version 30 as a 4-byte DWORD.
    // Otherwise the application key and its subkeys are deleted, the key is opened again with
    // Version 30 written, and 0 is returned, also when reopening fails.
    DWORD version = 0;
    if (OuvreProduit(nullptr) && LitEntier("Version", &version) && version == 30)
        return 1;
    Ferme();
    if (OuvreVersion())
        SupprimeArbre(m_version, m_application);
    if (!OuvreProduit(nullptr)) {
        Ferme();
        return 0;
    }
    // After OuvreProduit(nullptr) the current key is the application key, so Version is written
    // there; the result is not checked.
    EcritEntier("Version", 30);
    return 0;
}

void CCleRegistre::Ferme() {
    // Closed from the deepest slot up. Null slots are skipped and every slot is reset, so a second
    // Ferme does nothing.
    HKEY* slots[] = {&m_section, &m_third, &m_second, &m_version, &m_product, &m_maker, &m_software, &m_spare};
    for (HKEY* slot : slots) {
        if (*slot)
            SettingsStore().CloseKey(*slot);
        *slot = nullptr;
    }
    m_current = nullptr;
}

LONG CCleRegistre::EcritChaine(const char* name, const char* text) {
    if (!m_current)
        return ERROR_INVALID_HANDLE;
    if (text == nullptr)
        text = "";
    return SettingsStore().SetValue(m_current, name, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                    static_cast<DWORD>(strlen(text) + 1));
}

LONG CCleRegistre::EcritEntier(const char* name, DWORD value) {
    if (!m_current)
        return ERROR_INVALID_HANDLE;
    return SettingsStore().SetValue(m_current, name, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

LONG CCleRegistre::EcritBinaire(const char* name, const void* bytes, DWORD length) {
    if (!m_current)
        return ERROR_INVALID_HANDLE;
    return SettingsStore().SetValue(m_current, name, REG_BINARY, static_cast<const BYTE*>(bytes), length);
}

int CCleRegistre::LitChaine(const char* name, char* buffer, DWORD size) {
    if (!m_current || buffer == nullptr || size == 0)
        return 0;
    // The query is limited to size bytes, so a longer value makes the query fail and the function
    // returns 0.
    std::vector<BYTE> value(size);
    DWORD type = 0, length = size;
    if (SettingsStore().QueryValue(m_current, name, &type, value.data(), &length) != ERROR_SUCCESS)
        return 0;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return 0;
    // A stored text may lack its terminator; one that leaves no room for it does not fit.
    if (length > 0 && value[length - 1] == '\0')
        --length;
    if (length >= size)
        return 0;
    memcpy(buffer, value.data(), length);
    buffer[length] = '\0';
    return 1;
}

int CCleRegistre::LitTexte(const char* name, std::string& text) {
    if (!m_current)
        return 0;
    std::vector<BYTE> value(64);
    DWORD type = 0, length = 0;
    LONG status;
    do {
        length = static_cast<DWORD>(value.size());
        status = SettingsStore().QueryValue(m_current, name, &type, value.data(), &length);
        // ERROR_MORE_DATA reports the needed length; the buffer grows to that length plus one and
        // the query is retried until it fits.
        if (status == ERROR_MORE_DATA)
            value.resize(length + 1u);
    } while (status == ERROR_MORE_DATA);
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return 0;
    const char* begin = reinterpret_cast<const char*>(value.data());
    // strnlen stops at the first NUL within the returned length, so a value without terminator is
    // still read whole and nothing past length is used.
    text.assign(begin, strnlen(begin, length));
    return 1;
}

int CCleRegistre::LitEntier(const char* name, DWORD* value) {
    if (!m_current)
        return 0;
    DWORD read = 0, type = 0, length = sizeof read;
    if (SettingsStore().QueryValue(m_current, name, &type, reinterpret_cast<BYTE*>(&read), &length) != ERROR_SUCCESS)
        return 0;
    // Only a 4-byte REG_DWORD counts; a null value pointer just tests that one exists.
    if (type != REG_DWORD || length != sizeof read)
        return 0;
    if (value)
        *value = read;
    return 1;
}

int CCleRegistre::LitValeur(const char* name, void* buffer, DWORD* size) {
    if (!m_current || size == nullptr)
        return 0;
    std::vector<BYTE> value(*size ? *size : 1);
    DWORD type = 0, length = *size;
    if (SettingsStore().QueryValue(m_current, name, &type, value.data(), &length) != ERROR_SUCCESS)
        return 0;
    // The value's type is not checked. On success *size becomes the stored length, and a null
    // buffer asks only for that length.
    if (buffer)
        memcpy(buffer, value.data(), length);
    *size = length;
    return 1;
}

LONG SupprimeArbre(HKEY parent, const char* name) {
    if (name == nullptr || name[0] == '\0')
        return ERROR_BADKEY;
    ISettingsStore& store = SettingsStore();
    HKEY key = nullptr;
    LONG status = store.OpenKey(parent, name, &key);
    if (status != ERROR_SUCCESS)
        return status;
    // Children are removed from index 0 on; one that stays is stepped over, so the loop always ends.
    bool keptChild = false;
    DWORD index = 0;
    for (;;) {
        char child[256];
        DWORD length = 255;
        status = store.EnumKey(key, index, child, &length);
        if (status == ERROR_NO_MORE_ITEMS) {
            // When no child remains at or past index, the key itself is deleted only if every
            // child went; otherwise it stays.
            status = keptChild ? ERROR_SUCCESS : store.DeleteKey(parent, name);
            break;
        }
        // Any other enumeration error stops the walk and is returned after the key is closed.
        if (status != ERROR_SUCCESS)
            break;
        if (SupprimeArbre(key, child) != ERROR_SUCCESS) {
            keptChild = true;
            ++index;
        }
    }
    store.CloseKey(key);
    // -1 reports a partial deletion. Example: with children A and B, where A cannot be removed, A
    // stays at index 0, B is removed at index 1, the loop ends and the key itself is kept, giving
    // -1.
    if (status == ERROR_SUCCESS && keptChild)
        return -1;
    return status;
}

int LitEntierCommun(const char* name, DWORD* out, const char* sub) {
    CCleRegistre key;
    // Each helper opens a fresh chain for its one value; 1 only when the key opens and the value
    // is read.
    return key.OuvreCommun(sub) && key.LitEntier(name, out);
}

int LitChaineCommun(const char* name, char* buffer, DWORD size, const char* sub) {
    CCleRegistre key;
    return key.OuvreCommun(sub) && key.LitChaine(name, buffer, size);
}

int LitTexteCommun(const char* name, std::string& text, const char* sub) {
    CCleRegistre key;
    return key.OuvreCommun(sub) && key.LitTexte(name, text);
}

LONG EcritEntierCommun(const char* name, DWORD value, const char* sub) {
    CCleRegistre key;
    // ERROR_CANTOPEN when the chain cannot be opened, otherwise the store's result for the write.
    return key.OuvreCommun(sub) ? key.EcritEntier(name, value) : ERROR_CANTOPEN;
}

LONG EcritChaineCommun(const char* name, const char* text, const char* sub) {
    CCleRegistre key;
    return key.OuvreCommun(sub) ? key.EcritChaine(name, text) : ERROR_CANTOPEN;
}

DWORD LitEntierProfil(const char* section, const char* name, DWORD defaultValue) {
    CCleRegistre key;
    DWORD value = defaultValue;
    // The default stays when the section cannot be opened or the value is missing or not a 4-byte
    // DWORD, since LitEntier writes only on success.
    if (key.OuvreSection(UtilisateurCourant(), section))
        key.LitEntier(name, &value);
    return value;
}

int LitChaineProfil(const char* section, const char* name, const char* defaultValue, char* buffer, DWORD size) {
    CCleRegistre key;
    bool opened = key.OuvreSection(UtilisateurCourant(), section) != nullptr;
    // The default is also used when the stored text is empty or does not fit; the result reports
    // only whether the section opened.
    if (!opened || !key.LitChaine(name, buffer, size) || buffer[0] == '\0')
        CopyBounded(buffer, static_cast<int>(size), defaultValue ? defaultValue : "");
    return opened ? 1 : 0;
}

LONG EcritChaineProfil(const char* section, const char* name, const char* text) {
    CCleRegistre key;
    return key.OuvreSection(UtilisateurCourant(), section) ? key.EcritChaine(name, text) : ERROR_CANTOPEN;
}

LONG EcritEntierProfil(const char* section, const char* name, DWORD value) {
    CCleRegistre key;
    return key.OuvreSection(UtilisateurCourant(), section) ? key.EcritEntier(name, value) : ERROR_CANTOPEN;
}
