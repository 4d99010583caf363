/*
 * Forwards OLE drags from the right pane to the tab control. Each DragEnter and DragOver goes
 * through Etape, which either switches tabs on the tab row or passes the drag to the shown page's
 * IDropTarget, keeping a reference to it in m_inside. Quitte sends DragLeave and releases that
 * reference. It runs on leaving, on a change of page or window, and in the destructor, so a page
 * that was entered is told the drag ended. Drop moves the held reference into a local and releases
 * it after the page's Drop.
 */
#include "VoletDroit.h"

#include <ole2.h>

#include "OngletsPages.h"

namespace {

// All three effects are offered to the page, and the page's answer overwrites them.
const DWORD kTousEffets = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;

}  // namespace

CVoletDroit::~CVoletDroit() {
    Quitte();
}

bool CVoletDroit::PaintFrame(HDC dc) {
    if (!Flottant() || Reduit() || !m_pages || !m_pages->m_hWnd)
        return CVolet::PaintFrame(dc);
    // The screen rectangle is shifted so that its top-left is 0,0, and drawing is done in
    // window-relative coordinates.
    RECT window = {0, 0, 0, 0};
    GetWindowRect(Fenetre(), &window);
    OffsetRect(&window, -window.left, -window.top);
    // A raised edge around the window, then a line two pixels wide in the face colour three pixels inside it.
    DrawEdge(dc, &window, EDGE_RAISED, BF_RECT);
    RECT line = window;
    InflateRect(&line, -3, -3);
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    for (int i = 0; i < 2; ++i) {
        FrameRect(dc, &line, face);
        InflateRect(&line, -1, -1);
    }
    return true;
}

void CVoletDroit::OnWindowChanged(HWND newWindow, HWND oldWindow) {
    CVolet::OnWindowChanged(newWindow, oldWindow);
    // The drag that was over the old window ended with it.
    Quitte();
}

// Tab coordinates are relative to the tab control's window: a screen point at 500,300 over a
// window at 400,250 gives 100,50.
int CVoletDroit::Etape(IDataObject* data, DWORD keys, int x, int y) {
    if (!m_pages || !m_pages->m_hWnd)
        return 0;
    POINT at = {x, y};
    if (m_pages->SurRangee(at)) {
        RECT window = m_pages->WindowRect();
        int index = m_pages->OngletEn(POINT{x - window.left, y - window.top});
        if (index >= 0)
            m_pages->Selectionne(index);
        Quitte();
        return 0;
    }
    IDropTarget* page = m_pages->DepotCourant();
    POINTL point = {x, y};
    DWORD effect = kTousEffets;
    // A change of page (including the first step) leaves the old page and enters the new one. The
    // reference is taken before DragEnter, so Quitte can release it even when DragEnter fails; the
    // next step then goes to DragOver.
    if (page != m_inside) {
        Quitte();
        if (!page)
            return 0;
        page->AddRef();
        m_inside = page;
        if (FAILED(page->DragEnter(data, keys, point, &effect)))
            return 0;
        return static_cast<int>(effect);
    }
    // The page is the same as last step, so it gets DragOver; a null page means none had the drag.
    if (!page)
        return 0;
    if (FAILED(page->DragOver(keys, point, &effect)))
        return 0;
    return static_cast<int>(effect);
}

// m_inside is cleared before DragLeave, so a reentrant call cannot leave or release twice.
void CVoletDroit::Quitte() {
    if (!m_inside)
        return;
    IDropTarget* page = m_inside;
    m_inside = nullptr;
    page->DragLeave();
    page->Release();
}

int CVoletDroit::DragEnter(HWND, IDataObject* data, DWORD keys, int x, int y) {
    return Etape(data, keys, x, y);
}

int CVoletDroit::DragOver(HWND, IDataObject* data, DWORD keys, int x, int y) {
    return Etape(data, keys, x, y);
}

int CVoletDroit::Drop(HWND, IDataObject* data, DWORD effect, int x, int y) {
    // The drop goes where the last step went: a page that took the drag so far, nothing on the tab row.
    if (!m_pages || !m_pages->m_hWnd || m_pages->SurRangee(POINT{x, y}) || m_pages->DepotCourant() != m_inside ||
        !m_inside) {
        Quitte();
        return 0;
    }
    // Ownership moves to the local, so no DragLeave follows a drop. The page gets key state 0, and
    // the shell's effect is its starting value.
    IDropTarget* page = m_inside;
    m_inside = nullptr;
    DWORD result = effect;
    if (FAILED(page->Drop(data, 0, POINTL{x, y}, &result)))
        result = DROPEFFECT_NONE;
    page->Release();
    return static_cast<int>(result);
}

void CVoletDroit::DragLeave(HWND) {
    Quitte();
}
