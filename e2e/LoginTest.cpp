// The first start of a developer: the start-up assistant, the login without window, a refused password.
#include <gtest/gtest.h>

#include <shlwapi.h>

#include <string>

#include "Driver.h"
#include "ScreenShot.h"

namespace {

const char kProgram[] = QUARVEL_PROGRAM_DIR "\\Quarvel8.exe";

// The assistant's window and the control of one of its elements, once it is there.
struct Assistant {
    HWND window = nullptr;
    // The element is looked up again on each call, with nothing cached, so a control that exists
    // only on a later plane is found once that plane shows.
    HWND Element(const char* name) const { return FindElement(window, name); }
};

bool Shown(HWND control) {
    // A missing element counts as not shown rather than being passed on, so WaitUntil keeps
    // polling until the control both exists and is visible.
    return control && IsWindowVisible(control);
}

class Login : public ::testing::Test {
  protected:
    // The assistant appears at a /NOSPLASH start only when no settings are left, so FirstStart
    // depends on this cleaning.
    void SetUp() override { CleanSettings(QUARVEL_PROGRAM_DIR); }
    void TearDown() override {
        // The process is released before the settings are cleaned, so nothing the shell writes
        // while closing outlives the test.
        Release(shell_);
        CleanSettings(QUARVEL_PROGRAM_DIR);
    }

    // Goes through the assistant of a first start with this name and these passwords.
    void FirstStart(const char* name, const char* password, const char* confirmation, std::string* boxText) {
        // Each step waits for an element of the next plane to become visible before typing or
        // clicking. An ASSERT here only leaves this helper, so callers check HasFatalFailure. A
        // non-null boxText means the confirmation is expected to be refused: the box text is
        // stored, the box is dismissed, and the confirmation is retyped with the password before
        // going on.
        ASSERT_TRUE(StartProgram(kProgram, "/NOSPLASH", shell_));
        Assistant assistant;
        assistant.window = WaitForWindow(shell_.process.dwProcessId, "Assistant de d\xE9marrage", 60000);
        ASSERT_NE(assistant.window, nullptr) << "a first start shows the start-up assistant";
        // A timeout of 0 checks once without waiting: the main window must not exist while the
        // assistant is open.
        EXPECT_EQ(WaitForClass(shell_.process.dwProcessId, "Quarvel 8", 0), nullptr) << "no main window before";

        EXPECT_TRUE(Shown(assistant.Element("TITRE1")));
        Click(assistant.Element("SUIVANT"));
        ASSERT_TRUE(WaitUntil([&] { return Shown(assistant.Element("RESOLUTION")); })) << "plane 2";
        char resolution[64] = "";
        GetWindowTextA(assistant.Element("RESOLUTION"), resolution, sizeof resolution);
        // The plane shows the screen size as width, "x", then height; for example, a 1280 by 1024
        // screen gives "1280x1024".
        EXPECT_EQ(std::string(resolution),
                  std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" + std::to_string(GetSystemMetrics(SM_CYSCREEN)));
        Click(assistant.Element("SUIVANT"));
        ASSERT_TRUE(WaitUntil([&] { return Shown(assistant.Element("INITIALE")); })) << "plane 3";
        TypeText(assistant.Element("INITIALE"), name);
        TypeText(assistant.Element("PASSE"), password);
        TypeText(assistant.Element("CONFIRME"), confirmation);
        Click(assistant.Element("SUIVANT"));
        if (boxText) {
            // "#32770" is the system dialog class, which message boxes also use.
            HWND box = WaitForClass(shell_.process.dwProcessId, "#32770", 20000);
            ASSERT_NE(box, nullptr) << "a confirmation that differs is refused with a message";
            *boxText = MessageBoxText(box);
            // Posting IDOK closes the box as its OK button would, without this thread blocking on
            // the shell.
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
            EXPECT_TRUE(Shown(assistant.Element("CONFIRME"))) << "the assistant stays on plane 3";
            TypeText(assistant.Element("CONFIRME"), password);
            Click(assistant.Element("SUIVANT"));
        }
        // Plane 20 is reached straight from plane 3, whether the retry branch ran or not.
        ASSERT_TRUE(WaitUntil([&] { return Shown(assistant.Element("TITRE20")); })) << "plane 20";
        Click(assistant.Element("TERMINER"));
        main_ = WaitForClass(shell_.process.dwProcessId, "Quarvel 8", 60000);
        ASSERT_NE(main_, nullptr) << "the main window follows the assistant";
    }

    void CloseShell() {
        RequestClose(main_);
        // The preset 1 makes a failed wait also fail the exit-code check, since only a real exit
        // can change it to 0.
        DWORD exitCode = 1;
        EXPECT_TRUE(WaitForExit(shell_, 30000, exitCode));
        EXPECT_EQ(exitCode, 0u);
        // Releasing here lets the next StartProgram reuse shell_ within the same test.
        Release(shell_);
    }

    DrivenProgram shell_;
    // Set by FirstStart or by a test directly; CloseShell asks this window to close.
    HWND main_ = nullptr;
};

TEST_F(Login, FirstStartAssistantThenLoginWithoutWindowThenAWrongPassword) {
    std::string refused;
    // "autre" differs from "s3cret", so FirstStart takes its refused-confirmation branch.
    FirstStart("Claire", "s3cret", "autre", &refused);
    EXPECT_EQ(refused, "Erreur dans la confirmation du mot de passe");
    // Needed because a fatal failure inside FirstStart returned only from the helper, leaving
    // main_ unset.
    if (HasFatalFailure())
        return;

    // The menu bar with the components' menus (Wine keeps menus inside their process: look at the picture).
    SaveScreen("e2e-first-start.bmp");

    // What a first start leaves for this user.
    EXPECT_EQ(RegistryText("Common", "NomUser"), "Claire");
    EXPECT_EQ(RegistryNumber("Quarvel\\Claire\\Desktop", "Height"), 9);
    EXPECT_EQ(RegistryNumber("Quarvel\\Claire\\Desktop", "HeightVisible"), 150);
    EXPECT_EQ(RegistryNumber("Quarvel\\Claire\\Desktop", "Hide"), 0);
    EXPECT_EQ(RegistryNumber("Quarvel\\Claire\\Treeview", "FLOTTANTE"), 0);
    EXPECT_EQ(RegistryNumber("Quarvel\\Claire\\Treeview", "VISIBLE"), 1);
    // Counter is 1 here, becomes 2 after the second login, and a refused password must leave it at
    // 2.
    EXPECT_EQ(RegistryNumber("Quarvel\\Claire\\Envir", "Counter"), 1);
    // For example, a 1920 by 1080 screen gives "1920-1080-110.reg".
    std::string config = std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "-" +
                         std::to_string(GetSystemMetrics(SM_CYSCREEN)) + "-110.reg";
    EXPECT_EQ(RegistryText("Quarvel\\Claire\\Envir", "Config"), config);
    // "<no value>" is the text the cancel test expects for a name that was never written.
    EXPECT_NE(RegistryText("Common", "EMPLACEMENTGPW"), "<no value>") << "the rights file is known";
    CloseShell();

    // Second start: name and password on the command line, no window asks for them.
    ASSERT_TRUE(StartProgram(kProgram, "/NOSPLASH /NAME=Claire /PASS=s3cret", shell_));
    main_ = WaitForClass(shell_.process.dwProcessId, "Quarvel 8", 60000);
    ASSERT_NE(main_, nullptr);
    EXPECT_EQ(WaitForClass(shell_.process.dwProcessId, "#32770", 0), nullptr) << "no login window";
    EXPECT_EQ(RegistryNumber("Quarvel\\Claire\\Envir", "Counter"), 2);
    CloseShell();

    // A wrong password: the start-up stops, no main window, the process ends by itself.
    ASSERT_TRUE(StartProgram(kProgram, "/NOSPLASH /NAME=Claire /PASS=faux", shell_));
    // The preset 0 makes a wait that times out also fail EXPECT_NE, so only a real non-zero exit
    // passes.
    DWORD exitCode = 0;
    EXPECT_TRUE(WaitForExit(shell_, 60000, exitCode)) << "the shell ends by itself";
    EXPECT_NE(exitCode, 0u);
    EXPECT_EQ(RegistryNumber("Quarvel\\Claire\\Envir", "Counter"), 2) << "nobody logged in";
}

// Whether the window at the centre of this one is this one (or one of its controls): nothing covers it there.
bool Uncovered(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    // WindowFromPoint returns the deepest window at the point, often a control. GA_ROOT maps it
    // back to its top-level window, so a control of the login window counts as uncovered.
    POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    HWND there = WindowFromPoint(centre);
    return there && GetAncestor(there, GA_ROOT) == window;
}

TEST_F(Login, TheLoginWindowIsNotHiddenByTheSplash) {
    FirstStart("Claire", "s3cret", "s3cret", nullptr);
    CloseShell();
    // DEMANDEGPW absent (the login is wanted, the splash goes first) and 1 (the splash stays, below the login).
    for (long ask : {-1L, 1L}) {
        if (ask < 0)
            SHDeleteValueA(HKEY_CURRENT_USER, "SOFTWARE\\Orvane\\Quarvel\\8.0\\Common", "DEMANDEGPW");
        else
            WriteRegistryNumber("Common", "DEMANDEGPW", static_cast<DWORD>(ask));
        ASSERT_TRUE(StartProgram(kProgram, "", shell_));
        HWND login = WaitForWindow(shell_.process.dwProcessId, "Identification", 60000);
        ASSERT_NE(login, nullptr) << ask;
        // The check runs after this pause so that a splash rising late would be caught covering
        // the login.
        Sleep(500);  // Time for the splash to come back on top, were it to.
        SaveScreen(ask < 0 ? "e2e-login-splash-closed.bmp" : "e2e-login-over-splash.bmp");
        EXPECT_TRUE(Uncovered(login)) << ask << ": the login window is covered at its centre";
        // The splash is found by class name among all top-level windows, not only those of this
        // process.
        HWND splash = FindWindowA("QuarvelAccueil", nullptr);
        if (ask < 0) {
            EXPECT_TRUE(splash == nullptr || !IsWindowVisible(splash)) << "the splash is closed";
        } else if (splash) {
            EXPECT_FALSE(GetWindowLongPtrA(splash, GWL_EXSTYLE) & WS_EX_TOPMOST) << "the splash is no longer on top";
        }
        // Cancelling the login must end the process without a main window.
        PostMessageA(login, WM_COMMAND, IDCANCEL, 0);
        DWORD exitCode = 0;
        EXPECT_TRUE(WaitForExit(shell_, 30000, exitCode)) << ask << ": giving up the login ends the start-up";
        // Released inside the loop so the next pass starts the shell afresh in shell_.
        Release(shell_);
    }
}

TEST_F(Login, AnotherUserAtAFirstStartOverAnExistingRightsFileIsToldAndNotLetIn) {
    FirstStart("Claire", "s3cret", "s3cret", nullptr);
    CloseShell();
    // The settings are gone (a new profile of the machine, say) but the rights file of the data folder is kept.
    SHDeleteKeyA(HKEY_CURRENT_USER, "SOFTWARE\\Orvane\\Quarvel\\8.0");
    ASSERT_TRUE(StartProgram(kProgram, "/NOSPLASH", shell_));
    HWND assistant = WaitForWindow(shell_.process.dwProcessId, "Assistant de d\xE9marrage", 60000);
    ASSERT_NE(assistant, nullptr);
    // The assistant must complete with an empty result, so the refusal comes after the assistant,
    // not from it.
    ASSERT_EQ(CompleteAssistant(assistant, "Paul", "p"), "");
    HWND box = WaitForClass(shell_.process.dwProcessId, "#32770", 30000);
    ASSERT_NE(box, nullptr) << "the refusal is said";
    EXPECT_EQ(MessageBoxText(box),
              "Identification refus\xE9"
              "e pour l'utilisateur Paul : il n'est pas connu du "
              "fichier des droits ou son mot de passe est incorrect.");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    DWORD exitCode = 0;
    EXPECT_TRUE(WaitForExit(shell_, 30000, exitCode));
    EXPECT_NE(exitCode, 0u);
    EXPECT_EQ(WaitForClass(0, "Quarvel 8", 0), nullptr) << "no main window";
}

TEST_F(Login, CancellingTheAssistantStopsTheStartUp) {
    ASSERT_TRUE(StartProgram(kProgram, "/NOSPLASH", shell_));
    HWND assistant = WaitForWindow(shell_.process.dwProcessId, "Assistant de d\xE9marrage", 60000);
    ASSERT_NE(assistant, nullptr);
    Click(FindElement(assistant, "ANNULER"));
    DWORD exitCode = 0;
    EXPECT_TRUE(WaitForExit(shell_, 30000, exitCode));
    EXPECT_NE(exitCode, 0u);
    EXPECT_EQ(RegistryText("Common", "NomUser"), "<no value>");
}

TEST_F(Login, WithoutRightsTheAssistantIsNotShown) {
    ASSERT_TRUE(StartProgram(kProgram, "/NOSPLASH /NOGPW", shell_));
    main_ = WaitForClass(shell_.process.dwProcessId, "Quarvel 8", 60000);
    ASSERT_NE(main_, nullptr);
    // A timeout of 0 checks at once, after the main window is already up.
    EXPECT_EQ(WaitForWindow(shell_.process.dwProcessId, "Assistant de d\xE9marrage", 0), nullptr);
    // The projects folder shows its own icon: its desktop.ini, hidden, and the folder marked system.
    const char ini[] = "Q:\\Mes Projets\\desktop.ini";
    // The folder's files may be written after the main window appears, so their presence is
    // awaited before the attributes are read.
    ASSERT_TRUE(WaitUntil([&] { return GetFileAttributesA(ini) != INVALID_FILE_ATTRIBUTES; }));
    DWORD attributes = GetFileAttributesA(ini);
    // Both bits are required; the value is printed to show which one is missing.
    EXPECT_TRUE((attributes & FILE_ATTRIBUTE_HIDDEN) && (attributes & FILE_ATTRIBUTE_SYSTEM)) << attributes;
    EXPECT_NE(GetFileAttributesA("Q:\\Mes Projets\\projets.ico"), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(GetFileAttributesA("Q:\\Mes Projets") & FILE_ATTRIBUTE_SYSTEM);
    CloseShell();
}

// The English resource set, installed beside the program as a translated product does.
class TranslatedEdition : public Login {
  protected:
    void SetUp() override {
        Login::SetUp();
        // The library is taken from the folder of the running test program. find_last_of keeps the
        // backslash, so "X:\tests\run.exe" becomes "X:\tests\". FALSE lets the copy overwrite an
        // existing ZRRES.DLL.
        char self[MAX_PATH] = "";
        GetModuleFileNameA(nullptr, self, sizeof self);
        std::string folder(self);
        folder.resize(folder.find_last_of('\\') + 1);
        ASSERT_TRUE(CopyFileA((folder + "ZRRES-EN.DLL").c_str(), kResources, FALSE));
    }
    void TearDown() override {
        // The shell is released before the copied library is deleted, since a file a running
        // process has loaded cannot be removed on Windows.
        Login::TearDown();
        DeleteFileA(kResources);
        CleanSettings(QUARVEL_PROGRAM_DIR);
    }
    static constexpr const char* kResources = QUARVEL_PROGRAM_DIR "\\ZRRES.DLL";
};

TEST_F(TranslatedEdition, NoticeUntilTicked) {
    ASSERT_TRUE(StartProgram(kProgram, "/NOSPLASH /NOGPW", shell_));
    // The notice's title "Quarvel" is matched here, apart from the "Quarvel 8" class of the main
    // window.
    HWND notice = WaitForWindow(shell_.process.dwProcessId, "Quarvel", 60000);
    ASSERT_NE(notice, nullptr) << "the notice of the translated edition";
    char text[512] = "";
    // The result of WaitUntil is ignored; the text it last read is checked on the next line.
    WaitUntil([&] { return GetWindowTextA(FindElement(notice, "Message_Affiche"), text, sizeof text) > 0; }, 5000);
    EXPECT_NE(std::string(text).find("English edition"), std::string::npos) << text;
    Click(FindElement(notice, "Coche"));
    // OK is clicked only once the box reads as checked, so the ticked state is what OK records.
    ASSERT_TRUE(
        WaitUntil([&] { return SendMessageA(FindElement(notice, "Coche"), BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    Click(FindElement(notice, "OK"));
    main_ = WaitForClass(shell_.process.dwProcessId, "Quarvel 8", 60000);
    ASSERT_NE(main_, nullptr);
    // The tick is kept as XBETAUS = 1, which the second start relies on to skip the notice.
    EXPECT_EQ(RegistryNumber("Common", "XBETAUS"), 1);
    CloseShell();

    // Ticked: not shown again.
    ASSERT_TRUE(StartProgram(kProgram, "/NOSPLASH /NOGPW", shell_));
    main_ = WaitForClass(shell_.process.dwProcessId, "Quarvel 8", 60000);
    ASSERT_NE(main_, nullptr);
    EXPECT_EQ(WaitForWindow(shell_.process.dwProcessId, "Quarvel", 0), nullptr);
    CloseShell();
}

}  // namespace
