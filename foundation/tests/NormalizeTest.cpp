/*
 * Checks the byte-indexed Windows-1252 character tables and the two text routines built on them.
 * gUpperTable, gLowerTable and gFoldTable map each byte to its upper, lower and accent-stripped
 * form, and gClassTable gives its class bits. NormalizeText applies upper-casing, folding and
 * separator removal according to a numeric mode, and MakeValidName rewrites text into a file name
 * or an identifier. Non-ASCII bytes are written as escapes so the data does not depend on how the
 * source file is encoded.
 */
#include <gtest/gtest.h>

#include <string>

#include "Normalize.h"

namespace {

// Windows-1252 bytes written with escapes: this file is UTF-8.
const char kElevePrenom[] = "\xC9l\xE8ve-Pr\xE9nom";  // Élève-Prénom

// Runs NormalizeText into a 128-byte buffer, reporting a smaller capacity when asked, and checks
// on every call that the returned count equals the length actually written. A count of -1 reads
// the source up to its terminator.
std::string Normalize(int mode, const char* text, int capacity = 64, int count = -1) {
    char dest[128];
    int n = NormalizeText(mode, dest, capacity, text, count);
    EXPECT_EQ(n, static_cast<int>(std::string(dest).size()));
    return dest;
}

// The fold keeps case and drops only the accent, so upper 0xC9 folds to 'E' and lower 0xE9 to 'e'.
// œ, Æ, ß, ÷ and × fold to themselves. The pair 0xFF/0x9F shows that case mapping can cross
// between the upper and lower halves of the code page.
TEST(NormalizationTables, CaseAndFold) {
    struct Case {
        unsigned char c, upper, lower, fold;
    } cases[] = {
        {'a', 'A', 'a', 'a'},     {'Z', 'Z', 'z', 'Z'},     {0xE9, 0xC9, 0xE9, 'e'},  // é
        {0xC9, 0xC9, 0xE9, 'E'},  {0xFF, 0x9F, 0xFF, 'y'},  {0x9F, 0x9F, 0xFF, 'Y'},  // ÿ Ÿ
        {0x9C, 0x8C, 0x9C, 0x9C}, {0x8C, 0x8C, 0x9C, 0x8C},                           // œ Œ
        {0x9A, 0x8A, 0x9A, 's'},  {0x8E, 0x8E, 0x9E, 'Z'},                            // š Ž
        {0xF7, 0xF7, 0xF7, 0xF7}, {0xD7, 0xD7, 0xD7, 0xD7},                           // ÷ ×
        {0xC6, 0xC6, 0xE6, 0xC6}, {0xDF, 0xDF, 0xDF, 0xDF}, {0xF8, 0xD8, 0xF8, 'o'},  // Æ ß ø
        {'1', '1', '1', '1'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gUpperTable[c.c], c.upper) << std::hex << int(c.c);
        EXPECT_EQ(gLowerTable[c.c], c.lower) << std::hex << int(c.c);
        EXPECT_EQ(gFoldTable[c.c], c.fold) << std::hex << int(c.c);
    }
}

// Only lower-case letters carry kClassLower, so 'A' and É have no letter bit. kClassFoldable
// appears on é and É, whose fold differs from the byte, but not on Æ or œ, which fold to
// themselves. Blank, tab and NBSP are both separator and space, while '-', × and ÷ are separators
// only.
TEST(NormalizationTables, CharacterClass) {
    struct Case {
        unsigned char c, bits;
    } cases[] = {
        {'0', kClassDigit},
        {'a', kClassLower},
        {'A', 0},
        {0xE9, kClassLower | kClassFoldable},  // é
        {0xC9, kClassFoldable},                // É
        {0xC6, 0},                             // Æ
        {0xDF, 0},                             // ß
        {0xBD, 0},                             // ½
        {0x9C, kClassLower},                   // œ
        {' ', kClassSeparator | kClassSpace},
        {0xA0, kClassSeparator | kClassSpace},  // NBSP
        {'\t', kClassSeparator | kClassSpace},
        {'-', kClassSeparator},
        {0xD7, kClassSeparator},  // ×
        {0xF7, kClassSeparator},  // ÷
        {0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gClassTable[c.c], c.bits) << std::hex << int(c.c);
}

// The modes behave as bits: 1 upper-cases, 2 folds accents, 4 drops separators, and 3, 5, 6 and 7
// combine them. Mode 0 copies the text unchanged, while 8 and -1 give an empty result.
TEST(NormalizeText, Modes) {
    struct Case {
        int mode;
        const char* source;
        const char* expected;
    } cases[] = {
        {0, kElevePrenom, kElevePrenom},
        {1, kElevePrenom, "\xC9L\xC8VE-PR\xC9NOM"},
        {2, kElevePrenom, "Eleve-Prenom"},
        {3, kElevePrenom, "ELEVE-PRENOM"},
        {4, kElevePrenom, "\xC9l\xE8vePr\xE9nom"},
        {5, kElevePrenom, "\xC9L\xC8VEPR\xC9NOM"},
        {6, kElevePrenom, "ElevePrenom"},
        {7, kElevePrenom, "ELEVEPRENOM"},
        {2, "\xC6on", "\xC6on"},  // Æ is left alone by the fold
        {4,
         "a b\xA0"
         "c,d.e",
         "abcde"},  // Blanks and NBSP go with punctuation
        {8, kElevePrenom, ""},
        {-1, kElevePrenom, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Normalize(c.mode, c.source), c.expected) << "mode " << c.mode;
}

// Capacity counts the terminator, so 4 leaves room for three characters, and dropped separators
// use none of it. Count limits the source bytes read before any are dropped: "a-bcd" with count 3
// sees "a-b" and gives "AB". Capacity 1 leaves only the terminator.
TEST(NormalizeText, CapacityAndCount) {
    EXPECT_EQ(Normalize(3, "abcdef", 4), "ABC");
    EXPECT_EQ(Normalize(7, "a-b-c-d-e", 4), "ABC");
    EXPECT_EQ(Normalize(1, "abcdef", 64, 2), "AB");
    EXPECT_EQ(Normalize(5, "a-bcd", 64, 3), "AB");
    EXPECT_EQ(Normalize(0, "abc", 1), "");
}

// The fileName flag decides which bytes are valid. A blank survives in a file name (the Café row
// keeps it) but becomes '_' in an identifier (the Prix row). '/', ':' and '.' are replaced in a
// file name. In "2 éléments", the leading digit and its blank form one invalid run, giving a
// single '_'.
TEST(MakeValidName, FileNamesAndIdentifiers) {
    struct Case {
        const char* source;
        bool fileName;
        const char* expected;
    } cases[] = {
        {"a/b:c.txt", true, "a_b_c_txt"},
        {"2 \xE9l\xE9ments", false, "_\xE9l\xE9ments"},  // 2 éléments
        {"", false, "_"},
        {"", true, "_"},
        {"/abc", true, "_abc"},   // An invalid first byte becomes '_'.
        {"abc.  ", true, "abc"},  // Trailing blanks go, then the marker at the end.
        {"a//\\b", true, "a_b"},  // A run of invalid bytes is one '_'.
        {"a_/b", true, "a_b"},    // A marker after '_' is dropped.
        {"Prix \xE0 payer", false, "Prix_\xE0_payer"},
        {"x!#$@_y", false, "x!#$@_y"},
        {"--", false, "_"},  // Only invalid bytes: still a name.
        {"Caf\xE9 \"menu\"", true, "Caf\xE9 _menu"},
        {"9", false, "_"},
    };
    for (const Case& c : cases) {
        char dest[300];
        int n = MakeValidName(dest, sizeof dest, c.source, -1, c.fileName);
        EXPECT_STREQ(dest, c.expected) << c.source;
        EXPECT_EQ(n, static_cast<int>(std::string(c.expected).size())) << c.source;
    }
    // A 4-byte destination takes three characters, and the return value is that count.
    char small[4];
    EXPECT_EQ(MakeValidName(small, sizeof small, "abcdef", -1, false), 3);
    EXPECT_STREQ(small, "abc");
    // Even with a 300-byte destination, a 400-character source gives a name of 256 characters.
    std::string longName(400, 'x');
    char dest[300];
    EXPECT_EQ(MakeValidName(dest, sizeof dest, longName.c_str(), -1, true), 256);
}

}  // namespace
