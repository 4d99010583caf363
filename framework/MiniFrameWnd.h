// The small frame in which a bar floats: its buttons still command the frame it belongs to.
#pragma once

#include <windows.h>

#include "Wnd.h"

class CControlBar;
class CFrameWnd;

class CMiniFrameWnd : public CWnd {
  public:
    bool Create(CFrameWnd* owner, CControlBar* bar, POINT screenPosition);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override { delete this; }
    CControlBar* m_pBar = nullptr;
    CFrameWnd* m_pOwner = nullptr;
};
