// Control bars around a frame's client area: toolbars, the status bar, the dock bars of the four sides, and the
// small frames that hold floating bars.
#pragma once

#include "ControlBar.h"
#include "DockBar.h"
#include "MiniFrameWnd.h"
#include "StatusBar.h"
#include "ToolBar.h"
