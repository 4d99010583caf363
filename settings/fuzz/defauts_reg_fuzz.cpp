// A defaults file (".reg") as a user may edit it, made the user's by the replacement of "XX". The input's first
// line is the user name, the rest the file.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "DefautsTexte.h"

namespace {

// The lines of a text ended by "\r\n", "\r" or "\n".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(line);
            line.clear();
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += text[i];
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

bool KeyLine(const std::string& line) {
    size_t first = line.find_first_not_of(" \t");
    return first != std::string::npos && line[first] == '[';
}

// Whether a quoted text is still open at the end of the line (a backslash escapes inside quotes only), and
// whether an "XX" stands outside quotes.
bool OpenAtEnd(const std::string& line, bool* outsideXX) {
    bool inQuotes = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (!inQuotes && outsideXX && line.compare(i, 2, "XX") == 0)
            *outsideXX = true;
        if (inQuotes && line[i] == '\\' && i + 1 < line.size())
            ++i;
        else if (line[i] == '"')
            inQuotes = !inQuotes;
    }
    return inQuotes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t newline = input.find('\n');
    std::string user = newline == std::string::npos ? input : input.substr(0, newline);
    std::string content = newline == std::string::npos ? std::string() : input.substr(newline + 1);
    user = user.c_str();  // A name ends at its first NUL.
    if (user.empty())
        user = "(empty)";
    if (!NomPossibleDansCle(user.c_str())) {
        if (user.find_first_of("\r\n]") == std::string::npos)
            abort();
        return 0;  // Refused before any file is written.
    }

    std::string copy = DefautsAvecNomUtilisateur(content, user.c_str());
    // Every line ends with CR LF, and there is one line out for each line in.
    std::vector<std::string> in = Lines(content), out = Lines(copy);
    if (out.size() != in.size())
        abort();
    size_t crlf = 0;
    for (size_t i = 0; i < copy.size(); ++i) {
        if (copy[i] == '\n' && (i == 0 || copy[i - 1] != '\r'))
            abort();
        if (copy[i] == '\r' && (i + 1 == copy.size() || copy[i + 1] != '\n'))
            abort();
        crlf += copy[i] == '\n';
    }
    if (crlf != in.size())
        abort();

    size_t xx = 0;
    for (size_t at = content.find("XX"); at != std::string::npos; at = content.find("XX", at + 2))
        ++xx;
    // Bound: each "XX" grows by at most the escaped name, each line by its CR LF.
    if (copy.size() > content.size() + in.size() * 2 + xx * 2 * user.size())
        abort();

    for (size_t i = 0; i < in.size(); ++i) {
        // The user's name never leaves a quoted text open or closes one in data: the quoting of the line holds.
        bool outside = false;
        bool openIn = OpenAtEnd(in[i], &outside);
        if (!KeyLine(in[i]) && !outside && OpenAtEnd(out[i], nullptr) != openIn)
            abort();
        // A key line keeps its name whole: the user's name as it is, never escaped.
        if (KeyLine(in[i]) && in[i].find('"') == std::string::npos) {
            std::string expected;
            for (size_t at = 0; at < in[i].size();) {
                if (in[i].compare(at, 2, "XX") == 0 && user != "XX") {
                    expected += user;
                    at += 2;
                } else {
                    expected += in[i][at++];
                }
            }
            if (out[i] != expected)
                abort();
        }
    }

    // The name "XX" leaves every line as it is: the copy of a copy is the same.
    std::string same = DefautsAvecNomUtilisateur(content, "XX");
    if (DefautsAvecNomUtilisateur(same, "XX") != same || Lines(same) != in)
        abort();
    return 0;
}
