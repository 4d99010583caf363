// Entry point of the shell.
#include <windows.h>

#include <string>

#include "ApplicationHote.h"
#include "CleRegistre.h"
#include "Configuration.h"
#include "EcranAccueil.h"
#include "LigneCommande.h"
#include "MainFrame.h"
#include "Messages.h"
#include "ProgramPaths.h"
#include "ResourceTexts.h"
#include "VerifieRegistre.h"
#include "VmBridge.h"
#include "XString.h"
#include "resource.h"

namespace {

// A start-up failure: the numbered text in a message box with the application's title.
void StartupMessage(unsigned textNumber, const char* insert = nullptr) {
    CXString text, title;
    LoadFormattedText(textNumber, text, insert);
    TexteRessource(IDS_APP_TITLE, title);
    AfficheMessage(text.Text(), title.Text(), MB_OK | MB_ICONSTOP);
}

std::string Texte(unsigned number) {
    CXString text;
    TexteRessource(number, text);
    return text.Text();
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

// The menu bar of the resource set in use.
HMENU MenuPrincipal() {
    HMENU menu = GetResourceModule() ? LoadMenuA(GetResourceModule(), MAKEINTRESOURCEA(IDR_MAINFRAME)) : nullptr;
    return menu ? menu : LoadMenuA(GetApplicationModule(), MAKEINTRESOURCEA(IDR_MAINFRAME));
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
    CApplicationHote application;
    SetResourceModule(instance);

    // Tracing, the settings tree and its repair (with the choice of the resource set), the command line.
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

    // The editors and the services of the components.
    application.ChargeEditeurs();
    TraceLancement(50);
    AfficheTexteSplash(Texte(IDS_LOADING_COMPONENTS).c_str());
    TraceLancement(51);
    VmExecute("SQ_POSTINIT()");
    TraceLancement(511);
    if (!application.InitialiseComposants()) {
        application.LibereComposants();
        delete splash;
        return 1;
    }

    application.Recents().ChargeListes();
    TraceLancement(53);
    CMainFrame* frame = new CMainFrame;
    if (!frame->CreeCadre(MenuPrincipal())) {
        delete frame;
        delete splash;
        application.LibereComposants();
        return 1;
    }
    application.m_pMainWnd = frame;
    application.TermineComposants();
    TraceLancement(100);

    // The splash goes as the main window comes.
    if (splash && splash->Window())
        PostMessageA(splash->Window(), WM_CLOSE, 0, 0);
    ShowWindow(frame->m_hWnd, frame->Maximise() ? SW_SHOWMAXIMIZED : show);
    UpdateWindow(frame->m_hWnd);
    SetSplashHandler(nullptr);
    delete splash;
    if (!application.DemarreComposants()) {
        DestroyWindow(frame->m_hWnd);
        application.m_pMainWnd = nullptr;
        delete frame;
        application.LibereComposants();
        return 1;
    }
    application.DefinitDemarrageTermine(true);
    if (IServiceAide* help = static_cast<IServiceAide*>(application.DonneInterface(12)))
        help->Signale("SQTPunaise", 0);
    frame->ApresDemarrage();
    TraceLancement(200);

    int code = application.Run();
    application.m_pMainWnd = nullptr;
    delete frame;
    application.LibereComposants();
    VmUnload();
    OleUninitialize();
    SetResourceModule(nullptr);
    return code;
}
