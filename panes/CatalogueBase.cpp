/*
 * Builds and queries a clip-art catalogue held in SQLite: a picture table, a descriptor table for
 * collections, sub-collections, themes and words, and a table linking descriptors to pictures.
 * Ouvre creates the tables when missing. GenereDepuisDossier fills them inside one transaction by
 * walking a folder tree, then reads an optional themes.txt. RechercheMots maps a typed text to the
 * pictures shared by its first known words, optionally narrowed to a collection. Ids come from
 * insertion order, and listings are sorted first, so rebuilding the same tree gives the same ids.
 * ExporteFichiers copies each table into its own .FIC file.
 */
#include "CatalogueBase.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <sys/stat.h>
#endif

#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "sqlite3.h"

namespace {

// IF NOT EXISTS makes reopening an existing catalogue harmless. The link table's primary key makes
// each pair unique, which Relie's INSERT OR IGNORE relies on. The NOCASE index serves the
// case-blind word lookups.
const char kSchema[] =
    "CREATE TABLE IF NOT EXISTS CLIPART(IDClipArt INTEGER PRIMARY KEY, Chemin TEXT NOT NULL,"
    " TypeClipart INTEGER NOT NULL DEFAULT 8, CheminUS TEXT NOT NULL DEFAULT '',"
    " TailleImage INTEGER NOT NULL DEFAULT 0, Options INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS CLIPARTDESC(IDClipArtDesc INTEGER PRIMARY KEY,"
    " IDDescParent INTEGER NOT NULL DEFAULT 0, Type INTEGER NOT NULL, Valeur TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS CLIPARTDESC_VALEUR ON CLIPARTDESC(Valeur COLLATE NOCASE);"
    "CREATE TABLE IF NOT EXISTS CLIPARTRELDESC(IDClipArtDesc INTEGER NOT NULL, IDClipArt INTEGER NOT NULL,"
    " PRIMARY KEY(IDClipArtDesc, IDClipArt));";

// A prepared statement, finalised when it goes out of scope.
class Requete {
  public:
    // A null database or a failed prepare leaves the statement null. Binding then does nothing and
    // Pas returns SQLITE_ERROR, so the failure shows at the step.
    Requete(sqlite3* db, const char* sql) {
        if (db)
            sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr);
    }
    ~Requete() { sqlite3_finalize(m_statement); }
    bool Prete() const { return m_statement != nullptr; }
    Requete& Lie(int index, int32_t value) {
        if (m_statement)
            sqlite3_bind_int(m_statement, index, value);
        return *this;
    }
    Requete& Lie(int index, const std::string& text) {
        if (m_statement)
            sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int Pas() { return m_statement ? sqlite3_step(m_statement) : SQLITE_ERROR; }
    int32_t Entier(int column) { return sqlite3_column_int(m_statement, column); }
    std::string Texte(int column) {
        const unsigned char* text = sqlite3_column_text(m_statement, column);
        return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
    }

  private:
    sqlite3_stmt* m_statement = nullptr;
};

// The database file's name in UTF-8, as the library takes it, from the program's code page.
std::string Utf8(const std::string& text) {
#ifdef _WIN32
    // Each conversion runs twice, first to size and then to fill, going through UTF-16. If sizing
    // fails, the name passes through unchanged.
    int wide = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (wide <= 0)
        return text;
    std::wstring buffer(wide, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &buffer[0], wide);
    int length = WideCharToMultiByte(CP_UTF8, 0, buffer.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return text;
    std::string utf8(length, '\0');
    WideCharToMultiByte(CP_UTF8, 0, buffer.c_str(), -1, &utf8[0], length, nullptr, nullptr);
    // The counted length includes the terminator, which is dropped here.
    utf8.resize(length - 1);
    return utf8;
#else
    return text;
#endif
}

// Lower case in Windows-1252: the letters of ASCII and the accented capitals, whatever the system.
char Lower1252(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    // Traced: 0xC9 becomes 0xE9, 0xD7 is skipped, 0x8A becomes 0x9A and 0x9F becomes 0xFF. The
    // mapping is by table, so it does not depend on the system locale.
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
        return static_cast<char>(u + 0x20);
    if (u == 0x8A || u == 0x8C || u == 0x8E)
        return static_cast<char>(u + 0x10);
    if (u == 0x9F)
        return static_cast<char>(0xFF);
    return c;
}

// Equal only when both texts end together: "abc" against "ABCD" stops at 'D' against the
// terminator and fails.
bool SameText(const char* a, const char* b) {
    while (*a && *b && Lower1252(*a) == Lower1252(*b))
        ++a, ++b;
    return *a == *b;
}

// Only the last dot counts, so "a.png.txt" is not a picture, while "A.JPG" matches case-blind.
bool IsPicture(const char* name) {
    const char* dot = strrchr(name, '.');
    if (!dot)
        return false;
    for (const char* extension : {".bmp", ".gif", ".jpg", ".jpeg", ".png", ".ico"}) {
        if (SameText(dot, extension))
            return true;
    }
    return false;
}

struct Entree {
    std::string name;
    int32_t size;
};

// The picture files and the folders of a folder; false when it cannot be listed.
bool ListFolder(const std::string& folder, std::vector<Entree>* files, std::vector<std::string>* folders) {
#ifdef _WIN32
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    do {
        if (strcmp(found.cFileName, ".") == 0 || strcmp(found.cFileName, "..") == 0)
            continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            folders->push_back(found.cFileName);
        else if (IsPicture(found.cFileName))
            files->push_back(
                {found.cFileName, static_cast<int32_t>(std::min<DWORD>(
                                      found.nFileSizeHigh ? 0x7FFFFFFF : found.nFileSizeLow, 0x7FFFFFFF))});
    } while (FindNextFileA(search, &found));
    FindClose(search);
#else
    DIR* search = opendir(folder.c_str());
    if (!search)
        return false;
    while (const dirent* found = readdir(search)) {
        if (strcmp(found->d_name, ".") == 0 || strcmp(found->d_name, "..") == 0)
            continue;
        struct stat data;
        // Entries whose stat fails are skipped without failing the listing.
        if (stat((folder + "/" + found->d_name).c_str(), &data) != 0)
            continue;
        if (S_ISDIR(data.st_mode))
            folders->push_back(found->d_name);
        else if (S_ISREG(data.st_mode) && IsPicture(found->d_name))
            files->push_back({found->d_name, static_cast<int32_t>(std::min<long long>(data.st_size, 0x7FFFFFFF))});
    }
    closedir(search);
#endif
    return true;
}

#ifdef _WIN32
const char kSeparator[] = "\\";
#else
const char kSeparator[] = "/";
#endif

}  // namespace

// Separators are space, comma, plus, minus, semicolon and dot. The extra pass at the end acts as a
// space to flush the last word, and words under 3 characters are dropped: "un chat, noir" gives
// "chat" and "noir". strchr matches the terminator, hence the check that excludes an embedded
// zero.
std::vector<std::string> DecoupeMots(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (size_t i = 0; i <= text.size(); ++i) {
        char c = i < text.size() ? text[i] : ' ';
        if (strchr(" ,+-;.", c) && c != '\0') {
            if (word.size() >= 3)
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

CBaseClipart::~CBaseClipart() {
    Ferme();
}

bool CBaseClipart::Ouvre(const std::string& path) {
    Ferme();
    sqlite3* db = nullptr;
    // The library may hand back a handle even when opening fails, so it is closed here too.
    if (sqlite3_open_v2(Utf8(path).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    // If the schema fails, the handle is closed and m_db stays null, leaving the object unopened.
    if (!Execute(kSchema)) {
        Ferme();
        return false;
    }
    return true;
}

void CBaseClipart::Ferme() {
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
}

bool CBaseClipart::Execute(const char* sql) {
    return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Returns the new row id, or 0 on failure. 0 is free to mean failure because generated ids start
// at 1.
int32_t CBaseClipart::AjouteImage(const ImageClipart& image) {
    Requete insert(
        m_db, "INSERT INTO CLIPART(Chemin, TypeClipart, CheminUS, TailleImage, Options) VALUES(?1, ?2, ?3, ?4, ?5)");
    insert.Lie(1, image.chemin).Lie(2, image.type).Lie(3, image.cheminUS).Lie(4, image.taille).Lie(5, image.options);
    if (insert.Pas() != SQLITE_DONE)
        return 0;
    return static_cast<int32_t>(sqlite3_last_insert_rowid(m_db));
}

int32_t CBaseClipart::AjouteDescripteur(int type, int32_t parent, const std::string& value) {
    Requete insert(m_db, "INSERT INTO CLIPARTDESC(IDDescParent, Type, Valeur) VALUES(?1, ?2, ?3)");
    insert.Lie(1, parent).Lie(2, type).Lie(3, value);
    if (insert.Pas() != SQLITE_DONE)
        return 0;
    return static_cast<int32_t>(sqlite3_last_insert_rowid(m_db));
}

bool CBaseClipart::Relie(int32_t descriptor, int32_t image) {
    // A pair already linked is ignored and still reports SQLITE_DONE, so a word repeated in one
    // name does not fail the build.
    Requete insert(m_db, "INSERT OR IGNORE INTO CLIPARTRELDESC(IDClipArtDesc, IDClipArt) VALUES(?1, ?2)");
    insert.Lie(1, descriptor).Lie(2, image);
    return insert.Pas() == SQLITE_DONE;
}

// Matches only word descriptors, case-blind, and creates one when none exists, so each word is
// stored once whatever its case.
int32_t CBaseClipart::MotDescripteur(const std::string& word) {
    Requete find(m_db, "SELECT IDClipArtDesc FROM CLIPARTDESC WHERE Type = ?1 AND Valeur = ?2 COLLATE NOCASE");
    find.Lie(1, DESC_MOT).Lie(2, word);
    if (find.Pas() == SQLITE_ROW)
        return find.Entier(0);
    return AjouteDescripteur(DESC_MOT, 0, word);
}

int CBaseClipart::GenereDossier(const std::string& folder,
                                const std::string& stored,
                                int32_t collection,
                                int32_t subCollection,
                                int depth) {
    std::vector<Entree> files;
    std::vector<std::string> folders;
    // An unreadable root folder fails the whole build with -1; an unreadable subfolder just adds
    // nothing.
    if (!ListFolder(folder, &files, &folders))
        return depth == 0 ? -1 : 0;
    // The same order on every system, so that identifiers do not depend on the file system.
    std::sort(files.begin(), files.end(), [](const Entree& a, const Entree& b) { return a.name < b.name; });
    std::sort(folders.begin(), folders.end());
    int added = 0;
    for (const Entree& file : files) {
        const std::string& name = file.name;
        ImageClipart image;
        // Paths are kept as the programs that read them write them.
        image.chemin = stored + "\\" + name;
        const char* dot = strrchr(name.c_str(), '.');
        // .ico files get type 3; every other picture gets 8, the column's default.
        image.type = dot && SameText(dot, ".ico") ? 3 : 8;
        image.taille = file.size;
        int32_t id = AjouteImage(image);
        if (!id)
            return -1;
        // Zero ids are skipped, so pictures in the root folder link to no collection.
        for (int32_t descriptor : {collection, subCollection}) {
            if (descriptor && !Relie(descriptor, id))
                return -1;
        }
        // IsPicture guaranteed a dot. For example, "chat_noir.png" becomes "chat noir", and the
        // words "chat" and "noir" are lower-cased and linked.
        std::string stem = name.substr(0, name.rfind('.'));
        std::replace(stem.begin(), stem.end(), '_', ' ');
        for (std::string word : DecoupeMots(stem)) {
            std::transform(word.begin(), word.end(), word.begin(), Lower1252);
            int32_t descriptor = MotDescripteur(word);
            if (!descriptor || !Relie(descriptor, id))
                return -1;
        }
        ++added;
    }
    for (const std::string& name : folders) {
        // The first level makes collections, the second sub-collections; deeper folders belong to theirs.
        int32_t nextCollection = collection, nextSub = subCollection;
        // Depth 0 makes a top collection. Depth 1 makes a sub-collection under the current
        // collection. Deeper levels pass both ids down unchanged.
        if (depth == 0)
            nextCollection = AjouteDescripteur(DESC_COLLECTION, 0, name);
        else if (depth == 1)
            nextSub = AjouteDescripteur(DESC_COLLECTION, collection, name);
        if (!nextCollection || (depth == 1 && !nextSub))
            return -1;
        // Recursion stops at depth 16: a folder at that depth is not walked and adds 0.
        int count = depth < 16 ? GenereDossier(folder + kSeparator + name, stored + "\\" + name, nextCollection,
                                               nextSub, depth + 1)
                               : 0;
        if (count < 0)
            return -1;
        added += count;
    }
    return added;
}

bool CBaseClipart::GenereThemes(const std::string& list) {
    FILE* file = fopen(list.c_str(), "rb");
    if (!file)
        return true;  // a catalogue without themes
    bool ok = true;
    char line[4096];
    while (ok && fgets(line, sizeof line, file)) {
        std::string text = line;
        // Trailing CR, LF, spaces and tabs are cut. A line of only those becomes empty, because
        // npos plus 1 wraps to 0.
        text.erase(text.find_last_not_of("\r\n \t") + 1);
        size_t bar = text.find('|');
        // Expected form is "Theme|name1 name2". Empty lines, '#' comments, lines without a bar and
        // lines starting with one are skipped.
        if (text.empty() || text[0] == '#' || bar == 0 || bar == std::string::npos)
            continue;
        int32_t theme = AjouteDescripteur(DESC_THEME, 0, text.substr(0, bar));
        ok = theme != 0;
        // Each name is a picture's file name without its extension, in whatever folder it lies.
        std::string names = text.substr(bar + 1);
        for (size_t at = 0; ok && at < names.size();) {
            size_t end = names.find(' ', at);
            std::string name = names.substr(at, end == std::string::npos ? std::string::npos : end - at);
            at = end == std::string::npos ? names.size() : end + 1;
            if (name.empty())
                continue;
            // The whole picture table is rescanned for each name. Every picture whose file name
            // before its last dot equals the name exactly, case included, is linked.
            Requete find(m_db, "SELECT IDClipArt, Chemin FROM CLIPART ORDER BY IDClipArt");
            while (ok && find.Pas() == SQLITE_ROW) {
                std::string path = find.Texte(1);
                std::string leaf = path.substr(path.find_last_of('\\') + 1);
                if (leaf.compare(0, leaf.rfind('.'), name) == 0)
                    ok = Relie(theme, find.Entier(0));
            }
        }
    }
    fclose(file);
    return ok;
}

int CBaseClipart::GenereDepuisDossier(const std::string& folder, const std::string& stored) {
    if (!m_db || !Execute("BEGIN"))
        return -1;
    // An empty stored path means paths are stored as the folder itself.
    int added = GenereDossier(folder, stored.empty() ? folder : stored, 0, 0, 0);
    if (added >= 0 && !GenereThemes(folder + kSeparator + "themes.txt"))
        added = -1;
    // Any failure rolls back everything, so a partial catalogue is never committed.
    if (added < 0 || !Execute("COMMIT")) {
        Execute("ROLLBACK");
        return -1;
    }
    return added;
}

int32_t CBaseClipart::ChercheDescripteur(const std::string& word) {
    // Tries the word, then the word minus its last character, so "chats" can find "chat". A
    // one-letter word is never cut to empty. It matches any descriptor type, lowest id first, so a
    // collection or theme spelled like the word can win.
    for (size_t cut = 0; cut < 2 && word.size() > cut; ++cut) {
        Requete find(m_db,
                     "SELECT IDClipArtDesc FROM CLIPARTDESC WHERE Valeur = ?1 COLLATE NOCASE ORDER BY IDClipArtDesc "
                     "LIMIT 1");
        find.Lie(1, word.substr(0, word.size() - cut));
        if (find.Pas() == SQLITE_ROW)
            return find.Entier(0);
    }
    return 0;
}

std::vector<int32_t> CBaseClipart::ImagesDe(int32_t descriptor) {
    std::vector<int32_t> images;
    Requete find(m_db,
                 "SELECT CLIPART.IDClipArt FROM CLIPART, CLIPARTRELDESC WHERE CLIPART.IDClipArt = "
                 "CLIPARTRELDESC.IDClipArt AND CLIPARTRELDESC.IDClipArtDesc = ?1 ORDER BY CLIPART.IDClipArt");
    find.Lie(1, descriptor);
    while (find.Pas() == SQLITE_ROW)
        images.push_back(find.Entier(0));
    return images;
}

std::vector<int32_t> CBaseClipart::RechercheMots(const std::string& text, int32_t collection, int32_t subCollection) {
    std::vector<int32_t> descriptors;
    for (const std::string& word : DecoupeMots(text)) {
        if (int32_t descriptor = ChercheDescripteur(word))
            descriptors.push_back(descriptor);
    }
    // No known word gives no result, even when a collection is given.
    if (descriptors.empty())
        return {};
    // A sub-collection takes precedence over its collection and is put first, so it narrows every
    // word.
    int32_t front = subCollection > 0 ? subCollection : collection;
    if (front > 0)
        descriptors.insert(descriptors.begin(), front);
    std::vector<int32_t> images = ImagesDe(descriptors[0]);
    // Only the first three descriptors take part, including an inserted collection, and later
    // words are ignored. The intersection needs sorted lists, which ImagesDe's ORDER BY gives. The
    // loop stops as soon as nothing is left.
    for (size_t i = 1; i < descriptors.size() && i < 3 && !images.empty(); ++i) {
        std::vector<int32_t> linked = ImagesDe(descriptors[i]), kept;
        std::set_intersection(images.begin(), images.end(), linked.begin(), linked.end(), std::back_inserter(kept));
        images.swap(kept);
    }
    return images;
}

bool CBaseClipart::LitImage(int32_t id, ImageClipart* image) {
    Requete find(
        m_db,
        "SELECT IDClipArt, Chemin, TypeClipart, CheminUS, TailleImage, Options FROM CLIPART WHERE IDClipArt = ?1");
    find.Lie(1, id);
    // Fails without touching the result when image is null or the id has no row.
    if (!image || find.Pas() != SQLITE_ROW)
        return false;
    image->id = find.Entier(0);
    image->chemin = find.Texte(1);
    image->type = find.Entier(2);
    image->cheminUS = find.Texte(3);
    image->taille = find.Entier(4);
    image->options = find.Entier(5);
    return true;
}

bool CBaseClipart::ExporteFichiers(const std::string& folder) {
    static const struct {
        const char* table;
        const char* order;
    } kTables[] = {
        {"CLIPART", "IDClipArt"}, {"CLIPARTDESC", "IDClipArtDesc"}, {"CLIPARTRELDESC", "IDClipArtDesc, IDClipArt"}};
    if (!m_db)
        return false;
    for (const auto& table : kTables) {
        std::string file = folder + kSeparator + table.table + ".FIC";
        // The old file is removed first, because CREATE TABLE would fail on a table already in it.
        remove(file.c_str());
        Requete attach(m_db, "ATTACH DATABASE ?1 AS fichier");
        attach.Lie(1, Utf8(file));
        if (attach.Pas() != SQLITE_DONE)
            return false;
        std::string copy = std::string("CREATE TABLE fichier.") + table.table + " AS SELECT * FROM main." +
                           table.table + " ORDER BY " + table.order;
        bool ok = Execute(copy.c_str());
        // Only the descriptor copy gets the case-blind index used by the word lookups.
        if (ok && strcmp(table.table, "CLIPARTDESC") == 0)
            ok = Execute("CREATE INDEX fichier.CLIPARTDESC_VALEUR ON CLIPARTDESC(Valeur COLLATE NOCASE)");
        // Detached even when the copy failed, so the alias is free for the next table's ATTACH.
        Execute("DETACH DATABASE fichier");
        if (!ok)
            return false;
    }
    return true;
}
