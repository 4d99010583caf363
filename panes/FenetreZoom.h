// The zoom window "ZRZoomImage": a picture at full size over its owner, which stays disabled while it is open.
#pragma once

#include <windows.h>

class IImageZR;
class IServiceAide;

// The window's size for a picture of width by height on a screen of that size: at least 320 by 200, at most 95%
// of the screen.
SIZE TailleZoom(int width, int height, int screenWidth, int screenHeight);

// Shows the picture (drawn, and animated, by the image service) until a click, its button or its closing ends it,
// then re-enables the owner. It runs its own message loop; a quit message met there is posted again for the
// loop of the caller. The help service's assistant is off meanwhile. Returns 0 when the window cannot be made.
int AfficheZoom(HWND owner, IImageZR* image, IServiceAide* help);

// The open zoom window, null when none is (for the tests and the caller's loops).
HWND FenetreZoomOuverte();
