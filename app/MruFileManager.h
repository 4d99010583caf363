// The three lists of recent files (documents, performance reports, projects), their menu entries and the
// opening of a chosen entry.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "CmdTarget.h"
#include "Profile.h"
#include "ProfilApplication.h"

class CMruList {
  public:
    typedef bool (*Acceptance)(const char* path);
    CMruList(UINT firstCommand, const char* section, const char* entryFormat, Acceptance accepts);

    bool Accepts(const char* path) const { return m_accepts(path); }
    bool HoldsCommand(UINT command) const { return command >= m_first && command < m_first + kCapacity; }
    void Add(const char* path);
    void Remove(int index);
    void Read(IProfile& profile);
    void Write(IProfile& profile) const;
    // The entries shown in a menu, in place of the placeholder (the first command's item).
    void UpdateMenu(HMENU menu) const;
    // The menu text of entry i: its number and its display name with every "&" doubled.
    std::string MenuText(int index) const;
    // The path shortened to 30 characters (relative to the current folder when the file lies in it).
    std::string DisplayName(int index) const;

    int Size() const { return static_cast<int>(m_paths.size()); }
    const std::string& operator[](int index) const { return m_paths[static_cast<size_t>(index)]; }
    UINT FirstCommand() const { return m_first; }
    int Shown() const { return m_shown; }
    void SetShown(int count) { m_shown = count < 1 ? 1 : count > 19 ? 19 : count; }

    static const int kCapacity = 19;
    static const int kDisplayLength = 30;

  private:
    UINT m_first;
    std::string m_section;
    std::string m_format;
    Acceptance m_accepts;
    int m_shown = 4;
    std::vector<std::string> m_paths;
    mutable std::string m_placeholder;  // The text of the placeholder item, kept for when the list empties.
};

class IHote;

class CMruFileManager : public CCmdTarget {
  public:
    explicit CMruFileManager(IHote* host) : m_host(host) {}
    ~CMruFileManager() override;

    void SetProfile(IProfile* profile) { m_profile = profile; }
    void AjouteListe(UINT firstCommand,
                     const char* section,
                     const char* entryFormat,
                     CMruList::Acceptance accepts,
                     bool readNow);
    // The three lists, their displayed counts, and at the very first start the example projects.
    void ChargeListes();
    // Takes a path into the first list that accepts it and writes that list; false when none does.
    bool Ajoute(const char* path);
    CMruList* DonneListe(UINT command);
    const std::vector<std::unique_ptr<CMruList>>& Listes() const { return m_lists; }
    // The entries of every list that has its placeholder in this menu.
    void MetAJourMenu(HMENU menu);

    bool OnCmdMsg(UINT id, int code, CCmdUI* state) override;

  private:
    IHote* m_host;
    IProfile* m_profile = nullptr;
    std::vector<std::unique_ptr<CMruList>> m_lists;
};
