// The readers of the stand-ins' files on their own: window libraries, the rights file, the project file and the
// batch statements. Each case here is one the fuzz targets check on any input.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Instruction.h"
#include "Model.h"
#include "ProjetTexte.h"
#include "RightsFile.h"

namespace {

const std::string kHash(64, 'a');

TEST(RightsFileText, ReadWriteReadKeepsUsersAndOtherLines) {
    // A line longer than any read buffer, a NUL byte, a name twice (the second kept as a line), a bad hash.
    std::string longLine(3000, 'x');
    std::string content = "ZRGPW 1\r\nPaul\t20000\t0011\t" + kHash + "\r\n" + longLine + "\r\nnul" +
                          std::string(1, '\0') + "byte\nPAUL\t20000\t22\t" + kHash + "\r\nMarie\t5\tab\tcourt";
    RightsFile table;
    table.Lit(content);
    EXPECT_EQ(table.Utilisateurs(), std::vector<std::string>{"Paul"});
    std::vector<std::string> kept = {longLine, "nul" + std::string(1, '\0') + "byte", "PAUL\t20000\t22\t" + kHash,
                                     "Marie\t5\tab\tcourt"};
    EXPECT_EQ(table.LignesGardees(), kept);
    EXPECT_TRUE(table.Connu("paul"));
    EXPECT_EQ(table.NomEnregistre("PAUL"), "Paul");

    RightsFile again;
    again.Lit(table.Texte());
    EXPECT_EQ(again.Utilisateurs(), table.Utilisateurs());
    EXPECT_EQ(again.LignesGardees(), kept) << "a long line is one line, written back whole";
    EXPECT_EQ(again.Texte(), table.Texte());
}

// A name with a control character (here a carriage return left by a lone line feed) is no user: the line is kept.
TEST(RightsFileText, NameWithAControlCharacterIsNoUser) {
    RightsFile table;
    table.Lit("ZRGPW 1\n\rire\t20000\t0011\t" + kHash + "\nPa\x01ul\t20000\t0011\t" + kHash + "\n");
    EXPECT_TRUE(table.Utilisateurs().empty());
    EXPECT_EQ(table.LignesGardees().size(), 2u);
    EXPECT_FALSE(table.Connu("\rire"));
}

// The iteration count is digits only, from 1 to ten million: any other field makes the line no user's, kept as it
// is, instead of being read as another count.
TEST(RightsFileText, IterationCounts) {
    const struct {
        const char* field;
        bool user;
    } cases[] = {
        {"20000", true}, {"1", true},         {"10000000", true},    {"12abc", false},
        {" 12", false},  {"+12", false},      {"-1", false},         {"0", false},
        {"", false},     {"10000001", false}, {"4294967297", false}, {"99999999999999999999", false},
    };
    for (const auto& c : cases) {
        std::string line = std::string("Paul\t") + c.field + "\t0011\t" + kHash;
        RightsFile table;
        table.Lit("ZRGPW 1\r\n" + line + "\r\n");
        EXPECT_EQ(table.Connu("Paul"), c.user) << c.field;
        EXPECT_EQ(table.LignesGardees(), c.user ? std::vector<std::string>{} : std::vector<std::string>{line})
            << c.field;
        EXPECT_EQ(table.Texte(), "ZRGPW 1\r\n" + line + "\r\n") << c.field;
    }
}

TEST(RightsFileText, HeaderAndEmptyFile) {
    RightsFile table;
    table.Lit("");
    EXPECT_TRUE(table.Vide());
    EXPECT_EQ(table.Texte(), "ZRGPW 1\r\n");
    table.Lit("ZRGPW 1\r\n");
    EXPECT_TRUE(table.Vide());
    // Without its header the first line is read like the others, and the header is written back.
    table.Lit("Paul\t20000\t0011\t" + kHash);
    EXPECT_EQ(table.Utilisateurs(), std::vector<std::string>{"Paul"});
    EXPECT_EQ(table.Texte(), "ZRGPW 1\r\nPaul\t20000\t0011\t" + kHash + "\r\n");
}

TEST(ProjetTexte, ProjectFile) {
    std::string name;
    std::vector<std::string> elements;
    std::string longElement = "Element=" + std::string(1500, 'e') + ".ZRW";
    ASSERT_TRUE(projet::LitProjet("ZRP 1\r\nNom=Demo \r\nElement=FEN1.ZRW\n" + longElement + "\r\nElement=\r\n", name,
                                  elements));
    EXPECT_EQ(name, "Demo");
    // A line longer than a read buffer gives one element, not a cut one and a stray line.
    EXPECT_EQ(elements, (std::vector<std::string>{"FEN1.ZRW", longElement.substr(8)}));
    EXPECT_FALSE(projet::LitProjet("Nom=Demo\r\nZRP 1\r\n", name, elements));
    EXPECT_FALSE(projet::LitProjet("", name, elements));
}

TEST(ProjetTexte, StatementsAndQuotedArguments) {
    EXPECT_EQ(projet::Statements("#SCRIPT('ZRPRJ')\r\n  OuvreProjet('a;b.zrp') ; CreeExe()\n\n;FermeProjet()"),
              (std::vector<std::string>{"#SCRIPT('ZRPRJ')", "OuvreProjet('a;b.zrp')", "CreeExe()", "FermeProjet()"}));
    // A quote left open ends with its line.
    EXPECT_EQ(projet::Statements("OuvreProjet('a;b\nCreeExe()"),
              (std::vector<std::string>{"OuvreProjet('a;b", "CreeExe()"}));
    EXPECT_EQ(projet::QuotedArgument("OuvreProjet('l''autre.zrp')"), "l'autre.zrp");
    EXPECT_EQ(projet::QuotedArgument("OuvreProjet('sans fin"), "");
    EXPECT_TRUE(projet::StartsWithWord("creeexe()", "CreeExe"));
    EXPECT_FALSE(projet::StartsWithWord("CreeExemple()", "CreeExe"));
}

TEST(LibraryText, ReadsDefinitionsAndNamesTheFailingLine) {
    std::istringstream library(
        "; commentaire\r\nVARIABLE Nom = \"dit \"\"oui\"\"\"\r\nFENETRE Fen \"Titre\" 200 100 entree=OK\r\n"
        "  PLANS 2\r\n  bouton Ok libelle=\"OK\" evenement=RET\r\nFIN\r\nPROCEDURE P(a, b)\r\n  a=b\r\nFIN\r\n");
    Library read;
    std::string error;
    ASSERT_TRUE(LoadLibraryText(library, "essai.zrl", read, error)) << error;
    EXPECT_EQ(read.variables["nom"].text, "dit \"oui\"");
    const WindowDefinition& window = read.windows["FEN"];
    EXPECT_EQ(window.planes, 2);
    ASSERT_EQ(window.elements.size(), 1u);
    EXPECT_EQ(window.elements[0].kind, "BOUTON");
    EXPECT_EQ(read.procedures["p"].lines, std::vector<std::string>{"a=b"});

    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"FIN", "essai.zrl, ligne 1 : FIN sans FENETRE ni PROCEDURE"},
        {"\nFENETRE F\n  SAISIE\nFIN", "essai.zrl, ligne 3 : nom d'element attendu"},
        {"VARIABLE v = \"ouvert", "essai.zrl, ligne 1 : texte illisible"},
        {"PROCEDURE P(\n", "essai.zrl, ligne 1 : parametres de procedure mal formes"},
        {"PROCEDURE P()\nx=1", "essai.zrl, ligne 2 : FIN manquant a la fin du fichier"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        EXPECT_FALSE(LoadLibraryText(in, "essai.zrl", read, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(LibraryText, NamesCompareWithoutCase) {
    EXPECT_EQ(CompareNoCase("Fenetre", "FENETRE"), 0);
    EXPECT_EQ(CompareNoCase("\xE9t\xE9", "\xC9T\xC9"), 0);  // Accented letters of Windows-1252.
    EXPECT_LT(CompareNoCase("A", "B"), 0);
    EXPECT_GT(CompareNoCase("ab", "A"), 0);
}

}  // namespace

// A statement runner with one procedure, Un(x), that gives back its argument.
class Echo : public IContexteInstruction {
  public:
    int Echec(int code, const std::string& why) override {
        reason = why;
        return code;
    }
    int LitReference(const std::string&, int, const std::string&, Value&) override { return ZV_UNKNOWN_ELEMENT; }
    int EcritReference(const std::string&, int, const std::string&, const Value&) override { return ZV_OK; }
    int AppelleProcedure(const std::string&, const std::vector<Value>& args, Value& result) override {
        result = args.empty() ? Value::Int(0) : args[0];
        return ZV_OK;
    }
    void DefinitResultat(const Value& value) override { last = value; }
    bool Variable(const std::string&, Value&) override { return false; }
    std::string reason;
    Value last;
};

TEST(StatementRunner, CallsWithinCallsUpToTheirDepth) {
    // Expressions (a statement that is a call alone leaves no result).
    auto nested = [](int depth) {
        std::string text = "0+";
        for (int i = 0; i < depth; ++i)
            text += "Un(";
        text += "7";
        for (int i = 0; i < depth; ++i)
            text += ")";
        return text;
    };
    struct Case {
        int depth;
        int code;
    } cases[] = {{1, ZV_OK}, {kImbricationMaximale, ZV_OK}, {kImbricationMaximale + 1, ZV_SYNTAX}, {100000, ZV_SYNTAX}};
    for (const Case& c : cases) {
        Echo context;
        EXPECT_EQ(ExecuteInstruction(context, nested(c.depth)), c.code) << c.depth;
        if (c.code == ZV_OK) {
            EXPECT_EQ(context.last.AsInt(), 7) << c.depth;
        } else {
            EXPECT_EQ(context.reason, "instruction trop imbriquee") << c.depth;
        }
    }
    // Parentheses closed between calls do not add up.
    Echo context;
    std::string siblings = "0";
    for (int i = 0; i < 2 * kImbricationMaximale; ++i)
        siblings += "+Un(1)";
    EXPECT_EQ(ExecuteInstruction(context, siblings), ZV_OK);
    EXPECT_EQ(context.last.AsInt(), 2 * kImbricationMaximale);
}
