// The glossaries of the translation tools: the file read (and refused with its line), and the word-by-word
// translation that keeps everything between words and the capital of a word.
#include <gtest/gtest.h>

#include <string>

#include "Glossaire.h"

namespace {

TEST(Glossaire, ReadAndTranslateWordByWord) {
    CGlossaire glossary;
    std::string problem;
    ASSERT_TRUE(
        glossary.Lit("# fran\xE7"
                     "ais vers anglais\r\n\r\nbonjour=hello\r\n  fen\xEAtre = window \r\n"
                     "pr\xE9nom=first name\nle=the\n\xC9t\xE9=summer",
                     problem))
        << problem;
    EXPECT_EQ(glossary.Taille(), 5u);
    const struct {
        const char* text;
        const char* translation;
    } cases[] = {
        {"bonjour", "hello"},
        {"Bonjour, le monde !", "Hello, the monde !"},
        {"BONJOUR", "Hello"},
        {"Fen\xCAtre", "Window"},  // Accented capitals are found as their small letters.
        {"\"pr\xE9nom\"\t(le)\r\n", "\"first name\"\t(the)\r\n"},
        {"l'\xE9t\xE9", "l'summer"},  // The apostrophe ends a word.
        {"bonjours", "bonjours"},     // Whole words only.
        {"", ""},
        {"  \t!?", "  \t!?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(glossary.Traduit(c.text), c.translation) << c.text;
}

TEST(Glossaire, LinesThatAreNoEntry) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"bonjour", "ligne 1 : mot=traduction attendu"},
        {"a=b\n=vide", "ligne 2 : mot=traduction attendu"},
        {"a=b\n\nmot=", "ligne 3 : mot=traduction attendu"},
        {"deux mots=two words", "ligne 1 : mot=traduction attendu"},
        {"a-b=c", "ligne 1 : mot=traduction attendu"},
    };
    for (const auto& c : cases) {
        CGlossaire glossary;
        std::string problem;
        EXPECT_FALSE(glossary.Lit(c.text, problem)) << c.text;
        EXPECT_EQ(problem, c.problem) << c.text;
    }
    // A file written and read again gives the same glossary.
    CGlossaire glossary, again;
    std::string problem;
    ASSERT_TRUE(glossary.Lit("Oui=yes\nnon=no = non\n", problem));
    ASSERT_TRUE(again.Lit(glossary.Texte(), problem));
    EXPECT_EQ(again.Texte(), glossary.Texte());
    EXPECT_EQ(again.Traduit("NON"), "No = non");
}

}  // namespace
