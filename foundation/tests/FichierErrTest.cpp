// The .err reader: sections by identifier, the MSG lines and the ACTION entries, and where the file is looked for.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "FichierErr.h"

namespace {

// Reads one section from text held in memory. When found is given, it receives whether the
// section's header was found.
XErrSection Read(const std::string& text, unsigned identifier, int* found = nullptr) {
    XErrSection section;
    int result = LitSectionErr(text.data(), text.size(), identifier, section);
    if (found)
        *found = result;
    return section;
}

// Turns the lines into std::string so whole vectors can be compared and printed by the test
// macros.
std::vector<std::string> Lines(const XErrSection& section) {
    std::vector<std::string> lines;
    for (const CXString& line : section.lines)
        lines.emplace_back(line.Text());
    return lines;
}

struct LinesCase {
    const char* name;
    const char* text;
    std::vector<std::string> expected;
};

TEST(FichierErr, DetailLines) {
    // Every row is read for identifier 12. MSG1, MSG2 and so on are taken in order until the first
    // missing or empty key, wherever they stand in the section. For a repeated key or section,
    // only the first one counts.
    const LinesCase cases[] = {
        {"two lines, no third", "[12]\r\nMSG1=Premi\xE8re\r\nMSG2=Seconde\r\n", {"Premi\xE8re", "Seconde"}},
        {"a third after an empty second is not read", "[12]\nMSG1=Un\nMSG2=\nMSG3=Trois\n", {"Un"}},
        {"a gap stops the reading", "[12]\nMSG1=Un\nMSG3=Trois\n", {"Un"}},
        {"keys in any order and case", "[12]\nmsg2=Deux\nMsg1=Un\n", {"Un", "Deux"}},
        {"blanks around names and values", "  [ 12 ]  \n  MSG1 =  Un mot  \n", {"Un mot"}},
        {"the first key of a name wins", "[12]\nMSG1=Un\nMSG1=Autre\n", {"Un"}},
        {"only its own section", "[11]\nMSG1=Onze\n[12]\nMSG1=Douze\n[13]\nMSG1=Treize\n", {"Douze"}},
        {"the first section of a name only", "[12]\nMSG1=Un\n[12]\nMSG2=Deux\n", {"Un"}},
        {"a quoted value loses its quotes", "[12]\nMSG1=\"entre guillemets\"\n", {"entre guillemets"}},
        {"comments and lines without equals are skipped", "[12]\n;MSG1=non\nrien\nMSG1=oui\n", {"oui"}},
        {"old Mac line ends", "[12]\rMSG1=Un\rMSG2=Deux\r", {"Un", "Deux"}},
        {"a value keeps its equals signs", "[12]\nMSG1=a=b\n", {"a=b"}},
        {"no such section", "[120]\nMSG1=Non\n", {}},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lines(Read(c.text, 12)), c.expected);
    }
}

TEST(FichierErr, TheTextEndsAtANul) {
    // sizeof text - 1 drops only the literal's own terminator, so the NUL in the middle and the
    // MSG2 after it are within the size given. Reading still stops at that NUL.
    const char text[] = "[12]\nMSG1=Un\n\0MSG2=Deux\n";
    EXPECT_EQ(Lines(Read(std::string(text, sizeof text - 1), 12)), std::vector<std::string>{"Un"});
}

TEST(FichierErr, ValuesAreCutAt255Characters) {
    std::string longValue(400, 'x');
    // A 400-character value is cut to its first 255, and reading goes on with the next key as
    // usual.
    XErrSection section = Read("[5]\nMSG1=" + longValue + "\nMSG2=court\n", 5);
    ASSERT_EQ(section.lines.size(), 2u);
    EXPECT_EQ(section.lines[0].Length(), 255);
    EXPECT_STREQ(section.lines[1].Text(), "court");
}

TEST(FichierErr, SectionFoundOrNot) {
    // Starting at -1 shows that the first call writes found. The call gives 1 as soon as the
    // header exists, even with no MSG key. A missing header, empty text, or a null text of size
    // zero give 0.
    int found = -1;
    Read("[7]\nAUTRE=1\n", 7, &found);
    EXPECT_EQ(found, 1);
    Read("[8]\nMSG1=x\n", 7, &found);
    EXPECT_EQ(found, 0);
    Read("", 7, &found);
    EXPECT_EQ(found, 0);
    XErrSection section;
    EXPECT_EQ(LitSectionErr(nullptr, 0, 7, section), 0);
}

struct ActionCase {
    const char* name;
    const char* value;
    // kind, text number, insert, target of each entry
    std::vector<std::vector<std::string>> expected;
};

// A value is an action name followed by items separated by commas. AIDE gives one entry per
// non-empty keyword, and LANCE gives a single entry from a non-empty label and a command. In these
// rows kind is 1 for AIDE and 2 for LANCE. A quoted first keyword moves every entry of the value
// to text 28800, and that keyword keeps its quotes for display but loses them for the lookup.
TEST(FichierErr, Actions) {
    const ActionCase cases[] = {
        {"help on two keywords",
         "AIDE,HOuvre,HFerme",
         {{"1", "28392", "HOuvre", "HOuvre"}, {"1", "28392", "HFerme", "HFerme"}}},
        {"a launch", "LANCE,Notes,notepad.exe", {{"2", "28393", "Notes", "notepad.exe"}}},
        {"the command stops at the next comma",
         "LANCE,Notes,notepad.exe,x.txt",
         {{"2", "28393", "Notes", "notepad.exe"}}},
        {"a quoted first keyword: topic text, looked up without quotes",
         "AIDE,\"Les fen\xEAtres\",HOuvre",
         {{"1", "28800", "\"Les fen\xEAtres\"", "Les fen\xEAtres"}, {"1", "28800", "HOuvre", "HOuvre"}}},
        {"names ignore case, items are trimmed", "aide , HOuvre ", {{"1", "28392", "HOuvre", "HOuvre"}}},
        {"launch in lower case", "lance,Bloc,notepad", {{"2", "28393", "Bloc", "notepad"}}},
        {"unknown action", "OUVRE,x,y", {}},
        {"help without keyword", "AIDE", {}},
        {"empty keywords give nothing", "AIDE,,\"\",HOuvre", {{"1", "28392", "HOuvre", "HOuvre"}}},
        {"launch without command", "LANCE,Notes", {}},
        {"launch with an empty label", "LANCE,,notepad.exe", {}},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each value is read as ACTION1 of section 3.
        XErrSection section = Read(std::string("[3]\nACTION1=") + c.value + "\n", 3);
        std::vector<std::vector<std::string>> got;
        for (const XErrAction& a : section.actions)
            got.push_back({std::to_string(a.kind), std::to_string(a.textNumber), a.insert.Text(), a.target.Text()});
        EXPECT_EQ(got, c.expected);
    }
}

TEST(FichierErr, ActionsReadInOrderUntilTheFirstMissing) {
    // Keys are read in number order, whatever their place in the file. The unknown ACTION3 adds
    // nothing but does not stop the reading, and the missing ACTION5 keeps ACTION6 from being
    // read.
    XErrSection section = Read(
        "[3]\nACTION2=LANCE,Deux,b.exe\nACTION1=LANCE,Un,a.exe\nACTION3=BIDON\nACTION4=LANCE,Quatre,d.exe\n"
        "ACTION6=LANCE,Six,f.exe\n",
        3);
    ASSERT_EQ(section.actions.size(), 3u);
    EXPECT_STREQ(section.actions[0].insert.Text(), "Un");
    EXPECT_STREQ(section.actions[1].insert.Text(), "Deux");
    EXPECT_STREQ(section.actions[2].insert.Text(), "Quatre");
}

// The path is the folder, a backslash only when the folder lacks one, and the module's base name
// with its last extension replaced by .ERR. Dots in folder names are left alone. An empty, null or
// folder-only module gives an empty path, and an empty folder gives the bare name.
TEST(FichierErr, FileOfTheModule) {
    const struct {
        const char* folder;
        const char* module;
        const char* expected;
    } cases[] = {
        {"C:\\Quarvel\\Programmes", "Quarvel8.exe", "C:\\Quarvel\\Programmes\\Quarvel8.ERR"},
        {"C:\\Quarvel\\Programmes\\", "ZRPRJ.DLL", "C:\\Quarvel\\Programmes\\ZRPRJ.ERR"},
        {"C:\\P", "D:\\ailleurs\\dossier.v2\\ZRPRJ.DLL", "C:\\P\\ZRPRJ.ERR"},
        {"C:\\P", "sans-extension", "C:\\P\\sans-extension.ERR"},
        {"C:\\P", "archive.tar.dll", "C:\\P\\archive.tar.ERR"},
        {"C:\\P", "", ""},
        {"C:\\P", "D:\\dossier\\", ""},
        {"", "Quarvel8.exe", "Quarvel8.ERR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        EXPECT_STREQ(CheminFichierErr(c.folder, c.module).Text(), c.expected);
    }
    EXPECT_STREQ(CheminFichierErr("C:\\P", nullptr).Text(), "");
}

TEST(FichierErr, OneValueOfAnIni) {
    const char text[] = "[Dossiers]\nProgram = C:\\Q \n[Autre]\nProgram=D:\\\n";
    CXString value;
    EXPECT_EQ(LitValeurIni(text, strlen(text), "dossiers", "PROGRAM", value), 1);
    EXPECT_STREQ(value.Text(), "C:\\Q");
    EXPECT_EQ(LitValeurIni(text, strlen(text), "Dossiers", "Absent", value), 0);
    EXPECT_STREQ(value.Text(), "");
}

}  // namespace
