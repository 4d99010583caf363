/*
 * Implements a tab control whose row of tabs and scroll band are drawn in the window's non-client
 * area, while each tab's page windows fill the client area. Tabs live in m_tabs as owned Onglet
 * records: a slot vector that can hold empty slots until Finalise compacts it. Every page window
 * is also recorded in m_pages with its owner and drop target. The expected order is Cree, then
 * AjouteOnglet, PlaceFenetre or CreePageArbre and DefinitCouleur, then Finalise, which selects the
 * saved tab; WM_DESTROY writes the selection back. WM_NCCALCSIZE reserves the row and band,
 * WM_NCPAINT draws them, and non-client mouse messages select tabs or start timer-driven scrolling
 * of the shown page.
 */
#include "OngletsPages.h"

#include <commctrl.h>
#include <stdio.h>
#include <string.h>
#include <windowsx.h>

#include <algorithm>

#include "CleRegistre.h"
#include "Gdi.h"
#include "ResourceTexts.h"

namespace {

// The window class registered in Cree and the settings section under which the selected index is
// saved, keyed by control id.
const char kClass[] = "QuarvelPages";
const char kSection[] = "Tab";
const int kLargeurFleche = 5;
// The delay before scrolling repeats, then the repeat interval, both in milliseconds as SetTimer
// takes them.
const UINT kPremierTic = 400;
const UINT kTic = 20;

// A string-table text for a number; empty for a number of zero or below, or when the lookup fails.
std::string TexteNumero(int number) {
    CXString text;
    if (number <= 0 || !TexteRessource(static_cast<unsigned>(number), text))
        return std::string();
    return text.Text();
}

// A 16x16 icon with the same number from the resource module; null for a number of zero or below,
// or one beyond what MAKEINTRESOURCEA can carry. The Onglet that holds it destroys it.
HICON IconeNumero(int number) {
    if (number <= 0 || number > 0xFFFF)
        return nullptr;
    return static_cast<HICON>(LoadImageA(static_cast<HINSTANCE>(GetResourceModule()),
                                         MAKEINTRESOURCEA(number), IMAGE_ICON, 16, 16, 0));
}

int Hauteur(const RECT& rect) {
    return rect.bottom - rect.top;
}

}  // namespace

// One tab: its text number, title, icon (destroyed with the record, so records are held through
// unique_ptr), colour, its page windows and whether it is the shown tab.
struct COngletsPages::Onglet {
    int texte = 0;
    std::string titre;
    HICON icone = nullptr;
    // Evaluated when each record is made, so a new tab starts in the current window background
    // colour.
    COLORREF couleur = GetSysColor(COLOR_WINDOW);
    std::vector<HWND> fenetres;
    bool affiche = false;
    ~Onglet() {
        if (icone)
            DestroyIcon(icone);
    }
};

// Starts from the root's first item when parent is null or TVI_ROOT, otherwise from parent's first
// child, then walks siblings comparing with strcmp, which is case-sensitive; item texts are read
// into a 512-byte buffer.
HTREEITEM COngletsPages::EnfantParTexte(HWND tree, HTREEITEM parent, const char* text) {
    if (!tree || !text)
        return nullptr;
    HTREEITEM child = parent == TVI_ROOT || !parent ? TreeView_GetRoot(tree) : TreeView_GetChild(tree, parent);
    for (; child; child = TreeView_GetNextSibling(tree, child)) {
        char buffer[512] = "";
        TVITEMA item = {};
        item.mask = TVIF_TEXT;
        item.hItem = child;
        item.pszText = buffer;
        item.cchTextMax = sizeof buffer;
        if (SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)) && strcmp(buffer, text) == 0)
            return child;
    }
    return nullptr;
}

// Descends one tree level per TAB-separated step. For "A\tB" it finds "A" among the top items,
// then "B" among A's children. An empty path or a trailing TAB makes a step that looks for an item
// whose text is empty.
HTREEITEM COngletsPages::ElementParChemin(HWND tree, const char* path) {
    if (!tree || !path)
        return nullptr;
    HTREEITEM item = TVI_ROOT;
    std::string rest = path;
    size_t start = 0;
    for (;;) {
        size_t tab = rest.find('\t', start);
        std::string step = rest.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        item = EnfantParTexte(tree, item, step.c_str());
        if (!item || tab == std::string::npos)
            return item;
        start = tab + 1;
    }
}

// Only the point's y is tested, so any x on an item's row counts; the walk stops at the first item
// whose rectangle cannot be obtained.
HTREEITEM COngletsPages::ElementEnPoint(HWND tree, POINT client) {
    if (!tree)
        return nullptr;
    for (HTREEITEM item = TreeView_GetFirstVisible(tree); item; item = TreeView_GetNextVisible(tree, item)) {
        RECT row = {0, 0, 0, 0};
        if (!TreeView_GetItemRect(tree, item, &row, FALSE))
            break;
        if (client.y >= row.top && client.y < row.bottom)
            return item;
    }
    return nullptr;
}

int COngletsPages::LargeurOnglet(int count, int width) {
    // Without a tab there is nothing to share the width among.
    if (count <= 0)
        return 0;
    // Each tab gets its share plus 6 pixels because neighbours overlap by 6 (see RectOnglet). For
    // width 300 and 4 tabs, 290 / 4 + 6 = 78 is capped to 70; for width 200 and 10 tabs, 25 rises
    // to 28, then to the row-based floor 2 * 21 - 4 = 38.
    int w = (width - 10) / count + 6;
    w = (std::min)((std::max)(w, 28), 70);
    return (std::max)(w, 2 * (kHauteurRangee - 2) - 4);
}

COngletsPages::COngletsPages() = default;

// The window is destroyed first so WM_DESTROY can still save the selection; then the references
// DefinitDepot took on drop targets are released.
COngletsPages::~COngletsPages() {
    if (m_hWnd)
        DestroyWindow();
    for (Page& page : m_pages)
        if (page.drop) {
            page.drop->Release();
            page.drop = nullptr;
        }
}

// Creates the control over the parent's whole client area, then a topmost tooltip owned by it. The
// result reports only the control; when the tooltip is not made, m_tooltip stays null and every
// tooltip step is skipped.
bool COngletsPages::Cree(HWND parent, UINT id, bool atBottom) {
    m_atBottom = atBottom;
    RegisterClassFor(kClass, 0, nullptr, LoadCursorA(nullptr, IDC_ARROW));
    RECT area = {0, 0, 0, 0};
    GetClientRect(parent, &area);
    if (!CreateEx(0, kClass, "Tab", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, area, parent,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
        return false;
    m_tooltip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr, nullptr, nullptr);
    return true;
}

// Null for an index outside the vector and, before Finalise, for an empty slot.
COngletsPages::Onglet* COngletsPages::Tab(int index) const {
    if (index < 0 || index >= Nombre())
        return nullptr;
    return m_tabs[static_cast<size_t>(index)].get();
}

COngletsPages::Onglet* COngletsPages::TabTexte(int textNumber) const {
    for (const auto& tab : m_tabs)
        if (tab && tab->texte == textNumber)
            return tab.get();
    return nullptr;
}

// Example: with one tab, position 2 gives slot 3. The vector grows to four, leaving slots 1 and 2
// empty, and the tab takes index 3. Position 2 again finds slot 3 taken and appends at index 4.
// After Finalise, every tab is appended. An appended tab is refused with -1 once 64 tabs exist.
// SWP_FRAMECHANGED makes the row be measured and painted again.
int COngletsPages::AjouteOnglet(int textNumber, int position) {
    std::unique_ptr<Onglet> tab(new Onglet);
    tab->texte = textNumber;
    tab->titre = TexteNumero(textNumber);
    tab->icone = IconeNumero(textNumber);
    int index = -1;
    // A position from a component is trusted only within the slot limit, and never once the pages are final.
    long long slot = static_cast<long long>(position) + 1;
    if (!m_finalised && position >= -1 && slot < kMaxOnglets) {
        if (slot >= Nombre())
            m_tabs.resize(static_cast<size_t>(slot) + 1);
        if (!m_tabs[static_cast<size_t>(slot)])
            index = static_cast<int>(slot);
    }
    if (index < 0) {
        if (Nombre() >= kMaxOnglets)
            return -1;
        m_tabs.emplace_back();
        index = Nombre() - 1;
    }
    m_tabs[static_cast<size_t>(index)] = std::move(tab);
    MetAJourOutils();
    if (m_hWnd)
        SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    return index;
}

// Records the window both in m_pages and under the tab; adding the same window twice makes two
// entries, and lookups by window use the first.
bool COngletsPages::PlaceFenetre(int textNumber, HWND window, bool made) {
    Onglet* tab = TabTexte(textNumber);
    if (!tab || !window)
        return false;
    m_pages.push_back(Page{window, made, nullptr, nullptr});
    tab->fenetres.push_back(window);
    if (tab->affiche) {
        RECT area = ClientRect();
        // A page goes at the client origin, as wide as the client area and as tall as it plus the
        // band's height while the band is active.
        MoveWindow(window, 0, 0, area.right, area.bottom + (m_band ? kHauteurBande : 0), TRUE);
        ShowWindow(window, SW_SHOW);
    } else {
        ShowWindow(window, SW_HIDE);
    }
    return true;
}

bool COngletsPages::DefinitCouleur(int textNumber, COLORREF colour) {
    Onglet* tab = TabTexte(textNumber);
    if (!tab)
        return false;
    tab->couleur = colour;
    if (m_hWnd)
        SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    return true;
}

// Compacting shifts indices down, so the tooltips, whose ids are tab indices, are rebuilt
// afterwards.
void COngletsPages::Finalise() {
    m_tabs.erase(std::remove(m_tabs.begin(), m_tabs.end(), nullptr), m_tabs.end());
    m_finalised = true;
    MetAJourOutils();
    char name[16];
    // The settings key is the control id in decimal, the same key WM_DESTROY writes.
    snprintf(name, sizeof name, "%d", m_hWnd ? GetDlgCtrlID(m_hWnd) : 0);
    // The saved index is a 32-bit value: anything outside the tabs selects the first.
    int saved = static_cast<int>(LitEntierProfil(kSection, name, 0));
    if (saved < 0 || saved >= Nombre())
        saved = 0;
    // m_selected is still -1 here, so Selectionne acts for any existing tab; with no tabs the
    // frame is only refreshed.
    if (Nombre() > 0)
        Selectionne(saved);
    else if (m_hWnd)
        SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

// The old tab's windows are hidden, then the new tab's are sized before being shown so they never
// appear at a stale size. The band is recomputed for the new first page, the frame and children
// are redrawn, and the parent receives WM_COMMAND with the control id in the low word and the tab
// index in the high word.
void COngletsPages::Selectionne(int index) {
    if (index == m_selected || !Tab(index))
        return;
    if (Onglet* previous = Tab(m_selected)) {
        previous->affiche = false;
        for (HWND window : previous->fenetres)
            ShowWindow(window, SW_HIDE);
    }
    m_selected = index;
    Onglet* tab = Tab(index);
    tab->affiche = true;
    DimensionnePages(index);
    for (HWND window : tab->fenetres)
        ShowWindow(window, SW_SHOW);
    CalculeBande();
    if (!m_hWnd)
        return;
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN);
    HWND parent = GetParent(m_hWnd);
    if (parent)
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(m_hWnd), index), reinterpret_cast<LPARAM>(m_hWnd));
}

// Selects the first tab with that number; it returns true even when that tab is already selected
// and nothing changes.
bool COngletsPages::SelectionneTexte(int textNumber) {
    for (int i = 0; i < Nombre(); ++i)
        if (Tab(i) && Tab(i)->texte == textNumber) {
            Selectionne(i);
            return true;
        }
    return false;
}

// Puts every window of the tab back at the client origin, so a scrolled page returns to its top.
void COngletsPages::DimensionnePages(int index) {
    Onglet* tab = Tab(index);
    if (!tab || !m_hWnd)
        return;
    RECT area = ClientRect();
    for (HWND window : tab->fenetres)
        MoveWindow(window, 0, 0, area.right, area.bottom + (m_band ? kHauteurBande : 0), TRUE);
}

// Only the selected tab's first window counts as the page for band, scrolling and drop purposes.
HWND COngletsPages::PageCourante() const {
    Onglet* tab = Tab(m_selected);
    return tab && !tab->fenetres.empty() ? tab->fenetres.front() : nullptr;
}

// The page area is the window height less the tab row, less one more pixel for a top row. For a
// 200-pixel window with a bottom row, the area is 177. A page 250 tall needs the band; it can go
// up while its top is above 0, and down while its bottom passes 165.
void COngletsPages::CalculeBande() {
    if (!m_hWnd)
        return;
    bool before = m_band;
    HWND page = PageCourante();
    RECT window = WindowRect();
    int area = Hauteur(window) - kHauteurRangee - (m_atBottom ? 0 : 1);
    if (page) {
        RECT placed = {0, 0, 0, 0};
        GetWindowRect(page, &placed);
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&placed), 2);
        m_band = Hauteur(placed) > area;
        m_canUp = m_band && placed.top < 0;
        m_canDown = m_band && placed.bottom > area - kHauteurBande;
    } else {
        m_band = m_canUp = m_canDown = false;
    }
    // Showing or hiding the band changes the client size, so the frame is recomputed; otherwise
    // only the arrows need repainting.
    if (before != m_band)
        SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    else
        RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// The tree is made hidden at the page area's size; PlaceFenetre shows it only if its tab is shown,
// and on failure the tree is destroyed again.
HWND COngletsPages::CreePageArbre(void* owner, int textNumber, UINT id, DWORD style) {
    if (!m_hWnd || !TabTexte(textNumber))
        return nullptr;
    RECT area = ZonePage();
    HWND tree = CreateWindowExA(0, WC_TREEVIEWA, "", (style | WS_CHILD | WS_CLIPSIBLINGS) & ~WS_VISIBLE, area.left,
                                area.top, area.right - area.left, area.bottom - area.top, m_hWnd,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    if (!tree)
        return nullptr;
    if (!PlaceFenetre(textNumber, tree, true)) {
        ::DestroyWindow(tree);
        return nullptr;
    }
    // PlaceFenetre has just appended this window's entry, so the owner goes on the last entry.
    m_pages.back().owner = owner;
    return tree;
}

// The new target is AddRef'd before the old one is Released, so setting the same target again
// cannot free it; a null target clears the entry. Only the first made entry for the window is
// changed.
bool COngletsPages::DefinitDepot(HWND window, IDropTarget* target) {
    for (Page& page : m_pages)
        if (page.window == window && page.made) {
            if (target)
                target->AddRef();
            if (page.drop)
                page.drop->Release();
            page.drop = target;
            return true;
        }
    return false;
}

// The first entry for the shown window decides; the pointer is returned without taking a further
// reference.
IDropTarget* COngletsPages::DepotCourant() const {
    HWND shown = PageCourante();
    for (const Page& page : m_pages)
        if (page.window == shown)
            return page.made ? page.drop : nullptr;
    return nullptr;
}

// The screen point is shifted by the window's screen origin into the window coordinates the row
// rectangle uses.
bool COngletsPages::SurRangee(POINT screen) const {
    if (!m_hWnd)
        return false;
    RECT window = WindowRect();
    RECT row = RectRangee();
    POINT at = {screen.x - window.left, screen.y - window.top};
    return PtInRect(&row, at) != FALSE;
}

void* COngletsPages::ProprietaireArbre(HWND tree) const {
    for (const Page& page : m_pages)
        if (page.window == tree && page.made)
            return page.owner;
    return nullptr;
}

// Without a window, or with an empty client area, pages are still given a usable 100x100
// rectangle.
RECT COngletsPages::ZonePage() const {
    RECT area = m_hWnd ? ClientRect() : RECT{0, 0, 0, 0};
    if (IsRectEmpty(&area))
        area = RECT{0, 0, 100, 100};
    return area;
}

int COngletsPages::TexteOnglet(int index) const {
    Onglet* tab = Tab(index);
    return tab ? tab->texte : 0;
}

std::string COngletsPages::TitreOnglet(int index) const {
    Onglet* tab = Tab(index);
    return tab ? tab->titre : std::string();
}

// CLR_INVALID marks an index with no tab.
COLORREF COngletsPages::CouleurOnglet(int index) const {
    Onglet* tab = Tab(index);
    return tab ? tab->couleur : CLR_INVALID;
}

std::vector<HWND> COngletsPages::FenetresOnglet(int index) const {
    Onglet* tab = Tab(index);
    return tab ? tab->fenetres : std::vector<HWND>();
}

bool COngletsPages::IconeOnglet(int index) const {
    Onglet* tab = Tab(index);
    return tab && tab->icone;
}

// In window coordinates. For a 200-pixel-tall window with the row at the bottom, this is {0, 177,
// width, 198}; a top row spans 2 to 23.
RECT COngletsPages::RectRangee() const {
    RECT window = WindowRect();
    int width = window.right - window.left;
    int height = Hauteur(window);
    if (m_atBottom)
        return RECT{0, height - kHauteurRangee, width, height - 2};
    return RECT{0, 2, width, kHauteurRangee};
}

RECT COngletsPages::RectOnglet(int index) const {
    if (!Tab(index) || !m_hWnd)
        return RECT{0, 0, 0, 0};
    RECT window = WindowRect();
    int w = LargeurOnglet(Nombre(), window.right - window.left);
    RECT row = RectRangee();
    // Tabs start 3 pixels in and overlap by 6. With w = 70, tab 0 spans 3 to 73 and tab 1 spans 67
    // to 137.
    int left = 3 + index * (w - 6);
    return RECT{left, row.top, left + w, row.bottom};
}

// Returns -1 off every tab; where two unselected tabs overlap, the lower index wins.
int COngletsPages::OngletEn(POINT window) const {
    // The selected tab lies over its neighbours.
    RECT selected = RectOnglet(m_selected);
    if (PtInRect(&selected, window))
        return m_selected;
    for (int i = 0; i < Nombre(); ++i) {
        RECT tab = RectOnglet(i);
        if (PtInRect(&tab, window))
            return i;
    }
    return -1;
}

// The two 12-pixel-wide arrows sit 2 pixels either side of the window's centre, in the band just
// above a bottom row or just below a top row.
RECT COngletsPages::RectFleche(bool up) const {
    if (!m_band || !m_hWnd)
        return RECT{0, 0, 0, 0};
    RECT row = RectRangee();
    int top = m_atBottom ? row.top - kHauteurBande : row.bottom;
    RECT window = WindowRect();
    int middle = (window.right - window.left) / 2;
    return up ? RECT{middle - 14, top, middle - 2, top + kHauteurBande}
              : RECT{middle + 2, top, middle + 14, top + kHauteurBande};
}

// Deletes every tool by taking the first one the tooltip enumerates until none remain; a failed
// enumeration ends the loop. It then adds one tool per tab, with the tab index as its id and its
// title as text.
void COngletsPages::MetAJourOutils() {
    if (!m_tooltip)
        return;
    while (SendMessageA(m_tooltip, TTM_GETTOOLCOUNT, 0, 0) > 0) {
        TTTOOLINFOA tool = {};
        tool.cbSize = sizeof tool;
        if (!SendMessageA(m_tooltip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&tool)))
            break;
        SendMessageA(m_tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    RECT window = WindowRect();
    // The window's top-left expressed in client coordinates, used to move tab rectangles from
    // window to client coordinates.
    POINT origin = {window.left, window.top};
    ScreenToClient(m_hWnd, &origin);
    for (int i = 0; i < Nombre(); ++i) {
        Onglet* tab = Tab(i);
        if (!tab)
            continue;
        // The tools are placed in client coordinates, which the tab row lies outside of.
        RECT place = RectOnglet(i);
        OffsetRect(&place, origin.x, origin.y);
        TTTOOLINFOA tool = {};
        tool.cbSize = sizeof tool;
        tool.hwnd = m_hWnd;
        tool.uId = static_cast<UINT_PTR>(i);
        tool.rect = place;
        tool.lpszText = const_cast<char*>(tab->titre.c_str());
        SendMessageA(m_tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

// The selected tab is filled with its colour and given a full raised edge; the others use the
// button face and a thinner edge. No edge is drawn on the side facing the page.
void COngletsPages::PeintOnglet(HDC dc, int index) {
    Onglet* tab = Tab(index);
    if (!tab)
        return;
    RECT place = RectOnglet(index);
    bool selected = index == m_selected;
    if (!selected) {
        // The other tabs stand back from the page by two pixels.
        if (m_atBottom)
            place.bottom -= 2;
        else
            place.top += 2;
    }
    COwnedBrush brush(CreateSolidBrush(selected ? tab->couleur : GetSysColor(COLOR_BTNFACE)));
    FillRect(dc, &place, brush.Get());
    DrawEdge(dc, &place, selected ? EDGE_RAISED : BDR_RAISEDINNER,
             BF_LEFT | BF_RIGHT | (m_atBottom ? BF_BOTTOM : BF_TOP));
    if (!selected) {
        // A band of the tab's colour marks a tab that is not shown.
        RECT mark = place;
        InflateRect(&mark, -3, 0);
        // Makes a 2-pixel strip just inside the outer edge: with a bottom row whose tab ends at
        // 196, the strip covers 192 to 194.
        if (m_atBottom)
            mark.top = mark.bottom - 4, mark.bottom -= 2;
        else
            mark.bottom = mark.top + 4, mark.top += 2;
        COwnedBrush colour(CreateSolidBrush(tab->couleur));
        FillRect(dc, &mark, colour.Get());
    }
    int width = place.right - place.left;
    // Centres the 16x16 icon in the tab.
    int x = place.left + (width - 16) / 2;
    int y = place.top + (place.bottom - place.top - 16) / 2;
    if (tab->icone) {
        DrawIconEx(dc, x, y, tab->icone, 16, 16, 0, nullptr, DI_NORMAL);
    } else {
        // Without its icon a tab shows the start of its title.
        CSelectedObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        RECT text = place;
        InflateRect(&text, -3, 0);
        DrawTextA(dc, tab->titre.c_str(), static_cast<int>(tab->titre.size()), &text,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
}

// The client rectangle is moved into window coordinates and clipped out, so filling the frame
// cannot paint over the pages.
void COngletsPages::PeintCadre(HDC dc) {
    RECT window = WindowRect();
    OffsetRect(&window, -window.left, -window.top);
    RECT client = ClientRect();
    POINT origin = {0, 0};
    ClientToScreen(m_hWnd, &origin);
    RECT screen = WindowRect();
    OffsetRect(&client, origin.x - screen.left, origin.y - screen.top);
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    FillRect(dc, &window, GetSysColorBrush(COLOR_BTNFACE));
    if (m_band) {
        for (bool up : {true, false}) {
            RECT arrow = RectFleche(up);
            bool active = up ? m_canUp : m_canDown;
            // m_scrolling is -1 while scrolling up and 1 while scrolling down, so an arrow is hot
            // only while it is the one scrolling.
            bool hot = m_scrolling == (up ? -1 : 1);
            COwnedBrush brush(
                CreateSolidBrush(GetSysColor(!active ? COLOR_GRAYTEXT : hot ? COLOR_HIGHLIGHT : COLOR_BTNTEXT)));
            CSelectedObject selectedBrush(dc, brush.Get());
            CSelectedObject pen(dc, GetStockObject(NULL_PEN));
            int middle = (arrow.left + arrow.right) / 2;
            int centre = (arrow.top + arrow.bottom) / 2;
            // A small triangle five pixels wide.
            POINT points[3];
            if (up) {
                points[0] = {middle - 3, centre + 2};
                points[1] = {middle + 3, centre + 2};
                points[2] = {middle, centre - 2};
            } else {
                points[0] = {middle - 3, centre - 2};
                points[1] = {middle + 3, centre - 2};
                points[2] = {middle, centre + 2};
            }
            Polygon(dc, points, 3);
        }
    }
    // Unselected tabs are drawn first so the selected one is painted over the 6-pixel overlaps;
    // with no selection, PeintOnglet(-1) draws nothing.
    for (int i = 0; i < Nombre(); ++i)
        if (i != m_selected)
            PeintOnglet(dc, i);
    PeintOnglet(dc, m_selected);
}

// Only an enabled arrow counts as hovered. Hovering the arrow already scrolling changes nothing
// but the speed. A new arrow restarts scrolling with the cursor captured, so moves off the frame
// still arrive, and the first tick comes after 400 ms.
void COngletsPages::SurvolBande(POINT window, bool buttonDown) {
    // Updated on every call, so pressing or releasing the button mid-scroll switches between 5-
    // and 2-pixel steps.
    m_fast = buttonDown;
    int over = 0;
    RECT up = RectFleche(true);
    RECT down = RectFleche(false);
    if (m_canUp && PtInRect(&up, window))
        over = -1;
    else if (m_canDown && PtInRect(&down, window))
        over = 1;
    if (over == m_scrolling)
        return;
    ArreteDefilement();
    if (!over)
        return;
    m_scrolling = over;
    m_firstTick = true;
    SetCapture(m_hWnd);
    SetTimer(m_hWnd, kMinuterie, kPremierTic, nullptr);
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// Capture is released only when this window holds it, so another window's capture is left alone.
void COngletsPages::ArreteDefilement() {
    if (!m_scrolling)
        return;
    m_scrolling = 0;
    KillTimer(m_hWnd, kMinuterie);
    if (GetCapture() == m_hWnd)
        ReleaseCapture();
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// The first tick switches the timer to the 20 ms repeat. Scrolling up moves the top toward 0;
// scrolling down moves it toward the client bottom less the page height. With a client bottom of
// 165 and a page 250 tall, that limit is -85. Reaching a limit stops scrolling and recomputes the
// band so the spent arrow greys out.
bool COngletsPages::DefileTic() {
    HWND page = PageCourante();
    if (!m_scrolling || !page)
        return false;
    if (m_firstTick) {
        m_firstTick = false;
        SetTimer(m_hWnd, kMinuterie, kTic, nullptr);
    }
    RECT placed = {0, 0, 0, 0};
    GetWindowRect(page, &placed);
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&placed), 2);
    RECT area = ClientRect();
    int step = m_fast ? 5 : 2;
    int top = placed.top;
    bool end = false;
    if (m_scrolling < 0) {
        top = (std::min)(0L, placed.top + step);
        end = top == 0;
    } else {
        long lowest = area.bottom - Hauteur(placed);
        top = (std::max)(lowest, placed.top - static_cast<long>(step));
        end = top == lowest;
    }
    SetWindowPos(page, nullptr, 0, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (end) {
        ArreteDefilement();
        CalculeBande();
        return false;
    }
    return true;
}

// Only notifications from pages the pane made are handled; others give 0. A right click first
// selects the tree item under the cursor so the routed handler sees it as the selection. The
// routing function's own return value is ignored, and the result cell it fills is returned.
LRESULT COngletsPages::Notification(NMHDR* header) {
    LRESULT result = 0;
    bool made = false;
    for (const Page& page : m_pages)
        if (page.window == header->hwndFrom && page.made)
            made = true;
    if (!made)
        return 0;
    if (header->code == static_cast<UINT>(NM_RCLICK)) {
        // A right click acts on the item under the cursor: it is selected first.
        POINT cursor = {0, 0};
        GetCursorPos(&cursor);
        ScreenToClient(header->hwndFrom, &cursor);
        TVHITTESTINFO hit = {};
        hit.pt = cursor;
        HTREEITEM item = TreeView_HitTest(header->hwndFrom, &hit);
        if (item)
            TreeView_SelectItem(header->hwndFrom, item);
    }
    if (m_routing)
        m_routing(static_cast<int>(header->idFrom), static_cast<int>(header->code), header, &result);
    return result;
}

LRESULT COngletsPages::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // The rectangle holds the proposed window bounds, so its height is the full window height.
        // The tab row, the band while active, and one more pixel for a top row are taken off,
        // clamped so the client area cannot invert. For a 200-pixel window with the band and a
        // bottom row, the client bottom moves up 35.
        case WM_NCCALCSIZE: {
            RECT* rect = reinterpret_cast<RECT*>(lParam);
            // The band goes with the page's height: the frame is recomputed whenever the page changes its size.
            if (HWND page = PageCourante()) {
                RECT placed = {0, 0, 0, 0};
                GetWindowRect(page, &placed);
                int area = Hauteur(*rect) - kHauteurRangee - (m_atBottom ? 0 : 1);
                m_band = Hauteur(placed) > area;
                if (m_band) {
                    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&placed), 2);
                    m_canUp = placed.top < 0;
                    m_canDown = placed.bottom > area - kHauteurBande;
                } else {
                    m_canUp = m_canDown = false;
                }
            }
            int taken = kHauteurRangee + (m_band ? kHauteurBande : 0);
            if (m_atBottom)
                rect->bottom = (std::max)(rect->top, rect->bottom - taken);
            else
                rect->top = (std::min)(rect->bottom, rect->top + taken + 1);
            return 0;
        }
        case WM_NCPAINT: {
            HDC dc = GetWindowDC(m_hWnd);
            if (dc) {
                PeintCadre(dc);
                ReleaseDC(m_hWnd, dc);
            }
            return 0;
        }
        case WM_NCHITTEST: {
            // HTNOWHERE becomes HTBORDER so the frame parts outside the client area still produce
            // the non-client mouse messages handled below.
            LRESULT hit = CWnd::WindowProc(message, wParam, lParam);
            return hit == HTNOWHERE ? HTBORDER : hit;
        }
        case WM_NCLBUTTONDOWN:
        case WM_NCMOUSEMOVE: {
            // Non-client mouse positions arrive in screen coordinates and are made relative to the
            // window's top-left.
            POINT window = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            RECT screen = WindowRect();
            window.x -= screen.left;
            window.y -= screen.top;
            if (message == WM_NCLBUTTONDOWN) {
                int index = OngletEn(window);
                if (index >= 0)
                    Selectionne(index);
            } else {
                // The tooltip gets a mouse move in client coordinates, matching how MetAJourOutils
                // registered the tools.
                SurvolBande(window, (GetKeyState(VK_LBUTTON) & 0x8000) != 0);
                if (m_tooltip) {
                    POINT client = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                    ScreenToClient(m_hWnd, &client);
                    MSG relayed = {m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y), 0, {0, 0}};
                    SendMessageA(m_tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
                }
            }
            return 0;
        }
        case WM_MOUSEMOVE:
            // While scrolling has the cursor captured, client moves are turned into window
            // coordinates so leaving the arrow stops the scroll.
            if (m_scrolling) {
                POINT window = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                ClientToScreen(m_hWnd, &window);
                RECT screen = WindowRect();
                window.x -= screen.left;
                window.y -= screen.top;
                SurvolBande(window, (wParam & MK_LBUTTON) != 0);
            }
            break;
        case WM_CAPTURECHANGED:
            // Losing capture to another window stops scrolling.
            if (reinterpret_cast<HWND>(lParam) != m_hWnd && m_scrolling) {
                m_scrolling = 0;
                KillTimer(m_hWnd, kMinuterie);
            }
            break;
        case WM_TIMER:
            if (wParam == kMinuterie) {
                DefileTic();
                return 0;
            }
            break;
        // The previous client height tells a page that sized itself taller from one laid out by
        // the pane. Example: previous 165, page 300, top -50. At the new height 200, the page
        // keeps 300 and its top stays at max(-50, -100) = -50. At height 280, it comes down to
        // -20.
        case WM_SIZE: {
            int width = LOWORD(lParam);
            int height = HIWORD(lParam);
            int previous = m_clientHeight;
            m_clientHeight = height;
            HWND page = PageCourante();
            if (Onglet* tab = Tab(m_selected)) {
                int full = height + (m_band ? kHauteurBande : 0);
                for (HWND window : tab->fenetres) {
                    RECT placed = {0, 0, 0, 0};
                    GetWindowRect(window, &placed);
                    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&placed), 2);
                    // A page taller than the area it had (a page that sized itself) keeps its height.
                    int pageHeight = window == page && Hauteur(placed) > previous + kHauteurBande
                                         ? Hauteur(placed)
                                         : full;
                    // A page scrolled above the top comes down as far as its bottom can reach the client bottom.
                    int top = 0;
                    if (window == page && placed.top < 0)
                        top = (std::min)(0, (std::max)(static_cast<int>(placed.top), height - pageHeight));
                    MoveWindow(window, 0, top, width, pageHeight, TRUE);
                }
            }
            // Tab widths follow the control width, so the tooltip rectangles are rebuilt before
            // the band is recomputed.
            MetAJourOutils();
            CalculeBande();
            return 0;
        }
        case WM_NOTIFY:
            return Notification(reinterpret_cast<NMHDR*>(lParam));
        case WM_ERASEBKGND: {
            RECT area = ClientRect();
            // Returning 1 reports the background as erased.
            FillRect(reinterpret_cast<HDC>(wParam), &area, GetSysColorBrush(COLOR_WINDOW));
            return 1;
        }
        // Saves the selection under the control id that Finalise reads; with nothing selected it
        // stores -1, which Finalise treats as the first tab when it reads back a negative value.
        case WM_DESTROY: {
            char name[16];
            snprintf(name, sizeof name, "%d", GetDlgCtrlID(m_hWnd));
            EcritEntierProfil(kSection, name, static_cast<DWORD>(m_selected));
            ArreteDefilement();
            if (m_tooltip) {
                ::DestroyWindow(m_tooltip);
                m_tooltip = nullptr;
            }
            break;
        }
        default:
            break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
