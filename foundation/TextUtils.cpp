/*
 * Small routines over NUL-terminated byte strings: a bounded copy and append that always terminate
 * within capacity, a backward search, a trim, a padded duplicate and an ellipsis shortener.
 * AppendBounded reuses CopyBounded at the current end of dest. FindLastOf and TrimRight step by
 * CharLength, so they only test bytes where a character starts.
 */
#include "TextUtils.h"

#include <stdlib.h>
#include <string.h>

#include "Mbcs.h"

namespace {

bool IsBlank(const char* p) {
    unsigned char c = static_cast<unsigned char>(*p);
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

int CopyBounded(char* dest, int capacity, const char* source, int count) {
    if (dest == nullptr || capacity <= 0)
        return 0;
    size_t length = source ? strlen(source) : 0;
    // Example: source "abcdef", count 4 and capacity 3 copy "ab" and return 2.
    if (count >= 0 && static_cast<size_t>(count) < length)
        length = static_cast<size_t>(count);
    if (length > static_cast<size_t>(capacity - 1))
        length = static_cast<size_t>(capacity - 1);
    // memmove rather than memcpy, so source may overlap dest.
    memmove(dest, source ? source : "", length);
    dest[length] = '\0';
    return static_cast<int>(length);
}

int CopyBounded(char* dest, int capacity, const char* source) {
    return CopyBounded(dest, capacity, source, -1);
}

int AppendBounded(char* dest, int capacity, const char* source, int count) {
    if (dest == nullptr || capacity <= 0)
        return 0;
    // strnlen stops at capacity, so a destination with no terminator inside it is never read past
    // its end.
    size_t used = strnlen(dest, static_cast<size_t>(capacity));
    if (used >= static_cast<size_t>(capacity)) {
        // An unterminated destination is cut to its capacity.
        dest[capacity - 1] = '\0';
        return 0;
    }
    return CopyBounded(dest + used, capacity - static_cast<int>(used), source, count);
}

int AppendBounded(char* dest, int capacity, const char* source) {
    return AppendBounded(dest, capacity, source, -1);
}

const char* FindLastOf(const char* text, const char* set) {
    if (text == nullptr || set == nullptr || set[0] == '\0')
        return nullptr;
    const char* last = nullptr;
    for (const char* p = text; *p; p += CharLength(p)) {
        if (strchr(set, *p))
            last = p;
    }
    return last;
}

void TrimRight(char* text) {
    if (text == nullptr)
        return;
    char* end = text;  // One past the last byte that is not white space.
    for (char* p = text; *p; p += CharLength(p)) {
        if (!IsBlank(p))
            end = p + CharLength(p);
    }
    *end = '\0';
}

char* DuplicateN(const char* source, int n) {
    if (n < 0)
        n = 0;
    char* buffer = static_cast<char*>(malloc(static_cast<size_t>(n) + 1));
    if (!buffer)
        return nullptr;
    // When source has fewer than n bytes, the rest is zero-filled; the buffer always holds n + 1
    // bytes.
    size_t length = source ? strnlen(source, static_cast<size_t>(n)) : 0;
    memcpy(buffer, source ? source : "", length);
    memset(buffer + length, 0, static_cast<size_t>(n) + 1 - length);
    return buffer;
}

int ShortenText(char* dest, int capacity, const char* text, int mode) {
    if (capacity < 3)
        return 3;
    if (text == nullptr)
        text = "";
    int length = static_cast<int>(strlen(text));
    // A text that already fits is copied whole, with its terminator.
    if (length <= capacity) {
        memcpy(dest, text, static_cast<size_t>(length) + 1);
        return length;
    }
    int k = capacity - 3;
    // Example with capacity 10 and a 20-byte text: k is 7. Mode 0 keeps the first 7 bytes, mode 1
    // keeps 3 leading and 4 trailing bytes around "...", and mode 2 keeps the last 7.
    switch (mode) {
        case 0:
            memcpy(dest, text, k);
            memcpy(dest + k, "...", 3);
            break;
        case 1:
            memcpy(dest, text, k / 2);
            memcpy(dest + k / 2, "...", 3);
            memcpy(dest + k / 2 + 3, text + length - (k + 1) / 2, (k + 1) / 2);
            break;
        case 2:
            memcpy(dest, "...", 3);
            memcpy(dest + 3, text + length - k, k);
            break;
        default:
            return 0;
    }
    // Writes at index capacity, which is why dest needs capacity + 1 bytes.
    dest[capacity] = '\0';
    return capacity;
}
