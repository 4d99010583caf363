/*
 * Checks how a command travels through an MDI frame with two documents: first the active document,
 * then the frame, then the application, each level taking over when the one before loses its
 * handler. Update handlers decide the gray state of the real menu items and of the toolbar
 * buttons, both when a popup opens and during the idle step of the message loop. The status bar
 * panes and the loop's quit code are also covered.
 */
#include "FrameworkFixture.h"

namespace {

class CommandRouting : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        app_.AddDocTemplate(new CDocTemplate(".txt", nullptr, [this] { return new LoggingDocument(&log_); }));
        first_ = app_.OpenDocumentFile("C:\\essai\\premier.txt");
        second_ = app_.OpenDocumentFile("C:\\essai\\second.txt");
        ASSERT_NE(first_, nullptr);
        ASSERT_NE(second_, nullptr);
        // ID_FRAME and ID_APPLICATION both log "frame", so only the log's last entry tells which
        // level handled a choice.
        frame_->OnCommand(ID_FRAME, [this] { log_.push_back("frame"); });
        frame_->OnCommand(ID_APPLICATION, [this] { log_.push_back("frame"); });
        frame_->OnCommand(ID_GRAYED, [this] { log_.push_back("grayed"); });
        frame_->OnUpdate(ID_GRAYED, [](CCmdUI& state) { state.Enable(false); });
        app_.OnCommand(ID_APPLICATION, [this] { log_.push_back("application"); });
    }
    CDocument* first_ = nullptr;
    CDocument* second_ = nullptr;
};

TEST_F(CommandRouting, TwoChildrenAndTheActiveOneFirst) {
    ASSERT_EQ(frame_->Children().size(), 2u);
    // The last document opened is the active one.
    EXPECT_EQ(frame_->MDIGetActive()->GetDocument(), second_);
    ChooseMenuItem(2);  // Document
    // The document answers this command too, so the frame's handler never runs while a document is
    // active.
    ChooseMenuItem(1);  // Cadre: the document handles it before the frame
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_EQ(log_[0], "document second.txt");
    EXPECT_EQ(log_[1], "document second.txt");

    // Activating the first document's frame moves the first stop of the route to that document.
    first_->Frames().front()->Activate();
    EXPECT_EQ(frame_->MDIGetActive()->GetDocument(), first_);
    ChooseMenuItem(2);
    EXPECT_EQ(log_.back(), "document premier.txt");
}

TEST_F(CommandRouting, DocumentThenFrameThenApplication) {
    ChooseMenuItem(0);
    EXPECT_EQ(log_.back(), "document second.txt");
    // Handlers are removed one level at a time, so that each choice shows the next level
    // answering, until nothing is logged at all.
    second_->RemoveCommand(ID_APPLICATION);
    ChooseMenuItem(0);
    EXPECT_EQ(log_.back(), "frame");
    frame_->RemoveCommand(ID_APPLICATION);
    ChooseMenuItem(0);
    EXPECT_EQ(log_.back(), "application");
    app_.RemoveCommand(ID_APPLICATION);
    size_t before = log_.size();
    ChooseMenuItem(0);
    EXPECT_EQ(log_.size(), before) << "nobody handles it any more";

    // A toolbar button sends the same command.
    app_.OnCommand(ID_APPLICATION, [this] { log_.push_back("application"); });
    // A WM_COMMAND carrying BN_CLICKED and the toolbar's handle takes the same route as a menu
    // choice.
    SendMessageA(frame_->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_APPLICATION, BN_CLICKED),
                 reinterpret_cast<LPARAM>(toolbar_->m_hWnd));
    EXPECT_EQ(log_.back(), "application");
}

TEST_F(CommandRouting, DisabledCommandsShowGrayedInTheRealMenu) {
    HMENU file = FileMenu();
    // Opening the popup runs each item's update step, which grays any item whose update disables
    // it or which has no handler on the route.
    SendMessageA(frame_->m_hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), MAKELPARAM(0, FALSE));
    EXPECT_FALSE(GetMenuState(file, ID_APPLICATION, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(GetMenuState(file, ID_DOCUMENT, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(file, ID_GRAYED, MF_BYCOMMAND) & MF_GRAYED) << "its update step disables it";
    EXPECT_TRUE(GetMenuState(file, ID_UNHANDLED, MF_BYCOMMAND) & MF_GRAYED) << "no handler anywhere";
    EXPECT_TRUE(GetMenuState(file, ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED) << "no recent file yet";

    // The toolbar buttons follow the same update steps as the menu.
    frame_->UpdateControlBars();
    EXPECT_TRUE(toolbar_->IsButtonEnabled(ID_APPLICATION));
    EXPECT_FALSE(toolbar_->IsButtonEnabled(ID_GRAYED));

    // Without documents the document's command goes gray too.
    app_.DocManager().CloseAll();
    EXPECT_TRUE(frame_->Children().empty());
    SendMessageA(frame_->m_hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), MAKELPARAM(0, FALSE));
    EXPECT_TRUE(GetMenuState(file, ID_DOCUMENT, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(CommandRouting, StatusBarPanes) {
    status_->SetPaneText(0, "Pr\xEAt");
    status_->SetPaneText(1, "INS");
    EXPECT_EQ(status_->GetPaneText(0), "Pr\xEAt");
    EXPECT_EQ(status_->GetPaneText(1), "INS");
    // The status bar's width is compared with the frame's client width.
    RECT frame = frame_->ClientRect(), bar = status_->WindowRect();
    EXPECT_EQ(bar.right - bar.left, frame.right - frame.left) << "the status bar spans the frame";
}

// A timer with no window fires again until it is killed; killing it first makes it quit only once,
// and 7 becomes Run's return value.
void CALLBACK QuitSoon(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    PostQuitMessage(7);
}

TEST_F(CommandRouting, IdleUpdateAndQuit) {
    // The loop runs idle processing (toolbar update) and ends on WM_QUIT with its code.
    toolbar_->OnUpdateCmdUI(frame_);
    EXPECT_TRUE(toolbar_->IsButtonEnabled(ID_APPLICATION));
    // The idle step must run this new update handler, so the button is disabled by the time Run
    // returns.
    second_->OnUpdate(ID_APPLICATION, [](CCmdUI& state) { state.Enable(false); });
    SetTimer(nullptr, 0, 100, QuitSoon);
    EXPECT_EQ(app_.Run(), 7);
    EXPECT_FALSE(toolbar_->IsButtonEnabled(ID_APPLICATION));
}

}  // namespace
