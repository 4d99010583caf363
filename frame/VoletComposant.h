// A component's pane in the main frame: a pane of the shell (title bar, place, settings "DialExt%x") around the
// content that the component makes in its client window.
#pragma once

#include <windows.h>

#include "ComponentInterface.h"
#include "Volet.h"

class CVoletComposant : public CVolet {
  public:
    // The component's object stays its own; it is told when the pane is gone.
    CVoletComposant(ISiteVolets* site, IVoletComposant* component, UINT id);
    ~CVoletComposant() override;

    // The pane at the place its settings give (the component's defaults first), then the component's content.
    // False when the pane's windows cannot be made; the component has then been told the pane is gone.
    bool Cree(const char* title, int width, int height, UINT defaultContainer, int standard, COLORREF caption);
    void Detruit() override;
    // 1: listed with the shell's own panes.
    int Genre() const { return m_kind; }
    HWND Contenu() const { return m_content; }

  private:
    void Oublie();

    IVoletComposant* m_component;
    UINT m_identifier;
    int m_kind = 0;
    HWND m_content = nullptr;
};
