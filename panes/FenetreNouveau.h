// The "New" window "NOUVEAUANIM": its kinds listed, the last type used selected, the kind chosen read back.
#pragma once

#include <windows.h>

#include <string>

#include "FenScript.h"

class CFenetreNouveau : public CFenScript {
  public:
    CFenetreNouveau(const std::string& lastExtension, HWND parent);
    const HandlerGroup* HandlerTable() const override;
    void Prepare();
    void Recueille();
    // The kind chosen: an extension (".ZRW") or a kind name ("COMPOSANT").
    const std::string& Kind() const { return m_kind; }

  private:
    std::string m_last;
    std::string m_kind;
};
