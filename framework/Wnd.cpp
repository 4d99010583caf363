#include "Wnd.h"

#include "SharedState.h"

namespace {

std::map<HWND, CWnd*>& Windows() {
    return SharedState().windows;
}

const char kDefaultClass[] = "QuarvelFramework";

}  // namespace

CWnd::~CWnd() {
    if (m_hWnd) {
        HWND window = m_hWnd;
        Detach();
        ::DestroyWindow(window);
    }
}

CWnd* CWnd::FromHandle(HWND window) {
    auto found = Windows().find(window);
    return found == Windows().end() ? nullptr : found->second;
}

const char* CWnd::DefaultClass() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSA windowClass = {};
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kDefaultClass;
        registered = RegisterClassA(&windowClass) != 0;
    }
    return kDefaultClass;
}

void CWnd::Attach(HWND window) {
    m_hWnd = window;
    Windows()[window] = this;
}

HWND CWnd::Detach() {
    HWND window = m_hWnd;
    if (window) {
        Windows().erase(window);
        if (m_previousProc)
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previousProc));
    }
    m_previousProc = nullptr;
    m_hWnd = nullptr;
    return window;
}

bool CWnd::CreateEx(DWORD exStyle,
                    const char* className,
                    const char* title,
                    DWORD style,
                    const RECT& rect,
                    HWND parent,
                    HMENU menuOrId) {
    CREATESTRUCTA cs = {};
    cs.dwExStyle = exStyle;
    cs.lpszClass = className ? className : DefaultClass();
    cs.lpszName = title;
    cs.style = style;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hwndParent = parent;
    cs.hMenu = menuOrId;
    cs.hInstance = GetModuleHandleA(nullptr);
    PreCreate(cs);
    HWND window = CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, nullptr);
    if (!window)
        return false;
    SubclassWindow(window);
    OnCreated();
    return true;
}

bool CWnd::SubclassWindow(HWND window) {
    if (!window || FromHandle(window))
        return false;
    Attach(window);
    m_previousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::StaticProc)));
    return true;
}

bool CWnd::DestroyWindow() {
    return m_hWnd && ::DestroyWindow(m_hWnd);
}

RECT CWnd::WindowRect() const {
    RECT rect = {};
    GetWindowRect(m_hWnd, &rect);
    return rect;
}

RECT CWnd::ClientRect() const {
    RECT rect = {};
    GetClientRect(m_hWnd, &rect);
    return rect;
}

LRESULT CWnd::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_previousProc)
        return CallWindowProcA(m_previousProc, m_hWnd, message, wParam, lParam);
    return DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return Default(message, wParam, lParam);
}

LRESULT CALLBACK CWnd::StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* object = FromHandle(window);
    if (!object)
        return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        LRESULT result = object->WindowProc(message, wParam, lParam);
        object->Detach();
        object->PostNcDestroy();
        return result;
    }
    return object->WindowProc(message, wParam, lParam);
}
