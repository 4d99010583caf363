// Frame windows: a frame with a menu, accelerators and control bars; the MDI frame with its client and children.
#pragma once

#include "Bars.h"
#include "DockState.h"
#include "FrameWnd.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
