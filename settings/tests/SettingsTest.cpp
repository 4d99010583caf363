// The settings logic against the tree in memory.
#include <gtest/gtest.h>

#include <string>

#include "CleRegistre.h"
#include "Configuration.h"
#include "ProgramPaths.h"
#include "ScopedSettings.h"
#include "TempFolder.h"
#include "VerifieRegistre.h"
#include "XFileSystem.h"

namespace {

// A fresh tree in memory and an installation in a temporary folder: <folder>\Quarvel\Programmes\Quarvel8.exe.
class SettingsTest : public ::testing::Test {
  protected:
    // root_ is "<temp>\Quarvel\" with a trailing backslash. Install creates its Programmes folder
    // and points the program path at Quarvel8.exe there, and the current user is Paul.
    void SetUp() override {
        root_ = folder_ / "Quarvel" + "\\";
        Install(root_);
        DefinitUtilisateurCourant("Paul");
    }
    void TearDown() override {
        // Runs before the resets, so any key left open by the test's calls fails that test.
        EXPECT_EQ(store_.OpenKeys(), 0u) << "every key opened is closed again";
        // Resets the program path and the current user so later tests do not inherit them.
        DefinitCheminProgramme(nullptr);
        DefinitUtilisateurCourant("");
    }
    void Install(const std::string& root) {
        XCreateDirectoryPath((root + "Programmes").c_str());
        DefinitCheminProgramme((root + "Programmes\\Quarvel8.exe").c_str());
    }
    static std::string Text(const char* name, const char* sub) {
        // "<absent>" survives only when the read fails, because a failed read leaves the buffer as
        // it was.
        char buffer[MAX_PATH + 1] = "<absent>";
        LitChaineCommun(name, buffer, sizeof buffer, sub);
        return buffer;
    }
    static long Number(const char* name, const char* sub = nullptr) {
        // 0xDEADBEEF only fills the variable; a failed read returns -1 whatever it holds.
        DWORD value = 0xDEADBEEF;
        return LitEntierCommun(name, &value, sub) ? static_cast<long>(value) : -1;
    }
    // Whether key path exists below R, without creating it.
    bool Exists(const std::string& path) {
        HKEY key = nullptr;
        // Joins the product root with path; an empty path tests R itself.
        std::string full = std::string(ProductRootPath()) + (path.empty() ? "" : "\\" + path);
        // OpenKey only opens an existing key, so a missing path answers false without being
        // created.
        if (store_.OpenKey(HKEY_CURRENT_USER, full.c_str(), &key) != ERROR_SUCCESS)
            return false;
        store_.CloseKey(key);
        return true;
    }

    ScopedSettings settings_;
    CMemorySettingsStore& store_ = settings_.Store();
    TempFolder folder_;
    std::string root_;
};

TEST_F(SettingsTest, FreshTreeHoldsMarksFoldersAndLists) {
    // On an empty tree, VerifieRegistre writes the version marks, the Folders entries, both
    // library lists and the App Paths entry.
    VerifieRegistre();
    EXPECT_EQ(Number("Version"), 26);
    EXPECT_EQ(Number("VersionFolder"), 1);
    EXPECT_EQ(Number("VersionEnv"), 8);
    EXPECT_EQ(Number("VersionDllList"), 14);
    EXPECT_EQ(Number("VersionNativeDllList"), 3);

    // The resource set in use names a "Programmi" folder that this installation lacks: built-in names throughout.
    EXPECT_EQ(Text("Program", "Folders"), root_ + "Programmes");
    EXPECT_EQ(Text("Data", "Folders"), root_ + "Programmes\\Donnees");
    EXPECT_EQ(Text("Root", "Folders"), root_) << "the root keeps its trailing backslash";
    EXPECT_EQ(Text("Guide", "Folders"), root_ + "Personnel\\Guide");
    EXPECT_EQ(Text("Splash", "Folders"), root_ + "Personnel\\Goodies\\Splash Screen");
    // Every name in kFolderTable must get a value, not only the ones checked by name above.
    for (const FolderEntry& entry : kFolderTable)
        EXPECT_NE(Text(entry.value, "Folders"), "<absent>") << entry.value;

    // For each library in the table, dllNum and libNum both hold the entry's number, and flags and
    // name match the entry.
    for (const DllEntry& entry : kDllList) {
        std::string sub = std::string("DllList\\") + entry.key;
        EXPECT_EQ(Text("name", sub.c_str()), entry.name);
        EXPECT_EQ(Number("dllNum", sub.c_str()), static_cast<long>(entry.number));
        EXPECT_EQ(Number("libNum", sub.c_str()), static_cast<long>(entry.number));
        EXPECT_EQ(Number("flags", sub.c_str()), static_cast<long>(entry.flags));
    }
    // Spot checks with literal values, independent of what the table holds.
    EXPECT_EQ(Number("flags", "DllList\\VM"), 0x21);
    EXPECT_EQ(Number("dllNum", "DllList\\AX"), 368);
    EXPECT_EQ(Text("name", "NativeDllList\\OLEDB"), "ZR80OLDB.DLL");
    EXPECT_EQ(Number("dllNum", "NativeDllList\\DB"), 19);

    // The App Paths key lives under HKEY_LOCAL_MACHINE, and its unnamed value "" holds the full
    // program path.
    HKEY appPath = nullptr;
    ASSERT_EQ(store_.OpenKey(HKEY_LOCAL_MACHINE,
                             "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Quarvel8.exe", &appPath),
              ERROR_SUCCESS);
    char program[MAX_PATH] = "";
    // size goes in as the buffer's capacity and comes back as the stored length.
    DWORD size = sizeof program, type = 0;
    EXPECT_EQ(store_.QueryValue(appPath, "", &type, reinterpret_cast<BYTE*>(program), &size), ERROR_SUCCESS);
    store_.CloseKey(appPath);
    EXPECT_EQ(std::string(program), root_ + "Programmes\\Quarvel8.exe");
}

TEST_F(SettingsTest, TreeVersionMarks) {
    // What the first start writes in the profile is still there at the second.
    VerifieRegistre();
    // A profile value written between two runs must survive the second run while all marks are
    // current.
    EcritEntierProfil("Envir", "Counter", 7);
    VerifieRegistre();
    EcritEntierCommun("NBELTMAXPROJET", 80, "Paul");
    ASSERT_EQ(LitEntierProfil("Envir", "Counter", 0), 7u);

    // A missing mark is only written again.
    {
        CCleRegistre key;
        ASSERT_TRUE(key.OuvreCommun(nullptr));
        ASSERT_EQ(store_.DeleteValue(key.CleCourante(), "Version"), ERROR_SUCCESS);
    }
    VerifieRegistre();
    EXPECT_EQ(Number("Version"), 26);
    EXPECT_EQ(LitEntierProfil("Envir", "Counter", 0), 7u);
    EXPECT_EQ(Number("NBELTMAXPROJET", "Paul"), 80);

    // Another mark wipes all of R, user profiles included.
    EcritEntierCommun("Version", 25);
    VerifieRegistre();
    EXPECT_EQ(Number("Version"), 26);
    EXPECT_EQ(LitEntierProfil("Envir", "Counter", 0), 0u);
    EXPECT_EQ(Number("NBELTMAXPROJET", "Paul"), -1);
    EXPECT_EQ(Number("VersionDllList"), 14) << "the lists are written again";
    // R\Quarvel is marked again after the wipe, so that what this run writes in the profiles survives the next
    // start.
    DWORD productVersion = 0;
    {
        CCleRegistre key;
        // The product key R\Quarvel holds its own Version, 30, distinct from the common mark of
        // 26.
        ASSERT_TRUE(key.OuvreProduit(nullptr));
        EXPECT_TRUE(key.LitEntier("Version", &productVersion));
        EXPECT_EQ(productVersion, 30u);
    }
    // Writes a profile value after the wipe; the next run must keep it because both marks are in
    // place again.
    DefinitUtilisateurCourant("Paul");
    EcritEntierProfil("Envir", "Counter", 1);
    VerifieRegistre();
    EXPECT_EQ(LitEntierProfil("Envir", "Counter", 0), 1u) << "the next start keeps the profile";
    DefinitUtilisateurCourant("");
}

TEST_F(SettingsTest, FolderMarkAndMovedProgram) {
    VerifieRegistre();
    // Adds a folder entry that no table writes, so the check below can see that the folder key was
    // wiped.
    EcritChaineCommun("ZRMsg", "C:\\ailleurs", "Folders");
    {
        CCleRegistre key;
        ASSERT_TRUE(key.OuvreCommun(nullptr));
        store_.DeleteValue(key.CleCourante(), "VersionFolder");
    }
    VerifieRegistre();
    EXPECT_EQ(Number("VersionFolder"), 1);
    EXPECT_EQ(Text("ZRMsg", "Folders"), "<absent>") << "the folder key was wiped";
    EXPECT_EQ(Text("Program", "Folders"), root_ + "Programmes") << "and written again";

    // The program moves: "ChangeReg" = non keeps the folders, without it they follow the program.
    std::string moved = folder_ / "Nouveau" + "\\";
    // Moves the program to "<temp>\Nouveau\Programmes\Quarvel8.exe".
    Install(moved);
    // With ChangeReg "non", the folder entries keep pointing at the old root despite the move.
    EcritChaineCommun("ChangeReg", "non", "Folders");
    VerifieRegistre();
    EXPECT_EQ(Text("Program", "Folders"), root_ + "Programmes");
    // With an empty ChangeReg, the next run rewrites the folders from the program's new place,
    // Root included.
    EcritChaineCommun("ChangeReg", "", "Folders");
    VerifieRegistre();
    EXPECT_EQ(Text("Program", "Folders"), moved + "Programmes");
    EXPECT_EQ(Text("Root", "Folders"), moved);
}

TEST_F(SettingsTest, ChangeRegIsReadWhole) {
    VerifieRegistre();
    const struct {
        const char* changeReg;
        bool keep;
    } cases[] = {
        {"non", true},
        {"Non : les dossiers restent ceux du serveur", true},
        {"oui, a chaque deplacement du programme", false},
        {"", false},
    };
    // Each pass moves the program to a fresh folder, for example "<temp>\Ailleurs1\" on the first
    // pass. Program is then expected to stay at its previous value or to follow the move.
    int move = 0;
    for (const auto& c : cases) {
        std::string before = Text("Program", "Folders");
        // folder_ / name gives the path without a trailing backslash, so one is added to match the
        // Root form.
        std::string moved = folder_ / ("Ailleurs" + std::to_string(++move)) + "\\";
        Install(moved);
        EcritChaineCommun("ChangeReg", c.changeReg, "Folders");
        VerifieRegistre();
        EXPECT_EQ(Text("Program", "Folders"), c.keep ? before : moved + "Programmes") << c.changeReg;
    }
}

// When the resource set's Programmi folder exists under the root, all folder names come from that
// set, down to the project folder.
TEST_F(SettingsTest, TranslatedFolderNames) {
    // The resource set's names are taken when its "Program" folder exists.
    XCreateDirectoryPath((root_ + "Programmi").c_str());
    DefinitCheminProgramme((root_ + "Programmi\\Quarvel8.exe").c_str());
    // EcritRepertoires writes the folder entries directly, without the version checks of
    // VerifieRegistre.
    EcritRepertoires();
    EXPECT_EQ(Text("Program", "Folders"), root_ + "Programmi");
    EXPECT_EQ(Text("Data", "Folders"), root_ + "Programmi\\Dati");
    EXPECT_EQ(Text("Root", "Folders"), root_);
    EXPECT_EQ(Text("Guide", "Folders"), root_ + "Personale\\Guida");
    CXString drive;
    // Only the drive of root_ is kept, for example "C:", because the project folder sits at the
    // drive's top level.
    XSplitPath(root_.c_str(), &drive, nullptr, nullptr, nullptr);
    EXPECT_EQ(Text("Project", "Folders"), std::string(drive.Text()) + "\\I miei progetti");
    std::string project = std::string(drive.Text()) + "\\I miei progetti";
    EXPECT_EQ(XIsDirectory(project.c_str()), 1) << "created";
    // The project folder lies outside the temporary folder, so it is removed here.
    RemoveDirectoryA(project.c_str());
}

TEST_F(SettingsTest, ProjectFolderIsOnTheRootsDrive) {
    // No Programmi folder exists on Q:, so the built-in names are used, and the project folder
    // goes at Q:'s top level.
    DefinitCheminProgramme("Q:\\Programmes\\Quarvel8.exe");
    EcritRepertoires();
    EXPECT_EQ(Text("Project", "Folders"), "Q:\\Mes Projets");
    EXPECT_EQ(XIsDirectory("Q:\\Mes Projets"), 1);
    EXPECT_EQ(Text("Root", "Folders"), "Q:\\");
    EXPECT_EQ(Text("Program", "Folders"), "Q:\\Programmes") << "the translated set has no Q:\\Programmi";
    EXPECT_EQ(Text("Data", "Folders"), "Q:\\Programmes\\Donnees");
}

TEST_F(SettingsTest, DllListWithoutNameIsWrittenAgainKeepingExtraEntries) {
    VerifieRegistre();
    // An entry that no table names, which must survive the rewrite of the list.
    EcritChaineCommun("name", "ZRMAISON.DLL", "DllList\\MAISON");
    {
        CCleRegistre key;
        // OBJ loses its name and flags and COM loses its dllNum. The next run restores both
        // entries from the table and keeps MAISON.
        ASSERT_TRUE(key.OuvreCommun("DllList\\OBJ"));
        store_.DeleteValue(key.CleCourante(), "name");
        store_.DeleteValue(key.CleCourante(), "flags");
    }
    {
        CCleRegistre key;
        ASSERT_TRUE(key.OuvreCommun("DllList\\COM"));
        store_.DeleteValue(key.CleCourante(), "dllNum");
    }
    VerifieRegistre();
    EXPECT_EQ(Text("name", "DllList\\OBJ"), "ZR80OBJ.DLL");
    EXPECT_EQ(Number("flags", "DllList\\OBJ"), 1);
    EXPECT_EQ(Number("dllNum", "DllList\\COM"), 10);
    EXPECT_EQ(Text("name", "DllList\\MAISON"), "ZRMAISON.DLL");
}

TEST_F(SettingsTest, EmptyUserNameKeys) {
    // An empty user name becomes a "(empty)" sub-key in the profile, in a common sub-key and in
    // sections, as the three existence checks show.
    DefinitUtilisateurCourant("");
    EcritEntierProfil("Envir", "Counter", 3);
    EXPECT_TRUE(Exists("Quarvel\\(empty)\\Envir"));
    EcritEntierCommun("SAUVEGARDEAUTO", 0, "");
    EXPECT_TRUE(Exists("Common\\(empty)"));
    CCleRegistre key;
    EXPECT_TRUE(key.OuvreSection(nullptr, "Desktop"));
    key.Ferme();
    EXPECT_TRUE(Exists("Quarvel\\(empty)\\Desktop"));
}

TEST_F(SettingsTest, WrongTypeOrSizeReadsAsMissing) {
    // A text value read as a number counts as missing, and the output keeps its 5.
    EcritChaineCommun("Nombre", "26");
    DWORD number = 5;
    EXPECT_EQ(LitEntierCommun("Nombre", &number), 0);
    EXPECT_EQ(number, 5u);
    {
        CCleRegistre key;
        ASSERT_TRUE(key.OuvreCommun(nullptr));
        // Eight binary bytes are not a DWORD, and neither is a REG_DWORD only two bytes long; both
        // read as missing.
        unsigned char eight[8] = {1, 0, 0, 0, 0, 0, 0, 0};
        key.EcritBinaire("Long", eight, sizeof eight);
        BYTE two[2] = {1, 0};
        store_.SetValue(key.CleCourante(), "Court", REG_DWORD, two, 2);
    }
    EXPECT_EQ(LitEntierCommun("Long", &number), 0);
    EXPECT_EQ(LitEntierCommun("Court", &number), 0);
    EXPECT_EQ(number, 5u);

    EcritEntierCommun("Texte", 12);
    // Buffer of 8 chars: "1234567" plus its terminator fits exactly, while a longer text fails and
    // leaves "avant" in place.
    char text[8] = "avant";
    EXPECT_EQ(LitChaineCommun("Texte", text, sizeof text), 0);
    EXPECT_STREQ(text, "avant");
    EcritChaineCommun("Long", "beaucoup trop long");
    EXPECT_EQ(LitChaineCommun("Long", text, sizeof text), 0);
    EXPECT_STREQ(text, "avant");
    EcritChaineCommun("Juste", "1234567");
    EXPECT_EQ(LitChaineCommun("Juste", text, sizeof text), 1);
    EXPECT_STREQ(text, "1234567");

    // Profile readers fall back to their defaults.
    EcritChaineProfil("Envir", "Config", "");
    char config[50];
    EXPECT_EQ(LitChaineProfil("Envir", "Config", "640-480-100.reg", config, sizeof config), 1);
    EXPECT_STREQ(config, "640-480-100.reg");
    EcritChaineProfil("Envir", "Counter", "pas un nombre");
    EXPECT_EQ(LitEntierProfil("Envir", "Counter", 42), 42u);
}

TEST_F(SettingsTest, SupprimeArbre) {
    // An empty or null sub-key path is refused with 1010 in both cases.
    EXPECT_EQ(SupprimeArbre(HKEY_CURRENT_USER, ""), 1010);
    EXPECT_EQ(SupprimeArbre(HKEY_CURRENT_USER, nullptr), 1010);
    EcritEntierCommun("a", 1, "X\\Y\\Z");
    EcritEntierCommun("b", 2, "X\\W");
    EcritEntierCommun("c", 3, "X");
    ASSERT_TRUE(Exists("Common\\X\\Y\\Z"));
    {
        CCleRegistre key;
        HKEY common = key.OuvreCommun(nullptr);
        ASSERT_TRUE(common);
        // Deleting X takes its sub-keys Y\Z and W with it. A second delete finds nothing and
        // answers ERROR_FILE_NOT_FOUND, while Common itself stays.
        EXPECT_EQ(SupprimeArbre(common, "X"), ERROR_SUCCESS);
        EXPECT_EQ(SupprimeArbre(common, "X"), ERROR_FILE_NOT_FOUND);
    }
    EXPECT_FALSE(Exists("Common\\X"));
    EXPECT_TRUE(Exists("Common"));
}

}  // namespace

namespace {

TEST(SettingsFiles, StartUpTraceKeepsTheLastStep) {
    // A nullptr value removes TRACELANCEMENT, so -1 below means nothing was written since.
    WritePrivateProfileStringA("QUARVEL8", "TRACELANCEMENT", nullptr, "Quarvel.ini");
    DefinitTraceLancement(false);
    TraceLancement(3);
    EXPECT_EQ(GetPrivateProfileIntA("QUARVEL8", "TRACELANCEMENT", -1, "Quarvel.ini"), -1) << "tracing off";
    DefinitTraceLancement(true);
    // While tracing is on, each step overwrites the key, so only the last one, 53, remains.
    TraceLancement(51);
    TraceLancement(53);
    EXPECT_EQ(GetPrivateProfileIntA("QUARVEL8", "TRACELANCEMENT", -1, "Quarvel.ini"), 53);
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof windows);
    // A profile file given without a folder resolves to the Windows folder.
    EXPECT_EQ(XIsFile((std::string(windows) + "\\Quarvel.ini").c_str()), 1) << "a bare name: the Windows folder";
    DefinitTraceLancement(false);
}

TEST(SettingsFiles, EnvironmentFileBesideTheProgram) {
    TempFolder folder;
    DefinitCheminProgramme((folder / "Quarvel8.exe").c_str());
    // LitOptionDllRes answers -1 when Quarvel.env is missing or has no DLLRES in a [Quarvel]
    // section, and otherwise answers its value.
    EXPECT_EQ(LitOptionDllRes(), -1) << "no file";
    struct Case {
        const char* content;
        int expected;
    } cases[] = {{"[Quarvel]\r\nDLLRES=1\r\n", 1}, {"[Quarvel]\r\nDLLRES=0\r\n", 0}, {"[Autre]\r\nDLLRES=1\r\n", -1}};
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteWholeFile(folder / "Quarvel.env", c.content));
        EXPECT_EQ(LitOptionDllRes(), c.expected) << c.content;
    }
    DefinitCheminProgramme(nullptr);
}

}  // namespace
