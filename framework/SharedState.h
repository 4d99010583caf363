// What the layer keeps for the whole process: the application object and the map from window handles to objects.
// A program that hosts component libraries (each with its own copy of this layer) exports its state under
// kSharedStateExport, so that windows and documents made by a library are known to the program and the reverse.
#pragma once

#include <windows.h>

#include <map>

class CWinApp;
class CWnd;

struct FrameworkState {
    CWinApp* application = nullptr;
    std::map<HWND, CWnd*> windows;
};

// The exported function of a host program: FrameworkState* __cdecl QuarvelEtatFramework().
#define QUARVEL_SHARED_STATE_EXPORT "QuarvelEtatFramework"
typedef FrameworkState* (*SharedStateFn)();

// The state of the program when it exports one, otherwise this module's own.
FrameworkState& SharedState();
// The definition a host program links (it exports it through its module definition).
FrameworkState* ProgramFrameworkState();
