/*
 * Reads and writes the class library's profile through SettingsStore(). Each call opens the
 * section key under HKEY_CURRENT_USER, uses it once and closes it. Reads fall back to the default
 * when the key or value is missing or of another type, and writes create the key path as needed.
 */
#include "ProfilApplication.h"

#include <string.h>

#include <vector>

#include "CleRegistre.h"
#include "ProgramPaths.h"
#include "SettingsStore.h"

std::string CProfilApplication::Key(const char* section) const {
    // Example: application key A\B and program P give SOFTWARE\A\B\P\<section>. The application
    // key gains the user at login, so the path is rebuilt on every call.
    return std::string("SOFTWARE\\") + ApplicationRegistryKey() + "\\" + NomProgramme().Text() + "\\" + section;
}

int CProfilApplication::GetInt(const char* section, const char* name, int defaultValue) {
    HKEY key = nullptr;
    int value = defaultValue;
    if (SettingsStore().OpenKey(HKEY_CURRENT_USER, Key(section).c_str(), &key) != ERROR_SUCCESS)
        return value;
    DWORD read = 0, type = 0, size = sizeof read;
    // Only a REG_DWORD of exactly four bytes is taken; anything else leaves the default.
    if (SettingsStore().QueryValue(key, name, &type, reinterpret_cast<BYTE*>(&read), &size) == ERROR_SUCCESS &&
        type == REG_DWORD && size == sizeof read)
        value = static_cast<int>(read);
    SettingsStore().CloseKey(key);
    return value;
}

void CProfilApplication::WriteInt(const char* section, const char* name, int value) {
    HKEY key = nullptr;
    if (SettingsStore().CreateKey(HKEY_CURRENT_USER, Key(section).c_str(), &key) != ERROR_SUCCESS)
        return;
    DWORD stored = static_cast<DWORD>(value);
    SettingsStore().SetValue(key, name, REG_DWORD, reinterpret_cast<const BYTE*>(&stored), sizeof stored);
    SettingsStore().CloseKey(key);
}

std::string CProfilApplication::GetString(const char* section, const char* name, const char* defaultValue) {
    std::string value = defaultValue ? defaultValue : "";
    HKEY key = nullptr;
    if (SettingsStore().OpenKey(HKEY_CURRENT_USER, Key(section).c_str(), &key) != ERROR_SUCCESS)
        return value;
    // A recent path may be of any length: a value longer than the buffer gives its size and is read again.
    std::vector<char> text(MAX_PATH + 1);
    DWORD type = 0, size = 0;
    LONG status;
    do {
        size = static_cast<DWORD>(text.size());
        status = SettingsStore().QueryValue(key, name, &type, reinterpret_cast<BYTE*>(text.data()), &size);
        // After ERROR_MORE_DATA, size holds the needed length; the buffer grows to that length
        // plus one and the read is tried again.
        if (status == ERROR_MORE_DATA)
            text.resize(size + 1u);
    } while (status == ERROR_MORE_DATA);
    if (status == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ))
        value.assign(text.data(), strnlen(text.data(), size));
    SettingsStore().CloseKey(key);
    return value;
}

void CProfilApplication::WriteString(const char* section, const char* name, const char* text) {
    HKEY key = nullptr;
    if (SettingsStore().CreateKey(HKEY_CURRENT_USER, Key(section).c_str(), &key) != ERROR_SUCCESS)
        return;
    const char* value = text ? text : "";
    SettingsStore().SetValue(key, name, REG_SZ, reinterpret_cast<const BYTE*>(value),
                             static_cast<DWORD>(strlen(value) + 1));
    SettingsStore().CloseKey(key);
}

void CProfilApplication::DeleteSection(const char* section) {
    std::string parent = Key(section);
    // Opens the section's parent key, and SupprimeArbre removes the section with everything below
    // it. A missing parent leaves nothing to do.
    parent = parent.substr(0, parent.rfind('\\'));
    HKEY key = nullptr;
    if (SettingsStore().OpenKey(HKEY_CURRENT_USER, parent.c_str(), &key) != ERROR_SUCCESS)
        return;
    SupprimeArbre(key, section);
    SettingsStore().CloseKey(key);
}
