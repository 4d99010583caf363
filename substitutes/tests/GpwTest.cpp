// The user-rights library as the shell uses it: rights file, login window, password change.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "ApplicationHote.h"
#include "CleRegistre.h"
#include "GPWSession.h"
#include "MemorySettingsStore.h"

namespace {

// Creates the folder under the temporary path if needed and deletes any rights file left in it, so
// each test starts with none; a folder that already exists is kept.
std::string TempFolder(const char* name) {
    char base[MAX_PATH];
    GetTempPathA(sizeof base, base);
    std::string folder = std::string(base) + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    DeleteFileA((folder + "\\ZRGPW.DRT").c_str());
    return folder;
}

std::string ReadAll(const std::string& path) {
    // Binary mode keeps "\r\n" as written, which the tests search for.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A window of this thread's process with this caption, waited for.
HWND WaitDialog(const char* caption) {
    // Polls for up to 400 × 25 ms, about 10 s. "#32770" is the window class of dialog boxes, and a
    // hidden window does not count.
    for (int i = 0; i < 400; ++i) {
        if (HWND window = FindWindowA("#32770", caption))
            if (IsWindowVisible(window))
                return window;
        Sleep(25);
    }
    return nullptr;
}

void Click(HWND dialog, int id) {
    // SendMessageA to a window of another thread waits until that thread has handled the click.
    SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// Fills the password window as a user would: old password, new one, confirmation. When that brings a message, it
// is closed and the window is filled again with retryOld and a matching confirmation. The window's answer.
int ChangePasswordThroughWindow(CGPWSession& session,
                                const char* old,
                                const char* fresh,
                                const char* confirm,
                                const char* retryOld,
                                bool* sawMessage) {
    // Written by the user thread and read only after join.
    std::atomic<bool> message{false};
    // bChangePasswordEx shows its window on this thread, so a second thread plays the user in the
    // meantime.
    std::thread user([&] {
        HWND dialog = WaitDialog("Changement du mot de passe");
        if (!dialog)
            return;
        SetDlgItemTextA(dialog, 1002, old);
        SetDlgItemTextA(dialog, 1003, fresh);
        SetDlgItemTextA(dialog, 1004, confirm);
        // The message is posted rather than sent, so this thread does not wait while the window's
        // thread shows a refusal.
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        // Either the window closes (accepted) or a message comes (refused), however slow the machine.
        HWND box = nullptr;
        // Waits up to 800 × 25 ms, about 20 s. The loop ends when the window closes, meaning the
        // change was accepted, or when a "Quarvel" box appears, meaning it was refused.
        for (int i = 0; i < 800 && IsWindow(dialog) && !box; ++i, Sleep(25))
            box = FindWindowA("#32770", "Quarvel");
        if (box) {
            message = true;
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            // The window is filled again only after the box is gone.
            while (IsWindow(box))
                Sleep(25);
            SetDlgItemTextA(dialog, 1002, retryOld);
            // The new password field still holds fresh, so the confirmation is set to match it.
            SetDlgItemTextA(dialog, 1004, fresh);
            Click(dialog, IDOK);
        }
    });
    // Returns once the window ends; the join follows, so message is final when it is read.
    int answer = session.bChangePasswordEx(nullptr);
    user.join();
    if (sawMessage)
        *sawMessage = message;
    return answer;
}

class GpwTest : public ::testing::Test {
  protected:
    void SetUp() override { folder_ = TempFolder("gpw-test"); }
    std::string folder_;
};

TEST_F(GpwTest, RightsFileKeepsOnlySaltedHashes) {
    int ok = 0;
    {
        CGPWSession session("ZR80VM.DLL", &ok, nullptr);
        EXPECT_EQ(ok, 1);
        // Before bInitTable no table is known: nobody registers, an absent folder is refused, and
        // the anonymous login passes while nobody is protected.
        EXPECT_EQ(session.bInit("Paul", "mot"), 0) << "no rights file given: nobody registers";
        EXPECT_EQ(session.bInitTable((folder_ + "\\absent").c_str()), 0);
        EXPECT_EQ(session.bInit("", ""), 1) << "anonymous while nobody is protected";
        ASSERT_EQ(session.bInitTable(folder_.c_str()), 1);
        EXPECT_EQ(session.bInit("Paul", "S3cret-Tr\xE9sor"), 1) << "the first user registers";
        EXPECT_STREQ(session.DonneNomUtilisateur(), "Paul");
    }
    // Read after the first session's scope ends. The file must hold no readable password and must
    // start with the header, then Paul's line.
    std::string stored = ReadAll(folder_ + "\\ZRGPW.DRT");
    EXPECT_EQ(stored.find("S3cret"), std::string::npos) << stored;
    EXPECT_EQ(stored.rfind("ZRGPW 1\r\nPaul\t", 0), 0u) << stored;

    CGPWSession session("ZR80VM.DLL", &ok, nullptr);
    ASSERT_EQ(session.bInitTable(folder_.c_str()), 1);
    // Names are matched without case, and the stored spelling is given back, as the PAUL case
    // shows.
    struct Case {
        const char *name, *password;
        int expected;
        const char* user;
    } cases[] = {
        {"Paul", "faux", 0, ""},
        {"Paul", "", 0, ""},
        {"Paul", "S3cret-Tr\xE9so", 0, ""},
        {"Marie", "S3cret-Tr\xE9sor", 0, ""},  // The table has a user: nobody else registers.
        {"PAUL", "S3cret-Tr\xE9sor", 1, "Paul"},
        {"", "", 0, ""},  // Anonymous only with /NOGPW once the file protects someone.
    };
    for (const Case& c : cases) {
        EXPECT_EQ(session.bInit(c.name, c.password), c.expected) << c.name << " / " << c.password;
        if (c.expected) {
            EXPECT_STREQ(session.DonneNomUtilisateur(), c.user);
        }
    }
}

TEST_F(GpwTest, DamagedLinesAreKeptAndIgnored) {
    int ok = 0;
    {
        CGPWSession first("ZR80VM.DLL", &ok, nullptr);
        ASSERT_EQ(first.bInitTable(folder_.c_str()), 1);
        ASSERT_EQ(first.bInit("Paul", "ancien"), 1);
        // Two lines are appended after Paul registered: one that is no entry, and one for Jean
        // with zz in its last two fields.
        std::ofstream out(folder_ + "\\ZRGPW.DRT", std::ios::binary | std::ios::app);
        out << "ligne ab\xEEm\xE9"
               "e\r\nJean\t0\tzz\tzz\r\n";
    }
    CGPWSession session("ZR80VM.DLL", &ok, nullptr);
    ASSERT_EQ(session.bInitTable(folder_.c_str()), 1);
    EXPECT_EQ(session.bInit("Jean", ""), 0) << "a damaged entry is nobody's, and nobody registers over it";
    ASSERT_EQ(session.bInit("Paul", "ancien"), 1);
    // The password change rewrites the file. The checks below require both appended lines to
    // survive as written, and Jean never to get a new entry.
    EXPECT_EQ(ChangePasswordThroughWindow(session, "ancien", "nouveau", "nouveau", "ancien", nullptr), 1);
    std::string stored = ReadAll(folder_ + "\\ZRGPW.DRT");
    EXPECT_NE(stored.find("ligne ab\xEEm\xE9"
                          "e\r\n"),
              std::string::npos)
        << "kept when the file is rewritten";
    EXPECT_NE(stored.find("Jean\t0\tzz\tzz\r\n"), std::string::npos);
    EXPECT_EQ(stored.find("Jean\t2"), std::string::npos);

    // An empty-looking file that only holds damaged lines lets nobody in.
    {
        std::ofstream out(folder_ + "\\ZRGPW.DRT", std::ios::binary | std::ios::trunc);
        out << "ZRGPW 1\r\n\x01\x02 illisible\r\n";
    }
    CGPWSession damaged("ZR80VM.DLL", &ok, nullptr);
    ASSERT_EQ(damaged.bInitTable(folder_.c_str()), 1);
    EXPECT_EQ(damaged.bInit("Intrus", "x"), 0);
}

TEST_F(GpwTest, LoginWindow) {
    int ok = 0;
    CGPWSession session("ZR80VM.DLL", &ok, nullptr);
    ASSERT_EQ(session.bInitTable(folder_.c_str()), 1);
    // Each buffer has room for 20 characters and the NUL.
    char name[21] = "Paul", password[21] = "inchang\xE9";
    EXPECT_EQ(session.eInit(name, password, 1), 0) << "no user known yet";
    // A refused eInit leaves both buffers as they were.
    EXPECT_STREQ(name, "Paul");
    EXPECT_STREQ(password, "inchang\xE9");
    ASSERT_EQ(session.bInit("Paul", "juste"), 1);

    // A wrong password is refused with a message, then the right one logs in.
    std::atomic<bool> sawRefusal{false};
    std::thread user([&] {
        HWND login = WaitDialog("Identification");
        if (!login)
            return;
        char shown[32] = "";
        GetDlgItemTextA(login, 1001, shown, sizeof shown);
        SetDlgItemTextA(login, 1002, "faux");
        PostMessageA(login, WM_COMMAND, IDOK, 0);
        if (HWND refusal = WaitDialog("Quarvel")) {
            sawRefusal = true;
            PostMessageA(refusal, WM_COMMAND, IDOK, 0);
        }
        // Waits until the refusal box is hidden before typing the right password.
        while (IsWindowVisible(FindWindowA("#32770", "Quarvel")))
            Sleep(25);
        SetDlgItemTextA(login, 1002, "juste");
        Click(login, IDOK);
    });
    // Emptied so the next check proves that eInit writes the accepted password back.
    strcpy(password, "");
    EXPECT_EQ(session.eInit(name, password, 2), 1);
    user.join();
    EXPECT_TRUE(sawRefusal);
    EXPECT_STREQ(name, "Paul");
    EXPECT_STREQ(password, "juste");

    std::thread giveUp([] {
        if (HWND login = WaitDialog("Identification"))
            Click(login, IDCANCEL);
    });
    // Cancelling the window gives 2.
    EXPECT_EQ(session.eInit(name, password, 3), 2) << "given up";
    giveUp.join();
}

TEST_F(GpwTest, ChangingThePassword) {
    int ok = 0;
    CGPWSession session("ZR80VM.DLL", &ok, nullptr);
    ASSERT_EQ(session.bInitTable(folder_.c_str()), 1);
    ASSERT_EQ(session.bInit("Paul", "ancien"), 1);
    bool sawMessage = false;
    // The confirmation nouvo differs, so a message appears; the retry keeps ancien with a matching
    // confirmation, and the change succeeds.
    EXPECT_EQ(ChangePasswordThroughWindow(session, "ancien", "nouveau", "nouvo", "ancien", &sawMessage), 1);
    EXPECT_TRUE(sawMessage) << "the confirmation must match";

    CGPWSession again("ZR80VM.DLL", &ok, nullptr);
    ASSERT_EQ(again.bInitTable(folder_.c_str()), 1);
    EXPECT_EQ(again.bInit("Paul", "ancien"), 0);
    EXPECT_EQ(again.bInit("Paul", "nouveau"), 1);
    // faux is refused as the old password; the retry with nouveau then changes the password to
    // autre.
    EXPECT_EQ(ChangePasswordThroughWindow(again, "faux", "autre", "autre", "nouveau", &sawMessage), 1);
    EXPECT_TRUE(sawMessage) << "the old password is checked";

    // The rights settings show the file and its users.
    std::string shownFile;
    LRESULT shownUsers = -1;
    std::thread user([&] {
        if (HWND dialog = WaitDialog("Gestion des droits")) {
            char text[MAX_PATH] = "";
            GetDlgItemTextA(dialog, 1006, text, sizeof text);
            shownFile = text;
            // LB_GETCOUNT gives the number of users shown in list 1005.
            shownUsers = SendDlgItemMessageA(dialog, 1005, LB_GETCOUNT, 0, 0);
            Click(dialog, IDOK);
        }
    });
    EXPECT_EQ(again.bParamGPW(nullptr), 1);
    user.join();
    EXPECT_EQ(shownFile, folder_ + "\\ZRGPW.DRT");
    EXPECT_EQ(shownUsers, 1);
}

TEST_F(GpwTest, PlaceOfTheRightsFileKeptInTheSettings) {
    CMemorySettingsStore store;
    // Settings go to an in-memory store, and the previous store is put back at the end.
    ISettingsStore* previous = SetSettingsStore(&store);
    CApplicationHote host;
    int ok = 0;
    {
        // The host is passed so the session can keep the rights file's place in the settings,
        // which is read back below under EMPLACEMENTGPW.
        CGPWSession session("ZR80VM.DLL", &ok, static_cast<IHote*>(&host));
        ASSERT_EQ(session.bInitTable(folder_.c_str()), 1);
        ASSERT_EQ(session.bInit("Paul", "mot"), 1);
    }
    char location[MAX_PATH] = "";
    LitChaineCommun("EMPLACEMENTGPW", location, sizeof location);
    EXPECT_EQ(std::string(location), folder_ + "\\ZRGPW.DRT");
    {
        // A later start finds the rights file without being told the folder.
        CGPWSession session("ZR80VM.DLL", &ok, static_cast<IHote*>(&host));
        EXPECT_EQ(session.bInit("Paul", "faux"), 0);
        EXPECT_EQ(session.bInit("Paul", "mot"), 1);
    }
    SetSettingsStore(previous);
}

// Run by the next test in a process of its own, started with the shell's /NOGPW switch.
TEST(GpwChild, AnonymousSessionWithNogpw) {
    char folder[MAX_PATH] = "";
    // Without the variable set by the parent this test is skipped, so a normal run passes it.
    if (!GetEnvironmentVariableA("GPW_CHILD_FOLDER", folder, sizeof folder))
        GTEST_SKIP() << "only inside the process started by GpwTest.AnonymousOnlyWithNogpw";
    int ok = 0;
    CGPWSession session("ZR80VM.DLL", &ok, nullptr);
    ASSERT_EQ(session.bInitTable(folder), 1);
    EXPECT_EQ(session.bInit("", ""), 1);
    EXPECT_STREQ(session.DonneNomUtilisateur(), "");
    EXPECT_EQ(session.bInit("Paul", "faux"), 0) << "a named login is still checked";
}

TEST_F(GpwTest, AnonymousOnlyWithNogpw) {
    int ok = 0;
    {
        CGPWSession session("ZR80VM.DLL", &ok, nullptr);
        ASSERT_EQ(session.bInitTable(folder_.c_str()), 1);
        ASSERT_EQ(session.bInit("Paul", "mot"), 1);
        EXPECT_EQ(session.bInit("", ""), 0);
    }
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    // The child runs this same program, filtered to GpwChild, with /NOGPW on its command line.
    std::string command = std::string("\"") + self + "\" --gtest_filter=GpwChild.* /NOGPW";
    // Set just before CreateProcessA so the child inherits it, then removed from this process.
    SetEnvironmentVariableA("GPW_CHILD_FOLDER", folder_.c_str());
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child = {};
    BOOL started = CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child);
    SetEnvironmentVariableA("GPW_CHILD_FOLDER", nullptr);
    ASSERT_TRUE(started);
    // code starts at 1, so a child whose exit code cannot be read still fails; 0 is what a gtest
    // run returns when no test failed.
    DWORD code = 1;
    EXPECT_EQ(WaitForSingleObject(child.hProcess, 60000), WAIT_OBJECT_0);
    GetExitCodeProcess(child.hProcess, &code);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    EXPECT_EQ(code, 0u) << "the anonymous session with /NOGPW";
}

}  // namespace
