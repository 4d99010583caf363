/*
 * The COutils constructor registers command and update handlers for companion programs, help
 * pages, web pages, self-training examples, the project folder and the database-access help, each
 * a lambda capturing what it needs. Programs and shell opens go through a CLanceurOutils, either
 * the one given or a single static default, so overriding its virtual methods replaces processes
 * and shell calls. Services come from the host by number and are looked up on each command, so a
 * missing host or service only removes what depends on it. The self-training list is parsed anew
 * from a resource text on every update and launch, and the update of the popup's first item
 * rebuilds the whole popup.
 */
#include "Outils.h"

#include <shellapi.h>
#include <stdio.h>

#include <vector>

#include "App.h"
#include "CleRegistre.h"
#include "ComponentInterface.h"
#include "FrameWnd.h"
#include "ResourceTexts.h"
#include "Ressources.h"
#include "VmBridge.h"
#include "XFileSystem.h"
#include "resource.h"

namespace {

// The companion programs of the tool commands: the program, its international variant (none: the same), the
// number of a text that names the program instead (0: none), and what follows the language option.
enum Suite { kRien, kProjet, kAnalyse };
struct LigneOutil {
    UINT command;
    const char* program;
    const char* international;
    unsigned programText;
    Suite suite;
};
// When programText is set, its resource text names the program, with the literal name as fallback
// when that text is empty. kAnalyse rows get a /ZRD= argument with the project's analysis file.
const LigneOutil kOutils[] = {
    {IDM_OUTIL_ZROUTIL, "ZROutil.exe", nullptr, IDS_PROGRAMME_ZROUTIL, kAnalyse},
    {IDM_OUTIL_ZRMAP, "ZRMap.exe", nullptr, IDS_PROGRAMME_ZRMAP, kAnalyse},
    {IDM_OUTIL_ZRZIP, "ZRZIP.EXE", nullptr, 0, kRien},
    {IDM_OUTIL_ZRSQL, "ZRSQL.EXE", nullptr, 0, kRien},
    {IDM_OUTIL_ZRJOURNAL, "ZRJOURNAL.EXE", "ZRLOG.EXE", 0, kRien},
    {IDM_OUTIL_ZRTEST, "ZRTEST.EXE", nullptr, 0, kRien},
    {IDM_OUTIL_ZROPTIMISEUR, "ZROPTIMISEUR.EXE", "ZROPTIMIZER.EXE", 0, kRien},
    {IDM_OUTIL_ZRTRANS, "ZRTRANS.EXE", nullptr, 0, kRien},
    {IDM_OUTIL_ZRREPLIC, "ZRREPLIC.EXE", nullptr, 0, kRien},
    {IDM_OUTIL_ZRDETOURE, "ZRDETOURE.EXE", "ZRCLIP.EXE", 0, kRien},
};

// The maker's pages: French edition, international edition.
struct PageWeb {
    UINT command;
    const char* french;
    const char* international;
};
const PageWeb kPages[] = {
    {IDM_WEB_ACCUEIL, "https://www.orvane.example/fr/", "https://www.quarvel.example/"},
    {IDM_WEB_ACTUALITES, "https://www.orvane.example/fr/actualites/", "https://www.quarvel.example/"},
    {IDM_WEB_TELECHARGEMENTS, "https://www.orvane.example/fr/telechargements/",
     "https://www.quarvel.example/downloads/"},
    {IDM_WEB_FAQ, "https://www.orvane.example/fr/faq/", "https://www.quarvel.example/faq/"},
};

std::string Texte(unsigned number) {
    CXString text;
    TexteRessource(number, text);
    return text.Text();
}

// The lines of the self-training list: relative path, label, kind.
struct LigneAutoformation {
    std::string path, label, kind;
};
// Each line is a path, a tab and a label, with an optional second tab and kind; a trailing CR is
// dropped and lines without a tab are skipped. Example: "\Demo\a.zrp", tab, "Demo", tab, "P" gives
// path "\Demo\a.zrp", label "Demo" and kind "P", and the path is later joined to the folder as is.
// At most 21 entries are kept, one per command of the range.
std::vector<LigneAutoformation> Autoformations() {
    std::vector<LigneAutoformation> lines;
    std::string text = Texte(IDS_AUTOFORMATIONS);
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A last line without a newline ends the loop by moving start to the end.
        start = end == std::string::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t tab = line.find('\t');
        if (line.empty() || tab == std::string::npos)
            continue;
        LigneAutoformation entry;
        entry.path = line.substr(0, tab);
        size_t second = line.find('\t', tab + 1);
        entry.label = line.substr(tab + 1, second == std::string::npos ? std::string::npos : second - tab - 1);
        if (second != std::string::npos)
            entry.kind = line.substr(second + 1);
        lines.push_back(entry);
        // No more items than the commands of the popup.
        if (lines.size() == COutils::kDernierAutoformation - COutils::kPremierAutoformation + 1)
            break;
    }
    return lines;
}

}  // namespace

// CreateProcessA may write into its command line, hence the writable copy. Both handles are closed
// at once, so the child is neither waited for nor tracked.
bool CLanceurOutils::Demarre(const std::string& commandLine, const char* folder) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION info = {};
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, folder, &startup, &info))
        return false;
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return true;
}

// ShellExecuteA reports success as a value above 32; an empty target is passed as null.
bool CLanceurOutils::Ouvre(HWND owner, const char* verb, const std::string& target) {
    return reinterpret_cast<INT_PTR>(ShellExecuteA(owner, verb, target.empty() ? nullptr : target.c_str(), nullptr,
                                                   nullptr, SW_SHOWNORMAL)) > 32;
}

// Starts the same way as Demarre but in the shell's folder, and only the thread handle is closed
// here.
HANDLE CLanceurOutils::Cree(const std::string& commandLine) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION info = {};
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup,
                        &info))
        return nullptr;
    CloseHandle(info.hThread);
    return info.hProcess;
}

COutils::COutils(IHote* host, CLanceurOutils* launcher) : m_host(host), m_launcher(launcher) {
    if (!m_launcher) {
        // A single static launcher is shared by every COutils built without one and lives until
        // the process ends.
        static CLanceurOutils system;
        m_launcher = &system;
    }
    for (const LigneOutil& row : kOutils)
        OnCommand(row.command, [this, row] {
            std::string program = row.programText ? Texte(row.programText) : std::string();
            if (program.empty())
                program = row.program;
            std::string extra;
            if (row.suite == kAnalyse) {
                char file[MAX_PATH] = "";
                // Service 2 is used as the project service; the argument is added only when it
                // returns a value above zero.
                IServiceProjet* projects = static_cast<IServiceProjet*>(Service(2));
                if (projects && projects->FichierAnalyse(file, sizeof file) > 0)
                    extra = "/ZRD=\"" + std::string(file) + "\"";
            }
            LanceOutil(program.c_str(), row.international, extra.empty() ? nullptr : extra.c_str());
        });

    // Unlike the table tools, ZRINST runs through LanceEtAttend, so the shell waits for it; the
    // project path goes in quoted after /ZRP=.
    OnCommand(IDM_OUTIL_ZRINST, [this] {
        std::string arguments = "/" + Langue();
        char project[MAX_PATH] = "";
        IServiceProjet* projects = static_cast<IServiceProjet*>(Service(2));
        if (projects && projects->CheminProjet(project, sizeof project) > 0)
            arguments += " /ZRP=\"" + std::string(project) + "\"";
        LanceEtAttend("ZRINST.EXE", arguments);
    });
    // Started without the language option and in the shell's folder.
    OnCommand(IDM_OUTIL_ZRXVIEW,
              [this] { m_launcher->Demarre("\"" + Dossier("Program") + "\\ZRXVIEW.EXE\"", nullptr); });
    OnCommand(IDM_OUTIL_SUPPORT,
              [this] { LanceOutil(Edition() ? "TECHSUPPORTREQUEST.EXE" : "REQUETEAUST.EXE", nullptr, nullptr); });
    // The DLL translation tool: the one found at start-up, by its full path (quoted), never one the system would
    // find elsewhere.
    OnCommand(IDM_OUTIL_ZRINT, [this] {
        if (!m_zrint.empty())
            m_launcher->Demarre("\"" + m_zrint + "\" /" + Langue() + " /ZR", nullptr);
    });
    // Greyed while no path has been set through DefinitTraducteurDll.
    OnUpdate(IDM_OUTIL_ZRINT, [this](CCmdUI& state) { state.Enable(!m_zrint.empty()); });

    // Help, through the help service; nothing without it.
    auto aide = [this]() -> IServiceAide* { return static_cast<IServiceAide*>(Service(12)); };
    OnCommand(IDM_AIDE_GUIDE, [aide] {
        if (IServiceAide* help = aide())
            help->AfficheGuide(0);
    });
    // Each row gives the book, chapter and kind passed unchanged to AffichePage.
    const struct {
        UINT command;
        int book, chapter, kind;
    } pages[] = {{IDM_AIDE_INDEX, 1, 0, 1},
                 {IDM_AIDE_RECHERCHE, 1, 0, 2},
                 {IDM_AIDE_SOMMAIRE, 1, 0, 0},
                 {IDM_AIDE_SOMMAIRE2, 1, 0, 0},
                 {IDM_AIDE_SUPPORT, 18, 0, 1}};
    for (const auto& page : pages)
        OnCommand(page.command, [aide, page] {
            if (IServiceAide* help = aide())
                help->AffichePage(page.book, page.chapter, page.kind);
        });
    // The book depends on the edition: a nonzero edition takes the first number.
    OnCommand(IDM_TOOLS_MSG, [this, aide] {
        if (IServiceAide* help = aide())
            help->AffichePage(Edition() ? 19 : 17, 0, 1);
    });
    OnCommand(IDM_AIDE_ZRINT, [this, aide] {
        if (IServiceAide* help = aide())
            help->AffichePage(Edition() ? 21 : 20, 0, 1);
    });
    OnCommand(IDM_AIDE_RACCOURCIS, [aide] {
        if (IServiceAide* help = aide())
            help->AfficheRaccourcis(1, 0, 10);
    });

    // A nonzero edition opens the international page and zero the French one; page is captured by
    // value.
    for (const PageWeb& page : kPages)
        OnCommand(page.command, [this, page] {
            m_launcher->Ouvre(Principale(), "open", Edition() ? page.international : page.french);
        });
    // The language code is lower-cased and appended to a fixed address.
    OnCommand(IDM_WEB_NEWS, [this] {
        std::string code = Langue();
        for (char& c : code)
            c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        m_launcher->Ouvre(Principale(), "open", "https://news.orvane.example/quarvel" + code);
    });

    // The 21 commands share one command handler and one update handler; the command id picks the
    // list entry.
    for (UINT command = kPremierAutoformation; command <= kDernierAutoformation; ++command) {
        OnCommand(command, [this, command] { LanceAutoformation(command); });
        OnUpdate(command, [this](CCmdUI& state) { MetAJourAutoformation(state); });
    }

    // Without a project service or folder the target stays empty, which Ouvre passes to the shell
    // as null.
    OnCommand(IDM_EXPLORE_PROJET, [this] {
        char folder[MAX_PATH] = "";
        IServiceProjet* projects = static_cast<IServiceProjet*>(Service(2));
        if (!projects || projects->DossierProjet(folder, sizeof folder) <= 0)
            folder[0] = '\0';
        m_launcher->Ouvre(Principale(), "explore", folder);
    });
    OnCommand(IDM_AIDE_BASES, [this] { AideAccesBase(); });
}

std::string COutils::Langue() {
    return LanguageCode();
}

int COutils::Edition() {
    return EditionNumber();
}

// Reads the named entry of the Folders section into a buffer that starts empty.
std::string COutils::Dossier(const char* name) const {
    char folder[MAX_PATH] = "";
    LitChaineCommun(name, folder, sizeof folder, "Folders");
    return folder;
}

void* COutils::Service(int number) {
    return m_host ? m_host->DonneInterface(number) : nullptr;
}

int COutils::OuvreDocument(const char* path) {
    return m_host ? m_host->OuvreFichierDocument(path, 1) : 0;
}

// Taken from the application object at call time, so it follows the current main window; null
// before one exists.
HWND COutils::Principale() const {
    CWinApp* app = CWinApp::Instance();
    return app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : nullptr;
}

// Example: folder D:\Env\Program, code FR and ZRZIP.EXE give "D:\Env\Program\ZRZIP.EXE" /FR, with
// the path in quotes. The international name is used only with a nonzero edition and when that
// file exists; otherwise the plain program is started.
void COutils::LanceOutil(const char* program, const char* international, const char* extra) {
    const std::string folder = Dossier("Program"), code = Langue();
    std::string line;
    // Each part is quoted: the folder may hold blanks.
    if (international && Edition() && XIsFile((folder + "\\" + international).c_str()))
        line = "\"" + folder + "\\" + international + "\" /" + code;
    else
        line = "\"" + folder + "\\" + program + "\" /" + code;
    if (extra)
        line += std::string(" ") + extra;
    m_launcher->Demarre(line, nullptr);
}

// Returns 1 once the wait ends, whatever the program's exit code, and 0 only when Cree fails.
int COutils::LanceEtAttend(const char* program, const std::string& arguments) {
    HANDLE process = m_launcher->Cree("\"" + Dossier("Program") + "\\" + program + "\" " + arguments);
    if (!process)
        return 0;
    // The shell stays painted but takes no input of its own until the program ends; a quit ends the wait at the
    // next input and goes on to the shell's loop.
    HWND main = Principale();
    bool quit = false;
    int quitCode = 0;
    for (;;) {
        // WAIT_OBJECT_0 means the process ended and WAIT_OBJECT_0 + 1 that input arrived; anything
        // other than input, including a failure, ends the wait.
        DWORD woken = MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_ALLINPUT);
        if (woken != WAIT_OBJECT_0 + 1 || quit)
            break;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            // WM_QUIT is remembered, and the rest of the queue is still drained before the wait
            // ends.
            if (message.message == WM_QUIT) {
                quit = true;
                quitCode = static_cast<int>(message.wParam);
                continue;
            }
            // Messages for the main window or its children are dropped unless they paint. Those of
            // other windows, and thread messages with no window, are dispatched.
            bool mine = main && message.hwnd && (message.hwnd == main || IsChild(main, message.hwnd));
            bool drawing =
                message.message == WM_PAINT || message.message == WM_NCPAINT || message.message == WM_ERASEBKGND;
            if (mine && !drawing)
                continue;  // Keys, clicks and commands of the shell wait for nobody.
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (quit)
            break;
    }
    // Posting the quit again hands it to the shell's own message loop, from which this loop took
    // it.
    if (quit)
        PostQuitMessage(quitCode);
    CloseHandle(process);
    return 1;
}

int COutils::AideAccesBase() {
    std::string data = Dossier("Data");
    // The language-specific file is tried first, then the one without a code; when neither exists,
    // the method returns 0 without touching the VM.
    std::string file = data + "\\AIDEACCCESBD" + Langue() + ".DAT";
    if (!XIsFile(file.c_str()))
        file = data + "\\AIDEACCCESBD.DAT";
    if (!XIsFile(file.c_str()))
        return 0;
    // The VM language is switched for the call and restored after it, so other callers keep their
    // language.
    int language = VmGetLanguage();
    VmSetLanguage(Edition() ? 3 : 5);
    VmExecuteF("SQ_AideAcces(\"%s\")", file.c_str());
    VmSetLanguage(language);
    return 1;
}

void COutils::MetAJourAutoformation(CCmdUI& state) {
    std::vector<LigneAutoformation> lines = Autoformations();
    const std::string folder = Dossier("Self-training");
    // The popup is made anew each time it opens, when its first item is asked for.
    if (state.m_hMenu && state.m_nIndex == 0) {
        while (GetMenuItemCount(state.m_hMenu) > 0)
            DeleteMenu(state.m_hMenu, 0, MF_BYPOSITION);
        for (size_t i = 0; i < lines.size(); ++i) {
            bool present = XIsFile((folder + lines[i].path).c_str()) != 0;
            AppendMenuA(state.m_hMenu, MF_STRING | (present ? 0 : MF_GRAYED),
                        kPremierAutoformation + static_cast<UINT>(i), lines[i].label.c_str());
        }
    }
    // An id below the range wraps to a large unsigned index and is disabled, as is any entry past
    // the end of the list.
    size_t index = state.m_nID - kPremierAutoformation;
    state.Enable(index < lines.size() && XIsFile((folder + lines[index].path).c_str()));
}

void COutils::LanceAutoformation(UINT command) {
    std::vector<LigneAutoformation> lines = Autoformations();
    // The list is parsed again, so a command whose entry no longer exists or whose file is missing
    // does nothing.
    size_t index = command - kPremierAutoformation;
    if (index >= lines.size())
        return;
    const LigneAutoformation& line = lines[index];
    std::string path = Dossier("Self-training") + line.path;
    if (!XIsFile(path.c_str()))
        return;
    CXString message;
    const char* label = line.label.c_str();
    DWORD_PTR inserts[] = {reinterpret_cast<DWORD_PTR>(label)};
    // The label is the only insert of the formatted message.
    LoadFormattedTextArray(IDS_EXEMPLE_AUTOFORMATION, message, inserts);
    if (m_message)
        m_message(message.Text(), MB_OK | MB_ICONINFORMATION);
    else
        MessageBoxA(Principale(), message.Text(), "Quarvel", MB_OK | MB_ICONINFORMATION);
    // A kind starting with P or p is opened as a document through the host. Anything else,
    // including an empty kind, starts the file itself, quoted, with its own folder as working
    // folder.
    if (!line.kind.empty() && (line.kind[0] == 'P' || line.kind[0] == 'p')) {
        OuvreDocument(path.c_str());
        return;
    }
    std::string folder = path.substr(0, path.find_last_of('\\'));
    m_launcher->Demarre("\"" + path + "\"", folder.c_str());
}
