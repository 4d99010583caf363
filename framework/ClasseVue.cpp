/*
 * Tags a view window with the address of its class record through a window property, and answers
 * whether a window, or a direct child of a parent, is a view of a class or of one derived from it.
 */
#include "ClasseVue.h"

#include <string.h>

namespace {

const char kPropriete[] = "QuarvelClasseVue";
// A chain longer than this is taken as a loop in a component's records.
const int kProfondeurMax = 64;

}  // namespace

void MarqueClasseVue(HWND view, const CClasseVue* classe) {
    if (!view)
        return;
    if (classe)
        SetPropA(view, kPropriete, reinterpret_cast<HANDLE>(const_cast<CClasseVue*>(classe)));
    else
        RemovePropA(view, kPropriete);
}

const CClasseVue* ClasseVueDe(HWND window) {
    return window ? reinterpret_cast<const CClasseVue*>(GetPropA(window, kPropriete)) : nullptr;
}

// Walks from the window's record up through m_base, matching on the same address or on the same
// name; for a record B whose base is A, key A matches on the second step.
bool EstVueDe(HWND window, const CClasseVue* key) {
    if (!key || !key->m_nom)
        return false;
    const CClasseVue* classe = ClasseVueDe(window);
    for (int depth = 0; classe && depth < kProfondeurMax; classe = classe->m_base, ++depth)
        if (classe == key || (classe->m_nom && strcmp(classe->m_nom, key->m_nom) == 0))
            return true;
    return false;
}

bool EnfantEstVueDe(HWND parent, const CClasseVue* key) {
    if (!parent || !key)
        return false;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (EstVueDe(child, key))
            return true;
    return false;
}
