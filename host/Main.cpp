// Entry point of the shell.
#include <windows.h>

#include "CleRegistre.h"
#include "Configuration.h"
#include "LigneCommande.h"
#include "EcranAccueil.h"
#include "Messages.h"
#include "ProgramPaths.h"
#include "ResourceTexts.h"
#include "VerifieRegistre.h"
#include "VmBridge.h"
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

// A start-up failure: the numbered text in a message box with the application's title.
void StartupMessage(unsigned textNumber, const char* insert = nullptr) {
    CXString text, title;
    LoadFormattedText(textNumber, text, insert);
    TexteRessource(IDS_APP_TITLE, title);
    MessageBoxA(nullptr, text.Text(), title.Text(), MB_OK | MB_ICONSTOP);
}

// The script engine, the system's OLE and the environment library with its project.
bool InitialiseMoteur() {
    CXString engine = DossierProgramme();
    engine.Append("\\ZR80VM.DLL");
    if (VmLoad(engine.Text(), 1, 0) != VM_OK) {
        StartupMessage(IDS_VM_INIT_ERROR);
        return false;
    }
    if (FAILED(OleInitialize(nullptr))) {
        StartupMessage(IDS_OLE_INIT_ERROR);
        return false;
    }
    char data[MAX_PATH + 1] = "";
    LitChaineCommun("Data", data, sizeof data, "Folders");
    CXString library(data);
    library.Append("\\Quarvel.zrl");
    return VmOpenLibrary(library.Text()) == VM_OK && VmInitProject("") == VM_OK;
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
    // The splash shows the progress of the start-up unless /NOSPLASH asks for none.
    CEcranAccueil* splash = nullptr;
    if (options.DonneInterrupteur("NOSPLASH") != 1) {
        splash = new CEcranAccueil;
        if (splash->CreeEcranAccueil(IDB_SPLASH, IDB_SPLASH_SHAPE) && splash->AfficheEcranAccueil())
            SetSplashHandler([](const char* text) {
                if (CEcranAccueil* shown = CEcranAccueil::Courant())
                    shown->TexteEcranAccueil(text);
            });
    }
    if (!InitialiseMoteur()) {
        delete splash;
        return 1;
    }
    TraceLancement(2);
    VmExecute("SQ_POSTINIT()");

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
    if (!window) {
        delete splash;
        return 1;
    }
    // The splash goes as the main window comes.
    if (splash && splash->Window())
        PostMessageA(splash->Window(), WM_CLOSE, 0, 0);
    ShowWindow(window, show);
    UpdateWindow(window);

    SetSplashHandler(nullptr);
    delete splash;

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    VmUnload();
    OleUninitialize();
    SetResourceModule(nullptr);
    return static_cast<int>(msg.wParam);
}
