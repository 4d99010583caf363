/*
 * Builds picture buttons that paint themselves from a strip of images, act as push buttons and
 * delete themselves. CreeBoutonPartage looks up the command's picture in the button groups and
 * passes it to Cree. Cree makes the window and, when there is tip text, its tooltip. WindowProc
 * keeps two flags, m_hot for the pointer being over the button and m_pressed for a press that
 * began on it. It captures the mouse during a press and repaints on every change, and Dessine
 * draws from those flags and the enabled state. A release over the button after a press sends
 * BN_CLICKED to the parent, and the object deletes itself in PostNcDestroy once its window is
 * gone.
 */
#include "BoutonPartage.h"

#include <commctrl.h>

#include "Gdi.h"
#include "GroupesBoutons.h"
#include "ImagesBarres.h"
#include "RessourcesVolets.h"

CBoutonPartage*
CBoutonPartage::Cree(HWND parent, UINT id, const RECT& rect, HBITMAP strip, int picture, int cell, const char* tip) {
    if (!IsWindow(parent))
        return nullptr;
    CBoutonPartage* button = new CBoutonPartage;
    button->m_strip = strip;
    // A negative column becomes 0. Any cell size other than 16 becomes 20, so 24 gives 20.
    button->m_picture = picture < 0 ? 0 : picture;
    button->m_cell = cell == 16 ? 16 : 20;
    button->m_tipText = tip ? tip : "";
    if (!button->CreateEx(0, DefaultClass(), button->m_tipText.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect,
                          parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)))) {
        delete button;  // No window was made: nothing will delete it.
        return nullptr;
    }
    // With empty text no tooltip is made: m_tip stays null and Relaie does nothing.
    if (!button->m_tipText.empty()) {
        button->m_tip =
            CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0,
                            0, button->m_hWnd, nullptr, GetModuleHandleA(nullptr), nullptr);
        TTTOOLINFOA tool = {};
        tool.cbSize = TTTOOLINFOA_V1_SIZE;
        tool.uFlags = TTF_IDISHWND;
        tool.hwnd = parent;
        tool.uId = reinterpret_cast<UINT_PTR>(button->m_hWnd);
        tool.lpszText = const_cast<char*>(button->m_tipText.c_str());
        SendMessageA(button->m_tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    return button;
}

CBoutonPartage::~CBoutonPartage() {
    // WM_DESTROY normally destroys the tooltip first and sets m_tip to null, so this runs only
    // when that has not happened.
    if (m_tip && IsWindow(m_tip))
        ::DestroyWindow(m_tip);
}

void CBoutonPartage::Dessine(HDC dc) const {
    RECT area;
    GetClientRect(m_hWnd, &area);
    const bool enabled = IsWindowEnabled(m_hWnd) != FALSE;
    // The pressed look holds only while the pointer is still over the button. Dragged out with the
    // button held down, it shows the normal picture, and a release there sends no command.
    const bool pressed = m_pressed && m_hot && enabled;
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    // Pressed takes the checked row, hot and enabled the hovered row, and anything else the normal
    // row.
    const int row = pressed ? IMAGE_COCHEE : m_hot && enabled ? IMAGE_SURVOLEE : IMAGE_NORMALE;
    // A 24-pixel button with a 20-pixel cell puts the picture at left + 2, or left + 3 while
    // pressed.
    const int x = area.left + (area.right - area.left - m_cell) / 2 + (pressed ? 1 : 0);
    const int y = area.top + (area.bottom - area.top - m_cell) / 2 + (pressed ? 1 : 0);
    bool drawn = false;
    // A 20-pixel cell is drawn straight from the strip. A 16-pixel cell goes through a 20-pixel
    // memory bitmap and is shrunk with halftone stretching.
    if (m_strip && m_cell == 20) {
        drawn = DessineImage(dc, m_strip, m_picture, row, x, y, 20, 20, !enabled);
    } else if (m_strip) {
        // The 16-pixel set: the 20-pixel picture made smaller on the button's own face.
        COwnedDC memory(CreateCompatibleDC(dc));
        COwnedBitmap full(CreateCompatibleBitmap(dc, 20, 20));
        if (memory && full) {
            CSelectedObject held(memory, full);
            RECT cell = {0, 0, 20, 20};
            FillRect(memory, &cell, GetSysColorBrush(COLOR_BTNFACE));
            drawn = DessineImage(memory, m_strip, m_picture, row, 0, 0, 20, 20, !enabled);
            if (drawn) {
                // The previous stretch mode is put back so the caller's DC is left as it was.
                int mode = SetStretchBltMode(dc, HALFTONE);
                StretchBlt(dc, x, y, 16, 16, memory, 0, 0, 20, 20, SRCCOPY);
                SetStretchBltMode(dc, mode);
            }
        }
    }
    // drawn also stays false when the memory DC or bitmap could not be made or DessineImage
    // failed, and then the text is drawn.
    if (!drawn && !m_tipText.empty()) {
        // No picture for its command: its text, so that the button still says what it does.
        RECT text = area;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        CSelectedObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
        DrawTextA(dc, m_tipText.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    if (pressed)
        DrawEdge(dc, &area, BDR_SUNKENOUTER, BF_RECT);
    else if (m_hot && enabled)
        DrawEdge(dc, &area, BDR_RAISEDINNER, BF_RECT);
}

void CBoutonPartage::Relaie(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_tip)
        return;
    MSG relayed = {m_hWnd, message, wParam, lParam, 0, {0, 0}};
    SendMessageA(m_tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

LRESULT CBoutonPartage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            CPaintingDC dc(m_hWnd);
            if (dc)
                Dessine(dc);
            return 0;
        }
        case WM_PRINTCLIENT:
            Dessine(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_ERASEBKGND:
            return 1;  // The drawing covers the whole button.
        case WM_MOUSEMOVE: {
            Relaie(message, wParam, lParam);
            RECT area;
            GetClientRect(m_hWnd, &area);
            // The casts to signed short keep positions left of or above the button negative during
            // capture, so PtInRect finds them outside.
            POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            const bool inside = PtInRect(&area, at) != FALSE;
            if (inside != m_hot) {
                m_hot = inside;
                InvalidateRect(m_hWnd, nullptr, FALSE);
            }
            // A leave notice is asked for only when not pressed; during a press the capture keeps
            // moves arriving and they update m_hot.
            if (inside && !m_pressed) {
                TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, m_hWnd, 0};
                TrackMouseEvent(&track);
            }
            return 0;
        }
        case WM_MOUSELEAVE:
            // A leave during a press is ignored; m_hot then follows the captured moves.
            if (m_hot && !m_pressed) {
                m_hot = false;
                InvalidateRect(m_hWnd, nullptr, FALSE);
            }
            return 0;
        case WM_LBUTTONDOWN:
        // A double click counts as another press, so two quick clicks send two commands.
        case WM_LBUTTONDBLCLK:
            Relaie(message, wParam, lParam);
            if (IsWindowEnabled(m_hWnd)) {
                m_pressed = m_hot = true;
                SetCapture(m_hWnd);
                InvalidateRect(m_hWnd, nullptr, FALSE);
            }
            return 0;
        case WM_LBUTTONUP: {
            Relaie(message, wParam, lParam);
            const bool click = m_pressed && m_hot;
            // m_pressed is cleared before ReleaseCapture, so the WM_CAPTURECHANGED that follows
            // finds no press to cancel.
            m_pressed = false;
            if (GetCapture() == m_hWnd)
                ReleaseCapture();
            InvalidateRect(m_hWnd, nullptr, FALSE);
            if (click) {
                // As a push button tells its parent.
                const int id = GetDlgCtrlID(m_hWnd);
                SendMessageA(GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                             reinterpret_cast<LPARAM>(m_hWnd));
            }
            return 0;
        }
        case WM_CAPTURECHANGED:
            // Capture taken by another window in the middle of a press cancels the press without
            // sending a command.
            if (m_pressed) {
                m_pressed = false;
                InvalidateRect(m_hWnd, nullptr, FALSE);
            }
            break;
        case WM_ENABLE:
            InvalidateRect(m_hWnd, nullptr, FALSE);
            break;
        case WM_DESTROY:
            if (m_tip)
                ::DestroyWindow(m_tip);
            // Set to null so that the destructor does not destroy the tooltip again.
            m_tip = nullptr;
            break;
        default:
            break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

HWND CreeBoutonPartage(const CGroupesBoutons& groups,
                       UINT id,
                       const RECT* position,
                       HWND parent,
                       const char* tip,
                       int cell) {
    // Without a position or a valid parent there is no button.
    if (!position || !IsWindow(parent))
        return nullptr;
    const EntreeBouton* entry = groups.Cherche(id);
    // With no entry for the command, or a bitmap number of 0 or less, the strip is null and the
    // button shows its tip text.
    HBITMAP strip = entry && entry->bitmap > 0 ? ImageVolets(static_cast<UINT>(entry->bitmap)) : nullptr;
    CBoutonPartage* button = CBoutonPartage::Cree(parent, id, *position, strip, entry ? entry->picture : 0, cell, tip);
    // Only the handle is returned; the object owns itself and is deleted through PostNcDestroy
    // when its window goes.
    return button ? button->m_hWnd : nullptr;
}
