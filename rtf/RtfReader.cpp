/*
 * Tokenizes RTF held either in the reader's own copy (from a file, a buffer or a text) or in the
 * caller's memory read in place, and hands each token to an IRtfSink. The load methods set
 * m_bytes, m_size and m_position and mark the source open, and Parse needs that. Parse then walks
 * the bytes: a backslash starts a control symbol or a control word, braces save and restore the
 * RtfReaderState on m_stack, and other bytes are passed as text, collected or skipped according to
 * the current mode. The sink gets a pointer to m_state through SetState, so whatever it sets there
 * applies to the following bytes and is undone at the matching "}". RtfBracesBalanced is a
 * separate check on finished text.
 */
#include "RtfReader.h"

#include <string.h>

#include "XFileHandle.h"

namespace {

bool IsLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// The bytes that end a run of text: what starts a token, and the 0 byte that a sink treats on its own.
bool EndsText(unsigned char c) {
    return c == '\\' || c == '{' || c == '}' || c == 0;
}

}  // namespace

// Must follow every resize or assign of m_source, since either may move its buffer and leave
// m_bytes pointing at freed memory.
void CRtfReader::UseOwnSource() {
    m_bytes = m_source.data();
    m_size = m_source.size();
}

// A source already open is kept: a second call neither rereads the file nor resets m_position.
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
    // An empty file counts as read without calling Read. On a short read the copy is still
    // installed, but the source stays closed, so Parse answers 0.
    bool whole = m_source.empty() ||
                 (file.Read(m_source.data(), static_cast<DWORD>(m_source.size()), &read) && read == m_source.size());
    file.Close();
    UseOwnSource();
    m_position = 0;
    m_sourceOpen = whole;
    return whole;
}

void CRtfReader::LoadBytes(const unsigned char* bytes, size_t count) {
    // A null pointer loads zero bytes, whatever count says.
    m_source.assign(bytes, bytes + (bytes ? count : 0));
    UseOwnSource();
    m_position = 0;
    m_sourceOpen = true;
}

void CRtfReader::LoadText(const char* text) {
    // The terminating 0 byte is part of the source: "abc" loads 4 bytes and a null text loads the
    // single byte 0, which Parse hands to Char in text mode.
    LoadBytes(reinterpret_cast<const unsigned char*>(text ? text : ""), text ? strlen(text) + 1 : 1);
}

void CRtfReader::ReadBytesInPlace(const unsigned char* bytes, size_t count) {
    // The own copy is emptied, and from here m_bytes points at the caller's memory.
    m_source.clear();
    m_bytes = bytes;
    m_size = bytes ? count : 0;
    m_position = 0;
    m_sourceOpen = true;
}

bool CRtfReader::ReadControlWord() {
    const unsigned char* source = m_bytes;
    size_t end = m_size;
    size_t start = m_position;
    while (m_position < end && IsLetter(source[m_position])) {
        if (m_position - start == kMaxWord)
            return false;  // A 33rd letter.
        ++m_position;
    }
    if (m_position >= end)
        return false;  // The source ends inside the word.
    m_word.assign(reinterpret_cast<const char*>(source + start), m_position - start);
    bool hasValue = false;
    int64_t value = 0;
    unsigned char c = source[m_position];
    m_digits.clear();
    // For example "\fs24 " gives the word "fs", the digits "24" and the value 24, and the blank
    // after it is consumed.
    if (c == '-' || IsDigit(c)) {
        size_t first = m_position++;
        while (m_position < end && IsDigit(source[m_position])) {
            // m_position - first counts the characters read so far, sign included, so a 14th
            // character that is a digit fails the word.
            if (m_position - first == kMaxDigits + 1)
                return false;  // Too long a number.
            ++m_position;
        }
        if (m_position >= end)
            return false;  // The source ends inside the number.
        m_digits.assign(reinterpret_cast<const char*>(source + first), m_position - first);
        // At most 13 characters: the value fits, and a lone sign is 0.
        for (size_t i = c == '-' ? 1 : 0; i < m_digits.size(); ++i)
            value = value * 10 + (m_digits[i] - '0');
        if (c == '-')
            value = -value;
        hasValue = true;
    }
    // The delimiter: a blank belongs to the word, anything else is read again.
    if (source[m_position] == ' ')
        ++m_position;
    // In skip mode the word is read past, but the sink never sees it, so a word in a skipped group
    // cannot change the state.
    if (m_state.mode == RTF_MODE_SKIP)
        return true;
    switch (m_sink.ControlWord(m_word, value, hasValue, m_digits)) {
        case RTF_WORD_GROUP:
            // The state is saved as it stands after the sink's answer, and Depth counts this
            // level.
            m_stack.push_back(m_state);
            return true;
        case RTF_WORD_SKIP_GROUP:
            // The outer state was saved at "{", so the matching "}" restores it and skipping ends
            // there.
            m_state.skip = true;
            m_state.mode = RTF_MODE_SKIP;
            return true;
        case RTF_WORD_FAIL:
            return false;
        default:
            return true;
    }
}

// Pops back to the outermost saved state, calling GroupEnd once per level, whatever the mode.
void CRtfReader::CloseOpenGroups() {
    while (!m_stack.empty()) {
        m_sink.GroupEnd();
        m_state = m_stack.back();
        m_stack.pop_back();
    }
}

// A Begin answering 0 ends the call with 0 before anything else reaches the sink. m_position is
// not reset here; only the load methods set it to 0.
int CRtfReader::Parse() {
    if (!Prepare() || !m_sourceOpen || !m_sink.Begin())
        return 0;
    m_state = RtfReaderState();
    m_stack.clear();
    m_token.clear();
    m_sink.SetState(&m_state);
    bool ok = true;
    const unsigned char* source = m_bytes;
    size_t end = m_size;
    while (ok && m_position < end) {
        unsigned char c = source[m_position++];
        if (c == '\\') {
            if (m_position >= end) {
                ok = false;  // A backslash that ends the source.
                break;
            }
            unsigned char next = source[m_position];
            // Any non-letter after a backslash is a control symbol, "\{", "\}" and "\\" included,
            // so escaped braces never change the depth.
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
            // The state is saved even in skip mode, so the matching "}" still pops the right
            // level.
            m_stack.push_back(m_state);
            m_state.groupJustOpened = true;
            m_state.bracePending = m_state.mode != RTF_MODE_SKIP;
            m_state.braceWritten = false;
            m_token.clear();
        } else if (c == '}') {
            if (m_state.mode != RTF_MODE_SKIP)
                m_sink.GroupEnd();
            // This is worked out before the pop: a stack of one means this "}" closes the first
            // group. "{\rtf1 a}\r\n" leaves 2 bytes, which are still read, while 4 or more stop
            // the loop. A "}" with nothing saved keeps the current state.
            bool outermost = m_stack.size() == 1;
            if (!m_stack.empty()) {
                m_state = m_stack.back();
                m_stack.pop_back();
            }
            m_token.clear();
            if (outermost && end - m_position > 3)
                break;  // The rest after the first group is left alone.
        } else {
            // In collect mode bytes go one at a time into m_token, which the last token cleared.
            // After "{\f0 Courier;" FontEntryEnd gets "Courier;", with its semicolon.
            if (m_state.mode == RTF_MODE_COLLECT) {
                if (c != 0) {
                    m_token += static_cast<char>(c);
                    if (c == ';' && m_state.destination == RTF_DEST_COLOURS)
                        m_sink.ColourEntryEnd();
                    else if (c == ';' && m_state.destination == RTF_DEST_FONTS)
                        m_sink.FontEntryEnd(m_token);
                }
            } else if (c == 0) {
                // A 0 byte alone reaches Char, and only in text mode.
                if (m_state.mode == RTF_MODE_TEXT)
                    m_sink.Char(c);
            } else {
                // A run of text (or of skipped bytes) in one step: the sink gets it whole.
                size_t first = m_position - 1;
                // The run stops at a backslash, a brace, a 0 byte or the end of the source: "ab\c"
                // gives Text of "ab", 2 bytes. In skip mode the run is consumed without any call.
                while (m_position < end && !EndsText(source[m_position]))
                    ++m_position;
                if (m_state.mode == RTF_MODE_TEXT)
                    m_sink.Text(source + first, m_position - first);
            }
            m_state.groupJustOpened = false;
        }
    }
    // Runs after a failure as well, so the sink always gets its closing GroupEnd calls and End.
    CloseOpenGroups();
    m_sink.End();
    return ok ? 1 : 0;
}

// A backslash skips the byte after it, so "\{" is not counted while "\\{" counts its brace. Any
// moment of negative depth fails: "}{" is refused even though the counts match.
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
