/*
 * Puts the hidden buttons of a source bar into a pop-up. The private bar shows copies of them, and
 * the pop-up's mouse, paint, placement, update and button-rectangle calls go to that bar. The
 * object is reference-counted: it starts at one and deletes itself when Libere brings the count to
 * zero. Attache fills the bar once the pop-up's window exists. OuvreDebordement creates the
 * pop-up, hands it this content, sets the height the rows need and runs it modally.
 */
#include "ContenuDebordement.h"

#include "WndPop.h"

CContenuDebordement::CContenuDebordement(CBarreBouton& source) : m_source(source), m_bar(new CBarreBouton) {
    m_bar->DefinitDisposition(CBarreBouton::ENROULEE);
    m_bar->m_imageDeCommande = source.m_imageDeCommande;
    m_bar->m_montreMenu = source.m_montreMenu;
    m_bar->m_flotteBarre = source.m_flotteBarre;
}

CContenuDebordement::~CContenuDebordement() {
    m_bar->ReturnBorrowedControls();
    m_bar->Libere();
}

// Deletes itself once the count reaches zero or below and returns zero then, so a caller that gets
// zero must not touch the object again.
int CContenuDebordement::Libere() {
    int left = --m_references;
    if (left <= 0)
        delete this;
    return left > 0 ? left : 0;
}

void CContenuDebordement::Attache(IFenetrePop* window, HWND owner) {
    (void)owner;
    CWnd* frame = window ? static_cast<CWnd*>(window->Fenetre()) : nullptr;
    // Only the first call with a live window fills the bar; later calls return early so the
    // buttons are not copied twice.
    if (!frame || !frame->m_hWnd || m_attached)
        return;
    m_attached = true;
    m_bar->AttachWindows(frame->m_hWnd, m_source.Notifie());
    // Copies only the buttons the source hides, leaving out the overflow button itself.
    for (const CBarreBouton::Bouton& button : m_source.Boutons())
        if ((button.state & CBarreBouton::ETAT_CACHE) && !(button.state & CBarreBouton::ETAT_DEBORDEMENT))
            m_bar->AjouteCopie(button);
}

void CContenuDebordement::Place(int left, int top, int right, int bottom) {
    RECT area = {left, top, right, bottom};
    m_bar->SetBarRect(&area);
}

void CContenuDebordement::TaillePreferee(int* width, int* height) {
    // Rows of at most five buttons of the widest kind.
    RECT wide = {0, 0, 160, 32000};
    // Changes the bar's rectangle only to measure it; the pop-up's later Place call sets the real
    // one. An empty bar falls back to 24 by 24.
    m_bar->SetBarRect(&wide);
    SIZE size = m_bar->Encombrement();
    if (width)
        *width = size.cx > 0 ? size.cx : 24;
    if (height)
        *height = size.cy > 0 ? size.cy : 24;
}

int CContenuDebordement::BoutonGaucheRelache(UINT flags, int x, int y) {
    return m_bar->OnLButtonUp(flags, POINT{x, y});
}

int CContenuDebordement::BoutonGaucheEnfonce(UINT flags, int x, int y) {
    return m_bar->OnLButtonDown(flags, POINT{x, y});
}

int CContenuDebordement::SourisBouge(UINT flags, int x, int y) {
    return m_bar->OnMouseMove(flags, POINT{x, y});
}

void CContenuDebordement::MetAJour(HWND owner, int zero) {
    (void)zero;
    m_bar->UpdateButtons(owner ? CWnd::FromHandle(owner) : nullptr, TRUE);
}

void CContenuDebordement::FenetreDetruite() {
    m_bar->ReturnBorrowedControls();
}

LRESULT CContenuDebordement::Message1053(WPARAM wParam, LPARAM lParam) {
    return m_bar->GetButtonRect(static_cast<int>(wParam), reinterpret_cast<RECT*>(lParam));
}

void CContenuDebordement::Dessine(HDC dc, const RECT* update) {
    m_bar->Paint(dc, update);
}

void OuvreDebordement(CBarreBouton& bar, const RECT& screen) {
    CWndPop* pop = new CWndPop;
    CContenuDebordement* content = new CContenuDebordement(bar);
    pop->SetContent(content);
    // Drops the creator's initial reference once the content has been handed to the pop-up.
    content->Libere();
    RECT rect = {screen.right - 160, screen.bottom, screen.right, screen.bottom + 60};
    if (pop->CreatePopup("", WS_POPUP | WS_BORDER, &rect, nullptr, 0, nullptr)) {
        // As tall as the rows of buttons need.
        int width = 0, height = 0;
        // Holds an extra reference while the content is measured, released again just before the
        // modal run.
        content->AjouteReference();
        content->TaillePreferee(&width, &height);
        RECT area = pop->ZoneContenu();
        RECT window = pop->WindowRect();
        // Keeps the width and changes the height so that only the client area fits the rows: a
        // 60-pixel window with a 58-pixel client area and rows needing 90 becomes 60 + 90 − 58 =
        // 92.
        SetWindowPos(pop->m_hWnd, nullptr, 0, 0, window.right - window.left,
                     (window.bottom - window.top) + height - (area.bottom - area.top),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        content->Libere();
        pop->RunModal();
    }
    pop->Libere();
}
