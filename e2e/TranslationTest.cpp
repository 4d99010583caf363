// A selection of a text document translated in the running shell, as a user does it from the Edition menu: through
// ZRGlosa (started by the shell, found by its window, its button pressed) and through an own program given the text
// on its command line; the user's clipboard comes back afterwards.
#include <gtest/gtest.h>

#include <string>

#include "Driver.h"
#include "ScreenShot.h"
#include "TempFolder.h"

namespace {

const char kProgram[] = QUARVEL_PROGRAM_DIR "\\Quarvel8.exe";
const char kFolder[] = "Q:\\Essais traduction";
const UINT kTraduire = 33925;

// The shell painted again after the wait, for a screenshot that shows it.
void Repaint(HWND main) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer);
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer);
    Sleep(400);
}

HWND TextEdit(HWND main) {
    HWND client = FindWindowExA(main, nullptr, "MDIClient", nullptr);
    HWND child = client ? GetWindow(client, GW_CHILD) : nullptr;
    return child ? FindWindowExA(child, nullptr, "Edit", nullptr) : nullptr;
}

std::string Text(HWND edit) {
    char text[256] = "";
    SendMessageA(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

void SetClipboard(const std::string& text) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();
}

std::string Clipboard() {
    std::string text;
    if (OpenClipboard(nullptr)) {
        if (HANDLE data = GetClipboardData(CF_TEXT)) {
            text = static_cast<const char*>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
    }
    return text;
}

class Translation : public ::testing::Test {
  protected:
    void SetUp() override {
        CleanSettings(QUARVEL_PROGRAM_DIR);
        CreateDirectoryA(kFolder, nullptr);
        path_ = std::string(kFolder) + "\\lettre.txt";
    }
    void TearDown() override {
        Release(shell_);
        if (HWND glosa = FindWindowA("QuarvelObject", nullptr))
            PostMessageA(glosa, WM_CLOSE, 0, 0);
        DeleteFileA(path_.c_str());
        RemoveDirectoryA(kFolder);
        CleanSettings(QUARVEL_PROGRAM_DIR);
    }
    // Opens the text, selects its first line and asks for its translation.
    HWND TranslateFirstLine(const std::string& text, size_t length) {
        WriteWholeFile(path_, text);
        EXPECT_TRUE(StartProgram(kProgram, "/NOGPW /NOSPLASH \"" + path_ + "\"", shell_));
        main_ = WaitForClass(shell_.process.dwProcessId, "Quarvel 8", 60000);
        HWND edit = nullptr;
        EXPECT_TRUE(WaitUntil([&] { return main_ && (edit = TextEdit(main_)) != nullptr && !Text(edit).empty(); }));
        if (!edit)
            return nullptr;
        SendMessageA(edit, EM_SETSEL, 0, static_cast<LPARAM>(length));
        PostMessageA(main_, WM_COMMAND, kTraduire, 0);
        return edit;
    }
    std::string path_;
    DrivenProgram shell_;
    HWND main_ = nullptr;
};

TEST_F(Translation, SelectionThroughGlosa) {
    WriteRegistryNumber("Common", "TraductionType", 4);
    SetClipboard("mon presse-papiers");
    HWND edit = TranslateFirstLine("Bonjour le client, votre facture.\r\nfin\r\n", 33);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return Text(edit) == "Hello the customer, your invoice.\r\nfin\r\n"; }, 40000))
        << Text(edit);
    EXPECT_NE(FindWindowA("QuarvelObject", nullptr), nullptr) << "the shell started ZRGlosa";
    EXPECT_TRUE(WaitUntil([&] { return Clipboard() == "mon presse-papiers"; })) << Clipboard();
    // The user back in the shell: the translated text in place.
    SetForegroundWindow(main_);
    Repaint(main_);
    SaveScreen("e2e-traduction-glosa.bmp");
    RequestClose(main_);
    HWND question = WaitForClass(shell_.process.dwProcessId, "#32770", 20000);
    if (question)
        PostMessageA(question, WM_COMMAND, IDNO, 0);
    DWORD exitCode = 1;
    EXPECT_TRUE(WaitForExit(shell_, 30000, exitCode));
}

// The own program gets the text as one argument: blanks and quotes arrive whole.
TEST_F(Translation, SelectionThroughAnOwnProgramOnItsCommandLine) {
    WriteRegistryNumber("Common", "TraductionType", 2);
    WriteRegistryText("Common", "TraductionPerso", QUARVEL_PROGRAM_DIR "\\TradLigne.exe");
    WriteRegistryNumber("Common", "TraductionOptPerso", 2 | (1 << 8));
    HWND edit = TranslateFirstLine("le \"client\" de Paris\r\n", 20);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return Text(edit) == "the \"customer\" of Paris\r\n"; }, 40000)) << Text(edit);
    RequestClose(main_);
    HWND question = WaitForClass(shell_.process.dwProcessId, "#32770", 20000);
    if (question)
        PostMessageA(question, WM_COMMAND, IDNO, 0);
    DWORD exitCode = 1;
    EXPECT_TRUE(WaitForExit(shell_, 30000, exitCode));
}

}  // namespace
