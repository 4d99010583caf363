/*
 * Builds four 256-entry byte tables for Windows-1252 once, during static initialisation: upper
 * case, lower case, accent fold and class bits. It then uses them to normalise text and to build
 * names. BuildTables fills gTables, which the exported table pointers and both functions read.
 * NormalizeText maps each byte through Transform according to its mode. MakeValidName runs
 * NormalizeText in mode 3 only to classify each source byte, then keeps or replaces the source's
 * own bytes.
 */
#include "Normalize.h"

#include <string.h>

#include <initializer_list>

namespace {

// One table per use, each indexed by the unsigned byte; klass holds the kClass bits.
struct Tables {
    unsigned char upper[256];
    unsigned char lower[256];
    unsigned char fold[256];
    unsigned char klass[256];
};

// Sets fold[first..last], both ends included, to one plain letter; a single byte is a range whose
// two ends are equal.
void FoldRange(unsigned char* fold, int first, int last, char to) {
    for (int c = first; c <= last; ++c)
        fold[c] = static_cast<unsigned char>(to);
}

Tables BuildTables() {
    Tables t;
    // Every table starts as the identity, so any byte not named below maps to itself in upper,
    // lower and fold.
    for (int c = 0; c < 256; ++c)
        t.upper[c] = t.lower[c] = t.fold[c] = static_cast<unsigned char>(c);

    // ASCII letters differ by 32 in each direction; for example 'a' 0x61 becomes 'A' 0x41, and
    // lower maps it back.
    for (int c = 'a'; c <= 'z'; ++c) {
        t.upper[c] = static_cast<unsigned char>(c - 32);
        t.lower[c - 32] = static_cast<unsigned char>(c);
    }
    // š œ ž ÿ and their capitals Š Œ Ž Ÿ.
    const unsigned char pairs[][2] = {{0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}};
    // Each pair is {small, capital}, and both upper and lower are filled from it.
    for (const auto& pair : pairs) {
        t.upper[pair[0]] = pair[1];
        t.lower[pair[1]] = pair[0];
    }
    // In 0xE0-0xFE each small letter sits 0x20 above its capital, so 0xE9 becomes 0xC9 and lower
    // maps 0xC9 back; skipping 0xF7 also leaves 0xD7 unmapped.
    for (int c = 0xE0; c <= 0xFE; ++c) {
        if (c == 0xF7)  // ÷ and × are not letters.
            continue;
        t.upper[c] = static_cast<unsigned char>(c - 0x20);
        t.lower[c - 0x20] = static_cast<unsigned char>(c);
    }

    // The fold sends each listed byte to a plain ASCII letter and keeps its case; bytes not
    // listed, such as 0x8C and 0x9C, fold to themselves.
    unsigned char* f = t.fold;
    FoldRange(f, 0xC0, 0xC5, 'A');
    FoldRange(f, 0xC7, 0xC7, 'C');
    FoldRange(f, 0xC8, 0xCB, 'E');
    FoldRange(f, 0xCC, 0xCF, 'I');
    FoldRange(f, 0xD1, 0xD1, 'N');
    FoldRange(f, 0xD2, 0xD6, 'O');
    FoldRange(f, 0xD8, 0xD8, 'O');
    FoldRange(f, 0xD9, 0xDC, 'U');
    FoldRange(f, 0xDD, 0xDD, 'Y');
    FoldRange(f, 0xE0, 0xE5, 'a');
    FoldRange(f, 0xE7, 0xE7, 'c');
    FoldRange(f, 0xE8, 0xEB, 'e');
    FoldRange(f, 0xEC, 0xEF, 'i');
    FoldRange(f, 0xF1, 0xF1, 'n');
    FoldRange(f, 0xF2, 0xF6, 'o');
    FoldRange(f, 0xF8, 0xF8, 'o');
    FoldRange(f, 0xF9, 0xFC, 'u');
    FoldRange(f, 0xFD, 0xFD, 'y');
    FoldRange(f, 0xFF, 0xFF, 'y');
    FoldRange(f, 0x8A, 0x8A, 'S');
    FoldRange(f, 0x8E, 0x8E, 'Z');
    FoldRange(f, 0x9A, 0x9A, 's');
    FoldRange(f, 0x9E, 0x9E, 'z');
    FoldRange(f, 0x9F, 0x9F, 'Y');

    // Letters beyond A-Z and a-z: Š Œ Ž š œ ž Ÿ ƒ ª º, the superscripts and fractions, and 0xC0-0xFF but × ÷.
    bool letter[256] = {};
    for (int c = 'A'; c <= 'Z'; ++c)
        letter[c] = letter[c + 32] = true;
    for (int c : {0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F, 0x83, 0xAA, 0xBA, 0xB2, 0xB3, 0xB9, 0xBC, 0xBD, 0xBE})
        letter[c] = true;
    // This loop assigns rather than only setting, so every byte from 0xC0 up is a letter except
    // 0xD7 and 0xF7.
    for (int c = 0xC0; c <= 0xFF; ++c)
        letter[c] = c != 0xD7 && c != 0xF7;

    for (int c = 0; c < 256; ++c) {
        unsigned char bits = 0;
        bool digit = c >= '0' && c <= '9';
        if (digit)
            bits |= kClassDigit;
        // The lower class covers a-z, 0x9A, 0x9C, 0x9E and every byte from 0xE0 up except 0xF7,
        // which includes 0xFF.
        if ((c >= 'a' && c <= 'z') || c == 0x9A || c == 0x9C || c == 0x9E || (c >= 0xE0 && c != 0xF7))
            bits |= kClassLower;
        // Foldable needs both a letter and a changed fold, so 0x9C, a letter the fold leaves
        // alone, is not foldable.
        if (letter[c] && t.fold[c] != c)
            bits |= kClassFoldable;
        // Separators are every nonzero byte that is neither a letter nor a digit, so spaces,
        // punctuation and control bytes all count, while NUL does not.
        if (c != 0 && !letter[c] && !digit)
            bits |= kClassSeparator;
        if (c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == 0xA0)
            bits |= kClassSpace;
        t.klass[c] = bits;
    }
    return t;
}

// Built once during static initialisation; Transform and NormalizeText read it directly.
const Tables gTables = BuildTables();

// The byte as mode 0-3 transforms it (modes 4-7 use the same transformation after dropping separators).
unsigned char Transform(int mode, unsigned char c) {
    // Only the low two bits choose the transformation. Example in mode 3: 0xE9 folds to 'e', which
    // upper then turns into 'E'.
    switch (mode & 3) {
        case 1:
            return gTables.upper[c];
        case 2:
            return gTables.fold[c];
        case 3:
            return gTables.upper[gTables.fold[c]];
        default:
            return c;
    }
}

}  // namespace

const unsigned char* const gUpperTable = gTables.upper;
const unsigned char* const gLowerTable = gTables.lower;
const unsigned char* const gFoldTable = gTables.fold;
const unsigned char* const gClassTable = gTables.klass;

// A null dest or a nonpositive capacity writes nothing; a bad mode or a null source leaves dest
// empty. Example with mode 7, capacity 16 and the source bytes L ' 0xE9 t 0xE9 !: the quote and
// '!' are separators and are dropped, the rest become "LETE", and 4 is returned.
int NormalizeText(int mode, char* dest, int capacity, const char* source, int count) {
    if (dest == nullptr || capacity <= 0)
        return 0;
    if (mode < 0 || mode > 7 || source == nullptr) {
        dest[0] = '\0';
        return 0;
    }
    bool dropSeparators = mode >= 4;
    // In modes 4-7 the loop may fill all capacity bytes; the clamp below then gives the last slot
    // to the terminator, so the result still holds at most capacity - 1 bytes.
    int limit = dropSeparators ? capacity : capacity - 1;
    int written = 0;
    // Stops after count bytes (no limit when count is negative), at the source's terminator, or
    // when the limit is reached.
    for (int i = 0; (count < 0 || i < count) && source[i] != '\0' && written < limit; ++i) {
        unsigned char c = static_cast<unsigned char>(source[i]);
        if (dropSeparators && (gTables.klass[c] & kClassSeparator))
            continue;
        dest[written++] = static_cast<char>(Transform(mode, c));
    }
    if (written > capacity - 1)
        written = capacity - 1;
    dest[written] = '\0';
    return written;
}

// Source bytes are classified one by one, and invalid ones become markers; markers at either end
// are dropped and inner runs turn into one '_'. Example in identifier mode, "a-b  c": '-' and both
// spaces are separators not in "!#$@_", so the result is "a_b_c".
int MakeValidName(char* dest, int capacity, const char* source, int sourceLength, bool fileNameMode) {
    if (dest == nullptr || capacity <= 0)
        return 0;
    if (source == nullptr)
        source = "";
    if (sourceLength < 0)
        sourceLength = static_cast<int>(strlen(source));

    // The normalised bytes only classify; the kept bytes are the source's own.
    char normal[257];
    // At most 256 bytes are considered; mode 3 drops nothing, so normal[i] lines up with
    // source[i].
    int n = NormalizeText(3, normal, sizeof normal, source, sourceLength < 256 ? sourceLength : 256);

    char bytes[257] = {};
    bool marker[257] = {};
    for (int i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(normal[i]);
        bytes[i] = source[i];
        bool invalid;
        // A file name rejects control bytes, '"' and the listed punctuation, '.' included. An
        // identifier rejects every separator except !, #, $, @ and _.
        if (fileNameMode)
            invalid = c < 32 || c == '"' || strchr("*./:<>?\\|=", c) != nullptr;
        else
            invalid = (gTables.klass[c] & kClassSeparator) != 0 && strchr("!#$@_", c) == nullptr;
        if (invalid) {
            // In file-name mode an invalid first byte becomes '_' at once instead of a marker, so
            // it is never trimmed away; for example "?x.txt" gives "_x_txt".
            if (fileNameMode && i == 0)
                bytes[i] = '_';
            else
                marker[i] = true;
        }
    }
    if (fileNameMode) {
        // Trailing spaces are dropped from file names; a space is never a marker in that mode,
        // since 32 is not below 32 and is not in the list.
        while (n > 0 && !marker[n - 1] && bytes[n - 1] == ' ')
            --n;
    }
    // An empty source, or one trimmed down to nothing, becomes the single name "_".
    if (n == 0) {
        bytes[0] = '_';
        marker[0] = false;
        n = 1;
    }
    // An identifier may not start with a digit; the digit itself is replaced, so "9lives" becomes
    // "_lives".
    if (!fileNameMode && !marker[0] && bytes[0] >= '0' && bytes[0] <= '9')
        bytes[0] = '_';

    // Markers at either end go; inside, a run of markers becomes one '_'.
    int first = 0, last = n;
    while (first < last && marker[first])
        ++first;
    while (last > first && marker[last - 1])
        --last;
    char result[257];
    int length = 0;
    // A marker adds '_' only when the result does not already end with '_', so a kept '_' followed
    // by markers also stays single.
    for (int i = first; i < last; ++i) {
        if (!marker[i])
            result[length++] = bytes[i];
        else if (length == 0 || result[length - 1] != '_')
            result[length++] = '_';
    }
    // A name made only of invalid bytes is still a name.
    if (length == 0)
        result[length++] = '_';
    result[length] = '\0';
    // The full result is built first and then cut to capacity - 1 bytes.
    if (length > capacity - 1)
        length = capacity - 1;
    memcpy(dest, result, static_cast<size_t>(length));
    dest[length] = '\0';
    return length;
}
