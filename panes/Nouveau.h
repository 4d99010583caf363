// The template chooser: a drop-down window listing the kinds of documents that can be made or opened, each with
// its picture; a click, Space or Return chooses.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <vector>

class CDocTemplate;

class CNouveau {
  public:
    struct Entree {
        CDocTemplate* modele;
        int numero;  // The template's registration number: the number of its icon.
    };

    // templates in display order; size of the window (190 by 240 for the shell's chooser).
    CNouveau(std::vector<Entree> templates, SIZE size);
    ~CNouveau();
    CNouveau(const CNouveau&) = delete;
    CNouveau& operator=(const CNouveau&) = delete;

    // Shows the window at this screen point (its top-left corner) over owner and runs it until it closes.
    // 1 when a template was chosen, 0 when cancelled.
    int Execute(HWND owner, POINT at);
    CDocTemplate* Resultat() const { return m_result; }

    // While it runs: the window and its list (tests drive them).
    HWND Fenetre() const { return m_window; }
    HWND Liste() const { return m_list; }
    // The templates listed, in the list's order (those without a name for new documents are left out).
    const std::vector<CDocTemplate*>& Listes() const { return m_listed; }

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    void Remplit();
    void Choisit();
    void Termine(int result);

    std::vector<Entree> m_templates;
    std::vector<CDocTemplate*> m_listed;
    SIZE m_size;
    HWND m_window = nullptr;
    HWND m_list = nullptr;
    HIMAGELIST m_images = nullptr;
    CDocTemplate* m_result = nullptr;
    int m_code = 0;
    bool m_done = false;
};
