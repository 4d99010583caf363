// The run-time class of a document view, known across modules: a view's window carries the address of its
// class record, and records are compared by name (each module has its own copy of a record), base classes
// included. Components hand such records to the shell as the keys of their categories and indicator sets.
#pragma once

#include <windows.h>

struct CClasseVue {
    const char* m_nom;
    const CClasseVue* m_base;  // null for a class with no base known here
};

// The window is a view of this class (the record must outlive the window).
void MarqueClasseVue(HWND view, const CClasseVue* classe);
// The record the window carries, or null.
const CClasseVue* ClasseVueDe(HWND window);
// Whether the window is a view of the class or of a class derived from it (null key: never).
bool EstVueDe(HWND window, const CClasseVue* key);
// Whether a direct child window of parent is a view of the class.
bool EnfantEstVueDe(HWND parent, const CClasseVue* key);
