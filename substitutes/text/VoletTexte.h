// The text editor's pane in the main frame: the open texts, each with its number of lines; a double click on one
// brings its window forward. The shell keeps the pane (section "DialExt7f10"); the editor fills it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ComponentInterface.h"
#include "Wnd.h"

// The content: a strip of the shell's picture buttons (save and statistics of the active text) above a list
// filling the rest of the pane's client window.
class CListeDocuments : public CWnd {
  public:
    struct Ligne {
        std::string texte;
        HWND fenetre;  // The text's document window.
    };
    // host: the shell that makes the picture buttons (none without it).
    bool Cree(HWND client, IHote* host);
    void Montre(const std::vector<Ligne>& lines);
    HWND Liste() const { return m_list; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    static const int kHauteurBoutons = 26;

  private:
    HWND m_list = nullptr;
    int m_top = 0;  // Where the list begins: below the buttons when there are some.
};

class CVoletTexte : public IVoletComposant {
  public:
    static constexpr UINT kId = 0x7F10;

    // Asks the shell for the pane (once its main window exists).
    void Ajoute(IHote* host);
    // What the list shows from now on.
    void Montre(const std::vector<CListeDocuments::Ligne>& lines);

    int VisibleParDefaut() override { return 1; }
    int FlottantParDefaut() override { return 0; }
    int LargeurParDefaut(int proposed) override { return proposed; }
    int Genre() override { return 0; }
    HWND CreeContenu(HWND client) override;
    void VoletDetruit() override;

  private:
    CListeDocuments m_content;
    std::vector<CListeDocuments::Ligne> m_lines;
    IHote* m_host = nullptr;
};
