/*
 * Fills and reads back the "New" window. Through the handler table, Prepare lists every kind's
 * label in TYPES and selects the picture of the last extension used, or the project's picture by
 * default. Recueille asks the script for its result and maps the 1-based number it returns onto
 * kKinds. Because a row's position is the number the window answers with, reordering kKinds
 * changes which kind each answer means.
 */
#include "FenetreNouveau.h"

#include <stdlib.h>
#include <string.h>

#include "VmBridge.h"

namespace {

// The kinds of the "New" window, by the number it returns (from 1): kind and picture.
const struct {
    const char* kind;
    const char* image;
    const char* text;
} kKinds[] = {
    {"COMPOSANT", "composant", "Composant"},
    {".ZRW", "fen", "Fen\xEAtre"},
    {".ZRE", "etat", "\xC9tat"},
    {".ZRR", "requete", "Requ\xEAte"},
    {"WEBSERVICE", "webservice", "Service Web"},
    {".ZRP", "projet", "Projet"},
    {".RTF", "doc", "Document RTF"},
    {".ZRH", "aide", "Aide"},
    {".UML", "uml", "Diagramme UML"},
    {".ZRA", "analyse", "Analyse"},
    {"FICHIERANA", "fichiera", "Fichier d'analyse"},
    {".MCD", "mcd", "MCD"},
    {".TXT", "texte", "Texte"},
};

// A single group whose second and third slots hold Prepare and Recueille; the all-null row ends
// the table.
const HandlerGroup kNewWindowHandlers[] = {
    {nullptr, static_cast<FenHandler>(&CFenetreNouveau::Prepare), static_cast<FenHandler>(&CFenetreNouveau::Recueille),
     nullptr},
    {nullptr, nullptr, nullptr, nullptr},
};

}  // namespace

CFenetreNouveau::CFenetreNouveau(const std::string& lastExtension, HWND parent)
    : CFenScript("NOUVEAUANIM", parent), m_last(lastExtension) {}

const HandlerGroup* CFenetreNouveau::HandlerTable() const {
    return kNewWindowHandlers;
}

void CFenetreNouveau::Prepare() {
    VmListDeleteAll("TYPES");
    for (const auto& kind : kKinds)
        VmListAdd("TYPES", kind.text);
    int position = -1, project = 0;
    for (size_t i = 0; i < sizeof kKinds / sizeof *kKinds; ++i) {
        // The comparison ignores case, and an empty last extension matches no row.
        if (lstrcmpiA(kKinds[i].kind, m_last.c_str()) == 0 && !m_last.empty())
            position = static_cast<int>(i);
        if (strcmp(kKinds[i].kind, ".ZRP") == 0)
            project = static_cast<int>(i);
    }
    VmExecuteF("SelectImage(%d)", position >= 0 ? position : project);
}

void CFenetreNouveau::Recueille() {
    VmExecute("NouveauResultat()");
    // An edit element: its value reads as a text.
    int number = atoi(VmGetText("SAISIERESULT"));
    // A result of 0 (non-numeric text also reads as 0) or one past the last row falls back to
    // "COMPOSANT". A result of 6 gives row 5, ".ZRP".
    m_kind = number >= 1 && static_cast<size_t>(number) <= sizeof kKinds / sizeof *kKinds ? kKinds[number - 1].kind
                                                                                           : "COMPOSANT";
}
