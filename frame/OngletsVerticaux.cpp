/*
 * Draws and runs a vertical tab strip as a child window. The texts sit in a vector whose indices
 * are the tab indices, and the selection and first visible tab are plain ints. Every change
 * invalidates the whole window, so WM_PAINT redraws it through Peint. Tab heights are measured
 * from the text each time they are needed, so RectOnglet, TabEn and TiennentDepuis all walk the
 * tabs from a start index. Mouse clicks and the tab-control messages both go through Selectionne,
 * and only Selectionne sends TCN_SELCHANGE to the parent.
 */
#include "OngletsVerticaux.h"

#include <commctrl.h>
#include <windowsx.h>

#include "Gdi.h"

namespace {

const char kClass[] = "QuarvelOngletsVerticaux";
// The margin round a tab's text, along the strip.
const int kMarge = 8;

}  // namespace

// The rotated font is created lazily by Police, which only Peint calls, so it exists only once the
// strip has painted.
COngletsVerticaux::~COngletsVerticaux() {
    if (m_font)
        DeleteObject(m_font);
}

bool COngletsVerticaux::Cree(HWND parent, UINT id, const RECT& rect) {
    RegisterClassFor(kClass, CS_DBLCLKS, nullptr, LoadCursorA(nullptr, IDC_ARROW));
    // The control id goes in the HMENU slot, as a child window requires, so GetDlgCtrlID can
    // return it for the WM_NOTIFY header in Selectionne.
    return CreateEx(0, kClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rect, parent,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

// Resets the scroll position as well, so a refilled strip starts from its first tab; the selection
// stays -1 until Ajoute adds a tab.
void COngletsVerticaux::Vide() {
    m_tabs.clear();
    m_selected = -1;
    m_premier = 0;
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, TRUE);
}

void COngletsVerticaux::Ajoute(const std::string& text) {
    m_tabs.push_back(text);
    // As the tab control does: the first tab added is the one selected.
    if (m_selected < 0)
        m_selected = 0;
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Re-selecting the current tab returns early, so clicking it sends no notification. The selection
// is stored before WM_NOTIFY is sent, so a parent reading TCM_GETCURSEL in its handler sees the
// new index; SendMessageA waits until the parent has handled it.
void COngletsVerticaux::Selectionne(int index, bool notify) {
    if (index < 0 || index >= Nombre() || index == m_selected)
        return;
    m_selected = index;
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, TRUE);
    if (notify && m_hWnd) {
        NMHDR header = {m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID(m_hWnd)), static_cast<UINT>(TCN_SELCHANGE)};
        SendMessageA(GetParent(m_hWnd), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    }
}

void COngletsVerticaux::DefinitFond(COLORREF colour) {
    m_background = colour;
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Built once from the stock GUI font and cached in the mutable m_font, which the destructor frees;
// lfEscapement and lfOrientation are in tenths of a degree.
HFONT COngletsVerticaux::Police() const {
    if (!m_font) {
        LOGFONTA description = {};
        GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
        // Written downwards, from the top of the tab.
        description.lfEscapement = 2700;
        description.lfOrientation = 2700;
        m_font = CreateFontIndirectA(&description);
    }
    return m_font;
}

// A tab's height along the strip is its text's width, measured unrotated in the stock GUI font,
// plus kMarge at each end: a text 60 pixels long gives 76.
int COngletsVerticaux::HauteurOnglet(int index) const {
    HDC dc = GetDC(m_hWnd);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE size = {0, 0};
    const std::string& text = m_tabs[static_cast<size_t>(index)];
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(m_hWnd, dc);
    return size.cx + 2 * kMarge;
}

// Tabs start 2 pixels down, and each overlaps the previous one by a pixel to share its border.
// With heights 40 and 50 from m_premier, the first spans 2 to 42 and the second 41 to 91. Heights
// are measured again on every call, so the cost grows with the index.
RECT COngletsVerticaux::RectOnglet(int index) const {
    RECT client = {0, 0, 0, 0};
    if (m_hWnd)
        GetClientRect(m_hWnd, &client);
    int top = 2;
    for (int i = m_premier; i < index && i < Nombre(); ++i)
        top += HauteurOnglet(i) - 1;
    if (index < m_premier || index < 0 || index >= Nombre())
        return RECT{0, 0, 0, 0};
    return RECT{0, top, client.right, top + HauteurOnglet(index)};
}

// Clamps to a valid index: a negative value gives 0, one past the end gives the last tab, and an
// empty strip gives 0.
void COngletsVerticaux::DefinitPremier(int first) {
    first = first < 0 ? 0 : first >= Nombre() ? (Nombre() > 0 ? Nombre() - 1 : 0) : first;
    if (first == m_premier)
        return;
    m_premier = first;
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Uses the same 2-pixel start and 1-pixel overlap as RectOnglet, so it asks whether the last tab's
// bottom fits. For heights 40 and 50 from 0, bottom reaches 90, so the client must be at least 91
// tall.
bool COngletsVerticaux::TiennentDepuis(int first) const {
    RECT client = {0, 0, 0, 0};
    if (m_hWnd)
        GetClientRect(m_hWnd, &client);
    int bottom = 2;
    for (int i = first < 0 ? 0 : first; i < Nombre(); ++i)
        bottom += HauteurOnglet(i) - 1;
    return bottom + 1 <= client.bottom;
}

// Only tabs from m_premier on are hit; a point below the last tab gives -1.
int COngletsVerticaux::TabEn(POINT client) const {
    for (int i = m_premier; i < Nombre(); ++i) {
        RECT tab = RectOnglet(i);
        if (PtInRect(&tab, client))
            return i;
    }
    return -1;
}

// Fills the whole client area itself, which is why WM_ERASEBKGND does nothing. Every tab from
// m_premier is drawn, even past the bottom; the paint DC clips whatever falls outside.
void COngletsVerticaux::Peint(HDC dc) {
    RECT client = ClientRect();
    HBRUSH background = CreateSolidBrush(m_background);
    FillRect(dc, &client, background);
    DeleteObject(background);
    HGDIOBJ oldFont = SelectObject(dc, Police());
    SetBkMode(dc, TRANSPARENT);
    for (int i = m_premier; i < Nombre(); ++i) {
        RECT tab = RectOnglet(i);
        bool selected = i == m_selected;
        // The selected tab stands out in white, joined to the page on its right.
        if (selected)
            tab.right += 1;
        else
            tab.left += 2;
        // The other tabs are set 2 pixels in from the left. Only the left, top and bottom edges
        // are drawn, so the right side stays open toward the page.
        FillRect(dc, &tab, GetSysColorBrush(selected ? COLOR_WINDOW : COLOR_BTNFACE));
        DrawEdge(dc, &tab, selected ? EDGE_RAISED : BDR_RAISEDINNER, BF_LEFT | BF_TOP | BF_BOTTOM);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        const std::string& text = m_tabs[static_cast<size_t>(i)];
        // With the text turned downwards, its origin is its top right corner.
        TextOutA(dc, tab.right - 3, tab.top + kMarge, text.c_str(), static_cast<int>(text.size()));
    }
    SelectObject(dc, oldFont);
}

// The TCM_ messages let code written for a standard tab control read and set this strip;
// everything else goes to CWnd's default handling.
LRESULT COngletsVerticaux::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            CPaintingDC dc(m_hWnd);
            if (dc)
                Peint(dc);
            return 0;
        }
        // Returns 1 without erasing, because Peint paints every pixel of the client area.
        case WM_ERASEBKGND:
            return 1;
        case WM_LBUTTONDOWN: {
            POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // A click outside any tab gives -1, which Selectionne ignores.
            Selectionne(TabEn(at), true);
            return 0;
        }
        case TCM_GETCURSEL:
            return m_selected;
        case TCM_GETITEMCOUNT:
            return Nombre();
        // Like the tab control's own message, this returns the previous selection and sends no
        // TCN_SELCHANGE.
        case TCM_SETCURSEL: {
            int before = m_selected;
            Selectionne(static_cast<int>(wParam), false);
            return before;
        }
        default:
            break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
