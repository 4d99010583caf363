/*
 * The MDI frame is built on CFrameWnd: once the frame window exists, it makes the system's
 * MDICLIENT as its child and moves it into the area the bars leave, through PlaceClient. Commands
 * go to the active child before the frame's own route. Menus are swapped with WM_MDISETMENU, and
 * unhandled messages end in DefFrameProcA, which needs the client's handle.
 */
#include "MDIFrameWnd.h"

#include "MDIChildWnd.h"

bool CMDIFrameWnd::Create(const char* title, HMENU menu, DWORD style) {
    if (!CFrameWnd::Create(title, menu, style))
        return false;
    CLIENTCREATESTRUCT client = {};
    // idFirstChild is the first id the client gives to its children's entries in the window menu.
    client.idFirstChild = 0xFF00;
    m_hWndMDIClient = CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
                                      WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0, 0, 0,
                                      m_hWnd, reinterpret_cast<HMENU>(0xCAC), GetModuleHandleA(nullptr), &client);
    // Layout runs once the client exists, so that PlaceClient can size it; if the client could not
    // be made, the frame window stays but the answer is false.
    RecalcLayout();
    return m_hWndMDIClient != nullptr;
}

void CMDIFrameWnd::PlaceClient(const RECT& area) {
    if (m_hWndMDIClient)
        MoveWindow(m_hWndMDIClient, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const {
    if (!m_hWndMDIClient)
        return nullptr;
    HWND active = reinterpret_cast<HWND>(SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
    // An active child window with no CMDIChildWnd object gives null.
    return dynamic_cast<CMDIChildWnd*>(FromHandle(active));
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::Children() const {
    std::vector<CMDIChildWnd*> children;
    // A client child with no CMDIChildWnd object is skipped.
    for (HWND child = GetWindow(m_hWndMDIClient, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (CMDIChildWnd* object = dynamic_cast<CMDIChildWnd*>(FromHandle(child)))
            children.push_back(object);
    return children;
}

void CMDIFrameWnd::SetActiveMenu(HMENU menu) {
    // A null menu, or the one already shown, sends nothing and causes no redraw.
    if (!m_hWndMDIClient || !menu || GetMenu(m_hWnd) == menu)
        return;
    SendMessageA(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu), 0);
    DrawMenuBar(m_hWnd);
}

bool CMDIFrameWnd::OnCmdMsg(UINT id, int code, CCmdUI* state) {
    CMDIChildWnd* child = MDIGetActive();
    if (child && child->OnCmdMsg(id, code, state))
        return true;
    return CFrameWnd::OnCmdMsg(id, code, state);
}

bool CMDIFrameWnd::PreTranslateMessage(MSG& message) {
    if (m_hWndMDIClient && TranslateMDISysAccel(m_hWndMDIClient, &message))
        return true;
    return CFrameWnd::PreTranslateMessage(message);
}

LRESULT CMDIFrameWnd::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY && m_defaultMenu)
        SetMenu(m_hWnd, m_defaultMenu);  // Template menus belong to their templates.
    // DefFrameProcA, not DefWindowProcA, so that the client is sized and the window menu's
    // commands are carried out.
    return DefFrameProcA(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}
