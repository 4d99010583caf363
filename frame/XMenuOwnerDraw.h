// The menus of the shell drawn with the picture of each command in a column on the left. While a popup is open
// its items are owner-drawn; when it closes they become plain text items again, so that merging and command
// updates always see ordinary menus.
#pragma once

#include <windows.h>

#include <stdint.h>

#include <set>
#include <string>
#include <vector>

#include "Gdi.h"
#include "GroupesBoutons.h"

class XMenuOwnerDraw {
  public:
    // The mark of the shell's item records.
    static constexpr uint32_t kMarque = 0xD8704457;
    static constexpr int kColonne = 24;
    static constexpr int kImage = 20;

    explicit XMenuOwnerDraw(const CGroupesBoutons& groups);
    ~XMenuOwnerDraw();
    XMenuOwnerDraw(const XMenuOwnerDraw&) = delete;
    XMenuOwnerDraw& operator=(const XMenuOwnerDraw&) = delete;

    // The on/off setting Common\XMenuOwnerDraw (1 when absent).
    void LitReglage();
    bool Actif() const { return m_on; }
    void DefinitActif(bool on) { m_on = on; }

    // A popup opens: its items become owner-drawn (not for the system menu, nor when off).
    void InitPopup(HMENU popup, bool systemMenu);
    // A popup closes, or the menu loop ends (null): the popups get their text items back.
    void UninitPopup(HMENU popup);
    bool Mesure(MEASUREITEMSTRUCT& item);
    bool Dessine(const DRAWITEMSTRUCT& item);
    // A menu message of any window: its answer; handled tells whether it was one of the menu messages.
    LRESULT Traite(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    // The picture of an item: its bitmap and index (false without picture).
    bool ImageDe(UINT command, bool submenu, UINT& bitmap, int& picture) const;
    bool EstEnregistrement(ULONG_PTR data) const;
    size_t MenusRetenus() const { return m_menus.size(); }

  private:
    struct Enregistrement {
        uint32_t marque = kMarque;
        std::string text;
        UINT command = 0;
        UINT bitmap = 0;
        int picture = -1;
        UINT type = 0;  // The item's type before it was owner-drawn.
    };
    void Restore(HMENU popup);
    HFONT Police(bool bold);

    const CGroupesBoutons& m_groups;
    bool m_on = true;
    std::set<const Enregistrement*> m_records;
    std::vector<HMENU> m_menus;  // Most recent first.
    COwnedFont m_font;
    COwnedFont m_bold;
};
