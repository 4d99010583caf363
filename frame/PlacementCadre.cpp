#include "PlacementCadre.h"

#include <stdio.h>
#include <stdlib.h>

namespace {

const RECT kFirstPlace = {10, 10, 630, 470};

}  // namespace

bool CPlacementCadre::Ramene(RECT& rect, const RECT& screen) {
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return false;
    RECT before = rect;
    if (rect.left < screen.left || rect.right < screen.left)
        OffsetRect(&rect, screen.left - rect.left, 0);
    if (rect.top < screen.top || rect.bottom < screen.top)
        OffsetRect(&rect, 0, screen.top - rect.top);
    if (rect.left > screen.right)
        OffsetRect(&rect, screen.right - rect.right, 0);
    if (rect.top > screen.bottom)
        OffsetRect(&rect, 0, screen.bottom - rect.bottom);
    return !EqualRect(&before, &rect);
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
        // Far beyond any screen: kept within a range where sizes cannot overflow.
        const long kFar = 1000000;
        values[count++] = value < -kFar ? -kFar : value > kFar ? kFar : value;
        p = *end == ',' ? end + 1 : end;
        if (*end != ',')
            break;
    }
    if (count == 4)
        rect = {values[0], values[1], values[2], values[3]};
    Ramene(rect, screen);
    if (rect.right < rect.left + 100)
        rect.right = rect.left + 630;
    if (rect.bottom < rect.top + 30)
        rect.bottom = rect.top + 470;
    // A rectangle that had no size was not brought back: it is, now that it has one.
    Ramene(rect, screen);
    return rect;
}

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
