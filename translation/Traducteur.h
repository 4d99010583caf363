// The translator the shell lends to editors: it drives the translation tool chosen in the options
// ("TraductionType"): 1 the desktop translator found by its window title, 2 a program of the developer's own,
// 3 a web page, 4 the environment's ZRGlosa tool. Texts go to the tool by the clipboard (with the "CF_TRADAUTO"
// record of the two languages) or on the program's command line, and come back by the clipboard.
#pragma once

#include <windows.h>

#include <string>

#include "ComponentInterface.h"

// What the translator asks of the system and of the shell; tests put their own in its place.
class CSystemeTraduction {
  public:
    virtual ~CSystemeTraduction() = default;
    // Opens an address with the system's default handler (kind 3).
    virtual bool OuvreAdresse(const std::string& address);
    // Starts a command line; the process handle is the caller's to close. False when it cannot start.
    virtual bool Lance(const std::string& commandLine, HANDLE* process);
    // The shell's idle work, done between two looks at the clipboard while a tool works.
    virtual void TravailAuRepos() {}
    // The code handed to the tools for a language number of the options (0 when unknown).
    virtual int CodeLangue(int) { return 0; }
    // The tool's translation of a clipboard request, looked at every this many milliseconds.
    virtual DWORD Intervalle() { return 100; }
};

class CTraducteur : public ITraducteur {
  public:
    // The kind as "TraductionType" gives it; the system object is kept, not owned (null: the real system).
    explicit CTraducteur(int kind, CSystemeTraduction* system = nullptr);
    virtual ~CTraducteur() = default;

    void Detruit() override;
    int ChercheOutil() override;
    int Traduit(const char* text, char* result, int size) override;
    int Zero() override { return 0; }
    int LangueSource() override;
    int LangueCible() override;

    // The tool that answers: the kind in use (kind 3 without an address works as kind 4), its window and the
    // control pressed (kinds 1 and 4), the program or address (kinds 2 and 3).
    int GenreUtilise() const { return m_kindInUse; }
    HWND Fenetre() const { return m_window; }
    HWND Controle() const { return m_control; }
    const std::string& Chemin() const { return m_path; }

    // The command line of an own program given a text: its path in double quotes, a blank, and the text as one
    // argument by Windows' rules. Empty when the line would pass the system's limit.
    static std::string LigneCommande(const std::string& program, const std::string& text);
    // The registered clipboard format of a request.
    static UINT FormatDemande();

  private:
    bool ChercheFenetre(bool startWhenMissing);
    bool PoseDemande(const std::string& text);
    bool AttendOutil();
    bool AttendProgramme(HANDLE process, bool untilEnd);
    int Options() const;

    int m_kind;
    int m_kindInUse;
    CSystemeTraduction* m_system;
    HWND m_window = nullptr;
    HWND m_control = nullptr;
    std::string m_path;
};
