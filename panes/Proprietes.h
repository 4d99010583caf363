// What the property pane ("Modifieur") shows: the names of the current editor's objects, the property sets of the
// selected objects and the rows made from them. With several objects selected only the properties every set holds
// are shown, with their value when all sets agree and an empty value otherwise. An edited value goes back to the
// receiver window the editor gave, as message 1224, during the call.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ComponentInterface.h"

struct CPropriete {
    enum Genre { kLecture, kTexte, kChoix, kBouton };
    Genre genre = kLecture;
    int identifiant = 0;
    int libelle = 0;  // string number, 0 when given as a text
    std::string texteLibelle;
    std::string aide;
    std::string nomCode;
    std::string valeur;  // text, or the current choice's text
    std::vector<std::string> choix;
    int indice = 0;
    bool modifie = false;
    // The same property in another set: same identifier, or the same label when the identifier is 0.
    bool MemeQue(const CPropriete& other) const;
    // The same value: texts exactly, choice lists by index.
    bool MemeValeur(const CPropriete& other) const;
};

class CJeuProprietes : public IConstructeurProprietes {
  public:
    CJeuProprietes() = default;
    virtual ~CJeuProprietes() = default;
    void DefinitNom(const char* name) override;
    const char* DonneNom() override { return m_name.c_str(); }
    void AjouteLectureEntier(int id, int label, int help, int value) override;
    void AjouteLectureTexte(int id, int label, int help, const char* value) override;
    void AjouteTexteLibelle(int id, const char* label, const char* help, const char* value) override;
    void AjouteEntierLibelle(int id, const char* label, const char* help, int value) override;
    void AjouteEntier(int id, int label, int help, int value) override;
    void AjouteTexte(int id, int label, int help, const char* value) override;
    void AjouteChoix(int id, int label, int help, const char* const* choices, int count, int current) override;
    void AjouteBouton(int id, int label, int help, const char* value) override;
    void Detruit() override { delete this; }

    const std::string& Nom() const { return m_name; }
    std::vector<CPropriete>& Liste() { return m_properties; }
    const std::vector<CPropriete>& Liste() const { return m_properties; }
    CPropriete* Cherche(int identifier);

  private:
    CPropriete& Ajoute(CPropriete::Genre genre, int id, int label, int help);
    std::string m_name;
    std::vector<CPropriete> m_properties;
};

class CProprietes {
  public:
    // One row shown: the property of the first selected set and the value shown (empty when the sets differ).
    struct Ligne {
        CPropriete* propriete;
        std::string valeur;
        HWND destinataire;
    };

    // Host order 20: the names emptied, one name added, the receiver of the notifications remembered.
    void NouvelleListe(const char* name, HWND receiver);
    void VideListe();
    void AjouteNom(const char* name);
    void RetireNom(const char* name);
    // Takes the set (the pane owns it from now on); 0 and the set freed when its name is not in the list.
    int Selectionne(IConstructeurProprietes* set);
    void Deselectionne(const char* name);
    void DefinitValeur(int identifier, const char* value);
    void Efface();
    void DebutSelection() { ++m_batch; }
    void FinSelection();
    // Builds the rows again from the selected sets.
    void Rafraichit();

    // An edited row: its value committed to every selected set and sent to the receiver. False for a row that
    // cannot take it (read-only, or a wrong row).
    bool Valide(int row, const std::string& text);
    // The next choice of a choice row (double click), bounded whatever the list holds.
    bool ChoixSuivant(int row);
    // Choice index of a choice row (the drop-down list): committed to every selected set and sent to the receiver.
    // False for a row that is not a choice or an index that is not one of its choices.
    bool DefinitChoix(int row, int index);
    // The button of a button row pressed.
    bool Bouton(int row);

    const std::vector<std::string>& Noms() const { return m_names; }
    // The name selected in the combo, empty with several or no sets.
    const std::string& NomChoisi() const { return m_chosen; }
    const std::vector<Ligne>& Lignes() const { return m_rows; }
    int NombreSelectionnes() const { return static_cast<int>(m_sets.size()); }
    // Told after each refresh (the window redraws its rows).
    void DefinitAvis(std::function<void()> changed) { m_changed = std::move(changed); }

  private:
    void Notifie(const Ligne& row, const void* value);
    bool Connu(const std::string& name) const;
    std::vector<std::string> m_names;
    HWND m_receiver = nullptr;
    std::vector<std::unique_ptr<CJeuProprietes>> m_sets;
    std::vector<Ligne> m_rows;
    std::string m_chosen;
    int m_batch = 0;
    std::function<void()> m_changed;
};
