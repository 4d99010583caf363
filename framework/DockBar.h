// A side of the frame that holds docked bars in rows (0 ends a row in the held list).
#pragma once

#include <windows.h>

#include <vector>

class CDockBar {
  public:
    explicit CDockBar(UINT id) : m_nID(id) {}
    UINT m_nID;
    std::vector<UINT> m_bars;
    // The top (59419) and bottom (59422) dock bars hold their bars in rows, the others in columns.
    bool IsHorizontal() const { return m_nID == 59419 || m_nID == 59422; }
};
