/*
 * Builds and dumps error records. Each CXError wraps an XErrorRecord: its texts are heap strings,
 * its text numbers, information items and sub-errors live in growable XRecordArray blocks, and
 * another module can end its life through the kOperations table. SetError looks an identifier up
 * in gstErrorDef and fills the code, message, error identifier and level; AddMessage,
 * AddDebugInfo, SetSystemError and the SetInfo overloads add to the record. CopyFrom and
 * AddSubError duplicate or move a record, and Dump renders it all through resource texts. Reset
 * frees all owned memory except the owner file name.
 */
#include "XError.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ResourceTexts.h"
#include "resource.h"

#ifndef QUARVEL_ERROR_OWNER
#define QUARVEL_ERROR_OWNER "Quarvel8.exe"
#endif

// Maps an identifier to its text number, a separate error identifier and a level; SetErrorV
// searches it linearly.
const XErrorDefinition gstErrorDef[] = {
    {3060001, IDS_DLL_LOAD_ERROR, 0, EL_ONRETURN},
    {3060002, IDS_DLL_LOAD_FAILED, 0, EL_FATAL},
};
const int gnErrorDefCount = sizeof gstErrorDef / sizeof gstErrorDef[0];

namespace {

const char kModuleName[] = "Quarvel8.exe";
const char kModuleVersion[] = "8.00Kpx";

// The table that lets another module end an error of this one.
void DestroyError(CXError* error) {
    delete error;
}
int AddRefError(CXError* error) {
    return ++error->references;
}
// Deletes the error when the count falls to zero or below, and returns what is left.
int ReleaseError(CXError* error) {
    int left = --error->references;
    if (left <= 0)
        delete error;
    return left;
}
const XErrorOperations kOperations = {DestroyError, AddRefError, ReleaseError};

char* Copy(const char* text) {
    // Null or empty text is stored as null, which is what Dump treats as absent.
    return text && text[0] ? strdup(text) : nullptr;
}

void Replace(char*& field, const char* text) {
    // The copy is made before the old field is freed, so text may point into that same field.
    char* copy = Copy(text);
    free(field);
    field = copy;
}

void InitArray(XRecordArray& array, int recordSize, int growBy) {
    // An empty array: no records, the given record size and the given growth step.
    array = {nullptr, recordSize, 0, 0, growBy, 0, nullptr};
}

void* AppendRecord(XRecordArray& array) {
    if (array.count == array.capacity) {
        // Grows by growBy records, or by one when growBy is not positive; for example a full
        // capacity of 10 becomes 20. On failure nothing changes and null is returned.
        int capacity = array.capacity + (array.growBy > 0 ? array.growBy : 1);
        void* grown = realloc(array.records, static_cast<size_t>(capacity) * array.recordSize);
        if (!grown)
            return nullptr;
        array.records = grown;
        array.capacity = capacity;
    }
    void* record = static_cast<char*>(array.records) + static_cast<size_t>(array.count) * array.recordSize;
    // Each new record starts zeroed, so a new item has kind and values 0 until they are set.
    memset(record, 0, array.recordSize);
    ++array.count;
    return record;
}

void FreeArray(XRecordArray& array) {
    free(array.records);
    array.records = nullptr;
    array.count = array.capacity = 0;
}

// Every item kind except the numeric ones and the data-access object carries a heap string in
// first.
bool IsTextKind(int kind) {
    return kind != EIT_RECNUM && kind != EIT_BASECODE && kind != EIT_NATIVECODE && kind != EIT_ADOCODE &&
           kind != EIT_DATAACCESS;
}

// Text number as printf-expanded French text.
CXString Loaded(unsigned number, ...) {
    CXString format, text;
    TexteRessource(number, format);
    va_list args;
    va_start(args, number);
    text.FormatTextV(format.Text(), args);
    va_end(args);
    return text;
}

// Expands a text with the message formatter's inserts; false when that fails.
bool Expand(const char* format, va_list* args, CXString& out) {
    char* expanded = nullptr;
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, format, 0, 0,
                                  reinterpret_cast<char*>(&expanded), 0, args);
    if (length == 0 || !expanded)
        return false;
    out.Assign(expanded);
    LocalFree(expanded);
    return true;
}

}  // namespace

CXError::CXError() {
    // Only the XErrorRecord base is zeroed, so every text pointer and array starts null before the
    // arrays are set up.
    memset(static_cast<XErrorRecord*>(this), 0, sizeof(XErrorRecord));
    operations = &kOperations;
    ownerFile = strdup(QUARVEL_ERROR_OWNER);
    // loadedTexts records are 4-byte text numbers; items and sub-errors grow 10 at a time.
    InitArray(loadedTexts, 4, 10);
    InitArray(items, sizeof(XErrorItem), 10);
    level = EL_NONE;
}

CXError::CXError(unsigned identifier, ...) : CXError() {
    va_list args;
    va_start(args, identifier);
    SetErrorV(identifier, &args);
    va_end(args);
}

// With takeOver, the texts are moved, and the source's items, sub-errors and text numbers are
// cleared instead of being left in place.
CXError::CXError(const CXError& other, bool takeOver) : CXError() {
    CopyFrom(other, takeOver);
}

CXError::~CXError() {
    // Reset leaves ownerFile alone, so it is freed here.
    Reset();
    free(ownerFile);
}

void CXError::ClearItems() {
    for (int i = 0; i < items.count; ++i) {
        XErrorItem& item = static_cast<XErrorItem*>(items.records)[i];
        // Data-access objects are released and text items freed; numeric items own nothing.
        if (item.kind == EIT_DATAACCESS && item.first)
            reinterpret_cast<IXDataAccess*>(item.first)->Release();
        else if (IsTextKind(item.kind))
            free(reinterpret_cast<char*>(item.first));
    }
    FreeArray(items);
}

void CXError::ClearSubErrors() {
    if (!subErrors)
        return;
    for (int i = 0; i < subErrors->count; ++i) {
        CXError* sub = static_cast<CXError**>(subErrors->records)[i];
        // Each sub-error is destroyed through its own operations table; then the pointer array and
        // its header are freed.
        sub->operations->destroy(sub);
    }
    FreeArray(*subErrors);
    free(subErrors);
    subErrors = nullptr;
}

void CXError::Reset() {
    // Each text field is freed and set to null, so Reset can run any number of times.
    char** texts[] = {&message, &debug, &function, &module, &moduleVersion, &systemMessage, &block, &dumpBlock};
    for (char** text : texts) {
        free(*text);
        *text = nullptr;
    }
    FreeArray(loadedTexts);
    ClearItems();
    ClearSubErrors();
    level = EL_NONE;
    code = 0;
    syntax = 0;
    errIdentifier = 0;
    systemCode = 0;
    line = 0;
    thread = 0;
    previousCode = 0;
}

void CXError::SetLevel(int value) {
    // Setting EL_NONE clears the whole record, not only the level.
    if (value == EL_NONE)
        Reset();
    else
        level = value;
}

void CXError::SetError(unsigned identifier, ...) {
    va_list args;
    va_start(args, identifier);
    SetErrorV(identifier, &args);
    va_end(args);
}

void CXError::SetErrorV(unsigned identifier, va_list* args) {
    // Reset runs first, so a record reused for a new error keeps nothing from the last one; then
    // the module name and version are set.
    Reset();
    SetModule(kModuleName, kModuleVersion);
    for (int i = 0; i < gnErrorDefCount; ++i) {
        const XErrorDefinition& definition = gstErrorDef[i];
        if (definition.identifier != identifier)
            continue;
        code = static_cast<int32_t>(identifier);
        AddMessageV(definition.textNumber, args);
        errIdentifier = static_cast<int32_t>(definition.errIdentifier);
        // The level is applied last, since EL_NONE here would reset everything set just above.
        SetLevel(static_cast<int>(definition.level));
        return;
    }
    // An unknown identifier still gives a fatal record, with a debug note naming the identifier
    // and no message.
    level = EL_FATAL;
    AddDebugInfo(
        "##(CXError)-Pas de d\xE9"
        "finition d'erreur dans gstErrorDef pour l'identifiant <%1!u!>##",
        identifier);
}

void CXError::AddMessage(unsigned textNumber, ...) {
    va_list args;
    va_start(args, textNumber);
    AddMessageV(textNumber, &args);
    va_end(args);
}

void CXError::AddMessageV(unsigned textNumber, va_list* args) {
    CXString text;
    // The presence check comes first, so a missing text and a failed expansion leave different
    // debug notes.
    if (!TexteRessource(textNumber, text)) {
        AddDebugInfo(
            "##(CXError)-Ressource <%1!u!> non charg\xE9"
            "e##",
            textNumber);
        return;
    }
    if (LoadFormattedTextV(textNumber, text, args) == 0) {
        AddDebugInfo("##(CXError)-Ressource <%1!u!> vide. LastError = <%2!u!>##", textNumber, GetLastError());
        return;
    }
    // The new text goes in front of any existing message: with "B" stored, adding "A" gives
    // "A\r\nB".
    if (message) {
        text.Append("\r\n");
        text.Append(message);
    }
    Replace(message, text.Text());
    // Each text number added is kept in loadedTexts, in order, and can be read back through
    // LoadedText.
    int32_t* loaded = static_cast<int32_t*>(AppendRecord(loadedTexts));
    if (loaded)
        *loaded = static_cast<int32_t>(textNumber);
}

void CXError::AppendMessage(const char* text) {
    if (text == nullptr || text[0] == '\0')
        return;
    // Unlike AddMessage, this adds at the end, after a line break only when a message already
    // exists.
    CXString combined(message);
    if (!combined.IsEmpty())
        combined.Append("\r\n");
    combined.Append(text);
    Replace(message, combined.Text());
}

void CXError::AddDebugInfo(const char* format, ...) {
    CXString text;
    va_list args;
    va_start(args, format);
    bool expanded = format && Expand(format, &args, text);
    va_end(args);
    // When the expansion fails or format is null, the raw format is kept between markers.
    if (!expanded) {
        text.Assign("##(CXError)-Message non format\xE9 : <");
        text.Append(format ? format : "");
        text.Append(">##");
    }
    CXString combined(debug);
    // The line break is added even when debug was empty, so the debug text always begins with one.
    combined.Append("\r\n");
    combined.Append(text.Text());
    Replace(debug, combined.Text());
}

void CXError::SetSystemError(DWORD systemError) {
    systemCode = static_cast<int32_t>(systemError);
    // Code 0 clears the system message; any other code takes the system's text in the user's
    // language, or null when the system has none.
    if (systemError == 0) {
        Replace(systemMessage, nullptr);
        return;
    }
    char* text = nullptr;
    DWORD length =
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                       nullptr, systemError, LANG_USER_DEFAULT, reinterpret_cast<char*>(&text), 0, nullptr);
    Replace(systemMessage, length && text ? text : nullptr);
    if (text)
        LocalFree(text);
}

XErrorItem* CXError::ItemOfKind(int kind) {
    // Each kind gets at most one item: a later SetInfo overwrites the item already there instead
    // of adding another.
    for (int i = 0; i < items.count; ++i) {
        XErrorItem& item = static_cast<XErrorItem*>(items.records)[i];
        if (item.kind == kind)
            return &item;
    }
    XErrorItem* item = static_cast<XErrorItem*>(AppendRecord(items));
    if (item)
        item->kind = kind;
    return item;
}

void CXError::SetInfo(int kind, const char* text) {
    // Text kinds must lie between EIT_SRCFILE and EIT_DATEHEURE; a null text is ignored, while an
    // empty one is stored.
    if (kind < EIT_SRCFILE || kind > EIT_DATEHEURE || !IsTextKind(kind) || text == nullptr)
        return;
    XErrorItem* item = ItemOfKind(kind);
    if (!item)
        return;
    char* copy = strdup(text);
    free(reinterpret_cast<char*>(item->first));
    item->first = reinterpret_cast<uintptr_t>(copy);
}

void CXError::SetInfo(int kind, int32_t value, int32_t second) {
    if (kind != EIT_RECNUM && kind != EIT_BASECODE && kind != EIT_NATIVECODE && kind != EIT_ADOCODE)
        return;
    XErrorItem* item = ItemOfKind(kind);
    if (!item)
        return;
    item->first = static_cast<uintptr_t>(static_cast<uint32_t>(value));
    // Only EIT_RECNUM keeps a second value; values go through uint32_t, so negative numbers do not
    // sign-extend into the field.
    item->second = kind == EIT_RECNUM ? static_cast<uintptr_t>(static_cast<uint32_t>(second)) : 0;
}

void CXError::SetInfo(int kind, IXDataAccess* object) {
    if (kind != EIT_DATAACCESS || object == nullptr)
        return;
    XErrorItem* item = ItemOfKind(kind);
    if (!item)
        return;
    // AddRef comes before the old object is released, so setting the same object again does not
    // free it.
    object->AddRef();
    if (item->first)
        reinterpret_cast<IXDataAccess*>(item->first)->Release();
    item->first = reinterpret_cast<uintptr_t>(object);
}

void CXError::CopyFrom(const CXError& other, bool takeOver) {
    // Called from the copy constructor on a fresh record; takeOver modifies the source, hence the
    // const_cast.
    CXError& source = const_cast<CXError&>(other);
    level = source.level;
    code = source.code;
    syntax = source.syntax;
    errIdentifier = source.errIdentifier;
    systemCode = source.systemCode;
    line = source.line;
    thread = source.thread;
    previousCode = source.previousCode;
    char** mine[] = {&message, &debug, &function, &module, &moduleVersion, &systemMessage, &block, &dumpBlock};
    char** theirs[] = {&source.message,       &source.debug,         &source.function, &source.module,
                       &source.moduleVersion, &source.systemMessage, &source.block,    &source.dumpBlock};
    for (size_t i = 0; i < sizeof mine / sizeof mine[0]; ++i) {
        // takeOver moves each string pointer and nulls the source's; otherwise each string is
        // duplicated, and empty ones become null.
        if (takeOver) {
            *mine[i] = *theirs[i];
            *theirs[i] = nullptr;
        } else {
            *mine[i] = Copy(*theirs[i]);
        }
    }
    for (int i = 0; i < source.loadedTexts.count; ++i) {
        int32_t* loaded = static_cast<int32_t*>(AppendRecord(loadedTexts));
        if (loaded)
            *loaded = source.LoadedText(i);
    }
    // Data-access objects stay within the module that owns them.
    bool sameOwner = strcmp(OwnerFile(), source.OwnerFile()) == 0;
    for (int i = 0; i < source.items.count; ++i) {
        const XErrorItem& item = static_cast<const XErrorItem*>(source.items.records)[i];
        if (item.kind == EIT_DATAACCESS) {
            if (sameOwner)
                SetInfo(EIT_DATAACCESS, reinterpret_cast<IXDataAccess*>(item.first));
        } else if (IsTextKind(item.kind)) {
            SetInfo(item.kind, reinterpret_cast<const char*>(item.first));
        } else {
            SetInfo(item.kind, static_cast<int32_t>(item.first), static_cast<int32_t>(item.second));
        }
    }
    // Sub-errors are always deep-copied and quietly, so the message is not extended again; with
    // takeOver the source's own sub-errors are destroyed afterwards.
    for (int i = 0; i < source.SubErrorCount(); ++i)
        AddSubError(*source.SubError(i), false, true);
    if (takeOver) {
        source.ClearItems();
        source.ClearSubErrors();
        FreeArray(source.loadedTexts);
    }
}

void CXError::AddSubError(const CXError& other, bool takeOver, bool quiet) {
    if (!subErrors) {
        // The sub-error array is allocated on first use; if that allocation or the append fails,
        // no sub-error is added.
        subErrors = static_cast<XRecordArray*>(malloc(sizeof(XRecordArray)));
        if (!subErrors)
            return;
        InitArray(*subErrors, sizeof(CXError*), 10);
    }
    CXError* copy = new CXError(other, takeOver);
    CXError** slot = static_cast<CXError**>(AppendRecord(*subErrors));
    if (!slot) {
        delete copy;
        return;
    }
    *slot = copy;
    if (!quiet)
        AppendMessage(SubError(0)->Message());
}

void CXError::SetModule(const char* name, const char* version) {
    Replace(module, name);
    Replace(moduleVersion, version);
}

void CXError::SetFunction(const char* name, int syntaxNumber) {
    Replace(function, name);
    // syntax keeps only 8 bits, so 300 is stored as 44.
    syntax = static_cast<uint8_t>(syntaxNumber);
}

void CXError::SetPlace(const char* blockName, const char* dumpBlockName, unsigned lineNumber, unsigned threadNumber) {
    Replace(block, blockName);
    Replace(dumpBlock, dumpBlockName);
    line = static_cast<uint16_t>(lineNumber);
    thread = static_cast<uint16_t>(threadNumber);
}

const XErrorItem* CXError::Item(int index) const {
    return index >= 0 && index < items.count ? &static_cast<const XErrorItem*>(items.records)[index] : nullptr;
}

const XErrorItem* CXError::FindItem(int kind) const {
    for (int i = 0; i < items.count; ++i)
        if (Item(i)->kind == kind)
            return Item(i);
    return nullptr;
}

const CXError* CXError::SubError(int index) const {
    if (!subErrors || index < 0 || index >= subErrors->count)
        return nullptr;
    return static_cast<CXError* const*>(subErrors->records)[index];
}

int32_t CXError::LoadedText(int index) const {
    // Returns 0 for any index outside loadedTexts.
    return index >= 0 && index < loadedTexts.count ? static_cast<const int32_t*>(loadedTexts.records)[index] : 0;
}

namespace {

// Names used by the dump, indexed directly by item kind; entry 0 is empty.
const char* const kItemNames[] = {"",
                                  "EIT_SRCFILE",
                                  "EIT_DSTFILE",
                                  "EIT_USERNAME",
                                  "EIT_HELPFILE",
                                  "EIT_PATHZRD",
                                  "EIT_LOGICALTABLENAME",
                                  "EIT_ITEMNAME",
                                  "EIT_PATHFIC",
                                  "EIT_PATHNDX",
                                  "EIT_PATHMMO",
                                  "EIT_LINKNAME",
                                  "EIT_RECNUM",
                                  "EIT_ODBCCODE",
                                  "EIT_ODBCDESCRIPTION",
                                  "EIT_BASECODE",
                                  "EIT_NATIVECODE",
                                  "EIT_ADOCODE",
                                  "EIT_BASEMESSAGE",
                                  "EIT_NATIVEMESSAGE",
                                  "EIT_ADOMESSAGE",
                                  "EIT_DATAACCESS",
                                  "EIT_INFOCLIENT",
                                  "EIT_INFOSERVEUR",
                                  "EIT_PILEKL",
                                  "EIT_DATEHEURE"};

// The dump line of one information item.
CXString ItemLine(const XErrorItem& item) {
    CXString line;
    // A kind outside EIT_SRCFILE..EIT_DATEHEURE gives an empty line.
    if (item.kind < EIT_SRCFILE || item.kind > EIT_DATEHEURE)
        return line;
    const char* name = kItemNames[item.kind];
    // Numbers print as <n>, the object as a pointer, the stack text on its own lines, the date as
    // it is, and all other texts between angle brackets.
    switch (item.kind) {
        case EIT_RECNUM:
        case EIT_BASECODE:
        case EIT_NATIVECODE:
        case EIT_ADOCODE:
            line.FormatText("%s : <%d>", name, static_cast<int>(item.first));
            break;
        case EIT_DATAACCESS:
            line.FormatText("%s : <%p>", name, reinterpret_cast<void*>(item.first));
            break;
        case EIT_PILEKL:
            line.FormatText("%s :\r\n%s", name, reinterpret_cast<const char*>(item.first));
            break;
        case EIT_DATEHEURE:
            line.FormatText("%s : %s", name, reinterpret_cast<const char*>(item.first));
            break;
        default:
            line.FormatText("%s : <%s>", name, reinterpret_cast<const char*>(item.first));
            break;
    }
    return line;
}

}  // namespace

CXString CXError::Dump() const {
    // Sections are joined by blank lines, and each is built from a resource text with printf
    // inserts; a missing part prints its own "no ..." text instead.
    CXString dump;
    if (module)
        dump = Loaded(IDS_DUMP_MODULE, ModuleName(), ModuleVersion());
    else
        dump = Loaded(IDS_DUMP_UNKNOWN_MODULE);

    // The call section appears only when a function or a dump block is set, and the block comes
    // first.
    if (function || dumpBlock) {
        dump.Append("\r\n\r\n");
        dump.Append(Loaded(IDS_DUMP_CALL).Text());
        if (dumpBlock) {
            dump.Append("\r\n");
            dump.Append(
                Loaded(IDS_DUMP_BLOCK, DumpBlockName(), static_cast<int>(line), static_cast<int>(thread)).Text());
        }
        if (function) {
            dump.Append("\r\n");
            dump.Append(Loaded(IDS_DUMP_FUNCTION, FunctionName(), static_cast<int>(syntax)).Text());
        }
    }

    dump.Append("\r\n\r\n");
    // Levels other than the three known ones print their number.
    switch (level) {
        case EL_NONE:
            dump.Append(Loaded(IDS_DUMP_LEVEL_NONE).Text());
            break;
        case EL_ONRETURN:
            dump.Append(Loaded(IDS_DUMP_LEVEL_ONRETURN).Text());
            break;
        case EL_FATAL:
            dump.Append(Loaded(IDS_DUMP_LEVEL_FATAL).Text());
            break;
        default:
            dump.Append(Loaded(IDS_DUMP_LEVEL_OTHER, static_cast<int>(level)).Text());
            break;
    }

    dump.Append("\r\n\r\n");
    dump.Append(Loaded(IDS_DUMP_CODE, static_cast<unsigned>(code)).Text());
    dump.Append("\r\n\r\n");
    dump.Append(Loaded(IDS_DUMP_CODE_ZR55, static_cast<unsigned>(previousCode)).Text());
    dump.Append("\r\n\r\n");
    dump.Append(systemCode ? Loaded(IDS_DUMP_SYSTEM_CODE, static_cast<unsigned>(systemCode)).Text()
                           : Loaded(IDS_DUMP_NO_SYSTEM_CODE).Text());

    struct Part {
        const char* text;
        unsigned present, absent;
    } parts[] = {{systemMessage, IDS_DUMP_SYSTEM_MESSAGE, IDS_DUMP_NO_SYSTEM_MESSAGE},
                 {message, IDS_DUMP_MESSAGE, IDS_DUMP_NO_MESSAGE},
                 {debug, IDS_DUMP_DEBUG, IDS_DUMP_NO_DEBUG}};
    // The system message, the message and the debug text each print a heading and their text, or
    // their absent text.
    for (const Part& part : parts) {
        dump.Append("\r\n\r\n");
        if (part.text) {
            dump.Append(Loaded(part.present).Text());
            dump.Append("\r\n");
            dump.Append(part.text);
        } else {
            dump.Append(Loaded(part.absent).Text());
        }
    }

    dump.Append("\r\n\r\n");
    if (items.count > 0) {
        dump.Append(Loaded(IDS_DUMP_ITEMS).Text());
        for (int i = 0; i < items.count; ++i) {
            dump.Append("\r\n");
            dump.Append(ItemLine(*Item(i)).Text());
        }
    } else {
        dump.Append(Loaded(IDS_DUMP_NO_ITEMS).Text());
    }

    dump.Append("\r\n\r\n");
    dump.Append(errIdentifier ? Loaded(IDS_DUMP_ERR_IDENTIFIER, static_cast<unsigned>(errIdentifier)).Text()
                              : Loaded(IDS_DUMP_NO_ERR_IDENTIFIER).Text());

    // Sub-errors follow, numbered from 1, each dumped in full by a recursive call.
    for (int i = 0; i < SubErrorCount(); ++i) {
        dump.Append("\r\n\r\n\r\n");
        dump.Append(Loaded(IDS_DUMP_SUB_ERROR, i + 1).Text());
        dump.Append("\r\n\r\n");
        dump.Append(SubError(i)->Dump().Text());
    }
    dump.Append("\r\n");
    return dump;
}
