/*
 * Turns a defaults text into the user's own by cutting it into lines, rewriting each line with
 * ReplaceInLine and joining the lines again with CR LF. The name goes in bare on key lines outside
 * quotes and escaped everywhere else, so quoted data stays valid .reg text.
 */
#include "DefautsTexte.h"

#include <string.h>

namespace {

// The name as quoted data of a .reg file spells it: backslash and quote escaped.
std::string QuotedDataName(const char* user) {
    // Example: the name a"b becomes a\"b and a\b becomes a\\b; every other character passes
    // unchanged.
    std::string escaped;
    for (const char* c = user; *c; ++c) {
        if (*c == '\\' || *c == '"')
            escaped += '\\';
        escaped += *c;
    }
    return escaped;
}

// One line with every "XX" replaced: as it is in a key path, escaped inside quoted data.
std::string ReplaceInLine(const std::string& line, const char* user, const std::string& quoted) {
    size_t first = line.find_first_not_of(" \t");
    bool keyLine = first != std::string::npos && line[first] == '[';
    std::string result;
    bool inQuotes = false;
    for (size_t i = 0; i < line.size();) {
        if (line.compare(i, 2, "XX") == 0) {
            result += keyLine && !inQuotes ? std::string(user) : quoted;
            i += 2;
            continue;
        }
        char c = line[i];
        // An escaped pair inside quotes is copied whole, so \" does not end the quoted run and a
        // backslash is never taken as part of XX.
        if (inQuotes && c == '\\' && i + 1 < line.size()) {
            result += line.substr(i, 2);
            i += 2;
            continue;
        }
        if (c == '"')
            inQuotes = !inQuotes;
        result += c;
        ++i;
    }
    return result;
}

}  // namespace

bool NomPossibleDansCle(const char* user) {
    return strpbrk(user, "\r\n]") == nullptr;
}

std::string DefautsAvecNomUtilisateur(const std::string& content, const char* user) {
    bool replace = strcmp(user, "XX") != 0;
    std::string quoted = QuotedDataName(user);
    std::string copy;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find_first_of("\r\n", start);
        std::string line = content.substr(start, end == std::string::npos ? std::string::npos : end - start);
        copy += (replace ? ReplaceInLine(line, user, quoted) : line) + "\r\n";
        if (end == std::string::npos)
            break;
        // CR LF counts as one break and a lone CR or LF as one each, so "a\n\nb" gives three
        // lines; a final break adds no empty line.
        start = end + (content.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return copy;
}
