// The shell's main window: an MDI frame whose caption it composes itself, whose placement and choices it
// remembers in the settings section MAINFRAME, and which owns the bars around the MDI area.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BarreCategories.h"
#include "BarreContextuelle.h"
#include "ClientMDI.h"
#include "CommandeView.h"
#include "ComponentInterface.h"
#include "FlatToolBar.h"
#include "GroupesBoutons.h"
#include "Frame.h"
#include "MessagesCadre.h"
#include "OngletsPages.h"
#include "Personnalisation.h"
#include "SiteVolets.h"
#include "XMenuOwnerDraw.h"
#include "resource.h"

class CConteneurVolets;
class COutputBar;
class CVolet;
class CVoletComposant;

class CMainFrame : public CMDIFrameWnd, public ISiteVolets {
  public:
    CMainFrame();
    ~CMainFrame() override;

    // Reads the placement, creates the window (class "Quarvel 8", maximized when MAXIMIZED says so), its status
    // bar and its toolbars, and merges the placeholders of its menu.
    bool CreeCadre(HMENU menu);
    // Once the start-up has run to its end: the saved bar layout and the creation button.
    void ApresDemarrage();

    // The caption: title, "  " document text, " [ " bracket " ]", " - " suffix, " - [" maximized child "]".
    std::string Legende() const;
    void DefinitTexteDocument(const char* text);
    void DefinitTexteCrochets(const char* text);
    void DefinitSuffixe(const char* text);
    COLORREF GetMdiColour() const;
    int DefinitReponseAutoPlay(int answer);
    // The window handles of the toolbar children with this identifier, one per toolbar that has one.
    void HandlesEnfants(int id, std::vector<HWND>& handles) const;
    const std::vector<std::unique_ptr<CFlatToolBar>>& BarresOutils() const { return m_toolbars; }
    // The contextual toolbar (2449), or null when it could not be made.
    CBarreContextuelle* BarreContextuelle() const;
    // Host orders 10 and 11: a context's button list, and the context shown (not while customising).
    void RangeBoutonsContexte(int context, const int32_t* list, int count);
    void AfficheBoutonsContexte(int context);
    const CGroupesBoutons& Groupes() const { return m_groupes; }
    // Tracks a popup menu owned by the frame, the commands of target updated; the command chosen, sent to target
    // as a command unless flags has TPM_NONOTIFY. 0 when nothing was chosen.
    UINT ShowPopupMenu(HMENU menu, UINT flags, int x, int y, HWND target);
    bool EnPersonnalisation() const { return m_customising; }
    // The window that sent the command being handled (a toolbar), or null.
    HWND SourceCommande() const { return m_commandSource; }
    // The toolbar customisation (command 32056): its window, every toolbar in customisation mode; the end (message
    // 1166) takes them out of it.
    void Personnalise();
    void FinPersonnalisation();
    CPersonnalisation* FenetrePersonnalisation() const { return m_customisation.get(); }
    // The owner-drawn menus (null before creation).
    XMenuOwnerDraw* MenusDessines() const { return m_menuDraw.get(); }
    // Host order 101: a menu message of another window; its answer, 0 for any other message.
    LRESULT MessageMenu(UINT message, WPARAM wParam, LPARAM lParam);
    long EvenementsSouris() const;
    bool Maximise() const { return m_maximized; }
    CClientMDI& ClientMDI() { return m_client; }
    const CClientMDI& ClientMDI() const { return m_client; }
    // The colour commands: the workspace (32051) and the document windows (32052).
    void ChoisitCouleurEspace();
    void ChoisitCouleurFenetres();
    // The about window, told where the help files are.
    void AProposDe();
    // The panes the options show: 0-3 the built-in panes, 4-7 the component panes, 8 the standard environment,
    // 9 the category strip. 1 shown, 0 hidden, -1 when the frame has no such pane.
    int EtatVolet(int pane) const;
    std::string TitreVolet(int pane) const;
    // The command that shows or hides the first component pane (after those of the toolbars).
    UINT PremiereCommandeVolet() const { return IDM_TOOLBAR_FIRST + static_cast<UINT>(m_toolbars.size()); }

    // The containers on both sides of the MDI area and the panes (null when they could not be made).
    CConteneurVolets* ConteneurGauche() const { return m_leftContainer.get(); }
    CConteneurVolets* ConteneurDroit() const { return m_rightContainer.get(); }
    CVolet* VoletGauche() const { return m_leftPane.get(); }
    CVolet* VoletDroit() const { return m_rightPane.get(); }
    // The page tabs of the right pane (null without the pane).
    COngletsPages* Pages() const { return m_pages.get(); }
    // Its commands page (null without it).
    CCommandeView* VueCommandes() const { return m_commands.get(); }
    // The command update of the commands page, at idle time.
    void MetAJourVueCommandes();
    const std::vector<std::unique_ptr<CVoletComposant>>& VoletsComposants() const { return m_componentPanes; }
    bool VoletGaucheVisible() const;
    // A component's pane (host order 82): made at the place its settings give, 180 by 200 by default.
    void AjouteVoletComposant(IVoletComposant* pane, UINT id, const char* title, int container, COLORREF colour);
    bool MasquerTout() const { return m_hideAll; }
    // The category strip along the left of the documents (null when it could not be made).
    CBarreCategories* Categories() const { return m_categories.get(); }
    // The output pane along the bottom (null when it could not be made).
    COutputBar* Sortie() const { return m_outputBar.get(); }
    // Command 33855: the output pane shown; its code (0 without the pane).
    int AfficheSortie();
    // Where the mouse is, for the containers that open and close by themselves (the mouse hook's call).
    void SourisVue(POINT screen);

    // What the panes and containers need of the frame.
    CConteneurVolets* Conteneur(UINT id) override;
    HWND Cadre() override { return m_hWnd; }
    void Disposition() override { RecalcLayout(); }
    RECT ZoneDocuments() override;
    bool DemarrageTermine() override { return StartupComplete(); }
    void Signale(const char* name, int value) override;
    // Where the picture of the top dock area lies (empty when nothing is docked on top).
    RECT RectangleLogo() const;
    UINT CommandeCreation() const { return m_creationCommand; }

    // How the frame finds the services of the components (2: the project, 12: help and assistant); by default
    // the application's DonneInterface.
    void DefinitRechercheService(std::function<void*(int)> lookup) { m_lookup = std::move(lookup); }
    // How the frame makes the shell's own objects by type (7: the colour chooser); by default the application's
    // object factory.
    void DefinitFabrique(std::function<void*(int)> factory) { m_factory = std::move(factory); }
    // What opens the about window over the frame (the application's own window).
    void DefinitAPropos(std::function<void(HWND)> show) { m_about = std::move(show); }
    // The command that restores the default settings: asks first, applies the user's defaults file, then puts
    // the bars back in their first places.
    void RestaureParametres();
    // The layout of a first start: maximized, nothing hidden, the toolbars in their first places.
    void ReinitialiseDisposition();

    // Button groups: the picture of each command, by group number (a new group replaces one of the same number).
    void DefinitGroupe(uint16_t group, const EntreeBouton* entries, int count);
    const EntreeBouton* EntreeGroupe(int group, int index) const;
    // A component's toolbar from a list of pairs {group, index}: docked on top or floating at (100 + 50 n, 100),
    // shown or not; false when it cannot be made.
    bool CreeBarreComposant(UINT id, const int32_t* list, int count, bool docked, bool visible);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreCreate(CREATESTRUCTA& create) override;
    // Ctrl+Tab and Ctrl+Shift+Tab inside the output pane turn its pages.
    bool PreTranslateMessage(MSG& message) override;
    void RecalcLayout() override;
    // The component panes' commands come after the toolbars'.
    bool OnCmdMsg(UINT id, int code, CCmdUI* state) override;

  protected:
    // The containers take their widths before the MDI client takes the rest.
    void PlaceClient(const RECT& area) override;

  private:
    void CreeVolets();
    // Every pane writes its settings and goes, then the containers (the frame's end).
    void DetruitVolets();
    // "Masquer tout": every container collapses at once, or opens again pinned.
    void BasculeMasquerTout();
    CVoletComposant* VoletDeCommande(UINT id) const;
    // Every pane of the frame: the left, the right, then the components'.
    std::vector<CVolet*> Volets() const;
    void RebuildCaption();
    void PaintTopDock(HDC dc);
    void SavePlacement();
    void OnClose();
    HMENU ToolbarPopup();
    void UpdateToolbarsMenu(HMENU popup);
    bool StartupComplete() const;
    void* Service(int number) const;
    // An object of the shell's factory by type, or null.
    void* Objet(int type) const;
    IServiceProjet* Projet() const { return static_cast<IServiceProjet*>(Service(2)); }
    IServiceAide* Aide() const { return static_cast<IServiceAide*>(Service(12)); }
    void PlaceToolbar(size_t index);
    void FloatAtFirstPlace(size_t index);
    void AddToolbarCommand(size_t index);
    // The toolbars' own commands and the creation button's picture.
    void AjouteCommandesBarres();
    void MontreImageCreation();
    void FlotteBarreDuBouton(HWND toolbar);

    std::string m_documentText;
    std::string m_bracketText;
    std::string m_suffixText;
    COLORREF m_mdiColour = static_cast<COLORREF>(-1);
    int m_standard = 0;
    bool m_maximized = true;
    RECT m_placement = {10, 10, 630, 470};
    bool m_hideAll = false;
    UINT m_creationCommand = 33036;
    CClientMDI m_client;
    std::unique_ptr<CStatusBar> m_statusBar;
    std::vector<std::unique_ptr<CFlatToolBar>> m_toolbars;
    // The window whose commands a popup of ShowPopupMenu updates.
    HWND m_popupTarget = nullptr;
    bool m_customising = false;
    HWND m_commandSource = nullptr;
    std::unique_ptr<XMenuOwnerDraw> m_menuDraw;
    std::unique_ptr<CPersonnalisation> m_customisation;
    HHOOK m_mouseHook = nullptr;
    HBITMAP m_logo = nullptr;
    RECT m_logoShown = {0, 0, 0, 0};
    CMessagesCadre m_messages;
    std::function<void*(int)> m_lookup;
    std::function<void*(int)> m_factory;
    std::function<void(HWND)> m_about;
    CGroupesBoutons m_groupes;
    // The containers go after the panes they hold.
    std::unique_ptr<CConteneurVolets> m_leftContainer;
    std::unique_ptr<CConteneurVolets> m_rightContainer;
    std::unique_ptr<CVolet> m_leftPane;
    std::unique_ptr<CVolet> m_rightPane;
    std::unique_ptr<COngletsPages> m_pages;
    std::unique_ptr<CCommandeView> m_commands;
    std::vector<std::unique_ptr<CVoletComposant>> m_componentPanes;
    std::unique_ptr<COutputBar> m_outputBar;
    std::unique_ptr<CBarreCategories> m_categories;
};
