// The folder picker is the system's real dialog: the test answers it as a user would.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>

#include "XFileSystem.h"

namespace {

const char kTitle[] = "Choisissez un dossier";

// Waits for the picker of this process and presses one of its buttons.
void AnswerPicker(int button) {
    for (int i = 0; i < 300; ++i) {
        HWND dialog = FindWindowA("#32770", kTitle);
        if (dialog && IsWindowVisible(dialog)) {
            Sleep(300);  // Let the dialog select its initial folder.
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
            return;
        }
        Sleep(100);
    }
}

TEST(BrowseForFolder, CancelReturnsZero) {
    std::thread user(AnswerPicker, IDCANCEL);
    char out[MAX_PATH] = "inchange";
    int result = XBrowseForFolder(out, sizeof out, nullptr, "C:\\windows", nullptr, kTitle, "Dossier :", false);
    user.join();
    EXPECT_EQ(result, 0);
    EXPECT_STREQ(out, "inchange");
}

TEST(BrowseForFolder, OkReturnsTheSelectedFolder) {
    std::thread user(AnswerPicker, IDOK);
    char out[MAX_PATH] = "";
    int result =
        XBrowseForFolder(out, sizeof out, nullptr, "C:\\windows\\system32\\", nullptr, kTitle, "Dossier :", false);
    user.join();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(lstrcmpiA(out, "C:\\windows\\system32"), 0) << out;
}

}  // namespace
