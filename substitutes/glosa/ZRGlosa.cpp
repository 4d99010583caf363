// ZRGlosa, the environment's own dictionary tool, as the shell drives it: a window of class "QuarvelObject"
// titled "ZRGlosa ..." with a button "F2". Pressing it (or the F2 key) translates the clipboard's text word by word
// with the glossary of the request's language pair and puts the translation back on the clipboard. On any failure
// the clipboard is emptied all the same, so that whoever waits for an answer gets an empty one, and the window says
// why.
#include <windows.h>

#include <string>

#include "GlosaCommun.h"

namespace {

const int kF2 = 100;
const int kEtat = 101;
const int kTextes = 102;

HWND gWindow, gStatus, gTexts;

std::string CrLf(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

void Traduit() {
    std::string text, problem;
    unsigned source, cible;
    CGlossaire glossary;
    if (!LitDemande(gWindow, text, &source, &cible)) {
        SetWindowTextA(gStatus, "Le presse-papiers ne contient pas de texte \xE0 traduire.");
        EcritReponse(gWindow, "");
        return;
    }
    if (!ChargeGlossaire(source, cible, glossary, problem)) {
        SetWindowTextA(gStatus, problem.c_str());
        EcritReponse(gWindow, "");
        return;
    }
    std::string translation = glossary.Traduit(text);
    if (!EcritReponse(gWindow, translation)) {
        SetWindowTextA(gStatus, "Le presse-papiers est occup\xE9 : traduction non rendue.");
        return;
    }
    char status[160];
    wsprintfA(status, "Traduit de %04X vers %04X (%d mots dans le glossaire).", source, cible,
              static_cast<int>(glossary.Taille()));
    SetWindowTextA(gStatus, status);
    SetWindowTextA(gTexts, CrLf(text + "\n\n" + translation).c_str());
}

void Place(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    MoveWindow(GetDlgItem(window, kF2), 8, 8, 60, 26, TRUE);
    MoveWindow(gStatus, 76, 12, client.right - 84, 20, TRUE);
    MoveWindow(gTexts, 8, 42, client.right - 16, client.bottom - 50, TRUE);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
            HWND button = CreateWindowA("Button", "F2", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 0, 0, window,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kF2)), nullptr, nullptr);
            gStatus = CreateWindowA("Static", "Copiez un texte, puis appuyez sur F2.", WS_CHILD | WS_VISIBLE, 0, 0, 0,
                                    0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEtat)), nullptr, nullptr);
            gTexts = CreateWindowExA(WS_EX_CLIENTEDGE, "Edit", "",
                                     WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 0, 0, 0, 0,
                                     window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextes)), nullptr, nullptr);
            for (HWND child : {button, gStatus, gTexts})
                SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
            return 0;
        }
        case WM_SIZE:
            Place(window);
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == kF2 && HIWORD(wParam) == BN_CLICKED)
                Traduit();
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "QuarvelObject";
    if (!RegisterClassA(&windowClass))
        return 1;
    gWindow = CreateWindowA("QuarvelObject", "ZRGlosa - Glossaire de traduction", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                            CW_USEDEFAULT, 420, 240, nullptr, nullptr, instance, nullptr);
    if (!gWindow)
        return 1;
    ShowWindow(gWindow, show);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        // F2 anywhere in the window does what its button does.
        if (message.message == WM_KEYDOWN && message.wParam == VK_F2) {
            Traduit();
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
