// The scripted error window FENERREUR of the environment library under the virtual display: what the shell puts
// in it by name, its detail area, the copied report, and the built-in dialog when the window cannot open.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "FenErreur.h"
#include "ProgramPaths.h"
#include "ResourceTexts.h"
#include "ScreenShot.h"
#include "ScriptedWindowTest.h"
#include "TempFolder.h"
#include "TimerSteps.h"
#include "XError.h"

namespace {

// Here the copied report also begins with this separator, before the message.
const char kSeparator[] = "**********************************************\r\n\r\n";

std::string Clipboard(HWND owner) {
    std::string text = "<none>";
    if (!OpenClipboard(owner))
        return "<not opened>";
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// The standard dialog class, used to find the built-in dialog once the scripted window cannot
// open.
BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    if (strcmp(name, "#32770") == 0)
        *reinterpret_cast<HWND*>(found) = window;
    return TRUE;
}

class ErrorWindowTest : public ScriptedWindowTest {
  protected:
    void SetUp() override {
        ScriptedWindowTest::SetUp();
        // The program file is loaded as data only, so its resource texts can be used without
        // running its code, and it is freed in TearDown.
        texts_ = LoadLibraryExA(QUARVEL_PROGRAM_DIR "\\Quarvel8.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(texts_, nullptr);
        SetResourceModule(texts_);
        // Section 1 has two detail lines. Section 2's first line is empty, and the tests expect
        // that to keep the detail area closed, just as the missing section 3 does.
        ASSERT_TRUE(WriteWholeFile(folder_ / "ZRTEST.ERR", "[1]\r\nMSG1=Premier\r\nMSG2=Second\r\n[2]\r\nMSG1=\r\n"));
        previousProgram_ = CheminProgramme();
        // With the program path in folder_, ZRTEST.ERR is found beside it.
        DefinitCheminProgramme((folder_ / "Quarvel8.exe").c_str());
    }
    void TearDown() override {
        DefinitCheminProgramme(previousProgram_.c_str());
        SetResourceModule(nullptr);
        FreeLibrary(texts_);
    }
    static void Fill(CXError& error, int identifier) {
        error.SetLevel(EL_FATAL);
        error.SetModule("ZRTEST.DLL", "1.0");
        error.SetErrIdentifier(identifier);
        // A function error opens the message with "Vous avez appelé la fonction fOuvre." in place
        // of a line-and-treatment sentence.
        error.SetFunction("fOuvre", 1);
        error.AppendMessage("Fichier absent");
        error.AddDebugInfo("trace interne");
    }
    HMODULE texts_ = nullptr;
    TempFolder folder_;
    std::string previousProgram_;
};

TEST_F(ErrorWindowTest, FilledByNameWithItsDetailAreaOpen) {
    CXError error;
    Fill(error, 1);
    const std::string message = "Vous avez appel\xE9 la fonction fOuvre.\r\nFichier absent\r\n";
    // The steps run while ErrorWindow blocks, and the last one must click OK so the call returns.
    Steps steps({
        [&] {
            ASSERT_TRUE(VmIsOpen("FENERREUR"));
            EXPECT_EQ(std::string(VmGetText("MESSAGEERREUR")), message);
            EXPECT_EQ(std::string(VmGetText("DETAILERREUR")), "Premier\r\nSecond\r\n");
            EXPECT_EQ(std::string(VmGetText("INFODEBUG")), "\r\ntrace interne");
            EXPECT_EQ(std::string(VmGetText("LIBTITRE")), "Quarvel 8");
            // A default of -1 tells a missing script variable apart from a closed area, which
            // reads 0.
            EXPECT_EQ(VmGetVarInt("gbDetail", -1), 1) << "SwapTaille(0) ran: the detail area is open";
            EXPECT_TRUE(IsWindowVisible(VmHandle("DETAILERREUR")));

            // Centred on the work area of its monitor.
            HWND window = VmHandle();
            RECT r, area;
            GetWindowRect(window, &r);
            MONITORINFO monitor = {};
            monitor.cbSize = sizeof monitor;
            GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
            area = monitor.rcWork;
            // Comparing doubled centres avoids halving, and a one-pixel slack covers odd sizes.
            EXPECT_LE(abs((r.left + r.right) - (area.left + area.right)), 1);
            EXPECT_LE(abs((r.top + r.bottom) - (area.top + area.bottom)), 1);

            ClickElement("COPIER");
            EXPECT_EQ(Clipboard(window), std::string(kSeparator) + message + "\r\n\r\n" + kSeparator +
                                             "Informations techniques\r\n\r\n" + error.Dump().Text());
        },
        [&] { SaveScreen("error-window-details.bmp"); },
        [&] {
            // Clicking DETAIL closes the area that opening left open.
            ClickElement("DETAIL");
            EXPECT_EQ(VmGetVarInt("gbDetail", -1), 0);
            EXPECT_FALSE(IsWindowVisible(VmHandle("DETAILERREUR")));
        },
        [&] {
            SaveScreen("error-window-closed.bmp");
            ClickElement("OK");
        },
    });
    ErrorWindow(&error, nullptr);
    EXPECT_TRUE(steps.Finished());
    EXPECT_FALSE(VmIsOpen("FENERREUR"));
}

TEST_F(ErrorWindowTest, WithoutExplanationsTheDetailAreaStaysClosed) {
    // Both an empty first MSG line and a missing section must leave the area closed and empty.
    const int identifiers[] = {2, 3};  // an empty first line; no section at all
    for (int identifier : identifiers) {
        SCOPED_TRACE(identifier);
        CXError error;
        Fill(error, identifier);
        Steps steps({[&] {
            ASSERT_TRUE(VmIsOpen("FENERREUR"));
            EXPECT_EQ(VmGetVarInt("gbDetail", -1), 0);
            EXPECT_FALSE(IsWindowVisible(VmHandle("DETAILERREUR")));
            EXPECT_EQ(std::string(VmGetText("DETAILERREUR")), "");
            ClickElement("OK");
        }});
        ErrorWindow(&error, nullptr);
        EXPECT_TRUE(steps.Finished());
    }
}

// Last of the suite: the engine goes away, so the window cannot open; the built-in dialog shows the error.
TEST_F(ErrorWindowTest, NoScriptedWindowFallsBackToTheDialog) {
    // Unloading the engine makes the scripted window unable to open. This is why the test runs
    // last and reloads the engine at its end.
    ASSERT_EQ(VmUnload(), VM_OK);
    CXError error;
    Fill(error, 1);
    std::string details;
    Steps steps({[&] {
        HWND dialog = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
        ASSERT_NE(dialog, nullptr);
        char text[1024] = "";
        GetDlgItemTextA(dialog, 20025, text, sizeof text);
        // The text is kept and checked after ErrorWindow returns, so the comparison runs outside
        // the step, after the dialog has closed.
        details = text;
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    }});
    ErrorWindow(&error, nullptr);
    EXPECT_TRUE(steps.Finished());
    EXPECT_EQ(details, "Premier\r\nSecond\r\n");
    // The engine back for whatever runs next.
    ASSERT_EQ(VmLoad(QUARVEL_PROGRAM_DIR "\\ZR80VM.DLL", 1, 0), VM_OK);
    ASSERT_EQ(VmOpenLibrary(QUARVEL_PROGRAM_DIR "\\Donnees\\Quarvel.zrl"), VM_OK);
}

}  // namespace
