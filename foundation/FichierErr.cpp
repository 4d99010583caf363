/*
 * Parses the bytes of an ini-style .err text held in memory and builds the .err path from a module
 * name. NextLine and Trim cut the text into blank-trimmed lines; ReadSection collects the
 * key/value pairs of one section, and Find searches them by name ignoring ASCII case.
 * LitSectionErr reads the MSGn lines and ACTIONn values of one error's section, and AddActions
 * splits each ACTION value with Items into help or launch entries.
 */
#include "FichierErr.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <utility>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char Lower(char c) {
    // Only A-Z are lowered, so SameName ignores case for ASCII letters alone; lengths must also be
    // equal, so "MSG1" never matches "MSG10".
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(const char* a, size_t aLength, const char* b) {
    size_t bLength = strlen(b);
    if (aLength != bLength)
        return false;
    for (size_t i = 0; i < aLength; ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

// [begin, end) without the blanks around it.
void Trim(const char*& begin, const char*& end) {
    while (begin < end && IsBlank(*begin))
        ++begin;
    while (end > begin && IsBlank(end[-1]))
        --end;
}

// The next line of the text from `position` (a NUL ends the text, as it ends a file read as text).
bool NextLine(const char* data, size_t size, size_t& position, const char*& begin, const char*& end) {
    if (position >= size || data[position] == '\0')
        return false;
    begin = data + position;
    while (position < size && data[position] != '\r' && data[position] != '\n' && data[position] != '\0')
        ++position;
    end = data + position;
    // CR LF, a lone LF or a lone CR each end a line, so "a\r\nb" gives "a" then "b"; an empty line
    // still returns true, with begin equal to end.
    if (position < size && data[position] == '\r')
        ++position;
    if (position < size && data[position] == '\n')
        ++position;
    return true;
}

// The items of a comma-separated value, each trimmed.
std::vector<std::string> Items(const char* value) {
    std::vector<std::string> items;
    const char* start = value;
    for (;;) {
        const char* comma = strchr(start, ',');
        // The last item runs to the terminator; an empty value still gives one empty item, so
        // items[0] always exists, and "x," gives "x" and "".
        const char* stop = comma ? comma : start + strlen(start);
        const char* begin = start;
        const char* end = stop;
        Trim(begin, end);
        items.emplace_back(begin, end);
        if (!comma)
            break;
        start = comma + 1;
    }
    return items;
}

// The entries of one ACTION value; unknown action names and empty keywords, labels or commands give none.
void AddActions(const char* value, std::vector<XErrAction>& actions) {
    std::vector<std::string> items = Items(value);
    const std::string& name = items[0];
    if (SameName(name.c_str(), name.size(), "AIDE")) {
        if (items.size() < 2)
            return;
        // The first keyword alone fixes the number: a leading quote on it gives 28800 to every
        // entry of this value, otherwise all get 28392.
        unsigned number = (!items[1].empty() && items[1][0] == '"') ? 28800u : 28392u;
        for (size_t i = 1; i < items.size(); ++i) {
            std::string keyword = items[i];
            std::string lookup = keyword;
            // Each quote is stripped on its own side, so both "Print" and "Print look up Print
            // while the insert keeps the keyword as written; a lone quote leaves nothing and is
            // skipped.
            if (lookup.size() >= 1 && lookup.front() == '"')
                lookup.erase(0, 1);
            if (!lookup.empty() && lookup.back() == '"')
                lookup.pop_back();
            if (lookup.empty())
                continue;
            XErrAction action{ERR_ACTION_AIDE, number, CXString(keyword.c_str()), CXString(lookup.c_str())};
            actions.push_back(action);
        }
    } else if (SameName(name.c_str(), name.size(), "LANCE")) {
        // Only the second and third items are used as label and command; later items are dropped,
        // so a comma ends the command.
        if (items.size() < 3 || items[1].empty() || items[2].empty())
            return;
        XErrAction action{ERR_ACTION_LANCE, 28393u, CXString(items[1].c_str()), CXString(items[2].c_str())};
        actions.push_back(action);
    }
}

}  // namespace

namespace {

typedef std::vector<std::pair<std::string, std::string>> Keys;

// The keys of the first section named `section`, in file order, each value trimmed and cut. False when there is
// no such section.
bool ReadSection(const char* data, size_t size, const char* section, Keys& keys) {
    keys.clear();
    if (!data)
        return false;
    size_t position = 0;
    const char* begin = nullptr;
    const char* end = nullptr;
    bool inSection = false;
    while (NextLine(data, size, position, begin, end)) {
        Trim(begin, end);
        if (begin < end && *begin == '[') {
            // A header after the wanted section ends it, so only the first section of that name is
            // read.
            if (inSection)
                return true;
            // A header without ']' names the rest of its line: "[12" is section 12.
            const char* close = static_cast<const char*>(memchr(begin, ']', static_cast<size_t>(end - begin)));
            const char* nameBegin = begin + 1;
            const char* nameEnd = close ? close : end;
            Trim(nameBegin, nameEnd);
            inSection = SameName(nameBegin, static_cast<size_t>(nameEnd - nameBegin), section);
            continue;
        }
        // Lines before a matching header, empty lines, lines starting with ';' and lines without
        // '=' hold no key.
        if (!inSection || begin == end || *begin == ';')
            continue;
        const char* equals = static_cast<const char*>(memchr(begin, '=', static_cast<size_t>(end - begin)));
        if (!equals)
            continue;
        const char* nameBegin = begin;
        const char* nameEnd = equals;
        Trim(nameBegin, nameEnd);
        const char* valueBegin = equals + 1;
        const char* valueEnd = end;
        Trim(valueBegin, valueEnd);
        // A value wholly in matching quotes loses them, as an ini read does.
        if (valueEnd - valueBegin >= 2 && (*valueBegin == '"' || *valueBegin == '\'') && valueEnd[-1] == *valueBegin) {
            // Both ends must carry the same quote: "abc" becomes abc, while "abc' is kept whole.
            ++valueBegin;
            --valueEnd;
        }
        size_t length = static_cast<size_t>(valueEnd - valueBegin);
        // The cut counts bytes after the quotes are gone: a 300-byte value keeps its first 255.
        if (length > ERR_VALEUR_MAX)
            length = ERR_VALEUR_MAX;
        keys.emplace_back(std::string(nameBegin, nameEnd), std::string(valueBegin, length));
    }
    return inSection;
}

// The value of the first key named `key` (ignoring case); null when there is none.
const std::string* Find(const Keys& keys, const char* key) {
    for (const auto& entry : keys)
        if (SameName(entry.first.c_str(), entry.first.size(), key))
            return &entry.second;
    return nullptr;
}

}  // namespace

int LitValeurIni(const char* data, size_t size, const char* section, const char* key, CXString& out) {
    out.Empty();
    Keys keys;
    if (!ReadSection(data, size, section, keys))
        return 0;
    const std::string* value = Find(keys, key);
    if (!value)
        return 0;
    out.Assign(value->c_str());
    return 1;
}

int LitSectionErr(const char* data, size_t size, unsigned identifier, XErrSection& out) {
    out.lines.clear();
    out.actions.clear();
    char section[16];
    // The identifier is written in decimal, so error 4012 reads section [4012].
    snprintf(section, sizeof section, "%u", identifier);
    Keys keys;
    if (!ReadSection(data, size, section, keys))
        return 0;
    char key[32];
    // Numbering stops at the first missing or empty MSGn: MSG1, MSG2 and MSG4 give two lines.
    for (int n = 1;; ++n) {
        snprintf(key, sizeof key, "MSG%d", n);
        const std::string* value = Find(keys, key);
        if (!value || value->empty())
            break;
        out.lines.emplace_back(value->c_str());
    }
    for (int n = 1;; ++n) {
        snprintf(key, sizeof key, "ACTION%d", n);
        const std::string* value = Find(keys, key);
        if (!value || value->empty())
            break;
        AddActions(value->c_str(), out.actions);
    }
    // A section that exists returns 1 even when it holds no MSG or ACTION key.
    return 1;
}

CXString CheminFichierErr(const char* folder, const char* moduleName) {
    CXString path;
    if (!moduleName || !*moduleName)
        return path;
    // The file name part only: the module name may come with a folder.
    const char* name = moduleName;
    // The name starts after the last backslash, slash or colon, so "C:\App\Mod.dll" gives
    // "Mod.dll"; a module name ending in one of them gives an empty path.
    for (const char* c = moduleName; *c; ++c)
        if (*c == '\\' || *c == '/' || *c == ':')
            name = c + 1;
    if (!*name)
        return path;
    const char* dot = strrchr(name, '.');
    // The stem ends at the last dot: "Mod.v2.dll" becomes "Mod.v2.ERR", and a name without a dot
    // is kept whole.
    int stem = dot ? static_cast<int>(dot - name) : static_cast<int>(strlen(name));
    if (folder && *folder) {
        path.Assign(folder);
        // A backslash joins folder and name unless the folder already ends in a backslash or
        // slash; with no folder the path is the file name alone.
        char last = folder[strlen(folder) - 1];
        if (last != '\\' && last != '/')
            path.Append("\\");
    }
    path.Append(name, stem);
    path.Append(".ERR");
    return path;
}
