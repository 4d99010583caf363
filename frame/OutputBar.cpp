/*
 * Runs the output pane docked at the bottom of the site's frame. Page windows registered under a
 * text or small-number key are shown one at a time behind a vertical tab strip. The pane can
 * collapse to a strip, slide away and back when unpinned, be resized by dragging its top edge, or
 * float in a CCadreSortie tool window. Several fields hold its height: m_height is the current
 * one, m_fullHeight the one to slide back to, m_visibleHeight the one Affiche opens to, and
 * m_savedHeight the one kept across a collapse. Most state changes end in the site's Disposition,
 * and Place takes the pane's height from the bottom of the area it is given, then lays out the
 * children. Pages added with AjoutePage appear only after ConstruitOnglets rebuilds the tabs.
 */
#include "OutputBar.h"

#include <commctrl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <windowsx.h>

#include <algorithm>

#include "CleRegistre.h"
#include "Gdi.h"
#include "ResourceTexts.h"
#include "RessourcesVolets.h"
#include "SiteVolets.h"
#include "resource.h"

namespace {

// Every setting of the pane is read and written under this profile section.
const char kSection[] = "Desktop";
// A number key is kept as a text that no page name starts with.
const char kNumero = '\x01';
// The user message a page answers with the control that takes the focus.
const WPARAM kQuestionFocus = MAKEWPARAM(0, 21323);
// The single tool id the tooltip uses for the handle; MetAJourBulle removes and re-adds it.
const UINT kIdBulle = 1;

std::string Text(unsigned number) {
    CXString text;
    TexteRessource(number, text);
    return text.Text();
}

// Falls back to 4096 when the virtual-screen metric reports 0.
int HauteurEcran() {
    int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    return height > 0 ? height : 4096;
}

// A height read from the settings: above the strip and within the screen, else the default.
int HauteurLue(const char* name) {
    DWORD value = LitEntierProfil(kSection, name, 175);
    if (value <= static_cast<DWORD>(COutputBar::kHauteurBande))
        return 175;
    // A stored 5000 on a virtual screen 1080 pixels tall gives 1080; the comparison is on DWORD,
    // so there is no negative case.
    return static_cast<int>(std::min<DWORD>(value, static_cast<DWORD>(HauteurEcran())));
}

// EnumChildWindows callback: stores the first visible, enabled child with WS_TABSTOP through the
// HWND pointer passed as LPARAM, and returns FALSE to stop the enumeration.
BOOL CALLBACK PremierArret(HWND child, LPARAM found) {
    LONG_PTR style = GetWindowLongPtrA(child, GWL_STYLE);
    if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && IsWindowEnabled(child)) {
        *reinterpret_cast<HWND*>(found) = child;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

// The small window the pane floats in: a tool window owned by the frame, the pane filling its client area.
class CCadreSortie : public CWnd {
  public:
    explicit CCadreSortie(COutputBar* bar) : m_bar(bar) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_SIZE:
                // Follows the frame's client size only while the pane is still its child, and
                // keeps the width for TailleFlottante unless the frame is minimized or zero wide.
                if (m_bar && m_bar->m_hWnd && GetParent(m_bar->m_hWnd) == m_hWnd) {
                    MoveWindow(m_bar->m_hWnd, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
                    if (wParam != SIZE_MINIMIZED && LOWORD(lParam) > 0)
                        m_bar->m_width = LOWORD(lParam);
                }
                break;
            case WM_GETMINMAXINFO: {
                MINMAXINFO* limits = reinterpret_cast<MINMAXINFO*>(lParam);
                // Keeps the floating window at least 120 by 80 while the user resizes it.
                limits->ptMinTrackSize.x = std::max<LONG>(limits->ptMinTrackSize.x, 120);
                limits->ptMinTrackSize.y = std::max<LONG>(limits->ptMinTrackSize.y, 80);
                return 0;
            }
            case WM_NCLBUTTONDBLCLK:
                // A double-click on the title bar docks the pane; Amarre destroys this window, so
                // the handler returns without touching the object again.
                if (wParam == HTCAPTION && m_bar) {
                    m_bar->Amarre();
                    return 0;
                }
                break;
            case WM_CLOSE:
                // Closing hides the pane; command 33855 shows it again.
                if (m_bar)
                    m_bar->DefinitEtat(-2);
                // Returning 0 keeps the default handling from destroying the window;
                // DefinitEtat(-2) has only hidden it.
                return 0;
            // Reached however the window is destroyed: the bar takes the pane back, and the
            // pointer is cleared so later messages during destruction do not call it.
            case WM_DESTROY:
                if (m_bar)
                    m_bar->CadreDetruit();
                m_bar = nullptr;
                break;
            default:
                break;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Created with new in Flotte; it deletes itself once its window is gone, so no other code
    // frees it after a successful creation.
    void PostNcDestroy() override { delete this; }

  private:
    COutputBar* m_bar;
};

COutputBar::COutputBar(ISiteVolets* site) : m_site(site) {}

COutputBar::~COutputBar() {
    // The timer belongs to the pane window, so it is killed only while that window exists and an
    // animation runs.
    if (m_hWnd && m_animation != kAucune)
        KillTimer(m_hWnd, kMinuterie);
    FermeCadre();
}

void COutputBar::FermeCadre() {
    // m_floatFrame is cleared before the window is destroyed, so the frame's WM_DESTROY finds the
    // bar detached and CadreDetruit returns at once.
    if (CWnd* window = m_floatFrame) {
        m_floatFrame = nullptr;
        window->DestroyWindow();
    }
}

// Reads the saved sizes and state, then creates the pane with an empty rectangle; Place and
// Disposition give it and its children their real positions.
bool COutputBar::Cree() {
    m_fullHeight = HauteurLue("Height");
    m_visibleHeight = HauteurLue("HeightVisible");
    DWORD width = LitEntierProfil(kSection, "Width", 400);
    // Widths outside 20 to 100000 fall back to 400.
    m_width = width < 20 || width > 100000 ? 400 : static_cast<int>(width);
    m_active = static_cast<int>(LitEntierProfil(kSection, "Active", 0));
    bool hide = LitEntierProfil(kSection, "Hide", 0) == 1;
    // The pin state is read only for a pane saved as hidden; any other pane starts pinned. A pane
    // saved as hidden starts slid away at the strip height without being collapsed.
    m_pinned = hide ? LitEntierProfil(kSection, "Pin", 1) != 0 : true;
    m_autoHidden = hide;
    m_height = hide ? kHauteurBande : m_fullHeight;
    m_savedHeight = m_fullHeight;
    m_resizeCursor = CurseurVolets(IDC_PANE_SPLIT);
    m_handleCursor = CurseurVolets(IDC_DROP_DOWN);
    RegisterClassFor("QuarvelSortie", CS_DBLCLKS, nullptr, nullptr);
    RECT none = {0, 0, 0, 0};
    if (!CreateEx(0, "QuarvelSortie", "Brizel", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, none,
                  m_site->Cadre(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kId))))
        return false;
    // Created one pixel tall; Disposition sets its real height.
    m_tabs.Cree(m_hWnd, kOnglets, RECT{1, kHauteurLegende + 1, 1 + kLargeurOnglets, kHauteurLegende + 2});
    m_tabs.DefinitFond(kFond);
    // The pin starts at the left, and Disposition moves it 19 pixels in from the right edge.
    RECT pin = {0, 2, 16, 18};
    RECT source = {0, 0, 16, 16};
    m_pin.Create(m_hWnd, kPunaise, pin, ImageVolets(m_pinned ? IDB_PIN_PRESSED : IDB_PIN_RELEASED), source,
                 Text(IDS_OUTPUT_PIN_TIP).c_str());
    m_pin.DefinitFond(GetSysColor(COLOR_BTNSHADOW));
    // A topmost popup owned by the pane; it carries only the handle's tip, which MetAJourBulle
    // adds.
    m_tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr, nullptr, nullptr);
    return true;
}

void COutputBar::Enregistre() const {
    EcritEntierProfil(kSection, "Height", static_cast<DWORD>(m_fullHeight));
    EcritEntierProfil(kSection, "HeightVisible", static_cast<DWORD>(m_visibleHeight));
    EcritEntierProfil(kSection, "Width", static_cast<DWORD>(m_width));
    // A floating pane is saved as not hidden.
    EcritEntierProfil(kSection, "Hide", m_autoHidden && !m_floatFrame ? 1 : 0);
    EcritEntierProfil(kSection, "Pin", m_pinned ? 1 : 0);
    // With no tab selected, 0 is written.
    EcritEntierProfil(kSection, "Active", static_cast<DWORD>(m_tabs.Selection() < 0 ? 0 : m_tabs.Selection()));
}

// Stops the timer and any drag first, while the window they belong to still exists. Settings are
// written only once the site reports its start-up finished.
void COutputBar::Detruit() {
    if (!m_hWnd)
        return;
    Arrete();
    AnnuleDeplacement();
    // An open pane's height is its full height; a strip keeps the full height it had.
    if (!m_collapsed && !m_autoHidden && m_height > kHauteurBande)
        m_fullHeight = m_height;
    if (m_site->DemarrageTermine())
        Enregistre();
    // The pages belong to whoever added them: they leave the pane before it goes.
    for (auto& page : m_pages)
        if (IsWindow(page.second) && GetParent(page.second) == m_hWnd) {
            ShowWindow(page.second, SW_HIDE);
            // SetParent to null makes each page top-level, so destroying the pane does not destroy
            // it; each page is hidden first so it never shows on its own.
            SetParent(page.second, nullptr);
        }
    if (m_tip)
        ::DestroyWindow(m_tip);
    m_tip = nullptr;
    // The pane goes before its floating frame, and m_floatFrame is cleared first so the frame's
    // WM_DESTROY does not try to reparent it.
    HWND floatFrame = CadreFlottant();
    m_floatFrame = nullptr;
    DestroyWindow();
    if (floatFrame)
        ::DestroyWindow(floatFrame);
}

void COutputBar::Place(RECT& area) {
    // While floating, nothing is taken from the area; while hidden, the pane is hidden and the
    // area is left whole.
    if (!m_hWnd || m_floatFrame)
        return;
    if (m_hidden) {
        SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    // Never more than the frame gives, and a few pixels of the MDI area always left above it.
    int room = static_cast<int>(area.bottom - area.top) - kHauteurBande;
    // An area 600 tall with m_height 175 gives 175, and the area's bottom moves up by 175. A
    // smaller room shrinks the pane to fit, and no room gives 0.
    int height = std::max(0, std::min(m_height, room));
    RECT placed = {area.left, area.bottom - height, area.right, area.bottom};
    area.bottom -= height;
    SetWindowPos(m_hWnd, nullptr, placed.left, placed.top, placed.right - placed.left, height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Disposition();
}

// Follows the Win32 integer-identifier convention: a pointer value below 0x10000 is a number,
// encoded as kNumero followed by its decimal digits. A null key gives an empty name.
std::string COutputBar::Cle(const char* key) {
    uintptr_t value = reinterpret_cast<uintptr_t>(key);
    if (value == 0)
        return std::string();
    if (value < 0x10000) {
        char number[16];
        snprintf(number, sizeof number, "%c%u", kNumero, static_cast<unsigned>(value));
        return number;
    }
    return key;
}

// The page's window is reparented into the pane and hidden, and its tab appears only after
// ConstruitOnglets. A key added again keeps a single place in the order, moved to the new
// position, and its window is replaced.
void COutputBar::AjoutePage(const char* key, int position, HWND page) {
    std::string name = Cle(key);
    if (!name.empty()) {
        // An invalid window is rejected before anything changes.
        if (!page || !IsWindow(page))
            return;
        if (m_pages.count(name))
            m_order.erase(std::find(m_order.begin(), m_order.end(), name));
        m_pages[name] = page;
        if (m_hWnd && GetParent(page) != m_hWnd) {
            // WS_POPUP is cleared and WS_CHILD set before SetParent, so the page becomes a true
            // child of the pane.
            SetWindowLongPtrA(page, GWL_STYLE, (GetWindowLongPtrA(page, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_POPUP)) | WS_CHILD);
            SetParent(page, m_hWnd);
        }
        ShowWindow(page, SW_HIDE);
    }
    // Negative or too large positions append. With the order A, B, position 1 gives A, new, B, and
    // position 7 gives A, B, new. A null key still inserts an empty entry, which ConstruitOnglets
    // drops.
    size_t at = position < 0 || static_cast<size_t>(position) > m_order.size() ? m_order.size()
                                                                                : static_cast<size_t>(position);
    m_order.insert(m_order.begin() + static_cast<long>(at), name);
}

void COutputBar::ConstruitOnglets() {
    // m_building makes SelectionnePage ignore calls that arrive while the tabs are rebuilt.
    m_building = true;
    m_order.erase(std::remove(m_order.begin(), m_order.end(), std::string()), m_order.end());
    m_tabs.Vide();
    // m_shownKeys is rebuilt in step with the tabs, so a tab index is also an index into it.
    m_shownKeys.clear();
    for (const std::string& key : m_order) {
        // A tab shows its page's key: the text, or the text of that number.
        m_tabs.Ajoute(key[0] == kNumero ? Text(static_cast<unsigned>(atoi(key.c_str() + 1))) : key);
        m_shownKeys.push_back(key);
    }
    m_building = false;
    // A stored index beyond the pages leaves the strip's own choice, the first.
    if (m_active >= 0 && m_active < m_tabs.Nombre())
        m_tabs.Selectionne(m_active, false);
    // With no page the selection is -1, so every page is hidden and the current key is cleared.
    MontrePage(m_tabs.Selection());
}

void COutputBar::MontrePage(int index) {
    // Shows only the page at index and hides each other listed page; -1 hides them all. A key with
    // no window gives a null handle, which IsWindow skips.
    for (size_t i = 0; i < m_shownKeys.size(); ++i) {
        HWND page = m_pages[m_shownKeys[i]];
        if (IsWindow(page))
            ShowWindow(page, static_cast<int>(i) == index ? SW_SHOW : SW_HIDE);
    }
    // m_currentKey is what PageCourante reports.
    m_currentKey = index >= 0 && static_cast<size_t>(index) < m_shownKeys.size() ? m_shownKeys[index] : std::string();
    Disposition();
}

// An unknown key changes nothing. The strip is updated without a notification, and the page is
// shown directly.
void COutputBar::SelectionnePage(const char* key) {
    if (m_building)
        return;
    std::string name = Cle(key);
    for (size_t i = 0; i < m_shownKeys.size(); ++i)
        if (m_shownKeys[i] == name) {
            m_tabs.Selectionne(static_cast<int>(i), false);
            MontrePage(static_cast<int>(i));
            return;
        }
}

// Returns the key in the form AjoutePage took it. A number key comes back as the number cast to a
// pointer. A text key comes back as a pointer into m_currentKey, valid until the current page
// changes. With zeroWhenHidden, a collapsed, slid-away or hidden pane reports no page.
const char* COutputBar::PageCourante(bool zeroWhenHidden) {
    if (m_currentKey.empty() || (zeroWhenHidden && (m_collapsed || m_autoHidden || m_hidden)))
        return nullptr;
    if (m_currentKey[0] == kNumero)
        return reinterpret_cast<const char*>(static_cast<uintptr_t>(atoi(m_currentKey.c_str() + 1)));
    return m_currentKey.c_str();
}

HWND COutputBar::Page(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_shownKeys.size())
        return nullptr;
    // find rather than operator[], so this const lookup never adds a map entry.
    auto found = m_pages.find(m_shownKeys[static_cast<size_t>(index)]);
    return found == m_pages.end() ? nullptr : found->second;
}

void COutputBar::PageSuivante(bool back) {
    int count = m_tabs.Nombre();
    if (count == 0)
        return;
    // Adding count - 1 steps back with wrap-around: with 3 tabs, back from 0 gives 2 and forward
    // from 2 gives 0.
    int index = (m_tabs.Selection() + (back ? count - 1 : 1)) % count;
    m_tabs.Selectionne(index, false);
    MontrePage(index);
}

void COutputBar::Disposition() {
    if (!m_hWnd)
        return;
    RECT client = ClientRect();
    int height = client.bottom - client.top;
    // In client coordinates, the tab strip sits below the caption and is 30 pixels shorter than
    // the client; the pin sits near the top right.
    SetWindowPos(m_tabs.m_hWnd, nullptr, 1, kHauteurLegende + 1, kLargeurOnglets, std::max(0, height - 30),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    MoveWindow(m_pin.m_hWnd, client.right - 19, 2, 16, 16, FALSE);
    // Every page in the inner rectangle, one pixel in from each side, in one deferred move.
    RECT inner = {1 + kLargeurOnglets + 1, kHauteurLegende + 1, client.right - 1, client.bottom - 1};
    // The count only sizes the batch. If DeferWindowPos fails it returns null, the remaining pages
    // are skipped, and EndDeferWindowPos is not called.
    HDWP moves = BeginDeferWindowPos(static_cast<int>(m_pages.size()));
    for (auto& page : m_pages)
        if (moves && IsWindow(page.second))
            moves = DeferWindowPos(moves, page.second, nullptr, inner.left, inner.top,
                                   std::max(0L, inner.right - inner.left), std::max(0L, inner.bottom - inner.top),
                                   SWP_NOZORDER | SWP_NOACTIVATE);
    if (moves)
        EndDeferWindowPos(moves);
    MetAJourBulle();
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

// A 3-pixel bar centred in a collapsed pane, 50 wide when the client is wider than 60, else the
// full width. A client 400 wide and 21 tall gives 175, 9 to 225, 12. Empty when not collapsed.
RECT COutputBar::Poignee() const {
    if (!m_collapsed || !m_hWnd)
        return RECT{0, 0, 0, 0};
    RECT client = ClientRect();
    int width = client.right > 60 ? 50 : client.right;
    int left = (client.right - width) / 2;
    int top = (client.bottom - 3) / 2;
    return RECT{left, top, left + width, top + 3};
}

// Removes the tool every time and adds it back only for a collapsed pane, so the tip appears only
// over the handle.
void COutputBar::MetAJourBulle() {
    if (!m_tip)
        return;
    TOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = m_hWnd;
    tool.uId = kIdBulle;
    SendMessageA(m_tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    if (!m_collapsed)
        return;
    // Over the handle, a little larger than it, in the resize zone.
    RECT handle = Poignee();
    InflateRect(&handle, 1, 2);
    handle.top = std::max(0L, handle.top);
    // The tip's rectangle is kept inside the resize zone.
    handle.bottom = std::min(static_cast<LONG>(kZoneRedimension), handle.bottom);
    std::string text = Text(IDS_OUTPUT_RESIZE_TIP);
    // TTF_SUBCLASS lets the tooltip watch the pane's mouse messages itself, so no TTM_RELAYEVENT
    // is needed.
    tool.uFlags = TTF_SUBCLASS;
    tool.rect = handle;
    tool.lpszText = const_cast<char*>(text.c_str());
    SendMessageA(m_tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void COutputBar::Peint(HDC dc) {
    RECT client = ClientRect();
    HBRUSH background = CreateSolidBrush(kFond);
    FillRect(dc, &client, background);
    DeleteObject(background);
    // A collapsed or strip-high pane shows only the background, plus the handle when collapsed;
    // the caption band is drawn only when there is room.
    if (m_collapsed || client.bottom <= kHauteurBande) {
        if (m_collapsed) {
            // The handle: vertical lines every 2 pixels.
            RECT handle = Poignee();
            HGDIOBJ old = SelectObject(dc, GetStockObject(DC_PEN));
            SetDCPenColor(dc, GetSysColor(COLOR_BTNSHADOW));
            for (int x = handle.left; x < handle.right; x += 2) {
                MoveToEx(dc, x, handle.top, nullptr);
                LineTo(dc, x, handle.bottom);
            }
            SelectObject(dc, old);
        }
        return;
    }
    // The top kZoneRedimension rows of this band start a resize drag; the rest of it takes
    // double-clicks.
    RECT caption = {client.left, client.top, client.right, client.top + kHauteurLegende};
    FillRect(dc, &caption, GetSysColorBrush(COLOR_BTNSHADOW));
    DrawEdge(dc, &caption, EDGE_SUNKEN, BF_RECT);
}

void COutputBar::MetAJourPunaise() {
    RECT source = {0, 0, 16, 16};
    m_pin.DefinitImage(ImageVolets(m_pinned ? IDB_PIN_PRESSED : IDB_PIN_RELEASED), source);
}

// Shows the pane and returns its previous state in the codes DefinitEtat takes. Collapsed gives 1
// if pinned, else 3. An open pane at another height gives that height, and one already at its
// visible height gives 2. Floating gives 0. The code is negated when the pane was hidden.
int COutputBar::Affiche() {
    bool wasHidden = m_hidden;
    if (m_hidden)
        m_hidden = false;
    if (m_floatFrame) {
        // Floating, it keeps its size.
        ShowWindow(m_floatFrame->m_hWnd, SW_SHOWNA);
        FocusPage();
        return wasHidden ? -2 : 0;
    }
    int code = 2;
    if (m_collapsed) {
        code = m_pinned ? 1 : 3;
        Ouvre();
    } else if (m_visibleHeight != m_height) {
        code = m_height;
        Arrete();
        m_height = m_visibleHeight;
        m_autoHidden = false;
    }
    // A pane hidden until now reappears when the site lays out, since Place shows the window.
    m_site->Disposition();
    FocusPage();
    return wasHidden ? -code : code;
}

// Asks the selected page which control should take the focus, with a WM_USER message whose wParam
// is kQuestionFocus; a non-zero reply is used as a dialog item id. Otherwise the first visible,
// enabled tab-stop descendant that PremierArret finds takes the focus.
void COutputBar::FocusPage() {
    HWND page = Page(m_tabs.Selection());
    if (!page)
        return;
    HWND target = nullptr;
    if (LRESULT control = SendMessageA(page, WM_USER, kQuestionFocus, 0))
        target = GetDlgItem(page, static_cast<int>(control));
    if (!target)
        EnumChildWindows(page, PremierArret, reinterpret_cast<LPARAM>(&target));
    if (target)
        SetFocus(target);
}

// A negative value hides the pane. 1 and 3 collapse it, pinned or unpinned, and 4 or more opens it
// at that height; 0 and 2 change only the layout. A positive value does not clear m_hidden; only
// Affiche does.
void COutputBar::DefinitEtat(int value) {
    if (value < 0) {
        m_hidden = true;
        value = -value;
    }
    if (m_floatFrame) {
        // A floating pane is neither collapsed nor resized; hidden, its window goes.
        if (m_hidden)
            ShowWindow(m_floatFrame->m_hWnd, SW_HIDE);
        return;
    }
    if (value == 1 || value == 3) {
        Reduit(value == 1);
    } else if (value >= 4) {
        Arrete();
        m_collapsed = false;
        m_autoHidden = false;
        m_height = value;
        // A height at or below the strip is applied but never kept as the full height.
        if (value > kHauteurBande)
            m_fullHeight = value;
    }
    m_site->Disposition();
}

void COutputBar::Reduit(bool pinned) {
    if (m_floatFrame)
        return;
    Arrete();
    // Keeps the height to return to only when the pane was open and taller than the strip, so
    // collapsing twice keeps the first height.
    if (!m_collapsed && m_height > kHauteurBande)
        m_savedHeight = m_height;
    m_height = kHauteurBande;
    m_collapsed = true;
    m_pinned = pinned;
    MetAJourPunaise();
    m_site->Disposition();
}

void COutputBar::Ouvre() {
    Arrete();
    // Goes back to the height Reduit kept, or to the full height when none was kept; opening
    // always pins the pane.
    m_height = m_savedHeight > kHauteurBande ? m_savedHeight : m_fullHeight;
    m_collapsed = false;
    m_autoHidden = false;
    m_pinned = true;
    MetAJourPunaise();
    m_site->Disposition();
}

void COutputBar::BasculeReduction() {
    if (m_collapsed)
        Ouvre();
    else
        Reduit(true);
}

// Pinning a slid-away pane grows it back. Unpinning changes nothing at once; SuitSouris retracts
// the pane once the mouse leaves.
void COutputBar::BasculePunaise() {
    m_pinned = !m_pinned;
    MetAJourPunaise();
    if (m_pinned && m_autoHidden) {
        m_autoHidden = false;
        Demarre(kCroissance);
    }
}

SIZE COutputBar::TailleFlottante() {
    // The floating client width is the last one remembered; the height is a fixed 150.
    return SIZE{m_width, 150};
}

HWND COutputBar::CadreFlottant() const {
    return m_floatFrame ? m_floatFrame->m_hWnd : nullptr;
}

void COutputBar::Flotte(POINT screen) {
    if (!m_hWnd || m_floatFrame)
        return;
    Arrete();
    AnnuleDeplacement();
    // A pane that is collapsed, slid away or strip-high is first given an open height: the height
    // Reduit kept if it was collapsed, else the full height.
    if (m_collapsed || m_autoHidden || m_height <= kHauteurBande) {
        m_height = m_savedHeight > kHauteurBande && m_collapsed ? m_savedHeight : m_fullHeight;
        m_collapsed = false;
        m_autoHidden = false;
    }
    SIZE size = TailleFlottante();
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_TOOLWINDOW;
    RECT frame = {0, 0, size.cx, size.cy};
    // AdjustWindowRectEx grows the client size into the outer size for this style, so the client
    // area is exactly TailleFlottante; the top-left corner goes at the given screen point.
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    RECT place = {screen.x, screen.y, screen.x + (frame.right - frame.left), screen.y + (frame.bottom - frame.top)};
    RegisterClassFor("QuarvelSortieFlottante", CS_DBLCLKS, nullptr, nullptr);
    // A failed creation deletes the object here; otherwise it frees itself in PostNcDestroy.
    CCadreSortie* window = new CCadreSortie(this);
    char title[64] = "";
    // The floating title is the pane's own window text, cut to 63 characters.
    GetWindowTextA(m_hWnd, title, sizeof title);
    if (!window->CreateEx(exStyle, "QuarvelSortieFlottante", title, style, place, m_site->Cadre(), nullptr)) {
        delete window;
        return;
    }
    m_floatFrame = window;
    SetParent(m_hWnd, window->m_hWnd);
    RECT client = window->ClientRect();
    // After reparenting, the pane fills the frame's client area; later sizes come from the frame's
    // WM_SIZE.
    SetWindowPos(m_hWnd, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Disposition();
    if (!m_hidden)
        ShowWindow(window->m_hWnd, SW_SHOWNA);
    // The docked area gets its space back, because Place ignores a floating pane.
    m_site->Disposition();
}

void COutputBar::Amarre() {
    if (!m_floatFrame)
        return;
    // The pane is hidden before it moves back to the site's frame, and the next layout places and
    // shows it. m_floatFrame is cleared before the frame is destroyed, so CadreDetruit returns at
    // once.
    HWND floatFrame = CadreFlottant();
    m_floatFrame = nullptr;
    if (m_hWnd) {
        ShowWindow(m_hWnd, SW_HIDE);
        SetParent(m_hWnd, m_site->Cadre());
    }
    ::DestroyWindow(floatFrame);
    m_site->Disposition();
}

void COutputBar::CadreDetruit() {
    if (!m_floatFrame)
        return;
    // The frame is going and its owned windows go first: the pane stays the frame's until it writes its settings.
    m_floatFrame = nullptr;
    // WM_DESTROY reaches the floating frame before its children are destroyed, so moving the pane
    // back here keeps it alive.
    if (m_hWnd) {
        ShowWindow(m_hWnd, SW_HIDE);
        SetParent(m_hWnd, m_site->Cadre());
    }
}

void COutputBar::SuitSouris(POINT screen) {
    // Takes the cursor's screen position and runs the slide for an unpinned, docked, shown pane;
    // nothing happens while a drag holds the capture.
    if (!m_hWnd || m_floatFrame || m_pinned || m_hidden || GetCapture() == m_hWnd)
        return;
    RECT window = WindowRect();
    if (PtInRect(&window, screen)) {
        if (m_height < m_fullHeight && m_autoHidden) {
            m_autoHidden = false;
            Demarre(kCroissance);  // A shrink under way turns round.
        }
        return;
    }
    RECT around = window;
    around.top -= kMargeHaut;
    around.bottom += kMargeBas;
    // Within kMargeHaut above or kMargeBas below, while any animation runs, or when already slid
    // away, the pane stays as it is.
    if (PtInRect(&around, screen) || m_animation != kAucune || m_autoHidden)
        return;
    // A strip's height is never the height to come back to.
    if (m_height > kHauteurBande)
        m_fullHeight = m_height;
    // Leaving that zone starts the retraction.
    Demarre(kRetrait);
}

void COutputBar::Demarre(Animation animation) {
    m_animation = animation;
    // SetTimer with the same id replaces a running timer, so switching direction only changes
    // m_animation.
    SetTimer(m_hWnd, kMinuterie, kPeriode, nullptr);
}

void COutputBar::Arrete() {
    if (m_animation != kAucune && m_hWnd)
        KillTimer(m_hWnd, kMinuterie);
    m_animation = kAucune;
}

// One timer tick. Growth stops at m_fullHeight and leaves the pane open. Retraction stops at the
// strip height and marks the pane slid away. Each step lays out the frame again through the site.
void COutputBar::Pas() {
    if (m_animation == kCroissance) {
        m_height = std::min(m_height + kPasCroissance, m_fullHeight);
        if (m_height >= m_fullHeight) {
            Arrete();
            m_collapsed = false;
        }
        m_site->Disposition();
    } else if (m_animation == kRetrait) {
        m_height -= kPasRetrait;
        if (m_height < kHauteurBande + 1) {
            m_height = kHauteurBande;
            Arrete();
            m_autoHidden = true;
        }
        m_site->Disposition();
    } else {
        Arrete();
    }
}

int COutputBar::LimiteLigne(int screenY) const {
    // At least 8 pixels below the top of the frame's central area, at least 12 above the pane's bottom.
    RECT area = m_site->ZoneDocuments();
    RECT window = WindowRect();
    int top = static_cast<int>(area.top) + 8;
    int bottom = static_cast<int>(window.bottom) - 12;
    // With the central area's top at 100 and the pane's bottom at 800 on screen, 50 becomes 108
    // and 900 becomes 788.
    return std::max(top, std::min(screenY, bottom));
}

void COutputBar::DebutDeplacement(POINT client) {
    POINT screen = client;
    ClientToScreen(m_hWnd, &screen);
    m_drag = true;
    // The line's own start: on a strip, it starts already held 12 pixels above the bottom.
    m_line = LimiteLigne(screen.y);
    m_dragStart = m_line;
    // Captures the mouse so moves and the release still arrive outside the pane; a 2-pixel line
    // spans the pane's width at the clamped position.
    SetCapture(m_hWnd);
    RECT window = WindowRect();
    m_trace.MontreBande({window.left, m_line - 1, window.right, m_line + 1});
}

void COutputBar::SuitDeplacement(POINT client) {
    POINT screen = client;
    ClientToScreen(m_hWnd, &screen);
    m_line = LimiteLigne(screen.y);
    RECT window = WindowRect();
    m_trace.MontreBande({window.left, m_line - 1, window.right, m_line + 1});
}

void COutputBar::FinDeplacement(POINT client) {
    // The line ends where the button is released.
    POINT screen = client;
    ClientToScreen(m_hWnd, &screen);
    m_line = LimiteLigne(screen.y);
    // m_dragStart is read before AnnuleDeplacement clears the drag.
    int start = m_dragStart;
    AnnuleDeplacement();
    // A move of more than 4 pixels is a resize, and the new height runs from the line to the
    // pane's bottom. A bottom of 800 and a line at 600 give 200, which also becomes the full and
    // visible height. A height of 50 or less is applied but not kept as the visible height.
    if (abs(m_line - start) > 4) {
        RECT window = WindowRect();
        int height = static_cast<int>(window.bottom) - m_line;
        Arrete();
        m_height = height;
        if (height > kHauteurBande)
            m_fullHeight = height;
        if (height > 50)
            m_visibleHeight = height;
        m_collapsed = false;
        m_autoHidden = false;
    } else if (m_collapsed) {
        // A near-still click on a collapsed pane's handle, enlarged by 1 and 4 pixels, opens it.
        RECT handle = Poignee();
        InflateRect(&handle, 1, 4);
        if (PtInRect(&handle, client)) {
            Ouvre();
            return;
        }
    }
    m_site->Disposition();
}

void COutputBar::AnnuleDeplacement() {
    if (!m_drag)
        return;
    // m_drag is cleared before ReleaseCapture, whose WM_CAPTURECHANGED would otherwise run the
    // cancel again.
    m_drag = false;
    m_trace.Efface();
    if (GetCapture() == m_hWnd)
        ReleaseCapture();
}

LRESULT COutputBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            CPaintingDC dc(m_hWnd);
            if (dc)
                Peint(dc);
            return 0;
        }
        case WM_ERASEBKGND:
            // Peint fills the whole client area, so erasing is skipped.
            return 1;
        case WM_SIZE:
            Disposition();
            break;
        case WM_TIMER:
            if (wParam == kMinuterie) {
                Pas();
                return 0;
            }
            break;
        case WM_SETCURSOR:
            // Only for the pane's own client area. The handle cursor comes first, then the resize
            // cursor in the top zone when docked, else the arrow. Returning TRUE keeps the default
            // handling from resetting it.
            if (reinterpret_cast<HWND>(wParam) == m_hWnd && LOWORD(lParam) == HTCLIENT) {
                POINT at;
                GetCursorPos(&at);
                ScreenToClient(m_hWnd, &at);
                RECT handle = Poignee();
                InflateRect(&handle, 1, 4);
                if (m_collapsed && PtInRect(&handle, at) && m_handleCursor) {
                    SetCursor(m_handleCursor);
                    return TRUE;
                }
                if (!m_floatFrame && at.y < kZoneRedimension && m_resizeCursor) {
                    SetCursor(m_resizeCursor);
                    return TRUE;
                }
                SetCursor(LoadCursorA(nullptr, IDC_ARROW));
                return TRUE;
            }
            break;
        case WM_LBUTTONDOWN: {
            POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // Only a docked pane starts a resize, and only from its top kZoneRedimension pixels.
            if (!m_floatFrame && at.y >= 0 && at.y < kZoneRedimension)
                DebutDeplacement(at);
            return 0;
        }
        case WM_LBUTTONDBLCLK: {
            // The caption band floats the pane where it stands, or docks it again.
            POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (at.y >= kZoneRedimension && at.y < kHauteurLegende && !m_collapsed) {
                if (m_floatFrame) {
                    Amarre();
                } else {
                    RECT window = WindowRect();
                    // Floats the pane at its current top-left corner on screen.
                    Flotte(POINT{window.left, window.top});
                }
            }
            return 0;
        }
        case WM_MOUSEMOVE:
            if (m_drag)
                SuitDeplacement(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_LBUTTONUP:
            if (m_drag)
                FinDeplacement(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_RBUTTONDOWN:
            AnnuleDeplacement();
            return 0;
        case WM_CAPTURECHANGED:
            // lParam is the window gaining the capture; any other window taking it cancels the
            // drag.
            if (m_drag && reinterpret_cast<HWND>(lParam) != m_hWnd)
                AnnuleDeplacement();
            break;
        case WM_COMMAND:
            if (LOWORD(wParam) == kPunaise) {
                BasculePunaise();
                return 0;
            }
            break;
        case WM_NOTIFY: {
            const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
            // The strip sends TCN_SELCHANGE after storing the new selection, so Selection already
            // gives the clicked tab.
            if (header && header->idFrom == kOnglets && header->code == static_cast<UINT>(TCN_SELCHANGE)) {
                MontrePage(m_tabs.Selection());
                return 0;
            }
            break;
        }
        default:
            break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
