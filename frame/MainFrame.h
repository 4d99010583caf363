// The shell's main window: an MDI frame whose caption it composes itself, whose placement and choices it
// remembers in the settings section MAINFRAME, and which owns the bars around the MDI area.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "Frame.h"

class CMainFrame : public CMDIFrameWnd {
  public:
    CMainFrame();
    ~CMainFrame() override;

    // Reads the placement, creates the window (class "Quarvel 8", maximized when MAXIMIZED says so), its status
    // bar and its toolbars, and merges the placeholders of its menu.
    bool CreeCadre(HMENU menu);
    // Once the start-up has run to its end: the saved bar layout and the creation button.
    void ApresDemarrage();

    // The caption: title, "  " document text, " [ " bracket " ]", " - " suffix, " - [" maximized child "]".
    std::string Legende() const;
    void DefinitTexteDocument(const char* text);
    void DefinitTexteCrochets(const char* text);
    void DefinitSuffixe(const char* text);
    COLORREF GetMdiColour() const;
    int DefinitReponseAutoPlay(int answer);
    // The window handles of the toolbar children with this identifier, one per toolbar that has one.
    void HandlesEnfants(int id, std::vector<HWND>& handles) const;
    const std::vector<std::unique_ptr<CToolBar>>& BarresOutils() const { return m_toolbars; }
    long EvenementsSouris() const;
    bool Maximise() const { return m_maximized; }

    // The placement read from POS: clamped into the virtual screen, its size kept, and too small sizes grown.
    static RECT PlacementDepuis(const char* pos, const RECT& virtualScreen);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreCreate(CREATESTRUCTA& create) override;

  private:
    void RebuildCaption();
    void SavePlacement();
    void OnClose();
    HMENU ToolbarPopup();
    void UpdateToolbarsMenu(HMENU popup);
    bool StartupComplete() const;

    std::string m_documentText;
    std::string m_bracketText;
    std::string m_suffixText;
    COLORREF m_mdiColour = static_cast<COLORREF>(-1);
    int m_standard = 0;
    int m_autoPlayAnswer = 0;
    bool m_maximized = true;
    RECT m_placement = {10, 10, 630, 470};
    bool m_hideAll = false;
    UINT m_creationCommand = 33036;
    std::unique_ptr<CStatusBar> m_statusBar;
    std::vector<std::unique_ptr<CToolBar>> m_toolbars;
    HHOOK m_mouseHook = nullptr;
    UINT m_bbNotify = 0;
    UINT m_autoPlay = 0;
};
