// The registry of the element files open in the process: shared elements with their in-use markers, and the
// time log of a project when a project component attached one.
#pragma once

#include <windows.h>

#include <time.h>

#include <string>
#include <vector>

#include "ElementFile.h"

class CRegistreElements;

// What a project component tells the registry about its project.
class ILienProjet {
  public:
    virtual bool ProjetOuvert() = 0;
    virtual std::string DossierProjet() = 0;
    virtual std::string NomProjet() = 0;
    virtual bool JournalActif() = 0;

  protected:
    ~ILienProjet() = default;
};

// One open element file, shared by everything that opened it.
class CElement {
  public:
    std::string m_name;
    int m_kind = 0;
    std::string m_path;
    std::string m_alternatePath;
    int m_mode = 0;  // 0 not opened, 1 from its file, 3 through an alternate path.
    bool m_writable = false;
    bool m_renamed = false;
    time_t m_openTime = 0;
    HANDLE m_markerWriter = nullptr;
    CRegistreElements* m_registry = nullptr;
    int m_references = 1;
    std::vector<SectionData> m_sections;
    uint32_t m_revision = 0;

    // Opens the element's file: read and write when possible, else read only.
    bool OpenFile(const std::string& path, bool writable);
    // Saves every section (to another path when one is given).
    bool Save(const char* path = nullptr);
    void CloseFile();
};

class CRegistreElements {
  public:
    CRegistreElements();
    ~CRegistreElements();
    // The registry of the process, made at first use.
    static CRegistreElements& Instance();

    // An element by name (or by path when name is null) and kind; a new one when its file exists.
    CElement* Ouvre(const char* name, const char* path, bool writable, int kind, const char* alternatePath);
    // A new element without a file yet.
    CElement* Cree(const char* name, int kind);
    // One reference less; the last closes the file, removes the marker and writes the time-log line.
    void Libere(CElement* element);
    void AjouteReference(CElement* element);

    void DefinitLienProjet(ILienProjet* link) { m_project = link; }
    // Who is working (the user name of the login); the empty text when none is set.
    void DefinitUtilisateur(std::string (*user)()) { m_user = user; }
    // The calendar clock, for tests.
    void DefinitHorloge(time_t (*clock)()) { m_clock = clock; }
    // Milliseconds the marker writer waits before writing, for tests.
    void DefinitDelaiMarqueur(DWORD delay) { m_markerDelay = delay; }
    size_t Nombre();
    uint32_t Format() const { return 720900; }

    // The in-use marker of an element file: "<folder>$<name>".
    static std::string CheminMarqueur(const std::string& path);
    void EcritMarqueur(CElement* element);
    void SupprimeMarqueur(CElement* element);

  private:
    CElement* Find(const char* name, const char* path, int kind);
    bool Register(CElement* element);
    void Unregister(CElement* element);
    void WriteTimeLog(CElement* element);
    std::string User() const { return m_user ? m_user() : std::string(); }

    CRITICAL_SECTION m_lock;
    std::vector<CElement*> m_elements;
    ILienProjet* m_project = nullptr;
    std::string (*m_user)() = nullptr;
    time_t (*m_clock)() = nullptr;
    DWORD m_markerDelay = 0;
};
