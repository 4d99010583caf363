// The options window of the environment under the virtual display: filled from the settings, driven as a user
// drives it, and what is written back (conversions, clamps, the folder rule, the panes, the projects folder).
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "CleRegistre.h"
#include "ComponentInterface.h"
#include "DossierProjets.h"
#include "FenScript.h"
#include "Langues.h"
#include "MemorySettingsStore.h"
#include "MessageCapture.h"
#include "Messages.h"
#include "Options.h"
#include "ResourceTexts.h"
#include "ScreenShot.h"
#include "ScriptedWindowTest.h"
#include "TempFolder.h"
#include "TimerSteps.h"
#include "VmBridge.h"

namespace {

// Stands in for the project service. Every count the options window passes to DefinitNbEltMax is
// appended to told, so a test can check that the project heard a new element count exactly once.
// The other methods answer fixed values.
class FakeProject : public IServiceProjet {
  public:
    int Version() override { return 5; }
    int RouvreDernierProjet() override { return 0; }
    void DefinitNbEltMax(int count) override { told.push_back(count); }
    int PeutFermer() override { return 1; }
    void FermeTout() override {}
    std::vector<int> told;
};

// Stands in for the assistant. active starts at 1, so the assistant box opens ticked. The window
// writes its choice back through DefinitActif. AfficheMessage answers IDOK without showing
// anything.
class FakeHelp : public IServiceAide {
  public:
    void NotifieCommande(UINT) override {}
    int Actif() override { return active; }
    void DefinitActif(int on) override { active = on; }
    int AfficheMessage(HWND, const char*, const char*, UINT) override { return IDOK; }
    int AfficheSujet(const char*) override { return 0; }
    int AfficheGuide(int) override { return 0; }
    int AffichePage(int, int, int) override { return 0; }
    int AfficheRaccourcis(int, int, int) override { return 0; }
    void Signale(const char*, int) override {}
    int active = 1;
};

// Receives the commands the options post to the main frame.
std::vector<UINT> gPosted;
// Keeps only the command id (low word of wParam) of each WM_COMMAND. Every message still goes on
// to DefWindowProcA, so the frame behaves as a plain window.
LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND)
        gPosted.push_back(LOWORD(wParam));
    return DefWindowProcA(window, message, wParam, lParam);
}

// An element counts as grayed when its window is disabled; the test reads the state straight from
// the handle.
bool Grayed(const char* element) {
    return !IsWindowEnabled(VmHandle(element));
}

// Sets the text directly with WM_SETTEXT, without keystrokes. Validation reads whatever text is
// there.
void Type(const char* element, const char* text) {
    SendMessageA(VmHandle(element), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// The check box of an element with one option.
void Tick(const char* element, bool on) {
    // Clicks only when the current state differs from the wanted one, so asking for the state a
    // box already has sends no click. BM_CLICK goes through the window's own click handling, as a
    // user's click would.
    HWND box = VmHandle(element);
    if ((SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED) != on)
        SendMessageA(box, BM_CLICK, 0, 0);
}

// The n-th radio button (from 1) of a radio group, clicked.
void ChooseRadio(const char* element, int n) {
    // All buttons of one group share the control id of the named element. The loop walks the
    // window's children in order, counts those with that id and clicks the n-th. If n is larger
    // than the group, nothing is clicked.
    int id = GetDlgCtrlID(VmHandle(element));
    int seen = 0;
    for (HWND child = GetWindow(VmHandle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgCtrlID(child) == id && ++seen == n)
            SendMessageA(child, BM_CLICK, 0, 0);
}

// Pumps until the options window is gone (the posted commands arrive meanwhile).
void Drain() {
    // Takes every queued message of the thread, for any window, until the queue is empty. The
    // dispatch is what lets FrameProc record the posted commands before a test reads gPosted.
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

class Options : public ScriptedWindowTest {
  protected:
    // Unloads the virtual display once, after every test of the suite has run.
    static void TearDownTestSuite() { VmUnload(); }

    // The current user is set to "Paul" first, so the per-user values that tests write under the
    // "Paul" subkey are the ones the window reads. gPosted is cleared so each test sees only its
    // own commands.
    void SetUp() override {
        ScriptedWindowTest::SetUp();
        DefinitUtilisateurCourant("Paul");
        gPosted.clear();
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = FrameProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "OptionsFrame";
        RegisterClassA(&windowClass);
        frame_ = CreateWindowExA(0, "OptionsFrame", "Quarvel 8", WS_OVERLAPPEDWINDOW, 0, 0, 600, 500, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        // Creates the seven folders under the temporary folder. They must exist, because the
        // folder rule refuses a folder that is edited and does not exist.
        for (const char* folder : {"Projets", "Goodies", "Gabarits", "Aide", "Videos", "Autoformation", "Exemples"}) {
            std::string path = folders_ / folder;
            XCreateDirectoryPath(path.c_str());
        }
        // values and names pair up by index: each setting name in Folders gets the path of the
        // folder at the same place in names.
        const char* values[] = {"Project", "Goodies", "Templates", "Help", "Video", "Self-training", "Example"};
        const char* names[] = {"Projets", "Goodies", "Gabarits", "Aide", "Videos", "Autoformation", "Exemples"};
        for (int i = 0; i < 7; ++i)
            EcritChaineCommun(values[i], (folders_ / names[i]).c_str(), "Folders");
        // The data folder points into the program's own folder, not the temporary one.
        EcritChaineCommun("Data", QUARVEL_PROGRAM_DIR "\\Donnees", "Folders");
        context_.cadre = frame_;
        context_.aide = &help_;
        context_.projet = &project_;
        // The callbacks capture this, so each one records into the fixture what the window tells
        // the rest of the program: the two recent-list lengths, and each automatic-save period.
        context_.longueursRecents = [this](int projects, int documents) { recentLengths_ = {projects, documents}; };
        context_.periodeSauvegarde = [this](DWORD period) { periods_.push_back(period); };
        context_.etatVolet = [this](int pane) { return panes_[pane]; };
        context_.titreVolet = [](int pane) { return "Volet " + std::to_string(pane + 1); };
        // The panes test expects this number among the posted commands once the component pane box
        // is unticked.
        context_.premiereCommandeVolet = 32103;
    }
    // The frame is destroyed before the current user is cleared and the base tears down.
    void TearDown() override {
        DestroyWindow(frame_);
        DefinitUtilisateurCourant("");
        ScriptedWindowTest::TearDown();
    }
    // Opens the window, plays the steps inside it, and answers its result.
    int Run(std::vector<std::function<void()>> steps) {
        // Steps runs the functions in order while CFenOptions::Run sits in its own loop. Drain
        // then delivers the posted commands. The check on Finished fails the test when a step
        // never got to run.
        Steps played(std::move(steps));
        CFenOptions options(frame_, context_);
        int result = options.Run();
        Drain();
        EXPECT_TRUE(played.Finished());
        return result;
    }
    // value starts as the fallback, and tests pick fallbacks such as 9 or 1 that differ from the
    // value they expect. An unwritten setting then cannot pass as written.
    DWORD Number(const char* name, DWORD fallback, const char* sub = nullptr) {
        DWORD value = fallback;
        LitEntierCommun(name, &value, sub);
        return value;
    }
    // The buffer starts empty, so a setting that was never written compares as "".
    std::string Chaine(const char* name, const char* sub = nullptr) {
        char text[1100] = "";
        LitChaineCommun(name, text, sizeof text, sub);
        return text;
    }

    TempFolder folders_;
    HWND frame_ = nullptr;
    FakeProject project_;
    FakeHelp help_;
    std::pair<int, int> recentLengths_{-1, -1};  // as the recent lists were told (projects, documents)
    std::vector<DWORD> periods_;                 // as the automatic-save worker was told
    ContexteOptions context_;
    // INTDOCK1-8, INTDIV1, INTDIV3: the output pane shown, the right pane hidden, no open-documents bar, the left
    // pane shown, one component pane shown, the standard environment off, no category strip.
    int panes_[10] = {1, 0, -1, 1, 1, -1, -1, -1, 0, -1};
    // Collects the texts of the message boxes the window shows; the folder test reads them.
    MessageCapture messages_;
};

TEST_F(Options, OpensWithTheSettings) {
    EcritEntierCommun("DEMANDEGPW", 1);
    EcritChaineCommun("DicoBrizel", "C:\\Dicos\\aide.dic", "Paul");
    EcritEntierCommun("MRUPRJ", 7);
    EcritEntierCommun("MRUDOC", 3);
    EcritEntierCommun("COPIESVG", 0, "Paul");
    EcritEntierCommun("DUREESAUVEGARDEAUTO", 300000, "Paul");
    EcritEntierCommun("NBELTMAXPROJET", 80, "Paul");
    EcritEntierCommun("ForceFileFlush", 1);
    EcritEntierCommun("TraductionType", 2);
    EcritChaineCommun("TraductionPerso", "C:\\Outils\\traduit.exe");
    EcritEntierCommun("ChangeClavier", 6);
    std::vector<std::string> failures;
    auto check = [&](bool ok, const std::string& what) {
        if (!ok)
            failures.push_back(what);
    };
    // Room for the one box of a single-option element, as VmGetChecks fills it.
    int checks[1];
    // Failures are gathered inside the step and reported with ADD_FAILURE once the window has
    // closed.
    Run({[&] {
        check(std::string(VmGetText("NOMUTILISATEUR")) == "Paul", "user name");
        VmGetChecks("INTDEMANDEGPW", checks, 1);
        check(checks[0] == 0, "DEMANDEGPW 1: the login is not asked, box unticked");
        check(std::string(VmGetText("DICOBRIZEL")) == "C:\\Dicos\\aide.dic", "help dictionary");
        check(std::string(VmGetText("DERNIERPROJET")) == "7", "recent projects");
        check(std::string(VmGetText("DERNIERDOC")) == "3", "recent documents");
        VmGetChecks("INTSAUVEGARDE", checks, 1);
        check(checks[0] == 0, "no backup copy");
        VmGetChecks("INTSAUVEGARDEAUTO", checks, 1);
        check(checks[0] == 1, "automatic save on by default");
        // 300000 ms is shown as 300000 / 60000 = 5 minutes.
        check(std::string(VmGetText("DUREESAUVEGARDEAUTO")) == "5", "period in minutes");
        check(std::string(VmGetText("NBELTMAX")) == "80", "elements");
        // TraductionType 2 with a program path set is shown as choice 4; TypeDepuisChoix(4)
        // answers 2 further down.
        check(VmGetInt("SELTRADUCTION") == 4, "own program: the fourth entry");
        check(!Grayed("TRADUCTIONPERSO") && !Grayed("BTN_TRADUCTIONPERSO"), "own program's path enabled");
        VmGetChecks("INTCHANGECLAVIER", checks, 1);
        // ChangeClavier 6 is binary 110: bit 0 is clear, so the box opens unticked.
        check(checks[0] == 0, "bit 0 of ChangeClavier");
        check(VmListCount("LANGUEORG") == 53 && VmListCount("LANGUEDEST") == 53, "53 languages in each list");
        check(std::string(VmGetTextAt("LANGUEORG", 1)) ==
                  "Fran\xE7"
                  "ais",
              "French first");
        // The value of entry 3 is "3"; language number 3 carries the code "DE" in the lookup
        // table.
        VmSetInt("LANGUEORG", 3);
        check(std::string(VmListSelectedValue("LANGUEORG")) == "3", "German is language 3");
        check(VmTableCount("TABLEREPERTOIRE") == 7, "seven folders");
        check(std::string(VmGetTextAt("TABLEREPERTOIRE", 1)) == "Projets personnels\t" + (folders_ / "Projets"),
              "first folder row");
        check(std::string(VmGetText("CHEMINSEL")) == std::string(VmGetTextAt("TABLEREPERTOIRE", 1)),
              "the window's code saw the first row selected");
        VmGetChecks("INTDOCK1", checks, 1);
        check(checks[0] == 1 && !Grayed("INTDOCK1"), "output pane shown");
        // panes_[2] is -1, so the third pane box is grayed.
        check(Grayed("INTDOCK3"), "a pane the frame does not have is grayed");
        check(IsWindowVisible(VmHandle("INTDOCK5")) == FALSE, "component pane boxes are on the fourth tab");
        // On tab 4, panes_[4] (1) shows INTDOCK5, while panes_[5] (-1) hides INTDOCK6.
        VmSetInt("ONGLET", 4);
        check(IsWindowVisible(VmHandle("INTDOCK5")) && !IsWindowVisible(VmHandle("INTDOCK6")),
              "only existing component panes are offered");
        VmGetChecks("INTDIV2", checks, 1);
        check(checks[0] == 1 && !Grayed("INTDIV2"), "the assistant is on");
        VmSetInt("ONGLET", 1);
        // Forces the whole window, children included, to repaint now, so the screenshot shows the
        // tab just chosen.
        RedrawWindow(VmHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        SaveScreen("options-general.bmp");
        VmSetInt("ONGLET", 5);
        RedrawWindow(VmHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        SaveScreen("options-folders.bmp");
        ClickElement("ANNULER");
    }});
    for (const std::string& failure : failures)
        ADD_FAILURE() << failure;
    // MRUPRJ still reads 7 after cancel: the window wrote nothing of its own.
    EXPECT_EQ(Number("MRUPRJ", 0), 7u) << "cancel writes nothing";
}

TEST_F(Options, TranslationChoicesGrayTheProgramPath) {
    // Maps each stored type to the choice the window opens on. A type whose text is empty, and an
    // unknown type such as 9, open on choice 1. Type 3 opens on 5 only when it has a web address.
    struct Case {
        DWORD type;
        const char *own, *web;
        int shown;
    } cases[] = {
        {3, "", "", 1},  // a web page without address counts as none
        {3, "", "http://traduction.example/", 5},
        {2, "", "", 1},  // an own program without path counts as none
        {4, "", "", 2},
        {1, "", "", 3},
        {9, "", "", 1},
    };
    // No case opens on choice 4, so the program path starts grayed every time. It becomes enabled
    // on choice 4 and grays again on choice 2.
    for (const Case& c : cases) {
        EcritEntierCommun("TraductionType", c.type);
        EcritChaineCommun("TraductionPerso", c.own);
        EcritChaineCommun("TraductionWeb", c.web);
        int shown = 0;
        bool grayedAtOpening = false, enabledOnFour = false, grayedOnTwo = false;
        Run({[&] {
            shown = VmGetInt("SELTRADUCTION");
            grayedAtOpening = Grayed("TRADUCTIONPERSO") && Grayed("BTN_TRADUCTIONPERSO");
            VmSetInt("ONGLET", 3);
            ChooseRadio("SELTRADUCTION", 4);
            enabledOnFour = !Grayed("TRADUCTIONPERSO") && !Grayed("BTN_TRADUCTIONPERSO");
            ChooseRadio("SELTRADUCTION", 2);
            grayedOnTwo = Grayed("TRADUCTIONPERSO") && Grayed("BTN_TRADUCTIONPERSO");
            ClickElement("ANNULER");
        }});
        EXPECT_EQ(shown, c.shown) << c.type;
        EXPECT_TRUE(grayedAtOpening) << c.type;
        EXPECT_TRUE(enabledOnFour) << c.type;
        EXPECT_TRUE(grayedOnTwo) << c.type;
    }
    // Choices 1 to 5 survive the round trip to a stored type and back. An unknown choice such as 7
    // gives type 0.
    for (int choice = 1; choice <= 5; ++choice)
        EXPECT_EQ(CFenOptions::ChoixDepuisType(CFenOptions::TypeDepuisChoix(choice)), choice);
    EXPECT_EQ(CFenOptions::TypeDepuisChoix(4), 2);
    EXPECT_EQ(CFenOptions::TypeDepuisChoix(7), 0);
}

TEST_F(Options, ValidationConvertsClampsAndTellsWhoNeedsToKnow) {
    // Minutes are clamped to 2..120 and recent counts to 1..10. "1" gives 2 × 60000 = 120000 ms
    // and "500" gives 120 × 60000 = 7200000 ms. Counts of 0 and 25 become 1 and 10.
    struct Case {
        const char *minutes, *projects, *documents;
        DWORD period, mruPrj, mruDoc;
    } cases[] = {
        {"1", "0", "25", 120000, 1, 10},
        {"500", "25", "0", 7200000, 10, 1},
        {"15", "6", "2", 900000, 6, 2},
    };
    for (const Case& c : cases) {
        EcritEntierCommun("ChangeClavier", 6);
        EXPECT_EQ(Run({[&] {
                      Type("DUREESAUVEGARDEAUTO", c.minutes);
                      Type("DERNIERPROJET", c.projects);
                      Type("DERNIERDOC", c.documents);
                      Tick("INTCHANGECLAVIER", true);
                      ClickElement("OK");
                  }}),
                  CFenScript::RESULT_VALIDATED);
        EXPECT_EQ(Number("DUREESAUVEGARDEAUTO", 0, "Paul"), c.period) << c.minutes;
        // An empty periods_ gives 0, which no case expects, so a worker that was never told fails
        // the check.
        EXPECT_EQ(periods_.empty() ? 0 : periods_.back(), c.period) << "the worker takes the new period at once";
        EXPECT_EQ(Number("MRUPRJ", 0), c.mruPrj);
        EXPECT_EQ(Number("MRUDOC", 0), c.mruDoc);
        EXPECT_EQ(recentLengths_, std::make_pair(static_cast<int>(c.mruPrj), static_cast<int>(c.mruDoc)))
            << "applied to the lists at once";
        // Ticking the box sets only bit 0: 6 becomes 7, and bits 1 and 2 stay as they were.
        EXPECT_EQ(Number("ChangeClavier", 0), 7u) << "the other bits are kept";
    }

    // Unticking the automatic save stops it at once and keeps its minutes.
    EcritEntierCommun("DUREESAUVEGARDEAUTO", 900000, "Paul");
    // Unticking writes SAUVEGARDEAUTO 0 but keeps the stored 900000. The worker is told INFINITE.
    Run({[] {
        Tick("INTSAUVEGARDEAUTO", false);
        ClickElement("OK");
    }});
    EXPECT_EQ(Number("SAUVEGARDEAUTO", 1, "Paul"), 0u);
    EXPECT_EQ(Number("DUREESAUVEGARDEAUTO", 0, "Paul"), 900000u);
    EXPECT_EQ(periods_.empty() ? 0 : periods_.back(), INFINITE) << "the worker is stopped at once";

    // The project hears of a new element count before it is written; the login box is inverted; the web page.
    project_.told.clear();
    // NBELTMAX 120 reaches the project, then the settings. The unticked login box is written as
    // DEMANDEGPW 1. Choice 5 stores type 3 and the web address, while the program path typed
    // beside it is dropped.
    Run({[] {
        Type("NBELTMAX", "120");
        Tick("INTDEMANDEGPW", false);
        VmSetInt("ONGLET", 3);
        ChooseRadio("SELTRADUCTION", 5);
        Type("ADRESSEWEB", "http://traduction.example/");
        Type("TRADUCTIONPERSO", "C:\\pas\\ecrit.exe");
        ClickElement("OK");
    }});
    EXPECT_EQ(project_.told, std::vector<int>{120});
    EXPECT_EQ(Number("NBELTMAXPROJET", 0, "Paul"), 120u);
    EXPECT_EQ(Number("DEMANDEGPW", 9), 1u);
    EXPECT_EQ(Number("TraductionType", 9), 3u);
    EXPECT_EQ(Chaine("TraductionWeb"), "http://traduction.example/");
    EXPECT_EQ(Chaine("TraductionPerso"), "") << "only the text of the chosen kind";
    Run({[] { ClickElement("OK"); }});
    // A second OK with the count unchanged leaves told at its single entry.
    EXPECT_EQ(project_.told.size(), 1u) << "unchanged: the project is not told again";
}

TEST_F(Options, PanesAndTheAssistantFollowTheirBoxes) {
    // Four boxes change state: INTDOCK1, INTDOCK2, INTDOCK5 and INTDIV1, and four commands are
    // posted. INTDOCK4 was already shown and posts nothing. INTDIV2 goes to the help service
    // instead of the frame.
    Run({[] {
        VmSetInt("ONGLET", 4);
        Tick("INTDOCK1", false);  // shown -> hidden
        Tick("INTDOCK2", true);   // hidden -> shown
        Tick("INTDOCK4", true);   // unchanged
        Tick("INTDOCK5", false);  // the component pane
        Tick("INTDIV1", true);
        Tick("INTDIV2", false);
        ClickElement("OK");
    }});
    EXPECT_EQ(gPosted, (std::vector<UINT>{3824, 2181, 32103, 32776}));
    EXPECT_EQ(help_.active, 0);

    // Without the assistant its box is off and grayed.
    context_.aide = nullptr;
    // With no help service in the context, the assistant box opens grayed and unticked.
    bool grayed = false;
    int checked = 1;
    Run({[&] {
        grayed = Grayed("INTDIV2");
        VmGetChecks("INTDIV2", &checked, 1);
        ClickElement("ANNULER");
    }});
    EXPECT_TRUE(grayed);
    EXPECT_EQ(checked, 0);
}

// Only edited rows must name existing folders. The stored help folder does not exist, yet it is
// written back unchanged.
TEST_F(Options, FoldersMustExistWhenEdited) {
    std::string projects = folders_ / "Projets";
    std::string moved = folders_ / "Nouveaux projets";
    XCreateDirectoryPath(moved.c_str());
    // The stored help folder has gone: it still passes as long as nobody edits it.
    EcritChaineCommun("Help", (folders_ / "Disparu").c_str(), "Folders");
    // Marks the old projects folder with a desktop.ini, so the test can see the marking follow the
    // folder when it moves.
    ASSERT_TRUE(PersonnaliseDossierProjets(projects.c_str()));
    ASSERT_NE(GetFileAttributesA((projects + "\\desktop.ini").c_str()), INVALID_FILE_ATTRIBUTES);

    int tab = 0, selected = 0;
    bool stillOpen = false;
    std::string refused = folders_ / "Absent";
    // The first step edits row 2 to a missing folder and presses OK. The window refuses, shows one
    // message and stays open on tab 5 with row 2 selected. The second step runs in that still-open
    // window: it restores row 2 and moves the projects row.
    Run({
        [&] {
            VmSetTextAt("TABLEREPERTOIRE", 2, ("Goodies\t" + refused).c_str());
            ClickElement("OK");
        },
        [&] {
            stillOpen = VmIsOpen("OPTIONZR");
            tab = VmGetInt("ONGLET");
            selected = VmListSelected("TABLEREPERTOIRE");
            VmSetTextAt("TABLEREPERTOIRE", 2, ("Goodies\t" + (folders_ / "Goodies")).c_str());
            VmSetTextAt("TABLEREPERTOIRE", 1, ("Projets personnels\t" + moved).c_str());
            ClickElement("OK");
        },
    });
    EXPECT_TRUE(stillOpen) << "a refused folder keeps the window open";
    EXPECT_EQ(tab, 5);
    EXPECT_EQ(selected, 2);
    // Exactly one message: the refused folder, named in the text.
    ASSERT_EQ(messages_.Texts().size(), 1u);
    EXPECT_EQ(messages_.Texts()[0], "Le r\xE9pertoire '" + refused +
                                "' est invalide.\r\nVous devez s\xE9lectionner un r\xE9pertoire existant.");
    EXPECT_EQ(Chaine("Project", "Folders"), moved);
    EXPECT_EQ(Chaine("Help", "Folders"), folders_ / "Disparu");
    // The icon moved with the projects folder.
    EXPECT_NE(GetFileAttributesA((moved + "\\desktop.ini").c_str()), INVALID_FILE_ATTRIBUTES);
    // The moved folder carries desktop.ini and the system attribute, and the old folder has lost
    // both.
    EXPECT_TRUE(GetFileAttributesA(moved.c_str()) & FILE_ATTRIBUTE_SYSTEM);
    EXPECT_EQ(GetFileAttributesA((projects + "\\desktop.ini").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(GetFileAttributesA(projects.c_str()) & FILE_ATTRIBUTE_SYSTEM);
}

// Waits for the folder picker titled "Changement d'un répertoire", then until it shows the folder it starts in
// (named in its edit box), and presses OK.
void AnswerPicker(bool* seen, const char* startName) {
    // Polls up to 300 times at 100 ms for a visible dialog of class #32770 with the picker's
    // title. If none appears, seen stays false and the test fails on it.
    for (int i = 0; i < 300; ++i) {
        HWND dialog = FindWindowA("#32770", "Changement d'un r\xE9pertoire");
        if (dialog && IsWindowVisible(dialog)) {
            *seen = true;
            HWND edit = FindWindowExA(dialog, nullptr, "Edit", nullptr);
            // Waits up to 200 × 50 ms for the edit box to name the start folder, compared without
            // regard to case. OK is posted even if that name never shows.
            for (int wait = 0; edit && wait < 200; ++wait) {
                char shown[MAX_PATH] = "";
                GetWindowTextA(edit, shown, sizeof shown);
                if (lstrcmpiA(shown, startName) == 0)
                    break;
                Sleep(50);
            }
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return;
        }
        Sleep(100);
    }
}

TEST_F(Options, ChangingAFolderWithThePicker) {
    // A system folder: the picker finds it at once (it does not always open the temporary folders' branch).
    const std::string other = "C:\\windows\\system32";
    // The picker runs modally inside ClickElement on the window's thread, so its answer has to
    // come from a second thread. join waits for that thread before the row is read.
    bool seen = false;
    std::string row;
    Run({[&] {
        VmSetInt("ONGLET", 5);
        VmTableSelect("TABLEREPERTOIRE", 3);
        // The picker starts in the row's folder; the user takes it as it is.
        VmSetTextAt("TABLEREPERTOIRE", 3, ("Gabarits\t" + other).c_str());
        std::thread user(AnswerPicker, &seen, "system32");
        ClickElement("CHANGEREP");
        user.join();
        row = VmGetTextAt("TABLEREPERTOIRE", 3);
        ClickElement("OK");
    }});
    EXPECT_TRUE(seen);
    // The row and the stored Templates folder are compared without regard to case.
    EXPECT_EQ(lstrcmpiA(row.c_str(), ("Gabarits\t" + other).c_str()), 0) << row;
    EXPECT_EQ(lstrcmpiA(Chaine("Templates", "Folders").c_str(), other.c_str()), 0);
}

// Every language of the table names a text of the program's string table, and the lookups agree with the table.
TEST(Languages, EveryNameLoadsFromTheStringTableAndEveryNumberFindsItsEntry) {
    // Each entry must load a non-empty text, and names, two-letter codes and numbers must all be
    // unique. ChercheLangue must return the very same entry for its number.
    std::set<std::string> names, codes;
    std::set<int> numbers;
    for (int i = 0; i < NombreLangues(); ++i) {
        const Langue* language = LangueA(i);
        ASSERT_NE(language, nullptr) << i;
        CXString name;
        EXPECT_NE(TexteRessource(language->texte, name), 0) << "text " << language->texte << " is missing";
        EXPECT_GT(strlen(name.Text()), 0u) << language->texte;
        EXPECT_TRUE(names.insert(name.Text()).second) << "two languages named " << name.Text();
        EXPECT_EQ(strlen(language->code), 2u) << language->numero;
        EXPECT_TRUE(codes.insert(language->code).second) << "two languages coded " << language->code;
        EXPECT_TRUE(numbers.insert(language->numero).second) << "two languages numbered " << language->numero;
        EXPECT_EQ(ChercheLangue(language->numero), language) << language->numero;
    }
}

// Every picture number of the table names a picture of the strip the program gives the engine for list rows.
TEST(Languages, EveryPictureLiesInsideTheProgramsStrip) {
    // Loaded as a data file only, so the program's resources can be read without running it.
    HMODULE program = LoadLibraryExA(QUARVEL_PROGRAM_DIR "\\Quarvel8.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    HBITMAP strip = static_cast<HBITMAP>(LoadImageA(program, "IMAGESLISTE", IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    ASSERT_NE(strip, nullptr);
    BITMAP info = {};
    ASSERT_TRUE(GetObjectA(strip, sizeof info, &info));
    EXPECT_EQ(info.bmWidth % 16, 0) << "pictures 16 pixels wide";
    // Pictures are 16 pixels wide, so the strip's width divided by 16 counts them.
    int pictures = info.bmWidth / 16;
    std::set<int> used;
    for (int i = 0; i < NombreLangues(); ++i) {
        const Langue* language = LangueA(i);
        // Picture numbers count from 1 and must not pass the last picture. Every picture must be
        // used by some language, while languages may share one (19 and 30 both use 19).
        EXPECT_GE(language->image, 1) << language->numero;
        EXPECT_LE(language->image, pictures) << language->numero;
        used.insert(language->image);
    }
    EXPECT_EQ(static_cast<int>(used.size()), pictures) << "each picture of the strip shows a language";
    DeleteObject(strip);
    FreeLibrary(program);
}

TEST(Languages, LookupsByNumber) {
    // The table holds 53 languages; indexes run from 0 to 52, so LangueA(53) answers nullptr.
    EXPECT_EQ(NombreLangues(), 53);
    struct Case {
        int number;
        unsigned text;
        int picture;
        const char* code;
    } cases[] = {
        {1, 28186, 5, "FR"},   {2, 28187, 3, "GB"},   {3, 28327, 1, "DE"},   {4, 28328, 2, "US"},
        {31, 28959, 20, "SA"}, {53, 28981, 42, "VN"}, {19, 28343, 19, "L1"}, {30, 28354, 19, "LC"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TexteLangue(c.number), c.text) << c.number;
        EXPECT_EQ(ImageLangue(c.number), c.picture) << c.number;
        ASSERT_NE(ChercheLangue(c.number), nullptr);
        EXPECT_STREQ(ChercheLangue(c.number)->code, c.code);
    }
    // Numbers outside the table (54, 0, -1) answer 0 from each lookup.
    EXPECT_EQ(TexteLangue(54), 0u);
    EXPECT_EQ(ImageLangue(0), 0);
    EXPECT_EQ(TraductionLangue(-1), 0);
    EXPECT_EQ(TraductionLangue(1), 0x040C);
    // Index order differs from number order: index 18 holds number 31, and index 41 holds number
    // 19.
    EXPECT_EQ(LangueA(18)->numero, 31) << "the others follow the first eighteen";
    EXPECT_EQ(LangueA(41)->numero, 19) << "the free languages come last";
    EXPECT_EQ(LangueA(53), nullptr);
}

}  // namespace
