/*
 * Subclasses the MDI client window to paint the workspace in a chosen colour, give it a
 * right-click menu and watch the document windows. Attache reads the colour and the last show
 * command from the "MDI" section, stores this object in a window property and builds the menu.
 * Enregistre writes both values back and frees the menu, from Libere or on WM_NCDESTROY. Each new
 * MDI child has its procedure replaced by ProcEnfant, which finds this object through the parent's
 * property and reports activation and size changes to the category bar. When a child is destroyed
 * its placement is recorded, and when no document window is left m_lastClosed is called.
 */
#include "ClientMDI.h"

#include <windowsx.h>
#undef SubclassWindow

#include <string>

#include "BarreCategories.h"
#include "CleRegistre.h"
#include "ResourceTexts.h"
#include "XString.h"
#include "resource.h"

namespace {

const char kSection[] = "MDI";
// The procedure a watched document window had before.
const char kProcedure[] = "QuarvelProcEnfantMDI";

std::string Text(unsigned number) {
    CXString text;
    TexteRessource(number, text);
    return text.Text();
}

}  // namespace

bool CClientMDI::Attache(HWND client, HWND frame) {
    if (!client || !SubclassWindow(client))
        return false;
    m_frame = frame;
    // The property lets the static ProcEnfant reach this object from a child's parent.
    SetPropA(client, "CMDIClient", reinterpret_cast<HANDLE>(this));
    // The default -1 stands for the system workspace colour, as GetWorkspaceColour shows.
    m_colour = static_cast<COLORREF>(LitEntierProfil(kSection, "FONDESPACE", static_cast<DWORD>(-1)));
    m_lastPlacement.length = sizeof m_lastPlacement;
    // Only showCmd is read back from the settings; the other placement fields stay zero until a
    // child is destroyed.
    m_lastPlacement.showCmd = LitEntierProfil(kSection, "SHOWCMD", SW_SHOWMAXIMIZED);
    m_menu = CreatePopupMenu();
    AppendMenuA(m_menu, MF_STRING, IDM_CUSTOMISE_TOOLBARS, Text(2158).c_str());
    AppendMenuA(m_menu, MF_STRING, IDM_WORKSPACE_COLOUR, Text(2160).c_str());
    AppendMenuA(m_menu, MF_STRING, IDM_WINDOWS_COLOUR, Text(2159).c_str());
    AppendMenuA(m_menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(m_menu, MF_STRING, IDM_WINDOW_CASCADE, Text(2163).c_str());
    AppendMenuA(m_menu, MF_STRING, IDM_WINDOW_TILE, Text(2164).c_str());
    AppendMenuA(m_menu, MF_STRING, IDM_WINDOW_TILE_VERTICAL, Text(2133).c_str());
    AppendMenuA(m_menu, MF_STRING, IDM_WINDOW_ARRANGE, Text(2162).c_str());
    return true;
}

void CClientMDI::Enregistre() {
    EcritEntierProfil(kSection, "FONDESPACE", m_colour);
    EcritEntierProfil(kSection, "SHOWCMD", m_lastPlacement.showCmd);
    RemovePropA(m_hWnd, "CMDIClient");
    if (m_menu)
        DestroyMenu(m_menu);
    m_menu = nullptr;
}

void CClientMDI::Libere() {
    // Not attached means nothing is done, so a second call writes nothing.
    if (!m_hWnd)
        return;
    Enregistre();
    Detach();
}

void CClientMDI::SetWorkspaceColour(COLORREF colour) {
    if (colour == m_colour)
        return;
    m_colour = colour;
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, TRUE);
}

COLORREF CClientMDI::GetWorkspaceColour() const {
    return m_colour == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_APPWORKSPACE) : m_colour;
}

int CClientMDI::CountChildren(bool* anyVisible) const {
    int count = 0;
    *anyVisible = false;
    for (HWND child = m_hWnd ? GetWindow(m_hWnd, GW_CHILD) : nullptr; child; child = GetWindow(child, GW_HWNDNEXT)) {
        // Children that have an owner are skipped.
        if (GetWindow(child, GW_OWNER))
            continue;  // The title of an iconic window, not a document window.
        ++count;
        *anyVisible = *anyVisible || IsWindowVisible(child);
    }
    return count;
}

int CClientMDI::CommandeAffichage() const {
    bool visible = false;
    int count = CountChildren(&visible);
    // With one child, or none visible, the answer is the saved show command. Two or more children
    // with one visible give -1.
    return count < 2 || !visible ? static_cast<int>(m_lastPlacement.showCmd) : -1;
}

void CClientMDI::OnNouvelEnfant(HWND child) {
    // Windows without the MDI child style, or already watched, are left alone.
    if (!child || GetPropA(child, kProcedure) || !(GetWindowLongPtrA(child, GWL_EXSTYLE) & WS_EX_MDICHILD))
        return;
    if (m_categories)
        m_categories->NouvelEnfant(child);
    // The previous procedure is kept in a property and read on every message by ProcEnfant.
    LONG_PTR previous = SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CClientMDI::ProcEnfant));
    SetPropA(child, kProcedure, reinterpret_cast<HANDLE>(previous));
    ++m_count;
}

LRESULT CALLBACK CClientMDI::ProcEnfant(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC previous = reinterpret_cast<WNDPROC>(GetPropA(window, kProcedure));
    CClientMDI* client = reinterpret_cast<CClientMDI*>(GetPropA(GetParent(window), "CMDIClient"));
    // Without the property the message gets the default MDI child processing.
    if (!previous)
        return DefMDIChildProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The window gets its own procedure back before it goes.
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        RemovePropA(window, kProcedure);
        return CallWindowProcA(previous, window, message, wParam, lParam);
    }
    // The window's own procedure runs first; the category bar is told afterwards.
    LRESULT result = CallWindowProcA(previous, window, message, wParam, lParam);
    CBarreCategories* categories = client ? client->m_categories : nullptr;
    // The window's own procedure may have destroyed it, and then the bar is not told.
    if (!categories || !IsWindow(window))
        return result;
    if (message == WM_MDIACTIVATE) {
        HWND activated = reinterpret_cast<HWND>(lParam);
        // A window activated while the client still makes it is followed once it is made.
        if (activated == window && client->m_making == 0)
            categories->SuitActivation(window);
        else if (!activated && reinterpret_cast<HWND>(wParam) == window)
            categories->SuitActivation(nullptr);
    } else if (message == WM_SIZE) {
        categories->EnfantDimensionne(window);
    }
    return result;
}

void CClientMDI::OnMdiDestroy(HWND child) {
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    bool visible = IsWindowVisible(child) != FALSE;
    // Visibility and placement are read before destruction, while the window still exists.
    bool placed = GetWindowPlacement(child, &placement) != FALSE;
    // A maximized child reads back as shown maximized.
    if (placed && IsZoomed(child))
        placement.showCmd = SW_SHOWMAXIMIZED;
    EnableWindow(child, FALSE);
    RemovePropA(child, "MDI2ONGLET");
    Default(WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
    if (m_count > 0)
        --m_count;
    // Only a visible child whose placement was read updates the show command that gets saved.
    if (visible && placed)
        m_lastPlacement = placement;
    bool anyVisible = false;
    // The callback runs when the last document window is gone.
    if (CountChildren(&anyVisible) == 0 && m_lastClosed)
        m_lastClosed(m_lastClosedContext);
}

LRESULT CClientMDI::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: {
            RECT area;
            GetClientRect(m_hWnd, &area);
            // A brush is created for each erase and deleted right after.
            HBRUSH brush = CreateSolidBrush(GetWorkspaceColour());
            FillRect(reinterpret_cast<HDC>(wParam), &area, brush);
            DeleteObject(brush);
            return 1;
        }
        case WM_RBUTTONDOWN: {
            // Default processing runs first; the menu then opens at the click, converted to screen
            // coordinates.
            LRESULT result = Default(message, wParam, lParam);
            POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(m_hWnd, &at);
            // The frame receives the commands and updates their states.
            if (m_menu && m_frame)
                TrackPopupMenu(m_menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, m_frame, nullptr);
            return result;
        }
        case WM_CONTEXTMENU:
            return 0;  // The workspace menu was shown when the button went down.
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDM_WORKSPACE_COLOUR:
                case IDM_WINDOWS_COLOUR:
                case IDM_CUSTOMISE_TOOLBARS:
                case IDM_WINDOW_ARRANGE:
                case IDM_WINDOW_CASCADE:
                case IDM_WINDOW_TILE:
                case IDM_WINDOW_TILE_VERTICAL:
                    if (m_frame)
                        SendMessageA(m_frame, WM_COMMAND, wParam, lParam);
                    return 0;
                default:
                    break;
            }
            break;
        case WM_MDICREATE: {
            ++m_making;
            LRESULT made = Default(message, wParam, lParam);
            --m_making;
            // Only the outermost creation reports the active window to the bar.
            HWND active = reinterpret_cast<HWND>(Default(WM_MDIGETACTIVE, 0, 0));
            if (made && m_categories && m_making == 0 && active)
                m_categories->SuitActivation(active);
            return made;
        }
        case WM_PARENTNOTIFY:
            if (LOWORD(wParam) == WM_CREATE)
                OnNouvelEnfant(reinterpret_cast<HWND>(lParam));
            break;
        case WM_MDIDESTROY:
            if (IsWindow(reinterpret_cast<HWND>(wParam)))
                OnMdiDestroy(reinterpret_cast<HWND>(wParam));
            return 0;
        case WM_NCDESTROY:
            Enregistre();  // The framework lets the window go afterwards.
            break;
        default:
            break;
    }
    return Default(message, wParam, lParam);
}
