// The saved layout of a frame's bars: one record per bar, read from and written to profile sections
// "<name>-Summary" and "<name>-Bar<n>".
#pragma once

#include "XPlatform.h"

#include <vector>

#include "Profile.h"

struct CControlBarInfo {
    UINT m_nBarID = 0;
    bool m_bVisible = true;
    bool m_bHorz = true;
    bool m_bFloating = false;
    POINT m_pointPos = {-1, -1};
    int m_nMRUWidth = 32767;
    bool m_bDocking = false;
    UINT m_uMRUDockID = 0;
    RECT m_rectMRUDockPos = {0, 0, 0, 0};
    DWORD m_dwMRUFloatStyle = 0;
    POINT m_ptMRUFloatPos = {0, 0};
    std::vector<UINT> m_arrBarID;  // For a dock bar: the bars it holds, 0 ending a row.
};

class CDockState {
  public:
    virtual ~CDockState() = default;
    std::vector<CControlBarInfo> m_arrBarInfo;
    SIZE m_sizeLogical = {0, 0};  // The screen size when the state was saved.

    virtual void LoadState(IProfile& profile, const char* name);
    void SaveState(IProfile& profile, const char* name) const;
    virtual SIZE GetScreenSize() const;
    virtual void SetScreenSize(SIZE size) { m_sizeLogical = size; }

  protected:
    // Hooks for states that adjust saved positions to the screen in use; none by default.
    virtual void ScalePoint(POINT&) {}
    virtual void ScaleRectPos(RECT&) {}
    // Reads bar section index into info; false drops the record.
    virtual bool LoadBar(IProfile& profile, const char* section, CControlBarInfo& info);
};
