/*
 * A resizable drop-down tool window, placed under a command's button or at the cursor and run in
 * its own message loop until something is chosen or it is cancelled. Only one can be open at a
 * time: gOpen names it, so the thread's mouse hook can cancel it on a click elsewhere. Execute
 * creates the window and its content, installs the hook and loops. Fin ends the loop, removes the
 * hook and wakes the loop. The window's outer size is written to the profile on destroy and read
 * back, clamped, on the next opening.
 */
#include "Deroule.h"

#include <algorithm>

#include "CleRegistre.h"

namespace {

CDeroule* gOpen = nullptr;

bool Inside(HWND window, HWND candidate) {
    return candidate && (candidate == window || IsChild(window, candidate));
}

}  // namespace

CDeroule::~CDeroule() {
    if (m_hook)
        UnhookWindowsHookEx(m_hook);
    if (gOpen == this)
        gOpen = nullptr;
    if (m_hWnd && IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
}

bool CDeroule::TailleSauvee(SIZE& size) const {
    // A value that cannot come from a real size marks a missing setting; if either dimension is
    // missing the caller's size stays unchanged.
    const DWORD missing = 0x80000000u;
    DWORD width = LitEntierProfil(NomClasse(), "Width", missing);
    DWORD height = LitEntierProfil(NomClasse(), "Height", missing);
    if (width == missing || height == missing)
        return false;
    // A saved size is never below the minimum nor larger than all the screens together.
    int screenWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN), screenHeight = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    // Falls back to the primary screen when the virtual-screen metrics give nothing.
    if (screenWidth <= 0 || screenHeight <= 0) {
        screenWidth = GetSystemMetrics(SM_CXSCREEN);
        screenHeight = GetSystemMetrics(SM_CYSCREEN);
    }
    // Example: a saved width of 2500 on a 1920-wide desktop gives 1920, and a saved width below
    // kLargeurMin gives kLargeurMin.
    size.cx = std::min(std::max(static_cast<int>(width), kLargeurMin), std::max(screenWidth, kLargeurMin));
    size.cy = std::min(std::max(static_cast<int>(height), kHauteurMin), std::max(screenHeight, kHauteurMin));
    return true;
}

POINT CDeroule::Position(HWND source, UINT command) {
    POINT corner = {0, 0};
    if (!source || !IsWindow(source))
        return corner;
    // Asks the source for the index of the command's button, then for that button's rectangle, and
    // opens below its bottom-left corner. Without them it opens below the whole source window.
    LRESULT index = SendMessageA(source, WM_USER + 25, command, 0);
    RECT button = {};
    if (index >= 0 &&
        SendMessageA(source, WM_USER + 29, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button))) {
        corner = POINT{button.left, button.bottom};
        ClientToScreen(source, &corner);
        return corner;
    }
    RECT window = {};
    GetWindowRect(source, &window);
    return POINT{window.left, window.bottom};
}

int CDeroule::Execute(HWND owner, int width, int height, bool visible, HWND source, UINT command) {
    // Refuses a second opening, from this object or from another one, and returns 0.
    if (m_hWnd || gOpen)
        return 0;
    SIZE size = {width, height};
    TailleSauvee(size);
    POINT at = {0, 0};
    if (source)
        at = Position(source, command);
    else
        GetCursorPos(&at);
    RegisterClassFor(ClasseFenetre(), CS_DBLCLKS, GetSysColorBrush(COLOR_WINDOW),
                     LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));
    RECT rect = {at.x, at.y, at.x + size.cx, at.y + size.cy};
    if (!CreateEx(WS_EX_TOOLWINDOW, ClasseFenetre(), "", WS_POPUP | WS_THICKFRAME | WS_CLIPCHILDREN, rect, owner,
                  nullptr))
        return 0;
    // On failure the window goes before the hook or gOpen are set, so nothing else needs undoing.
    if (!CreeContenu()) {
        ::DestroyWindow(m_hWnd);
        return 0;
    }
    RECT client = ClientRect();
    Dimensionne(client.right, client.bottom);
    m_running = true;
    m_chosen = false;
    m_result = ANNULE;
    gOpen = this;
    m_hook = SetWindowsHookExA(WH_MOUSE, SourisHook, nullptr, GetCurrentThreadId());
    if (visible)
        ShowWindow(m_hWnd, SW_SHOW);
    HWND window = m_hWnd;
    MSG message;
    // Runs until Fin clears m_running or the window disappears.
    while (m_running && IsWindow(window)) {
        BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got <= 0) {
            // Reposts WM_QUIT so the outer loop still sees it; a GetMessage error (−1) only
            // cancels.
            if (got == 0)
                PostQuitMessage(static_cast<int>(message.wParam));
            Fin(ANNULE);
            break;
        }
        // Escape cancels, wherever the focus is inside the window.
        if ((message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) ||
            (message.message == WM_CHAR && message.wParam == 27)) {
            if (Inside(window, message.hwnd)) {
                Fin(ANNULE);
                continue;
            }
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // Destroying here triggers WM_DESTROY, which saves the size; activation then goes back to the
    // owner.
    if (IsWindow(window))
        ::DestroyWindow(window);
    if (owner && IsWindow(owner))
        SetActiveWindow(owner);
    return m_result;
}

// Only the first call counts: later calls find m_running false and keep the first result.
void CDeroule::Fin(int result) {
    if (!m_running)
        return;
    m_running = false;
    m_result = result;
    if (m_hook) {
        UnhookWindowsHookEx(m_hook);
        m_hook = nullptr;
    }
    if (gOpen == this)
        gOpen = nullptr;
    // WM_NULL wakes the loop's GetMessage so it sees m_running cleared.
    if (m_hWnd)
        PostMessageA(m_hWnd, WM_NULL, 0, 0);
}

void CDeroule::Choisit() {
    m_chosen = true;
    Fin(CHOISI);
}

void CDeroule::Annule() {
    Fin(ANNULE);
}

LRESULT CALLBACK CDeroule::SourisHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && gOpen && gOpen->m_hWnd &&
        (wParam == WM_LBUTTONDOWN || wParam == WM_RBUTTONDOWN || wParam == WM_MBUTTONDOWN ||
         wParam == WM_NCLBUTTONDOWN || wParam == WM_NCRBUTTONDOWN || wParam == WM_NCMBUTTONDOWN)) {
        // A press outside the window and its children, or on no window, cancels.
        HWND under = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)->hwnd;
        if (!Inside(gOpen->m_hWnd, under))
            gOpen->Fin(ANNULE);
    }
    // Passes every event on, so the click that cancels still reaches its window.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CDeroule::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCHITTEST: {
            // Only the right and bottom edges and the bottom-right corner size the window.
            LRESULT hit = CWnd::WindowProc(message, wParam, lParam);
            if (hit == HTRIGHT || hit == HTBOTTOM || hit == HTBOTTOMRIGHT)
                return hit;
            if (hit == HTLEFT || hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT || hit == HTBOTTOMLEFT ||
                hit == HTBORDER)
                return HTCLIENT;
            return hit;
        }
        case WM_SIZE:
            Dimensionne(LOWORD(lParam), HIWORD(lParam));
            return 0;
        // Losing activation cancels unless a choice has been made.
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE && !m_chosen)
                Fin(ANNULE);
            break;
        case WM_NCACTIVATE:
            if (!wParam && !m_chosen)
                Fin(ANNULE);
            break;
        case WM_CANCELMODE:
            if (!m_chosen)
                Fin(ANNULE);
            break;
        case 0x036D:  // The frame's floating-status synchronisation: the main frame keeps its active caption.
            return 1;
        case WM_DESTROY: {
            RECT window = WindowRect();
            // Stores the outer size, which Execute later uses as the outer rectangle of the new
            // window.
            EcritEntierProfil(NomClasse(), "Width", static_cast<DWORD>(window.right - window.left));
            EcritEntierProfil(NomClasse(), "Height", static_cast<DWORD>(window.bottom - window.top));
            if (m_running)
                Fin(ANNULE);
            break;
        }
        default:
            break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
