// The shell without a user: project lists and pilot scripts on the command line; and the command-line cases a
// developer meets at every start.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "Driver.h"
#include "TempFolder.h"

namespace {

const char kProgram[] = QUARVEL_PROGRAM_DIR "\\Quarvel8.exe";
const char kDemo[] = QUARVEL_PROGRAM_DIR "\\Donnees\\Demo";
// A folder of the product's drive, with a space in its name as users' folders often have.
const char kWork[] = "Q:\\Essais lot";

// True for folders as well as files.
bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Whether a window of the process waits for an answer (a message box or a scripted window).
struct WindowSearch {
    // The process whose windows are examined, and whether one waiting for an answer was met; found
    // only ever goes from false to true.
    DWORD id;
    bool found;
};

// Counts a visible, enabled window of the process whose class is the standard dialog class
// "#32770" or "ZRVMFenetre"; any other window is ignored. Returns TRUE every time, so EnumWindows
// visits every top-level window.
BOOL CALLBACK MatchWaitingWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->id && IsWindowVisible(window) && IsWindowEnabled(window)) {
        char name[64] = "";
        GetClassNameA(window, name, sizeof name);
        search->found = search->found || strcmp(name, "#32770") == 0 || strcmp(name, "ZRVMFenetre") == 0;
    }
    return TRUE;
}

bool AnyVisibleWindow(DWORD processId) {
    WindowSearch search = {processId, false};
    EnumWindows(MatchWaitingWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A project of the demo's element files, in its own folder under the work folder.
std::string MakeProject(const std::string& name) {
    // Writes a project file of CRLF lines naming two demo element files by absolute path; "Un"
    // gives Q:\Essais lot\Un\Un.zrp. The folder may already exist: its creation's result is not
    // checked.
    std::string folder = std::string(kWork) + "\\" + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string path = folder + "\\" + name + ".zrp";
    WriteWholeFile(path, "ZRP 1\r\nNom=" + name + "\r\nElement=" + kDemo + "\\FEN_ACCUEIL.ZRW\r\nElement=" + kDemo +
                        "\\ETAT_CLIENTS.ZRE\r\n");
    return path;
}

class Batch : public ::testing::Test {
  protected:
    // Settings cleaned, then the work folder removed and made again, so every test starts from an
    // empty folder.
    void SetUp() override {
        CleanSettings(QUARVEL_PROGRAM_DIR);
        RemoveWork();
        CreateDirectoryA(kWork, nullptr);
    }
    // The shell is released before the folder is removed, and settings are cleaned again so no
    // test leaves them to the next.
    void TearDown() override {
        Release(shell_);
        RemoveWork();
        CleanSettings(QUARVEL_PROGRAM_DIR);
    }
    static void RemoveWork() {
        SHFILEOPSTRUCTA operation = {};
        // SHFileOperationA wants a list ended by two nulls; the zeroed buffer two bytes longer
        // than a path leaves them after the copied folder name. The flags keep the deletion from
        // asking or showing anything.
        char from[MAX_PATH + 2] = {};
        strcpy(from, kWork);
        operation.wFunc = FO_DELETE;
        operation.pFrom = from;
        operation.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
        if (Exists(kWork))
            SHFileOperationA(&operation);
    }
    // Runs the shell with these arguments and waits for it to end by itself; false when it did not.
    bool RunAlone(const std::string& arguments, DWORD& exitCode) {
        if (!StartProgram(kProgram, arguments, shell_))
            return false;
        bool windowSeen = false;
        DWORD start = GetTickCount();
        while (WaitForSingleObject(shell_.process.hProcess, 100) == WAIT_TIMEOUT) {
            windowSeen = windowSeen || AnyVisibleWindow(shell_.process.dwProcessId);
            if (GetTickCount() - start > 90000)
                return false;
        }
        // Recorded as a failure without stopping: the exit code is still returned.
        EXPECT_FALSE(windowSeen) << "a batch run shows no window that waits for an answer";
        return GetExitCodeProcess(shell_.process.hProcess, &exitCode) != FALSE;
    }
    DrivenProgram shell_;
};

TEST_F(Batch, ProjectListBuildsEveryExistingProjectThenEnds) {
    // Names with a space and an apostrophe, which the list and the command line must carry
    // through.
    std::string one = MakeProject("Un"), two = MakeProject("Deux l'autre"), three = MakeProject("Trois");
    std::string list = std::string(kWork) + "\\liste.txt";
    // A project that does not exist sits second in the list, so the run has to go on past it to
    // build the other two.
    WriteWholeFile(list, one + "\r\n" + std::string(kWork) + "\\Absent\\Absent.zrp\r\n" + two + "\r\n" + three + "\r\n");

    DWORD exitCode = 1;
    ASSERT_TRUE(RunAlone("/NOGPW /CREEEXE=\"" + list + "\"", exitCode)) << "the shell did not end by itself";
    EXPECT_EQ(exitCode, 0u);
    for (const std::string& project : {one, two, three}) {
        // Drops ".zrp": "...\Un\Un.zrp" becomes "...\Un\Un", beside which the build's .exe.gen and
        // .log are expected.
        std::string base = project.substr(0, project.size() - 4);
        std::string output = ReadWholeFile(base + ".exe.gen");
        EXPECT_NE(output.find("Type=EXE"), std::string::npos) << base << ": " << output;
        EXPECT_NE(output.find("Erreurs=0"), std::string::npos) << output;
        EXPECT_NE(output.find("FEN_ACCUEIL.ZRW;"), std::string::npos) << output;
        std::string log = ReadWholeFile(base + ".log");
        EXPECT_NE(log.find("Compilation de "), std::string::npos) << base << ": " << log;
        EXPECT_NE(log.find("G\xE9n\xE9ration EXE"), std::string::npos) << log;
    }
    // A skipped project leaves no folder behind.
    EXPECT_FALSE(Exists(std::string(kWork) + "\\Absent")) << "a missing project is skipped";
}

TEST_F(Batch, LibraryAndComponentListsUseTheirAction) {
    std::string project = MakeProject("Bibli");
    std::string list = std::string(kWork) + "\\bibli.txt";
    WriteWholeFile(list, project + "\r\n");
    DWORD exitCode = 1;
    // The library action writes .bibli.gen and no .exe.gen, so the two actions are told apart by
    // their output.
    ASSERT_TRUE(RunAlone("/NOGPW /CREEZRL=\"" + list + "\"", exitCode));
    std::string base = project.substr(0, project.size() - 4);
    EXPECT_NE(ReadWholeFile(base + ".bibli.gen").find("Type=BIBLI"), std::string::npos);
    EXPECT_FALSE(Exists(base + ".exe.gen"));
}

TEST_F(Batch, PilotScriptWithSpacesLabelAndLog) {
    std::string folder = std::string(kWork) + "\\Demo copie";
    CreateDirectoryA(folder.c_str(), nullptr);
    // The demo project copied into a folder with a space in its name; FALSE lets an existing copy
    // be overwritten.
    for (const char* file : {"Demo.zrp", "FEN_ACCUEIL.ZRW", "FEN_CLIENT.ZRW", "ETAT_CLIENTS.ZRE"})
        CopyFileA((std::string(kDemo) + "\\" + file).c_str(), (folder + "\\" + file).c_str(), FALSE);
    std::string script = folder + "\\mon script.txt";
    // Opening Inconnu.zrp comes before the COMPILE label, so a run that starts at the label leaves
    // no trace of it in the log.
    WriteWholeFile(script,
              "#SCRIPT('ZRPRJ','','','')\r\n#LOG()\r\nOuvreProjet('Inconnu.zrp')\r\nCOMPILE:\r\n"
              "OuvreProjet('Demo.zrp')\r\nCompileProjet()\r\nGenereComposant()\r\nFermeProjet()\r\n");
    std::string log = std::string(kWork) + "\\journal.log";

    DWORD exitCode = 1;
    ASSERT_TRUE(StartProgram(kProgram, "/NOGPW /PILOT=\"" + script + "\" /LABEL=COMPILE /LOG=\"" + log + "\"", shell_));
    // A pilot run leaves the shell open once the script has run.
    HWND main = WaitForClass(shell_.process.dwProcessId, "Quarvel 8", 60000);
    ASSERT_NE(main, nullptr);
    DWORD start = GetTickCount();
    // The component's output file is taken as the sign that the script has run; after 30 seconds
    // the shell is closed anyway and the checks below fail.
    while (!Exists(folder + "\\Demo.composant.gen") && GetTickCount() - start < 30000)
        Sleep(100);
    RequestClose(main);
    EXPECT_TRUE(WaitForExit(shell_, 30000, exitCode));
    std::string written = ReadWholeFile(log);
    EXPECT_NE(written.find("Projet ouvert : Demo"), std::string::npos) << written;
    EXPECT_EQ(written.find("Inconnu"), std::string::npos) << "the run starts at the label: " << written;
    EXPECT_NE(ReadWholeFile(folder + "\\Demo.composant.gen").find("Type=COMPOSANT"), std::string::npos);
}

TEST_F(Batch, UnreadableListLeavesTheShellOpen) {
    // The list's folder does not exist; the shell must then stay open, still running 2 seconds
    // after its main window appeared.
    ASSERT_TRUE(StartProgram(kProgram, "/NOGPW /CREEEXE=Q:\\nulle-part\\liste.txt", shell_));
    HWND main = WaitForClass(shell_.process.dwProcessId, "Quarvel 8", 60000);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(WaitForSingleObject(shell_.process.hProcess, 2000), static_cast<DWORD>(WAIT_TIMEOUT));
    RequestClose(main);
    DWORD exitCode = 1;
    EXPECT_TRUE(WaitForExit(shell_, 30000, exitCode));
}

// Quarvel.ini in the Windows folder, where the start-up trace writes its last step.
std::string TraceFile() {
    char windows[MAX_PATH] = "";
    GetWindowsDirectoryA(windows, sizeof windows);
    return std::string(windows) + "\\Quarvel.ini";
}

std::string TraceStep() {
    char step[16] = "";
    // Empty when the key or the file is absent, which atoi then reads as step 0.
    GetPrivateProfileStringA("QUARVEL8", "TRACELANCEMENT", "", step, sizeof step, TraceFile().c_str());
    return step;
}

class CommandLine : public Batch {};

TEST_F(CommandLine, TracingOnlyWithTheSwitchAlone) {
    // Alone, it writes the steps; the start-up is without rights file, so the assistant asks: cancel it there.
    DeleteFileA(TraceFile().c_str());
    ASSERT_TRUE(StartProgram(kProgram, "/TRACELANCEMENT", shell_));
    HWND assistant = WaitForWindow(shell_.process.dwProcessId, "Assistant de d\xE9marrage", 60000);
    ASSERT_NE(assistant, nullptr);
    // The components were initialised (steps 60 and on), the login not passed (52).
    int step = atoi(TraceStep().c_str());
    EXPECT_TRUE(step >= 60 && step < 100) << "last step " << step;
    Click(FindElement(assistant, "ANNULER"));
    DWORD exitCode = 0;
    EXPECT_TRUE(WaitForExit(shell_, 30000, exitCode));
    // Released before shell_ is started again.
    Release(shell_);

    // With another option it does not.
    DeleteFileA(TraceFile().c_str());
    ASSERT_TRUE(StartProgram(kProgram, "/TRACELANCEMENT /NOGPW", shell_));
    HWND main = WaitForClass(shell_.process.dwProcessId, "Quarvel 8", 60000);
    ASSERT_NE(main, nullptr);
    // With another option no trace file is written at all.
    EXPECT_FALSE(Exists(TraceFile()));
    RequestClose(main);
    EXPECT_TRUE(WaitForExit(shell_, 30000, exitCode));
}

// The splash screen is a popup of the shell's own class; it lives a fraction of a second, so the driver looks for
// it as often as it can.
bool SplashSeen(const DrivenProgram& shell, HWND* main) {
    // FindWindowA searches every process, so only a splash owned by this shell counts. Sleep(0)
    // only gives up the time slice; the main window is looked for every 64th round with no
    // waiting, and the loop ends when it is found or after 60 seconds.
    bool seen = false;
    DWORD start = GetTickCount();
    for (int round = 0; !*main && GetTickCount() - start < 60000; ++round) {
        HWND splash = FindWindowA("QuarvelAccueil", nullptr);
        DWORD owner = 0;
        if (splash)
            GetWindowThreadProcessId(splash, &owner);
        seen = seen || (splash && owner == shell.process.dwProcessId);
        if (round % 64 == 0)
            *main = WaitForClass(shell.process.dwProcessId, "Quarvel 8", 0);
        Sleep(0);
    }
    return seen;
}

TEST_F(CommandLine, SplashSwitchForms) {
    const struct {
        const char* option;
        bool splash;
    } cases[] = {{"/NOSPLASH-", true}, {"/NOSPLASH", false}, {"/NOSPLASH+", false}};
    for (const auto& c : cases) {
        // Each case starts from clean settings, so none depends on what the case before saved.
        CleanSettings(QUARVEL_PROGRAM_DIR);
        ASSERT_TRUE(StartProgram(kProgram, std::string(c.option) + " /NOGPW", shell_));
        HWND main = nullptr;
        EXPECT_EQ(SplashSeen(shell_, &main), c.splash) << c.option;
        ASSERT_NE(main, nullptr) << c.option;
        RequestClose(main);
        DWORD exitCode = 1;
        EXPECT_TRUE(WaitForExit(shell_, 30000, exitCode)) << c.option;
        EXPECT_EQ(exitCode, 0u) << c.option;
        // Released before the next case starts the shell again.
        Release(shell_);
    }
}

TEST_F(CommandLine, ADocumentThatDoesNotOpenFallsBackToTheLastProject) {
    // The last project of the anonymous user (the session without rights).
    std::string project = MakeProject("Dernier");
    // The project is recorded as the last one, and the document passed on the command line does
    // not exist.
    WriteRegistryText("Common", "LastPrj", project.c_str());
    std::string log = std::string(kWork) + "\\Dernier\\Dernier.log";
    ASSERT_TRUE(StartProgram(kProgram, "/NOGPW Q:\\rien\\inconnu.xyz", shell_));
    HWND main = WaitForClass(shell_.process.dwProcessId, "Quarvel 8", 60000);
    ASSERT_NE(main, nullptr);
    DWORD start = GetTickCount();
    bool reopened = false;
    // The caption is checked every 100 ms for up to 20 seconds for the reopened project's name.
    while (!reopened && GetTickCount() - start < 20000) {
        reopened = WindowTitle(main).find("Dernier") != std::string::npos;
        Sleep(100);
    }
    EXPECT_TRUE(reopened) << "caption: " << WindowTitle(main);
    RequestClose(main);
    DWORD exitCode = 1;
    EXPECT_TRUE(WaitForExit(shell_, 30000, exitCode));
    EXPECT_EQ(exitCode, 0u);
}

}  // namespace
