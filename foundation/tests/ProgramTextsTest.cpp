// Texts of the built program, read from its string table: accents and inserts intact.
#include <gtest/gtest.h>
#include <windows.h>

#include "ResourceTexts.h"
#include "TestTexts.h"
#include "resource.h"

namespace {

// Opens the built program as a data-only module so its string table can be read without running
// it, and installs it as the resource module for each test. TearDown clears that setting before
// freeing the module, so no later lookup uses a freed handle.
class ProgramTexts : public ::testing::Test {
  protected:
    void SetUp() override {
        program_ = LoadLibraryExA(QUARVEL_PROGRAM_DIR "\\Quarvel8.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(program_, nullptr) << "error " << GetLastError();
        SetResourceModule(program_);
    }
    void TearDown() override {
        SetResourceModule(nullptr);
        if (program_)
            FreeLibrary(program_);
    }
    HMODULE program_ = nullptr;
};

TEST_F(ProgramTexts, AccentsReachTheProgramInWindows1252) {
    CXString text;
    ASSERT_EQ(TexteRessource(IDS_OLE_INIT_ERROR, text), 1);
    EXPECT_STREQ(text.Text(), "Erreur d'initialisation du module OLE du syst\xE8me");
    ASSERT_EQ(TexteRessource(IDS_APP_TITLE, text), 1);
    EXPECT_STREQ(text.Text(), "Quarvel 8");
}

TEST_F(ProgramTexts, FormattedTexts) {
    CXString text;
    // The message formatter writes a line break as CR LF.
    EXPECT_EQ(LoadFormattedText(IDS_PICTURE_SIZE_TIP, text, 640, 480), 28);
    EXPECT_STREQ(text.Text(), "Largeur : 640\r\nHauteur : 480");

    ASSERT_GT(LoadFormattedText(IDS_SCRIPT_LINE_ERROR, text, 12, "Initialisation"), 0);
    EXPECT_STREQ(text.Text(), "Erreur \xE0 la ligne 12 du traitement Initialisation.");

    ASSERT_GT(LoadFormattedText(IDS_DLL_INIT_ERROR, text, "ZRGPW.DLL"), 0);
    EXPECT_STREQ(text.Text(), "Erreur lors de l'initialisation de la DLL ZRGPW.DLL");

    // A missing number returns 0 and empties the string instead of leaving its previous text.
    text.Assign("avant");
    EXPECT_EQ(LoadFormattedText(TEXT_MISSING, text, 1), 0);
    EXPECT_TRUE(text.IsEmpty());
}

// With the program installed as the resource module, UsesResourceLibrary is true, and a number
// present only in the test's own texts is still found through the fallback.
TEST_F(ProgramTexts, ResourceLibraryInUseFallsBackToOwnTexts) {
    EXPECT_TRUE(UsesResourceLibrary());
    CXString text;
    EXPECT_EQ(TexteRessource(TEXT_ONLY_OWN, text), 1);
    EXPECT_STREQ(text.Text(), "texte du programme");
}

}  // namespace
