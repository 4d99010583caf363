// The options of the environment in the scripted window "OPTIONZR": filled from the settings when it opens,
// checked and written back when the user validates.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "FenScript.h"

class CGPWSession;
class IServiceAide;
class IServiceProjet;

// What the window works with besides the settings.
struct ContexteOptions {
    HWND cadre = nullptr;  // receives the commands that show or hide the panes
    CGPWSession* droits = nullptr;
    IServiceAide* aide = nullptr;
    IServiceProjet* projet = nullptr;
    // The recent lists take their new lengths at once (projects, documents).
    std::function<void(int, int)> longueursRecents;
    // The automatic-save worker takes its new period at once (INFINITE stops it).
    std::function<void(DWORD)> periodeSauvegarde;
    // The panes behind INTDOCK1 to INTDOCK8, then INTDIV1 and INTDIV3: 1 shown, 0 hidden, -1 absent.
    std::function<int(int)> etatVolet;
    std::function<std::string(int)> titreVolet;  // component panes (5 to 8)
    UINT premiereCommandeVolet = 32100;          // the command of the first component pane
};

class CFenOptions : public CFenScript {
  public:
    // The folder rows of the table, in their order: resource text of the name and the folder value.
    struct Repertoire {
        unsigned texte;
        const char* valeur;
    };
    static const Repertoire kRepertoires[7];

    CFenOptions(HWND parent, const ContexteOptions& contexte);

    const EventEntry* EventTable() const override;
    const EventEntry* BaseEventTable(int index) const override;
    void Fill() override;
    void Validate() override;

    void ChangeRepertoire();
    void MotDePasse();
    void ParametresDroits();
    void SelectionTraduction();
    void ParcourirTraduction();
    void ParcourirDictionnaire();
    void ChoixLangue() {}

    // "SELTRADUCTION" (1 to 5) and "TraductionType" (0 to 4).
    static int TypeDepuisChoix(int choice);
    static int ChoixDepuisType(int type);

  private:
    struct Valeurs;
    void Ecrit(const Valeurs& values);
    // A path chosen with the open dialog (filter text, default extension) into an edit element.
    void Parcourir(const char* element, unsigned filterText, const char* extension);

    ContexteOptions m_context;
    std::string m_folders[7];  // as stored when the window opened
};
