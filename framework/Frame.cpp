/*
 * Implements the frame window's command routing, menu updating and docking of control bars, and
 * the MDI frame and child windows built on it. Commands and update queries go from the frame to
 * the application. The MDI frame asks its active child first, and the child asks its document and
 * then the document's template. Each dock bar holds a list of bar ids in which 0 ends a row; the
 * docking calls edit those lists, and RecalcLayout turns them into window positions before handing
 * the remaining area to PlaceClient. GetDockState and SetDockState convert this layout to and from
 * a CDockState kept in the application's profile.
 */
#include "Frame.h"

#include <algorithm>

#include "App.h"
#include "Doc.h"

namespace {

// The order matters: RecalcLayout walks the dock bars in this order, so top and bottom rows span
// the full width and left and right columns fit between them.
const UINT kDockBarIds[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT};

// DefMDIChildProcA is the class procedure; CMDIChildWnd::Create attaches its object afterwards by
// subclassing. The flag is set only when RegisterClassA succeeds, so a failed registration is
// tried again.
const char* ChildClass() {
    static bool registered = false;
    static const char name[] = "QuarvelFrameworkChild";
    if (!registered) {
        WNDCLASSA windowClass = {};
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = DefMDIChildProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = name;
        registered = RegisterClassA(&windowClass) != 0;
    }
    return name;
}

}  // namespace

CFrameWnd::CFrameWnd() {
    for (UINT id : kDockBarIds)
        m_dockBars.emplace_back(id);
}

// Clears the application's main-window pointer when it names this frame, so it does not point at a
// destroyed object.
CFrameWnd::~CFrameWnd() {
    if (m_hWnd && CWinApp::Instance() && CWinApp::Instance()->m_pMainWnd == this)
        CWinApp::Instance()->m_pMainWnd = nullptr;
}

bool CFrameWnd::Create(const char* title, HMENU menu, DWORD style) {
    m_defaultMenu = menu;
    // With no parent, the frame opens at 40,40 with a size of 800 by 600 pixels; m_defaultMenu
    // keeps the menu for the MDI code to fall back to.
    RECT rect = {40, 40, 840, 640};
    return CreateEx(0, DefaultClass(), title, style, rect, nullptr, menu);
}

bool CFrameWnd::OnCmdMsg(UINT id, int code, CCmdUI* state) {
    // The frame's own handlers come first; anything they leave goes to the application object, and
    // with no application the command counts as unhandled.
    if (HandleOwn(id, code, state))
        return true;
    CWinApp* app = CWinApp::Instance();
    return app && app->OnCmdMsg(id, code, state);
}

CCmdUI CFrameWnd::UpdateCommand(UINT id, HMENU menu, UINT index) {
    CCmdUI state;
    state.m_nID = id;
    state.m_hMenu = menu;
    state.m_nIndex = index;
    // A handler may mark the state handled without claiming the command; either one keeps the item
    // enabled.
    if (!OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state) && !state.m_bHandled)
        state.m_bEnabled = false;  // Nobody runs this command: it shows disabled.
    return state;
}

// Runs before a menu pops up: each command item gets an update query, and Apply writes the result
// back while the state still names a menu.
void CFrameWnd::UpdateMenuItems(HMENU menu) {
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        UINT id = GetMenuItemID(menu, i);
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;  // A separator or a sub-menu.
        CCmdUI state = UpdateCommand(id, menu, static_cast<UINT>(i));
        int now = GetMenuItemCount(menu);
        // Example: with count 5, the handler for the item at i 2 deletes two items, so now is 3; i
        // becomes 0, and the loop's increment resumes at index 1 with count 3.
        if (now < count) {
            // The handler removed items: the item now at this place has not been seen yet.
            i -= count - now;
            count = now;
            continue;
        }
        if (state.m_hMenu)
            state.Apply();
    }
}

void CFrameWnd::UpdateControlBars() {
    for (CControlBar* bar : m_bars)
        bar->OnUpdateCmdUI(this);
}

bool CFrameWnd::PreTranslateMessage(MSG& message) {
    // Returns false when there is no accelerator table, so the message goes on to normal dispatch.
    return m_accelerators && TranslateAcceleratorA(m_hWnd, m_accelerators, &message);
}

void CFrameWnd::AddControlBar(CControlBar* bar) {
    // Only bars added here can be found by GetControlBar, so only they are laid out, updated and
    // saved by the dock-state code.
    bar->m_pDockSite = this;
    m_bars.push_back(bar);
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
    for (CControlBar* bar : m_bars)
        if (bar->BarId() == id)
            return bar;
    return nullptr;
}

// Finds one of the four side dock bars by its AFX_IDW_DOCKBAR id; any other id, including a
// control bar's, gives nullptr, and SetDockState uses this to tell row records from bar records.
CDockBar* CFrameWnd::GetDockBar(UINT id) {
    for (CDockBar& dockBar : m_dockBars)
        if (dockBar.m_nID == id)
            return &dockBar;
    return nullptr;
}

// Removes the first occurrence of the id in each dock bar, then drops row ends left without a bar.
// Example: {5, 0, 7, 0} minus 5 becomes {0, 7, 0}, then {7, 0}; {5, 0, 7, 0} minus 7 becomes {5,
// 0, 0}, then {5, 0}.
void CFrameWnd::RemoveFromDockBars(UINT barId) {
    for (CDockBar& dockBar : m_dockBars) {
        std::vector<UINT>& held = dockBar.m_bars;
        auto found = std::find(held.begin(), held.end(), barId);
        if (found == held.end())
            continue;
        held.erase(found);
        // No empty rows: a row end that follows another, or starts the list, goes too.
        std::vector<UINT> tidy;
        for (UINT id : held)
            if (id != 0 || (!tidy.empty() && tidy.back() != 0))
                tidy.push_back(id);
        held = tidy;
    }
}

// Puts the bar in a new row of its own at the end of the dock bar's list. A null bar or an unknown
// dock bar id changes nothing.
void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId) {
    CDockBar* dockBar = GetDockBar(dockBarId);
    if (!bar || !dockBar)
        return;
    RemoveFromDockBars(bar->BarId());
    // The links between the bar and its mini frame are cut in both directions, and the bar is
    // reparented to the frame, before the mini frame is destroyed.
    if (CMiniFrameWnd* floatFrame = bar->m_pFloatFrame) {
        SetParent(bar->m_hWnd, m_hWnd);
        bar->m_pFloatFrame = nullptr;
        floatFrame->m_pBar = nullptr;
        floatFrame->DestroyWindow();
    }
    dockBar->m_bars.push_back(bar->BarId());
    dockBar->m_bars.push_back(0);
    bar->m_nDockBarId = dockBarId;
    bar->m_bHorizontal = dockBar->IsHorizontal();
    RecalcLayout();
}

// Takes the bar off every dock bar. If it already floats, its mini frame is only moved to
// screenPosition and keeps its size; otherwise a mini frame is created there, and deleted again if
// creation fails.
void CFrameWnd::FloatControlBar(CControlBar* bar, POINT screenPosition) {
    if (!bar)
        return;
    RemoveFromDockBars(bar->BarId());
    bar->m_nDockBarId = 0;
    bar->m_bHorizontal = true;
    if (bar->m_pFloatFrame) {
        SetWindowPos(bar->m_pFloatFrame->m_hWnd, nullptr, screenPosition.x, screenPosition.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        CMiniFrameWnd* floatFrame = new CMiniFrameWnd;
        if (!floatFrame->Create(this, bar, screenPosition)) {
            delete floatFrame;
            return;
        }
        bar->m_pFloatFrame = floatFrame;
    }
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* bar, bool show) {
    if (!bar)
        return;
    // A floating bar is shown or hidden together with its mini frame.
    if (bar->m_pFloatFrame)
        bar->m_pFloatFrame->Show(show);
    bar->Show(show);
    RecalcLayout();
}

// Divides the client area: first the status bar takes a strip at the bottom, then each dock bar's
// rows are placed in kDockBarIds order, and what remains goes to PlaceClient.
void CFrameWnd::RecalcLayout() {
    if (!m_hWnd)
        return;
    RECT area = ClientRect();
    if (m_pStatusBar && m_pStatusBar->IsVisible()) {
        SIZE size = m_pStatusBar->CalcFixedLayout(true);
        MoveWindow(m_pStatusBar->m_hWnd, area.left, area.bottom - size.cy, area.right - area.left, size.cy, TRUE);
        area.bottom -= size.cy;
    }
    m_topDockArea = {area.left, area.top, area.right, area.top};
    for (CDockBar& dockBar : m_dockBars) {
        bool horizontal = dockBar.IsHorizontal();
        int rowsStart = area.top;
        std::vector<UINT> held = dockBar.m_bars;
        // A trailing 0 is added to this copy so that the last row is closed and laid out.
        if (held.empty() || held.back() != 0)
            held.push_back(0);
        std::vector<CControlBar*> row;
        for (UINT id : held) {
            CControlBar* bar = id ? GetControlBar(id) : nullptr;
            // Hidden, floating and unknown bars are left out, so a row whose bars are all left out
            // takes no space.
            if (bar && bar->IsVisible() && !bar->IsFloating()) {
                row.push_back(bar);
                continue;
            }
            if (id != 0 || row.empty())
                continue;
            // One row (or column) of bars: as thick as its thickest bar.
            int thickness = 0;
            for (CControlBar* member : row) {
                SIZE size = member->CalcFixedLayout(horizontal);
                thickness = std::max(thickness, static_cast<int>(horizontal ? size.cy : size.cx));
            }
            // Example on the top dock bar: bars of 100x24 and 80x28 give a thickness of 28. The
            // first bar goes at area.left and the second at area.left + 100, both at area.top, and
            // area.top then grows by 28. Bottom and right rows align to the outer edge instead.
            int along = horizontal ? area.left : area.top;
            for (CControlBar* member : row) {
                SIZE size = member->CalcFixedLayout(horizontal);
                int x, y;
                if (dockBar.m_nID == AFX_IDW_DOCKBAR_TOP) {
                    x = along;
                    y = area.top;
                } else if (dockBar.m_nID == AFX_IDW_DOCKBAR_BOTTOM) {
                    x = along;
                    y = area.bottom - thickness;
                } else if (dockBar.m_nID == AFX_IDW_DOCKBAR_LEFT) {
                    x = area.left;
                    y = along;
                } else {
                    x = area.right - thickness;
                    y = along;
                }
                // Each bar keeps its own size; only the row's thickness is shared.
                MoveWindow(member->m_hWnd, x, y, size.cx, size.cy, TRUE);
                along += horizontal ? size.cx : size.cy;
            }
            if (dockBar.m_nID == AFX_IDW_DOCKBAR_TOP)
                area.top += thickness;
            else if (dockBar.m_nID == AFX_IDW_DOCKBAR_BOTTOM)
                area.bottom -= thickness;
            else if (dockBar.m_nID == AFX_IDW_DOCKBAR_LEFT)
                area.left += thickness;
            else
                area.right -= thickness;
            row.clear();
        }
        // Spans the full client width from where the top rows started to where they ended, so it
        // stays zero-height when the top dock bar has no visible row.
        if (dockBar.m_nID == AFX_IDW_DOCKBAR_TOP)
            m_topDockArea = {ClientRect().left, rowsStart, ClientRect().right, area.top};
    }
    // The area left after the status bar and every dock row.
    m_clientArea = area;
    PlaceClient(area);
}

// Writes one record per dock bar first, holding its id list with its 0 row ends, then one record
// per control bar except the status bar. A floating bar saves its mini frame's screen corner and
// visibility; a docked bar saves its own corner in the frame's client coordinates.
void CFrameWnd::GetDockState(CDockState& state) const {
    state.m_arrBarInfo.clear();
    for (const CDockBar& dockBar : m_dockBars) {
        CControlBarInfo info;
        info.m_nBarID = dockBar.m_nID;
        info.m_bHorz = dockBar.IsHorizontal();
        info.m_arrBarID = dockBar.m_bars;
        state.m_arrBarInfo.push_back(info);
    }
    for (CControlBar* bar : m_bars) {
        if (bar == m_pStatusBar)
            continue;
        CControlBarInfo info;
        info.m_nBarID = bar->BarId();
        info.m_bFloating = bar->IsFloating();
        info.m_bVisible = info.m_bFloating ? bar->m_pFloatFrame->IsVisible() : bar->IsVisible();
        info.m_bHorz = bar->IsHorizontal();
        info.m_nMRUWidth = bar->m_nMRUWidth;
        if (info.m_bFloating) {
            RECT frame = bar->m_pFloatFrame->WindowRect();
            info.m_pointPos = {frame.left, frame.top};
        } else {
            RECT rect = bar->WindowRect();
            POINT position = {rect.left, rect.top};
            ScreenToClient(m_hWnd, &position);
            info.m_pointPos = position;
        }
        state.m_arrBarInfo.push_back(info);
    }
}

void CFrameWnd::SetDockState(const CDockState& state) {
    // Floating bars first, then the rows of each dock bar; records of bars that do not exist are ignored.
    for (const CControlBarInfo& info : state.m_arrBarInfo) {
        CControlBar* bar = GetControlBar(info.m_nBarID);
        // A record whose id belongs to a dock bar is a row list, handled in the second pass.
        if (!bar || GetDockBar(info.m_nBarID))
            continue;
        bar->m_nMRUWidth = info.m_nMRUWidth;
        // A floating place on no monitor at all leaves the bar where the frame put it.
        if (info.m_bFloating && MonitorFromPoint(info.m_pointPos, MONITOR_DEFAULTTONULL))
            FloatControlBar(bar, info.m_pointPos);
        // Visibility is applied to a floating bar's mini frame and to the bar itself, even when
        // the bar was not moved.
        if (bar->m_pFloatFrame)
            bar->m_pFloatFrame->Show(info.m_bVisible);
        bar->Show(info.m_bVisible);
    }
    for (const CControlBarInfo& info : state.m_arrBarInfo) {
        CDockBar* dockBar = GetDockBar(info.m_nBarID);
        if (!dockBar)
            continue;
        std::vector<UINT> held;
        for (UINT id : info.m_arrBarID) {
            // A row end is kept only after a bar, so saved empty rows, and rows whose bars are all
            // skipped, disappear.
            if (id == 0) {
                if (!held.empty() && held.back() != 0)
                    held.push_back(0);
                continue;
            }
            const CControlBarInfo* barInfo = nullptr;
            // When several records carry the same id, the last one wins.
            for (const CControlBarInfo& candidate : state.m_arrBarInfo)
                if (candidate.m_nBarID == id)
                    barInfo = &candidate;
            CControlBar* bar = GetControlBar(id);
            // A bar saved as floating is skipped only while it actually floats; otherwise it
            // rejoins the row the saved list gives it.
            if (!bar || (barInfo && barInfo->m_bFloating && bar->IsFloating()))
                continue;
            // Docking closes the mini frame and appends the id to this dock bar;
            // RemoveFromDockBars then takes it out again, along with any other place the bar held.
            if (bar->m_pFloatFrame)
                DockControlBar(bar, info.m_nBarID);
            RemoveFromDockBars(id);
            held.push_back(id);
            bar->m_nDockBarId = info.m_nBarID;
            bar->m_bHorizontal = dockBar->IsHorizontal();
        }
        if (!held.empty() && held.back() != 0)
            held.push_back(0);
        // Bars this dock bar holds now but the state does not name stay, after the restored rows.
        for (UINT id : dockBar->m_bars)
            if (id != 0 && std::find(held.begin(), held.end(), id) == held.end()) {
                // Each such bar gets a row of its own.
                held.push_back(id);
                held.push_back(0);
            }
        dockBar->m_bars = held;
    }
    RecalcLayout();
}

void CFrameWnd::SaveBarState(const char* name) const {
    CWinApp* app = CWinApp::Instance();
    // Does nothing when there is no application or no profile to write to.
    if (!app || !app->Profile())
        return;
    CDockState state;
    GetDockState(state);
    state.SaveState(*app->Profile(), name);
}

void CFrameWnd::LoadBarState(const char* name) {
    CWinApp* app = CWinApp::Instance();
    // The same guard as saving; SetDockState then ignores loaded ids that match no bar.
    if (!app || !app->Profile())
        return;
    CDockState state;
    state.LoadState(*app->Profile(), name);
    SetDockState(state);
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // The command id is the low word of wParam; a handled command returns 0 without
            // default processing.
            if (OnCmdMsg(LOWORD(wParam), CN_COMMAND, nullptr))
                return 0;
            break;
        case WM_INITMENUPOPUP:
            // A nonzero high word marks the window menu, which is left to the system.
            if (!HIWORD(lParam))
                UpdateMenuItems(reinterpret_cast<HMENU>(wParam));
            break;
        case WM_SIZE: {
            // For the MDI frame, DefFrameProcA resizes the client window to the whole client area
            // on WM_SIZE, so RecalcLayout must run afterwards to put it between the bars.
            LRESULT result = Default(message, wParam, lParam);
            RecalcLayout();
            return result;
        }
        case WM_DESTROY:
            // Only the application's main window ends the message loop when it is destroyed.
            if (CWinApp::Instance() && CWinApp::Instance()->m_pMainWnd == this)
                PostQuitMessage(0);
            break;
        default:
            break;
    }
    return Default(message, wParam, lParam);
}

// The MDI client can only be created once the frame window exists, and it is laid out at once. If
// the client cannot be created, this returns false and leaves the frame window open.
bool CMDIFrameWnd::Create(const char* title, HMENU menu, DWORD style) {
    if (!CFrameWnd::Create(title, menu, style))
        return false;
    CLIENTCREATESTRUCT client = {};
    client.idFirstChild = 0xFF00;
    m_hWndMDIClient = CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
                                      WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0, 0, 0,
                                      m_hWnd, reinterpret_cast<HMENU>(0xCAC), GetModuleHandleA(nullptr), &client);
    RecalcLayout();
    return m_hWndMDIClient != nullptr;
}

void CMDIFrameWnd::PlaceClient(const RECT& area) {
    if (m_hWndMDIClient)
        MoveWindow(m_hWndMDIClient, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

// Gives nullptr when there is no active child or the active window has no CMDIChildWnd object.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const {
    if (!m_hWndMDIClient)
        return nullptr;
    HWND active = reinterpret_cast<HWND>(SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
    return dynamic_cast<CMDIChildWnd*>(FromHandle(active));
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::Children() const {
    std::vector<CMDIChildWnd*> children;
    // Walks the MDI client's child windows in z-order and keeps those attached to a CMDIChildWnd.
    for (HWND child = GetWindow(m_hWndMDIClient, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (CMDIChildWnd* object = dynamic_cast<CMDIChildWnd*>(FromHandle(child)))
            children.push_back(object);
    return children;
}

void CMDIFrameWnd::SetActiveMenu(HMENU menu) {
    // Skips the request when the menu is already the frame's, which avoids a needless menu bar
    // redraw.
    if (!m_hWndMDIClient || !menu || GetMenu(m_hWnd) == menu)
        return;
    SendMessageA(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu), 0);
    // The frame shows the menu swapped by WM_MDISETMENU only after DrawMenuBar.
    DrawMenuBar(m_hWnd);
}

bool CMDIFrameWnd::OnCmdMsg(UINT id, int code, CCmdUI* state) {
    // The active child gets the first chance, so its document and template take precedence over
    // frame and application handlers for the same id.
    CMDIChildWnd* child = MDIGetActive();
    if (child && child->OnCmdMsg(id, code, state))
        return true;
    return CFrameWnd::OnCmdMsg(id, code, state);
}

bool CMDIFrameWnd::PreTranslateMessage(MSG& message) {
    // MDI system keys such as Ctrl+F4 are tried before the frame's accelerator table.
    if (m_hWndMDIClient && TranslateMDISysAccel(m_hWndMDIClient, &message))
        return true;
    return CFrameWnd::PreTranslateMessage(message);
}

LRESULT CMDIFrameWnd::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY && m_defaultMenu)
        SetMenu(m_hWnd, m_defaultMenu);  // Template menus belong to their templates.
    // All default processing of the MDI frame goes through DefFrameProcA together with its client
    // window.
    return DefFrameProcA(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

// The MDI client creates the window; it is then subclassed so this object receives its messages,
// and OnCreated runs before the menu is chosen.
bool CMDIChildWnd::Create(CMDIFrameWnd* parent, const char* title) {
    m_pParent = parent;
    MDICREATESTRUCTA create = {};
    create.szClass = ChildClass();
    create.szTitle = title ? title : "";
    create.hOwner = GetModuleHandleA(nullptr);
    create.x = create.y = create.cx = create.cy = CW_USEDEFAULT;
    HWND window =
        reinterpret_cast<HWND>(SendMessageA(parent->MDIClient(), WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
    if (!window)
        return false;
    SubclassWindow(window);
    OnCreated();
    // The activation at creation went by before the object was attached.
    if (parent->MDIGetActive() == this) {
        // Uses the document template's shared menu when there is one, otherwise the frame's
        // default menu; WindowProc applies the same rule on each later activation.
        CDocTemplate* docTemplate = m_pDocument ? m_pDocument->GetDocTemplate() : nullptr;
        parent->SetActiveMenu(docTemplate && docTemplate->SharedMenu() ? docTemplate->SharedMenu()
                                                                       : parent->DefaultMenu());
    }
    return true;
}

// The MDI client must destroy its own children, so the request goes through WM_MDIDESTROY; only a
// window without a parent is destroyed directly. Returns true once the message is sent.
bool CMDIChildWnd::DestroyWindow() {
    if (!m_hWnd)
        return false;
    HWND client = GetParent(m_hWnd);
    if (!client)
        return CWnd::DestroyWindow();
    SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
    return true;
}

void CMDIChildWnd::Activate() {
    // Activation goes through the MDI client; nothing happens before the parent is set or while
    // there is no window.
    if (m_pParent && m_hWnd)
        SendMessageA(m_pParent->MDIClient(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

// Asks the document, then its template, then the child's own handlers. Unlike CFrameWnd::OnCmdMsg,
// this does not pass the command on to the application; the MDI frame does that after the child
// declines.
bool CMDIChildWnd::OnCmdMsg(UINT id, int code, CCmdUI* state) {
    if (m_pDocument) {
        if (m_pDocument->OnCmdMsg(id, code, state))
            return true;
        if (CDocTemplate* docTemplate = m_pDocument->GetDocTemplate())
            if (docTemplate->OnCmdMsg(id, code, state))
                return true;
    }
    return HandleOwn(id, code, state);
}

LRESULT CMDIChildWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The lParam of WM_MDIACTIVATE names the child being activated, so only the activating child
    // switches the frame menu.
    if (message == WM_MDIACTIVATE && reinterpret_cast<HWND>(lParam) == m_hWnd && m_pParent) {
        CDocTemplate* docTemplate = m_pDocument ? m_pDocument->GetDocTemplate() : nullptr;
        m_pParent->SetActiveMenu(docTemplate && docTemplate->SharedMenu() ? docTemplate->SharedMenu()
                                                                          : m_pParent->DefaultMenu());
    }
    // Only commands, menu updates and sizing take the frame path; every other message goes
    // straight to Default.
    if (message == WM_COMMAND || message == WM_INITMENUPOPUP || message == WM_SIZE)
        return CFrameWnd::WindowProc(message, wParam, lParam);
    return Default(message, wParam, lParam);
}

LRESULT CMDIChildWnd::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    // m_previousProc is the procedure replaced by subclassing; without one, DefMDIChildProcA
    // handles the message.
    if (m_previousProc)
        return CallWindowProcA(m_previousProc, m_hWnd, message, wParam, lParam);
    return DefMDIChildProcA(m_hWnd, message, wParam, lParam);
}

// Runs after the window is gone. The child leaves its document's frame list, and the document is
// closed through its template when no frame remains. The frame menu falls back to the default once
// no MDI child is left. parent is read first because nothing of the object may be used after
// delete this.
void CMDIChildWnd::PostNcDestroy() {
    CMDIFrameWnd* parent = m_pParent;
    if (m_pDocument) {
        std::vector<CMDIChildWnd*>& frames = m_pDocument->Frames();
        frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
        if (frames.empty() && m_pDocument->GetDocTemplate())
            m_pDocument->GetDocTemplate()->CloseDocument(m_pDocument);
    }
    if (parent && parent->m_hWnd && parent->Children().empty())
        parent->SetActiveMenu(parent->DefaultMenu());
    delete this;
}
