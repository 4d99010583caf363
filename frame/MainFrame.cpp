/*
 * Runs the shell's main MDI frame. CreeCadre reads the frame's placement and colour from the
 * MAINFRAME settings, creates the window, status bar, toolbars, panes, output bar and category
 * strip, binds command handlers and installs a thread mouse hook; ApresDemarrage later loads the
 * toolbar lists and dock state. Commands reach lambdas registered with OnCommand and OnUpdate,
 * while component panes are matched by a command range in OnCmdMsg. The caption is composed on
 * demand from several texts, WM_CLOSE saves layout settings before asking documents to close, and
 * WM_DESTROY saves the placement and tears the panes down in the order they depend on.
 */
#include "MainFrame.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windowsx.h>

#include "App.h"
#include "CleRegistre.h"
#include "Configuration.h"
#include "DockStateEx.h"
#include "MenuMerge.h"
#include "MessagesCadre.h"
#include "PlacementCadre.h"
#include "Messages.h"
#include "ProfilRegistre.h"
#include "ResourceTexts.h"
#include "FenScript.h"
#include "ChoixCouleur.h"
#include "ConteneurVolets.h"
#include "OutputBar.h"
#include "Volet.h"
#include "VoletComposant.h"
#include "VoletDroit.h"
#include "VmBridge.h"
#include "XFile.h"
#include "XFileSystem.h"
#include "resource.h"

namespace {

// The window class that PreCreate registers and creates the frame with.
const char kClassName[] = "Quarvel 8";
const char kSection[] = "MAINFRAME";
// Counted by the mouse hook with an interlocked increment and read back by EvenementsSouris.
volatile long gMouseEvents = 0;
// The frame the hook reports to; set just before the hook is installed and cleared when that frame
// is destroyed.
CMainFrame* gFrame = nullptr;

// The right pane (command range 32080) and the left one (32081), with their title bar colours.
const UINT kRightPaneId = 32080;
const UINT kLeftPaneId = 32081;
// The page tabs of the right pane, and the text of its commands page.
const UINT kPagesId = 1100;
const int kCommandsPage = 5040;
// The status-line message of a command (wParam), and the idle one.
const UINT kSetMessageString = 0x0362;
const UINT kIdleMessage = 0xE001;
const COLORREF kRightPaneColour = RGB(250, 218, 100);
const COLORREF kLeftPaneColour = RGB(139, 184, 237);
// The component panes' commands end here, where other commands begin.
const UINT kLastPaneCommand = 32109;

// Each mouse message taken from the queue while the frame is active feeds the auto-hide of the panes.
LRESULT CALLBACK MouseHook(int code, WPARAM wParam, LPARAM lParam) {
    // Mouse messages are ignored while any window holds the capture, so a drag (such as the wait
    // before a button drag) does not open or close auto-hidden panes.
    if (code == HC_ACTION && gFrame && GetActiveWindow() == gFrame->m_hWnd && !GetCapture()) {
        InterlockedIncrement(&gMouseEvents);
        POINT at = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)->pt;
        CWnd::Guarded(WM_MOUSEMOVE, [at] { gFrame->SourisVue(at); });
    }
    // Always passed on, so any other hook in the chain still sees the message.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL CALLBACK PaletteChanged(HWND child, LPARAM changed) {
    SendMessageA(child, WM_PALETTECHANGED, static_cast<WPARAM>(changed), 0);
    // TRUE keeps the enumeration going through every descendant.
    return TRUE;
}

std::string Text(unsigned number) {
    CXString text;
    TexteRessource(number, text);
    return text.Text();
}

}  // namespace

CMainFrame::CMainFrame()
    : m_messages([this](UINT command) {
          // A creation command chosen through the messages handler becomes the command of the
          // creation button, and its picture follows at once.
          m_creationCommand = command;
          MontreImageCreation();
      }) {
    const std::vector<EntreeBouton>& shell = GroupePrincipal();
    // The shell's group is defined before any bar exists, so the default lists built in CreeCadre
    // find their entries.
    m_groupes.Definit(IDS_TOOLBAR_STANDARD, shell.data(), static_cast<int>(shell.size()));
}

CMainFrame::~CMainFrame() {
    // The window goes while the whole object is there, so that its end (and its workspace's) runs as usual.
    if (m_hWnd && IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    if (m_logo)
        DeleteObject(m_logo);
    // WM_DESTROY already unhooks and clears the handle, so the hook is never removed twice.
    if (m_mouseHook)
        UnhookWindowsHookEx(m_mouseHook);
    if (gFrame == this)
        gFrame = nullptr;
}

void CMainFrame::PreCreate(CREATESTRUCTA& create) {
    // A copy of the framework's class under the name of the product.
    WNDCLASSA windowClass = {};
    // Registered only once: a later frame finds the class already there and reuses it.
    if (!GetClassInfoA(GetModuleHandleA(nullptr), kClassName, &windowClass)) {
        // The copy keeps every field of the class named in the create structure; only its name and
        // module change.
        GetClassInfoA(GetModuleHandleA(nullptr), create.lpszClass, &windowClass);
        windowClass.lpszClassName = kClassName;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        RegisterClassA(&windowClass);
    }
    create.lpszClass = kClassName;
    // Uses the placement that CreeCadre reads before it calls Create.
    create.x = m_placement.left;
    create.y = m_placement.top;
    create.cx = m_placement.right - m_placement.left;
    create.cy = m_placement.bottom - m_placement.top;
}

bool CMainFrame::CreeCadre(HMENU menu) {
    DWORD colour = static_cast<DWORD>(-1);
    // -1 stands for no chosen colour; GetMdiColour then answers the button-face colour.
    colour = LitEntierProfil(kSection, "MDICOLOR", colour);
    m_mdiColour = colour;
    m_standard = 0;
    char pos[64];
    LitChaineProfil(kSection, "POS", "10,10,630,470", pos, sizeof pos);
    // Parsed against the virtual screen into the rectangle that PreCreate creates the window with.
    m_placement = CPlacementCadre::Depuis(pos, CPlacementCadre::EcranVirtuel());
    char maximized[8];
    LitChaineProfil(kSection, "MAXIMIZED", "Y", maximized, sizeof maximized);
    // Only a value starting with Y counts as maximised; SavePlacement writes Y or N.
    m_maximized = maximized[0] == 'Y';

    if (menu) {
        // The menu's placeholders are filled from the component menu service before the window
        // takes the menu.
        FusionnePlaceholders(menu, static_cast<IMenuComposant*>(Service(26)));
    }
    if (!Create(Text(IDS_APP_TITLE).c_str(), menu, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN))
        return false;
    DragAcceptFiles(m_hWnd, TRUE);
    m_client.Attache(MDIClient(), m_hWnd);
    // With the last document window gone, the caption loses its document text.
    m_client.DefinitActionDernierFerme([](void* frame) { static_cast<CMainFrame*>(frame)->DefinitTexteDocument(""); },
                                       this);

    m_menuDraw.reset(new XMenuOwnerDraw(m_groupes));
    m_menuDraw->LitReglage();
    m_statusBar.reset(new CStatusBar);
    if (!m_statusBar->Create(this, {0, 60, 60, 60}))
        return false;
    // The standard bar, the contextual bar (filled by the components' contexts) and the windows bar.
    const int32_t standard[] = {2448, 0, 2448, 1, 2448, 2, 0, 0, 2448, 3, 0, 0, 2448, 4, 2448, 5, 0, 0, 2448, 8};
    // Each pair is {group, index}, and {0, 0} is a separator. The standard array holds 20 numbers,
    // so 10 pairs are passed, and the windows array holds 18, so 9 pairs; the contextual bar gets
    // no default list.
    const int32_t windows[] = {2448, 9, 2448, 10, 2448, 11, 0, 0, 2448, 12, 2448, 13, 0, 0, 2448, 14, 2448, 15};
    const UINT toolbarIds[] = {IDS_TOOLBAR_STANDARD, IDS_TOOLBAR_CONTEXT, IDS_TOOLBAR_THIRD};
    for (UINT id : toolbarIds) {
        std::unique_ptr<CFlatToolBar> bar(id == IDS_TOOLBAR_CONTEXT ? new CBarreContextuelle(m_groupes)
                                                                    : new CFlatToolBar(m_groupes));
        // Only the third bar is created floating. A bar that fails is freed with its unique_ptr
        // and takes no index, so the toolbar commands of the later bars move down by one.
        if (!bar->CreateToolBar(this, id, m_standard, id != IDS_TOOLBAR_THIRD))
            continue;  // A toolbar that cannot be made is left out.
        if (id == IDS_TOOLBAR_STANDARD)
            bar->DefinitListeDefaut(standard, static_cast<int>(sizeof standard / sizeof standard[0] / 2));
        else if (id == IDS_TOOLBAR_THIRD)
            bar->DefinitListeDefaut(windows, static_cast<int>(sizeof windows / sizeof windows[0] / 2));
        m_toolbars.push_back(std::move(bar));
        // Placed after the push, so that PlaceToolbar's index names this bar.
        PlaceToolbar(m_toolbars.size() - 1);
    }
    AjouteCommandesBarres();
    OnCommand(IDM_HIDE_ALL, [this] { BasculeMasquerTout(); });
    OnUpdate(IDM_HIDE_ALL, [this](CCmdUI& state) { state.SetCheck(m_hideAll ? 1 : 0); });
    OnCommand(IDM_CLOSE_ALL, [this] {
        // The project closes its documents itself; without it every document window is asked to close.
        if (IServiceProjet* project = Projet()) {
            project->FermeTout();
            return;
        }
        for (CMDIChildWnd* child : Children())
            SendMessageA(child->m_hWnd, WM_CLOSE, 0, 0);
    });
    OnUpdate(IDM_CLOSE_ALL, [this](CCmdUI& state) { state.Enable(MDIGetActive() != nullptr); });
    OnCommand(IDM_FILE_CLOSE, [this] {
        if (CMDIChildWnd* child = MDIGetActive())
            SendMessageA(child->m_hWnd, WM_CLOSE, 0, 0);
    });
    OnUpdate(IDM_FILE_CLOSE, [this](CCmdUI& state) { state.Enable(MDIGetActive() != nullptr); });
    OnCommand(IDM_WINDOW_CASCADE, [this] { SendMessageA(MDIClient(), WM_MDICASCADE, 0, 0); });
    OnCommand(IDM_WINDOW_TILE, [this] { SendMessageA(MDIClient(), WM_MDITILE, MDITILE_HORIZONTAL, 0); });
    OnCommand(IDM_WINDOW_ARRANGE, [this] { SendMessageA(MDIClient(), WM_MDIICONARRANGE, 0, 0); });
    OnCommand(IDM_WINDOW_TILE_VERTICAL, [this] { SendMessageA(MDIClient(), WM_MDITILE, MDITILE_VERTICAL, 0); });
    OnCommand(IDM_WORKSPACE_COLOUR, [this] { ChoisitCouleurEspace(); });
    OnCommand(IDM_APP_ABOUT, [this] { AProposDe(); });
    OnCommand(IDM_WINDOWS_COLOUR, [this] { ChoisitCouleurFenetres(); });
    // The standard environment is never on here; the item only shows the flag.
    OnCommand(IDM_STANDARD_ENVIRONMENT, [] {});
    OnUpdate(IDM_STANDARD_ENVIRONMENT, [this](CCmdUI& state) { state.SetCheck(m_standard ? 1 : 0); });
    // Keeps the pin buttons of the panes enabled.
    OnCommand(IDM_PIN_HINT, [] {});
    OnCommand(IDM_ASSISTANT, [this] {
        if (IServiceAide* help = Aide())
            help->DefinitActif(help->Actif() ? 0 : 1);
    });
    OnUpdate(IDM_ASSISTANT, [this](CCmdUI& state) {
        IServiceAide* help = Aide();
        if (!help && state.m_hMenu) {
            // Without the assistant its menu item has no reason to be.
            DeleteMenu(state.m_hMenu, state.m_nID, MF_BYCOMMAND);
            state.m_bHandled = true;
            state.m_hMenu = nullptr;
            return;
        }
        state.Enable(help != nullptr);
        state.SetCheck(help && help->Actif() ? 1 : 0);
    });
    OnCommand(IDM_RESTORE_DEFAULTS, [this] { RestaureParametres(); });
    OnCommand(IDM_APP_EXIT, [this] { PostMessageA(m_hWnd, WM_CLOSE, 0, 0); });
    // One command per bar, IDM_TOOLBAR_FIRST plus its index in m_toolbars; ToolbarPopup lists the
    // bars under the same numbers.
    for (size_t i = 0; i < m_toolbars.size(); ++i)
        AddToolbarCommand(i);
    // The creation button's command runs as the create-button command, through the frame's own
    // message handling.
    OnCommand(IDM_CREATE_EXE, [this] { SendMessageA(m_hWnd, WM_COMMAND, IDM_CREATE_BUTTON, 0); });
    OnUpdate(IDM_RUN_OBJECT, [](CCmdUI& state) { state.Enable(false); });
    CreeVolets();
    // Set before the hook, so the hook's first call already finds the frame.
    gFrame = this;
    // A hook on this thread only, needing no module handle.
    m_mouseHook = SetWindowsHookExA(WH_MOUSE, MouseHook, nullptr, GetCurrentThreadId());
    RebuildCaption();
    RecalcLayout();
    return true;
}

void CMainFrame::CreeVolets() {
    // The containers come first, since each pane below is created inside the container named by
    // its id.
    m_leftContainer.reset(new CConteneurVolets(CConteneurVolets::kGauche, this));
    if (!m_leftContainer->Cree())
        m_leftContainer.reset();
    m_rightContainer.reset(new CConteneurVolets(CConteneurVolets::kDroite, this));
    if (!m_rightContainer->Cree())
        m_rightContainer.reset();
    // A pane that cannot be made is left out.
    m_rightPane.reset(new CVoletDroit(this, "Treeview", true, false));
    if (!m_rightPane->CreatePane(kRightPaneId, Text(IDS_RIGHT_PANE).c_str(), 180, 200, CConteneurVolets::kDroite,
                                 m_standard, kRightPaneColour))
        m_rightPane.reset();
    if (m_rightPane) {
        m_pages.reset(new COngletsPages);
        // Without page tabs the right pane is given a null page set, and the commands view is not
        // made.
        if (m_pages->Cree(m_rightPane->Client(), kPagesId, true))
            m_pages->AjouteOnglet(kCommandsPage, -1);
        else
            m_pages.reset();
        static_cast<CVoletDroit*>(m_rightPane.get())->DefinitPages(m_pages.get());
    }
    if (m_pages) {
        m_commands.reset(new CCommandeView);
        // The commands view is kept only when its window is made; its page then holds it on a
        // window-coloured background.
        if (m_commands->Cree(m_pages->m_hWnd, kCommandsPage, m_pages->ZonePage(), m_hWnd)) {
            m_commands->GroupesInitiaux();
            m_pages->PlaceFenetre(kCommandsPage, m_commands->m_hWnd, false);
            m_pages->DefinitCouleur(kCommandsPage, GetSysColor(COLOR_WINDOW));
        } else {
            m_commands.reset();
        }
    }
    m_leftPane.reset(new CVolet(this, "Modifieur", false, true));
    if (!m_leftPane->CreatePane(kLeftPaneId, Text(IDS_LEFT_PANE).c_str(), 180, 200, CConteneurVolets::kGauche,
                                m_standard, kLeftPaneColour))
        m_leftPane.reset();
    // The panes are laid out once all those that could be made are in their containers.
    for (CConteneurVolets* container : {m_leftContainer.get(), m_rightContainer.get()})
        if (container)
            container->LayoutPanes(nullptr);
    m_outputBar.reset(new COutputBar(this));
    if (!m_outputBar->Cree())
        m_outputBar.reset();
    // The category strip, over the left of the documents, hidden unless it was shown at the last close.
    m_categories.reset(new CBarreCategories);
    // OnClose writes MDITAB at each close, 1 when the strip was shown.
    if (m_categories->Cree(m_hWnd, MDIClient(), LitEntierProfil(kSection, "MDITAB", 0) != 0)) {
        m_client.DefinitCategories(m_categories.get());
        // A category's value goes to the application as a command, the way the frame's commands go.
        m_categories->DefinitReceveurValeur([this](INT_PTR value) {
            // WM_COMMAND carries a 16-bit command, so only values from 1 to 0xFFFF are posted;
            // 70000 or 0 is dropped.
            if (value > 0 && value <= 0xFFFF)
                PostMessageA(m_hWnd, WM_COMMAND, static_cast<WPARAM>(value), 0);
        });
    } else
        m_categories.reset();
    OnCommand(IDM_TAB_BAR, [this] {
        if (!m_categories)
            return;
        m_categories->Affiche(!m_categories->Montree());
        RecalcLayout();
    });
    OnUpdate(IDM_TAB_BAR, [this](CCmdUI& state) {
        state.Enable(m_categories != nullptr);
        state.SetCheck(m_categories && m_categories->Montree() ? 1 : 0);
    });
    OnCommand(IDM_OUTPUT_SHOW, [this] { AfficheSortie(); });
    OnCommand(IDM_OUTPUT_COLLAPSE, [this] {
        if (m_outputBar)
            m_outputBar->BasculeReduction();
    });
    OnUpdate(IDM_OUTPUT_COLLAPSE, [this](CCmdUI& state) {
        state.Enable(m_outputBar != nullptr);
        state.SetCheck(m_outputBar && m_outputBar->Reduite() ? 1 : 0);
    });
    OnCommand(IDM_RIGHT_PANE, [this] {
        if (m_rightPane)
            m_rightPane->ToggleVisible();
    });
    OnUpdate(IDM_RIGHT_PANE, [this](CCmdUI& state) {
        state.Enable(m_rightPane != nullptr);
        state.SetCheck(m_rightPane && m_rightPane->Visible() ? 1 : 0);
    });
    OnCommand(IDM_LEFT_PANE, [this] {
        if (m_leftPane)
            m_leftPane->ToggleVisible();
    });
    OnUpdate(IDM_LEFT_PANE, [this](CCmdUI& state) {
        state.Enable(m_leftPane != nullptr);
        state.SetCheck(VoletGaucheVisible() ? 1 : 0);
    });
}

void CMainFrame::DetruitVolets() {
    // The MDI client forgets the strip before the strip's window goes.
    m_client.DefinitCategories(nullptr);
    if (m_categories) {
        m_categories->DestroyWindow();
        m_categories.reset();
    }
    if (m_outputBar) {
        m_outputBar->Detruit();
        m_outputBar.reset();
    }
    // The page tabs write the selected tab while their windows still stand.
    if (m_rightPane)
        static_cast<CVoletDroit*>(m_rightPane.get())->DefinitPages(nullptr);
    // The commands view and the pages go before the pane that holds them.
    m_commands.reset();
    m_pages.reset();
    // Every pane writes its place, the right one too (its place would be lost otherwise).
    for (std::unique_ptr<CVolet>* pane : {&m_leftPane, &m_rightPane})
        if (*pane) {
            (*pane)->Detruit();
            pane->reset();
        }
    // Component panes write their place and go; the containers holding them are destroyed last.
    for (auto& pane : m_componentPanes)
        pane->Detruit();
    m_componentPanes.clear();
    for (std::unique_ptr<CConteneurVolets>* container : {&m_leftContainer, &m_rightContainer})
        if (*container) {
            (*container)->DestroyWindow();
            container->reset();
        }
}

// A pane is kept only when its window is made. Its place in m_componentPanes then decides its
// toggle command (PremiereCommandeVolet plus that place) and its number in EtatVolet (4 plus that
// place).
void CMainFrame::AjouteVoletComposant(IVoletComposant* pane,
                                      UINT id,
                                      const char* title,
                                      int container,
                                      COLORREF colour) {
    if (!pane || !m_hWnd)
        return;
    std::unique_ptr<CVoletComposant> added(new CVoletComposant(this, pane, id));
    if (added->Cree(title, 180, 200, static_cast<UINT>(container), m_standard, colour))
        m_componentPanes.push_back(std::move(added));
}

bool CMainFrame::VoletGaucheVisible() const {
    return m_leftPane && m_leftPane->Visible();
}

void CMainFrame::BasculeMasquerTout() {
    // The output bar is changed only when its collapsed state differs from the new hide-all state;
    // collapsing passes along whether it is pinned.
    m_hideAll = !m_hideAll;
    for (CConteneurVolets* container : {m_leftContainer.get(), m_rightContainer.get()})
        if (container)
            container->HideAll(m_hideAll);
    if (m_outputBar && m_hideAll != m_outputBar->Reduite()) {
        if (m_hideAll)
            m_outputBar->Reduit(m_outputBar->Epingle());
        else
            m_outputBar->Ouvre();
    }
    RecalcLayout();
}

int CMainFrame::AfficheSortie() {
    return m_outputBar ? m_outputBar->Affiche() : 0;
}

bool CMainFrame::PreTranslateMessage(MSG& message) {
    // Ctrl+Tab in the output bar, or in any window inside it, turns its pages with Shift passed as
    // the direction, and the key goes no further.
    if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && (GetKeyState(VK_CONTROL) & 0x8000) &&
        m_outputBar && m_outputBar->m_hWnd &&
        (message.hwnd == m_outputBar->m_hWnd || IsChild(m_outputBar->m_hWnd, message.hwnd))) {
        m_outputBar->PageSuivante((GetKeyState(VK_SHIFT) & 0x8000) != 0);
        return true;
    }
    return CMDIFrameWnd::PreTranslateMessage(message);
}

void CMainFrame::SourisVue(POINT screen) {
    for (CConteneurVolets* container : {m_leftContainer.get(), m_rightContainer.get()})
        if (container)
            container->TrackMouse(screen.x, screen.y);
    if (m_outputBar)
        m_outputBar->SuitSouris(screen);
}

CConteneurVolets* CMainFrame::Conteneur(UINT id) {
    // Only the two container ids answer; any other id gives null.
    return id == CConteneurVolets::kGauche   ? m_leftContainer.get()
           : id == CConteneurVolets::kDroite ? m_rightContainer.get()
                                             : nullptr;
}

// The MDI client's screen rectangle, or zeros when it cannot be read.
RECT CMainFrame::ZoneDocuments() {
    RECT area = {0, 0, 0, 0};
    GetWindowRect(MDIClient(), &area);
    return area;
}

void CMainFrame::Signale(const char* name, int value) {
    if (IServiceAide* help = Aide())
        help->Signale(name, value);
}

void CMainFrame::PlaceClient(const RECT& area) {
    RECT rest = area;
    // The output pane takes its height along the bottom, under the containers.
    if (m_outputBar)
        m_outputBar->Place(rest);
    for (CConteneurVolets* container : {m_leftContainer.get(), m_rightContainer.get()})
        if (container)
            container->Place(rest);
    // The strip from the left container's edge.
    if (m_categories)
        m_categories->Place(rest);
    // The MDI client gets what is left after the output bar, both containers and the strip have
    // taken their parts, in that order.
    CMDIFrameWnd::PlaceClient(rest);
}

// The left pane, the right pane, then the component panes in creation order; panes that were not
// made are skipped.
std::vector<CVolet*> CMainFrame::Volets() const {
    std::vector<CVolet*> panes;
    for (CVolet* pane : {m_leftPane.get(), m_rightPane.get()})
        if (pane)
            panes.push_back(pane);
    for (const auto& pane : m_componentPanes)
        panes.push_back(pane.get());
    return panes;
}

CVoletComposant* CMainFrame::VoletDeCommande(UINT id) const {
    UINT first = PremiereCommandeVolet();
    // An id maps to a component pane only from PremiereCommandeVolet through 32109, and only below
    // the number of panes. With first command F and three panes, F + 2 is the third pane and F + 3
    // is none.
    if (id < first || id > kLastPaneCommand || id - first >= m_componentPanes.size())
        return nullptr;
    return m_componentPanes[id - first].get();
}

void CMainFrame::MetAJourVueCommandes() {
    if (m_commands)
        m_commands->MetAJourCommandes(this);
}

bool CMainFrame::OnCmdMsg(UINT id, int code, CCmdUI* state) {
    // Component pane commands are answered here, before the framework's routing; other
    // notification codes for those ids go on to it.
    if (CVoletComposant* pane = VoletDeCommande(id)) {
        if (code == CN_COMMAND) {
            pane->ToggleVisible();
            return true;
        }
        if (code == CN_UPDATE_COMMAND_UI && state) {
            state->Enable(true);
            state->SetCheck(pane->Visible() ? 1 : 0);
            return true;
        }
    }
    return CMDIFrameWnd::OnCmdMsg(id, code, state);
}

void CMainFrame::ApresDemarrage() {
    // The bars read their saved lists before the saved dock state is applied to them.
    for (const auto& bar : m_toolbars)
        bar->Charge();
    CProfilRegistre profile;
    CDockStateEx state;
    state.LoadState(profile, "TOOLBAR");
    SetDockState(state);
    // The creation button's command as OnClose wrote it; its picture is applied once the bars are
    // loaded.
    m_creationCommand = LitEntierProfil(kSection, "BTNCREATION", 33036);
    // SavePlacement writes Hiden as 8 or 0, and any non-zero value counts as on.
    m_hideAll = LitEntierProfil(kSection, "Hiden", 0) != 0;
    MontreImageCreation();
    if (m_pages)
        m_pages->Finalise();
    // The pages added during the start-up get their tabs, unless a component built them already.
    if (m_outputBar && m_outputBar->Onglets().Nombre() == 0)
        m_outputBar->ConstruitOnglets();
    if (m_categories && !m_categories->Terminees()) {
        m_categories->TermineCategories();
        RecalcLayout();
    }
}

void CMainFrame::AddToolbarCommand(size_t index) {
    CFlatToolBar* bar = m_toolbars[index].get();
    UINT command = IDM_TOOLBAR_FIRST + static_cast<UINT>(index);
    OnCommand(command, [this, bar] {
        // A floating bar's visibility is that of its float frame, so the toggle reads the frame.
        bool shown = bar->IsFloating() ? bar->FloatFrame()->IsVisible() : bar->IsVisible();
        ShowControlBar(bar, !shown);
    });
    OnUpdate(command, [bar](CCmdUI& state) {
        state.SetCheck((bar->IsFloating() ? bar->FloatFrame()->IsVisible() : bar->IsVisible()) ? 1 : 0);
    });
}

void CMainFrame::DefinitGroupe(uint16_t group, const EntreeBouton* entries, int count) {
    m_groupes.Definit(group, entries, count);
}

const EntreeBouton* CMainFrame::EntreeGroupe(int group, int index) const {
    return m_groupes.Entree(group, index);
}

// On false no bar is left behind: the unique_ptr frees it when its window cannot be made.
bool CMainFrame::CreeBarreComposant(UINT id, const int32_t* list, int count, bool docked, bool visible) {
    std::unique_ptr<CFlatToolBar> bar(new CFlatToolBar(m_groupes));
    if (!bar->CreateToolBar(this, id, m_standard, docked))
        return false;
    // The default list is set right after creation, before the bar is placed and its command is
    // added.
    bar->DefinitListeDefaut(list, count);
    m_toolbars.push_back(std::move(bar));
    size_t index = m_toolbars.size() - 1;
    CFlatToolBar* made = m_toolbars[index].get();
    // A floating component bar starts at the place that FloatAtFirstPlace gives its index.
    if (docked)
        DockControlBar(made, AFX_IDW_DOCKBAR_TOP);
    else
        FloatAtFirstPlace(index);
    ShowControlBar(made, visible);
    AddToolbarCommand(index);
    return true;
}

CBarreContextuelle* CMainFrame::BarreContextuelle() const {
    // The first bar with the contextual id; null when that bar could not be made or is not of the
    // contextual kind.
    for (const auto& bar : m_toolbars)
        if (bar->BarId() == IDS_TOOLBAR_CONTEXT)
            return dynamic_cast<CBarreContextuelle*>(bar.get());
    return nullptr;
}

void CMainFrame::RangeBoutonsContexte(int context, const int32_t* list, int count) {
    if (CBarreContextuelle* bar = BarreContextuelle())
        bar->StoreContextButtons(context, list, count);
}

void CMainFrame::AfficheBoutonsContexte(int context) {
    // Ignored while customising, so the bar being edited is not refilled by a change of context.
    if (m_customising)
        return;
    if (CBarreContextuelle* bar = BarreContextuelle())
        bar->ShowContextButtons(context);
}

UINT CMainFrame::ShowPopupMenu(HMENU menu, UINT flags, int x, int y, HWND target) {
    if (!menu || !m_hWnd)
        return 0;
    HWND before = m_popupTarget;
    // The previous target is kept and restored, so a popup opened while another popup is being
    // handled leaves the outer target as it was.
    m_popupTarget = target && IsWindow(target) ? target : m_hWnd;
    UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, (flags & ~static_cast<UINT>(TPM_NONOTIFY)) | TPM_RETURNCMD, x, y, 0, m_hWnd, nullptr));
    HWND sendTo = m_popupTarget;
    m_popupTarget = before;
    // The command goes to the target only when one was chosen, notification was not refused and
    // the target window still exists.
    if (chosen && !(flags & TPM_NONOTIFY) && IsWindow(sendTo))
        SendMessageA(sendTo, WM_COMMAND, chosen, 0);
    return chosen;
}

void CMainFrame::MontreImageCreation() {
    // The creation button shows the picture of the command it runs.
    const EntreeBouton* entry = m_groupes.Cherche(m_creationCommand);
    if (!entry || !entry->bitmap)
        return;
    // The bitmap goes in the low word and the picture index in the high word, as WM_IMAGE_BOUTON
    // expects; both are cut to 16 bits.
    for (const auto& bar : m_toolbars)
        SendMessageA(bar->m_hWnd, WM_IMAGE_BOUTON, IDM_CREATE_EXE,
                     MAKELPARAM(static_cast<WORD>(entry->bitmap), static_cast<WORD>(entry->picture)));
}

void CMainFrame::FlotteBarreDuBouton(HWND toolbar) {
    // The button whose drop-down part sent the command: its group's toolbar floats under it.
    CFlatToolBar* source = dynamic_cast<CFlatToolBar*>(CWnd::FromHandle(toolbar));
    if (!source)
        return;
    int index = source->Barre().IndexOfCommand(IDM_FLOAT_GROUP_BAR);
    RECT rect = {};
    if (!source->Barre().GetButtonRect(index, &rect))
        return;
    const CBarreBouton::Bouton& button = source->Barre().Boutons()[static_cast<size_t>(index)];
    const EntreeBouton* entry = m_groupes.Cherche(button.command);
    // The entry's group number is used as the id of the control bar to float.
    CControlBar* bar = entry ? GetControlBar(static_cast<UINT>(entry->group)) : nullptr;
    if (!bar || bar == source)
        return;
    // The bar floats with its corner at the button's lower-left corner, in screen coordinates.
    POINT corner = {rect.left, rect.bottom};
    ClientToScreen(toolbar, &corner);
    FloatControlBar(bar, corner);
    ShowControlBar(bar, true);
}

LRESULT CMainFrame::MessageMenu(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_menuDraw)
        return 0;
    bool handled = false;
    LRESULT result = m_menuDraw->Traite(message, wParam, lParam, handled);
    if (!handled)
        return 0;
    // WM_DRAWITEM and WM_MEASUREITEM answer the drawer's result; any other handled message answers
    // 1.
    return message == WM_DRAWITEM || message == WM_MEASUREITEM ? result : 1;
}

void CMainFrame::AjouteCommandesBarres() {
    // An empty handler keeps the drop-down button enabled; WindowProc handles the command itself
    // when a bar sends it.
    OnCommand(IDM_FLOAT_GROUP_BAR, [] {});
    OnCommand(IDM_CUSTOMISE_TOOLBARS, [this] { Personnalise(); });
    OnUpdate(IDM_CUSTOMISE_TOOLBARS, [this](CCmdUI& state) { state.Enable(!m_customising); });
}

void CMainFrame::Personnalise() {
    if (m_customising)
        return;
    // Run when the customisation asks for the defaults: every bar goes back to its default list
    // and the layout is redone.
    m_customisation.reset(new CPersonnalisation(m_groupes, [this] {
        for (const auto& bar : m_toolbars)
            bar->Reinitialise();
        RecalcLayout();
    }));
    if (!m_customisation->Create(m_hWnd)) {
        m_customisation.reset();
        return;
    }
    // Customising starts only once the customisation window exists; FinPersonnalisation ends it
    // when WM_FIN_PERSONNALISATION arrives.
    m_customising = true;
    for (const auto& bar : m_toolbars)
        bar->ModePersonnalisation(true);
}

void CMainFrame::FinPersonnalisation() {
    m_customising = false;
    for (const auto& bar : m_toolbars)
        bar->ModePersonnalisation(false);
    m_customisation.reset();
    RecalcLayout();
}

void CMainFrame::FloatAtFirstPlace(size_t index) {
    // Toolbar n (counted from 1) floats at (100 + 50 n, 100) of the frame.
    POINT position = {100 + 50 * static_cast<LONG>(index + 1), 100};
    // For example, the first bar (index 0) floats at (150, 100) and the third (index 2) at (250,
    // 100), client points turned into screen ones here.
    ClientToScreen(m_hWnd, &position);
    FloatControlBar(m_toolbars[index].get(), position);
}

void CMainFrame::PlaceToolbar(size_t index) {
    // The first places: the standard and contextual bars docked on top and shown, the third one floating at
    // (100 + 50 n, 100) and hidden.
    CFlatToolBar* bar = m_toolbars[index].get();
    if (bar->BarId() == IDS_TOOLBAR_THIRD) {
        FloatAtFirstPlace(index);
        ShowControlBar(bar, false);
    } else {
        DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
        ShowControlBar(bar, true);
    }
}

void CMainFrame::ReinitialiseDisposition() {
    ShowWindow(m_hWnd, SW_SHOWMAXIMIZED);
    // Hide-all is switched off through its command, so the panes and the output bar come back
    // together with the flag.
    if (m_hideAll)
        SendMessageA(m_hWnd, WM_COMMAND, IDM_HIDE_ALL, 0);
    // Every pane hidden, then placed again from its settings.
    for (CVolet* pane : Volets()) {
        // Each visible pane is toggled off before Replace puts it back from its settings.
        if (pane->Visible())
            pane->ToggleVisible();
        pane->Replace();
    }
    for (size_t i = 0; i < m_toolbars.size(); ++i) {
        m_toolbars[i]->Reinitialise();
        PlaceToolbar(i);
    }
    RecalcLayout();
}

void CMainFrame::RestaureParametres() {
    if (AfficheMessage(Text(IDS_RESTORE_CONFIRM).c_str(), Text(IDS_APP_TITLE).c_str(), MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    // The configuration name is read into 50 bytes, terminator included.
    char file[50] = "";
    LitChaineProfil("Envir", "Config", "", file, sizeof file);
    // A negative result leaves the layout as it is and names the current user in the warning.
    if (AppliqueConfiguration(file, UtilisateurCourant()) < 0) {
        CXString text;
        LoadFormattedText(IDS_USER_NAME_UNFIT, text, UtilisateurCourant());
        AfficheMessage(text.Text(), Text(IDS_APP_TITLE).c_str(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    ReinitialiseDisposition();
}

void* CMainFrame::Service(int number) const {
    // A lookup set on the frame answers first; without one, the application answers if it is a
    // host.
    if (m_lookup)
        return m_lookup(number);
    IHote* host = dynamic_cast<IHote*>(CWinApp::Instance());
    return host ? host->DonneInterface(number) : nullptr;
}

bool CMainFrame::StartupComplete() const {
    CWinApp* app = CWinApp::Instance();
    return app && app->StartupComplete();
}

void CMainFrame::AProposDe() {
    if (m_about)
        m_about(m_hWnd);
}

// Same order as Service: a factory set on the frame, or else the application as host.
void* CMainFrame::Objet(int type) const {
    if (m_factory)
        return m_factory(type);
    IHote* host = dynamic_cast<IHote*>(CWinApp::Instance());
    return host ? host->CreeObjet(type) : nullptr;
}

int CMainFrame::EtatVolet(int pane) const {
    // 1 the right pane, 3 the left one, 4-7 the component panes; the output pane, the open-documents bar and the
    // category strip are not part of this frame yet.
    const CVolet* shown = pane == 1   ? m_rightPane.get()
                          : pane == 3 ? m_leftPane.get()
                          : pane >= 4 && pane < 8 && static_cast<size_t>(pane - 4) < m_componentPanes.size()
                              ? m_componentPanes[static_cast<size_t>(pane - 4)].get()
                              : nullptr;
    // A component pane number beyond the panes that were made gives -1, as do pane numbers 0, 2
    // and 10.
    if (shown)
        return shown->Visible() ? 1 : 0;
    if (pane == 9)
        return m_categories ? (m_categories->Montree() ? 1 : 0) : -1;
    // Pane 8 reports the standard environment flag, which CreeCadre sets to 0.
    return pane == 8 ? (m_standard ? 1 : 0) : -1;
}

std::string CMainFrame::TitreVolet(int pane) const {
    if (pane >= 4 && pane < 8 && static_cast<size_t>(pane - 4) < m_componentPanes.size())
        return m_componentPanes[static_cast<size_t>(pane - 4)]->Titre();
    return std::string();
}

RECT CMainFrame::RectangleLogo() const {
    // 98 by 20, 3 pixels from the right edge and 2 from the top of the rows docked on top.
    RECT top = TopDockArea();
    if (top.bottom <= top.top)
        return RECT{0, 0, 0, 0};
    // For example, with the top rows at {0, 0, 800, 30} the logo takes {699, 2, 797, 22}; with no
    // row docked on top it is empty.
    return RECT{top.right - 3 - 98, top.top + 2, top.right - 3, top.top + 22};
}

void CMainFrame::PaintTopDock(HDC dc) {
    RECT top = TopDockArea();
    if (top.bottom <= top.top)
        return;
    HBRUSH grey = CreateSolidBrush(RGB(227, 227, 227));
    FillRect(dc, &top, grey);
    DeleteObject(grey);
    // Loaded on the first paint, from the resource module first and from the executable when that
    // fails; kept until the destructor deletes it.
    if (!m_logo) {
        HMODULE resources = GetResourceModule();
        m_logo = resources ? LoadBitmapA(resources, MAKEINTRESOURCEA(IDB_BAR_LOGO)) : nullptr;
        if (!m_logo)
            m_logo = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_BAR_LOGO));
    }
    if (!m_logo)
        return;
    RECT logo = RectangleLogo();
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, m_logo);
    // Drawn at its fixed size of 98 by 20, matching RectangleLogo.
    BitBlt(dc, logo.left, logo.top, 98, 20, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

void CMainFrame::RecalcLayout() {
    CMDIFrameWnd::RecalcLayout();
    // The picture follows the right end of the top rows.
    RECT logo = RectangleLogo();
    // Nothing is repainted while the logo keeps its rectangle.
    if (!m_hWnd || EqualRect(&logo, &m_logoShown))
        return;
    RECT top = TopDockArea();
    // Both the old logo place and the whole top area are repainted, so the grey fill and the logo
    // are drawn afresh.
    InvalidateRect(m_hWnd, &m_logoShown, TRUE);
    InvalidateRect(m_hWnd, &top, TRUE);
    m_logoShown = logo;
}

void CMainFrame::ChoisitCouleurEspace() {
    COLORREF colour = m_client.WorkspaceSetting();
    if (ChoisitCouleur(static_cast<ISelecteurCouleur*>(Objet(7)), m_hWnd, GetSysColor(COLOR_APPWORKSPACE), colour))
        m_client.SetWorkspaceColour(colour);
}

void CMainFrame::ChoisitCouleurFenetres() {
    COLORREF colour = m_mdiColour;
    if (!ChoisitCouleur(static_cast<ISelecteurCouleur*>(Objet(7)), m_hWnd, GetSysColor(COLOR_BTNFACE), colour))
        return;
    m_mdiColour = colour;
    // Every document window paints again in the new colour.
    RedrawWindow(MDIClient(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

std::string CMainFrame::Legende() const {
    std::string caption = Text(IDS_APP_TITLE);
    // For example, with title T, document a.txt, bracket x and suffix s the caption is "T  a.txt [
    // x ] - s", followed by " - [name]" when the active document window is maximised and has a
    // title.
    if (!m_documentText.empty())
        caption += "  " + m_documentText;
    if (!m_bracketText.empty())
        caption += " [ " + m_bracketText + " ]";
    if (!m_suffixText.empty())
        caption += " - " + m_suffixText;
    if (CMDIChildWnd* child = MDIGetActive()) {
        char title[256] = "";
        if (IsZoomed(child->m_hWnd) && GetWindowTextA(child->m_hWnd, title, sizeof title) > 0)
            caption += std::string(" - [") + title + "]";
    }
    return caption;
}

void CMainFrame::RebuildCaption() {
    // DefWindowProc stores and draws the text, at most 511 characters; the temporary string lives
    // until the call returns, so its c_str stays valid.
    if (m_hWnd)
        DefWindowProcA(m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Legende().substr(0, 511).c_str()));
}

void CMainFrame::DefinitTexteDocument(const char* text) {
    std::string value = text ? text : "";
    // An unchanged text does not rebuild the caption.
    if (value == m_documentText)
        return;
    m_documentText = value;
    RebuildCaption();
}

void CMainFrame::DefinitTexteCrochets(const char* text) {
    m_bracketText = text ? text : "";  // Shown from the next rebuild; a read of the caption shows it at once.
}

void CMainFrame::DefinitSuffixe(const char* text) {
    std::string value = text ? text : "";
    if (value == m_suffixText)
        return;
    m_suffixText = value;
    RebuildCaption();
}

COLORREF CMainFrame::GetMdiColour() const {
    // -1 means no colour was chosen.
    return m_mdiColour == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_BTNFACE) : m_mdiColour;
}

int CMainFrame::DefinitReponseAutoPlay(int answer) {
    return m_messages.DefinitReponseAutoPlay(answer);
}

void CMainFrame::HandlesEnfants(int id, std::vector<HWND>& handles) const {
    handles.clear();
    // Collects each bar's direct child with this id; a bar without one adds nothing.
    for (const auto& bar : m_toolbars)
        if (HWND child = GetDlgItem(bar->m_hWnd, id))
            handles.push_back(child);
}

long CMainFrame::EvenementsSouris() const {
    return gMouseEvents;
}

void CMainFrame::SavePlacement() {
    // CreeCadre and ApresDemarrage read these back; Hiden is stored as 8 when on.
    EcritChaineProfil(kSection, "MAXIMIZED", IsZoomed(m_hWnd) ? "Y" : "N");
    EcritChaineProfil(kSection, "POS", CPlacementCadre::Texte(m_hWnd).c_str());
    EcritEntierProfil(kSection, "STANDARD", static_cast<DWORD>(m_standard));
    EcritEntierProfil(kSection, "MDICOLOR", m_mdiColour);
    EcritEntierProfil(kSection, "Hiden", m_hideAll ? 8 : 0);
}

void CMainFrame::OnClose() {
    // The dock state, the creation command and the bar lists are written only once start-up has
    // completed, so a close before then leaves the saved ones as they were.
    if (StartupComplete()) {
        CProfilRegistre profile;
        CDockStateEx state;
        GetDockState(state);
        state.SaveState(profile, "TOOLBAR");
        EcritEntierProfil(kSection, "BTNCREATION", m_creationCommand);
        for (const auto& bar : m_toolbars)
            bar->Sauve();
    }
    // The strip's state is written on every close, whatever the start-up state.
    EcritEntierProfil(kSection, "MDITAB", m_categories && m_categories->Montree() ? 1 : 0);
}

HMENU CMainFrame::ToolbarPopup() {
    // The caller owns the returned menu and destroys it.
    HMENU popup = CreatePopupMenu();
    for (size_t i = 0; i < m_toolbars.size(); ++i) {
        std::string title = Text(m_toolbars[i]->BarId());
        // A bar whose id has no text gets no item, but its command number still follows its index.
        if (!title.empty())
            AppendMenuA(popup, MF_STRING, IDM_TOOLBAR_FIRST + i, title.c_str());
    }
    AppendMenuA(popup, MF_STRING, 32056, Text(2158).c_str());
    AppendMenuA(popup, MF_STRING, IDM_ASSISTANT, Text(IDM_ASSISTANT).c_str());
    AppendMenuA(popup, MF_STRING, IDM_TAB_BAR, Text(IDM_TAB_BAR).c_str());
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(popup, MF_STRING, 3824, Text(3824).c_str());
    AppendMenuA(popup, MF_STRING, 2181, Text(2205).c_str());
    AppendMenuA(popup, MF_STRING, IDM_OPEN_DOCUMENTS, Text(IDM_OPEN_DOCUMENTS).c_str());
    AppendMenuA(popup, MF_STRING, 2209, Text(2209).c_str());
    // The component panes: those of kind 1 with the shell's own, the others after them.
    for (int kind1 : {1, 0})
        for (size_t j = 0; j < m_componentPanes.size(); ++j) {
            // A pane whose command would pass 32109 gets no item, matching the range that
            // VoletDeCommande answers.
            UINT command = PremiereCommandeVolet() + static_cast<UINT>(j);
            if ((m_componentPanes[j]->Genre() == 1) == (kind1 == 1) && command <= kLastPaneCommand)
                AppendMenuA(popup, MF_STRING, command, m_componentPanes[j]->Titre().c_str());
        }
    AppendMenuA(popup, MF_STRING | (m_hideAll ? MF_CHECKED : 0), IDM_HIDE_ALL, Text(2152).c_str());
    return popup;
}

void CMainFrame::UpdateToolbarsMenu(HMENU popup) {
    // The "Barres d'outils" submenu is filled afresh with the toolbar popup.
    std::string title = Text(IDS_TOOLBARS_MENU);
    int count = GetMenuItemCount(popup);
    // Each submenu whose text matches the title is emptied, refilled from a fresh toolbar popup,
    // and that popup is then destroyed.
    for (int i = 0; i < count; ++i) {
        char text[128] = "";
        GetMenuStringA(popup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        HMENU sub = GetSubMenu(popup, i);
        if (!sub || title != text)
            continue;
        while (GetMenuItemCount(sub) > 0)
            DeleteMenu(sub, 0, MF_BYPOSITION);
        HMENU copy = ToolbarPopup();
        FusionnePopup(sub, copy, popup);
        DestroyMenu(copy);
    }
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETTEXT: {
            std::string caption = Legende();
            // wParam is the buffer size including the terminator: with 5 and a seven-letter
            // caption, 4 letters are copied and 4 is returned; a size of 0 copies nothing.
            if (wParam == 0)
                return 0;
            size_t length = caption.size() < wParam - 1 ? caption.size() : wParam - 1;
            memcpy(reinterpret_cast<char*>(lParam), caption.data(), length);
            reinterpret_cast<char*>(lParam)[length] = '\0';
            return static_cast<LRESULT>(length);
        }
        case WM_GETTEXTLENGTH:
            // The length also comes from the composed caption, not from the stored window text.
            return static_cast<LRESULT>(Legende().size() + 1);
        case WM_INITMENUPOPUP:
            // A non-zero high word marks the window menu, which gets neither the recent files nor
            // the toolbar list.
            if (!HIWORD(lParam)) {
                HMENU popup = reinterpret_cast<HMENU>(wParam);
                if (CWinApp* app = CWinApp::Instance())
                    app->UpdateRecentMenu(popup);
                UpdateToolbarsMenu(popup);
                // A popup of ShowPopupMenu for another window: that window's commands.
                if (m_popupTarget && m_popupTarget != m_hWnd)
                    if (CFrameWnd* target = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(m_popupTarget))) {
                        target->UpdateMenuItems(popup);
                        if (m_menuDraw)
                            m_menuDraw->InitPopup(popup, false);
                        return 0;
                    }
            }
            {
                // The commands updated, the items take their pictures while the popup is open.
                LRESULT result = CMDIFrameWnd::WindowProc(message, wParam, lParam);
                if (m_menuDraw)
                    m_menuDraw->InitPopup(reinterpret_cast<HMENU>(wParam), HIWORD(lParam) != 0);
                return result;
            }
        case kSetMessageString:
            // A link or control tells what its command does; the idle text when it is left.
            if (StatusBar()) {
                std::string text = wParam == kIdleMessage ? std::string() : Text(static_cast<unsigned>(wParam));
                // Only the text before the first newline goes to the status bar; without a newline
                // the whole text goes.
                size_t end = text.find('\n');
                StatusBar()->SetPaneText(0, text.substr(0, end).c_str());
            }
            return 0;
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
        case WM_MENUSELECT:
        case WM_UNINITMENUPOPUP:
        case WM_EXITMENULOOP:
            if (m_menuDraw) {
                bool handled = false;
                LRESULT result = m_menuDraw->Traite(message, wParam, lParam, handled);
                if (handled && (message == WM_DRAWITEM || message == WM_MEASUREITEM))
                    return result;
            }
            break;
        case WM_CONTEXTMENU: {
            // Over the frame itself or one of its own children (the bars); a document's windows have theirs.
            POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // lParam -1 means the menu was asked for from the keyboard, so the window comes from
            // wParam instead of the pointer.
            HWND clicked = lParam == -1 ? reinterpret_cast<HWND>(wParam) : WindowFromPoint(at);
            if (clicked != m_hWnd && GetParent(clicked) != m_hWnd)
                return 0;
            HMENU popup = ToolbarPopup();
            // The items are updated through the frame before the menu shows.
            UpdateMenuItems(popup);
            TrackPopupMenu(popup, TPM_LEFTALIGN, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), 0, m_hWnd, nullptr);
            DestroyMenu(popup);
            return 0;
        }
        case WM_ERASEBKGND: {
            LRESULT result = CMDIFrameWnd::WindowProc(message, wParam, lParam);
            PaintTopDock(reinterpret_cast<HDC>(wParam));
            // Non-zero tells Windows the background is erased, even when the base handler answered
            // 0.
            return result ? result : 1;
        }
        case WM_LBUTTONUP: {
            POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            RECT logo = RectangleLogo();
            if (PtInRect(&logo, at)) {
                SendMessageA(m_hWnd, WM_COMMAND, IDM_APP_ABOUT, 0);
                return 0;
            }
            break;
        }
        case WM_QUERYNEWPALETTE: {
            // The active document first, then every other window of the frame.
            CMDIChildWnd* active = MDIGetActive();
            // The first window that realises its palette ends the search.
            if (active && SendMessageA(active->m_hWnd, message, wParam, lParam))
                return 1;
            for (HWND child = GetWindow(m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
                if (SendMessageA(child, message, wParam, lParam))
                    return 1;
            break;
        }
        case WM_PALETTECHANGED: {
            // Every window of the frame, however deep, with the window that changed the palette.
            EnumChildWindows(m_hWnd, PaletteChanged, static_cast<LPARAM>(wParam));
            break;
        }
        case WM_DROPFILES:
            // The frame comes to the front before the application opens the dropped files.
            SetForegroundWindow(m_hWnd);
            if (CWinApp* app = CWinApp::Instance())
                app->OnDropFiles(reinterpret_cast<HDROP>(wParam));
            return 0;
        case WM_COPYDATA: {
            // A script sent by another program: written to a temporary file and run by the application.
            const COPYDATASTRUCT* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            // Only this kind of data is taken, and only when it is non-empty and has a pointer;
            // anything else answers 0.
            if (!data || data->dwData != 0x10000001 || data->cbData == 0 || !data->lpData)
                return 0;
            // Only a whole text runs: it ends within the data, at its last byte; a cut or padded one is refused.
            const char* script = static_cast<const char*>(data->lpData);
            DWORD length = static_cast<DWORD>(strnlen(script, data->cbData));
            // Six bytes holding five letters and a terminator pass (5 + 1 = 6); two letters
            // followed by four zero bytes give 3, and six letters with no terminator give 7, so
            // both are refused.
            if (length == 0 || length + 1 != data->cbData)
                return 0;
            char path[MAX_PATH + 1];
            if (!XNewTempFile(path, "PEX"))
                return 0;
            {
                CXFile file;
                DWORD written = 0;
                // The temporary file is removed when it cannot be written whole.
                if (!file.Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS, 0, nullptr) ||
                    !file.Write(script, length, &written) || written != length) {
                    XDeleteFile(path);
                    return 0;
                }
            }
            if (CWinApp* app = CWinApp::Instance())
                app->RunScriptFile(path);
            // The file is deleted once RunScriptFile returns, and 1 tells the sender the script
            // was taken.
            XDeleteFile(path);
            return 1;
        }
        case WM_COMMAND:
            // The assistant sees every command (menu, accelerator, button) before it runs.
            if (lParam == 0 || HIWORD(wParam) == BN_CLICKED)
                if (IServiceAide* help = Aide())
                    help->NotifieCommande(LOWORD(wParam));
            // The float command acts only when a bar sent it, with lParam as the bar's window;
            // from a menu it falls through to the empty handler.
            if (LOWORD(wParam) == IDM_FLOAT_GROUP_BAR && lParam) {
                FlotteBarreDuBouton(reinterpret_cast<HWND>(lParam));
                return 0;
            }
            {
                // Its handlers may ask which bar sent it (a drop-down window opens under the button).
                HWND before = m_commandSource;
                // Saved and restored, so a command sent while another is being handled leaves the
                // outer source in place.
                m_commandSource = reinterpret_cast<HWND>(lParam);
                LRESULT result = CMDIFrameWnd::WindowProc(message, wParam, lParam);
                m_commandSource = before;
                return result;
            }
        case WM_CLOSE:
            // Settings are saved first, even when the project or a document then keeps the shell
            // open.
            OnClose();
            // With a project loaded, the project decides whether the shell may close.
            if (IServiceProjet* project = Projet())
                if (!project->PeutFermer())
                    return 0;
            // Every open document is asked in turn (an unsaved one asks its user); one kept open keeps the shell.
            for (CMDIChildWnd* child : Children())
                SendMessageA(child->m_hWnd, WM_CLOSE, 0, 0);
            // Children is asked again, and any document that stayed open keeps the frame.
            if (!Children().empty())
                return 0;
            break;
        case WM_DESTROY:
            // The handle is cleared so the destructor does not unhook a second time.
            if (m_mouseHook)
                UnhookWindowsHookEx(m_mouseHook);
            m_mouseHook = nullptr;
            // The placement is written only after start-up has completed.
            if (StartupComplete())
                SavePlacement();
            DetruitVolets();
            m_menuDraw.reset();
            m_customisation.reset();
            break;
        default:
            // The messages handler built in the constructor sees unknown messages first; when it
            // answers, its result is returned.
            if (LRESULT result = 0; m_messages.Traite(message, wParam, lParam, result))
                return result;
            // Only the direct children of the active document window receive these; without an
            // active document they are dropped.
            if (message == WM_USER + 200 || message == WM_USER + 201) {
                // For the windows of the active document.
                if (CMDIChildWnd* child = MDIGetActive())
                    for (HWND window = GetWindow(child->m_hWnd, GW_CHILD); window;
                         window = GetWindow(window, GW_HWNDNEXT))
                        SendMessageA(window, message, wParam, lParam);
                return 0;
            }
            if (message == WM_FIN_PERSONNALISATION) {
                FinPersonnalisation();
                return 0;
            }
            if (message == 1234) {
                // A non-zero wParam broadcasts 0, and a zero one broadcasts 1.
                if (CWinApp* app = CWinApp::Instance())
                    app->BroadcastNotification(wParam ? 0 : 1);
                return 0;
            }
            break;
    }
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}
