// Where the main window stands, as the settings section MAINFRAME keeps it: "POS" holds the normal rectangle
// as "left,top,right,bottom", "MAXIMIZED" Y or N.
#pragma once

#include "XPlatform.h"

#include <string>

class CPlacementCadre {
  public:
    // The rectangle read from a "POS" value: brought back into the virtual screen with its size kept, and a too
    // small size grown to 630 by 470 where it stands; a value that is not four numbers gives 10,10,630,470.
    static RECT Depuis(const char* pos, const RECT& virtualScreen);
    // Brings a rectangle back into the virtual screen with its size kept (an empty one is left as it is); true when
    // it had to move.
    static bool Ramene(RECT& rect, const RECT& virtualScreen);
#ifdef _WIN32
    // The virtual screen of the desktop in use.
    static RECT EcranVirtuel();
    // The "POS" text of a window: its normal rectangle when it is maximized or iconic, else where it stands.
    static std::string Texte(HWND window);
#endif
};
