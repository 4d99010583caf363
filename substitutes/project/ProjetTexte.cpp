/*
 * Reads the project component's texts. Statements cuts a batch text into trimmed statements, which
 * QuotedArgument and StartsWithWord then inspect one at a time. LitProjet walks a project file
 * line by line, once its first line is the header "ZRP 1". Trim serves both readers. The
 * five-argument LitProjet does all the reading, and the three-argument one calls it with line
 * vectors it then discards.
 */
#include "ProjetTexte.h"

#include <string.h>

#ifndef _WIN32
#include <strings.h>
#define _strnicmp strncasecmp
#endif

namespace projet {

std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    // The length runs from the first to the last kept character: "  ab \n" gives first 2 and last
    // 3, so substr(2, 2) is "ab".
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string QuotedArgument(const std::string& statement) {
    size_t open = statement.find('\'');
    if (open == std::string::npos)
        return "";
    std::string text;
    // A doubled quote adds one quote and skips the second, so X('it''s') yields it's; the first
    // lone quote ends the text.
    for (size_t i = open + 1; i < statement.size(); ++i) {
        if (statement[i] != '\'')
            text += statement[i];
        else if (i + 1 < statement.size() && statement[i + 1] == '\'')
            text += statement[++i];
        else
            return text;
    }
    return "";
}

std::vector<std::string> Statements(const std::string& text) {
    std::vector<std::string> statements;
    std::string current;
    bool quoted = false;
    // The pass one past the end reads a '\n', which flushes a last statement that has no line end.
    for (size_t i = 0; i <= text.size(); ++i) {
        char c = i < text.size() ? text[i] : '\n';
        if (c == '\'')
            quoted = !quoted;  // A doubled quote toggles twice.
        if (c == '\r' || c == '\n' || (c == ';' && !quoted)) {
            std::string statement = Trim(current);
            if (!statement.empty())
                statements.push_back(statement);
            current.clear();
            // An unclosed quote ends with its line, so it cannot hide the ';' of the next line.
            quoted = false;
        } else {
            current += c;
        }
    }
    return statements;
}

bool StartsWithWord(const std::string& statement, const char* word) {
    size_t length = strlen(word);
    // A statement shorter than word fails _strnicmp at its NUL, so statement[length] is read only
    // within the size; "#SCRIPTX" fails for "#SCRIPT" while "#script(" passes.
    return _strnicmp(statement.c_str(), word, length) == 0 &&
           (statement.size() == length || statement[length] == '(' || statement[length] == ' ');
}

bool LitProjet(const std::string& content, std::string& name, std::vector<std::string>& elements) {
    std::vector<int> elementLines;
    std::vector<LigneProjet> unknown;
    return LitProjet(content, name, elements, elementLines, unknown);
}

bool LitProjet(const std::string& content,
               std::string& name,
               std::vector<std::string>& elements,
               std::vector<int>& elementLines,
               std::vector<LigneProjet>& unknown) {
    name.clear();
    elements.clear();
    elementLines.clear();
    unknown.clear();
    bool header = false;
    int line = 0;
    for (size_t start = 0; start < content.size();) {
        size_t end = content.find('\n', start);
        std::string text = Trim(content.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? content.size() : end + 1;
        ++line;
        if (!header) {
            // Only an exact first line, after trimming, passes; a blank first line fails the whole
            // file.
            header = text == "ZRP 1";
            if (!header)
                break;
        } else if (text.compare(0, 4, "Nom=") == 0) {
            name = text.substr(4);
        } else if (text.compare(0, 8, "Element=") == 0 && text.size() > 8) {
            elements.push_back(text.substr(8));
            elementLines.push_back(line);
        } else if (!text.empty() && text[0] != ';') {
            unknown.push_back({line, text});
        }
    }
    if (!header) {
        name.clear();
        elements.clear();
        elementLines.clear();
        unknown.clear();
    }
    return header;
}

}  // namespace projet
