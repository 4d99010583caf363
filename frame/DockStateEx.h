// The main frame's reader of its saved bar layout: measured against the virtual screen (all monitors),
// never rescaled, and without the floating bars that were left beyond its right or bottom edge.
#pragma once

#include "DockState.h"

class CDockStateEx : public CDockState {
  public:
    // The virtual screen of the system in use.
    CDockStateEx();
    // A given virtual screen and icon size.
    CDockStateEx(const RECT& device, SIZE icon);

    SIZE GetScreenSize() const override;
    void SetScreenSize(SIZE size) override;
    void ScalePoint(POINT& point) override;
    void ScaleRectPos(RECT& rect) override;

    const RECT& DeviceRect() const { return m_rectDevice; }
    const RECT& ClipRect() const { return m_rectClip; }
    bool Scaling() const { return m_bScaling; }

  protected:
    bool LoadBar(IProfile& profile, const char* section, CControlBarInfo& info) override;

  private:
    void Init(const RECT& device, SIZE icon);
    RECT m_rectDevice = {};
    RECT m_rectClip = {};
    bool m_bScaling = false;
};
