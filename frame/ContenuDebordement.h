// What the overflow button of a button bar shows: a pop-up under the bar holding a new bar with copies of the
// hidden buttons (their controls borrowed), laid out in rows, run modally until a button is used or the pop-up
// loses the activation.
#pragma once

#include <windows.h>

#include "BarreBouton.h"
#include "ComponentInterface.h"

class CContenuDebordement final : public IContenuPop {
  public:
    // Copies the hidden buttons of source.
    explicit CContenuDebordement(CBarreBouton& source);

    int AjouteReference() override { return ++m_references; }
    int Libere() override;
    void Attache(IFenetrePop* window, HWND owner) override;
    int Reserve3() override { return 0; }
    void Place(int left, int top, int right, int bottom) override;
    void TaillePreferee(int* width, int* height) override;
    int Reserve6() override { return 0; }
    int Reserve7() override { return 0; }
    int BoutonGaucheRelache(UINT flags, int x, int y) override;
    int BoutonGaucheEnfonce(UINT flags, int x, int y) override;
    int SourisBouge(UINT flags, int x, int y) override;
    int Reserve11() override { return 0; }
    int Operation12(INT_PTR, INT_PTR, INT_PTR) override { return 0; }
    void MetAJour(HWND owner, int zero) override;
    int Reserve14() override { return 0; }
    int Reserve15() override { return 0; }
    void FenetreDetruite() override;
    int Reserve17() override { return 0; }
    LRESULT Message1049(WPARAM wParam) override { return m_bar->IndexOfCommand(static_cast<UINT>(wParam)); }
    LRESULT Message1053(WPARAM wParam, LPARAM lParam) override;
    void Dessine(HDC dc, const RECT* update) override;

    CBarreBouton& Barre() { return *m_bar; }

  private:
    ~CContenuDebordement();

    int m_references = 1;
    CBarreBouton& m_source;
    CBarreBouton* m_bar;
    bool m_attached = false;
};

// Opens the overflow pop-up of a bar under the screen rectangle of the bar and runs it modally.
void OuvreDebordement(CBarreBouton& bar, const RECT& screen);
