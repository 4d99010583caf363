// Loading texts by number: from the test program's own string table on Windows, from a keyed store elsewhere.
#include <gtest/gtest.h>

#include <string>

#include "ResourceTexts.h"
#include "TestTexts.h"
#include "TextStore.h"

namespace {

#ifdef _WIN32
// On Windows, the test's own string table is the executable's module handle.
XModule OwnTexts() {
    return GetModuleHandleA(nullptr);
}
#else
// Elsewhere, the texts come from a keyed store filled once on first call. The 255-, 256- and
// 600-character entries check lengths around 256 and well beyond it.
XModule OwnTexts() {
    static XTextStore store = [] {
        XTextStore s;
        s.texts[TEXT_SHORT] = "Bonjour";
        s.texts[TEXT_255] = std::string(255, 'a');
        s.texts[TEXT_256] = std::string(256, 'b');
        s.texts[TEXT_600] = std::string(600, 'c');
        s.texts[TEXT_ONLY_OWN] = "texte du programme";
        return s;
    }();
    return &store;
}
#endif

// LoadText returns 1 with the whole text whatever its length, and 0 with an emptied string for a
// missing number.
TEST(LoadText, Lengths) {
    struct Case {
        unsigned int number;
        int result;
        std::string text;
    } cases[] = {
        {TEXT_SHORT, 1, "Bonjour"},
        {TEXT_255, 1, std::string(255, 'a')},
        {TEXT_256, 1, std::string(256, 'b')},
        {TEXT_600, 1, std::string(600, 'c')},
        {TEXT_MISSING, 0, ""},
    };
    for (const Case& c : cases) {
        CXString s("avant");
        EXPECT_EQ(s.LoadText(OwnTexts(), c.number), c.result) << c.number;
        EXPECT_EQ(std::string(s.Text()), c.text) << c.number;
    }
}

// TexteRessource looks in the resource module first and falls back to the application module.
// Installing the same module as both makes UsesResourceLibrary false. Both settings are reset at
// the end, so later tests start with neither.
TEST(TexteRessource, ResourceModuleFirstThenOwnTexts) {
    SetApplicationModule(OwnTexts());
    SetResourceModule(nullptr);
    EXPECT_FALSE(UsesResourceLibrary());

    CXString out;
    EXPECT_EQ(TexteRessource(TEXT_ONLY_OWN, out), 1);
    EXPECT_STREQ(out.Text(), "texte du programme");
    EXPECT_EQ(TexteRessource(TEXT_MISSING, out), 0);
    EXPECT_TRUE(out.IsEmpty());

#ifndef _WIN32
    XTextStore library;
    library.texts[TEXT_SHORT] = "Hello";
    SetResourceModule(&library);
    EXPECT_TRUE(UsesResourceLibrary());
    EXPECT_EQ(TexteRessource(TEXT_SHORT, out), 1);
    EXPECT_STREQ(out.Text(), "Hello");
    EXPECT_EQ(TexteRessource(TEXT_ONLY_OWN, out), 1);  // Missing from the library: the program's own.
    EXPECT_STREQ(out.Text(), "texte du programme");
#endif
    SetResourceModule(OwnTexts());
    EXPECT_FALSE(UsesResourceLibrary());
    SetResourceModule(nullptr);
    SetApplicationModule(nullptr);
}

}  // namespace
