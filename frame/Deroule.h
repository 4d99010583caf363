// A drop-down window of the shell: a pop-up with a thick frame owned by the main window, opened under the toolbar
// button that asked for it and run until a choice (1) or a cancel (2): Escape, a press outside it, a loss of the
// activation. Its size is kept per class in the settings, section named after the class, values Width and Height.
#pragma once

#include <windows.h>

#include <string>

#include "Wnd.h"

class CDeroule : public CWnd {
  public:
    enum Resultat { CHOISI = 1, ANNULE = 2 };
    // The smallest size a saved size is given back with.
    static constexpr int kLargeurMin = 80;
    static constexpr int kHauteurMin = 60;

    CDeroule() = default;
    ~CDeroule() override;

    // Opens the window over owner (width and height unless a size is saved), at the bottom-left corner of the
    // button of source whose command is given (messages 1049 and 1053), or of source itself; runs it until it
    // closes. 1 chosen, 2 cancelled, 0 when it could not open.
    int Execute(HWND owner, int width, int height, bool visible, HWND source, UINT command);
    // Ends the run with a choice.
    void Choisit();
    void Annule();
    bool EnCours() const { return m_running; }

    // The class name under which the size is kept (the settings section).
    virtual const char* NomClasse() const = 0;
    // The window class of the window.
    virtual const char* ClasseFenetre() const { return "QuarvelDeroule"; }
    // The saved size, clamped to the minimum and to the virtual screen; false when nothing is saved.
    bool TailleSauvee(SIZE& size) const;
    // Where the window opens for this source and command (screen coordinates).
    static POINT Position(HWND source, UINT command);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  protected:
    // The content, once the window exists; false makes the opening fail.
    virtual bool CreeContenu() { return true; }
    // The window's size changed: the content follows.
    virtual void Dimensionne(int width, int height) {
        (void)width;
        (void)height;
    }

  private:
    static LRESULT CALLBACK SourisHook(int code, WPARAM wParam, LPARAM lParam);
    void Fin(int result);

    bool m_running = false;
    bool m_chosen = false;
    int m_result = 0;
    HHOOK m_hook = nullptr;
};
