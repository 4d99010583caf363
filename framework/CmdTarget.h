// Command targets: numbered commands and their state updates travel along a chain of targets.
#pragma once

#include <windows.h>

#include <functional>
#include <map>

// What a command message asks: run the command, or tell its state.
enum CommandCode { CN_COMMAND = 0, CN_UPDATE_COMMAND_UI = -1 };

// The state of one command as a menu item or a toolbar button shows it.
class CCmdUI {
  public:
    UINT m_nID = 0;
    HMENU m_hMenu = nullptr;  // The menu holding the item, or null.
    UINT m_nIndex = 0;
    HWND m_hToolBar = nullptr;  // The toolbar holding the button, or null.
    bool m_bEnabled = true;
    int m_nCheck = 0;
    bool m_bHandled = false;  // Some target answered for the command's state.

    void Enable(bool on = true);
    void SetCheck(int check = 1);
    // Shows the state on the item or button.
    void Apply() const;
};

class CCmdTarget {
  public:
    virtual ~CCmdTarget() = default;

    // Runs or updates command id when this target, or those it routes to, handles it; true when handled.
    virtual bool OnCmdMsg(UINT id, int code, CCmdUI* state);

    // Handlers of this target.
    void OnCommand(UINT id, std::function<void()> handler) { m_commands[id] = handler; }
    void OnUpdate(UINT id, std::function<void(CCmdUI&)> handler) { m_updates[id] = handler; }
    void RemoveCommand(UINT id) {
        m_commands.erase(id);
        m_updates.erase(id);
    }

  protected:
    // Only this target's own handlers.
    bool HandleOwn(UINT id, int code, CCmdUI* state);

  private:
    std::map<UINT, std::function<void()>> m_commands;
    std::map<UINT, std::function<void(CCmdUI&)>> m_updates;
};
