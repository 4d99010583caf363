// The saved bar layout read against the virtual screen, and restored on real frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "App.h"
#include "CleRegistre.h"
#include "DockStateEx.h"
#include "Frame.h"
#include "ProfilRegistre.h"

namespace {

// A virtual screen 2560 wide (two monitors) with 32-pixel icons.
CDockStateEx WideScreen() {
    // With 32x32 icons on this 2560 by 1024 screen, the tests below expect a docked position to be
    // limited to 2560 - 32 = 2528 across and 1024 - 32 = 992 down.
    RECT device = {0, 0, 2560, 1024};
    return CDockStateEx(device, {32, 32});
}

// Each bar has its own section named after its index, so index 0 writes to "TOOLBAR-Bar0". The
// pairs are written as integers, in the order given.
void WriteBar(IProfile& profile, int index, std::initializer_list<std::pair<const char*, int>> values) {
    std::string section = "TOOLBAR-Bar" + std::to_string(index);
    for (const auto& value : values)
        profile.WriteInt(section.c_str(), value.first, value.second);
}

// Only BarID is saved here. The expectations record what LoadState fills in for every other key:
// visible, horizontal, docked, position (-1, -1), MRU width 32767, no dock list, and a logical
// width of 0 because ScreenCX is absent.
TEST(DockStateEx, DefaultsOfMissingValues) {
    CMemoryProfile profile;
    profile.WriteInt("TOOLBAR-Summary", "Bars", 1);
    WriteBar(profile, 0, {{"BarID", 59392}});
    CDockStateEx state = WideScreen();
    state.LoadState(profile, "TOOLBAR");
    ASSERT_EQ(state.m_arrBarInfo.size(), 1u);
    const CControlBarInfo& bar = state.m_arrBarInfo[0];
    EXPECT_EQ(bar.m_nBarID, 59392u);
    EXPECT_TRUE(bar.m_bVisible);
    EXPECT_TRUE(bar.m_bHorz);
    EXPECT_FALSE(bar.m_bFloating);
    EXPECT_EQ(bar.m_pointPos.x, -1);
    EXPECT_EQ(bar.m_pointPos.y, -1);
    EXPECT_EQ(bar.m_nMRUWidth, 32767);
    EXPECT_FALSE(bar.m_bDocking);
    EXPECT_TRUE(bar.m_arrBarID.empty());
    EXPECT_EQ(state.m_sizeLogical.cx, 0);

    // The same state object is loaded again from a profile with no summary. The bars of the first
    // load must not survive it.
    CMemoryProfile empty;
    state.LoadState(empty, "TOOLBAR");
    EXPECT_TRUE(state.m_arrBarInfo.empty()) << "no summary: no bars";
}

// The saved screen is 1024x768 but the device is 2560x1024. A floating bar outside the device is
// dropped, and one inside it is kept unclipped. A docked bar is pulled in to 2528 and 992. A
// negative docked position is not raised to 0.
TEST(DockStateEx, PositionsAgainstTheVirtualScreen) {
    struct Case {
        const char* what;
        int floating, x, y;
        bool kept;
        int expectedX, expectedY;
    } cases[] = {
        {"floating beyond the right edge", 1, 3000, 100, false, 0, 0},
        {"floating beyond the bottom edge", 1, 100, 1100, false, 0, 0},
        {"floating on the second monitor", 1, 2400, 100, true, 2400, 100},
        {"floating near the right edge is not clipped", 1, 2550, 1000, true, 2550, 1000},
        {"docked near the right edge is clipped", 0, 2550, 1000, true, 2528, 992},
        {"docked on the left is left alone", 0, -40, -10, true, -40, -10},
    };
    // Each case gets a fresh profile and a fresh state, so a bar dropped in one case cannot be
    // confused with one kept from another.
    for (const Case& c : cases) {
        CMemoryProfile profile;
        profile.WriteInt("TOOLBAR-Summary", "Bars", 1);
        profile.WriteInt("TOOLBAR-Summary", "ScreenCX", 1024);
        profile.WriteInt("TOOLBAR-Summary", "ScreenCY", 768);
        WriteBar(profile, 0, {{"BarID", 5000}, {"Floating", c.floating}, {"XPos", c.x}, {"YPos", c.y}});
        CDockStateEx state = WideScreen();
        state.LoadState(profile, "TOOLBAR");
        // A dropped bar leaves the list empty, so index 0 is read only when the case expects the
        // bar to be kept.
        ASSERT_EQ(state.m_arrBarInfo.size(), c.kept ? 1u : 0u) << c.what;
        if (c.kept) {
            EXPECT_EQ(state.m_arrBarInfo[0].m_pointPos.x, c.expectedX) << c.what;
            EXPECT_EQ(state.m_arrBarInfo[0].m_pointPos.y, c.expectedY) << c.what;
        }
        // ScreenCX is stored as the logical width but Scaling() stays false. For example, x = 2400
        // saved against 1024 is not stretched toward 2560.
        EXPECT_EQ(state.m_sizeLogical.cx, 1024) << "kept, never used to rescale";
        EXPECT_FALSE(state.Scaling());
    }
}

// The left monitor starts at -1280. The width is 1280 - (-1280) = 2560, and the clip edge is 1280
// - 32 = 1248. A floating bar at x = -900 lies on the left monitor and is kept as saved.
TEST(DockStateEx, MonitorLeftOfThePrimary) {
    RECT device = {-1280, 0, 1280, 1024};
    CDockStateEx state(device, {32, 32});
    EXPECT_EQ(state.GetScreenSize().cx, 2560);
    EXPECT_EQ(state.ClipRect().right, 1248);
    CMemoryProfile profile;
    profile.WriteInt("TOOLBAR-Summary", "Bars", 1);
    WriteBar(profile, 0, {{"BarID", 5000}, {"Floating", 1}, {"XPos", -900}, {"YPos", 200}});
    state.LoadState(profile, "TOOLBAR");
    ASSERT_EQ(state.m_arrBarInfo.size(), 1u);
    EXPECT_EQ(state.m_arrBarInfo[0].m_pointPos.x, -900);
}

// The MRU dock rectangle is moved, not shrunk. Left 2600 becomes 2528, and right 2700 becomes
// 2628, keeping the width of 100. Top 1000 becomes 992, and bottom 1030 becomes 1022, keeping the
// height of 30. The float point's x of 4000 is clipped to 2528, while y = 5 is inside the screen
// and stays.
TEST(DockStateEx, LastDockRectangleAndFloatPoint) {
    CMemoryProfile profile;
    profile.WriteInt("TOOLBAR-Summary", "Bars", 1);
    WriteBar(profile, 0,
             {{"BarID", 5000},
              {"Docking", 1},
              {"MRUDockID", 59420},
              {"MRUDockLeftPos", 2600},
              {"MRUDockTopPos", 1000},
              {"MRUDockRightPos", 2700},
              {"MRUDockBottomPos", 1030},
              {"MRUFloatXPos", 4000},
              {"MRUFloatYPos", 5}});
    CDockStateEx state = WideScreen();
    state.LoadState(profile, "TOOLBAR");
    ASSERT_EQ(state.m_arrBarInfo.size(), 1u);
    const CControlBarInfo& bar = state.m_arrBarInfo[0];
    EXPECT_EQ(bar.m_uMRUDockID, 59420u);
    EXPECT_EQ(bar.m_rectMRUDockPos.left, 2528) << "moved left onto the clip edge";
    EXPECT_EQ(bar.m_rectMRUDockPos.right, 2628) << "its size kept";
    EXPECT_EQ(bar.m_rectMRUDockPos.top, 992);
    EXPECT_EQ(bar.m_rectMRUDockPos.bottom, 1022);
    EXPECT_EQ(bar.m_ptMRUFloatPos.x, 2528);
    EXPECT_EQ(bar.m_ptMRUFloatPos.y, 5);
}

// A frame with a toolbar on top and a second bar, restored from the registry of the prefix.
class FrameLayout : public ::testing::Test {
  protected:
    // The sections for up to eight bars are deleted after the user is set, so that nothing saved
    // by an earlier test reaches Restore.
    void SetUp() override {
        DefinitUtilisateurCourant("Essai");
        profile_.DeleteSection("TOOLBAR-Summary");
        for (int i = 0; i < 8; ++i)
            profile_.DeleteSection(("TOOLBAR-Bar" + std::to_string(i)).c_str());
        app_.SetProfile(&profile_);
    }
    void TearDown() override {
        // The frame is destroyed while "Essai" is still the current user; only then is the user
        // cleared.
        frame_.reset();
        DefinitUtilisateurCourant("");
    }
    // Calling this again stands for a new run. The old bars are released before the old frame.
    // Then a fresh frame gets the toolbars 59392 and 5000, both docked on top, whatever layout was
    // saved.
    void MakeFrame() {
        bars_.clear();
        frame_.reset(new CMDIFrameWnd);
        ASSERT_TRUE(frame_->Create("Mise en page", CreateMenu()));
        app_.m_pMainWnd = frame_.get();
        for (UINT id : {59392u, 5000u}) {
            bars_.emplace_back(new CToolBar);
            bars_.back()->Create(frame_.get(), id, {100, 101, 102}, {"Un", "Deux", "Trois"});
            frame_->DockControlBar(bars_.back().get(), AFX_IDW_DOCKBAR_TOP);
        }
        ShowWindow(frame_->m_hWnd, SW_SHOW);
    }
    // The state is default-constructed, so it reads positions against the real screen rather than
    // the 2560-wide one of WideScreen.
    void Restore() {
        CDockStateEx state;
        state.LoadState(profile_, "TOOLBAR");
        frame_->SetDockState(state);
    }
    // Where a bar is on the screen (its small frame when it floats).
    RECT Place(CToolBar* bar) { return bar->IsFloating() ? bar->FloatFrame()->WindowRect() : bar->WindowRect(); }

    CWinApp app_;
    CProfilRegistre profile_;
    std::unique_ptr<CMDIFrameWnd> frame_;
    std::vector<std::unique_ptr<CToolBar>> bars_;
};

// Bar 1 is docked left and bar 0 floats at (500, 400) before saving. The summary count is read
// back through LitEntierProfil, not through profile_.
TEST_F(FrameLayout, RoundTripThroughTheRegistry) {
    MakeFrame();
    frame_->DockControlBar(bars_[1].get(), AFX_IDW_DOCKBAR_LEFT);
    frame_->FloatControlBar(bars_[0].get(), {500, 400});
    RECT floating = Place(bars_[0].get()), docked = Place(bars_[1].get());
    frame_->SaveBarState("TOOLBAR");
    EXPECT_EQ(LitEntierProfil("TOOLBAR-Summary", "Bars", 0), 6u) << "in the prefix's registry";

    // The rebuilt frame has both bars on top again. Only Restore can float bar 0 and dock bar 1 on
    // the left, at the same screen rectangles.
    MakeFrame();
    Restore();
    ASSERT_TRUE(bars_[0]->IsFloating());
    RECT floatingAgain = Place(bars_[0].get()), dockedAgain = Place(bars_[1].get());
    EXPECT_TRUE(EqualRect(&floating, &floatingAgain));
    EXPECT_TRUE(EqualRect(&docked, &dockedAgain));
    EXPECT_EQ(bars_[1]->m_nDockBarId, static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
}

TEST_F(FrameLayout, ADockedBarComesBackAtItsSavedPlaceInItsRow) {
    struct Case {
        const char* name;
        int saved;
        int expected;  // -1: right after the bar ahead of it
    };
    const Case cases[] = {
        {"where it was", 700, 700},
        {"near the right edge of a 2560-wide virtual screen: clipped", 2550, 2528},
        {"a place inside the bar ahead of it", 5, -1},
        {"no place saved", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bar sections are cleared for each case, so the previous case's saved layout does not
        // carry over.
        for (int i = 0; i < 8; ++i)
            profile_.DeleteSection(("TOOLBAR-Bar" + std::to_string(i)).c_str());
        profile_.WriteInt("TOOLBAR-Summary", "Bars", 2);
        // Section 0 describes dock bar 59419 with a list of three entries naming both toolbars.
        // Section 1 gives bar 5000 the case's saved x.
        WriteBar(profile_, 0, {{"BarID", 59419}, {"Bars", 3}, {"Bar#0", 59392}, {"Bar#1", 5000}, {"Bar#2", 0}});
        WriteBar(profile_, 1, {{"BarID", 5000}, {"XPos", c.saved}, {"YPos", 0}});
        MakeFrame();
        CDockStateEx state = WideScreen();
        state.LoadState(profile_, "TOOLBAR");
        frame_->SetDockState(state);
        RECT first = Place(bars_[0].get()), second = Place(bars_[1].get());
        EXPECT_EQ(first.top, second.top) << "one row";
        POINT at = {second.left, second.top};
        ScreenToClient(frame_->m_hWnd, &at);
        // For the cases marked -1, bar 5000 is expected at the first bar's width in client
        // coordinates, which means directly after the first bar when that bar starts at x = 0.
        EXPECT_EQ(at.x, c.expected >= 0 ? c.expected : first.right - first.left);

        // Saved again, it keeps that place.
        frame_->SaveBarState("TOOLBAR");
        // The layout just restored is saved and restored on yet another frame. The position must
        // not drift on a second round trip.
        MakeFrame();
        CDockStateEx saved = WideScreen();
        saved.LoadState(profile_, "TOOLBAR");
        frame_->SetDockState(saved);
        RECT again = Place(bars_[1].get());
        POINT atAgain = {again.left, again.top};
        ScreenToClient(frame_->m_hWnd, &atAgain);
        EXPECT_EQ(atAgain.x, at.x);
    }
}

// The state is deliberately bad in several ways. The summary claims 2000000000 bars. Bar 0 floats
// at (-30000, -30000). Bar 1 lists 1000000 entries, including an unknown 7777. Bar 2 has text
// where numbers belong.
TEST_F(FrameLayout, CorruptedStateGivesAUsableLayout) {
    // Absurd counts, a bar far off every screen, dock lists naming bars that do not exist, texts for numbers.
    profile_.WriteInt("TOOLBAR-Summary", "Bars", 2000000000);
    WriteBar(profile_, 0, {{"BarID", 59392}, {"Floating", 1}, {"XPos", -30000}, {"YPos", -30000}});
    WriteBar(profile_, 1, {{"BarID", 59420}, {"Bars", 1000000}, {"Bar#0", 7777}, {"Bar#1", 5000}, {"Bar#2", 0}});
    profile_.WriteString("TOOLBAR-Bar2", "BarID", "pas un nombre");
    profile_.WriteString("TOOLBAR-Bar2", "Floating", "oui");
    MakeFrame();
    Restore();
    // The virtual screen is built from the system metrics: its origin, plus its width and height.
    RECT screen = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
    screen.right = screen.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    screen.bottom = screen.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    for (const auto& bar : bars_) {
        RECT place = Place(bar.get()), visible;
        // A bar counts as on a screen when its window, or its float frame if it floats, overlaps
        // the virtual screen by at least one pixel.
        EXPECT_TRUE(IntersectRect(&visible, &place, &screen)) << "bar " << bar->BarId() << " is on a screen";
        EXPECT_TRUE(bar->IsVisible() || (bar->IsFloating() && bar->FloatFrame()->IsVisible()));
    }
    EXPECT_FALSE(bars_[0]->IsFloating()) << "the bar off every screen stays docked";
    EXPECT_EQ(bars_[1]->m_nDockBarId, static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT)) << "the valid part of the state holds";
}

}  // namespace
