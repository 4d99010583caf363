/*
 * A flat common-controls toolbar is built with one text-only button per command and added to the
 * frame's bars. It reports its fixed size from the button rectangles, laid side by side or
 * stacked. At update time, it asks the frame's route for each command's state and applies it to
 * its button.
 */
#include "ToolBar.h"

#include <commctrl.h>

#include "FrameWnd.h"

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
    // The control needs the structure size before any button is added.
    SendMessageA(window, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // A zero bitmap size, together with I_IMAGENONE, gives buttons with text only.
    SendMessageA(window, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
    for (size_t i = 0; i < commands.size(); ++i) {
        TBBUTTON button = {};
        button.iBitmap = I_IMAGENONE;
        button.idCommand = static_cast<int>(commands[i]);
        button.fsState = TBSTATE_ENABLED;
        // A command of 0 becomes a separator with no text.
        button.fsStyle = commands[i] ? BTNS_BUTTON | BTNS_AUTOSIZE : BTNS_SEP;
        if (i < texts.size() && commands[i]) {
            // TB_ADDSTRING reads a list ended by two nulls; the appended '\0' gives the second
            // null, and the answer is the string's index.
            std::string text = texts[i] + '\0';
            button.iString = SendMessageA(window, TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>(text.c_str()));
        } else {
            // -1 gives a button with no text.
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
    // Horizontally, widths add up and the tallest height is kept; vertically, the reverse. For
    // example, buttons of 40x22 and 60x22 give 100x22 across, or 60x44 stacked.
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
    // An empty toolbar still takes 24x24.
    if (total.cx == 0 || total.cy == 0)
        total = {24, 24};
    RECT rows = {};
    // Asking for one row lays the buttons across; asking for one row per button stacks them.
    SendMessageA(m_hWnd, TB_SETROWS, MAKEWPARAM(horizontal ? 1 : (count > 0 ? count : 1), TRUE),
                 reinterpret_cast<LPARAM>(&rows));
    return total;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target) {
    for (UINT command : m_commands) {
        // Separators have no command to update.
        if (command == 0)
            continue;
        // The state is bound to this toolbar's window before it is applied.
        CCmdUI state = target->UpdateCommand(command);
        state.m_hToolBar = m_hWnd;
        state.Apply();
    }
}

bool CToolBar::IsButtonEnabled(UINT command) const {
    // TB_ISBUTTONENABLED looks a button up by its command id, not by its index.
    return SendMessageA(m_hWnd, TB_ISBUTTONENABLED, command, 0) != 0;
}
