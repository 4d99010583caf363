// A plain window painted in one colour: the shell's background windows (class "QuarvelFond"), which components get
// from the host and the panes use for their pop-ups. The object keeps the brush of its colour for its window's life.
#pragma once

#include <windows.h>

#include "Wnd.h"

class CFenetreFond : public CWnd {
  public:
    explicit CFenetreFond(COLORREF colour) : m_colour(colour) {}
    ~CFenetreFond() override;

    // The class of the background windows, registered on first use.
    static const char* Classe();

    // A window of the class; style as CreateWindowEx takes it (a child gets id as its identifier).
    bool Cree(HWND parent, const RECT& rect, DWORD style, const char* title, UINT id, DWORD exStyle = 0);
    COLORREF Couleur() const { return m_colour; }
    // A new colour, repainted at once.
    void DefinitCouleur(COLORREF colour);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    HBRUSH Pinceau();
    COLORREF m_colour;
    HBRUSH m_brush = nullptr;
};
