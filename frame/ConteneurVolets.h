// A docking container on one side of the MDI area (5120 on the left, 16640 on the right): a column of panes, top to
// bottom, that share its height. Its inner edge drags to change its width and the gaps between panes drag to share
// the height anew. Unpinned, it slides shut to a 5-pixel strip once the mouse has gone and slides open when the mouse
// comes back over the strip; pinned (the pin in the title bar of its first pane), it stays open. It keeps "Hide" and
// "Width" in the settings section "Left Container" or "Right Container".
#pragma once

#include <windows.h>

#include <vector>

#include "BoutonImage.h"
#include "TraceInverse.h"
#include "Wnd.h"

class CVolet;
class ISiteVolets;

class CConteneurVolets : public CWnd {
  public:
    static constexpr UINT kGauche = 5120;
    static constexpr UINT kDroite = 16640;
    // The width of a collapsed container.
    static constexpr int kLargeurRepliee = 5;
    // The inner edge that drags the width.
    static constexpr int kBord = 4;
    // The animation's steps, every kPeriode milliseconds.
    static constexpr int kPeriode = 10;
    static constexpr int kPasOuverture = 120;
    static constexpr int kPasFermeture = 40;
    // How far the mouse may go past the inner edge before an unpinned container closes.
    static constexpr int kMarge = 40;
    enum Animation { kAucune = 0, kOuverture = 1, kFermeture = 2 };

    CConteneurVolets(UINT id, ISiteVolets* site);
    ~CConteneurVolets() override;

    // Reads its settings and makes its window in the frame; false when the window cannot be made.
    bool Cree();
    UINT Id() const { return m_id; }
    bool Gauche() const { return m_id == kGauche; }
    // Its part of the frame's layout: its current width from its side of area, over the whole height left.
    void Place(RECT& area);

    void AddPane(CVolet* pane);
    void RestorePane(CVolet* pane, const RECT& rect);
    void InsertPaneAt(CVolet* pane, int x, int y);
    void RemovePane(CVolet* pane);
    void LayoutPanes(CVolet* priority);
    void HideAll(bool on);
    void TrackMouse(int x, int y);
    bool HitDropZone(CVolet* pane, int x, int y, RECT* rect);
    // A pane that goes away: out of the column, the container's widths as they were.
    void Oublie(CVolet* pane);
    // The pin was clicked.
    void BasculePunaise();
    // The pin follows the title bar of the first pane.
    void PlacePunaise();

    int Largeur() const { return m_width; }
    int LargeurOuverte() const { return m_openWidth; }
    bool Replie() const { return m_collapsed; }
    bool Epingle() const { return m_pinned; }
    int EtatAnimation() const { return m_animation; }
    UINT Minuterie() const { return Gauche() ? 2 : 3; }
    const std::vector<CVolet*>& Volets() const { return m_panes; }
    CBoutonImage& Punaise() { return m_pin; }
    bool DeplacementLargeur() const { return m_widthDrag; }
    bool DeplacementSeparation() const { return m_splitDrag; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void Enregistre() const;
    // The panes' order, as they stand now, for panes restored later.
    void Renumerote();
    void Peint(HDC dc);
    void Demarre(Animation animation);
    void Arrete();
    void Pas();
    // The stored heights take the proportions of the panes' current heights (reduced panes keep theirs).
    void Reechelonne();
    // The gap nearest to y (container coordinates) among the n + 1 gaps of the column, and where it lies.
    size_t IntervalleProche(int y, int* position) const;
    // The splitter under y: the panes above and below it (reduced panes do not count) and where the gap starts;
    // false when none.
    bool Separation(int y, size_t* above, size_t* below, int* start) const;
    RECT RectVolet(size_t index) const;
    RECT ZoneEcran() const;
    void DebutLargeur();
    void SuitLargeur(POINT screen);
    void FinLargeur(POINT screen);
    int LimiteLargeur(int x) const;
    void SuitSeparation(int y);
    void FinSeparation(int y);
    int LimiteSeparation(int y) const;
    void Annule();

    UINT m_id;
    ISiteVolets* m_site;
    std::vector<CVolet*> m_panes;
    int m_width = 0;
    int m_openWidth = 0;
    bool m_collapsed = false;
    bool m_pinned = true;
    Animation m_animation = kAucune;
    bool m_widthDrag = false;
    bool m_splitDrag = false;
    size_t m_above = 0;
    size_t m_below = 0;
    int m_splitStart = 0;
    HCURSOR m_widthCursor = nullptr;
    HCURSOR m_splitCursor = nullptr;
    CBoutonImage m_pin;
    COLORREF m_caption = RGB(255, 255, 255);
    RECT m_place = {0, 0, 0, 0};  // Frame client coordinates.
    CTraceInverse m_trace;
};
