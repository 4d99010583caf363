// The button bar and the toolbars built on it, under the virtual display: layouts measured, the mouse as a user
// moves it, the commands and notifications the owner receives, and the button lists kept in the settings.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "App.h"
#include "BarreBouton.h"
#include "BarreContextuelle.h"
#include "BoutonPartage.h"
#include "CleRegistre.h"
#include "FlatToolBar.h"
#include "Frame.h"
#include "GroupesBoutons.h"
#include "ImagesBarres.h"
#include "MainFrame.h"
#include "MessagesCadre.h"
#include "Pointeur.h"
#include "RessourcesVolets.h"
#include "ResourceTexts.h"
#include "ScopedSettings.h"
#include "ScreenShot.h"
#include "resource.h"

namespace {

// An application object for the tests, whose StartupComplete answers the public flag complete; it
// stays true unless a test changes it.
class TestApp : public CWinApp {
  public:
    bool StartupComplete() const override { return complete; }
    bool complete = true;
};

// What the owner of a bar receives, in order: "C<command>" for a command, "N<code>:<value>" for "BBNOTIFY".
std::vector<std::string> gEvents;
// Called after each command has been recorded, so that a test can act from inside the owner's
// command handler, as the test of a bar released by its own command does.
std::function<void(UINT)> gOnCommand;
// Zero until SetUpTestSuite registers "BBNOTIFY"; the check below on its being nonzero keeps a
// zero message from ever matching it.
UINT gBbNotify = 0;

// Window procedure of the bars' owner: it records commands by the low word of wParam and
// "BBNOTIFY" by its code in wParam and the value of the structure lParam points to, and passes all
// else to DefWindowProcA.
LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        gEvents.push_back("C" + std::to_string(LOWORD(wParam)));
        if (gOnCommand)
            gOnCommand(LOWORD(wParam));
        return 0;
    }
    if (message == gBbNotify && gBbNotify) {
        // lParam is read as a BBNotifyInfo only for the registered message, which the bar sends
        // with that structure.
        const BBNotifyInfo* info = reinterpret_cast<const BBNotifyInfo*>(lParam);
        gEvents.push_back("N" + std::to_string(wParam) + ":" + std::to_string(info->value));
        return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The picture cell of every button added here; with it a plain button (style 0x100) lays out 24 by
// 24 and a compact one (0x900) 20 by 20, as the layout cases show.
const SIZE kPicture = {20, 20};

class BarresTest : public ::testing::Test {
  protected:
    // Runs once for the suite: the program's resources give the texts the bars look up (the
    // tooltip "Ouvrir", the overflow text), the owner class is registered and the message id
    // taken.
    static void SetUpTestSuite() {
        // Loaded as a data file, so only its resources are mapped and none of its code runs; the
        // same module serves as resource and application module.
        SetResourceModule(LoadLibraryExA(QUARVEL_PROGRAM_DIR "\\Quarvel8.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE));
        SetApplicationModule(GetResourceModule());
        WNDCLASSA owner = {};
        owner.lpfnWndProc = OwnerProc;
        owner.hInstance = GetModuleHandleA(nullptr);
        owner.lpszClassName = "BarOwner";
        owner.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        RegisterClassA(&owner);
        gBbNotify = RegisterWindowMessageA("BBNOTIFY");
    }
    // Each test starts with no events, no command hook, a current user set, a visible 500 by 200
    // owner window and a fresh bar attached to it (the host is passed for both windows).
    void SetUp() override {
        gEvents.clear();
        gOnCommand = nullptr;
        DefinitUtilisateurCourant("Paul");
        host_ = CreateWindowExA(0, "BarOwner", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 500, 200, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        // Made with new and let go with Libere, never deleted here; a test that releases it itself
        // sets bar_ to null so TearDown skips it.
        bar_ = new CBarreBouton;
        bar_->AttachWindows(host_, host_);
    }
    // The bar is let go before its host window is destroyed, then the current user is cleared so
    // the next test sets its own.
    void TearDown() override {
        if (bar_)
            bar_->Libere();
        DestroyWindow(host_);
        DefinitUtilisateurCourant("");
    }
    // The bar lays itself out from this rectangle: the overflow tests read the buttons' hidden
    // states right after it, with no other call.
    void SetWidth(int width) {
        RECT rect = {0, 0, width, 30};
        bar_->SetBarRect(&rect);
    }
    // Leaves an empty rectangle when GetButtonRect refuses the index, so a bad index reads
    // "0,0,0,0".
    RECT ButtonRect(int index) {
        RECT rect = {};
        bar_->GetButtonRect(index, &rect);
        return rect;
    }
    // A press and a release at a point of the bar, as the host passes them on.
    void Click(POINT at) {
        // The move comes first, as a real mouse would give it, so the press lands on the button
        // under the point.
        bar_->OnMouseMove(0, at);
        bar_->OnLButtonDown(MK_LBUTTON, at);
        bar_->OnLButtonUp(0, at);
    }
    // Settings kept for the test's lifetime; as the first member it is built before the
    // application object and destroyed after it.
    ScopedSettings settings_;
    TestApp app_;
    HWND host_ = nullptr;
    CBarreBouton* bar_ = nullptr;
};

// Formats a rectangle as "left,top,right,bottom" so layouts compare as strings and failures print
// readably.
std::string R(const RECT& rect) {
    char text[64];
    snprintf(text, sizeof text, "%ld,%ld,%ld,%ld", rect.left, rect.top, rect.right, rect.bottom);
    return text;
}

TEST_F(BarresTest, LayoutsOfEachModeMeasured) {
    // A plain button, a separator, a button with a drop-down part, a compact one, a stacked pair.
    bar_->AddButton(1001, 0, IDB_BAR_COMMANDS, 0, kPicture, 0x100);
    // A separator: no command, bitmap or size; horizontally it takes 4 pixels between 1-pixel gaps
    // (25..29) and 21 of height.
    bar_->AddButton(0, 0, 0, 0, SIZE{0, 0}, 0);
    // Style 0x120 makes a button 33 wide: the 24 of the picture and a drop-down part of 9 at its
    // right.
    bar_->AddButtonEx(1002, 2002, 0, IDB_BAR_COMMANDS, 1, kPicture, 0x120);
    bar_->AddButton(1003, 0, IDB_BAR_COMMANDS, 2, kPicture, 0x900);
    // Two commands stacked in one 20-pixel column, each half as tall (0..10 and 10..20), so the
    // five calls give six rectangles.
    bar_->AddButtonPair(1004, 1005, IDB_BAR_COMMANDS, 3, 4, kPicture, 0);
    struct Case {
        const char* name;
        CBarreBouton::Disposition mode;
        int width;
        std::vector<std::string> rects;
        SIZE measured;
    };
    // Horizontally each button follows the last after a 1-pixel gap and the measured size is the
    // right edge of the last by the tallest; vertically the separator spans the widest button
    // (33); wrapped at 70 the compact button, which would end at 84, starts a new row at 25 (24
    // plus the gap), so the size is 63 by 45.
    const Case cases[] = {
        {"horizontal",
         CBarreBouton::HORIZONTALE,
         400,
         {"0,0,24,24", "25,0,29,21", "30,0,63,24", "64,0,84,20", "85,0,105,10", "85,10,105,20"},
         SIZE{105, 24}},
        {"vertical: one per row, the separator across the column",
         CBarreBouton::VERTICALE,
         400,
         {"0,0,24,24", "0,25,33,29", "0,30,33,54", "0,55,20,75", "0,76,20,86", "0,87,20,97"},
         SIZE{33, 97}},
        {"wrapped at 70 pixels",
         CBarreBouton::ENROULEE,
         70,
         {"0,0,24,24", "25,0,29,21", "30,0,63,24", "0,25,20,45", "21,25,41,35", "21,35,41,45"},
         SIZE{63, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same buttons are laid out again in each mode; only the mode and the width change
        // between cases.
        bar_->DefinitDisposition(c.mode);
        SetWidth(c.width);
        SIZE size = {};
        bar_->MeasureBar(&size);
        std::vector<std::string> rects;
        for (int i = 0; i < 6; ++i)
            rects.push_back(R(ButtonRect(i)));
        EXPECT_EQ(rects, c.rects);
        EXPECT_EQ(size.cx, c.measured.cx);
        EXPECT_EQ(size.cy, c.measured.cy);
    }
    RECT none = {};
    // Both an index past the end and a negative one answer 0 and leave the rectangle untouched.
    EXPECT_EQ(bar_->GetButtonRect(6, &none), 0) << "no seventh button";
    EXPECT_EQ(bar_->GetButtonRect(-1, &none), 0);
}

TEST_F(BarresTest, ANarrowBarHidesItsLastButtonsBehindTheOverflowButton) {
    for (UINT command = 1001; command <= 1004; ++command)
        bar_->AddButton(command, 0, IDB_BAR_COMMANDS, 0, kPicture, 0x100);
    // At 60 pixels the overflow button takes 46..60, so only the first button (0..24) fits before
    // it; the second would end at 49 and is hidden with the rest.
    SetWidth(60);
    const auto& buttons = bar_->Boutons();
    ASSERT_EQ(buttons.size(), 5u) << "four buttons and the overflow button";
    EXPECT_FALSE(buttons[0].state & CBarreBouton::ETAT_CACHE);
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(buttons[static_cast<size_t>(i)].state & CBarreBouton::ETAT_CACHE) << i;
    EXPECT_EQ(buttons[4].command, static_cast<UINT>(IDM_BAR_OVERFLOW));
    EXPECT_EQ(buttons[4].state, static_cast<UINT>(CBarreBouton::ETAT_DEBORDEMENT));
    EXPECT_EQ(R(buttons[4].rect), "46,0,60,24") << "14 pixels wide at the end";
    // The overflow button's tooltip comes from the resources loaded for the suite.
    EXPECT_EQ(bar_->TexteBulle(4), "Options de la barre d'outils");
    // The last button that still fits stays: 99 pixels hold four buttons of 24 and their gaps.
    SetWidth(99);
    EXPECT_EQ(bar_->Boutons().size(), 4u) << "no overflow button";
    SetWidth(98);
    EXPECT_EQ(bar_->Boutons().size(), 5u);
    EXPECT_TRUE(bar_->Boutons()[3].state & CBarreBouton::ETAT_CACHE);
    EXPECT_FALSE(bar_->Boutons()[2].state & CBarreBouton::ETAT_CACHE);
}

TEST_F(BarresTest, PressesOnButtonsAndTheirDropDownParts) {
    // With the bar at 400 pixels the first button spans 0..33, its drop-down part 22..33, and the
    // second 34..58.
    bar_->AddButtonEx(1001, 2001, 0, IDB_BAR_COMMANDS, 0, kPicture, 0x120);  // 0..33, zone 22..33
    bar_->AddButton(1002, 0, IDB_BAR_COMMANDS, 1, kPicture, 0x100);          // 34..58
    SetWidth(400);
    struct Case {
        const char* name;
        POINT at;
        bool disabled;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"the drop-down part sends the extra command at once", {28, 10}, false, {"C2001"}},
        {"elsewhere the command on release", {5, 10}, false, {"C1001"}},
        {"a plain button", {40, 10}, false, {"C1002"}},
        {"a disabled button sends nothing", {5, 10}, true, {}},
        {"nor does its drop-down part", {28, 10}, true, {}},
        {"a separator or nothing sends nothing", {300, 10}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gEvents.clear();
        // The two styles differ only in the bit 0x08000000, which the cases show disables the
        // button; the zero arguments leave the command and picture as they were, and the kind bits
        // 0xF0 are kept, so the drop-down part survives each change.
        bar_->ModifyButton(0, 0, 0, 0, 0, 0, SIZE{0, 0}, c.disabled ? 0x18000100 : 0x10000100);
        // A point in the drop-down part sends the extra value; elsewhere on the button the
        // command; at x 300 there is no button at all.
        Click(c.at);
        EXPECT_EQ(gEvents, c.events);
    }
    // Pressed on a button and released beyond it: nothing.
    gEvents.clear();
    bar_->ModifyButton(0, 0, 0, 0, 0, 0, SIZE{0, 0}, 0x10000100);
    // Pressed on the second button and dragged to x 200 with the button held: the release is away
    // from it, so no command is sent.
    bar_->OnMouseMove(0, POINT{40, 10});
    bar_->OnLButtonDown(MK_LBUTTON, POINT{40, 10});
    bar_->OnMouseMove(MK_LBUTTON, POINT{200, 10});
    bar_->OnLButtonUp(0, POINT{200, 10});
    EXPECT_TRUE(gEvents.empty());
    // The bar holds the mouse capture while a button is pressed and must give it back even when
    // the release sends nothing.
    EXPECT_EQ(GetCapture(), nullptr) << "the capture is released";
}

TEST_F(BarresTest, MenuButtonsTellTheirChoiceAndTheListButtonShowsIt) {
    CGroupesBoutons groups;
    // A group 2448 with one entry, so that the bar can find the picture (13) of the command the
    // menu answers.
    const EntreeBouton entries[] = {{0, 0, IDM_CREATE_LIBRARY, IDB_BAR_COMMANDS, 13, 0, 2448}};
    groups.Definit(2448, entries, 1);
    // The bar asks this for the picture of a command; it answers false for any command the groups
    // do not hold.
    bar_->m_imageDeCommande = [&groups](UINT command, UINT& bitmap, int& picture) {
        const EntreeBouton* entry = groups.Cherche(command);
        if (!entry)
            return false;
        bitmap = static_cast<UINT>(entry->bitmap);
        picture = entry->picture;
        return true;
    };
    UINT answer = IDM_CREATE_LIBRARY;
    HMENU shown = nullptr;
    UINT firstItem = 0;
    // The bar calls this to show a menu: it keeps the menu and its first item's command, and
    // answers with answer as the choice, 0 meaning none was chosen.
    bar_->m_montreMenu = [&](HMENU menu, POINT, HWND) {
        shown = menu;
        firstItem = GetMenuItemID(menu, 0);
        return answer;
    };
    // The extra value carries the menu resource in its low word and the submenu in its high word;
    // the third button asks for submenu 7, which the creation menu does not have.
    const INT_PTR menu = IDR_MENU_CREATION | (1 << 16);                                // Its first submenu.
    // Kind 0x50 and kind 0x60 differ below: the first sends "BBNOTIFY" code 2 before the chosen
    // command, the second sends only the command and then shows that command on itself.
    bar_->AddButtonEx(IDM_CREATE_EXE, menu, 0, IDB_BAR_COMMANDS, 4, kPicture, 0x150);  // 0x50: 0..33
    bar_->AddButtonEx(5000, menu, 0, IDB_BAR_COMMANDS, 4, kPicture, 0x160);            // 0x60: 34..67
    bar_->AddButtonEx(5001, IDR_MENU_CREATION | (7 << 16), 0, IDB_BAR_COMMANDS, 4, kPicture, 0x150);  // 68..101
    SetWidth(400);

    // x 28 lies in the drop-down part (22..33) of the first button.
    Click(POINT{28, 10});
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(firstItem, static_cast<UINT>(IDM_CREATE_BUTTON)) << "the submenu the extra value names";
    EXPECT_EQ(gEvents, (std::vector<std::string>{"N2:33038", "C33038"})) << "BBNOTIFY code 2 before the command";

    gEvents.clear();
    // x 62 lies in the drop-down part (56..67) of the second button, which spans 34..67.
    Click(POINT{62, 10});
    EXPECT_EQ(gEvents, std::vector<std::string>{"C33038"});
    EXPECT_EQ(bar_->Boutons()[1].shown, static_cast<UINT>(IDM_CREATE_LIBRARY));
    // The picture comes from m_imageDeCommande, found through the group defined above.
    EXPECT_EQ(bar_->Boutons()[1].picture, 13) << "the picture of the chosen command";
    gEvents.clear();
    // x 40 is the main part of the second button, which now sends the command chosen last.
    Click(POINT{40, 10});
    EXPECT_EQ(gEvents, std::vector<std::string>{"C33038"}) << "its next click sends the chosen command";

    gEvents.clear();
    shown = nullptr;
    // x 96 is in the drop-down part (90..101) of the third button.
    Click(POINT{96, 10});
    EXPECT_EQ(shown, nullptr) << "a submenu that does not exist opens nothing";
    EXPECT_TRUE(gEvents.empty());

    gEvents.clear();
    // With answer 0 the menu is shown but closed without a choice.
    answer = 0;
    Click(POINT{28, 10});
    EXPECT_TRUE(gEvents.empty()) << "a menu closed without a choice sends nothing";
}

// The overflow pop-up as the user meets it: found among the thread's windows while it runs, its first button
// (read from the pop-up itself) clicked.
struct Debordement {
    // The first visible pop-up found among the thread's windows.
    HWND pop = nullptr;
    // The rectangle of the pop-up's first button, as the pop-up reports it.
    RECT first = {0, 0, 0, 0};
    // How many buttons the pop-up reported, counting at most 10.
    int buttons = 0;
    bool clicked = false;
    // Timer ticks since the click; at the 50th, about five seconds at 100 ms, the test closes a
    // pop-up still open so that the press returns.
    int ticks = 0;
    bool forced = false;  // Still open long after the click: closed by the test so that it ends.
};
Debordement gDebordement;

// Stops the enumeration at the first visible window whose class name starts with the 10 characters
// "QuarvelPop".
BOOL CALLBACK FindPop(HWND window, LPARAM) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    if (strncmp(name, "QuarvelPop", 10) == 0 && IsWindowVisible(window)) {
        gDebordement.pop = window;
        return FALSE;
    }
    return TRUE;
}

// A thread timer callback: it fires only while a loop on this thread dispatches messages, which
// here is the pop-up's own loop while the press on the overflow button is being handled.
void CALLBACK ClickInOverflow(HWND, UINT, UINT_PTR, DWORD) {
    if (gDebordement.clicked) {
        // After the click it only counts ticks; posting WM_CANCELMODE then WM_CLOSE ends a pop-up
        // that the click did not close.
        if (++gDebordement.ticks == 50 && IsWindow(gDebordement.pop)) {
            gDebordement.forced = true;
            PostMessageA(gDebordement.pop, WM_CANCELMODE, 0, 0);
            PostMessageA(gDebordement.pop, WM_CLOSE, 0, 0);
        }
        return;
    }
    EnumThreadWindows(GetCurrentThreadId(), FindPop, 0);
    HWND pop = gDebordement.pop;
    if (!pop)
        return;
    gDebordement.clicked = true;
    RECT rect = {};
    // WM_USER + 29 asks the pop-up for the rectangle of button i and answers nonzero while there
    // is one, so the loop stops at the first missing button.
    for (int i = 0; i < 10 && SendMessageA(pop, WM_USER + 29, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rect));
         ++i) {
        if (i == 0)
            gDebordement.first = rect;
        ++gDebordement.buttons;
    }
    // Five pixels inside the first button's top-left corner, in the coordinates the pop-up gave.
    const LPARAM at = MAKELPARAM(gDebordement.first.left + 5, gDebordement.first.top + 5);
    SendMessageA(pop, WM_MOUSEMOVE, 0, at);
    SendMessageA(pop, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(pop, WM_LBUTTONUP, 0, at);
}

TEST_F(BarresTest, TheOverflowButtonOpensThePopUpOfTheHiddenButtons) {
    for (UINT command = 1001; command <= 1004; ++command)
        bar_->AddButton(command, 0, IDB_BAR_COMMANDS, 0, kPicture, 0x100);
    SetWidth(60);
    ASSERT_EQ(bar_->Boutons().size(), 5u);
    gDebordement = Debordement();
    // A 100 ms timer with no window, so it is dispatched by whatever loop runs on this thread.
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, ClickInOverflow);
    const POINT overflow = {50, 5};
    // Runs until the pop-up closes.
    bar_->OnMouseMove(0, overflow);
    bar_->OnLButtonDown(MK_LBUTTON, overflow);
    // The press has returned, so the pop-up is closed; the timer is stopped before any check.
    KillTimer(nullptr, timer);
    ASSERT_NE(gDebordement.pop, nullptr) << "a pop-up opened";
    EXPECT_EQ(gDebordement.buttons, 3) << "the three hidden buttons";
    // The first hidden button is the second one added, 1002.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"C1002"})) << "the first hidden button sent its command";
    EXPECT_FALSE(gDebordement.forced) << "closed by the handled click";
    // The bar is as it was: its buttons, the overflow button not pressed.
    EXPECT_EQ(bar_->Boutons().size(), 5u);
    EXPECT_FALSE(bar_->Boutons()[4].state & CBarreBouton::ETAT_ENFONCE);
}

TEST_F(BarresTest, ABarReleasedByTheCommandItSentIsNotTouchedAgain) {
    bar_->AddButton(1001, 0, IDB_BAR_COMMANDS, 0, kPicture, 0x100);
    SetWidth(400);
    CBarreBouton* bar = bar_;
    // The owner lets the bar go inside its command handler; bar_ is cleared so TearDown does not
    // release it again.
    gOnCommand = [&](UINT) {
        bar->Libere();  // The owner lets the bar go from its command handler.
        bar_ = nullptr;
    };
    bar->OnMouseMove(0, POINT{5, 5});
    bar->OnLButtonDown(MK_LBUTTON, POINT{5, 5});
    // The release must still report it was handled, and the bar must not be used after the command
    // it sent.
    EXPECT_EQ(bar->OnLButtonUp(0, POINT{5, 5}), 1);
    EXPECT_EQ(gEvents, std::vector<std::string>{"C1001"});
    EXPECT_EQ(bar_, nullptr);
}

TEST_F(BarresTest, ModifyingAndFindingButtons) {
    bar_->AddButtonEx(1001, 2001, 0, IDB_BAR_COMMANDS, 0, kPicture, 0x120);
    bar_->AddButton(1002, 0, IDB_BAR_COMMANDS, 1, kPicture, 0x100);
    SetWidth(400);
    EXPECT_EQ(bar_->IndexOfCommand(1002), 1);
    // 2001 is only the first button's extra value, and the search falls back to extra values when
    // no command matches.
    EXPECT_EQ(bar_->IndexOfCommand(2001), 0) << "by its extra value when no button has that command";
    EXPECT_EQ(bar_->IndexOfCommand(7), -1);
    EXPECT_EQ(bar_->ModifyButton(9, 1, 0, 0, 0, 0, SIZE{0, 0}, 0), 0) << "a bad index changes nothing";
    EXPECT_EQ(bar_->ModifyButton(-1, 1, 0, 0, 0, 0, SIZE{0, 0}, 0), 0);
    // The new style asks for kind 0x50, but the kind 0x20 set when the button was added is kept
    // while the bits 0x300 are taken.
    EXPECT_EQ(bar_->ModifyButton(0, 0, 0, 0, 0, 0, SIZE{0, 0}, 0x10000350), 1);
    EXPECT_EQ(bar_->Boutons()[0].style & 0xF0, 0x20u) << "the kind is kept";
    EXPECT_EQ(bar_->Boutons()[0].style & 0x300, 0x300u) << "the rest of the style replaced";
    // Removal is by command: the second call finds nothing and answers 0, and the second button
    // moves to index 0.
    EXPECT_EQ(bar_->RemoveButton(1001), 1);
    EXPECT_EQ(bar_->RemoveButton(1001), 0);
    EXPECT_EQ(bar_->IndexOfCommand(1002), 0);
}

TEST_F(BarresTest, TooltipsAndCommandUpdate) {
    // The first button takes its picture from another strip, IDB_PANE_BUTTONS, at index 7.
    bar_->AddButton(IDM_FILE_NEW, 0, IDB_PANE_BUTTONS, 7, kPicture, 0x100);
    bar_->AddButton(IDM_FILE_OPEN, 0, IDB_BAR_COMMANDS, 0, kPicture, 0x100);
    bar_->AddButton(IDM_OPTIONS, 0, IDB_BAR_COMMANDS, 3, kPicture, 0x2100);
    SetWidth(400);
    TTTOOLINFOA tool = {};
    // No move has made a button hot yet, so the hit test answers -1 even over a button.
    EXPECT_EQ(bar_->ToolHitTest(POINT{5, 5}, &tool), -1) << "no hot button";
    bar_->OnMouseMove(0, POINT{30, 5});
    // The move makes the second button (25..49) hot, and the hit test then answers its command.
    EXPECT_EQ(bar_->ToolHitTest(POINT{30, 5}, &tool), IDM_FILE_OPEN);
    EXPECT_STREQ(tool.lpszText, "Ouvrir") << "the part after the line feed";
    EXPECT_EQ(R(tool.rect), "25,0,49,24");
    EXPECT_EQ(tool.hwnd, host_);
    // Ends the hot state before the update part of the test.
    bar_->CancelMode();

    CCmdTarget target;
    target.OnCommand(IDM_FILE_NEW, [] {});
    target.OnUpdate(IDM_FILE_NEW, [](CCmdUI& state) { state.SetCheck(1); });
    // With TRUE a button whose command has no handler is disabled; the first has one, and its
    // update checks it.
    bar_->UpdateButtons(&target, TRUE);
    const auto& buttons = bar_->Boutons();
    EXPECT_FALSE(buttons[0].style & CBarreBouton::STYLE_DESACTIVE);
    EXPECT_TRUE(buttons[0].state & CBarreBouton::ETAT_COCHE);
    EXPECT_TRUE(buttons[1].style & CBarreBouton::STYLE_DESACTIVE) << "no handler: disabled";
    EXPECT_FALSE(buttons[2].style & CBarreBouton::STYLE_DESACTIVE) << "style 0x2000 is left out of the update";
    // With FALSE the disabled second button stays disabled, though nothing disables it again.
    bar_->UpdateButtons(&target, FALSE);
    EXPECT_TRUE(buttons[1].style & CBarreBouton::STYLE_DESACTIVE) << "without disabling, left as it was";

    // A radio mark presses the button and takes it back; a new text is kept, and on a button that shows its text
    // it makes the button wider and moves the next one.
    bool radio = true;
    const char* text = "Ouvrir un projet existant";
    // The second button's update gives it a radio mark and a longer text; radio is read at each
    // update, so setting it false later takes the mark back.
    target.OnUpdate(IDM_FILE_OPEN, [&](CCmdUI& state) {
        state.SetRadio(radio);
        state.SetText(text);
    });
    // Added with style 0, the save button is the one whose width follows its text here, as the
    // expectations below on its rectangle show.
    bar_->AddButton(IDM_FILE_SAVE, 0, IDB_BAR_COMMANDS, 1, kPicture, 0);
    bar_->AddButton(IDM_FILE_PRINT, 0, IDB_BAR_COMMANDS, 2, kPicture, 0x100);
    target.OnUpdate(IDM_FILE_SAVE, [](CCmdUI& state) { state.SetText("Enregistrer tout"); });
    target.OnUpdate(IDM_FILE_PRINT, [](CCmdUI& state) { state.Enable(); });
    // A width of 600 keeps every button, widened or not, from going behind the overflow button.
    SetWidth(600);
    // The rectangles before the update, so the growth of the save button and the move of the print
    // button can be measured.
    const RECT saveBefore = ButtonRect(3), printBefore = ButtonRect(4);
    bar_->UpdateButtons(&target, TRUE);
    EXPECT_TRUE(buttons[1].state & CBarreBouton::ETAT_COCHE);
    EXPECT_EQ(buttons[1].text, text);
    EXPECT_FALSE(buttons[1].style & CBarreBouton::STYLE_DESACTIVE) << "answered: enabled";
    EXPECT_EQ(buttons[3].text, "Enregistrer tout");
    // "Enregistrer tout" must make the button more than 40 pixels wider than before.
    EXPECT_GT(ButtonRect(3).right - ButtonRect(3).left, saveBefore.right - saveBefore.left + 40) << R(ButtonRect(3));
    EXPECT_GT(ButtonRect(4).left, printBefore.left + 40) << "the next button moved along";
    radio = false;
    bar_->UpdateButtons(&target, TRUE);
    EXPECT_FALSE(buttons[1].state & CBarreBouton::ETAT_COCHE);
}

TEST(CommandUpdate, RadioMarksAndTextsOfMenuItems) {
    // A menu of two text items, the second already checked, and a submenu, as a command update
    // meets them.
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 100, "&Vue normale");
    AppendMenuA(menu, MF_STRING | MF_CHECKED, 101, "Vue &page");
    HMENU sub = CreatePopupMenu();
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&Zoom");
    struct Case {
        UINT index;
        bool radio;
        const char* text;
        bool checked;
        const char* shown;
    } cases[] = {
        {0, true, "&Vue normale\tCtrl+1", true, "&Vue normale\tCtrl+1"},
        {1, false, nullptr, false, "Vue &page"},
        {2, false, "&Autre", false, "&Zoom"},  // a submenu keeps its text
    };
    // Each case fills a CCmdUI by hand with the menu, the position and the item's command, then
    // Apply writes the state into the item.
    for (const Case& c : cases) {
        CCmdUI state;
        state.m_hMenu = menu;
        state.m_nIndex = c.index;
        state.m_nID = GetMenuItemID(menu, static_cast<int>(c.index));
        // A radio mark both checks the item and gives it the radio check type; without it the
        // item's existing check is taken away.
        state.SetRadio(c.radio);
        if (c.text)
            state.SetText(c.text);
        state.Apply();
        MENUITEMINFOA item = {};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_STATE;
        ASSERT_TRUE(GetMenuItemInfoA(menu, c.index, TRUE, &item));
        EXPECT_EQ((item.fState & MFS_CHECKED) != 0, c.checked) << c.index;
        // MFT_RADIOCHECK is read from the type, so the mark is drawn as a radio dot, not a tick.
        EXPECT_EQ((item.fType & MFT_RADIOCHECK) != 0, c.radio) << c.index;
        char shown[64] = "";
        GetMenuStringA(menu, c.index, shown, sizeof shown, MF_BYPOSITION);
        EXPECT_STREQ(shown, c.shown);
    }
    // A text longer than an item holds is cut, not written past its end.
    CCmdUI state;
    // 400 characters into a fixed buffer: the text is cut to its size minus one, keeping room for
    // the terminating zero.
    state.SetText(std::string(400, 'x').c_str());
    EXPECT_EQ(strlen(state.m_szText), sizeof state.m_szText - 1);
    DestroyMenu(menu);
}

TEST_F(BarresTest, PicturesAreDrawnFromTheirStripAndGreyed) {
    HBITMAP strip = ImageVolets(IDB_BAR_COMMANDS);
    ASSERT_NE(strip, nullptr);
    // The strip holds one 20-pixel picture per column, so index columns is the first past its end.
    int columns = LargeurBande(strip) / 20;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP target = CreateCompatibleBitmap(screen, 20, 20);
    HGDIOBJ old = SelectObject(memory, target);
    RECT all = {0, 0, 20, 20};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Both an index past the strip and -1 answer false and leave the white background as it was.
    EXPECT_FALSE(DessineImage(memory, strip, columns, 0, 0, 0, 20, 20, false)) << "past the strip's width";
    EXPECT_FALSE(DessineImage(memory, strip, -1, 0, 0, 0, 20, 20, false));
    EXPECT_EQ(GetPixel(memory, 10, 10), RGB(255, 255, 255)) << "nothing drawn";
    // The last argument true draws the picture in greys.
    EXPECT_TRUE(DessineImage(memory, strip, 2, 0, 0, 0, 20, 20, true));  // The printer, greyed.
    // The corner pixel of the picture is magenta in the strip and is left out, so the white shows
    // through.
    EXPECT_EQ(GetPixel(memory, 0, 0), RGB(255, 255, 255)) << "magenta is not drawn";
    int grey = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            COLORREF pixel = GetPixel(memory, x, y);
            if (pixel != RGB(255, 255, 255) && GetRValue(pixel) == GetGValue(pixel) &&
                GetGValue(pixel) == GetBValue(pixel))
                ++grey;
        }
    EXPECT_GT(grey, 40) << "the picture is drawn in greys";
    // White gives 255, the top of the range, and pure red 100 gives 32.
    EXPECT_EQ(NiveauGris(RGB(255, 255, 255)), 255) << "capped";
    EXPECT_EQ(NiveauGris(RGB(100, 0, 0)), 32);
    SelectObject(memory, old);
    DeleteObject(target);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// The toolbars of a frame, with settings in memory.
class ToolBarsTest : public BarresTest {
  protected:
    // A main frame over the base fixture's bar and host; its service lookup answers null for every
    // id, and it is shown at 900 by 500 so that its bars have room.
    void SetUp() override {
        BarresTest::SetUp();
        frame_.reset(new CMainFrame);
        frame_->DefinitRechercheService([](int) -> void* { return nullptr; });
        ASSERT_TRUE(frame_->CreeCadre(nullptr));
        ShowWindow(frame_->m_hWnd, SW_SHOWNORMAL);
        MoveWindow(frame_->m_hWnd, 0, 0, 900, 500, TRUE);
    }
    void TearDown() override {
        // The frame goes before the base fixture's bar and host window.
        frame_.reset();
        BarresTest::TearDown();
    }
    // The frame's toolbar with that id, or null when it has none.
    CFlatToolBar* Bar(UINT id) {
        for (const auto& bar : frame_->BarresOutils())
            if (bar->BarId() == id)
                return bar.get();
        return nullptr;
    }
    long Value(const char* section, const char* name) {
        // 0x7777 is what an absent value reads as, so a missing setting shows as that number.
        return static_cast<long>(LitEntierProfil(section, name, 0x7777));
    }
    std::unique_ptr<CMainFrame> frame_;
};

// The command of each button of a bar in order, 0 for a separator.
std::vector<UINT> Commands(CFlatToolBar* bar) {
    std::vector<UINT> commands;
    for (const CBarreBouton::Bouton& button : bar->Barre().Boutons())
        commands.push_back(button.command);
    return commands;
}

TEST_F(ToolBarsTest, TheStandardBarShowsPicturesOfItsGroup) {
    CFlatToolBar* standard = Bar(IDS_TOOLBAR_STANDARD);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(Commands(standard), (std::vector<UINT>{IDM_FILE_NEW, IDM_FILE_OPEN, IDM_FILE_SAVE, 0, IDM_FILE_PRINT, 0,
                                                     IDM_OPTIONS, IDM_CREATE_EXE, 0, IDM_ZOOM}));
    const auto& buttons = standard->Barre().Boutons();
    // The second button sends IDM_OPEN_CHOOSE from its drop-down part, and its kind bits read
    // 0x20.
    EXPECT_EQ(buttons[1].extra, IDM_OPEN_CHOOSE) << "kind 1 sends its extra value from its drop-down part";
    EXPECT_EQ(buttons[1].style & 0xF0, 0x20u);
    EXPECT_EQ(buttons[7].style & 0xF0, 0x50u) << "kind 7";
    ASSERT_NE(buttons[9].control, nullptr) << "the zoom combo";
    char items[16] = "";
    SendMessageA(buttons[9].control, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(items));
    // The first item of the zoom combo and its count of 9 come from the frame, which fills the
    // combo once the bar reports it.
    EXPECT_STREQ(items, "500%") << "the frame filled it when the bar reported it";
    EXPECT_EQ(SendMessageA(buttons[9].control, CB_GETCOUNT, 0, 0), 9);

    // The messages of the toolbar window.
    EXPECT_EQ(SendMessageA(standard->m_hWnd, WM_INDEX_BOUTON, IDM_FILE_SAVE, 0), 2);
    EXPECT_EQ(SendMessageA(standard->m_hWnd, WM_INDEX_BOUTON, 4321, 0), -1);
    RECT rect = {};
    // WM_RECT_BOUTON takes an index, fills the rectangle and answers 0 for an index past the end.
    EXPECT_NE(SendMessageA(standard->m_hWnd, WM_RECT_BOUTON, 2, reinterpret_cast<LPARAM>(&rect)), 0);
    EXPECT_EQ(rect.right - rect.left, 24);
    EXPECT_EQ(SendMessageA(standard->m_hWnd, WM_RECT_BOUTON, 99, reinterpret_cast<LPARAM>(&rect)), 0);
    // WM_IMAGE_BOUTON takes a command and packs the strip in the low word and the picture in the
    // high word; the save button then shows picture 9.
    EXPECT_NE(SendMessageA(standard->m_hWnd, WM_IMAGE_BOUTON, IDM_FILE_SAVE, MAKELPARAM(IDB_BAR_COMMANDS, 9)), 0);
    EXPECT_EQ(buttons[2].picture, 9);

    // What the window shows: the picture of "Nouveau" (a page drawn dark on white) in the first button.
    frame_->RecalcLayout();
    UpdateWindow(frame_->m_hWnd);
    RedrawWindow(standard->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT first = buttons[0].rect;
    HDC dc = GetDC(standard->m_hWnd);
    // White and dark grey RGB(64, 64, 64) are counted separately; both must be present, so neither
    // a blank nor a solid button passes.
    int white = 0, dark = 0;
    for (int y = first.top; y < first.bottom; ++y)
        for (int x = first.left; x < first.right; ++x) {
            COLORREF pixel = GetPixel(dc, x, y);
            white += pixel == RGB(255, 255, 255);
            dark += pixel == RGB(64, 64, 64);
        }
    ReleaseDC(standard->m_hWnd, dc);
    EXPECT_GT(white, 60);
    EXPECT_GT(dark, 20);
    SaveScreen(QUARVEL_PROGRAM_DIR "\\..\\..\\screenshot-toolbars-test.bmp");
}

// With OLE started, as in the shell, the bars take the buttons dragged onto them while they are customised.
class OleToolBarsTest : public ToolBarsTest {
  protected:
    void SetUp() override {
        // OLE is started before the frame, since the bars are expected to be OLE drop targets,
        // which the test checks with CibleOle.
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        ToolBarsTest::SetUp();
    }
    void TearDown() override {
        // The frame goes before OLE is stopped.
        ToolBarsTest::TearDown();
        OleUninitialize();
    }
    // Pumps this thread's messages for a while: the drags run their loops from the handlers of the input.
    static void Pump(DWORD ms) {
        // The difference is taken as signed so the wait still ends when the tick count wraps
        // around.
        DWORD end = GetTickCount() + ms;
        while (static_cast<LONG>(end - GetTickCount()) > 0) {
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
            Sleep(10);
        }
    }
    // The real mouse pressed at from, moved along to to, released there.
    static void DragWithTheMouse(POINT from, POINT to) {
        // The input events of a press at from, a move along to to and a release there.
        std::vector<INPUT> inputs = EntreesGlisse(from, to);
        // The hand moves on its own while this thread runs the drag's loops.
        std::thread hand([inputs]() mutable {
            for (INPUT& input : inputs) {
                SendInput(1, &input, sizeof input);
                Sleep(60);
            }
        });
        // Pumps a little longer than the events take, 60 ms each plus 400, so the last of them is
        // handled before the thread is joined.
        Pump(static_cast<DWORD>(inputs.size()) * 60 + 400);
        hand.join();
        // A last pump lets the messages that follow the drop be handled before the bar is read.
        Pump(100);
    }
    POINT OnScreen(HWND window, POINT client) {
        ClientToScreen(window, &client);
        return client;
    }
};

TEST_F(OleToolBarsTest, ButtonsDraggedWithTheMouseWhileCustomising) {
    CFlatToolBar* standard = Bar(IDS_TOOLBAR_STANDARD);
    ASSERT_NE(standard, nullptr);
    ASSERT_TRUE(standard->CibleOle());
    frame_->RecalcLayout();
    // The frame is brought to the foreground so the input sent through SendInput reaches its
    // windows.
    SetForegroundWindow(frame_->m_hWnd);
    Pump(200);
    const std::vector<UINT> before = Commands(standard);
    ASSERT_EQ(before[2], static_cast<UINT>(IDM_FILE_SAVE));
    ASSERT_EQ(before[4], static_cast<UINT>(IDM_FILE_PRINT));
    // Reads the button's rectangle at each call, since each drag changes the layout; dx moves the
    // point right or left of the centre.
    auto centre = [&](size_t index, int dx) {
        RECT rect = standard->Barre().Boutons()[index].rect;
        return OnScreen(standard->m_hWnd, POINT{(rect.left + rect.right) / 2 + dx, (rect.top + rect.bottom) / 2});
    };

    // Customisation starts from the frame's command, and only while it lasts do the bars take
    // buttons dragged onto them.
    SendMessageA(frame_->m_hWnd, WM_COMMAND, IDM_CUSTOMISE_TOOLBARS, 0);
    ASSERT_TRUE(standard->EnPersonnalisation());
    Pump(300);  // The customisation window shows.
    struct Case {
        const char* what;
        size_t from;
        int toButton;  // the button under the drop, -1 for the middle of the documents' area
        int dx;        // from that button's centre
        std::vector<UINT> after;
    } cases[] = {
        {"released on itself: no drag", 2, 2, 3, before},
        {"onto the right half of the print button: after it", 2, 4, 5,
         {IDM_FILE_NEW, IDM_FILE_OPEN, 0, IDM_FILE_PRINT, IDM_FILE_SAVE, 0, IDM_OPTIONS, IDM_CREATE_EXE, 0, IDM_ZOOM}},
        {"back onto the left half of the open button: before it", 4, 1, -5,
         {IDM_FILE_NEW, IDM_FILE_SAVE, IDM_FILE_OPEN, 0, IDM_FILE_PRINT, 0, IDM_OPTIONS, IDM_CREATE_EXE, 0, IDM_ZOOM}},
        {"off the bars: it leaves its bar", 1, -1, 0,
         {IDM_FILE_NEW, IDM_FILE_OPEN, 0, IDM_FILE_PRINT, 0, IDM_OPTIONS, IDM_CREATE_EXE, 0, IDM_ZOOM}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        POINT to;
        if (c.toButton >= 0) {
            to = centre(static_cast<size_t>(c.toButton), c.dx);
        } else {
            RECT area;
            GetWindowRect(frame_->MDIClient(), &area);
            to = POINT{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
        }
        DragWithTheMouse(centre(c.from, 0), to);
        EXPECT_EQ(Commands(standard), c.after);
    }

    // From the customisation window's list: the button of that entry, inserted where it is dropped.
    CPersonnalisation* window = frame_->FenetrePersonnalisation();
    ASSERT_NE(window, nullptr);
    HWND list = window->Liste();
    // The entry just below the first visible one; the entries are read by the same index as the
    // list's items, whose counts are checked equal below.
    int item = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0)) + 1;
    ASSERT_LT(static_cast<size_t>(item), window->Entrees().size());
    const CFlatToolBar::Reference& reference = window->Entrees()[static_cast<size_t>(item)];
    const EntreeBouton* entry = frame_->Groupes().Entree(reference.group, reference.index);
    ASSERT_NE(entry, nullptr);
    // On top, as the user brings it with a click.
    SetWindowPos(window->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    Pump(300);
    RECT line = {};
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&line));
    // Dropped on the left half of the first button, the entry's button is inserted at index 0, one
    // more than the list of the last case.
    DragWithTheMouse(OnScreen(list, POINT{(line.left + line.right) / 2, (line.top + line.bottom) / 2}), centre(0, -5));
    std::vector<UINT> now = Commands(standard);
    ASSERT_FALSE(now.empty());
    EXPECT_EQ(now[0], static_cast<UINT>(entry->command));
    EXPECT_EQ(now.size(), cases[3].after.size() + 1);
    EXPECT_EQ(window->Entrees().size(), SendMessageA(list, LB_GETCOUNT, 0, 0)) << "the list keeps its entries";
    // The frame's message ends customisation, and the bar leaves that mode.
    SendMessageA(frame_->m_hWnd, WM_FIN_PERSONNALISATION, 0, 0);
    EXPECT_FALSE(standard->EnPersonnalisation());
}

// What another window that takes buttons receives.
class Receiver : public IRecoitBouton {
  public:
    // Takes a button at any point and keeps the command of each one dropped on it.
    bool PrendBouton(POINT) override { return true; }
    bool DeposeBouton(UINT command, POINT) override {
        commands.push_back(command);
        return true;
    }
    std::vector<UINT> commands;
};

TEST_F(OleToolBarsTest, AButtonOfADraggableKindPulledOutOfItselfDragsItsCommand) {
    CFlatToolBar* standard = Bar(IDS_TOOLBAR_STANDARD);
    ASSERT_NE(standard, nullptr);
    frame_->RecalcLayout();
    RECT frameRect;
    GetWindowRect(frame_->m_hWnd, &frameRect);
    // A popup window 20 pixels below the frame, so the drag ends outside every bar.
    HWND other = CreateWindowExA(0, "BarOwner", "", WS_POPUP | WS_VISIBLE | WS_BORDER, frameRect.left + 100,
                                 frameRect.bottom + 20, 300, 120, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    Receiver receiver;
    ASSERT_TRUE(InscritCibleBouton(other, &receiver));
    Pump(300);
    const std::vector<UINT> before = Commands(standard);
    RECT otherRect;
    GetWindowRect(other, &otherRect);
    POINT into = {(otherRect.left + otherRect.right) / 2, (otherRect.top + otherRect.bottom) / 2};
    struct Case {
        size_t button;
        bool dragged;
    } cases[] = {
        {7, true},   // the creation button, kind 0x50
        {4, false},  // print, kind 0x00
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        receiver.commands.clear();
        const CBarreBouton::Bouton& button = standard->Barre().Boutons()[c.button];
        // A button that shows a chosen command drags that command; otherwise its own.
        UINT shown = button.shown ? button.shown : button.command;
        RECT rect = button.rect;
        DragWithTheMouse(OnScreen(standard->m_hWnd, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}),
                         into);
        if (c.dragged) {
            EXPECT_EQ(receiver.commands, std::vector<UINT>{shown});
        } else {
            EXPECT_TRUE(receiver.commands.empty());
        }
        // Outside customisation the drag takes no button away and moves none.
        EXPECT_EQ(Commands(standard), before) << "outside customisation the bar keeps its buttons";
    }
    RetireCibleBouton(other);
    DestroyWindow(other);
}

TEST_F(ToolBarsTest, ButtonListsAreSavedAndReadBack) {
    CFlatToolBar* third = Bar(IDS_TOOLBAR_THIRD);
    ASSERT_NE(third, nullptr);
    // Each pair is a group and a position within it; {0, 0} is a separator.
    third->DefinitListe({{2448, 12}, {0, 0}, {2448, 9}});
    third->Sauve();
    // The list is written as "<n>Tab" and "<n>Pos" values with version 0, and ends with an extra
    // pair of Tab 0 and Pos -1.
    EXPECT_EQ(Value("Barre 3411", "Version"), 0);
    EXPECT_EQ(Value("Barre 3411", "0Tab"), 2448);
    EXPECT_EQ(Value("Barre 3411", "0Pos"), 12);
    EXPECT_EQ(Value("Barre 3411", "1Tab"), 0);
    EXPECT_EQ(Value("Barre 3411", "2Pos"), 9);
    EXPECT_EQ(Value("Barre 3411", "3Tab"), 0);
    EXPECT_EQ(Value("Barre 3411", "3Pos"), -1) << "the terminator";

    // Back to the default list, which differs from the saved one; Charge then reads the saved
    // list.
    third->Reinitialise();
    EXPECT_NE(Commands(third), (std::vector<UINT>{IDM_CLOSE_ALL, 0, IDM_WINDOW_CASCADE}));
    third->Charge();
    EXPECT_EQ(Commands(third), (std::vector<UINT>{IDM_CLOSE_ALL, 0, IDM_WINDOW_CASCADE}));

    struct Case {
        const char* name;
        std::vector<std::pair<const char*, long>> values;
        std::vector<UINT> commands;
    };
    // The default list of the third bar, which an empty set of settings leaves in place.
    const std::vector<UINT> byDefault = {
        IDM_WINDOW_CASCADE, IDM_WINDOW_TILE, IDM_WINDOW_TILE_VERTICAL, 0, IDM_CLOSE_ALL, IDM_HIDE_ALL, 0,
        IDM_RIGHT_PANE,     IDM_LEFT_PANE};
    // With group 2448, position 16 gives IDM_APP_ABOUT, 13 IDM_HIDE_ALL, 12 IDM_CLOSE_ALL and 9
    // IDM_WINDOW_CASCADE, as the cases show; Tab 0 with Pos 4096 is a row break and adds no
    // button.
    const Case cases[] = {
        {"a list without its end stops at the first missing value",
         {{"0Tab", 2448}, {"0Pos", 16}, {"1Tab", 2448}, {"1Pos", 13}},
         {IDM_APP_ABOUT, IDM_HIDE_ALL}},
        {"a leading separator is dropped, an unknown entry adds nothing",
         {{"0Tab", 0}, {"0Pos", 0}, {"1Tab", 2448}, {"1Pos", 16}, {"2Tab", 77}, {"2Pos", 1}, {"3Tab", 0}, {"3Pos", -1}},
         {IDM_APP_ABOUT}},
        {"nothing saved keeps the default list", {}, byDefault},
        {"a row break",
         {{"0Tab", 2448},
          {"0Pos", 16},
          {"1Tab", 0},
          {"1Pos", 4096},
          {"2Tab", 2448},
          {"2Pos", 13},
          {"3Pos", -1},
          {"3Tab", 0}},
         {IDM_APP_ABOUT, IDM_HIDE_ALL}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from settings holding only the values it writes.
        ScopedSettings empty;
        for (const auto& value : c.values)
            EcritEntierProfil("Barre 3411", value.first, static_cast<DWORD>(value.second));
        third->Reinitialise();
        third->Charge();
        EXPECT_EQ(Commands(third), c.commands);
    }
    // The row break of the last case marks the button after it, the second, as starting a new row.
    EXPECT_TRUE(third->Barre().Boutons()[1].state & CBarreBouton::ETAT_NOUVELLE_LIGNE) << "the last case's row";

    // A default list with a version ignores a saved list of another version.
    ScopedSettings empty;
    // A pair with group -1 carries the version, 4 here, before the pairs of the list; the count 2
    // counts that pair too.
    const int32_t versioned[] = {-1, 4, 2448, 9};
    third->DefinitListeDefaut(versioned, 2);
    // A list saved with version 3 does not match the default list's 4 and is ignored, so the
    // default cascade button stays.
    CFlatToolBar::EcritListe("Barre 3411", {{2448, 16}}, 3);
    third->Charge();
    EXPECT_EQ(Commands(third), std::vector<UINT>{IDM_WINDOW_CASCADE});
    // Saved with version 4 the list is read, and position 16 gives the about button.
    CFlatToolBar::EcritListe("Barre 3411", {{2448, 16}}, 4);
    third->Charge();
    EXPECT_EQ(Commands(third), std::vector<UINT>{IDM_APP_ABOUT});
}

TEST_F(ToolBarsTest, ARememberedListChoiceShowsItsPictureWhenTheGroupsKnowIt) {
    // A menu button of command 6000 with picture 4 and the creation submenu, then an entry for
    // IDM_CREATE_LIBRARY with picture 13, both in group 5000.
    const EntreeBouton group[] = {
        {9, 0, 6000, IDB_BAR_COMMANDS, 4, IDR_MENU_CREATION | (1 << 16), 5000},
        {0, 0, IDM_CREATE_LIBRARY, IDB_BAR_COMMANDS, 13, 0, 5000},
    };
    frame_->DefinitGroupe(5000, group, 2);
    struct Case {
        const char* name;
        DWORD remembered;
        UINT shown;
        int picture;
    };
    const Case cases[] = {
        {"a known command", IDM_CREATE_LIBRARY, IDM_CREATE_LIBRARY, 13},
        {"a command the groups do not know", 45678, 6000, 4},
        {"nothing remembered", 0, 6000, 4},
    };
    UINT id = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bar id per case, so each reads its own section "Barre <id>".
        ++id;
        char section[32];
        snprintf(section, sizeof section, "Barre %u", id);
        // The choice is remembered under the name of the menu button's command, "6000".
        EcritEntierProfil(section, "6000", c.remembered);
        const int32_t list[] = {5000, 0};
        // A bar of one pair, group 5000 at position 0, that is the menu button.
        ASSERT_TRUE(frame_->CreeBarreComposant(id, list, 1, true, true));
        CFlatToolBar* bar = Bar(id);
        ASSERT_NE(bar, nullptr);
        bar->Charge();
        // An unknown or absent choice falls back to the button's own command 6000 and picture 4.
        EXPECT_EQ(bar->Barre().Boutons()[0].shown, c.shown);
        EXPECT_EQ(bar->Barre().Boutons()[0].picture, c.picture);
        bar->Sauve();
        // Sauve writes back what the button shows, whichever case it came from.
        EXPECT_EQ(Value(section, "6000"), static_cast<long>(c.shown)) << "written back";
    }
}

// What the active document window receives from the zoom combo's keys.
std::vector<std::string> gNotices;
WNDPROC gDocumentProc = nullptr;
// Subclass procedure of the document window: it records each notification as "<id>:<code>:<class
// of the sender>" and passes every other message to the procedure it replaced.
LRESULT CALLBACK DocumentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        char cls[32] = "";
        GetClassNameA(header->hwndFrom, cls, sizeof cls);
        gNotices.push_back(std::to_string(header->idFrom) + ":" + std::to_string(static_cast<int>(header->code)) + ":" +
                           cls);
        return 0;
    }
    return CallWindowProcA(gDocumentProc, window, message, wParam, lParam);
}

TEST_F(ToolBarsTest, TheZoomComboServesTheActiveDocument) {
    CFlatToolBar* standard = Bar(IDS_TOOLBAR_STANDARD);
    ASSERT_NE(standard, nullptr);
    HWND combo = GetDlgItem(standard->m_hWnd, IDM_ZOOM);
    ASSERT_NE(combo, nullptr);
    // The mask 0xC03 reads the combo type, CBS_NOINTEGRALHEIGHT and CBS_DISABLENOSCROLL: a
    // drop-down with the second flag clear and the third set.
    EXPECT_EQ(GetWindowLongPtrA(combo, GWL_STYLE) & 0xC03, 0x802) << "drop-down, scroll bar kept";
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    // Keys go to the combo's edit, as the user types them.
    HWND edit = info.hwndItem;
    ASSERT_NE(edit, nullptr);
    // Another control of the bar that takes the focus by Tab.
    HWND next = CreateWindowExA(0, "BUTTON", "x", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 10, 10, standard->m_hWnd,
                                reinterpret_cast<HMENU>(4321), GetModuleHandleA(nullptr), nullptr);
    gNotices.clear();
    auto key = [&](WPARAM code) { SendMessageA(edit, WM_KEYDOWN, code, 0); };

    // No document window: Escape does nothing, Return tells nobody.
    SetFocus(edit);
    key(VK_ESCAPE);
    key(VK_RETURN);
    EXPECT_TRUE(gNotices.empty());
    EXPECT_EQ(GetFocus(), edit);

    // A document window of the frame, whose procedure is replaced to record what it receives.
    CMDIChildWnd* child = new CMDIChildWnd;
    ASSERT_TRUE(child->Create(frame_.get(), "Document"));
    gDocumentProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(child->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DocumentProc)));
    SetFocus(edit);
    // -4 is NM_RETURN, sent with the combo's id IDM_ZOOM.
    const std::string notice = std::to_string(IDM_ZOOM) + ":-4:ComboBox";
    struct Case {
        WPARAM key;
        bool ctrl;
        bool droppedBefore;
        bool droppedAfter;
        size_t notices;
    } cases[] = {
        {VK_RETURN, false, false, false, 1},
        {VK_ESCAPE, false, false, false, 1},
        {VK_DOWN, false, false, true, 0},
        {VK_ESCAPE, false, true, false, 0},  // an open list only closes
        {VK_UP, false, false, true, 0},
        {VK_RETURN, false, true, false, 1},  // closes it and tells the document
        {VK_DOWN, true, false, false, 0},    // Ctrl+Down: not for the combo
    };
    for (const Case& c : cases) {
        gNotices.clear();
        // Each case sets the list open or closed before its key.
        SendMessageA(combo, CB_SHOWDROPDOWN, c.droppedBefore, 0);
        BYTE keys[256] = {};
        // The keyboard state is read first so only Ctrl changes, then cleared after the key so
        // later cases see it up.
        GetKeyboardState(keys);
        keys[VK_CONTROL] = c.ctrl ? 0x80 : 0;
        SetKeyboardState(keys);
        key(c.key);
        keys[VK_CONTROL] = 0;
        SetKeyboardState(keys);
        EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0, c.droppedAfter) << c.key << " ctrl " << c.ctrl;
        ASSERT_EQ(gNotices.size(), c.notices) << c.key << " ctrl " << c.ctrl;
        if (c.notices) {
            EXPECT_EQ(gNotices[0], notice);
        }
    }
    // Closes the list so Tab is tried with it shut.
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);

    key(VK_TAB);
    EXPECT_EQ(GetFocus(), next) << "Tab goes on to the next control of the bar";
    DestroyWindow(next);
}

// What a picture button shows, drawn into a bitmap of its size: how many pixels are not the button's face, how many
// of those lie outside the centred square of a cell, and whether every one of them is grey.
struct Dessin {
    // Pixels that are not the button face.
    int picture = 0;
    // Of those, the pixels outside the centred square of the cell.
    int outside = 0;
    bool grey = true;
};

// Asks the button to print its client area into a bitmap and counts against the face color; for a
// 24-pixel button and a cell of 16 the square is 4..20 on each axis.
Dessin Draw(HWND button, int cell) {
    RECT area;
    GetClientRect(button, &area);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SendMessageA(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    Dessin seen;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const int left = (area.right - cell) / 2, top = (area.bottom - cell) / 2;
    for (int y = 0; y < area.bottom; ++y)
        for (int x = 0; x < area.right; ++x) {
            COLORREF pixel = GetPixel(memory, x, y);
            if (pixel == face)
                continue;
            ++seen.picture;
            seen.outside += x < left || x >= left + cell || y < top || y >= top + cell;
            seen.grey = seen.grey && GetRValue(pixel) == GetGValue(pixel) && GetGValue(pixel) == GetBValue(pixel);
        }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return seen;
}

TEST_F(ToolBarsTest, PictureButtonsForComponentsShowTheirCommandsPicture) {
    const RECT place = {10, 10, 34, 34};
    // Without a place or without a parent no button is made.
    EXPECT_EQ(CreeBoutonPartage(frame_->Groupes(), IDM_FILE_SAVE, nullptr, host_, "x", 20), nullptr);
    EXPECT_EQ(CreeBoutonPartage(frame_->Groupes(), IDM_FILE_SAVE, &place, nullptr, "x", 20), nullptr);
    struct Case {
        UINT command;
        int cell;
        bool picture;
    } cases[] = {{IDM_FILE_SAVE, 20, true}, {IDM_FILE_SAVE, 16, true}, {IDM_FILE_OPEN, 16, true}, {4321, 20, false}};
    for (const Case& c : cases) {
        HWND button = CreeBoutonPartage(frame_->Groupes(), c.command, &place, host_, "Enregistrer", c.cell);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(static_cast<UINT>(GetDlgCtrlID(button)), c.command);
        RECT area;
        GetClientRect(button, &area);
        // The client width follows the place, 10..34, so 24.
        EXPECT_EQ(area.right, 24);
        const Dessin shown = Draw(button, c.cell);
        if (c.picture) {
            EXPECT_GT(shown.picture, c.cell * 2) << c.command << " in " << c.cell;
            EXPECT_EQ(shown.outside, 0) << "drawn within its cell of " << c.cell;
            EXPECT_FALSE(shown.grey) << "in colour while enabled";
            EnableWindow(button, FALSE);
            const Dessin greyed = Draw(button, c.cell);
            EXPECT_GT(greyed.picture, 0);
            EXPECT_TRUE(greyed.grey) << "greyed when disabled";
            EnableWindow(button, TRUE);
        } else {
            EXPECT_GT(shown.picture, 0) << "a command without picture shows its text";
        }

        // A press and a release on it send its command; a release elsewhere does not.
        gEvents.clear();
        // The first press and release send the command; the second press, moved to 60, 60 and
        // released there, sends nothing, so exactly one event is recorded.
        SendMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        SendMessageA(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 60));
        SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(60, 60));
        EXPECT_EQ(gEvents, (std::vector<std::string>{"C" + std::to_string(c.command)}));
        // It goes with its window.
        DestroyWindow(button);
    }
}

TEST_F(ToolBarsTest, TheContextualBarKeepsOneListPerContext) {
    CBarreContextuelle* bar = frame_->BarreContextuelle();
    ASSERT_NE(bar, nullptr);
    // The lists of context 3 carry versions 2, 1 and 3 in their first pair; the list of context 7
    // has no version pair.
    const int32_t first[] = {-1, 2, 2448, 9, 2448, 10};
    const int32_t older[] = {-1, 1, 2448, 16};
    const int32_t newer[] = {-1, 3, 2448, 13};
    const int32_t other[] = {2448, 12};
    // The count is in pairs, the version pair included.
    frame_->RangeBoutonsContexte(3, first, 3);
    frame_->RangeBoutonsContexte(3, older, 2);  // A lower version is dropped.
    frame_->AfficheBoutonsContexte(3);
    EXPECT_EQ(Commands(bar), (std::vector<UINT>{IDM_WINDOW_CASCADE, IDM_WINDOW_TILE}));
    frame_->RangeBoutonsContexte(3, first, 3);  // The same version is dropped too.
    // Version 3 replaces version 2, but context 3 is shown and its buttons are only rebuilt when
    // the shown context changes.
    frame_->RangeBoutonsContexte(3, newer, 2);  // A higher one replaces it, shown at the next change.
    EXPECT_EQ(Commands(bar), (std::vector<UINT>{IDM_WINDOW_CASCADE, IDM_WINDOW_TILE}))
        << "the context shown is not rebuilt";
    frame_->RangeBoutonsContexte(7, other, 1);
    // Context 9 has no list, so the shown context stays 3.
    frame_->AfficheBoutonsContexte(9);
    EXPECT_EQ(bar->ContexteAffiche(), 3) << "a context without list changes nothing";
    frame_->AfficheBoutonsContexte(7);
    EXPECT_EQ(Commands(bar), std::vector<UINT>{IDM_CLOSE_ALL});
    // Coming back to context 3 shows the list of version 3, position 13.
    frame_->AfficheBoutonsContexte(3);
    EXPECT_EQ(Commands(bar), std::vector<UINT>{IDM_HIDE_ALL});

    bar->Sauve();
    // "Barre 2449" names each context that has a list, by "0", "1" and so on; each list is in its
    // own section "Barre 2449 - <context>".
    EXPECT_EQ(Value("Barre 2449", "0"), 3);
    EXPECT_EQ(Value("Barre 2449", "1"), 7);
    EXPECT_EQ(Value("Barre 2449 - 3", "Version"), 3);
    EXPECT_EQ(Value("Barre 2449 - 3", "0Pos"), 13);
    EXPECT_EQ(Value("Barre 2449 - 7", "0Pos"), 12);
    // The list of context 7 has one pair and ends with Pos -1 in the second.
    EXPECT_EQ(Value("Barre 2449 - 7", "1Pos"), -1);

    // Reset: the lists come back from the settings and the context shown is shown again.
    EcritEntierProfil("Barre 2449 - 3", "0Pos", 16);
    bar->Reinitialise();
    EXPECT_EQ(bar->ContexteAffiche(), 3);
    EXPECT_EQ(Commands(bar), std::vector<UINT>{IDM_APP_ABOUT});
    EXPECT_TRUE(bar->AListe(7));
}

}  // namespace
