// The window base: each window handle maps to its object, and messages go to small overridable handlers.
#pragma once

#include <windows.h>

#include "CmdTarget.h"

class CWnd : public CCmdTarget {
  public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    // The object of a window made by this layer, or null.
    static CWnd* FromHandle(HWND window);
    // The framework's plain window class (double clicks, arrow cursor, button-face background).
    static const char* DefaultClass();

    bool CreateEx(DWORD exStyle,
                  const char* className,
                  const char* title,
                  DWORD style,
                  const RECT& rect,
                  HWND parent,
                  HMENU menuOrId);
    virtual bool DestroyWindow();
    // Takes over a window made elsewhere (a common control): its messages pass through WindowProc first.
    bool SubclassWindow(HWND window);
    HWND Detach();

    bool IsVisible() const { return m_hWnd && IsWindowVisible(m_hWnd); }
    void Show(bool visible) { ShowWindow(m_hWnd, visible ? SW_SHOW : SW_HIDE); }
    RECT WindowRect() const;
    RECT ClientRect() const;

    // Handles one message; the default goes to Default.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The processing the window would have without this object.
    virtual LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void PreCreate(CREATESTRUCTA&) {}
    // Once the window exists and is attached (its creation messages went to the class procedure).
    virtual void OnCreated() {}
    // After the window is gone; objects that own themselves delete themselves here.
    virtual void PostNcDestroy() {}

  protected:
    static LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Attach(HWND window);

    WNDPROC m_previousProc = nullptr;  // Of a subclassed window.
};
