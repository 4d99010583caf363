// The main window of the real shell as a user works with it: the options window from its command, the workspace
// colour chosen with the colour chooser, the about window from the picture of the top bars; what is kept in the
// settings afterwards.
#include <gtest/gtest.h>

#include <string>

#include "Driver.h"
#include "ScreenShot.h"

namespace {

const char kProgram[] = QUARVEL_PROGRAM_DIR "\\Quarvel8.exe";

// Chooses a row of a list of another process's window, as a click on it does.
void ChooseRow(HWND list, const char* text) {
    int row = static_cast<int>(
        SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)));
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

COLORREF ScreenPixel(int x, int y) {
    HDC screen = GetDC(nullptr);
    COLORREF colour = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return colour;
}

class MainWindow : public ::testing::Test {
  protected:
    void SetUp() override { CleanSettings(QUARVEL_PROGRAM_DIR); }
    void TearDown() override {
        Release(shell_);
        CleanSettings(QUARVEL_PROGRAM_DIR);
    }
    DrivenProgram shell_;
};

TEST_F(MainWindow, OptionsColoursAndAboutAsAUserUsesThem) {
    ASSERT_TRUE(StartProgram(kProgram, "/NOGPW /NOSPLASH", shell_));
    DWORD process = shell_.process.dwProcessId;
    HWND main = WaitForClass(process, "Quarvel 8", 60000);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(main) && IsWindowVisible(main); }));

    // The options: two recent projects shown from now on.
    PostMessageA(main, WM_COMMAND, 33595, 0);
    HWND options = WaitForWindow(process, "Options de Quarvel", 20000);
    ASSERT_NE(options, nullptr);
    HWND projects = FindElement(options, "DERNIERPROJET");
    ASSERT_NE(projects, nullptr);
    TypeText(projects, "2");
    Click(FindElement(options, "OK"));
    EXPECT_TRUE(WaitUntil([] { return RegistryNumber("Common", "MRUPRJ") == 2; }))
        << RegistryNumber("Common", "MRUPRJ");
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(options); }));

    // The workspace in red, chosen among the base colours.
    PostMessageA(main, WM_COMMAND, 32051, 0);
    HWND chooser = WaitForWindow(process, "Choix d'une couleur", 20000);
    ASSERT_NE(chooser, nullptr);
    ChooseRow(FindElement(chooser, "STANDARD"), "Rouge");
    Click(FindElement(chooser, "OK"));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(chooser); }));
    HWND client = FindWindowExA(main, nullptr, "MDIClient", nullptr);
    ASSERT_NE(client, nullptr);
    RECT area;
    GetWindowRect(client, &area);
    EXPECT_TRUE(WaitUntil([&] {
        return ScreenPixel((area.left + area.right) / 2, (area.top + area.bottom) / 2) == RGB(255, 0, 0);
    })) << "the workspace is painted red";
    SaveScreen("e2e-main-window.bmp");

    // A click on the picture at the right end of the top bars: the about window.
    // The top rows start at the top of the client area; the picture (98 by 20) is 3 pixels from the right edge
    // and 2 from the top.
    RECT frame;
    GetClientRect(main, &frame);
    PostMessageA(main, WM_LBUTTONUP, 0, MAKELPARAM(frame.right - 3 - 49, 12));
    HWND about = WaitForWindow(process, "A propos de Quarvel", 20000);
    ASSERT_NE(about, nullptr);
    SaveScreen("e2e-about.bmp");
    Click(FindElement(about, "OK"));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(about); }));

    RequestClose(main);
    DWORD exitCode = 1;
    ASSERT_TRUE(WaitForExit(shell_, 30000, exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(RegistryNumber("Quarvel\\(empty)\\MDI", "FONDESPACE"), 255) << "kept for the next start";
}

TEST_F(MainWindow, ANotificationOfBarsFromAnotherProcessIsRefused) {
    ASSERT_TRUE(StartProgram(kProgram, "/NOGPW /NOSPLASH", shell_));
    HWND main = WaitForClass(shell_.process.dwProcessId, "Quarvel 8", 60000);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(main) && IsWindowVisible(main); }));
    UINT notify = RegisterWindowMessageA("BBNOTIFY");
    // Numbers that mean nothing in the shell, and the address of a record of this process.
    struct {
        HWND bar;
        UINT control;
        int code;
        LPARAM value;
    } record = {nullptr, 33284, 1, reinterpret_cast<LPARAM>(main)};
    const LPARAM bogus[] = {0x10, 0x12345678, static_cast<LPARAM>(-16), reinterpret_cast<LPARAM>(&record)};
    for (WPARAM code : {1, 2}) {
        for (LPARAM value : bogus) {
            DWORD_PTR answer = 99;
            EXPECT_TRUE(SendMessageTimeoutA(main, notify, code, value, SMTO_NORMAL, 10000, &answer))
                << code << " " << value << ": the shell answers";
            EXPECT_EQ(answer, 0u) << code << " " << value;
            PostMessageA(main, notify, code, value);
        }
    }
    // Posted ones are handled by now once a later message is answered.
    DWORD_PTR answer = 0;
    EXPECT_TRUE(SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer));
    EXPECT_EQ(WaitForSingleObject(shell_.process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "still running";
    RequestClose(main);
    DWORD exitCode = 1;
    EXPECT_TRUE(WaitForExit(shell_, 30000, exitCode));
    EXPECT_EQ(exitCode, 0u);
}

}  // namespace
