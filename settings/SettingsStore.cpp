/*
 * Keeps the process-wide choice of settings store: a static CRegistryStore that is used by
 * default, and an optional installed store that takes precedence over it. Each CRegistryStore
 * method passes its call straight to the matching ANSI registry function, with the unused
 * arguments fixed to null or zero.
 */
#include "SettingsStore.h"

namespace {

// Lives for the whole program, so SettingsStore always has a store to return.
CRegistryStore gRegistry;
ISettingsStore* gStore = nullptr;

}  // namespace

ISettingsStore& SettingsStore() {
    // Null gStore means no test store is installed, so the registry answers.
    return gStore ? *gStore : gRegistry;
}

ISettingsStore* SetSettingsStore(ISettingsStore* store) {
    // No ownership passes here: the caller keeps the installed store alive and installs the
    // returned one again to restore it.
    ISettingsStore* previous = gStore;
    gStore = store;
    return previous;
}

LONG CRegistryStore::CreateKey(HKEY parent, const char* name, HKEY* key) {
    // Keys are created non-volatile with full access. The disposition is not asked for, so the
    // caller cannot tell a new key from an existing one.
    return RegCreateKeyExA(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, key, nullptr);
}

LONG CRegistryStore::OpenKey(HKEY parent, const char* name, HKEY* key) {
    return RegOpenKeyExA(parent, name, 0, KEY_ALL_ACCESS, key);
}

LONG CRegistryStore::CloseKey(HKEY key) {
    return RegCloseKey(key);
}

LONG CRegistryStore::QueryValue(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size) {
    return RegQueryValueExA(key, name, nullptr, type, data, size);
}

LONG CRegistryStore::SetValue(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size) {
    return RegSetValueExA(key, name, 0, type, data, size);
}

LONG CRegistryStore::DeleteValue(HKEY key, const char* name) {
    return RegDeleteValueA(key, name);
}

LONG CRegistryStore::EnumKey(HKEY key, DWORD index, char* name, DWORD* size) {
    return RegEnumKeyExA(key, index, name, size, nullptr, nullptr, nullptr, nullptr);
}

LONG CRegistryStore::DeleteKey(HKEY parent, const char* name) {
    return RegDeleteKeyA(parent, name);
}
