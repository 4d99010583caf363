/*
 * Tests how CWnd::CreateEx binds an object to its window. For a class registered with
 * RegisterClassFor, the object sees creation messages from the first one on and runs OnNcCreate,
 * OnCreate and OnCreated in that order. It can refuse creation from either hook, and gets
 * PostNcDestroy once when destroyed. A control of another class, EDIT here, is taken over only
 * after it exists, so only OnCreated runs. RecordingWindow logs messages and hooks and keeps a
 * band at its top, which shows that the first WM_NCCALCSIZE already reaches the object.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "FrameworkFixture.h"

namespace {

// The class for this file's windows, registered in every SetUp.
const char kClass[] = "QuarvelEssaiCreation";
const int kStrip = 24;  // The band a test window keeps at the top of its non-client area.

// SetUp asserts true before every test, so registering an existing class must also succeed.
bool RegisterTestClass() {
    return CWnd::RegisterClassFor(kClass, CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                                  LoadCursor(nullptr, IDC_ARROW));
}

// A window that notes what it sees of its own creation and keeps a band of non-client area at its top.
class RecordingWindow : public CWnd {
  public:
    std::vector<UINT> messages;
    std::vector<std::string> steps;
    bool acceptNcCreate = true;
    bool acceptCreate = true;
    // Set when m_hWnd was already assigned and mapped to this object inside OnNcCreate.
    bool boundAtNcCreate = false;
    std::string titleAtCreate;
    int widthAtCreate = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        messages.push_back(message);
        // Once the base has computed the client area in the first RECT, moving its top down by
        // kStrip leaves the band as non-client area.
        if (message == WM_NCCALCSIZE) {
            // The proposed window rectangle comes first, whatever wParam says.
            LRESULT result = CWnd::WindowProc(message, wParam, lParam);
            reinterpret_cast<RECT*>(lParam)->top += kStrip;
            return result;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    bool OnNcCreate(CREATESTRUCTA&) override {
        steps.push_back("OnNcCreate");
        boundAtNcCreate = m_hWnd && FromHandle(m_hWnd) == this;
        return acceptNcCreate;
    }
    bool OnCreate(CREATESTRUCTA& create) override {
        steps.push_back("OnCreate");
        // lpszName may be null; it is then stored as empty.
        titleAtCreate = create.lpszName ? create.lpszName : "";
        widthAtCreate = create.cx;
        return acceptCreate;
    }
    void OnCreated() override { steps.push_back("OnCreated"); }
    void PostNcDestroy() override { steps.push_back("PostNcDestroy"); }

    // Gives the first position of message, or messages.size() when it never arrived, which is why
    // callers compare with size.
    size_t IndexOf(UINT message) const {
        return static_cast<size_t>(std::find(messages.begin(), messages.end(), message) - messages.begin());
    }
};

class WindowCreation : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(RegisterTestClass()); }
};

TEST_F(WindowCreation, TheObjectHandlesItsOwnCreationMessages) {
    RecordingWindow window;
    RECT rect = {60, 60, 360, 260};
    ASSERT_TRUE(window.CreateEx(0, kClass, "Essai", WS_POPUP, rect, nullptr, nullptr));
    ASSERT_FALSE(window.messages.empty());
    // The system may send WM_GETMINMAXINFO before WM_NCCREATE, so either one may come first; it
    // must already reach the object.
    EXPECT_TRUE(window.messages[0] == WM_NCCREATE || window.messages[0] == WM_GETMINMAXINFO)
        << "the first message already reaches the object";
    EXPECT_TRUE(window.boundAtNcCreate) << "the handle is known at WM_NCCREATE";
    size_t ncCreate = window.IndexOf(WM_NCCREATE), calcSize = window.IndexOf(WM_NCCALCSIZE),
           create = window.IndexOf(WM_CREATE);
    // A missing message would equal size, so WM_CREATE must have arrived for the order checks
    // below to mean anything.
    ASSERT_LT(create, window.messages.size());
    EXPECT_LT(ncCreate, calcSize);
    EXPECT_LT(calcSize, create);
    EXPECT_EQ(window.steps, (std::vector<std::string>{"OnNcCreate", "OnCreate", "OnCreated"}));
    EXPECT_EQ(window.titleAtCreate, "Essai");
    // cx comes from the RECT: 360 minus 60 is 300.
    EXPECT_EQ(window.widthAtCreate, 300);

    // The band asked for at the first WM_NCCALCSIZE is there without any later frame change.
    RECT outer = window.WindowRect(), inner = window.ClientRect();
    // The window keeps its 200-pixel height, while the client area loses kStrip at the top (200
    // minus 24 is 176) and keeps the full 300 width, as a WS_POPUP has no border.
    EXPECT_EQ(outer.bottom - outer.top, 200);
    EXPECT_EQ(inner.bottom, 200 - kStrip);
    EXPECT_EQ(inner.right, 300);
    POINT origin = {0, 0};
    ClientToScreen(window.m_hWnd, &origin);
    // The client origin lies kStrip below the window's top at 60, so at 84.
    EXPECT_EQ(origin.y, 60 + kStrip);

    // DestroyWindow must clear m_hWnd and run PostNcDestroy exactly once.
    EXPECT_TRUE(window.DestroyWindow());
    EXPECT_EQ(window.m_hWnd, nullptr);
    EXPECT_EQ(std::count(window.steps.begin(), window.steps.end(), "PostNcDestroy"), 1);
}

// Refusing at either hook makes CreateEx fail with no window and no later hooks. The object stays
// reusable: a later CreateEx with both hooks accepting succeeds and binds it.
TEST_F(WindowCreation, AnObjectThatRefusesItsCreationGetsNoWindow) {
    struct Case {
        const char* refusedAt;
        bool ncCreate;
        bool create;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"WM_NCCREATE", false, true, {"OnNcCreate"}},
        {"WM_CREATE", true, false, {"OnNcCreate", "OnCreate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusedAt);
        RecordingWindow window;
        window.acceptNcCreate = c.ncCreate;
        window.acceptCreate = c.create;
        RECT rect = {0, 0, 100, 100};
        EXPECT_FALSE(window.CreateEx(0, kClass, "Refus", WS_POPUP, rect, nullptr, nullptr));
        EXPECT_EQ(window.m_hWnd, nullptr);
        EXPECT_EQ(window.steps, c.steps) << "no OnCreated, and no PostNcDestroy: the creator still owns the object";
        // Searching by class and title confirms that no refused window was left behind.
        EXPECT_EQ(FindWindowA(kClass, "Refus"), nullptr);

        // The same object makes its window once it accepts.
        window.acceptNcCreate = window.acceptCreate = true;
        window.steps.clear();
        // The refused attempt must leave nothing that stops the same object from creating and
        // binding a window.
        ASSERT_TRUE(window.CreateEx(0, kClass, "Accord", WS_POPUP, rect, nullptr, nullptr));
        EXPECT_EQ(CWnd::FromHandle(window.m_hWnd), &window);
        EXPECT_EQ(window.steps, (std::vector<std::string>{"OnNcCreate", "OnCreate", "OnCreated"}));
    }
}

// EDIT's creation messages go to the edit's own procedure, so the object is attached only once
// CreateEx has the handle; the test expects just OnCreated and an empty message log.
TEST_F(WindowCreation, AControlOfAnotherClassIsTakenOverOnceItExists) {
    RecordingWindow parent;
    RECT rect = {0, 0, 300, 200};
    ASSERT_TRUE(parent.CreateEx(0, kClass, "Parent", WS_POPUP, rect, nullptr, nullptr));
    RecordingWindow edit;
    RECT place = {10, 10, 200, 40};
    ASSERT_TRUE(edit.CreateEx(0, "EDIT", "avant", WS_CHILD | WS_VISIBLE, place, parent.m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(100))));
    EXPECT_EQ(CWnd::FromHandle(edit.m_hWnd), &edit);
    EXPECT_EQ(edit.steps, (std::vector<std::string>{"OnCreated"}))
        << "its creation messages went to the control's own procedure";
    EXPECT_TRUE(edit.messages.empty());

    // Its messages pass through the object, and the control still does its own work.
    SetWindowTextA(edit.m_hWnd, "apr\xE8s");
    // After the takeover, WM_SETTEXT passes through the object's WindowProc, and the text read
    // back shows the edit still stored it.
    EXPECT_LT(edit.IndexOf(WM_SETTEXT), edit.messages.size());
    char text[32] = "";
    GetWindowTextA(edit.m_hWnd, text, sizeof text);
    EXPECT_STREQ(text, "apr\xE8s");
}

// A child frame that notes its creation.
class RecordingChild : public CMDIChildWnd {
  public:
    RecordingChild(CDocument* document, std::vector<std::string>* log) : CMDIChildWnd(document), m_log(log) {}
    bool OnCreate(CREATESTRUCTA& create) override {
        // The child's title at creation; the test expects the opened file's name.
        m_log->push_back(std::string("OnCreate ") + create.lpszName);
        return true;
    }
    void OnCreated() override { m_log->push_back("OnCreated"); }

  private:
    std::vector<std::string>* m_log;
};

// For .txt files it makes a LoggingDocument with a RecordingChild as its frame, so opening a file
// logs the child's creation hooks.
class RecordingTemplate : public CDocTemplate {
  public:
    explicit RecordingTemplate(std::vector<std::string>* log)
        : CDocTemplate(".txt", nullptr, [log] { return new LoggingDocument(log); }), m_log(log) {}
    CMDIChildWnd* MakeFrame(CDocument* document) override { return new RecordingChild(document, m_log); }

  private:
    std::vector<std::string>* m_log;
};

// Opening a file must create one MDI child through the template. Its OnCreate sees the file name
// as title and is followed by OnCreated, and the child must be the active one showing the
// document.
TEST_F(FrameworkTest, AChildFrameHandlesItsOwnCreation) {
    app_.AddDocTemplate(new RecordingTemplate(&log_));
    CDocument* document = app_.OpenDocumentFile("C:\\essai\\note.txt");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(log_, (std::vector<std::string>{"OnCreate note.txt", "OnCreated"}));
    ASSERT_EQ(frame_->Children().size(), 1u);
    EXPECT_EQ(frame_->MDIGetActive()->GetDocument(), document);
}

}  // namespace
