// The tools' commands as a user chooses them: the command lines built for each companion program (French and
// international editions, with a project and an analysis), the help calls, the web pages, the self-training popup
// made anew and its items run, the explorer on the project's folder; then the real stand-in started in a folder
// with blanks, and ZRInst waited for while the shell paints but takes no input, a quit ending the wait.
#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <string>
#include <vector>

#include "CleRegistre.h"
#include "ComponentInterface.h"
#include "Outils.h"
#include "ScopedSettings.h"
#include "TempFolder.h"
#include "resource.h"

namespace {

const std::string kProgramDir = QUARVEL_PROGRAM_DIR;

// Records the command lines, folders and shell verbs instead of starting anything, and reports
// success for each.
struct Lanceur : CLanceurOutils {
    bool Demarre(const std::string& line, const char* folder) override {
        started.push_back(line);
        // A null folder is recorded as an empty string, so the two vectors stay the same length.
        folders.push_back(folder ? folder : "");
        return true;
    }
    bool Ouvre(HWND, const char* verb, const std::string& target) override {
        // Recorded as verb, one space, then the target, so an empty target leaves a trailing
        // space.
        opened.push_back(std::string(verb) + " " + target);
        return true;
    }
    std::vector<std::string> started, folders, opened;
};

struct Projets : IServiceProjet {
    int Version() override { return 5; }
    int RouvreDernierProjet() override { return 0; }
    void DefinitNbEltMax(int) override {}
    int PeutFermer() override { return 1; }
    void FermeTout() override {}
    // The three paths come from the fields a test sets; empty fields mean no project, no analysis
    // and no folder.
    int CheminProjet(char* out, int size) override { return Copy(path, out, size); }
    int FichierAnalyse(char* out, int size) override { return Copy(analysis, out, size); }
    int DossierProjet(char* out, int size) override { return Copy(folder, out, size); }
    // lstrcpynA copies at most size - 1 characters plus the terminator; the return value is the
    // full text length even when the copy is cut short.
    static int Copy(const std::string& text, char* out, int size) {
        lstrcpynA(out, text.c_str(), size);
        return static_cast<int>(text.size());
    }
    std::string path, analysis, folder;
};

// Each display call is recorded as a string of its arguments so a test can compare the exact call
// made.
struct Aide : IServiceAide {
    void NotifieCommande(UINT) override {}
    int Actif() override { return 0; }
    void DefinitActif(int) override {}
    int AfficheMessage(HWND, const char*, const char*, UINT) override { return IDOK; }
    int AfficheSujet(const char*) override { return 1; }
    int AfficheGuide(int part) override { return Note("guide " + std::to_string(part)); }
    int AffichePage(int book, int chapter, int kind) override {
        return Note("page " + std::to_string(book) + " " + std::to_string(chapter) + " " + std::to_string(kind));
    }
    int AfficheRaccourcis(int book, int chapter, int kind) override {
        return Note("raccourcis " + std::to_string(book) + " " + std::to_string(chapter) + " " + std::to_string(kind));
    }
    void Signale(const char*, int) override {}
    // Records the call and returns 1.
    int Note(const std::string& call) {
        calls.push_back(call);
        return 1;
    }
    std::vector<std::string> calls;
};

// Stands in for the shell: language, edition, services and the main window come from fields a test
// sets, and opened documents are recorded.
class Outils : public COutils {
  public:
    explicit Outils(CLanceurOutils* launcher) : COutils(nullptr, launcher) {
        // Messages go to the vector instead of a message box, and each is answered with IDOK.
        DefinitMessage([this](const char* text, UINT) {
            messages.push_back(text);
            return IDOK;
        });
    }
    std::string Langue() override { return code; }
    int Edition() override { return edition; }
    // Service number 2 gives the project service and number 12 the help service, each only once a
    // test has set it; any other number, or an unset field, gives null.
    void* Service(int number) override {
        if (number == 2 && project)
            return static_cast<IServiceProjet*>(project);
        if (number == 12 && help)
            return static_cast<IServiceAide*>(help);
        return nullptr;
    }
    int OuvreDocument(const char* path) override {
        documents.push_back(path);
        return 1;
    }
    HWND Principale() const override { return main; }
    // Routes a command through the class's command map, as a menu choice would; the result says
    // whether a handler took it.
    bool Run(UINT command) { return OnCmdMsg(command, CN_COMMAND, nullptr); }

    std::string code = "FR";
    int edition = 0;
    Projets* project = nullptr;
    Aide* help = nullptr;
    HWND main = nullptr;
    std::vector<std::string> messages, documents;
};

class Tools : public ::testing::Test {
  protected:
    void SetUp() override {
        // The program folder's name has a blank, so every command line must quote the path.
        program_ = folder_ / "Mes outils";
        CreateDirectoryA(program_.c_str(), nullptr);
        // COutils finds its program folder from this "Program" value under "Folders"; settings_
        // holds the settings used for the test.
        EcritChaineCommun("Program", program_.c_str(), "Folders");
    }
    ScopedSettings settings_;
    TempFolder folder_;
    std::string program_;
    Lanceur launcher_;
};

TEST_F(Tools, CommandLinesOfTheCompanionPrograms) {
    Outils tools(&launcher_);
    Projets project;
    tools.project = &project;
    // Each expected line starts with an opening quote and the program folder followed by a
    // backslash.
    const std::string q = "\"" + program_ + "\\";
    const struct {
        UINT command;
        const char* code;
        int edition;
        const char* international;  // A program put in the tool folder first, or null.
        std::string line;
    } cases[] = {
        {IDM_OUTIL_ZROPTIMISEUR, "FR", 0, nullptr, q + "ZROPTIMISEUR.EXE\" /FR"},
        {IDM_OUTIL_ZROPTIMISEUR, "US", 1, nullptr, q + "ZROPTIMISEUR.EXE\" /US"},
        {IDM_OUTIL_ZROPTIMISEUR, "US", 1, "ZROPTIMIZER.EXE", q + "ZROPTIMIZER.EXE\" /US"},
        {IDM_OUTIL_ZROPTIMISEUR, "FR", 0, "ZROPTIMIZER.EXE", q + "ZROPTIMISEUR.EXE\" /FR"},
        {IDM_OUTIL_ZRJOURNAL, "US", 1, "ZRLOG.EXE", q + "ZRLOG.EXE\" /US"},
        {IDM_OUTIL_ZRDETOURE, "US", 1, "ZRCLIP.EXE", q + "ZRCLIP.EXE\" /US"},
        {IDM_OUTIL_ZRZIP, "FR", 0, nullptr, q + "ZRZIP.EXE\" /FR"},
        {IDM_OUTIL_ZRSQL, "FR", 0, nullptr, q + "ZRSQL.EXE\" /FR"},
        {IDM_OUTIL_ZRTEST, "FR", 0, nullptr, q + "ZRTEST.EXE\" /FR"},
        {IDM_OUTIL_ZRTRANS, "FR", 0, nullptr, q + "ZRTRANS.EXE\" /FR"},
        {IDM_OUTIL_ZRREPLIC, "FR", 0, nullptr, q + "ZRREPLIC.EXE\" /FR"},
        {IDM_OUTIL_ZRXVIEW, "FR", 0, nullptr, q + "ZRXVIEW.EXE\""},
        {IDM_OUTIL_SUPPORT, "FR", 0, nullptr, q + "REQUETEAUST.EXE\" /FR"},
        {IDM_OUTIL_SUPPORT, "US", 1, nullptr, q + "TECHSUPPORTREQUEST.EXE\" /US"},
        {IDM_OUTIL_ZROUTIL, "FR", 0, nullptr, q + "ZROutil.exe\" /FR"},
        {IDM_OUTIL_ZRMAP, "FR", 0, nullptr, q + "ZRMap.exe\" /FR"},
    };
    // The international name is taken only in the US edition when that file exists: with it
    // present, the French edition still starts ZROPTIMISEUR.EXE.
    for (const auto& c : cases) {
        if (c.international)
            WriteWholeFile(program_ + "\\" + c.international, "MZ");
        tools.code = c.code;
        tools.edition = c.edition;
        ASSERT_TRUE(tools.Run(c.command)) << c.command;
        ASSERT_FALSE(launcher_.started.empty());
        EXPECT_EQ(launcher_.started.back(), c.line) << c.command;
        if (c.international)
            DeleteFileA((program_ + "\\" + c.international).c_str());
    }
    // The analysis file of the open project goes to ZROutil and ZRMap.
    project.analysis = "C:\\Projets\\Demo\\Demo.zra";
    tools.code = "FR";
    tools.edition = 0;
    tools.Run(IDM_OUTIL_ZROUTIL);
    // With an analysis file the project's path is appended in quotes after /ZRD=.
    EXPECT_EQ(launcher_.started.back(), q + "ZROutil.exe\" /FR /ZRD=\"C:\\Projets\\Demo\\Demo.zra\"");
    tools.Run(IDM_OUTIL_ZRMAP);
    EXPECT_EQ(launcher_.started.back(), q + "ZRMap.exe\" /FR /ZRD=\"C:\\Projets\\Demo\\Demo.zra\"");

    // ZRInt: only the one found at start-up, by its full path.
    CCmdUI state;
    state.m_nID = IDM_OUTIL_ZRINT;
    // The update is handled and disables the item while no ZRInt path is known.
    ASSERT_TRUE(tools.OnCmdMsg(IDM_OUTIL_ZRINT, CN_UPDATE_COMMAND_UI, &state));
    EXPECT_FALSE(state.m_bEnabled);
    size_t count = launcher_.started.size();
    tools.Run(IDM_OUTIL_ZRINT);
    EXPECT_EQ(launcher_.started.size(), count) << "nothing found, nothing started";
    tools.DefinitTraducteurDll("C:\\Outils ZR\\ZRINT.EXE");
    tools.OnCmdMsg(IDM_OUTIL_ZRINT, CN_UPDATE_COMMAND_UI, &state);
    EXPECT_TRUE(state.m_bEnabled);
    tools.Run(IDM_OUTIL_ZRINT);
    // The known path is used as it is, quoted, outside the program folder, with /FR /ZR.
    EXPECT_EQ(launcher_.started.back(), "\"C:\\Outils ZR\\ZRINT.EXE\" /FR /ZR");
}

TEST_F(Tools, HelpWebPagesAndExplorer) {
    Outils tools(&launcher_);
    // Without a help service the help commands do nothing.
    EXPECT_TRUE(tools.Run(IDM_AIDE_GUIDE));
    Aide help;
    tools.help = &help;
    const struct {
        UINT command;
        int edition;
        const char* call;
    } cases[] = {
        {IDM_AIDE_GUIDE, 0, "guide 0"},
        {IDM_AIDE_INDEX, 0, "page 1 0 1"},
        {IDM_AIDE_RECHERCHE, 0, "page 1 0 2"},
        {IDM_AIDE_SOMMAIRE, 0, "page 1 0 0"},
        {IDM_AIDE_SOMMAIRE2, 0, "page 1 0 0"},
        {IDM_AIDE_SUPPORT, 0, "page 18 0 1"},
        {IDM_TOOLS_MSG, 0, "page 17 0 1"},
        {IDM_TOOLS_MSG, 1, "page 19 0 1"},
        {IDM_AIDE_ZRINT, 0, "page 20 0 1"},
        {IDM_AIDE_ZRINT, 1, "page 21 0 1"},
        {IDM_AIDE_RACCOURCIS, 0, "raccourcis 1 0 10"},
    };
    // Each command must end with exactly the recorded call; the edition alone changes which page
    // is shown.
    for (const auto& c : cases) {
        tools.edition = c.edition;
        tools.Run(c.command);
        ASSERT_FALSE(help.calls.empty());
        EXPECT_EQ(help.calls.back(), c.call) << c.command;
    }
    // One call per case, so no command made a second help call.
    EXPECT_EQ(help.calls.size(), sizeof cases / sizeof cases[0]);

    tools.edition = 0;
    // The web pages go through the launcher's open verb; the page depends on the edition and the
    // language code.
    tools.Run(IDM_WEB_ACCUEIL);
    tools.Run(IDM_WEB_NEWS);
    tools.edition = 1;
    tools.code = "US";
    tools.Run(IDM_WEB_FAQ);
    tools.Run(IDM_WEB_NEWS);
    EXPECT_EQ(launcher_.opened,
              (std::vector<std::string>{
                  "open https://www.orvane.example/fr/", "open https://news.orvane.example/quarvelfr",
                  "open https://www.quarvel.example/faq/", "open https://news.orvane.example/quarvelus"}));

    // The explorer on the project's folder, or on its own default one without a project.
    tools.Run(IDM_EXPLORE_PROJET);
    EXPECT_EQ(launcher_.opened.back(), "explore ");
    Projets project;
    project.folder = "C:\\Mes Projets\\Demo";
    tools.project = &project;
    // With a project its folder is the explorer's target, blanks kept without quotes.
    tools.Run(IDM_EXPLORE_PROJET);
    EXPECT_EQ(launcher_.opened.back(), "explore C:\\Mes Projets\\Demo");
}

// The popup is rebuilt from the list each time it opens, items grayed when their file is missing; an item runs a
// program in its own folder or opens a project, after the message that names the example.
TEST_F(Tools, SelfTrainingPopup) {
    const std::string training = folder_ / "Autoformation";
    // The self-training folder is read from this setting; only the first example's program and one
    // project are created in it.
    EcritChaineCommun("Self-training", training.c_str(), "Folders");
    SHCreateDirectoryExA(nullptr, (training + "\\Executables\\Premiers pas").c_str(), nullptr);
    SHCreateDirectoryExA(nullptr, (training + "\\Projets\\Demo").c_str(), nullptr);
    WriteWholeFile(training + "\\Executables\\Premiers pas\\Premiers pas.exe", "MZ");
    WriteWholeFile(training + "\\Projets\\Demo\\Demo.zrp", "ZRP 1\r\n");
    Outils tools(&launcher_);

    // The popup starts with a placeholder item of the first self-training ID and an unrelated
    // item; the update replaces both.
    HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING, IDM_AUTOFORMATION_PREMIER, "ancien");
    AppendMenuA(popup, MF_STRING, 40000, "autre");
    // As the frame updates a popup that opens: each item in turn, the count read again after each.
    for (int pass = 0; pass < 2; ++pass) {
        // The count is read again on each turn because the update replaces items in the middle of
        // the loop.
        for (int i = 0; i < GetMenuItemCount(popup); ++i) {
            CCmdUI state;
            state.m_nID = GetMenuItemID(popup, i);
            state.m_hMenu = popup;
            state.m_nIndex = static_cast<UINT>(i);
            // Only a handled update is applied to the menu.
            if (tools.OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state))
                state.Apply();
        }
        ASSERT_EQ(GetMenuItemCount(popup), 14) << "pass " << pass;
    }
    char label[64];
    GetMenuStringA(popup, 1, label, sizeof label, MF_BYPOSITION);
    // Item 1 is labelled with the name of the program's folder.
    EXPECT_STREQ(label, "Premiers pas");
    for (int i = 0; i < 14; ++i) {
        // IDs run without a gap from the first self-training ID.
        EXPECT_EQ(GetMenuItemID(popup, i), static_cast<UINT>(IDM_AUTOFORMATION_PREMIER + i));
        bool grayed = GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED;
        // Only items 1 and 2 are enabled: the program and the project whose files were created.
        EXPECT_EQ(grayed, i != 1 && i != 2) << i;
    }
    DestroyMenu(popup);

    // A grayed item's command starts nothing and shows no message.
    tools.Run(IDM_AUTOFORMATION_PREMIER);  // Missing: nothing.
    EXPECT_TRUE(launcher_.started.empty());
    EXPECT_TRUE(tools.messages.empty());
    tools.Run(IDM_AUTOFORMATION_PREMIER + 1);
    ASSERT_EQ(launcher_.started.size(), 1u);
    // The program is started by its quoted path, in its own folder, after a message whose text
    // starts with the example's name.
    EXPECT_EQ(launcher_.started[0], "\"" + training + "\\Executables\\Premiers pas\\Premiers pas.exe\"");
    EXPECT_EQ(launcher_.folders[0], training + "\\Executables\\Premiers pas");
    ASSERT_EQ(tools.messages.size(), 1u);
    EXPECT_EQ(tools.messages[0].find("Exemple 'Premiers pas'"), 0u) << tools.messages[0];
    tools.Run(IDM_AUTOFORMATION_PREMIER + 2);
    // The project item opens the project as a document and starts nothing.
    EXPECT_EQ(tools.documents, std::vector<std::string>{training + "\\Projets\\Demo\\Demo.zrp"});
    EXPECT_EQ(launcher_.started.size(), 1u);
}

BOOL CALLBACK CloseCompanion(HWND window, LPARAM) {
    char name[64];
    if (GetClassNameA(window, name, sizeof name) && strcmp(name, "QuarvelOutilCompagnon") == 0)
        PostMessageA(window, WM_CLOSE, 0, 0);
    return TRUE;
}

// The real stand-in, from the installation, under a folder with blanks: it says what it was given in its log.
class RealTools : public Tools {
  protected:
    void SetUp() override {
        Tools::SetUp();
        log_ = folder_ / "outils.log";
        SetEnvironmentVariableA("QUARVEL_OUTILS_LOG", log_.c_str());
        for (const char* name : {"ZROPTIMISEUR.EXE", "ZRINST.EXE"})
            CopyFileA((kProgramDir + "\\" + name).c_str(), (program_ + "\\" + name).c_str(), FALSE);
    }
    void TearDown() override {
        SetEnvironmentVariableA("QUARVEL_OUTILS_LOG", nullptr);
        // Every stand-in still open is closed.
        EnumWindows(CloseCompanion, 0);
        Sleep(300);
    }
    std::string Log() {
        // Polls up to 100 times, 50 ms apart, about five seconds, until the file reads as
        // something other than "<missing>".
        for (int i = 0; i < 100; ++i) {
            std::string text = ReadWholeFile(log_);
            if (text != "<missing>")
                return text;
            Sleep(50);
        }
        return "<missing>";
    }
    std::string log_;
};

TEST_F(RealTools, StartedInAFolderWithBlanks) {
    // With no launcher given, COutils starts the program itself.
    COutils tools(nullptr);
    ASSERT_TRUE(tools.OnCmdMsg(IDM_OUTIL_ZROPTIMISEUR, CN_COMMAND, nullptr));
    std::string log = Log();
    // The log starts with the program's name, a tab, the arguments and another tab.
    EXPECT_EQ(log.find("ZROPTIMISEUR.EXE\t/FR\t"), 0u) << log;
}

struct Fenetres {
    // Counts commands, paints and the test's own message in static counters.
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_COMMAND)
            ++commands;
        if (message == WM_PAINT) {
            ++paints;
            // Validating the window ends the paint, so WM_PAINT is not sent again at once.
            ValidateRect(window, nullptr);
            return 0;
        }
        if (message == WM_USER + 1)
            ++others;
        return DefWindowProcA(window, message, wParam, lParam);
    }
    static int commands, paints, others;
};
// Static counters, zero before the first test.
int Fenetres::commands, Fenetres::paints, Fenetres::others;

TEST_F(RealTools, InstallerWaitedForWhileTheShellPaintsButTakesNoInput) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = Fenetres::Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "FenetreOutilsEssai";
    RegisterClassA(&windowClass);
    // Two windows of the same class: the visible shell and another, hidden one.
    HWND main = CreateWindowA("FenetreOutilsEssai", "principale", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                              nullptr, nullptr, nullptr, nullptr);
    HWND other =
        CreateWindowA("FenetreOutilsEssai", "autre", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    // A null launcher makes LanceEtAttend start the real program.
    Outils tools(nullptr);
    tools.main = main;
    MSG message;
    // Clears the messages left from creating the windows before the counters are reset.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
    Fenetres::commands = Fenetres::paints = Fenetres::others = 0;

    // The shell's posted command must be dropped, the other window's message served and the
    // pending paint done while the program runs.
    PostMessageA(main, WM_COMMAND, 1, 0);
    PostMessageA(other, WM_USER + 1, 0, 0);
    InvalidateRect(main, nullptr, TRUE);
    // Returns 1 once the started program has been waited for.
    EXPECT_EQ(tools.LanceEtAttend("ZRINST.EXE", "/FR /FIN=1500"), 1);
    EXPECT_EQ(Fenetres::commands, 0) << "the shell's own input is dropped";
    EXPECT_GE(Fenetres::paints, 1) << "the shell repaints";
    EXPECT_EQ(Fenetres::others, 1) << "other windows are served";
    EXPECT_EQ(Log().find("ZRINST.EXE\t/FR /FIN=1500\t"), 0u) << Log();

    // A quit ends the wait, while the program still runs, and stays for the shell's own loop.
    PostQuitMessage(3);
    EXPECT_EQ(tools.LanceEtAttend("ZRINST.EXE", "/FR /FIN=5000"), 1);
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 3u);
    HWND running = nullptr;
    // Polls up to 60 times, 50 ms apart, for the installer's window, which shows it was still
    // running.
    for (int i = 0; i < 60 && !running; ++i, Sleep(50))
        running = FindWindowA("QuarvelOutilCompagnon", "ZRINST.EXE");
    EXPECT_NE(running, nullptr) << "the installer was not waited for";

    // A program that is not there returns 0.
    EXPECT_EQ(tools.LanceEtAttend("ABSENT.EXE", ""), 0);
    DestroyWindow(main);
    DestroyWindow(other);
}

}  // namespace
