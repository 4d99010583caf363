// The right pane's page tabs as the frame makes them and as components use them: the tab widths, the slots a
// position gives, the saved tab, a click on a tab, the tree pages and their notifications, the scroll band.
#include <windows.h>

#include <commctrl.h>

#include "OngletsPages.h"
#include "PanesFixture.h"
#include "ScreenShot.h"

namespace panes_test {
namespace {

HWND Page(HWND parent, int height) {
    return CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 50, height, parent, nullptr, nullptr, nullptr);
}

// A point of a tab on the screen, where a click selects it.
LPARAM ScreenPointOf(COngletsPages& pages, int index) {
    RECT tab = pages.RectOnglet(index);
    RECT window = Rect(pages.m_hWnd);
    return MAKELPARAM(window.left + (tab.left + tab.right) / 2, window.top + (tab.top + tab.bottom) / 2);
}

class PagesTest : public PanesTest {
  protected:
    COngletsPages& PagesOf(CMainFrame& frame) {
        EXPECT_NE(frame.Pages(), nullptr);
        return *frame.Pages();
    }
};

TEST(PageTabWidth, SharedAmongTheTabsWithinItsBounds) {
    struct Case {
        int count, width, expected;
    } cases[] = {
        {10, 200, 38}, {5, 200, 44}, {2, 300, 70}, {1, 300, 70}, {3, 100, 38}, {4, 250, 66},
        {0, 200, 0},  // no tab: nothing is divided
        {0, 0, 0},     {64, 10, 38}, {1, -50, 38},
    };
    for (const Case& c : cases)
        EXPECT_EQ(COngletsPages::LargeurOnglet(c.count, c.width), c.expected) << c.count << " tabs in " << c.width;
}

TEST_F(PagesTest, CommandsTabAlongTheBottomOfTheRightPane) {
    CMainFrame frame;
    Open(frame);
    COngletsPages& pages = PagesOf(frame);
    EXPECT_EQ(TextOf(pages.m_hWnd), "Tab");
    EXPECT_EQ(GetParent(pages.m_hWnd), frame.VoletDroit()->Client());
    frame.ApresDemarrage();
    ASSERT_EQ(pages.Nombre(), 1);
    EXPECT_EQ(pages.TexteOnglet(0), 5040);
    EXPECT_EQ(pages.TitreOnglet(0), "Commandes");
    EXPECT_TRUE(pages.IconeOnglet(0)) << "the icon numbered as its text";
    EXPECT_EQ(pages.Selection(), 0);
    EXPECT_EQ(pages.CouleurOnglet(0), GetSysColor(COLOR_WINDOW));
    // The tab row is the non-client area at the bottom: the client ends 23 pixels above the window's bottom.
    RECT window = Rect(pages.m_hWnd);
    RECT client;
    GetClientRect(pages.m_hWnd, &client);
    EXPECT_EQ(client.bottom, Height(window) - 23);
    RECT tab = pages.RectOnglet(0);
    EXPECT_EQ(tab.top, Height(window) - 23);
    EXPECT_EQ(tab.bottom, Height(window) - 2);
    EXPECT_EQ(tab.left, 3);
    EXPECT_EQ(tab.right - tab.left, COngletsPages::LargeurOnglet(1, Width(window)));
    // Its tooltip tells its title.
    ASSERT_EQ(SendMessageA(pages.Infobulle(), TTM_GETTOOLCOUNT, 0, 0), 1);
    char text[80] = "";
    TTTOOLINFOA tool = {};
    tool.cbSize = sizeof tool;
    tool.lpszText = text;
    ASSERT_TRUE(SendMessageA(pages.Infobulle(), TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&tool)));
    EXPECT_STREQ(text, "Commandes");
}

TEST_F(PagesTest, PositionsGiveSlotsAfterTheCommandsTab) {
    CMainFrame frame;
    Open(frame);
    COngletsPages& pages = PagesOf(frame);
    struct Case {
        int text, position, expectedIndex;
    } cases[] = {
        {2205, 2, 3},           // slot position + 1, the list grown with empty slots
        {2209, 0, 1},           // an empty slot is taken
        {5060, 2, 4},           // slot 3 is taken: appended
        {5065, -7, 5},          // a negative position appends
        {5492, 1000000000, 6},  // a huge position appends instead of growing the list
        {10678, 0x7FFFFFFF, 7}, // position + 1 does not overflow
    };
    for (const Case& c : cases)
        EXPECT_EQ(pages.AjouteOnglet(c.text, c.position), c.expectedIndex) << c.text;
    EXPECT_EQ(pages.Nombre(), 8);
    EXPECT_EQ(pages.TexteOnglet(2), 0) << "still an empty slot";
    frame.ApresDemarrage();
    int expected[] = {5040, 2209, 2205, 5060, 5065, 5492, 10678};
    ASSERT_EQ(pages.Nombre(), 7) << "empty slots removed";
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(pages.TexteOnglet(i), expected[i]) << i;
    EXPECT_EQ(SendMessageA(pages.Infobulle(), TTM_GETTOOLCOUNT, 0, 0), 7);
    // Once final, a new tab goes at the end whatever its position.
    EXPECT_EQ(pages.AjouteOnglet(10679, 0), 7);
}

TEST_F(PagesTest, SavedTabSelectedAndWrittenBack) {
    struct Case {
        DWORD saved;
        int expected;
    } cases[] = {{1, 1}, {2, 2}, {7, 0}, {3, 0}, {0xFFFFFFFF, 0}, {0x80000000, 0}};
    for (const Case& c : cases) {
        Write("Tab", "1100", c.saved);
        CMainFrame frame;
        Open(frame);
        COngletsPages& pages = PagesOf(frame);
        pages.AjouteOnglet(2205, 0);
        pages.AjouteOnglet(2209, 1);
        frame.ApresDemarrage();
        EXPECT_EQ(pages.Selection(), c.expected) << "saved " << c.saved;
        pages.Selectionne(2);
        DestroyWindow(frame.m_hWnd);
        EXPECT_EQ(ReadNumber("Tab", "1100"), 2);
    }
}

TEST_F(PagesTest, ClickOnATabShowsItsPage) {
    CMainFrame frame;
    Open(frame);
    COngletsPages& pages = PagesOf(frame);
    pages.AjouteOnglet(2205, 0);
    pages.AjouteOnglet(2209, 1);
    HWND first = Page(pages.m_hWnd, 10);
    HWND second = Page(pages.m_hWnd, 10);
    HWND third = Page(pages.m_hWnd, 10);
    EXPECT_TRUE(pages.PlaceFenetre(5040, first, false));
    EXPECT_TRUE(pages.PlaceFenetre(2205, second, false));
    EXPECT_TRUE(pages.PlaceFenetre(2209, third, false));
    EXPECT_FALSE(pages.PlaceFenetre(4444, third, false)) << "no tab has that text";
    frame.ApresDemarrage();
    EXPECT_TRUE(IsWindowVisible(first));
    EXPECT_FALSE(IsWindowVisible(second));
    RECT client;
    GetClientRect(pages.m_hWnd, &client);
    EXPECT_EQ(Width(Rect(first)), client.right) << "sized to the client area";
    EXPECT_EQ(Height(Rect(first)), client.bottom);
    for (int index : {2, 1, 0, 2}) {
        LPARAM at = ScreenPointOf(pages, index);
        ASSERT_EQ(SendMessageA(pages.m_hWnd, WM_NCHITTEST, 0, at), HTBORDER);
        SendMessageA(pages.m_hWnd, WM_NCLBUTTONDOWN, HTBORDER, at);
        EXPECT_EQ(pages.Selection(), index);
        HWND windows[] = {first, second, third};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(IsWindowVisible(windows[i]) != FALSE, i == index) << index << " " << i;
    }
    // A window placed under the shown tab shows at once.
    HWND more = Page(pages.m_hWnd, 10);
    pages.PlaceFenetre(2209, more, false);
    EXPECT_TRUE(IsWindowVisible(more));
    EXPECT_TRUE(pages.SelectionneTexte(2205));
    EXPECT_EQ(pages.Selection(), 1);
    EXPECT_FALSE(IsWindowVisible(more));
    EXPECT_FALSE(pages.SelectionneTexte(4444));
    EXPECT_EQ(pages.Selection(), 1);
    EXPECT_TRUE(pages.DefinitCouleur(2205, RGB(1, 2, 3)));
    EXPECT_EQ(pages.CouleurOnglet(1), RGB(1, 2, 3));
}

TEST_F(PagesTest, TreePageRoutesItsNotificationsAndFindsItems) {
    CMainFrame frame;
    Open(frame);
    COngletsPages& pages = PagesOf(frame);
    pages.AjouteOnglet(2205, 0);
    struct Received {
        int id, code;
        HTREEITEM selected;
    };
    std::vector<Received> received;
    HWND tree = nullptr;
    // The components answer the right click only (any answer to an expansion would refuse it).
    pages.DefinitRoutage([&](int id, int code, NMHDR*, LRESULT* result) {
        if (code != static_cast<int>(NM_RCLICK))
            return 0;
        received.push_back({id, code, tree ? TreeView_GetSelection(tree) : nullptr});
        *result = 5;
        return 1;
    });
    int owner = 0;
    EXPECT_EQ(pages.CreePageArbre(&owner, 4444, 700, WS_VISIBLE), nullptr) << "no such tab";
    tree = pages.CreePageArbre(&owner, 2205, 700, WS_VISIBLE | TVS_HASLINES);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(pages.ProprietaireArbre(tree), &owner);
    EXPECT_EQ(GetDlgCtrlID(tree), 700);
    EXPECT_TRUE(GetWindowLongPtrA(tree, GWL_STYLE) & WS_CLIPSIBLINGS);
    frame.ApresDemarrage();
    pages.Selectionne(1);
    EXPECT_TRUE(IsWindowVisible(tree));

    auto insert = [&](HTREEITEM parent, const char* text) {
        TVINSERTSTRUCTA item = {};
        item.hParent = parent;
        item.hInsertAfter = TVI_LAST;
        item.item.mask = TVIF_TEXT | TVIF_CHILDREN;
        item.item.cChildren = 1;
        item.item.pszText = const_cast<char*>(text);
        return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    };
    HTREEITEM projet = insert(TVI_ROOT, "Projet");
    HTREEITEM fenetres = insert(projet, "Fenêtres");
    HTREEITEM fen1 = insert(fenetres, "FEN1");
    insert(fenetres, "FEN10");
    HTREEITEM etats = insert(projet, "Etats");
    TreeView_Expand(tree, projet, TVE_EXPAND);
    TreeView_Expand(tree, fenetres, TVE_EXPAND);

    struct PathCase {
        const char* path;
        HTREEITEM expected;
    } paths[] = {
        {"Projet", projet},      {"Projet\tFenêtres\tFEN1", fen1}, {"Projet\tEtats", etats},
        {"Projet\tFEN1", nullptr}, {"Projet\tFenêtres\tFEN", nullptr}, {"", nullptr},
        {"projet", nullptr},       {"Projet\t", nullptr},
    };
    for (const PathCase& c : paths)
        EXPECT_EQ(COngletsPages::ElementParChemin(tree, c.path), c.expected) << c.path;
    EXPECT_EQ(COngletsPages::EnfantParTexte(tree, fenetres, "FEN1"), fen1) << "the exact text, not a prefix";
    EXPECT_EQ(COngletsPages::ElementParChemin(nullptr, "Projet"), nullptr);

    RECT row = {0, 0, 0, 0};
    ASSERT_GT(Height(Rect(tree)), 60) << Width(Rect(pages.m_hWnd)) << "x" << Height(Rect(pages.m_hWnd));
    ASSERT_TRUE(TreeView_GetItemRect(tree, fen1, &row, TRUE));
    POINT inside = {row.left + 2, (row.top + row.bottom) / 2};
    EXPECT_EQ(COngletsPages::ElementEnPoint(tree, inside), fen1);
    EXPECT_EQ(COngletsPages::ElementEnPoint(tree, POINT{2, 2000}), nullptr);

    // A right click selects the item under the cursor before the components hear of it.
    TreeView_SelectItem(tree, projet);
    POINT screen = inside;
    ClientToScreen(tree, &screen);
    SetCursorPos(screen.x, screen.y);
    // The display moves its pointer a little later: the click comes once it stands there.
    for (int wait = 0; wait < 100; ++wait) {
        POINT now = {0, 0};
        GetCursorPos(&now);
        if (now.x == screen.x && now.y == screen.y)
            break;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        Sleep(10);
        SetCursorPos(screen.x, screen.y);
    }
    NMHDR header = {tree, 700, static_cast<UINT>(NM_RCLICK)};
    LRESULT answer = SendMessageA(pages.m_hWnd, WM_NOTIFY, 700, reinterpret_cast<LPARAM>(&header));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].id, 700);
    EXPECT_EQ(received[0].code, static_cast<int>(NM_RCLICK));
    EXPECT_EQ(received[0].selected, fen1);
    EXPECT_EQ(answer, 5) << "the result the components set";
    // A notification of a window the pane did not make is not routed.
    HWND given = Page(pages.m_hWnd, 10);
    pages.PlaceFenetre(2205, given, false);
    NMHDR other = {given, 701, static_cast<UINT>(NM_RCLICK)};
    SendMessageA(pages.m_hWnd, WM_NOTIFY, 701, reinterpret_cast<LPARAM>(&other));
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(PagesTest, ScrollBandMovesATallPage) {
    CMainFrame frame;
    Open(frame);
    COngletsPages& pages = PagesOf(frame);
    pages.AjouteOnglet(2205, 0);
    frame.ApresDemarrage();
    HWND tall = Page(pages.m_hWnd, 10);
    pages.PlaceFenetre(2205, tall, false);
    EXPECT_FALSE(pages.BandeActive());
    pages.Selectionne(1);
    EXPECT_FALSE(pages.BandeActive()) << "a page the size of the client area";
    RECT client;
    GetClientRect(pages.m_hWnd, &client);
    int before = client.bottom;
    // The page makes itself taller than the area, then the frame is recomputed as the commands view does.
    SetWindowPos(tall, nullptr, 0, 0, client.right, before + 100, SWP_NOMOVE | SWP_NOZORDER);
    SetWindowPos(pages.m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    SendMessageA(pages.m_hWnd, WM_SIZE, 0, MAKELPARAM(client.right, before));
    GetClientRect(pages.m_hWnd, &client);
    ASSERT_TRUE(pages.BandeActive());
    EXPECT_EQ(client.bottom, before - 12) << "the band takes 12 pixels above the tabs";
    EXPECT_FALSE(pages.PeutMonter());
    EXPECT_TRUE(pages.PeutDescendre());
    RedrawWindow(pages.m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    SaveScreen(QUARVEL_PROGRAM_DIR "\\..\\..\\screenshot-pages-band.bmp");

    // Hovering the down arrow starts the scrolling; each step moves the page 2 pixels up.
    RECT arrow = pages.RectFleche(false);
    RECT window = Rect(pages.m_hWnd);
    LPARAM over = MAKELPARAM(window.left + (arrow.left + arrow.right) / 2, window.top + (arrow.top + arrow.bottom) / 2);
    SendMessageA(pages.m_hWnd, WM_NCMOUSEMOVE, HTBORDER, over);
    ASSERT_TRUE(pages.Defilement());
    EXPECT_EQ(GetCapture(), pages.m_hWnd);
    int height = Height(Rect(tall));
    int steps = 0;
    while (pages.DefileTic() && steps < 1000)
        ++steps;
    EXPECT_EQ(Placed(tall).top, client.bottom - height) << "its bottom meets the client bottom";
    EXPECT_EQ(steps + 1, (height - client.bottom + 1) / 2);
    EXPECT_FALSE(pages.Defilement());
    EXPECT_NE(GetCapture(), pages.m_hWnd);
    EXPECT_TRUE(pages.PeutMonter());
    EXPECT_FALSE(pages.PeutDescendre());

    // The up arrow brings it back; moving off the arrow stops it.
    arrow = pages.RectFleche(true);
    over = MAKELPARAM(window.left + (arrow.left + arrow.right) / 2, window.top + (arrow.top + arrow.bottom) / 2);
    SendMessageA(pages.m_hWnd, WM_NCMOUSEMOVE, HTBORDER, over);
    ASSERT_TRUE(pages.Defilement());
    EXPECT_TRUE(pages.DefileTic());
    EXPECT_EQ(Placed(tall).top, client.bottom - height + 2);
    SendMessageA(pages.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(pages.Defilement());
}

}  // namespace
}  // namespace panes_test
