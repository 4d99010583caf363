// A toolbar of the common controls with one text button per command, kept up to date through the frame's route.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ControlBar.h"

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
