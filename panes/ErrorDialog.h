// The built-in error report dialog (547): the message, the module's explanations and actions from its .err file,
// the debug text on demand, and the report copied to the clipboard.
#pragma once

#include <windows.h>

#include "XError.h"

// Shows `error` modally over `parent` with the dialog of `module`. `captionNumber`, when not 0, is the text that
// replaces the caption; `allowDebug` shows the Debug button. Returns 2 for Debug, otherwise 1 (also when the
// dialog cannot be created).
int ErrorDialog(HINSTANCE module, HWND parent, const CXError* error, unsigned captionNumber, bool allowDebug);

// How the dialog's help entries reach a help viewer: started on the first lookup of a dialog, ended when it
// closes. Without one, the system's HTML Help is used.
struct ErrorHelpViewer {
    int (*start)(void* context);
    // The keyword looked up in the help file; the index when it is not found. 1 when something was shown.
    int (*lookup)(void* context, HWND owner, const char* helpFile, const char* keyword);
    void (*end)(void* context);
    void* context;
};
void SetErrorHelpViewer(const ErrorHelpViewer* viewer);
