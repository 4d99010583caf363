// A project file (".ZRP") or a batch script as any file may hold them, read by the project component's own
// readers: the statements split again give the same, the project written and read again gives the same.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "ProjetTexte.h"

namespace {

void CheckStatements(const std::string& text) {
    std::vector<std::string> statements = projet::Statements(text);
    size_t total = 0;
    std::string joined;
    for (const std::string& statement : statements) {
        total += statement.size();
        // Trimmed, never empty, on one line, and no ';' outside quotes: it is one statement.
        if (statement.empty() || projet::Trim(statement) != statement ||
            statement.find_first_of("\r\n") != std::string::npos)
            abort();
        bool quoted = false;
        for (char c : statement) {
            if (c == '\'')
                quoted = !quoted;
            else if (c == ';' && !quoted)
                abort();
        }
        if (projet::QuotedArgument(statement).size() > statement.size())
            abort();
        projet::StartsWithWord(statement, "#SCRIPT");
        joined += statement + "\r\n";
    }
    if (total > text.size())
        abort();
    if (projet::Statements(joined) != statements)
        abort();
}

void CheckProject(const std::string& text) {
    std::string name;
    std::vector<std::string> elements;
    if (!projet::LitProjet(text, name, elements)) {
        if (!name.empty() || !elements.empty())
            abort();
        return;
    }
    size_t lines = 1;
    for (char c : text)
        lines += c == '\n';
    if (elements.size() + 1 > lines)
        abort();
    // Each element and each unknown line has its own line, after the header, in file order.
    std::string nameWithLines;
    std::vector<std::string> elementsWithLines;
    std::vector<int> elementLines;
    std::vector<projet::LigneProjet> unknown;
    if (!projet::LitProjet(text, nameWithLines, elementsWithLines, elementLines, unknown) ||
        elementsWithLines != elements || nameWithLines != name || elementLines.size() != elements.size())
        abort();
    for (size_t i = 0; i < elementLines.size(); ++i)
        if (elementLines[i] < 2 || static_cast<size_t>(elementLines[i]) > lines ||
            (i > 0 && elementLines[i] <= elementLines[i - 1]))
            abort();
    for (const projet::LigneProjet& line : unknown)
        if (line.line < 2 || static_cast<size_t>(line.line) > lines || line.text.empty() || line.text[0] == ';')
            abort();
    if (elements.size() + unknown.size() + 1 > lines)
        abort();
    std::string written = "ZRP 1\r\n";
    if (!name.empty())
        written += "Nom=" + name + "\r\n";
    for (const std::string& element : elements)
        written += "Element=" + element + "\r\n";
    std::string nameAgain;
    std::vector<std::string> elementsAgain;
    if (!projet::LitProjet(written, nameAgain, elementsAgain) || nameAgain != name || elementsAgain != elements)
        abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    CheckStatements(text);
    CheckProject(text);
    return 0;
}
