// The progress window (dialog 20000): modeless over its owner, which stays disabled while it shows. Operations
// nest: the host pushes the state of the running operation when it reuses the window, and pops it at the release.
#pragma once

#include <windows.h>

#include "IProgression.h"
#include "Progression.h"

class CFenetreProgression final : public IProgression {
  public:
    enum Controle {
        kRestant = 1000,
        kAnnuler = 1002,
        kLigne1 = 1011,
        kBarre = 1012,
        kTitre = 1013,
        kLigne2 = 1014,
        kAnimation = 1010,
    };

    // The window over the last active popup of owner; the clock gives milliseconds (the tick count when empty).
    CFenetreProgression(HWND owner, bool differe, bool annulable, CProgression::Horloge horloge = nullptr);
    ~CFenetreProgression();
    CFenetreProgression(const CFenetreProgression&) = delete;
    CFenetreProgression& operator=(const CFenetreProgression&) = delete;

    // A new operation inside the running one (the host's reuse).
    void Empile(bool differe, bool annulable);
    // The end of the innermost operation; false when it was the outermost (the window should go).
    bool Libere();
    // Hides the window, gives the owner back its input and its activation, and destroys the window.
    void Ferme();

    HWND Fenetre() const { return m_hWnd; }
    HWND Proprietaire() const { return m_owner; }
    const CProgression& Etat() const { return m_progression; }

    int DefinitAnimation(const char* file) override;
    void DefinitPlage(int low, int high, int step) override;
    int Avance() override;
    int DefinitPosition(int position) override;
    void DefinitTitre(int textNumber, int step, int total) override;
    void DefinitTexte(int line, const char* text, const char* detail) override;
    void DefinitTexteNumero(int line, int textNumber) override;
    void Affiche() override;
    void MasqueBarre() override;
    void FinNiveau() override;
    int Annule() override;
    void DefinitSaut(int count) override;

    // The window shows the state: texts, bar, button, visibility; pending messages of the window are handled.
    void Rafraichit();

  private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Cree();
    void DessineBouton(const DRAWITEMSTRUCT& item);
    void TraiteMessages();
    void MontreAnimation();

    HWND m_owner = nullptr;
    HWND m_hWnd = nullptr;
    bool m_ownerDisabled = false;
    bool m_shown = false;
    HFONT m_bold = nullptr;
    HBITMAP m_buttons[3] = {nullptr, nullptr, nullptr};
    std::string m_playing;
    CProgression m_progression;
};
