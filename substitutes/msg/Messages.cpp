// ZRMSG.DLL: the help and assistant service of the environment (interface 12). Help requests open the help
// window with what was asked; the assistant "Vavazoze", when switched on, follows the commands in a small window.
#include <stdio.h>
#include <string.h>

#include <map>
#include <string>

#include "ComponentInterface.h"
#include "MessagesResource.h"

namespace {

// The library's own module handle, set at process attach and used for its window classes, windows
// and menu.
HINSTANCE gModule = nullptr;
const char kHelpClass[] = "ZRMsgAide";
const char kAssistantClass[] = "ZRMsgAssistant";

// Shared by both window classes: each window holds one text child, kept 8 pixels in from every
// edge of the client area.
LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE) {
        if (HWND text = GetWindow(window, GW_CHILD))
            MoveWindow(text, 8, 8, LOWORD(lParam) - 16, HIWORD(lParam) - 16, TRUE);
        return 0;
    }
    if (message == WM_CLOSE) {
        // Hiding keeps the handle valid, so TextWindow reuses the same window next time.
        ShowWindow(window, SW_HIDE);  // Kept for the next request.
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool gRegistered = false;

// Registers both classes once; they share one procedure and differ only in background. The flag
// makes later calls return at once and tells the target's destructor to unregister them.
bool RegisterClasses() {
    if (gRegistered)
        return true;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = PlainWindowProc;
    windowClass.hInstance = gModule;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kHelpClass;
    RegisterClassA(&windowClass);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_INFOBK + 1);
    windowClass.lpszClassName = kAssistantClass;
    RegisterClassA(&windowClass);
    gRegistered = true;
    return true;
}

// A top-level window with one text, made once and shown again on each use.
HWND TextWindow(HWND& window,
                const char* className,
                const char* title,
                DWORD style,
                DWORD exStyle,
                int width,
                int height) {
    // The handle lives in the caller's variable, passed by reference, so a window destroyed
    // elsewhere is simply made again.
    if (window && IsWindow(window))
        return window;
    RegisterClasses();
    window = CreateWindowExA(exStyle, className, title, style, CW_USEDEFAULT, CW_USEDEFAULT, width, height, nullptr,
                             nullptr, gModule, nullptr);
    // The text child starts with the same 8-pixel margins that WM_SIZE keeps.
    if (window)
        CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFT, 8, 8, width - 16, height - 16, window,
                        nullptr, gModule, nullptr);
    return window;
}

void SetText(HWND window, const std::string& text) {
    if (HWND child = GetWindow(window, GW_CHILD))
        SetWindowTextA(child, text.c_str());
}

class ServiceAide : public IServiceAide {
  public:
    void NotifieCommande(UINT command) override {
        // The command is recorded even when the assistant is off or not yet made.
        m_lastCommand = command;
        if (!m_on || !m_assistant)
            return;
        // The command's prompt, from the shell's texts, up to its tooltip part.
        char prompt[256] = "";
        // The prompt is the string resource of the main executable that has the command's number;
        // if there is none, the prompt stays empty.
        LoadStringA(GetModuleHandleA(nullptr), command, prompt, sizeof prompt);
        if (char* tip = strchr(prompt, '\n'))
            *tip = '\0';
        char text[320];
        snprintf(text, sizeof text, "Commande %u\r\n%s", command, prompt);
        SetText(m_assistant, text);
    }
    int Actif() override { return m_on; }
    void DefinitActif(int on) override {
        // The assistant window is made on first switch-on and only hidden when switched off;
        // SW_SHOWNOACTIVATE shows it without taking focus.
        m_on = on ? 1 : 0;
        if (m_on) {
            HWND window =
                TextWindow(m_assistant, kAssistantClass, "Vavazoze", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                           WS_EX_TOOLWINDOW | WS_EX_TOPMOST, 260, 110);
            SetText(window, "Je suis l\xE0 pour vous aider.");
            ShowWindow(window, SW_SHOWNOACTIVATE);
        } else if (m_assistant) {
            ShowWindow(m_assistant, SW_HIDE);
        }
    }
    int AfficheMessage(HWND owner, const char* text, const char* caption, UINT flags) override {
        return MessageBoxA(owner, text ? text : "", caption ? caption : "", flags);
    }
    int AfficheSujet(const char* topic) override {
        if (!topic || !topic[0])
            return 0;
        return ShowHelp(std::string("Sujet : ") + topic);
    }
    int AfficheGuide(int part) override {
        char text[64];
        snprintf(text, sizeof text, "Guide de Quarvel, partie %d", part);
        return ShowHelp(text);
    }
    int AffichePage(int book, int chapter, int kind) override {
        static const char* const kinds[] = {"Sommaire", "Index", "Recherche"};
        char text[96];
        // Kinds 0 to 2 are named; any other value reads "page".
        snprintf(text, sizeof text, "Aide %d, chapitre %d : %s", book, chapter,
                 kind >= 0 && kind < 3 ? kinds[kind] : "page");
        return ShowHelp(text);
    }
    int AfficheRaccourcis(int book, int chapter, int kind) override {
        char text[96];
        snprintf(text, sizeof text, "Raccourcis clavier (aide %d, chapitre %d, page %d)", book, chapter, kind);
        return ShowHelp(text);
    }
    void Signale(const char* name, int value) override {
        // Keeps the last value for each name; a repeated name replaces the earlier value.
        if (name)
            m_signals[name] = value;
    }

    // The help window as it was left (a first one says what it is for).
    void MontreAide() {
        // Without a live window, a new one is made with an introductory text; otherwise the window
        // comes back with its last text.
        if (!m_help || !IsWindow(m_help)) {
            ShowHelp("L'aide de Quarvel s'affiche ici.");
            return;
        }
        ShowWindow(m_help, SW_SHOW);
        SetForegroundWindow(m_help);
    }

    // Public so the target's destructor can destroy these windows.
    HWND m_help = nullptr;
    HWND m_assistant = nullptr;
    UINT m_lastCommand = 0;
    std::map<std::string, int> m_signals;

  private:
    int ShowHelp(const std::string& text) {
        // Returns 0 only when the window cannot be made; each request replaces the text.
        HWND window = TextWindow(m_help, kHelpClass, "Aide de Quarvel", WS_OVERLAPPEDWINDOW, 0, 420, 160);
        if (!window)
            return 0;
        SetText(window, text);
        ShowWindow(window, SW_SHOW);
        return 1;
    }
    int m_on = 0;
};

// One service for the whole library; interface 12 hands out its address.
ServiceAide gService;

// Interface 26: the menu of this library, in the shell's tools menu.
class MenuMessages : public IMenuComposant {
  public:
    UINT NumeroMenu() override { return IDR_MENU_MESSAGES; }
    HINSTANCE ModuleMenu() override { return gModule; }
};

MenuMessages gMenu;

class CibleMessages : public CZRTarget {
  public:
    // The shell destroys its command objects before it frees the library: the windows go with this one.
    ~CibleMessages() override {
        // Both windows are destroyed and their handles cleared before the classes are
        // unregistered. Clearing the flag makes any later use register them again.
        for (HWND* window : {&gService.m_help, &gService.m_assistant}) {
            if (*window && IsWindow(*window))
                DestroyWindow(*window);
            *window = nullptr;
        }
        if (gRegistered) {
            UnregisterClassA(kHelpClass, gModule);
            UnregisterClassA(kAssistantClass, gModule);
            gRegistered = false;
        }
    }
    CibleMessages() {
        // The help-window menu command reopens the help window.
        OnCommand(IDM_MESSAGES_HELP_WINDOW, [] { gService.MontreAide(); });
    }
    // 12 gives the help service and 26 the menu; any other number gives null.
    void* DonneInterface(int number) override {
        if (number == 12)
            return static_cast<IServiceAide*>(&gService);
        return number == 26 ? static_cast<IMenuComposant*>(&gMenu) : nullptr;
    }
};

}  // namespace

extern "C" void QV_EXPORT_CALL InitCmd(ZRTargetArray* targets) {
    // Adds the library's single target; when the shell destroys it, the windows go with it.
    AjouteCible(targets, new CibleMessages);
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        gModule = module;
    return TRUE;
}
