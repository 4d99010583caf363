// Scanner of the program's command line: options behind "/" or "-", values after "=" or ":", positional words.
#pragma once

#include "XString.h"

class CLigneCommande {
  public:
    explicit CLigneCommande(const char* commandLine);

    // Value of option `name`: copied (without quotes) into buffer and blanked in the working copy, 1; otherwise
    // the default is copied and 0 returned.
    int DonneValeur(const char* name, char* buffer, int size, const char* defaultValue);
    // The same, the value whole whatever its length (empty when the option is absent).
    int DonneValeur(const char* name, CXString& value);
    // Switch `name`: 1 when given (alone or with "+"), -1 with "-", 0 when absent or malformed.
    int DonneInterrupteur(const char* name);
    // The n-th word (from 1) that is neither an option nor an option's value, without its quotes: a word ends at
    // a blank outside quotes, so "C:\Mes Documents"\a.zrw is one word.
    int DonneArgument(int n, char* buffer, int size, const char* defaultValue);

    // An unterminated quote or an unknown character right after a switch name was met.
    bool ErreurSyntaxe() const { return m_syntaxError; }
    // The command line as given, and what is left of it once the recognised parts are blanked.
    const char* Texte() const { return m_original.Text(); }
    const char* Reste() const { return m_working.Text(); }

  private:
    struct Match {
        int start;    // The prefix.
        int nameEnd;  // One past the matched name.
    };
    // The first occurrence of name behind a prefix at or after offset from; false when there is none.
    bool FindName(const char* name, int from, Match& match) const;
    // End of a value that starts at offset start (after the closing quote when quoted).
    int ValueEnd(int start);
    // End of a positional word: the next blank outside quotes (a quoted part may be followed by more of the word).
    int WordEnd(int start);
    void Blank(int start, int end);

    CXString m_original;
    CXString m_working;
    bool m_syntaxError = false;
};

// Start-up tracing is asked for only by a command line that is exactly "/TRACELANCEMENT".
bool TraceLancementDemande(const char* commandLine);
