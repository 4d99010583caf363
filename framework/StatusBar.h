// The status bar at the bottom of a frame: panes of fixed widths after a first one that stretches.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ControlBar.h"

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
