// The pictures of the bars and menus: columns of a strip, 20 pixels wide, each holding three images one above the
// other (normal, checked or pressed, hot); magenta is never drawn, and a greyed picture shows each pixel at its
// grey level.
#pragma once

#include <windows.h>

// Which of the three images of a column.
enum ImageEtat { IMAGE_NORMALE = 0, IMAGE_COCHEE = 1, IMAGE_SURVOLEE = 2 };

// Draws width by height pixels of the column `index` (x = index * cell) of strip, from the image `row`, at (x, y)
// of dc. False when the column lies outside the strip (nothing drawn).
bool DessineImage(HDC dc,
                  HBITMAP strip,
                  int index,
                  int row,
                  int x,
                  int y,
                  int width,
                  int height,
                  bool greyed,
                  int cell = 20);
// The grey level of a greyed pixel: min(255, 1.1 * (0.299 red + 0.587 green + 0.114 blue)).
BYTE NiveauGris(COLORREF colour);
// The width of a strip in pixels (0 without strip).
int LargeurBande(HBITMAP strip);
