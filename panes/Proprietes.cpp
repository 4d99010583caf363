/*
 * Builds property sets for the editor through the IConstructeurProprietes calls. CProprietes keeps
 * the names that may be selected, the selected sets it owns and the rows merged from them, which
 * point into the first set's properties. Selectionne accepts a set only under a listed name, and
 * each change ends in Rafraichit, which rebuilds the rows unless a DebutSelection still waits for
 * its FinSelection. Valide, DefinitChoix and Bouton write an edit into the selected sets, rebuild
 * the rows, then send the edit to the row's receiver through Notifie.
 */
#include "Proprietes.h"

#include <algorithm>

#include "ResourceTexts.h"

namespace {

// Empty for a number of zero or less, or for one the resources do not hold.
std::string TexteNumero(int number) {
    CXString text;
    if (number <= 0 || !TexteRessource(static_cast<unsigned>(number), text))
        return std::string();
    return text.Text();
}

std::string Texte(const char* text) {
    return text ? std::string(text) : std::string();
}

}  // namespace

bool CPropriete::MemeQue(const CPropriete& other) const {
    if (identifiant || other.identifiant)
        return identifiant == other.identifiant;
    return texteLibelle == other.texteLibelle;
}

bool CPropriete::MemeValeur(const CPropriete& other) const {
    if (genre == kChoix && other.genre == kChoix)
        return indice == other.indice;
    return valeur == other.valeur;
}

void CJeuProprietes::DefinitNom(const char* name) {
    m_name = Texte(name);
}

// Label, help and code name are all looked up as resource strings, the code name by the identifier
// itself. The returned reference lasts only until the next property is added, so callers fill it
// at once.
CPropriete& CJeuProprietes::Ajoute(CPropriete::Genre genre, int id, int label, int help) {
    CPropriete property;
    property.genre = genre;
    property.identifiant = id;
    property.libelle = label;
    property.texteLibelle = TexteNumero(label);
    property.aide = TexteNumero(help);
    property.nomCode = TexteNumero(id);
    m_properties.push_back(property);
    return m_properties.back();
}

void CJeuProprietes::AjouteLectureEntier(int id, int label, int help, int value) {
    Ajoute(CPropriete::kLecture, id, label, help).valeur = std::to_string(value);
}

void CJeuProprietes::AjouteLectureTexte(int id, int label, int help, const char* value) {
    Ajoute(CPropriete::kLecture, id, label, help).valeur = Texte(value);
}

// The label number stays 0, so MemeQue matches this property across sets by identifier or, when
// that is 0 too, by this text.
void CJeuProprietes::AjouteTexteLibelle(int id, const char* label, const char* help, const char* value) {
    CPropriete& property = Ajoute(CPropriete::kTexte, id, 0, 0);
    property.texteLibelle = Texte(label);
    property.aide = Texte(help);
    property.valeur = Texte(value);
}

void CJeuProprietes::AjouteEntierLibelle(int id, const char* label, const char* help, int value) {
    AjouteTexteLibelle(id, label, help, std::to_string(value).c_str());
}

void CJeuProprietes::AjouteEntier(int id, int label, int help, int value) {
    Ajoute(CPropriete::kTexte, id, label, help).valeur = std::to_string(value);
}

void CJeuProprietes::AjouteTexte(int id, int label, int help, const char* value) {
    Ajoute(CPropriete::kTexte, id, label, help).valeur = Texte(value);
}

// A null list gives no choices. Example: 3 choices with current 5 select index 0 and show the
// first text.
void CJeuProprietes::AjouteChoix(int id, int label, int help, const char* const* choices, int count, int current) {
    CPropriete& property = Ajoute(CPropriete::kChoix, id, label, help);
    for (int i = 0; choices && i < count; ++i)
        property.choix.push_back(Texte(choices[i]));
    // An index outside the choices shows the first one, or nothing without choices.
    property.indice = current >= 0 && current < static_cast<int>(property.choix.size()) ? current : 0;
    property.valeur = property.choix.empty() ? std::string() : property.choix[static_cast<size_t>(property.indice)];
}

void CJeuProprietes::AjouteBouton(int id, int label, int help, const char* value) {
    Ajoute(CPropriete::kBouton, id, label, help).valeur = Texte(value);
}

// The first property with that identifier, or null.
CPropriete* CJeuProprietes::Cherche(int identifier) {
    for (CPropriete& property : m_properties)
        if (property.identifiant == identifier)
            return &property;
    return nullptr;
}

// Only the names are reset; sets already selected stay until Deselectionne or Efface.
void CProprietes::NouvelleListe(const char* name, HWND receiver) {
    m_names.clear();
    m_receiver = receiver;
    AjouteNom(name);
}

void CProprietes::VideListe() {
    m_names.clear();
}

// Null and duplicate names are ignored.
void CProprietes::AjouteNom(const char* name) {
    if (name && !Connu(name))
        m_names.push_back(name);
}

void CProprietes::RetireNom(const char* name) {
    m_names.erase(std::remove(m_names.begin(), m_names.end(), Texte(name)), m_names.end());
}

bool CProprietes::Connu(const std::string& name) const {
    return std::find(m_names.begin(), m_names.end(), name) != m_names.end();
}

int CProprietes::Selectionne(IConstructeurProprietes* set) {
    if (!set)
        return 0;
    // Only sets of this pane's own type are kept; any other is freed through Detruit.
    CJeuProprietes* own = dynamic_cast<CJeuProprietes*>(set);
    if (!own || !Connu(own->Nom())) {
        set->Detruit();
        return 0;
    }
    // A set of the same object replaces the one before.
    for (auto& kept : m_sets)
        if (kept->Nom() == own->Nom()) {
            kept.reset(own);
            Rafraichit();
            return 1;
        }
    m_sets.emplace_back(own);
    Rafraichit();
    return 1;
}

void CProprietes::Deselectionne(const char* name) {
    std::string wanted = Texte(name);
    m_sets.erase(std::remove_if(m_sets.begin(), m_sets.end(),
                                [&](const std::unique_ptr<CJeuProprietes>& set) { return set->Nom() == wanted; }),
                 m_sets.end());
    Rafraichit();
}

// Sets the value in every selected set holding that identifier, without marking it modified. A
// choice property takes only a text equal to one of its choices, and a set whose list lacks that
// text keeps its value.
void CProprietes::DefinitValeur(int identifier, const char* value) {
    for (auto& set : m_sets)
        if (CPropriete* property = set->Cherche(identifier)) {
            if (property->genre == CPropriete::kChoix) {
                auto found = std::find(property->choix.begin(), property->choix.end(), Texte(value));
                if (found == property->choix.end())
                    continue;
                property->indice = static_cast<int>(found - property->choix.begin());
            }
            property->valeur = Texte(value);
        }
    Rafraichit();
}

void CProprietes::Efface() {
    m_sets.clear();
    m_names.clear();
    m_batch = 0;
    Rafraichit();
}

// The count never goes below zero, and the refresh happens only once the outermost batch closes.
void CProprietes::FinSelection() {
    if (m_batch > 0)
        --m_batch;
    Rafraichit();
}

// Example: sets A (colour red, width 2) and B (colour blue) give one row, colour, with an empty
// value; with B red it shows red. The combo name is set only for a single set, and the callback
// runs on every refresh not held back, even with nothing selected.
void CProprietes::Rafraichit() {
    if (m_batch > 0)
        return;
    m_rows.clear();
    m_chosen.clear();
    if (!m_sets.empty()) {
        if (m_sets.size() == 1)
            m_chosen = m_sets[0]->Nom();
        for (CPropriete& property : m_sets[0]->Liste()) {
            bool everywhere = true;
            bool same = true;
            for (size_t i = 1; i < m_sets.size() && everywhere; ++i) {
                const CPropriete* other = nullptr;
                for (const CPropriete& candidate : m_sets[i]->Liste())
                    if (candidate.MemeQue(property)) {
                        other = &candidate;
                        break;
                    }
                everywhere = other != nullptr;
                same = same && other && other->MemeValeur(property);
            }
            if (everywhere)
                m_rows.push_back(Ligne{&property, same ? property.valeur : std::string(), m_receiver});
        }
    }
    if (m_changed)
        m_changed();
}

// The value is a text for text and button rows and a pointer to the int index for choice rows; a
// null or destroyed receiver gets nothing.
void CProprietes::Notifie(const Ligne& row, const void* value) {
    if (!row.destinataire || !IsWindow(row.destinataire))
        return;
    // One record per notification, alive for the call: the receiver reads it before the message returns.
    NotificationPropriete record = {row.propriete->identifiant, row.propriete->nomCode.c_str(),
                                    row.propriete->libelle, row.propriete->texteLibelle.c_str(), value};
    SendMessageA(row.destinataire, kMessagePropriete, 0, reinterpret_cast<LPARAM>(&record));
}

// Only text rows take an edit. The row and the text are copied before Rafraichit, which clears the
// rows and would destroy a text that refers to a row's own value. Every matching property in every
// set is changed, not just the first.
bool CProprietes::Valide(int index, const std::string& text) {
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        return false;
    Ligne row = m_rows[static_cast<size_t>(index)];
    if (row.propriete->genre != CPropriete::kTexte)
        return false;
    for (auto& set : m_sets)
        for (CPropriete& property : set->Liste())
            if (property.MemeQue(*row.propriete)) {
                property.valeur = text;
                property.modifie = true;
            }
    std::string sent = text;
    Rafraichit();
    Notifie(row, sent.c_str());
    return true;
}

// Wraps after the last choice, and an index outside the list restarts at 0: with 3 choices, index
// 2 goes to 0.
bool CProprietes::ChoixSuivant(int index) {
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        return false;
    const CPropriete& first = *m_rows[static_cast<size_t>(index)].propriete;
    if (first.genre != CPropriete::kChoix || first.choix.empty())
        return false;
    int count = static_cast<int>(first.choix.size());
    return DefinitChoix(index, first.indice >= 0 && first.indice < count - 1 ? first.indice + 1 : 0);
}

// The index is checked against the first set's list only. Another set with fewer choices falls
// back to index 0, so choosing 3 where a set has 2 choices gives that set its first one.
bool CProprietes::DefinitChoix(int index, int choice) {
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        return false;
    Ligne row = m_rows[static_cast<size_t>(index)];
    CPropriete& first = *row.propriete;
    if (first.genre != CPropriete::kChoix || choice < 0 || choice >= static_cast<int>(first.choix.size()))
        return false;
    for (auto& set : m_sets)
        for (CPropriete& property : set->Liste())
            if (property.MemeQue(first) && property.genre == CPropriete::kChoix && !property.choix.empty()) {
                property.indice = choice < static_cast<int>(property.choix.size()) ? choice : 0;
                property.valeur = property.choix[static_cast<size_t>(property.indice)];
                property.modifie = true;
            }
    Rafraichit();
    Notifie(row, &choice);
    return true;
}

// The button's value is copied and sent as the notification text; nothing in the sets changes.
bool CProprietes::Bouton(int index) {
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        return false;
    Ligne row = m_rows[static_cast<size_t>(index)];
    if (row.propriete->genre != CPropriete::kBouton)
        return false;
    std::string value = row.propriete->valeur;
    Notifie(row, value.c_str());
    return true;
}
