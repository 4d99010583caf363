// The text of picture libraries, as the image service reads it before it lists buttons and bullets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BibliothequeZRL.h"

namespace {

TEST(PictureLibraryText, EntriesOrTheFaultyLine) {
    // Exactly ZRL_CHEMIN_MAX characters are accepted and one more is refused, as the cases below
    // check.
    const std::string longPath(ZRL_CHEMIN_MAX, 'a');
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        std::vector<std::string> entries;
        int line;
    };
    const Case cases[] = {
        {"entries in file order", "ZRLFILE 1\nPuces\\a.png\nPuces\\b.png\n", true, {"Puces\\a.png", "Puces\\b.png"}, 0},
        {"line ends of Windows, blanks around paths",
         "ZRLFILE 1\r\n  C:\\x y\\a.bmp \t\r\n",
         true,
         {"C:\\x y\\a.bmp"},
         0},
        {"comments and blank lines, also before the signature",
         "; lib\n\nZRLFILE 1\n;x.png\n\n b.png",
         true,
         {"b.png"},
         0},
        {"a byte order mark before the signature", "\xEF\xBB\xBFZRLFILE 1\na.png\n", true, {"a.png"}, 0},
        {"a library without entries", "ZRLFILE 1\n", true, {}, 0},
        {"a path of the longest length", "ZRLFILE 1\n" + longPath + "\n", true, {longPath}, 0},
        {"empty text", "", false, {}, 0},
        {"only comments", ";\n;\n", false, {}, 0},
        {"another version", "ZRLFILE 2\na.png\n", false, {}, 1},
        {"a window library", "; Window library\nFENETRE X \"x\" 10 10\nFIN\n", false, {}, 2},
        {"a path one character too long", "ZRLFILE 1\na.png\n" + longPath + "b\n", false, {}, 3},
        {"a NUL byte anywhere", std::string("ZRLFILE 1\na.p\0ng\n", 17), false, {}, 0},
    };
    for (const Case& c : cases) {
        // Both outputs start filled, so each case proves they are rewritten, with entries emptied
        // on failure.
        std::vector<std::string> entries(1, "left over");
        int line = -1;
        EXPECT_EQ(LitBibliothequeZRL(c.text, &entries, &line), c.ok) << c.what;
        EXPECT_EQ(entries, c.entries) << c.what;
        EXPECT_EQ(line, c.line) << c.what;
    }
}

TEST(PictureLibraryText, AtMostTheLargestNumberOfEntries) {
    std::string text = "ZRLFILE 1\n";
    for (int i = 0; i < ZRL_ENTREES_MAX; ++i)
        text += "p.png\n";
    std::vector<std::string> entries;
    int line = -1;
    ASSERT_TRUE(LitBibliothequeZRL(text, &entries, &line));
    EXPECT_EQ(entries.size(), static_cast<size_t>(ZRL_ENTREES_MAX));
    text += "one.png\n";
    EXPECT_FALSE(LitBibliothequeZRL(text, &entries, &line));
    EXPECT_EQ(line, ZRL_ENTREES_MAX + 2);
    EXPECT_TRUE(entries.empty());
}

}  // namespace
