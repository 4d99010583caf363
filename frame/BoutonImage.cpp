/*
 * Draws an owner-drawn child button as a part of a bitmap centred over a background colour, and
 * keeps a tooltip window tied to it. Create makes the button, then its tooltip, and AjouteOutil
 * registers the text with that tooltip. Each setter stores its value and then either repaints or
 * registers the text again. Painting comes as a reflected WM_DRAWITEM through OnReflect.
 * WindowProc passes mouse messages on to the tooltip and destroys the tooltip along with the
 * button.
 */
#include "BoutonImage.h"

#include <commctrl.h>

#include "Gdi.h"

CBoutonImage::~CBoutonImage() {
    if (m_tip)
        ::DestroyWindow(m_tip);
}

bool CBoutonImage::Create(HWND parent, UINT id, const RECT& rect, HBITMAP bitmap, const RECT& source, const char* tip) {
    m_bitmap = bitmap;
    m_source = source;
    if (!CreateEx(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rect, parent,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
        return false;
    m_tipText = tip ? tip : "";
    // The tooltip is owned by the button. Its creation may fail, so each later use checks m_tip
    // first.
    m_tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0,
                            0, m_hWnd, nullptr, GetModuleHandleA(nullptr), nullptr);
    AjouteOutil();
    return true;
}

void CBoutonImage::AjouteOutil() {
    if (!m_tip)
        return;
    TTTOOLINFOA tool = {};
    // The version-1 size is accepted whether or not the newer common controls are loaded.
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = GetParent(m_hWnd);
    tool.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
    tool.lpszText = const_cast<char*>(m_tipText.c_str());
    // The tool is found by hwnd and uId, so deleting it first lets DefinitBulle register new text
    // without a second copy of the tool; on the first call there is nothing to delete.
    SendMessageA(m_tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageA(m_tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void CBoutonImage::DefinitImage(HBITMAP bitmap, const RECT& source) {
    m_bitmap = bitmap;
    m_source = source;
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CBoutonImage::DefinitFond(COLORREF colour) {
    m_background = colour;
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CBoutonImage::DefinitBulle(const char* tip) {
    m_tipText = tip ? tip : "";
    AjouteOutil();
}

void CBoutonImage::DefinitCommande(UINT id) {
    if (m_hWnd)
        SetWindowLongPtrA(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(id));
}

void CBoutonImage::Dessine(const DRAWITEMSTRUCT& item) const {
    HDC dc = item.hDC;
    RECT area = item.rcItem;
    COwnedBrush background(CreateSolidBrush(m_background));
    FillRect(dc, &area, background);
    bool pressed = (item.itemState & ODS_SELECTED) != 0;
    if (m_bitmap) {
        COwnedDC memory(CreateCompatibleDC(dc));
        CSelectedObject picture(memory, m_bitmap);
        int width = m_source.right - m_source.left, height = m_source.bottom - m_source.top;
        // Centred: a 24-pixel-wide button with a 16-pixel-wide source gives x = left + 4, and one
        // more pixel right and down while pressed.
        int x = area.left + (area.right - area.left - width) / 2 + (pressed ? 1 : 0);
        int y = area.top + (area.bottom - area.top - height) / 2 + (pressed ? 1 : 0);
        // Magenta pixels of the source are not copied, so the background colour shows through
        // them.
        GdiTransparentBlt(dc, x, y, width, height, memory, m_source.left, m_source.top, width, height,
                          RGB(255, 0, 255));
    }
    if (pressed)
        DrawEdge(dc, &area, BDR_SUNKENOUTER, BF_RECT);
}

// Only a reflected WM_DRAWITEM is handled here; it is drawn entirely by Dessine and answered TRUE.
bool CBoutonImage::OnReflect(UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message != WM_DRAWITEM)
        return false;
    Dessine(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    *result = TRUE;
    return true;
}

LRESULT CBoutonImage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
            if (m_tip) {
                // The relayed message carries no time and no point; the tooltip works from the
                // window, the message and lParam.
                MSG relayed = {m_hWnd, message, wParam, lParam, 0, {0, 0}};
                SendMessageA(m_tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
            }
            break;
        case WM_ERASEBKGND:
            return 1;  // The drawing covers the whole button.
        case WM_DESTROY:
            if (m_tip)
                ::DestroyWindow(m_tip);
            // Set to null so that no later message or the destructor destroys the tooltip a second
            // time.
            m_tip = nullptr;
            break;
        default:
            break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
