// The rights file: one line per user with a salted hash of the password, never the password itself.
//
//   ZRGPW 1
//   <name> TAB <iterations> TAB <salt, 32 hex digits> TAB <PBKDF2-SHA256, 64 hex digits>
//
// Lines the library does not understand are kept as they are when the file is written again.
#pragma once

#include <string>
#include <vector>

extern const char kRightsFileName[];

class RightsFile {
  public:
    // Reads the file at path; a missing file is an empty table.
    void Charge(const std::string& path);
    // The table from the file's content (the header line, then one line per user or kept line), and back: the
    // content that Enregistre writes. Lines end with "\n" or "\r\n"; any other byte is kept.
    void Lit(const std::string& content);
    std::string Texte() const;
    // Writes the table through a temporary file that replaces the old one; false when it cannot.
    bool Enregistre() const;

    bool Connu(const std::string& name) const;
    // The name as the file spells it.
    std::string NomEnregistre(const std::string& name) const;
    // Nothing at all in the file, not even a line it does not understand: only then may a first user register.
    bool Vide() const { return m_entries.empty(); }
    bool Verifie(const std::string& name, const std::string& password) const;
    // Gives the user (added when new) a fresh salt and the hash of this password.
    bool DefinitMotDePasse(const std::string& name, const std::string& password);
    std::vector<std::string> Utilisateurs() const;
    const std::string& Chemin() const { return m_path; }

    // The lines of the file after its header that give no user, as read.
    std::vector<std::string> LignesGardees() const;

  private:
    struct Entry {
        std::string name;
        unsigned iterations = 0;
        std::string salt;  // hex
        std::string hash;  // hex
        std::string raw;   // a line kept as read when it is not an entry
    };
    const Entry* Find(const std::string& name) const;

    std::string m_path;
    std::vector<Entry> m_entries;
};

// PBKDF2-SHA256 of the password, as 64 hex digits; empty when the system refuses.
std::string HachageMotDePasse(const std::string& password, const std::string& saltHex, unsigned iterations);
