// The project component ZRPRJ.DLL, loaded by the host: its project service and the batch statements.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ApplicationHote.h"
#include "CommandeView.h"
#include "MainFrame.h"
#include "OngletsPages.h"
#include "CleRegistre.h"
#include "Doc.h"
#include "ElementFile.h"
#include "FenetreProgression.h"
#include "Frame.h"
#include "MessageCapture.h"
#include "Messages.h"
#include "ProgramTexts.h"
#include "ResourceTexts.h"
#include "ScopedSettings.h"
#include "TempFolder.h"
#include "VmBridge.h"

namespace {

// Reads in binary mode so the \r\n line ends stay as written; a missing file yields an empty
// string, so searches in it simply fail.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ProjectComponent : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { LoadEngineAndProgramTexts(); }
    // The component is the first target the host registered, and it must accept the host before
    // any script runs.
    void SetUp() override {
        ASSERT_NE(host_.ChargeComposant(QUARVEL_PROGRAM_DIR "\\ZRPRJ.DLL"), nullptr);
        ASSERT_EQ(host_.EnregistreCommandes("ZRPRJ.DLL"), 1);
        component_ = host_.Cibles().items[0];
        ASSERT_EQ(component_->Initialise(&host_), 1);
        // A project of two windows, whose elements are real element files.
        std::vector<SectionData> sections(2);
        // Each element file has two sections of 5 and 100 bytes, which matches the ";2;105" that
        // the generated output gives for each element.
        sections[0].data.assign({'F', 'E', 'N', '1', 0});
        sections[1].data.assign(100, 7);
        ASSERT_TRUE(SauveSections((folder_ / "FEN1.ZRW").c_str(), 65537, sections, 0));
        ASSERT_TRUE(SauveSections((folder_ / "FEN2.ZRW").c_str(), 65537, sections, 0));
        ASSERT_TRUE(
            WriteWholeFile(folder_ / "Demo.zrp", "ZRP 1\r\nNom=Demo\r\nElement=FEN1.ZRW\r\nElement=FEN2.ZRW\r\n"));
    }
    void TearDown() override { host_.LibereComposants(); }
    // Every batch text starts with a #SCRIPT header naming ZRPRJ, because a header naming another
    // component is ignored, and a #LOG line that sends the log to lot.log in the test folder.
    std::string Script(const std::string& body) const {
        return "#SCRIPT('ZRPRJ','','','')\n#LOG('" + folder_ / "lot.log" + "')\n" + body;
    }
    ScopedSettings settings_;
    CMemorySettingsStore& store_ = settings_.Store();
    CApplicationHote host_;
    CZRTarget* component_ = nullptr;
    TempFolder folder_;
    MessageCapture messages_;
};

// Statements are separated by newlines here and by semicolons in the next test, so both forms are
// accepted.
TEST_F(ProjectComponent, BatchCompilesAndGenerates) {
    component_->ExecuteTexteScript(
        Script("OuvreProjet('" + folder_ / "Demo.zrp" + "')\nCompileProjet()\nCreeExe()\nFermeProjet()").c_str());
    std::string log = ReadAll(folder_ / "lot.log");
    EXPECT_NE(log.find("Projet ouvert : Demo\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Compilation de Demo : 0 erreur(s)\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Projet ferm\xE9 : Demo\r\n"), std::string::npos) << log;
    // The output is compared whole: the header lines, the error count, and then one line per
    // element in project order.
    std::string output = ReadAll(folder_ / "Demo.exe.gen");
    EXPECT_EQ(output,
              "ZRGEN 1\r\nType=EXE\r\nProjet=Demo\r\nErreurs=0\r\nElement=FEN1.ZRW;2;105\r\n"
              "Element=FEN2.ZRW;2;105\r\n");
}

// FEN1 is removed and FEN2 is overwritten with plain text, which gives one missing and one
// unreadable element; that is why the compile counts 2 errors.
TEST_F(ProjectComponent, AMissingOrDamagedElementIsReportedAndTheRunGoesOn) {
    DeleteFileA((folder_ / "FEN1.ZRW").c_str());
    ASSERT_TRUE(WriteWholeFile(folder_ / "FEN2.ZRW", "pas un conteneur"));
    component_->ExecuteTexteScript(
        Script("OuvreProjet('" + folder_ / "Demo.zrp" + "');CreeBibli();Inconnue();GenereComposant()").c_str());
    std::string log = ReadAll(folder_ / "lot.log");
    EXPECT_NE(log.find("El\xE9ment introuvable : " + folder_ / "FEN1.ZRW"), std::string::npos) << log;
    EXPECT_NE(log.find("El\xE9ment illisible : " + folder_ / "FEN2.ZRW"), std::string::npos) << log;
    EXPECT_NE(log.find("Compilation de Demo : 2 erreur(s)"), std::string::npos) << log;
    EXPECT_NE(log.find("Instruction inconnue : Inconnue()"), std::string::npos) << log;
    EXPECT_NE(log.find("G\xE9n\xE9ration COMPOSANT"), std::string::npos) << "the run went on: " << log;
    // CreeBibli still writes its output, and that output keeps the error count.
    EXPECT_NE(ReadAll(folder_ / "Demo.bibli.gen").find("Erreurs=2\r\n"), std::string::npos);
}

// Outside batch mode the compile errors also go to the shell's error display: one error of the component's module
// with its .err identifier and the line of the project file, the others as its sub-errors. In batch mode only the
// log has them.
TEST_F(ProjectComponent, CompileErrorsReachTheShellWithTheirLines) {
    ASSERT_TRUE(WriteWholeFile(folder_ / "Demo.zrp",
                               "ZRP 1\r\nNom=Demo\r\n; un commentaire\r\nElement=FEN1.ZRW\r\n"
                               "Elemnt=FEN2.ZRW\r\n\r\nElement=ABSENT.ZRW\r\n"));
    const std::string script = Script("OuvreProjet('" + folder_ / "Demo.zrp" + "')\nCompileProjet()");
    // The same script runs in both modes; the log is deleted and the captured messages are cleared
    // first so each pass sees only its own output, and batch mode is switched off again before any
    // check can abort.
    for (bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "batch" : "interactive");
        DeleteFileA((folder_ / "lot.log").c_str());
        messages_.Clear();
        host_.DefinitModeLot(batch);
        component_->ExecuteTexteScript(script.c_str());
        host_.DefinitModeLot(false);
        std::string log = ReadAll(folder_ / "lot.log");
        EXPECT_NE(log.find("Ligne inconnue dans le projet : Elemnt=FEN2.ZRW\r\n"), std::string::npos) << log;
        EXPECT_NE(log.find("El\xE9ment introuvable : " + folder_ / "ABSENT.ZRW"), std::string::npos) << log;
        EXPECT_NE(log.find("Compilation de Demo : 2 erreur(s)"), std::string::npos) << log;
        if (batch) {
            EXPECT_TRUE(messages_.Errors().empty());
            EXPECT_EQ(log.find("Dump de l'erreur"), std::string::npos) << "the log keeps its own lines: " << log;
            continue;
        }
        // Interactively, both errors arrive as one error entry, whose message is the first error's
        // text.
        ASSERT_EQ(messages_.Errors().size(), 1u);
        EXPECT_EQ(messages_.Texts()[0], "Ligne inconnue dans le projet : Elemnt=FEN2.ZRW");
        const std::string& dump = messages_.Errors()[0];
        const char* expected[] = {
            "Dump de l'erreur du module <ZRPRJ.DLL> <8.00Kpx>.",
            "Traitement de <Demo.zrp>, ligne <5>",
            "Fonction <CompileProjet>",
            "- Identifiant dans le .err : 103",
            ">> Sous-erreur n\xB0"
            "1",
            "Traitement de <Demo.zrp>, ligne <7>",
            "- Identifiant dans le .err : 101",
        };
        // Each piece is searched from where the previous one was found, so the pieces must appear
        // in this order; a missing piece leaves the position unchanged, so the later pieces are
        // still checked.
        size_t from = 0;
        for (const char* piece : expected) {
            size_t at = dump.find(piece, from);
            EXPECT_NE(at, std::string::npos) << piece << " in order in:\n" << dump;
            if (at != std::string::npos)
                from = at;
        }
        // Only one sub-error may follow. The literal is split so that the digit is not read as
        // part of the \xB0 hex escape.
        EXPECT_EQ(dump.find("Sous-erreur n\xB0"
                            "2"),
                  std::string::npos);
    }
}

TEST_F(ProjectComponent, ScriptsOfOthersAndScriptFilesWithLabels) {
    // The header names another component, so nothing runs and not even the log file is created.
    component_->ExecuteTexteScript("#SCRIPT('ZRFEN','','','')\nOuvreProjet('x')");
    EXPECT_EQ(GetFileAttributesA((folder_ / "lot.log").c_str()), INVALID_FILE_ATTRIBUTES) << "not ours: nothing";

    ASSERT_TRUE(WriteWholeFile(folder_ / "pilote.txt",
                               "#SCRIPT('ZRPRJ','','','')\r\nOuvreProjet('absent.zrp')\r\nSUITE:\r\nOuvreProjet('" +
                                   folder_ / "Demo.zrp" + "')\r\nCreeExe()\r\n"));
    // Started at the label SUITE, the run skips the first OuvreProjet on a missing file, so the
    // log must not mention that file.
    component_->ExecuteFichierScript((folder_ / "pilote.txt").c_str(), "SUITE", (folder_ / "pilote.log").c_str());
    std::string log = ReadAll(folder_ / "pilote.log");
    EXPECT_EQ(log.find("absent.zrp"), std::string::npos) << "runs from its label: " << log;
    EXPECT_NE(log.find("G\xE9n\xE9ration EXE"), std::string::npos) << log;

    // An unknown label is reported in the log passed to the call.
    component_->ExecuteFichierScript((folder_ / "pilote.txt").c_str(), "AILLEURS", (folder_ / "pilote.log").c_str());
    EXPECT_NE(ReadAll(folder_ / "pilote.log").find("Etiquette introuvable : AILLEURS"), std::string::npos);

    // A label on the last line is found: nothing runs after it and nothing is reported missing. A label written
    // twice runs from its first place.
    ASSERT_TRUE(WriteWholeFile(folder_ / "fin.txt", "#SCRIPT('ZRPRJ','','','')\r\nCreeExe()\r\nFIN:\r\n"));
    // Deleted first so that the checks see only this run's log.
    DeleteFileA((folder_ / "fin.log").c_str());
    component_->ExecuteFichierScript((folder_ / "fin.txt").c_str(), "FIN", (folder_ / "fin.log").c_str());
    log = ReadAll(folder_ / "fin.log");
    EXPECT_EQ(log.find("introuvable"), std::string::npos) << log;
    EXPECT_EQ(log.find("G\xE9n\xE9ration"), std::string::npos) << log;
    // ICI appears both before and after the statements; only a start at the first ICI produces the
    // EXE generation checked below.
    ASSERT_TRUE(WriteWholeFile(folder_ / "deux.txt", "#SCRIPT('ZRPRJ','','','')\r\nICI:\r\nOuvreProjet('" +
                                                         folder_ / "Demo.zrp" + "')\r\nCreeExe()\r\nICI:\r\n"));
    component_->ExecuteFichierScript((folder_ / "deux.txt").c_str(), "ICI", (folder_ / "deux.log").c_str());
    EXPECT_NE(ReadAll(folder_ / "deux.log").find("G\xE9n\xE9ration EXE"), std::string::npos);
}

// The service is used with an MDI main frame as the host's main window, because the project opens
// as a shell document in its own frame.
TEST_F(ProjectComponent, ProjectService) {
    CMDIFrameWnd main;
    ASSERT_TRUE(main.Create("Quarvel 8", CreateMenu()));
    host_.m_pMainWnd = &main;
    IServiceProjet* service = static_cast<IServiceProjet*>(host_.DonneInterface(2));
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->Version(), 5);
    // Until LastPrj names an existing project file, there is nothing to reopen.
    EXPECT_EQ(service->RouvreDernierProjet(), 0) << "no last project";
    EcritChaineCommun("LastPrj", (folder_ / "Demo.zrp").c_str(), nullptr);
    EXPECT_EQ(service->RouvreDernierProjet(), 1);
    // The project is a document of the shell, in its own window, through the ".ZRP" template.
    CDocTemplate* projects = static_cast<CDocTemplate*>(host_.ModeleParExtension(".zrp"));
    // The template is found with the lower-case extension.
    ASSERT_NE(projects, nullptr);
    ASSERT_EQ(projects->Documents().size(), 1u);
    EXPECT_EQ(projects->Documents()[0]->GetPathName(), folder_ / "Demo.zrp");
    // The document's first frame has a list box as its first child, with one line per element.
    HWND list = GetWindow(projects->Documents()[0]->Frames().front()->m_hWnd, GW_CHILD);
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2) << "its window lists the two elements";
    // Another project replaces it; the last one opened is remembered.
    ASSERT_TRUE(WriteWholeFile(folder_ / "Autre.zrp", "ZRP 1\r\nElement=FEN1.ZRW\r\n"));
    // Opening another project through the host keeps a single project document and writes the new
    // path to LastPrj.
    ASSERT_NE(host_.OuvreDocument(nullptr, (folder_ / "Autre.zrp").c_str(), false, true, nullptr), nullptr);
    EXPECT_EQ(projects->Documents().size(), 1u);
    char last[MAX_PATH] = "";
    LitChaineCommun("LastPrj", last, sizeof last);
    EXPECT_EQ(last, folder_ / "Autre.zrp");
    EXPECT_EQ(service->PeutFermer(), 1);
    // What the tools ask: the project, its folder, its analysis once the file is there; nothing cut to fit.
    char text[MAX_PATH];
    // CheminProjet returns the number of characters copied, which here is the full path length.
    EXPECT_EQ(service->CheminProjet(text, sizeof text), static_cast<int>((folder_ / "Autre.zrp").size()));
    EXPECT_EQ(text, folder_ / "Autre.zrp");
    EXPECT_GT(service->DossierProjet(text, sizeof text), 0);
    EXPECT_EQ(text, folder_.Path());
    // The analysis file is the project path with a .zra extension; until that file exists, the
    // call returns 0 and an empty string.
    EXPECT_EQ(service->FichierAnalyse(text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    ASSERT_TRUE(WriteWholeFile(folder_ / "Autre.zra", "analyse"));
    EXPECT_GT(service->FichierAnalyse(text, sizeof text), 0);
    EXPECT_EQ(text, folder_ / "Autre.zra");
    // A 4-byte buffer cannot hold the path, so the call returns 0 and empties the buffer instead
    // of cutting the path.
    char small[4] = "x";
    EXPECT_EQ(service->CheminProjet(small, sizeof small), 0);
    EXPECT_STREQ(small, "");
    // After FermeTout no project is open, so both path queries return 0.
    service->FermeTout();
    EXPECT_EQ(service->CheminProjet(text, sizeof text), 0);
    EXPECT_EQ(service->DossierProjet(text, sizeof text), 0);
    // The documents are closed and the frame is unhooked before it is destroyed; a LastPrj naming
    // an absent file then makes the reopen fail.
    host_.DocManager().CloseAll();
    host_.m_pMainWnd = nullptr;
    DestroyWindow(main.m_hWnd);
    EcritChaineCommun("LastPrj", (folder_ / "absent.zrp").c_str(), nullptr);
    EXPECT_EQ(service->RouvreDernierProjet(), 0);
}

TEST_F(ProjectComponent, TheSampleProjectOfTheInstallationCompiles) {
    // The installed sample, copied so that its output is written elsewhere.
    const std::string sample = QUARVEL_PROGRAM_DIR "\\Donnees\\Demo\\";
    // The installed sample is copied into the test folder so that its script writes the log and
    // the output there rather than in the installation.
    for (const char* file : {"Demo.zrp", "Compile.txt", "FEN_ACCUEIL.ZRW", "FEN_CLIENT.ZRW", "ETAT_CLIENTS.ZRE"})
        ASSERT_TRUE(CopyFileA((sample + file).c_str(), (folder_ / file).c_str(), FALSE)) << file;
    component_->ExecuteFichierScript((folder_ / "Compile.txt").c_str(), "COMPILE", (folder_ / "Compile.log").c_str());
    std::string log = ReadAll(folder_ / "Compile.log");
    EXPECT_NE(log.find("Compilation de Demo : 0 erreur(s)"), std::string::npos) << log;
    std::string output = ReadAll(folder_ / "Demo.exe.gen");
    // Only the element's section count is fixed here, because its size depends on the installed
    // file.
    EXPECT_NE(output.find("Element=ETAT_CLIENTS.ZRE;2;"), std::string::npos) << output;
}

// The creation command of a project the user opened: the compile runs under the progress window, whose Cancel
// stops it before the next element; the log says so and nothing is generated.
TEST_F(ProjectComponent, CancelInTheProgressWindowStopsTheCompile) {
    // The creation command 33036 needs an open project, so one is opened here through a batch
    // text.
    component_->ExecuteTexteScript(Script("OuvreProjet('" + folder_ / "Demo.zrp" + "')").c_str());
    // An operation of the shell already runs: the compile's progress nests in its window.
    void* outer = host_.ProgressionAvec(nullptr, 0, 1);
    ASSERT_NE(outer, nullptr);
    // The outer progress stands for a shell operation that is already running; the void* holds an
    // IProgression pointer, so it is converted to that type before the downcast that reaches the
    // window.
    HWND window = static_cast<CFenetreProgression*>(static_cast<IProgression*>(outer))->Fenetre();
    // The user's click, waiting in the queue until the compile lets the window's messages through.
    PostMessageA(GetDlgItem(window, CFenetreProgression::kAnnuler), BM_CLICK, 0, 0);
    // The click was posted, not sent, so it waits in the queue until the compile lets the window's
    // messages through; the command still reports that it handled itself.
    EXPECT_TRUE(component_->OnCmdMsg(33036, CN_COMMAND, nullptr));
    // Only this last release closes the window, which shows the compile released its own nested
    // share.
    host_.LibereProgression(outer);
    EXPECT_FALSE(IsWindow(window)) << "the last release closes the window";
    std::string log = ReadAll(folder_ / "lot.log");
    EXPECT_NE(log.find("Compilation de Demo interrompue par l'utilisateur\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Compilation de Demo : "), std::string::npos) << log;
    EXPECT_EQ(GetFileAttributesA((folder_ / "Demo.exe.gen").c_str()), INVALID_FILE_ATTRIBUTES);
    // Without a cancel the same command compiles and generates.
    EXPECT_TRUE(component_->OnCmdMsg(33036, CN_COMMAND, nullptr));
    EXPECT_NE(ReadAll(folder_ / "lot.log").find("Compilation de Demo : 0 erreur(s)"), std::string::npos);
    EXPECT_NE(GetFileAttributesA((folder_ / "Demo.exe.gen").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(ProjectComponent, PageAndLinksOfTheOpenProject) {
    CMainFrame frame;
    ASSERT_TRUE(frame.CreeCadre(nullptr));
    host_.m_pMainWnd = &frame;
    // FinInitialise runs once the frame is the host's main window; the checks below expect the
    // page and the groups that it adds there.
    ASSERT_EQ(component_->FinInitialise(), 1);
    COngletsPages* pages = frame.Pages();
    CCommandeView* view = frame.VueCommandes();
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(pages->Nombre(), 2) << "the commands page, then the project's";
    EXPECT_EQ(pages->TexteOnglet(1), 5061);
    EXPECT_EQ(pages->TitreOnglet(1), "Projet");
    ASSERT_EQ(pages->FenetresOnglet(1).size(), 1u);
    // The project page holds one window, a tree view whose control ID is the tab's text identifier
    // 5061.
    HWND tree = pages->FenetresOnglet(1)[0];
    char name[64] = "";
    GetClassNameA(tree, name, sizeof name);
    EXPECT_STREQ(name, WC_TREEVIEWA);
    EXPECT_EQ(GetDlgCtrlID(tree), 5061);
    const CCommandeView::Groupe* group = view->GroupeNumero(5062);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->titre, "Projet en cours");
    EXPECT_TRUE(group->exclusif);
    // With no project open, group 5060 is the second group shown.
    EXPECT_EQ(view->GroupesAffiches(), (std::vector<int>{5056, 5060, 10678}));

    component_->ExecuteTexteScript(Script("OuvreProjet('" + folder_ / "Demo.zrp" + "')").c_str());
    EXPECT_EQ(view->GroupesAffiches(), (std::vector<int>{5056, 5062, 10678}))
        << "the open project's links replace the recent projects; the support group stays last";
    // Tree paths are tab-separated from the root: the Demo root and its two elements make the
    // three items counted.
    EXPECT_NE(COngletsPages::ElementParChemin(tree, "Demo\tFEN1.ZRW"), nullptr);
    EXPECT_NE(COngletsPages::ElementParChemin(tree, "Demo\tFEN2.ZRW"), nullptr);
    EXPECT_EQ(TreeView_GetCount(tree), 3u);

    // Closing the project empties the tree and brings group 5060 back.
    component_->ExecuteTexteScript(Script("FermeProjet()").c_str());
    EXPECT_EQ(view->GroupesAffiches(), (std::vector<int>{5056, 5060, 10678}));
    EXPECT_EQ(TreeView_GetCount(tree), 0u);
    host_.m_pMainWnd = nullptr;
    // Unhooked before the frame is destroyed so that the host never points at a dead window.
    DestroyWindow(frame.m_hWnd);
}

}  // namespace
