// The colour chooser under the virtual display: the window "SelCoul" of the environment library, driven as a
// user drives it, and what comes back to the caller.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "FenScript.h"
#include "ScreenShot.h"
#include "ScriptedWindowTest.h"
#include "SelecteurCouleur.h"
#include "TimerSteps.h"
#include "VmBridge.h"

namespace {

// Callback for EnumThreadWindows: lParam carries the address of an HWND that receives each
// matching window, so when several match the last one enumerated stays. Returning TRUE keeps the
// walk going through every window of the thread. "#32770" is the window class of standard dialog
// boxes, and the owner test keeps only the one opened from "SelCoul".
BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    // Shown only once its loop is idle: found whether visible yet or not.
    if (strcmp(name, "#32770") == 0 && GetWindow(window, GW_OWNER) == VmHandle("SelCoul"))
        *reinterpret_cast<HWND*>(found) = window;
    return TRUE;
}

// Owns the array that AjouteCouleur fills. It starts empty, with no items and zero counts, and its
// destructor hands the items to free when the test ends.
struct CustomList {
    ZRCouleurArray array = {nullptr, 0, 0};
    ~CustomList() { free(array.items); }
    std::string Name(int i) const { return std::string(array.items[i].name); }
};

// Adds nothing to ScriptedWindowTest; each test drives the chooser through that fixture's helpers.
class ColourChooser : public ScriptedWindowTest {};

// Each lambda given to Steps plays as one step while Execute runs the window. Checks made inside a
// step only collect messages, which are reported once Execute has returned.
TEST_F(ColourChooser, OpensWithTheCallersColoursAndGivesBackTheChoice) {
    CustomList custom;
    AjouteCouleur(&custom.array, 0x123456, "Sable");
    AjouteCouleur(&custom.array, 0x00FF00, "Un vert dont le nom fait trente");  // 31 characters
    ASSERT_EQ(custom.Name(1), "Un vert dont le nom fait ") << "names are kept to 25 characters";
    // A name that fills its whole field without terminator.
    AjouteCouleur(&custom.array, 0x0000FF, "");
    memset(custom.array.items[2].name, 'x', sizeof custom.array.items[2].name);

    CSelecteurCouleur* chooser = new CSelecteurCouleur;
    // The colour 0x01000000 has bit 24 set, above the 24 colour bits. The flags are 0, so the base
    // colours are shown rather than the web ones.
    chooser->Prepare(0x01000000, 0, nullptr);
    chooser->DefinitCouleursPerso(&custom.array);
    // The chooser keeps the caller's array itself, so the colour added in the window shows up in
    // custom.array after OK.
    EXPECT_EQ(chooser->DonneCouleursPerso(), &custom.array);
    std::vector<std::string> failures;
    auto check = [&](bool ok, const std::string& what) {
        if (!ok)
            failures.push_back(what);
    };
    Steps steps({
        [&] {
            check(VmIsOpen("SelCoul"), "the window is open");
            check(VmGetInt("APERCU") == 0, "a colour beyond 24 bits shows black");
            check(VmListCount("PERSO") == 3, "the caller's custom colours are listed");
            check(std::string(VmGetTextAt("PERSO", 1)) == "Sable", "first custom colour by name");
            // The list reads at 1-based positions and shows all 28 'x' of the unterminated field.
            // After OK the name is written back cut to 25.
            check(std::string(VmGetTextAt("PERSO", 3)) == std::string(28, 'x'), "a full name field is read whole");
            check(!IsWindowVisible(VmHandle("WEB")) && IsWindowVisible(VmHandle("STANDARD")),
                  "the base colours, not the web ones, without the web flag");
            check(VmListCount("STANDARD") == 16, "the base colours");
            // A Windows colour stores red in the low byte, so red, RGB(255, 0, 0), reads as
            // 0x0000FF.
            ChooseRow("STANDARD", "Rouge");
            check(VmGetInt("APERCU") == 0x0000FF, "choosing red shows red");
        },
        [&] {
            // The name is set both on the VM's element and as the control's window text. The
            // quotes come back unchanged in the fourth custom name.
            VmSetText("NOM", "Ciel \"clair\"");
            SendMessageA(VmHandle("NOM"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Ciel \"clair\""));
            ClickElement("AJOUTER");
            check(VmListCount("PERSO") == 4, "the new custom colour is listed");
            SaveScreen("colour-chooser.bmp");
            ClickElement("OK");
        },
    });
    // Returns only once a step has closed the window, here with OK.
    int result = chooser->Execute();
    for (const std::string& failure : failures)
        ADD_FAILURE() << failure;
    EXPECT_TRUE(steps.Finished());
    EXPECT_EQ(result, CFenScript::RESULT_VALIDATED);
    EXPECT_EQ(chooser->CouleurChoisie(), 0x0000FFu);
    ASSERT_EQ(custom.array.count, 4);
    EXPECT_EQ(custom.Name(0), "Sable");
    EXPECT_EQ(custom.array.items[0].rgb, 0x123456u);
    EXPECT_EQ(custom.Name(1), "Un vert dont le nom fait ");
    EXPECT_EQ(custom.Name(2), std::string(25, 'x')) << "read back cut to 25 characters";
    EXPECT_EQ(custom.Name(3), "Ciel \"clair\"");
    // The added colour takes the preview's colour at the time of the click, the red chosen in the
    // first step.
    EXPECT_EQ(custom.array.items[3].rgb, 0x0000FFu);
    EXPECT_FALSE(VmIsOpen("SelCoul"));
    EXPECT_EQ(chooser->Release(), 0);
}

// Flag bit 0 set: the web list replaces the base one. The colour is picked and "Perdu" is added,
// then the dialog is cancelled. The caller's colour and its single custom entry must both come
// back untouched.
TEST_F(ColourChooser, CancellingLeavesTheListAndColourAsTheyWere) {
    CustomList custom;
    AjouteCouleur(&custom.array, 0x00A0B0, "Olive");
    CSelecteurCouleur* chooser = new CSelecteurCouleur;
    chooser->Prepare(0x00ABCDEF, 1, nullptr);
    chooser->DefinitCouleursPerso(&custom.array);
    bool webShown = false;
    Steps steps({[&] {
        // Read inside the step, while the window still exists.
        webShown = IsWindowVisible(VmHandle("WEB")) && VmListCount("WEB") > 0 && !IsWindowVisible(VmHandle("STANDARD"));
        std::string first = VmGetTextAt("WEB", 1);
        ChooseRow("WEB", first.c_str());
        SendMessageA(VmHandle("NOM"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Perdu"));
        ClickElement("AJOUTER");
        ClickElement("ANNULER");
    }});
    EXPECT_EQ(chooser->Execute(), CFenScript::RESULT_CANCELLED);
    EXPECT_TRUE(webShown) << "the web colours in place of the base ones with flag bit 0";
    EXPECT_EQ(chooser->CouleurChoisie(), 0x00ABCDEFu);
    ASSERT_EQ(custom.array.count, 1);
    EXPECT_EQ(custom.Name(0), "Olive");
    EXPECT_EQ(chooser->Release(), 0);
}

TEST_F(ColourChooser, FreeColourFromTheSystemDialog) {
    CSelecteurCouleur* chooser = new CSelecteurCouleur;
    chooser->Prepare(0x00102030, 0, nullptr);
    bool dialogSeen = false;
    Steps steps({
        // Posted: the system dialog then runs in the window's own loop, and the next steps play inside it.
        [&] { PostMessageA(VmHandle("AUTRE"), BM_CLICK, 0, 0); },
        [&] {
            // The system's dialog box of this thread.
            HWND dialog = nullptr;
            // The system dialog runs in this same thread, inside the window's loop, so the current
            // thread's windows are searched.
            EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
            dialogSeen = dialog != nullptr;
            // Without a dialog the step ends here, and dialogSeen stays false.
            if (!dialog)
                return;
            // Red, green and blue boxes of the fully open dialog.
            SetDlgItemInt(dialog, 706, 200, FALSE);
            SetDlgItemInt(dialog, 707, 100, FALSE);
            SetDlgItemInt(dialog, 708, 50, FALSE);
            SaveScreen("colour-chooser-system.bmp");
            SendMessageA(dialog, WM_COMMAND, IDOK, 0);
        },
        [&] { ClickElement("OK"); },
    });
    EXPECT_EQ(chooser->Execute(), CFenScript::RESULT_VALIDATED);
    EXPECT_TRUE(dialogSeen);
    // RGB(200, 100, 50) gives 0x003264C8: red 0xC8 in the low byte, then green 0x64, then blue
    // 0x32.
    EXPECT_EQ(chooser->CouleurChoisie(), static_cast<uint32_t>(RGB(200, 100, 50)));
    chooser->Release();
}

}  // namespace
