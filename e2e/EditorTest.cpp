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

// A window of that class among the children of the process's windows (a pane may float or be docked).
struct ChildSearch {
    DWORD process;
    const char* name;
    HWND found;
};

BOOL CALLBACK MatchChild(HWND child, LPARAM data) {
    ChildSearch* look = reinterpret_cast<ChildSearch*>(data);
    char name[64] = "";
    GetClassNameA(child, name, sizeof name);
    if (lstrcmpA(name, look->name) != 0)
        return TRUE;
    look->found = child;
    return FALSE;
}

BOOL CALLBACK MatchTop(HWND top, LPARAM data) {
    ChildSearch* look = reinterpret_cast<ChildSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(top, &owner);
    if (owner == look->process)
        EnumChildWindows(top, MatchChild, data);
    return look->found ? FALSE : TRUE;
}

HWND ChildOfClass(DWORD processId, const char* className) {
    ChildSearch search = {processId, className, nullptr};
    EnumWindows(MatchTop, reinterpret_cast<LPARAM>(&search));
    return search.found;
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

TEST_F(TextEditor, PropertiesShownAndAnEditedZoomTakenBack) {
    ASSERT_TRUE(StartProgram(kProgram, "/NOGPW /NOSPLASH \"" + path_ + "\"", shell_));
    HWND main = WaitForClass(shell_.process.dwProcessId, "Quarvel 8", 60000);
    ASSERT_NE(main, nullptr);
    HWND edit = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (edit = TextEdit(main)) != nullptr; }));
    // The pane "Modifieur" holds the property window, its combo naming the active text.
    HWND properties = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (properties = ChildOfClass(shell_.process.dwProcessId, "QuarvelProprietes")); }));
    HWND combo = GetDlgItem(properties, 1001);
    char name[128] = "";
    EXPECT_TRUE(WaitUntil([&] {
        return SendMessageA(combo, WM_GETTEXT, sizeof name, reinterpret_cast<LPARAM>(name)) > 0;
    }));
    EXPECT_STREQ(name, "note du jour.txt");
    // The pane shown by its command (2209), as from the View menu.
    SendMessageA(main, WM_COMMAND, 2209, 0);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(properties) != FALSE; }));

    // The zoom row (the second) edited as a user does: a click on its value, a new value, Enter.
    const int zoomRow = 22 + 18 + 9;
    SendMessageA(properties, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, zoomRow));
    HWND box = GetDlgItem(properties, 1002);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(IsWindowVisible(box));
    char value[32] = "";
    SendMessageA(box, WM_GETTEXT, sizeof value, reinterpret_cast<LPARAM>(value));
    EXPECT_STREQ(value, "100");
    SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("150"));
    SendMessageA(box, WM_KEYDOWN, VK_RETURN, 0);

    // A value that is no zoom is refused: the editor puts its own zoom back in the pane, the one it took.
    SendMessageA(properties, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, zoomRow));
    SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("9000"));
    SendMessageA(box, WM_KEYDOWN, VK_RETURN, 0);
    SendMessageA(properties, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, zoomRow));
    SendMessageA(box, WM_GETTEXT, sizeof value, reinterpret_cast<LPARAM>(value));
    EXPECT_STREQ(value, "150") << "the editor took 150 and refused 9000";
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SaveScreen("e2e-text-properties.bmp");
    SendMessageA(box, WM_KEYDOWN, VK_ESCAPE, 0);

    // The read-only row (the fourth) is a choice: its drop-down button opens the list "Liste" under it; Down and
    // Enter choose "Oui" and the text can no longer be typed into.
    EXPECT_EQ(GetWindowLongPtrA(edit, GWL_STYLE) & ES_READONLY, 0);
    RECT area = {};
    GetClientRect(properties, &area);
    const int readOnlyRow = 22 + 3 * 18 + 9;
    SendMessageA(properties, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(area.right - 4, readOnlyRow));
    HWND list = WaitForClass(shell_.process.dwProcessId, "QuarvelFond", 10000);
    ASSERT_NE(list, nullptr);
    char caption[16] = "";
    GetWindowTextA(list, caption, sizeof caption);
    EXPECT_STREQ(caption, "Liste");
    HWND choices = GetWindow(list, GW_CHILD);
    ASSERT_NE(choices, nullptr);
    EXPECT_EQ(SendMessageA(choices, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageA(choices, LB_GETCURSEL, 0, 0), 0);
    SendMessageA(choices, WM_KEYDOWN, VK_DOWN, 0);
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SaveScreen("e2e-text-properties-list.bmp");
    SendMessageA(choices, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(list); }));
    EXPECT_TRUE(WaitUntil([&] { return (GetWindowLongPtrA(edit, GWL_STYLE) & ES_READONLY) != 0; }));

    RequestClose(main);
    DWORD exitCode = 1;
    EXPECT_TRUE(WaitForExit(shell_, 30000, exitCode));
}

}  // namespace
