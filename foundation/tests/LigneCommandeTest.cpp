/*
 * Exercises the command-line parser CLigneCommande and the free function TraceLancementDemande
 * through tables of cases. Each test builds a parser from a literal line and queries it: switches
 * through DonneInterrupteur, named values through DonneValeur into a bounded buffer or a CXString,
 * and positional words through DonneArgument. The cases expect each recognised switch, value or
 * word to be blanked in Reste(), while Texte() keeps the line as given, so a lookup can be
 * repeated. ErreurSyntaxe() is checked after the queries to catch an unknown suffix or an
 * unterminated quote.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "LigneCommande.h"

namespace {

// Fills a 260-byte buffer through DonneValeur, with "<defaut>" as the fallback, and returns the
// text. The lookup's return code is stored only when a pointer is given, so callers that need just
// the text can leave it out.
std::string Value(CLigneCommande& line, const char* name, int* result = nullptr) {
    char buffer[260];
    int r = line.DonneValeur(name, buffer, sizeof buffer, "<defaut>");
    if (result)
        *result = r;
    return buffer;
}

// Same pattern for positional words: "<aucun>" comes back when DonneArgument finds no word at
// index n, and its return value is ignored here.
std::string Argument(CLigneCommande& line, int n) {
    char buffer[260];
    line.DonneArgument(n, buffer, sizeof buffer, "<aucun>");
    return buffer;
}

// TraceLancementDemande takes the raw line, not a parser. The cases expect true only when the
// whole line is exactly the upper-case switch, so a leading blank, lower case, an empty line or a
// second switch on either side all give false.
TEST(CLigneCommande, TraceLancementOnlyAlone) {
    struct Case {
        const char* line;
        bool trace;
    } cases[] = {
        {"/TRACELANCEMENT", true},   {"/TRACELANCEMENT /NOSPLASH", false}, {"/NOSPLASH /TRACELANCEMENT", false},
        {" /TRACELANCEMENT", false}, {"/tracelancement", false},           {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TraceLancementDemande(c.line), c.trace) << c.line;
}

// Each row gives the switch result (1 for a plain or '+' form, -1 for '-', 0 when absent), the
// syntax flag and the expected Reste(). A recognised switch is replaced by as many blanks as it
// has characters, suffix included: "/NOSPLASH+" is 10 characters and leaves 10 blanks. In
// "-NOSPLASH doc.zrp", the 9 switch characters plus the original space give 10 blanks. An '=' form
// is a value, so it stays in the rest, and an unknown suffix such as '!' sets the syntax error
// without blanking.
TEST(CLigneCommande, Switches) {
    struct Case {
        const char* line;
        int result;
        bool syntaxError;
        const char* rest;
    } cases[] = {
        {"/NOSPLASH", 1, false, "         "},
        {"/NOSPLASH+", 1, false, "          "},
        {"/NOSPLASH-", -1, false, "          "},
        {"-NOSPLASH doc.zrp", 1, false, "          doc.zrp"},
        {"/NOSPLASH=1", 1, false, "/NOSPLASH=1"},
        {"/NOSPLASH!", 0, true, "/NOSPLASH!"},
        {"/nosplash", 0, false, "/nosplash"},    // Names are case-sensitive.
        {"/NOSPLASHX", 0, false, "/NOSPLASHX"},  // A longer word is another name.
        {"doc.zrp", 0, false, "doc.zrp"},
        {"C:\\mes-NOSPLASH", 0, false, "C:\\mes-NOSPLASH"},  // A dash inside a word is no prefix.
        {"\"/NOSPLASH\"", 0, false, "\"/NOSPLASH\""},        // Nor is a quoted one.
    };
    for (const Case& c : cases) {
        CLigneCommande line(c.line);
        EXPECT_EQ(line.DonneInterrupteur("NOSPLASH"), c.result) << c.line;
        EXPECT_EQ(line.ErreurSyntaxe(), c.syntaxError) << c.line;
        EXPECT_STREQ(line.Reste(), c.rest) << c.line;
        // Texte() must still equal the input after the lookup, so blanking is visible only through
        // Reste().
        EXPECT_STREQ(line.Texte(), c.line);
    }
}

// Covers both value separators, '=' and ':', and a quoted value containing blanks, whose quotes
// are stripped. The result is 1 when the name is found, and 0 with the fallback text when it is
// not.
TEST(CLigneCommande, Values) {
    CLigneCommande line("/PILOT=\"C:\\Mes Projets\\lot 1.txt\" -LOG:journal.txt /NAME=Paul doc.zrp");
    int r = 0;
    EXPECT_EQ(Value(line, "PILOT", &r), "C:\\Mes Projets\\lot 1.txt");
    EXPECT_EQ(r, 1);
    EXPECT_EQ(Value(line, "LOG", &r), "journal.txt");
    EXPECT_EQ(r, 1);
    EXPECT_EQ(Value(line, "LABEL", &r), "<defaut>");
    EXPECT_EQ(r, 0);
    EXPECT_EQ(Value(line, "NAME"), "Paul");
    EXPECT_FALSE(line.ErreurSyntaxe());
    // After three values are read, the first non-blank of the rest is where "doc.zrp" starts, so
    // everything before it was blanked.
    EXPECT_EQ(std::string(line.Reste()).find_first_not_of(' '), std::string(line.Reste()).find("doc.zrp"));
    // Lookups search the untouched text: a second lookup finds the value again.
    EXPECT_EQ(Value(line, "PILOT"), "C:\\Mes Projets\\lot 1.txt");
}

// Edge cases of the value form. A name must match in case and in full length, and a bare switch
// gives no value. A blank right after '=' gives an empty value with result 1. An unterminated
// quote returns the text up to the line's end but flags a syntax error.
TEST(CLigneCommande, ValueForms) {
    struct Case {
        const char* line;
        int result;
        const char* value;
        bool syntaxError;
    } cases[] = {
        {"/pilot=x", 0, "<defaut>", false},  // Not recognised.
        {"/PILOT", 0, "<defaut>", false},    // A switch form has no value.
        {"/PILOT= x", 1, "", false},         {"/PILOT=\"sans fin", 1, "sans fin", true},
        {"/PILOTE=x", 0, "<defaut>", false}, {"/PILOT /PILOT=b", 1, "b", false},  // The first occurrence with a value.
    };
    for (const Case& c : cases) {
        CLigneCommande line(c.line);
        // -5 is a sentinel: it would survive if a lookup failed to write its result.
        int r = -5;
        EXPECT_EQ(Value(line, "PILOT", &r), c.value) << c.line;
        EXPECT_EQ(r, c.result) << c.line;
        EXPECT_EQ(line.ErreurSyntaxe(), c.syntaxError) << c.line;
    }
    // A 5-byte buffer holds 4 characters plus the terminator, so "Bartholomew" is cut to "Bart"
    // and the lookup still reports 1.
    char small[5];
    CLigneCommande line("/NAME=Bartholomew");
    EXPECT_EQ(line.DonneValeur("NAME", small, sizeof small, ""), 1);
    EXPECT_STREQ(small, "Bart");
}

// The CXString overload of DonneValeur has no length cap: a path of over 400 characters comes back
// whole, quoted or not. On a miss the string is expected to become empty rather than keep "avant".
TEST(CLigneCommande, ValuesWholeWhateverTheirLength) {
    std::string path = "C:\\" + std::string(400, 'x') + "\\script.txt";
    const struct {
        std::string line;
        int result;
        std::string value;
    } cases[] = {
        {"/PILOT=\"" + path + "\" /LOG=a.log", 1, path},
        {"/PILOT=" + path, 1, path},
        {"/PILOT=\"" + path + "x y\"", 1, path + "x y"},
        {"/LOG=a.log", 0, ""},
    };
    for (const auto& c : cases) {
        CLigneCommande line(c.line.c_str());
        CXString value("avant");
        EXPECT_EQ(line.DonneValeur("PILOT", value), c.result);
        EXPECT_EQ(std::string(value.Text()), c.value);
        EXPECT_EQ(std::string(line.Reste()).find("PILOT"), std::string::npos) << "blanked as the short form does";
    }
}

// The dot in "TRACE.LANCEMENT" marks the shortest accepted abbreviation. Any prefix from "TRACE"
// up to the full word matches, while a shorter prefix or any extra letter does not. The last row
// is an abbreviation with a '-' prefix and a '+' suffix.
TEST(CLigneCommande, Abbreviations) {
    struct Case {
        const char* line;
        int result;
    } cases[] = {
        {"/TRACE", 1}, {"/TRACEL", 1}, {"/TRACELANCE", 1},      {"/TRACELANCEMENT", 1},
        {"/TRAC", 0},  {"/TRACEX", 0}, {"/TRACELANCEMENTS", 0}, {"-TRACELAN+", 1},
    };
    for (const Case& c : cases) {
        CLigneCommande line(c.line);
        EXPECT_EQ(line.DonneInterrupteur("TRACE.LANCEMENT"), c.result) << c.line;
    }
}

// Positional words are numbered from 1 and skip every switch and value, whether or not this parser
// knows the name; lower-case "/pilot=y" is still skipped. Index 0 and any index past the last word
// both give the fallback.
TEST(CLigneCommande, PositionalArguments) {
    CLigneCommande line("/NOSPLASH /PILOT=\"a b.txt\" premier.zrp -LOG:x \"deuxieme fichier.wdw\" /pilot=y troisieme");
    EXPECT_EQ(Argument(line, 1), "premier.zrp");
    EXPECT_EQ(Argument(line, 2), "deuxieme fichier.wdw");
    EXPECT_EQ(Argument(line, 3), "troisieme");
    EXPECT_EQ(Argument(line, 4), "<aucun>");
    EXPECT_EQ(Argument(line, 0), "<aucun>");

    CLigneCommande empty("");
    EXPECT_EQ(Argument(empty, 1), "<aucun>");
    // An unterminated quote still yields its word up to the end of the line, and the parser
    // records the syntax error.
    CLigneCommande unterminated("\"C:\\sans fin");
    EXPECT_EQ(Argument(unterminated, 1), "C:\\sans fin");
    EXPECT_TRUE(unterminated.ErreurSyntaxe());
}

// A word ends at a blank outside quotes: a quoted part followed by more text is one word, not two.
TEST(CLigneCommande, QuotedPartInsideAWord) {
    CLigneCommande line("\"C:\\Mes Documents\"\\fen.zrw \"PR\"J suite");
    EXPECT_EQ(Argument(line, 1), "C:\\Mes Documents\\fen.zrw");
    EXPECT_EQ(Argument(line, 2), "PRJ");
    EXPECT_EQ(Argument(line, 3), "suite");
    EXPECT_EQ(Argument(line, 4), "<aucun>");
    EXPECT_FALSE(line.ErreurSyntaxe());
    // Reading positional words blanks them too: after the three lookups, Reste() is all blanks and
    // as long as Texte().
    EXPECT_STREQ(line.Reste(), std::string(strlen(line.Texte()), ' ').c_str());
}

}  // namespace
