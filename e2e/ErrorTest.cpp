// Errors as a user meets them in the running shell: a script compiles a copy of the sample project that holds a
// line the project format does not know; the error window shows the project component's explanation from its .err
// file, its detail area opens and closes, and Copy puts the exact report on the clipboard.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "Driver.h"
#include "ResourceTexts.h"
#include "ScreenShot.h"
#include "TempFolder.h"
#include "XError.h"

namespace {

const char kProgram[] = QUARVEL_PROGRAM_DIR "\\Quarvel8.exe";
const char kSeparator[] = "**********************************************\r\n\r\n";

std::string Text(HWND control) {
    int length = static_cast<int>(SendMessageA(control, WM_GETTEXTLENGTH, 0, 0));
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::string Clipboard() {
    HWND owner = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    std::string text = "<none>";
    if (OpenClipboard(owner)) {
        if (HANDLE data = GetClipboardData(CF_TEXT)) {
            text = static_cast<const char*>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
    } else {
        text = "<not opened>";
    }
    DestroyWindow(owner);
    return text;
}

class ErrorWindow : public ::testing::Test {
  protected:
    void SetUp() override { CleanSettings(QUARVEL_PROGRAM_DIR); }
    void TearDown() override {
        Release(shell_);
        CleanSettings(QUARVEL_PROGRAM_DIR);
    }
    DrivenProgram shell_;
    TempFolder folder_;
};

TEST_F(ErrorWindow, ACompileErrorOfTheProjectShowsItsExplanationAndCopiesItsReport) {
    // The sample project, with its fourth line mistyped.
    ASSERT_TRUE(WriteWholeFile(folder_ / "FEN_ACCUEIL.ZRW",
                               ReadWholeFile(QUARVEL_PROGRAM_DIR "\\Donnees\\Demo\\FEN_ACCUEIL.ZRW")));
    ASSERT_TRUE(WriteWholeFile(folder_ / "Demo.zrp",
                               "ZRP 1\r\nNom=Demo\r\nElement=FEN_ACCUEIL.ZRW\r\nElemnt=FEN_CLIENT.ZRW\r\n"));

    ASSERT_TRUE(StartProgram(kProgram, "/NOGPW /NOSPLASH", shell_));
    DWORD process = shell_.process.dwProcessId;
    HWND main = WaitForClass(process, "Quarvel 8", 60000);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(main) && IsWindowVisible(main); }));

    // The script goes to the shell as another program sends it; the shell answers once the error is closed.
    std::string script =
        "#SCRIPT('ZRPRJ','','','')\r\nOuvreProjet('" + folder_ / "Demo.zrp" + "')\r\nCompileProjet()\r\n";
    std::thread sender([&] {
        COPYDATASTRUCT data = {0x10000001, static_cast<DWORD>(script.size() + 1), const_cast<char*>(script.c_str())};
        SendMessageA(main, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    });

    HWND window = WaitForWindow(process, "Erreur", 30000);
    EXPECT_NE(window, nullptr);
    if (window) {
        const std::string message =
            "Erreur \xE0 la ligne 4 du traitement Demo.zrp.\r\n"
            "Vous avez appel\xE9 la fonction CompileProjet.\r\n"
            "Ligne inconnue dans le projet : Elemnt=FEN_CLIENT.ZRW\r\n";
        EXPECT_EQ(Text(FindElement(window, "MESSAGEERREUR")), message);
        EXPECT_EQ(Text(FindElement(window, "LIBTITRE")), "Quarvel 8");
        std::string details = Text(FindElement(window, "DETAILERREUR"));
        EXPECT_EQ(details.rfind("Le fichier projet contient une ligne que la compilation ne reconna\xEEt pas.\r\n", 0),
                  0u)
            << details;
        EXPECT_TRUE(IsWindowVisible(FindElement(window, "DETAILERREUR"))) << "the module explains: details open";
        Sleep(300);
        SaveScreen("e2e-error-window-details.bmp");

        // The report as the shell's error record prints it, built here from what the component records.
        HMODULE texts = LoadLibraryExA(kProgram, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(texts, nullptr);
        SetResourceModule(texts);
        CXError error;
        error.SetLevel(EL_FATAL);
        error.SetModule("ZRPRJ.DLL", "8.00Kpx");
        error.SetCode(3070103);
        error.SetErrIdentifier(103);
        error.SetFunction("CompileProjet", 1);
        error.SetPlace("Demo.zrp", "Demo.zrp", 4, 0);
        error.AppendMessage("Ligne inconnue dans le projet : Elemnt=FEN_CLIENT.ZRW");
        std::string expected = std::string(kSeparator) + message + "\r\n\r\n" + kSeparator +
                               "Informations techniques\r\n\r\n" + error.Dump().Text();
        SetResourceModule(nullptr);
        FreeLibrary(texts);

        Click(FindElement(window, "COPIER"));
        EXPECT_TRUE(WaitUntil([&] { return Clipboard() == expected; }, 10000)) << Clipboard();

        Click(FindElement(window, "DETAIL"));
        EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(FindElement(window, "DETAILERREUR")); }, 10000));
        Sleep(300);
        SaveScreen("e2e-error-window-closed.bmp");
        Click(FindElement(window, "OK"));
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(window); }));
    }
    sender.join();

    RequestClose(main);
    DWORD exitCode = 1;
    ASSERT_TRUE(WaitForExit(shell_, 30000, exitCode));
    EXPECT_EQ(exitCode, 0u);
}

}  // namespace
