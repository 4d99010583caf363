// The texts of an error report: the message for the user, the report that is copied, the .err file's details and
// actions, and the clipboard they go to.
#pragma once

#include <windows.h>

#include "FichierErr.h"
#include "XError.h"
#include "XString.h"

// The line that separates the parts of a copied report: 46 asterisks, CR LF CR LF.
extern const char kSeparateurRapport[];

// What happened, for the user: the place in the script, the function called, the message, the system's message;
// each piece ends with CR LF.
CXString BuildUserMessage(const CXError& error);
// The technical part of a report: CR LF CR LF, the separator, "Informations techniques", CR LF CR LF, the dump.
CXString TechnicalReport(const CXError& error);
// The report of the dialog: `message` followed by the technical part.
CXString BuildReport(const char* message, const CXError& error);
// The report of the scripted error window: the separator, `message`, then the technical part.
CXString BuildWindowReport(const char* message, const CXError& error);

// The .err file of the error's module in `folder`; with `fallbackFolder`, that folder is tried when the first
// file does not exist. Empty when the module has no name.
CXString FichierErrErreur(const CXError& error, const char* folder, const char* fallbackFolder);
// Reads the error's section of the .err file `path`. Returns 1 when the section exists.
int LitFichierErr(const char* path, unsigned identifier, XErrSection& out);
// The MSG lines, each followed by CR LF.
CXString LignesDetail(const XErrSection& section);
// The text of an action entry as the list shows it.
CXString TexteAction(const XErrAction& action);

// Puts `text` on the clipboard as plain text (one movable block, after emptying it). 1 on success.
int CopiePressePapiers(HWND owner, const char* text);
