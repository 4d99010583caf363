// Comparisons in the user's locale (French under the test environment).
#include <gtest/gtest.h>

#include "CompareText.h"

namespace {

const char kEleve[] = "\xC9l\xE8ve";  // Élève

// Accents are ignored only through CompareTextIgnoreAccents, and case still counts there unless
// NORM_IGNORECASE comes as the extra flags; CompareTextIgnoreCase folds case but keeps accents.
TEST(CompareText, AccentAndCaseShorthands) {
    EXPECT_EQ(CompareTextIgnoreAccents("Eleve", kEleve), 0);
    EXPECT_NE(CompareTextIgnoreAccents("eleve", kEleve), 0);
    EXPECT_EQ(CompareTextIgnoreAccents("eleve", kEleve, NORM_IGNORECASE), 0);
    EXPECT_NE(CompareText("Eleve", kEleve), 0);
    EXPECT_EQ(CompareTextIgnoreCase("QUARVEL", "quarvel"), 0);
    EXPECT_NE(CompareTextIgnoreCase("Eleve", kEleve), 0);
}

// Orderings come out as exactly -1, 0 or 1, which leaves -2 free to mean a failed comparison;
// CompareTextN looks at n characters at most, and a shorter string orders first.
TEST(CompareText, OrderAndBounds) {
    EXPECT_EQ(CompareText("abc", "abd"), -1);
    EXPECT_EQ(CompareText("abd", "abc"), 1);
    EXPECT_EQ(CompareText("abc", "abc"), 0);
    EXPECT_EQ(CompareTextN("abcX", "abcY", 3), 0);
    EXPECT_EQ(CompareTextN("abcX", "abcY", 4), -1);
    EXPECT_EQ(CompareTextN("ab", "abc", 3), -1);
    EXPECT_EQ(CompareText("a", "b", 0xFFFFFFFF), -2);  // Invalid flags: the comparison itself fails.
}

}  // namespace
