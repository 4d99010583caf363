// The commands page of the right pane as a user meets it: its groups and links, the exclusive and bottom groups,
// the links' colours, the hover with its hand cursor and tooltip, the command a click posts, the texts the command
// update gives (recent projects among them) and the page growing past the pane.
#include <windows.h>

#include <commctrl.h>
#include <string.h>

#include <map>
#include <set>

#include "CmdTarget.h"
#include "CommandeView.h"
#include "OngletsPages.h"
#include "PanesFixture.h"
#include "ScreenShot.h"
#include "StatusBar.h"

namespace panes_test {
namespace {

using Lien = CCommandeView::Lien;

// The command update as the frame's routing would give it: commands disabled or given a text.
class FakeUpdate : public CCmdTarget {
  public:
    // Answers only command-update queries that come with a state object and lets every other
    // message fall through unhandled. A command can be both disabled and given a text, because the
    // two lookups are independent. A command in neither set returns false, for example 57601 with
    // an empty setup, and so it is left as the view's routing would leave an unclaimed command.
    bool OnCmdMsg(UINT id, int code, CCmdUI* state) override {
        if (code != CN_UPDATE_COMMAND_UI || !state)
            return false;
        bool handled = false;
        if (disabled.count(id)) {
            state->Enable(false);
            handled = true;
        }
        auto text = texts.find(id);
        if (text != texts.end()) {
            state->SetText(text->second.c_str());
            handled = true;
        }
        return handled;
    }
    // Commands reported as disabled; each test fills this set before calling MetAJourCommandes.
    std::set<UINT> disabled;
    // Texts handed to the view through SetText, keyed by command; tests replace the whole map
    // between updates.
    std::map<UINT, std::string> texts;
};

// Integer midpoint, truncated: a rectangle {10, 20, 31, 41} gives (20, 30), which is inside any
// link rectangle at least two pixels wide and high.
POINT Centre(const RECT& rect) {
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class CommandsViewTest : public PanesTest {
  protected:
    // Brings the frame forward and paints the view once before handing it back, so every test
    // starts from a page that has already been drawn.
    CCommandeView& Open(CMainFrame& frame) {
        PanesTest::Open(frame);
        frame.ApresDemarrage();
        EXPECT_NE(frame.VueCommandes(), nullptr);
        CCommandeView& view = *frame.VueCommandes();
        SetForegroundWindow(frame.m_hWnd);
        Paint(view);
        return view;
    }
    // Invalidating with erase and then calling UpdateWindow sends WM_PAINT at once, so the drawing
    // is finished before the pixel checks or rectangle reads that follow.
    void Paint(CCommandeView& view) {
        InvalidateRect(view.m_hWnd, nullptr, TRUE);
        UpdateWindow(view.m_hWnd);
    }
    // An unknown command records a failure but returns a shared default Lien instead of a null
    // reference, so the caller's field reads still run and fail on their own expectations.
    const Lien& LinkOf(CCommandeView& view, UINT command) {
        const Lien* link = view.LienCommande_(command);
        EXPECT_NE(link, nullptr) << command;
        static Lien none;
        return link ? *link : none;
    }
    // Whether a pixel of that colour lies in the rectangle.
    static bool HasColour(HWND window, const RECT& rect, COLORREF colour) {
        // The client DC makes the rectangle's client coordinates line up with the pixels; the scan
        // goes row by row and stops at the first exact COLORREF match, and an empty rectangle
        // gives false.
        HDC dc = GetDC(window);
        bool found = false;
        for (int y = rect.top; y < rect.bottom && !found; ++y)
            for (int x = rect.left; x < rect.right && !found; ++x)
                found = GetPixel(dc, x, y) == colour;
        ReleaseDC(window, dc);
        return found;
    }
    // Reads part 0 of the status bar as ANSI text into a 256-byte buffer that starts empty.
    std::string StatusText(CMainFrame& frame) {
        char text[256] = "";
        SendMessageA(frame.StatusBar()->m_hWnd, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
        return text;
    }
};

TEST_F(CommandsViewTest, FirstPageWithItsThreeGroups) {
    CMainFrame frame;
    CCommandeView& view = Open(frame);
    EXPECT_EQ(TextOf(view.m_hWnd), "CommandeView");
    EXPECT_EQ(GetDlgCtrlID(view.m_hWnd), 5040);
    EXPECT_TRUE(IsWindowVisible(view.m_hWnd));
    ASSERT_NE(frame.Pages(), nullptr);
    EXPECT_EQ(frame.Pages()->FenetresOnglet(0), std::vector<HWND>{view.m_hWnd});
    // The shown groups are listed in display order: the untitled first group, the exclusive
    // project group, then the bottom help group.
    EXPECT_EQ(view.GroupesAffiches(), (std::vector<int>{5056, 5060, 10678}));
    struct Case {
        int group;
        const char* title;
        bool exclusive, bottom;
        size_t links;
    } cases[] = {
        {5056, "", false, false, 7},
        {5060, "Ouvrir un projet", true, false, 12},
        {10678, "Support et aide", false, true, 3},
    };
    for (const Case& c : cases) {
        const CCommandeView::Groupe* group = view.GroupeNumero(c.group);
        ASSERT_NE(group, nullptr) << c.group;
        EXPECT_EQ(group->titre, c.title);
        EXPECT_EQ(group->exclusif, c.exclusive);
        EXPECT_EQ(group->bas, c.bottom);
        EXPECT_EQ(group->liens.size(), c.links);
    }
    struct LinkCase {
        UINT command;
        const char* text;
        bool shown;
    } links[] = {
        {57600, "Nouveau", true},          {57601, "Ouvrir", true},
        {33326, "", false},                 // its text comes from the update
        {32994, "", false},                 // a recent project without a path yet
        {33480, "Autres projets", true},   {57666, "Aide (F1)", true},
        {34181, "Contacter le Support Technique", true},
    };
    // A link counts as shown only when the kAffiche flag and a non-empty rectangle agree; a hidden
    // link must have an empty rectangle.
    for (const LinkCase& c : links) {
        const Lien& link = LinkOf(view, c.command);
        EXPECT_EQ(link.texte, c.text) << c.command;
        EXPECT_EQ((link.flags & CCommandeView::kAffiche) != 0, c.shown) << c.command;
        EXPECT_EQ(IsRectEmpty(&link.rect) == FALSE, c.shown) << c.command;
    }
    // Only the top four flag bits of the first recent-project link are masked and checked here,
    // against a fixed pattern.
    EXPECT_EQ(LinkOf(view, 32994).flags & 0xF000, 0xA000u);
}

TEST_F(CommandsViewTest, ExclusiveGroupsReplaceEachOtherAndTheBottomOneStaysLast) {
    CMainFrame frame;
    CCommandeView& view = Open(frame);
    // Each entry gives a text resource, the command it posts and its flags, in the same order as
    // the entries in the later tests.
    const LienCommande one[] = {{IDS_LINK_NEW, 40001, 0}};
    view.DefinitGroupe(5057, true, one, 1);   // exclusive, titled "Nouveau"
    view.DefinitGroupe(5261, false, one, 1);  // plain
    // The show and force values are ints turned into bools for AfficheGroupe, and answer is its
    // return value: 1 for a known group, 0 for group 4242.
    struct Step {
        int group, show, force, answer;
        std::vector<int> shown;
    } steps[] = {
        {5057, 1, 0, 1, {5056, 5057, 10678}},                // replaces 5060, goes before the bottom group
        {5060, 1, 1, 1, {5056, 5057, 5060, 10678}},          // forced: both stay
        {5060, 1, 0, 1, {5056, 5060, 10678}},                // unforced: 5057 goes
        {5060, 1, 0, 1, {5056, 5060, 10678}},                // already there, nothing to remove
        {5261, 1, 0, 1, {5056, 5060, 5261, 10678}},          // a plain group, before the bottom one
        {5261, 1, 0, 1, {5056, 5060, 5261, 10678}},          // shown once only
        {10678, 0, 0, 1, {5056, 5060, 5261}},                // the bottom group hidden
        {5057, 1, 1, 1, {5056, 5060, 5261, 5057}},           // no bottom group: at the end
        {10678, 1, 0, 1, {5056, 5060, 5261, 5057, 10678}},   // back at the end
        {4242, 1, 0, 0, {5056, 5060, 5261, 5057, 10678}},    // unknown group
        {5056, 0, 0, 1, {5060, 5261, 5057, 10678}},
    };
    // For example, the first step shows the exclusive group 5057 unforced; it removes the other
    // exclusive group 5060 and goes in before the bottom group 10678.
    for (const Step& s : steps) {
        EXPECT_EQ(view.AfficheGroupe(s.group, s.show != 0, s.force != 0), s.answer) << s.group;
        EXPECT_EQ(view.GroupesAffiches(), s.shown) << s.group << " " << s.show << " " << s.force;
    }
    // Defining an existing group keeps its flags and appends the links.
    view.DefinitGroupe(5057, false, one, 1);
    EXPECT_TRUE(view.GroupeNumero(5057)->exclusif);
    EXPECT_EQ(view.GroupeNumero(5057)->liens.size(), 2u);
    // A null list with a positive count and a real list with a negative count must both leave the
    // group's two links unchanged.
    view.DefinitGroupe(5057, false, nullptr, 3);
    view.DefinitGroupe(5057, false, one, -1);
    EXPECT_EQ(view.GroupeNumero(5057)->liens.size(), 2u) << "no links, or a negative count, add nothing";
}

TEST_F(CommandsViewTest, BottomGroupDrawnAgainstTheBottomEdge) {
    CMainFrame frame;
    CCommandeView& view = Open(frame);
    RECT client;
    GetClientRect(view.m_hWnd, &client);
    const Lien& last = LinkOf(view, 34181);
    // The link rectangle reaches two pixels below its text; with a client bottom of 600, its
    // bottom is 598 and the text ends at 596, four pixels above the edge.
    EXPECT_EQ(last.rect.bottom - 2, client.bottom - 4) << "the last link's text ends at the margin";
    const Lien& newsGroup = LinkOf(view, 33849);
    // Links of the groups above must end before the bottom group's first line starts.
    EXPECT_LT(newsGroup.rect.bottom, last.rect.top);
    // Whatever is shown above, the bottom group does not move.
    const LienCommande one[] = {{IDS_LINK_OPEN, 40002, 0}};
    // Adds a plain group, which is inserted before the bottom group; after the repaint the bottom
    // link keeps its place and the new link ends above the help link.
    view.DefinitGroupe(5261, false, one, 1);
    view.AfficheGroupe(5261, true, false);
    Paint(view);
    EXPECT_EQ(LinkOf(view, 34181).rect.bottom - 2, client.bottom - 4);
    EXPECT_LT(LinkOf(view, 40002).rect.bottom, LinkOf(view, 57666).rect.top);
}

TEST_F(CommandsViewTest, HoverHandCursorColoursAndTheClick) {
    CMainFrame frame;
    CCommandeView& view = Open(frame);
    const Lien& link = LinkOf(view, 57600);
    // At rest the link is drawn in pure blue, with no highlight pixels.
    EXPECT_TRUE(HasColour(view.m_hWnd, link.rect, RGB(0, 0, 255))) << "a link is drawn in pure blue";
    EXPECT_FALSE(HasColour(view.m_hWnd, link.rect, GetSysColor(COLOR_HIGHLIGHT)));
    // The synchronous mouse move makes the link hot and captures the mouse, so the view still gets
    // the move that leaves it.
    SendMessageA(view.m_hWnd, WM_MOUSEMOVE, 0, At(Centre(link.rect)));
    ASSERT_EQ(view.LienSurvole(), &link);
    EXPECT_TRUE(link.flags & CCommandeView::kSurvole);
    EXPECT_EQ(GetCapture(), view.m_hWnd);
    EXPECT_FALSE(view.Infobulle().Visible()) << "a text that fits has no tooltip";
    // Flushes the repaint that the hover caused, so GetPixel sees the hot colours.
    UpdateWindow(view.m_hWnd);
    EXPECT_TRUE(HasColour(view.m_hWnd, link.rect, GetSysColor(COLOR_HIGHLIGHT))) << "hot: highlight colours";
    EXPECT_FALSE(HasColour(view.m_hWnd, link.rect, RGB(0, 0, 255)));
    // Simulates the cursor query for the client area, so the view can set its hand cursor.
    SendMessageA(view.m_hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(view.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), CCommandeView::CurseurMain());
    EXPECT_NE(CCommandeView::CurseurMain(), LoadCursorA(nullptr, IDC_ARROW)) << "the shell's own hand, 552";
    SaveScreen(QUARVEL_PROGRAM_DIR "\\..\\..\\screenshot-commands-hover.bmp");

    // Empties any WM_COMMAND already queued for the frame, so the later peek finds only the one
    // posted by the click; the loop body is left empty on purpose.
    MSG drained;
    while (PeekMessageA(&drained, frame.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
    }
    // The press only marks the link as pressed; the command goes out on the release over the same
    // link.
    SendMessageA(view.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, At(Centre(link.rect)));
    EXPECT_TRUE(link.flags & CCommandeView::kEnfonce);
    SendMessageA(view.m_hWnd, WM_LBUTTONUP, 0, At(Centre(link.rect)));
    MSG posted;
    // The command is posted, not sent, so it waits in the frame's queue and is taken out here.
    ASSERT_TRUE(PeekMessageA(&posted, frame.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(posted.wParam, 57600u);
    EXPECT_EQ(reinterpret_cast<HWND>(posted.lParam), view.m_hWnd) << "the view is the command's source";
    EXPECT_EQ(view.LienSurvole(), nullptr);
    // After the click the hot and pressed flags are cleared and the capture is released.
    EXPECT_EQ(link.flags & (CCommandeView::kSurvole | CCommandeView::kEnfonce), 0u);
    EXPECT_NE(GetCapture(), view.m_hWnd);

    // Leaving the link ends the hot state; a disabled link posts nothing.
    FakeUpdate update;
    // Routes the update through the fake so that 57601 comes back disabled.
    update.disabled.insert(57601);
    view.MetAJourCommandes(&update);
    const Lien& open = LinkOf(view, 57601);
    EXPECT_TRUE(open.flags & CCommandeView::kInactif);
    Paint(view);
    // A disabled link is drawn in the grey-text system colour.
    EXPECT_TRUE(HasColour(view.m_hWnd, open.rect, GetSysColor(COLOR_GRAYTEXT)));
    SendMessageA(view.m_hWnd, WM_MOUSEMOVE, 0, At(Centre(open.rect)));
    EXPECT_EQ(view.LienSurvole(), &open);
    // Thirty pixels right of the link and one below it is outside the link, so the hot state ends;
    // a disabled link can still be hot, as the previous check shows.
    SendMessageA(view.m_hWnd, WM_MOUSEMOVE, 0, At(POINT{open.rect.right + 30, open.rect.bottom + 1}));
    EXPECT_EQ(view.LienSurvole(), nullptr);
    SendMessageA(view.m_hWnd, WM_MOUSEMOVE, 0, At(Centre(open.rect)));
    SendMessageA(view.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, At(Centre(open.rect)));
    SendMessageA(view.m_hWnd, WM_LBUTTONUP, 0, At(Centre(open.rect)));
    EXPECT_FALSE(PeekMessageA(&posted, frame.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    // Losing the capture to another window ends it too.
    SendMessageA(view.m_hWnd, WM_MOUSEMOVE, 0, At(Centre(link.rect)));
    ASSERT_NE(view.LienSurvole(), nullptr);
    // Capturing the mouse in the frame takes the capture from the view, which clears the hot link;
    // releasing it afterwards leaves no capture behind for later tests.
    SetCapture(frame.m_hWnd);
    EXPECT_EQ(view.LienSurvole(), nullptr);
    ReleaseCapture();
}

TEST_F(CommandsViewTest, TooltipOnlyOnShortenedLinks) {
    CMainFrame frame;
    CCommandeView& view = Open(frame);
    const std::string longText =
        "Un texte de lien beaucoup trop long pour tenir dans la largeur du volet droit de Quarvel";
    // Text resource 0 with kTexteMisAJour means the text comes from the update; the third link
    // also keeps the end of its text in view.
    const LienCommande links[] = {{0, 40010, CCommandeView::kTexteMisAJour},
                                  {0, 40011, CCommandeView::kTexteMisAJour},
                                  {0, 40012, CCommandeView::kTexteMisAJour | CCommandeView::kFinVisible}};
    view.DefinitGroupe(5261, false, links, 3);
    view.AfficheGroupe(5261, true, false);
    FakeUpdate update;
    // A short text that fits, and the same long text for the link shortened at its end and for the
    // one shortened at its start.
    update.texts = {{40010, "Court"}, {40011, longText}, {40012, longText}};
    view.MetAJourCommandes(&update);
    Paint(view);
    struct Case {
        UINT command;
        bool fits;
        const char* drawnStart;
    } cases[] = {{40010, true, "Court"}, {40011, false, "Un texte"}, {40012, false, "..."}};
    for (const Case& c : cases) {
        const Lien& link = LinkOf(view, c.command);
        EXPECT_EQ(link.tient, c.fits) << c.command;
        // Compares only the expected prefix of the drawn text.
        EXPECT_EQ(link.dessine.compare(0, strlen(c.drawnStart), c.drawnStart), 0) << link.dessine;
        SendMessageA(view.m_hWnd, WM_MOUSEMOVE, 0, At(Centre(link.rect)));
        ASSERT_EQ(view.LienSurvole(), &link);
        EXPECT_EQ(view.Infobulle().Visible(), !c.fits) << c.command;
        if (!c.fits) {
            EXPECT_EQ(view.Infobulle().Texte(), longText);
            // The tooltip is converted to screen coordinates and placed level with the link's top,
            // starting at or to the left of its left edge.
            POINT corner = {link.rect.left, link.rect.top};
            ClientToScreen(view.m_hWnd, &corner);
            EXPECT_EQ(view.Infobulle().Position().y, corner.y);
            EXPECT_LE(view.Infobulle().Position().x, corner.x);
            if (c.command == 40011)
                SaveScreen(QUARVEL_PROGRAM_DIR "\\..\\..\\screenshot-commands-tooltip.bmp");
        }
        // The point (1, 1) lies on no link, so the hot link and its tooltip go away.
        SendMessageA(view.m_hWnd, WM_MOUSEMOVE, 0, At(POINT{1, 1}));
        EXPECT_EQ(view.LienSurvole(), nullptr);
        EXPECT_FALSE(view.Infobulle().Visible());
    }
    // The last seven characters drawn equal the end of the long text.
    EXPECT_EQ(LinkOf(view, 40012).dessine.substr(LinkOf(view, 40012).dessine.size() - 7), "Quarvel")
        << "the end of the text stays visible";
}

TEST_F(CommandsViewTest, RecentProjectsFromTheUpdate) {
    CMainFrame frame;
    CCommandeView& view = Open(frame);
    FakeUpdate update;
    // A path is drawn as its file name without extension; a doubled ampersand is drawn single; an
    // empty text or a one-character text hides the link, and 32998, which gets no text, stays
    // hidden.
    update.texts = {{32994, "C:\\Projets\\Compta\\Compta.zrp"},
                    {32995, "C:\\A&&B\\Mon && projet.zrp"},
                    {32996, ""},
                    {32997, "x"},
                    {33326, "Derni\xe8re action"}};
    view.MetAJourCommandes(&update);
    Paint(view);
    struct Case {
        UINT command;
        bool shown;
        const char* drawn;
    } cases[] = {
        {32994, true, "Compta"},        {32995, true, "Mon & projet"}, {32996, false, ""},
        {32997, false, ""},             {32998, false, ""},            {33326, true, "Derni\xe8re action"},
    };
    for (const Case& c : cases) {
        const Lien& link = LinkOf(view, c.command);
        EXPECT_EQ(IsRectEmpty(&link.rect) == FALSE, c.shown) << c.command;
        if (c.shown) {
            EXPECT_EQ(link.dessine, c.drawn) << c.command;
        }
    }
    // Hidden recent projects leave no gap: the space between the second project and the next link
    // equals the space between two shown projects.
    EXPECT_LT(LinkOf(view, 32995).rect.bottom, LinkOf(view, 33480).rect.top) << "hidden ones take no space";
    EXPECT_EQ(LinkOf(view, 33480).rect.top - LinkOf(view, 32995).rect.bottom,
              LinkOf(view, 32995).rect.top - LinkOf(view, 32994).rect.bottom);
    // A text set on a link that does not take texts from the update is ignored.
    update.texts = {{57600, "Autre"}};
    view.MetAJourCommandes(&update);
    EXPECT_EQ(LinkOf(view, 57600).texte, "Nouveau");
    SaveScreen(QUARVEL_PROGRAM_DIR "\\..\\..\\screenshot-commands.bmp");
}

TEST_F(CommandsViewTest, TallerThanThePaneTurnsTheScrollBandOn) {
    CMainFrame frame;
    CCommandeView& view = Open(frame);
    COngletsPages& pages = *frame.Pages();
    EXPECT_FALSE(pages.BandeActive());
    std::vector<LienCommande> many;
    // Sixty extra links, commands 41000 to 41059, all using the same text resource.
    for (int i = 0; i < 60; ++i)
        many.push_back({IDS_LINK_OPEN, 41000 + i, 0});
    view.DefinitGroupe(5261, false, many.data(), static_cast<int>(many.size()));
    view.AfficheGroupe(5261, true, false);
    Paint(view);
    // The view is placed at its full content height, taller than the pane.
    RECT placed = Placed(view.m_hWnd);
    EXPECT_EQ(Height(placed), view.HauteurContenu());
    // The scroll band turns on, and it can scroll down because the content goes past the bottom.
    EXPECT_TRUE(pages.BandeActive());
    EXPECT_TRUE(pages.PeutDescendre());
    // Hiding the group again brings the view back to the pages' client height and turns the band
    // off.
    view.AfficheGroupe(5261, false, false);
    Paint(view);
    RECT client;
    GetClientRect(pages.m_hWnd, &client);
    EXPECT_EQ(Height(Placed(view.m_hWnd)), client.bottom) << "back to the pane's size";
    EXPECT_FALSE(pages.BandeActive());
}

}  // namespace
}  // namespace panes_test
