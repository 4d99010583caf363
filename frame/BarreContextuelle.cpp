/*
 * Keeps, for each 16-bit context number, a versioned list of button references, and shows the list
 * of a context on request. Sauve writes every list to a profile section named after the bar's
 * section and the context, plus a numbered index of contexts; Charge reads them back through
 * Store. Reinitialise reloads the lists and shows the same context again.
 */
#include "BarreContextuelle.h"

#include <stdio.h>

#include "CleRegistre.h"

namespace {

std::string ContextSection(const std::string& section, int context) {
    char name[64];
    // Example: section "Bar" and context 3 give "Bar - 3".
    snprintf(name, sizeof name, "%s - %d", section.c_str(), context);
    return name;
}

}  // namespace

void CBarreContextuelle::Store(uint16_t context, const Liste& list) {
    auto kept = m_contexts.find(context);
    // An equal or lower version leaves the kept list in place, so only a newer one replaces it.
    if (kept != m_contexts.end() && kept->second.version >= list.version)
        return;
    m_contexts[context] = list;
}

void CBarreContextuelle::StoreContextButtons(int context, const int32_t* pairs, int count) {
    if (count < 0 || (count > 0 && !pairs))
        return;
    Liste list;
    for (int i = 0; i < count; ++i) {
        Reference reference = {pairs[2 * i], pairs[2 * i + 1]};
        // Pairs are (group, index); when the first pair has group -1, its index is the version
        // rather than a reference. Example: {-1,4},{2,0},{2,1} gives version 4 and two references.
        if (i == 0 && reference.group == -1) {
            list.version = reference.index;
            continue;
        }
        list.references.push_back(reference);
    }
    Store(static_cast<uint16_t>(context), list);
}

void CBarreContextuelle::ShowContextButtons(int context) {
    uint16_t number = static_cast<uint16_t>(context);
    auto found = m_contexts.find(number);
    // Nothing happens when the context is already shown or unknown; the context is cut to 16 bits
    // first.
    if (number == m_shown || found == m_contexts.end())
        return;
    m_shown = number;
    DefinitListe(found->second.references);
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CBarreContextuelle::Sauve() {
    std::string section = Section();
    int n = 0;
    for (const auto& context : m_contexts) {
        EcritListe(ContextSection(section, context.first).c_str(), context.second.references, context.second.version);
        char name[16];
        snprintf(name, sizeof name, "%d", n++);
        EcritEntierProfil(section.c_str(), name, context.first);
    }
    // The list of contexts ends with its first missing or zero value.
    char name[16];
    snprintf(name, sizeof name, "%d", n);
    EcritEntierProfil(section.c_str(), name, 0);
}

void CBarreContextuelle::Charge() {
    std::string section = Section();
    for (int n = 0; n < kMaxBoutons; ++n) {
        char name[16];
        snprintf(name, sizeof name, "%d", n);
        DWORD context = LitEntierProfil(section.c_str(), name, 0);
        if (context == 0)
            break;
        Liste list;
        bool found = false;
        list.references = LitListe(ContextSection(section, static_cast<int>(context)).c_str(), list.version, found);
        // A context whose list comes back empty is not kept.
        if (!list.references.empty())
            Store(static_cast<uint16_t>(context), list);
    }
}

void CBarreContextuelle::Reinitialise() {
    // This is remembered before m_shown is cleared, since ShowContextButtons does nothing for the
    // context already marked as shown.
    uint16_t shown = m_shown;
    m_contexts.clear();
    m_shown = 0;
    DefinitListe({});
    Charge();
    if (shown)
        ShowContextButtons(shown);
}
