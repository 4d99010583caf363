// The progress state without its window: ranges, scaled nested ranges, steps and skips, the estimate of the
// remaining time and its text, the delayed show; time comes from a clock the test moves.
#include <gtest/gtest.h>

#include <stdint.h>

#include <string>

#include "Progression.h"
#include "ScopedSettings.h"

namespace {

struct Clock {
    uint32_t now = 100000;
    CProgression::Horloge Function() {
        return [this] { return now; };
    }
};

TEST(RemainingTime, TextOfMilliseconds) {
    struct Case {
        long long milliseconds;
        const char* text;
    } cases[] = {
        {900, ""},                                         // below one second: nothing
        {999, ""},
        {1000, "2 secondes restantes"},                    // up to 5 s: whole seconds, rounded up
        {4200, "5 secondes restantes"},
        {5000, "6 secondes restantes"},
        {7300, "10 secondes restantes"},                   // above: whole 5-second steps
        {54999, "55 secondes restantes"},
        {55000, "1 min. 0 sec. restantes"},                // 60 s and more: minutes and seconds
        {90000, "1 min. 35 sec. restantes"},
        {3600000 + 125000, "62 min. 10 sec. restantes"},  // past an hour the minutes count on
    };
    for (const Case& c : cases)
        EXPECT_EQ(CProgression::TexteRestant(c.milliseconds), c.text) << c.milliseconds << " ms";
}

TEST(RemainingTime, TimeSpanFormat) {
    EXPECT_EQ(CProgression::FormateDuree("%M:%S", 65), "01:05");
    EXPECT_EQ(CProgression::FormateDuree("%#H h %#M", 7322), "2 h 122");
    EXPECT_EQ(CProgression::FormateDuree("100%% %Q %", 1), "100% %Q %");
}

TEST(Progress, NewRangeStartsTheBarAtItsLowEnd) {
    Clock clock;
    CProgression progress(clock.Function());
    progress.Commence(false, false);
    progress.DefinitPlage(10, 20, 2);
    const CProgression::Etat& state = progress.Courant();
    EXPECT_TRUE(state.plage);
    EXPECT_TRUE(state.barreVisible);
    EXPECT_EQ(state.position, 10);
    EXPECT_EQ(state.pas, 2);
    EXPECT_EQ(state.base, 10);
    EXPECT_DOUBLE_EQ(state.echelle, 1.0);
}

TEST(Progress, StepsAdvanceTheBarByItsStepUntilTheRangeEnds) {
    Clock clock;
    CProgression progress(clock.Function());
    progress.DefinitPlage(0, 4, 1);
    int positions[6];
    for (int& position : positions) {
        progress.Avance();
        position = progress.Courant().position;
    }
    EXPECT_EQ(positions[0], 1);
    EXPECT_EQ(positions[3], 4);
    EXPECT_EQ(positions[5], 4) << "the bar stays at its high end";
    EXPECT_FALSE(progress.Courant().plage) << "a step with the bar at its end ends the range";
}

TEST(Progress, NestedRangeIsScaledIntoTheRunningOne) {
    Clock clock;
    CProgression progress(clock.Function());
    progress.DefinitPlage(0, 100, 1);
    for (int i = 0; i < 40; ++i)
        progress.Avance();
    ASSERT_EQ(progress.Courant().position, 40);
    // 50 units of inner work inside the outer range: each moves the bar by 100 / 150 of a unit.
    progress.DefinitPlage(0, 50, 1);
    EXPECT_DOUBLE_EQ(progress.Courant().echelle, 100.0 / 150.0);
    EXPECT_EQ(progress.Courant().haut, 100) << "the bar keeps its range";
    EXPECT_EQ(progress.Courant().position, 40);
    for (int i = 0; i < 3; ++i)
        progress.Avance();
    EXPECT_EQ(progress.Courant().position, 42) << "3 inner units make 2 bar units";
    for (int i = 3; i < 50; ++i)
        progress.Avance();
    EXPECT_EQ(progress.Courant().position, 40 + 33);
}

TEST(Progress, RangeAfterTheEndStartsAfresh) {
    Clock clock;
    CProgression progress(clock.Function());
    progress.DefinitPlage(0, 2, 1);
    progress.DefinitPosition(2);
    progress.DefinitPlage(5, 9, 1);
    EXPECT_EQ(progress.Courant().position, 5);
    EXPECT_EQ(progress.Courant().haut, 9);
    EXPECT_DOUBLE_EQ(progress.Courant().echelle, 1.0);
}

TEST(Progress, SkippedStepsDoNotMoveTheBar) {
    Clock clock;
    CProgression progress(clock.Function());
    progress.DefinitPlage(0, 10, 1);
    progress.DefinitSaut(2);
    progress.Avance();
    progress.Avance();
    EXPECT_EQ(progress.Courant().position, 0);
    progress.Avance();
    EXPECT_EQ(progress.Courant().position, 1);
    // A position clears what is left to skip.
    progress.DefinitSaut(5);
    progress.DefinitPosition(3);
    progress.Avance();
    EXPECT_EQ(progress.Courant().compteur, 2) << "the step counted";
    EXPECT_EQ(progress.Courant().saut, 0);
}

TEST(Progress, NoEstimateDuringTheFirstFiveSeconds) {
    Clock clock;
    CProgression progress(clock.Function());
    progress.DefinitPlage(0, 1000, 1);
    // One unit every 100 ms: the text stays empty until 5 s of work, then shows.
    for (int i = 0; i < 49; ++i) {
        progress.Avance();
        clock.now += 100;
        ASSERT_EQ(progress.Courant().restant, "") << "after " << (i + 1) * 100 << " ms";
    }
    for (int i = 0; i < 15; ++i) {
        progress.Avance();
        clock.now += 100;
    }
    EXPECT_NE(progress.Courant().restant, "");
}

// The estimate reads the bar as it was before each new position: time per unit, units left from the position.
TEST(Progress, EstimateUsesTheUnitsBetweenTheBarAndItsEnd) {
    Clock clock;
    CProgression progress(clock.Function());
    progress.DefinitPlage(100, 300, 1);
    progress.DefinitPosition(110);  // reads 100: timing starts there, above 0
    clock.now += 6000;
    progress.DefinitPosition(120);  // reads 110: 10 units in 6000 ms
    EXPECT_DOUBLE_EQ(progress.Courant().tempsParUnite, 600.0 / 2) << "averaged with the previous value";
    // 190 units left at 300 ms: 57000 ms, shown as 60 seconds (not 300 - 100 - 110 units, 30 seconds).
    EXPECT_EQ(progress.Courant().restant, "1 min. 0 sec. restantes");
}

TEST(Progress, BarMovingBackwardsRestartsTheTiming) {
    Clock clock;
    CProgression progress(clock.Function());
    progress.DefinitPlage(50, 100, 1);
    progress.DefinitPosition(60);  // timing starts at 50
    clock.now += 6000;
    progress.DefinitPosition(20);  // reads 60
    clock.now += 2000;
    progress.DefinitPosition(20);  // reads 20, below where timing started: it starts again there
    EXPECT_EQ(progress.Courant().positionDebut, 20);
    EXPECT_EQ(progress.Courant().restant, "");
    EXPECT_DOUBLE_EQ(progress.Courant().tempsParUnite, 0.0);
    clock.now += 6000;
    progress.DefinitPosition(40);  // reads 20 again: nothing done yet, the timing starts anew
    clock.now += 1000;
    progress.DefinitPosition(40);  // reads 40
    EXPECT_GT(progress.Courant().tempsParUnite, 0.0);
}

TEST(Progress, LongWorkIsToldAtItsEnd) {
    struct Case {
        uint32_t duration;
        bool longWork;
    } cases[] = {{4000, false}, {5000, false}, {5001, true}, {60000, true}};
    for (const Case& c : cases) {
        Clock clock;
        CProgression progress(clock.Function());
        progress.DefinitPlage(0, 10, 1);
        progress.Avance();
        clock.now += c.duration;
        bool told = false;
        for (int i = 0; i < 10; ++i)
            told = progress.Avance() || told;
        EXPECT_EQ(told, c.longWork) << c.duration << " ms";
        EXPECT_TRUE(progress.Courant().termine);
    }
}

TEST(Progress, DelayedShowWaitsForHalfASecondOfWork) {
    Clock clock;
    CProgression progress(clock.Function());
    progress.Commence(true, false);
    progress.DemandeAffichage();
    EXPECT_FALSE(progress.DoitEtreVisible());
    clock.now += 500;
    EXPECT_FALSE(progress.DoitEtreVisible());
    clock.now += 1;
    EXPECT_TRUE(progress.DoitEtreVisible());

    CProgression immediate(clock.Function());
    immediate.Commence(false, false);
    EXPECT_FALSE(immediate.DoitEtreVisible()) << "nothing shows before it is asked";
    immediate.DemandeAffichage();
    EXPECT_TRUE(immediate.DoitEtreVisible());
}

TEST(Progress, NestedLevelsSaveAndRestoreTheWholeState) {
    Clock clock;
    CProgression progress(clock.Function());
    progress.Commence(false, true);
    progress.DefinitPlage(0, 10, 1);
    progress.DefinitPosition(4);
    progress.DefinitLigne(1, "Projet", "P1");
    progress.Empile(false, false);
    EXPECT_EQ(progress.Profondeur(), 1u);
    EXPECT_FALSE(progress.Courant().plage);
    progress.DefinitPlage(0, 3, 1);
    progress.DefinitLigne(1, "Element", nullptr);
    progress.Annule();
    EXPECT_TRUE(progress.Depile());
    EXPECT_EQ(progress.Courant().position, 4);
    EXPECT_EQ(progress.Courant().lignes[0], "Projet [P1]");
    EXPECT_TRUE(progress.Courant().annule) << "a cancel of the inner work stops the outer work too";
    EXPECT_FALSE(progress.Depile()) << "nothing saved below the outermost level";
}

TEST(Progress, TitleWithStepCounter) {
    Clock clock;
    CProgression progress(clock.Function());
    struct Case {
        int step, total;
        const char* title;
    } cases[] = {{2, 5, "Compilation (2/5)"}, {5, 5, "Compilation (5/5)"}, {6, 5, "Compilation"}, {0, 0, "Compilation"}};
    for (const Case& c : cases) {
        progress.DefinitTitre("Compilation", c.step, c.total);
        EXPECT_EQ(progress.Courant().titre, c.title);
    }
}

}  // namespace
