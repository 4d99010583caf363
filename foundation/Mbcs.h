// Multibyte stepping over the ANSI code page: a trail byte is never taken for a separator.
#pragma once

#ifdef _WIN32
#include <mbctype.h>
#endif

// True when the byte starts a double-byte character in the process code page.
inline bool IsLeadByte(unsigned char c) {
#ifdef _WIN32
    return _ismbblead(c) != 0;
#else
    (void)c;
    return false;  // Single-byte code page only off Windows.
#endif
}

// Byte length of the character that starts at p (1 or 2; 1 for a lead byte followed by the terminator).
inline int CharLength(const char* p) {
    return IsLeadByte(static_cast<unsigned char>(p[0])) && p[1] != '\0' ? 2 : 1;
}
