// A strip of tabs stacked from top to bottom, their texts written downwards: the page tabs of the output pane and
// of the documents' categories. A click selects a tab and tells the parent with WM_NOTIFY TCN_SELCHANGE; the tab
// control's messages TCM_GETCURSEL, TCM_SETCURSEL and TCM_GETITEMCOUNT read and set it from outside.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "Wnd.h"

class COngletsVerticaux : public CWnd {
  public:
    ~COngletsVerticaux() override;

    bool Cree(HWND parent, UINT id, const RECT& rect);
    void Vide();
    void Ajoute(const std::string& text);
    int Nombre() const { return static_cast<int>(m_tabs.size()); }
    const std::string& Texte(int index) const { return m_tabs[static_cast<size_t>(index)]; }
    // -1 when there is no tab.
    int Selection() const { return m_selected; }
    // Selects a tab (nothing for an index out of range); the parent is told only when notify is set.
    void Selectionne(int index, bool notify);
    // The tab under a point of the strip, or -1.
    int TabEn(POINT client) const;
    // Empty for a tab scrolled out of sight above the first one shown.
    RECT RectOnglet(int index) const;
    // The first tab shown (the strip scrolls by whole tabs); 0 unless scrolled.
    int Premier() const { return m_premier; }
    void DefinitPremier(int first);
    // Whether the tabs from first on all fit in the strip's height.
    bool TiennentDepuis(int first) const;
    void DefinitFond(COLORREF colour);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void Peint(HDC dc);
    int HauteurOnglet(int index) const;
    HFONT Police() const;

    std::vector<std::string> m_tabs;
    int m_selected = -1;
    int m_premier = 0;
    COLORREF m_background = GetSysColor(COLOR_BTNFACE);
    mutable HFONT m_font = nullptr;
};
