// The output pane and the progress window in the running shell: the project component's page with its messages,
// the pane's top edge dragged with the mouse, an unpinned strip that grows when the pointer comes over it and
// shrinks when it leaves, the values a restart finds; a compile of a large project under the progress window, with
// the shell disabled while it shows, and stopped by its Cancel button; the installed project "Clients" compiled from
// the keyboard; the pane floated and docked again with the mouse.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <string.h>

#include <string>
#include <vector>

#include "Driver.h"
#include "ScreenShot.h"
#include "TempFolder.h"

namespace {

const char kProgram[] = QUARVEL_PROGRAM_DIR "\\Quarvel8.exe";
const char kDemo[] = QUARVEL_PROGRAM_DIR "\\Donnees\\Demo";
const char kFolder[] = "Q:\\Essais sortie";
const char kClients[] = "Q:\\Autoformation\\Projets\\Clients\\Clients.zrp";
const char kDesktop[] = "Quarvel\\(empty)\\Desktop";
const int kElements = 6000;  // Enough for a compile of a few seconds.
const UINT kOutputBar = 59430;

RECT Rect(HWND window) {
    RECT rect = {0, 0, 0, 0};
    GetWindowRect(window, &rect);
    return rect;
}

int Height(HWND window) {
    RECT rect = Rect(window);
    return rect.bottom - rect.top;
}

// The messages of a press at a point of the screen, a move to another and a release there, sent to window (in its
// client coordinates) one after the other, each handled before the next, as the mouse gives them.
void Drag(HWND window, POINT from, POINT to) {
    auto at = [window](POINT screen) {
        ScreenToClient(window, &screen);
        return MAKELPARAM(screen.x, screen.y);
    };
    // The pointer itself goes along: the moves the system adds of its own (at a change of capture) say the same.
    SetCursorPos(from.x, from.y);
    Settle(GetAncestor(window, GA_ROOT));
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at(from));
    POINT halfway = {from.x, (from.y + to.y) / 2};
    SetCursorPos(halfway.x, halfway.y);
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, at(halfway));
    SetCursorPos(to.x, to.y);
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, at(to));
    Sleep(100);
    Settle(GetAncestor(window, GA_ROOT));
    SendMessageA(window, WM_LBUTTONUP, 0, at(to));
}

// The heights the pane goes through until done() holds, as often as they can be read.
template <typename Done>
std::vector<int> WatchHeights(HWND bar, Done done, POINT pointer) {
    std::vector<int> seen;
    DWORD start = GetTickCount();
    int nudge = 0;
    while (GetTickCount() - start < 20000) {
        int height = Height(bar);
        if (seen.empty() || seen.back() != height)
            seen.push_back(height);
        if (done(height))
            break;
        MovePointer({pointer.x + (++nudge % 2), pointer.y});
        Sleep(1);
    }
    return seen;
}

std::string Joined(const std::vector<int>& values) {
    std::string text;
    for (int value : values)
        text += " " + std::to_string(value);
    return text;
}

// The text of an edit control of the shell, read across processes.
std::string EditText(HWND edit) {
    std::vector<char> text(static_cast<size_t>(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0)) + 1);
    SendMessageA(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    return text.data();
}

struct DialogSearch {
    DWORD process;
    HWND found;
};

BOOL CALLBACK MatchProgress(HWND window, LPARAM param) {
    DialogSearch* search = reinterpret_cast<DialogSearch*>(param);
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->process && strcmp(name, "#32770") == 0 && IsWindowVisible(window) &&
        GetDlgItem(window, 1012)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND ProgressWindow(DWORD process) {
    DialogSearch search = {process, nullptr};
    EnumWindows(MatchProgress, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class ShellOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        CleanSettings(QUARVEL_PROGRAM_DIR);
        CreateDirectoryA(kFolder, nullptr);
        path_ = std::string(kFolder) + "\\Essai.zrp";
    }
    // A project of many windows, each a copy of a window of the sample.
    void MakeProject() {
        std::string project = "ZRP 1\r\nNom=Essai\r\n";
        for (int i = 0; i < kElements; ++i) {
            std::string name = "FEN_" + std::to_string(i) + ".ZRW";
            CopyFileA((std::string(kDemo) + "\\FEN_CLIENT.ZRW").c_str(), (std::string(kFolder) + "\\" + name).c_str(),
                      FALSE);
            project += "Element=" + name + "\r\n";
        }
        made_ = kElements;
        WriteWholeFile(path_, project);
    }
    void TearDown() override {
        Release(shell_);
        for (int i = 0; i < made_; ++i)
            DeleteFileA((std::string(kFolder) + "\\FEN_" + std::to_string(i) + ".ZRW").c_str());
        for (const char* file : {"Essai.zrp", "Essai.exe.gen", "Essai.log"})
            DeleteFileA((std::string(kFolder) + "\\" + file).c_str());
        RemoveDirectoryA(kFolder);
        CleanSettings(QUARVEL_PROGRAM_DIR);
    }
    HWND Start(bool withProject) {
        WriteRegistryText("Quarvel\\(empty)\\MAINFRAME", "MAXIMIZED", "N");
        WriteRegistryText("Quarvel\\(empty)\\MAINFRAME", "POS", "10,10,1110,790");
        std::string arguments = "/NOGPW /NOSPLASH";
        if (withProject)
            arguments += " \"" + path_ + "\"";
        if (!StartProgram(kProgram, arguments, shell_))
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
    int made_ = 0;
    DrivenProgram shell_;
};

TEST_F(ShellOutput, ProjectPageProgressAndCancel) {
    MakeProject();
    HWND main = Start(true);
    ASSERT_NE(main, nullptr);
    HWND bar = GetDlgItem(main, kOutputBar);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(WindowTitle(bar), "Brizel");
    EXPECT_EQ(Height(bar), 175);
    HWND tabs = GetDlgItem(bar, 32075);
    ASSERT_NE(tabs, nullptr);
    EXPECT_GE(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 1);
    HWND page = FindWindowExA(bar, nullptr, "Edit", nullptr);
    ASSERT_NE(page, nullptr) << "the project component's page";
    EXPECT_TRUE(IsWindowVisible(page));
    ASSERT_TRUE(WaitUntil([&] { return EditText(page).find("Projet ouvert : Essai") != std::string::npos; }))
        << EditText(page);
    Screenshot(main, "e2e-output-pane.bmp");

    // The creation button: the compile runs under the progress window, which shows after half a second.
    PostMessageA(main, WM_COMMAND, 33036, 0);
    HWND progress = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (progress = ProgressWindow(shell_.process.dwProcessId)) != nullptr; }, 30000));
    EXPECT_FALSE(IsWindowEnabled(main)) << "the shell takes no input while the window shows";
    HWND cancel = GetDlgItem(progress, 1002);
    EXPECT_TRUE(IsWindowVisible(cancel));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(progress, 1012)));
    char line[256] = "";
    GetDlgItemTextA(progress, 1011, line, sizeof line);
    EXPECT_STREQ(line, "Compilation du projet Essai");
    Settle(main);
    Sleep(150);
    SaveScreen("e2e-progress.bmp");
    Click(cancel);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(progress) && IsWindowEnabled(main); }, 30000));
    std::string text = EditText(page);
    EXPECT_NE(text.find("Compilation de Essai interrompue par l'utilisateur"), std::string::npos) << text;
    EXPECT_EQ(text.find("Compilation de Essai : "), std::string::npos) << "it stopped before its end";
    EXPECT_EQ(GetFileAttributesA((std::string(kFolder) + "\\Essai.exe.gen").c_str()), INVALID_FILE_ATTRIBUTES);
    Stop(main);
}

// The self-training project "Clients" as installed, compiled from the keyboard (Ctrl+F7, "Compiler le projet"): the
// progress window shows over the shell, then the compile ends with every element read.
TEST_F(ShellOutput, InstalledClientsProjectCompilesFromTheKeyboardUnderTheProgressWindow) {
    path_ = kClients;
    HWND main = Start(true);
    ASSERT_NE(main, nullptr);
    HWND bar = GetDlgItem(main, kOutputBar);
    ASSERT_NE(bar, nullptr);
    HWND page = FindWindowExA(bar, nullptr, "Edit", nullptr);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return EditText(page).find("Projet ouvert : Clients") != std::string::npos; }))
        << EditText(page);
    ASSERT_TRUE(Activate(main));
    INPUT keys[4] = {};
    for (INPUT& key : keys)
        key.type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[3].ki.wVk = VK_CONTROL;
    keys[1].ki.wVk = keys[2].ki.wVk = VK_F7;
    keys[2].ki.dwFlags = keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, keys, sizeof keys[0]);
    HWND progress = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (progress = ProgressWindow(shell_.process.dwProcessId)) != nullptr; }, 30000))
        << EditText(page);
    char line[256] = "";
    GetDlgItemTextA(progress, 1011, line, sizeof line);
    EXPECT_STREQ(line, "Compilation du projet Clients");
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(progress) && IsWindowEnabled(main); }, 300000));
    std::string text = EditText(page);
    EXPECT_NE(text.find("Compilation de Clients : 0 erreur(s)"), std::string::npos) << text;

    // A double-click on the pane's caption band floats it in a window of its own; one on that window's caption
    // docks it again.
    ASSERT_TRUE(Activate(main));
    RECT docked = StableRect(bar);
    HWND floating = nullptr;
    // On a loaded machine the system may take the two clicks for two single ones: a user clicks again.
    for (int attempt = 0; attempt < 3 && !floating; ++attempt) {
        DoubleClickAt(POINT{docked.left + 300, docked.top + 13});
        WaitUntil([&] { return GetParent(bar) != main; }, 5000);
        if (GetParent(bar) != main)
            floating = GetParent(bar);
    }
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(WindowTitle(floating), "Brizel");
    EXPECT_EQ(GetWindow(floating, GW_OWNER), main);
    EXPECT_TRUE(IsWindowVisible(page));
    Screenshot(main, "e2e-output-floating.bmp");
    RECT outer = StableRect(floating);
    for (int attempt = 0; attempt < 3 && GetParent(bar) != main; ++attempt) {
        DoubleClickAt(POINT{(outer.left + outer.right) / 2,
                            outer.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYSMCAPTION) / 2});
        WaitUntil([&] { return GetParent(bar) == main; }, 5000);
    }
    ASSERT_EQ(GetParent(bar), main);
    EXPECT_FALSE(IsWindow(floating));
    RECT again = StableRect(bar);
    EXPECT_EQ(again.bottom - again.top, 175);
    Stop(main);
}

TEST_F(ShellOutput, DragOfTheTopEdgeAndTheValuesAfterARestart) {
    HWND main = Start(false);
    ASSERT_NE(main, nullptr);
    HWND bar = GetDlgItem(main, kOutputBar);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(Activate(main));
    RECT r = StableRect(bar);
    POINT edge = {r.left + 300, r.top + 1};
    Drag(bar, edge, {edge.x, edge.y - 4});
    Drag(bar, edge, {edge.x, edge.y + 4});
    Settle(main);
    EXPECT_EQ(Height(bar), 175) << "4 pixels are no resize";
    Drag(bar, edge, {edge.x, edge.y + 124});  // the line 125 pixels below the top: 50 pixels high
    EXPECT_TRUE(WaitUntil([&] { return Height(bar) == 50; }, 5000)) << Height(bar);
    Stop(main);
    EXPECT_EQ(RegistryNumber(kDesktop, "Height"), 50);
    EXPECT_EQ(RegistryNumber(kDesktop, "HeightVisible"), 175) << "a height of 50 is not one to show again";
    EXPECT_EQ(RegistryNumber(kDesktop, "Hide"), 0);
    EXPECT_EQ(RegistryNumber(kDesktop, "Pin"), 1);

    main = Start(false);
    ASSERT_NE(main, nullptr);
    bar = GetDlgItem(main, kOutputBar);
    EXPECT_EQ(Height(bar), 50) << "the height of the last run";
    Stop(main);
}

TEST_F(ShellOutput, UnpinnedStripGrowsUnderThePointerAndShrinksWhenItLeaves) {
    // A first start makes the settings tree; the pane was hidden automatically, unpinned, when the shell closed.
    HWND main = Start(false);
    ASSERT_NE(main, nullptr);
    Stop(main);
    WriteRegistryNumber(kDesktop, "Hide", 1);
    WriteRegistryNumber(kDesktop, "Pin", 0);
    main = Start(false);
    ASSERT_NE(main, nullptr);
    HWND bar = GetDlgItem(main, kOutputBar);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Height(bar), 8) << "starts as a strip";
    ASSERT_TRUE(Activate(main));
    RECT strip = StableRect(bar);
    ASSERT_EQ(strip.bottom - strip.top, 8);
    POINT over = {strip.left + 400, strip.top + 4};
    MovePointer(over);
    std::vector<int> growing = WatchHeights(bar, [](int height) { return height == 175; }, over);
    RecordProperty("growing", Joined(growing));
    ASSERT_EQ(growing.back(), 175) << Joined(growing);
    for (size_t i = 1; i < growing.size(); ++i)
        EXPECT_TRUE(growing[i] == 175 || (growing[i] - 8) % 120 == 0) << growing[i] << ": 120 pixels a step";
    Screenshot(main, "e2e-output-grown.bmp");
    RECT open = Rect(bar);
    POINT away = {open.left + 400, open.top - 200};
    MovePointer(away);
    std::vector<int> shrinking = WatchHeights(bar, [](int height) { return height == 8; }, away);
    RecordProperty("shrinking", Joined(shrinking));
    ASSERT_EQ(shrinking.back(), 8) << Joined(shrinking);
    for (size_t i = 1; i < shrinking.size(); ++i)
        EXPECT_TRUE(shrinking[i] == 8 || (175 - shrinking[i]) % 40 == 0) << shrinking[i] << ": 40 pixels a step";
    Stop(main);
    EXPECT_EQ(RegistryNumber(kDesktop, "Hide"), 1);
    EXPECT_EQ(RegistryNumber(kDesktop, "Pin"), 0);
    EXPECT_EQ(RegistryNumber(kDesktop, "Height"), 175) << "the full height, not the strip's";
}

}  // namespace
