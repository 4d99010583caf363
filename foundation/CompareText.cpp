/*
 * Wraps CompareStringA in the user's default locale and subtracts 2, so its 1, 2 or 3 become -1, 0
 * or +1 and its failure value 0 becomes -2; a null text compares as the empty text.
 */
#include "CompareText.h"

#include <string.h>

int CompareText(const char* a, const char* b, DWORD flags) {
    return CompareStringA(LOCALE_USER_DEFAULT, flags, a ? a : "", -1, b ? b : "", -1) - 2;
}

int CompareTextN(const char* a, const char* b, int n, DWORD flags) {
    if (n < 0)
        return CompareText(a, b, flags);
    a = a ? a : "";
    b = b ? b : "";
    // strnlen stops at the terminator, so with n = 3 "abcdef" is compared as "abc" and "ab" stays
    // "ab".
    int lengthA = static_cast<int>(strnlen(a, static_cast<size_t>(n)));
    int lengthB = static_cast<int>(strnlen(b, static_cast<size_t>(n)));
    return CompareStringA(LOCALE_USER_DEFAULT, flags, a, lengthA, b, lengthB) - 2;
}

int CompareTextIgnoreAccents(const char* a, const char* b, DWORD flags) {
    return CompareText(a, b, flags | NORM_IGNORENONSPACE);
}

int CompareTextIgnoreCase(const char* a, const char* b, DWORD flags) {
    return CompareText(a, b, flags | NORM_IGNORECASE);
}
