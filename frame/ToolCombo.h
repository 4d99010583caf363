// The combo box of the toolbars: a drop-down combo on a grey background whose keys serve the document. Tab goes on
// to the next tab stop of the bar; Return, and Escape while a document window is active, tell the active document
// window (a WM_NOTIFY from the combo with the return-key code); Up and Down open the list.
#pragma once

#include <windows.h>

class CToolCombo {
  public:
    // The styles a toolbar combo is made with (besides child and tab stop).
    static const DWORD kStyle = 0x802 | WS_VSCROLL | CBS_AUTOHSCROLL;
    // The grey the combo stands on.
    static const COLORREF kFond = RGB(0xD3, 0xD3, 0xD3);
    // Makes the combo a toolbar combo: its keys and those of its edit field, and its background. The combo keeps
    // it until it is destroyed.
    static bool Attache(HWND combo);
    static bool EstAttache(HWND combo);
    // What a key pressed in the combo or its edit field does; true when it was taken.
    static bool Touche(HWND combo, WPARAM key);
};
