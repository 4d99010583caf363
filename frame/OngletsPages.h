// The page tabs of the right pane ("Tab"): one page shown at a time, chosen by a row of tabs drawn in the control's
// non-client area (along its bottom edge for the right pane). Each tab has a title from the string table, an icon
// of the same number, a colour and a tooltip; its page is one or more windows placed in the control's client area.
// When the shown page is taller than the client area a band of two arrows above the tabs scrolls it. The selected
// tab is kept in the settings section "Tab".
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Wnd.h"

class COngletsPages : public CWnd {
  public:
    // The notification routing of the tree pages: (identifier, code, header, result cell), non-zero when handled.
    using Routage = std::function<int(int, int, NMHDR*, LRESULT*)>;

    static constexpr int kHauteurRangee = 23;  // the non-client height of a bottom tab row
    static constexpr int kHauteurBande = 12;   // the scroll band above it, while active
    // A component cannot grow the tab list beyond this many slots: a position past it appends.
    static constexpr int kMaxOnglets = 64;
    static constexpr UINT kMinuterie = 1;

    // The item helpers of the tree pages.
    // The child of parent (TVI_ROOT for the top) whose text is exactly text, or null.
    static HTREEITEM EnfantParTexte(HWND tree, HTREEITEM parent, const char* text);
    // The item at a path of texts joined with TAB, walked from the root; null when a step is missing.
    static HTREEITEM ElementParChemin(HWND tree, const char* path);
    // The first visible item whose row holds the point (tree client coordinates), or null.
    static HTREEITEM ElementEnPoint(HWND tree, POINT client);

    // The width of one tab for count tabs in a control width pixels wide (0 without tabs).
    static int LargeurOnglet(int count, int width);

    COngletsPages();
    ~COngletsPages() override;
    COngletsPages(const COngletsPages&) = delete;
    COngletsPages& operator=(const COngletsPages&) = delete;

    // Over parent's whole client area, with the tab row at the bottom or the top.
    bool Cree(HWND parent, UINT id, bool atBottom);
    void DefinitRoutage(Routage routing) { m_routing = std::move(routing); }

    // A tab of that text number in slot position + 1 (position -1: the first slot); a slot already taken, a
    // negative position or one past the slot limit appends it instead. Its index, or -1.
    int AjouteOnglet(int textNumber, int position);
    // A window of a page under the tab of that text number; made says the pane made it (a tree page).
    bool PlaceFenetre(int textNumber, HWND window, bool made);
    bool DefinitCouleur(int textNumber, COLORREF colour);
    // Removes the empty slots and selects the saved tab (the first when the saved one is not there).
    void Finalise();
    // Selects tab index (nothing when it is selected already or is not a tab).
    void Selectionne(int index);
    // Selects the tab of that text number; false when no tab has it.
    bool SelectionneTexte(int textNumber);
    // A tree page under the tab textNumber, keeping owner; null when it cannot be made.
    HWND CreePageArbre(void* owner, int textNumber, UINT id, DWORD style);
    // The owner given with a tree page, or null.
    void* ProprietaireArbre(HWND tree) const;
    // The drop handling of a page the pane made (a tree page): data dragged over the pane goes to it while its tab
    // is selected. The pages keep a reference until they go. False for a page the pane did not make.
    bool DefinitDepot(HWND page, IDropTarget* target);
    // The drop handling of the selected tab's first page when the pane made it; null otherwise.
    IDropTarget* DepotCourant() const;
    // Whether a screen point is on the tab row.
    bool SurRangee(POINT screen) const;
    // The page area: the client rectangle, or 0, 0, 100, 100 when that is empty.
    RECT ZonePage() const;

    int Nombre() const { return static_cast<int>(m_tabs.size()); }
    int Selection() const { return m_selected; }
    // The tab's text number, 0 for an empty slot or a wrong index.
    int TexteOnglet(int index) const;
    std::string TitreOnglet(int index) const;
    COLORREF CouleurOnglet(int index) const;
    std::vector<HWND> FenetresOnglet(int index) const;
    bool IconeOnglet(int index) const;
    HWND Infobulle() const { return m_tooltip; }
    // The tab's place in window coordinates; empty for a wrong index.
    RECT RectOnglet(int index) const;
    int OngletEn(POINT window) const;

    // The scroll band.
    bool BandeActive() const { return m_band; }
    bool PeutMonter() const { return m_canUp; }
    bool PeutDescendre() const { return m_canDown; }
    // The band's arrows in window coordinates: up (first) and down.
    RECT RectFleche(bool up) const;
    // One step of the scrolling the hovered arrow started; false when it ended.
    bool DefileTic();
    bool Defilement() const { return m_scrolling != 0; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    struct Onglet;
    struct Page {
        HWND window;
        bool made;
        void* owner;
        IDropTarget* drop;
    };

    Onglet* Tab(int index) const;
    Onglet* TabTexte(int textNumber) const;
    HWND PageCourante() const;
    void DimensionnePages(int index);
    void CalculeBande();
    void MetAJourOutils();
    void PeintCadre(HDC dc);
    void PeintOnglet(HDC dc, int index);
    void SurvolBande(POINT window, bool buttonDown);
    void ArreteDefilement();
    LRESULT Notification(NMHDR* header);
    RECT RectRangee() const;

    std::vector<std::unique_ptr<Onglet>> m_tabs;
    std::vector<Page> m_pages;
    int m_selected = -1;
    bool m_atBottom = true;
    bool m_finalised = false;
    HWND m_tooltip = nullptr;
    Routage m_routing;
    bool m_band = false;
    bool m_canUp = false;
    bool m_canDown = false;
    int m_scrolling = 0;  // -1 up, 1 down, 0 none
    bool m_firstTick = false;
    bool m_fast = false;
    int m_clientHeight = 0;
};
