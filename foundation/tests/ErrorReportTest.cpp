// The texts of the error report: the message for the user, the copied reports, the .err file of the module and the
// texts of its actions, in the program's own string table.
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "ErrorReport.h"
#include "ResourceTexts.h"
#include "XError.h"

namespace {

// Each test runs with the program's executable mapped as data, so its string table is the one the
// report texts are loaded from.
class ErrorReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // LOAD_LIBRARY_AS_DATAFILE maps only the resources and runs none of the executable's code.
        program_ = LoadLibraryExA(QUARVEL_PROGRAM_DIR "\\Quarvel8.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(program_, nullptr);
        SetResourceModule(program_);
    }
    void TearDown() override {
        // The resource module is cleared before the library is freed, so later text lookups do not
        // use a handle that is no longer mapped.
        SetResourceModule(nullptr);
        FreeLibrary(program_);
    }
    HMODULE program_ = nullptr;
};

// Each row is one shape of user message. Each optional piece is set on the error only when its
// field is non-null: the block with its line, the function called, and the system message.
struct MessageCase {
    const char* name;
    const char* block;  // code block, or null
    unsigned line;
    const char* function;  // function called, or null
    const char* message;
    // Zero stands for no code, so the system message is shown without a number in parentheses, as
    // the last row checks.
    DWORD systemCode;
    const char* systemMessage;  // set by hand after the code, or null
    const char* expected;
};

TEST_F(ErrorReportTest, UserMessage) {
    const MessageCase cases[] = {
        {"the message alone", nullptr, 0, nullptr, "Fichier introuvable", 0, nullptr, "Fichier introuvable\r\n"},
        {"no message at all still ends its line", nullptr, 0, nullptr, "", 0, nullptr, "\r\n"},
        {"a block without line number", "Initialisation de FEN", 0xFFFF, nullptr, "M", 0, nullptr,
         "Erreur dans le traitement Initialisation de FEN.\r\nM\r\n"},
        {"a block and its line", "Clic sur BOUTON", 12, nullptr, "M", 0, nullptr,
         "Erreur \xE0 la ligne 12 du traitement Clic sur BOUTON.\r\nM\r\n"},
        {"line 0 is a line", "B", 0, nullptr, "M", 0, nullptr, "Erreur \xE0 la ligne 0 du traitement B.\r\nM\r\n"},
        {"the function called", nullptr, 0, "fOuvre", "M", 0, nullptr,
         "Vous avez appel\xE9 la fonction fOuvre.\r\nM\r\n"},
        {"block, function, message", "B", 3, "fOuvre", "M", 0, nullptr,
         "Erreur \xE0 la ligne 3 du traitement B.\r\nVous avez appel\xE9 la fonction fOuvre.\r\nM\r\n"},
        {"a system message with its code", nullptr, 0, nullptr, "M", 5, "Acc\xE8s refus\xE9.",
         "M\r\n\r\nD\xE9tail de l'erreur syst\xE8me :\r\n\r\nAcc\xE8s refus\xE9. (5)\r\n"},
        {"a system message without code", nullptr, 0, nullptr, "M", 0, "Panne",
         "M\r\n\r\nD\xE9tail de l'erreur syst\xE8me :\r\n\r\nPanne\r\n"},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        CXError error;
        if (c.block)
            error.SetPlace(c.block, c.block, c.line, 1);
        if (c.function)
            error.SetFunction(c.function, 1);
        error.AppendMessage(c.message);
        // The system fields are written straight onto the error; strdup gives it a heap copy of
        // the text rather than the row's literal.
        if (c.systemMessage) {
            error.systemCode = static_cast<int32_t>(c.systemCode);
            error.systemMessage = strdup(c.systemMessage);
        }
        EXPECT_EQ(std::string(BuildUserMessage(error).Text()), c.expected);
    }
}

// BuildReport puts two empty lines, the separator and the heading after the message, then the
// error's Dump. The window variant starts with one more separator before all of it.
TEST_F(ErrorReportTest, ReportsOfTheDialogAndOfTheWindow) {
    CXError error(3060001u, "ZRPRJ.DLL");
    std::string dump = error.Dump().Text();
    const std::string separator = "**********************************************\r\n\r\n";
    // The separator constant is checked first, so a change to it fails here rather than inside the
    // longer comparisons below.
    ASSERT_EQ(std::string(kSeparateurRapport), separator);
    EXPECT_EQ(std::string(BuildReport("Message\r\n", error).Text()),
              "Message\r\n\r\n\r\n" + separator + "Informations techniques\r\n\r\n" + dump);
    EXPECT_EQ(std::string(BuildWindowReport("Message\r\n", error).Text()),
              separator + "Message\r\n\r\n\r\n" + separator + "Informations techniques\r\n\r\n" + dump);
}

// The textNumber of each entry chooses the sentence and insert is placed in it: 28392 and 28800
// give the two help sentences, and 28393 the launch. The target never appears in the shown text.
TEST_F(ErrorReportTest, ActionTexts) {
    const struct {
        XErrAction action;
        const char* expected;
    } cases[] = {
        {{ERR_ACTION_AIDE, 28392, CXString("HOuvre"), CXString("HOuvre")},
         "Consulter l'aide en ligne sur la fonction HOuvre"},
        {{ERR_ACTION_AIDE, 28800, CXString("\"Les fen\xEAtres\""), CXString("Les fen\xEAtres")},
         "Consulter l'aide en ligne sur \"Les fen\xEAtres\""},
        {{ERR_ACTION_LANCE, 28393, CXString("Notes"), CXString("notepad.exe")}, "Lancer Notes"},
        // A label with a percent sign is shown as it is.
        {{ERR_ACTION_LANCE, 28393, CXString("100%"), CXString("x.exe")}, "Lancer 100%"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(TexteAction(c.action).Text(), c.expected);
}

// A folder of its own in the temporary folder, removed afterwards.
class ErrFileTest : public ErrorReportTest {
  protected:
    // Two fixed folders under the temporary path stand for the program folder and the fallback
    // folder.
    void SetUp() override {
        ErrorReportTest::SetUp();
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        first_ = std::string(temp) + "quarvel-err-a";
        second_ = std::string(temp) + "quarvel-err-b";
        CreateDirectoryA(first_.c_str(), nullptr);
        CreateDirectoryA(second_.c_str(), nullptr);
    }
    void TearDown() override {
        // Only ZRPRJ.ERR is deleted, and RemoveDirectoryA removes only empty folders, so a test
        // that leaves any other file behind leaves its folder too.
        for (const std::string& folder : {first_, second_}) {
            DeleteFileA((folder + "\\ZRPRJ.ERR").c_str());
            RemoveDirectoryA(folder.c_str());
        }
        ErrorReportTest::TearDown();
    }
    // Binary mode writes the CRLF of the text unchanged, where text mode would turn each LF into
    // another CRLF.
    static void Write(const std::string& path, const char* text) {
        FILE* file = fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        fputs(text, file);
        fclose(file);
    }
    std::string first_, second_;
};

// FichierErrErreur keeps only the file name of the module path and looks in the first folder, then
// in the second. When neither holds the file, it still returns the first folder's path.
TEST_F(ErrFileTest, TheProgramFolderFirstThenTheFallback) {
    CXError error;
    error.SetModule("C:\\ailleurs\\ZRPRJ.DLL", "8.00");
    error.SetErrIdentifier(40);
    // Neither file: the program folder's name, which reads as nothing.
    CXString path = FichierErrErreur(error, first_.c_str(), second_.c_str());
    EXPECT_EQ(std::string(path.Text()), first_ + "\\ZRPRJ.ERR");
    XErrSection section;
    // A file that does not exist reads as 0 and leaves the section without lines.
    EXPECT_EQ(LitFichierErr(path.Text(), 40, section), 0);
    EXPECT_TRUE(section.lines.empty());

    Write(second_ + "\\ZRPRJ.ERR", "[40]\r\nMSG1=De secours\r\n");
    path = FichierErrErreur(error, first_.c_str(), second_.c_str());
    EXPECT_EQ(std::string(path.Text()), second_ + "\\ZRPRJ.ERR");
    // Without a fallback folder the first folder's path comes back, even though only the fallback
    // holds the file.
    EXPECT_EQ(FichierErrErreur(error, first_.c_str(), nullptr).Text(), first_ + "\\ZRPRJ.ERR");
    ASSERT_EQ(LitFichierErr(path.Text(), 40, section), 1);
    EXPECT_STREQ(LignesDetail(section).Text(), "De secours\r\n");

    // Once the program folder has its own file, it wins over the fallback; LignesDetail ends each
    // line with CRLF.
    Write(first_ + "\\ZRPRJ.ERR", "[40]\r\nMSG1=Premier\r\nMSG2=Second\r\n");
    path = FichierErrErreur(error, first_.c_str(), second_.c_str());
    ASSERT_EQ(LitFichierErr(path.Text(), 40, section), 1);
    EXPECT_STREQ(LignesDetail(section).Text(), "Premier\r\nSecond\r\n");
}

TEST_F(ErrorReportTest, ClipboardHoldsTheTextExactly) {
    // A hidden one-pixel popup serves only as the owner the clipboard calls need.
    HWND owner = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    const char text[] = "Ligne \xE9t\xE9\r\n**\r\n";
    // The text is read back as CF_TEXT and must match byte for byte, accented bytes and CRLF
    // included.
    ASSERT_EQ(CopiePressePapiers(owner, text), 1);
    ASSERT_TRUE(OpenClipboard(owner));
    HANDLE data = GetClipboardData(CF_TEXT);
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), text);
    GlobalUnlock(data);
    CloseClipboard();
    DestroyWindow(owner);
}

// The .err files installed beside the program, as the error windows read them.
TEST_F(ErrorReportTest, TheShippedErrFilesExplainTheirErrors) {
    // lines counts the MSG lines expected. actions holds the sentences TexteAction makes from the
    // entries, in the order they are read.
    const struct {
        const char* file;
        unsigned identifier;
        size_t lines;
        std::vector<std::string> actions;
    } cases[] = {
        {"Quarvel8.ERR", 0, 3,
         {"Consulter l'aide en ligne sur \"Installation de Quarvel\"",
          "Lancer l'explorateur sur le r\xE9pertoire des programmes"}},
        {"ZRPRJ.ERR", 101, 3,
         {"Consulter l'aide en ligne sur la fonction CompileProjet",
          "Consulter l'aide en ligne sur la fonction OuvreProjet", "Lancer le Bloc-notes"}},
        {"ZRPRJ.ERR", 102, 2, {"Consulter l'aide en ligne sur la fonction CompileProjet"}},
        {"ZRPRJ.ERR", 103, 3, {"Consulter l'aide en ligne sur \"Fichier projet\"", "Lancer le Bloc-notes"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.identifier));
        XErrSection section;
        // The shipped files are read from the same program folder as the executable used for the
        // string table.
        ASSERT_EQ(LitFichierErr((std::string(QUARVEL_PROGRAM_DIR) + "\\" + c.file).c_str(), c.identifier, section), 1);
        EXPECT_EQ(section.lines.size(), c.lines);
        std::vector<std::string> actions;
        for (const XErrAction& action : section.actions)
            actions.push_back(TexteAction(action).Text());
        EXPECT_EQ(actions, c.actions);
    }
}

}  // namespace
