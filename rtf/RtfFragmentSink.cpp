/*
 * Rewrites an RTF fragment, event by event from the reader, so it can sit inside the document.
 * \rtf and \viewkind are dropped. The font and colour tables are left out with their braces, while
 * each entry becomes a document style through AddStyle. \f and \cf numbers are mapped to those
 * styles' indices. A group's opening brace is held back until something in it is written, so a
 * group that turns out to be a table vanishes whole.
 */
#include "RtfFragmentSink.h"

#include "RtfDocument.h"

namespace {

enum WordKind { kCopy, kDrop, kColourTable, kFontTable, kRed, kGreen, kBlue, kColour, kFont };

// What the sink does with a control word, the word compared without case (looked up by its length first: most
// words of a fragment are none of these).
WordKind Classify(const std::string& word) {
    // Example: "RED" and "red" both give kRed.
    switch (word.size()) {
        case 1:
            return RtfSameWord(word, "f") ? kFont : kCopy;
        case 2:
            return RtfSameWord(word, "cf") ? kColour : kCopy;
        case 3:
            return RtfSameWord(word, "rtf") ? kDrop : RtfSameWord(word, "red") ? kRed : kCopy;
        case 4:
            return RtfSameWord(word, "blue") ? kBlue : kCopy;
        case 5:
            return RtfSameWord(word, "green") ? kGreen : kCopy;
        case 7:
            return RtfSameWord(word, "fonttbl") ? kFontTable : kCopy;
        case 8:
            return RtfSameWord(word, "viewkind") ? kDrop : RtfSameWord(word, "colortbl") ? kColourTable : kCopy;
        default:
            return kCopy;
    }
}

}  // namespace

void CRtfFragmentSink::FlushBrace() {
    // A brace written here marks the group, so GroupEnd closes it.
    if (m_state && m_state->bracePending) {
        Grow(1);
        m_output += '{';
        m_state->bracePending = false;
        m_state->braceWritten = true;
    }
}

void CRtfFragmentSink::GroupStart() {
    // A group that starts with another group keeps its brace.
    if (!InTable())
        FlushBrace();
}

void CRtfFragmentSink::Char(unsigned char byte) {
    // Zero bytes are dropped, and inside a table nothing is written.
    if (byte == 0 || InTable())
        return;
    FlushBrace();
    Grow(1);
    m_output += static_cast<char>(byte);
}

void CRtfFragmentSink::Text(const unsigned char* bytes, size_t count) {
    if (count == 0 || InTable())
        return;
    FlushBrace();
    Grow(count);
    m_output.append(reinterpret_cast<const char*>(bytes), count);
}

void CRtfFragmentSink::ControlSymbol(unsigned char byte) {
    if (InTable())
        return;
    FlushBrace();
    Grow(2);
    m_output += '\\';
    m_output += static_cast<char>(byte);
}

int CRtfFragmentSink::ControlWord(const std::string& word, int64_t value, bool hasValue, const std::string& parameter) {
    WordKind kind = Classify(word);
    // The table words set the destination first, so InTable already holds for the rest of this
    // call.
    switch (kind) {
        case kColourTable:
            m_state->destination = RTF_DEST_COLOURS;
            break;
        case kFontTable:
            m_state->destination = RTF_DEST_FONTS;
            break;
        case kRed:
            // Only the low byte counts: \red256 gives 0.
            m_red = static_cast<unsigned char>(value & 0xFF);
            break;
        case kGreen:
            m_green = static_cast<unsigned char>(value & 0xFF);
            break;
        case kBlue:
            m_blue = static_cast<unsigned char>(value & 0xFF);
            break;
        default:
            break;
    }

    if (InTable()) {
        // The table's group is left out of the output; its entries are collected.
        if (m_state->bracePending)
            m_state->bracePending = false;
        m_state->mode = RTF_MODE_COLLECT;
        return RTF_WORD_CONTINUE;
    }
    FlushBrace();
    if (kind != kCopy && kind != kColour && kind != kFont)
        return RTF_WORD_CONTINUE;  // Dropped words, tables, colour components.
    // Only \f and \cf with a number are renumbered, through the maps filled as table entries end;
    // other words keep their parameter text.
    bool mapped = hasValue && (kind == kFont || kind == kColour);
    char number[12];
    char* end = number + sizeof number;
    char* start = end;
    if (mapped) {
        const std::vector<int>& map = kind == kFont ? m_fonts : m_colours;
        if (value < 0 || static_cast<uint64_t>(value) >= map.size())
            return RTF_WORD_CONTINUE;  // Nothing of the fragment's tables: the reference is dropped.
        // The document's index, as "%d" writes it.
        int index = map[static_cast<size_t>(value)];
        unsigned magnitude = index < 0 ? 0u - static_cast<unsigned>(index) : static_cast<unsigned>(index);
        do {
            *--start = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude);
        if (index < 0)
            *--start = '-';
    }
    Grow(word.size() + parameter.size() + sizeof number + 2);
    m_output += '\\';
    m_output += word;
    if (mapped)
        m_output.append(start, static_cast<size_t>(end - start));
    else if (hasValue)
        m_output += parameter;
    // The blank ends the control word.
    m_output += ' ';
    return RTF_WORD_CONTINUE;
}

void CRtfFragmentSink::GroupEnd() {
    if (!m_state)
        return;
    // A group with nothing written keeps "{}"; a table group, whose brace was dropped, writes
    // nothing.
    if (m_state->bracePending && !InTable()) {
        Grow(2);
        m_output += "{}";  // An empty group keeps its braces.
        m_state->bracePending = false;
    } else if (m_state->braceWritten) {
        Grow(1);
        m_output += '}';
    }
}

void CRtfFragmentSink::ColourEntryEnd() {
    RTF_STYLE_DESC description = RtfNewStyle();
    // Red is the low byte: 255, 128 and 0 give 33023. The components are then reset for the next
    // entry.
    description.colour = static_cast<int32_t>(m_red | (m_green << 8) | (m_blue << 16));
    // Entry n of the fragment's table becomes m_colours[n]; equal colours share one document
    // style.
    m_colours.push_back(m_document.AddStyle(&description));
    m_red = m_green = m_blue = 0;
}

void CRtfFragmentSink::FontEntryEnd(const std::string& name) {
    RTF_STYLE_DESC description = RtfNewStyle();
    // An empty name gives no face name.
    description.faceName = name.empty() ? nullptr : name.c_str();
    m_fonts.push_back(m_document.AddStyle(&description));
}
