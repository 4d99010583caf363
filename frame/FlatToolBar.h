// The shell's toolbars: a control bar holding a button bar, built from references to the button groups, whose
// list of buttons is kept in the settings section "Barre %d" (the bar's identifier).
#pragma once

#include <windows.h>

#include <stdint.h>

#include <string>
#include <vector>

#include "BarreBouton.h"
#include "Bars.h"
#include "GlisseBouton.h"
#include "GroupesBoutons.h"

// Messages of the toolbar window: 1049 the index of a command's button (or -1), 1053 the rectangle of a button by
// index (second parameter), 1054 gives a command's button the picture of a bitmap (low word) and index (high word).
const UINT WM_INDEX_BOUTON = WM_USER + 25;
const UINT WM_RECT_BOUTON = WM_USER + 29;
const UINT WM_IMAGE_BOUTON = WM_USER + 30;

class CFlatToolBar : public CToolBar, private IRecoitBouton {
  public:
    // One button of the list: an entry of a group; group 0 is a separator, which starts a new row when its index
    // is 4096.
    struct Reference {
        int32_t group;
        int32_t index;
        bool operator==(const Reference& other) const { return group == other.group && index == other.index; }
    };
    static constexpr int32_t kNouvelleLigne = 4096;
    // At most this many buttons are read from the settings.
    static constexpr int kMaxBoutons = 512;

    explicit CFlatToolBar(const CGroupesBoutons& groups);
    ~CFlatToolBar() override;

    // The bar's window in frame, visible and docked on top or hidden to be floated; false when it cannot be made.
    bool CreateToolBar(CFrameWnd* frame, UINT id, int standard, bool docked);
    // The default list, from pairs {group, index}; a first pair {-1, version} gives the list's version.
    void DefinitListeDefaut(const int32_t* pairs, int count);
    // Fills the bar with these entries (a list of its own, not kept in the settings).
    void SetButtons(const EntreeBouton* entries, int count);
    const std::vector<Reference>& Liste() const { return m_list; }
    void DefinitListe(const std::vector<Reference>& list);
    int Version() const { return m_version; }
    // Builds the buttons again from the list.
    void Reconstruit();

    // The settings: the list (and the commands of the drop-down buttons).
    virtual void Sauve();
    virtual void Charge();
    // Back to the default list.
    virtual void Reinitialise();
    void SaveDropDownChoices();
    void LoadDropDownChoice();

    // While on, buttons are moved by dragging them within the bar or to another bar.
    void ModePersonnalisation(bool on);
    bool EnPersonnalisation() const { return m_customising; }
    // Inserts a reference before (or after) the button at this point of the bar; the index in the list.
    int InsereA(const Reference& reference, POINT client);
    // Inserts a reference at a place of the list (at the end beyond it); that place.
    int InsereEn(const Reference& reference, size_t at);
    // Where a reference dropped at this point of the bar goes in the list.
    size_t PlaceA(POINT client) const;
    // The reference of the button at this point, -1 when none; removes it when asked.
    int ReferenceA(POINT client) const;
    void RetireReference(int position);
    // The end of a drag that took the reference at position of this bar: dropped at a screen point on a bar (this
    // one or another), it moves there; dropped elsewhere, it leaves the bar.
    void DeposeEn(int position, POINT screen);
    // The bar under a screen point, or null.
    static CFlatToolBar* BarreEn(POINT screen);
    // Drags a reference of the button groups (from the customisation's list) from a screen rectangle of window: a
    // bar that is being customised takes it where it is dropped.
    static FinGlisse GlisseReference(HWND window, const Reference& reference, UINT command, const RECT& from);
    // Whether the bar takes dropped buttons through OLE (else a drag within the shell follows the mouse capture).
    bool CibleOle() const { return m_oleTarget; }
    // How many bars take them so.
    static int CiblesOle() { return s_oleTargets; }

    CBarreBouton& Barre() { return *m_bar; }
    std::string Section() const;

    SIZE CalcFixedLayout(bool horizontal) override;
    void OnUpdateCmdUI(CFrameWnd* target) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Reads a list from a settings section: the references until an index of -1, the first missing value or
    // kMaxBoutons; found tells whether the section held a list.
    static std::vector<Reference> LitListe(const char* section, int& version, bool& found);
    static void EcritListe(const char* section, const std::vector<Reference>& list, int version);

  protected:
    const CGroupesBoutons& m_groups;
    std::vector<Reference> m_list;
    std::vector<Reference> m_default;
    int m_version = 0;

  private:
    bool PrendBouton(POINT screen) override;
    bool DeposeBouton(UINT command, POINT screen) override;
    // The OLE drag of the button at a point of the bar while customising.
    void GlisseBoutonA(POINT client);
    // The reference at position of this bar moved to a screen point of target (this bar, another, or none: then
    // it leaves the bar).
    void DeplaceVers(CFlatToolBar* target, int position, POINT screen);
    void AddEntry(const EntreeBouton& entry);
    void PlaceTools();
    void SetBarArea();
    int IndexInList(int buttonIndex) const;

    CBarreBouton* m_bar;
    HWND m_tips = nullptr;
    bool m_customising = false;
    bool m_oleTarget = false;
    static int s_oleTargets;
    bool m_measuring = false;
    int m_dragging = -1;
    // The size last measured, for the bar's content and orientation then: the frame asks often.
    SIZE m_measured = {0, 0};
    unsigned m_measuredAt = 0;
    int m_measuredFor = -1;  // The reference taken by a drag while customising.
    // The buttons that come from the list, by button index.
    std::vector<int> m_buttonToList;
    std::string m_tipText;
};
