#include "EcranAccueil.h"

#include <vector>

#include "CleRegistre.h"
#include "Messages.h"
#include "ResourceTexts.h"
#include "resource.h"

namespace {

const RECT kTextArea = {122, 384, 320, 400};
const char kVersionData[] = "VersionVI: 01-41207q#";
const char kClass[] = "QuarvelAccueil";
CEcranAccueil* gCurrent = nullptr;

bool (*gMeasure)(int*, int*) = nullptr;

// The system's measure exists only on old systems, through their 16-bit user-interface module; this program
// runs where there is none, so the guard lets every operation through.
bool SystemMeasure(int*, int*) {
    return false;
}

}  // namespace

CEcranAccueil* CEcranAccueil::Courant() {
    return gCurrent;
}

CEcranAccueil::~CEcranAccueil() {
    if (m_window && IsWindow(m_window))
        DestroyWindow(m_window);
    if (m_picture)
        DeleteObject(m_picture);
    if (m_region)
        DeleteObject(m_region);
    if (gCurrent == this)
        gCurrent = nullptr;
}

HRGN CEcranAccueil::RegionDe(HBITMAP shape) {
    BITMAP info = {};
    GetObjectA(shape, sizeof info, &info);
    int width = info.bmWidth, height = info.bmHeight;
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;  // Top row first.
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, shape, 0, static_cast<UINT>(height), pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (int x = 0; x < width; ++x) {
        int y = 0;
        while (y < height) {
            while (y < height && (pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF) == 0)
                ++y;
            int top = y;
            while (y < height && (pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF) != 0)
                ++y;
            if (y > top) {
                HRGN run = CreateRectRgn(x, top, x + 1, y);
                CombineRgn(region, region, run, RGN_OR);
                DeleteObject(run);
            }
        }
    }
    return region;
}

bool CEcranAccueil::CreeEcranAccueil(UINT picture, UINT shape) {
    XModule resources = GetResourceModule() ? GetResourceModule() : GetModuleHandleA(nullptr);
    m_picture = LoadBitmapA(resources, MAKEINTRESOURCEA(picture));
    if (!m_picture && resources != GetModuleHandleA(nullptr))
        m_picture = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(picture));
    if (!m_picture)
        return false;
    BITMAP info = {};
    GetObjectA(m_picture, sizeof info, &info);
    m_size = {info.bmWidth, info.bmHeight};
    HBITMAP outline = LoadBitmapA(resources, MAKEINTRESOURCEA(shape));
    if (!outline && resources != GetModuleHandleA(nullptr))
        outline = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(shape));
    if (outline) {
        m_region = RegionDe(outline);
        DeleteObject(outline);
    }
    return true;
}

bool CEcranAccueil::AfficheEcranAccueil() {
    if (!m_picture)
        return false;
    static bool registered = false;
    if (!registered) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursor(nullptr, IDC_WAIT);
        windowClass.lpszClassName = kClass;
        registered = RegisterClassA(&windowClass) != 0;
    }
    m_ticks = GetTickCount();
    int x = (GetSystemMetrics(SM_CXSCREEN) - m_size.cx) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - m_size.cy) / 2;
    m_window = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClass, "", WS_POPUP, x, y, m_size.cx, m_size.cy,
                               nullptr, nullptr, GetModuleHandleA(nullptr), this);
    if (!m_window)
        return false;
    if (m_region) {
        SetWindowRgn(m_window, m_region, FALSE);
        m_region = nullptr;  // The window owns it now.
    }
    gCurrent = this;
    ShowWindow(m_window, SW_SHOWNOACTIVATE);
    UpdateWindow(m_window);
    SetWindowPos(m_window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

void CEcranAccueil::Abaisse() {
    if (!m_window || !IsWindow(m_window))
        return;
    SetWindowPos(m_window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(m_window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CEcranAccueil::TexteEcranAccueil(const char* text) {
    if (!m_window || !IsWindow(m_window))
        return;
    lstrcpynA(m_text, text ? text : "", sizeof m_text);
    InvalidateRect(m_window, &kTextArea, FALSE);
    UpdateWindow(m_window);
}

void CEcranAccueil::Paint(HDC dc) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, m_picture);
    BitBlt(dc, 0, 0, m_size.cx, m_size.cy, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);

    SetBkMode(dc, TRANSPARENT);
    HFONT small = CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Small Fonts");
    HGDIOBJ previous = SelectObject(dc, small);
    const char* version = kVersionData + sizeof "VersionVI: " - 1;
    SetTextColor(dc, RGB(192, 200, 220));
    TextOutA(dc, 200, 401, version, lstrlenA(version));
    SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    SetTextColor(dc, RGB(0, 0, 0));
    RECT area = kTextArea;
    DrawTextA(dc, m_text, -1, &area, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SelectObject(dc, previous);
    DeleteObject(small);
}

LRESULT CALLBACK CEcranAccueil::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    CEcranAccueil* splash = reinterpret_cast<CEcranAccueil*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (splash && message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        splash->Paint(dc);
        EndPaint(window, &paint);
        return 0;
    }
    if (splash && message == WM_DESTROY) {
        splash->m_window = nullptr;
        if (gCurrent == splash)
            gCurrent = nullptr;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool DonneRessourcesLibres(int* graphics, int* userInterface) {
    return gMeasure ? gMeasure(graphics, userInterface) : SystemMeasure(graphics, userInterface);
}

void DefinitMesureRessources(bool (*measure)(int*, int*)) {
    gMeasure = measure;
}

bool VerifieRessources(unsigned messageNumber) {
    int graphics = 100, userInterface = 100;
    if (!DonneRessourcesLibres(&graphics, &userInterface))
        return true;
    int threshold = static_cast<int>(LitEntierProfil("Envir", "NivResMin", 20));
    if (graphics >= threshold && userInterface >= threshold)
        return true;
    if (messageNumber == 0)
        return false;
    CXString reason, question, title;
    TexteRessource(messageNumber, reason);
    LoadFormattedText(IDS_LOW_RESOURCES, question, reason.Text());
    TexteRessource(IDS_APP_TITLE, title);
    return AfficheMessage(question.Text(), title.Text(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

HRESULT ThemeFenetre(HWND window, LPCWSTR application, LPCWSTR classes) {
    typedef HRESULT(WINAPI * SetWindowThemeFn)(HWND, LPCWSTR, LPCWSTR);
    static bool looked = false;
    static SetWindowThemeFn setTheme = nullptr;
    if (!looked) {
        looked = true;
        if (HMODULE theme = LoadLibraryA("UxTheme.dll"))
            setTheme =
                reinterpret_cast<SetWindowThemeFn>(reinterpret_cast<void*>(GetProcAddress(theme, "SetWindowTheme")));
    }
    return setTheme ? setTheme(window, application, classes) : 0;
}
