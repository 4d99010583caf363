/*
 * Registers the common controls' bar classes and gives a bar's default size.
 */
#include "ControlBar.h"

#include <commctrl.h>

void CControlBar::InitCommonBars() {
    static bool done = false;
    // done is only set after success, so a failed registration is tried again.
    if (!done) {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
        done = InitCommonControlsEx(&controls) != FALSE;
    }
}

SIZE CControlBar::CalcFixedLayout(bool) {
    RECT rect = WindowRect();
    SIZE size = {rect.right - rect.left, rect.bottom - rect.top};
    return size;
}
