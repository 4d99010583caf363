// The owner-drawn menus and the component pop-up windows under the virtual display: the items made owner-drawn
// and given back, their sizes and pictures, a menu shown with its pictures; the pop-up's size and place, its
// modal run and the lifetime of the object.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "App.h"
#include "CleRegistre.h"
#include "ChoixModele.h"
#include "ContenuDebordement.h"
#include "MainFrame.h"
#include "ResourceTexts.h"
#include "ScopedSettings.h"
#include "ScreenShot.h"
#include "WndPop.h"
#include "XMenuOwnerDraw.h"
#include "resource.h"

namespace {

// Start-up always counts as complete in these tests.
class TestApp : public CWinApp {
  public:
    bool StartupComplete() const override { return true; }
};

class MenusPopTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        SetResourceModule(LoadLibraryExA(QUARVEL_PROGRAM_DIR "\\Quarvel8.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE));
        SetApplicationModule(GetResourceModule());
    }
    void SetUp() override { DefinitUtilisateurCourant("Paul"); }
    void TearDown() override { DefinitUtilisateurCourant(""); }
    ScopedSettings settings_;
    // The application object lives for each whole test, next to the frames the test makes.
    TestApp app_;
};

// What a test needs to know about an item: its type flags, its item data and its text.
struct Item {
    UINT type;
    ULONG_PTR data;
    std::string text;
};

// Reads type, data and text by position. An owner-drawn item reports "" whatever the call filled
// in, so text comparisons only ever see the text of plain items.
Item ItemAt(HMENU menu, int index) {
    char text[128] = "";
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof text;
    GetMenuItemInfoA(menu, static_cast<UINT>(index), TRUE, &info);
    return Item{info.fType, info.dwItemData, (info.fType & MFT_OWNERDRAW) ? std::string() : std::string(text)};
}

// A popup with the cases that matter: a command with a group picture, a separator, a submenu, a fixed-list
// command, another owner's item, a system command.
HMENU TestPopup() {
    // Items by position: 0 New, 1 separator, 2 submenu, 3 fixed-list command 40110, 4 "Autre" with
    // foreign data, 5 the system command.
    HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING, IDM_FILE_NEW, "&Nouveau\tCtrl+N");
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    HMENU sub = CreatePopupMenu();
    AppendMenuA(sub, MF_STRING, 40125, "Dans le sous-menu");
    AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "Sous-menu");
    AppendMenuA(popup, MF_STRING, 40110, "Commande fixe");
    AppendMenuA(popup, MF_STRING, 4000, "Autre");
    MENUITEMINFOA foreign = {};
    foreign.cbSize = sizeof foreign;
    foreign.fMask = MIIM_DATA;
    foreign.dwItemData = 0x1234;  // Not a pointer the shell made.
    // The data is set at position 4, on "Autre", before the system command is appended.
    SetMenuItemInfoA(popup, 4, TRUE, &foreign);
    AppendMenuA(popup, MF_STRING, 0xF060, "Fermer");
    return popup;
}

TEST_F(MenusPopTest, PopupsAreOwnerDrawnWhileOpenThenPlainAgain) {
    CGroupesBoutons groups;
    // The shell's main button group gives New its picture.
    groups.Definit(IDS_TOOLBAR_STANDARD, GroupePrincipal().data(), static_cast<int>(GroupePrincipal().size()));
    XMenuOwnerDraw menus(groups);
    HMENU popup = TestPopup();
    // After InitPopup, positions 0 to 3 are owner-drawn and carry the frame's records. Position 4
    // keeps its foreign data, and the system command is left plain.
    menus.InitPopup(popup, false);
    struct Case {
        int index;
        bool owner;
        const char* why;
    };
    const Case cases[] = {
        {0, true, "a command"},
        {1, true, "a separator"},
        {2, true, "a submenu"},
        {3, true, "a fixed-list command"},
        {4, false, "another owner's data"},
        {5, false, "a system command"},
    };
    for (const Case& c : cases) {
        Item item = ItemAt(popup, c.index);
        EXPECT_EQ((item.type & MFT_OWNERDRAW) != 0, c.owner) << c.why;
        EXPECT_EQ(menus.EstEnregistrement(item.data), c.owner) << c.why;
    }
    EXPECT_EQ(ItemAt(popup, 4).data, 0x1234u) << "another owner's data is left alone";
    ULONG_PTR first = ItemAt(popup, 0).data;
    // Opening the same popup again keeps the same record and still counts one retained menu.
    menus.InitPopup(popup, false);
    EXPECT_EQ(ItemAt(popup, 0).data, first) << "a popup opened twice is not made owner-drawn twice";
    EXPECT_EQ(menus.MenusRetenus(), 1u);

    // The sizes the system is told.
    MEASUREITEMSTRUCT separator = {ODT_MENU, 0, 0, 0, 0, ItemAt(popup, 1).data};
    ASSERT_TRUE(menus.Mesure(separator));
    EXPECT_EQ(separator.itemHeight, static_cast<UINT>(GetSystemMetrics(SM_CYMENU) / 2));
    EXPECT_EQ(separator.itemWidth, 0u);
    MEASUREITEMSTRUCT command = {ODT_MENU, 0, IDM_FILE_NEW, 0, 0, first};
    ASSERT_TRUE(menus.Mesure(command));
    EXPECT_GE(command.itemHeight, 20u);
    // A command is at least 20 high and wider than 2*24, less the check-mark width, plus 4.
    EXPECT_GT(static_cast<int>(command.itemWidth), 2 * 24 - GetSystemMetrics(SM_CXMENUCHECK) + 4);
    MEASUREITEMSTRUCT foreign = {ODT_MENU, 0, 4000, 0, 0, 0x1234};
    // Data that is not one of the frame's records is not answered, so the system measures it.
    EXPECT_FALSE(menus.Mesure(foreign)) << "not the shell's record: not answered";

    // UninitPopup gives back the plain items with their original texts and the separator type, and
    // retains no menu.
    menus.UninitPopup(popup);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(ItemAt(popup, i).type & MFT_OWNERDRAW) << i;
    EXPECT_EQ(ItemAt(popup, 0).text, "&Nouveau\tCtrl+N");
    EXPECT_EQ(ItemAt(popup, 2).text, "Sous-menu");
    EXPECT_TRUE(ItemAt(popup, 1).type & MFT_SEPARATOR);
    EXPECT_EQ(menus.MenusRetenus(), 0u);
    DestroyMenu(popup);
}

TEST_F(MenusPopTest, PicturesOfMenuItems) {
    CGroupesBoutons groups;
    const EntreeBouton entries[] = {
        {0, 0, IDM_FILE_NEW, IDB_PANE_BUTTONS, 7, 0, 2448},
        {0, 0, 40130, IDB_BAR_COMMANDS, 3, -1, 2448},  // A submenu's picture.
    };
    groups.Definit(2448, entries, 2);
    XMenuOwnerDraw menus(groups);
    struct Case {
        UINT command;
        bool submenu;
        bool found;
        UINT bitmap;
        int picture;
    };
    // Group entries are found first, and only when the submenu flag matches: New with submenu true
    // is not found. Other commands fall back to the fixed list IDB_MENU_FIXED with the picture
    // numbers in the table. 40101, 40201 and 555 have none.
    const Case cases[] = {
        {IDM_FILE_NEW, false, true, IDB_PANE_BUTTONS, 7},
        {IDM_FILE_NEW, true, false, 0, 0},  // The entry is not a submenu's.
        {40125, false, true, IDB_MENU_FIXED, 18},
        {40102, false, true, IDB_MENU_FIXED, 0},
        {40120, false, true, IDB_MENU_FIXED, 18},
        {40132, false, true, IDB_MENU_FIXED, 19},
        {40200, false, true, IDB_MENU_FIXED, 87},
        {40105, true, true, IDB_MENU_FIXED, 18},
        {40130, true, true, IDB_BAR_COMMANDS, 3},
        {40101, false, false, 0, 0},
        {40201, false, false, 0, 0},
        {555, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        UINT bitmap = 0;
        int picture = 0;
        EXPECT_EQ(menus.ImageDe(c.command, c.submenu, bitmap, picture), c.found);
        // Bitmap and picture are only compared when a picture was found.
        if (c.found) {
            EXPECT_EQ(bitmap, c.bitmap);
            EXPECT_EQ(picture, c.picture);
        }
    }
}

TEST_F(MenusPopTest, TheSettingTurnsItOff) {
    CGroupesBoutons groups;
    XMenuOwnerDraw menus(groups);
    // A shared setting of 0 read by LitReglage turns owner-drawn menus off.
    EcritEntierCommun("XMenuOwnerDraw", 0);
    menus.LitReglage();
    EXPECT_FALSE(menus.Actif());
    HMENU popup = TestPopup();
    menus.InitPopup(popup, false);
    EXPECT_FALSE(ItemAt(popup, 0).type & MFT_OWNERDRAW) << "menus keep their normal look";
    EcritEntierCommun("XMenuOwnerDraw", 1);
    menus.LitReglage();
    // Even with the setting back at 1, a popup opened as the system menu (second argument true)
    // stays plain.
    menus.InitPopup(popup, true);
    EXPECT_FALSE(ItemAt(popup, 0).type & MFT_OWNERDRAW) << "nor the system menu";
    DestroyMenu(popup);
}

// What a menu shows while it is open: its items' sizes and data, and the screen.
struct Seen {
    // The menu's state as seen from inside the open menu. It is global because a timer callback
    // gets no context.
    std::vector<UINT> types;
    bool recorded = false;
    CMainFrame* frame = nullptr;
    HMENU popup = nullptr;
} gSeen;

// Fires from inside the menu's modal loop. It kills its timer so it runs once, records each item's
// type and whether any item carries a frame record, saves the screen, and closes the menu, so no
// command is chosen.
void CALLBACK LookAtMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    for (int i = 0; i < GetMenuItemCount(gSeen.popup); ++i) {
        Item item = ItemAt(gSeen.popup, i);
        gSeen.types.push_back(item.type);
        gSeen.recorded = gSeen.recorded || gSeen.frame->MenusDessines()->EstEnregistrement(item.data);
    }
    SaveScreen(QUARVEL_PROGRAM_DIR "\\..\\..\\screenshot-menu.bmp");
    EndMenu();
}

TEST_F(MenusPopTest, AMenuOfTheFrameOpensWithItsPictures) {
    CMainFrame frame;
    frame.DefinitRechercheService([](int) -> void* { return nullptr; });
    ASSERT_TRUE(frame.CreeCadre(nullptr));
    ShowWindow(frame.m_hWnd, SW_SHOWNORMAL);
    MoveWindow(frame.m_hWnd, 0, 0, 700, 450, TRUE);
    SetForegroundWindow(frame.m_hWnd);
    HMENU popup = TestPopup();
    gSeen = Seen();
    gSeen.frame = &frame;
    gSeen.popup = popup;
    // Armed before the menu opens; 700 ms later LookAtMenu runs while ShowPopupMenu is still
    // tracking.
    SetTimer(nullptr, 0, 700, LookAtMenu);
    UINT chosen = frame.ShowPopupMenu(popup, TPM_LEFTALIGN, 200, 120, frame.m_hWnd);
    EXPECT_EQ(chosen, 0u);
    // Six types were seen, one per item of TestPopup.
    ASSERT_EQ(gSeen.types.size(), 6u);
    EXPECT_TRUE(gSeen.types[0] & MFT_OWNERDRAW) << "owner-drawn while open";
    EXPECT_TRUE(gSeen.recorded);
    EXPECT_FALSE(ItemAt(popup, 0).type & MFT_OWNERDRAW) << "a plain menu again once closed";
    // Once closed, the items are plain again and no menu is retained.
    EXPECT_EQ(frame.MenusDessines()->MenusRetenus(), 0u);

    // Host order 101: the menu messages of another window.
    HMENU other = TestPopup();
    // MessageMenu handles the menu messages of another window with the same owner-draw:
    // WM_INITMENUPOPUP makes the menu owner-drawn and returns 1.
    EXPECT_EQ(frame.MessageMenu(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(other), 0), 1);
    EXPECT_TRUE(ItemAt(other, 0).type & MFT_OWNERDRAW);
    MEASUREITEMSTRUCT measure = {ODT_MENU, 0, IDM_FILE_NEW, 0, 0, ItemAt(other, 0).data};
    EXPECT_EQ(frame.MessageMenu(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)), TRUE);
    // WM_MENUSELECT with flags 0xFFFF and no menu means the menu closed, which gives the items
    // back.
    EXPECT_EQ(frame.MessageMenu(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0), 1);
    EXPECT_FALSE(ItemAt(other, 0).type & MFT_OWNERDRAW) << "the menu closed";
    EXPECT_EQ(frame.MessageMenu(WM_PAINT, 0, 0), 0) << "any other message";
    DestroyMenu(other);
    DestroyMenu(popup);
}

// A content that records what it is told and answers as the test says.
struct TestContent : IContenuPop {
    // References start at 1, held by the test; the pop-up adds and releases its own.
    int AjouteReference() override { return ++references; }
    int Libere() override { return --references; }
    // Keeps the window and owner, and logs "attach" so the order of calls can be checked.
    void Attache(IFenetrePop* w, HWND o) override {
        window = w;
        owner = o;
        calls.push_back("attach");
    }
    int Reserve3() override { return 0; }
    void Place(int left, int top, int right, int bottom) override { placed = {left, top, right, bottom}; }
    // Reports preferred, 120x50 by default, which sets the pop-up's content width.
    void TaillePreferee(int* width, int* height) override {
        *width = preferred.cx;
        *height = preferred.cy;
    }
    int Reserve6() override { return 0; }
    int Reserve7() override { return 0; }
    // Logs the call, runs onUp if set, then returns handleUp; 1 tells the pop-up the button-up was
    // handled.
    int BoutonGaucheRelache(UINT, int, int) override {
        calls.push_back("up");
        if (onUp)
            onUp();
        return handleUp;
    }
    int BoutonGaucheEnfonce(UINT, int, int) override { return 0; }
    int SourisBouge(UINT, int, int) override { return 0; }
    int Reserve11() override { return 0; }
    int Operation12(INT_PTR, INT_PTR, INT_PTR) override { return 0; }
    void MetAJour(HWND, int) override { calls.push_back("update"); }
    int Reserve14() override { return 0; }
    int Reserve15() override { return 0; }
    void FenetreDetruite() override { calls.push_back("destroyed"); }
    int Reserve17() override { return 0; }
    // Returns wParam+1, so the test can see that WM_USER+25 reached this method with its
    // parameter.
    LRESULT Message1049(WPARAM w) override { return static_cast<LRESULT>(w) + 1; }
    LRESULT Message1053(WPARAM, LPARAM) override { return 7; }
    void Dessine(HDC, const RECT*) override {}

    int references = 1;
    IFenetrePop* window = nullptr;
    HWND owner = nullptr;
    RECT placed = {};
    SIZE preferred = {120, 50};
    int handleUp = 1;
    std::function<void()> onUp;
    std::vector<std::string> calls;
};

// Stores the low word of each command under the property "commande", so the test can see what
// reached the owner.
LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND)
        SetPropA(window, "commande", reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(LOWORD(wParam))));
    return DefWindowProcA(window, message, wParam, lParam);
}

class PopTest : public MenusPopTest {
  protected:
    // Each pop-up test gets a fresh visible owner window of class PopOwner.
    void SetUp() override {
        MenusPopTest::SetUp();
        WNDCLASSA owner = {};
        owner.lpfnWndProc = OwnerProc;
        owner.hInstance = GetModuleHandleA(nullptr);
        owner.lpszClassName = "PopOwner";
        RegisterClassA(&owner);
        owner_ = CreateWindowExA(0, "PopOwner", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    }
    void TearDown() override {
        DestroyWindow(owner_);
        MenusPopTest::TearDown();
    }
    // The pop-up is made on the heap and released only through Libere. CreatePopup is expected to
    // return 1.
    CWndPop* Make(TestContent& content, const RECT& rect, DWORD style = WS_POPUP | WS_BORDER | WS_VISIBLE) {
        CWndPop* pop = static_cast<CWndPop*>(static_cast<IFenetrePop*>(new CWndPop));
        pop->SetContent(&content);
        EXPECT_EQ(pop->CreatePopup("", style, &rect, owner_, 5, nullptr), 1);
        return pop;
    }
    HWND owner_ = nullptr;
};

// The rectangle is 50x70, but the content's preferred width of 120 wins, while the window keeps
// the rectangle's height of 70. Attach comes first and exactly one update comes before showing.
TEST_F(PopTest, ThePopupTakesTheContentsWidthWithinTheWorkArea) {
    TestContent content;
    CWndPop* pop = Make(content, RECT{20, 20, 70, 90});
    RECT area = pop->ZoneContenu();
    EXPECT_EQ(area.right - area.left, 120) << "the content's preferred width";
    RECT window = pop->WindowRect();
    EXPECT_EQ(window.bottom - window.top, 70) << "the height of the rectangle";
    EXPECT_EQ(content.placed.right - content.placed.left, 120);
    EXPECT_EQ(content.calls.front(), "attach");
    EXPECT_EQ(std::count(content.calls.begin(), content.calls.end(), "update"), 1) << "updated before it shows";
    EXPECT_EQ(content.owner, owner_);
    // WM_USER+25 goes to Message1049 (4+1=5) and WM_USER+29 to Message1053 (7).
    EXPECT_EQ(SendMessageA(pop->m_hWnd, WM_USER + 25, 4, 0), 5) << "1049 to the content";
    EXPECT_EQ(SendMessageA(pop->m_hWnd, WM_USER + 29, 0, 0), 7) << "1053 to the content";

    // A command nobody in the pop-up handles reaches the owner.
    SendMessageA(pop->m_hWnd, WM_COMMAND, 4321, 0);
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(GetPropA(owner_, "commande")), 4321u);
    RemovePropA(owner_, "commande");

    // Libere returns 0 for the last reference. The window is then destroyed, the content is told,
    // and the content's count falls back to 1.
    EXPECT_EQ(pop->Libere(), 0) << "the only reference: the object goes";
    EXPECT_EQ(content.calls.back(), "destroyed");
    EXPECT_EQ(content.references, 1) << "the content's reference given back";

    // Past the right edge of the work area: moved left, width kept.
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(owner_, MONITOR_DEFAULTTONEAREST), &monitor);
    POINT origin = {0, 0};
    ClientToScreen(owner_, &origin);
    // The rectangle is in the owner's client coordinates. Converted to the screen, its left edge
    // is 40 pixels short of the work area's right edge, so 120 wide it would overshoot by 80; it
    // is moved left until its right edge meets the work area's, with its width kept.
    LONG left = monitor.rcWork.right - origin.x - 40;
    TestContent wide;
    CWndPop* edge = Make(wide, RECT{left, 10, left + 60, 60});
    RECT placed = edge->WindowRect();
    EXPECT_EQ(placed.right, monitor.rcWork.right);
    EXPECT_EQ(edge->ZoneContenu().right - edge->ZoneContenu().left, 120);
    edge->Libere();
}

// The background brush belongs to the window class, so a second brush needs a class of its own;
// each window must report its own brush.
TEST_F(PopTest, TwoBrushesTwoClasses) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
    TestContent first, second;
    CWndPop* a = new CWndPop;
    CWndPop* b = new CWndPop;
    a->SetContent(&first);
    b->SetContent(&second);
    RECT rect = {0, 0, 50, 50};
    EXPECT_EQ(a->CreatePopup("", WS_POPUP, &rect, owner_, 0, red), 1);
    EXPECT_EQ(b->CreatePopup("", WS_POPUP, &rect, owner_, 0, blue), 1) << "a second brush gets a class of its own";
    EXPECT_EQ(reinterpret_cast<HBRUSH>(GetClassLongPtrA(a->m_hWnd, GCLP_HBRBACKGROUND)), red);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(GetClassLongPtrA(b->m_hWnd, GCLP_HBRBACKGROUND)), blue);
    a->Libere();
    b->Libere();
    // The brushes are deleted only after both pop-ups are released.
    DeleteObject(red);
    DeleteObject(blue);
}

// Ends a modal run by making the owner, found by its class name, the active window, which
// deactivates the pop-up.
void CALLBACK ActivateOwner(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    HWND owner = FindWindowA("PopOwner", nullptr);
    SetForegroundWindow(owner);
    SetActiveWindow(owner);
}

HWND gPopWindow = nullptr;
// A left button-up at (5,5), which the content handles because handleUp is 1.
void CALLBACK ReleaseButton(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    SendMessageA(gPopWindow, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

TEST_F(PopTest, AModalRunEndsByDeactivationOrAHandledButtonUp) {
    TestContent content;
    CWndPop* pop = Make(content, RECT{20, 20, 70, 90});
    SetTimer(nullptr, 0, 300, ActivateOwner);
    // Deactivation ends the run with 0.
    EXPECT_EQ(pop->RunModal(), 0) << "closed by deactivation";

    // The same window serves all three runs, so its handle is kept for the timer.
    gPopWindow = pop->m_hWnd;
    SetTimer(nullptr, 0, 300, ReleaseButton);
    EXPECT_EQ(pop->RunModal(), 1) << "a button-up the content handled";

    // The component lets the pop-up go from inside the content's callback, during the run: it lives on until the
    // run ends.
    content.onUp = [&] { content.window->Libere(); };
    SetTimer(nullptr, 0, 300, ReleaseButton);
    EXPECT_EQ(pop->RunModal(), 1);
    EXPECT_EQ(content.calls.back(), "destroyed") << "deleted once the run ended";
    EXPECT_FALSE(IsWindow(gPopWindow));
}

TEST_F(MenusPopTest, ASavedDropDownSizeIsKeptWithinReason) {
    // With nothing saved, TailleSauvee returns false and leaves size as asked.
    CChoixModele chooser({});
    SIZE size = {190, 240};
    EXPECT_FALSE(chooser.TailleSauvee(size)) << "nothing saved: the size asked for";
    int screenWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN), screenHeight = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    struct Case {
        DWORD width, height;
        LONG expectedWidth, expectedHeight;
    };
    // Saved sizes are clamped: below CDeroule's minimums they become the minimums, and above the
    // virtual screen they become its size. A width saved as -40 reads back as a huge DWORD but
    // still ends at the minimum width, while the height of 120 is kept.
    const Case cases[] = {
        {250, 300, 250, 300},
        {5, 0, CDeroule::kLargeurMin, CDeroule::kHauteurMin},
        {0x7FFFFFFF, 999999, screenWidth, screenHeight},
        {static_cast<DWORD>(-40), 120, CDeroule::kLargeurMin, 120},  // A negative width read back.
    };
    for (const Case& c : cases) {
        EcritEntierProfil("CNouveau", "Width", c.width);
        EcritEntierProfil("CNouveau", "Height", c.height);
        ASSERT_TRUE(chooser.TailleSauvee(size));
        EXPECT_EQ(size.cx, c.expectedWidth) << c.width;
        EXPECT_EQ(size.cy, c.expectedHeight) << c.height;
    }
}

}  // namespace
