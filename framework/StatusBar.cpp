/*
 * The common status control is wrapped as a frame bar, and the bar registers itself as the frame's
 * status bar. Each layout pass sets the panes' right edges from the frame's client width. Pane
 * texts go through the control's messages.
 */
#include "StatusBar.h"

#include <commctrl.h>

#include "FrameWnd.h"
#include "Gdi.h"

bool CStatusBar::Create(CFrameWnd* parent, const std::vector<int>& paneWidths) {
    InitCommonBars();
    HWND window = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE, 0,
                                  0, 100, 20, parent->m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(59393)),
                                  GetModuleHandleA(nullptr), nullptr);
    if (!window || !SubclassWindow(window))
        return false;
    m_nID = 59393;
    // With no widths given, the bar has a single stretching pane.
    m_widths = paneWidths.empty() ? std::vector<int>{0} : paneWidths;
    parent->AddControlBar(this);
    parent->SetStatusBar(this);
    return true;
}

SIZE CStatusBar::CalcFixedLayout(bool) {
    // The first pane takes what the others leave of the frame's width.
    RECT parent = {};
    GetClientRect(GetParent(m_hWnd), &parent);
    std::vector<int> edges(m_widths.size());
    int right = parent.right;
    // Pane edges are computed from the last pane down to pane 1: each gets the running right edge,
    // then its own width is taken off. For example, width 500 and widths {0,100,50} give edges
    // 350, 450, 500; the last edge then becomes -1, so the pane reaches the bar's end.
    for (size_t i = m_widths.size(); i-- > 1;) {
        edges[i] = right;
        right -= m_widths[i];
    }
    // Panes wider than the frame would push the first edge below zero, so it is clamped.
    edges[0] = right > 0 ? right : 0;
    if (m_widths.size() > 1)
        edges.back() = -1;
    SendMessageA(m_hWnd, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    TEXTMETRICA metrics = {};
    GetTextMetricsA(CHeldDC(m_hWnd), &metrics);
    // The bar's width is the frame's width, and its height is the text height plus 8.
    SIZE size = {parent.right, metrics.tmHeight + 8};
    return size;
}

void CStatusBar::SetPaneText(int pane, const char* text) {
    SendMessageA(m_hWnd, SB_SETTEXTA, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(text ? text : ""));
}

std::string CStatusBar::GetPaneText(int pane) const {
    // LOWORD holds the length; the high word carries the text's drawing type.
    int length = LOWORD(SendMessageA(m_hWnd, SB_GETTEXTLENGTHA, static_cast<WPARAM>(pane), 0));
    // One extra character holds the terminator, and it is cut off afterwards.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(m_hWnd, SB_GETTEXTA, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(length));
    return text;
}
