// The clip-art database of the image catalogue: the pictures (CLIPART), their descriptors - collections,
// sub-collections, themes and search words - (CLIPARTDESC) and the links between them (CLIPARTRELDESC), kept in
// one SQLite file. Every word a user types reaches the database as a bound parameter, never inside the query text.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

struct sqlite3;

// Descriptor kinds (TYPE): the collections and themes of the base interface language, of the others, and the
// search words.
enum {
    DESC_COLLECTION = 0,
    DESC_COLLECTION_AUTRE = 2,
    DESC_THEME = 4,
    DESC_THEME_AUTRE = 6,
    DESC_MOT = 8,
};

struct ImageClipart {
    int32_t id = 0;
    std::string chemin;
    int32_t type = 0;  // TypeClipart
    std::string cheminUS;
    int32_t taille = 0;
    int32_t options = 0;
};

// The words of a search text: cut at any of " ,+-;.", those under 3 characters left out.
std::vector<std::string> DecoupeMots(const std::string& text);

class CBaseClipart {
  public:
    CBaseClipart() = default;
    ~CBaseClipart();
    CBaseClipart(const CBaseClipart&) = delete;
    CBaseClipart& operator=(const CBaseClipart&) = delete;

    // Opens the database file, creating its tables when they are missing; false when it cannot be opened or is
    // not a database of this kind.
    bool Ouvre(const std::string& path);
    void Ferme();
    bool Ouverte() const { return m_db != nullptr; }

    // The data generator: every picture file under folder becomes a picture; the first level of folders gives the
    // collections, the second their sub-collections, the words of the file names the search words. Returns the
    // number of pictures added, -1 on failure (the database is left as it was). The folder's "themes.txt", when
    // there, gives the themes: one a line, "label|name name ...", each name a picture's file name without its
    // extension; lines starting with '#' are comments. The pictures' paths start with
    // stored in place of folder when it is given (a relative path of the installed tree), joined by backslashes.
    int GenereDepuisDossier(const std::string& folder, const std::string& stored = std::string());
    // Writes each table into a file of its own, a database holding that one table under its name, as the image
    // service's data context reads them: CLIPART.FIC, CLIPARTDESC.FIC and CLIPARTRELDESC.FIC of folder.
    bool ExporteFichiers(const std::string& folder);

    // Adding by hand (the generator's steps); 0 on failure.
    int32_t AjouteImage(const ImageClipart& image);
    int32_t AjouteDescripteur(int type, int32_t parent, const std::string& value);
    bool Relie(int32_t descriptor, int32_t image);

    // The descriptor whose value is word (case ignored), else the one of word without its last character; 0 when
    // neither exists.
    int32_t ChercheDescripteur(const std::string& word);
    // The word search: the descriptors found for the words of text, the selected sub-collection (else collection,
    // when greater than 0) in front, restrict the pictures by at most three of them in turn. The identifiers of the
    // pictures left, in identifier order; empty when no word is found.
    std::vector<int32_t> RechercheMots(const std::string& text, int32_t collection, int32_t subCollection);
    bool LitImage(int32_t id, ImageClipart* image);

  private:
    bool Execute(const char* sql);
    std::vector<int32_t> ImagesDe(int32_t descriptor);
    int GenereDossier(const std::string& folder,
                      const std::string& stored,
                      int32_t collection,
                      int32_t subCollection,
                      int depth);
    int32_t MotDescripteur(const std::string& word);
    bool GenereThemes(const std::string& list);

    sqlite3* m_db = nullptr;
};
