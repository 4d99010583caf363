// Bounded copies and small text helpers over NUL-terminated ANSI texts.
#pragma once

#include <stddef.h>

// Copies min(count, length of source) bytes (count -1: all), at most capacity - 1, and terminates dest.
// Returns the bytes written; capacity 0 writes nothing.
int CopyBounded(char* dest, int capacity, const char* source, int count);
int CopyBounded(char* dest, int capacity, const char* source);
// The same at the current end of dest, within what is left of capacity.
int AppendBounded(char* dest, int capacity, const char* source, int count);
int AppendBounded(char* dest, int capacity, const char* source);

// The last byte of text that belongs to set, or null.
const char* FindLastOf(const char* text, const char* set);
// Removes trailing white space in place.
void TrimRight(char* text);
// A new heap buffer (free it with free) holding the first n bytes of source and a terminator.
char* DuplicateN(const char* source, int n);

// Fits text into capacity bytes with "..." (mode 0: end cut, 1: middle cut, 2: start cut). dest holds
// capacity + 1 bytes. Returns the length written; 3 with nothing written when capacity is below 3.
int ShortenText(char* dest, int capacity, const char* text, int mode);
