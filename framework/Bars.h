// Control bars around a frame's client area: toolbars, the status bar, the dock bars of the four sides, and the
// small frames that hold floating bars.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "Wnd.h"

class CFrameWnd;
class CMiniFrameWnd;

class CControlBar : public CWnd {
  public:
    UINT BarId() const { return m_nID; }
    bool IsFloating() const { return m_pFloatFrame != nullptr; }
    bool IsHorizontal() const { return m_bHorizontal; }
    CMiniFrameWnd* FloatFrame() const { return m_pFloatFrame; }
    // The bar's size in a dock bar (horizontal or vertical).
    virtual SIZE CalcFixedLayout(bool horizontal);
    // Updates the state of its buttons through the frame's command route.
    virtual void OnUpdateCmdUI(CFrameWnd* target) { (void)target; }

    // Set by the frame while it docks, floats and lays out its bars.
    CFrameWnd* m_pDockSite = nullptr;
    UINT m_nDockBarId = 0;  // The dock bar holding it, 0 while floating.
    bool m_bHorizontal = true;
    CMiniFrameWnd* m_pFloatFrame = nullptr;
    UINT m_nID = 0;
    int m_nMRUWidth = 32767;
};

class CToolBar : public CControlBar {
  public:
    // A toolbar with one button per command (0 makes a separator); button texts are optional.
    bool Create(CFrameWnd* parent,
                UINT id,
                const std::vector<UINT>& commands,
                const std::vector<std::string>& texts = {});
    SIZE CalcFixedLayout(bool horizontal) override;
    void OnUpdateCmdUI(CFrameWnd* target) override;
    bool IsButtonEnabled(UINT command) const;

  private:
    std::vector<UINT> m_commands;
};

class CStatusBar : public CControlBar {
  public:
    // Panes of the given widths (the first stretches); text 0 is the message line.
    bool Create(CFrameWnd* parent, const std::vector<int>& paneWidths);
    SIZE CalcFixedLayout(bool horizontal) override;
    void SetPaneText(int pane, const char* text);
    std::string GetPaneText(int pane) const;

  private:
    std::vector<int> m_widths;
};

// A side of the frame that holds docked bars in rows (0 ends a row in the held list).
class CDockBar {
  public:
    explicit CDockBar(UINT id) : m_nID(id) {}
    UINT m_nID;
    std::vector<UINT> m_bars;
    bool IsHorizontal() const { return m_nID == 59419 || m_nID == 59422; }
};

// The small frame in which a bar floats.
class CMiniFrameWnd : public CWnd {
  public:
    bool Create(CFrameWnd* owner, CControlBar* bar, POINT screenPosition);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override { delete this; }
    CControlBar* m_pBar = nullptr;
    CFrameWnd* m_pOwner = nullptr;
};
