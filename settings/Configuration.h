// The small files of the settings: the start-up trace, the environment file, the defaults files.
#pragma once

// Start-up tracing: when on, each step number reached is written to "Quarvel.ini".
void DefinitTraceLancement(bool on);
bool TraceLancementActif();
void TraceLancement(int step);

// "DLLRES" of section "Quarvel" in "Quarvel.env" beside the program: 1 forces the resource library, 0 forbids
// it, -1 (also when absent) leaves the choice to the rules.
int LitOptionDllRes();

// Applies a defaults file of the Data folder (640-480-100.reg when that one is missing) through the system's
// registry editor, with every "XX" replaced by the user name (escaped inside quoted data). 1 when the editor was
// started on it; -1, and nothing applied, for a name that cannot stand in a key path (a line break or a "]").
int AppliqueConfiguration(const char* fileName, const char* userName);
