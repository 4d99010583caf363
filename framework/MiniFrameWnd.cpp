/*
 * A control bar floats in a small tool window owned by a frame. The window is sized so that its
 * client area fits the bar's horizontal fixed size, and the bar is moved into it. Its commands are
 * passed to the owning frame, and closing it hides the bar through the frame.
 */
#include "MiniFrameWnd.h"

#include "ControlBar.h"
#include "FrameWnd.h"

bool CMiniFrameWnd::Create(CFrameWnd* owner, CControlBar* bar, POINT screenPosition) {
    m_pOwner = owner;
    m_pBar = bar;
    SIZE size = bar->CalcFixedLayout(true);
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    RECT rect = {0, 0, size.cx, size.cy};
    // The bar's size becomes the client area, and the caption and borders are added around it; the
    // window's top-left corner is then put at screenPosition.
    AdjustWindowRectEx(&rect, style, FALSE, WS_EX_TOOLWINDOW);
    RECT placed = {screenPosition.x, screenPosition.y, screenPosition.x + rect.right - rect.left,
                   screenPosition.y + rect.bottom - rect.top};
    if (!CreateEx(WS_EX_TOOLWINDOW, DefaultClass(), "", style, placed, owner->m_hWnd, nullptr))
        return false;
    SetParent(bar->m_hWnd, m_hWnd);
    MoveWindow(bar->m_hWnd, 0, 0, size.cx, size.cy, TRUE);
    bar->Show(true);
    return true;
}

LRESULT CMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && m_pOwner) {
        // A floating toolbar's buttons still command the frame.
        return SendMessageA(m_pOwner->m_hWnd, message, wParam, lParam);
    }
    if (message == WM_CLOSE && m_pBar && m_pOwner) {
        m_pOwner->ShowControlBar(m_pBar, false);
        // Answering 0 keeps the default close from destroying the window; the frame hides the bar
        // instead.
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
