// The component host with component libraries built as separate modules, the way the shell loads editors.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ApplicationHote.h"
#include "CleRegistre.h"
#include "FichierElement.h"
#include "IServiceImage.h"
#include "MainFrame.h"
#include "MessageCapture.h"
#include "ProgramPaths.h"
#include "ProgramTexts.h"
#include "ResourceTexts.h"
#include "Ressources.h"
#include "ScopedSettings.h"
#include "TempFolder.h"
#include "TimerSteps.h"
#include "VerifieRegistre.h"
#include "VmBridge.h"
#include "XError.h"
#include "resource.h"

#include <shlobj.h>
#include <string.h>

namespace {

// The test libraries write their log lines to this relative file, named through ZRTEST_LOG, in the
// current folder.
const char kLog[] = "composants.log";

// A log that is missing or was deleted gives an empty list.
std::vector<std::string> ReadLog() {
    std::vector<std::string> lines;
    std::ifstream file(kLog);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Counts exact matches of whole lines, not of parts of lines.
size_t Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

// The folder part of a loaded module's file name, or "" when the module is not loaded.
std::string FolderOfModule(HMODULE module) {
    char path[MAX_PATH] = "";
    // A null module or a failed lookup gives "".
    if (!module || !GetModuleFileNameA(module, path, sizeof path))
        return "";
    char* slash = strrchr(path, '\\');
    // The result is everything before the last backslash.
    return slash ? std::string(path, slash) : std::string();
}

// The system's description of an error code, as the error record words it.
std::string SystemText(DWORD code) {
    char* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and writes its address
    // into `text`, which LocalFree releases. On failure `text` stays null and the result is "".
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr,
                   code, LANG_USER_DEFAULT, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string result = text ? text : "";
    LocalFree(text);
    return result;
}

// Runs in another current folder, as after a file dialog that ended in a project's folder.
class CurrentFolder {
  public:
    // Saves the current folder and changes to `folder`; the destructor puts the saved folder back.
    explicit CurrentFolder(const std::string& folder) {
        GetCurrentDirectoryA(sizeof previous_, previous_);
        SetCurrentDirectoryA(folder.c_str());
    }
    ~CurrentFolder() { SetCurrentDirectoryA(previous_); }

  private:
    char previous_[MAX_PATH] = "";
};

class ComponentHost : public ::testing::Test {
  protected:
    // The engine and program texts are loaded once for the whole suite, not once per test.
    static void SetUpTestSuite() { LoadEngineAndProgramTexts(); }
    void SetUp() override {
        // The run-time lists are read from the registry itself.
        RegSetValueA(HKEY_CURRENT_USER, "SOFTWARE\\Orvane\\Quarvel\\8.0\\Common\\DllList\\OBJ", REG_SZ, "x", 1);
        RegSetValueA(HKEY_CURRENT_USER, "SOFTWARE\\Orvane\\Quarvel\\8.0\\Common\\NativeDllList\\DB", REG_SZ, "x", 1);
        SetEnvironmentVariableA("ZRTEST_LOG", kLog);
        // The test libraries read these settings. ZRHLP reports version 12, ZRPRJ 13 and ZRRAD 14,
        // and ZRCOD hands over three objects.
        for (const char* setting : {"ZRTEST_ZRHLP_VERSION=12", "ZRTEST_ZRPRJ_VERSION=13", "ZRTEST_ZRRAD_VERSION=14",
                                    "ZRTEST_ZRCOD_OBJECTS=3"}) {
            std::string text = setting;
            size_t equals = text.find('=');
            // Each setting is split at its "=" into a name and a value.
            SetEnvironmentVariableA(text.substr(0, equals).c_str(), text.substr(equals + 1).c_str());
        }
        // The log is deleted so each test reads only its own lines.
        DeleteFileA(kLog);
        // The resource and application modules are saved here because some tests swap them, and
        // TearDown puts them back.
        texts_ = GetResourceModule();
        application_ = GetApplicationModule();
    }
    void TearDown() override {
        // Whatever a test did with the resource sets and the program's path.
        LibereRessources();
        SetResourceModule(texts_);
        SetApplicationModule(application_);
        DefinitCheminProgramme(nullptr);
        // These two settings are set only by some tests and are removed so the next test starts
        // without them.
        SetEnvironmentVariableA("ZRTEST_ZRAID_VERSION", nullptr);
        SetEnvironmentVariableA("ZRTEST_ZRETAT_DEMARRE", nullptr);
    }
    ScopedSettings settings_;
    CMemorySettingsStore& store_ = settings_.Store();
    XModule texts_ = nullptr;
    XModule application_ = nullptr;
    // Captures the texts that would have been displayed, so tests can check them instead of
    // showing them.
    MessageCapture messages_;
};

TEST_F(ComponentHost, EditorsLoadInOrderAndAMissingOneIsSkipped) {
    CApplicationHote host;
    host.ChargeEditeurs();
    std::vector<std::string> log = ReadLog();
    std::vector<std::string> order;
    for (const std::string& line : log)
        if (line.find(":InitCmd") != std::string::npos)
            order.push_back(line.substr(0, line.find('#')));
    // ZRFEN is missing from the order; its load failed and the libraries after it still loaded.
    EXPECT_EQ(order, (std::vector<std::string>{"ZRANA", "ZRHLP", "ZRPRJ", "ZRRAD", "ZRCOD", "ZRREQ", "ZRETAT", "ZRAID",
                                               "ZRTXT", "ZRIMP", "ZRUML", "ZRDND", "ZRBRW", "ZRDIFF"}));
    ASSERT_EQ(messages_.Texts().size(), 1u) << "the load error of ZRFEN.DLL, through the error display";
    EXPECT_NE(messages_.Texts()[0].find("Impossible de charger la DLL ZRFEN.DLL"), std::string::npos)
        << messages_.Texts()[0];

    // A library that appends three objects is named three times.
    const std::vector<std::string>& names = host.NomsCibles();
    // The name list runs beside the object list, one name per object.
    EXPECT_EQ(static_cast<int>(names.size()), host.Cibles().count);
    // ZRCOD hands over three objects, so its name appears three times.
    EXPECT_EQ(std::count(names.begin(), names.end(), "ZRCOD.DLL"), 3);
    EXPECT_EQ(names.front(), "ZRANA.DLL");
}

TEST_F(ComponentHost, StartUpPhases) {
    CApplicationHote host;
    host.ChargeEditeurs();
    ASSERT_TRUE(host.InitialiseComposants());
    // The shell's own command object is appended after all the editors.
    EXPECT_EQ(host.NomsCibles().back(), "Quarvel8.exe") << "the shell's own object comes after the editors";
    host.TermineComposants();
    ASSERT_TRUE(host.DemarreComposants());
    std::vector<std::string> log = ReadLog();
    EXPECT_TRUE(Contains(log, "ZRANA#0:Initialise"));
    EXPECT_TRUE(Contains(log, "ZRANA#0:FinInitialise"));
    EXPECT_TRUE(Contains(log, "ZRBRW#0:produit Quarvel"));
    EXPECT_TRUE(Contains(log, "ZRBRW#0:liste SOFTWARE\\Orvane\\Quarvel\\8.0\\Common\\DllList"));
    EXPECT_TRUE(Contains(log, "ZRBRW#0:listes demarrees"));
    // A library of version 13 gets Demarre, while version 12 does not.
    EXPECT_TRUE(Contains(log, "ZRPRJ#0:Demarre")) << "version 13 starts";
    EXPECT_FALSE(Contains(log, "ZRHLP#0:Demarre")) << "version 12 is not started";
    // The third ZRCOD object is initialised exactly once.
    EXPECT_EQ(Count(log, "ZRCOD#2:Initialise"), 1u);

    host.LibereComposants();
    log = ReadLog();
    auto terminated = std::find(log.begin(), log.end(), "ZRBRW#0:listes terminees");
    auto firstDestroyed = std::find(log.begin(), log.end(), "ZRANA#0:detruit");
    ASSERT_NE(terminated, log.end());
    ASSERT_NE(firstDestroyed, log.end());
    // The lists end first, and the objects are then destroyed in list order, from the first
    // library to the last.
    EXPECT_LT(terminated, firstDestroyed) << "the lists end before the command objects go, in list order";
    EXPECT_LT(firstDestroyed, std::find(log.begin(), log.end(), "ZRDIFF#0:detruit"));
}

TEST_F(ComponentHost, VersionsBelow12StopTheStartUp) {
    // ZRAID reports version 11, which is below the minimum of 12.
    SetEnvironmentVariableA("ZRTEST_ZRAID_VERSION", "11");
    CApplicationHote host;
    host.ChargeEditeurs();
    // Load messages are cleared, so only the message about the version is checked.
    messages_.Texts().clear();
    EXPECT_FALSE(host.InitialiseComposants());
    ASSERT_EQ(messages_.Texts().size(), 1u);
    EXPECT_EQ(messages_.Texts()[0],
              "Probl\xE8me de version entre Quarvel 8 et la DLL ZRAID.DLL.\r\nR\xE9installez Quarvel.");
    // Initialisation stops at the refused library, so ZRTXT, which comes after it, is never
    // initialised.
    EXPECT_FALSE(Contains(ReadLog(), "ZRTXT#0:Initialise")) << "nothing after the refused one";
}

TEST_F(ComponentHost, DemarreRefusedStopsWithoutMessage) {
    // ZRETAT refuses Demarre.
    SetEnvironmentVariableA("ZRTEST_ZRETAT_DEMARRE", "0");
    CApplicationHote host;
    host.ChargeEditeurs();
    ASSERT_TRUE(host.InitialiseComposants());
    messages_.Texts().clear();
    EXPECT_FALSE(host.DemarreComposants());
    // A refused Demarre stops the start-up without any message.
    EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(ComponentHost, ScriptTextsAndObjectsByVersion) {
    CApplicationHote host;
    host.ChargeEditeurs();
    ASSERT_TRUE(host.InitialiseComposants());
    host.DiffuseTexteScript("OuvreProjet('a.zrp')");
    // No object makes type 99, so the call returns null after every object of version 15 or more
    // was asked.
    EXPECT_EQ(host.CreeObjet(99), nullptr);
    std::vector<std::string> log = ReadLog();
    EXPECT_TRUE(Contains(log, "ZRRAD#0:texte OuvreProjet('a.zrp')")) << "version 14 gets script texts";
    EXPECT_FALSE(Contains(log, "ZRPRJ#0:texte OuvreProjet('a.zrp')")) << "not version 13";
    EXPECT_TRUE(Contains(log, "ZRANA#0:CreeObjet 99"));
    // ZRRAD is version 14 and so is not asked; ZRANA, being asked, is above 14.
    EXPECT_FALSE(Contains(log, "ZRRAD#0:CreeObjet 99")) << "objects only from version 15";

    void* elementFile = host.CreeObjet(9);
    ASSERT_NE(elementFile, nullptr) << "the element-file object";
    EXPECT_EQ(static_cast<IFichierElement*>(elementFile)->Constante(), 1);
    // Each object made is given back through its own release call.
    static_cast<IFichierElement*>(elementFile)->Release();

    void* registry = host.CreeObjet(4);
    ASSERT_NE(registry, nullptr);
    static_cast<IServiceRegistre*>(registry)->Release();

    // The picture dialog: one reference, no path before it runs.
    IDialogueImage* pictures = static_cast<IDialogueImage*>(host.CreeObjet(8));
    ASSERT_NE(pictures, nullptr);
    EXPECT_STREQ(pictures->Chemin(), "");
    // The dialog starts with one reference, so adding one returns 2, and two releases bring it to
    // 0.
    EXPECT_EQ(pictures->AjouteReference(), 2);
    EXPECT_EQ(pictures->Libere(), 1);
    EXPECT_EQ(pictures->Libere(), 0);

    // The image catalogue, by type 1 and by the host's own operation, as a component calls it.
    for (void* made : {host.CreeObjet(1), static_cast<IHote&>(host).CreeCatalogueImages()}) {
        ICatalogueImage* catalogue = static_cast<ICatalogueImage*>(made);
        ASSERT_NE(catalogue, nullptr);
        EXPECT_EQ(catalogue->Constante(), 1);
        EXPECT_STREQ(catalogue->CheminResultat(), "");
        EXPECT_EQ(catalogue->NombreEtats(), 1);
        catalogue->DefinitDossierPerso("C:\\Mes images");
        EXPECT_STREQ(catalogue->DossierPerso(), "C:\\Mes images");
        EXPECT_EQ(catalogue->Langue(), 0) << "the French resource set is the base language";
        catalogue->Detruit();
    }
}

TEST_F(ComponentHost, InterfaceLookups) {
    CApplicationHote host;
    host.ChargeEditeurs();
    ASSERT_TRUE(host.InitialiseComposants());
    // Service 0 is the host itself.
    EXPECT_EQ(host.DonneInterface(0), static_cast<IHote*>(&host));
    // The log is deleted so the counts cover only the calls below.
    DeleteFileA(kLog);
    host.DonneInterface(60);
    host.DonneInterface(60);
    host.DonneInterface(35);
    host.DonneInterface(35);
    std::vector<std::string> log = ReadLog();
    // Service 60 lies outside the cache, so each call asks ZRANA again.
    EXPECT_EQ(Count(log, "ZRANA#0:DonneInterface 60"), 2u) << "above 49: asked every time";
    // Service 35 is kept after the first answer, so ZRANA is asked only once.
    EXPECT_EQ(Count(log, "ZRANA#0:DonneInterface 35"), 1u) << "below 50: cached";
    EXPECT_EQ(host.DonneInterface(0), host.DonneInterface(0));
    // Service 49 is within range, but no object answers it, so it stays null.
    EXPECT_EQ(host.DonneInterface(49), nullptr);
}

TEST_F(ComponentHost, ScriptFilesGoToTheirHandler) {
    CApplicationHote host;
    host.ChargeEditeurs();
    ASSERT_TRUE(host.InitialiseComposants());
    // The first line, #SCRIPT(...), names the handler of the file.
    std::ofstream("import.txt") << "#SCRIPT('ZrImpVb','','','')\r\nImporte()\r\n";
    std::ofstream("projet.txt") << "#SCRIPT('ZRPRJ','','','')\r\nOuvreProjet('a.zrp')\r\n";
    std::ofstream("sans.txt") << "pas de nom\r\n";
    DeleteFileA(kLog);
    // Each call returns 1 when the file was handed to a handler and 0 otherwise.
    EXPECT_EQ(host.ExecuteFichierScript("import.txt", nullptr, nullptr), 1);
    EXPECT_EQ(host.ExecuteFichierScript("projet.txt", "etiquette", "journal.log"), 1);
    // A file without a #SCRIPT line gives 0, and so does a missing file.
    EXPECT_EQ(host.ExecuteFichierScript("sans.txt", nullptr, nullptr), 0);
    EXPECT_EQ(host.ExecuteFichierScript("absent.txt", nullptr, nullptr), 0);
    std::vector<std::string> log = ReadLog();
    // The name in the file, "ZrImpVb", matches the import library in spite of the different case,
    // and only that library gets the file.
    EXPECT_TRUE(Contains(log, "ZRIMPVB#0:import import.txt")) << "the import library, whatever the case";
    EXPECT_FALSE(Contains(log, "ZRANA#0:script import.txt"));
    // A file naming ZRPRJ goes to every component.
    EXPECT_TRUE(Contains(log, "ZRANA#0:script projet.txt")) << "ZRPRJ: every component";
    EXPECT_TRUE(Contains(log, "ZRDIFF#0:script projet.txt"));
}

TEST_F(ComponentHost, NotificationsAndCommands) {
    CApplicationHote host;
    host.ChargeEditeurs();
    ASSERT_TRUE(host.InitialiseComposants());
    // The result starts at -1 to show that the call overwrites it.
    LRESULT result = -1;
    EXPECT_TRUE(host.RouteNotification(7002, 0, nullptr, &result)) << "the third object of ZRCOD takes it";
    EXPECT_EQ(result, 99);
    EXPECT_FALSE(host.RouteNotification(1, 0, nullptr, &result));
    // When nobody takes the notification, the result is still reset to 0.
    EXPECT_EQ(result, 0);

    DeleteFileA(kLog);
    // Command 40002 reaches the third ZRCOD object.
    EXPECT_TRUE(host.OnCmdMsg(40002, CN_COMMAND, nullptr));
    EXPECT_TRUE(Contains(ReadLog(), "ZRCOD#2:commande"));
    host.BloqueCommandes(true);
    DeleteFileA(kLog);
    // Blocked commands count as handled, but no component runs.
    EXPECT_TRUE(host.OnCmdMsg(40002, CN_COMMAND, nullptr)) << "blocked: handled, nothing runs";
    EXPECT_TRUE(ReadLog().empty());
}

TEST_F(ComponentHost, ComponentOnDemand) {
    CApplicationHote host;
    void* found = nullptr;
    // 35 is the service asked of the component loaded on demand.
    void* record = host.ChargeComposantADemande("ZRDIFF.DLL", 35, &found);
    ASSERT_NE(record, nullptr);
    EXPECT_NE(found, nullptr);
    std::vector<std::string> log = ReadLog();
    EXPECT_TRUE(Contains(log, "ZRDIFF#0:Initialise"));
    EXPECT_TRUE(Contains(log, "ZRDIFF#0:Demarre"));
    host.LibereComposantADemande(record);
    // Freeing the record destroys the component's objects.
    EXPECT_TRUE(Contains(ReadLog(), "ZRDIFF#0:detruit"));
    // A library that cannot be loaded gives a null record and a null service.
    EXPECT_EQ(host.ChargeComposantADemande("ZRFEN.DLL", 35, &found), nullptr);
    EXPECT_EQ(found, nullptr);
}

// A journal of a batch run, as a component sets it.
class Journal : public IJournalLot {
  public:
    // Actif returns the raw number, and 0 means the log is closed.
    int Actif() override { return active; }
    void Ajoute(const char* text) override { lines += text; }
    std::string lines;
    int active = 1;
};

TEST_F(ComponentHost, ErrorsImportsAndDroppedFiles) {
    CApplicationHote host;
    host.ChargeEditeurs();
    ASSERT_TRUE(host.InitialiseComposants());

    // In batch mode an error goes to the log only.
    Journal journal;
    host.DefinitModeLot(true);
    host.DefinitJournalLot(&journal);
    messages_.Texts().clear();
    CXError error(3060001u, "X.DLL");
    host.AfficheErreur(&error);
    // The log gets the whole error dump between braces, followed by CRLF.
    EXPECT_EQ(journal.lines, std::string("{") + error.Dump().Text() + "}\r\n") << "the whole dump goes to the log";
    EXPECT_NE(journal.lines.find("Impossible de charger la DLL X.DLL"), std::string::npos);
    EXPECT_TRUE(messages_.Texts().empty());
    // Without an open log, nothing at all.
    Journal closed;
    closed.active = 0;
    host.DefinitJournalLot(&closed);
    host.AfficheErreur(&error);
    // In batch mode with the log closed, the error goes nowhere.
    EXPECT_EQ(closed.lines, "");
    EXPECT_TRUE(messages_.Texts().empty());
    host.DefinitJournalLot(&journal);
    host.DefinitModeLot(false);
    // Out of batch mode, the same error goes to the message display.
    host.AfficheErreur(&error);
    ASSERT_EQ(messages_.Texts().size(), 1u);

    // The import command calls the import library, which is freed afterwards.
    DeleteFileA(kLog);
    EXPECT_TRUE(host.OnCmdMsg(IDM_IMPORT_VB, CN_COMMAND, nullptr));
    EXPECT_TRUE(Contains(ReadLog(), "ZRIMPVB#0:import vb"));
    // The library has no export for this import, so the command is handled and does nothing.
    EXPECT_TRUE(host.OnCmdMsg(IDM_IMPORT_ACCESS, CN_COMMAND, nullptr)) << "without the export: nothing";

    // Two files dropped at once, each opened by its own template, in drop order.
    std::vector<std::string> opened;
    struct Noted : CDocument {
        explicit Noted(std::vector<std::string>* list) : m_list(list) {}
        bool OnOpenDocument(const char* path) override {
            m_list->push_back(path);
            // Returning false means that no document stays open after the open is noted.
            return false;  // Nothing more to show.
        }
        std::vector<std::string>* m_list;
    };
    host.AddDocTemplate(new CDocTemplate(".zrp", nullptr, [&] { return new Noted(&opened); }));
    host.AddDocTemplate(new CDocTemplate(".txt", nullptr, [&] { return new Noted(&opened); }));
    // Each name ends with an explicit nul, and the literal's own terminator adds the final nul
    // that ends the list.
    const char files[] = "C:\\a\\lisez.txt\0C:\\a\\projet.zrp\0C:\\a\\image.bmp\0";
    // GHND gives zeroed memory, so fWide is 0 and the names are read as single-byte text.
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + sizeof files);
    DROPFILES* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    // pFiles is the offset of the name list from the start of the block.
    drop->pFiles = sizeof(DROPFILES);
    memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), files, sizeof files);
    GlobalUnlock(memory);
    host.DeposeFichiers(static_cast<HDROP>(memory));
    // The image has no template and is skipped, while the other two open in drop order.
    EXPECT_EQ(opened, (std::vector<std::string>{"C:\\a\\lisez.txt", "C:\\a\\projet.zrp"}));
}

TEST_F(ComponentHost, ComponentsComeFromTheProgramFolderOnly) {
    // Libraries under the components' names in the current folder: copies of another component.
    TempFolder project;
    const std::string program = DossierProgramme().Text();
    for (const char* name : {"ZRANA.DLL", "ZRFEN.DLL"})
        ASSERT_TRUE(CopyFileA((program + "\\ZRDIFF.DLL").c_str(), (project / name).c_str(), FALSE)) << name;
    CApplicationHote host;
    void* found = nullptr;
    void* onDemand = nullptr;
    {
        CurrentFolder current(project.Path());
        host.ChargeEditeurs();
        // ZRFEN is not in the program folder, so both the editor load and the on-demand load must
        // fail here.
        onDemand = host.ChargeComposantADemande("ZRFEN.DLL", 35, &found);
    }
    HMODULE strayEditor = GetModuleHandleA("ZRFEN.DLL");
    EXPECT_EQ(strayEditor, nullptr) << "loaded from " << FolderOfModule(strayEditor);
    EXPECT_EQ(onDemand, nullptr);
    EXPECT_EQ(found, nullptr);
    // ZRANA must come from the program folder, not from the copy in the current folder.
    EXPECT_EQ(lstrcmpiA(FolderOfModule(GetModuleHandleA("ZRANA.DLL")).c_str(), program.c_str()), 0);
    ASSERT_FALSE(messages_.Texts().empty());
    EXPECT_NE(messages_.Texts()[0].find("Impossible de charger la DLL ZRFEN.DLL"), std::string::npos)
        << messages_.Texts()[0];
    if (onDemand)
        host.LibereComposantADemande(onDemand);
    // Any reference that did get loaded is released, up to 8 times, so that later tests still find
    // ZRFEN missing.
    for (int i = 0; i < 8 && GetModuleHandleA("ZRFEN.DLL"); ++i)
        FreeLibrary(GetModuleHandleA("ZRFEN.DLL"));  // So that the other tests still miss it.
}

TEST_F(ComponentHost, LoadFailureGivesTheSystemReasonOfTheLoad) {
    // The set of texts in use misses them and the shell's own set gives them: each miss is a failing system call
    // between the load and its report.
    SetApplicationModule(GetResourceModule());
    SetResourceModule(GetModuleHandleA(nullptr));
    TempFolder folder;
    // A text file named as a library makes the load fail with a bad-format error.
    ASSERT_TRUE(WriteWholeFile(folder / "TEXTE.DLL", "Ceci n'est pas une biblioth\xE8que.\r\n"));
    const struct {
        std::string path;
        DWORD reason;
    } cases[] = {
        {"ABSENT.DLL", ERROR_MOD_NOT_FOUND},
        {folder / "ABSENT.DLL", ERROR_MOD_NOT_FOUND},
        {folder / "TEXTE.DLL", ERROR_BAD_EXE_FORMAT},
    };
    CApplicationHote host;
    for (const auto& c : cases) {
        messages_.Texts().clear();
        EXPECT_EQ(host.ChargeComposant(c.path.c_str()), nullptr) << c.path;
        std::string reason = SystemText(c.reason);
        EXPECT_FALSE(reason.empty());
        // The message is the load failure, the path, CRLF, and then the system's text for the
        // reason of the load.
        EXPECT_EQ(messages_.Texts(),
                  std::vector<std::string>{"Impossible de charger la DLL " + c.path + "\r\n" + reason});
    }
}

TEST_F(ComponentHost, ExitReleasesTheResourceLibrary) {
    TempFolder program;
    const std::string library = program / "ZRRES.DLL";
    ASSERT_TRUE(CopyFileA((std::string(DossierProgramme().Text()) + "\\..\\extras\\ZRRES.DLL").c_str(), library.c_str(),
                          FALSE));
    // With the program path pointing into the temporary folder, ChoisitRessources(true) loads the
    // copied library.
    DefinitCheminProgramme((program / "Quarvel8.exe").c_str());
    ChoisitRessources(true);
    // The program path is reset right away, while the loaded library stays in use.
    DefinitCheminProgramme(nullptr);
    ASSERT_NE(GetModuleHandleA(library.c_str()), nullptr);
    ASSERT_TRUE(UsesResourceLibrary());
    CApplicationHote host;
    host.Termine();
    // Termine must free the resource library and stop using it.
    EXPECT_EQ(GetModuleHandleA(library.c_str()), nullptr) << "freed at exit";
    EXPECT_FALSE(UsesResourceLibrary());
}

extern "C" void QV_EXPORT_CALL DeclareProxy(int32_t* first, int16_t* second, int32_t* third, int16_t* fourth);

TEST_F(ComponentHost, ProgramExports) {
    // DONT_RESOLVE_DLL_REFERENCES maps the program without running its start-up code, which is
    // enough to look up its exports.
    HMODULE program = LoadLibraryExA(QUARVEL_PROGRAM_DIR "\\Quarvel8.exe", nullptr, DONT_RESOLVE_DLL_REFERENCES);
    ASSERT_NE(program, nullptr);
    // The last two names are the mangled export names of CUtilisateur's two methods.
    for (const char* name : {"InitCmd", "CommandeComposante", "DeclareProxy", "_ZN12CUtilisateur12lpszDonneNomEv",
                             "_ZN12CUtilisateur17lpszDonnePasswordEv"})
        EXPECT_NE(GetProcAddress(program, name), nullptr) << name;
    FreeLibrary(program);

    int32_t a = 5, c = 6;
    int16_t b = 7, d = 8;
    // DeclareProxy sets all four values to 0.
    DeclareProxy(&a, &b, &c, &d);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(d, 0);

    CUtilisateur user = {};
    lstrcpyA(user.m_name, "Paul");
    lstrcpyA(user.m_password, "secret");
    // The name is read from byte 2 of the object and the password from byte 23.
    EXPECT_EQ(user.lpszDonneNom(), reinterpret_cast<const char*>(&user) + 2);
    EXPECT_EQ(user.lpszDonnePassword(), reinterpret_cast<const char*>(&user) + 23);
    EXPECT_STREQ(user.lpszDonneNom(), "Paul");
}

TEST_F(ComponentHost, ToolbarOperationsReachTheFrame) {
    CApplicationHote host;
    IHote* hote = &host;
    const EntreeBouton group[] = {{0, 0, IDM_FILE_NEW, 1702, 7, 0, 3000}, {0, 0, IDM_OPTIONS, 3926, 3, 0, 3000}};
    const int32_t list[] = {3000, 0, 3000, 1};
    ZRNumberArray handles = {nullptr, 0, 0};
    // Without a frame, both toolbar operations return 0.
    EXPECT_EQ(hote->DefinitGroupeBoutons(3000, group, 2), 0) << "no frame yet";
    EXPECT_EQ(hote->CreeBarreOutils(6000, list, 2, 1, 1), 0);

    CMainFrame frame;
    ASSERT_TRUE(frame.CreeCadre(nullptr));
    host.m_pMainWnd = &frame;
    EXPECT_EQ(hote->DefinitGroupeBoutons(3000, group, 2), 1);
    EXPECT_EQ(hote->CreeBarreOutils(6000, list, 2, 1, 1), 1);
    // The frame now has four toolbars, and the one just created is the fourth.
    ASSERT_EQ(frame.BarresOutils().size(), 4u);
    EXPECT_FALSE(frame.BarresOutils()[3]->IsFloating()) << "docked as asked";

    // The controls with one identifier, one per toolbar that has one; the array is emptied first.
    for (size_t i : {0u, 3u})
        CreateWindowExA(0, "COMBOBOX", "", WS_CHILD, 0, 0, 80, 100, frame.BarresOutils()[i]->m_hWnd,
                        reinterpret_cast<HMENU>(33284), GetModuleHandleA(nullptr), nullptr);
    // A stale entry is put in first, to show that the call empties the array before filling it.
    AjouteNombre(&handles, 12345);
    // Two toolbars hold a control with this identifier, so two handles come back, in toolbar
    // order.
    EXPECT_EQ(hote->ControlesBarres(33284, &handles), 2);
    ASSERT_EQ(handles.count, 2);
    EXPECT_EQ(reinterpret_cast<HWND>(static_cast<intptr_t>(handles.items[0])),
              GetDlgItem(frame.BarresOutils()[0]->m_hWnd, 33284));
    // An identifier with no control gives 0 and leaves the array empty.
    EXPECT_EQ(hote->ControlesBarres(1, &handles), 0);
    EXPECT_EQ(handles.count, 0);
    // The array's storage stays with the caller, which frees it.
    free(handles.items);
    host.m_pMainWnd = nullptr;
}

// Looks for a window of the standard dialog class. The last match wins, and returning TRUE keeps
// the enumeration going.
BOOL CALLBACK FindErrorDialog(HWND window, LPARAM found) {
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    if (strcmp(name, "#32770") == 0)
        *reinterpret_cast<HWND*>(found) = window;
    return TRUE;
}

// Without a visible main window, an error shows in the built-in dialog under the caption "Erreur", without
// debugging.
TEST_F(ComponentHost, AnErrorWithoutMainWindowShowsTheDialog) {
    CApplicationHote host;
    // With no display handler, the host falls back to its own dialog.
    SetErrorDisplayHandler(nullptr);
    CXError error(3060001u, "X.DLL");
    std::string caption, message;
    bool debugShown = true;
    // The step runs while the dialog is open. It reads the caption, the message and whether the
    // debugging button is visible, then closes the dialog with OK.
    Steps steps({[&] {
        HWND dialog = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), FindErrorDialog, reinterpret_cast<LPARAM>(&dialog));
        ASSERT_NE(dialog, nullptr);
        char text[4096] = "";
        GetWindowTextA(dialog, text, sizeof text);
        caption = text;
        GetDlgItemTextA(dialog, IDC_ERROR_MESSAGE, text, sizeof text);
        message = text;
        debugShown = (GetWindowLongPtrA(GetDlgItem(dialog, IDC_ERROR_DEBUG), GWL_STYLE) & WS_VISIBLE) != 0;
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    }});
    // AfficheErreur returns 1 once the dialog has been closed with OK.
    EXPECT_EQ(host.AfficheErreur(&error), 1);
    EXPECT_TRUE(steps.Finished());
    EXPECT_EQ(caption, "Erreur");
    // rfind with position 0 checks that the message begins with the load failure and its CRLF.
    EXPECT_EQ(message.rfind("Impossible de charger la DLL X.DLL\r\n", 0), 0u) << message;
    EXPECT_FALSE(debugShown);
    // Nothing reaches the captured texts, since the dialog itself shows the error.
    EXPECT_TRUE(messages_.Texts().empty());
}

}  // namespace
