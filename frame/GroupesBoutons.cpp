/*
 * Keeps the button groups as a map from group number to a vector of entries, so every search walks
 * the groups in ascending number and each group in entry order. GroupePrincipal supplies the
 * shell's own table, which the frame defines under its standard bar's group.
 */
#include "GroupesBoutons.h"

#include "resource.h"

void CGroupesBoutons::Definit(uint16_t group, const EntreeBouton* entries, int count) {
    // A negative count, or a null array with a positive count, leaves any existing group
    // untouched; a count of 0 defines the group as empty.
    if (count < 0 || (count > 0 && !entries))
        return;
    // Replacing the vector can move its storage, so pointers into this group returned earlier by
    // Entree, Cherche or ChercheMenu may no longer be valid.
    m_groups[group].assign(entries, entries + count);
}

const EntreeBouton* CGroupesBoutons::Entree(int group, int index) const {
    // The group number is cut to 16 bits, so group 65539 finds group 3.
    auto found = m_groups.find(static_cast<uint16_t>(group));
    if (found == m_groups.end() || index < 0 || static_cast<size_t>(index) >= found->second.size())
        return nullptr;
    return &found->second[static_cast<size_t>(index)];
}

const EntreeBouton* CGroupesBoutons::Cherche(UINT command) const {
    // Command 0 is never searched, so entries without a command are never found this way.
    if (command == 0)
        return nullptr;
    for (const auto& group : m_groups)
        for (const EntreeBouton& entry : group.second)
            if (static_cast<UINT>(entry.command) == command)
                return &entry;
    return nullptr;
}

// With submenu true only entries whose extra value is -1 match, with false only entries whose
// extra value is anything else; the first match in group order wins.
const EntreeBouton* CGroupesBoutons::ChercheMenu(UINT command, bool submenu) const {
    if (command == 0)
        return nullptr;
    for (const auto& group : m_groups)
        for (const EntreeBouton& entry : group.second)
            if (static_cast<UINT>(entry.command) == command && (entry.extra == -1) == submenu)
                return &entry;
    return nullptr;
}

// The outputs are left unchanged when nothing matches.
bool CGroupesBoutons::Position(UINT command, int& group, int& index) const {
    for (const auto& found : m_groups)
        for (size_t i = 0; i < found.second.size(); ++i)
            if (static_cast<UINT>(found.second[i].command) == command) {
                group = found.first;
                index = static_cast<int>(i);
                return true;
            }
    return false;
}

const std::vector<EntreeBouton>& GroupePrincipal() {
    // Built on the first call and kept for the program's life. The index comments are the indexes
    // the frame's default lists name: the standard bar's pairs use 0 to 5 and 8, the windows bar's
    // 9 to 15.
    static const std::vector<EntreeBouton> entries = {
        {0, 0, IDM_FILE_NEW, IDB_PANE_BUTTONS, 7, 0, IDS_TOOLBAR_STANDARD},                      // 0
        {1, 0xFFFB, IDM_FILE_OPEN, IDB_BAR_COMMANDS, 0, IDM_OPEN_CHOOSE, IDS_TOOLBAR_STANDARD},  // 1
        {0, 0, IDM_FILE_SAVE, IDB_BAR_COMMANDS, 1, 0, IDS_TOOLBAR_STANDARD},                     // 2
        {0, 0, IDM_FILE_PRINT, IDB_BAR_COMMANDS, 2, 0, IDS_TOOLBAR_STANDARD},                    // 3
        {0, 0, IDM_OPTIONS, IDB_BAR_COMMANDS, 3, 0, IDS_TOOLBAR_STANDARD},                       // 4
        // The creation button: its menu's first popup; the frame shows the picture of the command chosen.
        {7, 0, IDM_CREATE_EXE, IDB_BAR_COMMANDS, 4, IDR_MENU_CREATION | (1 << 16), IDS_TOOLBAR_STANDARD},  // 5
        {0, 0, IDM_CREATE_BUTTON, IDB_BAR_COMMANDS, 4, 0, IDS_TOOLBAR_STANDARD},                           // 6
        {0, 0, IDM_CREATE_LIBRARY, IDB_BAR_COMMANDS, 13, 0, IDS_TOOLBAR_STANDARD},                         // 7
        {2, 0, IDM_ZOOM, 0, 0, 70, IDS_TOOLBAR_STANDARD},                                                  // 8
        {0, 0, IDM_WINDOW_CASCADE, IDB_BAR_COMMANDS, 5, 0, IDS_TOOLBAR_THIRD},                             // 9
        {0, 0, IDM_WINDOW_TILE, IDB_BAR_COMMANDS, 6, 0, IDS_TOOLBAR_THIRD},                                // 10
        {0, 0, IDM_WINDOW_TILE_VERTICAL, IDB_BAR_COMMANDS, 7, 0, IDS_TOOLBAR_THIRD},                       // 11
        {0, 0, IDM_CLOSE_ALL, IDB_BAR_COMMANDS, 8, 0, IDS_TOOLBAR_THIRD},                                  // 12
        {0, 0, IDM_HIDE_ALL, IDB_BAR_COMMANDS, 9, 0, IDS_TOOLBAR_THIRD},                                   // 13
        {0, 0, IDM_RIGHT_PANE, IDB_BAR_COMMANDS, 10, 0, IDS_TOOLBAR_THIRD},                                // 14
        {0, 0, IDM_LEFT_PANE, IDB_BAR_COMMANDS, 11, 0, IDS_TOOLBAR_THIRD},                                 // 15
        {0, 0, IDM_APP_ABOUT, IDB_BAR_COMMANDS, 12, 0, IDS_TOOLBAR_THIRD},                                 // 16
        {0, 0, IDM_CUSTOMISE_TOOLBARS, IDB_BAR_COMMANDS, 13, 0, IDS_TOOLBAR_THIRD},                        // 17
        {0, 0, IDM_CREATE_COMPONENT, IDB_BAR_COMMANDS, 14, 0, IDS_TOOLBAR_STANDARD},                       // 18
    };
    return entries;
}
