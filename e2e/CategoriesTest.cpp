// The category strip in the running shell: a project and two texts opened, their tabs chosen with the mouse
// showing only the documents of each, and the strip's visibility found again after a restart.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "Driver.h"
#include "ScreenShot.h"
#include "TempFolder.h"

namespace {

const char kProgram[] = QUARVEL_PROGRAM_DIR "\\Quarvel8.exe";
const char kDemo[] = QUARVEL_PROGRAM_DIR "\\Donnees\\Demo";
const char kFolder[] = "Q:\\Essais categories";
const char kMainFrame[] = "Quarvel\\(empty)\\MAINFRAME";
const UINT kStrip = 32813;
const UINT kTabs = 32075;
const UINT kFirstRecentFile = 32974;
const UINT kTabBar = 32961;

std::vector<HWND> Documents(HWND main) {
    std::vector<HWND> documents;
    HWND client = FindWindowExA(main, nullptr, "MDIClient", nullptr);
    for (HWND child = client ? GetWindow(client, GW_CHILD) : nullptr; child; child = GetWindow(child, GW_HWNDNEXT))
        if (!GetWindow(child, GW_OWNER))
            documents.push_back(child);
    return documents;
}

HWND Document(HWND main, const char* title) {
    for (HWND document : Documents(main))
        if (WindowTitle(document).find(title) != std::string::npos)
            return document;
    return nullptr;
}

bool Shown(HWND window) {
    return window && (GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The middle of a tab of the strip, in the strip's tab control: the tabs are stacked from 2 pixels down, each as
// long as its text in the interface font plus 8 pixels on both sides, overlapping by one pixel.
POINT TabMiddle(const std::vector<std::string>& texts, size_t index) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    int top = 2, height = 0;
    for (size_t i = 0; i <= index; ++i) {
        SIZE size = {0, 0};
        GetTextExtentPoint32A(dc, texts[i].c_str(), static_cast<int>(texts[i].size()), &size);
        height = size.cx + 16;
        if (i < index)
            top += height - 1;
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return POINT{12, top + height / 2};
}

// A click on a tab: the messages the mouse's button sends to the tab control, where the user clicks.
void ClickTab(HWND tabs, POINT at) {
    PostMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageA(tabs, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

class CategoryStrip : public ::testing::Test {
  protected:
    void SetUp() override {
        CleanSettings(QUARVEL_PROGRAM_DIR);
        CreateDirectoryA(kFolder, nullptr);
        project_ = std::string(kFolder) + "\\Essai.zrp";
        CopyFileA((std::string(kDemo) + "\\FEN_CLIENT.ZRW").c_str(), (std::string(kFolder) + "\\FEN_CLIENT.ZRW").c_str(),
                  FALSE);
        WriteWholeFile(project_, "ZRP 1\r\nNom=Essai\r\nElement=FEN_CLIENT.ZRW\r\n");
        for (const char* name : {"notes.txt", "lisezmoi.txt"})
            WriteWholeFile(std::string(kFolder) + "\\" + name, std::string("Texte de ") + name + "\r\n");
    }
    void TearDown() override {
        Release(shell_);
        for (const char* name : {"Essai.zrp", "FEN_CLIENT.ZRW", "notes.txt", "lisezmoi.txt"})
            DeleteFileA((std::string(kFolder) + "\\" + name).c_str());
        RemoveDirectoryA(kFolder);
        CleanSettings(QUARVEL_PROGRAM_DIR);
    }
    HWND Start(const std::string& arguments) {
        WriteRegistryText(kMainFrame, "MAXIMIZED", "N");
        WriteRegistryText(kMainFrame, "POS", "10,10,1010,750");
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
    std::string project_;
    DrivenProgram shell_;
};

TEST_F(CategoryStrip, EachTabShowsItsDocumentsAndTheStripIsFoundAgain) {
    // A first start: the strip is hidden; shown from its command, it is there again after a restart.
    HWND main = Start("");
    ASSERT_NE(main, nullptr);
    HWND strip = GetDlgItem(main, kStrip);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(WindowTitle(strip), "MDI Tab");
    EXPECT_FALSE(IsWindowVisible(strip));
    PostMessageA(main, WM_COMMAND, kTabBar, 0);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(strip); }, 5000));
    Stop(main);
    EXPECT_EQ(RegistryNumber(kMainFrame, "MDITAB"), 1);

    // The two texts wait in the recent documents, opened from their menu commands once the shell runs.
    WriteRegistryText("Quarvel8\\All Files", "File1", (std::string(kFolder) + "\\notes.txt").c_str());
    WriteRegistryText("Quarvel8\\All Files", "File2", (std::string(kFolder) + "\\lisezmoi.txt").c_str());
    main = Start("\"" + project_ + "\"");
    ASSERT_NE(main, nullptr);
    strip = GetDlgItem(main, kStrip);
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(IsWindowVisible(strip)) << "MDITAB after a restart";
    ASSERT_TRUE(WaitUntil([&] { return Document(main, "Essai") != nullptr; })) << "the project opens";
    PostMessageA(main, WM_COMMAND, kFirstRecentFile, 0);
    ASSERT_TRUE(WaitUntil([&] { return Document(main, "notes.txt") != nullptr; }));
    // notes.txt went to the top of the list: lisezmoi.txt is the second entry now.
    PostMessageA(main, WM_COMMAND, kFirstRecentFile + 1, 0);
    ASSERT_TRUE(WaitUntil([&] { return Document(main, "lisezmoi.txt") != nullptr; }));
    HWND project = Document(main, "Essai"), notes = Document(main, "notes.txt"), readme = Document(main, "lisezmoi.txt");

    HWND tabs = GetDlgItem(strip, kTabs);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 3) << "Projet, Textes, Tout";
    EXPECT_TRUE(WaitUntil([&] { return SendMessageA(tabs, TCM_GETCURSEL, 0, 0) == 1; }, 5000))
        << "the text opened last took its tab";
    EXPECT_TRUE(WaitUntil([&] { return !Shown(project) && Shown(notes) && Shown(readme); }, 5000))
        << "only the texts are in sight";

    ASSERT_TRUE(Activate(main));
    const std::vector<std::string> texts = {"Projet", "Textes", "Tout"};
    struct Case {
        size_t tab;
        bool project, texts;
    } cases[] = {{0, true, false}, {2, false, true}, {0, true, false}, {1, false, true}};
    for (const Case& c : cases) {
        ClickTab(tabs, TabMiddle(texts, c.tab));
        EXPECT_TRUE(WaitUntil([&] { return SendMessageA(tabs, TCM_GETCURSEL, 0, 0) == static_cast<LRESULT>(c.tab); },
                              5000))
            << "tab " << c.tab << ": " << SendMessageA(tabs, TCM_GETCURSEL, 0, 0) << " selected";
        EXPECT_TRUE(WaitUntil([&] { return Shown(project) == c.project && Shown(notes) == c.texts; }, 5000))
            << "tab " << c.tab;
        EXPECT_EQ(Shown(readme), c.texts) << "tab " << c.tab;
    }
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(300);
    SaveScreen("e2e-category-strip.bmp");

    // Hidden, the strip leaves every document in sight, and is not there the next time.
    PostMessageA(main, WM_COMMAND, kTabBar, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(strip); }, 5000));
    EXPECT_TRUE(WaitUntil([&] { return Shown(project) && Shown(notes) && Shown(readme); }, 5000));
    Stop(main);
    EXPECT_EQ(RegistryNumber(kMainFrame, "MDITAB"), 0);
    main = Start("");
    ASSERT_NE(main, nullptr);
    strip = GetDlgItem(main, kStrip);
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(IsWindowVisible(strip));
    Stop(main);
}

}  // namespace
