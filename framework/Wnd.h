// The window base: each window handle maps to its object, and messages go to small overridable handlers.
// A window of a class of this layer meets its object at its first message, so that the object handles its own
// creation; a window of another class (a common control) is taken over by subclassing once it exists.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>

#include "CmdTarget.h"

class CWnd : public CCmdTarget {
  public:
    // Told of an exception a handler let out: its text and the message being handled (0: outside any message).
    using ExceptionReporter = std::function<void(const char* what, UINT message)>;

    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    // The object of a window made by this layer, or null.
    static CWnd* FromHandle(HWND window);
    // The framework's plain window class (double clicks, arrow cursor, button-face background).
    static const char* DefaultClass();
    // Registers a class of this layer: its windows made by CreateEx get their objects before their first message.
    // unbound serves a window of the class that has no object (DefWindowProcA when null). True when the class
    // exists, registered now or before.
    static bool RegisterClassFor(const char* name,
                                 UINT style,
                                 HBRUSH background,
                                 HCURSOR cursor,
                                 WNDPROC unbound = nullptr);

    // Replaces, for the whole program, what is told of exceptions caught at the layer's edge; returns the one
    // before. Empty: each is written to the debugger's output.
    static ExceptionReporter SetExceptionReporter(ExceptionReporter reporter);
    static void ReportException(const char* what, UINT message);
    // Runs work; an exception it lets out is reported and goes no further. False when one was caught.
    template <class Work>
    static bool Guarded(UINT message, Work&& work);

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

    // Handles one message: the creation messages go to OnNcCreate and OnCreate, everything to Default.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The processing the window would have without this object.
    virtual LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void PreCreate(CREATESTRUCTA&) {}
    // WM_NCCREATE, before the window has its text and frame; false makes the creation fail.
    virtual bool OnNcCreate(CREATESTRUCTA&) { return true; }
    // WM_CREATE, once the window has its size; false makes the creation fail.
    virtual bool OnCreate(CREATESTRUCTA&) { return true; }
    // Once the window exists and is attached (after CreateWindowEx returned).
    virtual void OnCreated() {}
    // A message the parent received about this window (WM_NOTIFY, WM_COMMAND, WM_DRAWITEM, WM_MEASUREITEM,
    // WM_COMPAREITEM, WM_DELETEITEM, WM_CTLCOLOR..., WM_HSCROLL, WM_VSCROLL), offered here before the parent
    // handles it. True when this object answered it, with *result.
    virtual bool OnReflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
        (void)message;
        (void)wParam;
        (void)lParam;
        (void)result;
        return false;
    }
    // After the window is gone; objects that own themselves delete themselves here. Not called when the creation
    // failed: the creator still owns the object then.
    virtual void PostNcDestroy() {}

  protected:
    static LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Attach(HWND window);
    // Around a call that creates one window of className: the window binds to this object at its first message
    // when the class is of this layer, or is subclassed afterwards. EndCreate returns whether the window exists.
    void* BeginCreate(HINSTANCE instance, const char* className);
    bool EndCreate(HWND window, void* before);

    WNDPROC m_previousProc = nullptr;  // Of a subclassed window.

  private:
    // Binds the object waiting on this thread to a window receiving its first message; null when none waits.
    static CWnd* BindCreating(HWND window, UINT message);
    // The parent's offer of a message to the child's object; true when the child answered.
    bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // The answer to a message whose handler failed.
    static LRESULT AnswerAfterFailure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    bool m_creating = false;
};

template <class Work>
bool CWnd::Guarded(UINT message, Work&& work) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        ReportException(error.what(), message);
    } catch (...) {
        ReportException("exception of unknown type", message);
    }
    return false;
}
