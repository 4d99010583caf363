// The RTF engine's output, byte for byte: the frame of the file, styles and page set-up, the body in frames and flow
// modes, and fragments imported with their fonts and colours renumbered.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <functional>
#include <string>

#include "RtfDocument.h"
#include "RtfFragmentSink.h"
#include "RtfReader.h"
#include "TempFolder.h"

namespace {

// Starts from the library's default style and sets only the face; a null face, the default here,
// is written as a font entry with nothing after its number, such as "{\f2 }".
RTF_STYLE_DESC Style(const char* face = nullptr) {
    RTF_STYLE_DESC style = RtfNewStyle();
    style.faceName = face;
    return style;
}

// Turns a position and a size into edges, right = left + width and bottom = top + height. For
// example, Element(0, 10000, 20000, 50000, 5000) spans 10000 to 60000 across and 20000 to 25000
// down. Kind 0 is the kind these tests use for text.
RTF_ELEMENT_DESC Element(int kind,
                         int left,
                         int top,
                         int width,
                         int height,
                         const char* text = nullptr,
                         const RTF_STYLE_DESC* style = nullptr) {
    RTF_ELEMENT_DESC element = RtfNewElement(kind);
    element.text = text;
    element.left = left;
    element.top = top;
    element.right = left + width;
    element.bottom = top + height;
    element.style = style;
    return element;
}

// gtest makes a new fixture, and so a new TempFolder, for each test.
class RtfCore : public ::testing::Test {
  protected:
    // Opens a document, lets fill add to it, closes it and gives back the whole file.
    std::string Write(bool frames, const std::function<void(CRtfDocument&)>& fill) {
        CRtfDocument document;
        // A fixed resolution, so that pixel values do not depend on the screen of the machine that
        // runs the tests.
        document.SetResolution(96);
        // The third field picks the mode: 1 gives frames (\viewkind1 and positioned paragraphs)
        // and 0 gives flow (tab stops and gap paragraphs). The first two fields are the same in
        // every test here.
        RTF_OPEN_OPTIONS options = {12, 1, frames ? 1 : 0};
        std::string path = folder_ / "document.rtf";
        EXPECT_EQ(document.Open(path.c_str(), &options), 1);
        // fill runs while the file is open, between Open and Close, and both of those report 1 on
        // success.
        fill(document);
        EXPECT_EQ(document.Close(), 1);
        // The file is read only after Close, when it is complete.
        return ReadWholeFile(path);
    }
    // The body: what follows the document format controls (given as the expected frame).
    static std::string Body(const std::string& file, const std::string& head) {
        // The head is checked as a prefix, and a mismatch shows the whole file. The body is cut
        // all the same.
        EXPECT_EQ(file.compare(0, head.size(), head), 0) << file;
        // Drops the head and the last byte, which is the document's closing brace. A file no
        // longer than the head gives an empty body.
        return file.size() >= head.size() + 1 ? file.substr(head.size(), file.size() - head.size() - 1) : "";
    }
    TempFolder folder_;
};

TEST_F(RtfCore, EmptyDocumentsInBothModes) {
    // With nothing added, flow mode still ends with an empty paragraph, while frames mode writes
    // only \viewkind1. Both keep empty font and colour tables.
    EXPECT_EQ(Write(false, [](CRtfDocument&) {}), "{\\rtf{\\fonttbl}{\\colortbl}\\par \\pard}");
    EXPECT_EQ(Write(true, [](CRtfDocument&) {}), "{\\rtf{\\fonttbl}{\\colortbl}\\viewkind1}");
}

TEST_F(RtfCore, StylesFontAndColourTables) {
    std::string file = Write(false, [](CRtfDocument& document) {
        // upper differs from arial only in the case of its face, and other differs only in
        // attribute104.
        RTF_STYLE_DESC arial = Style("Arial"), upper = Style("ARIAL"), other = Style("Arial");
        other.attribute104 = 7;   // A field that only tells styles apart.
        arial.colour = 0x0000FF;  // red
        upper.colour = 0x0000FF;
        other.colour = 0x0000FF;
        // AddStyle returns the style's index, and an equal style gives back the existing one
        // without adding a new one. So the font table has three entries, and the first spelling,
        // "Arial", is the one kept.
        EXPECT_EQ(document.AddStyle(&arial), 0);
        EXPECT_EQ(document.AddStyle(&upper), 0) << "the case of the face does not matter";
        EXPECT_EQ(document.AddStyle(&other), 1);
        RTF_STYLE_DESC none = Style();
        // Style() leaves the face null, and its colour entry comes out black.
        EXPECT_EQ(document.AddStyle(&none), 2);
        // A null style is refused with -1 and adds nothing.
        EXPECT_EQ(document.AddStyle(nullptr), -1);
    });
    // Each style gives one font entry and one colour entry at the same index. Colour 0x0000FF is
    // written as red255 green0 blue0, its lowest byte being red.
    EXPECT_EQ(file,
              "{\\rtf{\\fonttbl{\\f0 Arial}{\\f1 Arial}{\\f2 }}"
              "{\\colortbl\\red255\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue0;}\\par \\pard}");
}

TEST_F(RtfCore, CharacterRunsSizesAndColours) {
    const struct {
        double size;
        bool bold, underline, italic, strike;
        int colour;
        const char* expected;
    } cases[] = {
        {11, false, false, false, false, -1, "\\f0\\fs22 texte"},
        {7.75, false, false, false, false, -1, "\\f0\\fs15 texte"},
        {10.5, true, true, false, false, -1, "\\f0\\fs21\\b\\ul texte"},
        {0, true, true, true, true, 0x00FF00, "\\f0\\b\\ul\\i\\strike \\cf0 texte"},
        // A host's size that half-points cannot hold in a whole number is held at the nearest one; a NaN gives 0.
        {1e300, false, false, false, false, -1, "\\f0\\fs2147483647 texte"},
        {-1e300, false, false, false, false, -1, "\\f0\\fs-2147483648 texte"},
        {std::nan(""), false, false, false, false, -1, "\\f0\\fs0 texte"},
    };
    // Each case is a separate file in frames mode, and only its end is compared: the run and the
    // document's closing brace.
    for (const auto& c : cases) {
        std::string file = Write(true, [&](CRtfDocument& document) {
            RTF_STYLE_DESC style = Style("Arial");
            // A size of 0 counts as not given, so no \fs is written. Other sizes go into
            // half-points: 11 gives \fs22, 10.5 gives \fs21, and 7.75 (15.5 half-points) gives
            // \fs15.
            style.sizeGiven = c.size != 0;
            style.size = c.size;
            style.weight = c.bold ? RTF_BOLD : 0;
            style.effects = (c.underline ? RTF_UNDERLINE : 0) | (c.strike ? RTF_STRIKE : 0);
            style.slant = c.italic ? RTF_ITALIC : 0;
            // A colour of -1 writes no \cf. Any other colour writes \cf with its index in the
            // colour table: \cf0 here, the only style. It comes after a space that ends the last
            // effect control.
            style.colour = c.colour;
            RTF_ELEMENT_DESC text = Element(0, 0, 0, 1000, 1000, "texte", &style);
            document.AddElement(&text);
        });
        std::string end = std::string(c.expected) + "}";
        // The comparison is made from the end because the head changes with the style's tables.
        EXPECT_EQ(file.substr(file.size() - end.size()), end) << file;
    }
}

TEST_F(RtfCore, PageSetUp) {
    const struct {
        std::function<void(RTF_PAGE_SETUP&)> set;
        const char* controls;
    } cases[] = {
        {[](RTF_PAGE_SETUP& s) {
             // Each pair is {given, value}. Landscape swaps the sides: paperh11907 and
             // paperw16839, where portrait gives 16839 and 11907.
             s.paperSize = {1, 9}, s.orientation = {1, 1};
         },
         "\\landscape \\psz9 \\paperh11907 \\paperw16839 "},
        {[](RTF_PAGE_SETUP& s) {
             s.paperSize = {1, 9};
         },
         "\\psz9 \\paperh16839 \\paperw11907 "},
        {[](RTF_PAGE_SETUP& s) {
             // Code 45 writes \psz45 alone, with no paper sides.
             s.paperSize = {1, 45};
         },
         "\\psz45 "},
        {[](RTF_PAGE_SETUP& s) {
             // 0x10009 writes \psz9 and the sides of 9, so only its low 16 bits count.
             s.paperSize = {1, 0x10009};
         },
         "\\psz9 \\paperh16839 \\paperw11907 "},
        {[](RTF_PAGE_SETUP& s) {
             // A given height overrides the one that comes with the code: 100000 becomes 5670
             // twips, and the width stays 11907.
             s.paperSize = {1, 9}, s.paperHeight = {1, 100000};
         },
         "\\psz9 \\paperh5670 \\paperw11907 "},
        {[](RTF_PAGE_SETUP& s) {
             // marginLeft has 0 as its first member, so it is left out. Top 10000 becomes 567 and
             // right 20000 becomes 1134.
             s.marginTop = {1, 10000}, s.marginRight = {1, 20000}, s.marginLeft = {0, 5};
         },
         "\\margt567 \\margr1134 "},
        {[](RTF_PAGE_SETUP& s) {
             // A version-1 record writes nothing at all, though SetPageSetup still returns 1 for
             // it.
             s.version = 1, s.paperSize = {1, 9};
         },
         ""},
    };
    for (const auto& c : cases) {
        std::string file = Write(true, [&](CRtfDocument& document) {
            RTF_PAGE_SETUP setup;
            // Zeroed first, so every pair a case does not set stays not given.
            memset(&setup, 0, sizeof setup);
            setup.size = 72;
            setup.version = 2;
            c.set(setup);
            EXPECT_EQ(document.SetPageSetup(&setup), 1);
        });
        // The page controls follow \viewkind1 directly, each ending in a space, and the body stays
        // empty.
        EXPECT_EQ(file, std::string("{\\rtf{\\fonttbl}{\\colortbl}\\viewkind1") + c.controls + "}");
    }
    // Later records override only the pairs they give.
    std::string merged = Write(true, [](CRtfDocument& document) {
        RTF_PAGE_SETUP first, second;
        memset(&first, 0, sizeof first);
        memset(&second, 0, sizeof second);
        first.version = second.version = 2;
        first.marginTop = {1, 10000};
        first.marginBottom = {1, 10000};
        second.marginTop = {1, 20000};
        // Top comes from the second record (20000 becomes 1134) and bottom still comes from the
        // first (10000 becomes 567).
        document.SetPageSetup(&first);
        document.SetPageSetup(&second);
    });
    EXPECT_EQ(merged, "{\\rtf{\\fonttbl}{\\colortbl}\\viewkind1\\margt1134 \\margb567 }");
}

TEST_F(RtfCore, UnitConversions) {
    CRtfDocument document;
    document.SetResolution(96);
    // The expected numbers match 0.0567 twips per length unit, truncated: 297000 gives 16839.9, so
    // 16839, and 210000 gives 11907.
    EXPECT_EQ(document.LengthToTwips(297000), 16839);
    EXPECT_EQ(document.LengthToTwips(210000), 11907);
    // At 96 dots per inch, one pixel is 15 twips, so 96 pixels are 1440 twips, or 72 points.
    EXPECT_EQ(document.PixelsToTwips(96), 1440);
    EXPECT_EQ(document.PixelsToPoints(96), 72);
    // 3528 units are 200 twips, which is 10 points or 20 half-points. 25400 units give 96 pixels.
    EXPECT_EQ(document.LengthToPoints(3528), 10);
    EXPECT_EQ(document.LengthToHalfPoints(3528), 20);
    EXPECT_EQ(document.LengthToPixels(25400), 96);
    // Zero is taken as 1 dot per inch, so one pixel is 1440 twips and 3 pixels are 4320.
    document.SetResolution(0);
    EXPECT_EQ(document.Resolution(), 1) << "no screen: one dot per inch";
    EXPECT_EQ(document.PixelsToTwips(3), 4320);
}

TEST_F(RtfCore, PictureBitmapsFitTheMetafileFields) {
    // The metafile holds the bitmap's sides in signed 16-bit fields: beyond them the picture is drawn smaller, its
    // shape kept (the other side rounded).
    const struct {
        int width, height, fittedWidth, fittedHeight;
    } sides[] = {
        {500, 400, 500, 400},     {0, -5, 1, 1},
        {32767, 300, 32767, 300}, {32768, 300, 32767, 300},
        {70000, 300, 32767, 140}, {300, 200000, 49, 32767},
        {65536, 600, 32767, 300}, {1, 1000000, 1, 32767},
        {8192, 8192, 8192, 8192},
    };
    // Sides below 1 become 1, so {0, -5} gives 1 x 1. A side over 32767 becomes 32767, and the
    // other side is scaled by the same ratio and rounded. For example, 70000 x 300 gives 300 *
    // 32767 / 70000 = 140.4, so 140, and 65536 x 600 gives 299.99, so 300.
    for (const auto& c : sides) {
        int width = c.width, height = c.height;
        // FitPictureBitmap is static and changes both sides in place.
        CRtfDocument::FitPictureBitmap(&width, &height);
        EXPECT_EQ(width, c.fittedWidth) << c.width << " x " << c.height;
        EXPECT_EQ(height, c.fittedHeight) << c.width << " x " << c.height;
    }
    // Both sides large: the area is bounded as well, no more than it must be.
    const struct {
        int width, height;
    } areas[] = {{200000, 70000}, {32767, 32767}, {9000, 8000}, {65535, 65535}, {40000, 3000}};
    for (const auto& c : areas) {
        int width = c.width, height = c.height;
        CRtfDocument::FitPictureBitmap(&width, &height);
        int64_t area = static_cast<int64_t>(width) * height;
        EXPECT_LE(width, 32767) << c.width << " x " << c.height;
        EXPECT_LE(height, 32767) << c.width << " x " << c.height;
        EXPECT_LE(area, CRtfDocument::kMaxPictureArea) << c.width << " x " << c.height;
        // The lower bound checks that the fit shrinks no more than needed: the area must stay
        // above 99 percent of kMaxPictureArea.
        EXPECT_GT(area, CRtfDocument::kMaxPictureArea / 100 * 99) << c.width << " x " << c.height;
        double shape = static_cast<double>(c.width) / c.height;
        // The fitted ratio of width to height must stay within 1 percent of the original.
        EXPECT_NEAR(static_cast<double>(width) / height, shape, shape / 100) << c.width << " x " << c.height;
    }
}

TEST_F(RtfCore, FramesMode) {
    // A style without face gives the font entry "{\f0 }" and a black colour entry.
    std::string head = "{\\rtf{\\fonttbl{\\f0 }}{\\colortbl\\red0\\green0\\blue0;}\\viewkind1";
    std::string file = Write(true, [](CRtfDocument& document) {
        RTF_STYLE_DESC centred = Style();
        centred.alignment = RTF_ALIGN_CENTRE;
        // Left 10000 and top 20000 become \posx567 and \posy1134. The size gives \absw2836 and
        // \absh-283, the height written negative, and the centred style adds \qc.
        RTF_ELEMENT_DESC text = Element(0, 10000, 20000, 50000, 5000, "Bonjour", &centred);
        document.AddElement(&text);
        // In a frame's text, CR LF becomes \par and a tab becomes \tab.
        RTF_ELEMENT_DESC again = Element(0, 10000, 20000, 1000, 1000, "{encore}\r\n\tfin", &centred);
        document.AddElement(&again);
        // Each frame opens with \par \pard\plain and its position. The next frame, or NewPage with
        // its \page, first ends the previous text with \par \pard.
        document.NewPage();
        RTF_ELEMENT_DESC box = Element(RTF_KIND_BOX, 0, 0, 1000, 1000);
        // A box is accepted with 1 but adds nothing to the body.
        EXPECT_EQ(document.AddElement(&box), 1);
    });
    EXPECT_EQ(Body(file, head),
              "\\par \\pard\\plain\\posx567\\posy1134\\absw2836\\absh-283\\qc \\f0 Bonjour"
              "\\par \\pard\\par \\pard\\plain\\posx567\\posy1134\\absw57\\absh-56\\qc \\f0 {encore}\\par \\tab fin"
              "\\par \\pard\\page");
}

TEST_F(RtfCore, FlowModeTabStopsAndLines) {
    std::string head = "{\\rtf{\\fonttbl}{\\colortbl}";
    // Two elements on one line: one paragraph, two tab stops.
    std::string file = Write(false, [](CRtfDocument& document) {
        RTF_ELEMENT_DESC right = Element(0, 80000, 0, 20000, 5000, "B");
        RTF_ELEMENT_DESC left = Element(0, 10000, 0, 20000, 5000, "A");
        // B is added before A, yet the expected line puts A first. The tab stops \tx567 and
        // \tx4536 are the lefts 10000 and 80000 in twips.
        document.AddElement(&right);
        document.AddElement(&left);
    });
    // Each element on a line is \plain, \tab and its text, and the line ends with \par \pard.
    EXPECT_EQ(Body(file, head), "\\tx567\\tx4536\\plain \\tab A\\plain \\tab B\\par \\pard");

    // Within 0.9 of the first element's height: same line; beyond: a new line after empty paragraphs.
    const struct {
        int secondTop;
        const char* body;
    } cases[] = {
        {8999, "\\tx567\\tx4536\\plain \\tab A\\plain \\tab B\\par \\pard"},
        {17055,
         "\\tx567\\plain \\tab A\\par \\pard\\fs20\\par \\pard\\fs20\\par \\pard\\fs0\\par \\pard"
         "\\tx4536\\plain \\tab B\\par \\pard"},
        {13528,
         "\\tx567\\plain \\tab A\\par \\pard\\fs20\\par \\pard\\fs0\\par \\pard\\tx4536\\plain \\tab B\\par \\pard"},
    };
    for (const auto& c : cases) {
        std::string lines = Write(false, [&](CRtfDocument& document) {
            RTF_ELEMENT_DESC first = Element(0, 10000, 0, 20000, 10000, "A");
            RTF_ELEMENT_DESC second = Element(0, 80000, c.secondTop, 20000, 10000, "B");
            // With A 10000 high, the line limit is 9000, so a top of 8999 stays on A's line.
            // Otherwise the gap from A's bottom is filled with empty paragraphs of at most 20
            // half-points, plus one with the rest. A gap of 3528 (20 half-points) gives \fs20 then
            // \fs0, and 7055 (40) gives \fs20, \fs20, \fs0.
            document.AddElement(&second);
            document.AddElement(&first);
        });
        EXPECT_EQ(Body(lines, head), c.body) << "second top " << c.secondTop;
    }
}

TEST_F(RtfCore, FlowModeAlignedTabsGapsAndPages) {
    std::string head = "{\\rtf{\\fonttbl{\\f0 }{\\f1 }}{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue0;}";
    std::string file = Write(false, [](CRtfDocument& document) {
        RTF_STYLE_DESC right = Style(), centre = Style();
        right.alignment = RTF_ALIGN_RIGHT;
        centre.alignment = RTF_ALIGN_CENTRE;
        // Right-aligned at the left edge of the page: a \tqr stop all the same.
        RTF_ELEMENT_DESC first = Element(0, 0, 3528, 20000, 5000, "Total", &right);
        // The centre stop sits at the middle, 40000, giving \tqc\tx2268. The right stop sits at
        // the right edge, 20000, giving \tqr\tx1134. The top of 3528 puts one \fs20 gap paragraph,
        // then \fs0, before the line.
        RTF_ELEMENT_DESC second = Element(0, 30000, 3528, 20000, 5000, "Milieu", &centre);
        document.AddElement(&first);
        document.AddElement(&second);
        document.NewPage();
        document.NewPage();  // An empty page writes nothing of its own.
        RTF_ELEMENT_DESC line = Element(RTF_KIND_LINE, 0, 0, 1000, 0);
        // A line element is accepted and writes nothing. Two NewPage calls give a single \page,
        // and "Suite", at left 0, gets neither a tab stop nor a \tab.
        EXPECT_EQ(document.AddElement(&line), 1);
        RTF_ELEMENT_DESC next = Element(0, 0, 0, 1000, 1000, "Suite");
        document.AddElement(&next);
    });
    EXPECT_EQ(Body(file, head),
              "\\fs20\\par \\pard\\fs0\\par \\pard"
              "\\tqr\\tx1134\\tqc\\tx2268\\plain \\tab \\f0 Total\\plain \\tab \\f1 Milieu\\par \\pard"
              "\\page\\plain Suite\\par \\pard");
}

TEST_F(RtfCore, OpenCloseTwiceGivesTwoIndependentFiles) {
    CRtfDocument document;
    RTF_OPEN_OPTIONS options = {12, 1, 1};
    std::string first = folder_ / "un.rtf", second = folder_ / "deux.rtf";
    ASSERT_EQ(document.Open(first.c_str(), &options), 1);
    RTF_STYLE_DESC style = Style("Arial");
    RTF_ELEMENT_DESC text = Element(0, 0, 0, 100, 100, "un", &style);
    document.AddElement(&text);
    ASSERT_EQ(document.Close(), 1);
    ASSERT_EQ(document.Open(second.c_str(), &options), 1);
    ASSERT_EQ(document.Close(), 1);
    // The second Open on the same object starts with empty tables, so Arial stays in the first
    // file only.
    EXPECT_NE(ReadWholeFile(first).find("Arial"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(second), "{\\rtf{\\fonttbl}{\\colortbl}\\viewkind1}");
    // Open reports 0 when the file cannot be created.
    EXPECT_EQ(document.Open((folder_.Path() + kSep + "absent" + kSep + "x.rtf").c_str(), &options), 0)
        << "a folder that does not exist";
}

// ---- Fragments

std::string Import(CRtfDocument& document, const std::string& fragment, int* result = nullptr) {
    // The sink adds the fragment's fonts and colours to the document's styles while the reader
    // walks the bytes. Parse's result, 1 or 0 in the cases below, is handed back only when asked
    // for, and the output comes back either way.
    CRtfFragmentSink sink(document);
    CRtfReader reader(sink);
    reader.LoadBytes(reinterpret_cast<const unsigned char*>(fragment.data()), fragment.size());
    int parsed = reader.Parse();
    if (result)
        *result = parsed;
    return sink.Output();
}

TEST_F(RtfCore, FragmentFontsAndColoursBecomeStyles) {
    CRtfDocument document;
    RTF_STYLE_DESC a = Style("Times"), b = Style("Verdana");
    document.AddStyle(&a);
    document.AddStyle(&b);
    std::string output =
        Import(document,
               "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier;}}{\\colortbl;\\red255\\green0\\blue0;}"
               "\\f1\\cf1 Bonjour\\par}");
    // With two styles already present, the fonts become styles 2 and 3 and the two colour entries
    // become styles 4 and 5. So \f1 becomes \f3 and \cf1 becomes \cf5. \rtf1 and both tables are
    // dropped, and \ansi is kept.
    EXPECT_EQ(output, "{\\ansi \\f3 \\cf5 Bonjour\\par }");
    auto& styles = document.Styles();
    ASSERT_EQ(styles.size(), 6u);
    // Faces keep the trailing ';' they had in the table.
    EXPECT_STREQ(styles[2]->Description().faceName, "Arial;");
    EXPECT_STREQ(styles[3]->Description().faceName, "Courier;");
    EXPECT_EQ(styles[4]->Description().colour, 0) << "a lone ';' first: black";
    EXPECT_EQ(styles[5]->Description().colour, 0x0000FF);
}

TEST_F(RtfCore, FragmentGroupsSymbolsAndDroppedWords) {
    const struct {
        const char* fragment;
        const char* output;
    } cases[] = {
        {"{{\\b gras} {} {texte}}", "{{\\b gras} {} {texte}}"},
        {"{\\rtf1\\viewkind4\\uc1 a\\{b\\\\c\\'e9}", "{\\uc1 a\\{b\\\\c\\'e9}"},
        {"texte seul", "texte seul"},
        {"{{\\i deux}}", "{{\\i deux}}"},
        {"{\\fs24\\par}", "{\\fs24 \\par }"},
    };
    for (const auto& c : cases) {
        // A new document for each case, so fragment styles do not pile up.
        CRtfDocument document;
        EXPECT_EQ(Import(document, c.fragment), c.output) << c.fragment;
    }
}

TEST_F(RtfCore, MalformedFragmentsStayBalancedAndInBounds) {
    const struct {
        const char* fragment;
        int result;
        const char* output;
    } cases[] = {
        // References beyond the fragment's tables are dropped.
        {"{{\\fonttbl{\\f0 Arial;}}\\f7 a\\cf3 b\\f-1 c\\f0 d}", 1, "{abc\\f0 d}"},
        // Unbalanced braces: the open groups are closed, the extra ones left out.
        {"{\\b gras", 1, "{\\b gras}"},
        {"a}}b", 1, "ab"},
        // The source ends inside a control word or a number: failure, what was read is kept, closed.
        {"{\\b gras\\it", 0, "{\\b gras}"},
        {"{x\\fs12", 0, "{x}"},
        {"{x\\", 0, "{x}"},
        // 33 letters, a number of 14 digits.
        {"{\\abcdefghijklmnopqrstuvwxyzabcdefg x}", 0, "{}"},
        {"{\\fs12345678901234 x}", 0, "{}"},
        {"{\\fs1234567890123 x}", 1, "{\\fs1234567890123 x}"},
        {"", 1, ""},
        {"{{\\colortbl;\\red300;}\\cf1 x}", 1, "{\\cf1 x}"},
        // After the first group, more than three bytes: the rest is left alone.
        {"{a}{b}{c}", 1, "{a}"},
        {"{a}\r\n", 1, "{a}\r\n"},
    };
    // \f7, \cf3 and \f-1 point outside tables of one font and no colour. \red300 still makes
    // colour entry 1, so \cf1 stays. A 13-digit number is read, while 14 digits fail and lose the
    // whole group.
    for (const auto& c : cases) {
        CRtfDocument document;
        int result = -1;
        std::string output = Import(document, c.fragment, &result);
        EXPECT_EQ(result, c.result) << c.fragment;
        EXPECT_EQ(output, c.output) << c.fragment;
        // Every output, failed ones included, must have balanced braces.
        EXPECT_TRUE(RtfBracesBalanced(output)) << output;
    }
}

TEST_F(RtfCore, FragmentElementsInTheDocument) {
    std::string fragment = "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue255;}\\f0\\cf1 Bleu\\par}";
    std::string file = Write(true, [&](CRtfDocument& document) {
        RTF_STYLE_DESC style = Style("Verdana");
        // The fragment's styles are added before the element's own. Arial; becomes f0, its two
        // colours become styles 1 and 2, and Verdana becomes f3. So \cf1 becomes \cf2, the blue
        // entry.
        RTF_ELEMENT_DESC element = Element(RTF_KIND_FRAGMENT, 0, 0, 1000, 1000, nullptr, &style);
        element.data = fragment.data();
        element.dataSize = static_cast<int32_t>(fragment.size());
        document.AddElement(&element);
        // The same as a memory block.
        RTF_MEMORY_BLOCK block = {reinterpret_cast<const unsigned char*>("{\\i x}"), 6};
        // Top 2000 becomes \posy113. The block adds no styles, as it has no tables.
        RTF_ELEMENT_DESC second = Element(RTF_KIND_FRAGMENT, 0, 2000, 1000, 1000);
        second.data = &block;
        second.dataIsBlock = 1;
        document.AddElement(&second);
    });
    // The fragment's styles come before the element's own.
    EXPECT_EQ(file,
              "{\\rtf{\\fonttbl{\\f0 Arial;}{\\f1 }{\\f2 }{\\f3 Verdana}}"
              "{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue0;\\red0\\green0\\blue255;"
              "\\red0\\green0\\blue0;}\\viewkind1"
              "\\par \\pard\\plain\\posx0\\posy0\\absw57\\absh-56 {\\f0 \\cf2 Bleu\\par }"
              "\\par \\pard\\plain\\posx0\\posy113\\absw57\\absh-56 {\\i x}}");
    EXPECT_TRUE(RtfBracesBalanced(file));
}

}  // namespace
