// Values written into script texts, by the shell and by the components alike.
#pragma once

#include <string>

// The text as a literal of a script: between two quote characters, each quote character inside it doubled so
// that it belongs to the text rather than ending it. Double quotes for the environment's language, single quotes
// for the statements of a batch script. Everything else, backslashes included, stands for itself; null is empty.
inline std::string LitteralScript(const char* text, char quote = '"') {
    std::string literal(1, quote);
    for (const char* c = text ? text : ""; *c; ++c) {
        literal += *c;
        if (*c == quote)
            literal += quote;
    }
    literal += quote;
    return literal;
}

inline std::string LitteralScript(const std::string& text, char quote = '"') {
    return LitteralScript(text.c_str(), quote);
}
