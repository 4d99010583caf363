/*
 * Shows a tooltip at a chosen screen point rather than under the mouse: one tracking tool, id 0 on
 * the owner, placed at absolute positions. Cree must run first; Montre and Cache do nothing
 * without the window. Montre sets the text, measures it, pulls it left to fit the monitor's work
 * area, then moves and activates it. Cache empties the text and deactivates it. m_text holds the
 * text the control points at.
 */
#include "ToolTipFixe.h"

#include <commctrl.h>
#include <algorithm>

CToolTipFixe::~CToolTipFixe() {
    if (m_window && IsWindow(m_window))
        DestroyWindow(m_window);
}

bool CToolTipFixe::Cree(HWND owner) {
    // A second call keeps the first window and its owner.
    if (m_window)
        return true;
    m_owner = owner;
    m_window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_LAYERED, TOOLTIPS_CLASSA, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, owner, nullptr, nullptr, nullptr);
    if (!m_window)
        return false;
    // Layered with alpha 255, so the window is drawn fully opaque.
    SetLayeredWindowAttributes(m_window, 0, 255, LWA_ALPHA);
    TTTOOLINFOA tool = {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = owner;
    tool.uId = 0;
    tool.lpszText = const_cast<char*>("");
    SendMessageA(m_window, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    // With this width the text breaks only at its own line feeds.
    SendMessageA(m_window, TTM_SETMAXTIPWIDTH, 0, 32767);
    // No delay before the tip shows or shows again.
    SendMessageA(m_window, TTM_SETDELAYTIME, TTDT_INITIAL, 0);
    SendMessageA(m_window, TTM_SETDELAYTIME, TTDT_RESHOW, 0);
    return true;
}

void CToolTipFixe::Montre(const std::string& text, POINT screen, HWND reference) {
    if (!m_window)
        return;
    m_text = text;
    TTTOOLINFOA tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = m_owner;
    tool.uId = 0;
    // Points at the member string, so the text stays valid after the call returns.
    tool.lpszText = const_cast<char*>(m_text.c_str());
    SendMessageA(m_window, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    // Measured before it shows, so that it can be kept inside the work area.
    HDC dc = GetDC(m_window);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(m_window, WM_GETFONT, 0, 0)));
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc, m_text.c_str(), static_cast<int>(m_text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(m_window, dc);
    // Measured as one line in the tooltip's font; TTM_ADJUSTRECT with TRUE turns the text
    // rectangle into the window's size.
    RECT frame = {0, 0, size.cx, size.cy};
    SendMessageA(m_window, TTM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&frame));
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoA(MonitorFromWindow(reference ? reference : m_owner, MONITOR_DEFAULTTONEAREST), &monitor)) {
        int width = frame.right - frame.left;
        // A tip 300 wide at x 1800 with the work area ending at 1920 moves to x 1620; one wider
        // than the work area starts at its left edge.
        if (screen.x + width > monitor.rcWork.right)
            screen.x = (std::max)(monitor.rcWork.left, monitor.rcWork.right - width);
    }
    m_at = screen;
    SendMessageA(m_window, TTM_TRACKPOSITION, 0, MAKELPARAM(screen.x, screen.y));
    SendMessageA(m_window, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    m_shown = true;
}

void CToolTipFixe::Cache() {
    if (!m_window)
        return;
    TTTOOLINFOA tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = m_owner;
    tool.uId = 0;
    tool.lpszText = const_cast<char*>("");
    // The text is emptied as well as the tracking switched off.
    SendMessageA(m_window, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageA(m_window, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    m_text.clear();
    m_shown = false;
}

void CToolTipFixe::Relaie(const MSG& message) {
    // Forwards a mouse message to the tooltip control.
    if (m_window)
        SendMessageA(m_window, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
}
