// A colour setting chosen with the shell's colour chooser, "Standard" offered as a named colour.
#pragma once

#include <windows.h>

class ISelecteurCouleur;

// Lets the user pick a colour; `standard` is offered as the named colour "Standard". Answers false when the
// user cancels; `colour` holds the choice otherwise, -1 when it is the standard colour.
// The chooser is released here; without one nothing is chosen.
bool ChoisitCouleur(ISelecteurCouleur* chooser, HWND owner, COLORREF standard, COLORREF& colour);
