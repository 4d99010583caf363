#include "RtfReader.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "RtfDocument.h"
#include "XFileHandle.h"

namespace {

bool IsLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// Control words are ASCII letters: compared without case, letter by letter.
bool SameWord(const std::string& word, const char* name) {
    size_t i = 0;
    for (; i < word.size() && name[i]; ++i)
        if ((word[i] | 0x20) != (name[i] | 0x20))
            return false;
    return i == word.size() && !name[i];
}

}  // namespace

// ---- Reader

bool CRtfReader::OpenSource(const char* path) {
    if (m_sourceOpen)
        return true;
    CXFileHandle file;
    if (!path || !file.Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                            FILE_FLAG_RANDOM_ACCESS, nullptr))
        return false;
    int64_t length = file.GetLength();
    if (length < 0)
        return false;
    m_source.resize(static_cast<size_t>(length));
    DWORD read = 0;
    bool whole = m_source.empty() || (file.Read(m_source.data(), static_cast<DWORD>(m_source.size()), &read) &&
                                      read == m_source.size());
    file.Close();
    m_position = 0;
    m_sourceOpen = whole;
    return whole;
}

void CRtfReader::LoadBytes(const unsigned char* bytes, size_t count) {
    m_source.assign(bytes, bytes + (bytes ? count : 0));
    m_position = 0;
    m_sourceOpen = true;
}

void CRtfReader::LoadText(const char* text) {
    LoadBytes(reinterpret_cast<const unsigned char*>(text ? text : ""), text ? strlen(text) + 1 : 1);
}

bool CRtfReader::ReadControlWord() {
    std::string word;
    size_t end = m_source.size();
    while (m_position < end && IsLetter(m_source[m_position])) {
        if (word.size() == kMaxWord)
            return false;  // A 33rd letter.
        word += static_cast<char>(m_source[m_position++]);
    }
    if (m_position >= end)
        return false;  // The source ends inside the word.
    std::string digits;
    bool hasValue = false;
    unsigned char c = m_source[m_position];
    if (c == '-' || IsDigit(c)) {
        digits += static_cast<char>(c);
        ++m_position;
        while (m_position < end && IsDigit(m_source[m_position])) {
            if (digits.size() == kMaxDigits + 1)
                return false;  // Too long a number.
            digits += static_cast<char>(m_source[m_position++]);
        }
        if (m_position >= end)
            return false;  // The source ends inside the number.
        hasValue = true;
    }
    // The delimiter: a blank belongs to the word, anything else is read again.
    if (m_source[m_position] == ' ')
        ++m_position;
    if (m_state.mode == RTF_MODE_SKIP)
        return true;
    int64_t value = hasValue ? strtoll(digits.c_str(), nullptr, 10) : 0;
    switch (m_sink.ControlWord(word, value, hasValue, hasValue ? digits : std::string())) {
        case RTF_WORD_GROUP:
            m_stack.push_back(m_state);
            return true;
        case RTF_WORD_SKIP_GROUP:
            m_state.skip = true;
            m_state.mode = RTF_MODE_SKIP;
            return true;
        case RTF_WORD_FAIL:
            return false;
        default:
            return true;
    }
}

void CRtfReader::CloseOpenGroups() {
    while (!m_stack.empty()) {
        m_sink.GroupEnd();
        m_state = m_stack.back();
        m_stack.pop_back();
    }
}

int CRtfReader::Parse() {
    if (!Prepare() || !m_sourceOpen || !m_sink.Begin())
        return 0;
    m_state = RtfReaderState();
    m_stack.clear();
    m_token.clear();
    m_sink.SetState(&m_state);
    bool ok = true;
    size_t end = m_source.size();
    while (ok && m_position < end) {
        unsigned char c = m_source[m_position++];
        if (c == '\\') {
            if (m_position >= end) {
                ok = false;  // A backslash that ends the source.
                break;
            }
            unsigned char next = m_source[m_position];
            if (!IsLetter(next)) {
                ++m_position;
                if (m_state.mode != RTF_MODE_SKIP)
                    m_sink.ControlSymbol(next);
            } else {
                ok = ReadControlWord();
            }
            m_state.groupJustOpened = false;
            m_token.clear();
        } else if (c == '{') {
            if (m_state.mode != RTF_MODE_SKIP)
                m_sink.GroupStart();
            m_stack.push_back(m_state);
            m_state.groupJustOpened = true;
            m_state.bracePending = m_state.mode != RTF_MODE_SKIP;
            m_state.braceWritten = false;
            m_token.clear();
        } else if (c == '}') {
            if (m_state.mode != RTF_MODE_SKIP)
                m_sink.GroupEnd();
            bool outermost = m_stack.size() == 1;
            if (!m_stack.empty()) {
                m_state = m_stack.back();
                m_stack.pop_back();
            }
            m_token.clear();
            if (outermost && end - m_position > 3)
                break;  // The rest after the first group is left alone.
        } else {
            if (m_state.mode == RTF_MODE_TEXT) {
                m_sink.Char(c);
            } else if (m_state.mode == RTF_MODE_COLLECT && c != 0) {
                m_token += static_cast<char>(c);
                if (c == ';' && m_state.destination == RTF_DEST_COLOURS)
                    m_sink.ColourEntryEnd();
                else if (c == ';' && m_state.destination == RTF_DEST_FONTS)
                    m_sink.FontEntryEnd(m_token);
            }
            m_state.groupJustOpened = false;
        }
    }
    CloseOpenGroups();
    m_sink.End();
    return ok ? 1 : 0;
}

// ---- Fragment sink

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
    if (SameWord(word, "rtf") || SameWord(word, "viewkind")) {
        kind = Drop;
    } else if (SameWord(word, "colortbl")) {
        m_state->destination = RTF_DEST_COLOURS;
        kind = Drop;
    } else if (SameWord(word, "fonttbl")) {
        m_state->destination = RTF_DEST_FONTS;
        kind = Drop;
    } else if (SameWord(word, "red") || SameWord(word, "green") || SameWord(word, "blue")) {
        unsigned char component = static_cast<unsigned char>(value & 0xFF);
        if (SameWord(word, "red"))
            m_red = component;
        else if (SameWord(word, "green"))
            m_green = component;
        else
            m_blue = component;
        kind = Component;
    } else if (SameWord(word, "cf")) {
        kind = Colour;
    } else if (SameWord(word, "f")) {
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

bool RtfBracesBalanced(const std::string& text) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
            continue;
        }
        depth += text[i] == '{' ? 1 : text[i] == '}' ? -1 : 0;
        if (depth < 0)
            return false;
    }
    return depth == 0;
}
