/*
 * Shows one picture in a popup window with a close button, and runs a local message loop until
 * that window is gone. AfficheZoom sizes the window from the picture and the screen through
 * TailleZoom, then creates it with the image pointer as the creation parameter. WM_CREATE stores
 * that pointer as a window property, so Paint and the animation timer can reach it. gZoom holds
 * the one open window: AfficheZoom refuses a second call while it is set, and WM_DESTROY clears
 * it. The owner is disabled for the loop and enabled again by EndZoom. The image is referenced for
 * the whole display and released at the end.
 */
#include "FenetreZoom.h"

#include <algorithm>

#include "ComponentInterface.h"
#include "IServiceImage.h"
#include "ResourceTexts.h"
#include "resource.h"

namespace {

// RegisterZoomClass looks up this class name to tell whether the class is already registered for
// the module.
const char kZoomClass[] = "ZRZoomImage";
// Each zoom window keeps its IImageZR pointer under this property from WM_CREATE until WM_DESTROY
// removes it.
const char kImageProperty[] = "ZRZoomImageClass";
const UINT_PTR kAnimationTimer = 1;
// The button is placed from the client's bottom-right corner: its left edge is 90 pixels from the
// right and its top 34 from the bottom, with a size of 80 by 24. That leaves a 10-pixel margin on
// the right and at the bottom.
const int kButtonRight = 90, kButtonBottom = 34, kButtonWidth = 80, kButtonHeight = 24;

// Stays null between zooms; it is set only after CreateWindowExA succeeds.
HWND gZoom = nullptr;

// Null once WM_DESTROY has removed the property, so a late paint or timer message draws nothing.
IImageZR* ImageOf(HWND window) {
    return static_cast<IImageZR*>(GetPropA(window, kImageProperty));
}

// Called at creation and on each WM_SIZE so the button follows the corner; for a 400 by 300 client
// it goes to (310, 266).
void PlaceButton(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    SetWindowPos(GetDlgItem(window, IDOK), nullptr, client.right - kButtonRight, client.bottom - kButtonBottom,
                 kButtonWidth, kButtonHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The owner comes back before the window goes, so that the activation returns to it.
void EndZoom(HWND window) {
    if (HWND owner = GetWindow(window, GW_OWNER))
        EnableWindow(owner, TRUE);
    DestroyWindow(window);
}

// Drawn off screen on the button face, then copied at once: no flicker while an animation plays.
void Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    HDC memory = CreateCompatibleDC(dc);
    // The 1-pixel floor keeps the bitmap size valid when the client is empty, for example while
    // minimized.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max(1L, client.right), std::max(1L, client.bottom));
    HGDIOBJ old = SelectObject(memory, bitmap);
    FillRect(memory, &client, GetSysColorBrush(COLOR_BTNFACE));
    if (IImageZR* image = ImageOf(window)) {
        RECT area = client;
        // The picture area stops 44 pixels above the bottom, clear of the button strip; a
        // 300-pixel-high client gives 256. The max keeps bottom from going above top on tiny
        // windows.
        area.bottom = std::max(area.top, area.bottom - kButtonBottom - 10);
        // The picture is fitted only when it overflows the area in either direction; a smaller
        // picture keeps its real size.
        bool larger = image->Largeur() > area.right - area.left || image->Hauteur() > area.bottom - area.top;
        image->Dessine(memory, &area, IMG_DESSIN_NORMAL, larger ? IMG_AJUSTE : IMG_TAILLE_REELLE);
    }
    // One copy of the whole client shows the background and the picture together.
    BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    // The old bitmap is selected back first, because GDI does not delete a bitmap that is still
    // selected into a DC.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EndPaint(window, &paint);
}

LRESULT CALLBACK ZoomProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            // This is the image AfficheZoom passed to CreateWindowExA.
            IImageZR* image = static_cast<IImageZR*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
            SetPropA(window, kImageProperty, image);
            CXString close;
            TexteRessource(IDS_ZOOM_CLOSE, close);
            // The id IDOK routes the button through WM_COMMAND. BS_DEFPUSHBUTTON, together with
            // IsDialogMessageA in AfficheZoom's loop, lets Return press it.
            HWND button = CreateWindowExA(0, "Button", close.Text(),
                                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, kButtonWidth,
                                          kButtonHeight, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)),
                                          GetModuleHandleA(nullptr), nullptr);
            SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
            PlaceButton(window);
            // The timer exists only for pictures with several frames. Its first interval comes
            // from Delai, each later one from Avance.
            if (image && image->NombreImages() > 1)
                SetTimer(window, kAnimationTimer, static_cast<UINT>(image->Delai()), nullptr);
            return 0;
        }
        case WM_SIZE:
            PlaceButton(window);
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_ERASEBKGND:
            // Reporting the background as erased skips the system fill, because Paint covers the
            // whole client itself.
            return 1;
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_TIMER:
            if (wParam == kAnimationTimer) {
                if (IImageZR* image = ImageOf(window))
                    SetTimer(window, kAnimationTimer, static_cast<UINT>(image->Avance()), nullptr);
                InvalidateRect(window, nullptr, FALSE);
            }
            return 0;
        // A click anywhere in the client closes the zoom; clicks on the button go to the button
        // instead.
        case WM_LBUTTONDOWN:
        case WM_CLOSE:
            EndZoom(window);
            return 0;
        case WM_COMMAND:
            // IsDialogMessageA turns Escape into IDCANCEL, so Escape closes the zoom too.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
                EndZoom(window);
            return 0;
        case WM_DESTROY:
            // The timer and the property go with the window. gZoom is cleared only when it still
            // names this window.
            KillTimer(window, kAnimationTimer);
            RemovePropA(window, kImageProperty);
            if (gZoom == window)
                gZoom = nullptr;
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

// Registration happens once per module; a class found already registered counts as success.
bool RegisterZoomClass(HINSTANCE module) {
    WNDCLASSA existing;
    if (GetClassInfoA(module, kZoomClass, &existing))
        return true;
    WNDCLASSA windowClass = {};
    // CS_HREDRAW and CS_VREDRAW repaint the whole window when it is resized, so the fitted picture
    // is redrawn at the new size.
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = ZoomProc;
    windowClass.hInstance = module;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kZoomClass;
    return RegisterClassA(&windowClass) != 0;
}

}  // namespace

// Each side is clamped between a floor and 95% of the screen, and the floor wins on small screens.
// A 2000 by 100 picture on a 1920 by 1080 screen gives 1824 by 200. A screen 300 wide gives a
// width of exactly 320.
SIZE TailleZoom(int width, int height, int screenWidth, int screenHeight) {
    SIZE size;
    size.cx = std::min(std::max(width, 320), std::max(320, screenWidth * 95 / 100));
    size.cy = std::min(std::max(height, 200), std::max(200, screenHeight * 95 / 100));
    return size;
}

HWND FenetreZoomOuverte() {
    return gZoom;
}

// The function returns 0 for a null image, a zero width, a zoom already open, or a failed class
// registration.
int AfficheZoom(HWND owner, IImageZR* image, IServiceAide* help) {
    HINSTANCE module = GetModuleHandleA(nullptr);
    if (!image || image->Largeur() <= 0 || gZoom || !RegisterZoomClass(module))
        return 0;
    SIZE size =
        TailleZoom(image->Largeur(), image->Hauteur(), GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    HWND window = CreateWindowExA(0, kZoomClass, "", WS_POPUP | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 10, 10, size.cx,
                                  size.cy, owner, nullptr, module, image);
    if (!window)
        return 0;
    // gZoom is set only after creation, so it is still null while WM_CREATE runs.
    gZoom = window;
    image->AjouteReference();  // the picture stays while it is shown, whatever the caller does meanwhile
    // The assistant's state is saved and switched off here, then restored after the loop.
    int assistant = help ? help->Actif() : 0;
    if (help)
        help->DefinitActif(0);
    if (owner)
        EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG message;
    // The loop ends once EndZoom has destroyed the window, whichever way it was closed. Messages
    // of every window are dispatched meanwhile, but the disabled owner takes no input.
    while (IsWindow(window)) {
        BOOL got = GetMessageA(&message, nullptr, 0, 0);
        // GetMessageA returns 0 for WM_QUIT, whose wParam is the exit code, and -1 on error; the
        // window is closed in both cases.
        if (got == 0 || got == -1) {
            // The application is ending: the quit goes on to the caller's loop.
            if (got == 0)
                PostQuitMessage(static_cast<int>(message.wParam));
            EndZoom(window);
            break;
        }
        // IsDialogMessageA gives the window Tab, Return and Escape handling.
        if (!IsDialogMessageA(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    // EndZoom already enabled the owner found through GW_OWNER; this call also covers the path
    // where the loop ended by a break.
    if (owner)
        EnableWindow(owner, TRUE);
    if (help)
        help->DefinitActif(assistant);
    // This balances the AjouteReference made when the window opened.
    image->Libere();
    return 1;
}
