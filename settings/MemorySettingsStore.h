// A settings tree held in memory, with the registry's rules: names without case, create-if-missing, keys
// deleted only when empty of sub-keys.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SettingsStore.h"

// Stands in for the registry behind ISettingsStore and keeps every key in memory. Each open HKEY
// is a Handle pointer owned by m_handles until CloseKey or destruction.
class CMemorySettingsStore : public ISettingsStore {
  public:
    CMemorySettingsStore();
    ~CMemorySettingsStore() override;

    LONG CreateKey(HKEY parent, const char* name, HKEY* key) override;
    LONG OpenKey(HKEY parent, const char* name, HKEY* key) override;
    LONG CloseKey(HKEY key) override;
    LONG QueryValue(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size) override;
    LONG SetValue(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size) override;
    LONG DeleteValue(HKEY key, const char* name) override;
    LONG EnumKey(HKEY key, DWORD index, char* name, DWORD* size) override;
    LONG DeleteKey(HKEY parent, const char* name) override;

    // Keys still open: a leak shows here.
    size_t OpenKeys() const { return m_handles.size(); }

  private:
    // Orders names through gUpperTable without regard to case, so the maps find "Common" when
    // asked for "COMMON".
    struct NoCase {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    struct Value {
        DWORD type;
        std::vector<BYTE> bytes;
    };
    struct Node {
        std::map<std::string, std::shared_ptr<Node>, NoCase> children;
        std::map<std::string, Value, NoCase> values;
        // Set when the key is removed while a handle may still hold its node.
        bool deleted = false;
    };
    struct Handle {
        std::shared_ptr<Node> node;
    };

    std::shared_ptr<Node> NodeOf(HKEY key) const;
    LONG Walk(HKEY parent, const char* name, bool create, HKEY* key);

    // The roots reached through HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE; any other predefined key
    // resolves to nothing.
    std::shared_ptr<Node> m_currentUser;
    std::shared_ptr<Node> m_localMachine;
    // Every handle given out and not yet closed; an HKEY is valid only while it is in this set.
    std::set<Handle*> m_handles;
};
