// Where the running program lives: everything of the installation is found from there.
#pragma once

#include "XString.h"

// Full path of the program (the running module unless a test set another).
const char* CheminProgramme();
void DefinitCheminProgramme(const char* path);
// The program's folder, without a trailing backslash.
CXString DossierProgramme();
// The installation root: the parent of the program's folder, with its trailing backslash.
CXString RacineInstallation();
// The program's file name without its extension ("Quarvel8").
CXString NomProgramme();
