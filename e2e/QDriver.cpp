// Command-line driver for scripts: waits for the shell's window, or closes it.
//   QDriver wait TITLE [TIMEOUT_MS] [DESKTOP]    exit 0 once a visible window has that title
//   QDriver close TITLE [TIMEOUT_MS] [DESKTOP]   asks it to close and exits 0 once it is gone
//   QDriver login NAME PASSWORD [TIMEOUT_MS]     goes through the start-up assistant of a first start when it
//                                                shows, and exits 0 once the main window is there
// DESKTOP names the virtual desktop that explorer opened for the program.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "Driver.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: QDriver wait|close TITLE [TIMEOUT_MS] [DESKTOP]\n");
        return 2;
    }
    if (strcmp(argv[1], "login") == 0) {
        if (argc < 4) {
            fprintf(stderr, "usage: QDriver login NAME PASSWORD [TIMEOUT_MS]\n");
            return 2;
        }
        DWORD timeout = argc > 4 ? static_cast<DWORD>(atol(argv[4])) : 60000;
        DWORD start = GetTickCount();
        while (GetTickCount() - start < timeout) {
            if (WaitForClass(0, "Quarvel 8", 0))
                return 0;
            if (HWND assistant = WaitForWindow(0, "Assistant de d\xE9marrage", 0)) {
                std::string problem = CompleteAssistant(assistant, argv[2], argv[3]);
                if (!problem.empty()) {
                    fprintf(stderr, "QDriver: %s\n", problem.c_str());
                    return 1;
                }
                printf("first start: user %s\n", argv[2]);
            }
            Sleep(100);
        }
        fprintf(stderr, "QDriver: the main window did not appear\n");
        return 1;
    }
    DWORD timeout = argc > 3 ? static_cast<DWORD>(atol(argv[3])) : 60000;
    const char* desktop = argc > 4 ? argv[4] : nullptr;
    HWND window = WaitForWindow(0, argv[2], timeout, desktop);
    if (!window) {
        fprintf(stderr, "QDriver: no window titled '%s'\n", argv[2]);
        return 1;
    }
    if (strcmp(argv[1], "wait") == 0) {
        printf("window shown: %s\n", argv[2]);
        fflush(stdout);
        return 0;
    }
    if (strcmp(argv[1], "close") == 0) {
        RequestClose(window);
        DWORD start = GetTickCount();
        while (IsWindow(window) && GetTickCount() - start < timeout)
            Sleep(100);
        return IsWindow(window) ? 1 : 0;
    }
    fprintf(stderr, "QDriver: unknown command '%s'\n", argv[1]);
    return 2;
}
