#include "RtfDocument.h"

#include <stdio.h>
#include <string.h>
#ifndef _WIN32
#include <strings.h>
#endif

#include <algorithm>

#include "RtfReader.h"

namespace {

const size_t kBufferSize = 64 * 1024;

// Texts compared without case, as the face names of styles are.
bool SameName(const char* a, const char* b) {
    if (!a || !b)
        return a == b;
#ifdef _WIN32
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a, -1, b, -1) == CSTR_EQUAL;
#else
    return strcasecmp(a, b) == 0;
#endif
}

// Two doubles differ only when one is less or greater than the other.
bool SameDouble(double a, double b) {
    return !(a < b) && !(a > b);
}

// The Windows paper sizes 1 to 41, portrait width and height in thousandths of a millimetre.
const int32_t kPaperSizes[41][2] = {
    {215900, 279400},  // 1 Letter
    {215900, 279400},  // 2 Letter small
    {279400, 431800},  // 3 Tabloid
    {431800, 279400},  // 4 Ledger
    {215900, 355600},  // 5 Legal
    {139700, 215900},  // 6 Statement
    {184150, 266700},  // 7 Executive
    {297000, 420000},  // 8 A3
    {210000, 297000},  // 9 A4
    {210000, 297000},  // 10 A4 small
    {148000, 210000},  // 11 A5
    {250000, 353000},  // 12 B4 (JIS)
    {182000, 257000},  // 13 B5 (JIS)
    {215900, 330200},  // 14 Folio
    {215000, 275000},  // 15 Quarto
    {254000, 355600},  // 16 10x14 in
    {279400, 431800},  // 17 11x17 in
    {215900, 279400},  // 18 Note
    {98425, 225425},   // 19 Envelope #9
    {104775, 241300},  // 20 Envelope #10
    {114300, 263525},  // 21 Envelope #11
    {120650, 279400},  // 22 Envelope #12
    {127000, 292100},  // 23 Envelope #14
    {431800, 558800},  // 24 C size sheet
    {558800, 863600},  // 25 D size sheet
    {863600, 1117600}, // 26 E size sheet
    {110000, 220000},  // 27 Envelope DL
    {162000, 229000},  // 28 Envelope C5
    {324000, 458000},  // 29 Envelope C3
    {229000, 324000},  // 30 Envelope C4
    {114000, 162000},  // 31 Envelope C6
    {114000, 229000},  // 32 Envelope C65
    {250000, 353000},  // 33 Envelope B4
    {176000, 250000},  // 34 Envelope B5
    {176000, 125000},  // 35 Envelope B6
    {110000, 230000},  // 36 Envelope Italy
    {98425, 190500},   // 37 Envelope Monarch
    {92075, 165100},   // 38 6 3/4 Envelope
    {377825, 279400},  // 39 US Std Fanfold
    {215900, 304800},  // 40 German Std Fanfold
    {215900, 330200},  // 41 German Legal Fanfold
};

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

// ---- Output

bool CRtfOutput::Open(const char* path) {
    Close();
    m_failed = false;
    m_buffer.clear();
    m_filePosition = 0;
    if (!path || !m_file.Open(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, CREATE_ALWAYS,
                              FILE_FLAG_RANDOM_ACCESS, nullptr))
        return false;
    m_buffer.reserve(kBufferSize);
    m_open = true;
    return true;
}

bool CRtfOutput::Write(const void* bytes, size_t count) {
    if (!m_open)
        return false;
    if (m_buffer.size() + count > kBufferSize && !Flush())
        return false;
    if (count >= kBufferSize) {
        DWORD written = 0;
        bool done = m_file.Write(bytes, static_cast<DWORD>(count), &written) && written == count;
        m_filePosition += written;
        m_failed = m_failed || !done;
        return done;
    }
    m_buffer.append(static_cast<const char*>(bytes), count);
    return !m_failed;
}

bool CRtfOutput::Printf(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    int length = vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (length < 0)
        return false;
    if (static_cast<size_t>(length) < sizeof text)
        return Write(text, static_cast<size_t>(length));
    std::string longer(static_cast<size_t>(length) + 1, '\0');
    va_start(args, format);
    vsnprintf(&longer[0], longer.size(), format, args);
    va_end(args);
    return Write(longer.data(), static_cast<size_t>(length));
}

bool CRtfOutput::Flush() {
    if (!m_open)
        return false;
    if (m_buffer.empty())
        return !m_failed;
    DWORD written = 0;
    bool done = m_file.Write(m_buffer.data(), static_cast<DWORD>(m_buffer.size()), &written) &&
                written == m_buffer.size();
    m_filePosition += written;
    m_buffer.clear();
    m_failed = m_failed || !done;
    return done;
}

bool CRtfOutput::SeekTo(int64_t position) {
    if (!Flush() || !m_file.Seek(position, XSEEK_BEGIN))
        return false;
    m_filePosition = position;
    return true;
}

bool CRtfOutput::Close() {
    if (!m_open)
        return true;
    bool flushed = Flush();
    m_file.Close();
    m_open = false;
    return flushed;
}

// ---- Styles

CRtfStyle::CRtfStyle() : m_description(RtfNewStyle()) {}

CRtfStyle::CRtfStyle(const RTF_STYLE_DESC& description) : m_description(description) {
    if (description.faceName) {
        m_face = description.faceName;
        m_hasFace = true;
    }
    if (description.secondName) {
        m_second = description.secondName;
        m_hasSecond = true;
    }
    m_description.faceName = m_hasFace ? m_face.c_str() : nullptr;
    m_description.secondName = m_hasSecond ? m_second.c_str() : nullptr;
}

bool CRtfStyle::Equals(const RTF_STYLE_DESC& other) const {
    const RTF_STYLE_DESC& mine = m_description;
    if (!SameName(mine.faceName, other.faceName) || !SameName(mine.secondName, other.secondName))
        return false;
    if (mine.sizeGiven != other.sizeGiven || (mine.sizeGiven && !SameDouble(mine.size, other.size)))
        return false;
    const int32_t RTF_STYLE_DESC::*integers[] = {
        &RTF_STYLE_DESC::slant,        &RTF_STYLE_DESC::attribute36,  &RTF_STYLE_DESC::weight,
        &RTF_STYLE_DESC::colour,       &RTF_STYLE_DESC::attribute48,  &RTF_STYLE_DESC::attribute64,
        &RTF_STYLE_DESC::alignment,    &RTF_STYLE_DESC::attribute84,  &RTF_STYLE_DESC::effects,
        &RTF_STYLE_DESC::attribute92,  &RTF_STYLE_DESC::attribute104, &RTF_STYLE_DESC::attribute108,
        &RTF_STYLE_DESC::attribute112, &RTF_STYLE_DESC::attribute116, &RTF_STYLE_DESC::attribute120,
        &RTF_STYLE_DESC::attribute136, &RTF_STYLE_DESC::attribute152};
    for (auto field : integers)
        if (mine.*field != other.*field)
            return false;
    const double RTF_STYLE_DESC::*doubles[] = {&RTF_STYLE_DESC::attribute56, &RTF_STYLE_DESC::attribute72,
                                               &RTF_STYLE_DESC::attribute96, &RTF_STYLE_DESC::attribute128,
                                               &RTF_STYLE_DESC::attribute144};
    for (auto field : doubles)
        if (!SameDouble(mine.*field, other.*field))
            return false;
    return true;
}

void CRtfStyle::ColourReference(CRtfOutput& out, const char* keyword, int index) const {
    if (m_description.colour != -1)
        out.Printf("\\%s%d ", keyword, index);
}

void CRtfStyle::FontTableEntry(CRtfOutput& out, int index) const {
    out.Printf("{\\f%d %s}", index, m_hasFace ? m_face.c_str() : "");
}

std::string CRtfStyle::CharacterRun(int index) const {
    char text[64];
    snprintf(text, sizeof text, "\\f%d", index);
    std::string run = text;
    if (m_description.sizeGiven) {
        snprintf(text, sizeof text, "\\fs%d", static_cast<int>(m_description.size * 2));
        run += text;
    }
    if (m_description.weight == RTF_BOLD)
        run += "\\b";
    if (m_description.effects & RTF_UNDERLINE)
        run += "\\ul";
    if (m_description.slant == RTF_ITALIC)
        run += "\\i";
    if (m_description.effects & RTF_STRIKE)
        run += "\\strike";
    return run + " ";
}

void CRtfStyle::CharacterRun(CRtfOutput& out, int index) const {
    out.Write(CharacterRun(index));
}

void CRtfStyle::ColourTableEntry(CRtfOutput& out) const {
    uint32_t colour = m_description.colour == -1 ? 0 : static_cast<uint32_t>(m_description.colour);
    out.Printf("\\red%d\\green%d\\blue%d;", static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
               static_cast<int>((colour >> 16) & 0xFF));
}

// ---- Elements

CRtfElement::CRtfElement(const RTF_ELEMENT_DESC& description, bool pageBreak)
    : m_kind(description.kind),
      m_left(description.left),
      m_top(description.top),
      m_hasText(description.text != nullptr),
      m_pageBreak(pageBreak) {
    m_width = std::max({description.right - description.left, description.widthFloor, description.floor});
    m_height = std::max({description.bottom - description.top, description.heightFloor, description.floor});
    m_lineWidth = std::min({description.widthFloor, description.heightFloor, description.lineWidth});
    if (description.text)
        m_text = description.text;
    if (description.secondText)
        m_secondText = description.secondText;
    if (description.version >= 5 && description.picture && description.picture->ops &&
        description.picture->ops->AddRef) {
        m_picture = description.picture;
        m_picture->ops->AddRef(m_picture);
    }
    if (description.data) {
        m_dataIsBuffer = description.dataIsBlock != 0;
        if (m_dataIsBuffer) {
            // The block's bytes are copied now: the host keeps its block.
            const RTF_MEMORY_BLOCK* block = static_cast<const RTF_MEMORY_BLOCK*>(description.data);
            if (block->bytes && block->length)
                m_block.assign(reinterpret_cast<const char*>(block->bytes), block->length);
            m_hasBlock = true;
        } else if (description.dataSize > 0) {
            m_rawData = static_cast<const unsigned char*>(description.data);
            m_rawSize = static_cast<size_t>(description.dataSize);
            // Raw bytes are kept too, so that nothing of the host's is read after AddElement.
            m_block.assign(reinterpret_cast<const char*>(m_rawData), m_rawSize);
            m_hasBlock = true;
            m_rawData = nullptr;
        }
    }
}

CRtfElement::~CRtfElement() {
    if (m_picture && m_picture->ops && m_picture->ops->Release)
        m_picture->ops->Release(m_picture);
}

const unsigned char* CRtfElement::Data() const {
    return m_hasBlock ? reinterpret_cast<const unsigned char*>(m_block.data()) : nullptr;
}

size_t CRtfElement::DataSize() const {
    return m_hasBlock ? m_block.size() : 0;
}

void CRtfElement::SetData(std::string bytes) {
    m_block = std::move(bytes);
    m_hasBlock = true;
    m_dataIsBuffer = true;
}

bool CRtfElement::Contains(const CRtfElement* other) {
    if (!other || other->Width() <= 0 || other->Height() <= 0)
        return false;
    bool inside = other->Top() >= Top() && other->Left() >= Left() && other->Bottom() <= Bottom() &&
                  other->Right() <= Right();
    if (inside)
        m_container = true;
    return inside;
}

bool CRtfElement::IsAbove(const CRtfElement* other) {
    if (m_pageBreak || !other)
        return false;
    if (m_container)
        return Top() < other->Top();
    if (Contains(other))
        return true;
    return other->Top() > Top() + 0.9 * Height();
}

bool CRtfElement::IsRightOf(const CRtfElement* other) const {
    if (!other)
        return Left() > 0;
    return Left() >= other->Right();
}

bool CRtfElement::SameLine(CRtfElement* other) {
    if (!other)
        return true;
    if (m_pageBreak || other->m_pageBreak)
        return false;
    if (other->IsAbove(this))
        return false;
    return !IsAbove(other);
}

bool CRtfElement::ComesBefore(CRtfElement* other) {
    if (IsAbove(other))
        return true;
    return SameLine(other) && other && Left() < other->Left();
}

std::string CRtfElement::EscapeText() const {
    std::string escaped;
    escaped.reserve(m_text.size() + 16);
    for (size_t i = 0; i < m_text.size(); ++i) {
        char c = m_text[i];
        if (c == '\r' && i + 1 < m_text.size() && m_text[i + 1] == '\n') {
            escaped += "\\par ";
            ++i;
        } else if (c == '\t') {
            escaped += "\\tab ";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// ---- Document

CRtfDocument::CRtfDocument() {
    ops = RtfDocumentTable();
    m_resolution = ScreenResolution();
    memset(&m_setup, 0, sizeof m_setup);
    m_setup.size = 72;
    m_setup.version = 2;
    m_pendingCurrent = m_pending.end();
}

CRtfDocument::~CRtfDocument() {
    m_out.Close();
}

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

int CRtfDocument::SetPageSetup(const RTF_PAGE_SETUP* setup) {
    if (!setup)
        return 1;
    RTF_PAGE_PAIR RTF_PAGE_SETUP::*pairs[] = {&RTF_PAGE_SETUP::orientation, &RTF_PAGE_SETUP::paperHeight,
                                               &RTF_PAGE_SETUP::paperWidth,  &RTF_PAGE_SETUP::marginTop,
                                               &RTF_PAGE_SETUP::marginBottom, &RTF_PAGE_SETUP::marginLeft,
                                               &RTF_PAGE_SETUP::marginRight};
    for (auto pair : pairs)
        if ((setup->*pair).given) {
            (m_setup.*pair).given = 1;
            (m_setup.*pair).value = (setup->*pair).value;
        }
    if (setup->version > 1 && setup->paperSize.given) {
        m_setup.paperSize.given = 1;
        m_setup.paperSize.value = setup->paperSize.value & 0xFFFF;
    }
    return 1;
}

int CRtfDocument::Close() {
    if (!m_out.IsOpen())
        return 0;
    SortPage();
    WriteFontTable();
    WriteColourTable();
    WriteDocumentFormat();
    WriteBody();
    bool written = m_out.Write("}", 1);
    written = m_out.Close() && written;
    return written ? 1 : 0;
}

int CRtfDocument::AddStyle(const RTF_STYLE_DESC* description) {
    if (!description)
        return -1;
    for (size_t i = 0; i < m_styles.size(); ++i)
        if (m_styles[i]->Equals(*description))
            return static_cast<int>(i);
    m_styles.emplace_back(new CRtfStyle(*description));
    return static_cast<int>(m_styles.size() - 1);
}

void CRtfDocument::ResetDocument() {
    m_styles.clear();
    m_page.clear();
    m_pending.clear();
    m_pendingCurrent = m_pending.end();
    m_line.clear();
}

int CRtfDocument::PixelsToTwips(int value) const {
    return static_cast<int>(static_cast<double>(value) * 1440.0 / m_resolution);
}

int CRtfDocument::LengthToTwips(int value) const {
    return static_cast<int>(static_cast<double>(value) * 0.0567);
}

int CRtfDocument::PixelsToPoints(int value) const {
    return static_cast<int>(static_cast<double>(value) * 72.0 / m_resolution);
}

int CRtfDocument::LengthToPoints(int value) const {
    return static_cast<int>(static_cast<double>(value) * 0.002835);
}

int CRtfDocument::LengthToPixels(int value) const {
    return static_cast<int>(static_cast<double>(value) * 0.000039375 * m_resolution);
}

bool CRtfDocument::PaperSize(int code, int32_t* width, int32_t* height) {
    if (code < 1 || code > 41)
        return false;
    *width = kPaperSizes[code - 1][0];
    *height = kPaperSizes[code - 1][1];
    return true;
}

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
    bool landscape = m_setup.orientation.given && m_setup.orientation.value == 1;
    if (landscape)
        text += "\\landscape ";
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

int CRtfDocument::AddElement(const RTF_ELEMENT_DESC* description) {
    if (!description)
        return 0;
    if (description->kind == RTF_KIND_LINE || description->kind == RTF_KIND_LINE2 || description->kind == RTF_KIND_BOX)
        return 1;
    std::unique_ptr<CRtfElement> element(new CRtfElement(*description, false));
    if (element->Kind() == RTF_KIND_FRAGMENT && element->Data())
        ImportFragment(*element);
    CRtfElement* added = element.get();
    if (m_framesMode) {
        auto after = m_pendingCurrent == m_pending.end() ? m_pending.end() : std::next(m_pendingCurrent);
        m_pendingCurrent = m_pending.insert(after, std::move(element));
    } else {
        auto position = m_pending.begin();
        while (position != m_pending.end() && !added->ComesBefore(position->get()))
            ++position;
        m_pendingCurrent = m_pending.insert(position, std::move(element));
    }
    added->SetStyleIndex(AddStyle(description->style));
    return 1;
}

int CRtfDocument::NewPage() {
    RTF_ELEMENT_DESC description = RtfNewElement(0, 13);
    m_pending.emplace_back(new CRtfElement(description, true));
    m_pendingCurrent = std::prev(m_pending.end());
    SortPage();
    return 1;
}

void CRtfDocument::SortPage() {
    std::list<std::unique_ptr<CRtfElement>> sorted;
    for (auto& element : m_pending) {
        auto position = sorted.end();
        if (!m_framesMode) {
            position = sorted.begin();
            while (position != sorted.end() && !element->ComesBefore(position->get()))
                ++position;
        }
        sorted.insert(position, std::move(element));
    }
    m_pending.clear();
    m_pendingCurrent = m_pending.end();
    m_page.splice(m_page.end(), sorted);
}

bool CRtfDocument::HasTabAlignment(const CRtfElement& element) const {
    if (!element.HasStyle() || static_cast<size_t>(element.StyleIndex()) >= m_styles.size())
        return false;
    int alignment = m_styles[static_cast<size_t>(element.StyleIndex())]->Description().alignment;
    return alignment == RTF_ALIGN_CENTRE || alignment == RTF_ALIGN_RIGHT;
}

void CRtfDocument::WriteBody() {
    if (m_framesMode) {
        CRtfElement* previous = nullptr;
        for (auto& owned : m_page) {
            CRtfElement& element = *owned;
            if (element.IsPageBreak()) {
                m_out.Write("\\par \\pard\\page");
                previous = nullptr;
                continue;
            }
            if (previous && previous->Left() == element.Left() && previous->Top() == element.Top())
                m_out.Write("\\par \\pard");
            const char* alignment = "";
            if (element.HasStyle() && static_cast<size_t>(element.StyleIndex()) < m_styles.size()) {
                static const char* const kAlignments[] = {"", "\\ql", "\\qc", "\\qr", "\\qj"};
                int value = m_styles[static_cast<size_t>(element.StyleIndex())]->Description().alignment;
                alignment = value >= 1 && value <= 4 ? kAlignments[value] : "";
            }
            m_out.Printf("\\par \\pard\\plain\\posx%d\\posy%d\\absw%d\\absh-%d%s ", LengthToTwips(element.Left()),
                         LengthToTwips(element.Top()), LengthToTwips(element.Width()) + 1,
                         LengthToTwips(element.Height()), alignment);
            WriteContent(element);
            previous = &element;
        }
        return;
    }
    CRtfElement* previous = nullptr;
    for (auto& owned : m_page) {
        CRtfElement& element = *owned;
        int gap = previous ? 0 : element.Top();
        if (!element.SameLine(previous)) {
            WriteLine();
            if (element.IsPageBreak())
                m_out.Write("\\page");
            else
                gap = previous->GapBelow(element);
        }
        if (gap > 0) {
            int halfPoints = LengthToHalfPoints(gap);
            for (int i = 0; i < halfPoints / 20; ++i)
                m_out.Printf("\\fs%d\\par \\pard", 20);
            m_out.Printf("\\fs%d\\par \\pard", halfPoints % 20);
        }
        previous = element.IsPageBreak() ? nullptr : &element;
        if (!element.IsPageBreak())
            m_line.push_back(&element);
    }
    WriteLine();
}

int CRtfDocument::WriteLine() {
    CRtfElement* previous = nullptr;
    for (CRtfElement* element : m_line) {
        int position = element->Left();
        const char* prefix = "";
        if (HasTabAlignment(*element)) {
            int alignment = m_styles[static_cast<size_t>(element->StyleIndex())]->Description().alignment;
            if (alignment == RTF_ALIGN_CENTRE) {
                position = element->Left() + (element->Right() - element->Left()) / 2;
                prefix = "\\tqc";
            } else {
                position = element->Right();
                prefix = "\\tqr";
            }
        }
        if (element->IsRightOf(previous) || prefix[0])
            m_out.Printf("%s\\tx%d", prefix, LengthToTwips(position));
        previous = element;
    }
    previous = nullptr;
    for (CRtfElement* element : m_line) {
        m_out.Write("\\plain ", 7);
        if (element->IsRightOf(previous) || HasTabAlignment(*element))
            m_out.Write("\\tab ", 5);
        WriteContent(*element);
        previous = element;
    }
    m_line.clear();
    return m_out.Write("\\par \\pard", 10) ? 1 : 0;
}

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

int CRtfDocument::WriteText(CRtfElement& element) {
    if (!element.HasText())
        return 0;
    std::string text = element.EscapeText();
    if (element.HasStyle() && static_cast<size_t>(element.StyleIndex()) < m_styles.size()) {
        const CRtfStyle& style = *m_styles[static_cast<size_t>(element.StyleIndex())];
        style.CharacterRun(m_out, element.StyleIndex());
        style.TextColour(m_out, element.StyleIndex());
    }
    return m_out.Write(text) ? 1 : 0;
}

int CRtfDocument::WriteData(CRtfElement& element) {
    if (!element.Data())
        return 0;
    return m_out.Write(element.Data(), element.DataSize()) ? 1 : 0;
}

void CRtfDocument::ImportFragment(CRtfElement& element) {
    CRtfFragmentSink sink(*this);
    CRtfReader reader(sink);
    reader.LoadBytes(element.Data(), element.DataSize());
    reader.Parse();  // Whatever was produced is kept, even after a failure.
    element.SetData(sink.TakeOutput());
}
