// The pictures and cursors of the panes and their containers, from the resource set in use (the program's own when
// the set lacks them); loaded once and kept for the life of the process.
#pragma once

#include <windows.h>

HBITMAP ImageVolets(UINT id);
HCURSOR CurseurVolets(UINT id);
// The part of the button strip (bitmap 1702, pictures of 20 by 20) that a title bar shows: the middle 12 by 12.
RECT ImageBouton(int picture);
