// Text comparison in the user's locale: -1, 0 or +1, and -2 when the comparison itself fails.
#pragma once

#ifdef _WIN32
#include <windows.h>

int CompareText(const char* a, const char* b, DWORD flags = 0);
// Compares at most n bytes of each text.
int CompareTextN(const char* a, const char* b, int n, DWORD flags = 0);
// Accents (non-spacing marks) do not count.
int CompareTextIgnoreAccents(const char* a, const char* b, DWORD flags = 0);
// Case does not count.
int CompareTextIgnoreCase(const char* a, const char* b, DWORD flags = 0);
#endif
