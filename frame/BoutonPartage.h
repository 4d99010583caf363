// A picture button that a component places in its own windows: an owner-drawn button showing the picture that the
// shell's button groups give its command, in cells of 20 or 16 pixels, with its tooltip. Pressed, it shows its
// pressed image sunken; under the mouse its hot image; disabled, its picture greyed. It sends its command to its
// parent like any button, and it goes with its window.
#pragma once

#include <windows.h>

#include <string>

#include "Wnd.h"

class CGroupesBoutons;

class CBoutonPartage : public CWnd {
  public:
    // A child of parent at rect (parent coordinates) with identifier id; the picture is column `picture` of
    // `strip` (null: the tooltip's text is shown in place of a picture), drawn `cell` pixels square.
    static CBoutonPartage*
    Cree(HWND parent, UINT id, const RECT& rect, HBITMAP strip, int picture, int cell, const char* tip);
    ~CBoutonPartage() override;

    int Cellule() const { return m_cell; }
    bool Survole() const { return m_hot; }
    const std::string& Bulle() const { return m_tipText; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  protected:
    void PostNcDestroy() override { delete this; }

  private:
    CBoutonPartage() = default;
    void Dessine(HDC dc) const;
    void Relaie(UINT message, WPARAM wParam, LPARAM lParam);

    HBITMAP m_strip = nullptr;
    int m_picture = 0;
    int m_cell = 20;
    bool m_hot = false;
    bool m_pressed = false;  // The left button went down on it and is still down.
    HWND m_tip = nullptr;
    std::string m_tipText;
};

// A picture button for the command `id`, its picture found in the button groups (the first entry with that
// command), at position in parent; null without a parent or a position.
HWND CreeBoutonPartage(const CGroupesBoutons& groups,
                       UINT id,
                       const RECT* position,
                       HWND parent,
                       const char* tip,
                       int cell);
