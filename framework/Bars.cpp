/*
 * Builds the toolbar and status bar from the common controls as child windows of a frame, plus a
 * popup frame that hosts a floating bar. Each Create subclasses the new window and registers the
 * bar through AddControlBar; the frame then sizes bars with CalcFixedLayout and refreshes toolbar
 * buttons through OnUpdateCmdUI, which asks the frame for each command's state. The popup passes
 * its bar's commands and close requests back to the owning frame.
 */
#include "Bars.h"

#include <commctrl.h>

#include "Frame.h"

namespace {

void InitCommonBars() {
    // The flag takes the result, so a failed initialisation is tried again by the next Create.
    static bool done = false;
    if (!done) {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
        done = InitCommonControlsEx(&controls) != FALSE;
    }
}

}  // namespace

SIZE CControlBar::CalcFixedLayout(bool) {
    RECT rect = WindowRect();
    SIZE size = {rect.right - rect.left, rect.bottom - rect.top};
    return size;
}

bool CToolBar::Create(CFrameWnd* parent,
                      UINT id,
                      const std::vector<UINT>& commands,
                      const std::vector<std::string>& texts) {
    InitCommonBars();
    HWND window = CreateWindowExA(
        0, TOOLBARCLASSNAMEA, "",
        WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | CCS_NORESIZE | CCS_NODIVIDER | CCS_NOPARENTALIGN, 0, 0,
        100, 26, parent->m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleA(nullptr),
        nullptr);
    if (!window || !SubclassWindow(window))
        return false;
    m_nID = id;
    m_commands = commands;
    SendMessageA(window, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // A zero bitmap size makes buttons text only; a command of 0 becomes a separator with no text.
    SendMessageA(window, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
    for (size_t i = 0; i < commands.size(); ++i) {
        TBBUTTON button = {};
        button.iBitmap = I_IMAGENONE;
        button.idCommand = static_cast<int>(commands[i]);
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = commands[i] ? BTNS_BUTTON | BTNS_AUTOSIZE : BTNS_SEP;
        if (i < texts.size() && commands[i]) {
            // TB_ADDSTRING reads a list ended by two nulls, so one is appended before the
            // terminator c_str adds; the returned index ties the string to the button.
            std::string text = texts[i] + '\0';
            button.iString = SendMessageA(window, TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>(text.c_str()));
        } else {
            button.iString = -1;
        }
        SendMessageA(window, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
    }
    SendMessageA(window, TB_AUTOSIZE, 0, 0);
    parent->AddControlBar(this);
    return true;
}

SIZE CToolBar::CalcFixedLayout(bool horizontal) {
    // The buttons side by side, or one above the other in a vertical dock bar.
    int count = static_cast<int>(SendMessageA(m_hWnd, TB_BUTTONCOUNT, 0, 0));
    SIZE total = {0, 0};
    for (int i = 0; i < count; ++i) {
        RECT item = {};
        SendMessageA(m_hWnd, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        LONG width = item.right - item.left, height = item.bottom - item.top;
        if (horizontal) {
            total.cx += width;
            total.cy = height > total.cy ? height : total.cy;
        } else {
            total.cy += height;
            total.cx = width > total.cx ? width : total.cx;
        }
    }
    if (total.cx == 0 || total.cy == 0)
        total = {24, 24};
    RECT rows = {};
    // One row across, or one row per button when vertical, so the control wraps its buttons into
    // the shape just computed.
    SendMessageA(m_hWnd, TB_SETROWS, MAKEWPARAM(horizontal ? 1 : (count > 0 ? count : 1), TRUE),
                 reinterpret_cast<LPARAM>(&rows));
    return total;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target) {
    for (UINT command : m_commands) {
        if (command == 0)
            continue;
        CCmdUI state = target->UpdateCommand(command);
        state.m_hToolBar = m_hWnd;
        state.Apply();
    }
}

bool CToolBar::IsButtonEnabled(UINT command) const {
    return SendMessageA(m_hWnd, TB_ISBUTTONENABLED, command, 0) != 0;
}

bool CStatusBar::Create(CFrameWnd* parent, const std::vector<int>& paneWidths) {
    InitCommonBars();
    HWND window = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE, 0,
                                  0, 100, 20, parent->m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(59393)),
                                  GetModuleHandleA(nullptr), nullptr);
    if (!window || !SubclassWindow(window))
        return false;
    m_nID = 59393;
    // No widths means one pane, which layout stretches across the whole bar.
    m_widths = paneWidths.empty() ? std::vector<int>{0} : paneWidths;
    parent->AddControlBar(this);
    parent->SetStatusBar(this);
    return true;
}

SIZE CStatusBar::CalcFixedLayout(bool) {
    // The first pane takes what the others leave of the frame's width.
    RECT parent = {};
    GetClientRect(GetParent(m_hWnd), &parent);
    // SB_SETPARTS takes right edges: later panes keep their widths counted from the right and the
    // first gets the rest, at least 0. Client width 600 with widths {0,100,80} gives 420, 520,
    // 600, and the last becomes -1 to reach the bar's end; a single pane keeps 600.
    std::vector<int> edges(m_widths.size());
    int right = parent.right;
    for (size_t i = m_widths.size(); i-- > 1;) {
        edges[i] = right;
        right -= m_widths[i];
    }
    edges[0] = right > 0 ? right : 0;
    if (m_widths.size() > 1)
        edges.back() = -1;
    SendMessageA(m_hWnd, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    HDC dc = GetDC(m_hWnd);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    ReleaseDC(m_hWnd, dc);
    // The bar spans the frame's width and is the font's height plus 8 pixels tall.
    SIZE size = {parent.right, metrics.tmHeight + 8};
    return size;
}

void CStatusBar::SetPaneText(int pane, const char* text) {
    SendMessageA(m_hWnd, SB_SETTEXTA, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(text ? text : ""));
}

std::string CStatusBar::GetPaneText(int pane) const {
    // The reply's high word holds drawing flags, so only the low word is the length; the buffer
    // has room for the terminator and is trimmed back.
    int length = LOWORD(SendMessageA(m_hWnd, SB_GETTEXTLENGTHA, static_cast<WPARAM>(pane), 0));
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(m_hWnd, SB_GETTEXTA, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(length));
    return text;
}

bool CMiniFrameWnd::Create(CFrameWnd* owner, CControlBar* bar, POINT screenPosition) {
    m_pOwner = owner;
    m_pBar = bar;
    // The bar's horizontal size becomes the client area, grown by AdjustWindowRectEx to include
    // the tool window's caption and borders.
    SIZE size = bar->CalcFixedLayout(true);
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    RECT rect = {0, 0, size.cx, size.cy};
    AdjustWindowRectEx(&rect, style, FALSE, WS_EX_TOOLWINDOW);
    RECT placed = {screenPosition.x, screenPosition.y, screenPosition.x + rect.right - rect.left,
                   screenPosition.y + rect.bottom - rect.top};
    if (!CreateEx(WS_EX_TOOLWINDOW, DefaultClass(), "", style, placed, owner->m_hWnd, nullptr))
        return false;
    // The bar moves into the popup and fills its client area.
    SetParent(bar->m_hWnd, m_hWnd);
    MoveWindow(bar->m_hWnd, 0, 0, size.cx, size.cy, TRUE);
    bar->Show(true);
    return true;
}

LRESULT CMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && m_pOwner) {
        // A floating toolbar's buttons still command the frame.
        return SendMessageA(m_pOwner->m_hWnd, message, wParam, lParam);
    }
    // Closing the popup hides the bar through the owner instead of destroying the window.
    if (message == WM_CLOSE && m_pBar && m_pOwner) {
        m_pOwner->ShowControlBar(m_pBar, false);
        return 0;
    }
    return Default(message, wParam, lParam);
}
