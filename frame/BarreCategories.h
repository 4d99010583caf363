// The category strip ("MDI Tab", 32813): a 24-pixel strip along the left of the MDI area with one tab per
// category of documents ("Tout" and those the components declare) and two buttons that go to the previous and
// next document of the category shown. Choosing a tab shows only the documents of its category. Each document
// window carries its categories as a set of bits in its window property "MDI2ONGLET".
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "BoutonImage.h"
#include "ClasseVue.h"
#include "OngletsVerticaux.h"
#include "Wnd.h"

class CBarreCategories : public CWnd {
  public:
    static const UINT kId = 32813;
    static const UINT kOnglets = 32075;
    static const UINT kPrecedent = 2767;
    static const UINT kSuivant = 2768;
    static const UINT kDefileHaut = 32085;
    static const UINT kDefileBas = 32086;
    static const int kLargeur = 24;
    static const int kTexteTout = 3088;
    // The highest position a component may declare (a document's categories are 32 bits).
    static const int kPositionMax = 31;

    struct Categorie {
        const CClasseVue* cle = nullptr;
        int texte = 0;  // 0: an empty slot, until the categories are finished
        INT_PTR valeur = 0;
        void* extra = nullptr;
        bool maximise = false;
    };

    CBarreCategories();
    // A child of the frame, over the documents of the MDI client; declares "Tout" at position 10.
    bool Cree(HWND frame, HWND mdiClient, bool visible);

    // A component's category at a fixed position (see the .cpp for slots); false when refused.
    bool AjouteCategorie(const void* key, int textNumber, int position, void* extra, INT_PTR value);
    // Once after the start-up: empty slots go, each category gets its tab, the current one is applied.
    void TermineCategories();
    bool Terminees() const { return m_terminees; }
    const std::vector<Categorie>& Categories() const { return m_categories; }
    int Nombre() const { return static_cast<int>(m_categories.size()); }
    // The tab selected, -1 before any.
    int Courante() const;
    // The category of a document window: the first whose key has a view among its children, else the last that
    // has a key, else 0.
    int CategorieDe(HWND child) const;
    // A new document window joins its category (and "Tout").
    void NouvelEnfant(HWND child);
    // The active document window changed (null: the last one lost the activation).
    void SuitActivation(HWND child);
    // A document window changed size: the current category remembers whether the active one is maximized.
    void EnfantDimensionne(HWND child);
    // Host order 7: the tab of the first category with that text, switched to as by a click but not reported;
    // its index, or the number of categories when none has that text.
    int SelectionneParTexte(int textNumber);
    // Host order 8.
    int TexteCourant() const;
    // Shows the documents of the selected category only (command 32075); click: chosen by the user.
    void Bascule(bool click);
    const std::vector<int>& Recentes() const { return m_recentes; }
    // Whether the strip is shown (itself, the frame shown or not).
    bool Montree() const;
    // The strip shown or hidden; hidden, it leaves every document shown.
    void Affiche(bool visible);
    // The frame's layout: takes its width from the left of the area.
    void Place(RECT& area);
    // The document windows the buttons would go to (null when none), and their tooltips.
    HWND CiblePrecedent() const;
    HWND CibleSuivant() const;
    const std::string& BullePrecedent() const { return m_precedent.Bulle(); }
    const std::string& BulleSuivant() const { return m_suivant.Bulle(); }
    void VaPrecedent();
    void VaSuivant();
    COngletsVerticaux& Onglets() { return m_onglets; }
    // The tabs scrolled by one up or down, when there is somewhere to go.
    void DefileHaut();
    void DefileBas();
    // What a category's value is handed to when its documents are missing or the strip is hidden.
    void DefinitReceveurValeur(std::function<void(INT_PTR)> receiver) { m_receveur = std::move(receiver); }

    // The membership set of a document window, and the test of one bit.
    static DWORD Appartenance(HWND child);
    static bool Appartient(HWND child, int category);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    // The document windows in the MDI z-order, top first.
    std::vector<HWND> Enfants() const;
    HWND Actif() const;
    void MetAJourBoutons();
    void DisposeInterieur();
    void MetAJourDefilement();
    void DonneValeur(INT_PTR value);

    HWND m_frame = nullptr;
    HWND m_client = nullptr;
    std::vector<Categorie> m_categories;
    std::vector<int> m_recentes;
    bool m_occupe = false;
    bool m_terminees = false;
    COngletsVerticaux m_onglets;
    CBoutonImage m_precedent;
    CBoutonImage m_suivant;
    CBoutonImage m_haut;
    CBoutonImage m_bas;
    std::function<void(INT_PTR)> m_receveur;
};
