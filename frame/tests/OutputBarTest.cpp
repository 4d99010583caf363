// The output pane of the main frame as a user meets it: its pages and their tabs, the drag of its top edge, the
// collapse and the show command's codes, the automatic hiding step by step, and its settings kept between runs.
#include <windows.h>

#include <commctrl.h>

#include "OutputBar.h"
#include "PanesFixture.h"

namespace panes_test {
namespace {

// One step of the pane's animation; the system's timer is stopped so that only the test steps it.
void Tick(COutputBar& bar) {
    KillTimer(bar.m_hWnd, COutputBar::kMinuterie);
    SendMessageA(bar.m_hWnd, WM_TIMER, COutputBar::kMinuterie, 0);
}

// Each page starts as a hidden child of the desktop, so any page seen visible later was shown by
// the pane; callers destroy what they create.
HWND Page(const char* title) {
    return CreateWindowExA(0, "STATIC", title, WS_CHILD, 0, 0, 10, 10, GetDesktopWindow(), nullptr, nullptr, nullptr);
}

class OutputPaneTest : public PanesTest {
  protected:
    // The pane's top edge dragged from its first row of pixels by dy pixels (negative: upwards).
    void DragTop(COutputBar& bar, int dy) {
        // Rect gives screen coordinates, so window.top is the pane's first row on screen; the
        // press lands 200 pixels in from its left end, on that row.
        RECT window = Rect(bar.m_hWnd);
        POINT from = {window.left + 200, window.top};
        Drag(bar.m_hWnd, from, POINT{from.x, from.y + dy});
    }
    // The frame closed as the shell closes it: the pane writes its settings.
    void Close(CMainFrame& frame) { DestroyWindow(frame.m_hWnd); }
};

TEST_F(OutputPaneTest, DockedAlongTheBottomWithItsColourAndParts) {
    CMainFrame frame;
    Open(frame);
    COutputBar* bar = frame.Sortie();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(TextOf(bar->m_hWnd), "Brizel");
    RECT client;
    GetClientRect(frame.m_hWnd, &client);
    RECT placed = Placed(bar->m_hWnd);
    // With nothing saved yet, the pane opens at 175 pixels.
    EXPECT_EQ(Height(placed), 175) << "the default height";
    // The pane's width equals the frame's client width, so it spans the whole bottom of the frame.
    EXPECT_EQ(Width(placed), client.right);
    RECT mdi = Placed(frame.MDIClient());
    EXPECT_LE(mdi.bottom, placed.top) << "the documents end where the pane begins";
    HWND tabs = GetDlgItem(bar->m_hWnd, COutputBar::kOnglets);
    ASSERT_NE(tabs, nullptr);
    // The tab strip is a column 22 pixels wide, 30 pixels shorter than the pane (175 - 30 = 145).
    EXPECT_EQ(Width(Placed(tabs)), 22);
    EXPECT_EQ(Height(Placed(tabs)), 175 - 30);
    EXPECT_EQ(bar->Punaise().Bulle(), Text(IDS_OUTPUT_PIN_TIP));
    // The background between the tabs and the pages.
    HDC dc = GetDC(bar->m_hWnd);
    // (100, 150) is in the pane's client coordinates, since the DC comes from GetDC on the pane's
    // own window.
    EXPECT_EQ(GetPixel(dc, 100, 150), RGB(225, 232, 250));
    ReleaseDC(bar->m_hWnd, dc);
}

TEST_F(OutputPaneTest, PagesTabsAndTheActiveOne) {
    struct Case {
        DWORD active;
        int shown;
    } cases[] = {{0, 0}, {2, 2}, {7, 0}};  // beyond the pages: the strip's default, the first
    for (const Case& c : cases) {
        // "Active" is written before the frame opens, so the new pane reads it while it builds its
        // tabs; the index counts tabs after holes are dropped.
        Write("Desktop", "Active", c.active);
        CMainFrame frame;
        Open(frame);
        COutputBar& bar = *frame.Sortie();
        HWND first = Page("Compilation"), second = Page(""), third = Page("Recherche");
        // The second argument orders the tabs, not the call order: 0, 1 and 5 give "Compilation",
        // "Recherche", then the IDS_CANCEL page.
        bar.AjoutePage("Compilation", 0, first);
        bar.AjoutePage(nullptr, 1, nullptr);  // a hole, dropped with the tabs
        // A title that is a number cast to a pointer stands for a string resource, as with
        // MAKEINTRESOURCE.
        bar.AjoutePage(reinterpret_cast<const char*>(static_cast<UINT_PTR>(IDS_CANCEL)), 5, second);
        bar.AjoutePage("Recherche", 1, third);
        bar.ConstruitOnglets();
        HWND tabs = GetDlgItem(bar.m_hWnd, COutputBar::kOnglets);
        // Four calls, minus the hole, give three tabs.
        ASSERT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
        EXPECT_EQ(bar.Onglets().Texte(0), "Compilation");
        EXPECT_EQ(bar.Onglets().Texte(1), "Recherche");
        EXPECT_EQ(bar.Onglets().Texte(2), Text(IDS_CANCEL)) << "a number key: the text of that number";
        // With "Active" 2 the third tab (the IDS_CANCEL page) is selected; 7 is beyond the three
        // tabs, so tab 0 is.
        EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), c.shown) << "Active " << c.active;
        // Pages listed in tab order, so pages[i] belongs to tab i.
        HWND pages[] = {first, third, second};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(IsWindowVisible(pages[i]) != FALSE, i == c.shown) << i;
        // The pane takes the pages as its own children, away from the desktop.
        EXPECT_EQ(GetParent(first), bar.m_hWnd);
        Close(frame);
        for (HWND page : pages)
            DestroyWindow(page);
    }
}

TEST_F(OutputPaneTest, ClickOnATabAndCtrlTabTurnThePages) {
    CMainFrame frame;
    Open(frame);
    COutputBar& bar = *frame.Sortie();
    HWND a = Page("A"), b = Page("B");
    bar.AjoutePage("A", 0, a);
    // The numeric title is kept as given: PageCourante returns the number 33000 itself, not the
    // resolved text.
    bar.AjoutePage(reinterpret_cast<const char*>(static_cast<UINT_PTR>(33000)), 1, b);
    bar.ConstruitOnglets();
    HWND tabs = bar.Onglets().m_hWnd;
    // RectOnglet gives the tab's rectangle in the strip's client coordinates, the space
    // WM_LBUTTONDOWN expects.
    RECT second = bar.Onglets().RectOnglet(1);
    // The strip is 22 pixels wide, so x 5 falls inside any tab; the row 3 pixels under the tab's
    // top picks tab 1.
    SendMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, second.top + 3));
    EXPECT_TRUE(IsWindowVisible(b));
    EXPECT_FALSE(IsWindowVisible(a));
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(bar.PageCourante(false)), 33000u);
    bar.PageSuivante(false);  // wraps round to the first
    EXPECT_STREQ(bar.PageCourante(false), "A");
    // With two pages, going forward or back both reach the other page, so this shows only that the
    // true form also turns the page.
    bar.PageSuivante(true);
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(bar.PageCourante(false)), 33000u);
    // A page is chosen by its title string here.
    bar.SelectionnePage("A");
    EXPECT_TRUE(IsWindowVisible(a));
    // Ctrl+Tab pressed in a page, as the message loop hands it to the frame first; Ctrl+Shift+Tab goes back.
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    // SetKeyboardState changes the key state this thread reports, so Ctrl reads as held without
    // real input.
    SetKeyboardState(keys);
    // The message is aimed at page a's window, as if the focus were inside the page.
    MSG key = {a, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    // true means the frame consumed the key and turned to the next page, b.
    EXPECT_TRUE(frame.PreTranslateMessage(key));
    EXPECT_TRUE(IsWindowVisible(b));
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    EXPECT_TRUE(frame.PreTranslateMessage(key));
    EXPECT_TRUE(IsWindowVisible(a));
    // Both modifiers are released again so no later check sees them held.
    keys[VK_CONTROL] = keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    EXPECT_FALSE(frame.PreTranslateMessage(key)) << "a plain Tab is the page's";
    // Reduit(true) collapses the pane; the current page survives, as the next two checks show.
    bar.Reduit(true);
    EXPECT_EQ(bar.PageCourante(true), nullptr) << "no page while collapsed, when asked so";
    EXPECT_STREQ(bar.PageCourante(false), "A");
    Close(frame);
    DestroyWindow(a);
    DestroyWindow(b);
}

TEST_F(OutputPaneTest, DragOfTheTopEdge) {
    struct Case {
        int dy;
        int height;
        int visible;
    } cases[] = {
        {-3, 175, 175},    // 4 pixels or less is no resize
        {-4, 175, 175},
        {4, 175, 175},
        {-5, 180, 180},
        {-100, 275, 275},
        {125, 50, 175},    // a height of 50 changes "Height" but not "HeightVisible"
        {120, 55, 55},
    };
    // Each case opens a fresh frame, so every drag starts from the stored 175.
    for (const Case& c : cases) {
        CMainFrame frame;
        Open(frame);
        COutputBar& bar = *frame.Sortie();
        DragTop(bar, c.dy);
        // After the release, no drag is in progress and the mouse capture is given back.
        EXPECT_FALSE(bar.Deplacement());
        EXPECT_EQ(GetCapture(), nullptr);
        // The new height is 175 minus dy: -5 gives 180, -100 gives 275, 120 gives 55.
        EXPECT_EQ(bar.Hauteur(), c.height) << c.dy;
        // The window itself is resized, not only the stored value.
        EXPECT_EQ(Height(Rect(bar.m_hWnd)), c.height) << c.dy;
        EXPECT_EQ(bar.HauteurVisible(), c.visible) << c.dy;
        Close(frame);
        // The values are read only after Close, since the pane writes its settings as the frame is
        // destroyed.
        EXPECT_EQ(ReadNumber("Desktop", "Height"), c.height) << c.dy;
        EXPECT_EQ(ReadNumber("Desktop", "HeightVisible"), c.visible) << c.dy;
        // Both values are put back to 175 so the next case's frame reads the defaults again.
        Write("Desktop", "Height", 175);
        Write("Desktop", "HeightVisible", 175);
    }
}

TEST_F(OutputPaneTest, RightClickCancelsTheDrag) {
    CMainFrame frame;
    Open(frame);
    COutputBar& bar = *frame.Sortie();
    RECT window = Rect(bar.m_hWnd);
    // Three pixels below the top is still on the edge that starts a drag.
    POINT from = {window.left + 200, window.top + 3};
    SendMessageA(bar.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, At(ToClient(bar.m_hWnd, from)));
    // A 60-pixel move with the button held is beyond the 4-pixel threshold, so the drag begins.
    SendMessageA(bar.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, At(ToClient(bar.m_hWnd, POINT{from.x, from.y - 60})));
    EXPECT_TRUE(bar.Deplacement());
    SendMessageA(bar.m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, At(ToClient(bar.m_hWnd, POINT{from.x, from.y - 60})));
    EXPECT_FALSE(bar.Deplacement());
    // The release after the cancel no longer applies the 60-pixel move: the height stays 175.
    SendMessageA(bar.m_hWnd, WM_LBUTTONUP, 0, At(ToClient(bar.m_hWnd, POINT{from.x, from.y - 60})));
    EXPECT_EQ(bar.Hauteur(), 175);
}

TEST_F(OutputPaneTest, ShowCommandCodes) {
    // What the pane is before the command, and the code and height after it.
    struct Case {
        const char* what;
        int state;     // DefinitEtat before the command (0: nothing)
        int height;    // a height set by dragging first (0: none)
        int code;
        int after;
    } cases[] = {
        {"open at its visible height", 0, 0, 2, 175},
        {"collapsed and pinned", 1, 0, 1, 175},
        {"collapsed unpinned", 3, 0, 3, 175},
        {"at another height", 120, 0, 120, 175},
        {"hidden, nothing else", -2, 0, -2, 175},
        {"hidden and collapsed", -1, 0, -1, 175},
        {"hidden at another height", -90, 0, -90, 175},
    };
    // The code returned describes the pane as it was, in DefinitEtat's terms: 2 open, 1 collapsed
    // and pinned, 3 collapsed unpinned, a larger value its height, negative when hidden;
    // afterwards the pane is always open at 175.
    for (const Case& c : cases) {
        CMainFrame frame;
        Open(frame);
        COutputBar& bar = *frame.Sortie();
        // State 0 means the pane is left as Open made it.
        if (c.state)
            bar.DefinitEtat(c.state);
        // Any negative state hides the pane before the command.
        if (c.state < 0) {
            EXPECT_FALSE(IsWindowVisible(bar.m_hWnd)) << c.what;
        }
        EXPECT_EQ(frame.AfficheSortie(), c.code) << c.what;
        EXPECT_TRUE(IsWindowVisible(bar.m_hWnd)) << c.what;
        EXPECT_EQ(bar.Hauteur(), c.after) << c.what;
        EXPECT_FALSE(bar.Reduite()) << c.what;
        // Opening a collapsed pane also pins it, even state 3's unpinned one.
        if (c.state == 1 || c.state == 3) {
            EXPECT_TRUE(bar.Epingle()) << "opening pins: " << c.what;
        }
        Close(frame);
    }
}

TEST_F(OutputPaneTest, SetStateValues) {
    // DefinitEtat: 0 and 2 open at 175 pinned, 1 collapses to the 8-pixel strip pinned, 3
    // collapses unpinned, a value above 3 is a height, and a negative value hides the pane in the
    // state of its absolute value (-120 hides at 120).
    struct Case {
        int value;
        bool hidden, collapsed, pinned;
        int height;
    } cases[] = {
        {0, false, false, true, 175},  {2, false, false, true, 175},  {1, false, true, true, 8},
        {3, false, true, false, 8},    {-3, true, true, false, 8},    {200, false, false, true, 200},
        {-120, true, false, true, 120},
    };
    for (const Case& c : cases) {
        CMainFrame frame;
        Open(frame);
        COutputBar& bar = *frame.Sortie();
        bar.DefinitEtat(c.value);
        EXPECT_EQ(bar.Cachee(), c.hidden) << c.value;
        EXPECT_EQ(IsWindowVisible(bar.m_hWnd) == FALSE, c.hidden) << c.value;
        EXPECT_EQ(bar.Reduite(), c.collapsed) << c.value;
        EXPECT_EQ(bar.Epingle(), c.pinned) << c.value;
        EXPECT_EQ(bar.Hauteur(), c.height) << c.value;
        Close(frame);
    }
}

TEST_F(OutputPaneTest, ShowCommandThroughTheMenuCommandAndFocus) {
    CMainFrame frame;
    Open(frame);
    COutputBar& bar = *frame.Sortie();
    // This page is a child of the frame, and its edit control carries WS_TABSTOP, so the focus has
    // a target once the pane opens.
    HWND page = CreateWindowExA(0, "STATIC", "Sortie", WS_CHILD, 0, 0, 10, 10, frame.m_hWnd, nullptr, nullptr, nullptr);
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 50, 20, page, nullptr, nullptr,
                                nullptr);
    bar.AjoutePage("Sortie", 0, page);
    bar.ConstruitOnglets();
    // The collapse command leaves only an 8-pixel strip.
    SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_OUTPUT_COLLAPSE, 0);
    EXPECT_TRUE(bar.Reduite());
    EXPECT_EQ(Height(Rect(bar.m_hWnd)), 8);
    SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_OUTPUT_SHOW, 0);
    EXPECT_FALSE(bar.Reduite());
    EXPECT_EQ(Height(Rect(bar.m_hWnd)), 175);
    // The show command reopens at 175 and moves the focus into the current page.
    EXPECT_EQ(GetFocus(), edit) << "the page's first control that takes the tab key";
    Close(frame);
}

TEST_F(OutputPaneTest, HideAllCollapsesAndOpensThePaneWithTheContainers) {
    CMainFrame frame;
    Open(frame);
    COutputBar& bar = *frame.Sortie();
    // The same command toggles: the first send collapses the pane, the second reopens it at 175.
    SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_HIDE_ALL, 0);
    EXPECT_TRUE(bar.Reduite());
    EXPECT_EQ(Height(Rect(bar.m_hWnd)), 8);
    SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_HIDE_ALL, 0);
    EXPECT_FALSE(bar.Reduite());
    EXPECT_EQ(Height(Rect(bar.m_hWnd)), 175);
}

TEST_F(OutputPaneTest, CollapseHandleTooltipAndClick) {
    CMainFrame frame;
    Open(frame);
    COutputBar& bar = *frame.Sortie();
    // From the open pane, BasculeReduction collapses it.
    bar.BasculeReduction();
    // The handle is in the pane's client coordinates, as the ToScreen call below needs.
    RECT handle = bar.Poignee();
    EXPECT_EQ(Width(handle), 50);
    EXPECT_EQ(Height(handle), 3);
    TOOLINFOA tool = {};
    char text[256] = "";
    // TTM_GETTOOLINFO needs cbSize; the version-1 size is the oldest layout, accepted by every
    // version of the tooltip control.
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = bar.m_hWnd;
    // The tool is looked up by the pane's window and ID 1.
    tool.uId = 1;
    tool.lpszText = text;
    // A nonzero result means the tool exists; its text is copied into the buffer.
    ASSERT_TRUE(SendMessageA(bar.Bulle(), TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&tool)));
    EXPECT_EQ(std::string(text), Text(IDS_OUTPUT_RESIZE_TIP));
    // A click on the handle (no drag) opens the pane.
    POINT centre = ToScreen(bar.m_hWnd, POINT{(handle.left + handle.right) / 2, handle.top + 1});
    // A press and release at the same point makes a click without any drag.
    Drag(bar.m_hWnd, centre, centre);
    EXPECT_FALSE(bar.Reduite());
    EXPECT_EQ(bar.Hauteur(), 175);
    // Once the pane is open, the tooltip no longer holds the handle's tool.
    EXPECT_FALSE(SendMessageA(bar.Bulle(), TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&tool)));
}

TEST_F(OutputPaneTest, UnpinnedStripGrowsWhenThePointerEntersAndShrinksWhenItLeaves) {
    // Saved as auto-hidden and unpinned, with 175 to grow back to.
    Write("Desktop", "Hide", 1);
    Write("Desktop", "Pin", 0);
    Write("Desktop", "Height", 175);
    CMainFrame frame;
    Open(frame);
    COutputBar& bar = *frame.Sortie();
    EXPECT_EQ(Height(Rect(bar.m_hWnd)), 8) << "starts as a strip";
    EXPECT_TRUE(bar.MasqueeAuto());
    EXPECT_FALSE(bar.Epingle());
    RECT strip = Rect(bar.m_hWnd);
    // SourisVue takes a screen point; one on the strip starts the growth.
    frame.SourisVue(POINT{strip.left + 300, strip.top + 3});
    EXPECT_EQ(bar.EtatAnimation(), COutputBar::kCroissance);
    std::vector<int> heights;
    // Twenty steps at most, so an animation that never ends fails the comparison instead of
    // looping forever.
    while (bar.EtatAnimation() != COutputBar::kAucune && heights.size() < 20) {
        Tick(bar);
        heights.push_back(Height(Rect(bar.m_hWnd)));
    }
    // Growth from 8 takes two steps: 128, then the full 175.
    EXPECT_EQ(heights, (std::vector<int>{128, 175}));
    EXPECT_FALSE(bar.MasqueeAuto());
    RECT open = Rect(bar.m_hWnd);
    // Within 40 pixels above or 50 below: it stays.
    frame.SourisVue(POINT{open.left + 300, open.top - 40});
    EXPECT_EQ(bar.EtatAnimation(), COutputBar::kAucune);
    frame.SourisVue(POINT{open.left + 300, open.top - 41});
    EXPECT_EQ(bar.EtatAnimation(), COutputBar::kRetrait);
    heights.clear();
    while (bar.EtatAnimation() != COutputBar::kAucune && heights.size() < 20) {
        Tick(bar);
        heights.push_back(Height(Rect(bar.m_hWnd)));
    }
    // The shrink steps down by 40 (175, 135, 95, 55, 15) and stops at the 8-pixel strip.
    EXPECT_EQ(heights, (std::vector<int>{135, 95, 55, 15, 8}));
    EXPECT_TRUE(bar.MasqueeAuto());
    EXPECT_EQ(bar.HauteurPleine(), 175);
    // Pointer far away again: a strip's height never becomes the full height.
    frame.SourisVue(POINT{open.left + 300, open.top - 300});
    EXPECT_EQ(bar.HauteurPleine(), 175);
    Close(frame);
    // Hide and Pin are written back as they were read.
    EXPECT_EQ(ReadNumber("Desktop", "Hide"), 1);
    EXPECT_EQ(ReadNumber("Desktop", "Pin"), 0);
    EXPECT_EQ(ReadNumber("Desktop", "Height"), 175) << "the height to grow back to, not the strip's";
}

TEST_F(OutputPaneTest, CollapsedUnpinnedPaneKeepsItsFullHeight) {
    CMainFrame frame;
    Open(frame);
    COutputBar& bar = *frame.Sortie();
    // State 3 collapses the pane unpinned; the pointer far away lets any pending animation run
    // out.
    bar.DefinitEtat(3);
    RECT strip = Rect(bar.m_hWnd);
    frame.SourisVue(POINT{strip.left + 300, strip.top - 300});
    while (bar.EtatAnimation() != COutputBar::kAucune)
        Tick(bar);
    EXPECT_EQ(bar.HauteurPleine(), 175);
    Close(frame);
    // The saved height is the full one, not the strip's 8.
    EXPECT_EQ(ReadNumber("Desktop", "Height"), 175);
}

// A double-click on the caption band floats the pane in a small window of its own; there it takes no room at the
// bottom, keeps its size under the show command, is neither collapsed nor hidden automatically, and its width is kept.
TEST_F(OutputPaneTest, FloatsFromItsCaptionBandAndDocksAgain) {
    // Auto-hide and unpinned are set, to show that floating overrides them.
    Write("Desktop", "Hide", 1);
    Write("Desktop", "Pin", 0);
    CMainFrame frame;
    Open(frame);
    COutputBar& bar = *frame.Sortie();
    HWND page = Page("Sortie");
    bar.AjoutePage("Sortie", 0, page);
    bar.ConstruitOnglets();
    ASSERT_EQ(Height(Rect(bar.m_hWnd)), 8) << "starts as a strip";
    // Opening at 200 first makes the docked pane 200 pixels tall, the amount the documents get
    // back once it floats.
    bar.DefinitEtat(200);
    int docked = Placed(frame.MDIClient()).bottom;
    // (300, 12) is in the pane's client coordinates, inside its caption band.
    SendMessageA(bar.m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(300, 12));
    ASSERT_TRUE(bar.Flottante());
    HWND floating = bar.CadreFlottant();
    ASSERT_TRUE(IsWindowVisible(floating));
    EXPECT_EQ(GetParent(bar.m_hWnd), floating);
    // The floating window is owned by the frame, not a child of it, while the pane becomes its
    // child.
    EXPECT_EQ(GetWindow(floating, GW_OWNER), frame.m_hWnd);
    EXPECT_EQ(TextOf(floating), "Brizel");
    RECT inside;
    GetClientRect(floating, &inside);
    EXPECT_EQ(Width(inside), 400) << "the floating size: \"Width\" wide";
    // The floating height is 150, whatever the 200 the pane had while docked.
    EXPECT_EQ(Height(inside), 150);
    RECT filled = Placed(bar.m_hWnd);
    EXPECT_TRUE(EqualRect(&inside, &filled)) << "the pane fills its window";
    EXPECT_TRUE(IsWindowVisible(page));
    // The documents grow by exactly the docked pane's 200 pixels.
    EXPECT_EQ(Placed(frame.MDIClient()).bottom, docked + 200) << "the documents take the bottom back";

    // The show command and the other states leave a floating pane's size alone.
    struct Step {
        int state;  // DefinitEtat first (0: nothing)
        int code;   // then the show command's code
    } steps[] = {{0, 0}, {-2, -2}, {1, 0}, {3, 0}, {120, 0}};
    for (const Step& step : steps) {
        if (step.state)
            bar.DefinitEtat(step.state);
        // Only a negative state hides the floating window.
        EXPECT_EQ(IsWindowVisible(floating) == FALSE, step.state < 0) << step.state;
        EXPECT_EQ(frame.AfficheSortie(), step.code) << step.state;
        EXPECT_TRUE(IsWindowVisible(floating)) << step.state;
        EXPECT_FALSE(bar.Reduite()) << step.state;
        GetClientRect(floating, &inside);
        EXPECT_EQ(Height(inside), 150) << step.state;
    }
    // Unpinned, it does not follow the pointer while it floats.
    RECT window = Rect(floating);
    // Even 300 pixels away, the pointer starts no animation.
    frame.SourisVue(POINT{window.left - 300, window.top - 300});
    EXPECT_EQ(bar.EtatAnimation(), COutputBar::kAucune);
    // Its width follows its window's.
    RECT outer = {0, 0, 520, 150};
    // AdjustWindowRectEx turns a 520 × 150 client area into the outer size for the window's own
    // styles, so its client becomes exactly 520 wide.
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrA(floating, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(floating, GWL_EXSTYLE)));
    SetWindowPos(floating, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(bar.Largeur(), 520);
    // Closing its window hides it: the show command brings it back.
    SendMessageA(floating, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(floating));
    EXPECT_FALSE(IsWindowVisible(floating));
    // The show command answers -2, as for any hidden pane, and shows the window again.
    EXPECT_EQ(frame.AfficheSortie(), -2);

    // A double-click on its window's caption docks it again, at its height.
    SendMessageA(floating, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_FALSE(bar.Flottante());
    EXPECT_FALSE(IsWindow(floating));
    EXPECT_EQ(GetParent(bar.m_hWnd), frame.m_hWnd);
    EXPECT_TRUE(IsWindowVisible(bar.m_hWnd));
    // The pane docks at 200, the height it had before floating.
    EXPECT_EQ(Height(Rect(bar.m_hWnd)), 200);
    EXPECT_EQ(Placed(frame.MDIClient()).bottom, docked);

    // Floating when the frame closes: the pane still writes its settings.
    SendMessageA(bar.m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(300, 12));
    ASSERT_TRUE(bar.Flottante());
    Close(frame);
    // Width keeps the 520 set while floating, and Height keeps the docked 200.
    EXPECT_EQ(ReadNumber("Desktop", "Width"), 520);
    EXPECT_EQ(ReadNumber("Desktop", "Hide"), 0) << "a floating pane is not hidden automatically";
    EXPECT_EQ(ReadNumber("Desktop", "Height"), 200);
    DestroyWindow(page);
}

TEST_F(OutputPaneTest, SettingsReadBackAndBounded) {
    struct Case {
        DWORD height, visible;
        int full, shown;
    } cases[] = {
        {260, 300, 260, 300},
        {8, 4, 175, 175},            // a strip's height is never the height of an open pane
        {0xFFFFFFF0, 175, -1, 175},  // beyond the screen: bounded
    };
    for (const Case& c : cases) {
        Write("Desktop", "Height", c.height);
        Write("Desktop", "HeightVisible", c.visible);
        Write("Desktop", "Width", 333);
        CMainFrame frame;
        Open(frame);
        COutputBar& bar = *frame.Sortie();
        // For the third case the stored value is bounded to the virtual screen's height, whatever
        // that is on the running machine.
        int full = c.full > 0 ? c.full : GetSystemMetrics(SM_CYVIRTUALSCREEN);
        EXPECT_EQ(bar.HauteurPleine(), full) << c.height;
        EXPECT_EQ(bar.HauteurVisible(), c.shown) << c.height;
        RECT client;
        GetClientRect(frame.m_hWnd, &client);
        // Whatever the stored heights, the pane's window stays within the frame's client area.
        EXPECT_LE(Height(Rect(bar.m_hWnd)), client.bottom) << "never beyond the frame";
        // Width is read back as written, in every case.
        EXPECT_EQ(bar.Largeur(), 333);
        Close(frame);
    }
}

}  // namespace
}  // namespace panes_test
