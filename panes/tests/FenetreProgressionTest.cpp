// The progress window under the virtual display: shown over its owner (which it disables) or not shown at all for
// short work with the delayed show, what its controls show, the Cancel button, nested operations.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <stdint.h>

#include <string>

#include "CleRegistre.h"
#include "FenetreProgression.h"
#include "ScopedSettings.h"
#include "ScreenShot.h"

namespace {

struct Clock {
    // A fake clock: the function returns whatever now holds when called, so tests move time by
    // changing now.
    uint32_t now = 5000;
    CProgression::Horloge Function() {
        // It captures this, so the Clock must outlive every window that uses it; being a fixture
        // member ensures that.
        return [this] { return now; };
    }
};

std::string Text(HWND dialog, int id) {
    char text[512] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

bool Visible(HWND dialog, int id) {
    return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE;
}

class ProgressWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // A visible owner window whose enabled state the tests watch while the progress window
        // shows.
        owner_ = CreateWindowExA(0, "STATIC", "Cadre", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 600, 400, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(owner_, nullptr);
    }
    void TearDown() override { DestroyWindow(owner_); }
    ScopedSettings settings_;
    HWND owner_ = nullptr;
    Clock clock_;
};

TEST_F(ProgressWindow, ShortWorkWithDelayedShowIsNeverShown) {
    CFenetreProgression progress(owner_, true, false, clock_.Function());
    ASSERT_NE(progress.Fenetre(), nullptr);
    progress.Affiche();
    progress.DefinitPlage(0, 10, 1);
    for (int i = 0; i < 10; ++i) {
        // Ten steps of 50 ms make 500 ms, which is not more than the delay. The next test shows
        // that 501 ms is.
        clock_.now += 50;  // 500 ms in all: not more than the delay
        progress.Avance();
        ASSERT_FALSE(IsWindowVisible(progress.Fenetre())) << "after " << (i + 1) * 50 << " ms";
        ASSERT_TRUE(IsWindowEnabled(owner_));
    }
    progress.Ferme();
    EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(ProgressWindow, DelayedShowAppearsAfterHalfASecond) {
    CFenetreProgression progress(owner_, true, false, clock_.Function());
    progress.Affiche();
    progress.DefinitPlage(0, 10, 1);
    clock_.now += 501;
    progress.Avance();
    EXPECT_TRUE(IsWindowVisible(progress.Fenetre()));
    // Showing the window disables the owner, and closing it enables the owner again.
    EXPECT_FALSE(IsWindowEnabled(owner_)) << "the owner takes no input while the window shows";
    progress.Ferme();
    EXPECT_TRUE(IsWindowEnabled(owner_));
    // After Ferme the window handle is gone.
    EXPECT_EQ(progress.Fenetre(), nullptr);
}

TEST_F(ProgressWindow, ShowsTitleLinesBarAndRemainingTime) {
    CFenetreProgression progress(owner_, false, false, clock_.Function());
    HWND dialog = progress.Fenetre();
    // The title is followed by its part number and count as "(2/3)".
    progress.DefinitTitre(28290, 2, 3);  // any text of the set will do as a title
    progress.DefinitTexte(1, "Compilation", "Fenetre1");
    progress.DefinitTexte(2, "Lecture", nullptr);
    EXPECT_FALSE(Visible(dialog, CFenetreProgression::kBarre)) << "no bar before a range";
    EXPECT_FALSE(Visible(dialog, CFenetreProgression::kAnnuler));
    progress.Affiche();
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_NE(GetActiveWindow(), dialog) << "shown without taking the activation";
    EXPECT_EQ(Text(dialog, CFenetreProgression::kTitre), "Annuler (2/3)");
    // A second text appears in brackets after the first, and a null second text leaves the line
    // bare.
    EXPECT_EQ(Text(dialog, CFenetreProgression::kLigne1), "Compilation [Fenetre1]");
    EXPECT_EQ(Text(dialog, CFenetreProgression::kLigne2), "Lecture");
    progress.DefinitPlage(0, 100, 1);
    EXPECT_TRUE(Visible(dialog, CFenetreProgression::kBarre));
    HWND bar = GetDlgItem(dialog, CFenetreProgression::kBarre);
    for (int i = 0; i < 20; ++i) {
        progress.Avance();
        // Twenty units in 8 seconds. The estimate is expected only once 5 seconds of work have
        // passed.
        clock_.now += 400;  // 20 units in 8 s
    }
    EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 20);
    // With FALSE, PBM_GETRANGE returns the upper limit of the range.
    EXPECT_EQ(SendMessageA(bar, PBM_GETRANGE, FALSE, 0), 100);
    EXPECT_NE(Text(dialog, CFenetreProgression::kRestant), "") << "an estimate after 5 s of work";
    progress.MasqueBarre();
    EXPECT_FALSE(Visible(dialog, CFenetreProgression::kBarre));
}

TEST_F(ProgressWindow, CancelButtonSetsTheFlag) {
    CFenetreProgression progress(owner_, false, true, clock_.Function());
    HWND dialog = progress.Fenetre();
    progress.Affiche();
    ASSERT_TRUE(Visible(dialog, CFenetreProgression::kAnnuler));
    EXPECT_EQ(Text(dialog, CFenetreProgression::kAnnuler), "Annuler");
    EXPECT_EQ(progress.Annule(), 0);
    SendMessageA(GetDlgItem(dialog, CFenetreProgression::kAnnuler), BM_CLICK, 0, 0);
    EXPECT_EQ(progress.Annule(), 1);
}

TEST_F(ProgressWindow, WithoutCancelButtonEscapeCancelsNothing) {
    CFenetreProgression progress(owner_, false, false, clock_.Function());
    progress.Affiche();
    // Without a Cancel button, an IDCANCEL command, as Escape sends, leaves the flag at 0.
    SendMessageA(progress.Fenetre(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(progress.Annule(), 0);
}

TEST_F(ProgressWindow, NestedOperationComesBackToTheOuterOne) {
    CFenetreProgression progress(owner_, false, true, clock_.Function());
    HWND dialog = progress.Fenetre();
    progress.Affiche();
    progress.DefinitTexte(1, "Projet", nullptr);
    progress.DefinitPlage(0, 10, 1);
    progress.DefinitPosition(6);
    // Empile starts an inner operation with its own Cancel setting. Libere returns to the outer
    // one and gives true while an outer level remains, false at the outermost.
    progress.Empile(false, false);
    EXPECT_FALSE(Visible(dialog, CFenetreProgression::kAnnuler)) << "the inner operation has no Cancel";
    EXPECT_TRUE(IsWindowVisible(dialog)) << "the window stays while the inner work runs";
    progress.DefinitTexte(1, "Element", nullptr);
    progress.DefinitPlage(0, 4, 1);
    // A new range for the inner operation starts the bar at 0.
    EXPECT_EQ(SendMessageA(GetDlgItem(dialog, CFenetreProgression::kBarre), PBM_GETPOS, 0, 0), 0);
    EXPECT_TRUE(progress.Libere());
    EXPECT_EQ(Text(dialog, CFenetreProgression::kLigne1), "Projet");
    EXPECT_TRUE(Visible(dialog, CFenetreProgression::kAnnuler));
    EXPECT_FALSE(progress.Libere()) << "the outermost level: the window should go";
}

TEST_F(ProgressWindow, AnimationFollowsPlayAviSetting) {
    char data[MAX_PATH] = "";
    GetFullPathNameA(QUARVEL_PROGRAM_DIR "\\Donnees", sizeof data, data, nullptr);
    // The Data folder setting points at the test data, where Compile.avi is looked for.
    EcritChaineCommun("Data", data, "Folders");
    struct Case {
        int playAvi;
        const char* file;
        bool plays;
    } cases[] = {{1, "Compile.avi", true}, {0, "Compile.avi", false}, {1, "Absent.avi", false}};
    for (const Case& c : cases) {
        EcritEntierCommun("PlayAVI", static_cast<DWORD>(c.playAvi), "Folders");
        CFenetreProgression progress(owner_, false, false, clock_.Function());
        progress.Affiche();
        // The animation plays only when PlayAVI is 1 and the file exists; otherwise the call
        // returns 0 and the control stays hidden.
        EXPECT_EQ(progress.DefinitAnimation(c.file), c.plays ? 1 : 0) << c.file << " PlayAVI=" << c.playAvi;
        EXPECT_EQ(Visible(progress.Fenetre(), CFenetreProgression::kAnimation), c.plays);
    }
}

}  // namespace
