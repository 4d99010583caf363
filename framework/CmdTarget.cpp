/*
 * Holds a command's state for menu items and toolbar buttons, and runs a target's own handlers.
 * Each setter on CCmdUI also marks the state as handled, which is how the route learns that a
 * target answered. Apply then writes the collected state to the item at m_nIndex of m_hMenu and to
 * the button m_nID of m_hToolBar.
 */
#include "CmdTarget.h"

#include <commctrl.h>

void CCmdUI::Enable(bool on) {
    m_bEnabled = on;
    m_bHandled = true;
}

void CCmdUI::SetCheck(int check) {
    m_nCheck = check;
    m_bHandled = true;
}

void CCmdUI::SetRadio(bool on) {
    m_bRadio = on;
    m_bRadioSet = true;
    m_bHandled = true;
}

void CCmdUI::SetText(const char* text) {
    // A null text becomes empty; lstrcpynA keeps at most 255 characters and always ends the
    // buffer.
    lstrcpynA(m_szText, text ? text : "", sizeof m_szText);
    m_bTextSet = true;
    m_bHandled = true;
}

void CCmdUI::Apply() const {
    if (m_hMenu) {
        EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (m_bEnabled ? MF_ENABLED : MF_GRAYED));
        MENUITEMINFOA item = {};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_SUBMENU;
        // Also fetches the item's type and submenu, which both the radio branch and the text step
        // need; when the call fails, both are skipped.
        const bool known = GetMenuItemInfoA(m_hMenu, m_nIndex, TRUE, &item) != FALSE;
        if (m_bRadioSet && known) {
            // A dot in place of the tick, for as long as the radio mark is asked for.
            item.fMask = MIIM_FTYPE | MIIM_STATE;
            item.fType = m_bRadio ? (item.fType | MFT_RADIOCHECK) : (item.fType & ~static_cast<UINT>(MFT_RADIOCHECK));
            item.fState = (m_bEnabled ? MFS_ENABLED : MFS_GRAYED) | (m_bRadio ? MFS_CHECKED : MFS_UNCHECKED);
            SetMenuItemInfoA(m_hMenu, m_nIndex, TRUE, &item);
        } else {
            CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (m_nCheck ? MF_CHECKED : MF_UNCHECKED));
        }
        // Only plain string items take new text, and the current text is read first so that an
        // unchanged text is not written again.
        if (m_bTextSet && known && !item.hSubMenu && !(item.fType & (MFT_OWNERDRAW | MFT_SEPARATOR | MFT_BITMAP))) {
            char shown[256] = "";
            GetMenuStringA(m_hMenu, m_nIndex, shown, sizeof shown, MF_BYPOSITION);
            if (lstrcmpA(shown, m_szText) != 0) {
                MENUITEMINFOA text = {};
                text.cbSize = sizeof text;
                text.fMask = MIIM_STRING;
                text.dwTypeData = const_cast<char*>(m_szText);
                SetMenuItemInfoA(m_hMenu, m_nIndex, TRUE, &text);
            }
        }
    }
    if (m_hToolBar) {
        SendMessageA(m_hToolBar, TB_ENABLEBUTTON, m_nID, MAKELPARAM(m_bEnabled ? TRUE : FALSE, 0));
        SendMessageA(m_hToolBar, TB_CHECKBUTTON, m_nID, MAKELPARAM(m_nCheck ? TRUE : FALSE, 0));
    }
}

bool CCmdTarget::HandleOwn(UINT id, int code, CCmdUI* state) {
    if (code == CN_NOTIFY) {
        if (!state || !state->m_pNotify)
            return false;
        // Notification handlers are keyed by the control's id and the notification code; a missing
        // handler, or one that returns false, leaves the notification for the next target.
        auto handler = m_notifies.find({state->m_nID, state->m_pNotify->code});
        LRESULT result = 0;
        if (handler == m_notifies.end() || !handler->second(state->m_pNotify, &result))
            return false;
        state->m_lResult = result;
        state->m_bHandled = true;
        return true;
    }
    if (code == CN_UPDATE_COMMAND_UI) {
        // An update handler wins over the plain enabling below; without a state object neither
        // applies, and the update goes unanswered.
        auto update = m_updates.find(id);
        if (update != m_updates.end() && state) {
            update->second(*state);
            state->m_bHandled = true;
            return true;
        }
        // A command with a handler is enabled unless someone says otherwise.
        if (m_commands.count(id) && state) {
            state->Enable(true);
            return true;
        }
        return false;
    }
    if (code != CN_COMMAND)
        return false;
    auto command = m_commands.find(id);
    if (command == m_commands.end())
        return false;
    command->second();
    return true;
}

bool CCmdTarget::OnCmdMsg(UINT id, int code, CCmdUI* state) {
    return HandleOwn(id, code, state);
}
