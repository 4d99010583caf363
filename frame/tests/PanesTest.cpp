// The panes of the main frame as a user meets them: their title bar, painted and with its buttons, closed and
// reduced; dragged out of a container and into one, or kept floating with Ctrl; placed from their settings, bad
// ones included; and a component's pane with its content, its command and its menu item.
#include <windows.h>

#include <algorithm>

#include "FenetreVolet.h"
#include "PanesFixture.h"
#include "VoletComposant.h"

namespace panes_test {
namespace {

// Paints the pane through Peint into a memory bitmap the size of its client area and reads one
// pixel, so the result does not depend on what covers the window on the screen. The old bitmap is
// selected back before the new one is deleted, because GDI does not delete a bitmap that is still
// selected into a context.
COLORREF PixelOf(CVolet& pane, int x, int y) {
    RECT area;
    GetClientRect(pane.Fenetre(), &area);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    pane.Peint(memory);
    COLORREF colour = GetPixel(memory, x, y);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return colour;
}

TEST_F(PanesTest, TitleBarWithItsButtonsAndItsClientWindow) {
    CMainFrame frame;
    Open(frame);
    CVolet& pane = *frame.VoletDroit();
    HWND window = pane.Fenetre();
    EXPECT_EQ(ClassOf(window), "ORVANE");
    EXPECT_EQ(TextOf(window), "Volet Quarvel");
    EXPECT_EQ(GetParent(window), frame.ConteneurDroit()->m_hWnd);
    RECT area;
    GetClientRect(window, &area);
    HWND client = pane.Client();
    EXPECT_EQ(ClassOf(client), "ORVANEFOND");
    EXPECT_EQ(TextOf(client), "FenClient");
    EXPECT_EQ(GetParent(client), window);
    RECT placed = Placed(client);
    // The client window starts 18 pixels down, below the title bar, and is 20 pixels shorter than
    // the pane's area: 18 above it and 2 below it.
    EXPECT_EQ(placed.top, 18);
    EXPECT_EQ(Height(placed), area.bottom - 20);
    EXPECT_EQ(Width(placed), area.right);

    // The buttons, 12 by 12, at the right end of the title bar (the pin holds the left end here).
    struct Button {
        UINT id;
        int right;
        // The expected tooltip. The literal is split after "R\xE9" because d is a hex digit, and a
        // hex escape would otherwise run on into the next letters.
        std::string tip;
    } buttons[] = {
        {IDM_PANE_CLOSE, area.right - 2, "Fermer la fen\xEAtre"},
        {IDM_PANE_REDUCE, area.right - 2 - 14,
         "R\xE9"
         "duire la fen\xEAtre"},
    };
    // Each button is 12 pixels wide, so the reduce button ends 14 pixels left of the close button:
    // its 12 pixels plus a 2 pixel gap. Both buttons sit 3 pixels below the top.
    for (const Button& b : buttons) {
        HWND button = GetDlgItem(window, static_cast<int>(b.id));
        ASSERT_NE(button, nullptr) << b.id;
        RECT rect = Placed(button);
        EXPECT_EQ(rect.right, b.right) << b.id;
        EXPECT_EQ(rect.top, 3) << b.id;
        EXPECT_EQ(Width(rect), 12);
        EXPECT_EQ(Height(rect), 12);
    }
    EXPECT_EQ(pane.BoutonFermer().Bulle(), buttons[0].tip);
    EXPECT_EQ(pane.BoutonReduire().Bulle(), buttons[1].tip);
    RECT title = pane.RectTitre();
    // The pin starts 2 pixels in and takes 17, so the title starts at 19.
    EXPECT_EQ(title.left, 2 + 17) << "after the pin";
    EXPECT_EQ(title.right, area.right - 2);

    // Painted: black above and around, the caption colour inside; the mouse over the title draws its outline.
    const COLORREF caption = RGB(250, 218, 100);
    // Column 0 and row 0 are the black border. Pixel (1, 8) is already inside it and has the
    // caption colour.
    EXPECT_EQ(PixelOf(pane, 0, 8), RGB(0, 0, 0));
    EXPECT_EQ(PixelOf(pane, 40, 0), RGB(0, 0, 0));
    EXPECT_EQ(PixelOf(pane, 1, 8), caption);
    // This is read before any mouse move, so it shows that the outline is off at first. The move
    // below then shows that the move turns the outline on and WM_MOUSELEAVE turns it off.
    EXPECT_EQ(PixelOf(pane, title.left, 10), caption) << "no outline while the mouse is elsewhere";
    SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(title.left + 30, 10));
    EXPECT_EQ(PixelOf(pane, title.left, 10), GetSysColor(COLOR_BTNSHADOW));
    SendMessageA(window, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(PixelOf(pane, title.left, 10), caption);
    // With the standard environment the title never shows the outline.
    SendMessageA(window, CVolet::kMessageStandard, 1, 0);
    SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(title.left + 30, 10));
    EXPECT_EQ(PixelOf(pane, title.left, 10), caption);
    SendMessageA(window, CVolet::kMessageStandard, 0, 0);

    // Reduced to its title bar and back, by its button, whose command and picture change.
    int height = Height(Rect(window));
    Click(GetDlgItem(window, IDM_PANE_REDUCE));
    EXPECT_TRUE(pane.Reduit());
    EXPECT_EQ(Height(Rect(window)), CVolet::kHauteurTitre);
    // The button keeps its window but changes its id to IDM_PANE_RESTORE. So the old id finds
    // nothing, and its tooltip becomes the restore command's text.
    EXPECT_EQ(GetDlgItem(window, IDM_PANE_REDUCE), nullptr);
    ASSERT_NE(GetDlgItem(window, IDM_PANE_RESTORE), nullptr);
    EXPECT_EQ(pane.BoutonReduire().Bulle(), Text(IDM_PANE_RESTORE));
    Click(GetDlgItem(window, IDM_PANE_RESTORE));
    EXPECT_FALSE(pane.Reduit());
    // Given back first: its height and the gap, within what every pane of the column needs (20 pixels each).
    int column = frame.ConteneurDroit()->ClientRect().bottom;
    // For example, a pane 300 tall in a column of 700 comes back at min(302, 680) = 302. A pane
    // 690 tall would be held to 680.
    EXPECT_EQ(Height(Rect(window)), (std::min)(height + 2, column - 20));

    // Closed by its button: hidden, and floating; its command shows it again where it was.
    RECT docked = Rect(window);
    // m_nCheck 1 means the menu item is ticked. It drops to 0 once the pane is closed.
    EXPECT_EQ(frame.UpdateCommand(IDM_RIGHT_PANE).m_nCheck, 1);
    Click(GetDlgItem(window, IDM_PANE_CLOSE));
    EXPECT_FALSE(pane.Visible());
    EXPECT_TRUE(pane.Flottant());
    EXPECT_FALSE(IsWindowVisible(pane.Fenetre()));
    EXPECT_TRUE(frame.ConteneurDroit()->Volets().empty());
    EXPECT_EQ(frame.ConteneurDroit()->Largeur(), 0) << "an emptied container takes no room";
    EXPECT_EQ(frame.UpdateCommand(IDM_RIGHT_PANE).m_nCheck, 0);
    EXPECT_EQ(GetParent(pane.Client()), pane.Fenetre()) << "the client window went with it";
    // The frame's command shows the pane again as an owned, floating window rather than docking
    // it.
    SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_RIGHT_PANE, 0);
    EXPECT_TRUE(pane.Visible());
    EXPECT_TRUE(IsWindowVisible(pane.Fenetre()));
    EXPECT_EQ(GetWindow(pane.Fenetre(), GW_OWNER), frame.m_hWnd);
    RECT floating = Rect(pane.Fenetre());
    EXPECT_EQ(floating.left, docked.left);
    EXPECT_EQ(floating.top, docked.top);

    // A floating pane reduces to its frame's edges and the title, and comes back whole.
    RECT full = Rect(pane.Fenetre());
    Click(GetDlgItem(pane.Fenetre(), IDM_PANE_REDUCE));
    // Reduced while floating, the pane keeps only its frame edges and 22 pixels of title. The
    // minimum tracking size given to the system is 18 pixels over the edges in height and 37 in
    // width.
    EXPECT_EQ(Height(Rect(pane.Fenetre())), GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYBORDER) + 22);
    MINMAXINFO limits = {};
    SendMessageA(pane.Fenetre(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.y, GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYBORDER) + 18);
    EXPECT_EQ(limits.ptMinTrackSize.x, GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXBORDER) + 37);
    Click(GetDlgItem(pane.Fenetre(), IDM_PANE_RESTORE));
    // Nothing moved the pane between showing it and taking `full`, so both rectangles are the
    // same.
    EXPECT_TRUE(EqualRect(&full, &floating));
    RECT back = Rect(pane.Fenetre());
    EXPECT_TRUE(EqualRect(&back, &full));
}

TEST_F(PanesTest, DraggedByTheTitleBarOutOfAndIntoTheContainers) {
    CMainFrame frame;
    Open(frame);
    CConteneurVolets& left = *frame.ConteneurGauche();
    CConteneurVolets& right = *frame.ConteneurDroit();
    CVolet& modifieur = *frame.VoletGauche();
    CVolet& treeview = *frame.VoletDroit();
    // A screen point 10 pixels in and 8 down inside the title rectangle, where a press starts a
    // drag of the pane.
    auto title = [](CVolet& pane) {
        RECT t = pane.RectTitre();
        return ToScreen(pane.Fenetre(), {t.left + 10, t.top + 8});
    };

    // With Ctrl held a docked pane always floats, where the mouse left it.
    RECT documents = Rect(frame.MDIClient());
    POINT middle = {(documents.left + documents.right) / 2, (documents.top + documents.bottom) / 2};
    POINT grab = title(treeview);
    RECT before = Rect(treeview.Fenetre());
    Drag(treeview.Fenetre(), grab, middle, MK_CONTROL);
    EXPECT_TRUE(treeview.Flottant());
    EXPECT_TRUE(right.Volets().empty());
    RECT floated = Rect(treeview.Fenetre());
    // The pane keeps the offset at which it was grabbed. For example, grabbed 30 pixels right of
    // its left edge and dropped at x = 500, its left edge is at 470.
    EXPECT_EQ(floated.left, middle.x - (grab.x - before.left));
    EXPECT_EQ(floated.top, middle.y - (grab.y - before.top));

    // A floating pane dropped on the band of an empty container docks there, as wide as itself.
    SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_LEFT_PANE, 0);
    ASSERT_TRUE(modifieur.Visible());
    ASSERT_TRUE(modifieur.Flottant());
    // 40 pixels into the frame's client area and 100 below the empty left container's top, which
    // is inside its band.
    POINT band = ToScreen(frame.m_hWnd, {40, Placed(left.m_hWnd).top + 100});
    RECT zone;
    EXPECT_TRUE(left.HitDropZone(&modifieur, band.x, band.y, &zone));
    // The zone is as wide as the pane (180) and as tall as the container. A point 200 pixels
    // further right misses it.
    EXPECT_EQ(Width(zone), 180);
    EXPECT_EQ(Height(zone), Height(Rect(left.m_hWnd)));
    EXPECT_FALSE(left.HitDropZone(&modifieur, band.x + 200, band.y, &zone)) << "beyond the band";
    Drag(modifieur.Fenetre(), title(modifieur), band);
    EXPECT_FALSE(modifieur.Flottant());
    EXPECT_EQ(left.Volets(), std::vector<CVolet*>{&modifieur});
    // For example, if SM_CXBORDER is 1, the container is 186 wide: the 180 pixel pane plus
    // margins.
    EXPECT_EQ(left.Largeur(), 180 + GetSystemMetrics(SM_CXBORDER) + 5) << "the pane and its margins";
    EXPECT_EQ(Width(Rect(modifieur.Fenetre())), 180);
    EXPECT_EQ(GetParent(modifieur.Fenetre()), left.m_hWnd);
    EXPECT_EQ(modifieur.IdConteneur(), CConteneurVolets::kGauche);
    // The documents area now starts where the docked container ends.
    EXPECT_EQ(Rect(frame.MDIClient()).left, Rect(left.m_hWnd).right);

    // Released over its own place, a docked pane stays; moved only within itself, nothing happens at all.
    RECT own = Rect(modifieur.Fenetre());
    Drag(modifieur.Fenetre(), title(modifieur), {own.left + 20, own.top + 40});
    EXPECT_EQ(GetParent(modifieur.Fenetre()), left.m_hWnd);
    RECT still = Rect(modifieur.Fenetre());
    EXPECT_TRUE(EqualRect(&still, &own));
    POINT below = {own.left + 20, own.bottom + 1};
    // The pane's own zone reaches 2 pixels below its rectangle, so a drop just under it lands on
    // its own place and changes nothing.
    EXPECT_TRUE(left.HitDropZone(&modifieur, below.x, below.y, &zone)) << "its rectangle and 2 pixels more";
    EXPECT_EQ(zone.bottom, own.bottom + 2);
    Drag(modifieur.Fenetre(), title(modifieur), below);
    EXPECT_EQ(left.Volets(), std::vector<CVolet*>{&modifieur});

    // Into the other container: out of the first, which empties.
    POINT rightBand = ToScreen(frame.m_hWnd, {frame.ClientRect().right - 40, Placed(right.m_hWnd).top + 50});
    Drag(modifieur.Fenetre(), title(modifieur), rightBand);
    EXPECT_EQ(right.Volets(), std::vector<CVolet*>{&modifieur});
    EXPECT_TRUE(left.Volets().empty());
    EXPECT_EQ(left.Largeur(), 0);
    EXPECT_EQ(modifieur.IdConteneur(), CConteneurVolets::kDroite);

    // Over a container with panes: the gap nearest to the mouse, the zone as tall as the pane would be.
    RECT column = Rect(right.m_hWnd);
    POINT top = {column.left + 20, column.top + 3};
    EXPECT_TRUE(right.HitDropZone(&treeview, top.x, top.y, &zone));
    EXPECT_EQ(zone.top, column.top) << "near the top it starts at the top";
    EXPECT_EQ(zone.left, column.left);
    EXPECT_EQ(zone.right, column.right);
    // With two panes of 200, the zone is about half the column. The tolerance of 2 allows for the
    // gap.
    EXPECT_NEAR(Height(zone), Height(column) / 2, 2) << "two panes of 200: half the column";
    EXPECT_TRUE(right.HitDropZone(&treeview, top.x, column.bottom - 2, &zone));
    EXPECT_EQ(zone.bottom, column.bottom) << "near the bottom it ends at the bottom";
    Drag(treeview.Fenetre(), title(treeview), top);
    EXPECT_EQ(right.Volets(), (std::vector<CVolet*>{&treeview, &modifieur})) << "above the pane there";
    // IDM_PIN_HINT lives in the title bar of the container's first pane, so inserting above moves
    // the pin to treeview.
    EXPECT_EQ(right.Punaise().m_hWnd, GetDlgItem(treeview.Fenetre(), IDM_PIN_HINT)) << "the pin follows the first";

    // Dragged away without Ctrl over no container: it floats there.
    Drag(treeview.Fenetre(), title(treeview), middle);
    EXPECT_TRUE(treeview.Flottant());
    EXPECT_EQ(right.Volets(), std::vector<CVolet*>{&modifieur});
    // Once treeview is gone, the pin goes back to modifieur, which is now first.
    EXPECT_EQ(right.Punaise().m_hWnd, GetDlgItem(modifieur.Fenetre(), IDM_PIN_HINT));
    // A floating pane dragged elsewhere moves its frame there.
    POINT grabbed = title(treeview);
    RECT from = Rect(treeview.Fenetre());
    Drag(treeview.Fenetre(), grabbed, {middle.x - 30, middle.y + 20});
    // The frame moves by the mouse's move. From grabbed.x to middle.x - 30, the left edge becomes
    // from.left + (middle.x - 30 - grabbed.x).
    EXPECT_EQ(Rect(treeview.Fenetre()).left, from.left - 30 - (grabbed.x - middle.x));
}

TEST_F(PanesTest, PlacedFromTheirSettingsBadOnesIncluded) {
    // The virtual screen spans every monitor. The test uses it to check that a restored rectangle
    // can be reached.
    RECT screen = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
    screen.right = screen.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    screen.bottom = screen.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    struct Value {
        const char* name;
        const char* text;  // null: a number
        DWORD number;
    };
    // Worked cases: "too small" saves 5 by 10 pixels and is grown to 34 tall (bottom 94) and to
    // the larger of 34 and the floating frame's minimum width. "no size" is empty and falls back
    // to 100,100 at the default 180 by 200.
    struct Case {
        const char* what;
        std::vector<Value> values;
        bool floating, visible, reduced;
        UINT container;
        RECT frame;  // of a floating pane; empty: not checked
    } cases[] = {
        {"nothing saved: the defaults", {}, false, true, false, CConteneurVolets::kDroite, {}},
        {"floating off every screen: 100,100 at the default size",
         {{"FLOTTANTE", nullptr, 1}, {"POS", "5000,5000,5200,5200", 0}},
         true,
         true,
         false,
         0,
         {100, 100, 280, 300}},
        {"floating where it was",
         {{"FLOTTANTE", nullptr, 1}, {"POS", "50,60,250,360", 0}},
         true,
         true,
         false,
         0,
         {50, 60, 250, 360}},
        {"not a rectangle: the default one",
         {{"FLOTTANTE", nullptr, 1}, {"POS", "50,60,pas", 0}},
         true,
         true,
         false,
         0,
         {0, 0, 180, 200}},
        // 34 by 34, and no narrower than a floating pane's frame can be.
        {"too small",
         {{"FLOTTANTE", nullptr, 1}, {"POS", "50,60,55,70", 0}},
         true,
         true,
         false,
         0,
         {50, 60, 50 + (std::max)(34, GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXBORDER) + 37), 94}},
        {"no size: the first place",
         {{"FLOTTANTE", nullptr, 1}, {"POS", "50,60,50,60", 0}},
         true,
         true,
         false,
         0,
         {100, 100, 280, 300}},
        {"hidden and docked: hidden floats", {{"VISIBLE", nullptr, 0}}, true, false, false, 0, {}},
        {"docked in the other container",
         {{"CONTENEUR", nullptr, 5120}},
         false,
         true,
         false,
         CConteneurVolets::kGauche,
         {}},
        {"a container that does not exist: the default one",
         {{"CONTENEUR", nullptr, 777}},
         false,
         true,
         false,
         CConteneurVolets::kDroite,
         {}},
        // The full rectangle comes back into the screen as the floating one does.
        {"reduced floating, its full rectangle off the screen",
         {{"FLOTTANTE", nullptr, 1},
          {"REDUITE", nullptr, 1},
          {"POS", "300,200,480,227", 0},
          {"RECTFULL", "-3000,200,-2820,400", 0}},
         true,
         true,
         true,
         0,
         {}},
        {"reduced docked",
         {{"REDUITE", nullptr, 1}, {"POSDOCK", "3,2,183,250", 0}},
         false,
         true,
         true,
         CConteneurVolets::kDroite,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A ScopedSettings of its own for each case, made before the values are written and before
        // the frame, so the pane reads only this case's values.
        ScopedSettings fresh;
        for (const Value& v : c.values) {
            // A null text marks a number. Both kinds go to section "Essai", the key the pane is
            // made with below.
            if (v.text)
                WriteText("Essai", v.name, v.text);
            else
                Write("Essai", v.name, v.number);
        }
        CMainFrame frame;
        Open(frame);
        std::unique_ptr<CVolet> pane = Pane(frame, "Essai", CConteneurVolets::kDroite);
        EXPECT_EQ(pane->Flottant(), c.floating);
        EXPECT_EQ(pane->Visible(), c.visible);
        // IsWindowVisible returns a BOOL, so it is turned into a bool before being compared.
        EXPECT_EQ(IsWindowVisible(pane->Fenetre()) != FALSE, c.visible);
        EXPECT_EQ(pane->Reduit(), c.reduced);
        if (!c.floating) {
            CConteneurVolets* container = frame.Conteneur(c.container);
            ASSERT_NE(container, nullptr);
            EXPECT_EQ(GetParent(pane->Fenetre()), container->m_hWnd);
            EXPECT_EQ(pane->IdConteneur(), c.container);
        } else {
            EXPECT_EQ(GetWindow(pane->Fenetre(), GW_OWNER), frame.m_hWnd);
            EXPECT_EQ(ClassOf(pane->Fenetre()), "ORVANE");
        }
        // An empty rectangle in a case means its frame is not checked.
        if (!IsRectEmpty(&c.frame)) {
            RECT placed = Rect(pane->Fenetre());
            EXPECT_TRUE(EqualRect(&placed, &c.frame))
                << placed.left << "," << placed.top << "," << placed.right << "," << placed.bottom;
        }
        if (c.reduced && c.floating) {
            RECT full = pane->RectComplet();
            // RECTFULL was saved at -3000 and is brought back into the virtual screen when read.
            EXPECT_GE(full.left, screen.left) << "its full rectangle is on the screen";
            Click(GetDlgItem(pane->Fenetre(), IDM_PANE_RESTORE));
            RECT whole = Rect(pane->Fenetre());
            EXPECT_TRUE(EqualRect(&whole, &full));
            EXPECT_GE(whole.left, screen.left) << "given back its height, it is where the user can reach it";
        }
        if (c.reduced && !c.floating) {
            EXPECT_EQ(Height(Rect(pane->Fenetre())), CVolet::kHauteurTitre);
            Click(GetDlgItem(pane->Fenetre(), IDM_PANE_RESTORE));
            // POSDOCK 3,2,183,250 is 248 tall, and that is the height the pane takes back when
            // restored.
            EXPECT_EQ(pane->HauteurStockee(), 248) << "its full height came back with it";
        }
        pane->Detruit();
    }
}

TEST_F(PanesTest, PlaceKeptFromOneRunToTheNext) {
    {
        CMainFrame frame;
        Open(frame);
        std::unique_ptr<CVolet> pane = Pane(frame, "Essai", CConteneurVolets::kDroite);
        // Closing a docked pane makes it float where it stood, hidden, and that is saved.
        Click(GetDlgItem(pane->Fenetre(), IDM_PANE_CLOSE));  // floats at its docked place, hidden
        SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_LEFT_PANE, 0);
        frame.VoletGauche()->FloatAt(300, 200);
        // The left pane is floated at 300,200 at its default 180 by 200 and then reduced. So its
        // full rectangle is saved as 300,200,480,400.
        Click(GetDlgItem(frame.VoletGauche()->Fenetre(), IDM_PANE_REDUCE));
        pane->Detruit();
        DestroyWindow(frame.m_hWnd);
    }
    // The settings are read after the first frame is destroyed, because they are written by then.
    EXPECT_EQ(ReadNumber("Essai", "VISIBLE"), 0);
    EXPECT_EQ(ReadNumber("Essai", "FLOTTANTE"), 1);
    EXPECT_EQ(ReadNumber("Modifieur", "REDUITE"), 1);
    EXPECT_EQ(ReadText("Modifieur", "RECTFULL"), "300,200,480,400");
    CMainFrame frame;
    Open(frame);
    std::unique_ptr<CVolet> pane = Pane(frame, "Essai", CConteneurVolets::kDroite);
    EXPECT_FALSE(pane->Visible());
    EXPECT_TRUE(pane->Flottant());
    CVolet& modifieur = *frame.VoletGauche();
    EXPECT_TRUE(modifieur.Visible());
    EXPECT_TRUE(modifieur.Reduit());
    EXPECT_EQ(Rect(modifieur.Fenetre()).left, 300);
    EXPECT_EQ(Rect(modifieur.Fenetre()).top, 200);
    EXPECT_EQ(frame.UpdateCommand(IDM_LEFT_PANE).m_nCheck, 1);
    pane->Detruit();
}

// A component's pane object as a component makes it.
struct FakePane : IVoletComposant {
    int VisibleParDefaut() override { return 1; }
    int FlottantParDefaut() override { return floating; }
    int LargeurParDefaut(int proposed) override {
        offered = proposed;
        // 220 is the width answered whatever is proposed. The second pane, floating, shows it.
        return 220;
    }
    int Genre() override { return kind; }
    HWND CreeContenu(HWND client) override {
        parent = client;
        content = CreateWindowExA(0, "STATIC", "contenu", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, client, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
        return content;
    }
    void VoletDetruit() override { ++gone; }
    int floating = 0, kind = 0, offered = 0, gone = 0;
    HWND parent = nullptr, content = nullptr;
};

// Builds a popup holding a submenu titled IDS_TOOLBARS_MENU and lets the frame fill it through
// WM_INITMENUPOPUP. It then reads the submenu's item texts in order. DestroyMenu on the outer menu
// also destroys the submenu.
std::vector<std::string> ToolbarsMenu(CMainFrame& frame) {
    HMENU menu = CreatePopupMenu();
    HMENU toolbars = CreatePopupMenu();
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(toolbars), Text(IDS_TOOLBARS_MENU).c_str());
    SendMessageA(frame.m_hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    std::vector<std::string> items;
    for (int i = 0; i < GetMenuItemCount(toolbars); ++i) {
        char text[128] = "";
        GetMenuStringA(toolbars, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        items.push_back(text);
    }
    DestroyMenu(menu);
    return items;
}

TEST_F(PanesTest, AComponentsPaneWithItsContentCommandAndMenuItem) {
    FakePane first, second;
    second.kind = 1;
    second.floating = 1;
    {
        CMainFrame frame;
        Open(frame);
        frame.AjouteVoletComposant(&first, 0x7F10, "Documents texte", CConteneurVolets::kDroite, RGB(190, 230, 190));
        frame.AjouteVoletComposant(&second, 0x7F11, "Autre volet", CConteneurVolets::kDroite, RGB(230, 190, 190));
        ASSERT_EQ(frame.VoletsComposants().size(), 2u);
        CVoletComposant& pane = *frame.VoletsComposants()[0];
        // The key is "DialExt" followed by the id in lowercase hex: 0x7F10 gives "7f10".
        EXPECT_EQ(pane.Cle(), "DialExt7f10");
        // 180 is the frame's default width. The component's answer of 220 is used only by the
        // floating second pane.
        EXPECT_EQ(first.offered, 180) << "the frame's default width offered";
        EXPECT_FALSE(pane.Flottant());
        EXPECT_EQ(GetParent(pane.Fenetre()), frame.ConteneurDroit()->m_hWnd);
        EXPECT_EQ(first.parent, pane.Client());
        RECT content = Rect(first.content), client = Rect(pane.Client());
        EXPECT_TRUE(EqualRect(&content, &client)) << "the content fills the client window";
        EXPECT_TRUE(frame.VoletsComposants()[1]->Flottant()) << "the component's default";
        EXPECT_EQ(Width(Rect(frame.VoletsComposants()[1]->Fenetre())), 220) << "the component's width";

        // Its command comes after the toolbars', ticked while it shows; kind 1 is listed with the shell's panes.
        UINT command = frame.PremiereCommandeVolet();
        EXPECT_EQ(command, IDM_TOOLBAR_FIRST + 3);
        EXPECT_EQ(frame.UpdateCommand(command).m_nCheck, 1);
        std::vector<std::string> items = ToolbarsMenu(frame);
        ASSERT_GE(items.size(), 4u);
        // From the end of the list: item 2152, then the kind 0 pane, then the kind 1 pane placed
        // with the shell's panes, then the left pane.
        EXPECT_EQ(items[items.size() - 1], Text(2152));
        EXPECT_EQ(items[items.size() - 2], "Documents texte");
        EXPECT_EQ(items[items.size() - 3], "Autre volet");
        EXPECT_EQ(items[items.size() - 4], Text(IDS_LEFT_PANE));
        EXPECT_EQ(frame.EtatVolet(4), 1);
        EXPECT_EQ(frame.TitreVolet(4), "Documents texte");
        // An index with no pane answers -1.
        EXPECT_EQ(frame.EtatVolet(6), -1);

        // The command toggles the pane. Hiding it keeps the content window alive, and the second
        // command shows the pane again.
        SendMessageA(frame.m_hWnd, WM_COMMAND, command, 0);
        EXPECT_FALSE(pane.Visible());
        EXPECT_EQ(frame.UpdateCommand(command).m_nCheck, 0);
        EXPECT_TRUE(IsWindow(first.content)) << "hidden, its content stays";
        SendMessageA(frame.m_hWnd, WM_COMMAND, command, 0);
        EXPECT_TRUE(pane.Visible());
        Click(GetDlgItem(pane.Fenetre(), IDM_PANE_REDUCE));
        // Reducing leaves the content under the pane's client window.
        EXPECT_EQ(GetParent(first.content), pane.Client());
        DestroyWindow(frame.m_hWnd);
        // Destroying the frame tells each component once, including the floating second one.
        EXPECT_EQ(first.gone, 1) << "told when its pane is gone";
        EXPECT_EQ(second.gone, 1);
    }
    EXPECT_EQ(ReadNumber("DialExt7f10", "REDUITE"), 1);
    EXPECT_EQ(ReadNumber("DialExt7f10", "VISIBLE"), 1);
    CMainFrame frame;
    Open(frame);
    frame.AjouteVoletComposant(&first, 0x7F10, "Documents texte", CConteneurVolets::kDroite, RGB(190, 230, 190));
    ASSERT_EQ(frame.VoletsComposants().size(), 1u);
    // As it was left: floating since it was hidden once, and reduced.
    EXPECT_TRUE(frame.VoletsComposants()[0]->Reduit());
    EXPECT_TRUE(frame.VoletsComposants()[0]->Flottant());
}

TEST_F(PanesTest, TheLayoutResetPutsEveryPaneBack) {
    FakePane component;
    CMainFrame frame;
    Open(frame);
    frame.AjouteVoletComposant(&component, 0x7F10, "Documents texte", CConteneurVolets::kDroite, RGB(1, 2, 3));
    CVoletComposant& pane = *frame.VoletsComposants()[0];
    SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_LEFT_PANE, 0);
    frame.VoletDroit()->FloatAt(200, 200);
    pane.FloatAt(400, 200);
    // Everything is hidden and several panes float. The reset must undo both.
    SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_HIDE_ALL, 0);
    frame.ReinitialiseDisposition();
    EXPECT_FALSE(frame.MasquerTout());
    // The left pane goes back to hidden because its settings have it so. The other panes dock into
    // the right container again.
    EXPECT_FALSE(frame.VoletGauche()->Visible()) << "hidden, as its settings have it";
    EXPECT_FALSE(frame.VoletDroit()->Flottant());
    EXPECT_FALSE(pane.Flottant());
    EXPECT_EQ(frame.ConteneurDroit()->Volets().size(), 2u);
    EXPECT_EQ(GetParent(component.content), pane.Client()) << "the content went along";
    // The reset moves the component's pane without destroying it, so VoletDetruit is never called.
    EXPECT_EQ(component.gone, 0);
}

}  // namespace
}  // namespace panes_test
