// The settings against the prefix's real registry, and defaults files applied by the system's registry editor.
#include <gtest/gtest.h>

#include <string>

#include "CleRegistre.h"
#include "Configuration.h"
#include "ProgramPaths.h"
#include "TempFolder.h"
#include "VerifieRegistre.h"
#include "XFileSystem.h"

namespace {

// Temporary files named by the prefix REG in the temporary directory.
int CountRegTemporaries() {
    char folder[MAX_PATH + 1];
    XTempDirectory(folder);
    std::string pattern = std::string(folder) + "REG*.tmp";
    int count = 0;
    CXFileFind find;
    // Counted before and after an import to show that AppliqueConfiguration deletes its REG
    // temporary.
    for (int found = XFindFirst(pattern.c_str(), &find, 0, 0); found; found = XFindNext(&find))
        ++count;
    XFindClose(&find);
    return count;
}

class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test starts with no product tree under HKEY_CURRENT_USER and a fixed program path.
        // Folder values then derive from that path: "Q:\Programmes\Quarvel8.exe" gives Data
        // "Q:\Programmes\Donnees" and Root "Q:\".
        SupprimeArbre(HKEY_CURRENT_USER, ProductRootPath());
        DefinitCheminProgramme("Q:\\Programmes\\Quarvel8.exe");
    }
    void TearDown() override {
        // Resets the path and the current user so that the next test's profile reads do not see
        // this test's user.
        DefinitCheminProgramme(nullptr);
        DefinitUtilisateurCourant("");
    }
};

TEST_F(RegistryTest, VerifieRegistreWritesTheTree) {
    VerifieRegistre();
    DWORD value = 0;
    EXPECT_TRUE(LitEntierCommun("Version", &value) && value == 26);
    EXPECT_TRUE(LitEntierCommun("VersionNativeDllList", &value) && value == 3);
    char text[MAX_PATH + 1];
    ASSERT_TRUE(LitChaineCommun("Data", text, sizeof text, "Folders"));
    EXPECT_STREQ(text, "Q:\\Programmes\\Donnees");
    ASSERT_TRUE(LitChaineCommun("Root", text, sizeof text, "Folders"));
    EXPECT_STREQ(text, "Q:\\");
    ASSERT_TRUE(LitChaineCommun("name", text, sizeof text, "DllList\\RTF"));
    EXPECT_STREQ(text, "ZR80RTF.DLL");
    HKEY direct = nullptr;
    // The key is opened with RegOpenKeyExA rather than the helpers, which checks the real storage
    // path and the REG_DWORD type.
    ASSERT_EQ(
        RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Orvane\\Quarvel\\8.0\\Common\\DllList\\AX", 0, KEY_READ, &direct),
        ERROR_SUCCESS)
        << "the keys are where other programs look for them";
    DWORD type = 0, size = sizeof value;
    EXPECT_EQ(RegQueryValueExA(direct, "dllNum", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(value, 368u);
    RegCloseKey(direct);

    // A second start finds everything current and changes nothing.
    EcritChaineCommun("name", "ZRMAISON.DLL", "DllList\\MAISON");
    VerifieRegistre();
    EXPECT_TRUE(LitChaineCommun("name", text, sizeof text, "DllList\\MAISON"));
}

TEST_F(RegistryTest, WrongTypeReadsAsMissing) {
    // A string stored where a number is read makes LitEntierCommun answer 0 and leaves the output
    // at 99.
    EcritChaineCommun("Version", "26");
    DWORD value = 99;
    EXPECT_EQ(LitEntierCommun("Version", &value), 0);
    EXPECT_EQ(value, 99u);
}

class DefaultsFileTest : public RegistryTest {
  protected:
    void SetUp() override {
        RegistryTest::SetUp();
        // Points the Data folder at the temporary folder, so AppliqueConfiguration looks for the
        // .reg files there.
        EcritChaineCommun("Data", folder_.Path().c_str(), "Folders");
        // XX appears both in the key path and in the value, so both take the user name.
        ASSERT_TRUE(WriteWholeFile(folder_ / "800-600-100.reg",
                                   "REGEDIT4\r\n\r\n"
                                   "[HKEY_CURRENT_USER\\Software\\Orvane\\Quarvel\\8.0\\Quarvel\\XX\\Essai]\r\n"
                                   "\"Nom\"=\"XX-test\"\r\n"
                                   "\"Nombre\"=dword:00000007\r\n"));
    }
    // Switches the current user before reading, because profile reads go under that user's key;
    // "<absent>" comes back when nothing was stored.
    static std::string Stored(const char* user, const char* name) {
        DefinitUtilisateurCourant(user);
        char text[64] = "<absent>";
        LitChaineProfil("Essai", name, "<absent>", text, sizeof text);
        return text;
    }
    TempFolder folder_;
};

TEST_F(DefaultsFileTest, UserNameReplacesXX) {
    int before = CountRegTemporaries();
    // For Paul, the key becomes ...\Quarvel\Paul\Essai and "XX-test" becomes "Paul-test"; the
    // dword 7 is stored unchanged.
    ASSERT_EQ(AppliqueConfiguration("800-600-100.reg", "Paul"), 1);
    EXPECT_EQ(Stored("Paul", "Nom"), "Paul-test");
    DefinitUtilisateurCourant("Paul");
    EXPECT_EQ(LitEntierProfil("Essai", "Nombre", 0), 7u);
    EXPECT_EQ(CountRegTemporaries(), before) << "the temporary copy is removed";

    // With the user XX the text is left as written, so the values land under the key XX.
    ASSERT_EQ(AppliqueConfiguration("800-600-100.reg", "XX"), 1);
    EXPECT_EQ(Stored("XX", "Nom"), "XX-test") << "a user named XX leaves the text alone";
    ASSERT_EQ(AppliqueConfiguration("800-600-100.reg", ""), 1);
    EXPECT_EQ(Stored("(empty)", "Nom"), "(empty)-test");
}

TEST_F(DefaultsFileTest, FallbackAndMissingFiles) {
    EXPECT_EQ(AppliqueConfiguration("absent.reg", "Paul"), 0) << "neither file exists";
    // An empty name leaves only the folder path, which is not a file, and no fallback exists yet.
    EXPECT_EQ(AppliqueConfiguration("", "Paul"), 0);
    ASSERT_TRUE(WriteWholeFile(folder_ / "640-480-100.reg",
                               "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Orvane\\Quarvel\\8.0\\Quarvel\\XX\\Essai]"
                               "\r\n\"Nom\"=\"defaut\"\r\n"));
    // The missing file falls back to 640-480-100.reg, whose "defaut" holds no XX to replace.
    EXPECT_EQ(AppliqueConfiguration("absent.reg", "Paul"), 1);
    EXPECT_EQ(Stored("Paul", "Nom"), "defaut");
}

TEST_F(RegistryTest, ShippedDefaultsFilesImport) {
    // Without a Data folder in the settings, the program's own folder is searched.
    DefinitCheminProgramme("Q:\\Programmes\\Donnees\\Quarvel8.exe");
    ASSERT_EQ(AppliqueConfiguration("1024-768-110.reg", "Marie"), 1);
    DefinitUtilisateurCourant("Marie");
    char text[64];
    LitChaineProfil("MAINFRAME", "POS", "", text, sizeof text);
    EXPECT_STREQ(text, "10,10,1014,758");
    EXPECT_EQ(LitEntierProfil("Treeview", "VISIBLE", 0), 1u);
    // The second import overwrites POS, so the file applied last decides the value.
    ASSERT_EQ(AppliqueConfiguration("640-480-100.reg", "Marie"), 1);
    LitChaineProfil("MAINFRAME", "POS", "", text, sizeof text);
    EXPECT_STREQ(text, "10,10,630,470");
}

}  // namespace
