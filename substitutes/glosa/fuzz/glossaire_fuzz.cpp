// Any bytes as a glossary file, then as a text to translate with it. A glossary read, written and read again is
// the same; a translation keeps every byte that is not part of a word, in order, and a text without any word
// comes back unchanged.
#include <stdint.h>
#include <stdlib.h>

#include <string>

#include "Glossaire.h"

namespace {

std::string Between(const std::string& text) {
    std::string kept;
    for (char c : text)
        if (!LettreDeMot(static_cast<unsigned char>(c)))
            kept += c;
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    // The glossary, then a line "---", then the text.
    size_t split = input.find("\n---\n");
    const std::string file = input.substr(0, split);
    const std::string text = split == std::string::npos ? input : input.substr(split + 5);

    CGlossaire glossary;
    std::string problem;
    if (!glossary.Lit(file, problem)) {
        if (problem.compare(0, 6, "ligne ") != 0)
            abort();
        return 0;
    }
    CGlossaire again;
    if (!again.Lit(glossary.Texte(), problem) || again.Texte() != glossary.Texte() ||
        again.Taille() != glossary.Taille())
        abort();

    const std::string translated = glossary.Traduit(text);
    // What lies between words is kept in order; translations add their own blanks and signs between those.
    const std::string before = Between(text), after = Between(translated);
    size_t at = 0;
    for (char c : before) {
        at = after.find(c, at);
        if (at == std::string::npos)
            abort();
        ++at;
    }
    if (before == text && translated != text)
        abort();
    return 0;
}
