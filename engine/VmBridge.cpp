/*
 * Loads the script engine's library, resolves its exported entry points by name into a table, and
 * wraps each one in a function that passes a single process-wide context record. Every wrapper
 * returns VM_NOT_OPEN until VmLoad has fully succeeded. Values travel by pushing them with VmPush
 * and then calling a property read or write, or a numbered built-in, with the count of pushed
 * values. Results come back in the shared result record that VmResultInt, VmResultText and
 * VmResultType read. Higher helpers build K-Langage snippets with printf formatting, quote texts
 * with LitteralScript, and run them through VmExecute.
 */
#include "VmBridge.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "CleRegistre.h"
#include "LitteralScript.h"
#include "ResourceTexts.h"
#include "TextUtils.h"

// Indexed by VmEntry: VmLoad looks each name up at the position of its enum value, so this order
// must follow the enum.
const char* const kVmEntryNames[VM_ENTRY_COUNT] = {
    "nKLEInit",
    "nKLEOuvreZRL",
    "nKLEOuvreZRLNum",
    "KLEFermeZRLNum",
    "nKLEOuvreZRLRes",
    "KLEFermeZRLRes",
    "nKLEInitProjet",
    "nKLESetCallback",
    "nKLESetCompatible",
    "nKLESetParent",
    "nKLEExecute",
    "nKLEEvalue",
    "nKLECompile",
    "nKLEEmpile",
    "nKLEEmpileEx",
    "nKLEAppelle",
    "nKLELitPropElem",
    "nKLELitPropElemInd",
    "nKLELitPropElemInd2",
    "nKLEEcritPropElem",
    "nKLEEcritPropElemInd",
    "nKLEEcritPropElemInd2",
    "KLETerm",
    "KLEReprise",
    "nKLEGetXQContext",
    "nKLEGetVMData",
    "nKLEGetLibShop",
    "nKLESetXQContext",
};

namespace {

struct EntryTable {
    HMODULE library;  // Non-null: the engine is open.
    // Filled one by one during loading; the library is stored only after all required entries are
    // found.
    FARPROC entries[VM_ENTRY_COUNT];
};

EntryTable gTable;
// Handed to every engine call; VmLoad wires it to gResult and gWorkRecord before initialisation.
VmContext gContext;
// Where the engine leaves the result of a call; the VmResult readers return its fields.
VmResult gResult;
unsigned char gWorkRecord[32];

// Buffer size for formatted snippets; VmExecuteF refuses any text that does not fit.
const size_t kSnippetSize = 10240;

// FARPROC has no usable signature, so it is cast through void* to the typed entry pointer.
template <typename Fn>
Fn Entry(VmEntry entry) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(gTable.entries[entry]));
}

bool Open() {
    return gTable.library != nullptr;
}

// Separator in list row texts, framing the stored value after the display text.
const char kEsc = 27;

}  // namespace

int VmLoad(const char* libraryPath, int startMode, int internationalFlag) {
    HMODULE library = LoadLibraryA(libraryPath);
    if (!library)
        return VM_NOT_LOADABLE;
    // The parameter entry is optional; when present it is called on every VmLoad, before the
    // already-open check.
    KL_SetParamFn setParam =
        reinterpret_cast<KL_SetParamFn>(reinterpret_cast<void*>(GetProcAddress(library, "KL_SetParam")));
    if (setParam) {
        setParam(1005, nullptr);
        setParam(1004, "Quarvel");
        if (internationalFlag)
            setParam(1001, nullptr);
    }
    // A second load while the engine is open changes nothing more and reports success.
    if (Open())
        return VM_OK;

    gContext.result = &gResult;
    gContext.workRecord = gWorkRecord;
    // The init entry is resolved and called before the others; a non-zero status from it is
    // returned as the engine's own code.
    FARPROC init = GetProcAddress(library, kVmEntryNames[VM_nKLEInit]);
    if (!init)
        return VM_MISSING_ENTRY;
    gTable.entries[VM_nKLEInit] = init;
    int status = Entry<nKLEInitFn>(VM_nKLEInit)(&gContext, VM_INTERFACE_NUMBER, startMode);
    if (status != 0)
        return status;
    // Every entry from VM_nKLEOuvreZRL through VM_nKLEGetLibShop is required; the first missing
    // one ends the load with VM_MISSING_ENTRY and the engine stays closed.
    for (int entry = VM_nKLEOuvreZRL; entry <= VM_nKLEGetLibShop; ++entry) {
        FARPROC address = GetProcAddress(library, kVmEntryNames[entry]);
        if (!address)
            return VM_MISSING_ENTRY;
        gTable.entries[entry] = address;
    }
    // This last entry is optional and may stay null.
    gTable.entries[VM_nKLESetXQContext] = GetProcAddress(library, kVmEntryNames[VM_nKLESetXQContext]);
    gContext.startMarker = 0xDEDE;
    gContext.interfaceNumber = VM_INTERFACE_NUMBER;
    gContext.endMarker = 0xF1F1;
    // Set last, so the wrappers keep returning VM_NOT_OPEN through any failed or partial load.
    gTable.library = library;
    return VM_OK;
}

int VmUnload() {
    // When the engine is not open there is nothing to end, and the status is 0.
    if (!Open())
        return 0;
    int status = Entry<KLETermFn>(VM_KLETerm)(&gContext);
    // Cleared after KLETerm, so from here on every wrapper reports VM_NOT_OPEN.
    gTable.library = nullptr;
    return status;
}

bool VmIsLoaded() {
    return Open();
}

HMODULE VmLibrary() {
    return gTable.library;
}

VmContext* VmContextRecord() {
    return &gContext;
}

int VmOpenLibrary(const char* path) {
    // The wrappers from here on share one form: call the entry with the context when open,
    // otherwise return VM_NOT_OPEN.
    return Open() ? Entry<nKLEOuvreZRLFn>(VM_nKLEOuvreZRL)(&gContext, path) : VM_NOT_OPEN;
}

int VmOpenLibraryNum(const char* path, int* number) {
    return Open() ? Entry<nKLEOuvreZRLNumFn>(VM_nKLEOuvreZRLNum)(&gContext, path, number) : VM_NOT_OPEN;
}

void VmCloseLibraryNum(int number) {
    if (Open())
        Entry<KLEFermeZRLNumFn>(VM_KLEFermeZRLNum)(&gContext, number);
}

int VmInitProject(const char* name) {
    return Open() ? Entry<nKLEInitProjetFn>(VM_nKLEInitProjet)(&gContext, name) : VM_NOT_OPEN;
}

int VmSetCallback(VmCallback callback, void* cell) {
    return Open() ? Entry<nKLESetCallbackFn>(VM_nKLESetCallback)(&gContext, callback, cell) : VM_NOT_OPEN;
}

int VmSetParent(HWND window) {
    return Open() ? Entry<nKLESetParentFn>(VM_nKLESetParent)(&gContext, window) : VM_NOT_OPEN;
}

int VmExecute(const char* text) {
    return Open() ? Entry<nKLEExecuteFn>(VM_nKLEExecute)(&gContext, text) : VM_NOT_OPEN;
}

int VmExecuteF(const char* format, ...) {
    char text[kSnippetSize];
    va_list args;
    va_start(args, format);
    int length = vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // A length of 0 or less (an empty text or a formatting error), or one needing the whole buffer
    // or more, is refused without running anything. Example: 10240 characters need 10241 bytes
    // with the terminator and are refused, while 10239 pass.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof text)
        return VM_SNIPPET_TOO_LONG;
    return VmExecute(text);
}

int VmPush(const void* value, int type) {
    return Open() ? Entry<nKLEEmpileFn>(VM_nKLEEmpile)(&gContext, value, type) : VM_NOT_OPEN;
}

int VmCall(int family, int number, int variant, int count) {
    return Open() ? Entry<nKLEAppelleFn>(VM_nKLEAppelle)(&gContext, family, number, variant, count) : VM_NOT_OPEN;
}

int VmReadProp(const char* name, int property) {
    return Open() ? Entry<nKLELitPropElemFn>(VM_nKLELitPropElem)(&gContext, name, property) : VM_NOT_OPEN;
}

int VmReadPropAt(const char* name, int index, int property) {
    return Open() ? Entry<nKLELitPropElemIndFn>(VM_nKLELitPropElemInd)(&gContext, name, index, property) : VM_NOT_OPEN;
}

int VmWriteProp(const char* name, int property) {
    return Open() ? Entry<nKLEEcritPropElemFn>(VM_nKLEEcritPropElem)(&gContext, name, property) : VM_NOT_OPEN;
}

int VmWritePropAt(const char* name, int index, int property) {
    return Open() ? Entry<nKLEEcritPropElemIndFn>(VM_nKLEEcritPropElemInd)(&gContext, name, index, property)
                  : VM_NOT_OPEN;
}

int VmGetFactory(void** cell) {
    return Open() ? Entry<nKLEGetLibShopFn>(VM_nKLEGetLibShop)(&gContext, cell) : VM_NOT_OPEN;
}

int VmRecover() {
    // Not guarded by Open: before the first load the entry pointer is null, which gives
    // VM_NOT_OPEN.
    KLERepriseFn recover = Entry<KLERepriseFn>(VM_KLEReprise);
    return recover ? recover(&gContext) : VM_NOT_OPEN;
}

int VmResultType() {
    return gResult.type;
}

int VmResultInt() {
    return gResult.integer;
}

const char* VmResultText() {
    // A null text in the record reads as an empty string.
    return gResult.text ? gResult.text : "";
}

namespace {

void PushText(const char* text) {
    // A null text is pushed as an empty text, so the number of pushed values never changes.
    VmPush(text ? text : "", VM_TEXT);
}

void PushInt(int value) {
    VmPush(&value, VM_INTEGER);
}

void PushBool(bool value) {
    // Booleans go to the engine as an int holding 1 or 0.
    int cell = value ? 1 : 0;
    VmPush(&cell, VM_BOOLEAN);
}

}  // namespace

// Push first, then write: the write takes the pushed value as the element's new value.
void VmSetText(const char* name, const char* text) {
    PushText(text);
    VmWriteProp(name, VM_PROP_VALUE);
}

void VmSetTextAt(const char* name, int index, const char* text) {
    PushText(text);
    VmWritePropAt(name, index, VM_PROP_VALUE);
}

void VmSetInt(const char* name, int value) {
    PushInt(value);
    VmWriteProp(name, VM_PROP_VALUE);
}

void VmSetIntAt(const char* name, int index, int value) {
    PushInt(value);
    VmWritePropAt(name, index, VM_PROP_VALUE);
}

void VmSetChecks(const char* name, const int* values, int count) {
    // Engine indexes start at 1 and the array at 0, so element i gets values[i - 1]; a count of 0
    // or less writes nothing.
    for (int i = 1; i <= count; ++i) {
        PushBool(values[i - 1] != 0);
        VmWritePropAt(name, i, VM_PROP_VALUE);
    }
}

int VmGetInt(const char* name) {
    VmReadProp(name, VM_PROP_VALUE);
    return VmResultInt();
}

int VmGetIntAt(const char* name, int index) {
    VmReadPropAt(name, index, VM_PROP_VALUE);
    return VmResultInt();
}

int VmGetChecks(const char* name, int* values, int count) {
    // Each read lands in the shared result record before it is copied; the return value is the
    // count as given.
    for (int i = 1; i <= count; ++i) {
        VmReadPropAt(name, i, VM_PROP_VALUE);
        values[i - 1] = VmResultInt();
    }
    return count;
}

const char* VmGetText(const char* name) {
    VmReadProp(name, VM_PROP_VALUE);
    return VmResultText();
}

const char* VmGetTextAt(const char* name, int index) {
    VmReadPropAt(name, index, VM_PROP_VALUE);
    return VmResultText();
}

void VmGetTextBuf(const char* name, char* buffer, int size) {
    // A null buffer or a size of 0 or less does nothing; otherwise the text is copied through
    // CopyBounded with the buffer size.
    if (buffer == nullptr || size <= 0)
        return;
    CopyBounded(buffer, size, VmGetText(name));
}

// State writes push the state code as an integer, then write the state property.
void VmGray(const char* name) {
    PushInt(VM_STATE_GRAYED);
    VmWriteProp(name, VM_PROP_STATE);
}

void VmGrayAt(const char* name, int index) {
    PushInt(VM_STATE_GRAYED);
    VmWritePropAt(name, index, VM_PROP_STATE);
}

void VmEnable(const char* name) {
    PushInt(VM_STATE_ACTIVE);
    VmWriteProp(name, VM_PROP_STATE);
}

void VmDisplayOnly(const char* name) {
    PushInt(VM_STATE_DISPLAY_ONLY);
    VmWriteProp(name, VM_PROP_STATE);
}

// Visibility is written as a boolean property.
void VmShow(const char* name) {
    PushBool(true);
    VmWriteProp(name, VM_PROP_VISIBLE);
}

void VmHide(const char* name) {
    PushBool(false);
    VmWriteProp(name, VM_PROP_VISIBLE);
}

int VmOpenWindow(const char* window, HWND parent) {
    // The parent is set before the call so that the engine opens the window over it. The last
    // VmCall argument is the number of values pushed just before, here one.
    VmSetParent(parent);
    PushText(window);
    return VmCall(1, 1, 0, 1);
}

int VmCloseWindow() {
    return VmCall(1, 2, 0, 0);
}

// The variant-1 form takes the window name; the other overload calls with no argument.
int VmCloseWindow(const char* window) {
    PushText(window);
    return VmCall(1, 2, 1, 1);
}

int VmListAdd(const char* list, const char* rowText) {
    PushText(list);
    PushText(rowText);
    return VmCall(1, 8, 1, 2);
}

int VmListSelected(const char* list) {
    // The answer is in the result record after the call, so the function returns VmResultInt
    // rather than the call status.
    PushText(list);
    VmCall(1, 9, 0, 1);
    return VmResultInt();
}

int VmListSelectedNth(const char* list, int n) {
    PushText(list);
    PushInt(n);
    VmCall(1, 9, 1, 2);
    return VmResultInt();
}

int VmListDelete(const char* list, int row) {
    PushText(list);
    // A row of -1 selects the one-argument form, with no row number pushed.
    if (row == -1)
        return VmCall(1, 10, 0, 1);
    PushInt(row);
    return VmCall(1, 10, 1, 2);
}

int VmListDeleteAll(const char* list) {
    PushText(list);
    return VmCall(1, 15, 0, 1);
}

int VmListSelect(const char* list, int row) {
    PushText(list);
    PushInt(row);
    return VmCall(1, 16, 0, 2);
}

int VmListCount(const char* list) {
    PushText(list);
    VmCall(1, 18, 0, 1);
    return VmResultInt();
}

int VmListFind(const char* list, const char* value) {
    PushText(list);
    PushText(value);
    VmCall(1, 93, 0, 2);
    return VmResultInt();
}

int VmListFind(const char* list, int value) {
    PushText(list);
    PushInt(value);
    VmCall(1, 93, 0, 2);
    return VmResultInt();
}

int VmListInsert(const char* list, const char* rowText, int row) {
    PushText(list);
    PushText(rowText);
    PushInt(row);
    return VmCall(1, 132, 1, 3);
}

int VmTableAdd(const char* table, const char* rowText) {
    PushText(table);
    PushText(rowText);
    return VmCall(1, 20, 1, 2);
}

int VmTableCount(const char* table) {
    PushText(table);
    VmCall(1, 23, 0, 1);
    return VmResultInt();
}

int VmTableSelect(const char* table, int row) {
    PushText(table);
    PushInt(row);
    return VmCall(1, 25, 1, 2);
}

int VmTreeAdd(const char* tree, const char* path, const char* image, const char* imageOpen, const char* id, int flags) {
    PushText(tree);
    PushText(path);
    // Each of the three optional texts is pushed as a text, or as integer 0 when null, so six
    // values are always pushed.
    for (const char* text : {image, imageOpen, id}) {
        if (text)
            PushText(text);
        else
            PushInt(0);
    }
    PushInt(flags);
    // The variant tells which of the two pictures are texts.
    int variant = image && imageOpen ? 10 : image ? 14 : imageOpen ? 7 : 4;
    return VmCall(1, 42, variant, 6);
}

int VmTreeDelete(const char* tree, const char* path) {
    PushText(tree);
    PushText(path);
    return VmCall(1, 44, 0, 2);
}

int VmTreeDeleteAll(const char* tree) {
    PushText(tree);
    return VmCall(1, 45, 0, 1);
}

int VmTreeExpand(const char* tree, const char* path) {
    PushText(tree);
    PushText(path);
    return VmCall(1, 46, 0, 2);
}

const char* VmTreeSelected(const char* tree) {
    PushText(tree);
    VmCall(1, 54, 0, 1);
    return VmResultText();
}

int VmTreeSelect(const char* tree, const char* path) {
    PushText(tree);
    PushText(path);
    return VmCall(1, 55, 0, 2);
}

const char* VmTreeGetId(const char* tree, const char* path) {
    PushText(tree);
    PushText(path);
    VmCall(1, 86, 0, 2);
    return VmResultText();
}

int VmHourglass(bool on) {
    PushBool(on);
    return VmCall(1, 90, 1, 1);
}

HWND VmHandle(const char* window) {
    PushText(window);
    if (VmCall(1, 30, 1, 1) != 0) {
        // The engine's error state must not leak into the next call.
        VmRecover();
        return nullptr;
    }
    // The result integer is widened through intptr_t to form the handle.
    return reinterpret_cast<HWND>(static_cast<intptr_t>(VmResultInt()));
}

HWND VmHandle() {
    if (VmCall(1, 30, 0, 0) != 0)
        return nullptr;
    return reinterpret_cast<HWND>(static_cast<intptr_t>(VmResultInt()));
}

bool VmIsOpen(const char* window) {
    return VmHandle(window) != nullptr;
}

int VmRunProcess(const char* element, int process) {
    PushText(element);
    // A process of -1 is replaced by 10.
    PushInt(process == -1 ? 10 : process);
    return VmCall(0, 0, 0, 2);
}

int VmGetLanguage() {
    // Variant 0 with no argument leaves the code in the result record; VmSetLanguage uses variant
    // 1 with one pushed code.
    VmCall(0, 14, 0, 0);
    return VmResultInt();
}

int VmSetLanguage(int code) {
    PushInt(code);
    return VmCall(0, 14, 1, 1);
}

const char* VmListSelectedValue(const char* list) {
    int row = VmListSelected(list);
    // -1 means no row is selected; the list's own stored value is used then, and "" when that
    // value is not a text.
    if (row == -1) {
        VmReadProp(list, VM_PROP_STORED);
        return VmResultType() == VM_TEXT ? VmResultText() : "";
    }
    VmReadPropAt(list, row, VM_PROP_STORED);
    return VmResultText();
}

int VmSetVarHex(const char* name, unsigned value) {
    // Example: name "Flags" with 255 runs "Flags=0xff".
    return VmExecuteF("%s=0x%x", name, value);
}

int VmSetVarText(const char* name, const char* text) {
    // A line break would end the statement, so it becomes a space.
    std::string value = text ? text : "";
    for (char& c : value)
        if (c == '\r' || c == '\n')
            c = ' ';
    // Example: "a\r\nb" becomes "a  b", with two spaces, before LitteralScript quotes it.
    return VmExecuteF("%s=%s", name, LitteralScript(value).c_str());
}

int VmGetVarInt(const char* name, int fallback) {
    // A number, or a text holding one.
    if (VmExecute(name) != VM_OK)
        return fallback;
    if (VmResultType() == VM_TEXT)
        return static_cast<int>(strtoul(VmResultText() ? VmResultText() : "", nullptr, 0));
    return VmResultInt();
}

int VmSetPlane(int plane) {
    // The plane is written as a property of the current window through a snippet, so no window
    // name is needed.
    return VmExecuteF("MaFenetre..plan=%d", plane);
}

int VmGetPlane() {
    VmExecute("MaFenetre..plan");
    return VmResultInt();
}

int VmResumeInput(const char* control) {
    return VmExecuteF("RepriseSaisie(%s)", LitteralScript(control).c_str());
}

int VmSetPropInt(const char* element, const char* property, int value) {
    // Example: ("TERMINER", "X", 120) runs "TERMINER..X=120".
    return VmExecuteF("%s..%s=%d", element, property, value);
}

int VmSetElemProp(const char* element, int index, const char* property, const char* text) {
    // Example: element "L", index 2 and property "p" run L[2]..p= followed by the quoted text.
    return VmExecuteF("%s[%d]..%s=%s", element, index, property, LitteralScript(text).c_str());
}

const char* VmGetPropText(const char* element, const char* property) {
    VmExecuteF("%s..%s", element, property);
    return VmResultText();
}

int VmGetPropInt(const char* element, const char* property) {
    // The snippet evaluates element..property, and the value is taken from the result record.
    VmExecuteF("%s..%s", element, property);
    return VmResultInt();
}

int VmOpenChild(const char* window, HWND parent) {
    VmSetParent(parent);
    // As in VmOpenWindow, the parent is set first; the name is then quoted into an OuvreFille
    // snippet.
    return VmExecuteF("OuvreFille(%s)", LitteralScript(window).c_str());
}

int VmHelpFile(const char* fileName) {
    char help[MAX_PATH + 1] = "";
    // The folder is read by LitChaineCommun with "Help" and "Folders", then joined to the file
    // name with a backslash.
    LitChaineCommun("Help", help, sizeof help, "Folders");
    std::string path = std::string(help) + "\\" + (fileName ? fileName : "");
    return VmExecuteF("FichierAide(\"\", %s)", LitteralScript(path).c_str());
}

int VmListAddResText(const char* list, unsigned textNumber, int value) {
    CXString text;
    // Uses the same row format as VmListAddText, with the display text taken from the resource
    // text of that number.
    TexteRessource(textNumber, text);
    return VmListAddText(list, text.Text(), value);
}

int VmListAddText(const char* list, const char* text, int value) {
    char row[1024];
    // Example: text "Paris" with value 7 gives "Paris", ESC, "K7", ESC, "K"; a row longer than
    // 1023 characters is cut.
    snprintf(row, sizeof row, "%s%cK%d%cK", text ? text : "", kEsc, value, kEsc);
    return VmListAdd(list, row);
}

int VmListAddImage(const char* list, const char* text, const char* image, const char* value) {
    std::string row;
    // An image prefix of ESC "BN", the image name and "[] " comes before the display text. The
    // rest matches VmListAddText, except that the value is already a text and the row has no
    // length limit.
    if (image)
        row = std::string(1, kEsc) + "BN" + image + "[] ";
    row += std::string(text ? text : "") + kEsc + "K" + (value ? value : "") + kEsc + "K";
    return VmListAdd(list, row.c_str());
}
