// The real pointer as a user moves it: inputs for SendInput in absolute screen coordinates.
#pragma once

#include <windows.h>

#include <vector>

// The pointer moved to a screen point, with the button flags given (MOUSEEVENTF_LEFTDOWN...).
INPUT EntreeSouris(POINT at, DWORD buttons);
// A drag with the left button: to from, pressed, steps moves on the way, released at to.
std::vector<INPUT> EntreesGlisse(POINT from, POINT to, int steps = 4);
