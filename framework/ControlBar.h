// A bar along a side of a frame's client area (toolbar, status bar) that the frame docks, floats and lays out.
#pragma once

#include <windows.h>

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
    // Where a restored bar stands along its row (frame client coordinates, x in a row, y in a column): never before
    // the bar ahead of it. -1: right after that bar.
    int m_nDockPos = -1;

  protected:
    // The common controls' bar classes, registered once.
    static void InitCommonBars();
};
