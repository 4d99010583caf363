/*
 * Wraps a component's object in a shell pane and keys the pane's settings by the component's id.
 * The constructor takes the component's visibility and floating defaults. Cree builds the pane's
 * windows, then asks the component for a content window and sizes it to the client area. Oublie is
 * reached from Detruit and from the destructor; it drops the component and content handles, then
 * tells the component its pane is gone.
 */
#include "VoletComposant.h"

#include <stdio.h>

#include <string>

namespace {

// The settings key is the id in hexadecimal after the prefix: id 0x2A gives "DialExt2a".
// Thirty-two bytes hold the prefix and any 32-bit value.
std::string Key(UINT id) {
    char key[32];
    snprintf(key, sizeof key, "DialExt%x", id);
    return key;
}

}  // namespace

// A null component gives a pane that is hidden and docked by default, with kind 0, and Cree then
// returns false.
CVoletComposant::CVoletComposant(ISiteVolets* site, IVoletComposant* component, UINT id)
    : CVolet(site,
             Key(id).c_str(),
             component && component->VisibleParDefaut() != 0,
             component && component->FlottantParDefaut() != 0),
      m_component(component),
      m_identifier(id) {
    m_kind = component ? component->Genre() : 0;
}

CVoletComposant::~CVoletComposant() {
    Oublie();
}

// Both handles are cleared before the callback, so the component is told only once even when
// Detruit and then the destructor both reach here.
void CVoletComposant::Oublie() {
    IVoletComposant* component = m_component;
    m_component = nullptr;
    m_content = nullptr;
    if (component)
        component->VoletDetruit();
}

bool CVoletComposant::Cree(const char* title,
                           int width,
                           int height,
                           UINT defaultContainer,
                           int standard,
                           COLORREF caption) {
    if (!m_component)
        return false;
    // A proposal of zero or less keeps the caller's width; a proposal of 300 replaces it.
    int proposed = m_component->LargeurParDefaut(width);
    if (proposed > 0)
        width = proposed;
    if (!CreatePane(m_identifier, title, width, height, defaultContainer, standard, caption)) {
        Detruit();
        return false;
    }
    m_content = m_component->CreeContenu(Client());
    if (m_content) {
        // GetClientRect gives an origin of 0,0, so right and bottom are the client's width and
        // height.
        RECT area = {0, 0, 0, 0};
        GetClientRect(Client(), &area);
        MoveWindow(m_content, 0, 0, area.right, area.bottom, TRUE);
    }
    return true;
}

void CVoletComposant::Detruit() {
    CVolet::Detruit();
    Oublie();
}
