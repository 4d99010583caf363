// The help and assistant service ZRMSG.DLL, loaded by the host as the shell loads it and asked through its
// interface 12.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>

#include "ApplicationHote.h"
#include "CleRegistre.h"
#include "MainFrame.h"
#include "Messages.h"
#include "ResourceTexts.h"
#include "ScopedSettings.h"
#include "VmBridge.h"
#include "resource.h"

namespace {

// Returns the caption of the first child of the top-level window of that class, which is where the
// service puts its text; a missing or invisible window gives "<hidden>".
std::string Shown(const char* className) {
    HWND window = FindWindowA(className, nullptr);
    if (!window || !IsWindowVisible(window))
        return "<hidden>";
    char text[256] = "";
    GetWindowTextA(GetWindow(window, GW_CHILD), text, sizeof text);
    return text;
}

class MsgService : public ::testing::Test {
  protected:
    // Runs once for the suite: the engine must load, and the executable, mapped as data only,
    // serves as both resource and application module.
    static void SetUpTestSuite() {
        ASSERT_EQ(VmLoad(QUARVEL_PROGRAM_DIR "\\ZR80VM.DLL", 1, 0), VM_OK);
        SetResourceModule(LoadLibraryExA(QUARVEL_PROGRAM_DIR "\\Quarvel8.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE));
        SetApplicationModule(GetResourceModule());
    }
    // Each test loads the component afresh; interface 12 is cast to the help service, and any
    // failed step stops the test before its body runs.
    void SetUp() override {
        ASSERT_NE(host_.ChargeComposant(QUARVEL_PROGRAM_DIR "\\ZRMSG.DLL"), nullptr);
        ASSERT_EQ(host_.EnregistreCommandes("ZRMSG.DLL"), 1);
        help_ = static_cast<IServiceAide*>(host_.DonneInterface(12));
        ASSERT_NE(help_, nullptr);
    }
    void TearDown() override {
        host_.LibereComposants();
    }
    // store_ is bound from settings_, which works only because members are initialised in
    // declaration order and settings_ comes first.
    ScopedSettings settings_;
    CMemorySettingsStore& store_ = settings_.Store();
    CApplicationHote host_;
    IServiceAide* help_ = nullptr;
};

TEST_F(MsgService, HelpRequestsOpenTheHelpWindow) {
    struct Case {
        int (*call)(IServiceAide*);
        int answer;
        const char* shown;
    } cases[] = {
        {[](IServiceAide* s) { return s->AfficheSujet("Quarvel_Quarvel_OPTIONS_2"); }, 1,
         "Sujet : Quarvel_Quarvel_OPTIONS_2"},
        {[](IServiceAide* s) { return s->AffichePage(1, 0, 2); }, 1, "Aide 1, chapitre 0 : Recherche"},
        {[](IServiceAide* s) { return s->AffichePage(18, 0, 1); }, 1, "Aide 18, chapitre 0 : Index"},
        {[](IServiceAide* s) { return s->AfficheGuide(0); }, 1, "Guide de Quarvel, partie 0"},
        {[](IServiceAide* s) { return s->AfficheRaccourcis(1, 0, 10); }, 1,
         "Raccourcis clavier (aide 1, chapitre 0, page 10)"},
        {[](IServiceAide* s) { return s->AfficheSujet(""); }, 0, nullptr},  // Refused: the caller falls back.
    };
    // Every call reuses the same help window, so its text is read right after each call; the
    // refused call checks only the return value.
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(help_), c.answer);
        if (c.shown) {
            EXPECT_EQ(Shown("ZRMsgAide"), c.shown);
        }
    }
    // Released inside the test so that the window's absence can be checked; TearDown releases once
    // more.
    host_.LibereComposants();
    EXPECT_EQ(FindWindowA("ZRMsgAide", nullptr), nullptr) << "the windows go with the component";
}

TEST_F(MsgService, MessageBoxWithTheCallersCaption) {
    int answer = 0;
    // Plays the user from another thread, because AfficheMessage blocks this one in its modal
    // loop: it polls every 25 ms, at most 400 times, for the visible box and posts No to it.
    std::thread user([] {
        for (int i = 0; i < 400; ++i) {
            if (HWND box = FindWindowA("#32770", "Quarvel 8")) {
                if (IsWindowVisible(box)) {
                    PostMessageA(box, WM_COMMAND, IDNO, 0);
                    return;
                }
            }
            Sleep(25);
        }
    });
    answer = help_->AfficheMessage(nullptr, "Continuer ?", "Quarvel 8", MB_YESNO);
    user.join();
    EXPECT_EQ(answer, IDNO);
}

TEST_F(MsgService, TheAssistantFollowsTheFramesCommands) {
    CMainFrame frame;  // Finds the service through the application, as in the shell.
    ASSERT_TRUE(frame.CreeCadre(nullptr));
    // The frame reaches the service through the host's main window; it is unhooked at the end
    // because the frame dies with the test's scope.
    host_.m_pMainWnd = &frame;
    EXPECT_EQ(help_->Actif(), 0);
    SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_ASSISTANT, 0);
    EXPECT_EQ(help_->Actif(), 1) << "Vavazoze switches the assistant on";
    EXPECT_EQ(Shown("ZRMsgAssistant"), "Je suis l\xE0 pour vous aider.");
    SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_HIDE_ALL, 0);
    // rfind from position 0 can only match at the start, so this is a prefix test; the whole text
    // is printed on failure.
    EXPECT_EQ(Shown("ZRMsgAssistant").rfind("Commande 32057", 0), 0u) << Shown("ZRMsgAssistant");

    // A stand-alone popup holding only this item lets UpdateMenuItems be checked on its own: with
    // the assistant on, the item must be checked.
    HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING, IDM_ASSISTANT, "Vavazoze");
    frame.UpdateMenuItems(popup);
    EXPECT_TRUE(GetMenuState(popup, IDM_ASSISTANT, MF_BYCOMMAND) & MF_CHECKED);
    DestroyMenu(popup);

    SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_ASSISTANT, 0);
    EXPECT_EQ(help_->Actif(), 0);
    EXPECT_EQ(Shown("ZRMsgAssistant"), "<hidden>");
    host_.m_pMainWnd = nullptr;
}

}  // namespace
