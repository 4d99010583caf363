/*
 * Places a pane from its settings and keeps them up to date. Lit reads the settings into a
 * Reglages, Place turns it into a docked or floating window, and Enregistre writes the state back.
 * NouvelleFenetre makes each new window, docked child or floating popup, and moves the client
 * window and buttons into it, so moving between docked and floating keeps the content. A press on
 * the title captures the mouse, each move redraws an inverted outline where the pane would land,
 * and the release floats the pane or hands it to a container.
 */
#include "Volet.h"

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>

#include "CleRegistre.h"
#include "ConteneurVolets.h"
#include "FenetreVolet.h"
#include "PlacementCadre.h"
#include "ResourceTexts.h"
#include "RessourcesVolets.h"
#include "SiteVolets.h"
#include "resource.h"

namespace {

// The smallest size of a floating pane's frame.
const int kTailleMin = 34;
// The client window starts under the title bar and leaves 2 pixels at the bottom.
const int kHautClient = 18;
// The client window is as tall as the pane's client area less this: 18 pixels above and 2 below.
const int kMargeClient = 20;

// A resource string by its number; the button tooltips use it.
std::string Text(unsigned number) {
    CXString text;
    TexteRessource(number, text);
    return text.Text();
}

int Width(const RECT& rect) {
    return rect.right - rect.left;
}

int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

// "%d,%d,%d,%d" (left, top, right, bottom); false when the text is not four numbers.
bool ParseRect(const char* text, RECT& rect) {
    // Each number must be followed by a comma, and the last by the end of the text. For example,
    // "10,20,300,400" gives left 10, top 20, right 300 and bottom 400, while "10,20,300" fails at
    // its third number.
    long values[4];
    const char* p = text;
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        long value = strtol(p, &end, 10);
        if (end == p || (i < 3 ? *end != ',' : *end != '\0'))
            return false;
        // Far beyond any screen: kept within a range where sizes cannot overflow.
        const long kFar = 1000000;
        values[i] = value < -kFar ? -kFar : value > kFar ? kFar : value;
        p = end + 1;
    }
    rect = {values[0], values[1], values[2], values[3]};
    return true;
}

// Writes the form ParseRect reads, so a saved rectangle comes back unchanged.
std::string RectText(const RECT& rect) {
    char text[64];
    snprintf(text, sizeof text, "%d,%d,%d,%d", static_cast<int>(rect.left), static_cast<int>(rect.top),
             static_cast<int>(rect.right), static_cast<int>(rect.bottom));
    return text;
}

// A rectangle of the settings; a value that is not one reads as the default.
RECT ReadRect(const std::string& section, const char* name, const char* defaultText) {
    // A setting that exists but does not parse also falls back to the default. If the default does
    // not parse either, the rectangle stays all zero.
    char text[64] = "";
    LitChaineProfil(section.c_str(), name, defaultText, text, sizeof text);
    RECT rect = {0, 0, 0, 0};
    if (!ParseRect(text, rect))
        ParseRect(defaultText, rect);
    return rect;
}

// A saved frame rectangle as a frame can take it: one that lies off the virtual screen (it would have to move to
// come back) or has no size starts at 100,100 with the default size; then at least 34 by 34.
RECT UsableRect(RECT rect, int defaultWidth, int defaultHeight) {
    // With the default size 180 by 200, an empty saved rectangle becomes 100,100,280,300. A saved
    // 10 by 10 frame grows to 34 by 34 from its own top-left corner.
    if (CPlacementCadre::Ramene(rect, CPlacementCadre::EcranVirtuel()) || IsRectEmpty(&rect))
        rect = {100, 100, 100 + defaultWidth, 100 + defaultHeight};
    if (Width(rect) < kTailleMin)
        rect.right = rect.left + kTailleMin;
    if (Height(rect) < kTailleMin)
        rect.bottom = rect.top + kTailleMin;
    return rect;
}

// Callback for EnumChildWindows, which visits every descendant. Returning TRUE lets the
// enumeration go on.
BOOL CALLBACK SendStandard(HWND window, LPARAM standard) {
    SendMessageA(window, CVolet::kMessageStandard, static_cast<WPARAM>(standard), 0);
    return TRUE;
}

// The two containers, and 0, which is the number a pane out of any container saves.
bool KnownContainer(UINT id) {
    return id == CConteneurVolets::kGauche || id == CConteneurVolets::kDroite || id == 0;
}

}  // namespace

// What the settings say of a pane.
struct CVolet::Reglages {
    bool floating;
    bool reduced;
    bool visible;
    RECT full;
    RECT pos;
    RECT dock;
    UINT container;
};

CVolet::CVolet(ISiteVolets* site, const char* key, bool defaultVisible, bool defaultFloating)
    : m_site(site), m_key(key ? key : ""), m_defaultVisible(defaultVisible), m_defaultFloating(defaultFloating) {}

CVolet::~CVolet() {
    DetruitFenetres();
}

HWND CVolet::Fenetre() const {
    return m_window ? m_window->m_hWnd : nullptr;
}

HWND CVolet::Client() const {
    return m_client ? m_client->m_hWnd : nullptr;
}

// Each read uses the defaults set by the constructor and CreatePane, so CreatePane must set them
// before Place(Lit()) runs.
CVolet::Reglages CVolet::Lit() const {
    Reglages settings = {};
    char defaultRect[64];
    // A rectangle of the default size at the origin.
    snprintf(defaultRect, sizeof defaultRect, "0,0,%d,%d", m_defaultWidth, m_defaultHeight);
    const char* key = m_key.c_str();
    settings.floating = LitEntierProfil(key, "FLOTTANTE", m_defaultFloating ? 1 : 0) != 0;
    settings.reduced = LitEntierProfil(key, "REDUITE", 0) != 0;
    // The full rectangle comes back into the screen as the floating one does: a reduced pane restored off the
    // screen could not be reached.
    settings.full = UsableRect(ReadRect(m_key, "RECTFULL", defaultRect), m_defaultWidth, m_defaultHeight);
    RECT pos = ReadRect(m_key, "POS", defaultRect);
    if (!settings.floating)
        OffsetRect(&pos, -pos.left, -pos.top);  // Only its size counts.
    settings.pos = UsableRect(pos, m_defaultWidth, m_defaultHeight);
    // The docked rectangle keeps its top, which orders the panes of a container; a pane never docked takes the
    // floating rectangle's size at the top.
    RECT dock = ReadRect(m_key, "POSDOCK", "0,0,0,0");
    if (IsRectEmpty(&dock)) {
        dock = settings.pos;
        OffsetRect(&dock, -dock.left, -dock.top);
    }
    settings.dock = dock;
    // A settings value of 0 falls back to the default container in Place.
    settings.container = LitEntierProfil(key, "CONTENEUR", m_defaultContainer);
    // Any other number names no container: the pane goes to its default one.
    if (!KnownContainer(settings.container))
        settings.container = m_defaultContainer;
    settings.visible = LitEntierProfil(key, "VISIBLE", m_defaultVisible ? 1 : 0) != 0;
    if (!settings.visible && !settings.floating)
        settings.floating = true;  // A hidden pane always floats.
    return settings;
}

// The identity and defaults are stored first, because Lit and Place read them. The bold title font
// is made once and kept across later calls.
bool CVolet::CreatePane(UINT id,
                        const char* title,
                        int width,
                        int height,
                        UINT defaultContainer,
                        int standard,
                        COLORREF caption) {
    m_id = id;
    m_title = title ? title : "";
    m_defaultWidth = width;
    m_defaultHeight = height;
    // An unknown default becomes 0, so Lit never puts back a number that names no container.
    m_defaultContainer = KnownContainer(defaultContainer) ? defaultContainer : 0;
    m_standard = standard;
    m_caption = caption;
    if (!m_font) {
        LOGFONTA font = {};
        GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
        font.lfWeight = FW_BOLD;
        m_font.Reset(CreateFontIndirectA(&font));
    }
    Place(Lit());
    return Fenetre() != nullptr;
}

// Ends any drag and takes the pane out of its container before placing it again. NouvelleFenetre
// then reparents the existing client window instead of making a new one, because m_client still
// holds its handle.
bool CVolet::Replace() {
    if (!m_window)
        return false;
    CapturePerdue();
    if (CConteneurVolets* container = m_container) {
        container->RemovePane(this);
        m_container = nullptr;
    }
    // A new window takes the client window and its content over.
    Place(Lit());
    return Fenetre() != nullptr;
}

// m_reduced starts false and is set only once the window exists. The reduce button is set again at
// the end from the final state, since the window may have been made before that state was known.
void CVolet::Place(const Reglages& settings) {
    m_visible = settings.visible;
    m_floating = settings.floating;
    m_reduced = false;
    m_rectFloat = settings.pos;
    m_rectDock = settings.dock;
    // Enregistre saves a reduced docked pane's full height in its docked rectangle, so this is the
    // height to restore.
    m_dockFullHeight = Height(settings.dock);
    m_containerId = 0;
    CConteneurVolets* container = nullptr;
    if (!m_floating) {
        container = m_site->Conteneur(settings.container ? settings.container : m_defaultContainer);
        if (!container)
            m_floating = true;  // No container to hold it: it floats.
    }
    if (m_floating) {
        if (!NouvelleFenetre(true, m_site->Cadre(), m_rectFloat))
            return;
        if (settings.reduced) {
            m_rectFull = settings.full;
            m_reduced = true;
            // The frame keeps its width and top-left corner and shrinks to the reduced height.
            // m_rectFloat then takes the size the window really got.
            SetWindowPos(Fenetre(), nullptr, 0, 0, Width(m_rectFloat), HauteurReduite(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            m_rectFloat = m_window->WindowRect();
        }
    } else {
        if (settings.reduced) {
            // A reduced docked pane keeps its full height in its docked rectangle.
            m_reduced = true;
            // For example, a saved docked height no greater than the 19-pixel title bar falls back
            // to the default height, 200, for a later restore.
            if (m_dockFullHeight <= kHauteurTitre)
                m_dockFullHeight = m_defaultHeight;
            DefinitHauteurStockee(kHauteurTitre);
        }
        // RestorePane receives the rectangle read from the settings. AddPane is used only when
        // that rectangle has no width.
        if (Width(m_rectDock) > 0)
            container->RestorePane(this, m_rectDock);
        else
            container->AddPane(this);
    }
    // Either branch may have failed to make a window. The pane then stays unplaced, and Detruit
    // writes nothing for it.
    if (!Fenetre())
        return;
    m_placed = true;
    m_reduce.DefinitCommande(m_reduced ? IDM_PANE_RESTORE : IDM_PANE_REDUCE);
    m_reduce.DefinitImage(ImageVolets(IDB_PANE_BUTTONS), ImageBouton(m_reduced ? 13 : 14));
    m_reduce.DefinitBulle(Text(m_reduced ? IDM_PANE_RESTORE : IDM_PANE_REDUCE).c_str());
    AppliqueStandard();
    RECT client = m_window->ClientRect();
    // A WM_SIZE with the current client size lets the window's size handling run once in the
    // placed state.
    SendMessageA(Fenetre(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

// Sends the flag to the pane's window and every descendant, then redraws them all so the change
// shows.
void CVolet::AppliqueStandard() {
    HWND window = Fenetre();
    SendMessageA(window, kMessageStandard, static_cast<WPARAM>(m_standard), 0);
    EnumChildWindows(window, SendStandard, static_cast<LPARAM>(m_standard));
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// A docked window gets the pane id as its child id. A floating one is a tool-window popup owned by
// parent and is shown only if the pane is visible.
bool CVolet::NouvelleFenetre(bool floating, HWND parent, const RECT& rect) {
    if (!CFenetreVolet::EnregistreClasses())
        return false;
    std::unique_ptr<CFenetreVolet> window(new CFenetreVolet(this));
    DWORD style = floating ? WS_POPUP | WS_THICKFRAME | WS_CLIPCHILDREN | WS_CLIPSIBLINGS
                           : WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    HMENU id = floating ? nullptr : reinterpret_cast<HMENU>(static_cast<UINT_PTR>(m_id));
    if (!window->CreateEx(floating ? WS_EX_TOOLWINDOW : 0, "ORVANE", m_title.c_str(), style, rect, parent, id))
        return false;
    HWND created = window->m_hWnd;
    RECT area = window->ClientRect();
    // For example, a client area 180 wide and 200 high puts the client window at 0,18 with size
    // 180 by 180. A client area under 20 pixels high gives it zero height.
    RECT clientPlace = {0, kHautClient, area.right, kHautClient + (std::max)(0L, area.bottom - kMargeClient)};
    // The first window makes the client window and both buttons. The buttons start as 12 by 12
    // placeholders until DisposeEnfants moves them.
    if (!m_client || !m_client->m_hWnd) {
        m_client.reset(new CFondVolet);
        if (!m_client->CreateEx(0, "ORVANEFOND", "FenClient", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                clientPlace, created, nullptr)) {
            // On failure the new window is destroyed, and m_window, if any, stays as it was.
            m_client.reset();
            window->DestroyWindow();
            return false;
        }
        RECT none = {0, 0, 12, 12};
        m_close.Create(created, IDM_PANE_CLOSE, none, ImageVolets(IDB_PANE_BUTTONS), ImageBouton(3),
                       Text(IDM_PANE_CLOSE).c_str());
        m_reduce.Create(created, m_reduced ? IDM_PANE_RESTORE : IDM_PANE_REDUCE, none, ImageVolets(IDB_PANE_BUTTONS),
                        ImageBouton(m_reduced ? 13 : 14), Text(m_reduced ? IDM_PANE_RESTORE : IDM_PANE_REDUCE).c_str());
    } else {
        // The content, and what the owner keeps of it, stay: only their parent changes.
        SetParent(m_client->m_hWnd, created);
        for (CBoutonImage* button : {&m_close, &m_reduce})
            if (button->m_hWnd) {
                SetParent(button->m_hWnd, created);
                button->DefinitBulle(button->Bulle().c_str());
            }
    }
    // The old window may be the one whose message brought the pane here (a drag's end, a button): its object
    // outlives this message.
    m_oldWindow = std::move(m_window);
    m_window = std::move(window);
    // OnWindowChanged sees both handles while the old window still exists. The old window is
    // destroyed only afterwards.
    OnWindowChanged(created, m_oldWindow ? m_oldWindow->m_hWnd : nullptr);
    if (m_oldWindow)
        m_oldWindow->DestroyWindow();
    // Lays the client window and buttons out for the new window's client size.
    DisposeEnfants();
    if (floating && m_visible)
        ShowWindow(created, SW_SHOWNOACTIVATE);
    return true;
}

// Ends any drag, then leaves the container. m_container is cleared before Oublie so the pane no
// longer counts as contained while the container forgets it. The window object moves into
// m_oldWindow, replacing whatever object was there, and the client window object goes too.
void CVolet::DetruitFenetres() {
    if (m_dragging) {
        m_trace.Efface();
        m_dragging = false;
        if (Fenetre() && GetCapture() == Fenetre())
            ReleaseCapture();
    }
    if (m_container) {
        CConteneurVolets* container = m_container;
        m_container = nullptr;
        container->Oublie(this);
    }
    if (m_window)
        m_window->DestroyWindow();
    m_oldWindow = std::move(m_window);
    m_client.reset();
}

// Settings are written only for a pane that was placed, and only once the site reports start-up
// complete. An earlier teardown leaves the stored layout as it was.
void CVolet::Detruit() {
    if (m_placed && m_site->DemarrageTermine())
        Enregistre();
    DetruitFenetres();
}

// NoteRectFlottant first records where the frame stands, if it shows. RECTFULL is written only for
// a reduced floating pane; for others the earlier value stays, and Place uses it only for a
// reduced floating pane.
void CVolet::Enregistre() {
    const char* key = m_key.c_str();
    NoteRectFlottant();
    RECT floatRect = m_rectFloat;
    EcritEntierProfil(key, "FLOTTANTE", m_floating ? 1 : 0);
    EcritEntierProfil(key, "REDUITE", m_reduced ? 1 : 0);
    if (m_floating && m_reduced)
        EcritChaineProfil(key, "RECTFULL", RectText(m_rectFull).c_str());
    EcritChaineProfil(key, "POS", RectText(floatRect).c_str());
    RECT dock = m_rectDock;
    if (!m_floating && m_reduced)
        dock.bottom = dock.top + m_dockFullHeight;  // Its full height comes back with it.
    EcritChaineProfil(key, "POSDOCK", RectText(dock).c_str());
    EcritEntierProfil(key, "CONTENEUR", m_containerId);
    EcritEntierProfil(key, "VISIBLE", m_visible ? 1 : 0);
}

// A reduced floating pane carries its full height into the docked state. The stored height becomes
// the title bar's, so the container gives the pane only that. A docked pane is always visible.
void CVolet::DockInto(CConteneurVolets* container, const RECT& rect) {
    if (!container)
        return;
    if (m_floating && m_reduced && Height(m_rectFull) > kHauteurTitre)
        m_dockFullHeight = Height(m_rectFull);
    m_floating = false;
    m_visible = true;
    m_container = container;
    m_containerId = container->Id();
    m_rectDock = rect;
    if (m_reduced)
        DefinitHauteurStockee(kHauteurTitre);
    NouvelleFenetre(false, container->m_hWnd, m_rectDock);
}

// When already floating, the frame only moves, and m_rectFull moves by the same offset so a later
// restore comes back at the new place. For example, a frame moved from 100,100 to 150,120 shifts
// both rectangles by 50,20.
void CVolet::FloatAt(int x, int y) {
    if (m_floating) {
        OffsetRect(&m_rectFull, x - m_rectFloat.left, y - m_rectFloat.top);
        OffsetRect(&m_rectFloat, x - m_rectFloat.left, y - m_rectFloat.top);
        SetWindowPos(Fenetre(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    m_floating = true;
    m_containerId = 0;
    if (CConteneurVolets* container = m_container) {
        container->RemovePane(this);
        m_container = nullptr;
    }
    // The width comes from the floating rectangle kept from before docking, not from the
    // container's width.
    int width = Width(m_rectFloat);
    if (m_reduced) {
        // For example, a reduced pane with a docked full height of 20 gets a full frame 34 high
        // for its later restore, and a frame of the reduced height for now.
        m_rectFull = {x, y, x + width, y + (std::max)(m_dockFullHeight, kTailleMin)};
        m_rectFloat = {x, y, x + width, y + HauteurReduite()};
    } else {
        m_rectFloat = {x, y, x + width, y + Height(m_rectFloat)};
    }
    NouvelleFenetre(true, m_site->Cadre(), m_rectFloat);
}

// Inverts the flag first so that ToggleVisible turns it to on.
void CVolet::SetVisible(bool on) {
    m_visible = !on;
    ToggleVisible();
}

void CVolet::ToggleVisible() {
    if (!m_window)
        return;
    // A docked pane is first floated at its current screen place, then hidden.
    if (m_visible) {
        m_visible = false;
        if (!m_floating) {
            RECT placed = m_window->WindowRect();
            FloatAt(placed.left, placed.top);  // Hidden panes float.
        }
        ShowWindow(Fenetre(), SW_HIDE);
    } else {
        m_visible = true;
        ShowWindow(Fenetre(), SW_SHOWNOACTIVATE);
    }
}

// The height of a reduced floating frame: the sizing-frame and border metrics plus 22 pixels.
int CVolet::HauteurReduite() const {
    return GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYBORDER) + 22;
}

// When docked, only the stored height changes and the container lays its panes out again from this
// one. When floating, the full rectangle is kept on reducing and brought back, with its place, on
// restoring.
void CVolet::ToggleReduced() {
    if (!m_window)
        return;
    if (!m_floating) {
        if (!m_reduced) {
            m_dockFullHeight = Height(m_window->WindowRect());
            m_reduced = true;
            DefinitHauteurStockee(kHauteurTitre);
        } else {
            m_reduced = false;
            // For example, a full height of 250 restores 250, while a recorded height of 19 or
            // less restores the default height.
            DefinitHauteurStockee(m_dockFullHeight > kHauteurTitre ? m_dockFullHeight : m_defaultHeight);
        }
        if (m_container)
            m_container->LayoutPanes(this);
    } else {
        if (!m_reduced) {
            m_rectFull = m_window->WindowRect();
            m_reduced = true;
            SetWindowPos(Fenetre(), nullptr, 0, 0, Width(m_rectFull), HauteurReduite(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            m_reduced = false;
            SetWindowPos(Fenetre(), nullptr, m_rectFull.left, m_rectFull.top, Width(m_rectFull), Height(m_rectFull),
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        m_rectFloat = m_window->WindowRect();
    }
    UINT command = m_reduced ? IDM_PANE_RESTORE : IDM_PANE_REDUCE;
    m_reduce.DefinitCommande(command);
    m_reduce.DefinitImage(ImageVolets(IDB_PANE_BUTTONS), ImageBouton(m_reduced ? 13 : 14));
    m_reduce.DefinitBulle(Text(command).c_str());
}

// Takes the container's left, top and right but keeps the stored height, so a reduced pane keeps
// asking for the title bar's height only.
void CVolet::Positionne(const RECT& placed) {
    int height = HauteurStockee();
    m_rectDock = {placed.left, placed.top, placed.right, placed.top + height};
}

// For example, a client width of 180 gives a title from 2 to 178 across and 2 to 18 down. In the
// left container it ends at 161.
RECT CVolet::RectTitre() const {
    RECT area = m_window ? m_window->ClientRect() : RECT{0, 0, 0, 0};
    RECT title = {area.left + 2, area.top + 2, area.right - 2, area.top + 18};
    // A docked pane leaves room for the pin: right in the left container, left in the right one.
    if (!m_floating && m_container) {
        if (m_container->Gauche())
            title.right -= 17;
        else
            title.left += 17;
    }
    return title;
}

void CVolet::PlaceBoutons(int width) {
    // The buttons are right-aligned 2 pixels from the edge, or 19 in the left container to leave
    // the pin room. Reduce sits left of close, 2 pixels apart.
    int right = !m_floating && m_container && m_container->Gauche() ? width - 19 : width - 2;
    if (m_close.m_hWnd)
        MoveWindow(m_close.m_hWnd, right - 12, 3, 12, 12, TRUE);
    if (m_reduce.m_hWnd)
        MoveWindow(m_reduce.m_hWnd, right - 26, 3, 12, 12, TRUE);
    m_close.DefinitFond(m_caption);
    m_reduce.DefinitFond(m_caption);
}

void CVolet::DisposeEnfants() {
    if (!m_window)
        return;
    RECT area = m_window->ClientRect();
    if (m_client && m_client->m_hWnd)
        MoveWindow(m_client->m_hWnd, 0, kHautClient, area.right, (std::max)(0L, area.bottom - kMargeClient), TRUE);
    PlaceBoutons(area.right);
}

// The container replaces its pin after the size change. OnResized runs last, so an override sees
// the children already laid out.
void CVolet::Redimensionne(int width, int height) {
    DisposeEnfants();
    InvalidateRect(Fenetre(), nullptr, FALSE);
    if (!m_floating && m_container)
        m_container->PlacePunaise();
    OnResized(width, height);
}

void CVolet::OnResized(int, int) {
    NoteRectFlottant();
}

void CVolet::NoteRectFlottant() {
    // Only a frame that shows is where the pane floats (one being hidden or destroyed may answer nothing).
    if (!m_floating || !m_window || m_dragging || !IsWindowVisible(Fenetre()))
        return;
    RECT rect = m_window->WindowRect();
    if (!IsRectEmpty(&rect))
        m_rectFloat = rect;
}

// A black band as high as the title bar with the caption colour one pixel in. The hover outline is
// drawn only while the standard flag is 0. The text stops 39 pixels short of the title's right end
// to clear both buttons.
void CVolet::Peint(HDC dc) {
    RECT area = m_window->ClientRect();
    RECT band = {0, 0, area.right, kHauteurTitre};
    FillRect(dc, &band, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT inner = {1, 1, area.right - 1, kHauteurTitre - 1};
    COwnedBrush caption(CreateSolidBrush(m_caption));
    FillRect(dc, &inner, caption);
    RECT title = RectTitre();
    if (m_hover && !m_standard) {
        COwnedPen outline(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
        CSelectedObject pen(dc, outline);
        CSelectedObject brush(dc, caption);
        RoundRect(dc, title.left, title.top, title.right - 36, title.bottom - 1, 4, 4);
    }
    RECT text = {title.left + 2, title.top, title.right - 39, title.bottom};
    CSelectedObject font(dc, m_font.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(m_hover ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
    DrawTextA(dc, m_title.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | DT_LEFT);
}

// m_grab is the press point relative to the window's top-left corner, so a release at screen x,y
// puts the frame at x,y less the grab. For example, a press at 130,105 on a window at 100,100
// gives 30,5.
void CVolet::SourisEnfoncee(POINT client) {
    RECT title = RectTitre();
    if (!PtInRect(&title, client) || !m_window)
        return;
    POINT screen = client;
    ClientToScreen(Fenetre(), &screen);
    m_dragStart = m_window->WindowRect();
    m_grab = {screen.x - m_dragStart.left, screen.y - m_dragStart.top};
    // A docked pane moves only once the mouse has left it; a floating one at once.
    m_leftStart = m_floating;
    m_dragging = true;
    SetCapture(Fenetre());
}

// The title band is repainted only when the hover state changes. Leave tracking is requested on
// each move over the title.
void CVolet::SourisDeplacee(UINT keys, POINT client) {
    if (m_dragging) {
        POINT screen = client;
        ClientToScreen(Fenetre(), &screen);
        DragMove(keys, screen.x, screen.y);
        return;
    }
    RECT title = RectTitre();
    bool over = PtInRect(&title, client) != FALSE;
    if (over != m_hover) {
        m_hover = over;
        RECT band = {0, 0, m_window->ClientRect().right, kHauteurTitre};
        InvalidateRect(Fenetre(), &band, FALSE);
    }
    if (over) {
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, Fenetre(), 0};
        TrackMouseEvent(&track);
    }
}

void CVolet::SourisRelachee(UINT keys, POINT client) {
    if (!m_dragging)
        return;
    POINT screen = client;
    ClientToScreen(Fenetre(), &screen);
    DragEnd(keys, screen.x, screen.y);
}

void CVolet::SourisSortie() {
    if (!m_hover)
        return;
    m_hover = false;
    RECT band = {0, 0, m_window->ClientRect().right, kHauteurTitre};
    InvalidateRect(Fenetre(), &band, FALSE);
}

// Capture lost mid-drag: the trace is wiped and the drag ends without moving the pane.
void CVolet::CapturePerdue() {
    if (!m_dragging)
        return;
    m_trace.Efface();
    m_dragging = false;
}

// Ctrl skips the containers, so the pane floats. Otherwise the left container is tried before the
// right one, and HitDropZone fills shown when it accepts. Without a target, shown is the frame's
// current size at the mouse less the grab offset.
CConteneurVolets* CVolet::Cible(UINT keys, int x, int y, RECT* shown) const {
    if (!(keys & MK_CONTROL))
        for (UINT id : {CConteneurVolets::kGauche, CConteneurVolets::kDroite})
            if (CConteneurVolets* container = m_site->Conteneur(id))
                if (container->HitDropZone(const_cast<CVolet*>(this), x, y, shown))
                    return container;
    RECT window = m_window->WindowRect();
    *shown = {x - m_grab.x, y - m_grab.y, x - m_grab.x + Width(window), y - m_grab.y + Height(window)};
    return nullptr;
}

void CVolet::DragMove(UINT keys, int x, int y) {
    if (!m_dragging || !m_window)
        return;
    POINT at = {x, y};
    // A docked pane's trace waits until the mouse leaves the window rectangle taken at the press,
    // so a plain click on the title moves nothing.
    if (!m_leftStart) {
        if (PtInRect(&m_dragStart, at))
            return;
        m_leftStart = true;
    }
    RECT shown;
    Cible(keys, x, y, &shown);
    m_trace.MontreCadre(shown, 2);
}

// The trace is wiped and the capture released before anything moves, because the window may then
// be replaced. A docked pane that never left its start, or is dropped on its own container, stays
// where it is.
void CVolet::DragEnd(UINT keys, int x, int y) {
    if (!m_dragging || !m_window)
        return;
    m_trace.Efface();
    m_dragging = false;
    if (GetCapture() == Fenetre())
        ReleaseCapture();
    if (!m_leftStart)
        return;
    RECT shown;
    CConteneurVolets* target = Cible(keys, x, y, &shown);
    int left = x - m_grab.x, top = y - m_grab.y;
    if (!target) {
        FloatAt(left, top);
        return;
    }
    if (m_floating) {
        target->InsertPaneAt(this, x, y);
    } else if (target != m_container) {
        if (CConteneurVolets* old = m_container) {
            old->RemovePane(this);
            m_container = nullptr;
        }
        target->InsertPaneAt(this, x, y);
    }
}

// Close only hides the pane through ToggleVisible. The pin command reaches a container only while
// the pane is docked.
void CVolet::Commande(UINT id) {
    switch (id) {
        case IDM_PANE_CLOSE:
            ToggleVisible();
            break;
        case IDM_PANE_REDUCE:
        case IDM_PANE_RESTORE:
            ToggleReduced();
            break;
        case IDM_PIN_HINT:
            if (m_container)
                m_container->BasculePunaise();
            break;
        default:
            break;
    }
}

// A frame may shrink to its title: frame and border metrics plus 18 in height. The minimum width
// applies only to a floating frame.
void CVolet::MinMax(MINMAXINFO& info) const {
    info.ptMinTrackSize.y = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYBORDER) + 18;
    if (m_floating)
        info.ptMinTrackSize.x = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXBORDER) + 37;
}

// Only the pane's current window counts; a move of any other window is ignored.
void CVolet::FenetreDeplacee(HWND window) {
    if (m_window && m_window->m_hWnd == window)
        NoteRectFlottant();
}

void CVolet::DefinitStandard(int standard) {
    m_standard = standard;
}

// Returning 0 accepts no data.
int CVolet::DragEnter(HWND, IDataObject*, DWORD, int, int) {
    return 0;
}

int CVolet::DragOver(HWND, IDataObject*, DWORD, int, int) {
    return 0;
}

int CVolet::Drop(HWND, IDataObject*, DWORD, int, int) {
    return 0;
}
