// Time from process start to an idle main window: the shell with every substitute component loaded, against
// Wine's own notepad started the same way in the same run.
//   StartupBench [RUNS]
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The process whose window is sought, and the first window of it that MatchVisible accepts; found
// stays null until then.
struct WindowSearch {
    DWORD processId;
    HWND found;
};

// Takes the first visible window of the process that has no owner, its main window rather than a
// dialog it owns; returning FALSE stops EnumWindows there, so found holds that one window.
BOOL CALLBACK MatchVisible(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsWindowVisible(window) && !GetWindow(window, GW_OWNER)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Milliseconds from CreateProcess to a visible main window whose thread waits for input; -1 on failure.
double TimeToIdleWindow(const std::string& commandLine) {
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    LARGE_INTEGER frequency, begin, end;
    QueryPerformanceFrequency(&frequency);
    // The clock starts before CreateProcessA, so the time the system takes to create the process
    // is part of the figure.
    QueryPerformanceCounter(&begin);
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    HWND window = nullptr;
    // Polls every 2 ms for at most 120 seconds; a program that shows no window in that time counts
    // as a failure.
    DWORD limit = GetTickCount() + 120000;
    while (!window && GetTickCount() < limit) {
        WindowSearch search = {process.dwProcessId, nullptr};
        EnumWindows(MatchVisible, reinterpret_cast<LPARAM>(&search));
        window = search.found;
        if (!window)
            Sleep(2);
    }
    if (window)
        WaitForInputIdle(process.hProcess, 60000);
    QueryPerformanceCounter(&end);
    if (window) {
        // Closed the way a user would close it, and killed when still running after 30 seconds, so
        // the next run never finds an earlier instance alive.
        PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0)
            TerminateProcess(process.hProcess, 1);
    } else {
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Counter ticks turned into milliseconds: 3,000,000 ticks at a frequency of 10,000,000 per
    // second give 300 ms.
    return window ? static_cast<double>(end.QuadPart - begin.QuadPart) * 1000.0 / frequency.QuadPart : -1;
}

// Works on a sorted copy; with an even count it takes the upper of the two middle values, so for 4
// runs it is the third smallest. An empty list gives -1.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // At least one run; an argument that is not a number gives 0 from atoi and so one run.
    int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    char system[MAX_PATH] = "";
    GetSystemDirectoryA(system, sizeof system);
    const std::string shell = "\"" QUARVEL_PROGRAM_DIR "\\Quarvel8.exe\" /NOGPW /NOSPLASH";
    const std::string notepad = "\"" + std::string(system) + "\\notepad.exe\"";

    // One start of each first, so that both find their files in the cache.
    TimeToIdleWindow(shell);
    // The warm-up times are discarded.
    TimeToIdleWindow(notepad);
    std::vector<double> shellTimes, notepadTimes;
    for (int i = 0; i < runs; ++i) {
        // The two programs start in turn within each round, so a slow spell of the machine weighs
        // on both; a single failure ends the program with 1 and no figures.
        double a = TimeToIdleWindow(shell), b = TimeToIdleWindow(notepad);
        if (a < 0 || b < 0) {
            fprintf(stderr, "StartupBench: a program did not show its window\n");
            return 1;
        }
        shellTimes.push_back(a);
        notepadTimes.push_back(b);
    }
    double shellMedian = Median(shellTimes), notepadMedian = Median(notepadTimes);
    // The shell's median over notepad's, judged against the goal of 1.5 below.
    double ratio = shellMedian / notepadMedian;
    printf("%s build: start to idle main window, median of %d runs (the two programs started in turn)\n",
           sizeof(void*) == 8 ? "x86_64" : "i686", runs);
    printf("  Quarvel8.exe /NOGPW /NOSPLASH (all substitute components): %8.1f ms\n", shellMedian);
    printf("  Wine's notepad.exe, the reference:                         %8.1f ms\n", notepadMedian);
    printf("  ratio shell / notepad: %.2f; goal at most 1.5: %s\n", ratio, ratio <= 1.5 ? "holds" : "MISSED");
    return 0;
}
