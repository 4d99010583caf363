// Command targets: numbered commands, their state updates and control notifications travel along a chain of
// targets.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <utility>

// What a command message asks: run the command, tell its state, or answer a control's notification.
// A notification travels with id 0, which no command has, so that a target knowing only commands (one that takes
// every code other than an update for a command) never mistakes it for one; the control's id is in the state's
// m_nID and the notification itself in m_pNotify.
enum CommandCode { CN_COMMAND = 0, CN_UPDATE_COMMAND_UI = -1, CN_NOTIFY = -2 };

// The state of one command as a menu item or a toolbar button shows it; for CN_NOTIFY, the notification and the
// answer of the target that handled it.
class CCmdUI {
  public:
    UINT m_nID = 0;
    HMENU m_hMenu = nullptr;  // The menu holding the item, or null.
    UINT m_nIndex = 0;
    HWND m_hToolBar = nullptr;  // The toolbar holding the button, or null.
    bool m_bEnabled = true;
    int m_nCheck = 0;
    bool m_bHandled = false;  // Some target answered for the command's state, or for the notification.
    NMHDR* m_pNotify = nullptr;
    LRESULT m_lResult = 0;

    // A radio mark: the item shows a dot, the button is pressed.
    bool m_bRadio = false;
    bool m_bRadioSet = false;
    // A new text for the item or the button (menu text with its "&" marks), when m_bTextSet.
    char m_szText[256] = "";
    bool m_bTextSet = false;

    void Enable(bool on = true);
    void SetCheck(int check = 1);
    void SetRadio(bool on = true);
    // Longer texts are cut to what the item can hold.
    void SetText(const char* text);
    // Shows the state on the item or button.
    void Apply() const;
};

class CCmdTarget {
  public:
    virtual ~CCmdTarget() = default;

    // Runs or updates command id, or answers a notification (CN_NOTIFY), when this target, or those it routes to,
    // handles it; true when handled.
    virtual bool OnCmdMsg(UINT id, int code, CCmdUI* state);

    // A control's notification: the handler gets the header and the answer to give; false lets the notification
    // go on along the route.
    using NotifyHandler = std::function<bool(NMHDR* header, LRESULT* result)>;

    // Handlers of this target.
    void OnCommand(UINT id, std::function<void()> handler) { m_commands[id] = handler; }
    void OnUpdate(UINT id, std::function<void(CCmdUI&)> handler) { m_updates[id] = handler; }
    void OnNotifyCode(UINT controlId, UINT code, NotifyHandler handler) {
        m_notifies[{controlId, code}] = std::move(handler);
    }
    void RemoveCommand(UINT id) {
        m_commands.erase(id);
        m_updates.erase(id);
    }
    void RemoveNotify(UINT controlId, UINT code) { m_notifies.erase({controlId, code}); }

  protected:
    // Only this target's own handlers.
    bool HandleOwn(UINT id, int code, CCmdUI* state);

  private:
    std::map<UINT, std::function<void()>> m_commands;
    std::map<UINT, std::function<void(CCmdUI&)>> m_updates;
    std::map<std::pair<UINT, UINT>, NotifyHandler> m_notifies;
};
