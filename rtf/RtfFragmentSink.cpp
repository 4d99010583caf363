#include "RtfFragmentSink.h"

#include "RtfDocument.h"

void CRtfFragmentSink::FlushBrace() {
    if (m_state && m_state->bracePending) {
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
    if (byte == 0 || InTable())
        return;
    FlushBrace();
    m_output += static_cast<char>(byte);
}

void CRtfFragmentSink::ControlSymbol(unsigned char byte) {
    if (InTable())
        return;
    FlushBrace();
    m_output += '\\';
    m_output += static_cast<char>(byte);
}

int CRtfFragmentSink::ControlWord(const std::string& word, int64_t value, bool hasValue,
                                  const std::string& parameter) {
    enum { Copy, Drop, Colour, Font, Component } kind = Copy;
    if (RtfSameWord(word, "rtf") || RtfSameWord(word, "viewkind")) {
        kind = Drop;
    } else if (RtfSameWord(word, "colortbl")) {
        m_state->destination = RTF_DEST_COLOURS;
        kind = Drop;
    } else if (RtfSameWord(word, "fonttbl")) {
        m_state->destination = RTF_DEST_FONTS;
        kind = Drop;
    } else if (RtfSameWord(word, "red") || RtfSameWord(word, "green") || RtfSameWord(word, "blue")) {
        unsigned char component = static_cast<unsigned char>(value & 0xFF);
        if (RtfSameWord(word, "red"))
            m_red = component;
        else if (RtfSameWord(word, "green"))
            m_green = component;
        else
            m_blue = component;
        kind = Component;
    } else if (RtfSameWord(word, "cf")) {
        kind = Colour;
    } else if (RtfSameWord(word, "f")) {
        kind = Font;
    }

    if (InTable()) {
        // The table's group is left out of the output; its entries are collected.
        if (m_state->bracePending)
            m_state->bracePending = false;
        m_state->mode = RTF_MODE_COLLECT;
        return RTF_WORD_CONTINUE;
    }
    FlushBrace();
    if (kind == Drop || kind == Component)
        return RTF_WORD_CONTINUE;
    int mapped = 0;
    if (hasValue && (kind == Font || kind == Colour)) {
        const std::vector<int>& map = kind == Font ? m_fonts : m_colours;
        if (value < 0 || static_cast<uint64_t>(value) >= map.size())
            return RTF_WORD_CONTINUE;  // Nothing of the fragment's tables: the reference is dropped.
        mapped = map[static_cast<size_t>(value)];
    }
    m_output += '\\';
    m_output += word;
    if (hasValue) {
        if (kind == Font || kind == Colour) {
            char number[24];
            snprintf(number, sizeof number, "%d", mapped);
            m_output += number;
        } else {
            m_output += parameter;
        }
    }
    m_output += ' ';
    return RTF_WORD_CONTINUE;
}

void CRtfFragmentSink::GroupEnd() {
    if (!m_state)
        return;
    if (m_state->bracePending && !InTable()) {
        m_output += "{}";  // An empty group keeps its braces.
        m_state->bracePending = false;
    } else if (m_state->braceWritten) {
        m_output += '}';
    }
}

void CRtfFragmentSink::ColourEntryEnd() {
    RTF_STYLE_DESC description = RtfNewStyle();
    description.colour = static_cast<int32_t>(m_red | (m_green << 8) | (m_blue << 16));
    m_colours.push_back(m_document.AddStyle(&description));
    m_red = m_green = m_blue = 0;
}

void CRtfFragmentSink::FontEntryEnd(const std::string& name) {
    RTF_STYLE_DESC description = RtfNewStyle();
    description.faceName = name.empty() ? nullptr : name.c_str();
    m_fonts.push_back(m_document.AddStyle(&description));
}
