// The description that RtfWrite reads: what each command gives, and the line named for what cannot be read.
#include <gtest/gtest.h>

#include <string>

#include "Description.h"

namespace {

TEST(Description, CommandsGiveTheirRecords) {
    DescribedDocument document;
    std::string problem;
    // The input mixes a comment and CRLF endings, a hex margin, a quoted face with blanks, escapes
    // inside a quoted text, and a box that reaches the largest 32-bit right edge.
    ASSERT_TRUE(
        ReadDescription("# rapport\r\n"
                        "mode frames\n"
                        "page orientation=landscape paper=9 top=0x10\n"
                        "style titre face=\"Times New Roman\" size=10.5 bold italic colour=1F4E79 align=centre\n"
                        "text x=-5 y=2000 w=3000 h=400 style=titre \"Ligne 1\\r\\nCl\\\"\"\n"
                        "newpage\n"
                        "fragment x=0 y=0 w=10 h=10 {\\rtf1}\n"
                        "text x=0 y=0 w=1 h=1 \"{\\\\b gras} \\\\{ \\\\}\"\n"
                        "box x=2147483000 y=0 w=647 h=0\n",
                        document, problem))
        << problem;
    EXPECT_TRUE(document.framesMode);
    EXPECT_EQ(document.setup.orientation.value, 1);
    EXPECT_EQ(document.setup.paperSize.value, 9);
    // "top=0x10" is read as hex, 16. A margin not named stays not given.
    EXPECT_EQ(document.setup.marginTop.value, 16);
    EXPECT_EQ(document.setup.marginBottom.given, 0);
    const RTF_STYLE_DESC& style = document.styles.at("titre");
    EXPECT_STREQ(style.faceName, "Times New Roman");
    EXPECT_DOUBLE_EQ(style.size, 10.5);
    // colour=1F4E79 is written as RRGGBB and stored with red in the low byte: 0x794E1F.
    EXPECT_EQ(style.colour, 0x794E1F);
    EXPECT_EQ(style.alignment, 2);
    // The mode, page and style lines make no items, while newpage takes a slot of its own, so
    // there are 5: text, newpage, fragment, text, box.
    ASSERT_EQ(document.items.size(), 5u);
    const DescribedElement& text = *document.items[0];
    EXPECT_EQ(text.text, "Ligne 1\r\nCl\"");
    EXPECT_EQ(text.style, "titre");
    EXPECT_EQ(text.record.left, -5);
    // The record is built from x, y, w and h: right is -5 + 3000 = 2995 and bottom is 2000 + 400 =
    // 2400.
    EXPECT_EQ(text.record.right, 2995);
    EXPECT_EQ(text.record.bottom, 2400);
    EXPECT_EQ(document.items[1], nullptr);
    // A fragment keeps its RTF as data, not as text.
    EXPECT_EQ(document.items[2]->data, "{\\rtf1}");
    EXPECT_FALSE(document.items[2]->hasText);
    // Doubled backslashes in the quoted text become single ones, giving RTF whose braces balance.
    EXPECT_EQ(document.items[3]->text, "{\\b gras} \\{ \\}");
    EXPECT_EQ(document.items[4]->record.right, 2147483647);
}

// Each description stops at the line it cannot read, with what is wrong there. Numbers the library's 32-bit fields
// cannot hold are refused, not cut to another value.
TEST(Description, LinesThatCannotBeRead) {
    struct Case {
        const char* text;
        const char* problem;
    } cases[] = {
        {"mode pages", "ligne 1 : mode flow ou mode frames"},
        {"mode flow\npage paper=A4", "ligne 2 : nombre attendu : paper=A4"},
        {"page colour=1", "ligne 1 : r\xE9glage de page inconnu : colour"},
        {"page top=4294967296", "ligne 1 : nombre attendu : top=4294967296"},
        {"page top=99999999999999999999", "ligne 1 : nombre attendu : top=99999999999999999999"},
        {"style s face=\"Arial}\"", "ligne 1 : nom de police invalide : Arial}"},
        {"style s face=a\\b", "ligne 1 : nom de police invalide : a\\b"},
        {"style s size=grand", "ligne 1 : taille attendue : grand"},
        {"style s size=nan", "ligne 1 : taille attendue : nan"},
        {"style s size=1e999", "ligne 1 : taille attendue : 1e999"},
        {"style s colour=FFFFFFFFF", "ligne 1 : attribut de style inconnu : colour=FFFFFFFFF"},
        {"text x=1 \"a\" y=2", "ligne 1 : le texte vient en dernier"},
        {"text x=1 style=rien \"a\"", "ligne 1 : style inconnu : rien"},
        {"text x=1 \"a", "ligne 1 : texte entre guillemets non termin\xE9"},
        {"text x=2147483648 \"a\"", "ligne 1 : attribut d'\xE9l\xE9ment inconnu : x=2147483648"},
        {"\n\nbox x=2147483647 w=1", "ligne 3 : \xE9l\xE9ment hors des limites de la page"},
        {"line y=-2147483648 h=-1", "ligne 1 : \xE9l\xE9ment hors des limites de la page"},
        {"image x=0", "ligne 1 : commande inconnue : image"},
        // A text is written as RTF: one that would close the file's groups or end inside a control word.
        {"text x=0 \"a}\"", "ligne 1 : texte RTF incomplet (accolade ou \\ en trop) : a}"},
        {"text x=0 \"{\\\\b gras\"", "ligne 1 : texte RTF incomplet (accolade ou \\ en trop) : {\\b gras"},
        {"text x=0 \"} {\"", "ligne 1 : texte RTF incomplet (accolade ou \\ en trop) : } {"},
        {"text x=0 \"fin\\\\\"", "ligne 1 : texte RTF incomplet (accolade ou \\ en trop) : fin\\"},
    };
    // Each case reads into a fresh document, and the message, with its line prefix, must match
    // exactly.
    for (const Case& c : cases) {
        DescribedDocument document;
        std::string problem;
        EXPECT_FALSE(ReadDescription(c.text, document, problem)) << c.text;
        EXPECT_EQ(problem, c.problem) << c.text;
    }
    DescribedDocument document;
    std::string problem;
    static const char withNul[] = "mode flow\ntext x=0 \"{a\0}\"\n";
    EXPECT_FALSE(ReadDescription(std::string(withNul, sizeof withNul - 1), document, problem));
    EXPECT_EQ(problem, "ligne 2 : caract\xE8re nul");
}

}  // namespace
