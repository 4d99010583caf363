#include "PlacementCadre.h"

#include <stdio.h>
#include <stdlib.h>

namespace {

const RECT kFirstPlace = {10, 10, 630, 470};

void Decale(RECT& rect, LONG dx, LONG dy) {
    rect.left += dx;
    rect.right += dx;
    rect.top += dy;
    rect.bottom += dy;
}

}  // namespace

bool CPlacementCadre::Ramene(RECT& rect, const RECT& screen) {
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return false;
    const RECT before = rect;
    // Past the right or bottom edge first, then the left and top edges: a window larger than the screen keeps its
    // top-left corner on it, and the rectangle brought back stays where it is when it is brought back again.
    if (rect.left > screen.right)
        Decale(rect, screen.right - rect.right, 0);
    if (rect.top > screen.bottom)
        Decale(rect, 0, screen.bottom - rect.bottom);
    if (rect.left < screen.left)
        Decale(rect, screen.left - rect.left, 0);
    if (rect.top < screen.top)
        Decale(rect, 0, screen.top - rect.top);
    return before.left != rect.left || before.top != rect.top;
}

RECT CPlacementCadre::Depuis(const char* pos, const RECT& screen) {
    RECT rect = kFirstPlace;
    long values[4];
    int count = 0;
    const char* p = pos ? pos : "";
    while (count < 4 && *p) {
        char* end = nullptr;
        long value = strtol(p, &end, 10);
        if (end == p)
            break;
        // Far beyond any screen: kept within a range where sizes and moves cannot overflow.
        const long kFar = 10000000;
        values[count++] = value < -kFar ? -kFar : value > kFar ? kFar : value;
        p = *end == ',' ? end + 1 : end;
        if (*end != ',')
            break;
    }
    if (count == 4)
        rect = {static_cast<LONG>(values[0]), static_cast<LONG>(values[1]), static_cast<LONG>(values[2]),
                static_cast<LONG>(values[3])};
    // No window is larger than this: a larger rectangle keeps its top-left corner.
    const LONG kLargest = 1000000;
    if (rect.right - rect.left > kLargest)
        rect.right = rect.left + kLargest;
    if (rect.bottom - rect.top > kLargest)
        rect.bottom = rect.top + kLargest;
    Ramene(rect, screen);
    if (rect.right < rect.left + 100)
        rect.right = rect.left + 630;
    if (rect.bottom < rect.top + 30)
        rect.bottom = rect.top + 470;
    // A rectangle that had no size was not brought back: it is, now that it has one.
    Ramene(rect, screen);
    return rect;
}

#ifdef _WIN32

RECT CPlacementCadre::EcranVirtuel() {
    RECT screen = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
    screen.right = screen.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    screen.bottom = screen.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    return screen;
}

std::string CPlacementCadre::Texte(HWND window) {
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    RECT rect;
    if (IsZoomed(window) || IsIconic(window))
        rect = GetWindowPlacement(window, &placement) ? placement.rcNormalPosition : kFirstPlace;
    else
        GetWindowRect(window, &rect);
    char pos[64];
    snprintf(pos, sizeof pos, "%d,%d,%d,%d", static_cast<int>(rect.left), static_cast<int>(rect.top),
             static_cast<int>(rect.right), static_cast<int>(rect.bottom));
    return pos;
}

#endif
