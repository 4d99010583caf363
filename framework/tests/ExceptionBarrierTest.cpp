/*
 * Tests that exceptions thrown by window handlers, creation hooks, idle updates and
 * pre-translation are caught and passed to one program-wide reporter, together with the message
 * being handled. They also check that none of these exceptions gets past the caller.
 * ReportCollector swaps in a reporter that records every report for as long as it lives, then
 * restores the previous one, so each test can count what was reported. FailingWindow throws on one
 * chosen message. The tests then check the value SendMessage returns, the text and message of the
 * report, and that the window still works afterwards.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameworkFixture.h"

namespace {

// A private number in the WM_APP range, so it stays clear of system messages; FailingWindow
// answers it by counting.
const UINT WM_ESSAI = WM_APP + 7;

// One call of the reporter: its text, stored empty when the reporter was given null, and the
// message being handled, which the idle test expects to be 0.
struct Report {
    std::string what;
    UINT message;
};

// Collects what the layer reports while it lives, then puts the program's reporter back.
class ReportCollector {
  public:
    ReportCollector() {
        // The replaced reporter is kept for the destructor. The lambda captures this, so the
        // collector has to stay where it was built for as long as it is installed.
        m_before = CWnd::SetExceptionReporter([this](const char* what, UINT message) {
            reports.push_back({what ? what : "", message});
        });
    }
    // Restoring here keeps one case's reporter from reaching the next, also when an ASSERT leaves
    // the test early.
    ~ReportCollector() { CWnd::SetExceptionReporter(m_before); }
    std::vector<Report> reports;

  private:
    CWnd::ExceptionReporter m_before;
};

// A window whose handler fails on one message, with a standard exception or with anything else.
class FailingWindow : public CWnd {
  public:
    // 0 turns failing off for the messages these tests send.
    UINT failOn = 0;
    bool failWithNumber = false;
    bool failCreation = false;
    // Counts the WM_ESSAI messages that reached the handler, and doubles as the answer, so the
    // first one returns 1.
    int handled = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Checked before the WM_ESSAI branch, so a failing WM_ESSAI is neither counted nor
        // answered here; the result then comes from the framework.
        if (message == failOn) {
            if (failWithNumber)
                throw 42;
            throw std::runtime_error("panne du gestionnaire");
        }
        if (message == WM_ESSAI)
            return ++handled;
        // Every other message keeps the base handling, which the text and close checks below rely
        // on.
        return CWnd::WindowProc(message, wParam, lParam);
    }
    bool OnCreate(CREATESTRUCTA&) override {
        if (failCreation)
            throw std::runtime_error("pas de fen\xEAtre");
        return true;
    }
};

// A 200 by 100 popup with no parent, titled with five characters; that length is the
// WM_GETTEXTLENGTH answer the cases expect.
bool MakeWindow(FailingWindow& window) {
    RECT rect = {0, 0, 200, 100};
    return window.CreateEx(0, nullptr, "Essai", WS_POPUP, rect, nullptr, nullptr);
}

TEST(ExceptionBarrier, AFailedHandlerIsReportedAndTheMessageAnswered) {
    struct Case {
        const char* name;
        UINT message;
        bool number;
        LRESULT answer;  // What SendMessage gives back.
        const char* reported;
    };
    // The text-length case expects the default answer of 5 even though the handler threw. The
    // close case expects the window to remain, as checked below. The last case throws an int and
    // expects a fixed text.
    const Case cases[] = {
        {"a message of the program's own", WM_ESSAI, false, 0, "panne du gestionnaire"},
        {"the text's length, answered by the default processing", WM_GETTEXTLENGTH, false, 5, "panne du gestionnaire"},
        {"a close, which leaves the window", WM_CLOSE, false, 0, "panne du gestionnaire"},
        {"something that is not a standard exception", WM_ESSAI, true, 0, "exception of unknown type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new collector and window per case, so each case sees only its own single report.
        ReportCollector collector;
        FailingWindow window;
        ASSERT_TRUE(MakeWindow(window));
        // failOn is set after creation, so the creation messages never throw.
        window.failOn = c.message;
        window.failWithNumber = c.number;
        EXPECT_EQ(SendMessageA(window.m_hWnd, c.message, 0, 0), c.answer);
        // ASSERT rather than EXPECT, so reports[0] is never read from an empty vector.
        ASSERT_EQ(collector.reports.size(), 1u);
        EXPECT_EQ(collector.reports[0].what, c.reported);
        EXPECT_EQ(collector.reports[0].message, c.message);

        // The window goes on working.
        window.failOn = 0;
        // After the failure the handle must still be a window bound to the same object. The
        // program's own message must answer 1, which shows the failing one was not counted, and
        // the default text handling must still work.
        ASSERT_TRUE(IsWindow(window.m_hWnd));
        EXPECT_EQ(CWnd::FromHandle(window.m_hWnd), &window);
        EXPECT_EQ(SendMessageA(window.m_hWnd, WM_ESSAI, 0, 0), 1);
        SetWindowTextA(window.m_hWnd, "Suite");
        char text[16] = "";
        GetWindowTextA(window.m_hWnd, text, sizeof text);
        EXPECT_STREQ(text, "Suite");
        // Still one report: none of the later messages failed.
        EXPECT_EQ(collector.reports.size(), 1u);
    }
}

// A throw in OnCreate counts as a refused creation: CreateEx returns false, m_hWnd stays null and
// the report names WM_CREATE. Once failing is switched off, the same object can create its window.
TEST(ExceptionBarrier, AFailedCreationGivesNoWindow) {
    ReportCollector collector;
    FailingWindow window;
    window.failCreation = true;
    EXPECT_FALSE(MakeWindow(window));
    EXPECT_EQ(window.m_hWnd, nullptr);
    ASSERT_EQ(collector.reports.size(), 1u);
    EXPECT_EQ(collector.reports[0].message, static_cast<UINT>(WM_CREATE));
    EXPECT_EQ(collector.reports[0].what, "pas de fen\xEAtre");
    window.failCreation = false;
    EXPECT_TRUE(MakeWindow(window));
}

TEST(ExceptionBarrier, TheReporterIsThePrograms) {
    // Set once for every window; the one before comes back when replaced.
    std::vector<std::string> first;
    CWnd::ExceptionReporter before =
        CWnd::SetExceptionReporter([&first](const char* what, UINT) { first.push_back(what); });
    // SetExceptionReporter returns the reporter it replaces, so putting back before hands out the
    // lambda just installed, which is then called directly.
    CWnd::ExceptionReporter mine = CWnd::SetExceptionReporter(before);
    ASSERT_TRUE(mine);
    mine("essai", 0);
    EXPECT_EQ(first, std::vector<std::string>{"essai"});

    // A reporter that fails itself lets nothing out either.
    CWnd::ExceptionReporter previous =
        CWnd::SetExceptionReporter([](const char*, UINT) { throw std::runtime_error("rapport"); });
    // With a reporter that throws itself, the failing WM_ESSAI must still return 0 from
    // SendMessage without letting anything through.
    FailingWindow window;
    ASSERT_TRUE(MakeWindow(window));
    window.failOn = WM_ESSAI;
    EXPECT_EQ(SendMessageA(window.m_hWnd, WM_ESSAI, 0, 0), 0);
    // No collector is used in this part, so the reporter in place before is restored by hand.
    CWnd::SetExceptionReporter(previous);
}

// Runs once because it kills its own timer, then posts a quit with code 3, which Run is expected
// to return.
void CALLBACK QuitSoon(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    PostQuitMessage(3);
}

// The ID_APPLICATION update handler throws whenever idle work runs. The loop must still reach the
// quit posted by the timer 100 ms later.
TEST_F(FrameworkTest, TheMessageLoopOutlivesAFailedIdleUpdate) {
    ReportCollector collector;
    frame_->OnUpdate(ID_APPLICATION, [](CCmdUI&) { throw std::runtime_error("mise \xE0 jour"); });
    SetTimer(nullptr, 0, 100, QuitSoon);
    EXPECT_EQ(app_.Run(), 3);
    // Idle updates may run more than once before the quit, so only the first report is checked.
    ASSERT_FALSE(collector.reports.empty());
    EXPECT_EQ(collector.reports[0].what, "mise \xE0 jour");
    EXPECT_EQ(collector.reports[0].message, 0u) << "idle work is outside any message";
}

// An application whose pre-translation fails on one message.
class FailingApp : public CWinApp {
  public:
    // Throws before the base pre-translation for WM_ESSAI alone; every other message goes to the
    // base.
    bool PreTranslateMessage(MSG& message) override {
        if (message.message == WM_ESSAI)
            throw std::runtime_error("pr\xE9traduction");
        return CWinApp::PreTranslateMessage(message);
    }
};

// The posted WM_ESSAI goes through the throwing pre-translation, is reported once with its number,
// and still reaches the window, whose count becomes 1.
TEST(ExceptionBarrier, AFailedPreTranslationStillDeliversTheMessage) {
    ReportCollector collector;
    FailingApp app;
    FailingWindow window;
    ASSERT_TRUE(MakeWindow(window));
    PostMessageA(window.m_hWnd, WM_ESSAI, 0, 0);
    SetTimer(nullptr, 0, 100, QuitSoon);
    EXPECT_EQ(app.Run(), 3);
    EXPECT_EQ(window.handled, 1);
    ASSERT_EQ(collector.reports.size(), 1u);
    EXPECT_EQ(collector.reports[0].message, static_cast<UINT>(WM_ESSAI));
}

}  // namespace
