// The automatic save: the worker posts the save command at its period, waits while a modal window is open, and
// the application saves every open document that takes the save command; the answers of message boxes in batch
// mode.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "ApplicationHote.h"
#include "Doc.h"
#include "Frame.h"
#include "Messages.h"
#include "SauvegardeAuto.h"
#include "Wnd.h"

namespace {

// A window that counts the save commands it receives and answers them as the application does.
struct Receiver {
    // This window gets the worker's posted commands.
    HWND window = nullptr;
    CSauvegardeAuto* worker = nullptr;
    // Holds the tick count at which each save command was handled, in arrival order.
    std::vector<DWORD> times;

    // The command is answered the way the application answers it: ApresCommande is told whether
    // the window takes input, and that releases the worker.
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // This is null until the constructor stores `this`, and messages sent while the window is
        // being created go to DefWindowProcA.
        auto* self = reinterpret_cast<Receiver*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self && message == WM_COMMAND && LOWORD(wParam) == CSauvegardeAuto::kCommande) {
            self->times.push_back(GetTickCount());
            // A disabled main window stands for an open modal window, and that switches the worker
            // to its retry period.
            self->worker->ApresCommande(IsWindowEnabled(window) != FALSE);
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    explicit Receiver(CSauvegardeAuto* autosave) : worker(autosave) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "QuarvelAutosaveTest";
        // Each test registers the class again. Later registrations in the process fail, while the
        // first one stays with this same procedure.
        RegisterClassA(&windowClass);
        window = CreateWindowA("QuarvelAutosaveTest", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
        // The pointer is stored after creation, which is why Procedure checks for null.
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~Receiver() { DestroyWindow(window); }

    // Lets the messages run for this long.
    void Pump(DWORD milliseconds) {
        // The unsigned subtraction stays correct even when the tick count wraps around.
        DWORD start = GetTickCount();
        while (GetTickCount() - start < milliseconds) {
            MSG message;
            // The worker posts to this thread's queue, so commands are handled only while Pump
            // runs.
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&message);
            // The short sleep keeps the loop from spinning between messages.
            Sleep(5);
        }
    }
    // The interval is half-open, from `from` up to but not including `to`.
    size_t CountBetween(DWORD from, DWORD to) const {
        size_t count = 0;
        for (DWORD time : times)
            count += time >= from && time < to ? 1 : 0;
        return count;
    }
};

TEST(AutomaticSave, PostsAtItsPeriodAndWaitsWhileAModalWindowIsOpen) {
    CSauvegardeAuto autosave;
    // The retry period is 1500 ms, longer than the 1000 ms quiet check below, so a retry cannot
    // fall inside that check.
    autosave.DefinitPeriodeReprise(1500);  // The minute of the product, shortened.
    Receiver receiver(&autosave);
    ASSERT_TRUE(autosave.Demarre(receiver.window, 60));
    receiver.Pump(700);
    // 700 ms at a 60 ms period allows about 11 saves; 4 is a floor that leaves room for scheduling
    // delays.
    EXPECT_GE(receiver.times.size(), 4u) << "a save every 60 ms";

    // A modal window is open: the next command finds the main window disabled and the retry period takes over.
    EnableWindow(receiver.window, FALSE);
    // Within 200 ms at least one command finds the window disabled, and that keeps 60 ms and sets
    // 1500 ms.
    receiver.Pump(200);
    size_t before = receiver.times.size();
    DWORD switched = GetTickCount();
    EXPECT_EQ(autosave.Periode(), 1500u);
    // 1000 ms is shorter than the 1500 ms retry, so no command can arrive in this interval.
    receiver.Pump(1000);
    EXPECT_EQ(receiver.CountBetween(switched, GetTickCount()), 0u) << "no save while the modal window is open";
    EXPECT_GE(before, 1u);

    // Closed again: the retry comes, saves, and the period of 60 ms is back.
    EnableWindow(receiver.window, TRUE);
    // The retry fires within 1500 ms of the switch, finds the window enabled, and puts the 60 ms
    // period back.
    receiver.Pump(1200);
    EXPECT_EQ(autosave.Periode(), 60u);
    DWORD back = GetTickCount();
    receiver.Pump(600);
    // 600 ms at 60 ms allows about 10 saves, and the test asks for at least 3.
    EXPECT_GE(receiver.CountBetween(back, GetTickCount()), 3u);

    DWORD stopping = GetTickCount();
    autosave.Arrete();
    EXPECT_LT(GetTickCount() - stopping, 5000u);
    EXPECT_FALSE(autosave.EnCours());
    // Pumping for 20 ms drains a command that was posted just before the stop, so it does not
    // count as a late save.
    receiver.Pump(20);  // A command posted before the stop may still wait in the queue.
    size_t after = receiver.times.size();
    receiver.Pump(300);
    EXPECT_EQ(receiver.times.size(), after) << "nothing once stopped";
}

TEST(AutomaticSave, SuspendedInfiniteAndNewPeriod) {
    CSauvegardeAuto autosave;
    Receiver receiver(&autosave);
    // With INFINITE the worker only waits on its event, which matches the option being turned off.
    ASSERT_TRUE(autosave.Demarre(receiver.window, INFINITE));
    receiver.Pump(300);
    EXPECT_TRUE(receiver.times.empty()) << "the option off: never";

    // Setting the event ends the infinite wait, so the 50 ms period applies right away.
    autosave.NouvellePeriode(50);
    receiver.Pump(500);
    EXPECT_GE(receiver.times.size(), 3u) << "a new period takes effect at once";

    autosave.Suspend(true);
    // Pumping first handles a command that may have been posted before the suspension took effect.
    receiver.Pump(100);
    size_t suspended = receiver.times.size();
    receiver.Pump(400);
    EXPECT_EQ(receiver.times.size(), suspended);
    autosave.Suspend(false);
    receiver.Pump(400);
    // Once the suspension is lifted, the next period posts again.
    EXPECT_GT(receiver.times.size(), suspended);
}

// A document that notes the save command (33710); the second of each template does not take it.
class NotedDocument : public CDocument {
  public:
    // `log` is shared by every document of the test; `handles` decides whether the save command
    // counts as taken.
    explicit NotedDocument(std::vector<std::string>* log, bool handles) : m_log(log), m_handles(handles) {}
    bool OnCmdMsg(UINT id, int code, CCmdUI* state) override {
        // Only the command being carried out is noted: CN_COMMAND with no state. Other routing
        // goes to the base class.
        if (id == CSauvegardeAuto::kCommandeEnregistre && code == CN_COMMAND && !state) {
            m_log->push_back(GetTitle());
            // Returning false means the document did not take the command.
            return m_handles;
        }
        return CDocument::OnCmdMsg(id, code, state);
    }
    bool OnOpenDocument(const char* path) override {
        SetPathName(path);
        return true;
    }

  private:
    std::vector<std::string>* m_log;
    bool m_handles;
};

TEST(AutomaticSave, SavesEveryDocumentUntilOneRefusesAndNothingUnderAModalWindow) {
    CApplicationHote host;
    std::vector<std::string> saved;
    std::vector<bool> handles = {true, false, true};
    size_t next = 0;
    for (const char* extension : {".txt", ".zrw"}) {
        // Both templates share one factory sequence. Each new document takes the next answer in
        // `handles`, cycling through it.
        host.AddDocTemplate(new CDocTemplate(extension, nullptr, [&] {
            // a.txt, b.txt and c.txt get true, false and true. `next` is reset before d.zrw, so it
            // gets true.
            bool answer = handles[next++ % handles.size()];
            return new NotedDocument(&saved, answer);
        }));
    }
    CMDIFrameWnd main;
    ASSERT_TRUE(main.Create("Principale", nullptr));
    host.m_pMainWnd = &main;
    auto& templates = host.DocManager().Templates();
    for (const char* path : {"C:\\a.txt", "C:\\b.txt", "C:\\c.txt"})
        ASSERT_NE(templates[0]->OpenDocumentFile(path), nullptr);
    next = 0;
    ASSERT_NE(templates[1]->OpenDocumentFile("C:\\d.zrw"), nullptr);

    // Under INFINITE the worker never posts, so the save is driven directly through
    // SauvegardeAutomatique.
    ASSERT_TRUE(host.SauvegardeAuto().Demarre(main.m_hWnd, INFINITE));
    host.SauvegardeAutomatique();
    // c.txt is never asked because b.txt refused the command, while d.zrw, in the other template,
    // is still saved.
    EXPECT_EQ(saved, (std::vector<std::string>{"a.txt", "b.txt", "d.zrw"}))
        << "a template's documents stop at the first that does not take the command";

    saved.clear();
    // With the main window disabled, the automatic save saves nothing and takes the default retry
    // period.
    EnableWindow(main.m_hWnd, FALSE);
    host.SauvegardeAutomatique();
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(host.SauvegardeAuto().Periode(), static_cast<DWORD>(CSauvegardeAuto::kPeriodeReprise));
    // The worker is stopped before the documents and the window go away, since it posts to that
    // window.
    host.SauvegardeAuto().Arrete();
    host.DocManager().CloseAll();
    host.m_pMainWnd = nullptr;
    DestroyWindow(main.m_hWnd);
}

// A preset that the buttons offer comes back unchanged. Otherwise each button set falls back to
// the answer listed here.
TEST(BatchMessages, AnswerFromThePresetAndTheButtons) {
    const struct {
        UINT buttons;
        int preset;
        int answer;
    } cases[] = {
        {MB_OK, IDCANCEL, IDOK},
        {MB_OKCANCEL, IDCANCEL, IDCANCEL},
        {MB_OKCANCEL, IDNO, IDOK},
        {MB_ABORTRETRYIGNORE, IDRETRY, IDRETRY},
        {MB_ABORTRETRYIGNORE, IDIGNORE, IDIGNORE},
        {MB_ABORTRETRYIGNORE, IDOK, IDABORT},
        {MB_YESNOCANCEL, IDNO, IDNO},
        {MB_YESNOCANCEL, IDCANCEL, IDCANCEL},
        {MB_YESNOCANCEL, IDOK, IDYES},
        {MB_YESNO, IDNO, IDNO},
        {MB_YESNO, IDCANCEL, IDYES},
        {MB_RETRYCANCEL, IDRETRY, IDRETRY},
        {MB_RETRYCANCEL, IDOK, IDCANCEL},
    };
    // The icon flag is added to show that it does not change the answer.
    for (const auto& c : cases)
        EXPECT_EQ(ReponseMessageLot(c.buttons | MB_ICONQUESTION, c.preset), c.answer)
            << "buttons " << c.buttons << ", preset " << c.preset;
}

// A batch log that keeps what the shell appends.
class Journal : public IJournalLot {
  public:
    // Actif returns 1 while the log is active and 0 otherwise.
    int Actif() override { return active ? 1 : 0; }
    void Ajoute(const char* text) override { lines += text; }
    bool active = true;
    std::string lines;
};

TEST(BatchMessages, GoToTheLogAndShowNothing) {
    CApplicationHote host;
    host.DefinitModeLot(true);
    Journal journal;
    host.DefinitJournalLot(&journal);
    // Message boxes in batch mode answer with this preset instead of showing.
    host.DefinitReponseLot(IDNO);
    CApplicationHote::InstalleBoiteMessages();
    // The box is answered from the preset, and its text goes to the log.
    EXPECT_EQ(host.BoiteMessage("Enregistrer ?", nullptr, MB_YESNOCANCEL), IDNO);
    // Boxes shown outside the host go through the same handler. With only OK offered, the preset
    // IDNO gives IDOK.
    EXPECT_EQ(AfficheMessage("Fini", "Quarvel 8", MB_OK), IDOK) << "every message box of the shell goes there";
    journal.active = false;
    // With the log inactive the box is still answered (OK/Cancel with preset IDNO gives IDOK), but
    // nothing is written.
    EXPECT_EQ(host.BoiteMessage("Perdu", nullptr, MB_OKCANCEL), IDOK);
    // Each logged message is written as "+ ", the text, and then a CRLF.
    EXPECT_EQ(journal.lines, "+ Enregistrer ?\r\n+ Fini\r\n");
    host.DefinitJournalLot(nullptr);
    // The message handler is process-wide, so it is cleared to keep other tests from seeing it.
    SetMessageHandler(nullptr);
}

// A window whose handler fails on one message.
class Fautive : public CWnd {
  public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // WM_USER + 7 is 1031, the number the log entry must show.
        if (message == WM_USER + 7)
            throw std::runtime_error("lecture impossible");
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(BatchMessages, AFaultInAWindowHandlerIsToldAndTheWindowGoesOn) {
    CApplicationHote host;
    host.DefinitModeLot(true);
    Journal journal;
    host.DefinitJournalLot(&journal);
    CApplicationHote::InstalleBoiteMessages();
    Fautive window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "Fautive", WS_OVERLAPPED, RECT{0, 0, 50, 50}, nullptr, nullptr));
    SendMessageA(window.m_hWnd, WM_USER + 7, 0, 0);
    EXPECT_NE(journal.lines.find("message 1031"), std::string::npos) << journal.lines;
    EXPECT_NE(journal.lines.find("lecture impossible"), std::string::npos) << journal.lines;
    // Messages after the failure still reach the window.
    EXPECT_TRUE(SendMessageA(window.m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Encore")));
    char text[16] = "";
    GetWindowTextA(window.m_hWnd, text, sizeof text);
    EXPECT_STREQ(text, "Encore") << "the window still works";
    window.DestroyWindow();
    host.DefinitJournalLot(nullptr);
    SetMessageHandler(nullptr);
    // The exception reporter is a static of CWnd and is reset for the tests that follow.
    CWnd::SetExceptionReporter(nullptr);
}

}  // namespace

namespace {

// This counts every call that passes the code check, taken or not. It is never reset, so the test
// below depends on running once per process.
int gOffered = 0;

// A component's keyboard filter: it takes F9 and lets everything else go.
LRESULT CALLBACK TakesF9(int code, WPARAM, LPARAM message) {
    const MSG* offered = reinterpret_cast<const MSG*>(message);
    // Calls with a code other than 253, or with no message, are not counted and take nothing.
    if (code != 253 || !offered)
        return 0;
    ++gOffered;
    // A nonzero return means the filter takes the message, which happens only for a key-down of
    // F9.
    return offered->message == WM_KEYDOWN && offered->wParam == VK_F9;
}

}  // namespace

TEST(KeyboardFilter, OffersEveryKeyboardMessageFirst) {
    CApplicationHote host;
    CMDIFrameWnd main;
    ASSERT_TRUE(main.Create("Principale", nullptr));
    host.m_pMainWnd = &main;
    MSG key = {main.m_hWnd, WM_KEYDOWN, VK_F9, 0, 0, {0, 0}};
    // With no filter installed, the message is not taken.
    EXPECT_FALSE(host.PreTranslateMessage(key)) << "no filter installed";
    host.InstalleFiltreClavier(reinterpret_cast<void*>(TakesF9));
    EXPECT_TRUE(host.PreTranslateMessage(key));
    key.wParam = VK_F8;
    // F8 is offered to the filter but not taken.
    EXPECT_FALSE(host.PreTranslateMessage(key));
    MSG mouse = {main.m_hWnd, WM_LBUTTONDOWN, 0, 0, 0, {0, 0}};
    host.PreTranslateMessage(mouse);
    // The two offers are the F9 and F8 key-downs; the mouse message is never offered.
    EXPECT_EQ(gOffered, 2) << "only keyboard messages are offered";
    host.InstalleFiltreClavier(nullptr);
    host.m_pMainWnd = nullptr;
    DestroyWindow(main.m_hWnd);
}
