// The settings against the prefix's real registry, and defaults files applied by the system's registry editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CleRegistre.h"
#include "Configuration.h"
#include "ProgramPaths.h"
#include "TempFolder.h"
#include "VerifieRegistre.h"
#include "XFileSystem.h"

namespace {

// Temporary files named by the prefix REG in the temporary directory.
int CountRegTemporaries() {
    // Lists REG*.tmp files in the temporary directory, so a test can compare the count before and
    // after and catch a temporary copy left behind.
    char folder[MAX_PATH + 1];
    XTempDirectory(folder);
    std::string pattern = std::string(folder) + "REG*.tmp";
    int count = 0;
    CXFileFind find;
    for (int found = XFindFirst(pattern.c_str(), &find, 0, 0); found; found = XFindNext(&find))
        ++count;
    XFindClose(&find);
    return count;
}

class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test starts from an empty product tree and a fixed program path. With that path,
        // the test below expects the root to come out as "Q:\".
        SupprimeArbre(HKEY_CURRENT_USER, ProductRootPath());
        DefinitCheminProgramme("Q:\\Programmes\\Quarvel8.exe");
    }
    void TearDown() override {
        // Restores the program path and the current user, so later tests start from the defaults.
        DefinitCheminProgramme(nullptr);
        DefinitUtilisateurCourant("");
    }
};

TEST_F(RegistryTest, VerifieRegistreWritesTheTree) {
    VerifieRegistre();
    DWORD value = 0;
    // 26 and 3 are kTreeVersion and kNativeDllListVersion; changing those constants means changing
    // these expectations.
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
    // Reads straight through the registry API with the full path, bypassing the wrappers, to check
    // both the location and the REG_DWORD type.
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
    // A string takes the place of the DWORD; the read fails and leaves value at 99.
    EcritChaineCommun("Version", "26");
    DWORD value = 99;
    EXPECT_EQ(LitEntierCommun("Version", &value), 0);
    EXPECT_EQ(value, 99u);
}

class DefaultsFileTest : public RegistryTest {
  protected:
    void SetUp() override {
        RegistryTest::SetUp();
        // Points Data at the temporary folder, which is where AppliqueConfiguration is expected to
        // find the defaults file.
        EcritChaineCommun("Data", folder_.Path().c_str(), "Folders");
        ASSERT_TRUE(WriteWholeFile(folder_ / "800-600-100.reg",
                                   "REGEDIT4\r\n\r\n"
                                   "[HKEY_CURRENT_USER\\Software\\Orvane\\Quarvel\\8.0\\Quarvel\\XX\\Essai]\r\n"
                                   "\"Nom\"=\"XX-test\"\r\n"
                                   "\"Qui\"=\"XX\"\r\n"
                                   "\"Nombre\"=dword:00000007\r\n"));
    }
    static std::string Stored(const char* user, const char* name) {
        DefinitUtilisateurCourant(user);
        // The "<absent>" default tells a missing value apart from an empty one. The helper leaves
        // the current user switched.
        char text[64] = "<absent>";
        LitChaineProfil("Essai", name, "<absent>", text, sizeof text);
        return text;
    }
    TempFolder folder_;
};

TEST_F(DefaultsFileTest, UserNameReplacesXX) {
    int before = CountRegTemporaries();
    ASSERT_EQ(AppliqueConfiguration("800-600-100.reg", "Paul"), 1);
    EXPECT_EQ(Stored("Paul", "Nom"), "Paul-test");
    DefinitUtilisateurCourant("Paul");
    EXPECT_EQ(LitEntierProfil("Essai", "Nombre", 0), 7u);
    EXPECT_EQ(CountRegTemporaries(), before) << "the temporary copy is removed";

    ASSERT_EQ(AppliqueConfiguration("800-600-100.reg", "XX"), 1);
    EXPECT_EQ(Stored("XX", "Nom"), "XX-test") << "a user named XX leaves the text alone";
    ASSERT_EQ(AppliqueConfiguration("800-600-100.reg", ""), 1);
    // An empty user name is replaced by "(empty)".
    EXPECT_EQ(Stored("(empty)", "Nom"), "(empty)-test");
}

TEST_F(DefaultsFileTest, FallbackAndMissingFiles) {
    // The result is 0 when neither the named file nor the fallback 640-480-100.reg exists; once
    // the fallback is written, it is applied instead.
    EXPECT_EQ(AppliqueConfiguration("absent.reg", "Paul"), 0) << "neither file exists";
    EXPECT_EQ(AppliqueConfiguration("", "Paul"), 0);
    ASSERT_TRUE(WriteWholeFile(folder_ / "640-480-100.reg",
                               "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Orvane\\Quarvel\\8.0\\Quarvel\\XX\\Essai]"
                               "\r\n\"Nom\"=\"defaut\"\r\n"));
    EXPECT_EQ(AppliqueConfiguration("absent.reg", "Paul"), 1);
    EXPECT_EQ(Stored("Paul", "Nom"), "defaut");
}

// The names of the sub-keys of a key of the current user; empty when the key is missing.
std::vector<std::string> SubKeys(const std::string& path) {
    std::vector<std::string> names;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return names;
    char name[256];
    DWORD size = sizeof name;
    // RegEnumKeyExA writes the name's length into size, so size is reset before each call.
    for (DWORD i = 0; RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++i, size = sizeof name)
        names.push_back(name);
    RegCloseKey(key);
    return names;
}

// A key outside the product's tree that a defaults file must never reach.
class DefaultsFileSentinel : public DefaultsFileTest {
  protected:
    void SetUp() override {
        DefaultsFileTest::SetUp();
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kSentinel, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The 4 bytes are "oui" and its NUL. Intrus is removed so that any later appearance comes
        // from the case under test.
        RegSetValueExA(key, "Garde", 0, REG_SZ, reinterpret_cast<const BYTE*>("oui"), 4);
        RegCloseKey(key);
        SupprimeArbre(HKEY_CURRENT_USER, "Software\\Orvane\\Intrus");
    }
    void TearDown() override {
        SupprimeArbre(HKEY_CURRENT_USER, kSentinel);
        SupprimeArbre(HKEY_CURRENT_USER, "Software\\Orvane\\Intrus");
        DefaultsFileTest::TearDown();
    }
    static bool SentinelKept() {
        char text[8] = "";
        DWORD size = sizeof text;
        return RegGetValueA(HKEY_CURRENT_USER, kSentinel, "Garde", RRF_RT_REG_SZ, nullptr, text, &size) ==
                   ERROR_SUCCESS &&
               std::string(text) == "oui";
    }
    static constexpr const char* kSentinel = "Software\\Orvane\\Sentinelle";
};

TEST_F(DefaultsFileSentinel, UserNamesThatWouldBreakTheFile) {
    const std::string users = std::string(ProductRootPath()) + "\\Quarvel";
    const struct {
        const char* user;
        int result;
        std::vector<std::string> userKeys;  // What the file may create below R\Quarvel.
    } cases[] = {
        // Quote and backslash: escaped in the data, as they are in the key path (a backslash there separates keys
        // as it does for every key of this user).
        {"Jean\"Luc\\Dupont", 1, {"Jean\"Luc"}},
        {"Luc\\", 1, {"Luc"}},
        // A line break or a closing bracket would let the name end the key and write or delete any other.
        {"Marc]\r\n[-HKEY_CURRENT_USER\\Software\\Orvane\\Sentinelle]\r\n[HKEY_CURRENT_USER\\Software\\Orvane\\Intrus",
         -1,
         {}},
        {"Marc\n\"Nom\"=\"intrus\"", -1, {}},
        {"Marc]", -1, {}},
    };
    for (const auto& c : cases) {
        // Clears the users' branch so that SubKeys lists only what this case created.
        SupprimeArbre(HKEY_CURRENT_USER, users.c_str());
        // The names with a line break or a closing bracket must give -1, with the sentinel kept
        // and no Intrus key.
        EXPECT_EQ(AppliqueConfiguration("800-600-100.reg", c.user), c.result) << c.user;
        EXPECT_TRUE(SentinelKept()) << c.user;
        std::vector<std::string> maker = SubKeys("Software\\Orvane");
        EXPECT_EQ(std::count(maker.begin(), maker.end(), "Intrus"), 0) << c.user << ": a key outside was created";
        EXPECT_EQ(SubKeys(users), c.userKeys) << c.user;
        if (c.result == 1) {
            // Values read back equal the raw name, so a quote or a backslash escaped in the data
            // comes back unchanged.
            EXPECT_EQ(Stored(c.user, "Nom"), std::string(c.user) + "-test");
            EXPECT_EQ(Stored(c.user, "Qui"), c.user);
            DefinitUtilisateurCourant(c.user);
            EXPECT_EQ(LitEntierProfil("Essai", "Nombre", 0), 7u) << c.user;
        }
    }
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
    // A second file applied for the same user replaces POS with its own value.
    ASSERT_EQ(AppliqueConfiguration("640-480-100.reg", "Marie"), 1);
    LitChaineProfil("MAINFRAME", "POS", "", text, sizeof text);
    EXPECT_STREQ(text, "10,10,630,470");
}

}  // namespace
