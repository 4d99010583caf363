// Drives Quarvel8.exe from outside, as a user's session would: start it, find its window, close it.
#pragma once

#include <windows.h>

#include <string>

struct DrivenProgram {
    PROCESS_INFORMATION process = {};
    bool started = false;
};

// Starts program with the given arguments (may be empty); false when it cannot be started.
bool StartProgram(const std::string& program, const std::string& arguments, DrivenProgram& driven);
// Waits until a visible top-level window of the process (any process when processId is 0) carries title.
// desktop names the desktop to search (a virtual desktop of explorer), null for the caller's own.
HWND WaitForWindow(DWORD processId, const char* title, DWORD timeoutMs, const char* desktop = nullptr);
// The same for a window of this class (on the caller's desktop).
HWND WaitForClass(DWORD processId, const char* className, DWORD timeoutMs);
// Asks a window to close as its close box does.
void RequestClose(HWND window);
// Waits for the end of the process and gives its exit code; false on time-out.
bool WaitForExit(DrivenProgram& driven, DWORD timeoutMs, DWORD& exitCode);
// Ends the process if it is still running and releases the handles.
void Release(DrivenProgram& driven);
// Text of a window's title bar.
std::string WindowTitle(HWND window);
