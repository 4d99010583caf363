// The button groups of the shell: for each group number, the entries that give each command its kind and picture.
// The bars are built from them and the menus take their pictures from them.
#pragma once

#include <stdint.h>

#include <map>
#include <vector>

#include "ComponentInterface.h"

class CGroupesBoutons {
  public:
    // A new group takes the place of any group of that number.
    void Definit(uint16_t group, const EntreeBouton* entries, int count);
    // Entry index of group, or null.
    const EntreeBouton* Entree(int group, int index) const;
    // The first entry with this command (whose extra value is -1 when submenu, and not -1 otherwise when strict),
    // searching every group in number order; null when none.
    const EntreeBouton* Cherche(UINT command) const;
    const EntreeBouton* ChercheMenu(UINT command, bool submenu) const;
    // Where that entry is: its group and index (false when not found).
    bool Position(UINT command, int& group, int& index) const;
    // Whether an entry is used in this shell (mask 0 or bit 0 set).
    static bool Disponible(const EntreeBouton& entry) { return entry.mask == 0 || (entry.mask & 1) != 0; }
    const std::map<uint16_t, std::vector<EntreeBouton>>& Groupes() const { return m_groups; }

  private:
    std::map<uint16_t, std::vector<EntreeBouton>> m_groups;
};

// The shell's own group 2448: the commands of the shell's bars and menus with their pictures.
const std::vector<EntreeBouton>& GroupePrincipal();
