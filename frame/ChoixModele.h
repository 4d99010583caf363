// The template chooser: a drop-down window listing the kinds of documents that can be made or opened, each with its
// picture; a click, Space or Return chooses.
#pragma once

#include <windows.h>

#include <vector>

#include "Deroule.h"
#include "Gdi.h"

class CDocTemplate;

class CChoixModele : public CDeroule {
  public:
    struct Entree {
        CDocTemplate* modele;
        int numero;  // The template's registration number: the number of its icon.
    };
    static constexpr int kListe = 100;

    explicit CChoixModele(std::vector<Entree> templates) : m_templates(std::move(templates)) {}

    // Opens under the button of source that sent command (or at the cursor without source), 190 by 240 unless a
    // size is saved; the template chosen, or null.
    CDocTemplate* Choisit(HWND owner, HWND source, UINT command);
    const std::vector<CDocTemplate*>& Listes() const { return m_listed; }
    HWND Liste() const { return m_list; }

    const char* NomClasse() const override { return "CNouveau"; }
    const char* ClasseFenetre() const override { return "QuarvelNouveau"; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  protected:
    bool CreeContenu() override;
    void Dimensionne(int width, int height) override;

  private:
    void ChoisitSelection();

    std::vector<Entree> m_templates;
    std::vector<CDocTemplate*> m_listed;
    HWND m_list = nullptr;
    COwnedImageList m_images;
    CDocTemplate* m_result = nullptr;
};
