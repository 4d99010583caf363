/*
 * Implements the document engine. Open starts the file with the RTF header, and AddStyle and
 * AddElement gather styles and positioned elements. Close writes the font table, the colour table,
 * the page format and the body, then the closing brace. Elements wait in m_pending until NewPage
 * or Close calls SortPage, which moves them to m_page in reading order, or in arrival order in
 * frames mode; nothing is written for them before Close. The body is written either as absolutely
 * positioned frames or as lines whose horizontal positions become tab stops, with blank paragraphs
 * standing for vertical gaps. Lengths share the paper table's unit and become twips or points on
 * the way out.
 */
#include "RtfDocument.h"

#include <stdio.h>
#include <string.h>

#include <iterator>
#include <new>
#include <string>
#include <utility>

#include "RtfFragmentSink.h"
#include "RtfReader.h"

namespace {

// The Windows paper sizes 1 to 41, portrait width and height in thousandths of a millimetre.
const int32_t kPaperSizes[41][2] = {
    {215900, 279400},   // 1 Letter
    {215900, 279400},   // 2 Letter small
    {279400, 431800},   // 3 Tabloid
    {431800, 279400},   // 4 Ledger
    {215900, 355600},   // 5 Legal
    {139700, 215900},   // 6 Statement
    {184150, 266700},   // 7 Executive
    {297000, 420000},   // 8 A3
    {210000, 297000},   // 9 A4
    {210000, 297000},   // 10 A4 small
    {148000, 210000},   // 11 A5
    {250000, 353000},   // 12 B4 (JIS)
    {182000, 257000},   // 13 B5 (JIS)
    {215900, 330200},   // 14 Folio
    {215000, 275000},   // 15 Quarto
    {254000, 355600},   // 16 10x14 in
    {279400, 431800},   // 17 11x17 in
    {215900, 279400},   // 18 Note
    {98425, 225425},    // 19 Envelope #9
    {104775, 241300},   // 20 Envelope #10
    {114300, 263525},   // 21 Envelope #11
    {120650, 279400},   // 22 Envelope #12
    {127000, 292100},   // 23 Envelope #14
    {431800, 558800},   // 24 C size sheet
    {558800, 863600},   // 25 D size sheet
    {863600, 1117600},  // 26 E size sheet
    {110000, 220000},   // 27 Envelope DL
    {162000, 229000},   // 28 Envelope C5
    {324000, 458000},   // 29 Envelope C3
    {229000, 324000},   // 30 Envelope C4
    {114000, 162000},   // 31 Envelope C6
    {114000, 229000},   // 32 Envelope C65
    {250000, 353000},   // 33 Envelope B4
    {176000, 250000},   // 34 Envelope B5
    {176000, 125000},   // 35 Envelope B6
    {110000, 230000},   // 36 Envelope Italy
    {98425, 190500},    // 37 Envelope Monarch
    {92075, 165100},    // 38 6 3/4 Envelope
    {377825, 279400},   // 39 US Std Fanfold
    {215900, 304800},   // 40 German Std Fanfold
    {215900, 330200},   // 41 German Legal Fanfold
};

// Dots per inch of the screen, used by the pixel conversions; the result is at least 1, so the
// divisions in PixelsToTwips and PixelsToPoints never divide by zero.
int ScreenResolution() {
#ifdef _WIN32
    HDC screen = GetDC(nullptr);
    if (!screen)
        return 1;
    int dots = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dots > 0 ? dots : 1;
#else
    return 96;  // No screen: the usual resolution.
#endif
}

}  // namespace

CRtfDocument::CRtfDocument() {
    ops = RtfDocumentTable();
    m_resolution = ScreenResolution();
    // Zeroing the setup leaves every pair not given until SetPageSetup or a paper size supplies
    // it.
    memset(&m_setup, 0, sizeof m_setup);
    m_setup.size = 72;
    m_setup.version = 2;
    // end() stands for "no current element": the first frames-mode AddElement then appends.
    m_pendingCurrent = m_pending.end();
}

CRtfDocument::~CRtfDocument() {
    m_out.Close();
}

// Frames mode comes from the options and holds for the whole document; null options mean line
// mode. On any failure the file is closed and 0 returned, and the previous content is kept,
// because ResetDocument runs only once the header is written.
int CRtfDocument::Open(const char* path, const RTF_OPEN_OPTIONS* options) {
    m_framesMode = options && options->framesMode != 0;
    if (!m_out.Open(path))
        return 0;
    if (!m_out.Write("{\\rtf", 5)) {
        m_out.Close();
        return 0;
    }
    ResetDocument();
    return 1;
}

// Merges into the stored setup. Only pairs marked given overwrite, so a later call can change one
// margin and keep the rest; null changes nothing and still succeeds.
int CRtfDocument::SetPageSetup(const RTF_PAGE_SETUP* setup) {
    if (!setup)
        return 1;
    RTF_PAGE_PAIR RTF_PAGE_SETUP::*pairs[] = {&RTF_PAGE_SETUP::orientation,  &RTF_PAGE_SETUP::paperHeight,
                                              &RTF_PAGE_SETUP::paperWidth,   &RTF_PAGE_SETUP::marginTop,
                                              &RTF_PAGE_SETUP::marginBottom, &RTF_PAGE_SETUP::marginLeft,
                                              &RTF_PAGE_SETUP::marginRight};
    for (auto pair : pairs)
        if ((setup->*pair).given) {
            (m_setup.*pair).given = 1;
            (m_setup.*pair).value = (setup->*pair).value;
        }
    // The paper size is read only for setup versions above 1, and only its low 16 bits are kept:
    // 0x10009 becomes 9.
    if (setup->version > 1 && setup->paperSize.given) {
        m_setup.paperSize.given = 1;
        m_setup.paperSize.value = setup->paperSize.value & 0xFFFF;
    }
    return 1;
}

int CRtfDocument::Close() {
    if (!m_out.IsOpen())
        return 0;
    // The last page's pending elements join m_page first, so WriteBody sees them; RTF needs the
    // tables before the text that uses them.
    SortPage();
    WriteFontTable();
    WriteColourTable();
    WriteDocumentFormat();
    WriteBody();
    bool written = m_out.Write("}", 1);
    // The file is closed even when the brace failed; 1 only when both succeed.
    written = m_out.Close() && written;
    return written ? 1 : 0;
}

// A linear search returns the first equal style, so equal descriptions share one index and the
// tables hold no duplicates. -1 for null.
int CRtfDocument::AddStyle(const RTF_STYLE_DESC* description) {
    if (!description)
        return -1;
    for (size_t i = 0; i < m_styles.size(); ++i)
        if (m_styles[i]->Equals(*description))
            return static_cast<int>(i);
    auto style = std::make_unique<CRtfStyle>(*description);
    m_styles.push_back(std::move(style));
    return static_cast<int>(m_styles.size() - 1);
}

void CRtfDocument::ResetDocument() {
    m_styles.clear();
    m_page.clear();
    m_pending.clear();
    m_pendingCurrent = m_pending.end();
    m_line.clear();
}

// Pixels at m_resolution dots per inch to twips, truncated: at 96 dpi, 48 pixels give 720.
int CRtfDocument::PixelsToTwips(int value) const {
    return static_cast<int>(static_cast<double>(value) * 1440.0 / m_resolution);
}

// 0.0567 twips per unit, truncated toward zero: A4's width 210000 gives 11907.
int CRtfDocument::LengthToTwips(int value) const {
    return static_cast<int>(static_cast<double>(value) * 0.0567);
}

int CRtfDocument::PixelsToPoints(int value) const {
    return static_cast<int>(static_cast<double>(value) * 72.0 / m_resolution);
}

// Example: 10000 gives 28 points.
int CRtfDocument::LengthToPoints(int value) const {
    return static_cast<int>(static_cast<double>(value) * 0.002835);
}

// At 96 dpi, 210000 gives 793 pixels.
int CRtfDocument::LengthToPixels(int value) const {
    return static_cast<int>(static_cast<double>(value) * 0.000039375 * m_resolution);
}

// Codes outside 1 to 41 return false and leave width and height untouched.
bool CRtfDocument::PaperSize(int code, int32_t* width, int32_t* height) {
    if (code < 1 || code > 41)
        return false;
    *width = kPaperSizes[code - 1][0];
    *height = kPaperSizes[code - 1][1];
    return true;
}

// Style i is written as font i, so a style index doubles as its font number. Only the closing
// brace's write decides the result.
int CRtfDocument::WriteFontTable() {
    m_out.Write("{\\fonttbl", 9);
    for (size_t i = 0; i < m_styles.size(); ++i)
        m_styles[i]->FontTableEntry(m_out, static_cast<int>(i));
    return m_out.Write("}", 1) ? 1 : 0;
}

int CRtfDocument::WriteColourTable() {
    m_out.Write("{\\colortbl", 10);
    for (const auto& style : m_styles)
        style->ColourTableEntry(m_out);
    return m_out.Write("}", 1) ? 1 : 0;
}

void CRtfDocument::WriteDocumentFormat() {
    std::string text;
    char part[64];
    if (m_framesMode)
        text += "\\viewkind1";
    // Landscape only when orientation is given as 1.
    bool landscape = m_setup.orientation.given && m_setup.orientation.value == 1;
    if (landscape)
        text += "\\landscape ";
    // A paper size fills only the sides not set explicitly, swapped in landscape. Code 9 in
    // landscape gives height 210000 and width 297000, written as \paperh11907 \paperw16839. An
    // unknown code still writes \psz, but no sizes.
    if (m_setup.paperSize.given) {
        unsigned code = static_cast<unsigned>(m_setup.paperSize.value);
        snprintf(part, sizeof part, "\\psz%u ", code);
        text += part;
        int32_t width = 0, height = 0;
        if (PaperSize(static_cast<int>(code), &width, &height)) {
            if (!m_setup.paperHeight.given)
                m_setup.paperHeight.value = landscape ? width : height;
            if (!m_setup.paperWidth.given)
                m_setup.paperWidth.value = landscape ? height : width;
            // The filled sides are stored in m_setup, so PageSetup reports them afterwards.
            m_setup.paperHeight.given = m_setup.paperWidth.given = 1;
        }
    }
    const struct {
        const char* control;
        const RTF_PAGE_PAIR& pair;
    } lengths[] = {{"paperh", m_setup.paperHeight}, {"paperw", m_setup.paperWidth}, {"margt", m_setup.marginTop},
                   {"margb", m_setup.marginBottom}, {"margl", m_setup.marginLeft},  {"margr", m_setup.marginRight}};
    for (const auto& length : lengths)
        if (length.pair.given) {
            snprintf(part, sizeof part, "\\%s%lu ", length.control,
                     static_cast<unsigned long>(static_cast<uint32_t>(LengthToTwips(length.pair.value))));
            text += part;
        }
    m_out.Write(text);
}

// Null gives 0. Lines, second-kind lines and boxes are accepted and dropped: 1 is returned but
// nothing is stored.
int CRtfDocument::AddElement(const RTF_ELEMENT_DESC* description) {
    if (!description)
        return 0;
    if (description->kind == RTF_KIND_LINE || description->kind == RTF_KIND_LINE2 || description->kind == RTF_KIND_BOX)
        return 1;
    // Made in a list of its own, the element joins the page only once nothing can fail any more: an element that
    // cannot be made leaves the document as it was, without the styles its fragment brought.
    std::list<CRtfElement> made;
    size_t styles = m_styles.size();
    try {
        made.emplace_back(*description, false);
        if (made.front().Kind() == RTF_KIND_FRAGMENT && made.front().Data())
            ImportFragment(made.front());
    } catch (...) {
        // Styles added by the import are removed, so the table keeps nothing from an element that
        // was never added.
        m_styles.erase(m_styles.begin() + static_cast<std::ptrdiff_t>(styles), m_styles.end());
        throw;
    }
    CRtfElement* added = &made.front();
    auto position = m_pending.begin();
    // Frames mode keeps the host's order: the new element goes right after the last one added, or
    // at the end when none is current. Otherwise it goes before the first pending element it comes
    // before, which keeps m_pending in reading order.
    if (m_framesMode) {
        position = m_pendingCurrent == m_pending.end() ? m_pending.end() : std::next(m_pendingCurrent);
    } else {
        while (position != m_pending.end() && !added->ComesBefore(&*position))
            ++position;
    }
    // The iterator stays valid through the splice and from then on points into m_pending.
    m_pendingCurrent = made.begin();
    m_pending.splice(position, made);
    // A style that cannot be added is not reported: the element is written without it.
    int style = -1;
    try {
        style = AddStyle(description->style);
    } catch (const std::bad_alloc&) {
    }
    // An index of -1 leaves the element unstyled: the writers check HasStyle before using it.
    added->SetStyleIndex(style);
    return 1;
}

// Appends a page-break element after everything pending, then closes the page with SortPage. The
// break is handled last, never comes before another element, and so ends the page in both modes.
int CRtfDocument::NewPage() {
    RTF_ELEMENT_DESC description = RtfNewElement(0, 13);
    std::list<CRtfElement> made;
    made.emplace_back(description, true);
    m_pendingCurrent = made.begin();
    m_pending.splice(m_pending.end(), made);
    SortPage();
    return 1;
}

// An insertion sort. Each pending element, front first, is placed before the first sorted element
// it comes before, or at the end; in frames mode every element goes to the end, keeping arrival
// order. The cost grows with the square of the page's size.
void CRtfDocument::SortPage() {
    // The elements' nodes are moved, never copied: sorting allocates nothing and so cannot stop half-way.
    std::list<CRtfElement> sorted;
    while (!m_pending.empty()) {
        auto element = m_pending.begin();
        auto position = sorted.end();
        if (!m_framesMode) {
            position = sorted.begin();
            while (position != sorted.end() && !element->ComesBefore(&*position))
                ++position;
        }
        sorted.splice(position, m_pending, element);
    }
    // Pending is now empty, so its current position returns to end.
    m_pendingCurrent = m_pending.end();
    m_page.splice(m_page.end(), sorted);
}

// True for centred or right-aligned styles; false with no style or with an index beyond the table.
bool CRtfDocument::HasTabAlignment(const CRtfElement& element) const {
    if (!element.HasStyle() || static_cast<size_t>(element.StyleIndex()) >= m_styles.size())
        return false;
    int alignment = m_styles[static_cast<size_t>(element.StyleIndex())]->Description().alignment;
    return alignment == RTF_ALIGN_CENTRE || alignment == RTF_ALIGN_RIGHT;
}

void CRtfDocument::WriteBody() {
    // Frames mode: every element becomes its own absolutely positioned paragraph.
    if (m_framesMode) {
        CRtfElement* previous = nullptr;
        for (CRtfElement& element : m_page) {
            // A break ends the page and forgets the previous element, so the next frame gets no
            // extra paragraph.
            if (element.IsPageBreak()) {
                m_out.WriteLiteral("\\par \\pard\\page");
                previous = nullptr;
                continue;
            }
            // Two frames at the same top-left corner are separated by an extra paragraph break.
            if (previous && previous->Left() == element.Left() && previous->Top() == element.Top())
                m_out.WriteLiteral("\\par \\pard");
            const char* alignment = "";
            if (element.HasStyle() && static_cast<size_t>(element.StyleIndex()) < m_styles.size()) {
                static const char* const kAlignments[] = {"", "\\ql", "\\qc", "\\qr", "\\qj"};
                int value = m_styles[static_cast<size_t>(element.StyleIndex())]->Description().alignment;
                // Values 1 to 4 pick left, centre, right or justified; any other value writes no
                // alignment.
                alignment = value >= 1 && value <= 4 ? kAlignments[value] : "";
            }
            // "\\par \\pard\\plain\\posx%d\\posy%d\\absw%d\\absh-%d%s ", written piece by piece.
            m_out.WriteLiteral("\\par \\pard\\plain\\posx");
            m_out.WriteInt(LengthToTwips(element.Left()));
            m_out.WriteLiteral("\\posy");
            m_out.WriteInt(LengthToTwips(element.Top()));
            m_out.WriteLiteral("\\absw");
            // The width gets one extra twip and the height is written negative, which RTF reads as
            // an exact height: a width of 10000 gives \absw568.
            m_out.WriteInt(LengthToTwips(element.Width()) + 1);
            m_out.WriteLiteral("\\absh-");
            m_out.WriteInt(LengthToTwips(element.Height()));
            m_out.Write(alignment, strlen(alignment));
            m_out.WriteLiteral(" ");
            WriteContent(element);
            previous = &element;
        }
        return;
    }
    // Line mode: the elements of one line are gathered in m_line and written together when a new
    // line starts; vertical gaps become empty paragraphs.
    CRtfElement* previous = nullptr;
    for (CRtfElement& element : m_page) {
        // The first element of the document, or the first after a break, is spaced down by its own
        // top; later ones on the same line need no space.
        int gap = previous ? 0 : element.Top();
        if (!element.SameLine(previous)) {
            WriteLine();
            // A break writes \page and leaves the gap at 0. A new line gets the space between the
            // previous element's bottom and its own top, and nothing when the two overlap.
            if (element.IsPageBreak())
                m_out.WriteLiteral("\\page");
            else
                gap = previous->GapBelow(element);
        }
        if (gap > 0) {
            // The gap is written as empty 10-point paragraphs (\fs20 is 20 half-points) plus one
            // paragraph for the rest: 10000 gives 56 half-points, so two \fs20 paragraphs and one
            // \fs16.
            int halfPoints = LengthToHalfPoints(gap);
            for (int i = 0; i < halfPoints / 20; ++i)
                m_out.WriteLiteral("\\fs20\\par \\pard");
            m_out.WriteLiteral("\\fs");
            m_out.WriteInt(halfPoints % 20);
            m_out.WriteLiteral("\\par \\pard");
        }
        // Pointers into m_page stay valid because its nodes are not moved while writing.
        previous = element.IsPageBreak() ? nullptr : &element;
        if (!element.IsPageBreak())
            m_line.push_back(&element);
    }
    WriteLine();
}

// Writes one line in two passes that use the same test. The first pass sets a tab stop for each
// element that lies right of the previous one (the first element only when its left is above 0) or
// has centre or right alignment. The second pass writes \tab before exactly those elements, so
// each tab reaches its own stop.
int CRtfDocument::WriteLine() {
    CRtfElement* previous = nullptr;
    for (CRtfElement* element : m_line) {
        int position = element->Left();
        const char* prefix = "";
        if (HasTabAlignment(*element)) {
            int alignment = m_styles[static_cast<size_t>(element->StyleIndex())]->Description().alignment;
            if (alignment == RTF_ALIGN_CENTRE) {
                // A centred element's stop is its middle: left 1000 and right 5000 give 3000,
                // written as \tqc\tx170.
                position = element->Left() + (element->Right() - element->Left()) / 2;
                prefix = "\\tqc";
            } else {
                position = element->Right();
                prefix = "\\tqr";
            }
        }
        if (element->IsRightOf(previous) || prefix[0]) {
            m_out.Write(prefix, strlen(prefix));
            m_out.WriteLiteral("\\tx");
            m_out.WriteInt(LengthToTwips(position));
        }
        previous = element;
    }
    previous = nullptr;
    for (CRtfElement* element : m_line) {
        m_out.WriteLiteral("\\plain ");
        if (element->IsRightOf(previous) || HasTabAlignment(*element))
            m_out.WriteLiteral("\\tab ");
        WriteContent(*element);
        previous = element;
    }
    // The line is emptied for the next one; the result reflects only the final paragraph end.
    m_line.clear();
    return m_out.Write("\\par \\pard", 10) ? 1 : 0;
}

// Any other kind writes nothing and gives 0.
int CRtfDocument::WriteContent(CRtfElement& element) {
    int kind = element.Kind();
    if (kind >= RTF_KIND_TEXT_FIRST && kind <= RTF_KIND_TEXT_LAST)
        return WriteText(element);
    if (kind == RTF_KIND_PICTURE)
        return WritePicture(element);
    if (kind == RTF_KIND_FRAGMENT)
        return WriteData(element);
    return 0;
}

// 0 when the description carried no text pointer. The style's character and colour controls come
// before the text.
int CRtfDocument::WriteText(CRtfElement& element) {
    if (!element.HasText())
        return 0;
    if (element.HasStyle() && static_cast<size_t>(element.StyleIndex()) < m_styles.size()) {
        const CRtfStyle& style = *m_styles[static_cast<size_t>(element.StyleIndex())];
        style.CharacterRun(m_out, element.StyleIndex());
        style.TextColour(m_out, element.StyleIndex());
    }
    // EscapeText written straight into the output: the runs between line breaks and tabs as they are.
    const std::string& text = element.Text();
    const char* start = text.data();
    const char* end = start + text.size();
    bool written = true;
    // Only CRLF pairs become \par and tabs become \tab; a lone CR or LF and every other byte are
    // copied as they are.
    for (const char* c = start; c < end; ++c) {
        if (*c == '\t') {
            written = m_out.Write(start, static_cast<size_t>(c - start)) && m_out.WriteLiteral("\\tab ");
            start = c + 1;
        } else if (*c == '\r' && c + 1 < end && c[1] == '\n') {
            written = m_out.Write(start, static_cast<size_t>(c - start)) && m_out.WriteLiteral("\\par ");
            start = ++c + 1;
        }
    }
    written = m_out.Write(start, static_cast<size_t>(end - start)) && written;
    return written ? 1 : 0;
}

// A fragment's bytes, already rewritten by ImportFragment during AddElement, are written
// unchanged.
int CRtfDocument::WriteData(CRtfElement& element) {
    if (!element.Data())
        return 0;
    return m_out.Write(element.Data(), element.DataSize()) ? 1 : 0;
}

void CRtfDocument::ImportFragment(CRtfElement& element) {
    // The sink adds the fragment's fonts and colours to this document's styles through AddStyle
    // and renumbers the references to them.
    CRtfFragmentSink sink(*this);
    // The output is about the fragment's size: a blank may follow each control word, and the tables go.
    sink.ReserveOutput(element.DataSize() + element.DataSize() / 8 + 64);
    CRtfReader reader(sink);
    // Read where the host's bytes are: they stay valid until AddElement returns, and the import ends before.
    reader.ReadBytesInPlace(element.Data(), element.DataSize());
    reader.Parse();  // Whatever was produced is kept, even after a failure.
    // The element now owns the output and no longer points at the host's bytes.
    element.SetData(sink.TakeOutput());
}
