// A small owner-drawn button that shows a part of a bitmap (magenta left out) over a background colour, with its
// tooltip: the buttons of a pane's title bar and the pin of a container.
#pragma once

#include <windows.h>

#include <string>

#include "Wnd.h"

class CBoutonImage : public CWnd {
  public:
    ~CBoutonImage() override;

    // A child of parent at rect (parent coordinates) sending command id; the picture is the part source of bitmap
    // (the bitmap stays its owner's).
    bool Create(HWND parent, UINT id, const RECT& rect, HBITMAP bitmap, const RECT& source, const char* tip);
    void DefinitImage(HBITMAP bitmap, const RECT& source);
    void DefinitFond(COLORREF colour);
    void DefinitBulle(const char* tip);
    // The command it sends from now on.
    void DefinitCommande(UINT id);
    const std::string& Bulle() const { return m_tipText; }
    HBITMAP Image() const { return m_bitmap; }

    bool OnReflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void Dessine(const DRAWITEMSTRUCT& item) const;
    void AjouteOutil();

    HBITMAP m_bitmap = nullptr;
    RECT m_source = {0, 0, 0, 0};
    COLORREF m_background = GetSysColor(COLOR_BTNFACE);
    HWND m_tip = nullptr;
    std::string m_tipText;
};
