// The two containers of the main frame as a user meets them: their widths from the settings and in the frame's
// layout, the column of panes sharing the height, the inner edge and the splitters dragged with the mouse, the slide
// shut and open of an unpinned container step by step, the pin, "Masquer tout", and what is kept at the end.
#include <windows.h>

#include "PanesFixture.h"
#include "RessourcesVolets.h"
#include "ScreenShot.h"

namespace panes_test {
namespace {

int Border() {
    return GetSystemMetrics(SM_CXBORDER);
}

TEST_F(PanesTest, ContainersTakeTheirWidthsFromTheSettingsAndTheirFirstPane) {
    struct Case {
        const char* what;
        long hide, width;  // -1: not in the settings
        const char* posDock;
        int expectedWidth, expectedOpen;
        bool collapsed;
    } cases[] = {
        {"first start: the right pane's width", -1, -1, nullptr, 180 + Border() + 5, 180 + Border() + 5, false},
        {"saved open: the first pane's rectangle", 0, 300, "3,2,243,400", 240 + Border() + 5, 240 + Border() + 5,
         false},
        {"saved collapsed", 1, 200, nullptr, 5, 200, true},
        // Nothing to open to: the pane gives the width to open to.
        {"saved collapsed without a width", 1, 0, nullptr, 5, 180 + Border() + 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedSettings fresh;
        if (c.hide >= 0)
            Write("Right Container", "Hide", static_cast<DWORD>(c.hide));
        if (c.width >= 0)
            Write("Right Container", "Width", static_cast<DWORD>(c.width));
        if (c.posDock)
            WriteText("Treeview", "POSDOCK", c.posDock);
        CMainFrame frame;
        Open(frame);
        CConteneurVolets* right = frame.ConteneurDroit();
        CConteneurVolets* left = frame.ConteneurGauche();
        ASSERT_NE(right, nullptr);
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(GetDlgItem(frame.m_hWnd, 16640), right->m_hWnd);
        EXPECT_EQ(GetDlgItem(frame.m_hWnd, 5120), left->m_hWnd);
        EXPECT_EQ(right->Largeur(), c.expectedWidth);
        EXPECT_EQ(Width(Rect(right->m_hWnd)), c.expectedWidth);
        EXPECT_EQ(right->LargeurOuverte(), c.expectedOpen);
        EXPECT_EQ(right->Replie(), c.collapsed);
        EXPECT_EQ(right->Epingle(), !c.collapsed) << "pinned unless saved collapsed";
        // The left pane is hidden and floating at first: the left container holds nothing and takes no room.
        EXPECT_EQ(Width(Rect(left->m_hWnd)), 0);
        // The MDI area lies between the containers, over the same height.
        RECT documents = Rect(frame.MDIClient()), r = Rect(right->m_hWnd), l = Rect(left->m_hWnd);
        EXPECT_EQ(documents.right, r.left);
        EXPECT_EQ(documents.left, l.right);
        EXPECT_EQ(documents.top, r.top);
        EXPECT_EQ(documents.bottom, r.bottom);
        DestroyWindow(frame.m_hWnd);
    }
}

TEST_F(PanesTest, PanesShareTheColumnInProportionToTheirStoredHeights) {
    WriteText("A", "POSDOCK", "3,300,183,400");  // 100 high, under the right pane (which starts at the top)
    WriteText("B", "POSDOCK", "3,500,183,800");  // 300 high, last
    CMainFrame frame;
    Open(frame);
    CConteneurVolets& right = *frame.ConteneurDroit();
    // A column of 610 pixels whatever the bars above it take: the three panes' shares (102, 202 and 302 with their
    // gaps) are then their stored heights.
    RECT window = Rect(frame.m_hWnd);
    SetWindowPos(frame.m_hWnd, nullptr, 0, 0, Width(window), Height(window) + 610 - right.ClientRect().bottom,
                 SWP_NOMOVE | SWP_NOZORDER);
    std::unique_ptr<CVolet> b = Pane(frame, "B", CConteneurVolets::kDroite);
    std::unique_ptr<CVolet> a = Pane(frame, "A", CConteneurVolets::kDroite);
    ASSERT_EQ(right.Volets(), (std::vector<CVolet*>{frame.VoletDroit(), a.get(), b.get()}))
        << "ordered by the tops of their saved rectangles, whatever the order they came in";

    RECT area = right.ClientRect();
    auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        int y = 2;
        for (CVolet* pane : right.Volets()) {
            RECT placed = Placed(pane->Fenetre());
            EXPECT_EQ(placed.top, y) << pane->Cle() << ": 2 pixels below the one above";
            EXPECT_EQ(placed.left, 3);
            EXPECT_EQ(placed.right, area.right - 3);
            y = placed.bottom + 2;
        }
        EXPECT_LE(y - 2, area.bottom);
        EXPECT_GE(y - 2, area.bottom - 2 * 3) << "the column is filled";
    };
    check("shared");
    int heightA = Height(Rect(a->Fenetre())) + 2, heightB = Height(Rect(b->Fenetre())) + 2,
        heightRight = Height(Rect(frame.VoletDroit()->Fenetre())) + 2;
    // Each pane's share with its gap: 302, 202 and 102.
    EXPECT_NEAR(static_cast<double>(heightB) / heightA, 302.0 / 102, 0.03);
    EXPECT_NEAR(static_cast<double>(heightRight) / heightA, 202.0 / 102, 0.03);

    // A reduced, its title bar is all that is left of it; the others share the rest as before.
    Click(GetDlgItem(a->Fenetre(), IDM_PANE_REDUCE));
    EXPECT_TRUE(a->Reduit());
    EXPECT_EQ(Height(Rect(a->Fenetre())), CVolet::kHauteurTitre);
    check("one reduced");
    EXPECT_NEAR(static_cast<double>(Height(Rect(b->Fenetre())) + 2) / (Height(Rect(frame.VoletDroit()->Fenetre())) + 2),
                302.0 / 202, 0.03);
    // Given its height back, it comes first: its stored height and the gap below it.
    Click(GetDlgItem(a->Fenetre(), IDM_PANE_RESTORE));
    EXPECT_FALSE(a->Reduit());
    EXPECT_EQ(Height(Rect(a->Fenetre())), 100 + 2);
    check("given back its height first");

    // A frame too short for three panes: each keeps at least its title bar, one under the other.
    SetWindowPos(frame.m_hWnd, nullptr, 0, 0, 600, 140, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_LT(right.ClientRect().bottom, 20 * 3) << "the column is shorter than 20 pixels a pane";
    int bottom = 0;
    for (CVolet* pane : right.Volets()) {
        RECT placed = Placed(pane->Fenetre());
        EXPECT_GE(Height(placed), CVolet::kHauteurTitre) << pane->Cle();
        EXPECT_GE(placed.top, bottom) << pane->Cle();
        bottom = placed.bottom;
    }
    b->Detruit();
    a->Detruit();
}

TEST_F(PanesTest, InnerEdgeDraggedWithTheMouse) {
    CMainFrame frame;
    Open(frame);
    CConteneurVolets& right = *frame.ConteneurDroit();
    int first = right.Largeur();
    RECT start = Rect(right.m_hWnd);
    RECT documents = Rect(frame.MDIClient());
    POINT edge = {start.left + 1, (start.top + start.bottom) / 2};  // The right container's inner edge is its left.
    struct Case {
        const char* what;
        int x;
        int expected;
    } cases[] = {
        {"100 pixels wider", start.left - 100, first + 100},
        {"past its outer edge: the narrowest", start.right + 50, 16},
        {"never past the far edge of the documents", documents.left - 300,
         static_cast<int>(start.right - documents.left)},
        {"back", start.left + 20, first - 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RECT now = Rect(right.m_hWnd);
        Drag(right.m_hWnd, {now.left + 1, edge.y}, {c.x, edge.y});
        EXPECT_FALSE(right.DeplacementLargeur());
        EXPECT_EQ(right.Largeur(), c.expected);
        EXPECT_EQ(right.LargeurOuverte(), c.expected);
        RECT after = Rect(right.m_hWnd);
        EXPECT_EQ(Width(after), c.expected);
        EXPECT_EQ(after.right, start.right) << "the outer edge stays";
        EXPECT_EQ(Rect(frame.MDIClient()).right, after.left) << "the documents take the rest";
        EXPECT_EQ(Placed(frame.VoletDroit()->Fenetre()).right, c.expected - 3) << "the pane follows";
    }
    // A press away from the edge drags nothing.
    RECT now = Rect(right.m_hWnd);
    Drag(right.m_hWnd, {now.left + 10, now.bottom - 1}, {now.left - 200, now.bottom - 1});
    EXPECT_EQ(right.Largeur(), first - 20);

    DestroyWindow(frame.m_hWnd);
    EXPECT_EQ(ReadNumber("Right Container", "Width"), first - 20) << "the width kept at the end";
    EXPECT_EQ(ReadNumber("Right Container", "Hide"), 0);
    std::string dock = ReadText("Treeview", "POSDOCK");
    int left = 0, top = 0, r = 0, bottom = 0;
    ASSERT_EQ(sscanf(dock.c_str(), "%d,%d,%d,%d", &left, &top, &r, &bottom), 4) << dock;
    EXPECT_EQ(r - left, first - 20 - 6) << "the pane's width in its container";

    CMainFrame again;
    Open(again);
    EXPECT_EQ(again.ConteneurDroit()->Largeur(), first - 20 - 6 + Border() + 5) << "from the pane's rectangle";
}

TEST_F(PanesTest, EveryPaneReducedAndTheEdgeDraggedTheyKeepTheirHeights) {
    WriteText("A", "POSDOCK", "3,300,183,420");
    CMainFrame frame;
    Open(frame);
    CConteneurVolets& right = *frame.ConteneurDroit();
    std::unique_ptr<CVolet> a = Pane(frame, "A", CConteneurVolets::kDroite);
    CVolet& treeview = *frame.VoletDroit();
    // Each reduced in turn keeps the height it had on the screen.
    std::vector<int> heights;
    for (CVolet* pane : right.Volets()) {
        heights.push_back(Height(Rect(pane->Fenetre())));
        Click(GetDlgItem(pane->Fenetre(), IDM_PANE_REDUCE));
    }
    // Nothing to share the heights in: the drag changes the width only.
    RECT now = Rect(right.m_hWnd);
    Drag(right.m_hWnd, {now.left + 1, now.top + 200}, {now.left - 50, now.top + 200});
    EXPECT_EQ(right.Largeur(), Width(now) + 50);
    EXPECT_EQ(a->HauteurStockee(), CVolet::kHauteurTitre);
    Click(GetDlgItem(a->Fenetre(), IDM_PANE_RESTORE));
    EXPECT_EQ(a->HauteurStockee(), heights[1]) << "its own height back";
    Click(GetDlgItem(treeview.Fenetre(), IDM_PANE_RESTORE));
    EXPECT_EQ(treeview.HauteurStockee(), heights[0]);
    a->Detruit();
}

TEST_F(PanesTest, SplitterBetweenTwoPanesDraggedWithTheMouse) {
    WriteText("A", "POSDOCK", "3,300,183,500");
    CMainFrame frame;
    Open(frame);
    CConteneurVolets& right = *frame.ConteneurDroit();
    std::unique_ptr<CVolet> a = Pane(frame, "A", CConteneurVolets::kDroite);
    HWND upper = frame.VoletDroit()->Fenetre(), lower = a->Fenetre();
    RECT up = Rect(upper), low = Rect(lower);
    ASSERT_EQ(low.top, up.bottom + 2);
    POINT gap = {(up.left + up.right) / 2, up.bottom + 1};
    int least = 2 * GetSystemMetrics(SM_CYFRAME) + 17;
    struct Case {
        const char* what;
        int y;
        int expectedUpper;  // the upper pane's new height
    } cases[] = {
        {"60 up", gap.y - 60, Height(up) - 60},
        {"to the top: the upper pane keeps its least", up.top - 40, least},
        {"to the bottom: the lower pane keeps its least", low.bottom + 40, Height(up) + Height(low) - least},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RECT before = Rect(upper), lowerBefore = Rect(lower);
        Drag(right.m_hWnd, {gap.x, before.bottom + 1}, {gap.x, c.y});
        EXPECT_FALSE(right.DeplacementSeparation());
        RECT u = Rect(upper), l = Rect(lower);
        EXPECT_EQ(Height(u), c.expectedUpper);
        EXPECT_EQ(u.top, before.top);
        EXPECT_EQ(l.top, u.bottom + 2) << "the lower pane starts at the new place";
        EXPECT_EQ(l.bottom, lowerBefore.bottom);
    }
    // The heights kept are in the proportions of the panes as the user left them.
    RECT u = Rect(upper), l = Rect(lower);
    a->Detruit();
    DestroyWindow(frame.m_hWnd);
    int x0, top0, x1, bottom0, top1, bottom1;
    ASSERT_EQ(sscanf(ReadText("Treeview", "POSDOCK").c_str(), "%d,%d,%d,%d", &x0, &top0, &x1, &bottom0), 4);
    ASSERT_EQ(sscanf(ReadText("A", "POSDOCK").c_str(), "%d,%d,%d,%d", &x0, &top1, &x1, &bottom1), 4);
    // Stored 200 and 200: the same total, shared as the panes are shown (to a pixel).
    int upperKept = bottom0 - top0, lowerKept = bottom1 - top1;
    EXPECT_NEAR(upperKept + lowerKept, 400, 1);
    EXPECT_NEAR(upperKept, MulDiv(Height(u), 400, Height(u) + Height(l)), 1);
}

TEST_F(PanesTest, AnUnpinnedContainerSlidesShutAndOpenStepByStep) {
    for (bool leftSide : {true, false}) {
        SCOPED_TRACE(leftSide ? "left" : "right");
        ScopedSettings fresh;
        const char* section = leftSide ? "Left Container" : "Right Container";
        Write(section, "Hide", 1u);
        Write(section, "Width", 200u);
        if (leftSide) {
            // The left pane docked in the left container.
            Write("Modifieur", "FLOTTANTE", 0u);
            Write("Modifieur", "VISIBLE", 1u);
        }
        CMainFrame frame;
        Open(frame);
        CConteneurVolets& container = leftSide ? *frame.ConteneurGauche() : *frame.ConteneurDroit();
        CVolet* pane = leftSide ? frame.VoletGauche() : frame.VoletDroit();
        ASSERT_EQ(container.Volets(), std::vector<CVolet*>{pane});
        auto width = [&] {
            EXPECT_EQ(Width(Rect(container.m_hWnd)), container.Largeur()) << "the frame's layout follows";
            return container.Largeur();
        };
        EXPECT_EQ(width(), 5);
        EXPECT_TRUE(container.Replie());
        EXPECT_FALSE(container.Epingle());

        // The mouse over the strip: it opens, 120 pixels a step.
        RECT strip = Rect(container.m_hWnd);
        container.TrackMouse(strip.left + 2, (strip.top + strip.bottom) / 2);
        EXPECT_EQ(container.EtatAnimation(), CConteneurVolets::kOuverture);
        std::vector<int> steps;
        for (int i = 0; i < 3 && container.EtatAnimation() != CConteneurVolets::kAucune; ++i) {
            Tick(container);
            steps.push_back(width());
        }
        EXPECT_EQ(steps, (std::vector<int>{125, 200}));
        EXPECT_FALSE(container.Replie());
        EXPECT_EQ(Width(Rect(pane->Fenetre())), 200 - 6) << "the pane laid out once open";

        // The mouse 30 pixels past the inner edge: nothing; 41 pixels: it closes, 40 pixels a step, then 5.
        RECT open = Rect(container.m_hWnd);
        int y = (open.top + open.bottom) / 2;
        int edge = leftSide ? open.right - 1 : open.left;
        int outward = leftSide ? 1 : -1;
        container.TrackMouse(edge + 30 * outward, y);
        EXPECT_EQ(container.EtatAnimation(), CConteneurVolets::kAucune);
        container.TrackMouse(edge + 41 * outward, y);
        EXPECT_EQ(container.EtatAnimation(), CConteneurVolets::kFermeture);
        steps.clear();
        for (int i = 0; i < 8 && container.EtatAnimation() != CConteneurVolets::kAucune; ++i) {
            Tick(container);
            steps.push_back(width());
        }
        EXPECT_EQ(steps, (std::vector<int>{160, 120, 80, 40, 5, 5}));
        EXPECT_TRUE(container.Replie()) << "collapsed at the step after the 5-pixel one";
        EXPECT_EQ(container.LargeurOuverte(), 200);

        // Coming back while it closes turns it round.
        container.TrackMouse(strip.left + 2, y);
        Tick(container);
        Tick(container);
        EXPECT_EQ(width(), 200);
        container.TrackMouse(edge + 100 * outward, y);
        Tick(container);
        EXPECT_EQ(width(), 160);
        RECT closing = Rect(container.m_hWnd);
        container.TrackMouse((closing.left + closing.right) / 2, y);
        EXPECT_EQ(container.EtatAnimation(), CConteneurVolets::kOuverture);
        Tick(container);
        EXPECT_EQ(width(), 200);
        EXPECT_EQ(container.EtatAnimation(), CConteneurVolets::kAucune);

        // Pinned, it stays open wherever the mouse goes.
        Click(container.Punaise().m_hWnd);
        EXPECT_TRUE(container.Epingle());
        container.TrackMouse(edge + 300 * outward, y);
        EXPECT_EQ(container.EtatAnimation(), CConteneurVolets::kAucune);
        EXPECT_EQ(width(), 200);
        DestroyWindow(frame.m_hWnd);
        EXPECT_EQ(ReadNumber(section, "Hide"), 0);
        EXPECT_EQ(ReadNumber(section, "Width"), 200);
    }
}

TEST_F(PanesTest, ThePinAndMasquerTout) {
    Write("Modifieur", "FLOTTANTE", 0u);
    Write("Modifieur", "VISIBLE", 1u);
    CMainFrame frame;
    Open(frame);
    CConteneurVolets& left = *frame.ConteneurGauche();
    CConteneurVolets& right = *frame.ConteneurDroit();
    // Each pin sits in the title bar of its container's first pane, on the side away from the documents' buttons.
    struct Side {
        CConteneurVolets* container;
        CVolet* pane;
        int x;
    } sides[] = {
        {&left, frame.VoletGauche(), Width(Rect(frame.VoletGauche()->Fenetre())) - 18},
        {&right, frame.VoletDroit(), 2},
    };
    for (const Side& side : sides) {
        SCOPED_TRACE(side.pane->Cle());
        HWND pin = GetDlgItem(side.pane->Fenetre(), IDM_PIN_HINT);
        ASSERT_EQ(pin, side.container->Punaise().m_hWnd);
        EXPECT_EQ(Placed(pin).left, side.x);
        EXPECT_EQ(Placed(pin).top, 2);
        EXPECT_EQ(Width(Rect(pin)), 16);
        EXPECT_EQ(side.container->Punaise().Bulle(), Text(IDM_PIN_HINT));
        EXPECT_EQ(side.container->Punaise().Image(), ImageVolets(IDB_PIN_PRESSED));
        help_.signals.clear();
        Click(pin);
        EXPECT_FALSE(side.container->Epingle());
        EXPECT_EQ(side.container->Punaise().Image(), ImageVolets(IDB_PIN_RELEASED));
        EXPECT_EQ(help_.signals, (std::vector<std::pair<std::string, int>>{{"SQTPunaise", 1}}));
        Click(pin);
        EXPECT_TRUE(side.container->Epingle());
    }

    // "Masquer tout": both collapse at once; switched off, they open again, pinned, even one that was not.
    Click(right.Punaise().m_hWnd);
    int leftWidth = left.Largeur(), rightWidth = right.Largeur();
    SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_HIDE_ALL, 0);
    EXPECT_EQ(frame.UpdateCommand(IDM_HIDE_ALL).m_nCheck, 1);
    for (CConteneurVolets* container : {&left, &right}) {
        EXPECT_TRUE(container->Replie());
        EXPECT_EQ(container->Largeur(), 5);
        EXPECT_EQ(Width(Rect(container->m_hWnd)), 5);
        EXPECT_EQ(container->EtatAnimation(), CConteneurVolets::kAucune) << "no animation";
    }
    EXPECT_EQ(Width(Rect(frame.MDIClient())) + 10, Width(frame.ClientRect()));
    SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_HIDE_ALL, 0);
    EXPECT_EQ(frame.UpdateCommand(IDM_HIDE_ALL).m_nCheck, 0);
    EXPECT_EQ(left.Largeur(), leftWidth);
    EXPECT_EQ(right.Largeur(), rightWidth);
    EXPECT_TRUE(right.Epingle()) << "pinned again";
    EXPECT_FALSE(right.Replie());

    // An empty container has nothing to hide.
    frame.VoletGauche()->ToggleVisible();
    EXPECT_EQ(left.Largeur(), 0);
    SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_HIDE_ALL, 0);
    EXPECT_EQ(left.Largeur(), 0);
    EXPECT_FALSE(left.Replie());
    DestroyWindow(frame.m_hWnd);
    EXPECT_EQ(ReadNumber("MAINFRAME", "Hiden"), 8);
    EXPECT_EQ(ReadNumber("Right Container", "Hide"), 1) << "collapsed at the end";
}

TEST_F(PanesTest, NothingIsWrittenBeforeTheStartUpIsComplete) {
    app_.complete = false;
    {
        CMainFrame frame;
        Open(frame);
        DestroyWindow(frame.m_hWnd);
    }
    for (const char* section : {"Treeview", "Modifieur"}) {
        for (const char* name : {"FLOTTANTE", "REDUITE", "CONTENEUR", "VISIBLE"})
            EXPECT_EQ(ReadNumber(section, name), -1) << section << " " << name;
        for (const char* name : {"POS", "POSDOCK"})
            EXPECT_EQ(ReadText(section, name), "<absent>") << section << " " << name;
    }
    for (const char* section : {"Left Container", "Right Container"})
        for (const char* name : {"Hide", "Width"})
            EXPECT_EQ(ReadNumber(section, name), -1) << section << " " << name;
    app_.complete = true;
    {
        CMainFrame frame;
        Open(frame);
        DestroyWindow(frame.m_hWnd);
    }
    // Every pane is kept, the right one too.
    EXPECT_EQ(ReadNumber("Treeview", "FLOTTANTE"), 0);
    EXPECT_EQ(ReadNumber("Treeview", "VISIBLE"), 1);
    EXPECT_EQ(ReadNumber("Treeview", "CONTENEUR"), 16640);
    EXPECT_EQ(ReadNumber("Treeview", "REDUITE"), 0);
    EXPECT_EQ(ReadText("Treeview", "RECTFULL"), "<absent>") << "only for a reduced floating pane";
    EXPECT_EQ(ReadNumber("Modifieur", "FLOTTANTE"), 1);
    EXPECT_EQ(ReadNumber("Modifieur", "VISIBLE"), 0);
    EXPECT_EQ(ReadNumber("Modifieur", "CONTENEUR"), 0);
    EXPECT_EQ(ReadNumber("Right Container", "Width"), 180 + Border() + 5);
    EXPECT_EQ(ReadNumber("Left Container", "Width"), 0);
}

TEST_F(PanesTest, ScreenshotOfBothContainersOneSliding) {
    Write("Modifieur", "FLOTTANTE", 0u);
    Write("Modifieur", "VISIBLE", 1u);
    Write("Left Container", "Width", 220u);
    WriteText("A", "POSDOCK", "3,300,183,450");
    CMainFrame frame;
    Open(frame, 1100, 760);
    std::unique_ptr<CVolet> a = Pane(frame, "A", CConteneurVolets::kDroite);
    CConteneurVolets& right = *frame.ConteneurDroit();
    Click(right.Punaise().m_hWnd);
    RECT open = Rect(right.m_hWnd);
    right.TrackMouse(open.left - 200, (open.top + open.bottom) / 2);
    Tick(right);
    Tick(right);
    EXPECT_EQ(right.Largeur(), 180 + Border() + 5 - 80) << "mid-slide";
    RedrawWindow(frame.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    SaveScreen("..\\screenshot-panes.bmp");
    a->Detruit();
}

}  // namespace
}  // namespace panes_test
