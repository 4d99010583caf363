/*
 * Builds mouse inputs for SendInput. Each point becomes an absolute move, and a drag is a move, a
 * press, evenly spaced moves and a release.
 */
#include "Pointeur.h"

INPUT EntreeSouris(POINT at, DWORD buttons) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // Absolute coordinates span 0 to 65535: on a 1920-wide screen, x 959 gives MulDiv(959, 65535,
    // 1919) = 32750.
    input.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
    return input;
}

std::vector<INPUT> EntreesGlisse(POINT from, POINT to, int steps) {
    std::vector<INPUT> inputs = {EntreeSouris(from, 0), EntreeSouris(from, MOUSEEVENTF_LEFTDOWN)};
    for (int step = 1; step <= steps; ++step)
        inputs.push_back(
            EntreeSouris(POINT{from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps}, 0));
    inputs.push_back(EntreeSouris(to, MOUSEEVENTF_LEFTUP));
    return inputs;
}
