// Entry point of the shell.
#include <windows.h>

#include "CleRegistre.h"
#include "Configuration.h"
#include "LigneCommande.h"
#include "ResourceTexts.h"
#include "VerifieRegistre.h"
#include "XString.h"
#include "resource.h"

namespace {

const char kMainClass[] = "ORVANE";

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
    SetResourceModule(instance);

    // The first steps of the start-up: tracing, the settings tree and its repair, the command line.
    DefinitTraceLancement(TraceLancementDemande(commandLine));
    TraceLancement(0);
    SetApplicationRegistryKey("Orvane\\Quarvel\\8.0");
    VerifieRegistre();
    CLigneCommande options(commandLine);
    TraceLancement(1);

    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = MainWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kMainClass;
    if (!RegisterClassA(&wc))
        return 1;

    CXString title;
    TexteRessource(IDS_APP_TITLE, title);
    HWND window = CreateWindowExA(0, kMainClass, title.Text(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    ShowWindow(window, show);
    UpdateWindow(window);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    SetResourceModule(nullptr);
    return static_cast<int>(msg.wParam);
}
