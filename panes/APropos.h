// The about window "APROPOS", told where the help files are.
#pragma once

#include <windows.h>

void AfficheAPropos(HWND owner);
