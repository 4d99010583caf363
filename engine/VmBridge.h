// The only way from the shell to the script engine: load it, run K-Langage texts, call its built-ins, read and
// write the elements of its windows. Results: 0 success, 1 entry point missing, 2 library not loadable, 9 engine
// not open, 12 snippet empty or too long, any other code the engine's own.
#pragma once

#include <windows.h>

#include "VmInterface.h"

enum { VM_OK = 0, VM_MISSING_ENTRY = 1, VM_NOT_LOADABLE = 2, VM_NOT_OPEN = 9, VM_SNIPPET_TOO_LONG = 12 };

int VmLoad(const char* libraryPath, int startMode, int internationalFlag);
int VmUnload();
bool VmIsLoaded();
HMODULE VmLibrary();
// The process-wide records, as the engine sees them.
VmContext* VmContextRecord();

int VmOpenLibrary(const char* path);
int VmOpenLibraryNum(const char* path, int* number);
void VmCloseLibraryNum(int number);
int VmInitProject(const char* name);
int VmSetCallback(VmCallback callback, void* cell);
int VmSetParent(HWND window);
int VmExecute(const char* text);
int VmExecuteF(const char* format, ...);
int VmPush(const void* value, int type);
int VmCall(int family, int number, int variant, int count);
int VmReadProp(const char* name, int property);
int VmReadPropAt(const char* name, int index, int property);
int VmWriteProp(const char* name, int property);
int VmWritePropAt(const char* name, int index, int property);
int VmGetFactory(void** cell);
int VmRecover();
int VmResultType();
int VmResultInt();
const char* VmResultText();

// Values of elements.
void VmSetText(const char* name, const char* text);
void VmSetTextAt(const char* name, int index, const char* text);
void VmSetInt(const char* name, int value);
void VmSetIntAt(const char* name, int index, int value);
void VmSetChecks(const char* name, const int* values, int count);
int VmGetInt(const char* name);
int VmGetIntAt(const char* name, int index);
int VmGetChecks(const char* name, int* values, int count);
const char* VmGetText(const char* name);
const char* VmGetTextAt(const char* name, int index);
void VmGetTextBuf(const char* name, char* buffer, int size);
void VmGray(const char* name);
void VmGrayAt(const char* name, int index);
void VmEnable(const char* name);
void VmDisplayOnly(const char* name);
void VmShow(const char* name);
void VmHide(const char* name);

// Built-ins of the engine.
int VmOpenWindow(const char* window, HWND parent);
int VmCloseWindow();
int VmCloseWindow(const char* window);
int VmListAdd(const char* list, const char* rowText);
int VmListSelected(const char* list);
int VmListSelectedNth(const char* list, int n);
int VmListDelete(const char* list, int row);
int VmListDeleteAll(const char* list);
int VmListSelect(const char* list, int row);
int VmListCount(const char* list);
int VmListFind(const char* list, const char* value);
int VmListFind(const char* list, int value);
int VmListInsert(const char* list, const char* rowText, int row);
int VmTableAdd(const char* table, const char* rowText);
int VmTableCount(const char* table);
int VmTableSelect(const char* table, int row);
int VmTreeAdd(const char* tree, const char* path, const char* image, const char* imageOpen, const char* id, int flags);
int VmTreeDelete(const char* tree, const char* path);
int VmTreeDeleteAll(const char* tree);
int VmTreeExpand(const char* tree, const char* path);
const char* VmTreeSelected(const char* tree);
int VmTreeSelect(const char* tree, const char* path);
const char* VmTreeGetId(const char* tree, const char* path);
int VmHourglass(bool on);
HWND VmHandle(const char* window);
HWND VmHandle();
bool VmIsOpen(const char* window);
int VmRunProcess(const char* element, int process);
int VmGetLanguage();
int VmSetLanguage(int code);
// Stored value of the selected row, or of the list itself when nothing is selected ("" when not a text).
const char* VmListSelectedValue(const char* list);

// K-Langage snippets.
int VmSetVarHex(const char* name, unsigned value);
int VmSetVarText(const char* name, const char* text);
// A variable's number (also when the engine holds it as a text); fallback when it cannot be read.
int VmGetVarInt(const char* name, int fallback);
int VmSetPlane(int plane);
int VmGetPlane();
int VmResumeInput(const char* control);
int VmSetPropInt(const char* element, const char* property, int value);
int VmSetElemProp(const char* element, int index, const char* property, const char* text);
const char* VmGetPropText(const char* element, const char* property);
int VmGetPropInt(const char* element, const char* property);
int VmOpenChild(const char* window, HWND parent);
int VmHelpFile(const char* fileName);

// List rows: display text and stored value framed by ESC "K".
int VmListAddResText(const char* list, unsigned textNumber, int value);
int VmListAddText(const char* list, const char* text, int value);
int VmListAddImage(const char* list, const char* text, const char* image, const char* value);
