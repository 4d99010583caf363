// The windows of a pane: the pane's own window (class "ORVANE"), a child of its container or a frame of its own,
// which hands its messages to the pane; and the client window inside it (class "ORVANEFOND", titled "FenClient"),
// which keeps the pane's content as large as itself.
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

  private:
    CVolet* m_pane;
};

class CFondVolet : public CWnd {
  public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The first child, which the pane's owner made in it.
    HWND Contenu() const { return GetWindow(m_hWnd, GW_CHILD); }
};
