// The containers and panes of the real shell as a user works with them: both containers with their panes, the
// text editor's pane among them; the inner edge and a splitter dragged with the mouse; an unpinned container that
// slides shut when the pointer leaves and open when it comes back; a pane dragged into the left container, closed
// and shown again; and what the next start finds of it all.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Driver.h"
#include "ScreenShot.h"
#include "TempFolder.h"

namespace {

const char kProgram[] = QUARVEL_PROGRAM_DIR "\\Quarvel8.exe";
const char kFolder[] = "Q:\\Essais volets";
const char kProfile[] = "Quarvel\\(empty)\\";

RECT Rect(HWND window) {
    RECT rect = {0, 0, 0, 0};
    GetWindowRect(window, &rect);
    return rect;
}

int Width(HWND window) {
    RECT rect = Rect(window);
    return rect.right - rect.left;
}

int Height(HWND window) {
    RECT rect = Rect(window);
    return rect.bottom - rect.top;
}

std::string Section(const char* name) {
    return std::string(kProfile) + name;
}

// A pane's window: class "ORVANE" with the pane's title, docked (a child of parent) or floating (any top-level
// window of the process when parent is null).
struct PaneSearch {
    const char* title;
    DWORD process;
    HWND found;
};

BOOL CALLBACK MatchPane(HWND window, LPARAM param) {
    PaneSearch* search = reinterpret_cast<PaneSearch*>(param);
    char name[32] = "", text[128] = "";
    GetClassNameA(window, name, sizeof name);
    GetWindowTextA(window, text, sizeof text);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (strcmp(name, "ORVANE") == 0 && strcmp(text, search->title) == 0 && owner == search->process) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND Pane(HWND parent, DWORD process, const char* title) {
    PaneSearch search = {title, process, nullptr};
    if (parent)
        EnumChildWindows(parent, MatchPane, reinterpret_cast<LPARAM>(&search));
    else
        EnumWindows(MatchPane, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The mouse messages of a press, a move and a release, posted to window (in its client coordinates).
void PostDrag(HWND window, POINT from, POINT to) {
    auto at = [window](POINT screen) {
        ScreenToClient(window, &screen);
        return MAKELPARAM(screen.x, screen.y);
    };
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at(from));
    PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, at({(from.x + to.x) / 2, (from.y + to.y) / 2}));
    PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, at(to));
    PostMessageA(window, WM_LBUTTONUP, 0, at(to));
}

// The widths a container goes through until done() holds, as often as they can be read.
template <typename Done>
std::vector<int> WatchWidths(HWND container, Done done, POINT pointer) {
    std::vector<int> seen;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < 20000) {
        int width = Width(container);
        if (seen.empty() || seen.back() != width)
            seen.push_back(width);
        if (done(width))
            break;
        // The pointer moves a little now and then: a still pointer sends nothing to watch.
        static int nudge = 0;
        MovePointer({pointer.x, pointer.y + (++nudge % 2)});
        Sleep(1);
    }
    return seen;
}

class ShellPanes : public ::testing::Test {
  protected:
    void SetUp() override {
        CleanSettings(QUARVEL_PROGRAM_DIR);
        CreateDirectoryA(kFolder, nullptr);
        path_ = std::string(kFolder) + "\\note du jour.txt";
        WriteWholeFile(path_, "une\r\ndeux\r\ntrois\r\n");
    }
    void TearDown() override {
        Release(shell_);
        DeleteFileA(path_.c_str());
        RemoveDirectoryA(kFolder);
        CleanSettings(QUARVEL_PROGRAM_DIR);
    }
    // The shell started with the text, shown in its normal size at a known place.
    HWND Start() {
        WriteRegistryText("Quarvel\\(empty)\\MAINFRAME", "MAXIMIZED", "N");
        WriteRegistryText("Quarvel\\(empty)\\MAINFRAME", "POS", "10,10,1110,790");
        if (!StartProgram(kProgram, "/NOGPW /NOSPLASH \"" + path_ + "\"", shell_))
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

TEST_F(ShellPanes, ContainersAndPanesAsAUserWorksWithThem) {
    HWND main = Start();
    ASSERT_NE(main, nullptr);
    DWORD process = shell_.process.dwProcessId;
    HWND left = GetDlgItem(main, 5120), right = GetDlgItem(main, 16640);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);

    // At a first start the right container holds the right pane and the text editor's pane; the left one is empty.
    HWND volet = nullptr, texts = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        volet = Pane(right, process, "Volet Quarvel");
        texts = Pane(right, process, "Documents texte");
        return volet && texts;
    })) << "both panes in the right container";
    EXPECT_EQ(Width(right), 186);
    EXPECT_EQ(Width(left), 0);
    // The editor's list shows the text opened from the command line.
    HWND list = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        HWND client = FindWindowExA(texts, nullptr, "ORVANEFOND", "FenClient");
        HWND content = client ? GetWindow(client, GW_CHILD) : nullptr;
        list = content ? FindWindowExA(content, nullptr, "ListBox", nullptr) : nullptr;
        return list && SendMessageA(list, LB_GETCOUNT, 0, 0) == 1;
    })) << "the open text is listed";
    // Read across processes in UTF-16, as the system passes it.
    wchar_t row[128] = L"";
    SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(row));
    EXPECT_STREQ(row, L"note du jour.txt (4 lignes)");

    // The left pane shown (floating at first), then dragged by its title bar into the left container.
    PostMessageA(main, WM_COMMAND, 2209, 0);
    HWND modifieur = nullptr;
    ASSERT_TRUE(
        WaitUntil([&] { return (modifieur = Pane(nullptr, process, "Modifieur")) && IsWindowVisible(modifieur); }));
    RECT floating = Rect(modifieur), documents = Rect(FindWindowExA(main, nullptr, "MDIClient", nullptr));
    POINT into = {documents.left + 60, (documents.top + documents.bottom) / 2};
    PostDrag(modifieur, {floating.left + 40, floating.top + 10}, into);
    Settle(main);
    HWND docked = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (docked = Pane(left, process, "Modifieur")) != nullptr; }))
        << "docked in the left container";
    EXPECT_EQ(Width(left), 186);

    // The right container 60 pixels wider, by its inner edge.
    RECT r = Rect(right);
    POINT edge = {r.left + 1, (r.top + r.bottom) / 2};
    PostDrag(right, edge, {r.left - 60, edge.y});
    ASSERT_TRUE(WaitUntil([&] { return Width(right) == 186 + 60; })) << Width(right);
    // The splitter between its two panes 80 pixels down.
    RECT upper = Rect(volet);
    int upperHeight = upper.bottom - upper.top;
    POINT gap = {(upper.left + upper.right) / 2, upper.bottom + 1};
    PostDrag(right, gap, {gap.x, gap.y + 80});
    ASSERT_TRUE(WaitUntil([&] { return Height(volet) == upperHeight + 80; })) << Height(volet);
    EXPECT_EQ(Rect(texts).top, Rect(volet).bottom + 2);
    Screenshot(main, "e2e-panes.bmp");

    // Unpinned, the right container slides shut once the pointer is away from it, and open when it comes back.
    HWND pin = GetDlgItem(volet, 34121);
    ASSERT_NE(pin, nullptr);
    PostMessageA(pin, BM_CLICK, 0, 0);
    Settle(main);
    SetForegroundWindow(main);
    POINT away = {(documents.left + documents.right) / 2 - 150, (documents.top + documents.bottom) / 2};
    MovePointer(away);
    std::vector<int> closing = WatchWidths(
        right, [](int width) { return width == 5; }, away);
    std::string widths;
    for (int width : closing)
        widths += " " + std::to_string(width);
    RecordProperty("closing", widths);
    ASSERT_EQ(closing.back(), 5) << "slid shut";
    for (size_t i = 1; i < closing.size(); ++i) {
        EXPECT_LT(closing[i], closing[i - 1]) << "only narrower";
        EXPECT_TRUE(closing[i] == 5 || (246 - closing[i]) % 40 == 0) << closing[i] << ": 40 pixels a step";
    }
    RECT strip = Rect(right);
    POINT over = {strip.left + 2, (strip.top + strip.bottom) / 2};
    MovePointer(over);
    std::vector<int> opening = WatchWidths(
        right, [](int width) { return width == 246; }, over);
    ASSERT_EQ(opening.back(), 246) << "slid open to its width";
    for (size_t i = 1; i < opening.size(); ++i) {
        EXPECT_GT(opening[i], opening[i - 1]) << "only wider";
        EXPECT_TRUE(opening[i] == 246 || (opening[i] - 5) % 120 == 0) << opening[i] << ": 120 pixels a step";
    }
    PostMessageA(pin, BM_CLICK, 0, 0);  // Pinned again, for what follows.
    Settle(main);

    // The text editor's pane reduced to its title bar; the right pane closed, then shown again where it was.
    PostMessageA(GetDlgItem(texts, 34115), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return Height(texts) == 19; }));
    RECT placed = Rect(volet);
    PostMessageA(GetDlgItem(volet, 34114), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(volet) || !IsWindowVisible(volet); }));
    PostMessageA(main, WM_COMMAND, 2181, 0);
    HWND shown = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (shown = Pane(nullptr, process, "Volet Quarvel")) && IsWindowVisible(shown); }));
    EXPECT_EQ(Rect(shown).left, placed.left) << "floating where it was docked";
    EXPECT_EQ(Rect(shown).top, placed.top);
    EXPECT_EQ(GetWindow(shown, GW_OWNER), main);
    Stop(main);

    // What is kept: the containers' widths, each pane's place.
    EXPECT_EQ(RegistryNumber(Section("Right Container").c_str(), "Width"), 246);
    EXPECT_EQ(RegistryNumber(Section("Right Container").c_str(), "Hide"), 0);
    EXPECT_EQ(RegistryNumber(Section("Left Container").c_str(), "Width"), 186);
    EXPECT_EQ(RegistryNumber(Section("Modifieur").c_str(), "CONTENEUR"), 5120);
    EXPECT_EQ(RegistryNumber(Section("Modifieur").c_str(), "FLOTTANTE"), 0);
    EXPECT_EQ(RegistryNumber(Section("Treeview").c_str(), "FLOTTANTE"), 1);
    EXPECT_EQ(RegistryNumber(Section("Treeview").c_str(), "VISIBLE"), 1);
    EXPECT_EQ(RegistryNumber(Section("DialExt7f10").c_str(), "REDUITE"), 1);
    EXPECT_EQ(RegistryNumber(Section("DialExt7f10").c_str(), "CONTENEUR"), 16640);

    // The next start finds everything as it was left.
    main = Start();
    ASSERT_NE(main, nullptr);
    process = shell_.process.dwProcessId;
    left = GetDlgItem(main, 5120);
    right = GetDlgItem(main, 16640);
    ASSERT_TRUE(WaitUntil([&] { return Pane(right, process, "Documents texte") != nullptr; }));
    texts = Pane(right, process, "Documents texte");
    EXPECT_EQ(Height(texts), 19) << "still reduced";
    EXPECT_NE(Pane(left, process, "Modifieur"), nullptr) << "still in the left container";
    EXPECT_EQ(Width(left), 186);
    shown = Pane(nullptr, process, "Volet Quarvel");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(IsWindowVisible(shown));
    EXPECT_EQ(Rect(shown).left, placed.left) << "still floating where it was";
    EXPECT_EQ(Width(right), 246);
    Screenshot(main, "e2e-panes-restart.bmp");
    Stop(main);
}

}  // namespace
