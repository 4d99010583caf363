// Numbers of the shell's resources: string table texts, menus, dialogs, bitmaps.
#pragma once

// String table.
#define IDS_OLE_INIT_ERROR 2207
#define IDS_APP_TITLE 2453
#define IDS_GPW_CONFIRM_ERROR 2724
#define IDS_DLL_INIT_ERROR 2789
#define IDS_VM_INIT_ERROR 6577
#define IDS_PICTURE_SIZE_TIP 7466
#define IDS_PICTURE_BYTES 9572
#define IDS_PICTURE_KB 9571
#define IDS_SCRIPT_ERROR 28395
#define IDS_SCRIPT_LINE_ERROR 28396
#define IDS_LANGUAGE_CODE 7195
#define IDS_FOLDER_NAMES 9043
