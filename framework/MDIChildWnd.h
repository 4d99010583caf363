// A document's window inside the MDI frame: its document (then the document's template) comes first on its route.
#pragma once

#include <windows.h>

#include "FrameWnd.h"

class CDocument;
class CMDIFrameWnd;

class CMDIChildWnd : public CFrameWnd {
  public:
    explicit CMDIChildWnd(CDocument* document = nullptr) : m_pDocument(document) {}
    // A child of the MDI frame; the object deletes itself when its window is destroyed.
    bool Create(CMDIFrameWnd* parent, const char* title);
    void Activate();
    CDocument* GetDocument() const { return m_pDocument; }
    CMDIFrameWnd* Parent() const { return m_pParent; }
    // Through the MDI client, as the system's own close does, so that the client sees every child go.
    bool DestroyWindow() override;

    // The document first, then the child's own handlers.
    bool OnCmdMsg(UINT id, int code, CCmdUI* state) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

  private:
    CDocument* m_pDocument;
    CMDIFrameWnd* m_pParent = nullptr;
};
