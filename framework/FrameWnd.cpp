/*
 * The frame window, with command and notification routing, menu updating and docked or floating
 * control bars. Commands, update queries and WM_NOTIFY all pass through OnCmdMsg, first to the
 * frame's own handlers and then to the application. Each dock bar holds bar ids in rows closed by
 * 0; the docking calls edit these lists, and RecalcLayout turns them into positions, putting each
 * docked bar at its remembered place along the row when m_nDockPos holds one. GetDockState and
 * SetDockState carry the layout, including those places, through a CDockState kept in the
 * application's profile.
 */
#include "FrameWnd.h"

#include <algorithm>

#include "App.h"
#include "MiniFrameWnd.h"
#include "StatusBar.h"

namespace {

// RecalcLayout walks the dock bars in this order, so top and bottom rows take the full width
// before the left and right columns.
const UINT kDockBarIds[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT};

}  // namespace

CFrameWnd::CFrameWnd() {
    for (UINT id : kDockBarIds)
        m_dockBars.emplace_back(id);
}

CFrameWnd::~CFrameWnd() {
    // Clears the application's main-window pointer when it names this frame.
    if (m_hWnd && CWinApp::Instance() && CWinApp::Instance()->m_pMainWnd == this)
        CWinApp::Instance()->m_pMainWnd = nullptr;
}

bool CFrameWnd::Create(const char* title, HMENU menu, DWORD style) {
    m_defaultMenu = menu;
    RECT rect = {40, 40, 840, 640};
    return CreateEx(0, DefaultClass(), title, style, rect, nullptr, menu);
}

bool CFrameWnd::OnCmdMsg(UINT id, int code, CCmdUI* state) {
    if (HandleOwn(id, code, state))
        return true;
    CWinApp* app = CWinApp::Instance();
    return app && app->OnCmdMsg(id, code, state);
}

// Routes the notification as CN_NOTIFY with command id 0, the sender's id in m_nID and the header
// in m_pNotify. Returns false for a null header or one nobody answered, and the window procedure
// then falls back to default processing.
bool CFrameWnd::RouteNotify(NMHDR* header, LRESULT* result) {
    if (!header)
        return false;
    CCmdUI state;
    state.m_nID = static_cast<UINT>(header->idFrom);
    state.m_pNotify = header;
    // A target that knows no notification may still claim it: only one that answered counts.
    if (!OnCmdMsg(0, CN_NOTIFY, &state) || !state.m_bHandled)
        return false;
    *result = state.m_lResult;
    return true;
}

CCmdUI CFrameWnd::UpdateCommand(UINT id, HMENU menu, UINT index) {
    CCmdUI state;
    state.m_nID = id;
    state.m_hMenu = menu;
    state.m_nIndex = index;
    if (!OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state) && !state.m_bHandled)
        state.m_bEnabled = false;  // Nobody runs this command: it shows disabled.
    return state;
}

void CFrameWnd::UpdateMenuItems(HMENU menu) {
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        UINT id = GetMenuItemID(menu, i);
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;  // A separator or a sub-menu.
        CCmdUI state = UpdateCommand(id, menu, static_cast<UINT>(i));
        int now = GetMenuItemCount(menu);
        // Example: with count 4, the handler for the item at i 3 removes one item; now is 3, so i
        // becomes 2, the increment makes it 3, and the loop ends.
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
    // Returns false when there is no accelerator table.
    return m_accelerators && TranslateAcceleratorA(m_hWnd, m_accelerators, &message);
}

void CFrameWnd::AddControlBar(CControlBar* bar) {
    bar->m_pDockSite = this;
    m_bars.push_back(bar);
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
    for (CControlBar* bar : m_bars)
        if (bar->BarId() == id)
            return bar;
    return nullptr;
}

CDockBar* CFrameWnd::GetDockBar(UINT id) {
    for (CDockBar& dockBar : m_dockBars)
        if (dockBar.m_nID == id)
            return &dockBar;
    return nullptr;
}

// Example: {4, 0, 6, 0} minus 6 becomes {4, 0, 0}, and the duplicate row end is then dropped,
// giving {4, 0}.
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

// Puts the bar in a new row of its own at the end of the list. m_nDockPos -1 drops any remembered
// place, so the bar packs against the one before it.
void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId) {
    CDockBar* dockBar = GetDockBar(dockBarId);
    if (!bar || !dockBar)
        return;
    RemoveFromDockBars(bar->BarId());
    // The links between the bar and its mini frame are cut both ways, and the bar is reparented to
    // the frame, before the mini frame is destroyed.
    if (CMiniFrameWnd* floatFrame = bar->m_pFloatFrame) {
        SetParent(bar->m_hWnd, m_hWnd);
        bar->m_pFloatFrame = nullptr;
        floatFrame->m_pBar = nullptr;
        floatFrame->DestroyWindow();
    }
    dockBar->m_bars.push_back(bar->BarId());
    dockBar->m_bars.push_back(0);
    bar->m_nDockBarId = dockBarId;
    bar->m_nDockPos = -1;
    bar->m_bHorizontal = dockBar->IsHorizontal();
    RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* bar, POINT screenPosition) {
    if (!bar)
        return;
    RemoveFromDockBars(bar->BarId());
    bar->m_nDockBarId = 0;
    bar->m_bHorizontal = true;
    // An existing mini frame is only moved and keeps its size; a new one that cannot be created is
    // deleted again.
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

// Lays out the status bar first, then each dock bar's rows, then hands the remaining area to
// PlaceClient.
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
        // Closing the copy with 0 makes the last row get laid out.
        if (held.empty() || held.back() != 0)
            held.push_back(0);
        std::vector<CControlBar*> row;
        for (UINT id : held) {
            CControlBar* bar = id ? GetControlBar(id) : nullptr;
            // Hidden, floating and unknown bars take no space.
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
            int along = horizontal ? area.left : area.top;
            for (CControlBar* member : row) {
                SIZE size = member->CalcFixedLayout(horizontal);
                // A remembered place can move a bar forward but never back over the bar before it.
                // Example on the top dock bar with area.left 0: a 100-wide first bar with
                // m_nDockPos -1 goes at 0; a next bar with m_nDockPos 300 goes at 300, while one
                // with 50 goes at 100.
                along = std::max(along, member->m_nDockPos);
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
                MoveWindow(member->m_hWnd, x, y, size.cx, size.cy, TRUE);
                along += horizontal ? size.cx : size.cy;
            }
            // Each laid-out row shrinks the remaining area by its thickness on its own side.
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
        if (dockBar.m_nID == AFX_IDW_DOCKBAR_TOP)
            m_topDockArea = {ClientRect().left, rowsStart, ClientRect().right, area.top};
    }
    m_clientArea = area;
    PlaceClient(area);
}

// The corner saved for a docked bar is in client coordinates, and SetDockState reads its x or y
// back as the bar's place along its row.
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
        // A record whose id belongs to a dock bar is a row list, left to the second pass.
        if (!bar || GetDockBar(info.m_nBarID))
            continue;
        bar->m_nMRUWidth = info.m_nMRUWidth;
        // A floating place on no monitor at all leaves the bar where the frame put it.
        if (info.m_bFloating && MonitorFromPoint(info.m_pointPos, MONITOR_DEFAULTTONULL))
            FloatControlBar(bar, info.m_pointPos);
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
            if (id == 0) {
                // A row end is kept only after a bar, so empty rows disappear.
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
            // A bar saved as floating is skipped only while it actually floats.
            if (!bar || (barInfo && barInfo->m_bFloating && bar->IsFloating()))
                continue;
            // Docking appends the id to this dock bar; RemoveFromDockBars then takes it out again,
            // along with any other place the bar held.
            if (bar->m_pFloatFrame)
                DockControlBar(bar, info.m_nBarID);
            RemoveFromDockBars(id);
            held.push_back(id);
            bar->m_nDockBarId = info.m_nBarID;
            bar->m_bHorizontal = dockBar->IsHorizontal();
            // Its saved place along the row, when the state has one.
            if (barInfo && !barInfo->m_bFloating) {
                // Example: a bar saved on the top dock bar at client point (300, 2) gets
                // m_nDockPos 300. A negative coordinate gives -1, meaning no place. Bars saved as
                // floating keep their current m_nDockPos.
                int place = bar->m_bHorizontal ? barInfo->m_pointPos.x : barInfo->m_pointPos.y;
                bar->m_nDockPos = place >= 0 ? place : -1;
            }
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
    // Does nothing when there is no application or no profile.
    if (!app || !app->Profile())
        return;
    CDockState state;
    GetDockState(state);
    state.SaveState(*app->Profile(), name);
}

void CFrameWnd::LoadBarState(const char* name) {
    CWinApp* app = CWinApp::Instance();
    // The same guard as saving; the loaded records then go through SetDockState.
    if (!app || !app->Profile())
        return;
    CDockState state;
    state.LoadState(*app->Profile(), name);
    SetDockState(state);
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (OnCmdMsg(LOWORD(wParam), CN_COMMAND, nullptr))
                return 0;
            break;
        case WM_NOTIFY: {
            LRESULT result = 0;
            // The lParam of WM_NOTIFY is the NMHDR; when RouteNotify claims the notification, its
            // result becomes the message result.
            if (RouteNotify(reinterpret_cast<NMHDR*>(lParam), &result))
                return result;
            break;
        }
        case WM_INITMENUPOPUP:
            // A nonzero high word marks the window menu, which is left to the system.
            if (!HIWORD(lParam))
                UpdateMenuItems(reinterpret_cast<HMENU>(wParam));
            break;
        case WM_SIZE: {
            // Default processing runs before the layout so that the bars are placed within the new
            // client size.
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
    return CWnd::WindowProc(message, wParam, lParam);
}
