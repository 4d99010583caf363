// The shell as a user starts it: its main window appears with its title, and closing it ends the process with 0.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "Driver.h"

namespace {

const char kProgram[] = QUARVEL_PROGRAM_DIR "\\Quarvel8.exe";

// Each start from a first start, and nothing of it left for whoever starts the shell next.
class ShellStart : public ::testing::Test {
  protected:
    void SetUp() override { CleanSettings(QUARVEL_PROGRAM_DIR); }
    void TearDown() override { CleanSettings(QUARVEL_PROGRAM_DIR); }
};

TEST_F(ShellStart, ShowsMainWindowAndExitsCleanlyOnClose) {
    DrivenProgram shell;
    ASSERT_TRUE(StartProgram(kProgram, "/NOGPW", shell)) << "error " << GetLastError();
    HWND window = WaitForWindow(shell.process.dwProcessId, "Quarvel 8", 60000);
    ASSERT_NE(window, nullptr) << "the main window did not appear";
    EXPECT_TRUE(IsWindowVisible(window));
    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    EXPECT_STREQ(className, "Quarvel 8");

    RequestClose(window);
    DWORD exitCode = 12345;
    EXPECT_TRUE(WaitForExit(shell, 30000, exitCode)) << "the shell did not end after its window was closed";
    EXPECT_EQ(exitCode, 0u);
    Release(shell);
}

TEST_F(ShellStart, RepairsItsSettingsTree) {
    // A tree of an older format is wiped and written anew by the next start.
    HKEY common = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Orvane\\Quarvel\\8.0\\Common", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &common, nullptr),
              ERROR_SUCCESS);
    DWORD old = 25;
    RegSetValueExA(common, "Version", 0, REG_DWORD, reinterpret_cast<BYTE*>(&old), sizeof old);
    RegSetValueExA(common, "Reste", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2);
    RegCloseKey(common);

    DrivenProgram shell;
    ASSERT_TRUE(StartProgram(kProgram, "/NOGPW", shell));
    HWND window = WaitForWindow(shell.process.dwProcessId, "Quarvel 8", 60000);
    ASSERT_NE(window, nullptr);
    RequestClose(window);
    DWORD exitCode = 1;
    EXPECT_TRUE(WaitForExit(shell, 30000, exitCode));
    Release(shell);

    EXPECT_EQ(RegistryText("Common", "Reste"), "<no value>");
    EXPECT_EQ(RegistryText("Common\\Folders", "Program"), "Q:\\Programmes");
    EXPECT_EQ(RegistryText("Common\\Folders", "Root"), "Q:\\");
    EXPECT_EQ(RegistryText("Common\\Folders", "Project"), "Q:\\Mes Projets");
    EXPECT_EQ(RegistryText("Common\\DllList\\RTF", "name"), "ZR80RTF.DLL");
    HKEY appPath = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Quarvel8.exe",
                            0, KEY_READ, &appPath),
              ERROR_SUCCESS);
    char program[MAX_PATH] = "";
    DWORD size = sizeof program;
    RegQueryValueExA(appPath, "", nullptr, nullptr, reinterpret_cast<BYTE*>(program), &size);
    RegCloseKey(appPath);
    EXPECT_STREQ(program, kProgram);
}

TEST_F(ShellStart, LoadsItsComponentsAndGoesOnWithoutAMissingOne) {
    CleanSettings(QUARVEL_PROGRAM_DIR);
    char windows[MAX_PATH] = "";
    GetWindowsDirectoryA(windows, sizeof windows);
    std::string trace = std::string(windows) + "\\Quarvel.ini";
    DeleteFileA(trace.c_str());
    const std::string editor = QUARVEL_PROGRAM_DIR "\\ZRFEN.DLL", aside = editor + ".aside";
    ASSERT_TRUE(MoveFileExA(editor.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING));

    DrivenProgram shell;
    bool started = StartProgram(kProgram, "/TRACELANCEMENT", shell);
    HWND box = started ? WaitForClass(shell.process.dwProcessId, "#32770", 60000) : nullptr;
    // Before the main window shows, the error report dialog: what happened and the shell's explanation.
    std::string message, details, caption;
    if (box) {
        char text[4096] = "";
        GetDlgItemTextA(box, 20024, text, sizeof text);
        message = text;
        GetDlgItemTextA(box, 20025, text, sizeof text);
        details = text;
        caption = WindowTitle(box);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
    // A first start: the assistant asks for the user.
    HWND assistant = started ? WaitForWindow(shell.process.dwProcessId, "Assistant de d\xE9marrage", 60000) : nullptr;
    std::string walked = assistant ? CompleteAssistant(assistant, "Trace", "t") : "no assistant";
    HWND window = started ? WaitForClass(shell.process.dwProcessId, "Quarvel 8", 60000) : nullptr;
    MoveFileExA(aside.c_str(), editor.c_str(), MOVEFILE_REPLACE_EXISTING);
    ASSERT_TRUE(started);
    EXPECT_EQ(walked, "");
    EXPECT_NE(message.find("Impossible de charger la DLL"), std::string::npos) << message;
    EXPECT_NE(message.find("ZRFEN.DLL"), std::string::npos) << message;
    EXPECT_EQ(caption, "Erreur");
    EXPECT_EQ(details.rfind("Une biblioth\xE8que (DLL) de Quarvel n'a pas pu \xEAtre charg\xE9"
                            "e",
                            0),
              0u)
        << details;
    ASSERT_NE(window, nullptr) << "the start-up goes on without the missing editor";

    // The trace names the last step reached: the whole start-up, components included, ran.
    char step[16] = "";
    for (int i = 0; i < 100 && strcmp(step, "200") != 0; ++i, Sleep(100))
        GetPrivateProfileStringA("QUARVEL8", "TRACELANCEMENT", "", step, sizeof step, trace.c_str());
    EXPECT_STREQ(step, "200");

    RequestClose(window);
    DWORD exitCode = 1;
    EXPECT_TRUE(WaitForExit(shell, 30000, exitCode));
    EXPECT_EQ(exitCode, 0u);
    Release(shell);
    DeleteFileA(trace.c_str());
}

TEST_F(ShellStart, TheHelpServiceAnswersTheAssistantItsCommandAndHelpTopics) {
    // A first start makes the settings tree (a start over no tree makes it anew, wiping what is in its place).
    DrivenProgram first;
    ASSERT_TRUE(StartProgram(kProgram, "/NOSPLASH /NOGPW", first));
    HWND firstWindow = WaitForClass(first.process.dwProcessId, "Quarvel 8", 60000);
    ASSERT_NE(firstWindow, nullptr);
    RequestClose(firstWindow);
    DWORD firstExit = 1;
    EXPECT_TRUE(WaitForExit(first, 30000, firstExit));
    Release(first);

    // Where the installation put the help and assistant service.
    HKEY folders = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Orvane\\Quarvel\\8.0\\Common\\Folders", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &folders, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(folders, "ZRMsg", 0, REG_SZ, reinterpret_cast<const BYTE*>(QUARVEL_PROGRAM_DIR),
                   sizeof QUARVEL_PROGRAM_DIR);
    RegCloseKey(folders);

    DrivenProgram shell;
    ASSERT_TRUE(StartProgram(kProgram, "/NOSPLASH /NOGPW", shell));
    HWND window = WaitForClass(shell.process.dwProcessId, "Quarvel 8", 60000);
    ASSERT_NE(window, nullptr);
    PostMessageA(window, WM_COMMAND, 32885, 0);  // Affichage > Vavazoze
    HWND assistant = WaitForClass(shell.process.dwProcessId, "ZRMsgAssistant", 20000);
    EXPECT_NE(assistant, nullptr) << "the assistant of ZRMSG.DLL did not show";

    // Help asked in a scripted window reaches the service with the window's topic.
    PostMessageA(window, WM_COMMAND, 33595, 0);
    HWND options = WaitForWindow(shell.process.dwProcessId, "Options de Quarvel", 20000);
    ASSERT_NE(options, nullptr);
    Click(FindElement(options, "AIDEOPTIONS"));
    HWND help = WaitForClass(shell.process.dwProcessId, "ZRMsgAide", 20000);
    ASSERT_NE(help, nullptr) << "the help window of ZRMSG.DLL did not show";
    auto shown = [&] { return WindowTitle(GetWindow(help, GW_CHILD)); };
    EXPECT_TRUE(WaitUntil([&] { return shown() == "Sujet : Quarvel_Quarvel_OPTIONZR_"; })) << shown();
    Click(FindElement(options, "ANNULER"));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(options); }));

    // Closed by its user, the help window comes back from the service's own menu.
    SendMessageA(help, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(help));
    PostMessageA(window, WM_COMMAND, 34290, 0);  // Outils > Aide et assistant > Fenetre d'aide (its own command)
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(help) != FALSE; }));
    RequestClose(window);
    DWORD exitCode = 1;
    EXPECT_TRUE(WaitForExit(shell, 30000, exitCode));
    EXPECT_EQ(exitCode, 0u);
    Release(shell);
}

}  // namespace
