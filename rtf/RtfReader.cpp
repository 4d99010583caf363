#include "RtfReader.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "XFileHandle.h"

namespace {

bool IsLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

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
