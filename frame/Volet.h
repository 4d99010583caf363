// A pane of the main frame: a window with a title bar (its caption buttons close it and reduce it to the bar) and a
// client window "FenClient" that holds its content. A pane is docked in one of the two containers or floats in a
// frame of its own; it can be reduced to its title bar, hidden (a hidden pane always floats) and dragged from its
// title bar into a container or out of it. Its place is kept in the settings section named by its key.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "BoutonImage.h"
#include "Gdi.h"
#include "TraceInverse.h"

class CConteneurVolets;
class CFenetreVolet;
class CFondVolet;
class ISiteVolets;
struct IDataObject;

class CVolet {
  public:
    // The title bar's height, and that of a reduced docked pane.
    static constexpr int kHauteurTitre = 19;
    // The messages of the frame's standard-environment flag, sent to every window of the pane.
    static constexpr UINT kMessageStandard = WM_USER + 202;

    // key: the settings section; the defaults apply while the settings hold nothing.
    CVolet(ISiteVolets* site, const char* key, bool defaultVisible, bool defaultFloating);
    virtual ~CVolet();
    CVolet(const CVolet&) = delete;
    CVolet& operator=(const CVolet&) = delete;

    // The pane's own operations, which a kind of pane may change.
    // Writes its settings (once the start-up is complete), then destroys its windows.
    virtual void Detruit();
    // Places the pane from its settings: docked in its container or floating, reduced, shown or hidden. False when
    // its windows cannot be made.
    virtual bool CreatePane(UINT id,
                            const char* title,
                            int width,
                            int height,
                            UINT defaultContainer,
                            int standard,
                            COLORREF caption);
    // Into a container at rect (container coordinates); the container lists it.
    virtual void DockInto(CConteneurVolets* container, const RECT& rect);
    // Floating with its frame's top-left corner at (x, y) on the screen; out of its container first.
    virtual void FloatAt(int x, int y);
    // The pane's window changed (docked to floating or the reverse).
    virtual void OnWindowChanged(HWND newWindow, HWND oldWindow) {
        (void)newWindow;
        (void)oldWindow;
    }
    // The pane's window paints its non-client area: true when the pane painted it and the window's own painting is
    // skipped (a docked pane has no frame to paint).
    virtual bool PaintFrame(HDC dc) {
        (void)dc;
        return !m_floating;
    }
    virtual void SetVisible(bool on);
    virtual void ToggleVisible();
    virtual void ToggleReduced();
    // A title-bar drag: the mouse at (x, y) on the screen, with the keys of the mouse message.
    virtual void DragMove(UINT keys, int x, int y);
    virtual void DragEnd(UINT keys, int x, int y);
    // The pane's window now has this client size.
    virtual void OnResized(int width, int height);
    // Data dragged over the pane's window from another program; no drop by default.
    virtual int DragEnter(HWND window, IDataObject* data, DWORD keys, int x, int y);
    virtual int DragOver(HWND window, IDataObject* data, DWORD keys, int x, int y);
    virtual int Drop(HWND window, IDataObject* data, DWORD effect, int x, int y);
    virtual void DragLeave(HWND window) { (void)window; }

    // Places the pane again from its settings, as CreatePane did, without writing them (the layout reset); its
    // content stays.
    bool Replace();

    // What the pane is.
    UINT Id() const { return m_id; }
    const std::string& Cle() const { return m_key; }
    const std::string& Titre() const { return m_title; }
    COLORREF CouleurTitre() const { return m_caption; }
    bool Visible() const { return m_visible; }
    bool Flottant() const { return m_floating; }
    bool Reduit() const { return m_reduced; }
    bool Deplacement() const { return m_dragging; }
    int Standard() const { return m_standard; }
    UINT IdConteneur() const { return m_containerId; }
    CConteneurVolets* Conteneur() const { return m_container; }
    HWND Fenetre() const;
    HWND Client() const;
    const RECT& RectFlottant() const { return m_rectFloat; }
    const RECT& RectAncre() const { return m_rectDock; }
    const RECT& RectComplet() const { return m_rectFull; }
    int HauteurComplete() const { return m_dockFullHeight; }
    // The title area (window coordinates), where a press starts a drag.
    RECT RectTitre() const;
    CBoutonImage& BoutonFermer() { return m_close; }
    CBoutonImage& BoutonReduire() { return m_reduce; }

    // For its container.
    // The height the container gives the pane when it shares its height (a reduced pane: its title bar).
    int HauteurStockee() const { return m_rectDock.bottom - m_rectDock.top; }
    void DefinitHauteurStockee(int height) { m_rectDock.bottom = m_rectDock.top + height; }
    // Where the container put the pane's window; the stored height stays.
    void Positionne(const RECT& placed);
    // Out of its container (the container already let it go).
    void Libere() { m_container = nullptr; }
    // What orders the panes of a container, top first: the saved top of a restored pane, else where it stands.
    int Ordre() const { return m_order; }
    void DefinitOrdre(int order) { m_order = order; }

    // For its window.
    // The window's new client size: the client window and the buttons follow, then OnResized.
    void Redimensionne(int width, int height);
    void Peint(HDC dc);
    void SourisEnfoncee(POINT client);
    void SourisDeplacee(UINT keys, POINT client);
    void SourisRelachee(UINT keys, POINT client);
    void SourisSortie();
    void CapturePerdue();
    void Commande(UINT id);
    void MinMax(MINMAXINFO& info) const;
    // A window of the pane moved (a floating frame is where the pane floats).
    void FenetreDeplacee(HWND window);
    void DefinitStandard(int standard);

  protected:
    ISiteVolets* Site() const { return m_site; }

  private:
    struct Reglages;
    Reglages Lit() const;
    void Place(const Reglages& settings);
    void Enregistre();
    // The pane's window, docked (child of parent at rect, parent coordinates) or floating (owned by the frame, at
    // rect on the screen); the client window and the buttons move into it.
    bool NouvelleFenetre(bool floating, HWND parent, const RECT& rect);
    void DetruitFenetres();
    void DisposeEnfants();
    void PlaceBoutons(int width);
    void MontreFenetre(bool shown);
    // Where a drag to (x, y) would put the pane: a container when over one of their drop zones and not forced
    // floating (Ctrl), with the rectangle to show.
    CConteneurVolets* Cible(UINT keys, int x, int y, RECT* shown) const;
    int HauteurReduite() const;
    // Keeps where the floating frame stands, while it shows.
    void NoteRectFlottant();
    void AppliqueStandard();

    ISiteVolets* m_site;
    std::string m_key;
    bool m_defaultVisible;
    bool m_defaultFloating;
    UINT m_id = 0;
    std::string m_title;
    COLORREF m_caption = RGB(255, 255, 255);
    int m_defaultWidth = 180;
    int m_defaultHeight = 200;
    UINT m_defaultContainer = 0;
    int m_standard = 0;

    bool m_visible = false;
    bool m_floating = true;
    bool m_reduced = false;
    UINT m_containerId = 0;
    CConteneurVolets* m_container = nullptr;
    RECT m_rectFloat = {0, 0, 0, 0};
    RECT m_rectDock = {0, 0, 0, 0};
    RECT m_rectFull = {0, 0, 0, 0};
    int m_dockFullHeight = 0;
    int m_order = 0;
    bool m_placed = false;  // Placed from its settings at least once: it has a state to keep.

    std::unique_ptr<CFenetreVolet> m_window;
    std::unique_ptr<CFenetreVolet> m_oldWindow;
    std::unique_ptr<CFondVolet> m_client;
    CBoutonImage m_close;
    CBoutonImage m_reduce;
    COwnedFont m_font;
    bool m_hover = false;

    bool m_dragging = false;
    bool m_leftStart = false;
    POINT m_grab = {0, 0};
    RECT m_dragStart = {0, 0, 0, 0};
    CTraceInverse m_trace;
};
