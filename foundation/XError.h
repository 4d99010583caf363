// The error record exchanged by the shell, the script engine and the components. Its byte layout is shared by
// every module of the product: fields are only ever added at the end.
#pragma once

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include "XString.h"

enum { EL_NONE = 1, EL_ONRETURN = 2, EL_FATAL = 3 };

// Kinds of the information items.
enum {
    EIT_SRCFILE = 1,
    EIT_DSTFILE,
    EIT_USERNAME,
    EIT_HELPFILE,
    EIT_PATHZRD,
    EIT_LOGICALTABLENAME,
    EIT_ITEMNAME,
    EIT_PATHFIC,
    EIT_PATHNDX,
    EIT_PATHMMO,
    EIT_LINKNAME,
    EIT_RECNUM,
    EIT_ODBCCODE,
    EIT_ODBCDESCRIPTION,
    EIT_BASECODE,
    EIT_NATIVECODE,
    EIT_ADOCODE,
    EIT_BASEMESSAGE,
    EIT_NATIVEMESSAGE,
    EIT_ADOMESSAGE,
    EIT_DATAACCESS,
    EIT_INFOCLIENT,
    EIT_INFOSERVEUR,
    EIT_PILEKL,
    EIT_DATEHEURE,
};

// A data-access object attached to an error: counted references, in this slot order.
class IXDataAccess {
  public:
    virtual int AddRef() = 0;
    virtual int Release() = 0;

  protected:
    ~IXDataAccess() = default;
};

#pragma pack(push, 1)

// The foundation's growable array of fixed-size records (28 bytes).
struct XRecordArray {
    const void* table;   // 0
    int32_t recordSize;  // 4
    int32_t count;       // 8
    int32_t capacity;    // 12
    int32_t growBy;      // 16
    int32_t reserved;    // 20
    void* records;       // 24
};

// One information item: its kind and two values (a text, an integer or an object in the first).
struct XErrorItem {
    int32_t kind;
    uintptr_t first;
    uintptr_t second;
};

class CXError;

// What another module may call on an error it did not build: the owner's own code ends it.
struct XErrorOperations {
    void (*destroy)(CXError* error);
    int (*addRef)(CXError* error);
    int (*release)(CXError* error);
};

struct XErrorRecord {
    const XErrorOperations* operations;  // 0
    int32_t references;                  // 4
    int32_t level;                       // 8
    int32_t code;                        // 12
    char* message;                       // 16
    char* debug;                         // 20
    char* function;                      // 24
    char* module;                        // 28
    char* moduleVersion;                 // 32
    uint8_t syntax;                      // 36
    int32_t errIdentifier;               // 37
    XRecordArray loadedTexts;            // 41
    XRecordArray items;                  // 69
    int32_t systemCode;                  // 97
    char* systemMessage;                 // 101
    char* block;                         // 105
    uint16_t line;                       // 109
    uint16_t thread;                     // 111
    XRecordArray* subErrors;             // 113
    char* dumpBlock;                     // 117
    char* ownerFile;                     // 121
    int32_t previousCode;                // 125
};

#pragma pack(pop)

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(XRecordArray) == 28, "array object");
static_assert(sizeof(XErrorItem) == 12, "information item");
static_assert(offsetof(XErrorRecord, references) == 4, "layout");
static_assert(offsetof(XErrorRecord, level) == 8, "layout");
static_assert(offsetof(XErrorRecord, code) == 12, "layout");
static_assert(offsetof(XErrorRecord, message) == 16, "layout");
static_assert(offsetof(XErrorRecord, debug) == 20, "layout");
static_assert(offsetof(XErrorRecord, function) == 24, "layout");
static_assert(offsetof(XErrorRecord, module) == 28, "layout");
static_assert(offsetof(XErrorRecord, moduleVersion) == 32, "layout");
static_assert(offsetof(XErrorRecord, syntax) == 36, "layout");
static_assert(offsetof(XErrorRecord, errIdentifier) == 37, "layout");
static_assert(offsetof(XErrorRecord, loadedTexts) == 41, "layout");
static_assert(offsetof(XErrorRecord, items) == 69, "layout");
static_assert(offsetof(XErrorRecord, items) + offsetof(XRecordArray, count) == 77, "item count");
static_assert(offsetof(XErrorRecord, items) + offsetof(XRecordArray, records) == 93, "item entries");
static_assert(offsetof(XErrorRecord, systemCode) == 97, "layout");
static_assert(offsetof(XErrorRecord, systemMessage) == 101, "layout");
static_assert(offsetof(XErrorRecord, block) == 105, "layout");
static_assert(offsetof(XErrorRecord, line) == 109, "layout");
static_assert(offsetof(XErrorRecord, thread) == 111, "layout");
static_assert(offsetof(XErrorRecord, subErrors) == 113, "layout");
static_assert(offsetof(XErrorRecord, dumpBlock) == 117, "layout");
static_assert(offsetof(XErrorRecord, ownerFile) == 121, "layout");
static_assert(offsetof(XErrorRecord, previousCode) == 125, "layout");
static_assert(sizeof(XErrorRecord) == 129, "the record is 129 bytes");
#endif

// The error object: the record and the operations that build, copy and print it.
class CXError : public XErrorRecord {
  public:
    CXError();
    explicit CXError(unsigned identifier, ...);
    CXError(const CXError& other, bool takeOver);
    CXError(const CXError& other) : CXError(other, false) {}
    CXError& operator=(const CXError&) = delete;
    ~CXError();

    void Reset();
    void SetLevel(int value);
    void SetError(unsigned identifier, ...);
    void SetErrorV(unsigned identifier, va_list* args);
    void AddMessage(unsigned textNumber, ...);
    void AddMessageV(unsigned textNumber, va_list* args);
    void AppendMessage(const char* text);
    void AddDebugInfo(const char* format, ...);
    void SetSystemError(DWORD systemError);
    // Text kinds take a text; EIT_RECNUM two integers; the code kinds an integer; EIT_DATAACCESS an object.
    void SetInfo(int kind, const char* text);
    void SetInfo(int kind, int32_t value, int32_t second = 0);
    void SetInfo(int kind, IXDataAccess* object);
    void AddSubError(const CXError& other, bool takeOver, bool quiet);
    CXString Dump() const;

    // Setters of the fields a producer fills by hand.
    void SetCode(int32_t value) { code = value; }
    void SetModule(const char* name, const char* version);
    void SetFunction(const char* name, int syntaxNumber);
    void SetPlace(const char* blockName, const char* dumpBlockName, unsigned lineNumber, unsigned threadNumber);
    void SetPreviousCode(int32_t value) { previousCode = value; }
    void SetErrIdentifier(int32_t value) { errIdentifier = value; }

    int Level() const { return level; }
    int Code() const { return code; }
    const char* Message() const { return message ? message : ""; }
    const char* DebugText() const { return debug ? debug : ""; }
    const char* FunctionName() const { return function ? function : ""; }
    const char* ModuleName() const { return module ? module : ""; }
    const char* ModuleVersion() const { return moduleVersion ? moduleVersion : ""; }
    const char* SystemMessage() const { return systemMessage ? systemMessage : ""; }
    const char* BlockName() const { return block ? block : ""; }
    const char* DumpBlockName() const { return dumpBlock ? dumpBlock : ""; }
    const char* OwnerFile() const { return ownerFile ? ownerFile : ""; }
    int ItemCount() const { return items.count; }
    const XErrorItem* Item(int index) const;
    const XErrorItem* FindItem(int kind) const;
    int SubErrorCount() const { return subErrors ? subErrors->count : 0; }
    const CXError* SubError(int index) const;
    int LoadedTextCount() const { return loadedTexts.count; }
    int32_t LoadedText(int index) const;

  private:
    void CopyFrom(const CXError& other, bool takeOver);
    void ClearItems();
    void ClearSubErrors();
    XErrorItem* ItemOfKind(int kind);
};

// One entry of the error definition table: identifier, message text, .err identifier, level.
struct XErrorDefinition {
    uint32_t identifier;
    uint32_t textNumber;
    uint32_t errIdentifier;
    uint32_t level;
};
extern const XErrorDefinition gstErrorDef[];
extern const int gnErrorDefCount;
