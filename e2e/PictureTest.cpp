// A picture inserted into a text in the running shell, as a user does it from the Edition menu: the shell's picture
// dialog opens over the text with its preview panel, and the path of the file chosen goes into the text.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "Driver.h"
#include "ScreenShot.h"
#include "TempFolder.h"

namespace {

// Starts the shell on a short text in a scratch folder, puts the caret after its text, and posts
// the Edition menu's picture commands to the main window. PictureDialog and Panel find the shell's
// dialog by its title and process, then the child of it that holds controls 17009 and 1001. Each
// test calls OpenText first and Quit last. TearDown removes every file a test can leave, the
// catalogue's copy included.
const char kProgram[] = QUARVEL_PROGRAM_DIR "\\Quarvel8.exe";
const char kFolder[] = "Q:\\Essais images";
const UINT kInsereImage = 33926;
const UINT kInsereImageCatalogue = 33927;

// The edit control of the first MDI child; null as soon as any window on the way is missing.
HWND TextEdit(HWND main) {
    HWND client = FindWindowExA(main, nullptr, "MDIClient", nullptr);
    HWND child = client ? GetWindow(client, GW_CHILD) : nullptr;
    return child ? FindWindowExA(child, nullptr, "Edit", nullptr) : nullptr;
}

// Reads at most 511 characters, so a longer text comes back cut short.
std::string Text(HWND edit) {
    char text[512] = "";
    SendMessageA(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

// The picture dialog of the shell: the open dialog whose panel holds the preview area 17009.
HWND PictureDialog(DWORD process) {
    HWND dialog = nullptr;
    WaitUntil(
        [&] {
            // FindWindowA can return a dialog of any process, so the owner is checked before it
            // counts.
            dialog = FindWindowA("#32770", "Ins\xE9rer une image");
            DWORD owner = 0;
            if (dialog)
                GetWindowThreadProcessId(dialog, &owner);
            return dialog && owner == process;
        },
        30000);
    return dialog;
}

HWND Panel(HWND dialog) {
    // Only the dialog's direct children are looked at, and both controls must sit in the same
    // child.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgItem(child, 17009) && GetDlgItem(child, 1001))
            return child;
    }
    return nullptr;
}

class Pictures : public ::testing::Test {
  protected:
    void SetUp() override {
        CleanSettings(QUARVEL_PROGRAM_DIR);
        CreateDirectoryA(kFolder, nullptr);
        text_ = std::string(kFolder) + "\\notes.txt";
        picture_ = std::string(kFolder) + "\\logo.bmp";
        std::string fixture = IMAGE_FIXTURES "/moitie.bmp";
        // Forward slashes in the fixture path become backslashes before the copy.
        for (char& c : fixture) {
            if (c == '/')
                c = '\\';
        }
        // FALSE lets the copy overwrite a logo.bmp already there.
        ASSERT_TRUE(CopyFileA(fixture.c_str(), picture_.c_str(), FALSE)) << fixture;
        // "Logo : " is seven characters long, which is why OpenText puts the caret at 7.
        WriteWholeFile(text_, "Logo : ");
    }
    void TearDown() override {
        Release(shell_);
        DeleteFileA(text_.c_str());
        DeleteFileA(picture_.c_str());
        DeleteFileA((std::string(kFolder) + "\\soleil.png").c_str());
        RemoveDirectoryA(kFolder);
        CleanSettings(QUARVEL_PROGRAM_DIR);
    }
    HWND OpenText() {
        EXPECT_TRUE(StartProgram(kProgram, "/NOGPW /NOSPLASH \"" + text_ + "\"", shell_));
        main_ = WaitForClass(shell_.process.dwProcessId, "Quarvel 8", 60000);
        HWND edit = nullptr;
        // Waiting for non-empty text makes sure the file is loaded before the caret is placed.
        EXPECT_TRUE(WaitUntil([&] { return main_ && (edit = TextEdit(main_)) != nullptr && !Text(edit).empty(); }));
        if (edit)
            SendMessageA(edit, EM_SETSEL, 7, 7);
        return edit;
    }
    void Quit() {
        RequestClose(main_);
        // A question box on close is answered No; when none comes within 20000 ms, Quit just waits
        // for the exit.
        HWND question = WaitForClass(shell_.process.dwProcessId, "#32770", 20000);
        if (question)
            PostMessageA(question, WM_COMMAND, IDNO, 0);
        DWORD exitCode = 1;
        EXPECT_TRUE(WaitForExit(shell_, 30000, exitCode));
    }
    std::string text_, picture_;
    DrivenProgram shell_;
    HWND main_ = nullptr;
};

TEST_F(Pictures, TheChosenPictureGoesIntoTheText) {
    HWND edit = OpenText();
    ASSERT_NE(edit, nullptr);
    PostMessageA(main_, WM_COMMAND, kInsereImage, 0);
    HWND dialog = PictureDialog(shell_.process.dwProcessId);
    ASSERT_NE(dialog, nullptr);
    HWND panel = nullptr;
    EXPECT_TRUE(WaitUntil([&] { return (panel = Panel(dialog)) != nullptr && IsWindowVisible(dialog); }));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(panel, 17011))) << "the text editor allows the magenta option";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(panel, 17012))) << "no picture previewed yet";
    // Gives the dialog time to draw before the screen is saved.
    Sleep(300);
    SaveScreen("e2e-dialogue-image.bmp");
    // If the dialog has no control 0x47C, control 0x480 is tried instead.
    HWND name = GetDlgItem(dialog, 0x47C);  // the name box
    if (!name)
        name = GetDlgItem(dialog, 0x480);
    ASSERT_NE(name, nullptr);
    // The dialog shows the text's folder: the picture's name alone is enough.
    SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("logo.bmp"));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    // The text must end with the full path of the picture, although only its name was typed.
    EXPECT_TRUE(WaitUntil([&] { return Text(edit) == "Logo : " + picture_; })) << Text(edit);
    Quit();
}

TEST_F(Pictures, CancellingTheDialogLeavesTheTextAlone) {
    HWND edit = OpenText();
    ASSERT_NE(edit, nullptr);
    PostMessageA(main_, WM_COMMAND, kInsereImage, 0);
    HWND dialog = PictureDialog(shell_.process.dwProcessId);
    ASSERT_NE(dialog, nullptr);
    // IDCANCEL is posted, so the dialog closes by itself and the wait below watches for its window
    // to go.
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    EXPECT_EQ(Text(edit), "Logo : ");
    Quit();
}

// The catalogue from the Edition menu: a word typed and searched, the picture found chosen, copied beside the text
// and its path written into the text.
TEST_F(Pictures, APictureOfTheCatalogueGoesBesideTheTextAndIntoIt) {
    HWND edit = OpenText();
    ASSERT_NE(edit, nullptr);
    PostMessageA(main_, WM_COMMAND, kInsereImageCatalogue, 0);
    HWND catalogue = WaitForWindow(shell_.process.dwProcessId, "Catalogue d'images", 30000);
    ASSERT_NE(catalogue, nullptr);
    HWND search = FindElement(catalogue, "SAISIERECHERCHE");
    HWND count = FindElement(catalogue, "LIB_NBRESULTAT");
    ASSERT_NE(search, nullptr);
    ASSERT_NE(count, nullptr);
    // Before any search the count label shows all 37 pictures.
    EXPECT_TRUE(WaitUntil([&] {
        return WindowTitle(count) ==
               "37 images propos\xE9"
               "es";
    })) << "the whole clip-art at first: "
        << WindowTitle(count);
    TypeText(search, "soleil");
    Click(FindElement(catalogue, "RECHERCHER"));
    EXPECT_TRUE(WaitUntil([&] {
        return WindowTitle(count) ==
               "1 images propos\xE9"
               "es";
    })) << WindowTitle(count);
    EXPECT_NE(WindowTitle(FindElement(catalogue, "LIBINFO")).find("soleil"), std::string::npos);
    Screenshot(main_, "e2e-catalogue.bmp");
    Click(FindElement(catalogue, "OK"));
    // The catalogue copies the chosen picture into the text's folder, next to notes.txt.
    const std::string copy = std::string(kFolder) + "\\soleil.png";
    EXPECT_TRUE(WaitUntil([&] { return Text(edit) == "Logo : " + copy; })) << Text(edit);
    // The copy must match the clip-art file byte for byte.
    EXPECT_EQ(ReadWholeFile(copy), ReadWholeFile(QUARVEL_PROGRAM_DIR "\\Donnees\\Clipart\\Meteo\\soleil.png"));
    EXPECT_FALSE(IsWindow(catalogue));
    Quit();
    // The search is kept for the next opening.
    EXPECT_EQ(RegistryText("Quarvel\\(empty)\\CATALOGUECLIPART", "R0"), "soleil");
}

}  // namespace
