/*
 * Starts a program and watches it from outside. StartProgram fills a DrivenProgram whose handles
 * WaitForExit and Release use. WaitForWindow and WaitForClass poll the top-level windows every 100
 * ms through MatchWindow until a match appears or the time runs out. Release closes the handles,
 * ending the process first if it still runs.
 */
#include "Driver.h"

#include <string.h>

#include <vector>

bool StartProgram(const std::string& program, const std::string& arguments, DrivenProgram& driven) {
    // Quotes the program so that a path with spaces stays one argument; CreateProcessA takes a
    // writable command line, hence the terminated copy.
    std::string commandLine = "\"" + program + "\"";
    if (!arguments.empty())
        commandLine += " " + arguments;
    std::vector<char> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // started records whether process handles are held; WaitForExit and Release check it first.
    driven.started = CreateProcessA(program.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                    &startup, &driven.process) != FALSE;
    return driven.started;
}

namespace {

// A visible top-level window of the process with this title, or of this class when title is null.
struct Search {
    // 0 matches windows of any process; a null title or className skips that test.
    DWORD processId;
    const char* title;
    const char* className;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM param) {
    Search* search = reinterpret_cast<Search*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Returning TRUE moves on to the next window; the FALSE at the end stops the enumeration at
    // the first match.
    if (search->processId != 0 && owner != search->processId)
        return TRUE;
    if (!IsWindowVisible(window))
        return TRUE;
    // The whole title must match exactly, so "Quarvel 8 - x" does not match "Quarvel 8".
    if (search->title && WindowTitle(window) != search->title)
        return TRUE;
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    if (search->className && strcmp(name, search->className) != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

HWND WaitForWindow(DWORD processId, const char* title, DWORD timeoutMs, const char* desktop) {
    DWORD start = GetTickCount();
    do {
        Search search = {processId, title, nullptr, nullptr};
        // The desktop may not exist yet; a failed open just lets the loop try again.
        if (desktop) {
            // The desktop exists only once the program's explorer has created it.
            HDESK handle = OpenDesktopA(desktop, 0, FALSE, DESKTOP_READOBJECTS | DESKTOP_ENUMERATE);
            if (handle) {
                EnumDesktopWindows(handle, MatchWindow, reinterpret_cast<LPARAM>(&search));
                CloseDesktop(handle);
            }
        } else {
            EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
        }
        if (search.found)
            return search.found;
        Sleep(100);
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

HWND WaitForClass(DWORD processId, const char* className, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    do {
        Search search = {processId, nullptr, className, nullptr};
        EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        Sleep(100);
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

void RequestClose(HWND window) {
    // Posted, so the call returns at once; the window handles the command as its close box would.
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

bool WaitForExit(DrivenProgram& driven, DWORD timeoutMs, DWORD& exitCode) {
    // On a time-out or a program never started, false is returned and exitCode keeps its value.
    if (!driven.started || WaitForSingleObject(driven.process.hProcess, timeoutMs) != WAIT_OBJECT_0)
        return false;
    return GetExitCodeProcess(driven.process.hProcess, &exitCode) != FALSE;
}

void Release(DrivenProgram& driven) {
    if (!driven.started)
        return;
    // A zero wait that times out means the process is still running; it is ended with code 99.
    if (WaitForSingleObject(driven.process.hProcess, 0) == WAIT_TIMEOUT)
        TerminateProcess(driven.process.hProcess, 99);
    CloseHandle(driven.process.hThread);
    CloseHandle(driven.process.hProcess);
    // Cleared so that a second Release does nothing.
    driven.started = false;
}

std::string WindowTitle(HWND window) {
    // Titles longer than 511 characters come back cut to fit the buffer.
    char title[512] = "";
    GetWindowTextA(window, title, sizeof title);
    return title;
}
