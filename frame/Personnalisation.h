// The small window of the toolbar customisation: what to do (drag a button onto a bar, from one place to another,
// off the bars to remove it), the list of every button of the groups to drag onto a bar, a button that gives every
// bar its first buttons back, and one that ends the customisation (message 1166 to the frame).
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "FlatToolBar.h"
#include "GroupesBoutons.h"
#include "Wnd.h"

// The message the frame receives when the customisation ends.
const UINT WM_FIN_PERSONNALISATION = WM_USER + 142;

class CPersonnalisation : public CWnd {
  public:
    static constexpr int kListe = 100;
    static constexpr int kRetablir = 101;
    static constexpr int kFermer = 102;

    // reset gives every bar its first buttons back.
    CPersonnalisation(const CGroupesBoutons& groups, std::function<void()> reset);
    ~CPersonnalisation() override;

    bool Create(HWND frame);
    // The references listed, in the list's order.
    const std::vector<CFlatToolBar::Reference>& Entrees() const { return m_entries; }
    HWND Liste() const { return m_list; }
    // A reference of the list dropped at a screen point: onto a bar it is added there.
    void Depose(int item, POINT screen);
    // The OLE drag of a reference of the list, when the bars take such drops; false when they do not.
    bool GlisseOle(int item);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    class CListe : public CWnd {
      public:
        explicit CListe(CPersonnalisation& owner) : m_owner(owner) {}
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

      private:
        CPersonnalisation& m_owner;
        int m_taken = -1;
    };

    const CGroupesBoutons& m_groups;
    std::function<void()> m_reset;
    std::vector<CFlatToolBar::Reference> m_entries;
    HWND m_frame = nullptr;
    HWND m_list = nullptr;
    CListe m_listObject;
};
