// A glossary of one language pair, as the translation stand-ins read it: a text file of lines "mot=traduction"
// (Windows-1252), "#" starting a comment line. Portable: no Windows call.
#pragma once

#include <map>
#include <string>

class CGlossaire {
  public:
    // Reads a glossary; false with the line and what is wrong there. Entries read before a bad line are kept.
    bool Lit(const std::string& text, std::string& problem);
    // The glossary as a file: one "mot=traduction" line per entry, CR LF, in the order of the words.
    std::string Texte() const;
    // Word by word: each word found (case ignored) is replaced by its translation, with a capital first letter
    // when the word had one; other words and everything between words stay as they are.
    std::string Traduit(const std::string& text) const;
    size_t Taille() const { return m_entries.size(); }
    // The translation of one word, or null.
    const std::string* Cherche(const std::string& word) const;

  private:
    std::map<std::string, std::string> m_entries;  // Keys in lower case.
};

// Letters of a word: ASCII letters and digits and the accented letters of Windows-1252 (an apostrophe ends a word:
// "l'école" is two).
bool LettreDeMot(unsigned char c);
// Lower and upper case in Windows-1252 (accented letters included).
unsigned char Minuscule(unsigned char c);
unsigned char Majuscule(unsigned char c);
