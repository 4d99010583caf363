/*
 * Reads the glossary format line by line into a map keyed by the lower-cased word, writes it back
 * out, and translates text by cutting it into runs of word bytes and looking up each run. Reading,
 * lookup and translation all use the same word-letter and case functions, so keys and looked-up
 * words are folded the same way.
 */
#include "Glossaire.h"

namespace {

std::string EnMinuscules(const std::string& text) {
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(Minuscule(static_cast<unsigned char>(c)));
    return lower;
}

bool EstMot(const std::string& text) {
    if (text.empty())
        return false;
    for (char c : text)
        if (!LettreDeMot(static_cast<unsigned char>(c)))
            return false;
    return true;
}

}  // namespace

bool LettreDeMot(unsigned char c) {
    // Bytes 0xD7 and 0xF7 are excluded from the high range, and the bytes from 0x80 to 0xBF that
    // are not listed separate words, as blanks and punctuation do.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7) || c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C ||
           c == 0x9E || c == 0x9F;
}

unsigned char Minuscule(unsigned char c) {
    // Upper-case bytes sit 0x20 below their lower-case ones: 0x41 becomes 0x61 and 0xC9 becomes
    // 0xE9. 0xDF lies outside the range and stays as it is.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<unsigned char>(c + 0x20);
    switch (c) {
        case 0x8A:
            return 0x9A;
        case 0x8C:
            return 0x9C;
        case 0x8E:
            return 0x9E;
        case 0x9F:
            return 0xFF;
        default:
            return c;
    }
}

unsigned char Majuscule(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<unsigned char>(c - 0x20);
    switch (c) {
        case 0x9A:
            return 0x8A;
        case 0x9C:
            return 0x8C;
        case 0x9E:
            return 0x8E;
        case 0xFF:
            return 0x9F;
        default:
            return c;
    }
}

bool CGlossaire::Lit(const std::string& text, std::string& problem) {
    // Clearing first makes a second read replace the glossary instead of adding to it.
    m_entries.clear();
    int number = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        size_t equals = line.find('=');
        // Only the first '=' splits the line, so a translation may itself contain '='. For
        // example, "  Chat = le chat  " gives the key "chat" with the translation "le chat".
        std::string word = equals == std::string::npos ? line : line.substr(0, equals);
        while (!word.empty() && (word.back() == ' ' || word.back() == '\t'))
            word.pop_back();
        word.erase(0, word.find_first_not_of(" \t"));
        std::string translation = equals == std::string::npos ? "" : line.substr(equals + 1);
        translation.erase(0, translation.find_first_not_of(" \t"));
        while (!translation.empty() && (translation.back() == ' ' || translation.back() == '\t'))
            translation.pop_back();
        if (equals == std::string::npos || !EstMot(word) || translation.empty() ||
            translation.find('\0') != std::string::npos) {
            problem = "ligne " + std::to_string(number) + " : mot=traduction attendu";
            return false;
        }
        // A word that is already present is overwritten, so the last line for a word wins.
        m_entries[EnMinuscules(word)] = translation;
    }
    return true;
}

std::string CGlossaire::Texte() const {
    std::string text;
    for (const auto& entry : m_entries)
        text += entry.first + "=" + entry.second + "\r\n";
    return text;
}

const std::string* CGlossaire::Cherche(const std::string& word) const {
    auto found = m_entries.find(EnMinuscules(word));
    return found == m_entries.end() ? nullptr : &found->second;
}

std::string CGlossaire::Traduit(const std::string& text) const {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (!LettreDeMot(static_cast<unsigned char>(text[i]))) {
            result += text[i++];
            continue;
        }
        size_t end = i;
        while (end < text.size() && LettreDeMot(static_cast<unsigned char>(text[end])))
            ++end;
        std::string word = text.substr(i, end - i);
        i = end;
        const std::string* translation = Cherche(word);
        if (!translation) {
            result += word;
            continue;
        }
        std::string replaced = *translation;
        unsigned char initial = static_cast<unsigned char>(word[0]);
        // The test needs a byte that changes when lowered, so a digit never counts as a capital.
        // Only the first byte of the translation is raised: with chat=cat, both "Chat" and "CHAT"
        // give "Cat". Lit never stores an empty translation, so index 0 exists.
        if (Majuscule(initial) == initial && Minuscule(initial) != initial)
            replaced[0] = static_cast<char>(Majuscule(static_cast<unsigned char>(replaced[0])));
        result += replaced;
    }
    return result;
}
