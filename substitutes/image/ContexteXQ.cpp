// The data context of the image service ("XQContext") on SQLite: each data file is a database holding one table
// of its logical name, attached under that name; each query is a temporary table of the context's own memory
// database. Readings are prepared statements, one per logical name.
#include "ContexteXQ.h"

#include <windows.h>

#include <string.h>

#include <map>
#include <string>

#include "IServiceImage.h"
#include "sqlite3.h"

namespace {

// The name of a file for the library, in UTF-8, from the program's code page.
std::string Utf8(const char* text) {
    // Each conversion takes two calls: the first asks for the size including the terminator, the
    // second converts. If any size comes back as zero or less, the text goes to SQLite unchanged.
    int wide = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (wide <= 0)
        return text;
    std::wstring buffer(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, &buffer[0], wide);
    int length = WideCharToMultiByte(CP_UTF8, 0, buffer.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return text;
    std::string utf8(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, buffer.c_str(), -1, &utf8[0], length, nullptr, nullptr);
    // The size counted the terminating NUL, which is dropped here.
    utf8.resize(static_cast<size_t>(length - 1));
    return utf8;
}

// An identifier between double quotes, those inside doubled: a name can never end the quoted part.
std::string Quoted(const std::string& name) {
    // Example: a"b becomes "a""b", so a logical name can be put into SQL text but can never close
    // the quotes.
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

// Holds the state of one logical name. attached and query never both hold, because Ouvre refuses a
// name with a query and Execute refuses an attached one. reading is the open statement of the last
// Premier or Cherche, and onRecord is true while it stands on a row.
struct Logique {
    int recordSize = 0;
    std::string path;
    bool attached = false;
    bool query = false;  // a query made by Execute
    sqlite3_stmt* reading = nullptr;
    bool onRecord = false;
};

class ContexteXQ final : public IContexteXQ {
  public:
    ContexteXQ() {
        // On failure m_db stays null, and every method that checks it then fails; sqlite3_close
        // still frees whatever the failed open allocated.
        if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~ContexteXQ() {
        // Ferme(nullptr) finalizes every reading and detaches every file before the close, because
        // open statements keep the connection from closing.
        Ferme(nullptr);
        sqlite3_close(m_db);
    }

    int AjouteReference() override { return ++m_references; }
    // Deletes the object when the count reaches zero; after a return of 0 the caller must not use
    // it.
    int Libere() override {
        int left = --m_references;
        if (left <= 0) {
            delete this;
            return 0;
        }
        return left;
    }

    int Declare(const char* logical, int recordSize) override {
        // Key uppercases the name, so "Clients" and "CLIENTS" are the same name and a second
        // Declare of either returns 0.
        if (!logical || !*logical || Find(logical))
            return 0;
        m_names[Key(logical)].recordSize = recordSize;
        return 1;
    }

    int DefinitChemin(const char* logical, const char* path) override {
        Logique* entry = Find(logical);
        // The path cannot change while the file is attached; Ferme must come first.
        if (!entry || !path || entry->attached)
            return 0;
        entry->path = path;
        return 1;
    }

    int Ouvre(const char* logical, int, int) override {
        Logique* entry = Find(logical);
        if (!m_db || !entry || entry->query || entry->path.empty())
            return 0;
        // Opening an already attached name again just succeeds.
        if (entry->attached)
            return 1;
        // Attaching would make a new database of a missing file.
        DWORD attributes = GetFileAttributesA(entry->path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return 0;
        std::string name = Key(logical);
        sqlite3_stmt* attach = nullptr;
        // The path is bound as parameter ?1, so quotes in it stay data; only the quoted schema
        // name goes into the SQL text.
        std::string sql = "ATTACH DATABASE ?1 AS " + Quoted(name);
        bool ok = sqlite3_prepare_v2(m_db, sql.c_str(), -1, &attach, nullptr) == SQLITE_OK;
        std::string path = Utf8(entry->path.c_str());
        if (ok)
            sqlite3_bind_text(attach, 1, path.c_str(), -1, SQLITE_TRANSIENT);
        ok = ok && sqlite3_step(attach) == SQLITE_DONE;
        sqlite3_finalize(attach);
        if (!ok)
            return 0;
        entry->attached = true;
        // What is no database, or holds no table of this name, is not this data file.
        sqlite3_stmt* check = nullptr;
        // count(*) is 1 only when the attached database has a table with the logical name,
        // compared without case.
        sql =
            "SELECT count(*) FROM " + Quoted(name) + ".sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE";
        ok = sqlite3_prepare_v2(m_db, sql.c_str(), -1, &check, nullptr) == SQLITE_OK;
        if (ok)
            sqlite3_bind_text(check, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        ok = ok && sqlite3_step(check) == SQLITE_ROW && sqlite3_column_int(check, 0) == 1;
        sqlite3_finalize(check);
        // Detaching on failure leaves the name as if it had never been opened.
        if (!ok)
            Detach(name, entry);
        return ok ? 1 : 0;
    }

    void Ferme(const char* logical) override {
        for (auto& named : m_names) {
            // A null name closes every logical name; otherwise only the name with the matching key
            // is closed.
            if (logical && named.first != Key(logical))
                continue;
            Logique& entry = named.second;
            EndReading(&entry);
            if (entry.attached)
                Detach(named.first, &entry);
            if (entry.query) {
                // The query's temporary table is dropped, so after Ferme the name can be opened on
                // a file again.
                Run("DROP TABLE IF EXISTS temp." + Quoted(named.first));
                entry.query = false;
            }
        }
    }

    int Execute(const char* logical, const char* query) override {
        Logique* entry = Find(logical);
        if (!m_db || !entry || entry->attached || !query)
            return -1;
        // A new result takes the place of the old one; no reading may stay open over a change of tables.
        for (auto& named : m_names)
            EndReading(&named.second);
        std::string name = Key(logical);
        // The old result is dropped and query cleared before the new statement is tried, so a
        // failing query leaves no result at all.
        Run("DROP TABLE IF EXISTS temp." + Quoted(name));
        entry->query = false;
        std::string sql = "CREATE TEMP TABLE " + Quoted(name) + " AS " + query;
        sqlite3_stmt* create = nullptr;
        const char* tail = nullptr;
        bool ok = sqlite3_prepare_v2(m_db, sql.c_str(), -1, &create, &tail) == SQLITE_OK && create;
        // One statement only: whatever follows it is refused, not run.
        if (ok && tail && tail[strspn(tail, " \t\r\n;")] != '\0')
            ok = false;
        // Example: "SELECT * FROM a;  " passes because its tail holds only blanks and ';', while
        // "SELECT 1; SELECT 2" is refused.
        ok = ok && sqlite3_step(create) == SQLITE_DONE;
        sqlite3_finalize(create);
        if (!ok)
            return -1;
        entry->query = true;
        // Returns the new result's row count, or -1 if it cannot be counted.
        return NombreEnregistrements(logical);
    }

    // Premier, Cherche and ChercheEntier each start a new reading through Read and place it on the
    // first row. Cherche with a null value returns 0 and leaves any open reading untouched.
    int Premier(const char* logical) override { return Read(logical, nullptr, nullptr, 0, false); }
    int Cherche(const char* logical, const char* key, const char* value) override {
        return value ? Read(logical, key, value, 0, false) : 0;
    }
    int ChercheEntier(const char* logical, const char* key, int value) override {
        return Read(logical, key, nullptr, value, true);
    }

    // Moves on the reading of the last Premier or Cherche. Once it has returned 0 it keeps
    // returning 0 until a new reading starts.
    int Suivant(const char* logical) override {
        Logique* entry = Find(logical);
        if (!entry || !entry->reading || !entry->onRecord)
            return 0;
        entry->onRecord = sqlite3_step(entry->reading) == SQLITE_ROW;
        return entry->onRecord ? 1 : 0;
    }

    int Entier(const char* logical, const char* field) override {
        Logique* entry = Find(logical);
        int column = Column(entry, field);
        // A missing field, no reading, or a reading past its end also gives 0, so a result of 0
        // does not tell these cases apart from a stored 0.
        return column < 0 ? 0 : sqlite3_column_int(entry->reading, column);
    }

    int Texte(const char* logical, const char* field, char* out, int size) override {
        if (!out || size <= 0)
            return 0;
        // out is emptied first, so every failure leaves an empty string.
        out[0] = '\0';
        Logique* entry = Find(logical);
        int column = Column(entry, field);
        if (column < 0)
            return 0;
        const unsigned char* text = sqlite3_column_text(entry->reading, column);
        if (!text)
            return 0;
        // Copies at most size - 1 characters and always ends the copy with NUL. The length
        // returned is that of the copy, so a cut text shows as length size - 1.
        lstrcpynA(out, reinterpret_cast<const char*>(text), size);
        return lstrlenA(out);
    }

    int NombreEnregistrements(const char* logical) override {
        Logique* entry = Find(logical);
        // Returns -1 for an unknown name, or for one that is neither attached nor holding a query
        // result.
        if (!entry || !(entry->attached || entry->query))
            return -1;
        sqlite3_stmt* count = nullptr;
        std::string sql = "SELECT count(*) FROM " + Source(Key(logical), *entry);
        int rows = -1;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &count, nullptr) == SQLITE_OK &&
            sqlite3_step(count) == SQLITE_ROW)
            rows = sqlite3_column_int(count, 0);
        sqlite3_finalize(count);
        return rows;
    }

  private:
    // Uppercasing in the ANSI code page gives both the map key and the SQL name; Declare, Find and
    // Ferme all match names through it.
    static std::string Key(const char* logical) {
        std::string key = logical ? logical : "";
        CharUpperBuffA(&key[0], static_cast<DWORD>(key.size()));
        return key;
    }

    Logique* Find(const char* logical) {
        if (!logical)
            return nullptr;
        auto found = m_names.find(Key(logical));
        return found == m_names.end() ? nullptr : &found->second;
    }

    static std::string Source(const std::string& name, const Logique& entry) {
        // An attached file's table sits in the schema of its own name, as "CLIENTS"."CLIENTS",
        // while a query's result is temp."CLIENTS".
        return entry.attached ? Quoted(name) + "." + Quoted(name) : "temp." + Quoted(name);
    }

    void Run(const std::string& sql) {
        if (m_db)
            sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr);
    }

    static void EndReading(Logique* entry) {
        // sqlite3_finalize accepts a null statement, so this also works when no reading is open.
        sqlite3_finalize(entry->reading);
        entry->reading = nullptr;
        entry->onRecord = false;
    }

    void Detach(const std::string& name, Logique* entry) {
        Run("DETACH DATABASE " + Quoted(name));
        entry->attached = false;
    }

    int Read(const char* logical, const char* key, const char* text, int number, bool numeric) {
        Logique* entry = Find(logical);
        if (!entry)
            return 0;
        EndReading(entry);
        // A numeric or text search needs a non-empty key, and the name must be attached or hold a
        // query result.
        if (!(entry->attached || entry->query) || (numeric || text ? !key || !*key : false))
            return 0;
        std::string sql = "SELECT * FROM " + Source(Key(logical), *entry);
        // Only the key column name goes into the SQL text, quoted; the value is bound as ?1 below.
        if (numeric)
            sql += " WHERE " + Quoted(key) + " = ?1";
        else if (text)
            sql += " WHERE " + Quoted(key) + " = ?1 COLLATE NOCASE";
        // Rows come back in rowid order; for a temporary table made by CREATE TABLE AS, that is
        // the order the query gave them.
        sql += " ORDER BY rowid";
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &entry->reading, nullptr) != SQLITE_OK) {
            // A failed prepare may leave a null statement, and EndReading resets onRecord in
            // either case.
            EndReading(entry);
            return 0;
        }
        if (numeric)
            sqlite3_bind_int(entry->reading, 1, number);
        else if (text)
            sqlite3_bind_text(entry->reading, 1, text, -1, SQLITE_TRANSIENT);
        entry->onRecord = sqlite3_step(entry->reading) == SQLITE_ROW;
        return entry->onRecord ? 1 : 0;
    }

    static int Column(Logique* entry, const char* field) {
        // Returns -1 when there is no current row, so Entier and Texte never read columns of a
        // finished reading.
        if (!entry || !entry->reading || !entry->onRecord || !field)
            return -1;
        int count = sqlite3_column_count(entry->reading);
        for (int i = 0; i < count; ++i) {
            const char* name = sqlite3_column_name(entry->reading, i);
            // Column names compare without case, and the first match wins if two columns share a
            // name.
            if (name && lstrcmpiA(name, field) == 0)
                return i;
        }
        return -1;
    }

    // The creator holds the first reference.
    int m_references = 1;
    sqlite3* m_db = nullptr;
    std::map<std::string, Logique> m_names;
};

}  // namespace

// The context is returned with one reference held, which Libere releases.
IContexteXQ* CreeContexteXQ() {
    return new ContexteXQ;
}
