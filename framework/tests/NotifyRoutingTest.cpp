/*
 * Tests how WM_NOTIFY from a list view reaches handlers registered with OnNotifyCode along the
 * command route of the fixture's MDI frame. The route tried here is document, then frame, then
 * application. A handler returns whether it answered; when it declines, the notification moves on
 * to the next target, and when nobody answers, the frame's default result applies.
 * LVN_ITEMCHANGING is the probe: an answer of TRUE refuses the selection, so the item's final
 * state shows whether anyone answered.
 */
#include "FrameworkFixture.h"

#include <commctrl.h>

namespace {

// Used both as the list's child ID and as the idFrom that the handlers match.
const UINT kListId = 300;

// A list view with one item: selecting it sends LVN_ITEMCHANGING (which may refuse) and LVN_ITEMCHANGED.
HWND MakeList(HWND parent) {
    // The list-view class must be registered before the window can be created.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    HWND list =
        CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 200, 100, parent,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kListId)), GetModuleHandleA(nullptr), nullptr);
    // One report item with text only; SelectFirstItem works on item 0.
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.pszText = const_cast<char*>("Premier");
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return list;
}

// Selects the first item (as a click does) and tells whether the change was let through.
bool SelectFirstItem(HWND list) {
    // wParam 0 targets item 0. The list view sends LVN_ITEMCHANGING first and applies the change
    // only when the answer is not TRUE.
    LVITEMA state = {};
    state.stateMask = LVIS_SELECTED;
    state.state = LVIS_SELECTED;
    SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
    // The state read back, not the result of LVM_SETITEMSTATE, tells whether the change went
    // through.
    bool selected = (SendMessageA(list, LVM_GETITEMSTATE, 0, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    // Clearing the selection lets a later call try the same change again.
    if (selected) {
        // Unselected again for the next try.
        state.state = 0;
        SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
    }
    return selected;
}

class NotifyRouting : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Documents opened as .txt log the commands they receive into log_; the opened document is
        // checked for null before any test uses it.
        app_.AddDocTemplate(new CDocTemplate(".txt", nullptr, [this] { return new LoggingDocument(&log_); }));
        document_ = app_.OpenDocumentFile("C:\\essai\\liste.txt");
        ASSERT_NE(document_, nullptr);
        list_ = MakeList(frame_->m_hWnd);
        ASSERT_NE(list_, nullptr);
    }
    void TearDown() override {
        // The list goes before the fixture's teardown deletes the frame it belongs to.
        DestroyWindow(list_);
        FrameworkTest::TearDown();
    }
    // A handler on target that notes its name and refuses the change (or lets it go on along the route).
    void Refuse(CCmdTarget* target, const char* name, bool answers = true) {
        // name is captured as a pointer, so it must outlive the handler, as the string literals
        // passed here do. A header from a window other than list_ is logged with a suffix. Setting
        // *result to TRUE refuses the change, and answers decides whether the route stops at this
        // target.
        target->OnNotifyCode(kListId, LVN_ITEMCHANGING, [this, name, answers](NMHDR* header, LRESULT* result) {
            log_.push_back(std::string(name) + (header->hwndFrom == list_ ? "" : " (another control)"));
            *result = TRUE;
            return answers;
        });
    }
    CDocument* document_ = nullptr;
    HWND list_ = nullptr;
};

TEST_F(NotifyRouting, TheFirstTargetOnTheRouteAnswers) {
    const struct {
        const char* name;
        CCmdTarget* target;
    } holders[] = {{"document", document_}, {"frame", frame_}, {"application", &app_}};
    // Each target is tried alone: its handler refuses and is the only one logged, then it is
    // removed so targets never stack up.
    for (const auto& holder : holders) {
        SCOPED_TRACE(holder.name);
        log_.clear();
        Refuse(holder.target, holder.name);
        EXPECT_FALSE(SelectFirstItem(list_)) << "the target's answer refused the change";
        EXPECT_EQ(log_, std::vector<std::string>{holder.name});
        holder.target->RemoveNotify(kListId, LVN_ITEMCHANGING);
    }
    log_.clear();
    // With every handler removed, the frame's default result lets the selection through.
    EXPECT_TRUE(SelectFirstItem(list_)) << "nobody answers: the frame's default processing";
    EXPECT_TRUE(log_.empty());
}

// Document and frame log but decline, so the notification reaches the application, whose refusal
// stops the selection; the log shows the order of the route.
TEST_F(NotifyRouting, AHandlerThatDeclinesLetsTheNotificationGoOn) {
    Refuse(document_, "document", false);
    Refuse(frame_, "frame", false);
    Refuse(&app_, "application");
    EXPECT_FALSE(SelectFirstItem(list_));
    EXPECT_EQ(log_, (std::vector<std::string>{"document", "frame", "application"}));

    // Another code of the same control, or the same code of another control, is not theirs.
    log_.clear();
    // The same code from control 301 matches no handler, and 0 is the default result.
    NMHDR other = {list_, kListId + 1, LVN_ITEMCHANGING};
    EXPECT_EQ(SendMessageA(frame_->m_hWnd, WM_NOTIFY, other.idFrom, reinterpret_cast<LPARAM>(&other)), 0);
    // NM_CLICK from the right control matches nothing registered for LVN_ITEMCHANGING.
    NMHDR click = {list_, kListId, NM_CLICK};
    EXPECT_EQ(SendMessageA(frame_->m_hWnd, WM_NOTIFY, click.idFrom, reinterpret_cast<LPARAM>(&click)), 0);
    EXPECT_TRUE(log_.empty());
}

// A document as targets written for commands alone are: any code but an update runs its command.
class CommandOnlyDocument : public CDocument {
  public:
    // Its OnCmdMsg takes every code except the update code for kListId as a run of its command, so
    // it would log if a notification were offered to it through OnCmdMsg.
    explicit CommandOnlyDocument(std::vector<std::string>* log) : m_log(log) {}
    bool OnCmdMsg(UINT id, int code, CCmdUI* state) override {
        if (id == kListId && code != CN_UPDATE_COMMAND_UI) {
            m_log->push_back("command");
            return true;
        }
        return CDocument::OnCmdMsg(id, code, state);
    }

  private:
    std::vector<std::string>* m_log;
};

// Commands registered under the list's number must not run for its notifications, and the
// selection must go through since nobody answers.
TEST_F(NotifyRouting, ANotificationNeverRunsACommandOfTheSameNumber) {
    document_->OnCommand(kListId, [this] { log_.push_back("command"); });
    app_.OnCommand(kListId, [this] { log_.push_back("command"); });
    EXPECT_TRUE(SelectFirstItem(list_));
    EXPECT_TRUE(log_.empty());

    // A document of the command-only kind is opened; the application's handler must still be the
    // only one logged, and it refuses.
    app_.AddDocTemplate(new CDocTemplate(".old", nullptr, [this] { return new CommandOnlyDocument(&log_); }));
    ASSERT_NE(app_.OpenDocumentFile("C:\\essai\\ancien.old"), nullptr);
    Refuse(&app_, "application");
    EXPECT_FALSE(SelectFirstItem(list_));
    EXPECT_EQ(log_, (std::vector<std::string>{"application"})) << "the old document let it pass";
}

TEST_F(NotifyRouting, AControlInADocumentWindowNotifiesThroughThatWindowsRoute) {
    // The list in the active MDI child notifies that child, whose route still reaches the
    // document; hwndFrom differs from list_, hence the suffix.
    CMDIChildWnd* child = frame_->MDIGetActive();
    ASSERT_NE(child, nullptr);
    HWND inner = MakeList(child->m_hWnd);
    Refuse(document_, "document");
    EXPECT_FALSE(SelectFirstItem(inner));
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0], "document (another control)");
    // Destroyed here, since the teardown only destroys list_.
    DestroyWindow(inner);
}

}  // namespace
