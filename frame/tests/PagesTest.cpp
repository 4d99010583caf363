// The right pane's page tabs as the frame makes them and as components use them: the tab widths, the slots a
// position gives, the saved tab, a click on a tab, the tree pages and their notifications, the scroll band; data
// dragged over the pane; its own frame while it floats.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <thread>
#include <vector>

#include "GlisseBouton.h"
#include "OngletsPages.h"
#include "PanesFixture.h"
#include "Pointeur.h"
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

// A tree page's drop handling as a page gives it: what it was told, and the effect it answers.
class PageDropTarget : public IDropTarget {
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDropTarget)) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override {
        calls += "enter ";
        *effect &= answer;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
        calls += "over ";
        *effect &= answer;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override {
        calls += "leave ";
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject*, DWORD, POINTL, DWORD* effect) override {
        calls += "drop ";
        *effect &= answer;
        return S_OK;
    }
    std::string calls;
    DWORD answer = DROPEFFECT_COPY;
    int references = 1;
};

// The screen point of the middle of the shown page.
POINT PageMiddle(COngletsPages& pages) {
    RECT client;
    GetClientRect(pages.m_hWnd, &client);
    POINT at = {client.right / 2, client.bottom / 2};
    ClientToScreen(pages.m_hWnd, &at);
    return at;
}

TEST_F(PagesTest, DragsOverThePaneSelectTabsAndReachTreePages) {
    CMainFrame frame;
    Open(frame);
    COngletsPages& pages = PagesOf(frame);
    pages.AjouteOnglet(2205, 0);
    pages.AjouteOnglet(2209, 1);
    int owner = 0;
    HWND tree = pages.CreePageArbre(&owner, 2205, 700, WS_VISIBLE);
    ASSERT_NE(tree, nullptr);
    HWND given = Page(pages.m_hWnd, 10);
    ASSERT_TRUE(pages.PlaceFenetre(2209, given, false));
    frame.ApresDemarrage();
    PageDropTarget target;
    EXPECT_FALSE(pages.DefinitDepot(given, &target)) << "a component's page keeps its own drops";
    ASSERT_TRUE(pages.DefinitDepot(tree, &target));
    EXPECT_EQ(target.references, 2);
    CVolet& pane = *frame.VoletDroit();
    HWND window = pane.Fenetre();
    auto onTab = [&](int index) {
        LPARAM at = ScreenPointOf(pages, index);
        return POINT{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    };
    const DWORD keys = MK_LBUTTON;
    const int copy = DROPEFFECT_COPY;

    // Steps of one drag, in order: where the pointer is, the tab selected after it, the answer, and what the tree
    // page's handling was told so far.
    struct Step {
        const char* what;
        int tab;     // the tab under the pointer, -1 for the middle of the shown page
        int selected;
        int answer;
        const char* calls;
    } steps[] = {
        {"onto the tab of the tree page", 1, 1, 0, ""},
        {"down into the tree page", -1, 1, copy, "enter "},
        {"on within it", -1, 1, copy, "enter over "},
        {"back over the commands tab", 0, 0, 0, "enter over leave "},
        {"into the commands page", -1, 0, 0, "enter over leave "},
        {"over the component's tab", 2, 2, 0, "enter over leave "},
        {"into the component's page", -1, 2, 0, "enter over leave "},
        {"over the tree page's tab again", 1, 1, 0, "enter over leave "},
        {"into the tree page again", -1, 1, copy, "enter over leave enter "},
    };
    bool first = true;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        POINT at = step.tab >= 0 ? onTab(step.tab) : PageMiddle(pages);
        int answer = first ? pane.DragEnter(window, nullptr, keys, at.x, at.y)
                           : pane.DragOver(window, nullptr, keys, at.x, at.y);
        first = false;
        EXPECT_EQ(pages.Selection(), step.selected);
        EXPECT_EQ(answer, step.answer);
        EXPECT_EQ(target.calls, step.calls);
    }
    // Dropped in the tree page: its handling takes the drop; on a tab row nothing is taken.
    POINT middle = PageMiddle(pages);
    EXPECT_EQ(pane.Drop(window, nullptr, DROPEFFECT_COPY | DROPEFFECT_MOVE, middle.x, middle.y), copy);
    EXPECT_EQ(target.calls, "enter over leave enter drop ");
    POINT tab = onTab(1);
    EXPECT_EQ(pane.DragEnter(window, nullptr, keys, tab.x, tab.y), 0);
    EXPECT_EQ(pane.Drop(window, nullptr, DROPEFFECT_COPY, tab.x, tab.y), 0);
    EXPECT_EQ(target.calls, "enter over leave enter drop ");
    // A drag that leaves the pane leaves the page it was in.
    EXPECT_EQ(pane.DragEnter(window, nullptr, keys, middle.x, middle.y), copy);
    pane.DragLeave(window);
    EXPECT_EQ(target.calls, "enter over leave enter drop enter leave ");
    EXPECT_EQ(target.references, 2) << "held by the pages only once the drags are over";
}

// The real OLE path, as in the shell: the pane's window is a drop target; a button dragged with the mouse onto the
// tab row selects the tab under the pointer and is not taken there.
TEST_F(PagesTest, TheMouseDraggingOverTheTabsSelectsThem) {
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    {
        CMainFrame frame;
        Open(frame);
        COngletsPages& pages = PagesOf(frame);
        pages.AjouteOnglet(2205, 0);
        int owner = 0;
        ASSERT_NE(pages.CreePageArbre(&owner, 2205, 700, WS_VISIBLE), nullptr);
        frame.ApresDemarrage();
        SetForegroundWindow(frame.m_hWnd);
        ASSERT_EQ(pages.Selection(), 0);
        RECT frameArea = Rect(frame.m_hWnd);
        POINT from = {frameArea.left + 300, frameArea.top + 300};
        LPARAM over = ScreenPointOf(pages, 1);
        POINT to = {static_cast<short>(LOWORD(over)), static_cast<short>(HIWORD(over))};
        std::vector<INPUT> inputs = EntreesGlisse(from, to);
        // The hand presses first; the drag's loop runs on this thread while the hand moves on.
        INPUT press[2] = {inputs[0], inputs[1]};
        SendInput(2, press, sizeof(INPUT));
        // The press reaches this thread through the display: the drag starts once the button is seen down.
        DWORD until = GetTickCount() + 3000;
        while (!(GetKeyState(VK_LBUTTON) & 0x8000) && static_cast<LONG>(until - GetTickCount()) > 0) {
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&message);
            Sleep(10);
        }
        ASSERT_TRUE(GetKeyState(VK_LBUTTON) & 0x8000);
        std::thread hand([inputs]() mutable {
            Sleep(100);
            for (size_t i = 2; i < inputs.size(); ++i) {
                SendInput(1, &inputs[i], sizeof inputs[i]);
                Sleep(80);
            }
        });
        FinGlisse end = GlisseCommande(frame.m_hWnd, 33855, RECT{0, 0, 0, 0});
        hand.join();
        EXPECT_EQ(pages.Selection(), 1) << "the tab under the pointer";
        EXPECT_EQ(end, FinGlisse::kRefusee) << "nothing taken on the tab row";
    }
    OleUninitialize();
}

// Floating with its tabs and not reduced, the pane paints its own frame: a raised edge, then a line two pixels wide
// in the face colour three pixels in; otherwise the window's own frame is left to it, or skipped when docked.
TEST_F(PagesTest, TheFloatingPanePaintsItsFrame) {
    CMainFrame frame;
    Open(frame);
    frame.ApresDemarrage();
    CVolet& pane = *frame.VoletDroit();
    const COLORREF untouched = RGB(1, 2, 3);
    // Paints the frame into a bitmap filled with `untouched`: whether the pane answered that it painted, and the
    // pixels from the left edge inwards, halfway down.
    auto paint = [&](std::vector<COLORREF>* row) {
        RECT area = Rect(pane.Fenetre());
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, Width(area), Height(area));
        HGDIOBJ old = SelectObject(memory, bitmap);
        HBRUSH fill = CreateSolidBrush(untouched);
        RECT all = {0, 0, Width(area), Height(area)};
        FillRect(memory, &all, fill);
        bool painted = pane.PaintFrame(memory);
        for (int x = 0; x < 7; ++x)
            row->push_back(GetPixel(memory, x, Height(area) / 2));
        row->push_back(GetPixel(memory, Width(area) - 1, Height(area) / 2));
        row->push_back(GetPixel(memory, Width(area) - 4, Height(area) / 2));
        DeleteObject(fill);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        return painted;
    };
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const std::vector<COLORREF> own = {GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNHIGHLIGHT), untouched, face,
                                       face, untouched, untouched, GetSysColor(COLOR_3DDKSHADOW), face};
    const std::vector<COLORREF> none(9, untouched);
    struct Case {
        const char* state;
        bool floating, reduced;
        bool painted;
        const std::vector<COLORREF>* row;
    } cases[] = {
        {"docked", false, false, true, &none},
        {"floating", true, false, true, &own},
        {"floating and reduced", true, true, false, &none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        if (c.floating && !pane.Flottant())
            pane.FloatAt(200, 150);
        if (pane.Reduit() != c.reduced)
            pane.ToggleReduced();
        ASSERT_EQ(pane.Flottant(), c.floating);
        ASSERT_EQ(pane.Reduit(), c.reduced);
        std::vector<COLORREF> row;
        EXPECT_EQ(paint(&row), c.painted);
        EXPECT_EQ(row, *c.row);
    }
    // As the window paints it.
    if (pane.Reduit())
        pane.ToggleReduced();
    ShowWindow(pane.Fenetre(), SW_SHOWNOACTIVATE);
    RedrawWindow(pane.Fenetre(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    SaveScreen(QUARVEL_PROGRAM_DIR "\\..\\..\\screenshot-right-pane-floating.bmp");
}

}  // namespace
}  // namespace panes_test
