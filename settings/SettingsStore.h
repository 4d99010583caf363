// The key/value tree behind every settings read and write: the registry, or a tree in memory for tests.
// Calls and results are those of the registry API (ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, ...).
#pragma once

#include <windows.h>

class ISettingsStore {
  public:
    virtual ~ISettingsStore() = default;
    // Opens name below parent, creating missing keys.
    virtual LONG CreateKey(HKEY parent, const char* name, HKEY* key) = 0;
    // Opens name below parent when it exists.
    virtual LONG OpenKey(HKEY parent, const char* name, HKEY* key) = 0;
    virtual LONG CloseKey(HKEY key) = 0;
    // data null asks only for type and size; a buffer too small answers ERROR_MORE_DATA.
    virtual LONG QueryValue(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size) = 0;
    virtual LONG SetValue(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size) = 0;
    virtual LONG DeleteValue(HKEY key, const char* name) = 0;
    // The name of sub-key index; ERROR_NO_MORE_ITEMS past the last.
    virtual LONG EnumKey(HKEY key, DWORD index, char* name, DWORD* size) = 0;
    // Deletes a sub-key that has no sub-keys of its own.
    virtual LONG DeleteKey(HKEY parent, const char* name) = 0;
};

// The store in use: the registry unless a test installed another.
ISettingsStore& SettingsStore();
// Installs a store (null: back to the registry); returns the previous one.
ISettingsStore* SetSettingsStore(ISettingsStore* store);

// The system registry.
class CRegistryStore : public ISettingsStore {
  public:
    LONG CreateKey(HKEY parent, const char* name, HKEY* key) override;
    LONG OpenKey(HKEY parent, const char* name, HKEY* key) override;
    LONG CloseKey(HKEY key) override;
    LONG QueryValue(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size) override;
    LONG SetValue(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size) override;
    LONG DeleteValue(HKEY key, const char* name) override;
    LONG EnumKey(HKEY key, DWORD index, char* name, DWORD* size) override;
    LONG DeleteKey(HKEY parent, const char* name) override;
};
