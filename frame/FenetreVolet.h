// The windows of a pane: the pane's own window (class "ORVANE"), a child of its container or a frame of its own,
// which hands its messages to the pane; and the client window inside it (class "ORVANEFOND", titled "FenClient"),
// which keeps the pane's content as large as itself. Where OLE is started, the pane's window takes dragged data
// through a drop target that hands the drag to the pane's hooks.
#pragma once

#include <windows.h>

#include "Wnd.h"

class CVolet;

class CFenetreVolet : public CWnd {
  public:
    explicit CFenetreVolet(CVolet* pane) : m_pane(pane) {}
    // Both classes exist (the start-up registers them; a program that did not gets them here).
    static bool EnregistreClasses();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCreated() override;
    // Whether the window is a drop target (OLE started in its thread).
    bool CibleOle() const { return m_target; }

  private:
    CVolet* m_pane;
    bool m_target = false;
};

class CFondVolet : public CWnd {
  public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The first child, which the pane's owner made in it.
    HWND Contenu() const { return GetWindow(m_hWnd, GW_CHILD); }
};
