// The pop-up windows the shell makes for components (host factory, type 2): a frame that hosts a content object
// of the component, passes it its size, mouse, paint and notifications, and ends its modal run when it loses the
// activation. The component sees it through IFenetrePop only; it is deleted with its last reference.
#pragma once

#include <windows.h>

#include <string>

#include "ComponentInterface.h"
#include "Frame.h"

class CWndPop : public CFrameWnd, public IFenetrePop {
  public:
    // The frame's floating-status synchronisation.
    static constexpr UINT WM_FLOATSTATUS_CADRE = 0x036D;
    static constexpr UINT WM_IDLEUPDATE_CADRE = 0x0363;
    static constexpr int kBande = 9;

    CWndPop();

    int AjouteReference() override;
    int Libere() override;
    int SetContent(IContenuPop* content) override;
    int CreatePopup(const char* title, DWORD style, const RECT* rect, HWND parent, UINT id, HBRUSH brush) override;
    void* Fenetre() override { return static_cast<CWnd*>(this); }

    // Runs until the window closes or its run is ended: 1 for a choice, 0 when it lost the activation.
    int RunModal();
    void EndModal(int result);
    bool EnModal() const { return m_modal; }
    void DefinitFermetureAuto(bool on) { m_autoClose = on; }
    void DefinitBande(bool on);
    bool Bande() const { return m_band; }
    int References() const { return m_references; }
    // The content's area in client coordinates.
    RECT ZoneContenu() const;
    // The class name a brush gets (one window class per brush).
    static std::string NomClasse(HBRUSH brush);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override {}

  private:
    ~CWndPop() override;
    HWND Owner() const;
    // Calls into the content while holding a reference; false when the window went meanwhile.
    template <class Work>
    bool Tenant(Work&& work);

    int m_references = 1;
    IContenuPop* m_content = nullptr;
    DWORD m_style = 0;
    bool m_autoClose = true;
    bool m_band = false;
    bool m_modal = false;
    int m_result = 0;
    HWND m_owner = nullptr;
};
