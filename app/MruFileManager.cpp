/*
 * Keeps three recent-file lists, one per kind of path chosen by file extension, each reading and
 * writing its entries under its own profile section and filling a range of 19 command ids in
 * menus. ChargeListes builds the lists in a fixed order, reads them and their shown counts, and
 * seeds the project list on a first start. Ajoute routes a path to the first list that accepts it
 * and saves that list at once. OnCmdMsg serves the ranges: it enables entries, labels them outside
 * menus, and opens a chosen one through the host, dropping it when it no longer opens. SetProfile
 * must come before ChargeListes for anything to be read or saved.
 */
#include "MruFileManager.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "CleRegistre.h"
#include "ComponentInterface.h"
#include "ResourceTexts.h"
#include "TexteRecent.h"
#include "XFileSystem.h"
#include "resource.h"

namespace {

// Case-insensitive suffix test; an extension longer than the path never matches.
bool EndsWith(const char* path, const char* extension) {
    size_t length = strlen(path), tail = strlen(extension);
    return length >= tail && lstrcmpiA(path + length - tail, extension) == 0;
}

// Documents are whatever is neither a project (.ZRP) nor a profile (.WPF), so the three predicates
// put every path in exactly one list.
bool AcceptsDocument(const char* path) {
    return !EndsWith(path, ".ZRP") && !EndsWith(path, ".WPF");
}
bool AcceptsProfile(const char* path) {
    return EndsWith(path, ".WPF");
}
bool AcceptsProject(const char* path) {
    return EndsWith(path, ".ZRP");
}

// Falls back to the path as given when GetFullPathNameA fails (0) or needs more than MAX_PATH,
// since its return is then the size it would need.
std::string Absolute(const char* path) {
    char full[MAX_PATH];
    DWORD length = GetFullPathNameA(path, sizeof full, full, nullptr);
    return length > 0 && length < sizeof full ? full : path;
}

}  // namespace

CMruList::CMruList(UINT firstCommand, const char* section, const char* entryFormat, Acceptance accepts)
    : m_first(firstCommand), m_section(section), m_format(entryFormat), m_accepts(accepts) {}

// Entries stay unique case-insensitively, newest first, at most kCapacity. Example: adding a path
// already at index 5 moves it to index 0 with the size unchanged, while adding a new path to a
// full list of 19 pushes out the last one.
void CMruList::Add(const char* path) {
    std::string full = Absolute(path);
    m_paths.erase(std::remove_if(m_paths.begin(), m_paths.end(),
                                 [&](const std::string& known) { return lstrcmpiA(known.c_str(), full.c_str()) == 0; }),
                  m_paths.end());
    m_paths.insert(m_paths.begin(), full);
    if (m_paths.size() > static_cast<size_t>(kCapacity))
        m_paths.resize(kCapacity);
}

void CMruList::Remove(int index) {
    if (index >= 0 && index < Size())
        m_paths.erase(m_paths.begin() + index);
}

// Reads the keys made from the format and 1 to 19 (File1 to File19); empty values are skipped, so
// gaps close up. Entries are taken as stored, without the acceptance test or deduplication.
void CMruList::Read(IProfile& profile) {
    m_paths.clear();
    for (int i = 1; i <= kCapacity; ++i) {
        char name[32];
        snprintf(name, sizeof name, m_format.c_str(), i);
        std::string path = profile.GetString(m_section.c_str(), name, "");
        if (!path.empty())
            m_paths.push_back(path);
    }
}

// All 19 keys are written, those past Size with an empty string, so entries dropped since the last
// write do not come back on Read.
void CMruList::Write(IProfile& profile) const {
    for (int i = 1; i <= kCapacity; ++i) {
        char name[32];
        snprintf(name, sizeof name, m_format.c_str(), i);
        profile.WriteString(m_section.c_str(), name, i <= Size() ? m_paths[static_cast<size_t>(i) - 1].c_str() : "");
    }
}

// The index must be within 0..Size-1. The folder buffer starts empty and is cleared again when the
// current folder does not fit, so a too-long folder gives no relative name.
std::string CMruList::DisplayName(int index) const {
    char current[MAX_PATH] = "";
    DWORD length = GetCurrentDirectoryA(sizeof current, current);
    if (length >= sizeof current)
        current[0] = '\0';
    return NomAfficheRecent(m_paths[static_cast<size_t>(index)], current, kDisplayLength);
}

std::string CMruList::MenuText(int index) const {
    return TexteMenuRecent(index + 1, DisplayName(index));
}

void CMruList::UpdateMenu(HMENU menu) const {
    // The items of the range go; the lowest of their places is where the list's items come back.
    int position = -1;
    // Walking from the last item down keeps the positions of unvisited items stable as items are
    // removed, and leaves position at the lowest removed place.
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
        UINT id = GetMenuItemID(menu, i);
        if (!HoldsCommand(id))
            continue;
        // The text is captured only the first time, so later updates, when that id carries an
        // entry, do not overwrite it.
        if (id == m_first && m_placeholder.empty()) {
            char text[256] = "";
            GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            m_placeholder = text;
        }
        RemoveMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
        position = i;
    }
    // A menu without any item of this range is left as it is.
    if (position < 0)
        return;
    // An empty list shows the greyed placeholder under the first command id, so the range keeps a
    // place for the next update.
    if (m_paths.empty()) {
        InsertMenuA(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING | MF_GRAYED, m_first,
                    m_placeholder.c_str());
        return;
    }
    // At most m_shown entries reach the menu, with ids m_first, m_first+1 and so on; later entries
    // stay in the list and in the profile.
    int shown = std::min(Size(), m_shown);
    for (int i = 0; i < shown; ++i)
        InsertMenuA(menu, static_cast<UINT>(position + i), MF_BYPOSITION | MF_STRING, m_first + static_cast<UINT>(i),
                    MenuText(i).c_str());
}

// Saves every list on destruction when a profile is set.
CMruFileManager::~CMruFileManager() {
    if (m_profile)
        for (const auto& list : m_lists)
            list->Write(*m_profile);
}

// readNow reads only when a profile is already set; otherwise the list starts empty.
void CMruFileManager::AjouteListe(UINT firstCommand,
                                  const char* section,
                                  const char* entryFormat,
                                  CMruList::Acceptance accepts,
                                  bool readNow) {
    m_lists.emplace_back(new CMruList(firstCommand, section, entryFormat, accepts));
    if (readNow && m_profile)
        m_lists.back()->Read(*m_profile);
}

// Clearing first makes a repeated call rebuild the lists rather than add more. The count loop
// below relies on this exact order: documents, profiles, projects.
void CMruFileManager::ChargeListes() {
    m_lists.clear();
    AjouteListe(IDS_MRU_FILES, "All Files", "File%d", AcceptsDocument, true);
    AjouteListe(IDS_MRU_PROFILES, "Profile Files", "File%d", AcceptsProfile, true);
    AjouteListe(IDS_MRU_PROJECTS, "Project Files", "File%d", AcceptsProject, true);
    const char* counts[3] = {"MRUDOC", "MRUWPF", "MRUPRJ"};
    const int defaults[3] = {4, 4, 5};
    for (int i = 0; i < 3; ++i) {
        // Each count starts at its default and goes to LitEntierCommun by address; SetShown then
        // clamps the result to 1..19.
        DWORD shown = static_cast<DWORD>(defaults[i]);
        LitEntierCommun(counts[i], &shown);
        m_lists[static_cast<size_t>(i)]->SetShown(static_cast<int>(shown));
    }
    // Only an empty project list triggers the seeding below.
    if (m_lists[2]->Size() > 0)
        return;
    // The very first start: the example projects that are installed.
    char example[MAX_PATH + 1] = "";
    LitChaineCommun("Example", example, sizeof example, "Folders");
    CXString text;
    char preset[1025] = "";
    CCleRegistre key;
    // A non-empty registry preset wins over the resource text. In the preset, %1 stands for the
    // example folder, and the two-character sequences backslash-r and backslash-n mark line ends.
    if (key.OuvreVersion() && key.LitChaine("MRUDEFAUT", preset, sizeof preset) && preset[0]) {
        text.Assign(preset);
        text.ReplaceAll("%1", example);
        text.ReplaceAll("\\r\\n", "\n");
    } else {
        LoadFormattedText(IDS_DEFAULT_PROJECTS, text, example);
    }
    key.Ferme();
    CXString line;
    // Each line loses its carriage returns and is added only if the file exists. Ajoute sends it
    // to whichever list accepts it and writes that list, so a non-project path in the text lands
    // in another list.
    for (int i = 0; text.Field(i, "\n", line); ++i) {
        CXString clean(line);
        clean.ReplaceAll("\r", "");
        if (XIsFile(clean.Text()))
            Ajoute(clean.Text());
    }
}

// Null or empty paths are refused. The path is made absolute before the acceptance test and the
// add.
bool CMruFileManager::Ajoute(const char* path) {
    if (!path || !*path)
        return false;
    std::string full = Absolute(path);
    for (const auto& list : m_lists) {
        if (!list->Accepts(full.c_str()))
            continue;
        list->Add(full.c_str());
        if (m_profile)
            list->Write(*m_profile);
        return true;
    }
    return false;
}

CMruList* CMruFileManager::DonneListe(UINT command) {
    for (const auto& list : m_lists)
        if (list->HoldsCommand(command))
            return list.get();
    return nullptr;
}

void CMruFileManager::MetAJourMenu(HMENU menu) {
    for (const auto& list : m_lists)
        list->UpdateMenu(menu);
}

// Ids outside every list's range go to HandleOwn. index is the offset in the range:
// FirstCommand()+2 gives entry 2.
bool CMruFileManager::OnCmdMsg(UINT id, int code, CCmdUI* state) {
    CMruList* list = DonneListe(id);
    if (!list)
        return HandleOwn(id, code, state);
    int index = static_cast<int>(id - list->FirstCommand());
    if (code == CN_UPDATE_COMMAND_UI) {
        // Always enabled: an empty list's placeholder is greyed by the menu update itself. Outside a menu only
        // the first ten entries are served, each element showing its path.
        if (state) {
            state->Enable(true);
            // The path is copied with each & doubled, so it shows literally rather than as a
            // mnemonic; indexes past Size get empty text.
            if (!state->m_hMenu && index < 10) {
                std::string shown;
                if (index < list->Size())
                    for (char c : (*list)[index]) {
                        shown += c;
                        if (c == '&')
                            shown += '&';
                    }
                state->SetText(shown.c_str());
            }
        }
        return true;
    }
    // A command for an entry not in the list is left unhandled.
    if (index >= list->Size())
        return false;
    // Copied before opening, since Remove below would invalidate a reference into the list.
    std::string path = (*list)[index];
    // A chosen entry opens in sight, as from the open dialog.
    if (!m_host || !m_host->OuvreFichierDocument(path.c_str(), 1)) {
        // A file that no longer opens leaves the list.
        list->Remove(index);
        if (m_profile)
            list->Write(*m_profile);
    }
    return true;
}
