/*
 * Paints a window entirely in one colour. The class is registered once without a class brush, so
 * each object fills its own background on WM_ERASEBKGND with a brush made lazily from m_colour.
 * DefinitCouleur drops that brush and invalidates the window, so the next erase builds a brush in
 * the new colour.
 */
#include "FenetreFond.h"

#include "Gdi.h"

namespace {

const char kClasse[] = "QuarvelFond";

}  // namespace

CFenetreFond::~CFenetreFond() {
    if (m_hWnd)
        DestroyWindow();
    if (m_brush)
        DeleteObject(m_brush);
}

const char* CFenetreFond::Classe() {
    // No class brush: each window erases with its own colour.
    static bool registered = false;
    // registered becomes true only when registration succeeds, so a failed registration is tried
    // again on the next call.
    if (!registered)
        registered = RegisterClassFor(kClasse, CS_DBLCLKS, nullptr, LoadCursor(nullptr, IDC_ARROW));
    return kClasse;
}

bool CFenetreFond::Cree(HWND parent, const RECT& rect, DWORD style, const char* title, UINT id, DWORD exStyle) {
    if (m_hWnd)
        return false;
    // For a child window, CreateWindowEx reads the menu argument as the control identifier.
    HMENU menuOrId = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)) : nullptr;
    return CreateEx(exStyle, Classe(), title ? title : "", style, rect, parent, menuOrId);
}

HBRUSH CFenetreFond::Pinceau() {
    if (!m_brush)
        m_brush = CreateSolidBrush(m_colour);
    return m_brush;
}

void CFenetreFond::DefinitCouleur(COLORREF colour) {
    if (colour == m_colour)
        return;
    m_colour = colour;
    if (m_brush) {
        DeleteObject(m_brush);
        m_brush = nullptr;
    }
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT CFenetreFond::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: {
            RECT area = ClientRect();
            FillRect(reinterpret_cast<HDC>(wParam), &area, Pinceau());
            return 1;
        }
        default:
            break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
