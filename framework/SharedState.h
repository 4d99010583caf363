// What the layer keeps for the whole process: the application object and the map from window handles to objects.
// A program that hosts component libraries (each with its own copy of this layer) exports its state under
// kSharedStateExport, so that windows and documents made by a library are known to the program and the reverse.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <vector>

class CWinApp;
class CWnd;

struct FrameworkState {
    CWinApp* application = nullptr;
    std::map<HWND, CWnd*> windows;
    // The thread's object whose window is being created, until the window's first message binds them; shared, so
    // that the window procedure of any module's copy binds an object made by any other.
    DWORD creatingSlot = TlsAlloc();
    // The window procedures of every copy of the layer, and what each class of the layer does for a window that
    // has no object.
    std::vector<WNDPROC> procedures;
    std::map<ATOM, WNDPROC> unboundProcedures;
    // Told of the exceptions caught at the layer's edge; empty: the debugger's output.
    std::function<void(const char* what, UINT message)> exceptionReporter;
};

// The exported function of a host program: FrameworkState* __cdecl QuarvelEtatFramework().
#define QUARVEL_SHARED_STATE_EXPORT "QuarvelEtatFramework"
typedef FrameworkState* (*SharedStateFn)();

// The state of the program when it exports one, otherwise this module's own.
FrameworkState& SharedState();
// The definition a host program links (it exports it through its module definition).
FrameworkState* ProgramFrameworkState();
