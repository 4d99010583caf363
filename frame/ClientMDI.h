// The MDI client of the main frame: paints the workspace in its colour, offers the workspace menu on a right
// click, and remembers how the last visible document window was shown when it closed (settings section MDI).
#pragma once

#include <windows.h>

#include "Wnd.h"

class CBarreCategories;

class CClientMDI : public CWnd {
  public:
    // Takes over the MDI client of `frame`; reads FONDESPACE and SHOWCMD.
    bool Attache(HWND client, HWND frame);
    // Writes FONDESPACE and SHOWCMD and lets the client go.
    void Libere();

    void SetWorkspaceColour(COLORREF colour);
    // The colour as set (-1 for the system's application-workspace colour).
    COLORREF WorkspaceSetting() const { return m_colour; }
    COLORREF GetWorkspaceColour() const;
    // The show command for a new document window: that of the last one closed while at most one is open or
    // none is visible, else -1.
    int CommandeAffichage() const;
    HMENU MenuEspace() const { return m_menu; }
    // What the frame does when the last document window has gone.
    void DefinitActionDernierFerme(void (*action)(void*), void* context) {
        m_lastClosed = action;
        m_lastClosedContext = context;
    }

    // The category strip that new document windows join and that follows their activation (may be null).
    void DefinitCategories(CBarreCategories* categories) { m_categories = categories; }
    // Live document windows, counted as they are created and destroyed.
    int NombreEnfants() const { return m_count; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    // A document window just made: its categories, then it is watched (plain window subclassing).
    void OnNouvelEnfant(HWND child);
    static LRESULT CALLBACK ProcEnfant(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Enregistre();
    void OnMdiDestroy(HWND child);
    int CountChildren(bool* anyVisible) const;

    HWND m_frame = nullptr;
    COLORREF m_colour = static_cast<COLORREF>(-1);
    WINDOWPLACEMENT m_lastPlacement = {};
    HMENU m_menu = nullptr;
    void (*m_lastClosed)(void*) = nullptr;
    void* m_lastClosedContext = nullptr;
    CBarreCategories* m_categories = nullptr;
    int m_count = 0;
    int m_making = 0;  // WM_MDICREATE running
};
