/*
 * Joins a pane's windows to the pane. CFenetreVolet's window procedure turns paint, mouse, size,
 * command, close and move messages into calls on the CVolet it was built with. On creation it
 * registers a drop target that forwards each drag step to the pane's drag hooks. WM_DESTROY
 * revokes that registration only when it succeeded. CFondVolet keeps its first child the size of
 * its own client area.
 */
#include "FenetreVolet.h"

#include <windowsx.h>

#include "CompteOle.h"
#include "Gdi.h"
#include "Volet.h"

namespace {

// The pane window's drop target: each step of a drag goes to the pane's hooks with the screen point, and their
// answer is the drop effect (none by default).
class CCibleVolet : public CCompte<IDropTarget> {
  public:
    CCibleVolet(CVolet* pane, HWND window) : m_pane(pane), m_window(window) {}

    // DragOver receives no data object, so the one given here is stored for it; DragLeave and Drop
    // clear it.
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override {
        if (!effect)
            return E_INVALIDARG;
        m_data = data;
        *effect = Borne(m_pane->DragEnter(m_window, data, keys, at.x, at.y), *effect);
        return S_OK;
    }
    // Example: if the pane answers 3 and the source allows only 1, the effect reported is 1.
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL at, DWORD* effect) override {
        if (!effect)
            return E_INVALIDARG;
        *effect = Borne(m_pane->DragOver(m_window, m_data, keys, at.x, at.y), *effect);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override {
        m_data = nullptr;
        m_pane->DragLeave(m_window);
        return S_OK;
    }
    // The pane's Drop hook receives the allowed effects where the other hooks receive the key
    // state; its answer is masked by them again.
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override {
        (void)keys;
        if (!effect)
            return E_INVALIDARG;
        m_data = nullptr;
        *effect = Borne(m_pane->Drop(m_window, data, *effect, at.x, at.y), *effect);
        return S_OK;
    }

  protected:
    REFIID Identifiant() const override { return IID_IDropTarget; }

  private:
    // Only an effect the source allows.
    static DWORD Borne(int answer, DWORD allowed) { return static_cast<DWORD>(answer) & allowed; }
    CVolet* m_pane;
    HWND m_window;
    IDataObject* m_data = nullptr;  // Of the drag under way, for its steps (the drag holds it).
};

}  // namespace

bool CFenetreVolet::EnregistreClasses() {
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    return CWnd::RegisterClassFor("ORVANE", CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), arrow) &&
           CWnd::RegisterClassFor("ORVANEFOND", CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_BTNSHADOW + 1), arrow);
}

void CFenetreVolet::OnCreated() {
    CCibleVolet* target = new CCibleVolet(m_pane, m_hWnd);
    // The result is recorded so that WM_DESTROY revokes only a registration that exists.
    m_target = SUCCEEDED(RegisterDragDrop(m_hWnd, target));
    target->Release();  // The registration holds it.
}

LRESULT CFenetreVolet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Computed for every message, but only the mouse cases use it.
    POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        // The drop target is revoked while the window handle is still valid, and the flag is
        // cleared so it is not revoked twice.
        case WM_DESTROY:
            if (m_target)
                RevokeDragDrop(m_hWnd);
            m_target = false;
            break;
        case WM_PAINT: {
            CPaintingDC dc(m_hWnd);
            m_pane->Peint(dc);
            return 0;
        }
        case WM_NCPAINT: {
            // The whole window's context: the frame is outside the client area.
            HDC dc = GetWindowDC(m_hWnd);
            // If no context was obtained or the pane does not draw the frame, the default
            // non-client painting runs.
            bool painted = dc && m_pane->PaintFrame(dc);
            if (dc)
                ReleaseDC(m_hWnd, dc);
            if (painted)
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
        // lParam is the window gaining the capture; only a loss to another window ends the pane's
        // mouse operation.
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lParam) != m_hWnd)
                m_pane->CapturePerdue();
            return 0;
        case WM_COMMAND:
            // Only clicks from child controls (lParam non-zero) reach the pane; menu and
            // accelerator commands go to the default handling.
            if (lParam && HIWORD(wParam) == BN_CLICKED) {
                m_pane->Commande(LOWORD(wParam));
                return 0;
            }
            break;
        case WM_SIZE:
            // The low and high words of lParam are the new client width and height.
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
        // After telling the pane, the default handling still runs.
        case WM_MOVE:
            m_pane->FenetreDeplacee(m_hWnd);
            break;
        // The pane's own message, with an int in wParam.
        case CVolet::kMessageStandard:
            m_pane->DefinitStandard(static_cast<int>(wParam));
            return 0;
        default:
            break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CFondVolet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Only the first child is resized, to fill the new client area; a window without children is
    // left alone.
    if (message == WM_SIZE) {
        if (HWND content = Contenu())
            MoveWindow(content, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
