// The binary interface between the shell and the script engine library ZR80VM.DLL: the context and result
// records, the entry points and their calling convention. Shared by the bridge and by any engine library.
#pragma once

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#define VM_CALL __cdecl

// Type codes of pushed and returned values.
enum { VM_BOOLEAN = 1, VM_INTEGER = 2, VM_TEXT = 5 };
// Property numbers of elements.
enum { VM_PROP_VALUE = -1, VM_PROP_STORED = 1, VM_PROP_STATE = 22, VM_PROP_VISIBLE = 73 };
// States (property 22).
enum { VM_STATE_ACTIVE = 0, VM_STATE_DISPLAY_ONLY = 1, VM_STATE_GRAYED = 4 };
// The interface number written into the context and passed to nKLEInit.
enum { VM_INTERFACE_NUMBER = 6 };

#pragma pack(push, 1)

struct VmResult;

// One per process; the shell writes the markers, the interface number and the two record addresses.
struct VmContext {
    uint16_t startMarker;  // 0xDEDE
    uint16_t interfaceNumber;
    uint32_t engineOwned;
    VmResult* result;
    void* workRecord;  // 32 bytes reserved by the shell, never touched by it
    uint8_t engineData[20];
    uint16_t endMarker;  // 0xF1F1
};

// Filled by the engine after each call that yields a value; the text stays valid until the next call.
struct VmResult {
    uint16_t type;
    int32_t integer;
    uint8_t engineData1[16];
    const char* text;
    uint8_t engineData2[30];
};

#pragma pack(pop)

#if defined(_WIN32) && !defined(_WIN64)
static_assert(offsetof(VmContext, interfaceNumber) == 2, "context layout");
static_assert(offsetof(VmContext, result) == 8, "context layout");
static_assert(offsetof(VmContext, workRecord) == 12, "context layout");
static_assert(offsetof(VmContext, endMarker) == 36, "context layout");
static_assert(sizeof(VmContext) == 38, "context size");
static_assert(offsetof(VmResult, integer) == 2, "result layout");
static_assert(offsetof(VmResult, text) == 22, "result layout");
static_assert(sizeof(VmResult) == 56, "result size");
#endif

// The event callback: the cell given at registration and the event name.
typedef void(VM_CALL* VmCallback)(void* cell, const char* eventName);

typedef int(VM_CALL* nKLEInitFn)(VmContext*, int interfaceNumber, int startMode);
typedef int(VM_CALL* nKLEOuvreZRLFn)(VmContext*, const char* path);
typedef int(VM_CALL* nKLEOuvreZRLNumFn)(VmContext*, const char* path, int* number);
typedef void(VM_CALL* KLEFermeZRLNumFn)(VmContext*, int number);
typedef int(VM_CALL* nKLEInitProjetFn)(VmContext*, const char* name);
typedef int(VM_CALL* nKLESetCallbackFn)(VmContext*, VmCallback callback, void* cell);
typedef int(VM_CALL* nKLESetParentFn)(VmContext*, HWND parent);
typedef int(VM_CALL* nKLEExecuteFn)(VmContext*, const char* text);
typedef int(VM_CALL* nKLEEmpileFn)(VmContext*, const void* value, int type);
typedef int(VM_CALL* nKLEAppelleFn)(VmContext*, int family, int number, int variant, int count);
typedef int(VM_CALL* nKLELitPropElemFn)(VmContext*, const char* name, int property);
typedef int(VM_CALL* nKLELitPropElemIndFn)(VmContext*, const char* name, int index, int property);
typedef int(VM_CALL* nKLEEcritPropElemFn)(VmContext*, const char* name, int property);
typedef int(VM_CALL* nKLEEcritPropElemIndFn)(VmContext*, const char* name, int index, int property);
typedef int(VM_CALL* KLETermFn)(VmContext*);
typedef int(VM_CALL* KLERepriseFn)(VmContext*);
typedef int(VM_CALL* nKLEGetLibShopFn)(VmContext*, void** factory);
typedef int(VM_CALL* KL_SetParamFn)(int parameter, const char* text);
typedef int(VM_CALL* InitDLLFn)(HMODULE component);

// Entry points in the order they are resolved; all but the last are required.
enum VmEntry {
    VM_nKLEInit,
    VM_nKLEOuvreZRL,
    VM_nKLEOuvreZRLNum,
    VM_KLEFermeZRLNum,
    VM_nKLEOuvreZRLRes,
    VM_KLEFermeZRLRes,
    VM_nKLEInitProjet,
    VM_nKLESetCallback,
    VM_nKLESetCompatible,
    VM_nKLESetParent,
    VM_nKLEExecute,
    VM_nKLEEvalue,
    VM_nKLECompile,
    VM_nKLEEmpile,
    VM_nKLEEmpileEx,
    VM_nKLEAppelle,
    VM_nKLELitPropElem,
    VM_nKLELitPropElemInd,
    VM_nKLELitPropElemInd2,
    VM_nKLEEcritPropElem,
    VM_nKLEEcritPropElemInd,
    VM_nKLEEcritPropElemInd2,
    VM_KLETerm,
    VM_KLEReprise,
    VM_nKLEGetXQContext,
    VM_nKLEGetVMData,
    VM_nKLEGetLibShop,
    VM_nKLESetXQContext,
    VM_ENTRY_COUNT
};
extern const char* const kVmEntryNames[VM_ENTRY_COUNT];
