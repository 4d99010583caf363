/*
 * Tests CXString's assignment, appending, slicing, search, replacement and field splitting, and
 * its printf-style formatting. EstimateFormatLength, which bounds a formatted length from a
 * va_list, is checked case by case through the Estimate wrapper.
 */
#include <gtest/gtest.h>

#include <stdarg.h>
#include <string.h>

#include "XString.h"

namespace {

// Wraps the variadic arguments in the va_list that EstimateFormatLength takes, and ends the list
// after the count is read.
int Estimate(const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = EstimateFormatLength(format, args);
    va_end(args);
    return n;
}

// Assigning the string's own text, or a tail of it, must read the source before the buffer is
// replaced. nullptr clears the string to an empty, non-null text.
TEST(CXString, AssignOwnTextAndAliasedTail) {
    CXString s("Quarvel");
    s.Assign(s.Text());
    EXPECT_STREQ(s.Text(), "Quarvel");
    // A tail of the string's own buffer survives the reallocation.
    s.Assign(s.Text() + 3);
    EXPECT_STREQ(s.Text(), "rvel");
    s.Assign(nullptr);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_STREQ(s.Text(), "");
    EXPECT_EQ(s.Length(), 0);
}

TEST(CXString, AssignNAndAppend) {
    CXString s;
    // A count stops at the terminator, and a negative count or nullptr adds nothing. AssignN
    // copies at most strlen bytes. The copy made at the end must keep its text when the original
    // is reassigned.
    s.Append("abc", 0);
    EXPECT_TRUE(s.IsEmpty());
    s.AssignN("abcdef", 3);
    EXPECT_STREQ(s.Text(), "abc");
    s.AssignN("ab", 10);
    EXPECT_STREQ(s.Text(), "ab");
    s.Append("cd", 3);  // The third byte is the terminator: one byte less.
    EXPECT_STREQ(s.Text(), "abcd");
    s.Append("xyz", -1);
    s.Append(nullptr, 2);
    EXPECT_STREQ(s.Text(), "abcd");
    s.Append("efgh", 2);
    EXPECT_STREQ(s.Text(), "abcdef");
    s.Append("!");
    EXPECT_STREQ(s.Text(), "abcdef!");

    CXString copy(s);
    s.Assign("autre");
    EXPECT_STREQ(copy.Text(), "abcdef!");
}

TEST(CXString, MidLeftMidToEnd) {
    CXString s("abcdef");
    struct Case {
        int start, count;
        const char* expected;
    } cases[] = {{0, 3, "abc"}, {2, 100, "cdef"}, {5, 1, "f"}, {6, 1, ""}, {9, 2, ""}, {1, 0, ""}};
    // Mid clamps the count to the end of the text. It gives an empty string for a start at or past
    // the end, or for a zero count: on abcdef, (2, 100) gives cdef and (6, 1) gives nothing.
    for (const Case& c : cases)
        EXPECT_STREQ(s.Mid(c.start, c.count).Text(), c.expected) << c.start << "," << c.count;
    EXPECT_STREQ(s.Left(2).Text(), "ab");
    EXPECT_STREQ(s.MidToEnd(4).Text(), "ef");
    EXPECT_STREQ(s.MidToEnd(7).Text(), "");
    EXPECT_STREQ(CXString().Mid(0, 2).Text(), "");
}

TEST(CXString, FindAndReplaceAll) {
    CXString s("a;b;;c");
    EXPECT_EQ(s.Find(";"), 1);
    EXPECT_EQ(s.Find(";", 2), 3);
    EXPECT_EQ(s.Find("x"), -1);
    EXPECT_EQ(CXString().Find("a"), -1);

    struct Case {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"a;b;;c", ";", ", ", "a, b, , c"},
        {"aaaa", "aa", "b", "bb"},  // Non-overlapping, left to right.
        {"aaa", "aa", "", "a"},
        {"abc", "x", "y", "abc"},
        {"%s%s", "%s", "%s%s", "%s%s%s%s"},  // Resumes after each replacement.
        {"xx", "x", "", ""},
    };
    // ReplaceAll scans left to right and resumes after each inserted text. So aaaa with pattern aa
    // gives two matches, and a replacement that contains the pattern is not scanned again. Length
    // must match the new text after each case.
    for (const Case& c : cases) {
        CXString t(c.text);
        t.ReplaceAll(c.pattern, c.replacement);
        EXPECT_STREQ(t.Text(), c.expected) << c.text;
        EXPECT_EQ(t.Length(), static_cast<int>(strlen(c.expected)));
    }
    CXString empty;
    empty.ReplaceAll("a", "b");
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(CXString, Field) {
    struct Case {
        const char* text;
        int n;
        const char* separator;
        int result;
        const char* field;
    } cases[] = {
        {"a;b", 2, ";", 0, "unchanged"}, {"a;b;c", 2, ";", 1, "c"}, {"a;b;", 2, ";", 1, ""},
        {"a;b;c", 0, ";", 1, "a"},       {"a;b;c", 1, ";", 1, "b"}, {"un--deux--trois", 1, "--", 1, "deux"},
        {"", 0, ";", 0, "unchanged"},    {"abc", 0, ";", 1, "abc"}, {"a;b;c;d", 2, ";", 1, "c"},
    };
    // Field(n, separator, out) counts fields from 0. It returns 0 and leaves out untouched when
    // field n does not exist. An empty last field counts, so field 2 of "a;b;" is empty. Text
    // without the separator is field 0 whole, and a separator may be several characters long.
    for (const Case& c : cases) {
        CXString out("unchanged");
        EXPECT_EQ(CXString(c.text).Field(c.n, c.separator, out), c.result) << c.text << " " << c.n;
        EXPECT_STREQ(out.Text(), c.field) << c.text << " " << c.n;
    }
}

TEST(FormatText, LengthEstimate) {
    const char* six = "abcdef";
    const char* none = nullptr;
    // The estimate is a bound, not an exact length: %d counts 32, %f 512, %c 2, %#x 34, an empty
    // string 1 and a null string 6. A width larger than the default sets the count, and a
    // precision cuts a string, so %5.2s counts 5.
    EXPECT_EQ(Estimate("%s", none), 6);
    EXPECT_EQ(Estimate("%5.2s", six), 5);
    EXPECT_EQ(Estimate("%s", ""), 1);
    EXPECT_EQ(Estimate("%10s", six), 10);
    EXPECT_EQ(Estimate("%.3s", six), 3);
    EXPECT_EQ(Estimate("abc"), 3);
    EXPECT_EQ(Estimate("100%%"), 4);
    EXPECT_EQ(Estimate("%d", 5), 32);
    EXPECT_EQ(Estimate("%40d", 5), 40);
    EXPECT_EQ(Estimate("%#x", 5), 34);
    EXPECT_EQ(Estimate("%c", 'x'), 2);
    EXPECT_EQ(Estimate("%f", 1.5), 512);
    EXPECT_EQ(Estimate("%*s", 12, six), 12);
    EXPECT_EQ(Estimate("%.*s", 2, six), 2);
    EXPECT_EQ(Estimate("%ls", L"wide"), 4);
    EXPECT_EQ(Estimate("%hs", six), 6);
    // Arguments after a double and a width argument are still found: "%s" counts the right text.
    EXPECT_EQ(Estimate("%f%*d%s", 2.0, 3, 7, "xy"), 512 + 32 + 2);
    EXPECT_EQ(Estimate("%lld%s", 5LL, "abc"), 32 + 3);
}

TEST(FormatText, ExpandsIntoTheString) {
    CXString s("old");
    s.FormatText("%s=%d (%5.2s)", "cle", 42, "abcdef");
    // %5.2s keeps ab and pads it to five characters with leading spaces.
    EXPECT_STREQ(s.Text(), "cle=42 (   ab)");
    CXString t;
    EXPECT_STREQ(t.FormatNew("%05.1f|%-4s|%c", 3.14159, "x", 'z').Text(), "003.1|x   |z");
    // A format that outgrows nothing: a long text argument is counted in full.
    char big[1000];
    memset(big, 'q', sizeof big - 1);
    big[sizeof big - 1] = '\0';
    s.FormatText("<%s>", big);
    // The 999 q bytes plus the two angle brackets give 1001.
    EXPECT_EQ(s.Length(), 1001);
}

}  // namespace
