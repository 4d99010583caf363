// The right pane ("Treeview"): the pane that holds the page tabs. Floating with its tabs and not reduced, it paints
// its own frame. Data dragged over it selects the tab under the pointer while on the tab row (no drop there), and
// elsewhere goes to the drop handling of the shown page when the pane made that page (a tree page); a page a
// component gave takes no drop.
#pragma once

#include "Volet.h"

class COngletsPages;

class CVoletDroit : public CVolet {
  public:
    using CVolet::CVolet;
    ~CVoletDroit() override;

    void DefinitPages(COngletsPages* pages) { m_pages = pages; }

    bool PaintFrame(HDC dc) override;
    void OnWindowChanged(HWND newWindow, HWND oldWindow) override;
    int DragEnter(HWND window, IDataObject* data, DWORD keys, int x, int y) override;
    int DragOver(HWND window, IDataObject* data, DWORD keys, int x, int y) override;
    int Drop(HWND window, IDataObject* data, DWORD effect, int x, int y) override;
    void DragLeave(HWND window) override;

  private:
    // One step of a drag at (x, y) on the screen: the effect the pane answers.
    int Etape(IDataObject* data, DWORD keys, int x, int y);
    // The page that had the drag is told it left.
    void Quitte();
    COngletsPages* m_pages = nullptr;
    IDropTarget* m_inside = nullptr;  // The page's drop handling the drag is in, held while it is.
};
