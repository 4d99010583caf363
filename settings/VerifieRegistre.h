// The settings tree checked and repaired at every start, and the built-in values it writes.
#pragma once

// Checks the version marks of the tree in a fixed order and rewrites what they say is stale.
void VerifieRegistre();
// The folder table under R\Common\Folders, from the resource set's names or the built-in ones.
void EcritRepertoires();
// The run-time component lists under R\Common\DllList and R\Common\NativeDllList.
void EcritListeDll();
void EcritListeDllNatives();
// HKEY_LOCAL_MACHINE App Paths entry of the program; failures are ignored.
void EnregistreCheminApplication();

struct FolderEntry {
    const char* value;
    const char* defaultName;
    bool relative;
};
// The folder table in its fixed order (also the order of the lines of text 9043).
extern const FolderEntry kFolderTable[22];

struct DllEntry {
    const char* key;
    const char* name;
    unsigned number;
    unsigned flags;
};
extern const DllEntry kDllList[29];
extern const DllEntry kNativeDllList[2];
