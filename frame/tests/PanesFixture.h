// What the tests of the containers and panes share: the main frame as the shell makes it, shown at a known place
// with settings in memory, panes of their own for the tests, and the mouse as a user moves it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App.h"
#include "CleRegistre.h"
#include "ComponentInterface.h"
#include "ConteneurVolets.h"
#include "MainFrame.h"
#include "ResourceTexts.h"
#include "ScopedSettings.h"
#include "Volet.h"
#include "resource.h"

namespace panes_test {

// An application whose start-up is complete or not, as the test says.
class TestApp : public CWinApp {
  public:
    bool StartupComplete() const override { return complete; }
    bool complete = true;
};

// The help service, as far as the frame tells it things.
struct FakeHelp : IServiceAide {
    void NotifieCommande(UINT) override {}
    int Actif() override { return 0; }
    void DefinitActif(int) override {}
    int AfficheMessage(HWND, const char*, const char*, UINT) override { return IDOK; }
    int AfficheSujet(const char*) override { return 0; }
    int AfficheGuide(int) override { return 0; }
    int AffichePage(int, int, int) override { return 0; }
    int AfficheRaccourcis(int, int, int) override { return 0; }
    void Signale(const char* name, int value) override { signals.push_back({name, value}); }
    std::vector<std::pair<std::string, int>> signals;
};

inline RECT Rect(HWND window) {
    RECT rect = {0, 0, 0, 0};
    GetWindowRect(window, &rect);
    return rect;
}

inline int Width(const RECT& rect) {
    return rect.right - rect.left;
}

inline int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

// A window's rectangle in its parent's client coordinates.
inline RECT Placed(HWND window) {
    RECT rect = Rect(window);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

inline std::string ClassOf(HWND window) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

inline std::string TextOf(HWND window) {
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

inline std::string Text(unsigned number) {
    CXString text;
    TexteRessource(number, text);
    return text.Text();
}

inline LPARAM At(POINT client) {
    return MAKELPARAM(client.x, client.y);
}

inline POINT ToClient(HWND window, POINT screen) {
    ScreenToClient(window, &screen);
    return screen;
}

inline POINT ToScreen(HWND window, POINT client) {
    ClientToScreen(window, &client);
    return client;
}

// The left button pressed over window at a screen point, moved to another and released there, as the mouse sends
// it (the window that pressed holds the capture until the release).
inline void Drag(HWND window, POINT from, POINT to, WPARAM keys = 0) {
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON | keys, At(ToClient(window, from)));
    POINT halfway = {(from.x + to.x) / 2, (from.y + to.y) / 2};
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON | keys, At(ToClient(window, halfway)));
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON | keys, At(ToClient(window, to)));
    SendMessageA(window, WM_LBUTTONUP, keys, At(ToClient(window, to)));
}

// A click on a button of a title bar, as the mouse gives it.
inline void Click(HWND button) {
    SendMessageA(button, BM_CLICK, 0, 0);
}

// One timer step of a container's animation; the system's timer is stopped so that only the test steps it.
inline void Tick(CConteneurVolets& container) {
    KillTimer(container.m_hWnd, container.Minuterie());
    SendMessageA(container.m_hWnd, WM_TIMER, container.Minuterie(), 0);
}

class PanesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        SetResourceModule(LoadLibraryExA(QUARVEL_PROGRAM_DIR "\\Quarvel8.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE));
        SetApplicationModule(GetResourceModule());
    }
    void SetUp() override { DefinitUtilisateurCourant("Paul"); }
    void TearDown() override { DefinitUtilisateurCourant(""); }

    // The frame as the shell makes it, shown in its normal size at a known place.
    void Open(CMainFrame& frame, int width = 1000, int height = 700) {
        frame.DefinitRechercheService(
            [this](int number) -> void* { return number == 12 ? static_cast<IServiceAide*>(&help_) : nullptr; });
        ASSERT_TRUE(frame.CreeCadre(nullptr));
        ShowWindow(frame.m_hWnd, SW_SHOWNORMAL);
        SetWindowPos(frame.m_hWnd, nullptr, 20, 20, width, height, SWP_NOZORDER);
        UpdateWindow(frame.m_hWnd);
    }

    // A pane of the test in the settings section key, placed by its settings (the defaults: shown, docked).
    std::unique_ptr<CVolet> Pane(CMainFrame& frame,
                                 const char* key,
                                 UINT container,
                                 bool visible = true,
                                 bool floating = false) {
        std::unique_ptr<CVolet> pane(new CVolet(&frame, key, visible, floating));
        EXPECT_TRUE(
            pane->CreatePane(40000 + static_cast<UINT>(key[0]), key, 180, 200, container, 0, RGB(200, 230, 200)));
        return pane;
    }

    void WriteText(const char* section, const char* name, const char* text) { EcritChaineProfil(section, name, text); }
    void Write(const char* section, const char* name, DWORD value) { EcritEntierProfil(section, name, value); }
    std::string ReadText(const char* section, const char* name) {
        char text[128] = "";
        LitChaineProfil(section, name, "<absent>", text, sizeof text);
        return text;
    }
    long ReadNumber(const char* section, const char* name) {
        return static_cast<long>(LitEntierProfil(section, name, static_cast<DWORD>(-1)));
    }

    ScopedSettings settings_;
    TestApp app_;
    FakeHelp help_;
};

}  // namespace panes_test
