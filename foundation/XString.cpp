/*
 * A heap string that owns one malloc'd, null-terminated buffer, where a null pointer stands for
 * the empty string. Length is found with strlen on each call, so code that shortens the text in
 * place through Text() is seen at once. Searching and replacing step by CharLength, so matches
 * start only at character boundaries. Formatting first sizes the output with EstimateFormatLength,
 * then writes it with vsnprintf into a buffer of that size. LoadText grows its buffer in 256-byte
 * steps until the loaded text fits.
 */
#include "XString.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include "Mbcs.h"
#include "TextStore.h"

namespace {

// A fresh heap copy of n bytes plus a terminator, or null when memory is short.
char* CopyOf(const char* text, size_t n) {
    char* buffer = static_cast<char*>(malloc(n + 1));
    if (buffer) {
        memcpy(buffer, text, n);
        buffer[n] = '\0';
    }
    return buffer;
}

}  // namespace

// Takes over the other buffer and leaves other empty (null), so only one object frees it.
CXString& CXString::operator=(CXString&& other) noexcept {
    if (this != &other) {
        free(m_text);
        m_text = other.m_text;
        other.m_text = nullptr;
    }
    return *this;
}

CXString::~CXString() {
    free(m_text);
}

void CXString::Empty() {
    free(m_text);
    m_text = nullptr;
}

void CXString::Assign(const char* text) {
    if (text == nullptr) {
        Empty();
        return;
    }
    if (text == m_text)
        return;
    size_t length = strlen(text);
    // When the length is unchanged the bytes are moved in place; memmove allows text to overlap
    // the buffer.
    if (m_text && strlen(m_text) == length) {
        memmove(m_text, text, length + 1);
        return;
    }
    // The new buffer is filled before the old one goes: text may point into it.
    char* buffer = CopyOf(text, length);
    // When memory is short, CopyOf gives null and the string ends up empty.
    free(m_text);
    m_text = buffer;
}

void CXString::AssignN(const char* text, int n) {
    if (text == nullptr) {
        Empty();
        return;
    }
    // n counts bytes and stops early at a terminator; a negative n takes the whole text. Zero
    // bytes leave the string null rather than an empty buffer.
    size_t length = n < 0 ? strlen(text) : strnlen(text, static_cast<size_t>(n));
    if (length == 0) {
        Empty();
        return;
    }
    char* buffer = CopyOf(text, length);
    free(m_text);
    m_text = buffer;
}

void CXString::Append(const char* text, int n) {
    if (text == nullptr || n < 0)
        return;
    if (IsEmpty()) {
        AssignN(text, n);
        return;
    }
    // A count that reaches the terminator takes the text without it.
    size_t extra = strnlen(text, static_cast<size_t>(n));
    if (extra == 0)
        return;
    size_t length = strlen(m_text);
    // When memory is short the string stays as it was.
    char* buffer = static_cast<char*>(malloc(length + extra + 1));
    if (!buffer)
        return;
    memcpy(buffer, m_text, length);
    memcpy(buffer + length, text, extra);
    buffer[length + extra] = '\0';
    free(m_text);
    m_text = buffer;
}

void CXString::Append(const char* text) {
    if (text)
        Append(text, static_cast<int>(strlen(text)));
}

int CXString::Length() const {
    return m_text ? static_cast<int>(strlen(m_text)) : 0;
}

// start and count are byte offsets; count is clipped to the end, so Mid(2, 10) of "abcdef" gives
// "cdef". An out-of-range start gives empty.
CXString CXString::Mid(int start, int count) const {
    CXString result;
    int length = Length();
    if (length == 0 || start < 0 || start >= length || count <= 0)
        return result;
    if (count > length - start)
        count = length - start;
    result.AssignN(m_text + start, count);
    return result;
}

CXString CXString::MidToEnd(int start) const {
    CXString result;
    int length = Length();
    if (start < 0 || start >= length)
        return result;
    result.Assign(m_text + start);
    return result;
}

// from is a byte offset; a match is tried only at character starts at or after it. An empty
// pattern matches at from, or at the very end when from equals the length. An empty string never
// matches.
int CXString::Find(const char* pattern, int from) const {
    if (IsEmpty() || pattern == nullptr || from < 0)
        return -1;
    size_t patternLength = strlen(pattern);
    for (const char* p = m_text; *p; p += CharLength(p)) {
        if (p - m_text >= from && strncmp(p, pattern, patternLength) == 0)
            return static_cast<int>(p - m_text);
    }
    return patternLength == 0 && from == Length() ? from : -1;
}

void CXString::ReplaceAll(const char* pattern, const char* replacement) {
    if (IsEmpty() || pattern == nullptr || pattern[0] == '\0')
        return;
    if (replacement == nullptr)
        replacement = "";
    size_t patternLength = strlen(pattern);
    size_t replacementLength = strlen(replacement);

    // First pass counts the matches, so that the result has its exact final size.
    size_t matches = 0;
    // Matches do not overlap and are taken from the left: replacing "aa" with "b" in "aaa" gives
    // "ba".
    for (const char* p = m_text; *p;) {
        if (strncmp(p, pattern, patternLength) == 0) {
            ++matches;
            p += patternLength;
        } else {
            p += CharLength(p);
        }
    }
    if (matches == 0)
        return;
    size_t finalLength = strlen(m_text) - matches * patternLength + matches * replacementLength;
    char* buffer = static_cast<char*>(malloc(finalLength + 1));
    if (!buffer)
        return;
    char* out = buffer;
    for (const char* p = m_text; *p;) {
        if (strncmp(p, pattern, patternLength) == 0) {
            memcpy(out, replacement, replacementLength);
            out += replacementLength;
            p += patternLength;
        } else {
            int step = CharLength(p);
            memcpy(out, p, step);
            out += step;
            p += step;
        }
    }
    *out = '\0';
    free(m_text);
    // A result of no bytes is stored as null, the same as every other empty string.
    if (finalLength == 0) {
        free(buffer);
        buffer = nullptr;
    }
    m_text = buffer;
}

// Fields count from 0: field 1 of "a,b,c" with "," is "b". Asking past the last field gives 0; an
// empty field, as in "a,,c", gives 1 with out emptied.
int CXString::Field(int n, const char* separator, CXString& out) const {
    if (IsEmpty() || separator == nullptr || separator[0] == '\0' || n < 0)
        return 0;
    int separatorLength = static_cast<int>(strlen(separator));
    int start = 0;
    for (int i = 0; i < n; ++i) {
        int found = Find(separator, start);
        if (found < 0)
            return 0;
        start = found + separatorLength;
    }
    int end = Find(separator, start);
    if (end < 0)
        end = Length();
    out.AssignN(m_text + start, end - start);
    return 1;
}

char* CXString::Resize(int size) {
    if (size <= 0) {
        Empty();
        return nullptr;
    }
    // size counts the terminator; realloc keeps the old bytes, and the last byte is forced to '\0'
    // so the buffer always ends. On failure the old text is kept.
    char* buffer = static_cast<char*>(realloc(m_text, static_cast<size_t>(size)));
    if (!buffer)
        return nullptr;
    buffer[size - 1] = '\0';
    m_text = buffer;
    return m_text;
}

void CXString::FormatTextV(const char* format, va_list args) {
    if (format == nullptr) {
        Empty();
        return;
    }
    va_list sizing;
    // The estimate uses up its own copy of the arguments, leaving args untouched for vsnprintf.
    va_copy(sizing, args);
    int estimate = EstimateFormatLength(format, sizing);
    va_end(sizing);
    char* buffer = Resize(estimate + 1);
    if (!buffer)
        return;
    buffer[0] = '\0';
    // Bounded by the estimate: an argument that outgrows it is cut, never written past the buffer.
    if (vsnprintf(buffer, static_cast<size_t>(estimate) + 1, format, args) < 0)
        Empty();
}

void CXString::FormatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatTextV(format, args);
    va_end(args);
}

// Returns the string itself, so the formatted text can be used inside an expression.
CXString& CXString::FormatNew(const char* format, ...) {
    Empty();
    va_list args;
    va_start(args, format);
    FormatTextV(format, args);
    va_end(args);
    return *this;
}

int CXString::LoadText(XModule module, unsigned int number) {
    char local[256];
    int loaded = LoadStringBounded(module, number, local, sizeof local);
    if (loaded <= 0) {
        Empty();
        return 0;
    }
    // A count of 255 or more means the 256-byte buffer may have cut the text. The loop stops once
    // the text leaves at least one spare byte: a 300-character text is loaded at size 512, then
    // trimmed to 301 bytes.
    if (loaded >= 255) {
        // The text may have been cut: grow until it fits with room to spare.
        int size = 256;
        do {
            size += 256;
            char* buffer = Resize(size);
            if (!buffer) {
                Empty();
                return 0;
            }
            loaded = LoadStringBounded(module, number, buffer, size);
        } while (loaded + 1 == size);
        Resize(loaded + 1);
        return 1;
    }
    Assign(local);
    return 1;
}

namespace {

int ReadNumber(const char*& p) {
    int value = 0;
    while (isdigit(static_cast<unsigned char>(*p))) {
        // Digits past the cap are still consumed but no longer grow the value, so a long width
        // cannot overflow.
        if (value < 100000000)
            value = value * 10 + (*p - '0');
        ++p;
    }
    return value;
}

enum class Size { Default, Short, Long, LongLong };

}  // namespace

// Walks the format as printf does, fetching each argument with the same type and in the same
// order, so later arguments line up. It returns an upper bound on the output length, not the exact
// length. For example, "x=%d" gives 2 + 32 = 34.
int EstimateFormatLength(const char* format, va_list args) {
    int total = 0;
    const char* p = format;
    while (*p) {
        if (*p != '%') {
            int step = CharLength(p);
            total += step;
            p += step;
            continue;
        }
        ++p;
        if (*p == '%') {
            total += 1;
            ++p;
            continue;
        }
        int count = 0;
        for (;; ++p) {
            if (*p == ' ' || *p == '+' || *p == '-' || *p == '0')
                continue;
            // '#' may add a prefix such as "0x", so 2 bytes are reserved; the other flags are
            // covered by the fixed minimums below.
            if (*p == '#') {
                count += 2;
                continue;
            }
            break;
        }
        int width = 0;
        if (*p == '*') {
            width = va_arg(args, int);
            // A negative '*' width means left-justify with the same width, so its magnitude is
            // kept; a negative '*' precision counts as no precision.
            if (width < 0)
                width = -width;
            ++p;
        } else {
            width = ReadNumber(p);
        }
        int precision = 0;
        bool hasPrecision = false;
        if (*p == '.') {
            ++p;
            hasPrecision = true;
            if (*p == '*') {
                precision = va_arg(args, int);
                if (precision < 0) {
                    precision = 0;
                    hasPrecision = false;
                }
                ++p;
            } else {
                precision = ReadNumber(p);
            }
        }
        Size size = Size::Default;
        for (;; ++p) {
            if (*p == 'F' || *p == 'L' || *p == 'N')
                continue;
            if (*p == 'h') {
                size = Size::Short;
                continue;
            }
            if (*p == 'l') {
                size = size == Size::Long ? Size::LongLong : Size::Long;
                continue;
            }
            // "I64" moves past "I6" here; the loop's own step then skips the '4'.
            if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
                size = Size::LongLong;
                p += 2;
                continue;
            }
            break;
        }
        char conversion = *p;
        // A format ending in a lone '%' or a half-written spec stops the count.
        if (conversion == '\0')
            break;
        ++p;

        int length;
        if (conversion == 'c' || conversion == 'C') {
            (void)va_arg(args, int);
            length = width > 2 ? width : 2;
        } else if (conversion == 's' || conversion == 'S') {
            bool wide = size == Size::Long || (conversion == 'S' && size != Size::Short);
            if (wide) {
                const wchar_t* text = va_arg(args, const wchar_t*);
                // A null string is counted as 6 bytes.
                length = text ? static_cast<int>(wcslen(text)) : 6;
            } else {
                const char* text = va_arg(args, const char*);
                length = text ? static_cast<int>(strlen(text)) : 6;
            }
            if (length < 1)
                length = 1;
            // The precision cuts the text, then the width pads it: "%5.2s" of six letters takes 5.
            if (hasPrecision && length > precision)
                length = precision;
            if (length < width)
                length = width;
        } else if (conversion == 'n') {
            (void)va_arg(args, void*);
            length = 0;
        } else if (conversion == 'p') {
            (void)va_arg(args, void*);
            // Pointers and integers get at least 32 bytes, or width plus precision when that is
            // larger.
            length = width + precision > 32 ? width + precision : 32;
        } else if (conversion == 'd' || conversion == 'i' || conversion == 'o' || conversion == 'u' ||
                   conversion == 'x' || conversion == 'X' || (conversion >= 'h' && conversion <= 'm') ||
                   (conversion >= 'o' && conversion <= 'z')) {
            if (size == Size::LongLong)
                (void)va_arg(args, long long);
            else if (size == Size::Long)
                (void)va_arg(args, long);
            else
                (void)va_arg(args, int);
            length = width + precision > 32 ? width + precision : 32;
        } else {
            (void)va_arg(args, double);
            // Anything else is fetched as a double and given at least 512 bytes, to cover large
            // fixed-point values.
            length = width + precision > 512 ? width + precision : 512;
        }
        total += count + length;
    }
    return total;
}
