#include "Wnd.h"

#include <stdio.h>

#include <algorithm>

#include "SharedState.h"

namespace {

std::map<HWND, CWnd*>& Windows() {
    return SharedState().windows;
}

const char kDefaultClass[] = "QuarvelFramework";

bool IsLayerProcedure(WNDPROC procedure) {
    const std::vector<WNDPROC>& procedures = SharedState().procedures;
    return std::find(procedures.begin(), procedures.end(), procedure) != procedures.end();
}

// Makes this module's procedure known to every copy of the layer.
void AddLayerProcedure(WNDPROC procedure) {
    if (!IsLayerProcedure(procedure))
        SharedState().procedures.push_back(procedure);
}

// A class whose procedure belongs to this layer (in this module or another one).
bool IsLayerClass(HINSTANCE instance, const char* className) {
    WNDCLASSA windowClass = {};
    return className && GetClassInfoA(instance, className, &windowClass) && IsLayerProcedure(windowClass.lpfnWndProc);
}

// What serves a window of a layer class that has no object (never bound, or let go).
WNDPROC UnboundProcedure(HWND window) {
    const std::map<ATOM, WNDPROC>& unbound = SharedState().unboundProcedures;
    auto found = unbound.find(static_cast<ATOM>(GetClassWord(window, GCW_ATOM)));
    return found == unbound.end() ? DefWindowProcA : found->second;
}

// The child window a message to its parent is about, when the message is one the child may answer itself.
HWND ReflectedChild(HWND parent, UINT message, LPARAM lParam) {
    if (!lParam)
        return nullptr;  // A menu's or an accelerator's command, a window's own scroll bars.
    switch (message) {
        case WM_COMMAND:
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            return reinterpret_cast<HWND>(lParam);
        case WM_NOTIFY:
            return reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
        case WM_DRAWITEM: {
            const DRAWITEMSTRUCT* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            return item->CtlType == ODT_MENU ? nullptr : item->hwndItem;
        }
        case WM_MEASUREITEM: {
            // No window handle in it: the control is found by its id (it may not have its object yet).
            const MEASUREITEMSTRUCT* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            return item->CtlType == ODT_MENU ? nullptr : GetDlgItem(parent, static_cast<int>(item->CtlID));
        }
        case WM_COMPAREITEM:
            return reinterpret_cast<COMPAREITEMSTRUCT*>(lParam)->hwndItem;
        case WM_DELETEITEM:
            return reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->hwndItem;
        default:
            return nullptr;
    }
}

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

bool CWnd::RegisterClassFor(const char* name, UINT style, HBRUSH background, HCURSOR cursor, WNDPROC unbound) {
    WNDPROC procedure = &CWnd::StaticProc;
    AddLayerProcedure(procedure);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass = {};
    if (GetClassInfoA(instance, name, &windowClass))
        return true;
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = cursor;
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    ATOM atom = RegisterClassA(&windowClass);
    if (!atom)
        return false;
    if (unbound)
        SharedState().unboundProcedures[atom] = unbound;
    return true;
}

const char* CWnd::DefaultClass() {
    static bool registered = false;
    if (!registered)
        registered = RegisterClassFor(kDefaultClass, CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                                      LoadCursor(nullptr, IDC_ARROW));
    return kDefaultClass;
}

CWnd::ExceptionReporter CWnd::SetExceptionReporter(ExceptionReporter reporter) {
    ExceptionReporter before = std::move(SharedState().exceptionReporter);
    SharedState().exceptionReporter = std::move(reporter);
    return before;
}

void CWnd::ReportException(const char* what, UINT message) {
    const ExceptionReporter& reporter = SharedState().exceptionReporter;
    if (reporter) {
        try {
            reporter(what, message);
            return;
        } catch (...) {
            // A reporter that fails falls back on the debugger's output.
        }
    }
    char text[512];
    snprintf(text, sizeof text, "Quarvel: exception in the handler of message 0x%04X: %s\n", message, what ? what : "");
    OutputDebugStringA(text);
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

void* CWnd::BeginCreate(HINSTANCE instance, const char* className) {
    DWORD slot = SharedState().creatingSlot;
    void* before = TlsGetValue(slot);
    // A window of a foreign class never passes through this layer's procedure: nothing waits for it.
    if (IsLayerClass(instance, className))
        TlsSetValue(slot, this);
    m_creating = true;
    return before;
}

bool CWnd::EndCreate(HWND window, void* before) {
    TlsSetValue(SharedState().creatingSlot, before);
    m_creating = false;
    if (!window || !IsWindow(window)) {
        if (m_hWnd)
            Detach();  // Bound, then the creation failed.
        return false;
    }
    if (m_hWnd == window)
        return true;
    if (m_hWnd)
        Detach();
    return SubclassWindow(window);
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
    void* before = BeginCreate(cs.hInstance, cs.lpszClass);
    HWND window = CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, nullptr);
    if (!EndCreate(window, before))
        return false;
    OnCreated();
    return true;
}

bool CWnd::SubclassWindow(HWND window) {
    if (!window || FromHandle(window))
        return false;
    AddLayerProcedure(&CWnd::StaticProc);
    Attach(window);
    // A window of this layer's class already comes here; chaining to it would come back for ever.
    WNDPROC current = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
    if (!IsLayerProcedure(current))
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
    switch (message) {
        case WM_NCCREATE:
            if (!OnNcCreate(*reinterpret_cast<CREATESTRUCTA*>(lParam)))
                return FALSE;
            break;
        case WM_CREATE:
            if (!OnCreate(*reinterpret_cast<CREATESTRUCTA*>(lParam)))
                return -1;
            break;
        default:
            break;
    }
    return Default(message, wParam, lParam);
}

bool CWnd::ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    HWND child = ReflectedChild(m_hWnd, message, lParam);
    CWnd* object = child && child != m_hWnd ? FromHandle(child) : nullptr;
    return object && object->OnReflect(message, wParam, lParam, result);
}

CWnd* CWnd::BindCreating(HWND window, UINT message) {
    // A window's first message is one of these; any other message to an unknown window is not about the window
    // being created.
    if (message != WM_NCCREATE && message != WM_GETMINMAXINFO)
        return nullptr;
    DWORD error = GetLastError();
    CWnd* creating = static_cast<CWnd*>(TlsGetValue(SharedState().creatingSlot));
    SetLastError(error);
    if (!creating || creating->m_hWnd)
        return nullptr;
    TlsSetValue(SharedState().creatingSlot, nullptr);
    creating->Attach(window);
    return creating;
}

LRESULT CWnd::AnswerAfterFailure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
            return FALSE;  // An object that failed to set itself up gets no window.
        case WM_CREATE:
            return -1;
        case WM_CLOSE:
            return 0;  // The window stays rather than lose what its handler was there to keep.
        default:
            break;
    }
    // Otherwise as if nobody had handled the message.
    LRESULT result = 0;
    CWnd* object = FromHandle(window);
    if (!object)
        return DefWindowProcA(window, message, wParam, lParam);
    Guarded(message, [&] { result = object->Default(message, wParam, lParam); });
    return result;
}

LRESULT CALLBACK CWnd::StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* object = FromHandle(window);
    if (!object)
        object = BindCreating(window, message);
    if (!object)
        return CallWindowProcA(UnboundProcedure(window), window, message, wParam, lParam);
    // No exception goes into the system's code: it is reported here and the message answered.
    LRESULT result = 0;
    bool handled = Guarded(message, [&] {
        if (!object->ReflectToChild(message, wParam, lParam, &result))
            result = object->WindowProc(message, wParam, lParam);
    });
    if (!handled)
        result = AnswerAfterFailure(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        bool created = !object->m_creating;
        object->Detach();
        if (created)
            Guarded(message, [&] { object->PostNcDestroy(); });
    }
    return result;
}
