/*
 * Each key is a Node shared by its parent's children map and by any open Handle. An HKEY given out
 * is a heap Handle whose pointer is kept in m_handles, and NodeOf accepts only those or the two
 * predefined roots. Walk resolves a path and returns a new handle that must be passed to CloseKey.
 * A removed key's node is marked deleted, so handles still open on it get ERROR_KEY_DELETED.
 */
#include "MemorySettingsStore.h"

#include <string.h>

#include <iterator>

#include "Normalize.h"

// Compares byte by byte through gUpperTable, so "abc" and "ABC" are one name; when one name is a
// prefix of the other, the shorter sorts first.
bool CMemorySettingsStore::NoCase::operator()(const std::string& a, const std::string& b) const {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = gUpperTable[static_cast<unsigned char>(a[i])];
        unsigned char y = gUpperTable[static_cast<unsigned char>(b[i])];
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

CMemorySettingsStore::CMemorySettingsStore()
    : m_currentUser(std::make_shared<Node>()), m_localMachine(std::make_shared<Node>()) {}

// Frees the handles that were never closed; each node goes away with its last shared pointer.
CMemorySettingsStore::~CMemorySettingsStore() {
    for (Handle* handle : m_handles)
        delete handle;
}

std::shared_ptr<CMemorySettingsStore::Node> CMemorySettingsStore::NodeOf(HKEY key) const {
    if (key == HKEY_CURRENT_USER)
        return m_currentUser;
    if (key == HKEY_LOCAL_MACHINE)
        return m_localMachine;
    Handle* handle = reinterpret_cast<Handle*>(key);
    if (m_handles.count(handle) == 0)
        return nullptr;
    return handle->node;
}

LONG CMemorySettingsStore::Walk(HKEY parent, const char* name, bool create, HKEY* key) {
    *key = nullptr;
    std::shared_ptr<Node> node = NodeOf(parent);
    if (!node)
        return ERROR_INVALID_HANDLE;
    if (node->deleted)
        return ERROR_KEY_DELETED;
    std::string path = name ? name : "";
    size_t start = 0;
    // Empty parts are skipped, so leading, doubled or trailing backslashes are ignored and an
    // empty or null name opens a new handle on the parent itself. Example: "Software\X" with
    // create makes both nodes when they are missing.
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string::npos)
            end = path.size();
        std::string part = path.substr(start, end - start);
        if (!part.empty()) {
            auto found = node->children.find(part);
            if (found == node->children.end()) {
                // Without create, a missing part fails before any handle is made.
                if (!create)
                    return ERROR_FILE_NOT_FOUND;
                found = node->children.emplace(part, std::make_shared<Node>()).first;
            }
            node = found->second;
        }
        start = end + 1;
    }
    Handle* handle = new Handle{node};
    m_handles.insert(handle);
    *key = reinterpret_cast<HKEY>(handle);
    return ERROR_SUCCESS;
}

LONG CMemorySettingsStore::CreateKey(HKEY parent, const char* name, HKEY* key) {
    return Walk(parent, name, true, key);
}

LONG CMemorySettingsStore::OpenKey(HKEY parent, const char* name, HKEY* key) {
    return Walk(parent, name, false, key);
}

LONG CMemorySettingsStore::CloseKey(HKEY key) {
    Handle* handle = reinterpret_cast<Handle*>(key);
    if (m_handles.erase(handle) == 0)
        return ERROR_INVALID_HANDLE;
    delete handle;
    return ERROR_SUCCESS;
}

LONG CMemorySettingsStore::QueryValue(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size) {
    std::shared_ptr<Node> node = NodeOf(key);
    if (!node)
        return ERROR_INVALID_HANDLE;
    if (node->deleted)
        return ERROR_KEY_DELETED;
    auto found = node->values.find(name ? name : "");
    if (found == node->values.end())
        return ERROR_FILE_NOT_FOUND;
    const Value& value = found->second;
    if (type)
        *type = value.type;
    DWORD needed = static_cast<DWORD>(value.bytes.size());
    if (data) {
        // With a buffer, a missing or too small size gives ERROR_MORE_DATA and puts the needed
        // length in *size, so the caller can grow the buffer and ask again. With data null, only
        // the length is returned.
        if (!size || *size < needed) {
            if (size)
                *size = needed;
            return ERROR_MORE_DATA;
        }
        memcpy(data, value.bytes.data(), needed);
    }
    if (size)
        *size = needed;
    return ERROR_SUCCESS;
}

LONG CMemorySettingsStore::SetValue(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size) {
    std::shared_ptr<Node> node = NodeOf(key);
    if (!node)
        return ERROR_INVALID_HANDLE;
    if (node->deleted)
        return ERROR_KEY_DELETED;
    Value value{type, std::vector<BYTE>(data, data + size)};
    node->values[name ? name : ""] = value;
    return ERROR_SUCCESS;
}

LONG CMemorySettingsStore::DeleteValue(HKEY key, const char* name) {
    std::shared_ptr<Node> node = NodeOf(key);
    if (!node)
        return ERROR_INVALID_HANDLE;
    return node->values.erase(name ? name : "") ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LONG CMemorySettingsStore::EnumKey(HKEY key, DWORD index, char* name, DWORD* size) {
    std::shared_ptr<Node> node = NodeOf(key);
    if (!node)
        return ERROR_INVALID_HANDLE;
    if (node->deleted)
        return ERROR_KEY_DELETED;
    if (index >= node->children.size())
        return ERROR_NO_MORE_ITEMS;
    auto it = node->children.begin();
    std::advance(it, index);
    // On entry *size is the capacity including the terminator; on return it is the name's length
    // without it. Names come in the map's case-free order.
    if (it->first.size() + 1 > *size)
        return ERROR_MORE_DATA;
    memcpy(name, it->first.c_str(), it->first.size() + 1);
    *size = static_cast<DWORD>(it->first.size());
    return ERROR_SUCCESS;
}

LONG CMemorySettingsStore::DeleteKey(HKEY parent, const char* name) {
    std::shared_ptr<Node> node = NodeOf(parent);
    if (!node)
        return ERROR_INVALID_HANDLE;
    if (name == nullptr || name[0] == '\0')
        return ERROR_BADKEY;
    std::string path = name;
    size_t slash = path.rfind('\\');
    // A path with backslashes is walked to its parent through a temporary handle, and the same
    // rule is then applied to its last part.
    if (slash != std::string::npos) {
        HKEY holder;
        LONG status = Walk(parent, path.substr(0, slash).c_str(), false, &holder);
        if (status != ERROR_SUCCESS)
            return status;
        status = DeleteKey(holder, path.substr(slash + 1).c_str());
        CloseKey(holder);
        return status;
    }
    auto found = node->children.find(path);
    if (found == node->children.end())
        return ERROR_FILE_NOT_FOUND;
    // Only a key without sub-keys can go, so a tree has to be emptied from the bottom up.
    if (!found->second->children.empty())
        return ERROR_ACCESS_DENIED;
    // The node is marked before it is unlinked, so any handle still open on it sees
    // ERROR_KEY_DELETED.
    found->second->deleted = true;
    node->children.erase(found);
    return ERROR_SUCCESS;
}
