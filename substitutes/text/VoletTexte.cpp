/*
 * Fills the shell's pane with a strip of picture buttons above a list of open texts. CVoletTexte
 * keeps the last lines given to Montre, so a list made again by CreeContenu after VoletDetruit
 * shows them at once. CListeDocuments stores each text's window handle as the list item's data.
 * Button clicks are posted as commands to the active MDI child, and a double click on an item
 * activates that item's window through its MDI client.
 */
#include "VoletTexte.h"

#include "TexteResource.h"

namespace {

// The pane's title bar: a pale green, the editor's colour.
const COLORREF kCouleur = RGB(190, 230, 190);
const UINT kIdListe = 100;

}  // namespace

bool CListeDocuments::Cree(HWND client, IHote* host) {
    RECT area = {0, 0, 0, 0};
    GetClientRect(client, &area);
    if (!CreateEx(0, DefaultClass(), "Textes", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, area, client, nullptr))
        return false;
    // The shell's picture buttons: save in the pictures of the bars, the statistics in the smaller set.
    m_top = 0;
    // The statistics call comes first in the condition, so it runs even when the save button was
    // made. m_top becomes 28 if either button exists and stays 0 otherwise.
    if (host) {
        RECT save = {2, 2, 26, 26}, stats = {28, 4, 50, 24};
        HWND made = host->CreeBoutonImage(IDM_TEXTE_SAVE, &save, m_hWnd, "Enregistrer le texte actif");
        if (host->CreeBoutonImage16(IDM_TEXTE_STATS, &stats, m_hWnd, "Statistiques du texte actif") || made)
            m_top = kHauteurBoutons + 2;
    }
    // The list takes the rest of the client area, e.g. a 200-high pane gives 172 rows below the
    // buttons.
    m_list = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                             0, m_top, area.right, area.bottom - m_top, m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kIdListe)), nullptr, nullptr);
    SendMessageA(m_list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    // Success depends only on the list; the outer window stays even if the list fails.
    return m_list != nullptr;
}

void CListeDocuments::Montre(const std::vector<Ligne>& lines) {
    if (!m_list)
        return;
    // Redraw is off while the list is emptied and refilled, so it repaints once.
    SendMessageA(m_list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(m_list, LB_RESETCONTENT, 0, 0);
    for (const Ligne& line : lines) {
        LRESULT index = SendMessageA(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.texte.c_str()));
        // A negative index is an add failure; that item gets no window handle.
        if (index >= 0)
            SendMessageA(m_list, LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(line.fenetre));
    }
    SendMessageA(m_list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(m_list, nullptr, TRUE);
}

LRESULT CListeDocuments::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            if (m_list)
                MoveWindow(m_list, 0, m_top, LOWORD(lParam), HIWORD(lParam) > m_top ? HIWORD(lParam) - m_top : 0,
                           TRUE);
            break;
        case WM_COMMAND:
            if ((LOWORD(wParam) == IDM_TEXTE_SAVE || LOWORD(wParam) == IDM_TEXTE_STATS) && HIWORD(wParam) == BN_CLICKED) {
                // For the active text window, once this click is over.
                HWND frame = GetAncestor(m_hWnd, GA_ROOTOWNER);
                HWND client = frame ? FindWindowExA(frame, nullptr, "MDIClient", nullptr) : nullptr;
                HWND active = client ? reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)) : nullptr;
                if (active)
                    PostMessageA(active, WM_COMMAND, LOWORD(wParam), 0);
                return 0;
            }
            if (LOWORD(wParam) == kIdListe && HIWORD(wParam) == LBN_DBLCLK) {
                LRESULT index = SendMessageA(m_list, LB_GETCURSEL, 0, 0);
                HWND window =
                    index >= 0
                        ? reinterpret_cast<HWND>(SendMessageA(m_list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0))
                        : nullptr;
                // The text window may have closed since the list was filled.
                if (window && IsWindow(window))
                    SendMessageA(GetParent(window), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
                return 0;
            }
            break;
        case WM_NCDESTROY:
            // Cleared so a later Montre does nothing until Cree runs again.
            m_list = nullptr;
            break;
        default:
            break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CVoletTexte::Ajoute(IHote* host) {
    m_host = host;
    if (host)
        host->AjouteVoletComposant(this, kId, "Documents texte", 16640, kCouleur);
}

void CVoletTexte::Montre(const std::vector<CListeDocuments::Ligne>& lines) {
    m_lines = lines;
    m_content.Montre(m_lines);
}

HWND CVoletTexte::CreeContenu(HWND client) {
    // The content window is made only once and then reused.
    if (!m_content.m_hWnd && !m_content.Cree(client, m_host))
        return nullptr;
    m_content.Montre(m_lines);
    return m_content.m_hWnd;
}

void CVoletTexte::VoletDetruit() {
    // The shell destroyed the windows with the pane; the list is made again if the pane comes back.
    if (m_content.m_hWnd)
        m_content.DestroyWindow();
}
