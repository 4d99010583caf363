/*
 * Passes the framework's profile calls to the profile helpers of CleRegistre, converting int to
 * DWORD and back.
 */
#include "ProfilRegistre.h"

#include "CleRegistre.h"

int CProfilRegistre::GetInt(const char* section, const char* name, int defaultValue) {
    return static_cast<int>(LitEntierProfil(section, name, static_cast<DWORD>(defaultValue)));
}

void CProfilRegistre::WriteInt(const char* section, const char* name, int value) {
    EcritEntierProfil(section, name, static_cast<DWORD>(value));
}

std::string CProfilRegistre::GetString(const char* section, const char* name, const char* defaultValue) {
    char text[1024];
    LitChaineProfil(section, name, defaultValue, text, sizeof text);
    return text;
}

void CProfilRegistre::WriteString(const char* section, const char* name, const char* text) {
    EcritChaineProfil(section, name, text);
}

void CProfilRegistre::DeleteSection(const char* section) {
    CCleRegistre key;
    // The user's key comes from OuvreProduit; the CCleRegistre closes its whole chain of keys when
    // it leaves scope, after the section is removed.
    if (HKEY user = key.OuvreProduit(UtilisateurCourant()))
        SupprimeArbre(user, section);
}
