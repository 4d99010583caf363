// A window library as any file may hold it, read by the engine's own reader; each line also goes through the
// statement tokenizer, whose tokens written back and read again must be the same.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <sstream>
#include <string>
#include <vector>

#include "Model.h"

namespace {

// The tokens as a line again, one space between each.
std::string Write(const std::vector<Token>& tokens) {
    std::string line;
    for (const Token& token : tokens) {
        switch (token.kind) {
            case Token::Text:
                line += '"';
                for (char c : token.text)
                    line += c == '"' ? std::string("\"\"") : std::string(1, c);
                line += '"';
                break;
            case Token::Properties:
                line += "..";
                break;
            case Token::End:
                return line;
            default:
                line += token.text;
                break;
        }
        line += ' ';
    }
    return line;
}

void CheckTokens(const std::string& line) {
    std::vector<Token> tokens = Tokenize(line);
    size_t textLength = 0;
    for (const Token& token : tokens)
        textLength += token.text.size();
    if (textLength > line.size())
        abort();  // Tokens hold no more text than the line.
    if (HasBadToken(tokens))
        return;
    std::vector<Token> again = Tokenize(Write(tokens));
    if (again.size() != tokens.size())
        abort();
    for (size_t i = 0; i < tokens.size(); ++i)
        if (again[i].kind != tokens[i].kind || again[i].text != tokens[i].text ||
            (tokens[i].kind == Token::Number && again[i].number != tokens[i].number))
            abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t lines = 0;
    std::istringstream split(text);
    for (std::string line; std::getline(split, line);) {
        ++lines;
        CheckTokens(line);
    }

    std::istringstream in(text);
    Library library;
    std::string error;
    if (!LoadLibraryText(in, "Quarvel.zrl", library, error)) {
        // The message names the file and a line of it.
        size_t at = error.find(", ligne ");
        if (error.compare(0, 11, "Quarvel.zrl") != 0 || at == std::string::npos)
            abort();
        long number = strtol(error.c_str() + at + 8, nullptr, 10);
        if (number < 1 || static_cast<size_t>(number) > lines)
            abort();
        return 0;
    }
    // Counts: nothing read that the lines do not hold.
    size_t definitions = library.windows.size() + library.procedures.size() + library.variables.size();
    size_t bodies = 0;
    for (const auto& window : library.windows) {
        bodies += window.second.elements.size();
        if (window.second.name.empty())
            abort();
        for (const Element& element : window.second.elements)
            if (element.name.empty() || element.kind.empty())
                abort();
    }
    for (const auto& procedure : library.procedures) {
        bodies += procedure.second.lines.size();
        if (procedure.second.name.empty())
            abort();
    }
    if (definitions + bodies > lines)
        abort();
    return 0;
}
