// Single-byte normalisation over Windows-1252 for accent- and case-insensitive matching, and safe names.
#pragma once

// Bits of the character-class table.
enum : unsigned char {
    kClassDigit = 0x01,
    kClassLower = 0x02,
    kClassFoldable = 0x04,  // A letter that the accent fold changes.
    kClassSeparator = 0x08,
    kClassSpace = 0x10,
};

// The four tables, 256 bytes each, indexed by the unsigned byte.
extern const unsigned char* const gUpperTable;
extern const unsigned char* const gLowerTable;
extern const unsigned char* const gFoldTable;
extern const unsigned char* const gClassTable;

// Copies source (count -1: up to its terminator) into dest, transforming each byte by mode 0-7, and returns the
// length written. Modes: 0 copy, 1 upper, 2 fold, 3 fold+upper, 4-7 the same without separators.
int NormalizeText(int mode, char* dest, int capacity, const char* source, int count);

// Turns any text into a safe file name (fileNameMode) or identifier, keeping the source's own bytes.
int MakeValidName(char* dest, int capacity, const char* source, int sourceLength, bool fileNameMode);
