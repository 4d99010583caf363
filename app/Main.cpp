// Entry point of the shell.
#include <windows.h>

#include "ApplicationHote.h"
#include "ResourceTexts.h"

// Exit code 1 stands when Demarre fails, and Run is then skipped; Termine still runs before the
// resource module is cleared.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    CApplicationHote application;
    SetResourceModule(instance);
    int code = 1;
    if (application.Demarre(commandLine))
        code = application.Run();
    application.Termine();
    SetResourceModule(nullptr);
    return code;
}
