// The main frame under the virtual display, and the merging of menus read back from the real menus.
#include <gtest/gtest.h>
#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "App.h"
#include "Bars.h"
#include <commctrl.h>
#include "CleRegistre.h"
#include "MainFrame.h"
#include "MenuMerge.h"
#include "Messages.h"
#include "PlacementCadre.h"
#include "ResourceTexts.h"
#include "ScopedSettings.h"
#include "resource.h"

namespace {

// An application whose start-up is complete or not, as the test says.
class TestApp : public CWinApp {
  public:
    // CaptionAndPlacementKept switches this flag to show that the window position is only saved
    // once start-up is complete.
    bool StartupComplete() const override { return complete; }
    // Starts false, so a frame closed before the test sets it writes no position.
    bool complete = false;
};

// Reads an item's text by position into a 256-byte buffer, and the API truncates anything longer.
// If the call fails, or the item has no string (a separator), the buffer stays "" and the empty
// string comes back.
std::string ItemText(HMENU menu, int index) {
    char text[256] = "";
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof text;
    GetMenuItemInfoA(menu, static_cast<UINT>(index), TRUE, &info);
    return text;
}

// Collects the text of every item in position order. GetMenuItemCount gives -1 for an invalid
// menu, so the loop does not run and the vector is empty.
std::vector<std::string> Texts(HMENU menu) {
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        texts.push_back(ItemText(menu, i));
    return texts;
}

// Fixture for the frame tests: it loads the program's resources once per suite and gives each test
// its own settings and a current user.
class MainFrameTest : public ::testing::Test {
  protected:
    // Runs once for the whole suite. It loads the executable as a data file, so menu texts and
    // other resources come from it; the same handle also serves as the application module.
    static void SetUpTestSuite() {
        SetResourceModule(LoadLibraryExA(QUARVEL_PROGRAM_DIR "\\Quarvel8.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE));
        SetApplicationModule(GetResourceModule());
    }
    // Each test runs as user "Paul". TearDown sets the user back to "" so that no user carries
    // over into the next test.
    void SetUp() override {
        DefinitUtilisateurCourant("Paul");
    }
    void TearDown() override {
        DefinitUtilisateurCourant("");
    }
    // settings_ is declared before store_, so it is built first and store_ binds to a live object;
    // swapping the two declarations would bind the reference before the settings exist.
    ScopedSettings settings_;
    CMemorySettingsStore& store_ = settings_.Store();
};

// The bar holds three greyed text placeholders; merging must replace each one with the real popup
// from the resources, with the right caption and commands.
TEST_F(MainFrameTest, PlaceholdersAreReplaced) {
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_STRING | MF_GRAYED, 1, "FICHIER");
    AppendMenuA(bar, MF_STRING | MF_GRAYED, 2, "OUTIL");
    AppendMenuA(bar, MF_STRING | MF_GRAYED, 3, "AIDE");
    FusionnePlaceholders(bar);
    // Only three entries come back because the bar had no PROJET placeholder, so the merge adds
    // nothing for it.
    EXPECT_EQ(Texts(bar), (std::vector<std::string>{"&Fichier", "&Outils", "&?"})) << "no PROJET: left alone";
    HMENU file = GetSubMenu(bar, 0);
    ASSERT_NE(file, nullptr);
    // The first item of the merged File popup must carry the New command, with its accelerator
    // text after the tab.
    EXPECT_EQ(GetMenuItemID(file, 0), static_cast<UINT>(IDM_FILE_NEW));
    EXPECT_EQ(ItemText(file, 0), "&Nouveau...\tCtrl+N");
    DestroyMenu(bar);
}

// How often a command stands anywhere in a menu, submenus included.
int CountCommand(HMENU menu, UINT command) {
    // Recurses into every submenu. Items that open a submenu are only descended into and are never
    // compared with the command themselves.
    int found = 0;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU sub = GetSubMenu(menu, i))
            found += CountCommand(sub, command);
        else if (GetMenuItemID(menu, i) == command)
            ++found;
    }
    return found;
}

// Runs the same merge twice, once without the messages component (menu 0, no module) and once with
// its menu 100 read from its own module. The messages command must stand exactly once in both
// cases.
TEST_F(MainFrameTest, TheMessagesItemOfTheToolsMenu) {
    // The messages component's menu, from its own module, as the shell finds it through interface 26.
    HMODULE messages = LoadLibraryExA(QUARVEL_PROGRAM_DIR "\\ZRMSG.DLL", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    // The component's module is needed for the second case, so the test stops here if it cannot be
    // loaded.
    ASSERT_NE(messages, nullptr);
    struct Case {
        const char* name;
        UINT menu;
        HMODULE module;
    };
    for (const Case& c : {Case{"without the component", 0, nullptr}, Case{"with the component", 100, messages}}) {
        SCOPED_TRACE(c.name);
        HMENU bar = CreateMenu();
        AppendMenuA(bar, MF_STRING | MF_GRAYED, 2, "OUTIL");
        // Passing a menu number and a module lets the merge bring in the component's menu; with 0
        // and nullptr only the shell's own tools menu is used.
        FusionnePlaceholders(bar, c.menu, c.module);
        HMENU tools = GetSubMenu(bar, 0);
        ASSERT_NE(tools, nullptr);
        std::vector<std::string> texts = Texts(tools);
        // The placeholder text "ZRMsg" must be gone in both cases.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "ZRMsg"), 0) << "no placeholder is left to see";
        EXPECT_EQ(CountCommand(bar, IDM_TOOLS_MSG), 1) << "the messages command stands once";
        // With the component, its menu becomes the first item of the tools popup and it must be
        // enabled, not left greyed like the placeholder.
        if (c.menu) {
            EXPECT_EQ(texts[0], "&Aide et assistant");
            EXPECT_EQ(GetMenuState(tools, 0, MF_BYPOSITION) & MF_GRAYED, 0u);
            HMENU inserted = GetSubMenu(tools, 0);
            ASSERT_NE(inserted, nullptr);
            // The inserted menu gains a separator and the messages command just before its last
            // item; the test trace shows this as position 2 of 4.
            EXPECT_EQ(Texts(inserted), (std::vector<std::string>{"&Assistant Vavazoze", "", "&Messages",
                                                                 "&Fen\xEAtre d'aide"}))
                << "a separator and the command before the last item of the inserted menu";
            EXPECT_EQ(GetMenuItemID(inserted, 2), static_cast<UINT>(IDM_TOOLS_MSG));
            // The rest of the tools menu, here checked by IDM_OPTIONS, must survive the insertion.
            EXPECT_EQ(CountCommand(tools, IDM_OPTIONS), 1) << "the rest of the tools menu stays";
        } else {
            // Without the component, the messages command is the last item of the tools popup.
            EXPECT_EQ(texts.back(), "&Messages");
        }
        DestroyMenu(bar);
    }
    // The module is freed only after both cases have destroyed their menus.
    FreeLibrary(messages);
}

// The placeholder is already a popup holding its own items. The test checks that the resource menu
// is merged into that popup instead of being added as a second one, and that an item with a
// command already present is not added again.
TEST_F(MainFrameTest, PlaceholderThatIsASubmenu) {
    HMENU bar = CreateMenu();
    HMENU old = CreatePopupMenu();
    AppendMenuA(old, MF_STRING, 900, "Mon \xE9l\xE9ment");
    AppendMenuA(old, MF_STRING, IDM_FILE_OPEN, "&Ouvrir...\tCtrl+O");  // Already there: not added again.
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(old), "FICHIER");
    FusionnePlaceholders(bar);
    // Still one item on the bar, so the existing popup was reused.
    ASSERT_EQ(GetMenuItemCount(bar), 1);
    HMENU file = GetSubMenu(bar, 0);
    std::vector<std::string> texts = Texts(file);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Mon \xE9l\xE9ment"), 1) << "merged into the first popup";
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "&Ouvrir...\tCtrl+O"), 1);
    DestroyMenu(bar);
}

// FusionnePopup compares item texts case-sensitively. Here "OUVRIR" is added next to "Ouvrir", the
// separator and "Fermer" are copied, and the submenu "Plus" is copied as a popup.
TEST_F(MainFrameTest, MergingItems) {
    HMENU destination = CreatePopupMenu();
    AppendMenuA(destination, MF_STRING, 10, "Ouvrir");
    HMENU source = CreatePopupMenu();
    AppendMenuA(source, MF_STRING, 11, "OUVRIR");
    AppendMenuA(source, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(source, MF_STRING, 12, "Fermer");
    HMENU sub = CreatePopupMenu();
    AppendMenuA(sub, MF_STRING, 13, "Un");
    AppendMenuA(source, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "Plus");
    FusionnePopup(destination, source, nullptr);
    EXPECT_EQ(Texts(destination), (std::vector<std::string>{"Ouvrir", "OUVRIR", "", "Fermer", "Plus"}))
        << "the same text in another case is another item";
    // Merging the same source a second time must add nothing: each text is expected exactly once.
    FusionnePopup(destination, source, nullptr);
    std::vector<std::string> twice = Texts(destination);
    for (const char* item : {"Ouvrir", "OUVRIR", "Fermer", "Plus"})
        EXPECT_EQ(std::count(twice.begin(), twice.end(), item), 1) << "merged twice, shown once: " << item;
    // The copied "Plus" submenu still has only one item after two merges, so submenus are merged
    // by content, not duplicated. Its position is found by text because the order is not fixed by
    // this check.
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(
                  destination, static_cast<int>(std::find(twice.begin(), twice.end(), "Plus") - twice.begin()))),
              1);

    // Into a popup holding one item without command: that item goes, the popup is enabled in its parent.
    HMENU parent = CreateMenu();
    // A popup whose only item has command 0 and is greyed, inside a greyed parent entry; the merge
    // treats this as an empty placeholder.
    HMENU empty = CreatePopupMenu();
    AppendMenuA(empty, MF_STRING | MF_GRAYED, 0, "(vide)");
    AppendMenuA(parent, MF_POPUP | MF_GRAYED, reinterpret_cast<UINT_PTR>(empty), "Outils");
    // Out parameter for FusionneElement; its value afterwards is not checked here.
    int at = -1;
    // Index 2 of the source is "Fermer" (0 is "OUVRIR", 1 the separator). It replaces the
    // placeholder item and the parent entry must become enabled.
    FusionneElement(empty, source, 2, &at, parent);
    EXPECT_EQ(Texts(empty), std::vector<std::string>{"Fermer"});
    EXPECT_FALSE(GetMenuState(parent, 0, MF_BYPOSITION) & MF_GRAYED);
    // Destroying a menu also destroys its submenus, so destroying parent also frees empty, and
    // destroying source frees sub.
    DestroyMenu(destination);
    DestroyMenu(source);
    DestroyMenu(parent);
}

// Each case gives a saved position string and the rectangle expected on a 1280x1024 screen. From
// the table: a size below 630x470 is grown to 630x470, for example 0,0,50,20 becomes 0,0,630,470.
// A window past an edge is moved back with its size kept, for example 3000,100,3600,500 becomes
// 680,100,1280,500, since 1280-600=680. Unparseable strings, three numbers or an empty string give
// 10,10,630,470.
TEST(MainFramePlacement, FromTheSettings) {
    RECT screen = {0, 0, 1280, 1024};
    struct Case {
        const char* pos;
        RECT expected;
    } cases[] = {
        {"0,0,50,20", {0, 0, 630, 470}},
        {"10,10,630,470", {10, 10, 630, 470}},
        {"3000,100,3600,500", {680, 100, 1280, 500}},
        {"-2000,-900,-1400,-500", {0, 0, 600, 400}},
        {"100,2000,700,2400", {100, 624, 700, 1024}},
        {"pas une position", {10, 10, 630, 470}},
        // No size and off every screen: grown, then brought back.
        {"5000,5000,5000,5000", {650, 554, 1280, 1024}},
        {"99999999999,0,99999999999,10", {650, 0, 1280, 470}},
        {"-99999999999,-99999999999,-99999999998,-99999999998", {0, 0, 630, 470}},
        {"1,2,3", {10, 10, 630, 470}},
        {"", {10, 10, 630, 470}},
        // Wider than the screen and past its right edge: its left edge on the screen, not beyond the left.
        {"5000,0,7000,500", {0, 0, 2000, 500}},
        {"-3000,-3000,99999999999,99999999999", {0, 0, 1000000, 1000000}},
    };
    // A zero-size position off screen is first grown to 630x470, then pushed inside, giving
    // 1280-630=650 and 1024-470=554. A rectangle wider than the screen keeps its width and only
    // has its left edge clamped to 0.
    for (const Case& c : cases) {
        RECT rect = CPlacementCadre::Depuis(c.pos, screen);
        EXPECT_TRUE(EqualRect(&rect, &c.expected))
            << c.pos << " gives " << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
        // Saved as it is shown and read at the next start: the window stays where it was.
        char saved[64];
        // Formats the result as the frame would save it. Reading it back must give the same
        // rectangle, so the fitting does not move a window that is already in place.
        snprintf(saved, sizeof saved, "%d,%d,%d,%d", static_cast<int>(rect.left), static_cast<int>(rect.top),
                 static_cast<int>(rect.right), static_cast<int>(rect.bottom));
        RECT again = CPlacementCadre::Depuis(saved, screen);
        EXPECT_TRUE(EqualRect(&again, &rect)) << c.pos << " read again from " << saved;
    }
}

// The first frame closes before start-up is complete, so only MDITAB may be written. The second
// closes after start-up, so position, maximized state and bar state are saved. The third reads
// them back.
TEST_F(MainFrameTest, CaptionAndPlacementKept) {
    TestApp app;
    {
        // Each frame lives in its own block so it is destroyed before the settings are read.
        CMainFrame frame;
        ASSERT_TRUE(frame.CreeCadre(nullptr));
        app.m_pMainWnd = &frame;
        char className[64] = "";
        GetClassNameA(frame.m_hWnd, className, sizeof className);
        EXPECT_STREQ(className, "Quarvel 8");
        // With no MAXIMIZED setting stored, the frame starts maximized.
        EXPECT_TRUE(frame.Maximise()) << "MAXIMIZED absent: maximized";
        // The caption is built from "Quarvel 8", then two spaces and the document text, then "[
        // user ]" in brackets, then " - " and the suffix. Each part is left out when it is empty;
        // for example only the suffix "x" gives "Quarvel 8 - x".
        struct Case {
            const char *document, *bracket, *suffix, *expected;
        } cases[] = {
            {"", "", "x", "Quarvel 8 - x"},
            {"Compta", "", "", "Quarvel 8  Compta"},
            {"Compta", "Paul", "", "Quarvel 8  Compta [ Paul ]"},
            {"", "Paul", "test", "Quarvel 8 [ Paul ] - test"},
            {"", "", "", "Quarvel 8"},
        };
        for (const Case& c : cases) {
            frame.DefinitTexteDocument(c.document);
            frame.DefinitTexteCrochets(c.bracket);
            frame.DefinitSuffixe(c.suffix);
            char caption[256] = "";
            GetWindowTextA(frame.m_hWnd, caption, sizeof caption);
            EXPECT_STREQ(caption, c.expected);
            // The test expects the reported text length to be one more than the visible caption's
            // strlen.
            EXPECT_EQ(GetWindowTextLengthA(frame.m_hWnd), static_cast<int>(strlen(c.expected)) + 1);
        }
        ShowWindow(frame.m_hWnd, SW_SHOWNORMAL);
        SetWindowPos(frame.m_hWnd, nullptr, 100, 100, 800, 600, SWP_NOZORDER);
        SendMessageA(frame.m_hWnd, WM_CLOSE, 0, 0);
        // The pointer is cleared before the frame goes out of scope, so the application never
        // holds a destroyed window.
        app.m_pMainWnd = nullptr;
    }
    char pos[64] = "";
    LitChaineProfil("MAINFRAME", "POS", "<absent>", pos, sizeof pos);
    // The default "<absent>" comes back because nothing wrote POS. MDITAB is read with default 7,
    // so getting 0 proves it was written.
    EXPECT_STREQ(pos, "<absent>") << "before the end of the start-up only MDITAB is written";
    EXPECT_EQ(LitEntierProfil("MAINFRAME", "MDITAB", 7), 0u);

    app.complete = true;
    {
        CMainFrame frame;
        ASSERT_TRUE(frame.CreeCadre(nullptr));
        app.m_pMainWnd = &frame;
        ShowWindow(frame.m_hWnd, SW_SHOWNORMAL);
        // Moved to 120,80 and sized 700x500, so the saved string is 120,80,820,580: right 120+700,
        // bottom 80+500.
        SetWindowPos(frame.m_hWnd, nullptr, 120, 80, 700, 500, SWP_NOZORDER);
        SendMessageA(frame.m_hWnd, WM_CLOSE, 0, 0);
        app.m_pMainWnd = nullptr;
    }
    LitChaineProfil("MAINFRAME", "POS", "<absent>", pos, sizeof pos);
    EXPECT_STREQ(pos, "120,80,820,580");
    char maximized[8] = "";
    LitChaineProfil("MAINFRAME", "MAXIMIZED", "?", maximized, sizeof maximized);
    // The window was shown normal when closed, so MAXIMIZED is saved as "N".
    EXPECT_STREQ(maximized, "N");
    EXPECT_EQ(LitEntierProfil("TOOLBAR-Summary", "Bars", 0), 7u) << "the bar state too";

    CMainFrame again;
    ASSERT_TRUE(again.CreeCadre(nullptr));
    // The third frame takes the saved state: not maximized, at 120,80 and 700 wide.
    EXPECT_FALSE(again.Maximise());
    RECT rect;
    GetWindowRect(again.m_hWnd, &rect);
    EXPECT_EQ(rect.left, 120);
    EXPECT_EQ(rect.top, 80);
    EXPECT_EQ(rect.right - rect.left, 700);
}

TEST_F(MainFrameTest, RegisteredMessagesAndCopyData) {
    CMainFrame frame;
    ASSERT_TRUE(frame.CreeCadre(nullptr));
    // QueryCancelAutoPlay is answered 0 until DefinitReponseAutoPlay(1) is called. The call
    // returns the previous answer, 0, and later queries get 1.
    UINT autoPlay = RegisterWindowMessageA("QueryCancelAutoPlay");
    EXPECT_EQ(SendMessageA(frame.m_hWnd, autoPlay, 0, 0), 0);
    EXPECT_EQ(frame.DefinitReponseAutoPlay(1), 0);
    EXPECT_EQ(SendMessageA(frame.m_hWnd, autoPlay, 0, 0), 1);

    UINT notify = RegisterWindowMessageA("BBNOTIFY");
    // A combo with identifier 33284, a child of the frame, stands in for the zoom combo of the
    // bars.
    HWND zoom = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 200, frame.m_hWnd,
                                reinterpret_cast<HMENU>(33284), GetModuleHandleA(nullptr), nullptr);
    // Notification code 1 with the combo's handle asks the frame to fill it: the test expects nine
    // entries, from "500%" at index 0 to the last at index 8.
    BBNotifyInfo fill = {nullptr, 33284, 1, reinterpret_cast<LPARAM>(zoom)};
    EXPECT_EQ(SendMessageA(frame.m_hWnd, notify, 1, reinterpret_cast<LPARAM>(&fill)), 1);
    EXPECT_EQ(SendMessageA(zoom, CB_GETCOUNT, 0, 0), 9);
    char first[32] = "", last[32] = "";
    SendMessageA(zoom, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    SendMessageA(zoom, CB_GETLBTEXT, 8, reinterpret_cast<LPARAM>(last));
    EXPECT_STREQ(first, "500%");
    EXPECT_STREQ(last, "Adapt\xE9");
    // The same request for identifier 1234 is not answered and leaves the combo's nine entries
    // alone.
    BBNotifyInfo other = {nullptr, 1234, 1, reinterpret_cast<LPARAM>(zoom)};
    EXPECT_EQ(SendMessageA(frame.m_hWnd, notify, 1, reinterpret_cast<LPARAM>(&other)), 0) << "another combo";
    EXPECT_EQ(SendMessageA(zoom, CB_GETCOUNT, 0, 0), 9);
    // Code 3 with no data is not handled and returns 0.
    EXPECT_EQ(SendMessageA(frame.m_hWnd, notify, 3, 0), 0);
    // Code 2 for IDM_CREATE_EXE records 33040 as the chosen creation command, which
    // CommandeCreation then returns.
    BBNotifyInfo chosen = {nullptr, IDM_CREATE_EXE, 2, 33040};
    EXPECT_EQ(SendMessageA(frame.m_hWnd, notify, 2, reinterpret_cast<LPARAM>(&chosen)), 1);
    EXPECT_EQ(frame.CommandeCreation(), 33040u);

    // A script runs only when it came whole: its text ends at the last byte of the data.
    const struct {
        ULONG_PTR kind;
        const char* bytes;
        DWORD size;
        LRESULT answer;
    } copies[] = {
        {0x10000001, "texte", 6, 1},   {7, "texte", 6, 0},
        {0x10000001, "texte", 0, 0},   {0x10000001, "texte", 5, 0},  // No end within the data: cut on the way.
        {0x10000001, "tex\0te", 7, 0},                               // Ends before the data does.
        {0x10000001, "", 1, 0},                                      // Nothing to run.
    };
    // Only kind 0x10000001 runs a script, and only when the terminating zero is the last byte of
    // the data. "texte" with size 6 counts the terminator and is answered 1. Size 5 has no
    // terminator, size 7 with an embedded zero ends early, size 0 is empty and kind 7 is another
    // kind; all are answered 0.
    for (const auto& c : copies) {
        // COPYDATASTRUCT's data field is a non-const pointer, hence the cast on the literal.
        COPYDATASTRUCT data = {c.kind, c.size, const_cast<char*>(c.bytes)};
        EXPECT_EQ(SendMessageA(frame.m_hWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), c.answer)
            << c.kind << " " << c.bytes << " " << c.size;
    }
}

// The services of the components as the frame sees them.
struct FakeHelp : IServiceAide {
    // Records each command the frame reports, in order; the test compares the whole list.
    void NotifieCommande(UINT command) override { seen.push_back(command); }
    int Actif() override { return on; }
    // The test expects the assistant command to switch this flag to 1.
    void DefinitActif(int value) override { on = value; }
    // Confirms every message box with IDOK, so no dialog waits for input.
    int AfficheMessage(HWND, const char*, const char*, UINT) override { return IDOK; }
    int AfficheSujet(const char*) override { return 0; }
    int AfficheGuide(int) override { return 0; }
    int AffichePage(int, int, int) override { return 0; }
    int AfficheRaccourcis(int, int, int) override { return 0; }
    void Signale(const char*, int) override {}
    std::vector<UINT> seen;
    int on = 0;
};

struct FakeProject : IServiceProjet {
    int Version() override { return 5; }
    int RouvreDernierProjet() override { return 0; }
    void DefinitNbEltMax(int) override {}
    // Counts each time the frame asks, and returns mayClose; 0 means the project refuses to close.
    int PeutFermer() override {
        ++asked;
        return mayClose;
    }
    void FermeTout() override { ++closeAll; }
    int mayClose = 0, asked = 0, closeAll = 0;
};

// GetMenuState gives (UINT)-1 when no item has the command, which the test uses to show that an
// item was removed.
UINT ItemState(HMENU menu, UINT command) {
    return GetMenuState(menu, command, MF_BYCOMMAND);
}

// The frame reaches the assistant through service 12 and the project through service 2. The flags
// are captured by reference, so clearing withHelp later takes effect on the frame's next lookup,
// which the test relies on.
TEST_F(MainFrameTest, CommandsSeenByTheAssistantAndClosingThroughTheProject) {
    FakeHelp help;
    FakeProject project;
    bool withHelp = true, withProject = true;
    CMainFrame frame;
    frame.DefinitRechercheService([&](int number) -> void* {
        if (number == 12 && withHelp)
            return static_cast<IServiceAide*>(&help);
        if (number == 2 && withProject)
            return static_cast<IServiceProjet*>(&project);
        return nullptr;
    });
    ASSERT_TRUE(frame.CreeCadre(nullptr));

    // Every command goes to the assistant first, then runs.
    SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_ASSISTANT, 0);
    // A high word of 1 marks a command from an accelerator, which still counts as a command.
    SendMessageA(frame.m_hWnd, WM_COMMAND, MAKEWPARAM(IDM_HIDE_ALL, 1), 0);
    // A control's notification is not a command.
    SendMessageA(frame.m_hWnd, WM_COMMAND, MAKEWPARAM(7, CBN_SELCHANGE), reinterpret_cast<LPARAM>(frame.m_hWnd));
    EXPECT_EQ(help.seen, (std::vector<UINT>{IDM_ASSISTANT, IDM_HIDE_ALL}));
    EXPECT_EQ(help.on, 1) << "Vavazoze switches the assistant on";

    // The menu item of the assistant: ticked per its state, removed without the assistant; the items after it
    // are still updated.
    HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING, IDM_ASSISTANT, "Vavazoze");
    AppendMenuA(popup, MF_STRING, IDM_HIDE_ALL, "Masquer tout");
    // The assistant item is checked because help.on is 1, and Masquer tout is checked because the
    // bars were hidden by the command above.
    frame.UpdateMenuItems(popup);
    EXPECT_TRUE(ItemState(popup, IDM_ASSISTANT) & MF_CHECKED);
    EXPECT_TRUE(ItemState(popup, IDM_HIDE_ALL) & MF_CHECKED);
    withHelp = false;
    // Sent again, IDM_HIDE_ALL turns the hidden state off, so its item is no longer checked after
    // the update.
    SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_HIDE_ALL, 0);
    frame.UpdateMenuItems(popup);
    // With no assistant service the item goes, and the item after it must still be updated even
    // though positions shifted.
    EXPECT_EQ(GetMenuItemCount(popup), 1);
    EXPECT_EQ(ItemState(popup, IDM_ASSISTANT), static_cast<UINT>(-1));
    EXPECT_FALSE(ItemState(popup, IDM_HIDE_ALL) & MF_CHECKED) << "updated although the item before it went";
    DestroyMenu(popup);

    // "Fermer tout" is the project's business when there is one.
    SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_CLOSE_ALL, 0);
    EXPECT_EQ(project.closeAll, 1);

    // The project refuses, then allows, the end of the shell.
    SendMessageA(frame.m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(project.asked, 1);
    EXPECT_TRUE(IsWindow(frame.m_hWnd)) << "refused: nothing closes";
    project.mayClose = 1;
    // The handle is copied so the check after closing does not rely on the frame object's member.
    HWND window = frame.m_hWnd;
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(project.asked, 2);
    EXPECT_FALSE(IsWindow(window));
}

// Component 26 as the messages component gives it: its menu 100 in its own module.
struct FakeMenu : IMenuComposant {
    // Gives menu 100 from the module the test loaded, as the messages component does.
    UINT NumeroMenu() override { return 100; }
    HINSTANCE ModuleMenu() override { return module; }
    HINSTANCE module = nullptr;
};

// The frame itself looks up service 26 while creating the window from the given bar, and puts the
// component's menu at the top of the tools popup.
TEST_F(MainFrameTest, TheFramesMenuTakesTheMenuOfComponent26) {
    FakeMenu component;
    component.module = LoadLibraryExA(QUARVEL_PROGRAM_DIR "\\ZRMSG.DLL", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(component.module, nullptr);
    CMainFrame frame;
    frame.DefinitRechercheService(
        [&](int number) -> void* { return number == 26 ? static_cast<IMenuComposant*>(&component) : nullptr; });
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_STRING | MF_GRAYED, 2, "OUTIL");
    ASSERT_TRUE(frame.CreeCadre(bar));
    HMENU tools = GetSubMenu(GetMenu(frame.m_hWnd), 0);
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(ItemText(tools, 0), "&Aide et assistant");
    EXPECT_EQ(CountCommand(GetMenu(frame.m_hWnd), IDM_TOOLS_MSG), 1);
    // The window and its menu go before the module whose resources the menu came from.
    DestroyWindow(frame.m_hWnd);
    FreeLibrary(component.module);
}

// With no project service nothing can refuse, so WM_CLOSE destroys the window.
TEST_F(MainFrameTest, WithoutProjectTheFrameClosesItself) {
    CMainFrame frame;
    frame.DefinitRechercheService([](int) -> void* { return nullptr; });
    ASSERT_TRUE(frame.CreeCadre(nullptr));
    HWND window = frame.m_hWnd;
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
}

// Stores the message plus wParam, so one value shows both which message arrived and with what
// parameter.
UINT gForwarded = 0;
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER + 200 || message == WM_USER + 201)
        gForwarded = message + static_cast<UINT>(wParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

// Defines group 2448 with four entries, builds a fifth toolbar from (group, index) pairs, toggles
// it by its command, finds controls by identifier, and forwards a message to the active document.
TEST_F(MainFrameTest, ButtonGroupsComponentToolbarsAndTheirControls) {
    CMainFrame frame;
    frame.DefinitRechercheService([](int) -> void* { return nullptr; });
    ASSERT_TRUE(frame.CreeCadre(nullptr));
    ShowWindow(frame.m_hWnd, SW_SHOWNORMAL);
    const EntreeBouton group[] = {
        {0, 0, IDM_FILE_NEW, 1702, 7, 0, 2448},
        {1, 0xFFFB, IDM_FILE_OPEN, 3926, 0, 32929, 2448},
        {0, 1, IDM_OPTIONS, 3926, 3, 0, 2448},
        {0, 2, 57603, 3926, 1, 0, 2448},  // Not available here.
    };
    frame.DefinitGroupe(2448, group, 4);
    ASSERT_NE(frame.EntreeGroupe(2448, 2), nullptr);
    EXPECT_EQ(frame.EntreeGroupe(2448, 2)->command, IDM_OPTIONS);
    // Index 4 is past the four entries and group 77 is unknown; both give nullptr.
    EXPECT_EQ(frame.EntreeGroupe(2448, 4), nullptr);
    EXPECT_EQ(frame.EntreeGroupe(77, 0), nullptr);

    // Seven pairs of group and index. (-1,3) is the version pair; (2448,0) gives New; (0,0) gives
    // command 0; (2448,1) gives Open; (2448,3) is the unavailable 57603 entry; (2448,2) gives
    // Options; (9999,0) names an unknown group. This yields the four commands expected below.
    const int32_t list[] = {-1, 3, 2448, 0, 0, 0, 2448, 1, 2448, 3, 2448, 2, 9999, 0};
    ASSERT_TRUE(frame.CreeBarreComposant(5000, list, 7, false, true));
    const auto& bars = frame.BarresOutils();
    // Three bars exist by default, so the new one is at index 3.
    ASSERT_EQ(bars.size(), 4u);
    CToolBar* bar = bars[3].get();
    EXPECT_TRUE(bar->IsFloating()) << "not docked: floating";
    EXPECT_TRUE(bar->FloatFrame()->IsVisible());
    std::vector<UINT> commands;
    for (const CBarreBouton::Bouton& button : bars[3]->Barre().Boutons())
        commands.push_back(button.command);
    EXPECT_EQ(commands, (std::vector<UINT>{IDM_FILE_NEW, 0, IDM_FILE_OPEN, IDM_OPTIONS}))
        << "the version pair, an unavailable entry and an unknown group are no buttons";
    // Command IDM_TOOLBAR_FIRST + 3 maps to the bar at index 3 and toggles its floating frame,
    // which was visible.
    SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_TOOLBAR_FIRST + 3, 0);
    EXPECT_FALSE(bar->FloatFrame()->IsVisible()) << "its command shows and hides it";

    // Controls of the toolbars, found by identifier: the standard bar's zoom combo, and one of the third bar.
    HWND zoom = GetDlgItem(bars[0]->m_hWnd, 33284);
    ASSERT_NE(zoom, nullptr);
    HWND combo = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD, 0, 0, 80, 100, bars[2]->m_hWnd,
                                 reinterpret_cast<HMENU>(33284), GetModuleHandleA(nullptr), nullptr);
    // The vector starts with a dummy handle, so the call is shown to replace its contents rather
    // than append to them.
    std::vector<HWND> handles = {reinterpret_cast<HWND>(1)};
    frame.HandlesEnfants(33284, handles);
    EXPECT_EQ(handles, (std::vector<HWND>{zoom, combo})) << "in the order of the toolbars";
    // An identifier no bar holds leaves the vector empty.
    frame.HandlesEnfants(4444, handles);
    EXPECT_TRUE(handles.empty());

    // Messages 1224 and 1225 reach the windows of the active document.
    WNDCLASSA recording = {};
    // A window class whose procedure records the forwarded messages.
    recording.lpfnWndProc = RecordingProc;
    recording.hInstance = GetModuleHandleA(nullptr);
    recording.lpszClassName = "RecordingWindow";
    RegisterClassA(&recording);
    CMDIChildWnd* child = new CMDIChildWnd;
    ASSERT_TRUE(child->Create(&frame, "Document"));
    // The recording window is a child of the MDI child, so it belongs to the active document.
    CreateWindowExA(0, "RecordingWindow", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, child->m_hWnd, nullptr,
                    GetModuleHandleA(nullptr), nullptr);
    SendMessageA(frame.m_hWnd, WM_USER + 201, 5, 0);
    // WM_USER+201 with wParam 5 arrives unchanged, giving WM_USER+206.
    EXPECT_EQ(gForwarded, static_cast<UINT>(WM_USER + 201 + 5));
}

int gAnswer = IDNO;
std::string gQuestion;
// Installed as the message handler: it keeps the question's text and returns the answer the test
// set.
int Answer(const char* text, const char*, UINT) {
    gQuestion = text;
    return gAnswer;
}

TEST_F(MainFrameTest, RestoringTheDefaultsPutsTheBarsBack) {
    CMainFrame frame;
    frame.DefinitRechercheService([](int) -> void* { return nullptr; });
    ASSERT_TRUE(frame.CreeCadre(nullptr));
    ShowWindow(frame.m_hWnd, SW_SHOWNORMAL);
    const auto& bars = frame.BarresOutils();
    ASSERT_EQ(bars.size(), 3u);
    // The user moved things around: the standard bar floats, the third one is shown, everything is hidden.
    frame.FloatControlBar(bars[0].get(), POINT{300, 300});
    frame.ShowControlBar(bars[2].get(), true);
    SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_HIDE_ALL, 0);
    // Confirmation questions now go to Answer instead of a real message box.
    SetMessageHandler(Answer);

    gAnswer = IDNO;
    SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_RESTORE_DEFAULTS, 0);
    EXPECT_EQ(gQuestion,
              "Etes-vous s\xFBr de vouloir restaurer les param\xE8tres par d\xE9"
              "faut ?");
    // After IDNO, the standard bar still floats and the window is not maximized.
    EXPECT_TRUE(bars[0]->IsFloating()) << "answered no: nothing changes";
    EXPECT_FALSE(IsZoomed(frame.m_hWnd));

    gAnswer = IDYES;
    SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_RESTORE_DEFAULTS, 0);
    // The handler is removed at once, so nothing later in the test gets the scripted answer.
    SetMessageHandler(nullptr);
    // After IDYES, the defaults come back: the window is maximized, the standard bar is docked at
    // the top and visible, the third bar floats hidden, and Masquer tout is off.
    EXPECT_TRUE(IsZoomed(frame.m_hWnd));
    EXPECT_FALSE(bars[0]->IsFloating());
    EXPECT_EQ(bars[0]->m_nDockBarId, static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));
    EXPECT_TRUE(bars[0]->IsVisible());
    EXPECT_TRUE(bars[2]->IsFloating());
    EXPECT_FALSE(bars[2]->FloatFrame()->IsVisible());
    HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING, IDM_HIDE_ALL, "Masquer tout");
    frame.UpdateMenuItems(popup);
    EXPECT_FALSE(ItemState(popup, IDM_HIDE_ALL) & MF_CHECKED) << "Masquer tout is off again";
    DestroyMenu(popup);
}

}  // namespace
