// The shell as a user starts it: its main window appears with its title, and closing it ends the process with 0.
#include <gtest/gtest.h>

#include "Driver.h"

namespace {

const char kProgram[] = QUARVEL_PROGRAM_DIR "\\Quarvel8.exe";

TEST(ShellStart, ShowsMainWindowAndExitsCleanlyOnClose) {
    DrivenProgram shell;
    ASSERT_TRUE(StartProgram(kProgram, "", shell)) << "error " << GetLastError();
    HWND window = WaitForWindow(shell.process.dwProcessId, "Quarvel 8", 60000);
    ASSERT_NE(window, nullptr) << "the main window did not appear";
    EXPECT_TRUE(IsWindowVisible(window));
    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    EXPECT_STREQ(className, "ORVANE");

    RequestClose(window);
    DWORD exitCode = 12345;
    EXPECT_TRUE(WaitForExit(shell, 30000, exitCode)) << "the shell did not end after its window was closed";
    EXPECT_EQ(exitCode, 0u);
    Release(shell);
}

}  // namespace
