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

// A control of a scripted window (engine window), found by its element name.
HWND FindElement(HWND window, const char* name);
// A click as the mouse gives it (posted, so that a window it opens does not block the driver).
void Click(HWND control);
// Types a text into an edit control.
void TypeText(HWND control, const char* text);
// The static text of a message box.
std::string MessageBoxText(HWND box);

// The settings tree below HKCU\SOFTWARE\Orvane\Quarvel\8.0: a text ("<no key>", "<no value>" when missing) and a
// number (-1 when missing).
std::string RegistryText(const char* key, const char* name);
long RegistryNumber(const char* key, const char* name);
void WriteRegistryText(const char* key, const char* name, const char* text);
void WriteRegistryNumber(const char* key, const char* name, DWORD value);
// A first start: no settings tree and no rights file anywhere the shell looks for one.
void CleanSettings(const char* programDir);

// Waits until condition() holds, polling; false on time-out.
template <typename Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs = 20000) {
    DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(50);
    }
    return true;
}

// Once every message posted so far to the thread of window has been handled.
void Settle(HWND window);
// A screenshot of the screen once the shell has painted what it was asked to (the pictures are for a person to
// look at).
void Screenshot(HWND main, const char* path);
// The real pointer, as the mouse moves it: to a point of the screen; pressed at from, moved along to `to` in a few
// steps and released there; two clicks at a point.
void MovePointer(POINT to);
void DragWithTheMouse(POINT from, POINT to);
void DoubleClickAt(POINT at);
// The shell active, as after a click on its caption (asking for it may be refused); false when it could not be.
bool Activate(HWND main);
// A window's place (screen) once its frame has laid it out: the same twice in a row.
RECT StableRect(HWND window);

// Goes through the start-up assistant of a first start (already shown) with this user and password; the empty
// text when it went through, otherwise what went wrong.
std::string CompleteAssistant(HWND assistant, const char* name, const char* password);
