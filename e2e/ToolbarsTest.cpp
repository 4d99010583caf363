// The toolbars, their menus, the button bars and the pop-ups in the real shell, as a user works with them: the
// bars show their pictures; a button dragged to another place while customising is there again at the next start;
// a menu opens with its pictures; the text editor's format bar, its buttons in the contextual bar and its pop-up.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "Driver.h"
#include "ScreenShot.h"
#include "TempFolder.h"

namespace {

const char kProgram[] = QUARVEL_PROGRAM_DIR "\\Quarvel8.exe";
const char kShots[] = QUARVEL_PROGRAM_DIR "\\..\\..\\";
const char kFolder[] = "Q:\\Essais barres";
const char kBar[] = "Quarvel\\(empty)\\Barre 2448";
const UINT kIndexOfCommand = WM_USER + 25;

void Shot(HWND main, const std::string& name) {
    Screenshot(main, (kShots + name).c_str());
}

int IndexOf(HWND bar, UINT command) {
    DWORD_PTR answer = static_cast<DWORD_PTR>(-1);
    SendMessageTimeoutA(bar, kIndexOfCommand, command, 0, SMTO_NORMAL, 10000, &answer);
    return static_cast<int>(static_cast<LRESULT>(answer));
}

// A window of the shell's process by class.
struct Search {
    const char* className;
    DWORD process;
    HWND found;
};

BOOL CALLBACK Match(HWND window, LPARAM param) {
    Search* search = reinterpret_cast<Search*>(param);
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->process && IsWindowVisible(window) &&
        strncmp(name, search->className, strlen(search->className)) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND FindTopLevel(DWORD process, const char* className) {
    Search search = {className, process, nullptr};
    EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// How many pixels of a screen rectangle have this colour.
int Count(const RECT& rect, COLORREF colour) {
    HDC screen = GetDC(nullptr);
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            count += GetPixel(screen, x, y) == colour;
    ReleaseDC(nullptr, screen);
    return count;
}

// The zoom combo of the standard toolbar.
struct ZoomCombo {
    HWND combo;
};

BOOL CALLBACK FindZoom(HWND window, LPARAM param) {
    char name[32] = "";
    GetClassNameA(window, name, sizeof name);
    if (GetDlgCtrlID(window) == 33284 && lstrcmpiA(name, "ComboBox") == 0) {
        reinterpret_cast<ZoomCombo*>(param)->combo = window;
        return FALSE;
    }
    return TRUE;
}

// The statistics button of the text pane (not the one of the format bar, which is no window).
BOOL CALLBACK FindStatistics(HWND window, LPARAM param) {
    if (GetDlgCtrlID(window) == 33920 && IsWindowVisible(window)) {
        reinterpret_cast<ZoomCombo*>(param)->combo = window;
        return FALSE;
    }
    return TRUE;
}

std::string FieldText(HWND field) {
    char text[64] = "";
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(field, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 10000, &answer);
    return text;
}

// Where the character at an index stands, from the top of the edit field.
int LineTop(HWND edit, int index) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(edit, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0, SMTO_NORMAL, 10000, &answer);
    return static_cast<short>(HIWORD(answer));
}

class ShellToolbars : public ::testing::Test {
  protected:
    void SetUp() override {
        CleanSettings(QUARVEL_PROGRAM_DIR);
        CreateDirectoryA(kFolder, nullptr);
        path_ = std::string(kFolder) + "\\liste des courses.txt";
        WriteWholeFile(path_, "pain\r\nlait\r\n\r\nfromage et fruits\r\n");
    }
    void TearDown() override {
        Release(shell_);
        DeleteFileA(path_.c_str());
        RemoveDirectoryA(kFolder);
        CleanSettings(QUARVEL_PROGRAM_DIR);
    }
    HWND Start(const std::string& arguments) {
        WriteRegistryText("Quarvel\\(empty)\\MAINFRAME", "MAXIMIZED", "N");
        WriteRegistryText("Quarvel\\(empty)\\MAINFRAME", "POS", "10,10,1010,710");
        if (!StartProgram(kProgram, "/NOGPW /NOSPLASH " + arguments, shell_))
            return nullptr;
        HWND main = WaitForClass(shell_.process.dwProcessId, "Quarvel 8", 60000);
        if (main)
            WaitUntil([&] { return IsWindowEnabled(main) && IsWindowVisible(main); });
        return main;
    }
    void Stop(HWND main) {
        RequestClose(main);
        DWORD exitCode = 1;
        EXPECT_TRUE(WaitForExit(shell_, 30000, exitCode));
        EXPECT_EQ(exitCode, 0u);
        Release(shell_);
        shell_ = DrivenProgram();
    }
    std::string path_;
    DrivenProgram shell_;
};

TEST_F(ShellToolbars, PicturesCustomisationAndMenus) {
    HWND main = Start("");
    ASSERT_NE(main, nullptr);
    HWND standard = GetDlgItem(main, 2448);
    ASSERT_NE(standard, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(standard); }));
    Shot(main, "screenshot-toolbars.bmp");
    // The first button shows "Nouveau": a page drawn dark on white.
    RECT bar = {};
    GetWindowRect(standard, &bar);
    RECT first = {bar.left + 2, bar.top + 3, bar.left + 22, bar.top + 23};
    EXPECT_GT(Count(first, RGB(255, 255, 255)), 60);
    EXPECT_GT(Count(first, RGB(64, 64, 64)), 20);
    EXPECT_EQ(IndexOf(standard, 57603), 2) << "the save button is third";
    EXPECT_EQ(IndexOf(standard, 33595), 6);

    // Customising: the save button dragged onto the right half of the print button.
    PostMessageA(main, WM_COMMAND, 32056, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = FindTopLevel(shell_.process.dwProcessId, "QuarvelPersonnalise")); }));
    Shot(main, "screenshot-customise.bmp");
    POINT saveButton = {70, 12}, printButton = {108, 12};
    ClientToScreen(standard, &saveButton);
    ClientToScreen(standard, &printButton);
    DragWithTheMouse(saveButton, printButton);
    EXPECT_TRUE(WaitUntil([&] { return IndexOf(standard, 57603) != 2; }, 10000));
    Shot(main, "screenshot-customised.bmp");
    int save = IndexOf(standard, 57603), print = IndexOf(standard, 57607);
    EXPECT_GT(save, print) << "moved after the print button";
    EXPECT_NE(save, 2);
    // The end of the customisation: the bars work again.
    PostMessageA(dialog, WM_COMMAND, 102, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));

    // A menu of the frame with its pictures: the bars' menu over the toolbar.
    POINT at = {bar.left + 300, bar.top + 10};
    PostMessageA(main, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(standard), MAKELPARAM(at.x, at.y));
    HWND menu = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (menu = FindTopLevel(shell_.process.dwProcessId, "#32768")); }));
    Sleep(500);
    SaveScreen((std::string(kShots) + "screenshot-menu-shell.bmp").c_str());
    RECT shown = {};
    GetWindowRect(menu, &shown);
    RECT column = {shown.left + 3, shown.top + 3, shown.left + 24, shown.bottom - 3};
    COLORREF menuColour = GetSysColor(COLOR_MENU);
    COLORREF columnColour = RGB(GetRValue(menuColour) - 10, GetGValue(menuColour) - 10, GetBValue(menuColour) - 10);
    EXPECT_GT(Count(column, columnColour), 100) << "the picture column of the owner-drawn items";
    PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageA(main, WM_CANCELMODE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); }));

    Stop(main);
    EXPECT_EQ(RegistryNumber(kBar, "Version"), 0);
    EXPECT_EQ(RegistryNumber(kBar, "0Tab"), 2448);
    EXPECT_EQ(RegistryNumber(kBar, "0Pos"), 0);
    char name[16];
    snprintf(name, sizeof name, "%dPos", save);
    EXPECT_EQ(RegistryNumber(kBar, name), 2) << "the save entry where it was dropped";

    // The next start finds the bar as it was left.
    main = Start("");
    ASSERT_NE(main, nullptr);
    standard = GetDlgItem(main, 2448);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(IndexOf(standard, 57603), save);
    EXPECT_EQ(IndexOf(standard, 57607), print);
    Shot(main, "screenshot-toolbars-again.bmp");
    Stop(main);
}

TEST_F(ShellToolbars, TheTextEditorUsesTheBarsAndAPopup) {
    HWND main = Start("\"" + path_ + "\"");
    ASSERT_NE(main, nullptr);
    HWND client = FindWindowExA(main, nullptr, "MDIClient", nullptr);
    HWND child = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (child = client ? GetWindow(client, GW_CHILD) : nullptr); }));
    HWND context = GetDlgItem(main, 2449);
    ASSERT_NE(context, nullptr);
    // The active text shows its buttons in the contextual bar.
    EXPECT_TRUE(WaitUntil([&] { return IndexOf(context, 57635) == 0; })) << "cut, first of the text's buttons";
    EXPECT_EQ(IndexOf(context, 33920), 4) << "after a separator, the statistics";
    Shot(main, "screenshot-text-bars.bmp");
    // The statistics button of the format bar opens a pop-up of the shell.
    PostMessageA(child, WM_COMMAND, 33920, 0);
    HWND pop = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (pop = FindTopLevel(shell_.process.dwProcessId, "QuarvelPop")); }));
    Shot(main, "screenshot-text-popup.bmp");
    // A click in it closes it.
    PostMessageA(pop, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    PostMessageA(pop, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(pop) || !IsWindowVisible(pop); }));

    // A zoom typed in the standard bar's combo and confirmed with Return: the text grows; a text that is no zoom
    // gives the combo the document's zoom back.
    ZoomCombo zoom = {nullptr};
    EnumChildWindows(main, FindZoom, reinterpret_cast<LPARAM>(&zoom));
    ASSERT_NE(zoom.combo, nullptr);
    HWND field = FindWindowExA(zoom.combo, nullptr, "Edit", nullptr);
    ASSERT_NE(field, nullptr);
    HWND text = FindWindowExA(child, nullptr, "Edit", nullptr);
    ASSERT_NE(text, nullptr);
    const int before = LineTop(text, 6);
    ASSERT_GT(before, 0);
    struct Case {
        const char* typed;
        const char* shown;
        int percent;
    } cases[] = {{"200%", "200%", 200}, {"n'importe", "200%", 200}, {"1000", "200%", 200}, {"100", "100%", 100}};
    for (const Case& c : cases) {
        SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.typed));
        PostMessageA(field, WM_KEYDOWN, VK_RETURN, 0x001C0001);
        EXPECT_TRUE(WaitUntil([&] { return FieldText(field) == c.shown; })) << c.typed << ": " << FieldText(field);
        // The line height of the scaled font, to a pixel or two.
        const int expected = before * c.percent / 100;
        EXPECT_TRUE(WaitUntil([&] { return abs(LineTop(text, 6) - expected) <= 2; }))
            << c.typed << ": second line at " << LineTop(text, 6) << ", at 100 % " << before;
        if (c.percent == 200)
            Shot(main, "screenshot-text-zoom.bmp");
    }

    // The text pane's picture buttons, made by the shell for the editor: statistics opens the pop-up again.
    ZoomCombo stats = {nullptr};
    EnumChildWindows(main, FindStatistics, reinterpret_cast<LPARAM>(&stats));
    ASSERT_NE(stats.combo, nullptr) << "the statistics button of the pane";
    PostMessageA(stats.combo, WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
    PostMessageA(stats.combo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    PostMessageA(stats.combo, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    ASSERT_TRUE(WaitUntil([&] { return (pop = FindTopLevel(shell_.process.dwProcessId, "QuarvelPop")); }));
    Shot(main, "screenshot-text-pane-buttons.bmp");
    PostMessageA(pop, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    PostMessageA(pop, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(pop) || !IsWindowVisible(pop); }));
    Stop(main);
}

}  // namespace
