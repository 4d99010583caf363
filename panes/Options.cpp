/*
 * Handles the options window script "OPTIONZR". Fill copies stored settings into the window's
 * elements, and the event table routes script events to the handler methods. Validate reads every
 * element, lets the base class close the window, then Ecrit writes the values and notifies the
 * rest of the program through the callbacks in ContexteOptions. Folders are table rows of the form
 * "name TAB path". m_folders keeps the paths read by Fill, so Validate and Ecrit can tell which
 * were edited. The translation list's choices 1 to 5 map to stored types through TypeDepuisChoix.
 */
#include "Options.h"

#include <commdlg.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <vector>

#include "CleRegistre.h"
#include "ComponentInterface.h"
#include "DossierProjets.h"
#include "GPWSession.h"
#include "Langues.h"
#include "Messages.h"
#include "ResourceTexts.h"
#include "VmBridge.h"
#include "XFileSystem.h"
#include "resource.h"

namespace {

// Script event names map to handler methods; the null pair ends the table.
const EventEntry kEvents[] = {
    {"CHANGEREP", static_cast<FenHandler>(&CFenOptions::ChangeRepertoire)},
    {"MOTDEPASSE", static_cast<FenHandler>(&CFenOptions::MotDePasse)},
    {"GPW", static_cast<FenHandler>(&CFenOptions::ParametresDroits)},
    {"SELTRAD", static_cast<FenHandler>(&CFenOptions::SelectionTraduction)},
    {"PARCOURIR", static_cast<FenHandler>(&CFenOptions::ParcourirTraduction)},
    {"CBLANGUE", static_cast<FenHandler>(&CFenOptions::ChoixLangue)},
    {"PARCOURIRBRIZEL", static_cast<FenHandler>(&CFenOptions::ParcourirDictionnaire)},
    {nullptr, nullptr},
};

// Panes 0 to 3 have fixed commands and panes 4 to 7 are component panes; 8 and 9 are the INTDIV
// elements.
const int kPanes = 10;  // INTDOCK1 to INTDOCK8, INTDIV1, INTDIV3
const char* const kPaneElements[kPanes] = {"INTDOCK1", "INTDOCK2", "INTDOCK3", "INTDOCK4", "INTDOCK5",
                                           "INTDOCK6", "INTDOCK7", "INTDOCK8", "INTDIV1",  "INTDIV3"};
// These are the commands posted to the frame for panes 0 to 3 when their box changes.
const UINT kPaneCommands[] = {3824, 2181, 5493, 2209};

std::string Text(unsigned number) {
    CXString text;
    TexteRessource(number, text);
    return text.Text();
}

DWORD Number(const char* name, DWORD fallback, const char* sub = nullptr) {
    // The fallback is returned unless LitEntierCommun stores another value.
    DWORD value = fallback;
    LitEntierCommun(name, &value, sub);
    return value;
}

std::string Chaine(const char* name, const char* sub, size_t size) {
    // The buffer is one byte longer than size and zero-filled, so the text always ends with a NUL;
    // a failed read gives an empty string.
    std::vector<char> buffer(size + 1, '\0');
    if (!LitChaineCommun(name, buffer.data(), static_cast<DWORD>(buffer.size()), sub))
        return "";
    return buffer.data();
}

int Checked(const char* element) {
    int value = 0;
    VmGetChecks(element, &value, 1);
    return value;
}

void SetChecked(const char* element, int value) {
    VmSetChecks(element, &value, 1);
}

std::string Field(const char* element, size_t size) {
    std::vector<char> buffer(size + 1, '\0');
    VmGetTextBuf(element, buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

bool IsFolder(const std::string& path) {
    // An empty path counts as no folder without asking the system.
    DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A table row "name TAB path".
std::string RowPath(int row) {
    // Rows are numbered from 1, as in VmTableSelect; a row without a tab gives an empty path.
    std::string text = VmGetTextAt("TABLEREPERTOIRE", row);
    size_t tab = text.find('\t');
    return tab == std::string::npos ? "" : text.substr(tab + 1);
}

}  // namespace

// Each entry pairs the resource text of a folder's name with its setting name under "Folders". The
// order gives table rows 1 to 7, and the first entry is the projects folder that Ecrit customizes.
const CFenOptions::Repertoire CFenOptions::kRepertoires[7] = {
    {6358, "Project"}, {6356, "Goodies"},       {6357, "Templates"}, {6352, "Help"},
    {6360, "Video"},   {6353, "Self-training"}, {6354, "Example"},
};

// What the user left in the window, read before it closes.
struct CFenOptions::Valeurs {
    // The setting is stored as the inverse of the box, as Fill and Validate both convert.
    int demandeGpw;
    std::string dicoBrizel;
    int projets, documents;
    int copie, sauvegardeAuto, minutes, elements, flush;
    int choixTraduction;
    std::string traductionPerso, traductionWeb;
    int traductionOpt;
    int changeClavier;
    int volets[kPanes];
    int assistant;
    std::string dossiers[7];
};

CFenOptions::CFenOptions(HWND parent, const ContexteOptions& contexte)
    : CFenScript("OPTIONZR", parent), m_context(contexte) {}

const EventEntry* CFenOptions::EventTable() const {
    return kEvents;
}

// Only index 0 has a base table, that of CFenScript.
const EventEntry* CFenOptions::BaseEventTable(int index) const {
    return index == 0 ? CFenScript::EventTable() : nullptr;
}

// Choices 1 to 5 map to types 0, 4, 1, 2 and 3, and any other choice to 0. For example, choice 4
// is type 2, the own program, which SelectionTraduction enables the path for.
int CFenOptions::TypeDepuisChoix(int choice) {
    static const int kTypes[] = {0, 4, 1, 2, 3};
    return choice >= 1 && choice <= 5 ? kTypes[choice - 1] : 0;
}

// This is the inverse search; a type no choice maps to gives choice 1.
int CFenOptions::ChoixDepuisType(int type) {
    for (int choice = 1; choice <= 5; ++choice)
        if (TypeDepuisChoix(choice) == type)
            return choice;
    return 1;
}

void CFenOptions::Fill() {
    CFenScript::Fill();
    const char* user = UtilisateurCourant();
    // 1. The elements from their settings.
    VmSetText("NOMUTILISATEUR", user);
    // A stored 0 checks the box.
    SetChecked("INTDEMANDEGPW", Number("DEMANDEGPW", 0) == 0 ? 1 : 0);
    VmSetText("DICOBRIZEL", Chaine("DicoBrizel", user, 260).c_str());
    VmSetInt("DERNIERPROJET", static_cast<int>(Number("MRUPRJ", 5)));
    VmSetInt("DERNIERDOC", static_cast<int>(Number("MRUDOC", 4)));
    SetChecked("INTSAUVEGARDE", Number("COPIESVG", 1, user) ? 1 : 0);
    SetChecked("INTSAUVEGARDEAUTO", Number("SAUVEGARDEAUTO", 1, user) ? 1 : 0);
    // The period is stored in milliseconds and shown in minutes: the default of 600000 shows as
    // 10.
    VmSetInt("DUREESAUVEGARDEAUTO", static_cast<int>(Number("DUREESAUVEGARDEAUTO", 600000, user) / 60000));
    VmSetInt("NBELTMAX", static_cast<int>(Number("NBELTMAXPROJET", 50, user)));
    SetChecked("INTFORCEFLUSHFILE", Number("ForceFileFlush", 0) ? 1 : 0);
    int type = static_cast<int>(Number("TraductionType", 0));
    std::string own = Chaine("TraductionPerso", nullptr, 260);
    std::string web = Chaine("TraductionWeb", nullptr, 1024);
    // A type whose program path or web address is empty falls back to 0, so the list never shows a
    // choice with no data behind it.
    if ((type == 2 && own.empty()) || (type == 3 && web.empty()))
        type = 0;
    VmSetInt("SELTRADUCTION", ChoixDepuisType(type));
    VmSetText("TRADUCTIONPERSO", own.c_str());
    VmSetText("ADRESSEWEB", web.c_str());
    VmSetInt("TRADUCTIONOPT", static_cast<int>(Number("TraductionOptPerso", 0)));
    // Only bit 0 is shown; Ecrit keeps the other bits when it writes.
    SetChecked("INTCHANGECLAVIER", Number("ChangeClavier", 1) & 1);
    // 2. The program path only for an own program.
    if (type != 2) {
        VmGray("TRADUCTIONPERSO");
        VmGray("BTN_TRADUCTIONPERSO");
    }
    // 3. The language lists.
    for (const char* list : {"LANGUEORG", "LANGUEDEST"}) {
        VmListDeleteAll(list);
        for (int i = 0; i < NombreLangues(); ++i) {
            const Langue* language = LangueA(i);
            char row[160];
            // Each row carries the picture number, the language's name and its number in
            // escape-coded fields. The literal is split so that the hex escape does not absorb the
            // following B.
            snprintf(row, sizeof row,
                     "\x1B"
                     "B1[%d] %s\x1BK%d\x1BK",
                     language->image, Text(language->texte).c_str(), language->numero);
            VmListAdd(list, row);
        }
    }
    // 4. The panes as the main frame shows them; those it does not have are grayed (component panes hidden).
    for (int pane = 0; pane < kPanes; ++pane) {
        // A state of -1 means the frame lacks the pane or there is no callback; above 0 the pane
        // is shown, at 0 it is hidden.
        int state = m_context.etatVolet ? m_context.etatVolet(pane) : -1;
        SetChecked(kPaneElements[pane], state > 0 ? 1 : 0);
        // Component panes are hidden rather than grayed when absent, and take their label from
        // titreVolet.
        bool component = pane >= 4 && pane < 8;
        if (component) {
            if (state >= 0) {
                std::string title = m_context.titreVolet ? m_context.titreVolet(pane) : "";
                VmSetElemProp(kPaneElements[pane], 1, "Libelle", title.c_str());
                VmShow(kPaneElements[pane]);
            } else {
                VmHide(kPaneElements[pane]);
            }
        } else if (state < 0) {
            VmGray(kPaneElements[pane]);
        }
    }
    IServiceAide* help = m_context.aide;
    SetChecked("INTDIV2", help && help->Actif() ? 1 : 0);
    if (!help)
        VmGray("INTDIV2");
    // 5. The folders.
    VmListDeleteAll("TABLEREPERTOIRE");
    for (int i = 0; i < 7; ++i) {
        // m_folders keeps the paths as read, for comparison at Validate and Ecrit.
        m_folders[i] = Chaine(kRepertoires[i].valeur, "Folders", MAX_PATH);
        std::string row = Text(kRepertoires[i].texte) + "\t" + m_folders[i];
        VmTableAdd("TABLEREPERTOIRE", row.c_str());
    }
    // Row 1 is selected and the script's row handler run so the window starts on it.
    VmTableSelect("TABLEREPERTOIRE", 1);
    VmExecute("SelLigneTable()");
}

void CFenOptions::Validate() {
    Valeurs values;
    // 1. Every folder that was edited must exist.
    for (int i = 0; i < 7; ++i) {
        // An edited path that is not an existing folder stops validation: the folder tab is shown,
        // the row selected, a message given, and the window stays open. A path unchanged since
        // Fill passes even if the folder is missing.
        values.dossiers[i] = RowPath(i + 1);
        if (IsFolder(values.dossiers[i]) || values.dossiers[i] == m_folders[i])
            continue;
        VmSetInt("ONGLET", 5);
        VmTableSelect("TABLEREPERTOIRE", i + 1);
        VmExecute("SelLigneTable()");
        CXString message;
        LoadFormattedText(6392, message, values.dossiers[i].c_str());
        AfficheMessage(message.Text(), Text(IDS_APP_TITLE).c_str(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    values.demandeGpw = Checked("INTDEMANDEGPW") ? 0 : 1;
    values.dicoBrizel = Field("DICOBRIZEL", 260);
    values.projets = atoi(Field("DERNIERPROJET", 16).c_str());
    values.documents = atoi(Field("DERNIERDOC", 16).c_str());
    values.copie = Checked("INTSAUVEGARDE");
    values.sauvegardeAuto = Checked("INTSAUVEGARDEAUTO");
    values.minutes = atoi(Field("DUREESAUVEGARDEAUTO", 16).c_str());
    values.elements = atoi(Field("NBELTMAX", 16).c_str());
    values.flush = Checked("INTFORCEFLUSHFILE");
    values.choixTraduction = VmGetInt("SELTRADUCTION");
    values.traductionPerso = Field("TRADUCTIONPERSO", 260);
    values.traductionWeb = Field("ADRESSEWEB", 1024);
    values.traductionOpt = atoi(Field("TRADUCTIONOPT", 16).c_str());
    values.changeClavier = Checked("INTCHANGECLAVIER");
    for (int pane = 0; pane < kPanes; ++pane)
        values.volets[pane] = Checked(kPaneElements[pane]);
    values.assistant = Checked("INTDIV2");
    // 2. The window closes, then everything is written.
    CFenScript::Validate();
    Ecrit(values);
}

void CFenOptions::Ecrit(const Valeurs& values) {
    const char* user = UtilisateurCourant();
    EcritEntierCommun("DEMANDEGPW", static_cast<DWORD>(values.demandeGpw));
    EcritChaineCommun("DicoBrizel", values.dicoBrizel.c_str(), user);
    // Counts are clamped to 1 to 10, so 0 gives 1 and 25 gives 10.
    int projects = std::min(10, std::max(1, values.projets));
    int documents = std::min(10, std::max(1, values.documents));
    if (m_context.longueursRecents)
        m_context.longueursRecents(projects, documents);
    EcritEntierCommun("MRUPRJ", static_cast<DWORD>(projects));
    EcritEntierCommun("MRUDOC", static_cast<DWORD>(documents));
    EcritEntierCommun("COPIESVG", static_cast<DWORD>(values.copie), user);
    EcritEntierCommun("ForceFileFlush", static_cast<DWORD>(values.flush));

    // The automatic save: the worker takes a new period at once when it changed.
    DWORD before = Number("SAUVEGARDEAUTO", 1, user) ? Number("DUREESAUVEGARDEAUTO", 600000, user) : INFINITE;
    // Minutes are clamped to 2 to 120, then turned into milliseconds: 0 becomes 120000.
    DWORD period = static_cast<DWORD>(std::min(120, std::max(2, values.minutes))) * 60000;
    EcritEntierCommun("DUREESAUVEGARDEAUTO", period, user);
    EcritEntierCommun("SAUVEGARDEAUTO", values.sauvegardeAuto ? 1 : 0, user);
    DWORD now = values.sauvegardeAuto ? period : INFINITE;
    if (now != before && m_context.periodeSauvegarde)
        m_context.periodeSauvegarde(now);

    DWORD elements = static_cast<DWORD>(values.elements);
    // The stored value is read before it is overwritten, so the project is told only when the
    // count changes.
    if (elements != Number("NBELTMAXPROJET", 50, user) && m_context.projet)
        m_context.projet->DefinitNbEltMax(values.elements);
    EcritEntierCommun("NBELTMAXPROJET", elements, user);

    int type = TypeDepuisChoix(values.choixTraduction);
    EcritEntierCommun("TraductionType", static_cast<DWORD>(type));
    // Only the path of the chosen type is written; the other keeps its stored value.
    if (type == 2)
        EcritChaineCommun("TraductionPerso", values.traductionPerso.c_str());
    else if (type == 3)
        EcritChaineCommun("TraductionWeb", values.traductionWeb.c_str());
    EcritEntierCommun("TraductionOptPerso", static_cast<DWORD>(values.traductionOpt));
    // Bit 0 is replaced and the other bits are kept: a stored 6 with the box checked becomes 7.
    DWORD keyboard = (Number("ChangeClavier", 1) & ~1u) | (values.changeClavier ? 1u : 0u);
    EcritEntierCommun("ChangeClavier", keyboard);

    // 3. The panes whose box changed are shown or hidden by their own command.
    for (int pane = 0; pane < kPanes; ++pane) {
        int state = m_context.etatVolet ? m_context.etatVolet(pane) : -1;
        // Absent panes, unchanged boxes, or no frame window send nothing.
        if (state < 0 || (state > 0) == (values.volets[pane] != 0) || !m_context.cadre)
            continue;
        UINT command = pane < 4    ? kPaneCommands[pane]
                       : pane < 8  ? m_context.premiereCommandeVolet + static_cast<UINT>(pane - 4)
                       : pane == 8 ? 32776u
                                   : 32961u;
        // The command is posted, so the frame toggles the pane after this method returns.
        PostMessageA(m_context.cadre, WM_COMMAND, command, 0);
    }
    if (IServiceAide* help = m_context.aide)
        if ((help->Actif() != 0) != (values.assistant != 0))
            help->DefinitActif(values.assistant ? 1 : 0);

    // 4. The folders; a new projects folder gets its icon and the old one loses it.
    for (int i = 0; i < 7; ++i) {
        EcritChaineCommun(kRepertoires[i].valeur, values.dossiers[i].c_str(), "Folders");
        // Only the projects folder row, when its path changed, moves the folder customization from
        // the old path to the new one.
        if (i == 0 && values.dossiers[0] != m_folders[0]) {
            PersonnaliseDossierProjets(values.dossiers[0].c_str());
            RetirePersonnalisation(m_folders[0].c_str());
        }
    }
}

void CFenOptions::ChangeRepertoire() {
    int row = VmListSelected("TABLEREPERTOIRE");
    // Rows outside 1 to 7 mean no folder row is selected.
    if (row < 1 || row > 7)
        return;
    std::string name = Text(kRepertoires[row - 1].texte);
    std::string path = RowPath(row);
    CXString prompt;
    LoadFormattedText(6362, prompt, name.c_str());
    char chosen[MAX_PATH + 1] = "";
    // Browsing starts at the row's current path; cancelling leaves the row as it was.
    if (!XBrowseForFolder(chosen, sizeof chosen, GetHandle(), path.c_str(), nullptr, Text(6361).c_str(), prompt.Text(),
                          false))
        return;
    // The row is rewritten in the same "name TAB path" form that RowPath reads.
    std::string text = name + "\t" + chosen;
    VmSetTextAt("TABLEREPERTOIRE", row, text.c_str());
    VmExecute("SelLigneTable()");
}

void CFenOptions::MotDePasse() {
    if (m_context.droits)
        m_context.droits->bChangePasswordEx(GetHandle());
}

void CFenOptions::ParametresDroits() {
    if (m_context.droits)
        m_context.droits->bParamGPW(GetHandle());
}

void CFenOptions::SelectionTraduction() {
    // Choice 4 is type 2, the own program, the only type that uses the path.
    if (VmGetInt("SELTRADUCTION") == 4) {
        VmEnable("TRADUCTIONPERSO");
        VmEnable("BTN_TRADUCTIONPERSO");
    } else {
        VmGray("TRADUCTIONPERSO");
        VmGray("BTN_TRADUCTIONPERSO");
    }
}

void CFenOptions::ParcourirTraduction() {
    Parcourir("TRADUCTIONPERSO", 6367, "exe");
}

void CFenOptions::ParcourirDictionnaire() {
    Parcourir("DICOBRIZEL", 2198, "dic");
}

void CFenOptions::Parcourir(const char* element, unsigned filterText, const char* extension) {
    // "Name|pattern||" becomes the dialog's list of NUL-separated pairs.
    std::string filter = Text(filterText);
    std::replace(filter.begin(), filter.end(), '|', '\0');
    // The pushed NUL adds to the one c_str already provides, giving the list its closing double
    // NUL.
    filter.push_back('\0');
    char file[MAX_PATH + 1] = "";
    // The dialog starts on the file named in the field.
    VmGetTextBuf(element, file, sizeof file);
    // There are at most two tries, the second with no start name. Cancelling or any other failure
    // leaves the field unchanged.
    for (int attempt = 0; attempt < 2; ++attempt) {
        OPENFILENAMEA dialog = {};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = GetHandle();
        dialog.lpstrFilter = filter.c_str();
        dialog.lpstrFile = file;
        dialog.nMaxFile = sizeof file;
        dialog.lpstrDefExt = extension;
        dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
        if (GetOpenFileNameA(&dialog)) {
            VmSetText(element, file);
            return;
        }
        // A start name the dialog refuses: once more without it.
        if (CommDlgExtendedError() != FNERR_INVALIDFILENAME)
            return;
        file[0] = '\0';
    }
}
