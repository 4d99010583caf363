#include "FenetreVolet.h"

#include <windowsx.h>

#include "Gdi.h"
#include "Volet.h"

bool CFenetreVolet::EnregistreClasses() {
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    return CWnd::RegisterClassFor("ORVANE", CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), arrow) &&
           CWnd::RegisterClassFor("ORVANEFOND", CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_BTNSHADOW + 1), arrow);
}

LRESULT CFenetreVolet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_PAINT: {
            CPaintingDC dc(m_hWnd);
            m_pane->Peint(dc);
            return 0;
        }
        case WM_NCPAINT: {
            CHeldDC dc(m_hWnd);
            if (m_pane->PaintFrame(dc))
                return 0;
            break;
        }
        case WM_LBUTTONDOWN:
            m_pane->SourisEnfoncee(at);
            return 0;
        case WM_MOUSEMOVE:
            m_pane->SourisDeplacee(static_cast<UINT>(wParam), at);
            return 0;
        case WM_LBUTTONUP:
            m_pane->SourisRelachee(static_cast<UINT>(wParam), at);
            return 0;
        case WM_MOUSELEAVE:
            m_pane->SourisSortie();
            return 0;
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lParam) != m_hWnd)
                m_pane->CapturePerdue();
            return 0;
        case WM_COMMAND:
            if (lParam && HIWORD(wParam) == BN_CLICKED) {
                m_pane->Commande(LOWORD(wParam));
                return 0;
            }
            break;
        case WM_SIZE:
            m_pane->Redimensionne(LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_GETMINMAXINFO:
            m_pane->MinMax(*reinterpret_cast<MINMAXINFO*>(lParam));
            return 0;
        case WM_CLOSE:
            // The keyboard's close of a floating pane hides it, as its close button does.
            if (m_pane->Visible())
                m_pane->ToggleVisible();
            return 0;
        case WM_MOVE:
            m_pane->FenetreDeplacee(m_hWnd);
            break;
        case CVolet::kMessageStandard:
            m_pane->DefinitStandard(static_cast<int>(wParam));
            return 0;
        default:
            break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CFondVolet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE) {
        if (HWND content = Contenu())
            MoveWindow(content, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
