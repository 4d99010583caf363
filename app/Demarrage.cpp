// The start-up of the shell from its command line to the message loop, the login, the batch work and the exit.
#include <stdio.h>
#include <string.h>

#include <string>

#include "APropos.h"
#include "ApplicationHote.h"
#include "Volet.h"
#include "AssistantDemarrage.h"
#include "CleRegistre.h"
#include "ErrorDialog.h"
#include "Configuration.h"
#include "EcranAccueil.h"
#include "FenScript.h"
#include "GPWSession.h"
#include "LigneCommande.h"
#include "LitteralScript.h"
#include "DossierProjets.h"
#include "MainFrame.h"
#include "ProgramPaths.h"
#include "ResourceTexts.h"
#include "Ressources.h"
#include "TextUtils.h"
#include "Traducteur.h"
#include "VerifieRegistre.h"
#include "VmBridge.h"
#include "Wnd.h"
#include "XFile.h"
#include "XFileSystem.h"
#include "resource.h"

namespace {

// The registry root of the product. After login the application key becomes this root followed by
// the user's name.
const char kRegistryRoot[] = "Orvane\\Quarvel\\8.0";
const char kEngineLibrary[] = "ZR80VM.DLL";

// The script that builds one project of a list file. The path stays one quoted text whatever it holds: its quotes
// are doubled.
std::string ScriptListe(const char* path, const char* action) {
    // For a path C:\a.zrp and the action CreeExe(), the script opens that project, compiles it,
    // runs CreeExe() and closes it, with logging on.
    return "#SCRIPT('ZRPRJ','','','')\r\n#LOG()\r\nOuvreProjet(" + LitteralScript(path, '\'') +
           ")\r\nCompileProjet()\r\n" + action + "\r\nFermeProjet()\r\n";
}

std::string Texte(unsigned number) {
    CXString text;
    TexteRessource(number, text);
    return text.Text();
}

// A numbered message of the start-up, with the application's title.
void Message(unsigned number, const char* first = nullptr, const char* second = nullptr) {
    CXString text;
    // Up to two texts are put into the message; the title is always the application's and the icon
    // is a stop sign.
    LoadFormattedText(number, text, first, second);
    AfficheMessage(text.Text(), Texte(IDS_APP_TITLE).c_str(), MB_OK | MB_ICONSTOP);
}

int BoiteDeLApplication(const char* text, const char* caption, UINT flags) {
    CApplicationHote* host = CApplicationHote::Instance();
    // Installed as the message handler. While the host exists, its BoiteMessage decides, and in
    // batch mode it logs instead of showing; otherwise a plain box with no owner is shown.
    return host ? host->BoiteMessage(text, caption, flags) : MessageBoxA(nullptr, text, caption, flags);
}

std::string DossierDonnees() {
    char data[MAX_PATH + 1] = "";
    // The buffer starts empty, so a missing Data setting gives an empty folder.
    LitChaineCommun("Data", data, sizeof data, "Folders");
    return data;
}

// A folder where files can be written: it exists and is not read-only.
bool DossierInscriptible(const std::string& folder) {
    // An empty name is refused without asking the system.
    DWORD attributes = folder.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(attributes & FILE_ATTRIBUTE_READONLY);
}

std::string DossierWindows() {
    char folder[MAX_PATH + 1] = "";
    GetWindowsDirectoryA(folder, sizeof folder);
    return folder;
}

// A scripted window's help topic, for the help service (component interface 12).
bool AfficheSujetAide(const char* topic) {
    CApplicationHote* host = CApplicationHote::Instance();
    IServiceAide* help = host ? static_cast<IServiceAide*>(host->DonneInterface(12)) : nullptr;
    // False when there is no host, no help service, or the service refuses the topic.
    return help && help->AfficheSujet(topic) != 0;
}

// The error dialog's help entries: the keyword as a topic of the help service; the service lives as long as the
// shell, so there is nothing to start or end per dialog.
int RechercheAideErreur(void*, HWND, const char*, const char* keyword) {
    return AfficheSujetAide(keyword) ? 1 : 0;
}
// Only the search entry is given; the other three entries are null.
const ErrorHelpViewer kAideErreur = {nullptr, RechercheAideErreur, nullptr, nullptr};

// The file an option names: 1 when given and it fits in a path, 0 when absent; -1 when longer, refused with a
// message (a cut path would name another file, which would then be run).
int CheminOption(CLigneCommande& options, const char* name, char* path) {
    CXString value;
    // An option given with an empty value counts as absent.
    if (!options.DonneValeur(name, value) || value.Length() == 0)
        return 0;
    // With MAX_PATH at 260, a value of 259 characters fits with its terminator and one of 260 is
    // refused; the caller's buffer must hold MAX_PATH characters.
    if (value.Length() >= MAX_PATH) {
        CXString text;
        LoadFormattedText(IDS_PATH_TOO_LONG, text, name, MAX_PATH - 1, value.Text());
        AfficheMessage(text.Text(), Texte(IDS_APP_TITLE).c_str(), MB_OK | MB_ICONSTOP);
        return -1;
    }
    CopyBounded(path, MAX_PATH, value.Text());
    return 1;
}

}  // namespace

// Routes every message box through BoiteDeLApplication and reports faults in window handlers.
// Termine removes both only when m_ownsMessages is set, and Demarre sets it right after this call.
void CApplicationHote::InstalleBoiteMessages() {
    SetMessageHandler(BoiteDeLApplication);
    // A fault in a window's handler is told to the user (in batch mode, to the log); the window answers its
    // message and the shell goes on.
    CWnd::SetExceptionReporter([](const char* what, UINT message) {
        CXString text;
        LoadFormattedText(IDS_HANDLER_FAULT, text, message, what ? what : "");
        AfficheMessage(text.Text(), Texte(IDS_APP_TITLE).c_str(), MB_OK | MB_ICONSTOP);
    });
}

bool CApplicationHote::Demarre(const char* commandLine) {
    // A null command line is kept as empty text, since the tracing and the options both read it.
    m_commandLine = commandLine ? commandLine : "";
    InstalleBoiteMessages();
    m_ownsMessages = true;

    // 1-2. Tracing, settings, command line, splash, engine, rights session, shared resources.
    DefinitTraceLancement(TraceLancementDemande(m_commandLine.c_str()));
    TraceLancement(0);
    // Everything below needs the engine, the rights session and the options that PreInitialise
    // sets up.
    if (!PreInitialise())
        return false;

    // 3-7. The components.
    TraceLancement(3);
    // The editors are loaded and their commands registered before InitialiseComposants, which
    // initialises every target the registry holds.
    ChargeEditeurs();
    TraceLancement(50);
    AfficheTexteSplash(Texte(IDS_LOADING_COMPONENTS).c_str());
    TraceLancement(51);
    VmExecute("SQ_POSTINIT()");
    TraceLancement(511);
    if (!InitialiseComposants())
        return false;

    // 8-11. The user and what is his.
    if (!Connexion()) {
        // The splash is closed on a refused login, since no window will follow to replace it.
        FermeSplash();
        return false;
    }
    TraceLancement(52);
    const char* user = m_gpw ? m_gpw->DonneNomUtilisateur() : "";
    DefinitUtilisateurCourant(user);
    CXString key;
    // The application key becomes the product root followed by the user's name, so the profile
    // read from here on belongs to that user.
    key.FormatText("%s\\%s", kRegistryRoot, user);
    SetApplicationRegistryKey(key.Text());
    EcritChaineCommun("NomUser", user);
    // Counts the starts in the user's profile.
    EcritEntierProfil("Envir", "Counter", LitEntierProfil("Envir", "Counter", 0) + 1);
    SetProfile(&m_profile);
    LoadStdProfileSettings(4);
    Recents().ChargeListes();
    DWORD elements = 50;
    // The project element limit defaults to 50. It is read for this user now but given to the
    // project service only after the components start.
    LitEntierCommun("NBELTMAXPROJET", &elements, user);
    TraceLancement(53);

    // 12-19. The main window.
    m_frame = new CMainFrame;
    m_frame->DefinitAPropos(AfficheAPropos);
    // The menu comes from the resource library when one is loaded and holds it, otherwise from the
    // program itself; the accelerators below follow the same rule.
    HMENU menu = GetResourceModule() ? LoadMenuA(GetResourceModule(), MAKEINTRESOURCEA(IDR_MAINFRAME)) : nullptr;
    if (!menu)
        menu = LoadMenuA(GetApplicationModule(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    // A frame that fails to be created is deleted here, so m_frame is null afterwards.
    if (!m_frame->CreeCadre(menu)) {
        delete m_frame;
        m_frame = nullptr;
        FermeSplash();
        return false;
    }
    m_pMainWnd = m_frame;
    // The property pane's window fills the pane "Modifieur".
    if (CVolet* pane = m_frame->VoletGauche()) {
        // The window is created only when the frame has a left pane; a failed creation resets it,
        // so no half-made window is kept.
        m_propertiesWindow.reset(new CFenetreProprietes(m_properties));
        if (!m_propertiesWindow->Cree(pane->Client()))
            m_propertiesWindow.reset();
    }
    // The tree pages' notifications go to the components.
    if (COngletsPages* pages = m_frame->Pages())
        pages->DefinitRoutage([this](int control, int code, NMHDR* header, LRESULT* result) {
            return RouteNotification(control, code, header, result) ? 1 : 0;
        });
    HACCEL accelerators =
        GetResourceModule() ? LoadAcceleratorsA(GetResourceModule(), MAKEINTRESOURCEA(IDR_MAINFRAME)) : nullptr;
    m_frame->SetAccelerators(accelerators ? accelerators
                                          : LoadAcceleratorsA(GetApplicationModule(), MAKEINTRESOURCEA(IDR_MAINFRAME)));
    // Components finish their initialisation after the frame, its panes and its menu exist.
    TermineComposants();
    TraceLancement(100);
    m_projectTemplate = static_cast<CDocTemplate*>(ModeleParExtension(".ZRP"));
    // The wait cursor covers the first paint, and the previous cursor is put back once the window
    // is updated.
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    FermeSplash();
    // As the window appears, its bars take their places one after the other, each moving the document area: that
    // area is painted once, when they are all in place, rather than at each move (every paint of its edges is slow).
    HWND documents = m_frame->MDIClient();
    if (documents)
        SendMessageA(documents, WM_SETREDRAW, FALSE, 0);
    ShowWindow(m_frame->m_hWnd, m_frame->Maximise() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    if (documents) {
        SendMessageA(documents, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(documents, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    UpdateWindow(m_frame->m_hWnd);
    SetCursor(previous);
    DrawMenuBar(m_frame->m_hWnd);

    // 20-26. The components start; the environment library learns the start-up.
    if (!DemarreComposants())
        return false;
    m_frame->ApresDemarrage();
    TraceLancement(150);
    DefinitDemarrageTermine(true);
    if (IServiceAide* help = static_cast<IServiceAide*>(DonneInterface(12)))
        help->Signale("SQTPunaise", 0);
    // The start number and text go to the environment library as a number and a quoted script
    // literal.
    VmExecuteF("SQ_INITIALISE(%d,%s)", m_startNumber, LitteralScript(m_startText).c_str());
    TraceLancement(151);
    EnregistreExtensionShell();
    // The element limit read at login is applied only when the project service was found.
    if (m_project)
        m_project->DefinitNbEltMax(static_cast<int>(elements));
    SetCursor(LoadCursor(nullptr, IDC_ARROW));

    // 27. A batch run goes on in Run.
    if (m_batch)
        return true;

    // 28-31. The user's session: automatic save, the document asked for, or the last project.
    SetFocus(m_frame->m_hWnd);
    TexteLigneMessage("");
    // Automatic save is on by default every 600000 ms, which is ten minutes; a zero in either
    // setting passes INFINITE instead.
    DWORD autosave = 1, period = 600000;
    LitEntierCommun("SAUVEGARDEAUTO", &autosave, user);
    LitEntierCommun("DUREESAUVEGARDEAUTO", &period, user);
    m_autosave.Demarre(m_frame->m_hWnd, autosave && period ? period : INFINITE);
    char document[MAX_PATH + 1] = "";
    // The first command-line argument is opened as a document. When it is absent, empty or fails
    // to open, the last project is reopened instead.
    if (m_options->DonneArgument(1, document, sizeof document, "") && document[0] && OpenDocumentFile(document))
        return true;
    RouvreDernierProjet();
    return true;
}

int CApplicationHote::PreInitialise() {
    // The flag is set before any step, so a second call returns 1 without repeating them, whatever
    // the first call returned.
    if (m_preInitialised)
        return 1;
    m_preInitialised = true;
    SetApplicationRegistryKey(kRegistryRoot);
    VerifieRegistre();
    m_options.reset(new CLigneCommande(m_commandLine.c_str()));
    char value[MAX_PATH + 1];
    // Any of these four options with a non-empty value makes the run a batch run, in which
    // BoiteMessage logs messages instead of showing them.
    for (const char* name : {"PILOT", "CREEEXE", "CREEZRL", "CREEZRK"})
        if (m_options->DonneValeur(name, value, sizeof value, "") && value[0]) {
            m_batch = true;
            // Driven by a script file, scripted windows that the shell drives validate themselves.
            if (strcmp(name, "PILOT") == 0)
                DefinitModePilote(true);
        }
    SetHelpTopicHandler(AfficheSujetAide);
    SetErrorHelpViewer(&kAideErreur);
    TraceLancement(1);

    // Only the switch value 1 suppresses the splash. The text handler is installed only when the
    // splash was created and shown, and it writes to whichever splash is current.
    if (m_options->DonneInterrupteur("NOSPLASH") != 1) {
        m_splash = new CEcranAccueil;
        if (m_splash->CreeEcranAccueil(IDB_SPLASH, IDB_SPLASH_SHAPE) && m_splash->AfficheEcranAccueil())
            SetSplashHandler([](const char* text) {
                if (CEcranAccueil* shown = CEcranAccueil::Courant())
                    shown->TexteEcranAccueil(text);
            });
    }
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // A failed engine start ends pre-initialisation with 0.
    if (!InitialiseMoteur())
        return 0;
    TraceLancement(2);

    char help[MAX_PATH + 1] = "";
    if (LitChaineCommun("Help", help, sizeof help, "Folders") && help[0]) {
        CXString file;
        // The help file is named after the program: a Help folder C:\H and a program name Q give
        // C:\H\Q.HLP. With no Help folder, the file name is left as it was.
        file.FormatText("%s\\%s.HLP", help, NomProgramme().Text());
        m_helpFile = file.Text();
    }
    CreeRessourcesPartagees();
    return EnregistreClasses() ? 1 : 0;
}

// The order matters: first the engine from the program folder, then OLE, then the environment
// library and an empty project, then the rights session. Each flag is set right after its step, so
// Termine undoes only what was started.
bool CApplicationHote::InitialiseMoteur() {
    CXString engine = DossierProgramme();
    engine.Append("\\");
    engine.Append(kEngineLibrary);
    if (VmLoad(engine.Text(), 1, EditionNumber()) != VM_OK) {
        Message(IDS_VM_INIT_ERROR);
        return false;
    }
    m_engineLoaded = true;
    if (FAILED(OleInitialize(nullptr))) {
        Message(IDS_OLE_INIT_ERROR);
        return false;
    }
    m_oleStarted = true;
    std::string library = DossierDonnees() + "\\Quarvel.zrl";
    // This failure returns without a message of its own.
    if (VmOpenLibrary(library.c_str()) != VM_OK || VmInitProject("") != VM_OK)
        return false;
    int usable = 0;
    // The rights session is built from the engine library and reports through usable whether it
    // can be used.
    m_gpw = new CGPWSession(kEngineLibrary, &usable, static_cast<IHote*>(this));
    if (!usable) {
        Message(IDS_DLL_INIT_ERROR, "ZRGPW.DLL");
        return false;
    }
    return true;
}

void CApplicationHote::CreeRessourcesPartagees() {
    // One font description serves both fonts, and only the weight changes between the bold one and
    // the normal one. A positive height of 12 asks for a cell height in logical units.
    LOGFONTA font = {};
    font.lfHeight = 12;
    font.lfCharSet = DEFAULT_CHARSET;
    strcpy(font.lfFaceName, "Small Fonts");
    font.lfWeight = FW_BOLD;
    m_smallBoldFont = CreateFontIndirectA(&font);
    font.lfWeight = FW_NORMAL;
    m_smallFont = CreateFontIndirectA(&font);
}

bool CApplicationHote::EnregistreClasses() {
    // The clipboard format of translation requests, known before any tool is asked.
    CTraducteur::FormatDemande();
    WNDCLASSA windowClass = {};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A system colour index plus one is how a window class takes a system colour as its background
    // brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "ORVANE";
    WNDCLASSA known = {};
    // An already registered class is left as it is, so a second call does not fail on the
    // duplicate.
    if (!GetClassInfoA(windowClass.hInstance, "ORVANE", &known) && !RegisterClassA(&windowClass))
        return false;
    // The second class differs only in its background, the button shadow colour.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNSHADOW + 1);
    windowClass.lpszClassName = "ORVANEFOND";
    return GetClassInfoA(windowClass.hInstance, "ORVANEFOND", &known) || RegisterClassA(&windowClass);
}

void CApplicationHote::FermeSplash() {
    // The text handler is removed before the splash is deleted, so no text reaches a deleted
    // window; a repeated call deletes a null pointer, which does nothing.
    SetSplashHandler(nullptr);
    delete m_splash;
    m_splash = nullptr;
}

bool CApplicationHote::Connexion() {
    // The notice of a translated edition, until the user ticks it away.
    if (UsesResourceLibrary()) {
        CXString notice;
        TexteRessource(7137, notice);
        DWORD seen = 0;
        LitEntierCommun("XBETAUS", &seen);
        // The notice is shown only when its text has more than one character and XBETAUS is still
        // 0; the tick box decides whether it shows again.
        if (notice.Length() > 1 && seen == 0) {
            FermeSplash();
            CAvisDemarrage window(NomProduit(), notice.Text());
            window.Run();
            EcritEntierCommun("XBETAUS", window.Coche() ? 1 : 0);
        }
    }
    char location[MAX_PATH + 1] = "";
    // Names and passwords hold at most 20 characters plus the terminator.
    char name[21] = "", password[21] = "";
    // With no rights file location set, this is a first start.
    if (!LitChaineCommun("EMPLACEMENTGPW", location, sizeof location) || !location[0])
        return PremierDemarrage(name, password);
    // The NOGPW switch logs in with an empty name and password.
    if (m_options->DonneInterrupteur("NOGPW") == 1)
        return m_gpw->bInit("", "") != 0;

    LitChaineCommun("NomUser", name, sizeof name);
    char givenName[21] = "", givenPassword[21] = "";
    // The NAME and PASS options log in only when the command line is not empty and both are read;
    // NAME defaults to the last stored user name.
    if (m_options->Texte()[0] && m_options->DonneValeur("NAME", givenName, sizeof givenName, name) &&
        m_options->DonneValeur("PASS", givenPassword, sizeof givenPassword, "")) {
        return m_gpw->bInit(givenName, givenPassword) != 0;
    }
    DWORD ask = 0;
    LitEntierCommun("DEMANDEGPW", &ask);
    if (ask == 0)
        FermeSplash();
    else if (m_splash)
        m_splash->Abaisse();  // The rights library may still ask: its window must not be hidden.
    m_loginDone = true;
    DefinitUtilisateurCourant(m_gpw->DonneNomUtilisateur());
    DWORD counter = LitEntierProfil("Envir", "Counter", 0);
    // A state of 2 ends start-up, 0 falls back to the first start, and any other value lets
    // start-up go on.
    int state = m_gpw->eInit(name, password, static_cast<int>(counter));
    if (state == 2)
        return false;
    if (state == 0)
        return PremierDemarrage(name, password);
    return true;
}

bool CApplicationHote::PremierDemarrage(char* name, char* password) {
    // With NOGPW, the rights table is made in the Windows folder and the login's result is not
    // checked.
    if (m_options->DonneInterrupteur("NOGPW") == 1) {
        m_gpw->bInitTable(DossierWindows().c_str());
        m_gpw->bInit(name, password);
        return true;
    }
    char location[MAX_PATH + 1] = "";
    std::string folder;
    if (LitChaineCommun("EMPLACEMENTGPW", location, sizeof location) && location[0]) {
        CXString drive, path;
        XSplitPath(location, &drive, &path, nullptr, nullptr);
        folder = std::string(drive.Text()) + path.Text();
        while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/'))
            folder.pop_back();
    }
    // The folder falls back to the data folder and then to the Windows folder, which is not
    // checked.
    if (!DossierInscriptible(folder))
        folder = DossierDonnees();
    if (!DossierInscriptible(folder))
        folder = DossierWindows();
    m_gpw->bInitTable(folder.c_str());

    FermeSplash();
    CAssistantDemarrage assistant(name, password);
    if (assistant.Run() != CFenScript::RESULT_VALIDATED)
        return false;
    if (!m_gpw->bInit(assistant.Nom().c_str(), assistant.MotDePasse().c_str())) {
        // The rights file already knows other users: this one is not let in, and is told why.
        Message(IDS_LOGIN_REFUSED, assistant.Nom().c_str());
        return false;
    }
    m_loginDone = true;
    // The entered name and password go back to the caller's 21-character buffers, cut to 20
    // characters if longer.
    snprintf(name, 21, "%s", assistant.Nom().c_str());
    snprintf(password, 21, "%s", assistant.MotDePasse().c_str());

    // The first-start profile of this user.
    DefinitUtilisateurCourant(m_gpw->DonneNomUtilisateur());
    int mode = assistant.ModeAffichage();
    // Display mode 1 gives a desktop height of 9, and any other mode gives 150.
    EcritEntierProfil("Desktop", "Height", mode == 1 ? 9 : 150);
    EcritEntierProfil("Desktop", "HeightVisible", 150);
    EcritEntierProfil("Desktop", "Hide", 0);
    EcritEntierProfil("Treeview", "FLOTTANTE", 0);
    EcritEntierProfil("Treeview", "VISIBLE", 1);
    CXString defaults;
    // The default configuration file names the screen size, the mode and two fixed digits: a 1920
    // by 1080 screen in mode 2 gives 1920-1080-210.reg.
    defaults.FormatText("%d-%d-%1d%1d%1d.reg", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), mode, 1,
                        0);
    EcritChaineProfil("Envir", "Config", defaults.Text());
    return true;
}

void CApplicationHote::RouvreDernierProjet() {
    if (!m_project)
        return;
    // A project service of any version other than 5 is dropped after a message, so nothing later
    // uses it.
    if (m_project->Version() != 5) {
        Message(IDS_VERSION_MISMATCH, Texte(IDS_APP_TITLE).c_str(), "ZRPRJ.DLL");
        m_project = nullptr;
        return;
    }
    if (GetAsyncKeyState(VK_SHIFT) < 0)
        EcritChaineCommun("LastPrj", "", UtilisateurCourant()[0] ? UtilisateurCourant() : nullptr);
    m_project->RouvreDernierProjet();
}

namespace {

typedef HRESULT(STDAPICALLTYPE* RegistrationFn)();

std::string DossierSysteme() {
    char folder[MAX_PATH + 1] = "";
    GetSystemDirectoryA(folder, sizeof folder);
    return folder;
}

// Calls DllRegisterServer or DllUnregisterServer of the shell extension; false when it is not there.
bool AppelleExtension(const char* function, HRESULT* result) {
    // The extension is taken from the system folder, loaded only for this call and freed
    // afterwards; result is written only when the function exists.
    std::string path = DossierSysteme() + "\\ZRSHELL.DLL";
    HMODULE library = LoadLibraryA(path.c_str());
    if (!library)
        return false;
    RegistrationFn call = reinterpret_cast<RegistrationFn>(reinterpret_cast<void*>(GetProcAddress(library, function)));
    if (call)
        *result = call();
    FreeLibrary(library);
    return call != nullptr;
}

}  // namespace

void CApplicationHote::EnregistreExtensionShell() {
    HRESULT result = E_FAIL;
    // The result is not looked at, and the projects folder is customised either way.
    AppelleExtension("DllRegisterServer", &result);

    // The projects folder shows its own icon.
    char projects[MAX_PATH + 1] = "";
    if (LitChaineCommun("Project", projects, sizeof projects, "Folders") && projects[0])
        PersonnaliseDossierProjets(projects);
}

void CApplicationHote::SupprimeExtensionShell() {
    HRESULT result = E_FAIL;
    // The file is deleted only after a successful unregistration.
    if (!AppelleExtension("DllUnregisterServer", &result) || FAILED(result))
        return;
    std::string path = DossierSysteme() + "\\ZRSHELL.DLL";
    // Retries while the file still exists and the user picks Retry; the loop ends when the file is
    // deleted or gone, or on Cancel.
    while (!DeleteFileA(path.c_str()) && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
        if (AfficheMessage("Impossible de supprimer ZRShell.dll\nVerifiez que vous n'avez pas d'explorateur ourvert.",
                           Texte(IDS_APP_TITLE).c_str(), MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY)
            break;
    }
}

int CApplicationHote::Run() {
    // Without a main window, the batch work is skipped and only SQ_SUITE and the normal loop run.
    if (m_batch && m_frame) {
        // Whatever the start-up left in the queue runs first.
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            // A quit message taken here is posted again, so the framework's loop sees it and ends.
            if (!GetMessageA(&message, nullptr, 0, 0)) {
                PostQuitMessage(static_cast<int>(message.wParam));
                return CWinApp::Run();
            }
            if (!PreTranslateMessage(message)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
        // Idle work runs until OnIdle reports nothing more to do, before the batch work starts.
        for (long count = 0; OnIdle(count); ++count) {
        }

        char script[MAX_PATH] = "";
        int pilot = CheminOption(*m_options, "PILOT", script);
        if (pilot != 0) {
            size_t length = strlen(script);
            // A closing quote left on the value is cut, so C:\s.txt" becomes C:\s.txt.
            if (length > 0 && script[length - 1] == '"')
                script[length - 1] = '\0';
            char label[MAX_PATH] = "", log[MAX_PATH] = "";
            int hasLabel = CheminOption(*m_options, "LABEL", label);
            int hasLog = CheminOption(*m_options, "LOG", log);
            VmExecute("SQ_SUITE()");
            // The script runs only when it and any LABEL or LOG path fit; a refused path was
            // already reported, and SQ_SUITE has run either way.
            if (pilot > 0 && hasLabel >= 0 && hasLog >= 0)
                ExecuteFichierScript(script, hasLabel ? label : nullptr, hasLog ? log : nullptr);
        } else {
            VmExecute("SQ_SUITE()");
            static const struct {
                const char* option;
                const char* action;
            } kLists[] = {{"CREEEXE", "CreeExe()"}, {"CREEZRL", "CreeBibli()"}, {"CREEZRK", "GenereComposant()"}};
            // Only the first of these options that is given counts: the loop stops there, and a
            // path refused as too long stops it without running any list.
            for (const auto& list : kLists) {
                char path[MAX_PATH] = "";
                int given = CheminOption(*m_options, list.option, path);
                if (given > 0)
                    TraiteListeProjets(path, list.action);
                if (given != 0)
                    break;
            }
        }
    } else {
        VmExecute("SQ_SUITE()");
    }
    TraceLancement(200);
    return CWinApp::Run();
}

bool CApplicationHote::TraiteListeProjets(const char* path, const char* action) {
    CXFile list;
    // An unreadable list returns false and, unlike success, posts no close.
    if (!list.Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0, nullptr))
        return false;
    char line[513];
    int truncated = 0;
    while (list.ReadLine(line, sizeof line, &truncated, 0)) {
        // Lines cut at 512 characters, empty lines and lines naming no existing file are skipped.
        if (truncated || !line[0] || !XIsFile(line))
            continue;
        DiffuseTexteScript(ScriptListe(line, action).c_str());
    }
    list.Close();
    // Closing the main window once every listed project is built ends the batch run.
    if (m_frame && m_frame->m_hWnd)
        PostMessageA(m_frame->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
}

int CApplicationHote::BoiteMessage(const char* text, const char* caption, UINT flags) {
    if (!text)
        text = "";
    // In batch mode nothing is shown: the text goes to the batch log, when active, as + text, and
    // the answer comes from ReponseMessageLot with m_batchAnswer.
    if (m_batch) {
        if (m_batchLog && m_batchLog->Actif()) {
            CXString line;
            line.FormatText("+ %s\r\n", text);
            m_batchLog->Ajoute(line.Text());
        }
        return ReponseMessageLot(flags, m_batchAnswer);
    }
    std::string title = Texte(IDS_APP_TITLE);
    // A message of the start-up waits for the user: the splash, always on top, would hide it.
    if (m_splash)
        m_splash->Abaisse();
    HWND main = m_frame ? m_frame->m_hWnd : nullptr;
    // The help service shows the message, with the application title, only when the main window is
    // visible. Otherwise a plain box, owned by that window's last active popup or by no window,
    // uses the given caption or the title.
    IServiceAide* help = m_startupComplete || main ? static_cast<IServiceAide*>(DonneInterface(12)) : nullptr;
    if (help && main && IsWindowVisible(main))
        return help->AfficheMessage(main, text, title.c_str(), flags);
    HWND owner = main && IsWindowVisible(main) ? GetLastActivePopup(main) : nullptr;
    return MessageBoxA(owner, text, caption && caption[0] ? caption : title.c_str(), flags);
}

bool CApplicationHote::PreTranslateMessage(MSG& message) {
    bool keyboard = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
    if (keyboard && m_keyboardFilter) {
        FiltreClavier filter = reinterpret_cast<FiltreClavier>(m_keyboardFilter);
        // A filter that takes the key consumes it. Otherwise, keys for windows outside the main
        // window and its children skip all further translation.
        if (filter(253, 0, reinterpret_cast<LPARAM>(&message)))
            return true;
        HWND main = m_frame ? m_frame->m_hWnd : nullptr;
        if (main && message.hwnd != main && !IsChild(main, message.hwnd))
            return false;
    }
    if (keyboard && m_frame && m_frame->m_hWnd) {
        // A popup of a component (a modeless dialog the framework does not know) gets its dialog keys.
        HWND popup = GetLastActivePopup(m_frame->m_hWnd);
        if (popup && popup != m_frame->m_hWnd && !CWnd::FromHandle(popup) &&
            (popup == message.hwnd || IsChild(popup, message.hwnd)) && IsDialogMessageA(popup, &message))
            return true;
    }
    return CWinApp::PreTranslateMessage(message);
}

void CApplicationHote::SauvegardeAutomatique() {
    HWND main = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    bool enabled = main && IsWindowEnabled(main);
    // Nothing is saved while the main window is disabled, and ApresCommande is told either way.
    if (enabled) {
        for (const auto& docTemplate : DocManager().Templates())
            for (const auto& document : docTemplate->Documents())
                if (!document->OnCmdMsg(CSauvegardeAuto::kCommandeEnregistre, CN_COMMAND, nullptr))
                    break;
    }
    m_autosave.ApresCommande(enabled);
}

// Undoes start-up in this order: autosave timer, main window, help and pilot handlers, components,
// rights session, splash, engine, resources, OLE and fonts. Flags and null checks skip what never
// started, so it can follow a start that stopped part way.
void CApplicationHote::Termine() {
    m_autosave.Arrete();
    if (m_frame) {
        if (m_frame->m_hWnd)
            DestroyWindow(m_frame->m_hWnd);
        m_pMainWnd = nullptr;
        delete m_frame;
        m_frame = nullptr;
    }
    SetHelpTopicHandler(nullptr);
    DefinitModePilote(false);
    LibereComposants();
    delete m_gpw;
    m_gpw = nullptr;
    FermeSplash();
    if (m_engineLoaded)
        VmUnload();
    m_engineLoaded = false;
    LibereRessources();
    if (m_oleStarted)
        OleUninitialize();
    m_oleStarted = false;
    for (HFONT* font : {&m_smallFont, &m_smallBoldFont})
        if (*font) {
            DeleteObject(*font);
            *font = nullptr;
        }
    // The handlers are removed only when this host installed them in Demarre.
    if (m_ownsMessages) {
        SetMessageHandler(nullptr);
        CWnd::SetExceptionReporter(nullptr);
    }
    m_ownsMessages = false;
}
