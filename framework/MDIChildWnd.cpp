/*
 * An MDI child frame is created through the MDI client's WM_MDICREATE, and this object is bound to
 * the new window by BeginCreate and EndCreate. Commands go to its document first, then the
 * document's template, then the child's own handlers. When it becomes active, it asks its parent
 * frame to show the template's shared menu, or the frame's default menu. When its window is gone,
 * it leaves its document's frame list, lets the template close a document left with no frames,
 * puts back the default menu once no child remains, and deletes itself.
 */
#include "MDIChildWnd.h"

#include <algorithm>

#include "Doc.h"
#include "MDIFrameWnd.h"

namespace {

const char kChildClass[] = "QuarvelFrameworkChild";

// The class of the children: a window without its object still behaves as an MDI child.
const char* ChildClass() {
    // A failed registration leaves the flag false, so the next call tries again; DefMDIChildProcA
    // serves any window of this class that has no object.
    static bool registered = false;
    if (!registered)
        registered = CWnd::RegisterClassFor(kChildClass, CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                                            LoadCursor(nullptr, IDC_ARROW), DefMDIChildProcA);
    return kChildClass;
}

}  // namespace

bool CMDIChildWnd::Create(CMDIFrameWnd* parent, const char* title) {
    m_pParent = parent;
    MDICREATESTRUCTA create = {};
    create.szClass = ChildClass();
    create.szTitle = title ? title : "";
    create.hOwner = GetModuleHandleA(nullptr);
    create.x = create.y = create.cx = create.cy = CW_USEDEFAULT;
    // This must come before WM_MDICREATE so that the window's first message binds this object; the
    // slot's former value is handed back to EndCreate.
    void* before = BeginCreate(static_cast<HINSTANCE>(create.hOwner), create.szClass);
    HWND window =
        reinterpret_cast<HWND>(SendMessageA(parent->MDIClient(), WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
    // If creation fails, OnCreated never runs and the method answers false.
    if (!EndCreate(window, before))
        return false;
    OnCreated();
    return true;
}

bool CMDIChildWnd::DestroyWindow() {
    if (!m_hWnd)
        return false;
    HWND client = GetParent(m_hWnd);
    // A window with no parent is not held by an MDI client, so it is destroyed directly.
    if (!client)
        return CWnd::DestroyWindow();
    // The client destroys the child and updates its own list; the answer is true whenever the
    // message is sent.
    SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
    return true;
}

void CMDIChildWnd::Activate() {
    if (m_pParent && m_hWnd)
        SendMessageA(m_pParent->MDIClient(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

bool CMDIChildWnd::OnCmdMsg(UINT id, int code, CCmdUI* state) {
    if (m_pDocument) {
        if (m_pDocument->OnCmdMsg(id, code, state))
            return true;
        if (CDocTemplate* docTemplate = m_pDocument->GetDocTemplate())
            if (docTemplate->OnCmdMsg(id, code, state))
                return true;
    }
    return HandleOwn(id, code, state);
}

LRESULT CMDIChildWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // lParam of WM_MDIACTIVATE is the window being activated, so the menu changes only when this
    // child gains activation.
    if (message == WM_MDIACTIVATE && reinterpret_cast<HWND>(lParam) == m_hWnd && m_pParent) {
        CDocTemplate* docTemplate = m_pDocument ? m_pDocument->GetDocTemplate() : nullptr;
        m_pParent->SetActiveMenu(docTemplate && docTemplate->SharedMenu() ? docTemplate->SharedMenu()
                                                                          : m_pParent->DefaultMenu());
    }
    // Only these messages get CFrameWnd's handling; all others go straight to CWnd.
    if (message == WM_COMMAND || message == WM_NOTIFY || message == WM_INITMENUPOPUP || message == WM_SIZE)
        return CFrameWnd::WindowProc(message, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CMDIChildWnd::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    // Without a previous procedure, the default must be DefMDIChildProcA, which MDI children need
    // for activation, maximizing and system commands.
    if (m_previousProc)
        return CallWindowProcA(m_previousProc, m_hWnd, message, wParam, lParam);
    return DefMDIChildProcA(m_hWnd, message, wParam, lParam);
}

void CMDIChildWnd::PostNcDestroy() {
    CMDIFrameWnd* parent = m_pParent;
    if (m_pDocument) {
        std::vector<CMDIChildWnd*>& frames = m_pDocument->Frames();
        // Erase-remove drops every entry for this child from the document's frames.
        frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
        if (frames.empty() && m_pDocument->GetDocTemplate())
            m_pDocument->GetDocTemplate()->CloseDocument(m_pDocument);
    }
    // The object was detached before PostNcDestroy, so Children() no longer counts it; the check
    // on m_hWnd skips a frame that is itself already gone.
    if (parent && parent->m_hWnd && parent->Children().empty())
        parent->SetActiveMenu(parent->DefaultMenu());
    // The window owns this object, so nothing may use it after this.
    delete this;
}
