// The main frame's own windows and painting: the MDI area with its colours chosen with the colour chooser as a
// user does, its workspace menu and the show command remembered from the last document window closed; the top
// rows of bars with their picture that opens the about window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "APropos.h"
#include "App.h"
#include "ChoixCouleur.h"
#include "CleRegistre.h"
#include "FenScript.h"
#include "MainFrame.h"
#include "MemorySettingsStore.h"
#include "ResourceTexts.h"
#include "ScriptedWindowTest.h"
#include "SelecteurCouleur.h"
#include "TimerSteps.h"
#include "VmBridge.h"
#include "resource.h"

namespace {

class TestApp : public CWinApp {
  public:
    // Startup is reported as already complete for the whole life of the test application.
    bool StartupComplete() const override { return true; }
};

// A frame as the shell sets it up, without components: the shell's colour chooser and about window.
void Equipe(CMainFrame& frame) {
    // Service lookups always find nothing. The factory builds a CSelecteurCouleur only for type 7
    // and returns null for any other type. The about window is opened by AfficheAPropos.
    frame.DefinitRechercheService([](int) -> void* { return nullptr; });
    frame.DefinitFabrique([](int type) -> void* {
        return type == 7 ? static_cast<ISelecteurCouleur*>(new CSelecteurCouleur) : nullptr;
    });
    frame.DefinitAPropos(AfficheAPropos);
}

// The colour of the middle of the workspace, as its background painting leaves it.
COLORREF PaintedColour(HWND client) {
    // The workspace's background handler paints into a 64x64 bitmap compatible with the screen,
    // and the pixel at (10, 10) is read. The old bitmap is selected back before the new one is
    // deleted, because GDI does not free a bitmap still selected into a device context.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 64, 64);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SendMessageA(client, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0);
    COLORREF colour = GetPixel(memory, 10, 10);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return colour;
}

// A window that notes the palette messages it gets; it realizes a palette when asked.
std::vector<std::pair<HWND, UINT>> gPaletteMessages;
// Only the two palette messages are recorded. Answering 1 to WM_QUERYNEWPALETTE reports that a
// palette was realized, so a parent can tell whether some window took it. Other messages go to
// DefWindowProcA.
LRESULT CALLBACK PaletteWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_QUERYNEWPALETTE || message == WM_PALETTECHANGED) {
        gPaletteMessages.push_back({window, message});
        return message == WM_QUERYNEWPALETTE ? 1 : 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakePaletteWindow(HWND parent) {
    // The class is registered once per process. If registration fails, the flag stays false and
    // the next call tries again. Each window is a visible 10x10 child at the parent's top-left
    // corner.
    static bool registered = false;
    if (!registered) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = PaletteWindow;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "PaletteTest";
        registered = RegisterClassA(&windowClass) != 0;
    }
    return CreateWindowExA(0, "PaletteTest", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

class FrameWindows : public ScriptedWindowTest {
  protected:
    static void SetUpTestSuite() {
        // The program's executable is loaded as data only, for its resources. It must be set as
        // both the resource module and the application module before the base suite set-up runs.
        SetResourceModule(LoadLibraryExA(QUARVEL_PROGRAM_DIR "\\Quarvel8.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE));
        SetApplicationModule(GetResourceModule());
        ScriptedWindowTest::SetUpTestSuite();
    }
    void SetUp() override {
        ScriptedWindowTest::SetUp();
        // The current user is set after the base set-up and cleared before the base tear-down, so
        // every profile read and write in a test happens under "Paul".
        DefinitUtilisateurCourant("Paul");
    }
    void TearDown() override {
        DefinitUtilisateurCourant("");
        ScriptedWindowTest::TearDown();
    }
    TestApp app_;
};

// Each Steps is built before the command that opens the chooser. SendMessageA returns only once
// the chooser has closed, so the steps must already be waiting to pick a row and press a button.
TEST_F(FrameWindows, ColoursChosenByTheUserAndKept) {
    const COLORREF workspace = GetSysColor(COLOR_APPWORKSPACE);
    {
        CMainFrame frame;
        Equipe(frame);
        ASSERT_TRUE(frame.CreeCadre(nullptr));
        ShowWindow(frame.m_hWnd, SW_SHOWNORMAL);
        HWND client = frame.MDIClient();
        // The client window carries a "CMDIClient" property that points at the frame's CClientMDI
        // object.
        EXPECT_EQ(GetPropA(client, "CMDIClient"), reinterpret_cast<HANDLE>(&frame.ClientMDI()));
        EXPECT_EQ(frame.ClientMDI().GetWorkspaceColour(), workspace) << "FONDESPACE absent: the system's colour";
        EXPECT_EQ(PaintedColour(client), workspace);

        // The workspace colour: red from the base colours.
        Steps red({[] {
            ChooseRow("STANDARD", "Rouge");
            ClickElement("OK");
        }});
        SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_WORKSPACE_COLOUR, 0);
        EXPECT_EQ(frame.ClientMDI().GetWorkspaceColour(), RGB(255, 0, 0));
        EXPECT_EQ(PaintedColour(client), RGB(255, 0, 0));

        // The document windows' colour: cancelled, then yellow.
        Steps cancelled({[] {
            ChooseRow("STANDARD", "Vert");
            ClickElement("ANNULER");
        }});
        SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_WINDOWS_COLOUR, 0);
        // Cancelling leaves the document colour at the button-face system colour, with no colour
        // written.
        EXPECT_EQ(frame.GetMdiColour(), GetSysColor(COLOR_BTNFACE));
        Steps yellow({[] {
            ChooseRow("STANDARD", "Jaune");
            ClickElement("OK");
        }});
        SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_WINDOWS_COLOUR, 0);
        EXPECT_EQ(frame.GetMdiColour(), RGB(255, 255, 0));
        // The window is destroyed inside the block, so the frame object is destroyed before the
        // profile is read. The workspace colour is kept under MDI/FONDESPACE and the document
        // colour under MAINFRAME/MDICOLOR.
        DestroyWindow(frame.m_hWnd);
    }
    EXPECT_EQ(LitEntierProfil("MDI", "FONDESPACE", 0), static_cast<DWORD>(RGB(255, 0, 0)));
    EXPECT_EQ(LitEntierProfil("MAINFRAME", "MDICOLOR", 0), static_cast<DWORD>(RGB(255, 255, 0)));

    // The next run opens with them; choosing "Standard" goes back to the system's colour, kept as -1.
    {
        CMainFrame again;
        Equipe(again);
        ASSERT_TRUE(again.CreeCadre(nullptr));
        EXPECT_EQ(again.ClientMDI().GetWorkspaceColour(), RGB(255, 0, 0));
        EXPECT_EQ(again.GetMdiColour(), RGB(255, 255, 0));
        COLORREF shownAtOpening = 0;
        Steps standard({[&] {
            // APERCU is read before any row is chosen, so it shows the colour the chooser opened
            // with.
            shownAtOpening = static_cast<COLORREF>(VmGetInt("APERCU"));
            ChooseRow("PERSO", "Standard");
            ClickElement("OK");
        }});
        SendMessageA(again.m_hWnd, WM_COMMAND, IDM_WORKSPACE_COLOUR, 0);
        EXPECT_EQ(shownAtOpening, RGB(255, 0, 0)) << "the chooser opens on the current colour";
        // The stored setting becomes -1, while the colour in use resolves to the system's
        // workspace colour.
        EXPECT_EQ(again.ClientMDI().WorkspaceSetting(), static_cast<COLORREF>(-1));
        EXPECT_EQ(again.ClientMDI().GetWorkspaceColour(), workspace);
    }
    EXPECT_EQ(LitEntierProfil("MDI", "FONDESPACE", 0), static_cast<DWORD>(-1))
        << "written when the frame object goes with its window";
}

TEST_F(FrameWindows, WorkspaceMenuOnARightClick) {
    CMainFrame frame;
    Equipe(frame);
    ASSERT_TRUE(frame.CreeCadre(nullptr));
    ShowWindow(frame.m_hWnd, SW_SHOWNORMAL);
    HMENU menu = frame.ClientMDI().MenuEspace();
    ASSERT_NE(menu, nullptr);
    // The menu has eight items. The fourth, with ID 0, is the separator that the key presses below
    // skip.
    const UINT expected[] = {32056, 32051, 32052, 0, 57650, 57651, 57652, 57649};
    ASSERT_EQ(GetMenuItemCount(menu), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(GetMenuItemID(menu, i), expected[i]) << i;
    char text[128] = "";
    GetMenuStringA(menu, 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Couleur de l'espace de travail...");
    GetMenuStringA(menu, 6, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Mosa\xEFque &verticale");

    // A right click shows it; choosing "Mosaïque verticale" tiles the two documents side by side.
    CMDIChildWnd* first = new CMDIChildWnd;
    CMDIChildWnd* second = new CMDIChildWnd;
    ASSERT_TRUE(first->Create(&frame, "Un"));
    ASSERT_TRUE(second->Create(&frame, "Deux"));
    ShowWindow(first->m_hWnd, SW_SHOWNORMAL);
    ShowWindow(second->m_hWnd, SW_SHOWNORMAL);
    bool shown = false;
    Steps steps({[&] {
        shown = FindWindowA("#32768", nullptr) != nullptr;
        HWND popup = FindWindowA("#32768", nullptr);
        // Down six times to the seventh item (the separator is skipped), then Enter.
        // The menu's loop reads the keys from the queue.
        for (int i = 0; i < 6; ++i)
            PostMessageA(popup, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageA(popup, WM_KEYDOWN, VK_RETURN, 0);
    }});
    HWND client = frame.MDIClient();
    // The menu is tracked during this call. Afterwards the queue is drained, so anything posted by
    // the menu choice is handled before the two windows are measured.
    SendMessageA(client, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(40, 40));
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
    EXPECT_TRUE(shown);
    RECT a, b;
    GetWindowRect(first->m_hWnd, &a);
    GetWindowRect(second->m_hWnd, &b);
    EXPECT_EQ(a.top, b.top) << "side by side";
    EXPECT_NE(a.left, b.left);
}

TEST_F(FrameWindows, ShowCommandOfTheLastDocumentClosed) {
    {
        CMainFrame frame;
        Equipe(frame);
        ASSERT_TRUE(frame.CreeCadre(nullptr));
        ShowWindow(frame.m_hWnd, SW_SHOWNORMAL);
        CClientMDI& client = frame.ClientMDI();
        // A fresh profile has no SHOWCMD, so the remembered command starts at maximized.
        EXPECT_EQ(client.CommandeAffichage(), SW_SHOWMAXIMIZED) << "SHOWCMD absent: maximized";

        CMDIChildWnd* normal = new CMDIChildWnd;
        ASSERT_TRUE(normal->Create(&frame, "Normal"));
        ShowWindow(normal->m_hWnd, SW_SHOWNORMAL);
        CMDIChildWnd* other = new CMDIChildWnd;
        ASSERT_TRUE(other->Create(&frame, "Autre"));
        ShowWindow(other->m_hWnd, SW_SHOWNORMAL);
        // -1 means no command is remembered, so the next document window opens as it chooses.
        EXPECT_EQ(client.CommandeAffichage(), -1) << "two visible documents: the new one decides";
        frame.DefinitTexteDocument("Compta");
        normal->DestroyWindow();
        EXPECT_EQ(client.CommandeAffichage(), SW_SHOWNORMAL) << "one left: as the one just closed";
        char caption[128] = "";
        GetWindowTextA(frame.m_hWnd, caption, sizeof caption);
        // The caption is the program's name, two spaces, then the document text. It is kept as
        // long as any document remains open.
        EXPECT_STREQ(caption, "Quarvel 8  Compta") << "a document is still open";

        // A hidden document closing does not change what is remembered.
        CMDIChildWnd* hidden = new CMDIChildWnd;
        ASSERT_TRUE(hidden->Create(&frame, "Cache"));
        ShowWindow(hidden->m_hWnd, SW_HIDE);
        hidden->DestroyWindow();
        EXPECT_EQ(client.CommandeAffichage(), SW_SHOWNORMAL);

        ShowWindow(other->m_hWnd, SW_SHOWMAXIMIZED);
        SendMessageA(other->m_hWnd, WM_CLOSE, 0, 0);  // Closed as the system's close box does.
        // After this close no document is active, and the remembered command is the maximized
        // state of the window just closed.
        EXPECT_FALSE(frame.MDIGetActive());
        EXPECT_EQ(client.CommandeAffichage(), SW_SHOWMAXIMIZED);
        GetWindowTextA(frame.m_hWnd, caption, sizeof caption);
        EXPECT_STREQ(caption, "Quarvel 8") << "the last document gone, the document text goes";

        CMDIChildWnd* minimized = new CMDIChildWnd;
        ASSERT_TRUE(minimized->Create(&frame, "Icone"));
        ShowWindow(minimized->m_hWnd, SW_SHOWMINIMIZED);
        minimized->DestroyWindow();
        EXPECT_EQ(client.CommandeAffichage(), SW_SHOWMINIMIZED);
        DestroyWindow(frame.m_hWnd);
    }
    // The last closed window was minimized. That value is written under MDI/SHOWCMD once the frame
    // is gone, and a new frame reads it back.
    EXPECT_EQ(LitEntierProfil("MDI", "SHOWCMD", 0), static_cast<DWORD>(SW_SHOWMINIMIZED));
    CMainFrame again;
    Equipe(again);
    ASSERT_TRUE(again.CreeCadre(nullptr));
    EXPECT_EQ(again.ClientMDI().CommandeAffichage(), SW_SHOWMINIMIZED) << "carried to the next run";
}

TEST_F(FrameWindows, PaletteMessagesReachTheDocumentsWindows) {
    CMainFrame frame;
    Equipe(frame);
    ASSERT_TRUE(frame.CreeCadre(nullptr));
    CMDIChildWnd* document = new CMDIChildWnd;
    ASSERT_TRUE(document->Create(&frame, "Image"));
    HWND inner = MakePaletteWindow(document->m_hWnd);
    HWND deeper = MakePaletteWindow(inner);
    gPaletteMessages.clear();
    // The frame must pass WM_PALETTECHANGED down through the document window to `deeper`, a
    // grandchild of the document.
    SendMessageA(frame.m_hWnd, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(frame.m_hWnd), 0);
    EXPECT_NE(
        std::find(gPaletteMessages.begin(), gPaletteMessages.end(), std::make_pair(deeper, UINT(WM_PALETTECHANGED))),
        gPaletteMessages.end())
        << "every descendant";
    gPaletteMessages.clear();
    // `inner` and `deeper` would answer 1, yet the frame returns 0. The query therefore is not
    // sent down into documents. Only once a window is a direct child of the frame does the frame
    // return 1, and the last message recorded is sent to that child.
    EXPECT_EQ(SendMessageA(frame.m_hWnd, WM_QUERYNEWPALETTE, 0, 0), 0) << "nobody realizes a palette yet";
    HWND direct = MakePaletteWindow(frame.m_hWnd);
    EXPECT_EQ(SendMessageA(frame.m_hWnd, WM_QUERYNEWPALETTE, 0, 0), 1);
    ASSERT_FALSE(gPaletteMessages.empty());
    EXPECT_EQ(gPaletteMessages.back(), std::make_pair(direct, UINT(WM_QUERYNEWPALETTE)));
    document->DestroyWindow();
}

TEST_F(FrameWindows, ToolbarMenuOnlyOverTheFrameAndItsBars) {
    CMainFrame frame;
    Equipe(frame);
    ASSERT_TRUE(frame.CreeCadre(nullptr));
    ShowWindow(frame.m_hWnd, SW_SHOWNORMAL);
    CMDIChildWnd* document = new CMDIChildWnd;
    ASSERT_TRUE(document->Create(&frame, "Texte"));
    HWND inner = MakePaletteWindow(document->m_hWnd);
    HWND onBar = MakePaletteWindow(frame.BarresOutils()[0]->m_hWnd);
    struct Case {
        HWND clicked;
        bool menu;
    } cases[] = {
        {onBar, false},                           // deeper than the frame's own children
        {frame.BarresOutils()[0]->m_hWnd, true},  // a bar: a child of the frame
        {frame.m_hWnd, true},
        {inner, false},              // a window of a document
        {frame.MDIClient(), false},  // the workspace has its own menu
    };
    for (const Case& c : cases) {
        bool shown = false;
        // The popup menu's window class is "#32768". A menu counts as shown only if that window is
        // visible. Escape closes it, so the next case starts with no menu.
        Steps steps({[&] {
            HWND popup = FindWindowA("#32768", nullptr);
            shown = popup && IsWindowVisible(popup);
            PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
        }});
        // As the system sends it: to the window clicked, which passes it to its parents, with the point clicked.
        RECT place;
        GetWindowRect(c.clicked, &place);
        POINT at = {place.right - 3, place.bottom - 3};  // clear of the small window at the bar's corner
        // WM_CONTEXTMENU carries screen coordinates. The logo rectangle is in client coordinates,
        // so the point 10 pixels left of the logo is converted before sending.
        if (c.clicked == frame.m_hWnd) {
            // The frame's own surface: the grey top rows, right of the bars.
            RECT logo = frame.RectangleLogo();
            at = {logo.left - 10, logo.top + 2};
            ClientToScreen(frame.m_hWnd, &at);
        }
        SendMessageA(c.clicked, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(c.clicked), MAKELPARAM(at.x, at.y));
        if (!c.menu) {
            // Nothing is tracking: give the step its chance to look.
            for (int i = 0; i < 10 && !steps.Finished(); ++i) {
                MSG message;
                while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
                    DispatchMessageA(&message);
                Sleep(50);
            }
        }
        // The control ID of the clicked window labels any failure.
        EXPECT_EQ(shown, c.menu) << GetDlgCtrlID(c.clicked);
    }
    document->DestroyWindow();
}

TEST_F(FrameWindows, StandardEnvironmentIsNeverTicked) {
    CMainFrame frame;
    Equipe(frame);
    ASSERT_TRUE(frame.CreeCadre(nullptr));
    HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING | MF_CHECKED, IDM_STANDARD_ENVIRONMENT, "Environnement standard");
    AppendMenuA(popup, MF_STRING | MF_GRAYED, IDM_PIN_HINT, "Punaise");
    // The standard environment item comes out unchecked, and the pin item comes out enabled,
    // whatever their states before.
    frame.UpdateMenuItems(popup);
    EXPECT_FALSE(GetMenuState(popup, IDM_STANDARD_ENVIRONMENT, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(popup, IDM_PIN_HINT, MF_BYCOMMAND) & MF_GRAYED) << "the pins stay enabled";
    DestroyMenu(popup);
}

TEST_F(FrameWindows, TopRowsPaintedWithThePictureThatOpensTheAboutWindow) {
    // The help folder written here must appear in the about window's AIDE text.
    EcritChaineCommun("Help", "Q:\\Aide", "Folders");
    CMainFrame frame;
    Equipe(frame);
    ASSERT_TRUE(frame.CreeCadre(nullptr));
    ShowWindow(frame.m_hWnd, SW_SHOWNORMAL);
    // With an 800x500 frame, the logo must end 3 pixels from the client's right edge, start 2
    // pixels below the top dock area, and be 98 pixels wide.
    SetWindowPos(frame.m_hWnd, nullptr, 0, 0, 800, 500, SWP_NOZORDER);
    RECT top = frame.TopDockArea();
    RECT logo = frame.RectangleLogo();
    RECT client;
    GetClientRect(frame.m_hWnd, &client);
    ASSERT_GT(top.bottom, top.top) << "the standard and contextual bars are docked on top";
    EXPECT_EQ(logo.right, client.right - 3);
    EXPECT_EQ(logo.top, top.top + 2);
    EXPECT_EQ(logo.right - logo.left, 98);

    // What the frame paints behind its bars.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // The whole client area is erased into a bitmap. Four pixels left of the logo, the top row
    // must be grey 227. Three pixels into the logo must be the picture's blue.
    SendMessageA(frame.m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0);
    EXPECT_EQ(GetPixel(memory, logo.left - 4, top.top + 1), RGB(227, 227, 227)) << "grey rows";
    EXPECT_EQ(GetPixel(memory, logo.left + 3, logo.top + 10), RGB(0x1F, 0x4E, 0x79)) << "the picture";
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    // The picture follows the right edge.
    SetWindowPos(frame.m_hWnd, nullptr, 0, 0, 700, 500, SWP_NOZORDER);
    GetClientRect(frame.m_hWnd, &client);
    EXPECT_EQ(frame.RectangleLogo().right, client.right - 3);

    // A click on it opens the about window, which shows where the help is.
    std::string help;
    bool open = false;
    Steps steps({[&] {
        open = VmIsOpen("APROPOS");
        help = VmGetText("AIDE");
        ClickElement("OK");
    }});
    RECT now = frame.RectangleLogo();
    // The logo is read again after the resize. A button release inside it opens the about window,
    // and the steps close it with OK. A release 20 pixels to its left opens nothing.
    SendMessageA(frame.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(now.left + 10, now.top + 10));
    EXPECT_TRUE(open);
    EXPECT_EQ(help, "Fichiers d'aide : Q:\\Aide");
    EXPECT_FALSE(VmIsOpen("APROPOS"));
    // Elsewhere a click does nothing.
    SendMessageA(frame.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(now.left - 20, now.top + 10));
    EXPECT_FALSE(VmIsOpen("APROPOS"));
}


TEST_F(FrameWindows, TheStandardColourComesBackAsMinusOne) {
    // The standard colour is mid grey. When the starting colour is -1, the chooser is expected to
    // open on this grey.
    const COLORREF standard = 0x00808080;
    struct Case {
        const char* list;
        const char* row;
        bool validate;
        COLORREF start, expected;
        bool chosen;
    } cases[] = {
        {"PERSO", "Standard", true, 0x00112233, static_cast<COLORREF>(-1), true},
        {"STANDARD", "Rouge", true, static_cast<COLORREF>(-1), 0x000000FF, true},
        {"STANDARD", "Rouge", false, 0x00112233, 0x00112233, false},
    };
    for (const Case& c : cases) {
        COLORREF colour = c.start;
        // Starting at 1, a value none of the cases expects, makes the opening-colour check fail if
        // the steps never ran.
        COLORREF shown = 1;
        Steps steps({[&] {
            shown = static_cast<COLORREF>(VmGetInt("APERCU"));
            ChooseRow(c.list, c.row);
            ClickElement(c.validate ? "OK" : "ANNULER");
        }});
        // Choosing "Standard" returns true and gives -1. Red as a COLORREF is 0x000000FF.
        // Cancelling returns false and leaves the colour as it was.
        EXPECT_EQ(ChoisitCouleur(new CSelecteurCouleur, nullptr, standard, colour), c.chosen) << c.row;
        EXPECT_EQ(shown, c.start == static_cast<COLORREF>(-1) ? standard : c.start) << "opens on the current colour";
        EXPECT_EQ(colour, c.expected) << c.row;
    }
}

}  // namespace
