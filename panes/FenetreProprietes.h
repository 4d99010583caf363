// The window of the property pane: a combo box of the objects' names over a list of rows, each a name cell and a
// value cell. A selected editable row takes the typed characters into an edit box over its value (Enter or leaving
// it commits, Escape restores, Tab moves to the next row); a double click cycles a choice row and its drop-down
// button opens the list of its choices ("Liste") under the value; a click on the "..." of a button row notifies the
// receiver.
#pragma once

#include <windows.h>

#include <memory>

#include "FenetreFond.h"
#include "Gdi.h"
#include "Proprietes.h"
#include "Wnd.h"

class CFenetreProprietes : public CWnd {
  public:
    static constexpr int kHauteurLigne = 18;
    static constexpr int kHauteurCombo = 22;
    static constexpr UINT kCombo = 1001;
    static constexpr UINT kEdition = 1002;

    explicit CFenetreProprietes(CProprietes& properties) : m_properties(properties) {}
    ~CFenetreProprietes() override;

    // Over parent's whole client area.
    bool Cree(HWND parent);
    int LargeurNoms() const { return m_nameWidth; }
    int LigneChoisie() const { return m_selected; }
    void ChoisitLigne(int row);
    HWND Combo() const { return m_combo; }
    HWND Edition() const { return m_edit; }
    bool EnEdition() const { return m_editing >= 0; }
    // The row rectangle in client coordinates.
    RECT RectLigne(int row) const;
    int Decalage() const { return m_offset; }
    // The drop-down list of a choice row: the pop-up "Liste" and its list box, while open.
    void OuvreListe(int row);
    HWND FenetreListe() const { return m_popup ? m_popup->m_hWnd : nullptr; }
    HWND ListeChoix() const { return m_listBox; }
    // The height of the list for count choices in a font text pixels high: at most about 100 pixels of rows.
    static int HauteurListe(int text, int count);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void Actualise();
    void Peint(HDC dc);
    void OuvreEdition(int row, WPARAM firstChar);
    void FermeEdition(bool commit);
    static LRESULT CALLBACK ProcEdition(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Closes the drop-down list; commit takes its selected choice.
    void FermeListe(bool commit);
    static LRESULT CALLBACK ProcListe(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    CProprietes& m_properties;
    HWND m_combo = nullptr;
    HWND m_edit = nullptr;
    WNDPROC m_editProc = nullptr;
    int m_selected = -1;
    int m_editing = -1;
    int m_nameWidth = 90;
    int m_offset = 0;
    std::unique_ptr<CFenetreFond> m_popup;
    HWND m_listBox = nullptr;
    WNDPROC m_listProc = nullptr;
    int m_listRow = -1;
};
