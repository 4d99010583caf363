/*
 * Moves a second toolbar between the frame's edges and a floating frame, and checks the layout
 * that SaveBarState writes to the profile and that LoadBarState restores in a new frame. Records
 * are sections named after the prefix: a summary with the number of records, then one section per
 * bar numbered from 0, each naming its bar by BarID. The dock bars have records of their own,
 * listing the bars they hold. Hidden bars, records of bars that do not exist, and missing values
 * are checked too.
 */
#include "FrameworkFixture.h"

#include <commctrl.h>

namespace {

class Docking : public FrameworkTest {
  protected:
    // A second toolbar, the one that moves around.
    CToolBar* AddSideBar(CMDIFrameWnd* frame, std::unique_ptr<CToolBar>& holder) {
        // The bar starts docked on top with two buttons; the tests move it from there.
        holder.reset(new CToolBar);
        EXPECT_TRUE(holder->Create(frame, ID_SIDE_BAR, {ID_APPLICATION, ID_DOCUMENT}, {"Un", "Deux"}));
        frame->DockControlBar(holder.get(), AFX_IDW_DOCKBAR_TOP);
        return holder.get();
    }
    // The profile section of the bar record with this identifier, or "".
    std::string SectionOf(UINT barId) {
        // The summary's count bounds the search; a missing summary counts 0, so the result is then
        // "".
        int bars = profile_.GetInt("TOOLBAR-Summary", "Bars", 0);
        for (int i = 0; i < bars; ++i) {
            std::string section = "TOOLBAR-Bar" + std::to_string(i);
            if (profile_.GetInt(section.c_str(), "BarID", 0) == static_cast<int>(barId))
                return section;
        }
        return "";
    }
    std::unique_ptr<CToolBar> side_;
};

TEST_F(Docking, DockedLeftTakesTheLeftEdge) {
    CToolBar* side = AddSideBar(frame_, side_);
    frame_->DockControlBar(side, AFX_IDW_DOCKBAR_LEFT);
    // Docking records the dock bar's identifier in the toolbar and makes it vertical.
    EXPECT_EQ(side->m_nDockBarId, static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
    EXPECT_FALSE(side->IsHorizontal());
    RECT bar = side->WindowRect(), top = toolbar_->WindowRect();
    POINT corner = {bar.left, bar.top};
    ScreenToClient(frame_->m_hWnd, &corner);
    EXPECT_EQ(corner.x, 0);
    // The left dock bar starts below the top one, so the bar's top, in client coordinates, equals
    // the top toolbar's height.
    EXPECT_EQ(corner.y, top.bottom - top.top) << "below the toolbar docked on top";
    RECT first = {}, second = {};
    SendMessageA(side->m_hWnd, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    SendMessageA(side->m_hWnd, TB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    EXPECT_GE(second.top, first.bottom) << "the buttons one above the other";
    // The MDI client area gives up to the left bar exactly the bar's width.
    EXPECT_EQ(frame_->ClientArea().left, bar.right - bar.left) << "the MDI client starts after it";

    frame_->SaveBarState("TOOLBAR");
    // Each dock bar has its own record, found by the dock bar's identifier.
    std::string left = SectionOf(AFX_IDW_DOCKBAR_LEFT);
    ASSERT_NE(left, "");
    // The left dock bar's record lists two entries: the side bar's identifier and then 0.
    EXPECT_EQ(profile_.GetInt(left.c_str(), "Bars", -1), 2);
    EXPECT_EQ(profile_.GetInt(left.c_str(), "Bar#0", -1), ID_SIDE_BAR);
    EXPECT_EQ(profile_.GetInt(left.c_str(), "Bar#1", -1), 0);
    std::string own = SectionOf(ID_SIDE_BAR);
    EXPECT_EQ(profile_.GetInt(own.c_str(), "Floating", -1), 0);
    EXPECT_EQ(profile_.GetInt(own.c_str(), "Horz", -1), 0);
    // The screen size at saving time is stored in the summary.
    EXPECT_EQ(profile_.GetInt("TOOLBAR-Summary", "ScreenCX", 0), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(profile_.GetInt("TOOLBAR-Summary", "ScreenCY", 0), GetSystemMetrics(SM_CYSCREEN));

    // A new frame puts the bar back on the left.
    delete frame_;
    // The new frame again docks its bars on top; only LoadBarState moves the side bar to the left.
    frame_ = MakeFrame();
    std::unique_ptr<CToolBar> again;
    CToolBar* restored = AddSideBar(frame_, again);
    EXPECT_EQ(restored->m_nDockBarId, static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));
    frame_->LoadBarState("TOOLBAR");
    EXPECT_EQ(restored->m_nDockBarId, static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
    EXPECT_EQ(frame_->ClientArea().left, restored->WindowRect().right - restored->WindowRect().left);
}

TEST_F(Docking, FloatingSavedAndRestoredAtTheSamePlace) {
    CToolBar* side = AddSideBar(frame_, side_);
    frame_->DockControlBar(side, AFX_IDW_DOCKBAR_LEFT);
    // Floating takes the bar off the left dock bar; the small frame's top left corner is the point
    // given.
    frame_->FloatControlBar(side, {300, 250});
    ASSERT_TRUE(side->IsFloating());
    RECT floating = side->FloatFrame()->WindowRect();
    EXPECT_EQ(floating.left, 300);
    EXPECT_EQ(floating.top, 250);
    EXPECT_EQ(GetParent(side->m_hWnd), side->FloatFrame()->m_hWnd);
    EXPECT_EQ(frame_->ClientArea().left, 0) << "nothing docked on the left any more";

    // A floating toolbar's button still reaches the frame's commands.
    frame_->OnCommand(ID_DOCUMENT, [this] { log_.push_back("frame"); });
    // The command is sent to the small frame, not to the main one, and must still reach the main
    // frame's handler.
    SendMessageA(side->FloatFrame()->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_DOCUMENT, BN_CLICKED),
                 reinterpret_cast<LPARAM>(side->m_hWnd));
    ASSERT_EQ(log_.size(), 1u);

    frame_->SaveBarState("TOOLBAR");
    std::string own = SectionOf(ID_SIDE_BAR);
    ASSERT_NE(own, "");
    // A floating bar's record keeps its position as XPos and YPos, here 300 and 250.
    EXPECT_EQ(profile_.GetInt(own.c_str(), "Floating", -1), 1);
    EXPECT_EQ(profile_.GetInt(own.c_str(), "XPos", -1), 300);
    EXPECT_EQ(profile_.GetInt(own.c_str(), "YPos", -1), 250);
    EXPECT_EQ(profile_.GetInt(own.c_str(), "Visible", -1), 1);
    // The left dock bar, now empty, still has a record, listing no bars.
    EXPECT_EQ(profile_.GetInt(SectionOf(AFX_IDW_DOCKBAR_LEFT).c_str(), "Bars", 0), 0);
    EXPECT_EQ(profile_.GetInt("TOOLBAR-Summary", "Bars", 0), 6) << "four dock bars and two toolbars";

    delete frame_;
    frame_ = MakeFrame();
    std::unique_ptr<CToolBar> again;
    CToolBar* restored = AddSideBar(frame_, again);
    frame_->LoadBarState("TOOLBAR");
    // Restoring recreates the small frame at the saved position, while the top toolbar stays
    // docked.
    ASSERT_TRUE(restored->IsFloating());
    RECT place = restored->FloatFrame()->WindowRect();
    EXPECT_EQ(place.left, 300);
    EXPECT_EQ(place.top, 250);
    EXPECT_EQ(toolbar_->m_nDockBarId, static_cast<UINT>(AFX_IDW_DOCKBAR_TOP)) << "the other bar stays on top";

    // Docking it again takes it out of its small frame.
    frame_->DockControlBar(restored, AFX_IDW_DOCKBAR_RIGHT);
    EXPECT_FALSE(restored->IsFloating());
    EXPECT_EQ(GetParent(restored->m_hWnd), frame_->m_hWnd);
}

TEST_F(Docking, HiddenBarsAndUnknownRecords) {
    CToolBar* side = AddSideBar(frame_, side_);
    frame_->ShowControlBar(side, false);
    frame_->SaveBarState("TOOLBAR");
    EXPECT_EQ(profile_.GetInt(SectionOf(ID_SIDE_BAR).c_str(), "Visible", -1), 0);

    // A record of a bar that no longer exists changes nothing; defaults fill missing values.
    profile_.WriteInt("TOOLBAR-Summary", "Bars", 7);
    profile_.WriteInt("TOOLBAR-Bar6", "BarID", 7777);
    CDockState state;
    state.LoadState(profile_, "TOOLBAR");
    ASSERT_EQ(state.m_arrBarInfo.size(), 7u);
    // Values missing from a record read as defaults: a width of 32767, a position of -1 and
    // visible.
    EXPECT_EQ(state.m_arrBarInfo[6].m_nMRUWidth, 32767);
    EXPECT_EQ(state.m_arrBarInfo[6].m_pointPos.x, -1);
    EXPECT_TRUE(state.m_arrBarInfo[6].m_bVisible);
    frame_->ShowControlBar(side, true);
    // The side bar was shown just before, so hiding it here shows the saved Visible=0 being
    // applied; the unknown record touches nothing.
    frame_->SetDockState(state);
    EXPECT_FALSE(side->IsVisible()) << "restored hidden";
    EXPECT_TRUE(toolbar_->IsVisible());

    CDockState empty;
    CMemoryProfile nothing;
    // A profile without a summary loads no records.
    empty.LoadState(nothing, "TOOLBAR");
    EXPECT_TRUE(empty.m_arrBarInfo.empty());
}

}  // namespace
