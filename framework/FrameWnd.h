// A frame window: its menu and accelerators, the route of its commands and notifications, and the control bars
// it docks around its client area.
#pragma once

#include <windows.h>

#include <vector>

#include "ControlBar.h"
#include "DockBar.h"
#include "DockState.h"
#include "Wnd.h"

class CStatusBar;

class CFrameWnd : public CWnd {
  public:
    CFrameWnd();
    ~CFrameWnd() override;

    // A top-level frame with this menu (owned by the frame) and title.
    virtual bool Create(const char* title, HMENU menu, DWORD style = WS_OVERLAPPEDWINDOW);
    void SetAccelerators(HACCEL accelerators) { m_accelerators = accelerators; }
    HACCEL Accelerators() const { return m_accelerators; }
    HMENU DefaultMenu() const { return m_defaultMenu; }

    // Command routing: the frame's own handlers, then the application's.
    bool OnCmdMsg(UINT id, int code, CCmdUI* state) override;
    // Offers a child's notification that no window object answered to the targets of the route (as CN_NOTIFY);
    // true when one answered, with *result.
    bool RouteNotify(NMHDR* header, LRESULT* result);
    // The state of one command along this frame's route; disabled when nobody handles it. A handler may remove
    // the menu item it is given (it then clears the state's menu).
    CCmdUI UpdateCommand(UINT id, HMENU menu = nullptr, UINT index = 0);
    // Updates every item of a menu that is about to open.
    void UpdateMenuItems(HMENU menu);
    // Updates the buttons of every toolbar (done at idle time).
    void UpdateControlBars();
    virtual bool PreTranslateMessage(MSG& message);

    // Bars and docking.
    void AddControlBar(CControlBar* bar);
    CControlBar* GetControlBar(UINT id) const;
    const std::vector<CControlBar*>& ControlBars() const { return m_bars; }
    CDockBar* GetDockBar(UINT id);
    void DockControlBar(CControlBar* bar, UINT dockBarId);
    void FloatControlBar(CControlBar* bar, POINT screenPosition);
    void ShowControlBar(CControlBar* bar, bool show);
    void SetStatusBar(CStatusBar* bar) { m_pStatusBar = bar; }
    CStatusBar* StatusBar() const { return m_pStatusBar; }
    virtual void RecalcLayout();
    // The area left for the client once the bars are placed.
    RECT ClientArea() const { return m_clientArea; }
    // The rows of bars docked on top, across the whole width (empty when none is docked there).
    RECT TopDockArea() const { return m_topDockArea; }

    void GetDockState(CDockState& state) const;
    void SetDockState(const CDockState& state);
    void SaveBarState(const char* name) const;
    void LoadBarState(const char* name);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  protected:
    // Puts the client window (the MDI client) in the area left by the bars.
    virtual void PlaceClient(const RECT& area) { (void)area; }
    void RemoveFromDockBars(UINT barId);

    HMENU m_defaultMenu = nullptr;
    HACCEL m_accelerators = nullptr;
    std::vector<CControlBar*> m_bars;
    std::vector<CDockBar> m_dockBars;
    CStatusBar* m_pStatusBar = nullptr;
    RECT m_clientArea = {0, 0, 0, 0};
    RECT m_topDockArea = {0, 0, 0, 0};
};
