// Scripted windows shown by the substitute engine under the virtual display, driven as a user drives them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CleRegistre.h"
#include "FenScript.h"
#include "MemorySettingsStore.h"
#include "ScreenShot.h"
#include "ScriptedWindowTest.h"
#include "TimerSteps.h"
#include "VmBridge.h"

namespace {

// An element without a window handle counts as not visible, so a negative check here also passes
// when the element does not exist at all.
bool Visible(const char* element) {
    HWND control = VmHandle(element);
    return control && IsWindowVisible(control);
}

// As with Visible, a missing handle reads as disabled, so `!Enabled` cannot tell a grayed control
// from an absent one.
bool Enabled(const char* element) {
    HWND control = VmHandle(element);
    return control && IsWindowEnabled(control);
}

// The test wizard: planes 1, 2, 3, then 20.
class TestWizard : public CFenScriptAssistant {
  public:
    TestWizard() : CFenScriptAssistant("ASSISTANT", nullptr) {}
    // Plane 3 jumps to 20 and every other plane advances by one, giving the sequence 1, 2, 3, 20
    // that the steps below walk through.
    int NextPlaneOf(int plane) override { return plane == 3 ? 20 : plane + 1; }
    // The default of -1 matches no plane, so nothing is blocked unless a test sets a plane here.
    int PlaneAllowsNext(int plane) override { return plane == blockedPlane ? 0 : 1; }
    int blockedPlane = -1;
};

class ScriptedWindows : public ScriptedWindowTest {};

TEST_F(ScriptedWindows, WizardPlanesWithRealClicks) {
    TestWizard wizard;
    // Failures are collected rather than asserted inside the steps, because the steps run from
    // within wizard.Run() and are judged together once Run returns.
    std::vector<std::string> failures;
    auto check = [&](bool ok, const char* what) {
        if (!ok)
            failures.push_back(what);
    };
    // The steps run in order while the window is running. Each step except the last ends with a
    // click, and the next step checks the state that click produced, so reordering the list breaks
    // the checks.
    Steps steps({
        [&] {
            check(wizard.CurrentPlane() == 1 && VmGetPlane() == 1, "starts on plane 1");
            check(!Enabled("PRECEDENT"), "PRECEDENT grayed on plane 1");
            check(!Visible("TERMINER"), "TERMINER hidden");
            check(Visible("NOM") && !Visible("OPTIONS"), "only the elements of plane 1");
            // This runs on plane 1, where nothing has been visited yet.
            wizard.Dispatch("PRE");
            check(wizard.CurrentPlane() == 1, "PRE with an empty history does nothing");
            wizard.Dispatch("NIMPORTEQUOI");
            check(wizard.CurrentPlane() == 1 && !wizard.Done(), "an unknown event changes nothing");
            ClickElement("SUIVANT");
        },
        [&] {
            check(wizard.CurrentPlane() == 2, "a click on SUIVANT shows plane 2");
            check(Enabled("PRECEDENT"), "PRECEDENT active on plane 2");
            check(Visible("OPTIONS") && !Visible("NOM"), "the elements of plane 2");
            SaveScreen("wizard-plane2.bmp");
            ClickElement("SUIVANT");
        },
        [&] {
            check(wizard.CurrentPlane() == 3, "plane 3");
            ClickElement("SUIVANT");
        },
        [&] {
            check(wizard.CurrentPlane() == 20, "plane 20 after the last plane");
            check(!Visible("SUIVANT"), "SUIVANT hidden on plane 20");
            check(Visible("TERMINER") && Enabled("TERMINER"), "TERMINER shown and active");
            // This compares the X property as the engine stores it; the window rectangles below
            // check that the real control was placed there too.
            check(VmGetPropInt("TERMINER", "X") == VmGetPropInt("SUIVANT", "X"), "TERMINER at SUIVANT's place");
            RECT finish = {}, next = {};
            GetWindowRect(VmHandle("TERMINER"), &finish);
            GetWindowRect(VmHandle("SUIVANT"), &next);
            check(finish.left == next.left && finish.top == next.top, "the control itself moved");
            // Going back from plane 20 must land on 3, not on 19, because the wizard returns to
            // the plane it came from.
            ClickElement("PRECEDENT");
        },
        [&] {
            check(wizard.CurrentPlane() == 3 && wizard.History().size() == 2, "back to plane 3");
            check(Visible("SUIVANT") && !Visible("TERMINER"), "SUIVANT back");
            ClickElement("SUIVANT");
        },
        [&] { ClickElement("TERMINER"); },
    });
    // Run returns only after the final TERMINER click validates the window; steps.Finished() then
    // confirms that every step ran.
    EXPECT_EQ(wizard.Run(), CFenScript::RESULT_VALIDATED);
    EXPECT_TRUE(steps.Finished());
    EXPECT_EQ(failures, std::vector<std::string>{});
    EXPECT_FALSE(VmIsOpen("ASSISTANT")) << "closed after validation";
}

TEST_F(ScriptedWindows, EscapeCancels) {
    TestWizard wizard;
    Steps steps({[&] {
        HWND focus = GetFocus();
        // The key goes to the focused control, or to the window itself when nothing has focus, so
        // that Escape always reaches the wizard.
        PostMessageA(focus ? focus : VmHandle("ASSISTANT"), WM_KEYDOWN, VK_ESCAPE, 0);
    }});
    EXPECT_EQ(wizard.Run(), CFenScript::RESULT_CANCELLED);
    EXPECT_FALSE(VmIsOpen("ASSISTANT"));
}

TEST_F(ScriptedWindows, ReturnOnAPlaneThatMayNotGoOn) {
    TestWizard wizard;
    // Only plane 2 refuses to go on. The first click reaches plane 2, and then neither RET nor
    // SUIVANT may move the wizard from there.
    wizard.blockedPlane = 2;
    bool stayed = false;
    Steps steps({
        [&] { ClickElement("SUIVANT"); },
        [&] {
            wizard.Dispatch("RET");
            stayed = !wizard.Done() && wizard.CurrentPlane() == 2;
            ClickElement("SUIVANT");  // Refused as well.
        },
        [&] {
            // `stayed` is carried across both steps and ends true only if both checks held.
            stayed = stayed && wizard.CurrentPlane() == 2;
            ClickElement("ANNULER");
        },
    });
    EXPECT_EQ(wizard.Run(), CFenScript::RESULT_CANCELLED);
    EXPECT_TRUE(stayed);
}

// A dialog whose handler groups note when they run.
class NotedDialog : public CFenScript {
  public:
    NotedDialog() : CFenScript("DIALOGUE", nullptr) {}
    // The table holds one group of four handlers, followed by a group of four nulls.
    const HandlerGroup* HandlerTable() const override { return kHandlers; }
    void Setup() {
        log.push_back("setup");
        // The step overwrites this initial text before pressing Enter. The log entry "save saisie"
        // shows that Save reads the edited value, not "initiale".
        VmSetText("VALEUR", "initiale");
    }
    void FillIn() { log.push_back("fill"); }
    void Save() { log.push_back(std::string("save ") + VmGetText("VALEUR")); }
    void Cleanup() { log.push_back("cleanup"); }
    std::vector<std::string> log;
    static const HandlerGroup kHandlers[];
};
const HandlerGroup NotedDialog::kHandlers[] = {
    {static_cast<FenHandler>(&NotedDialog::Setup), static_cast<FenHandler>(&NotedDialog::FillIn),
     static_cast<FenHandler>(&NotedDialog::Save), static_cast<FenHandler>(&NotedDialog::Cleanup)},
    {nullptr, nullptr, nullptr, nullptr},
};

TEST_F(ScriptedWindows, HandlerGroupsAndLanguage) {
    DWORD french = 12;
    // The common LANGUE setting and the engine language are set to different values beforehand, so
    // the test can see the language change while Run is active and come back afterwards.
    EcritEntierCommun("LANGUE", french);
    VmSetLanguage(3);
    NotedDialog dialog;
    int languageMeanwhile = 0;
    Steps steps({[&] {
        languageMeanwhile = VmGetLanguage();
        SetWindowTextA(VmHandle("VALEUR"), "saisie");  // What a user types.
        HWND focus = VmHandle("VALEUR");
        SetFocus(focus);
        PostMessageA(focus, WM_KEYDOWN, VK_RETURN, 0);  // Enter sends the window's "RET".
    }});
    EXPECT_EQ(dialog.Run(), CFenScript::RESULT_VALIDATED);
    EXPECT_EQ(languageMeanwhile, 5) << "LANGUE 12: language 5 while the window runs";
    EXPECT_EQ(VmGetLanguage(), 3) << "the previous language comes back on close";
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"setup", "fill", "save saisie", "cleanup"}));
}

TEST_F(ScriptedWindows, PilotModeValidatesALoopingWindowAtOnce) {
    // Pilot mode is process-wide. It is switched off again before the second window so that this
    // window waits for the ANNULER click.
    DefinitModePilote(true);
    CFenScriptBoucle driven("DIALOGUE", nullptr);
    EXPECT_EQ(driven.Run(), CFenScript::RESULT_VALIDATED);
    DefinitModePilote(false);
    CFenScriptBoucle idle("DIALOGUE", nullptr);
    Steps steps({[&] { ClickElement("ANNULER"); }});
    EXPECT_EQ(idle.Run(), CFenScript::RESULT_CANCELLED) << "outside pilot mode the user decides";
}

std::string gTopic;
// Records the last topic it was given so the test can read what ShowHelpTopic and the HLP event
// produced.
bool TakeTopic(const char* topic) {
    gTopic = topic;
    return true;
}

TEST_F(ScriptedWindows, HelpTopics) {
    EXPECT_EQ(CFenScript::HelpTopic("OPTIONS", 2), "Quarvel_Quarvel_OPTIONS_2");
    // A plane of 0 gives a topic that ends with the underscore and no number.
    EXPECT_EQ(CFenScript::HelpTopic("OPTIONS", 0), "Quarvel_Quarvel_OPTIONS_");
    SetHelpTopicHandler(TakeTopic);
    CFenScript options("OPTIONS", nullptr);
    options.ShowHelpTopic("OPTIONS", 2);
    EXPECT_EQ(gTopic, "Quarvel_Quarvel_OPTIONS_2");
    // The HLP event on this window, which was never run, produces the plane-0 form of the topic.
    options.Dispatch("HLP");
    EXPECT_EQ(gTopic, "Quarvel_Quarvel_OPTIONS_");
    // The handler is cleared so later tests do not write into gTopic.
    SetHelpTopicHandler(nullptr);
}

TEST_F(ScriptedWindows, WithoutAnEngineNothingOpens) {
    VmUnload();
    CFenScript dialog("DIALOGUE", nullptr);
    // With no engine loaded, Run returns RESULT_NONE without opening anything.
    EXPECT_EQ(dialog.Run(), CFenScript::RESULT_NONE);
    // The engine and environment library are loaded again so that later tests in this fixture find
    // them.
    ASSERT_EQ(VmLoad(QUARVEL_PROGRAM_DIR "\\ZR80VM.DLL", 1, 0), VM_OK);
    ASSERT_EQ(VmOpenLibrary(QUARVEL_PROGRAM_DIR "\\Donnees\\Quarvel.zrl"), VM_OK);
}

}  // namespace
