// User-visible texts by number from the resource set in use, with numbered inserts ("%1", "%1!d!").
#pragma once

#include <stdarg.h>

#include "XString.h"

// The process-wide module of texts, menus and bitmaps; null clears it.
void SetResourceModule(XModule module);
XModule GetResourceModule();
// The program's own texts, the fallback of every load (the executable itself on Windows).
void SetApplicationModule(XModule module);
XModule GetApplicationModule();
// True when the resource module is a translated resource library rather than the program's own texts.
bool UsesResourceLibrary();

// Loads text `number` from the resource module, else from the program's own texts; 1 on success.
int TexteRessource(unsigned int number, CXString& out);

#ifdef _WIN32
// Loads text `number` and expands its inserts with the system's message formatter. Returns the length of the
// result, 0 (and an empty result) when the text is missing or the expansion fails.
int LoadFormattedText(unsigned int number, CXString& out, ...);
int LoadFormattedTextV(unsigned int number, CXString& out, va_list* args);
// The same with the inserts given as an array of 32-bit values (texts as their addresses), in insert order.
int LoadFormattedTextArray(unsigned int number, CXString& out, const DWORD_PTR* args);
#endif
