// The output pane ("Brizel") along the bottom of the main frame: pages added by the shell and the components, one
// shown at a time and chosen with a vertical tab strip (32075) on its left. Its top edge drags to resize it; it
// collapses to an 8-pixel strip on command; unpinned (the pin, 34121), it hides itself down to that strip once the
// pointer has left it and grows again when the pointer comes back over it. It keeps its sizes and state in the
// settings section "Desktop" ("Height", "HeightVisible", "Width", "Hide", "Pin", "Active").
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "BoutonImage.h"
#include "OngletsVerticaux.h"
#include "TraceInverse.h"
#include "Wnd.h"

class ISiteVolets;

class COutputBar : public CWnd {
  public:
    static constexpr UINT kId = 59430;
    static constexpr UINT kOnglets = 32075;
    static constexpr UINT kPunaise = 34121;
    static constexpr UINT kMinuterie = 4;
    static constexpr int kPeriode = 10;
    static constexpr int kPasCroissance = 120;
    static constexpr int kPasRetrait = 40;
    static constexpr int kHauteurBande = 8;
    static constexpr int kZoneRedimension = 8;
    static constexpr int kLargeurOnglets = 22;
    static constexpr int kHauteurLegende = 20;
    // How far the pointer may go above and below the pane before an unpinned pane hides itself.
    static constexpr int kMargeHaut = 40;
    static constexpr int kMargeBas = 50;
    static constexpr COLORREF kFond = RGB(225, 232, 250);
    enum Animation { kAucune = 0, kCroissance = 1, kRetrait = 2 };

    explicit COutputBar(ISiteVolets* site);
    ~COutputBar() override;

    // Reads its settings and makes its window in the frame (shown); false when the window cannot be made.
    bool Cree();
    // Writes its settings (once the start-up has run to its end) and goes.
    void Detruit();
    // Its part of the frame's layout: its current height along the bottom of area.
    void Place(RECT& area);

    // A page under its key (a text, or a number below 0x10000 in its place; 0 is a hole), at a place of the tab
    // order (beyond the end or negative: at the end).
    void AjoutePage(const char* key, int position, HWND page);
    // One tab per page key in order (holes dropped), then the page of "Active" shown when there is one.
    void ConstruitOnglets();
    void SelectionnePage(const char* key);
    // The current page's key (a text or a number in its place); null when there is none, or when the pane is
    // collapsed or hidden and zeroWhenHidden is set.
    const char* PageCourante(bool zeroWhenHidden);
    int IndexCourant() const { return m_tabs.Selection(); }
    HWND Page(int index) const;

    // Command 33855: shows the pane at its visible height and puts the focus on its page; the code tells what it did
    // (1 or 3 opened from collapsed and pinned or not, 2 nothing changed, else the previous height; negated when the
    // pane was hidden).
    int Affiche();
    // Negative hides first and uses the absolute value; 1 collapses and pins, 3 collapses unpinned, 4 and more is a
    // height; 0 and 2 do nothing.
    void DefinitEtat(int value);
    // Command 33817.
    void BasculeReduction();
    void Reduit(bool pinned);
    void Ouvre();
    void BasculePunaise();
    // Where the pointer is (screen), from the frame's mouse hook.
    void SuitSouris(POINT screen);
    // Ctrl+Tab and Ctrl+Shift+Tab: the next or previous page, wrapping round.
    void PageSuivante(bool back);
    // What the frame gives a floating pane: the floating size ("Width" wide, 150 high).
    SIZE TailleFlottante();
    // Floating: the pane leaves the bottom of the frame for a small window of its own, at screen (its top left
    // corner), open at its floating size; a strip or a collapsed pane opens. A double-click on the pane's caption
    // band floats it; on that band or on the small window's caption, it docks again.
    void Flotte(POINT screen);
    void Amarre();
    bool Flottante() const { return m_floatFrame != nullptr; }
    HWND CadreFlottant() const;

    int Hauteur() const { return m_height; }
    int HauteurPleine() const { return m_fullHeight; }
    int HauteurVisible() const { return m_visibleHeight; }
    int Largeur() const { return m_width; }
    bool Epingle() const { return m_pinned; }
    bool Reduite() const { return m_collapsed; }
    bool MasqueeAuto() const { return m_autoHidden; }
    bool Cachee() const { return m_hidden; }
    Animation EtatAnimation() const { return m_animation; }
    bool Deplacement() const { return m_drag; }
    COngletsVerticaux& Onglets() { return m_tabs; }
    CBoutonImage& Punaise() { return m_pin; }
    // The collapse handle (client coordinates), empty when the pane is not collapsed.
    RECT Poignee() const;
    HWND Bulle() const { return m_tip; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    friend class CCadreSortie;
    static std::string Cle(const char* key);
    // The small window it floats in: gone (its owner, the frame, is going), it hands the pane back to the frame.
    void CadreDetruit();
    void FermeCadre();
    void Disposition();
    void Peint(HDC dc);
    void Demarre(Animation animation);
    void Arrete();
    void Pas();
    void MontrePage(int index);
    void Enregistre() const;
    void DebutDeplacement(POINT client);
    void SuitDeplacement(POINT client);
    void FinDeplacement(POINT client);
    void AnnuleDeplacement();
    int LimiteLigne(int screenY) const;
    void MetAJourBulle();
    void MetAJourPunaise();
    void FocusPage();

    ISiteVolets* m_site;
    std::map<std::string, HWND> m_pages;
    std::vector<std::string> m_order;
    std::vector<std::string> m_shownKeys;  // The keys of the tabs, in their order.
    bool m_building = false;
    std::string m_currentKey;
    COngletsVerticaux m_tabs;
    CBoutonImage m_pin;
    HWND m_tip = nullptr;
    HCURSOR m_resizeCursor = nullptr;
    HCURSOR m_handleCursor = nullptr;
    int m_height = 175;
    int m_fullHeight = 175;
    int m_visibleHeight = 175;
    int m_width = 400;
    int m_active = 0;
    int m_savedHeight = 175;
    bool m_pinned = true;
    bool m_autoHidden = false;
    bool m_collapsed = false;
    bool m_hidden = false;
    Animation m_animation = kAucune;
    bool m_drag = false;
    int m_dragStart = 0;  // Screen y of the line when the drag began.
    int m_line = 0;       // Screen y of the line.
    CTraceInverse m_trace;
    CWnd* m_floatFrame = nullptr;  // Destroys itself.
};
