// The recent-file lists, the splash window and the free-resources guard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ApplicationHote.h"
#include "CleRegistre.h"
#include "EcranAccueil.h"
#include "Frame.h"
#include "ProgramPaths.h"
#include "ResourceTexts.h"
#include "ScopedSettings.h"
#include "ScreenShot.h"
#include "TempFolder.h"
#include "TexteRecent.h"
#include "resource.h"

namespace {

// Texts of every message that reaches Capture, in order. SetUp empties it, so each test counts
// only its own messages.
std::vector<std::string> gMessages;
// The reply Capture gives to every message. ResourceGuard switches it between IDNO and IDYES to
// steer what VerifieRessources returns.
int gAnswer = IDNO;
// Installed by SetUp as the message handler. It records the text, ignores the caption and style,
// and answers with gAnswer without showing anything.
int Capture(const char* text, const char*, UINT) {
    gMessages.push_back(text);
    return gAnswer;
}

// A document that opens only files that exist.
class FileDocument : public CDocument {
  public:
    // The open succeeds only when XIsFile reports the path as an existing file. A recent entry
    // whose file is gone therefore fails to open, which ChoosingAnEntryOpensIt relies on.
    bool OnOpenDocument(const char* path) override { return XIsFile(path) != 0; }
};

// Gives each test the program path, a per-user registry key, an example folder inside a temporary
// folder, and the capturing message handler. TearDown restores the shared key and clears the
// program path.
class RecentFiles : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Maps the executable as a data file, without running its code, once for the whole suite.
        // Resource texts and bitmaps, such as the splash images and the discouraged-action
        // messages, are then read from it.
        SetResourceModule(LoadLibraryExA(QUARVEL_PROGRAM_DIR "\\Quarvel8.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE));
    }
    void SetUp() override {
        // These settings are made before any CApplicationHote is built in a test, because
        // ChargeListes and the registry writes work under this path and user key.
        DefinitCheminProgramme("Q:\\Programmes\\Quarvel8.exe");
        SetApplicationRegistryKey("Orvane\\Quarvel\\8.0\\Paul");
        // Points the common "Example" folder into the temporary folder; FirstStartExampleProjects
        // creates its example projects there.
        EcritChaineCommun("Example", (folder_ / "Exemples").c_str(), "Folders");
        SetMessageHandler(Capture);
        gMessages.clear();
    }
    // Undoes the global settings made in SetUp, so later suites do not see this user's key or
    // program path.
    void TearDown() override {
        SetMessageHandler(nullptr);
        SetApplicationRegistryKey("Orvane\\Quarvel\\8.0");
        DefinitCheminProgramme(nullptr);
    }
    // Writes a one-byte file in the temporary folder and returns its full path. EXPECT rather than
    // ASSERT lets the test go on and report its later checks.
    std::string MakeFile(const std::string& name) {
        std::string path = folder_ / name;
        EXPECT_TRUE(WriteWholeFile(path, "x"));
        return path;
    }
    // settings_ must stay declared before store_, because store_ is a reference taken from it
    // while the fixture is being constructed.
    ScopedSettings settings_;
    CMemorySettingsStore& store_ = settings_.Store();
    TempFolder folder_;
};

// Paths go to lists by extension regardless of case: .txt to index 0, .WPF to 1 and .zrp to 2. The
// newest path is at position 0, and a repeat that differs only in case replaces the old entry.
TEST_F(RecentFiles, EachPathToItsList) {
    CApplicationHote host;
    host.Recents().ChargeListes();
    const auto& lists = host.Recents().Listes();
    // Three lists are expected, and the indices below assume this order.
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_TRUE(host.Recents().Ajoute("C:\\Projets\\Compta.zrp"));
    EXPECT_TRUE(host.Recents().Ajoute("C:\\Perf\\mesure.WPF"));
    EXPECT_TRUE(host.Recents().Ajoute("C:\\Docs\\lisez.txt"));
    EXPECT_TRUE(host.Recents().Ajoute("C:\\Docs\\autre.txt"));
    // After the four additions, the .zrp and .WPF lists hold one path each and the .txt list holds
    // two.
    EXPECT_EQ(lists[2]->Size(), 1);
    EXPECT_EQ(lists[1]->Size(), 1);
    EXPECT_EQ(lists[0]->Size(), 2);
    EXPECT_EQ((*lists[0])[0], "C:\\Docs\\autre.txt");
    EXPECT_TRUE(host.Recents().Ajoute("C:\\Docs\\LISEZ.TXT"));
    EXPECT_EQ(lists[0]->Size(), 2) << "the same path, in other case, moves to the top";
    EXPECT_EQ((*lists[0])[0], "C:\\Docs\\LISEZ.TXT");
    EXPECT_TRUE(host.Recents().Ajoute("C:\\Projets\\COMPTA.ZRP"));
    EXPECT_EQ(lists[2]->Size(), 1);
    // DonneListe maps a menu command identifier to its list, and 33014 belongs to none.
    // ListeRecentsParCommande gives the same kind of answer through the host.
    EXPECT_EQ(host.Recents().DonneListe(32996), lists[2].get());
    EXPECT_EQ(host.Recents().DonneListe(10460), lists[1].get());
    EXPECT_EQ(host.Recents().DonneListe(33014), nullptr);
    EXPECT_EQ(host.ListeRecentsParCommande(32975), lists[0].get());
    // The two .txt entries plus these 25 make 27 paths, but only the 19 newest are kept.
    for (int i = 0; i < 25; ++i)
        host.Recents().Ajoute(("C:\\Docs\\f" + std::to_string(i) + ".txt").c_str());
    EXPECT_EQ(lists[0]->Size(), 19) << "19 stored paths at most";
}

// The number of entries shown comes from a setting (MRUPRJ = 7 here), with a default of 4 when the
// setting is missing. Entries beyond that count stay stored but are left out of the menu.
TEST_F(RecentFiles, MenuEntriesFollowTheDisplayedCount) {
    EcritEntierCommun("MRUPRJ", 7);
    CApplicationHote host;
    host.Recents().ChargeListes();
    CMruList* projects = host.Recents().Listes()[2].get();
    EXPECT_EQ(projects->Shown(), 7);
    EXPECT_EQ(host.Recents().Listes()[0]->Shown(), 4) << "MRUDOC missing: 4";
    // Adds from 12 down to 1, so "R&D 1" ends up on top as entry 1.
    for (int i = 12; i >= 1; --i)
        host.Recents().Ajoute(("C:\\P\\R&D " + std::to_string(i) + ".zrp").c_str());
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, 100, "&Ouvrir");
    AppendMenuA(file, MF_STRING, 32994, "Derniers projets ouverts");
    AppendMenuA(file, MF_STRING, 101, "&Quitter");
    host.Recents().MetAJourMenu(file);
    // The placeholder at position 1 is replaced by 7 entries, giving Ouvrir + 7 + Quitter = 9
    // items, with Quitter at position 8.
    ASSERT_EQ(GetMenuItemCount(file), 2 + 7);
    char text[256];
    GetMenuStringA(file, 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&1 C:\\P\\R&&D 1.zrp") << "a single ampersand shown";
    GetMenuStringA(file, 7, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&7 C:\\P\\R&&D 7.zrp");
    EXPECT_EQ(GetMenuItemID(file, 8), 101u);
    EXPECT_EQ(projects->Size(), 12) << "the others stay stored";
    // Entry 10 (index 9) underlines its 0 with "1&0 ", and entry 11 gets no accelerator at all.
    EXPECT_EQ(projects->MenuText(9).substr(0, 4), "1&0 ");
    EXPECT_EQ(projects->MenuText(10).substr(0, 3), "11 ");
    // A second update replaces the entries of the first one instead of appending more, so the
    // count stays at 9.
    host.Recents().MetAJourMenu(file);
    EXPECT_EQ(GetMenuItemCount(file), 2 + 7) << "the entries of last time are replaced";

    // The documents list is empty in this test, so its placeholder stays as the only item.
    HMENU empty = CreatePopupMenu();
    AppendMenuA(empty, MF_STRING, 32974, "Derniers fichiers ouverts");
    host.Recents().MetAJourMenu(empty);
    EXPECT_EQ(GetMenuItemCount(empty), 1);
    EXPECT_TRUE(GetMenuState(empty, 32974, MF_BYCOMMAND) & MF_GRAYED) << "an empty list: the placeholder, grayed";
    DestroyMenu(file);
    DestroyMenu(empty);
}

// NomAfficheRecent keeps a path that fits in 30 characters. It drops the folder when that folder
// is the current one, compared case-insensitively, and otherwise shortens to drive\...\name. For
// the second long path, the name alone is 30 characters and "C:\...\" would make 37, so only the
// name is kept. A name longer than the limit is cut to 30 characters.
TEST(RecentNames, ShortenedForTheMenu) {
    // 40 characters, so that the result shows the cut down to 30.
    const std::string longName(40, 'n');
    struct Case {
        std::string path;
        const char* current;
        std::string expected;
    } cases[] = {
        {"C:\\P\\a.zrp", "C:\\Autre", "C:\\P\\a.zrp"},
        {"C:\\Projets\\a.zrp", "c:\\projets", "a.zrp"},
        {"C:\\Projets\\Gestion\\Clients 2026\\Factures.zrp", "C:\\", "C:\\...\\Factures.zrp"},
        {"C:\\Projets\\Gestion\\Clients 2026\\Factures et avoirs du mois.zrp", "C:\\",
         "Factures et avoirs du mois.zrp"},
        {"C:\\Projets\\" + longName, "C:\\", std::string(30, 'n')},
        {"C:\\Projets\\" + longName, "C:\\Projets", std::string(30, 'n')},
        {"sans-dossier.zrp", "", "sans-dossier.zrp"},
        {"", "C:\\", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NomAfficheRecent(c.path, c.current, 30), c.expected) << c.path << " in " << c.current;

    // TexteMenuRecent puts "&" before the digit for entries 1 to 9, writes "1&0" for entry 10,
    // uses a plain number from 11 on, and doubles every ampersand in the name.
    struct Numbered {
        int number;
        const char* name;
        const char* expected;
    } numbered[] = {
        {1, "R&D.zrp", "&1 R&&D.zrp"},
        {9, "&&", "&9 &&&&"},
        {10, "a", "1&0 a"},
        {11, "a", "11 a"},
        {19, "", "19 "},
    };
    for (const Numbered& n : numbered)
        EXPECT_EQ(TexteMenuRecent(n.number, n.name), n.expected);
}

// Needs a main frame and a .zrp template whose documents open only existing files. Parti.zrp is
// added but never created, so its entry points at a missing file.
TEST_F(RecentFiles, ChoosingAnEntryOpensIt) {
    CApplicationHote host;
    CMDIFrameWnd frame;
    ASSERT_TRUE(frame.Create("Quarvel 8", CreateMenu()));
    host.m_pMainWnd = &frame;
    host.Recents().ChargeListes();
    std::vector<CDocument*> opened;
    host.AddDocTemplate(new CDocTemplate(".zrp", nullptr, [] { return new FileDocument; }));
    std::string there = MakeFile("Compta.zrp");
    host.Recents().Ajoute((folder_ / "Parti.zrp").c_str());
    // Added last, so Compta.zrp is entry 1 (command 32994) and Parti.zrp is entry 2 (32995).
    host.Recents().Ajoute(there.c_str());
    CMruList* projects = host.Recents().Listes()[2].get();
    ASSERT_EQ(projects->Size(), 2);
    EXPECT_TRUE(host.OnCmdMsg(32994, CN_COMMAND, nullptr));
    ASSERT_EQ(host.DocManager().Templates()[0]->Documents().size(), 1u) << "opened through the opening routine";
    EXPECT_EQ(host.DocManager().Templates()[0]->Documents()[0]->GetPathName(), there);
    // A successful open keeps the list at two entries.
    EXPECT_EQ(projects->Size(), 2);
    EXPECT_TRUE(host.OnCmdMsg(32995, CN_COMMAND, nullptr));
    // The open of the missing file fails, and its entry is removed, leaving only the existing one.
    EXPECT_EQ(projects->Size(), 1) << "an entry whose file is gone leaves the list";
    EXPECT_EQ((*projects)[0], there);
    // frame is declared after host and is destroyed first, so the documents are closed and host
    // stops pointing at the frame before that happens.
    host.DocManager().CloseAll();
    host.m_pMainWnd = nullptr;
}

// Without a menu handle, the update handler writes the entry's path as the command's text, with
// "&" doubled, and enables the command. Compta.zrp, added last, is entry 1 (32994).
TEST_F(RecentFiles, UpdateOutsideMenusGivesThePath) {
    CApplicationHote host;
    host.Recents().ChargeListes();
    host.Recents().Ajoute((folder_ / "A&B.zrp").c_str());
    host.Recents().Ajoute((folder_ / "Compta.zrp").c_str());
    struct Case {
        UINT command;
        bool textSet;
        std::string text;
    } cases[] = {
        {32994, true, folder_ / "Compta.zrp"},
        {32995, true, std::string(folder_ / "A&&B.zrp")},  // "&" doubled, as a menu text
        {32996, true, ""},                                  // no such entry: no text, still enabled
        {33003, true, ""},                                  // the tenth entry is still served
        {33004, false, ""},                                 // beyond the first ten: no text
    };
    for (const Case& c : cases) {
        CCmdUI state;
        state.m_nID = c.command;
        // Starts as disabled, so that the check after the call proves the handler enabled it.
        state.m_bEnabled = false;
        EXPECT_TRUE(host.OnCmdMsg(c.command, CN_UPDATE_COMMAND_UI, &state)) << c.command;
        EXPECT_TRUE(state.m_bEnabled) << c.command;
        EXPECT_EQ(state.m_bTextSet, c.textSet) << c.command;
        EXPECT_EQ(std::string(state.m_szText), c.text) << c.command;
    }
    // In a menu the text is the menu update's own business.
    CCmdUI menu;
    menu.m_nID = 32994;
    // With a menu handle set, the handler only enables the command; MetAJourMenu is what writes
    // the texts of menu entries.
    menu.m_hMenu = CreatePopupMenu();
    EXPECT_TRUE(host.OnCmdMsg(32994, CN_UPDATE_COMMAND_UI, &menu));
    EXPECT_TRUE(menu.m_bEnabled);
    EXPECT_FALSE(menu.m_bTextSet);
    DestroyMenu(menu.m_hMenu);
}

// With no stored project list, loading lists the example projects that exist under the example
// folder. Multimedia comes out on top.
TEST_F(RecentFiles, FirstStartExampleProjects) {
    std::string examples = folder_ / "Exemples";
    XCreateDirectoryPath((examples + "\\ZR7 OLEDB").c_str());
    XCreateDirectoryPath((examples + "\\ZR7 Multimedia").c_str());
    ASSERT_TRUE(WriteWholeFile(examples + "\\ZR7 OLEDB\\ZR7 OLEDB.zrp", "p"));
    ASSERT_TRUE(WriteWholeFile(examples + "\\ZR7 Multimedia\\ZR7 Multimedia.zrp", "p"));
    {
        CApplicationHote host;
        host.Recents().ChargeListes();
        CMruList* projects = host.Recents().Listes()[2].get();
        ASSERT_EQ(projects->Size(), 2) << "only the examples that exist";
        EXPECT_EQ((*projects)[0], examples + "\\ZR7 Multimedia\\ZR7 Multimedia.zrp");
    }
    // The lists were written at exit; a preset list of the installation wins over the built-in one next time.
    {
        CApplicationHote host;
        host.Recents().ChargeListes();
        EXPECT_EQ(host.Recents().Listes()[2]->Size(), 2) << "read back";
    }
    // Removes the stored project list, so that the next load falls back to a preset list again.
    store_.DeleteKey(HKEY_CURRENT_USER, "SOFTWARE\\Orvane\\Quarvel\\8.0\\Paul\\Quarvel8\\Project Files");
    CCleRegistre key;
    ASSERT_TRUE(key.OuvreVersion());
    // The preset from the version key uses %1 for the example folder. Of its two entries only
    // OLEDB exists, so it is the only one loaded.
    key.EcritChaine("MRUDEFAUT", "%1\\ZR7 OLEDB\\ZR7 OLEDB.zrp\\r\\n%1\\absent.zrp");
    key.Ferme();
    CApplicationHote host;
    host.Recents().ChargeListes();
    ASSERT_EQ(host.Recents().Listes()[2]->Size(), 1);
    EXPECT_EQ((*host.Recents().Listes()[2])[0], examples + "\\ZR7 OLEDB\\ZR7 OLEDB.zrp");
}

// Each path is exactly `length` characters, for example 3 + 253 + 4 = 260. Each must load whole
// and still be stored whole after the host's write at destruction.
TEST_F(RecentFiles, EntriesOfAnyLengthAreReadAndKept) {
    for (size_t length : {size_t{260}, size_t{1023}, size_t{4000}}) {
        std::string path = "C:\\" + std::string(length - 7, 'p') + ".zrp";
        CProfilApplication profile;
        profile.WriteString("Project Files", "File1", path.c_str());
        {
            CApplicationHote host;
            host.Recents().ChargeListes();
            ASSERT_EQ(host.Recents().Listes()[2]->Size(), 1) << length;
            EXPECT_EQ((*host.Recents().Listes()[2])[0], path) << length;
        }
        EXPECT_EQ(profile.GetString("Project Files", "File1", ""), path) << length << ": kept by the write at exit";
    }
}

// Resource measure installed by ResourceGuard. It always reports a successful measure with values
// low enough for the guard to ask.
bool LowResources(int* graphics, int* userInterface) {
    *graphics = 15;
    *userInterface = 40;
    return true;
}

// Without a measure function, VerifieRessources returns true and says nothing. With one, it asks
// using the resource text given, prefixed by the low-resources sentence, and returns whether the
// answer was IDYES.
TEST_F(RecentFiles, ResourceGuard) {
    EXPECT_TRUE(VerifieRessources(IDS_OPEN_DISCOURAGED)) << "no measure on this system: never asks";
    EXPECT_TRUE(gMessages.empty());
    DefinitMesureRessources(LowResources);
    DefinitUtilisateurCourant("Paul");
    gAnswer = IDNO;
    EXPECT_FALSE(VerifieRessources(IDS_OPEN_DISCOURAGED));
    ASSERT_EQ(gMessages.size(), 1u);
    EXPECT_NE(gMessages[0].find("L'ouverture d'un nouveau document est d\xE9"
                                "conseill\xE9"
                                "e."),
              std::string::npos);
    EXPECT_EQ(gMessages[0].find("Il reste peu de ressources syst\xE8me Windows disponibles."), 0u);
    gAnswer = IDYES;
    EXPECT_TRUE(VerifieRessources(IDS_CREATE_DISCOURAGED));
    // A message identifier of 0 refuses without asking, so the message count stays at 2.
    EXPECT_FALSE(VerifieRessources(0)) << "no message: no question, no";
    EXPECT_EQ(gMessages.size(), 2u);
    // A threshold of 0 in the profile turns the question off, even with low measures.
    EcritEntierProfil("Envir", "NivResMin", 0);
    EXPECT_TRUE(VerifieRessources(IDS_OPEN_DISCOURAGED)) << "threshold 0: never asks";
    EXPECT_EQ(gMessages.size(), 2u);
    // Removes the global hooks, so that other tests do not see low resources or this user.
    DefinitMesureRessources(nullptr);
    DefinitUtilisateurCourant("");
}

// Builds the splash window from a picture bitmap and a shape bitmap. While shown, it is the
// current splash, has a fixed size and is clipped to a region traced from the shape.
TEST_F(RecentFiles, SplashWindow) {
    CEcranAccueil splash;
    ASSERT_TRUE(splash.CreeEcranAccueil(IDB_SPLASH, IDB_SPLASH_SHAPE));
    ASSERT_TRUE(splash.AfficheEcranAccueil());
    EXPECT_EQ(CEcranAccueil::Courant(), &splash);
    RECT rect;
    GetWindowRect(splash.Window(), &rect);
    EXPECT_EQ(rect.right - rect.left, 480);
    EXPECT_EQ(rect.bottom - rect.top, 430);
    EXPECT_TRUE(IsWindowVisible(splash.Window()));
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(splash.Window(), shape), COMPLEXREGION) << "the rounded shape of bitmap 3029";
    EXPECT_FALSE(PtInRegion(shape, 0, 0)) << "a corner is outside";
    // A point near the centre of the 480 x 430 window lies inside the shape.
    EXPECT_TRUE(PtInRegion(shape, 240, 200));
    DeleteObject(shape);
    splash.TexteEcranAccueil("Chargement de ZRPRJ.DLL");
    MSG message;
    // Pumps pending messages so the status text is painted before the screen is saved.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
    SaveScreen("splash.bmp");
    // Closing through a posted WM_CLOSE and a pump clears both the window handle and the current
    // splash. A text set afterwards has no window to go to.
    PostMessageA(splash.Window(), WM_CLOSE, 0, 0);  // As the start-up closes it.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
    EXPECT_EQ(splash.Window(), nullptr);
    EXPECT_EQ(CEcranAccueil::Courant(), nullptr);
    splash.TexteEcranAccueil("ignored");

    // A shape bitmap all black: an empty region.
    HDC dc = GetDC(nullptr);
    HBITMAP black = CreateCompatibleBitmap(dc, 20, 20);
    ReleaseDC(nullptr, dc);
    // RegionDe traces a region from a bitmap; the fresh 20 x 20 bitmap is expected to give an
    // empty one.
    HRGN none = CEcranAccueil::RegionDe(black);
    RECT box;
    EXPECT_EQ(GetRgnBox(none, &box), NULLREGION);
    DeleteObject(none);
    DeleteObject(black);
}

}  // namespace

namespace {

// Works on the real HKEY_CURRENT_USER without a ScopedSettings, so it first deletes the program's
// tree under that user and sets the path and key itself. It checks that lists are written at host
// destruction, in per-list sections with File1 as the newest entry.
TEST(RecentFilesRegistry, EntriesSurviveARestartInTheirSections) {
    DefinitCheminProgramme("Q:\\Programmes\\Quarvel8.exe");
    SetApplicationRegistryKey("Orvane\\Quarvel\\8.0\\Paul");
    SupprimeArbre(HKEY_CURRENT_USER, "SOFTWARE\\Orvane\\Quarvel\\8.0\\Paul\\Quarvel8");
    {
        CApplicationHote host;
        host.Recents().ChargeListes();
        host.Recents().Ajoute("C:\\Projets\\Compta.zrp");
        host.Recents().Ajoute("C:\\Docs\\lisez.txt");
    }
    HKEY key = nullptr;
    // Reads the value directly through the Windows registry API, to check where and how the host
    // stored it.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Orvane\\Quarvel\\8.0\\Paul\\Quarvel8\\Project Files", 0,
                            KEY_READ, &key),
              ERROR_SUCCESS);
    char path[MAX_PATH] = "";
    DWORD size = sizeof path;
    EXPECT_EQ(RegQueryValueExA(key, "File1", nullptr, nullptr, reinterpret_cast<BYTE*>(path), &size), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_STREQ(path, "C:\\Projets\\Compta.zrp");
    // A new host loads the documents list back from its own section.
    CApplicationHote again;
    again.Recents().ChargeListes();
    ASSERT_EQ(again.Recents().Listes()[0]->Size(), 1);
    EXPECT_EQ((*again.Recents().Listes()[0])[0], "C:\\Docs\\lisez.txt");
    // Restores the shared key and program path, as the fixture's TearDown does for the other
    // tests.
    SetApplicationRegistryKey("Orvane\\Quarvel\\8.0");
    DefinitCheminProgramme(nullptr);
}

}  // namespace
