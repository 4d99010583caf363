/*
 * Implements a reference-counted pop-up frame around a component's content object. CreatePopup
 * registers one window class per background brush, creates the window hidden, attaches the content
 * and widens the window to the content's preferred width. A top-level pop-up is kept inside its
 * monitor's work area on the right. WindowProc passes size, mouse, paint, idle updates and two
 * user messages to the content inside Tenant, so a callback that drops the last reference does not
 * leave the procedure using a deleted object. RunModal spins its own message loop until EndModal,
 * Escape, a quit message or the window's end.
 */
#include "WndPop.h"

#include <stdio.h>

#include <windowsx.h>

#include "Gdi.h"

namespace {

const COLORREF kBandColour = RGB(227, 227, 227);

}  // namespace

CWndPop::CWndPop() = default;

CWndPop::~CWndPop() {
    // Nothing the window's end calls may take the object's count to zero again.
    m_references = 0x40000000;
    // m_modal is cleared first, so the WM_DESTROY handler does not post an end to a run that is
    // gone.
    m_modal = false;
    if (m_hWnd && IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    // m_content is cleared before the callbacks run, so nothing reached from them sees the content
    // again.
    if (m_content) {
        IContenuPop* content = m_content;
        m_content = nullptr;
        content->FenetreDetruite();
        content->Libere();
    }
}

// An extra reference is held around the work. Starting from 1, the count is 2 during the work; if
// the work released the caller's reference, it is back to 1, this Libere deletes the object and
// false tells the caller to touch no member.
template <class Work>
bool CWndPop::Tenant(Work&& work) {
    ++m_references;
    work();
    bool last = m_references == 1;
    Libere();
    return !last;
}

int CWndPop::AjouteReference() {
    return ++m_references;
}

// At zero the object deletes itself; after a 0 return the caller must not use it.
int CWndPop::Libere() {
    int left = --m_references;
    if (left > 0)
        return left;
    delete this;
    return 0;
}

// Formatting the pointer gives each brush value its own class name. Forty-eight bytes fit the
// prefix and a 64-bit pointer.
std::string CWndPop::NomClasse(HBRUSH brush) {
    char name[48];
    snprintf(name, sizeof name, "QuarvelPop%p", static_cast<void*>(brush));
    return name;
}

// The new content gets a reference and is attached to the owner. Passing the same content again
// changes nothing. Every path returns 1.
int CWndPop::SetContent(IContenuPop* content) {
    if (m_content == content)
        return 1;
    if (m_content)
        m_content->Libere();
    m_content = content;
    if (m_content) {
        m_content->AjouteReference();
        m_content->Attache(this, Owner());
    }
    return 1;
}

// A parent given to CreatePopup takes precedence; otherwise the window's owner is asked for.
HWND CWndPop::Owner() const {
    if (m_owner)
        return m_owner;
    return m_hWnd ? GetWindow(m_hWnd, GW_OWNER) : nullptr;
}

// A WM_SIZE with zero size makes WindowProc place the content again in the area ZoneContenu now
// gives.
void CWndPop::DefinitBande(bool on) {
    m_band = on;
    if (m_hWnd)
        SendMessageA(m_hWnd, WM_SIZE, 0, 0);
}

// With a 200-wide client and no dialog frame, the one-pixel border gives 1 to 199, and the band
// moves the left edge to 10.
RECT CWndPop::ZoneContenu() const {
    RECT area = ClientRect();
    if (!(m_style & WS_DLGFRAME))
        InflateRect(&area, -1, -1);
    if (m_band)
        area.left += kBande;
    return area;
}

int CWndPop::CreatePopup(const char* title, DWORD style, const RECT* rect, HWND parent, UINT id, HBRUSH brush) {
    // Returns 0 when the window already exists or no rectangle is given.
    if (m_hWnd || !rect)
        return 0;
    // A style with no bits above the low word gets a dialog frame.
    if (style < 0x10000)
        style |= WS_DLGFRAME;
    // The window is created hidden and without the child bit. It is shown only after sizing, and
    // it gets WS_CHILD or WS_POPUP below.
    bool visible = (style & WS_VISIBLE) != 0;
    bool child = (style & WS_CHILD) != 0;
    style &= ~static_cast<DWORD>(WS_VISIBLE | WS_CHILD);
    RECT placed = *rect;
    // A top-level pop-up's rectangle comes in the parent's client coordinates and is mapped to the
    // screen.
    if (!child && parent)
        MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&placed), 2);
    if (!child && !brush)
        brush = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    m_style = style | (child ? WS_CHILD : WS_POPUP);
    m_owner = parent;
    // One class per brush: a class keeps the brush it was registered with.
    std::string name = NomClasse(brush);
    if (!RegisterClassFor(name.c_str(), CS_DBLCLKS, brush, LoadCursorA(nullptr, MAKEINTRESOURCEA(32512))))
        return 0;
    if (!CreateEx(child ? 0 : WS_EX_TOOLWINDOW, name.c_str(), title ? title : "", m_style, placed, parent,
                  child ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)) : nullptr))
        return 0;
    // Only the width follows the content. A 150-wide window with a 131-wide content area and a
    // preferred width of 200 becomes 150 + 69 = 219.
    int width = placed.right - placed.left, height = placed.bottom - placed.top;
    if (m_content) {
        // Any content call can drop the last reference; CreatePopup then returns 0 without
        // touching the deleted object.
        if (!Tenant([&] { m_content->Attache(this, Owner()); }))
            return 0;
        int preferredWidth = 0, preferredHeight = 0;
        if (!Tenant([&] { m_content->TaillePreferee(&preferredWidth, &preferredHeight); }))
            return 0;
        RECT area = ZoneContenu();
        if (preferredWidth > 0)
            width += preferredWidth - (area.right - area.left);
    }
    if (!child) {
        // Within the work area of its monitor on the right.
        MONITORINFO monitor = {};
        monitor.cbSize = sizeof monitor;
        // Only the right edge is checked: a window that would pass the work area's right edge is
        // moved left by the overflow.
        if (GetMonitorInfoA(MonitorFromPoint(POINT{placed.left, placed.top}, MONITOR_DEFAULTTONEAREST), &monitor) &&
            placed.left + width > monitor.rcWork.right)
            placed.left = monitor.rcWork.right - width;
    }
    SetWindowPos(m_hWnd, nullptr, placed.left, placed.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (visible) {
        // The content is updated once before the window is first shown.
        SendMessageA(m_hWnd, WM_IDLEUPDATE_CADRE, 0, 0);
        ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    }
    return 1;
}

// GetMessage returning 0 means WM_QUIT was taken, so it is posted again for the outer loop. Escape
// ends the run with 0 before any window sees the key.
int CWndPop::RunModal() {
    if (!m_hWnd)
        return 0;
    int result = 0;
    // The window stays while its own loop runs, whoever releases it meanwhile.
    AjouteReference();
    m_modal = true;
    m_result = 0;
    HWND window = m_hWnd;
    if (!IsWindowVisible(window))
        ShowWindow(window, SW_SHOW);
    SetActiveWindow(window);
    MSG message;
    // The saved handle is checked with IsWindow, because a dispatched message may destroy the
    // window.
    while (m_modal && IsWindow(window)) {
        BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got < 0)
            break;
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
            m_result = 0;
            break;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    m_modal = false;
    result = m_result;
    // The window is only hidden. The result was copied first because Libere may delete the object.
    if (IsWindow(window))
        ShowWindow(window, SW_HIDE);
    Libere();
    return result;
}

void CWndPop::EndModal(int result) {
    if (!m_modal)
        return;
    m_result = result;
    m_modal = false;
    // The posted WM_NULL wakes GetMessage, so the loop sees m_modal false and stops.
    PostMessageA(m_hWnd, WM_NULL, 0, 0);
}

LRESULT CWndPop::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE: {
            RECT area = ZoneContenu();
            if (m_content)
                Tenant([&] { m_content->Place(area.left, area.top, area.right, area.bottom); });
            InvalidateRect(m_hWnd, nullptr, TRUE);
            return 0;
        }
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP: {
            if (!m_content)
                break;
            int handled = 0;
            UINT flags = static_cast<UINT>(wParam);
            int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
            // Mouse messages the content does not handle go on to the base procedure. A handled
            // left-button release ends an auto-closing run with 1.
            bool alive = Tenant([&] {
                handled = message == WM_MOUSEMOVE     ? m_content->SourisBouge(flags, x, y)
                          : message == WM_LBUTTONDOWN ? m_content->BoutonGaucheEnfonce(flags, x, y)
                                                      : m_content->BoutonGaucheRelache(flags, x, y);
            });
            if (!alive)
                return 0;
            if (!handled)
                break;
            if (message == WM_LBUTTONUP && m_modal && m_autoClose)
                EndModal(1);
            return 0;
        }
        case WM_PAINT: {
            CPaintingDC dc(m_hWnd);
            if (m_content) {
                RECT update = dc.Area();
                Tenant([&] { m_content->Dessine(dc, &update); });
            }
            // The band is a grey strip kBande wide on the left. A line in the same grey runs along
            // the bottom and right edges, and its end at -1 makes the right line reach row 0,
            // since LineTo leaves out its end point.
            if (m_band) {
                RECT client = ClientRect();
                RECT band = {0, 0, kBande, client.bottom};
                COwnedBrush grey(CreateSolidBrush(kBandColour));
                FillRect(dc, &band, grey);
                COwnedPen pen(CreatePen(PS_SOLID, 1, kBandColour));
                CSelectedObject penIn(dc, pen);
                MoveToEx(dc, 0, client.bottom - 1, nullptr);
                LineTo(dc, client.right - 1, client.bottom - 1);
                LineTo(dc, client.right - 1, -1);
            }
            return 0;
        }
        // Clicks never activate the pop-up, so the owner keeps the activation.
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE && m_modal && m_autoClose)
                EndModal(0);
            break;
        case WM_KILLFOCUS:
            if (m_modal && m_autoClose) {
                // During an auto-closing run, focus that goes to no window is sent back to the
                // owner.
                HWND next = reinterpret_cast<HWND>(wParam);
                if (!next && Owner())
                    SetFocus(Owner());
            }
            break;
        case WM_FLOATSTATUS_CADRE:
            // Without that style bit the status change is ignored. Deactivation ends a modal run
            // with 0 or hides a modeless pop-up.
            if (!(m_style & 0x100))
                return 0;
            if (wParam & 0x10) {  // Deactivation.
                if (m_modal)
                    EndModal(0);
                else
                    ShowWindow(m_hWnd, SW_HIDE);
            } else if (wParam & 0x20) {  // Activation.
                ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
            }
            return 1;
        case WM_IDLEUPDATE_CADRE:
            if (m_content)
                Tenant([&] { m_content->MetAJour(Owner(), 0); });
            return 0;
        case WM_COMMAND:
            // Handled here, or passed on to the owner.
            if (HandleOwn(LOWORD(wParam), CN_COMMAND, nullptr))
                return 0;
            if (Owner())
                return SendMessageA(Owner(), message, wParam, lParam);
            return 0;
        // Owner-draw and notification messages go to the base procedure first; a zero answer hands
        // them to the owner.
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
        case WM_DELETEITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_COMPAREITEM:
        case WM_NOTIFY: {
            LRESULT own = CWnd::WindowProc(message, wParam, lParam);
            if (own)
                return own;
            return Owner() ? SendMessageA(Owner(), message, wParam, lParam) : 0;
        }
        case WM_DESTROY:
            if (m_content)
                Tenant([&] { m_content->FenetreDetruite(); });
            // Destroying the window ends any modal run with 0.
            if (m_modal)
                EndModal(0);
            break;
        default:
            // WM_POP_EXECUTE runs the modal loop and answers its result.
            if (message == WM_POP_EXECUTE)
                return RunModal();
            if (message == WM_USER + 25 && m_content) {
                LRESULT answer = 0;
                Tenant([&] { answer = m_content->Message1049(wParam); });
                return answer;
            }
            if (message == WM_USER + 29 && m_content) {
                LRESULT answer = 0;
                Tenant([&] { answer = m_content->Message1053(wParam, lParam); });
                return answer;
            }
            break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
