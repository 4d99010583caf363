// The defaults text made the user's, without registry nor file: key paths, quoted data, line ends.
#include <gtest/gtest.h>

#include <string>

#include "DefautsTexte.h"

namespace {

TEST(DefautsTexte, ReplacesXXByTheUserName) {
    struct Case {
        const char* user;
        const char* content;
        const char* expected;
    } cases[] = {
        // In a key path the name stands as it is; in quoted data it is escaped.
        {"Paul", "[HKCU\\Quarvel\\XX\\Desktop]\n\"Nom\"=\"XX-test\"\n",
         "[HKCU\\Quarvel\\Paul\\Desktop]\r\n\"Nom\"=\"Paul-test\"\r\n"},
        {"a\"b\\c", "[K\\XX]\r\n\"Qui\"=\"XX\"\r\n", "[K\\a\"b\\c]\r\n\"Qui\"=\"a\\\"b\\\\c\"\r\n"},
        // An escaped quote inside data does not end the quoted text.
        {"P", "\"v\"=\"\\\"XX\\\"\"", "\"v\"=\"\\\"P\\\"\"\r\n"},
        // Every line end becomes CR LF, empty lines kept; the name XX leaves the text alone.
        {"P", "a\rb\n\nc", "a\r\nb\r\n\r\nc\r\n"},
        {"XX", "[K\\XX]\n\"n\"=\"XX\"", "[K\\XX]\r\n\"n\"=\"XX\"\r\n"},
        {"P", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefautsAvecNomUtilisateur(c.content, c.user), c.expected) << c.content;
}

TEST(DefautsTexte, NamesThatCannotStandInAKeyPath) {
    EXPECT_TRUE(NomPossibleDansCle("Paul Dupont"));
    EXPECT_TRUE(NomPossibleDansCle("a\"b\\c"));
    for (const char* name : {"a]b", "a\nb", "a\rb", "]"})
        EXPECT_FALSE(NomPossibleDansCle(name)) << name;
}

}  // namespace
