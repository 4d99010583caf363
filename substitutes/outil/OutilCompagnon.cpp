// The companion programs of the environment (archiver, SQL tool, test tools, installer builder...), one program
// built under each of their names. It shows a window with its name, its arguments and its folder, and appends what
// it was given to a log: QUARVEL_OUTILS_LOG when that variable names a file, else "OutilsLances.log" beside the
// program. A line of the log: the program's file name, a tab, the command line's arguments, a tab, the current
// folder. With the argument "/FIN=n" it ends by itself after n milliseconds.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

namespace {

std::string gName, gArguments, gFolder;

// The command line without the program's own name (quoted or not).
std::string Arguments() {
    const char* line = GetCommandLineA();
    if (*line == '"') {
        line = strchr(line + 1, '"');
        line = line ? line + 1 : "";
    } else {
        while (*line && *line != ' ' && *line != '\t')
            ++line;
    }
    while (*line == ' ' || *line == '\t')
        ++line;
    return line;
}

void Log() {
    char path[MAX_PATH];
    DWORD got = GetEnvironmentVariableA("QUARVEL_OUTILS_LOG", path, sizeof path);
    std::string log;
    if (got > 0 && got < sizeof path) {
        log = path;
    } else {
        GetModuleFileNameA(nullptr, path, sizeof path);
        log = path;
        log = log.substr(0, log.find_last_of('\\') + 1) + "OutilsLances.log";
    }
    // Several tools may start at once: the file is opened for appending, a whole line written at a time.
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 50 && file == INVALID_HANDLE_VALUE; ++attempt) {
        file = CreateFileA(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            Sleep(20);
    }
    if (file == INVALID_HANDLE_VALUE)
        return;
    std::string line = gName + "\t" + gArguments + "\t" + gFolder + "\r\n";
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            RECT area;
            GetClientRect(window, &area);
            InflateRect(&area, -10, -10);
            SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
            SetBkMode(dc, TRANSPARENT);
            std::string text = "Programme : " + gName +
                               "\r\nArguments : " + (gArguments.empty() ? std::string("(aucun)") : gArguments) +
                               "\r\nDossier courant : " + gFolder;
            DrawTextA(dc, text.c_str(), -1, &area, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_TIMER:
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, sizeof path);
    gName = path;
    gName = gName.substr(gName.find_last_of('\\') + 1);
    gArguments = Arguments();
    char folder[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof folder, folder);
    gFolder = folder;
    Log();

    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = "QuarvelOutilCompagnon";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowA("QuarvelOutilCompagnon", gName.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 460, 160, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    ShowWindow(window, show);
    size_t end = gArguments.find("/FIN=");
    if (end != std::string::npos)
        SetTimer(window, 1, static_cast<UINT>(atoi(gArguments.c_str() + end + 5)), nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
