// The scripted error window FENERREUR of the environment library: the message for the user, the module's
// explanations and the debug text, filled by name; its COPIER button copies the report.
#pragma once

#include <windows.h>

#include "FenScript.h"
#include "XError.h"

class CFenErreur : public CFenScript {
  public:
    CFenErreur(const CXError& error, HWND parent);

    const EventEntry* EventTable() const override;
    const EventEntry* BaseEventTable(int index) const override;
    int OpenModal(const char* name, HWND parent) override;
    void Fill() override;
    void AfterCreation() override;
    // "COPIER": the separator, the message shown, and the technical part.
    void Copie();

    // True once the engine has created the window.
    bool Opened() const { return m_opened; }

  private:
    const CXError& m_error;
    bool m_details = false;
    bool m_opened = false;
};

// Shows `error` in FENERREUR over `parent`, or in dialog 547 when the window cannot open, so that no error goes
// unseen.
void ErrorWindow(const CXError* error, HWND parent);
