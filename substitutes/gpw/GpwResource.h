// Dialogs and controls of the user-rights library.
#pragma once

#define IDD_LOGIN 100
#define IDD_CHANGE_PASSWORD 101
#define IDD_SETTINGS 102
#define IDC_NAME 1001
#define IDC_PASSWORD 1002
#define IDC_NEW_PASSWORD 1003
#define IDC_CONFIRM 1004
#define IDC_USERS 1005
#define IDC_FILE 1006
