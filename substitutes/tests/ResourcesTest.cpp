// The English resource set ZRRES.DLL: what it holds, and the shell's choice with and without it beside the program.
#include <gtest/gtest.h>

#include <string>

#include "CleRegistre.h"
#include "Messages.h"
#include "ProgramPaths.h"
#include "ResourceTexts.h"
#include "Ressources.h"
#include "ScopedSettings.h"
#include "TempFolder.h"
#include "resource.h"

namespace {

// Joins the name to the running test program's folder, everything up to and including the last
// backslash: "C:\b\tests.exe" with "ZRRES-EN.DLL" gives "C:\b\ZRRES-EN.DLL"; a path with no
// backslash gives the bare name.
std::string BesideTest(const char* name) {
    char own[MAX_PATH];
    GetModuleFileNameA(nullptr, own, sizeof own);
    std::string path = own;
    return path.substr(0, path.find_last_of('\\') + 1) + name;
}

std::string Text(unsigned number) {
    CXString text;
    TexteRessource(number, text);
    return text.Text();
}

// Returns an empty string when the menu does not load; the menu is destroyed once its label is
// read.
std::string MenuText(HMODULE module, unsigned menuNumber, int position) {
    HMENU menu = LoadMenuA(module, MAKEINTRESOURCEA(menuNumber));
    char text[128] = "";
    if (menu) {
        GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
        DestroyMenu(menu);
    }
    return text;
}

TEST(EnglishResources, HoldsTheShellsNumbersInEnglish) {
    // Loaded as a data file, so only its resources are read and none of its code runs.
    HMODULE library = LoadLibraryExA(BesideTest("ZRRES-EN.DLL").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(library, nullptr);
    char text[64] = "";
    ASSERT_GT(LoadStringA(library, 29000, text, sizeof text), 0);
    EXPECT_STREQ(text, "0") << "the version the shell accepts";
    LoadStringA(library, IDS_LANGUAGE_CODE, text, sizeof text);
    EXPECT_STREQ(text, "0901EN01");
    EXPECT_EQ(MenuText(library, IDR_MENU_FILE, 0), "&File");
    EXPECT_EQ(MenuText(library, IDR_MAINFRAME, 0), "FICHIER") << "placeholders keep their names";
    EXPECT_NE(FindResourceA(library, MAKEINTRESOURCEA(IDB_SPLASH), MAKEINTRESOURCEA(2)), nullptr);
    FreeLibrary(library);
}

// Each test gets its own settings store and a fresh temporary folder that stands as the program's
// folder. Every message box is answered with IDOK so that no choice waits for a user, and TearDown
// resets the resources, handler and program path for the next test.
class ResourceChoice : public ::testing::Test {
  protected:
    void SetUp() override {
        SetMessageHandler([](const char*, const char*, UINT) { return IDOK; });
        DefinitCheminProgramme((folder_ / "Quarvel8.exe").c_str());
    }
    void TearDown() override {
        LibereRessources();
        SetResourceModule(nullptr);
        SetMessageHandler(nullptr);
        DefinitCheminProgramme(nullptr);
    }
    ScopedSettings settings_;
    CMemorySettingsStore& store_ = settings_.Store();
    TempFolder folder_;
};

TEST_F(ResourceChoice, AFirstStartWithTheLibraryIsEnglish) {
    // Named ZRRES.DLL beside the program path given in SetUp, which is where the choice looks for
    // it.
    ASSERT_TRUE(CopyFileA(BesideTest("ZRRES-EN.DLL").c_str(), (folder_ / "ZRRES.DLL").c_str(), FALSE));
    ChoisitRessources(false);
    EXPECT_TRUE(UsesResourceLibrary());
    EXPECT_EQ(Text(IDS_LOADING_COMPONENTS), "Loading the components");
    EXPECT_EQ(LanguageCode(), "EN");
    EXPECT_EQ(EditionNumber(), 1);
    DWORD langue = 0;
    ASSERT_TRUE(LitEntierCommun("LANGUE", &langue));
    // A first start records the chosen language in the shared settings under LANGUE.
    EXPECT_EQ(langue, 9u);
}

TEST_F(ResourceChoice, TheInstalledTreeIsFrench) {
    // The temporary folder is empty here, so the built-in French texts stay.
    ChoisitRessources(false);
    EXPECT_FALSE(UsesResourceLibrary());
    EXPECT_EQ(Text(IDS_LOADING_COMPONENTS), "Chargement des composantes");
    EXPECT_EQ(LanguageCode(), "FR");
    // The program folder of the build holds no resource library.
    EXPECT_EQ(GetFileAttributesA(BesideTest("..\\Quarvel\\Programmes\\ZRRES.DLL").c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
