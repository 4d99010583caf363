// The shell's fixed tooltip: a layered tooltip shown at a place the caller chooses (the corner of what it explains)
// rather than under the mouse, with any width and no prefix processing.
#pragma once

#include <windows.h>

#include <string>

class CToolTipFixe {
  public:
    CToolTipFixe() = default;
    ~CToolTipFixe();
    CToolTipFixe(const CToolTipFixe&) = delete;
    CToolTipFixe& operator=(const CToolTipFixe&) = delete;

    // One tool over owner; false when the control cannot be made.
    bool Cree(HWND owner);
    // Shows text with its top-left corner at a screen point, moved left so as not to pass the right edge of the
    // work area of the monitor of reference (a window of that monitor).
    void Montre(const std::string& text, POINT screen, HWND reference);
    // Empties and hides it.
    void Cache();
    void Relaie(const MSG& message);
    bool Visible() const { return m_shown; }
    const std::string& Texte() const { return m_text; }
    POINT Position() const { return m_at; }
    HWND Fenetre() const { return m_window; }

  private:
    HWND m_window = nullptr;
    HWND m_owner = nullptr;
    std::string m_text;
    POINT m_at = {0, 0};
    bool m_shown = false;
};
