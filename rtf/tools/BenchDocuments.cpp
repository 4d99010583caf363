/*
 * Builds the benchmark's documents so that every run, on every platform, feeds the engine exactly
 * the same operations. It offers three document builders: a grid of cells per page, a varied
 * document, and a large RTF fragment. It also fingerprints bytes and holds the reference sizes and
 * fingerprints the reference test compares against. The fragment comes from a seeded xorshift
 * sequence whose state advances on each call, so the order and number of draws fix every byte of
 * the fragment. Any added or reordered draw changes the fragment and all the recorded values.
 */
#include "BenchDocuments.h"

#include <stdio.h>
#include <string.h>

namespace {

// A small deterministic generator (xorshift), so that every run makes the same documents.
class Sequence {
  public:
    // Three shift-xor steps per call. The state starts non-zero, and xorshift keeps it non-zero,
    // so the sequence never sticks at zero.
    uint32_t Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // Gives a value from 0 to limit - 1, and limit must not be zero. Each call consumes exactly
    // one Next, which is what keeps MakeFragment reproducible.
    uint32_t Below(uint32_t limit) { return Next() % limit; }

  private:
    uint32_t m_state = 2463534242u;
};

// Makes an element of kind 0 from a top-left corner and a size: right and bottom are left + width
// and top + height. Text and style are stored as pointers, so both must outlive the AddElement
// call that reads them.
RTF_ELEMENT_DESC Text(int left, int top, int width, int height, const char* text, const RTF_STYLE_DESC* style) {
    RTF_ELEMENT_DESC element = RtfNewElement(0);
    element.left = left;
    element.top = top;
    element.right = left + width;
    element.bottom = top + height;
    element.text = text;
    element.style = style;
    return element;
}

// The result of AddElement is ignored here. A rejected element shows up only as a changed size or
// fingerprint.
void Add(RtfDocument* engine, const RTF_ELEMENT_DESC& element) {
    engine->ops->AddElement(engine, &element);
}

}  // namespace

// Each page holds 100 cells, and cell c of page p has text index p * 100 + c. For example, cell 37
// of page 1 is row 3, column 7, with text "Page 2, ligne 4, colonne 8".
GridPages::GridPages(int pages) : m_pages(pages) {
    // Starts every style from RtfNewStyle's defaults, so only the fields set below differ.
    for (RTF_STYLE_DESC& style : m_styles)
        style = RtfNewStyle();
    m_styles[0].faceName = "Arial";
    m_styles[0].sizeGiven = 1;
    m_styles[0].size = 10;
    m_styles[1].faceName = "Arial";
    m_styles[1].sizeGiven = 1;
    m_styles[1].size = 10;
    m_styles[1].weight = RTF_BOLD;
    m_styles[1].colour = 0x0000C0;
    m_styles[2].faceName = "Times New Roman";
    m_styles[2].sizeGiven = 1;
    m_styles[2].size = 11.5;
    m_styles[2].slant = RTF_ITALIC;
    m_styles[2].alignment = RTF_ALIGN_CENTRE;
    m_styles[3].faceName = "Courier New";
    m_styles[3].sizeGiven = 1;
    m_styles[3].size = 9;
    m_styles[3].effects = RTF_UNDERLINE;
    m_styles[3].alignment = RTF_ALIGN_RIGHT;
    m_styles[3].colour = 0x804000;
    // Prebuilds all texts, because the element only holds a pointer to its text, and AddTo may run
    // more than once on one object.
    m_texts.reserve(static_cast<size_t>(pages) * 100);
    char text[64];
    for (int page = 0; page < pages; ++page)
        for (int cell = 0; cell < 100; ++cell) {
            snprintf(text, sizeof text, "Page %d, ligne %d, colonne %d", page + 1, cell / 10 + 1, cell % 10 + 1);
            m_texts.push_back(text);
        }
}

void GridPages::AddTo(RtfDocument* engine) const {
    for (int page = 0; page < m_pages; ++page) {
        for (int i = 0; i < 100; ++i) {
            // 37 is prime to 100: every cell of the grid once, in an order far from reading order.
            int cell = (i * 37 + page) % 100, row = cell / 10, column = cell % 10;
            Add(engine, Text(10000 + column * 18000, 10000 + row * 25000, 17000, 5000,
                             m_texts[static_cast<size_t>(page) * 100 + static_cast<size_t>(cell)].c_str(),
                             &m_styles[(row + column) % 4]));
        }
        // NewPage goes only between pages, so 100 pages make 99 calls and no trailing empty page.
        if (page + 1 < m_pages)
            engine->ops->NewPage(engine);
    }
}

void AddVariedPages(RtfDocument* engine) {
    RTF_PAGE_SETUP setup = {};
    setup.size = 72;
    setup.version = 2;
    setup.paperSize = {1, 9};
    setup.marginTop = {1, 20000};
    setup.marginLeft = {1, 15000};
    engine->ops->SetPageSetup(engine, &setup);

    // All styles are locals, so they only need to live until the AddElement calls that use them
    // return.
    RTF_STYLE_DESC plain = RtfNewStyle(), title = RtfNewStyle(), right = RtfNewStyle(), justified = RtfNewStyle(),
                   upper = RtfNewStyle(), coloured = RtfNewStyle(), other = RtfNewStyle();
    plain.faceName = "Arial";
    plain.sizeGiven = 1;
    plain.size = 10;
    title.faceName = "Arial";
    title.sizeGiven = 1;
    title.size = 16.75;
    title.weight = RTF_BOLD;
    title.effects = RTF_UNDERLINE | RTF_STRIKE;
    title.slant = RTF_ITALIC;
    title.alignment = RTF_ALIGN_CENTRE;
    title.colour = 0x1F4E79;
    right.faceName = "Times New Roman";
    right.alignment = RTF_ALIGN_RIGHT;
    justified.faceName = "Courier New";
    justified.alignment = RTF_ALIGN_JUSTIFY;
    upper.faceName = "ARIAL";  // The same style as plain: faces compare without case.
    upper.sizeGiven = 1;
    upper.size = 10;
    coloured.colour = 0x00FF00;
    coloured.alignment = RTF_ALIGN_LEFT;
    // The copy happens after plain is filled in, so other matches plain in every field but the one
    // set next.
    other = plain;
    other.attribute104 = 3;  // Told apart from plain by a field that only counts for equality.

    // Page 1: a title, two columns, a text with line breaks, tabs, braces and accents, a container and what it holds,
    // two elements at one place, dropped lines and boxes, a fragment, an element of an unknown kind.
    Add(engine, Text(15000, 20000, 180000, 10000, "Rapport annuel", &title));
    Add(engine, Text(120000, 40000, 60000, 5000, "12 500", &right));
    Add(engine, Text(15000, 40000, 80000, 5000, "Ventes", &plain));
    Add(engine, Text(15000, 52000, 170000, 15000,
                     "Premi\xe8re ligne\r\nDeuxi\xe8me\tligne {entre accolades} \\ et \xe9t\xe9", &justified));
    Add(engine, Text(15000, 80000, 180000, 60000, "Cadre", &coloured));
    Add(engine, Text(20000, 85000, 50000, 5000, "Dans le cadre", &upper));
    Add(engine, Text(100000, 85000, 50000, 5000, "Aussi dedans", &other));
    Add(engine, Text(20000, 100000, 50000, 5000, "M\xeame place", &plain));
    Add(engine, Text(20000, 100000, 50000, 5000, "M\xeame place encore", nullptr));
    // A zero-height element with no text or style. The same description is then sent again as a
    // box.
    RTF_ELEMENT_DESC line = Text(15000, 145000, 180000, 0, nullptr, nullptr);
    line.kind = RTF_KIND_LINE;
    Add(engine, line);
    line.kind = RTF_KIND_BOX;
    Add(engine, line);
    static const char kFragment[] =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier;}}{\\colortbl;\\red255\\green0\\blue0;}\\viewkind4\\uc1"
        "\\f1\\cf1 Bonjour {\\b gras} {} {texte} \\{ \\\\ \\'e9 \\f9 hors table\\par}";
    RTF_ELEMENT_DESC fragment = Text(15000, 150000, 180000, 20000, nullptr, nullptr);
    fragment.kind = RTF_KIND_FRAGMENT;
    fragment.data = kFragment;
    fragment.dataSize = static_cast<int32_t>(strlen(kFragment));
    Add(engine, fragment);
    // The bytes run on past the brace that closes the text, and the terminating null is left out
    // by sizeof - 1.
    static const char kBlock[] = "{\\fonttbl{\\f0 Verdana;}}\\f0 Bloc}x";
    RTF_MEMORY_BLOCK block = {reinterpret_cast<const unsigned char*>(kBlock), sizeof kBlock - 1};
    fragment.top = 175000;
    fragment.data = &block;
    fragment.dataIsBlock = 1;
    // With dataIsBlock set, the size comes from the block, not from dataSize.
    fragment.dataSize = 0;
    Add(engine, fragment);
    RTF_ELEMENT_DESC unknown = Text(15000, 200000, 10000, 5000, "inconnu", &plain);
    unknown.kind = 7;
    Add(engine, unknown);
    // The 100 by 100 box is far smaller than the floor values given with it.
    RTF_ELEMENT_DESC floors = Text(15000, 210000, 100, 100, "Planchers", &plain);
    floors.widthFloor = 30000;
    floors.heightFloor = 4000;
    floors.floor = 2000;
    Add(engine, floors);
    Add(engine, Text(15000, 220000, 40000, 5000, nullptr, &plain));  // No text: nothing written.
    // The first call ends page 1. The second leaves page 2 empty, so the loop below fills page 3.
    engine->ops->NewPage(engine);
    engine->ops->NewPage(engine);  // An empty page.

    // Page 3: gaps of every size (one of exactly 20 half-points), elements near the same line, negative coordinates.
    int top = 0;
    for (int i = 0; i < 12; ++i) {
        char text[32];
        snprintf(text, sizeof text, "Ligne %d", i + 1);
        Add(engine, Text(15000 + (i % 3) * 60000, top, 50000, 4000, text, i % 2 ? &plain : &right));
        // Each element is 4000 high, so the gap after element i is i * 1763, from 0 up to 19393.
        // After 12 elements, top is 48000 + 1763 * 66 = 164358.
        top += 4000 + i * 1763;
    }
    Add(engine, Text(15000, top + 3527, 40000, 4000, "Vingt demi-points plus bas", &plain));
    Add(engine, Text(80000, top + 3527 + 3000, 40000, 4000, "Presque la m\xeame ligne", &plain));
    Add(engine, Text(-5000, -3000, 20000, 4000, "Hors page", &coloured));
}

// Paragraphs are appended until the size reaches minimumSize, so the result is at least that long.
// It overshoots by less than one paragraph plus the closing brace, which the extra 1024 bytes
// reserved usually cover.
std::string MakeFragment(size_t minimumSize) {
    static const char* const kWords[] = {"le",          "texte",        "de",          "la",        "fen\\'eatre",
                                         "\\'e9t\\'e9", "d\\'e9j\\'e0", "gar\\'e7on",  "\\'c9cole", "No\\'ebl",
                                         "\\'e0",       "rapport",      "colonne",     "ann\\'e9e", "for\\'eat",
                                         "et",          "ma\\'eetre",   "donn\\'e9es", "sc\\'e8ne", "une"};
    const int kWordCount = static_cast<int>(sizeof kWords / sizeof kWords[0]);
    std::string fragment;
    fragment.reserve(minimumSize + 1024);
    fragment +=
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset0 Times "
        "New Roman;}{\\f2\\fmodern\\fcharset0 Courier New;}{\\f3\\fswiss\\fcharset0 Verdana;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;\\red0\\green0\\blue255;\\red128\\green0"
        "\\blue128;\\red96\\green96\\blue96;}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    Sequence random;
    char controls[96];
    while (fragment.size() < minimumSize) {
        // Spacing after is 0, 60, 120 or 180, the font is 0 to 3, the size is an even number from
        // 16 to 30, and the colour is 0 to 5. These all fall within the tables in the header
        // above.
        snprintf(controls, sizeof controls, "\\pard\\sa%u\\f%u\\fs%u\\cf%u ", 60 * random.Below(4), random.Below(4),
                 16 + 2 * random.Below(8), random.Below(6));
        fragment += controls;
        // From 8 to 47 words per paragraph.
        int words = 8 + static_cast<int>(random.Below(40));
        for (int i = 0; i < words; ++i) {
            const char* word = kWords[random.Below(kWordCount)];
            // Cases 0 to 2 each take 1 draw in 16; all other draws give a plain word. Only case 1
            // draws again, picking a colour from 1 to 5.
            switch (random.Below(16)) {
                case 0:
                    fragment += "{\\b ";
                    fragment += word;
                    fragment += '}';
                    break;
                case 1:
                    fragment += "{\\i\\cf";
                    fragment += static_cast<char>('1' + random.Below(5));
                    fragment += ' ';
                    fragment += word;
                    fragment += '}';
                    break;
                case 2:
                    fragment += "{\\ul\\f2 ";
                    fragment += word;
                    fragment += "\\ulnone}";
                    break;
                default:
                    fragment += word;
                    break;
            }
            // Words are joined by a space, or by a comma and space once in 12 draws on average,
            // and the last word takes a full stop. No draw is made after the last word.
            fragment += i + 1 < words ? (random.Below(12) == 0 ? ", " : " ") : ".";
        }
        fragment += "\\par\r\n";
    }
    fragment += '}';
    return fragment;
}

// FNV-1a over 64 bits: each byte is xored into the hash, then the hash is multiplied by the prime.
// An empty input returns the starting value unchanged.
uint64_t Fingerprint(const void* bytes, size_t count) {
    uint64_t hash = 14695981039346656037ull;
    const unsigned char* byte = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < count; ++i) {
        hash ^= byte[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

// Written by the writer as it was before it was made faster (same documents, same bytes on every platform).
const BenchReference kGridFlow100 = {"grid, 100 pages, flow mode", 709263, 0x83e3f609cb861f7bull};
const BenchReference kGridFrames100 = {"grid, 100 pages, frames mode", 940963, 0x6a20f6878f31ffa1ull};
const BenchReference kVariedFlow = {"varied document, flow mode", 3015, 0xa25cbfbcd6e38a3eull};
const BenchReference kVariedFrames = {"varied document, frames mode", 2604, 0x3219467292f8861bull};
const BenchReference kFragmentDocument = {"10 MB fragment as one element", 10853834, 0x7aef2e07d863f062ull};
// The size and fingerprint of MakeFragment(kFragmentSize) itself. The test checks these first, so
// a change in the generator is told apart from a change in the writer.
const BenchReference kFragmentSource = {"the 10 MB fragment", 10485880, 0xa745ad1684c0754full};
