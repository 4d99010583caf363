// The interface between the shell and its component libraries: what a component includes, and nothing else.
//
// Calling conventions: the exported C functions use __stdcall (QV_EXPORT_CALL). The tables of operations are C++
// virtual tables and keep the compiler's member convention (thiscall on 32-bit Windows) for every slot of a
// table, the destructor included; the slot order of each table below is part of the binary interface.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <stdint.h>

#include "CmdTarget.h"
#include "IServiceRegistre.h"

#define QV_EXPORT_CALL __stdcall

class CXError;
class CZRTarget;
class IVoletComposant;
class IFenetreFond;

// The caller's array of command objects, as InitCmd receives it.
struct ZRTargetArray {
    CZRTarget** items;
    int count;
    int capacity;
};
// Appends a command object to the caller's array; false when memory is short.
bool AjouteCible(ZRTargetArray* array, CZRTarget* target);

// The caller's array of numbers, grown by whoever appends; each as wide as a pointer, so that window handles fit.
struct ZRNumberArray {
    INT_PTR* items;
    int count;
    int capacity;
};
bool AjouteNombre(ZRNumberArray* array, INT_PTR value);

// A named custom colour: 0x00BBGGRR and up to 25 characters of name.
struct EntreeCouleur {
    uint32_t rgb;
    char name[28];
};
static_assert(sizeof(EntreeCouleur) == 32, "a custom colour entry is 32 bytes");
// The caller's list of custom colours, grown by whoever appends.
struct ZRCouleurArray {
    EntreeCouleur* items;
    int count;
    int capacity;
};
bool AjouteCouleur(ZRCouleurArray* array, uint32_t rgb, const char* name);

// One button of a button group: the picture that stands for a command on the bars and in the menus.
struct EntreeBouton {
    int16_t kind;   // 0 push button, 1 with a drop-down part, 2 combo, ...
    uint16_t mask;  // used when 0 or bit 0 set
    int32_t command;
    int32_t bitmap;   // bitmap resource of the picture
    int32_t picture;  // index in that bitmap (20 by 20)
    int32_t extra;    // the kind's extra value
    int32_t group;
};
static_assert(sizeof(EntreeBouton) == 24, "a button group entry is 24 bytes");

// Exports of a component library and of the shell.
typedef void(QV_EXPORT_CALL* InitCmdFn)(ZRTargetArray* targets);
typedef int32_t(QV_EXPORT_CALL* CommandeComposanteFn)(int32_t code, int32_t value);
typedef void(QV_EXPORT_CALL* DeclareProxyFn)(int32_t* first, int16_t* second, int32_t* third, int16_t* fourth);
// Functions of the import library ZRIMPVB.DLL.
typedef int(QV_EXPORT_CALL* ImporteFn)(void* host, CXError* error);
typedef int(QV_EXPORT_CALL* ExecScriptFn)(const char* path);

// The user of a login: a 16-bit field, the name in 21 bytes, then the password.
#pragma pack(push, 1)
class CUtilisateur {
  public:
    int16_t m_flags;
    char m_name[21];
    char m_password[21];
    const char* lpszDonneNom();
    const char* lpszDonnePassword();
};
#pragma pack(pop)
static_assert(offsetof(CUtilisateur, m_name) == 2, "the name is at byte 2");
static_assert(offsetof(CUtilisateur, m_password) == 23, "the password is at byte 23");

// One pane of a status-bar indicator set given with its look (host order 93).
struct EntreeIndicateur {
    uint32_t id;
    uint32_t style;
    int32_t width;  // -1 keeps the default width
};
static_assert(sizeof(EntreeIndicateur) == 12, "an indicator entry is 12 bytes");

// One link of a group of the commands view (host order 61).
struct LienCommande {
    int32_t text;  // string number; 0 when the command's update gives the text
    int32_t command;
    uint32_t flags;
};
static_assert(sizeof(LienCommande) == 12, "a command link is 12 bytes");

// The host operations a component calls on the host pointer it received with Initialise. The table has no
// destructor: order N is slot N - 1. Operations that reach a pane or bar of the main frame act on nothing and
// answer 0 while that pane does not exist.
//
// Where the order table names no operation, a pane's operations take its orders in the order that pane lists
// them:
// - property pane: 20 reset the names and add one (with the receiver window), 21 reset the names, 22 add a name,
//   23 remove a name, 25 select an object's property set, 26 deselect an object by name, 27 set a property's
//   value, 28 clear everything, 29 begin a batch of selections, 30 end it, 31 refresh;
// - output pane: 35 add a page, 36 build the tabs, 37 select a page, 38 the current page, 78 show;
// - gallery: 39 add a provider, 40 choose a provider, 41 choose a category, 42 select an item, 66 show an item's
//   description, 69 icon or detail view, 106 width of the category list.
// The key of a category or of an indicator set identifies the class of a component's document view.
class IHote {
  public:
    virtual void* DonneInterface(int number) = 0;                                             // 1
    virtual void* SessionDroits() = 0;                                                        // 2
    virtual const char* NomUtilisateur() = 0;                                                 // 3
    virtual void AjouteOngletPage(int textNumber, int position) = 0;                          // 4
    virtual void* CreePageArbre(void* owner, int textNumber, UINT id, DWORD style) = 0;       // 5
    virtual void AjouteCategorieSimple(const void* key, int textNumber, int position) = 0;    // 6
    virtual int SelectionneCategorie(int textNumber) = 0;                                     // 7
    virtual int CategorieCourante() = 0;                                                      // 8
    virtual int DefinitGroupeBoutons(int group, const EntreeBouton* entries, int count) = 0;  // 9
    virtual void RangeBoutonsContexte(int context, const int32_t* list, int count) = 0;       // 10
    virtual void AfficheBoutonsContexte(int context) = 0;                                     // 11
    virtual BOOL RectangleClient(RECT* rect) = 0;                                             // 12
    virtual COLORREF CouleurFondMDI() = 0;                                                    // 13
    virtual COLORREF CouleurMDI() = 0;                                                        // 14
    virtual int TexteSuffixeTitre(const char* text) = 0;                                      // 15
    virtual void FermeFenetrePrincipale() = 0;                                                // 16
    virtual int ControlesBarres(int id, ZRNumberArray* handles) = 0;                          // 17
    virtual void TexteLigneMessage(const char* text) = 0;                                     // 18
    virtual void DefinitIndicateurs(const void* key,                                          // 19
                                    const uint32_t* panes,
                                    int count,
                                    INT_PTR first,
                                    INT_PTR second) = 0;
    virtual void ProprietesNouvelleListe(const char* name, HWND receiver) = 0;    // 20
    virtual void ProprietesVideListe() = 0;                                       // 21
    virtual void ProprietesAjouteNom(const char* name) = 0;                       // 22
    virtual void ProprietesRetireNom(const char* name) = 0;                       // 23
    virtual void* CreeListeTextes() = 0;                                          // 24
    virtual int ProprietesSelectionne(void* properties) = 0;                      // 25
    virtual void ProprietesDeselectionne(const char* name) = 0;                   // 26
    virtual void ProprietesDefinitValeur(int identifier, const char* value) = 0;  // 27
    virtual void ProprietesEfface() = 0;                                          // 28
    virtual void ProprietesDebutSelection() = 0;                                  // 29
    virtual void ProprietesFinSelection() = 0;                                    // 30
    virtual void ProprietesRafraichit() = 0;                                      // 31
    virtual int AjouteModeleDocument(void* docTemplate, int number) = 0;          // 32
    virtual void* ModeleDocumentNumero(int number) = 0;                           // 33
    virtual int OuvreDialogueModele(void* docTemplate) = 0;                       // 34
    // A page key is a text, or a command number below 0x10000 in the text's place.
    virtual void SortieAjoutePage(const char* key, int position, HWND page) = 0;                          // 35
    virtual void SortieConstruitOnglets() = 0;                                                            // 36
    virtual void SortieSelectionnePage(const char* key) = 0;                                              // 37
    virtual const char* SortiePageCourante(int zeroWhenHidden) = 0;                                       // 38
    virtual void GalerieAjouteFournisseur(void* provider, int titleText, int picture, int position) = 0;  // 39
    virtual int GalerieChoisitFournisseur(int titleText, const char* category) = 0;                       // 40
    virtual int GalerieChoisitCategorie(const char* category) = 0;                                        // 41
    virtual int GalerieSelectionneElement(const char* label) = 0;                                         // 42
    virtual void Reserve43() = 0;                                                                         // 43
    virtual void Reserve44() = 0;                                                                         // 44
    virtual int ExecuteFichierScript(const char* path, const char* label, const char* log) = 0;           // 45
    virtual int ModeLot() = 0;                                                                            // 46
    virtual void DefinitJournalLot(void* log) = 0;                                                        // 47
    virtual void DefinitReponseLot(int answer) = 0;                                                       // 48
    virtual HWND CreeBoutonImage(int id, const RECT* position, HWND parent, const char* tip) = 0;         // 49
    virtual void SignaleActivite(int on) = 0;                                                             // 50
    // list: pairs {group, index}; group 0 a separator; a first pair {-1, version} gives the version.
    virtual int CreeBarreOutils(int id, const int32_t* list, int count, int docked, int visible) = 0;             // 51
    virtual int AfficheErreur(CXError* error) = 0;                                                                // 52
    virtual int OuvreDocumentSansDialogue(const char* path) = 0;                                                  // 53
    virtual void AjouteCategorie(const void* key, int textNumber, int position, void* extra, INT_PTR value) = 0;  // 54
    virtual void* ListeRecentsParCommande(int command) = 0;                                                       // 55
    virtual void* ModeleParExtension(const char* extension) = 0;                                                  // 56
    virtual int OuvreDialogueModele2(void* docTemplate) = 0;                                                      // 57
    virtual COLORREF CouleurOngletExtension(const char* extension) = 0;                                           // 58
    virtual void ZonePage(HWND* tabControl, RECT* area) = 0;                                                      // 59
    virtual void AjouteFenetrePage(int textNumber, HWND window, COLORREF colour) = 0;                             // 60
    virtual void DefineCommandGroup(int group, int exclusive, const LienCommande* links, int count) = 0;          // 61
    virtual int ShowCommandGroup(int group, int show, int force) = 0;                                             // 62
    virtual void TexteCrochetsTitre(const char* text) = 0;                                                        // 63
    virtual int TexteDocumentTitre(const char* text) = 0;                                                         // 64
    virtual void SelectionnePage(int textNumber) = 0;                                                             // 65
    virtual void GalerieAfficheDescription(const char* label) = 0;                                                // 66
    virtual int NumeroLancement() = 0;                                                                            // 67
    virtual int Zero68() = 0;                                                                                     // 68
    virtual void GalerieVueDetails(int details) = 0;                                                              // 69
    virtual int FusionneMenus(HMENU menu) = 0;                                                                    // 70
    virtual int TexteLancement(char* buffer, int size) = 0;                                                       // 71
    virtual int OuvreDialogueFichiers(const char* initialFolder) = 0;                                             // 72
    virtual void Reserve73() = 0;                                                                                 // 73
    virtual HFONT PoliceNormale() = 0;                                                                            // 74
    // 1 while the left pane is shown, else 0.
    virtual int EtatAncrage() = 0;            // 75
    virtual int OptionCopieSauvegarde() = 0;  // 76
    virtual void* CreeTraducteur() = 0;       // 77
    virtual int SortieAffiche() = 0;          // 78
    virtual const char* NomMoteur() = 0;      // 79
    // No arguments are known for this one; it answers 0.
    virtual int Cadre80(int a, int b) = 0;        // 80
    virtual int CommandeAffichageDocument() = 0;  // 81
    // A pane of the component in the main frame, at the default container 5120 (left), 16640 (right) or 0.
    virtual void AjouteVoletComposant(IVoletComposant* pane,
                                      UINT id,
                                      const char* title,
                                      int container,
                                      COLORREF colour) = 0;                                          // 82
    virtual HWND CreeBoutonImage16(int id, const RECT* position, HWND parent, const char* tip) = 0;  // 83
    virtual void InstalleFiltreClavier(void* filter) = 0;                                            // 84
    virtual int ConstruitChemin(char* out, int size, const char* folder, const char* name) = 0;      // 85
    virtual int OuvreDocument(const char* path) = 0;                                                 // 86
    virtual int VerifieRessources(int messageNumber) = 0;                                            // 87
    // No arguments are known for this one; it answers whether the project service would be told.
    virtual int NotifieProjet(int a, int b) = 0;                          // 88
    virtual void ActiveNotificationProjet(int on) = 0;                    // 89
    virtual int OuvreFichierDocument(const char* path, int visible) = 0;  // 90
    virtual void* CreeCatalogueImages() = 0;                              // 91
    virtual int AideAccesBase() = 0;                                      // 92
    virtual void DefinitIndicateursStyles(const void* key,                // 93
                                          const EntreeIndicateur* panes,
                                          int count,
                                          INT_PTR first,
                                          INT_PTR second) = 0;
    // The progress window over owner (null: the main frame); an existing one is reused, its state kept.
    virtual void* Progression(HWND owner) = 0;                                               // 94
    virtual void* ProgressionAvec(HWND owner, int delayedShow, int cancelButton) = 0;        // 95
    virtual void LibereProgression(void* progress) = 0;                                      // 96
    // A background window object (below) in the system's window colour, or in the shell's colour of order 99.
    virtual IFenetreFond* CreeFenetreFondSysteme(int id) = 0;                                // 97
    virtual IFenetreFond* CreeFenetreFondShell(int id) = 0;                                  // 98
    virtual COLORREF CouleurFond() = 0;                                                      // 99
    virtual const char* NomProduit() = 0;                                                    // 100
    virtual LRESULT MessageMenuDessine(HWND window, UINT message, WPARAM w, LPARAM l) = 0;   // 101
    virtual int Zero102() = 0;                                                               // 102
    virtual void OuvreDocumentPlusTard(const char* path) = 0;                                // 103
    virtual int CommandeModeles(int command) = 0;                                            // 104
    virtual void* CreeObjet(int type) = 0;                                                   // 105
    virtual void GalerieLargeurCategories(int width) = 0;                                    // 106
    virtual void* ChargeComposantADemande(const char* name, int number, void** object) = 0;  // 107
    virtual void LibereComposantADemande(void* record) = 0;                                  // 108
    virtual int NumeroModele(void* docTemplate) = 0;                                         // 109
    virtual int DefinitValeurCadre(int which, int value) = 0;                                // 110
    virtual int DiffuseTexteScript(const char* text) = 0;                                    // 111
    virtual void SuspendSauvegardeAuto(int suspend) = 0;                                     // 112
    virtual int PreInitialise() = 0;                                                         // 113

  protected:
    ~IHote() = default;
};

// The base of every command object a component hands to the shell. Its operations follow the command target's.
class CZRTarget : public CCmdTarget {
  public:
    CZRTarget();
    ~CZRTarget() override;

    virtual int DonneVersion();                                                               // 1
    virtual int Initialise(IHote* host);                                                      // 2
    virtual int FinInitialise();                                                              // 3
    virtual void* DonneInterface(int number);                                                 // 4
    virtual int TraiteMessage(int control, int code, NMHDR* header, LRESULT* result);         // 5
    virtual int Depose(int a, int b, int c, int d, int e);                                    // 6
    virtual int TesteSurvol(int a, int b, int c, int d, int e);                               // 7
    virtual int TesteSurvol2(int a, int b, int c, int d, int e);                              // 8
    virtual void Reserve9(int a);                                                             // 9
    virtual void ExecuteFichierScript(const char* path, const char* label, const char* log);  // 10
    virtual int Reserve11();                                                                  // 11
    virtual void Notifie(int value);                                                          // 12
    virtual int Demarre();                                                                    // 13
    virtual void ExecuteTexteScript(const char* text);                                        // 14
    virtual void* CreeObjet(int type);                                                        // 15

    IHote* Hote() const { return m_host; }
    // The registry service shared by every command object of the module.
    static IServiceRegistre* ServiceRegistre();

  protected:
    void* m_unused = nullptr;
    IHote* m_host = nullptr;

  private:
    bool m_holdsRegistry = false;
};

// A pane that a component adds to the main frame (host order 82). The shell gives it its title bar, its place in a
// container or in a frame of its own, its settings (section "DialExt%x" after the pane's identifier) and the
// command that shows and hides it; the component gives it its content, a window inside the pane's client window,
// which the shell keeps as large as that window. The component keeps the object alive until it is told the pane is
// gone.
class IVoletComposant {
  public:
    // What the pane is when its settings hold nothing: shown, floating (non-zero for yes), its width (the shell
    // proposes one; the height stays the shell's).
    virtual int VisibleParDefaut() = 0;
    virtual int FlottantParDefaut() = 0;
    virtual int LargeurParDefaut(int proposee) = 0;
    // 1: the pane is listed with the shell's own panes in the bars' menu; any other kind comes after them.
    virtual int Genre() = 0;
    // Makes the content in the pane's client window; null leaves the pane empty.
    virtual HWND CreeContenu(HWND client) = 0;
    // The pane and its windows (the content with them) are gone.
    virtual void VoletDetruit() = 0;

  protected:
    ~IVoletComposant() = default;
};

// The translator that the shell lends (host order 77, object factory type 0): it drives the translation tool the
// developer chose in the options. The object is the caller's to destroy.
class ITraducteur {
  public:
    virtual void Detruit() = 0;
    // 1 when the chosen tool can be reached now (found, or started and found).
    virtual int ChercheOutil() = 0;
    // Has the tool translate a text: 1 when a translation came back, copied into result (size bytes at most, ended
    // by a zero). A translation that does not fit gives 0 and an empty result: nothing comes back cut. A null or
    // empty text asks the tool to translate what is on the clipboard already.
    virtual int Traduit(const char* text, char* result, int size) = 0;
    virtual int Zero() = 0;
    // The language numbers of the options ("TraductionOptPerso").
    virtual int LangueSource() = 0;
    virtual int LangueCible() = 0;

  protected:
    ~ITraducteur() = default;
};

// Objects that components hand out through DonneInterface; the shell calls only these operations.

// Interface 2: the project service.
class IServiceProjet {
  public:
    virtual int Version() = 0;  // 5 for this shell
    virtual int RouvreDernierProjet() = 0;
    virtual void DefinitNbEltMax(int count) = 0;
    // Whether the shell may close (0 refuses: a project still has unsaved work the user kept).
    virtual int PeutFermer() = 0;
    // Closes every open document of the project.
    virtual void FermeTout() = 0;
    // For the tools: the open project's file, its analysis file and its folder, copied into out (size bytes at most,
    // ended by a zero); the length, 0 with an empty text when there is none (no project, no analysis, too long). A
    // service that knows none of them keeps these.
    virtual int CheminProjet(char* out, int size) { return Aucun(out, size); }
    virtual int FichierAnalyse(char* out, int size) { return Aucun(out, size); }
    virtual int DossierProjet(char* out, int size) { return Aucun(out, size); }

  protected:
    ~IServiceProjet() = default;
    static int Aucun(char* out, int size) {
        if (out && size > 0)
            out[0] = '\0';
        return 0;
    }
};

// The log of a batch run, handed to the host by the component that runs the batch (host order 47): the host's
// messages and errors of the run are appended to it while it is active.
class IJournalLot {
  public:
    virtual int Actif() = 0;
    virtual void Ajoute(const char* text) = 0;

  protected:
    ~IJournalLot() = default;
};

// The keyboard filter a component installs (host order 84): every keyboard message is offered to it first, with
// the code 253 and the message (a MSG*); a non-zero answer consumes the message.
typedef LRESULT(CALLBACK* FiltreClavier)(int code, WPARAM unused, LPARAM message);

// Interface 12: the help and assistant service.
class IServiceAide {
  public:
    // Every command of the main frame, shown before the shell runs it.
    virtual void NotifieCommande(UINT command) = 0;
    // The assistant's on/off state.
    virtual int Actif() = 0;
    virtual void DefinitActif(int on) = 0;
    // A message box of the shell (its caption is the application's title); the button chosen.
    virtual int AfficheMessage(HWND owner, const char* text, const char* caption, UINT flags) = 0;
    // A help topic ("Quarvel_Quarvel_<window>_<plane>"); 0 refuses it.
    virtual int AfficheSujet(const char* topic) = 0;
    // The help commands: the guide, a help page (book, chapter, kind), the keyboard shortcuts.
    virtual int AfficheGuide(int part) = 0;
    virtual int AffichePage(int book, int chapter, int kind) = 0;
    virtual int AfficheRaccourcis(int book, int chapter, int kind) = 0;
    // A named signal of the shell, such as "SQTPunaise".
    virtual void Signale(const char* name, int value) = 0;

  protected:
    ~IServiceAide() = default;
};

// Interface 26: the menu that takes the place of the item "ZRMsg" in the tools menu. The shell looks for the
// menu of that number in its resource set first, then in the component's own module.
class IMenuComposant {
  public:
    virtual UINT NumeroMenu() = 0;
    virtual HINSTANCE ModuleMenu() = 0;

  protected:
    ~IMenuComposant() = default;
};

// The engine's object factory, or the interface-11 object standing in for it.
class IFabriqueObjets {
  public:
    virtual void* CreeObjetProjet(int a, int b, int c, int d, const char* name, int e, CXError* error) = 0;

  protected:
    ~IFabriqueObjets() = default;
};

// The project object of the engine ("VMProjet").
class IObjetProjetVM {
  public:
    virtual void DefinitCle(const char* keyPath) = 0;
    virtual int Demarre() = 0;

  protected:
    ~IObjetProjetVM() = default;
};

// Interface 11: reads the run-time component lists; also an object factory.
class ILecteurListes : public IFabriqueObjets {
  public:
    virtual int LitListe(HKEY root, const char* keyPath) = 0;  // 0 when the list cannot be read

  protected:
    ~ILecteurListes() = default;
};

// The colour chooser of the host's factory (type 7), made with one reference.
class ISelecteurCouleur {
  public:
    virtual void Detruit() = 0;
    virtual int Release() = 0;  // 0 once the object is gone, else the references left
    // Flags: bit 0, the web colours are offered too. A colour of 0x1000000 or more counts as black.
    virtual void Prepare(uint32_t colour, int flags, HWND owner) = 0;
    virtual int Execute() = 0;  // Modal; 1 validated, 2 cancelled, 0 not shown
    virtual uint32_t CouleurChoisie() = 0;
    virtual void DefinitCouleursPerso(ZRCouleurArray* list) = 0;  // The caller keeps the list.
    virtual ZRCouleurArray* DonneCouleursPerso() = 0;

  protected:
    ~ISelecteurCouleur() = default;
};

// Interface 10: the run-time lists.
class IListesExecution {
  public:
    virtual void DefinitProduit(int first, const char* product) = 0;
    virtual int DonneChargeur(void* loader) = 0;  // The interface-17 object; 0 refuses it.
    virtual int Demarre() = 0;
    virtual void DefinitRessources(HMODULE resources) = 0;
    virtual void Termine() = 0;

  protected:
    ~IListesExecution() = default;
};

// A button bar of the shell (host factory, type 3): it lays out, paints and operates a row of buttons inside a
// window of its user, who feeds it that window's paint and mouse messages. Its commands and the registered message
// "BBNOTIFY" go to the notify window. Made with one reference; deleted with the last one. No destructor in the
// table: slot N is operation N.
class IBarreBouton {
  public:
    virtual int AjouteReference() = 0;                                                                     // 0
    virtual int Libere() = 0;                                                                              // 1
    virtual void AttachWindows(HWND host, HWND notify) = 0;                                                // 2
    virtual void PaintAll(HDC dc) = 0;                                                                     // 3
    virtual void SetBarRect(const RECT* rect) = 0;                                                         // 4
    virtual void MeasureBar(SIZE* size) = 0;                                                               // 5
    virtual int AddButton(UINT command, UINT text, UINT bitmap, int picture, SIZE size, DWORD style) = 0;  // 6
    virtual int RemoveButton(UINT command) = 0;                                                            // 7
    virtual int OnLButtonUp(UINT flags, POINT point) = 0;                                                  // 8
    virtual int OnLButtonDown(UINT flags, POINT point) = 0;                                                // 9
    virtual int OnMouseMove(UINT flags, POINT point) = 0;                                                  // 10
    virtual void CancelMode() = 0;                                                                         // 11
    virtual INT_PTR ToolHitTest(POINT point, TTTOOLINFOA* tool) = 0;                                       // 12
    virtual void UpdateButtons(CCmdTarget* target, BOOL disableWithoutHandler) = 0;                        // 13
    // A button holding a control of a window class (width or height -1: taken from the control).
    virtual int AddControl(UINT command, const char* windowClass, SIZE size, DWORD style) = 0;  // 14
    virtual int AddButtonPair(UINT first,
                              UINT second,
                              UINT bitmap,
                              int picture1,
                              int picture2,
                              SIZE size,
                              DWORD style) = 0;  // 15
    virtual void ReturnBorrowedControls() = 0;   // 16
    virtual int AddButtonEx(UINT command,
                            INT_PTR extra,
                            UINT text,
                            UINT bitmap,
                            int picture,
                            SIZE size,
                            DWORD style) = 0;              // 17
    virtual int IndexOfCommand(UINT command) = 0;          // 18
    virtual int GetButtonRect(int index, RECT* rect) = 0;  // 19
    virtual void Paint(HDC dc, const RECT* clip) = 0;      // 20
    virtual void SetBarOffset(int x, int y) = 0;           // 21
    virtual int ModifyButton(int index,
                             UINT command,
                             INT_PTR extra,
                             UINT text,
                             UINT bitmap,
                             int picture,
                             SIZE size,
                             DWORD style) = 0;  // 22

  protected:
    ~IBarreBouton() = default;
};

class IFenetrePop;

// The content a component puts in a pop-up window of the shell: the window passes it its size, mouse, paint and
// notifications. Slots 3, 6, 7, 11, 14, 15 and 17 are not called by the window.
class IContenuPop {
  public:
    virtual int AjouteReference() = 0;                                 // 0
    virtual int Libere() = 0;                                          // 1
    virtual void Attache(IFenetrePop* window, HWND owner) = 0;         // 2
    virtual int Reserve3() = 0;                                        // 3
    virtual void Place(int left, int top, int right, int bottom) = 0;  // 4
    virtual void TaillePreferee(int* width, int* height) = 0;          // 5
    virtual int Reserve6() = 0;                                        // 6
    virtual int Reserve7() = 0;                                        // 7
    virtual int BoutonGaucheRelache(UINT flags, int x, int y) = 0;     // 8
    virtual int BoutonGaucheEnfonce(UINT flags, int x, int y) = 0;     // 9
    virtual int SourisBouge(UINT flags, int x, int y) = 0;             // 10
    virtual int Reserve11() = 0;                                       // 11
    virtual int Operation12(INT_PTR a, INT_PTR b, INT_PTR c) = 0;      // 12
    virtual void MetAJour(HWND owner, int zero) = 0;                   // 13
    virtual int Reserve14() = 0;                                       // 14
    virtual int Reserve15() = 0;                                       // 15
    virtual void FenetreDetruite() = 0;                                // 16
    virtual int Reserve17() = 0;                                       // 17
    virtual LRESULT Message1049(WPARAM wParam) = 0;                    // 18
    virtual LRESULT Message1053(WPARAM wParam, LPARAM lParam) = 0;     // 19
    virtual void Dessine(HDC dc, const RECT* update) = 0;              // 20

  protected:
    ~IContenuPop() = default;
};

// A pop-up window of the shell (host factory, type 2), made with one reference. Sent to its window, this message
// runs it modally until it closes (a choice, 1, or a loss of the activation, 0) and answers the result.
const UINT WM_POP_EXECUTE = WM_USER + 1290;
class IFenetrePop {
  public:
    virtual int AjouteReference() = 0;  // 0
    virtual int Libere() = 0;           // 0 once the window object is gone, else the references left     // 1
    virtual int SetContent(IContenuPop* content) = 0;  // 2
    virtual int CreatePopup(const char* title,
                            DWORD style,
                            const RECT* rect,
                            HWND parent,
                            UINT id,
                            HBRUSH brush) = 0;  // 3
    virtual void* Fenetre() = 0;                // the window object itself                           // 4

  protected:
    ~IFenetrePop() = default;
};

// The property sets of the property pane ("Modifieur", host orders 20 to 31). An editor asks the host's object
// factory for an empty set (CreeObjet, host order 105, type 10), fills it, and hands it to ProprietesSelectionne
// (order 25): from then on the pane owns it, whether it takes it or refuses it. A set never handed over is freed
// with Detruit. Label and help are string numbers of the shell unless given as texts.
class IConstructeurProprietes {
  public:
    virtual void DefinitNom(const char* name) = 0;                                                    // 1
    virtual const char* DonneNom() = 0;                                                               // 2
    virtual void AjouteLectureEntier(int id, int label, int help, int value) = 0;                     // 3
    virtual void AjouteLectureTexte(int id, int label, int help, const char* value) = 0;              // 4
    virtual void AjouteTexteLibelle(int id, const char* label, const char* help, const char* value) = 0;  // 5
    virtual void AjouteEntierLibelle(int id, const char* label, const char* help, int value) = 0;     // 6
    virtual void AjouteEntier(int id, int label, int help, int value) = 0;                            // 7
    virtual void AjouteTexte(int id, int label, int help, const char* value) = 0;                     // 8
    virtual void AjouteChoix(int id, int label, int help, const char* const* choices, int count, int current) = 0;  // 9
    virtual void AjouteBouton(int id, int label, int help, const char* value) = 0;                    // 10
    virtual void Detruit() = 0;                                                                       // 11

  protected:
    ~IConstructeurProprietes() = default;
};

// The host factory's type of an empty property set.
constexpr int kObjetJeuProprietes = 10;

// An edited value reaches the property's receiver window as message 1224 with a pointer to this record, which
// lives for the time of the call only: the receiver copies what it keeps. valeur is the new text (text and button
// properties) or a pointer to the new index (int) of a choice list.
constexpr UINT kMessagePropriete = WM_USER + 200;
struct NotificationPropriete {
    int identifiant;
    const char* nomCode;
    int libelle;
    const char* texteLibelle;
    const void* valeur;
};

// A window object of the shell whose window paints its background in one colour (host orders 97 and 98), for a
// component's panel or pop-up. The object belongs to the caller: Detruit destroys its window, if it still stands, and
// the object. The identifier given to the order is the window's when it is made a child.
class IFenetreFond {
  public:
    // The window, style as CreateWindowEx takes it, at rect in parent's client coordinates (screen coordinates for
    // a pop-up); null when it cannot be made or the object has a window already.
    virtual HWND Cree(HWND parent, const RECT* rect, DWORD style, const char* title) = 0;  // 1
    virtual HWND Fenetre() = 0;                                                           // 2
    virtual COLORREF Couleur() = 0;                                                       // 3
    virtual void Detruit() = 0;                                                           // 4

  protected:
    ~IFenetreFond() = default;
};
