// The commands that start the environment's companion programs, show help through the help service, open the
// maker's web pages, run the self-training examples, open an explorer on the project's folder and show the
// database-access help.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "CmdTarget.h"

class IHote;

// What the tools ask of the system; tests put their own in its place.
class CLanceurOutils {
  public:
    virtual ~CLanceurOutils() = default;
    // Starts a command line, window shown, in a folder (null: the shell's own); no wait, nothing reported.
    virtual bool Demarre(const std::string& commandLine, const char* folder);
    // Opens a path or an address with a verb of the system ("open", "explore") over a window.
    virtual bool Ouvre(HWND owner, const char* verb, const std::string& target);
    // Creates a process for LanceEtAttend; the process handle is the caller's.
    virtual HANDLE Cree(const std::string& commandLine);
};

class COutils : public CCmdTarget {
  public:
    // The host may be null (the tools then have no services); the launcher too (the system's).
    COutils(IHote* host, CLanceurOutils* launcher = nullptr);
    virtual ~COutils() = default;

    // The common starter: program (or its international variant) of the "Program" folder with the language option
    // and the extra argument.
    void LanceOutil(const char* program, const char* international, const char* extra);
    // Starts a program of the "Program" folder and waits for it while the shell stays painted and deaf; 0 when it
    // did not start.
    int LanceEtAttend(const char* program, const std::string& arguments);
    // Command 7366 (and host order 92): the database-access help; 0 when its file is missing.
    int AideAccesBase();
    // How the shell shows a message (its title, batch mode); a plain box over the main window without it.
    void DefinitMessage(std::function<int(const char*, UINT)> message) { m_message = std::move(message); }
    // Whether ZRINT.EXE was found in the "ZRInt" folder at start-up, and where.
    void DefinitTraducteurDll(const std::string& path) { m_zrint = path; }

    // What the tools take from the shell: the language code and edition number of the resource set in use, a
    // component's service by number, the opening of a document, the main window.
    virtual std::string Langue();
    virtual int Edition();
    virtual void* Service(int number);
    virtual int OuvreDocument(const char* path);
    virtual HWND Principale() const;

    static const UINT kPremierAutoformation = 33866;
    static const UINT kDernierAutoformation = 33886;

  private:
    void MetAJourAutoformation(CCmdUI& state);
    void LanceAutoformation(UINT command);
    std::string Dossier(const char* name) const;

    IHote* m_host;
    CLanceurOutils* m_launcher;
    std::string m_zrint;
    std::function<int(const char*, UINT)> m_message;
};
