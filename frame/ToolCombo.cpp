/*
 * Subclasses a combo box, and its edit field when it has one, storing each previous window
 * procedure as a window property and the background brush as a third. Both new procedures hand
 * key-downs of Tab, Return, Escape, Up and Down to Touche and stop the message when Touche takes
 * it. All other messages go on to the stored procedure through Suite. On WM_NCDESTROY each window
 * removes its properties, and the combo deletes its brush.
 */
#include "ToolCombo.h"

#include <commctrl.h>

namespace {

const char kProcedure[] = "CToolCombo.Procedure";
const char kProcedureEdit[] = "CToolCombo.ProcedureEdit";
const char kFondBrosse[] = "CToolCombo.Fond";

HWND ComboOf(HWND window) {
    char name[32] = "";
    GetClassNameA(window, name, sizeof name);
    // The edit field's parent is its combo, so either window leads to the combo.
    return lstrcmpiA(name, "ComboBox") == 0 ? window : GetParent(window);
}

// The document window that is active in the frame the combo belongs to, if any.
HWND DocumentActif(HWND combo) {
    // Follows the combo up to its root owner, finds that window's MDIClient child, and asks it for
    // the active document; null when any step finds nothing.
    HWND frame = GetAncestor(combo, GA_ROOTOWNER);
    HWND client = frame ? FindWindowExA(frame, nullptr, "MDIClient", nullptr) : nullptr;
    return client ? reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)) : nullptr;
}

bool Modificateur(int key) {
    // The high bit of GetKeyState is set while the key is held down.
    return (GetKeyState(key) & 0x8000) != 0;
}

LRESULT Suite(HWND window, const char* property, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC next = reinterpret_cast<WNDPROC>(GetPropA(window, property));
    // With no stored procedure, as after its removal, the message goes to DefWindowProc.
    return next ? CallWindowProcA(next, window, message, wParam, lParam)
                : DefWindowProcA(window, message, wParam, lParam);
}

bool TouchePrise(UINT message, WPARAM key) {
    return message == WM_KEYDOWN &&
           (key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE || key == VK_UP || key == VK_DOWN);
}

LRESULT CALLBACK ProcedureEdit(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND combo = GetParent(edit);
    if (TouchePrise(message, wParam) && CToolCombo::Touche(combo, wParam))
        return 0;
    // The keys taken on key-down make no character (no beep for Return, Escape or Tab).
    if (message == WM_CHAR && (wParam == '\t' || wParam == '\r' || wParam == 27))
        return 0;
    if (message == WM_GETDLGCODE)
        return Suite(edit, kProcedureEdit, message, wParam, lParam) | DLGC_WANTALLKEYS;
    if (message == WM_NCDESTROY) {
        // The stored procedure is called before the property is removed, because Suite reads it.
        LRESULT result = Suite(edit, kProcedureEdit, message, wParam, lParam);
        RemovePropA(edit, kProcedureEdit);
        return result;
    }
    return Suite(edit, kProcedureEdit, message, wParam, lParam);
}

LRESULT CALLBACK ProcedureCombo(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
            if (TouchePrise(message, wParam) && CToolCombo::Touche(combo, wParam))
                return 0;
            break;
        case WM_ERASEBKGND: {
            RECT rect;
            GetClientRect(combo, &rect);
            HBRUSH brush = static_cast<HBRUSH>(GetPropA(combo, kFondBrosse));
            if (brush)
                FillRect(reinterpret_cast<HDC>(wParam), &rect, brush);
            // Returns 1 (erased) even when there is no brush.
            return 1;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            HBRUSH brush = static_cast<HBRUSH>(GetPropA(combo, kFondBrosse));
            if (brush) {
                SetBkColor(reinterpret_cast<HDC>(wParam), CToolCombo::kFond);
                return reinterpret_cast<LRESULT>(brush);
            }
            break;
        }
        case WM_NCDESTROY: {
            // The brush was created in Attache and is owned by the combo from then on, so it is
            // deleted with the window.
            LRESULT result = Suite(combo, kProcedure, message, wParam, lParam);
            RemovePropA(combo, kProcedure);
            if (HBRUSH brush = static_cast<HBRUSH>(RemovePropA(combo, kFondBrosse)))
                DeleteObject(brush);
            return result;
        }
        default:
            break;
    }
    return Suite(combo, kProcedure, message, wParam, lParam);
}

}  // namespace

bool CToolCombo::Attache(HWND combo) {
    // An attached combo is refused, so its procedure is never stored over itself.
    if (!IsWindow(combo) || EstAttache(combo))
        return false;
    SetPropA(combo, kFondBrosse, CreateSolidBrush(kFond));
    // SetWindowLongPtrA returns the procedure it replaces; that becomes the property Suite calls.
    SetPropA(
        combo, kProcedure,
        reinterpret_cast<HANDLE>(SetWindowLongPtrA(combo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ProcedureCombo))));
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    // Only a combo whose edit field is a window of its own gets the edit procedure.
    if (GetComboBoxInfo(combo, &info) && info.hwndItem && info.hwndItem != combo)
        SetPropA(info.hwndItem, kProcedureEdit,
                 reinterpret_cast<HANDLE>(
                     SetWindowLongPtrA(info.hwndItem, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ProcedureEdit))));
    return true;
}

bool CToolCombo::EstAttache(HWND combo) {
    return GetPropA(combo, kProcedure) != nullptr;
}

bool CToolCombo::Touche(HWND window, WPARAM key) {
    HWND combo = ComboOf(window);
    if (!combo)
        return false;
    switch (key) {
        case VK_TAB: {
            HWND parent = GetParent(combo);
            // Shift moves to the previous tab stop. The key is taken even when no other control
            // can take the focus.
            HWND next = parent ? GetNextDlgTabItem(parent, combo, Modificateur(VK_SHIFT)) : nullptr;
            if (next && next != combo)
                SetFocus(next);
            return true;
        }
        case VK_RETURN:
        case VK_ESCAPE: {
            if (SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0)) {
                // An open list closes first; Return keeps the item chosen in it.
                SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
                // Escape that closed an open list stops there; Return goes on to notify the
                // document.
                if (key == VK_ESCAPE)
                    return true;
            }
            HWND document = DocumentActif(combo);
            if (!document)
                return key == VK_ESCAPE;  // Escape with no document does nothing; Return goes on as usual.
            NMHDR header = {};
            header.hwndFrom = combo;
            header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(combo));
            header.code = static_cast<UINT>(NM_RETURN);
            // The active document receives WM_NOTIFY with NM_RETURN, the combo's control id and
            // the combo as sender.
            SendMessageA(document, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
            return true;
        }
        case VK_UP:
        case VK_DOWN:
            // With Alt or Ctrl held, or the list already open, the key is left to the combo's own
            // handling.
            if (Modificateur(VK_MENU) || Modificateur(VK_CONTROL) || SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0))
                return false;
            SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
            return true;
        default:
            return false;
    }
}
