// The shell's application object: the host of the components, their command list and the host operations.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "App.h"
#include "EcranAccueil.h"
#include "ComponentInterface.h"
#include "LigneCommande.h"
#include "FenetreProprietes.h"
#include "Proprietes.h"
#include "Messages.h"
#include "MruFileManager.h"
#include "Outils.h"
#include "ProfilRegistre.h"
#include "RegistreComposants.h"
#include "SauvegardeAuto.h"

class CEcranAccueil;
class CGPWSession;
class CMainFrame;
class CXError;

class CFenetreProgression;

class CApplicationHote : public CWinApp, public IHote {
  public:
    CApplicationHote();
    ~CApplicationHote() override;
    static CApplicationHote* Instance();

    // The whole start-up from the command line (the text after the program's name) to the main window, or to
    // the end of the start-up of a batch run; false stops the process.
    bool Demarre(const char* commandLine);
    // The batch work, then the message loop.
    int Run() override;
    // Exit: the automatic save stops, the components go, then the rights session, the engine, the resource set and
    // OLE.
    void Termine();
    // Start-up steps of their own.
    bool Connexion();
    bool PremierDemarrage(char* name, char* password);
    void RouvreDernierProjet();
    void EnregistreExtensionShell();
    // Command 33495: unregisters the shell extension and deletes its library.
    void SupprimeExtensionShell();
    // A file listing one project per line; each existing one is opened, compiled, built with action, closed.
    bool TraiteListeProjets(const char* path, const char* action);
    // The message boxes of the shell: the batch log and preset answer in batch mode, the help service's box once
    // the main window shows, a plain box before.
    int BoiteMessage(const char* text, const char* caption, UINT flags);
    // Every message box of the shell goes through BoiteMessage from now on (done by the start-up).
    static void InstalleBoiteMessages();
    bool PreTranslateMessage(MSG& message) override;
    // Command 33715: saves every open document unless a modal window is open.
    void SauvegardeAutomatique();
    // The options window (command 33595).
    void OuvreOptions();
    CSauvegardeAuto& SauvegardeAuto() { return m_autosave; }
    CLigneCommande* LigneCommande() const { return m_options.get(); }
    CGPWSession* Session() const { return m_gpw; }
    CMainFrame* Cadre() const { return m_frame; }
    bool ConnexionFaite() const { return m_loginDone; }
    const std::string& FichierAide() const { return m_helpFile; }
    CDocTemplate* ModeleProjet() const { return m_projectTemplate; }

    // Opening and creating documents.
    // Opens path with the given template or the best of the registered ones; an open document is brought forward
    // (alreadyOpen set). plain: through the template's plain open rather than the product's own.
    CDocument* OuvreDocument(CDocTemplate* given, const char* path, bool plain, bool visible, bool* alreadyOpen);
    CDocument* OpenDocumentFile(const char* path) override;
    // The open dialog; paths in the dialog's order. 0 when cancelled.
    int DialogueOuvrir(CDocTemplate* given,
                       std::vector<std::string>& paths,
                       bool* readOnly,
                       bool multiple,
                       bool showReadOnly,
                       const char* initialFolder);
    // The filters of the open dialog, entries separated by '\n' (name, pattern, name, pattern...).
    std::string FiltresOuverture(CDocTemplate* given, int* defaultIndex, std::string* defaultExtension);
    int OuvreParDialogue(CDocTemplate* given, const char* initialFolder);
    // The templates of the chooser, in its order; the chooser itself.
    std::vector<CDocTemplate*> ModelesDuChoix();
    // The templates asked about a path: the registered ones in their order, then the others.
    std::vector<CDocTemplate*> ModelesEnregistres();
    CDocTemplate* ChoisitModele();
    void NouveauParChoix();
    // The "New" window, then a document of the kind chosen.
    void FenetreNouveau();
    void CreeParType(const char* kind);
    CDocTemplate* DernierType() const { return m_lastType; }
    // What the user reads when nothing opens a file he chose.
    void MessageNonOuvert(const char* path);

    // The editor libraries, loaded in this order.
    static const char* const kEditeurs[15];

    // Start-up phases of the components.
    HMODULE ChargeComposant(const char* path);
    int EnregistreCommandes(const char* libraryName);
    void ChargeEditeurs();
    bool InitialiseComposants();
    void TermineComposants();
    bool DemarreComposants();
    // Release at exit: the run-time lists told to end, then every command object in list order.
    void LibereComposants();

    // The shell's own command object (appended by its InitCmd export).
    void AjouteCibleShell(ZRTargetArray* targets);
    const ZRTargetArray& Cibles() const { return m_components.Cibles(); }
    const std::vector<std::string>& NomsCibles() const { return m_components.Noms(); }
    IServiceProjet* ServiceProjet() const { return m_project; }

    // Notification and command routing through the command objects.
    bool RouteNotification(int control, int code, NMHDR* header, LRESULT* result);
    bool OnCmdMsg(UINT id, int code, CCmdUI* state) override;
    bool OnIdle(long count) override;
    void BloqueCommandes(bool blocked) { m_commandsBlocked = blocked; }
    // Files dropped on the main window, offered to the templates in their order.
    void DeposeFichiers(HDROP drop);
    // The import commands: a function of ZRIMPVB.DLL with the host and an error record nobody shows.
    void Importe(const char* function);

    void DefinitDemarrageTermine(bool done) { m_startupComplete = done; }
    // The recent-file lists (read at start-up once the user is known).
    CMruFileManager& Recents() { return m_recent; }
    void AddToRecentFileList(const char* path) override;
    bool StartupComplete() const override { return m_startupComplete; }
    void UpdateRecentMenu(HMENU menu) override { m_recent.MetAJourMenu(menu); }
    void OnDropFiles(HDROP drop) override { DeposeFichiers(drop); }
    void RunScriptFile(const char* path) override { ExecuteFichierScript(path, nullptr, nullptr); }
    void BroadcastNotification(int value) override;
    void DefinitModeLot(bool on) { m_batch = on; }
    void DefinitLancement(int number, const char* text);

    // Host operations.
    void* DonneInterface(int number) override;
    void* SessionDroits() override { return m_gpw; }
    const char* NomUtilisateur() override;
    void AjouteOngletPage(int textNumber, int position) override;
    void* CreePageArbre(void* owner, int textNumber, UINT id, DWORD style) override;
    void AjouteCategorieSimple(const void* key, int textNumber, int position) override {
        AjouteCategorie(key, textNumber, position, nullptr, 0);
    }
    int SelectionneCategorie(int textNumber) override;
    int CategorieCourante() override;
    int DefinitGroupeBoutons(int group, const EntreeBouton* entries, int count) override;
    void RangeBoutonsContexte(int context, const int32_t* list, int count) override;
    void AfficheBoutonsContexte(int context) override;
    BOOL RectangleClient(RECT* rect) override;
    COLORREF CouleurFondMDI() override;
    COLORREF CouleurMDI() override;
    int TexteSuffixeTitre(const char* text) override;
    void FermeFenetrePrincipale() override;
    int ControlesBarres(int id, ZRNumberArray* handles) override;
    void TexteLigneMessage(const char* text) override;
    void DefinitIndicateurs(const void*, const uint32_t*, int, INT_PTR, INT_PTR) override {}
    void ProprietesNouvelleListe(const char* name, HWND receiver) override { m_properties.NouvelleListe(name, receiver); }
    void ProprietesVideListe() override { m_properties.VideListe(); }
    void ProprietesAjouteNom(const char* name) override { m_properties.AjouteNom(name); }
    void ProprietesRetireNom(const char* name) override { m_properties.RetireNom(name); }
    void* CreeListeTextes() override;
    int ProprietesSelectionne(void* properties) override {
        return m_properties.Selectionne(static_cast<IConstructeurProprietes*>(properties));
    }
    void ProprietesDeselectionne(const char* name) override { m_properties.Deselectionne(name); }
    void ProprietesDefinitValeur(int identifier, const char* value) override {
        m_properties.DefinitValeur(identifier, value);
    }
    void ProprietesEfface() override { m_properties.Efface(); }
    void ProprietesDebutSelection() override { m_properties.DebutSelection(); }
    void ProprietesFinSelection() override { m_properties.FinSelection(); }
    void ProprietesRafraichit() override { m_properties.Rafraichit(); }
    // What the property pane shows.
    CProprietes& Proprietes() { return m_properties; }
    int AjouteModeleDocument(void* docTemplate, int number) override;
    void* ModeleDocumentNumero(int number) override;
    int OuvreDialogueModele(void* docTemplate) override;
    // The output pane's orders (35 to 38 and 78) and the progress window's (94 to 96): HoteSortie.cpp.
    void SortieAjoutePage(const char* key, int position, HWND page) override;
    void SortieConstruitOnglets() override;
    void SortieSelectionnePage(const char* key) override;
    const char* SortiePageCourante(int zeroWhenHidden) override;
    void GalerieAjouteFournisseur(void*, int, int, int) override {}
    int GalerieChoisitFournisseur(int, const char*) override { return 0; }
    int GalerieChoisitCategorie(const char*) override { return 0; }
    int GalerieSelectionneElement(const char*) override { return 0; }
    void Reserve43() override {}
    void Reserve44() override {}
    int ExecuteFichierScript(const char* path, const char* label, const char* log) override;
    int ModeLot() override { return m_batch ? 1 : 0; }
    void DefinitJournalLot(void* log) override { m_batchLog = static_cast<IJournalLot*>(log); }
    void DefinitReponseLot(int answer) override { m_batchAnswer = answer; }
    HWND CreeBoutonImage(int id, const RECT* position, HWND parent, const char* tip) override;
    void SignaleActivite(int) override {}
    int CreeBarreOutils(int id, const int32_t* list, int count, int docked, int visible) override;
    int AfficheErreur(CXError* error) override;
    int OuvreDocumentSansDialogue(const char* path) override;
    void AjouteCategorie(const void* key, int textNumber, int position, void* extra, INT_PTR value) override;
    void* ListeRecentsParCommande(int command) override { return m_recent.DonneListe(static_cast<UINT>(command)); }
    void* ModeleParExtension(const char* extension) override;
    int OuvreDialogueModele2(void* docTemplate) override;
    COLORREF CouleurOngletExtension(const char* extension) override;
    void ZonePage(HWND* tabControl, RECT* area) override;
    void AjouteFenetrePage(int textNumber, HWND window, COLORREF colour) override;
    void DefineCommandGroup(int group, int exclusive, const LienCommande* links, int count) override;
    int ShowCommandGroup(int group, int show, int force) override;
    void TexteCrochetsTitre(const char* text) override;
    int TexteDocumentTitre(const char* text) override;
    void SelectionnePage(int textNumber) override;
    void GalerieAfficheDescription(const char*) override {}
    int NumeroLancement() override { return m_startNumber; }
    int Zero68() override { return 0; }
    void GalerieVueDetails(int) override {}
    int FusionneMenus(HMENU menu) override;
    int TexteLancement(char* buffer, int size) override;
    int OuvreDialogueFichiers(const char* initialFolder) override;
    void Reserve73() override {}
    HFONT PoliceNormale() override { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }
    int EtatAncrage() override;
    int OptionCopieSauvegarde() override;
    void* CreeTraducteur() override;
    int SortieAffiche() override;
    const char* NomMoteur() override { return "ZR80VM.DLL"; }
    int Cadre80(int, int) override { return 0; }
    int CommandeAffichageDocument() override;
    void AjouteVoletComposant(IVoletComposant* pane,
                              UINT id,
                              const char* title,
                              int container,
                              COLORREF colour) override;
    HWND CreeBoutonImage16(int id, const RECT* position, HWND parent, const char* tip) override;
    void InstalleFiltreClavier(void* filter) override { m_keyboardFilter = filter; }
    int ConstruitChemin(char* out, int size, const char* folder, const char* name) override;
    int OuvreDocument(const char* path) override;
    int VerifieRessources(int messageNumber) override {
        return ::VerifieRessources(static_cast<unsigned>(messageNumber));
    }
    int NotifieProjet(int a, int b) override;
    void ActiveNotificationProjet(int on) override { m_projectNotifications = on != 0; }
    int OuvreFichierDocument(const char* path, int visible) override;
    void* CreeCatalogueImages() override { return CreeObjet(1); }
    int AideAccesBase() override { return m_outils.AideAccesBase(); }
    void DefinitIndicateursStyles(const void*, const EntreeIndicateur*, int, INT_PTR, INT_PTR) override {}
    void* Progression(HWND owner) override;
    void* ProgressionAvec(HWND owner, int delayedShow, int cancelButton) override;
    void LibereProgression(void* progress) override;
    IFenetreFond* CreeFenetreFondSysteme(int id) override;
    IFenetreFond* CreeFenetreFondShell(int id) override;
    COLORREF CouleurFond() override { return RGB(225, 232, 250); }
    const char* NomProduit() override { return "Quarvel"; }
    LRESULT MessageMenuDessine(HWND window, UINT message, WPARAM w, LPARAM l) override;
    int Zero102() override { return 0; }
    void OuvreDocumentPlusTard(const char* path) override;
    int CommandeModeles(int command) override;
    void* CreeObjet(int type) override;
    void GalerieLargeurCategories(int) override {}
    void* ChargeComposantADemande(const char* name, int number, void** object) override;
    void LibereComposantADemande(void* record) override;
    int NumeroModele(void* docTemplate) override;
    int DefinitValeurCadre(int which, int value) override;
    int DiffuseTexteScript(const char* text) override;
    void SuspendSauvegardeAuto(int suspended) override { m_autosave.Suspend(suspended != 0); }
    int PreInitialise() override;

  private:
    bool InitialiseMoteur();
    void EnregistreCommandesDocuments();
    void FermeSplash();
    void CreeRessourcesPartagees();
    bool EnregistreClasses();
    void Splash(unsigned textNumber, const char* insert);
    bool StartupFailure(unsigned textNumber, const char* first, const char* second = nullptr);
    static std::string TitreApplication();

    CProfilApplication m_applicationProfile;
    CMruFileManager m_recent{this};
    CProprietes m_properties;
    std::unique_ptr<CFenetreProprietes> m_propertiesWindow;
    // The companion programs, help and web commands, self-training and the database-access help.
    COutils m_outils{this};
    CRegistreComposants m_components;
    IServiceProjet* m_project = nullptr;
    IListesExecution* m_runtimeLists = nullptr;
    IFabriqueObjets* m_factory = nullptr;
    CGPWSession* m_gpw = nullptr;
    std::string m_commandLine;
    std::unique_ptr<CLigneCommande> m_options;
    bool m_preInitialised = false;
    bool m_loginDone = false;
    CEcranAccueil* m_splash = nullptr;
    CMainFrame* m_frame = nullptr;
    CProfilRegistre m_profile;
    CDocTemplate* m_projectTemplate = nullptr;
    CDocTemplate* m_lastType = nullptr;
    CSauvegardeAuto m_autosave;
    std::string m_helpFile;
    HFONT m_smallFont = nullptr;
    HFONT m_smallBoldFont = nullptr;
    bool m_oleStarted = false;
    bool m_engineLoaded = false;
    bool m_ownsMessages = false;  // The shell's message boxes were installed by this start-up.
    bool m_commandsBlocked = false;
    bool m_startupComplete = false;
    bool m_batch = false;
    IJournalLot* m_batchLog = nullptr;
    int m_batchAnswer = IDOK;
    int m_startNumber = 0;
    std::string m_startText;
    void* m_keyboardFilter = nullptr;
    bool m_projectNotifications = true;
    bool m_translatorAvailable = false;
    std::string m_pendingDocument;
    std::vector<std::pair<int, CDocTemplate*>> m_numberedTemplates;
    // The progress window while an operation runs (from order 94 or 95 to the last release, order 96).
    CFenetreProgression* m_progress = nullptr;
};
