#include "VoletTexte.h"

namespace {

// The pane's title bar: a pale green, the editor's colour.
const COLORREF kCouleur = RGB(190, 230, 190);
const UINT kIdListe = 100;

}  // namespace

bool CListeDocuments::Cree(HWND client) {
    RECT area = {0, 0, 0, 0};
    GetClientRect(client, &area);
    if (!CreateEx(0, DefaultClass(), "Textes", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, area, client, nullptr))
        return false;
    m_list = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                             0, 0, area.right, area.bottom, m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kIdListe)), nullptr, nullptr);
    SendMessageA(m_list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return m_list != nullptr;
}

void CListeDocuments::Montre(const std::vector<Ligne>& lines) {
    if (!m_list)
        return;
    SendMessageA(m_list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(m_list, LB_RESETCONTENT, 0, 0);
    for (const Ligne& line : lines) {
        LRESULT index = SendMessageA(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.texte.c_str()));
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
                MoveWindow(m_list, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            break;
        case WM_COMMAND:
            if (LOWORD(wParam) == kIdListe && HIWORD(wParam) == LBN_DBLCLK) {
                LRESULT index = SendMessageA(m_list, LB_GETCURSEL, 0, 0);
                HWND window =
                    index >= 0
                        ? reinterpret_cast<HWND>(SendMessageA(m_list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0))
                        : nullptr;
                if (window && IsWindow(window))
                    SendMessageA(GetParent(window), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
                return 0;
            }
            break;
        case WM_NCDESTROY:
            m_list = nullptr;
            break;
        default:
            break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CVoletTexte::Ajoute(IHote* host) {
    if (host)
        host->AjouteVoletComposant(this, kId, "Documents texte", 16640, kCouleur);
}

void CVoletTexte::Montre(const std::vector<CListeDocuments::Ligne>& lines) {
    m_lines = lines;
    m_content.Montre(m_lines);
}

HWND CVoletTexte::CreeContenu(HWND client) {
    if (!m_content.m_hWnd && !m_content.Cree(client))
        return nullptr;
    m_content.Montre(m_lines);
    return m_content.m_hWnd;
}

void CVoletTexte::VoletDetruit() {
    // The shell destroyed the windows with the pane; the list is made again if the pane comes back.
    if (m_content.m_hWnd)
        m_content.DestroyWindow();
}
