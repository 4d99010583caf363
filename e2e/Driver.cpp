/*
 * Drives the shell process from outside, the way a user's session would. StartProgram fills a
 * DrivenProgram whose handles WaitForExit waits on and Release closes, terminating the process if
 * it is still running. Window lookups poll by enumerating windows with a callback that fills a
 * search record, and elements of scripted windows are matched through an atom stored in their
 * "ZRVM.Nom" property. Settings are read and written below HKCU\SOFTWARE\Orvane\Quarvel\8.0, which
 * CleanSettings deletes together with the ZRGPW.DRT files. The pointer helpers send real input
 * through SendInput, and Settle waits for the target thread with a WM_NULL round trip.
 */
#include "Driver.h"

#include <shlwapi.h>
#include <string.h>

#include <vector>

#include "Pointeur.h"
#include "ScreenShot.h"

// The program path is quoted so that a path with spaces stays one argument; CreateProcessA takes a
// writable char buffer for the command line, so the text is copied into a vector with its
// terminating zero.
bool StartProgram(const std::string& program, const std::string& arguments, DrivenProgram& driven) {
    std::string commandLine = "\"" + program + "\"";
    if (!arguments.empty())
        commandLine += " " + arguments;
    std::vector<char> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // started records success; WaitForExit and Release check it before they touch the handles in
    // process.
    driven.started = CreateProcessA(program.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                    &startup, &driven.process) != FALSE;
    return driven.started;
}

namespace {

// A visible top-level window of the process with this title, or of this class when title is null.
struct Search {
    DWORD processId;
    const char* title;
    const char* className;
    // found stays null until MatchWindow accepts a window; the caller reads it once the
    // enumeration ends.
    HWND found;
};

// Returning TRUE lets the enumeration go on past a window that does not match, and FALSE stops it
// at the first match; a processId of 0 accepts any process, and a null title or className skips
// that test.
BOOL CALLBACK MatchWindow(HWND window, LPARAM param) {
    Search* search = reinterpret_cast<Search*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (search->processId != 0 && owner != search->processId)
        return TRUE;
    if (!IsWindowVisible(window))
        return TRUE;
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

// Polls about every 100 ms until timeoutMs has passed; the do-while searches at least once even
// with a timeout of 0, and the unsigned difference of tick counts stays right when GetTickCount
// wraps.
HWND WaitForWindow(DWORD processId, const char* title, DWORD timeoutMs, const char* desktop) {
    DWORD start = GetTickCount();
    do {
        Search search = {processId, title, nullptr, nullptr};
        if (desktop) {
            // The desktop exists only once the program's explorer has created it.
            HDESK handle = OpenDesktopA(desktop, 0, FALSE, DESKTOP_READOBJECTS | DESKTOP_ENUMERATE);
            // While the desktop cannot be opened, this round finds nothing and the loop tries
            // again until the time-out.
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

// The same polling as WaitForWindow, on the caller's desktop only, matching the class name with
// any title.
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
    // Posted rather than sent, so the caller is not held while the window handles the close, for
    // instance while it shows a question.
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

bool WaitForExit(DrivenProgram& driven, DWORD timeoutMs, DWORD& exitCode) {
    // A time-out or a failed wait both give false, and exitCode is then left as the caller set it.
    if (!driven.started || WaitForSingleObject(driven.process.hProcess, timeoutMs) != WAIT_OBJECT_0)
        return false;
    return GetExitCodeProcess(driven.process.hProcess, &exitCode) != FALSE;
}

void Release(DrivenProgram& driven) {
    if (!driven.started)
        return;
    // A zero-time wait tells whether the process still runs, and only then is it terminated, with
    // exit code 99; clearing started afterwards makes a second Release do nothing.
    if (WaitForSingleObject(driven.process.hProcess, 0) == WAIT_TIMEOUT)
        TerminateProcess(driven.process.hProcess, 99);
    CloseHandle(driven.process.hThread);
    CloseHandle(driven.process.hProcess);
    driven.started = false;
}

std::string WindowTitle(HWND window) {
    char title[512] = "";
    GetWindowTextA(window, title, sizeof title);
    return title;
}

namespace {

struct ElementSearch {
    const char* name;
    HWND found;
};

BOOL CALLBACK MatchElement(HWND control, LPARAM param) {
    ElementSearch* search = reinterpret_cast<ElementSearch*>(param);
    // The property holds an atom as a handle value, and its low 16 bits are taken; without the
    // property the atom is 0 and the control is skipped; names are compared without case.
    ATOM atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropA(control, "ZRVM.Nom")));
    char name[128] = "";
    if (atom && GlobalGetAtomNameA(atom, name, sizeof name) && lstrcmpiA(name, search->name) == 0) {
        search->found = control;
        return FALSE;
    }
    return TRUE;
}

const char kRoot[] = "SOFTWARE\\Orvane\\Quarvel\\8.0";

}  // namespace

HWND FindElement(HWND window, const char* name) {
    ElementSearch search = {name, nullptr};
    // A null window gives null without any enumeration; EnumChildWindows also reaches the children
    // of children.
    if (window)
        EnumChildWindows(window, MatchElement, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void Click(HWND control) {
    PostMessageA(control, BM_CLICK, 0, 0);
}

void TypeText(HWND control, const char* text) {
    SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

std::string MessageBoxText(HWND box) {
    char text[1024] = "";
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    return text;
}

std::string RegistryText(const char* key, const char* name) {
    HKEY handle = nullptr;
    std::string path = std::string(kRoot) + "\\" + key;
    // An unopened key gives "<no key>"; a missing value, one that is not REG_SZ, or one longer
    // than MAX_PATH bytes (the query then fails) gives "<no value>".
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return "<no key>";
    char text[MAX_PATH] = "";
    DWORD size = sizeof text, type = 0;
    LONG status = RegQueryValueExA(handle, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(handle);
    return status == ERROR_SUCCESS && type == REG_SZ ? text : "<no value>";
}

long RegistryNumber(const char* key, const char* name) {
    HKEY handle = nullptr;
    std::string path = std::string(kRoot) + "\\" + key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return -1;
    DWORD value = 0, size = sizeof value, type = 0;
    LONG status = RegQueryValueExA(handle, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(handle);
    // -1 stands for a missing key, a missing value or a value that is not REG_DWORD; MDITAB
    // written as 1, for example, reads back as 1.
    return status == ERROR_SUCCESS && type == REG_DWORD ? static_cast<long>(value) : -1;
}

namespace {

HKEY CreateKey(const char* key) {
    HKEY handle = nullptr;
    std::string path = std::string(kRoot) + "\\" + key;
    // RegCreateKeyExA opens the key or creates it with any missing parents; on failure handle
    // stays null and the writers do nothing.
    RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr);
    return handle;
}

}  // namespace

void WriteRegistryText(const char* key, const char* name, const char* text) {
    if (HKEY handle = CreateKey(key)) {
        RegSetValueExA(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                       static_cast<DWORD>(strlen(text) + 1));
        RegCloseKey(handle);
    }
}

void WriteRegistryNumber(const char* key, const char* name, DWORD value) {
    if (HKEY handle = CreateKey(key)) {
        RegSetValueExA(handle, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
        RegCloseKey(handle);
    }
}

void CleanSettings(const char* programDir) {
    // SHDeleteKeyA removes the whole tree with its subkeys, so the next start finds no settings.
    SHDeleteKeyA(HKEY_CURRENT_USER, kRoot);
    char windows[MAX_PATH] = "";
    GetWindowsDirectoryA(windows, sizeof windows);
    DeleteFileA((std::string(windows) + "\\ZRGPW.DRT").c_str());
    DeleteFileA((std::string(programDir) + "\\Donnees\\ZRGPW.DRT").c_str());
}

namespace {

bool Shown(HWND control) {
    // IsWindowVisible also requires every parent to be visible, so a control on a hidden plane
    // counts as not shown.
    return control && IsWindowVisible(control);
}

}  // namespace

// Each element is looked up again at every use rather than kept, and each plane is awaited with
// WaitUntil's default of 20 s.
std::string CompleteAssistant(HWND assistant, const char* name, const char* password) {
    auto element = [&](const char* element) { return FindElement(assistant, element); };
    Click(element("SUIVANT"));
    if (!WaitUntil([&] { return Shown(element("RESOLUTION")); }))
        return "plane 2 did not show";
    Click(element("SUIVANT"));
    if (!WaitUntil([&] { return Shown(element("INITIALE")); }))
        return "plane 3 did not show";
    TypeText(element("INITIALE"), name);
    TypeText(element("PASSE"), password);
    TypeText(element("CONFIRME"), password);
    Click(element("SUIVANT"));
    if (!WaitUntil([&] { return Shown(element("TITRE20")); }))
        return "plane 20 did not show";
    Click(element("TERMINER"));
    return "";
}

void Settle(HWND window) {
    DWORD_PTR answer = 0;
    // SendMessageTimeoutA returns only once the window's thread has taken and handled WM_NULL; the
    // 10 s limit keeps a hung shell from blocking the driver.
    SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer);
}

void Screenshot(HWND main, const char* path) {
    Settle(main);
    // Settling before and after the redraw lets the shell finish pending work and paint; the sleep
    // leaves time for the screen to show it before SaveScreen captures it.
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Settle(main);
    Sleep(400);
    SaveScreen(path);
}

namespace {

void SendPointer(POINT at, DWORD buttons) {
    // The cursor is moved first, then one input event carrying buttons is sent at that point.
    SetCursorPos(at.x, at.y);
    INPUT input = EntreeSouris(at, buttons);
    SendInput(1, &input, sizeof input);
}

}  // namespace

void MovePointer(POINT to) {
    SendPointer(to, 0);
}

void DragWithTheMouse(POINT from, POINT to) {
    SendPointer(from, 0);
    Sleep(80);
    SendPointer(from, MOUSEEVENTF_LEFTDOWN);
    Sleep(80);
    // Four intermediate moves: from (0,0) to (100,40) the pointer passes (25,10), (50,20), (75,30)
    // and (100,40), with 80 ms pauses so that each move arrives on its own.
    for (int step = 1; step <= 4; ++step) {
        SendPointer(POINT{from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4}, 0);
        Sleep(80);
    }
    SendPointer(to, MOUSEEVENTF_LEFTUP);
    Sleep(80);
}

void DoubleClickAt(POINT at) {
    MovePointer(at);
    INPUT clicks[4] = {};
    // Down, up, down, up with no coordinates, so they act where the pointer was placed; sent in
    // one call, they arrive close enough together to count as a double click.
    for (int i = 0; i < 4; ++i) {
        clicks[i].type = INPUT_MOUSE;
        clicks[i].mi.dwFlags = i % 2 ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
    }
    SendInput(4, clicks, sizeof clicks[0]);
}

bool Activate(HWND main) {
    // Up to five rounds; each asks for the foreground first, and when that is refused it clicks
    // the middle of the caption, half the caption height plus 2 pixels below the window's top
    // edge.
    for (int attempt = 0; attempt < 5; ++attempt) {
        SetForegroundWindow(main);
        Settle(main);
        if (GetForegroundWindow() == main)
            return true;
        // A click of the real pointer on the caption gives the activation where asking for it is refused.
        RECT window;
        GetWindowRect(main, &window);
        MovePointer(POINT{(window.left + window.right) / 2, window.top + GetSystemMetrics(SM_CYCAPTION) / 2 + 2});
        INPUT click[2] = {};
        click[0].type = click[1].type = INPUT_MOUSE;
        click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, click, sizeof click[0]);
        Sleep(300);
        Settle(main);
        if (GetForegroundWindow() == main)
            return true;
    }
    return false;
}

RECT StableRect(HWND window) {
    RECT before = {0, 0, 0, 0};
    GetWindowRect(window, &before);
    // Up to 40 looks 100 ms apart (about 4 s), settling the root window first so the frame handles
    // pending layout; gives the first rectangle equal to the one before, or else the last one
    // seen.
    for (int look = 0; look < 40; ++look) {
        Settle(GetAncestor(window, GA_ROOT));
        Sleep(100);
        RECT now = {0, 0, 0, 0};
        GetWindowRect(window, &now);
        if (EqualRect(&now, &before))
            return now;
        before = now;
    }
    return before;
}
