// The MDI frame: a frame whose client is the system's MDI client, with the active child first on its route.
#pragma once

#include <windows.h>

#include <vector>

#include "FrameWnd.h"

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
  public:
    bool Create(const char* title, HMENU menu, DWORD style = WS_OVERLAPPEDWINDOW) override;
    HWND MDIClient() const { return m_hWndMDIClient; }
    CMDIChildWnd* MDIGetActive() const;
    std::vector<CMDIChildWnd*> Children() const;
    // Shows a document template's menu while one of its documents is active, the frame's own otherwise.
    void SetActiveMenu(HMENU menu);

    // The active child (its document, then itself) comes before the frame and the application.
    bool OnCmdMsg(UINT id, int code, CCmdUI* state) override;
    bool PreTranslateMessage(MSG& message) override;
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) override;

  protected:
    void PlaceClient(const RECT& area) override;
    HWND m_hWndMDIClient = nullptr;
};
