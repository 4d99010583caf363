/*
 * Finds options, switches and positional words in a command line and blanks each recognised part
 * in a working copy, so Reste shows what no call took. Offsets found in m_original are applied to
 * m_working, which keeps its length because blanking only overwrites bytes. FindName locates a
 * prefixed name, and ValueEnd and WordEnd find where a value or word stops; FindName, WordEnd and
 * DonneArgument step by CharLength, so a trail byte is not read as a quote, blank or prefix.
 */
#include "LigneCommande.h"

#include <string.h>

#include "Mbcs.h"
#include "Normalize.h"
#include "TextUtils.h"

namespace {

bool IsPrefix(char c) {
    return c == '/' || c == '-';
}

bool IsValueSeparator(char c) {
    return c == '=' || c == ':';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A name ends where a byte that is neither a letter nor a digit follows.
bool EndsName(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    // The terminator also ends a name, so an option at the very end of the line still matches.
    return u == 0 || (gClassTable[u] & kClassSeparator) != 0;
}

// Length of the name as written at text, or -1 when it is not name. A "." in name marks where an abbreviation
// may stop: the part before it is required, each later byte may follow in order.
int MatchName(const char* text, const char* name) {
    const char* dot = strchr(name, '.');
    size_t required = dot ? static_cast<size_t>(dot - name) : strlen(name);
    // The required part is compared byte for byte by strncmp, so matching is case-sensitive, and a
    // name that starts with "." never matches.
    if (required == 0 || strncmp(text, name, required) != 0)
        return -1;
    int length = static_cast<int>(required);
    if (dot) {
        for (const char* optional = dot + 1; *optional && text[length] == *optional; ++optional)
            ++length;
    }
    // With name "AB.CD", text "ABC " gives 3 and "AB " gives 2, while "ABCX" gives -1 because X
    // continues the name.
    return EndsName(text[length]) ? length : -1;
}

}  // namespace

CLigneCommande::CLigneCommande(const char* commandLine) : m_original(commandLine), m_working(commandLine) {}

bool CLigneCommande::FindName(const char* name, int from, Match& match) const {
    if (name == nullptr || name[0] == '\0')
        return false;
    const char* text = m_original.Text();
    bool quoted = false;
    for (const char* p = text; *p; p += CharLength(p)) {
        if (*p == '"') {
            quoted = !quoted;
            continue;
        }
        // Only a prefix that starts a word outside quotes: a dash inside a file name is not an option.
        if (quoted || !IsPrefix(*p) || p - text < from || (p != text && !IsBlank(p[-1])))
            continue;
        int length = MatchName(p + 1, name);
        if (length >= 0) {
            // nameEnd counts the prefix byte: "/OUT=x" with name "OUT" gives start 0 and nameEnd
            // 4.
            match.start = static_cast<int>(p - text);
            match.nameEnd = match.start + 1 + length;
            return true;
        }
    }
    return false;
}

int CLigneCommande::ValueEnd(int start) {
    const char* text = m_original.Text();
    int length = m_original.Length();
    if (start < length && text[start] == '"') {
        // A quoted value runs to just past the next quote, blanks included; without a closing
        // quote the rest of the line is the value and a syntax error is recorded.
        const char* close = strchr(text + start + 1, '"');
        if (close == nullptr) {
            m_syntaxError = true;
            return length;
        }
        return static_cast<int>(close - text) + 1;
    }
    int end = start;
    while (end < length && !IsBlank(text[end]))
        end += CharLength(text + end);
    return end;
}

int CLigneCommande::WordEnd(int start) {
    const char* text = m_original.Text();
    int length = m_original.Length();
    bool quoted = false;
    int end = start;
    // A quote inside the word toggles quoting, so blanks between quotes stay in the word; a quote
    // still open at the end is a syntax error.
    while (end < length && (quoted || !IsBlank(text[end]))) {
        if (text[end] == '"')
            quoted = !quoted;
        end += CharLength(text + end);
    }
    if (quoted)
        m_syntaxError = true;
    return end;
}

void CLigneCommande::Blank(int start, int end) {
    char* working = const_cast<char*>(m_working.Text());
    int length = m_working.Length();
    // Bytes become spaces and are never removed, so the working copy keeps its length; the range
    // is clamped to that length.
    for (int i = start; i < end && i < length; ++i)
        working[i] = ' ';
}

namespace {

// Narrows the value text[start, end) to what lies inside its surrounding quotes.
void Unquote(const char* text, int& start, int& end) {
    // Only an opening quote starts removal, so "abc without its closing quote still yields abc.
    if (end > start && text[start] == '"') {
        ++start;
        if (end > start && text[end - 1] == '"')
            --end;
    }
}

// Copies the value text[start, end) without its surrounding quotes.
void CopyValue(const char* text, int start, int end, char* buffer, int size) {
    Unquote(text, start, end);
    CopyBounded(buffer, size, text + start, end - start);
}

// Copies the word text[start, end) with every quote that opens or closes a quoted part of it left out.
void CopyWithoutQuotes(const char* text, int start, int end, char* buffer, int size) {
    CXString word;
    for (int i = start; i < end; ++i)
        if (text[i] != '"')
            word.Append(text + i, 1);
    CopyBounded(buffer, size, word.Text());
}

}  // namespace

int CLigneCommande::DonneValeur(const char* name, char* buffer, int size, const char* defaultValue) {
    const char* text = m_original.Text();
    Match match;
    // An occurrence not followed by '=' or ':' is passed over and the search resumes after its
    // name, so "/O /O=x" yields x.
    for (int from = 0; FindName(name, from, match); from = match.nameEnd) {
        if (!IsValueSeparator(text[match.nameEnd]))
            continue;
        int valueStart = match.nameEnd + 1;
        int valueEnd = ValueEnd(valueStart);
        CopyValue(text, valueStart, valueEnd, buffer, size);
        Blank(match.start, valueEnd);
        return 1;
    }
    CopyBounded(buffer, size, defaultValue);
    return 0;
}

int CLigneCommande::DonneValeur(const char* name, CXString& value) {
    const char* text = m_original.Text();
    Match match;
    for (int from = 0; FindName(name, from, match); from = match.nameEnd) {
        if (!IsValueSeparator(text[match.nameEnd]))
            continue;
        int valueStart = match.nameEnd + 1;
        int valueEnd = ValueEnd(valueStart);
        int start = valueStart, end = valueEnd;
        Unquote(text, start, end);
        value.AssignN(text + start, end - start);
        Blank(match.start, valueEnd);
        return 1;
    }
    value.Empty();
    return 0;
}

int CLigneCommande::DonneInterrupteur(const char* name) {
    Match match;
    // Only the first occurrence of the switch is examined.
    if (!FindName(name, 0, match))
        return 0;
    char next = m_original.Text()[match.nameEnd];
    if (next == '\0' || IsBlank(next)) {
        Blank(match.start, match.nameEnd);
        return 1;
    }
    if (next == '+') {
        Blank(match.start, match.nameEnd + 1);
        return 1;
    }
    if (next == '-') {
        Blank(match.start, match.nameEnd + 1);
        return -1;
    }
    // With '=' or ':' after it the switch counts as given but is not blanked, which leaves the
    // value for DonneValeur.
    if (IsValueSeparator(next))
        return 1;
    m_syntaxError = true;
    return 0;
}

int CLigneCommande::DonneArgument(int n, char* buffer, int size, const char* defaultValue) {
    const char* text = m_original.Text();
    int length = m_original.Length();
    int count = 0;
    int i = 0;
    // Options and their values are skipped, not counted; words count from 1, so an n of 0 or less
    // never matches and the default is copied.
    while (i < length) {
        if (IsBlank(text[i])) {
            ++i;
            continue;
        }
        int start = i;
        if (IsPrefix(text[i])) {
            // An option, with its value when it has one.
            while (i < length && !IsBlank(text[i]) && !IsValueSeparator(text[i]))
                i += CharLength(text + i);
            // The value ends where ValueEnd decides, so in /O="a b" c the quoted value is skipped
            // whole and c is the first word.
            if (i < length && IsValueSeparator(text[i]))
                i = ValueEnd(i + 1);
            continue;
        }
        int end = WordEnd(start);
        if (++count == n) {
            CopyWithoutQuotes(text, start, end, buffer, size);
            Blank(start, end);
            return 1;
        }
        i = end;
    }
    CopyBounded(buffer, size, defaultValue);
    return 0;
}

bool TraceLancementDemande(const char* commandLine) {
    // The comparison is exact and case-sensitive, so "/tracelancement" or any extra text does not
    // ask for tracing.
    return commandLine != nullptr && strcmp(commandLine, "/TRACELANCEMENT") == 0;
}
