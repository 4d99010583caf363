// Any "POS" value, on any screen: the placement read has a usable size, its top-left corner on the screen, and
// written and read again it is the same (a window does not wander from one start to the next).
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "PlacementCadre.h"

namespace {

// A screen as a desktop gives it: its corner within ±100000, its size from 1 to 65536 pixels.
RECT Screen(const uint8_t* data) {
    int16_t values[4];
    memcpy(values, data, sizeof values);
    RECT screen;
    screen.left = values[0] * 3;
    screen.top = values[1] * 3;
    screen.right = screen.left + 1 + static_cast<uint16_t>(values[2]);
    screen.bottom = screen.top + 1 + static_cast<uint16_t>(values[3]);
    return screen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8)
        return 0;
    const RECT screen = Screen(data);
    const std::string pos(reinterpret_cast<const char*>(data) + 8, size - 8);
    const RECT rect = CPlacementCadre::Depuis(pos.c_str(), screen);
    if (rect.right - rect.left < 100 || rect.bottom - rect.top < 30)
        abort();
    if (rect.right - rect.left > 1000000 || rect.bottom - rect.top > 1000000)
        abort();
    if (rect.left < screen.left || rect.left > screen.right || rect.top < screen.top || rect.top > screen.bottom)
        abort();
    char text[64];
    snprintf(text, sizeof text, "%d,%d,%d,%d", static_cast<int>(rect.left), static_cast<int>(rect.top),
             static_cast<int>(rect.right), static_cast<int>(rect.bottom));
    const RECT again = CPlacementCadre::Depuis(text, screen);
    if (again.left != rect.left || again.top != rect.top || again.right != rect.right || again.bottom != rect.bottom)
        abort();
    return 0;
}
