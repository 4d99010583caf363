// Resource numbers of ZRMSG.DLL.
#pragma once

// The menu that takes the place of "ZRMsg" in the shell's tools menu.
#define IDR_MENU_MESSAGES 100
// Shows the help window as it was left.
#define IDM_MESSAGES_HELP_WINDOW 34290
// Switches the assistant on or off (the shell's own command).
#define IDM_MESSAGES_ASSISTANT 32885
