/*
 * Tests the bounded string helpers: copying and appending within a capacity that counts the
 * terminator, finding the last of several characters, trimming trailing white space, duplicating a
 * prefix, and shortening text with an ellipsis. Each case checks both the returned count and the
 * exact bytes left behind.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include "TextUtils.h"

namespace {

// The buffer is filled with 'X' before each case, so a missing terminator would show. Capacity
// includes the terminator: 8 holds 7 characters and 1 holds only the terminator. Whichever of
// count, capacity and the source's end comes first bounds the copy.
TEST(BoundedCopies, CopyAndAppend) {
    char buffer[8];
    struct Case {
        int capacity;
        const char* source;
        int count;
        int written;
        const char* expected;
    } cases[] = {
        {8, "abc", -1, 3, "abc"}, {8, "abcdefghij", -1, 7, "abcdefg"}, {8, "abcdef", 2, 2, "ab"},
        {1, "abc", -1, 0, ""},    {4, "abcdef", 10, 3, "abc"},         {8, "", -1, 0, ""},
    };
    for (const Case& c : cases) {
        memset(buffer, 'X', sizeof buffer);
        EXPECT_EQ(CopyBounded(buffer, c.capacity, c.source, c.count), c.written) << c.source;
        EXPECT_STREQ(buffer, c.expected) << c.source;
    }
    memset(buffer, 'X', sizeof buffer);
    // With capacity 0 nothing is written, not even a terminator.
    EXPECT_EQ(CopyBounded(buffer, 0, "abc"), 0);
    EXPECT_EQ(buffer[0], 'X');

    strcpy(buffer, "ab");
    // AppendBounded returns only the characters it added: "ab" plus five reaches the 7-character
    // limit, and a further append adds 0.
    EXPECT_EQ(AppendBounded(buffer, sizeof buffer, "cdefghij"), 5);
    EXPECT_STREQ(buffer, "abcdefg");
    EXPECT_EQ(AppendBounded(buffer, sizeof buffer, "z"), 0);
    strcpy(buffer, "ab");
    EXPECT_EQ(AppendBounded(buffer, sizeof buffer, "cdef", 1), 1);
    EXPECT_STREQ(buffer, "abc");
}

TEST(TextHelpers, FindLastOfTrimRightDuplicateN) {
    const char* path = "C:\\a/b\\c.txt";
    EXPECT_EQ(FindLastOf(path, "\\/"), path + 6);
    EXPECT_EQ(FindLastOf(path, ""), nullptr);
    EXPECT_EQ(FindLastOf(path, "#"), nullptr);

    char text[] = "mot \t\r\n ";
    TrimRight(text);
    EXPECT_STREQ(text, "mot");
    char blanks[] = "   ";
    TrimRight(blanks);
    EXPECT_STREQ(blanks, "");

    char* copy = DuplicateN("abcdef", 3);
    EXPECT_STREQ(copy, "abc");
    free(copy);
    copy = DuplicateN("ab", 5);  // A short source is not read past its end.
    EXPECT_STREQ(copy, "ab");
    free(copy);
}

// ShortenText fits the 10-character text into capacity characters using "...". Mode 0 keeps the
// start, mode 2 keeps the end, and mode 1 keeps both ends, putting the extra character on the
// right (8 gives "ab...hij"). A text that fits is copied whole, and an unknown mode returns 0 with
// an empty string.
TEST(ShortenText, Modes) {
    struct Case {
        int capacity;
        int mode;
        int result;
        const char* expected;
    } cases[] = {
        {7, 0, 7, "abcd..."},      {7, 1, 7, "ab...ij"},      {7, 2, 7, "...ghij"}, {8, 1, 8, "ab...hij"},
        {10, 0, 10, "abcdefghij"}, {20, 2, 10, "abcdefghij"}, {3, 1, 3, "..."},     {7, 5, 0, ""},
    };
    for (const Case& c : cases) {
        char dest[32] = "";
        EXPECT_EQ(ShortenText(dest, c.capacity, "abcdefghij", c.mode), c.result) << c.capacity << "/" << c.mode;
        EXPECT_STREQ(dest, c.expected) << c.capacity << "/" << c.mode;
    }
    char dest[4] = "xyz";
    // Capacity 2 cannot hold the three-character ellipsis: the call returns 3 and leaves dest as
    // it was.
    EXPECT_EQ(ShortenText(dest, 2, "abcdefghij", 1), 3);
    EXPECT_STREQ(dest, "xyz");
}

}  // namespace
