/*
 * Implements most of the shell's application object: the constructor makes it the one global host,
 * ties the recent-file lists and the tools' message box to it and binds the command handlers, and
 * the rest answers host operations called by components. Window-related operations reach the main
 * frame through MainFrameOf, a dynamic_cast of m_pMainWnd. They do nothing, or return 0 or a
 * system default, when that frame or the part they need is absent. Document templates go both to
 * the document manager and to a numbered list, so components can find them by number or pointer.
 * Import and script work loads ZRIMPVB.DLL only for the call and frees it afterwards.
 */
#include "ApplicationHote.h"

#include <stdio.h>
#include <string.h>

#include "BarreBouton.h"
#include "BoutonPartage.h"
#include "WndPop.h"
#include "CleRegistre.h"
#include "Configuration.h"
#include "FichierElement.h"
#include "Frame.h"
#include "MainFrame.h"
#include "Options.h"
#include "Langues.h"
#include "SelecteurCouleur.h"
#include "DialogueImage.h"
#include "CatalogueImage.h"
#include "Traducteur.h"
#include "ErrorDialog.h"
#include "FenErreur.h"
#include "FenetreFond.h"
#include "MenuMerge.h"
#include "ProgramPaths.h"
#include "ResourceTexts.h"
#include "ServiceRegistre.h"
#include "VmBridge.h"
#include "XError.h"
#include "XFile.h"
#include "XFileSystem.h"
#include "resource.h"

namespace {

// Set by the constructor and cleared by the destructor only while it still points to the object
// being destroyed, so a newer instance's registration survives an older one's destruction.
CApplicationHote* gHost = nullptr;

// A text and a list of pointers (host operation 24).
struct CListeTextes {
    // Built empty by CreeListeTextes and handed out as a bare pointer; nothing in this file
    // deletes it.
    CXString text;
    std::vector<void*> items;
};

}  // namespace

// Returns a std::string rather than the local CXString so the text outlives the call, as
// StartupFailure needs for its c_str() caption.
std::string CApplicationHote::TitreApplication() {
    CXString title;
    TexteRessource(IDS_APP_TITLE, title);
    return title.Text();
}

CApplicationHote::CApplicationHote() {
    // Registered first so Instance() already answers during the rest of construction.
    gHost = this;
    // The recent-file lists read and write through the application profile member, which is
    // constructed before m_recent.
    m_recent.SetProfile(&m_applicationProfile);
    // Tool messages use the shell's message box with no caption, so they follow the same batch and
    // window rules as every other box.
    m_outils.DefinitMessage([this](const char* text, UINT flags) { return BoiteMessage(text, nullptr, flags); });
    OnCommand(IDM_IMPORT_VB, [this] { Importe("bImporteFenVB"); });
    OnCommand(IDM_IMPORT_ACCESS, [this] { Importe("bImporteMdbAccess"); });
    OnCommand(CSauvegardeAuto::kCommande, [this] { SauvegardeAutomatique(); });
    OnCommand(IDM_REMOVE_SHELL_EXTENSION, [this] { SupprimeExtensionShell(); });
    OnCommand(IDM_OPTIONS, [this] { OuvreOptions(); });
    EnregistreCommandesDocuments();
}

// Runs one named export of the import library with this object as host, under a wait cursor. When
// the export is missing nothing runs, but the library is still freed and the cursor restored; the
// error record is local and dropped after the call.
void CApplicationHote::Importe(const char* function) {
    HMODULE import = ChargeComposant("ZRIMPVB.DLL");
    if (!import)
        return;
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    ImporteFn run = reinterpret_cast<ImporteFn>(reinterpret_cast<void*>(GetProcAddress(import, function)));
    if (run) {
        CXError error;
        run(static_cast<IHote*>(this), &error);
    }
    FreeLibrary(import);
    SetCursor(previous);
}

CApplicationHote::~CApplicationHote() {
    Termine();
    if (gHost == this)
        gHost = nullptr;
}

// Null before any instance is built and after the registered one is destroyed.
CApplicationHote* CApplicationHote::Instance() {
    return gHost;
}

void CApplicationHote::Splash(unsigned textNumber, const char* insert) {
    CXString text;
    // A zero number or a text that fails to load gives an empty text rather than leaving an
    // unformatted one, so the splash still receives a call.
    if (textNumber == 0 || !LoadFormattedText(textNumber, text, insert))
        text.Empty();
    AfficheTexteSplash(text.Text());
}

// Always returns false, so a start-up step can end with return StartupFailure(...); the result of
// loading the text is not checked.
bool CApplicationHote::StartupFailure(unsigned textNumber, const char* first, const char* second) {
    CXString text;
    LoadFormattedText(textNumber, text, first, second);
    AfficheMessage(text.Text(), TitreApplication().c_str(), MB_OK | MB_ICONSTOP);
    return false;
}

const char* CApplicationHote::NomUtilisateur() {
    return UtilisateurCourant();
}

void CApplicationHote::DeposeFichiers(HDROP drop) {
    // Index 0xFFFFFFFF asks for the number of dropped files instead of a name.
    UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        char path[MAX_PATH];
        // A name that cannot be read into MAX_PATH characters gives 0 and that file is skipped.
        if (!DragQueryFileA(drop, i, path, sizeof path))
            continue;
        for (const auto& docTemplate : DocManager().Templates()) {
            CDocument* open = nullptr;
            // Only the first template that answers yesAttemptNative opens the file; a file no
            // template claims is ignored without a message.
            if (docTemplate->MatchDocType(path, open) == CDocTemplate::yesAttemptNative) {
                docTemplate->OpenDocumentFile(path);
                break;
            }
        }
    }
    // Releases the drop handle once every path has been read; it must come after the loop because
    // the handle is queried inside it.
    DragFinish(drop);
}

void CApplicationHote::AddToRecentFileList(const char* path) {
    // The shell's own lists get the path first; the framework's list only when Ajoute declines it.
    if (!m_recent.Ajoute(path))
        CWinApp::AddToRecentFileList(path);
}

void CApplicationHote::DefinitLancement(int number, const char* text) {
    m_startNumber = number;
    // A null text is stored as empty, so TexteLancement never copies from null.
    m_startText = text ? text : "";
}

int CApplicationHote::TexteLancement(char* buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    // Truncates to size - 1 characters: with size 4 and a start text of "abcdef" the buffer holds
    // "abc" and 3 is returned.
    snprintf(buffer, static_cast<size_t>(size), "%s", m_startText.c_str());
    return static_cast<int>(strlen(buffer));
}

BOOL CApplicationHote::RectangleClient(RECT* rect) {
    // FALSE without a rectangle or a created main window, leaving the rectangle untouched.
    if (!rect || !m_pMainWnd || !m_pMainWnd->m_hWnd)
        return FALSE;
    return GetClientRect(m_pMainWnd->m_hWnd, rect);
}

void CApplicationHote::FermeFenetrePrincipale() {
    if (m_pMainWnd && m_pMainWnd->m_hWnd)
        SendMessageA(m_pMainWnd->m_hWnd, WM_CLOSE, 0, 0);
}

void* CApplicationHote::CreeListeTextes() {
    return new CListeTextes;
}

int CApplicationHote::AjouteModeleDocument(void* docTemplate, int number) {
    if (!docTemplate)
        return 0;
    CDocTemplate* added = static_cast<CDocTemplate*>(docTemplate);
    // The template's shared menu has its placeholders filled from interface 26 before the
    // framework registers it.
    if (added->SharedMenu())
        FusionnePlaceholders(added->SharedMenu(), static_cast<IMenuComposant*>(DonneInterface(26)));
    AddDocTemplate(added);
    // Duplicate numbers are kept; ModeleDocumentNumero then returns the first registered for that
    // number.
    m_numberedTemplates.push_back({number, added});
    return 1;
}

void* CApplicationHote::ModeleDocumentNumero(int number) {
    for (const auto& entry : m_numberedTemplates)
        if (entry.first == number)
            return entry.second;
    return nullptr;
}

// Linear scan by pointer; -1 for a template never added through AjouteModeleDocument.
int CApplicationHote::NumeroModele(void* docTemplate) {
    for (const auto& entry : m_numberedTemplates)
        if (entry.second == docTemplate)
            return entry.first;
    return -1;
}

void* CApplicationHote::ModeleParExtension(const char* extension) {
    for (const auto& docTemplate : DocManager().Templates())
        if (extension && lstrcmpiA(docTemplate->FilterExtension().c_str(), extension) == 0)
            return docTemplate.get();
    return nullptr;
}

void CApplicationHote::OuvreDocumentPlusTard(const char* path) {
    // The path is stored even without a main window, but command 32094 is posted only when there
    // is one, so the open then waits for the message loop.
    m_pendingDocument = path ? path : "";
    if (m_pMainWnd && m_pMainWnd->m_hWnd)
        PostMessageA(m_pMainWnd->m_hWnd, WM_COMMAND, 32094, 0);
}

int CApplicationHote::CommandeModeles(int command) {
    for (const auto& docTemplate : DocManager().Templates())
        if (docTemplate->OnCmdMsg(static_cast<UINT>(command), CN_COMMAND, nullptr))
            return 1;
    return 0;
}

int CApplicationHote::OptionCopieSauvegarde() {
    // Starts at 1, the value returned if LitEntierCommun leaves it unchanged.
    DWORD value = 1;
    LitEntierCommun("COPIESVG", &value, UtilisateurCourant());
    return static_cast<int>(value);
}

int CApplicationHote::ConstruitChemin(char* out, int size, const char* folder, const char* name) {
    if (!out || size <= 0)
        return 0;
    // The folder goes through XAddBackslash before the name is appended; null folder or name count
    // as empty. The result is truncated to size like TexteLancement and its length returned.
    CXString path(folder ? folder : "");
    XAddBackslash(path);
    path.Append(name ? name : "");
    snprintf(out, static_cast<size_t>(size), "%s", path.Text());
    return static_cast<int>(strlen(out));
}

int CApplicationHote::NotifieProjet(int, int) {
    // Both arguments are ignored; 1 only while notifications are on and a project service is
    // known.
    return m_projectNotifications && m_project ? 1 : 0;
}

int CApplicationHote::ExecuteFichierScript(const char* path, const char* label, const char* log) {
    CXFile file;
    if (!path || !file.Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0, nullptr))
        return 0;
    char line[257] = "";
    int truncated = 0;
    // Only the first line, at most 256 characters, is read; the file is closed before dispatch.
    if (!file.ReadLine(line, sizeof line, &truncated, 0))
        return 0;
    file.Close();
    // The handler is named between the first two single quotes of the first line.
    const char* open = strchr(line, '\'');
    const char* close = open ? strchr(open + 1, '\'') : nullptr;
    // Fewer than two single quotes on that line gives 0; with a first line of 'ZRIMPVB' rest, the
    // handler is ZRIMPVB.
    if (!close)
        return 0;
    std::string handler(open + 1, close);
    // Compared case-insensitively; any other handler name goes to the component registry with the
    // label and log, which the library path never receives.
    if (lstrcmpiA(handler.c_str(), "ZRIMPVB") == 0) {
        HMODULE import = ChargeComposant("ZRIMPVB.DLL");
        if (!import)
            return 0;
        ExecScriptFn run =
            reinterpret_cast<ExecScriptFn>(reinterpret_cast<void*>(GetProcAddress(import, "bExecScriptFromFile")));
        HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        if (run)
            run(path);
        SetCursor(previous);
        FreeLibrary(import);
        // Returns 1 even when the export is missing, since the library was found and loaded.
        return 1;
    }
    m_components.ExecuteFichierScript(path, label, log);
    return 1;
}

int CApplicationHote::AfficheErreur(CXError* error) {
    if (!error)
        return 0;
    // Order of display: batch log, installed handler, engine error window, then the plain dialog;
    // each earlier case returns before the later ones.
    if (m_batch) {
        // Unattended: the whole dump in the log when there is one, nothing shown.
        if (m_batchLog && m_batchLog->Actif()) {
            CXString line;
            line.FormatText("{%s}\r\n", error->Dump().Text());
            m_batchLog->Ajoute(line.Text());
        }
        return 1;
    }
    if (ErrorDisplayHandler handler = GetErrorDisplayHandler())
        return handler(error);
    HWND main = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    // The engine's window is used only with the engine loaded and a visible main window; it is
    // parented to the last active popup when that popup is visible, so it appears above an open
    // dialog.
    if (VmIsLoaded() && main && IsWindow(main) && IsWindowVisible(main)) {
        HWND popup = GetLastActivePopup(main);
        ErrorWindow(error, popup && IsWindowVisible(popup) ? popup : main);
        return 1;
    }
    // Resource texts come from the resource module when one is set, otherwise from the executable.
    HINSTANCE module = GetResourceModule() ? GetResourceModule() : GetModuleHandleA(nullptr);
    ErrorDialog(module, main, error, IDS_ERROR_CAPTION, false);
    return 1;
}

namespace {

// The translator's view of the shell: the language codes of the shell's table, and the shell's idle work while a
// tool translates.
class CSystemeTraductionHote : public CSystemeTraduction {
  public:
    // Language numbers are mapped through the shell's own table.
    int CodeLangue(int number) override { return TraductionLangue(number); }
    void TravailAuRepos() override {
        // Runs one idle pass with count 0 so command-state updates continue while a tool
        // translates.
        if (CWinApp* app = CWinApp::Instance())
            app->OnIdle(0);
    }
};

}  // namespace

void* CApplicationHote::CreeTraducteur() {
    // One static object, shared by every translator created here, so the pointer each translator
    // keeps stays valid for the whole run.
    static CSystemeTraductionHote system;
    DWORD kind = 0;
    // The kind stays 0 when the setting gives no value.
    LitEntierCommun("TraductionType", &kind);
    return static_cast<ITraducteur*>(new CTraducteur(static_cast<int>(kind), &system));
}

HWND CApplicationHote::CreeBoutonImage(int id, const RECT* position, HWND parent, const char* tip) {
    // Differs from CreeBoutonImage16 only in the final size argument, 20 against 16; nullptr until
    // the frame is known.
    return m_frame ? CreeBoutonPartage(m_frame->Groupes(), static_cast<UINT>(id), position, parent, tip, 20) : nullptr;
}

HWND CApplicationHote::CreeBoutonImage16(int id, const RECT* position, HWND parent, const char* tip) {
    return m_frame ? CreeBoutonPartage(m_frame->Groupes(), static_cast<UINT>(id), position, parent, tip, 16) : nullptr;
}

// Types known to the shell are built here as the interface pointer the caller expects; every other
// number goes to the component registry.
void* CApplicationHote::CreeObjet(int type) {
    switch (type) {
        case 0:
            return CreeTraducteur();
        case 4:
            return CreeServiceRegistre();
        case 1:
            return static_cast<ICatalogueImage*>(new CCatalogueImage(m_factory));
        case 7:
            return static_cast<ISelecteurCouleur*>(new CSelecteurCouleur);
        case 2:
            return static_cast<IFenetrePop*>(new CWndPop);
        case 3:
            return static_cast<IBarreBouton*>(new CBarreBouton);
        case 8:
            return static_cast<IDialogueImage*>(
                new CDialogueImage(m_factory, static_cast<IServiceAide*>(DonneInterface(12))));
        case kObjetJeuProprietes:
            return static_cast<IConstructeurProprietes*>(new CJeuProprietes);
        case 9: {
            // The element registry learns who works from the login.
            CRegistreElements& registry = CRegistreElements::Instance();
            registry.DefinitUtilisateur([] { return std::string(UtilisateurCourant()); });
            return CreeFichierElement(registry);
        }
        default:
            break;
    }
    return m_components.CreeObjet(type);
}

namespace {

CMainFrame* MainFrameOf(CWinApp* app) {
    // Null when there is no application or its main window is not a CMainFrame.
    return app ? dynamic_cast<CMainFrame*>(app->m_pMainWnd) : nullptr;
}

}  // namespace

int CApplicationHote::DefinitGroupeBoutons(int group, const EntreeBouton* entries, int count) {
    CMainFrame* frame = MainFrameOf(this);
    // A negative count, or a positive count with null entries, is refused; a count of 0 with null
    // entries is accepted.
    if (!frame || (count > 0 && !entries) || count < 0)
        return 0;
    // The group number is cut to 16 bits, so 65537 becomes group 1.
    frame->DefinitGroupe(static_cast<uint16_t>(group), entries, count);
    return 1;
}

void CApplicationHote::RangeBoutonsContexte(int context, const int32_t* list, int count) {
    CMainFrame* frame = MainFrameOf(this);
    // Same rule as DefinitGroupeBoutons, but a refused call is ignored without a result.
    if (frame && count >= 0 && (count == 0 || list))
        frame->RangeBoutonsContexte(context, list, count);
}

LRESULT CApplicationHote::MessageMenuDessine(HWND, UINT message, WPARAM w, LPARAM l) {
    CMainFrame* frame = MainFrameOf(this);
    return frame ? frame->MessageMenu(message, w, l) : 0;
}

void CApplicationHote::AfficheBoutonsContexte(int context) {
    if (CMainFrame* frame = MainFrameOf(this))
        frame->AfficheBoutonsContexte(context);
}

int CApplicationHote::ControlesBarres(int id, ZRNumberArray* handles) {
    CMainFrame* frame = MainFrameOf(this);
    if (!handles)
        return 0;
    // The count is reset before the frame check, so a caller without a frame still sees an empty
    // list.
    handles->count = 0;
    if (!frame)
        return 0;
    std::vector<HWND> found;
    frame->HandlesEnfants(id, found);
    for (HWND window : found)
        if (!AjouteNombre(handles, reinterpret_cast<INT_PTR>(window)))
            return 0;
    return handles->count;
}

int CApplicationHote::CreeBarreOutils(int id, const int32_t* list, int count, int docked, int visible) {
    CMainFrame* frame = MainFrameOf(this);
    if (!frame || (count > 0 && !list) || count < 0)
        return 0;
    return frame->CreeBarreComposant(static_cast<UINT>(id), list, count, docked != 0, visible != 0) ? 1 : 0;
}

void CApplicationHote::OuvreOptions() {
    CMainFrame* frame = MainFrameOf(this);
    ContexteOptions context;
    context.cadre = frame ? frame->m_hWnd : nullptr;
    context.droits = m_gpw;
    context.aide = static_cast<IServiceAide*>(DonneInterface(12));
    context.projet = static_cast<IServiceProjet*>(DonneInterface(2));
    // Acts only when at least three recent lists exist: the project length goes to list 2, the
    // document length to list 0.
    context.longueursRecents = [this](int projects, int documents) {
        if (m_recent.Listes().size() >= 3) {
            m_recent.Listes()[2]->SetShown(projects);
            m_recent.Listes()[0]->SetShown(documents);
        }
    };
    context.periodeSauvegarde = [this](DWORD period) { m_autosave.NouvellePeriode(period); };
    if (frame) {
        // The pane callbacks hold the frame pointer and are set only when there is a frame;
        // without one they stay unset.
        context.etatVolet = [frame](int pane) { return frame->EtatVolet(pane); };
        context.titreVolet = [frame](int pane) { return frame->TitreVolet(pane); };
        context.premiereCommandeVolet = frame->PremiereCommandeVolet();
    }
    CFenOptions options(context.cadre, context);
    options.Run();
}

COLORREF CApplicationHote::CouleurFondMDI() {
    CMainFrame* frame = MainFrameOf(this);
    // Falls back to the system workspace colour when there is no frame.
    return frame ? frame->ClientMDI().GetWorkspaceColour() : GetSysColor(COLOR_APPWORKSPACE);
}

int CApplicationHote::CommandeAffichageDocument() {
    CMainFrame* frame = MainFrameOf(this);
    // Without a frame documents open maximised.
    return frame ? frame->ClientMDI().CommandeAffichage() : SW_SHOWMAXIMIZED;
}

COLORREF CApplicationHote::CouleurMDI() {
    CMainFrame* frame = MainFrameOf(this);
    return frame ? frame->GetMdiColour() : GetSysColor(COLOR_BTNFACE);
}

void CApplicationHote::ZonePage(HWND* tabControl, RECT* area) {
    // Without the right pane's pages: no parent and no room for a page.
    CMainFrame* frame = MainFrameOf(this);
    COngletsPages* pages = frame ? frame->Pages() : nullptr;
    if (tabControl)
        *tabControl = pages ? pages->m_hWnd : nullptr;
    if (area) {
        if (pages)
            *area = pages->ZonePage();
        else
            SetRectEmpty(area);
    }
}

void CApplicationHote::AjouteOngletPage(int textNumber, int position) {
    CMainFrame* frame = MainFrameOf(this);
    if (COngletsPages* pages = frame ? frame->Pages() : nullptr)
        pages->AjouteOnglet(textNumber, position);
}

void* CApplicationHote::CreePageArbre(void* owner, int textNumber, UINT id, DWORD style) {
    CMainFrame* frame = MainFrameOf(this);
    COngletsPages* pages = frame ? frame->Pages() : nullptr;
    return pages ? pages->CreePageArbre(owner, textNumber, id, style) : nullptr;
}

void CApplicationHote::AjouteFenetrePage(int textNumber, HWND window, COLORREF colour) {
    CMainFrame* frame = MainFrameOf(this);
    COngletsPages* pages = frame ? frame->Pages() : nullptr;
    // The colour is applied only when the window was placed; CLR_INVALID becomes the button-face
    // colour.
    if (pages && pages->PlaceFenetre(textNumber, window, false))
        pages->DefinitCouleur(textNumber, colour == CLR_INVALID ? GetSysColor(COLOR_BTNFACE) : colour);
}

void CApplicationHote::DefineCommandGroup(int group, int exclusive, const LienCommande* links, int count) {
    CMainFrame* frame = MainFrameOf(this);
    if (CCommandeView* view = frame ? frame->VueCommandes() : nullptr)
        view->DefinitGroupe(group, exclusive != 0, links, count);
}

int CApplicationHote::ShowCommandGroup(int group, int show, int force) {
    CMainFrame* frame = MainFrameOf(this);
    CCommandeView* view = frame ? frame->VueCommandes() : nullptr;
    return view ? view->AfficheGroupe(group, show != 0, force != 0) : 0;
}

bool CApplicationHote::OnIdle(long count) {
    bool more = CWinApp::OnIdle(count);
    // The command view is refreshed only on the first pass of an idle period, count 0, not on each
    // later pass; the base class's answer still decides whether more idle passes follow.
    if (count == 0)
        if (CMainFrame* frame = MainFrameOf(this))
            frame->MetAJourVueCommandes();
    return more;
}

void CApplicationHote::SelectionnePage(int textNumber) {
    CMainFrame* frame = MainFrameOf(this);
    if (COngletsPages* pages = frame ? frame->Pages() : nullptr)
        pages->SelectionneTexte(textNumber);
}

int CApplicationHote::TexteSuffixeTitre(const char* text) {
    if (CMainFrame* frame = MainFrameOf(this))
        frame->DefinitSuffixe(text);
    // Returns 0 whether or not a frame took the text, as TexteDocumentTitre does.
    return 0;
}

void CApplicationHote::TexteCrochetsTitre(const char* text) {
    if (CMainFrame* frame = MainFrameOf(this))
        frame->DefinitTexteCrochets(text);
}

int CApplicationHote::TexteDocumentTitre(const char* text) {
    if (CMainFrame* frame = MainFrameOf(this))
        frame->DefinitTexteDocument(text);
    return 0;
}

int CApplicationHote::FusionneMenus(HMENU menu) {
    if (!menu)
        return 0;
    FusionnePlaceholders(menu, static_cast<IMenuComposant*>(DonneInterface(26)));
    return 1;
}

int CApplicationHote::EtatAncrage() {
    CMainFrame* frame = MainFrameOf(this);
    // 1 only when the frame exists and its left pane is visible.
    return frame && frame->VoletGaucheVisible() ? 1 : 0;
}

void CApplicationHote::AjouteVoletComposant(IVoletComposant* pane,
                                            UINT id,
                                            const char* title,
                                            int container,
                                            COLORREF colour) {
    if (CMainFrame* frame = MainFrameOf(this))
        frame->AjouteVoletComposant(pane, id, title, container, colour);
}

int CApplicationHote::DefinitValeurCadre(int, int value) {
    CMainFrame* frame = MainFrameOf(this);
    // The first argument is ignored; the value is passed to the frame's auto-play answer.
    return frame ? frame->DefinitReponseAutoPlay(value) : 0;
}

// Orders 6, 54, 7 and 8: the category strip of the main frame.
void CApplicationHote::AjouteCategorie(const void* key, int textNumber, int position, void* extra, INT_PTR value) {
    CMainFrame* frame = MainFrameOf(this);
    if (frame && frame->Categories())
        frame->Categories()->AjouteCategorie(key, textNumber, position, extra, value);
}

int CApplicationHote::SelectionneCategorie(int textNumber) {
    CMainFrame* frame = MainFrameOf(this);
    // 0 when there is no frame or no category strip.
    return frame && frame->Categories() ? frame->Categories()->SelectionneParTexte(textNumber) : 0;
}

int CApplicationHote::CategorieCourante() {
    CMainFrame* frame = MainFrameOf(this);
    return frame && frame->Categories() ? frame->Categories()->TexteCourant() : 0;
}

void CApplicationHote::TexteLigneMessage(const char* text) {
    // The text goes to pane 0 of the main window's status bar, when there is one.
    if (m_pMainWnd && m_pMainWnd->StatusBar())
        m_pMainWnd->StatusBar()->SetPaneText(0, text);
}

namespace {

// The background window handed to a component: our window object behind the component-facing table.
class CFenetreFondComposant : public IFenetreFond {
  public:
    // The colour is given to the window object now; the id is used as the control id when Cree
    // runs.
    CFenetreFondComposant(COLORREF colour, int id) : m_window(colour), m_id(id) {}
    virtual ~CFenetreFondComposant() = default;
    HWND Cree(HWND parent, const RECT* rect, DWORD style, const char* title) override {
        // A null rectangle creates the window with an empty rectangle.
        RECT place = rect ? *rect : RECT{0, 0, 0, 0};
        if (!m_window.Cree(parent, place, style, title, static_cast<UINT>(m_id)))
            return nullptr;
        return m_window.m_hWnd;
    }
    HWND Fenetre() override { return m_window.m_hWnd; }
    COLORREF Couleur() override { return m_window.Couleur(); }
    // The object owns itself: it is created with new by the two factories below and ends only
    // through Detruit, after which the caller must not use it.
    void Detruit() override { delete this; }

  private:
    CFenetreFond m_window;
    int m_id;
};

}  // namespace

IFenetreFond* CApplicationHote::CreeFenetreFondSysteme(int id) {
    // Uses the system window colour, while CreeFenetreFondShell uses the shell's fixed
    // CouleurFond.
    return new CFenetreFondComposant(GetSysColor(COLOR_WINDOW), id);
}

IFenetreFond* CApplicationHote::CreeFenetreFondShell(int id) {
    return new CFenetreFondComposant(CouleurFond(), id);
}
