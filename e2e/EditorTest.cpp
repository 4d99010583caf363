// A text document in the real shell: opened from the command line, typed into, saved by the automatic save at the
// configured period, and the question before a modified text is closed with the shell.
#include <gtest/gtest.h>

#include <string>

#include "Driver.h"
#include "ScreenShot.h"
#include "TempFolder.h"

namespace {

const char kProgram[] = QUARVEL_PROGRAM_DIR "\\Quarvel8.exe";
const char kFolder[] = "Q:\\Essais texte";

// The edit control of the first MDI child of the main window.
HWND TextEdit(HWND main) {
    HWND client = FindWindowExA(main, nullptr, "MDIClient", nullptr);
    HWND child = client ? GetWindow(client, GW_CHILD) : nullptr;
    return child ? FindWindowExA(child, nullptr, "Edit", nullptr) : nullptr;
}

class TextEditor : public ::testing::Test {
  protected:
    void SetUp() override {
        CleanSettings(QUARVEL_PROGRAM_DIR);
        CreateDirectoryA(kFolder, nullptr);
        path_ = std::string(kFolder) + "\\note du jour.txt";
        WriteWholeFile(path_, "avant\r\n");
    }
    void TearDown() override {
        Release(shell_);
        DeleteFileA(path_.c_str());
        RemoveDirectoryA(kFolder);
        CleanSettings(QUARVEL_PROGRAM_DIR);
    }
    std::string path_;
    DrivenProgram shell_;
};

TEST_F(TextEditor, AutomaticSaveAtTheConfiguredPeriodAndAQuestionBeforeLosingText) {
    // The anonymous session's options: a save every second and a half.
    WriteRegistryNumber("Common\\(empty)", "DUREESAUVEGARDEAUTO", 1500);
    ASSERT_TRUE(StartProgram(kProgram, "/NOGPW /NOSPLASH \"" + path_ + "\"", shell_));
    HWND main = WaitForClass(shell_.process.dwProcessId, "Quarvel 8", 60000);
    ASSERT_NE(main, nullptr);
    HWND edit = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (edit = TextEdit(main)) != nullptr; })) << "the text opens in its window";
    char shown[64] = "";
    // The text of another process's edit control comes through its message.
    WaitUntil([&] { return SendMessageA(edit, WM_GETTEXT, sizeof shown, reinterpret_cast<LPARAM>(shown)) > 0; });
    EXPECT_STREQ(shown, "avant\r\n");

    // Typed, then left alone: the automatic save writes it.
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("apr\xE8s\r\n"));
    SendMessageA(edit, EM_SETMODIFY, TRUE, 0);
    EXPECT_TRUE(WaitUntil([&] { return ReadWholeFile(path_) == "apr\xE8s\r\n"; }, 20000)) << ReadWholeFile(path_);
    SaveScreen("e2e-text-editor.bmp");

    // Typed again and the shell closed at once: the user is asked, says no, and the file keeps the saved text.
    WriteRegistryNumber("Common\\(empty)", "DUREESAUVEGARDEAUTO", 600000);
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("encore"));
    SendMessageA(edit, EM_SETMODIFY, TRUE, 0);
    RequestClose(main);
    HWND question = WaitForClass(shell_.process.dwProcessId, "#32770", 20000);
    ASSERT_NE(question, nullptr) << "a modified text is not closed without asking";
    EXPECT_NE(MessageBoxText(question).find("note du jour.txt"), std::string::npos) << MessageBoxText(question);
    PostMessageA(question, WM_COMMAND, IDNO, 0);
    DWORD exitCode = 1;
    EXPECT_TRUE(WaitForExit(shell_, 30000, exitCode));
    EXPECT_EQ(exitCode, 0u);
}

TEST_F(TextEditor, CancellingTheQuestionKeepsTheShellOpen) {
    ASSERT_TRUE(StartProgram(kProgram, "/NOGPW /NOSPLASH \"" + path_ + "\"", shell_));
    HWND main = WaitForClass(shell_.process.dwProcessId, "Quarvel 8", 60000);
    ASSERT_NE(main, nullptr);
    HWND edit = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (edit = TextEdit(main)) != nullptr; }));
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("garde-moi"));
    SendMessageA(edit, EM_SETMODIFY, TRUE, 0);
    RequestClose(main);
    HWND question = WaitForClass(shell_.process.dwProcessId, "#32770", 20000);
    ASSERT_NE(question, nullptr);
    PostMessageA(question, WM_COMMAND, IDCANCEL, 0);
    // The question is gone (the close given up) before the next command is sent.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(question); }));
    EXPECT_EQ(WaitForSingleObject(shell_.process.hProcess, 1500), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(IsWindow(main));

    // Saved with Ctrl+S's command, then it closes without a question.
    PostMessageA(main, WM_COMMAND, 33710, 0);
    EXPECT_TRUE(WaitUntil([&] { return ReadWholeFile(path_) == "garde-moi"; })) << ReadWholeFile(path_);
    RequestClose(main);
    DWORD exitCode = 1;
    EXPECT_TRUE(WaitForExit(shell_, 30000, exitCode));
}

}  // namespace
