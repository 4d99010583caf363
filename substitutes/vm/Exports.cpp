// Entry points of ZR80VM.DLL, the substitute script engine.
#include "Engine.h"

// Exports the C entry points a host uses to drive the engine, most of them forwarding to the
// single Engine instance and ignoring the context argument. A file-level flag gates them: nKLEInit
// sets it only when Init returns ZV_OK, and KLETerm clears it before calling Term. Calls made
// while the flag is false return ZV_NOT_INITIALISED. Some entry points accept their arguments and
// only return ZV_OK, and resource libraries and compiling return ZV_UNKNOWN_BUILTIN.
#define VM_EXPORT extern "C" __declspec(dllexport)

namespace {

// True only after an Init that returned ZV_OK and before KLETerm.
bool gInitialised = false;

Engine& E() {
    return Engine::Instance();
}

}  // namespace

// The do/while(0) makes the macro one statement, so it is safe after an unbraced if; it returns
// from the calling exported function.
#define REQUIRE_INIT()                 \
    do {                               \
        if (!gInitialised)             \
            return ZV_NOT_INITIALISED; \
    } while (0)

// Has no init check, so parameters can be set before nKLEInit.
VM_EXPORT int VM_CALL KL_SetParam(int parameter, const char* text) {
    E().SetParameter(parameter, text);
    return 0;
}

// Never touches the engine: returns 1 when the module exports InitCmd, and 0 when it doesn't or
// the handle is null.
VM_EXPORT int VM_CALL InitDLL(HMODULE component) {
    // A component library is one that hands out its command objects.
    return component && GetProcAddress(component, "InitCmd") ? 1 : 0;
}

VM_EXPORT int VM_CALL nKLEInit(VmContext* context, int interfaceNumber, int startMode) {
    int status = E().Init(context, interfaceNumber, startMode);
    // A failed Init also clears the flag, so later calls are refused rather than reaching a
    // half-set engine.
    gInitialised = status == ZV_OK;
    return status;
}

VM_EXPORT int VM_CALL nKLEOuvreZRL(VmContext*, const char* path) {
    REQUIRE_INIT();
    return E().OpenLibrary(path, nullptr);
}

VM_EXPORT int VM_CALL nKLEOuvreZRLNum(VmContext*, const char* path, int* number) {
    REQUIRE_INIT();
    // OpenLibrary always gets a valid pointer; the caller's number is written only on success and
    // only when it is non-null.
    int slot = 0;
    int status = E().OpenLibrary(path, &slot);
    if (status == ZV_OK && number)
        *number = slot;
    return status;
}

// A void return cannot report ZV_NOT_INITIALISED, so the call is silently dropped before init.
VM_EXPORT void VM_CALL KLEFermeZRLNum(VmContext*, int number) {
    if (gInitialised)
        E().CloseLibrary(number);
}

VM_EXPORT int VM_CALL nKLEOuvreZRLRes(VmContext*, const char*) {
    return ZV_UNKNOWN_BUILTIN;  // Libraries held in resources are not supported.
}

VM_EXPORT void VM_CALL KLEFermeZRLRes(VmContext*) {}

VM_EXPORT int VM_CALL nKLEInitProjet(VmContext*, const char*) {
    REQUIRE_INIT();
    return ZV_OK;
}

VM_EXPORT int VM_CALL nKLESetCallback(VmContext*, VmCallback callback, void* cell) {
    REQUIRE_INIT();
    return E().SetCallback(callback, cell);
}

VM_EXPORT int VM_CALL nKLESetCompatible(VmContext*, int) {
    return ZV_OK;
}

VM_EXPORT int VM_CALL nKLESetParent(VmContext*, HWND parent) {
    REQUIRE_INIT();
    return E().SetParent(parent);
}

VM_EXPORT int VM_CALL nKLEExecute(VmContext*, const char* text) {
    REQUIRE_INIT();
    return E().Execute(text);
}

// Evaluating takes the same path as executing.
VM_EXPORT int VM_CALL nKLEEvalue(VmContext*, const char* text) {
    REQUIRE_INIT();
    return E().Execute(text);
}

VM_EXPORT int VM_CALL nKLECompile(VmContext*, const char*) {
    return ZV_UNKNOWN_BUILTIN;
}

VM_EXPORT int VM_CALL nKLEEmpile(VmContext*, const void* value, int type) {
    REQUIRE_INIT();
    return E().Push(value, type);
}

// The extra int is ignored.
VM_EXPORT int VM_CALL nKLEEmpileEx(VmContext*, const void* value, int type, int) {
    REQUIRE_INIT();
    return E().Push(value, type);
}

VM_EXPORT int VM_CALL nKLEAppelle(VmContext*, int family, int number, int variant, int count) {
    REQUIRE_INIT();
    return E().Call(family, number, variant, count);
}

VM_EXPORT int VM_CALL nKLELitPropElem(VmContext*, const char* name, int property) {
    REQUIRE_INIT();
    return E().ReadProperty(name, 0, property);
}

VM_EXPORT int VM_CALL nKLELitPropElemInd(VmContext*, const char* name, int index, int property) {
    REQUIRE_INIT();
    return E().ReadProperty(name, index, property);
}

// The second index is dropped; only the first reaches ReadProperty.
VM_EXPORT int VM_CALL nKLELitPropElemInd2(VmContext*, const char* name, int index, int, int property) {
    REQUIRE_INIT();
    return E().ReadProperty(name, index, property);
}

VM_EXPORT int VM_CALL nKLEEcritPropElem(VmContext*, const char* name, int property) {
    REQUIRE_INIT();
    return E().WriteProperty(name, 0, property);
}

VM_EXPORT int VM_CALL nKLEEcritPropElemInd(VmContext*, const char* name, int index, int property) {
    REQUIRE_INIT();
    return E().WriteProperty(name, index, property);
}

VM_EXPORT int VM_CALL nKLEEcritPropElemInd2(VmContext*, const char* name, int index, int, int property) {
    REQUIRE_INIT();
    return E().WriteProperty(name, index, property);
}

VM_EXPORT int VM_CALL KLETerm(VmContext*) {
    if (!gInitialised)
        return ZV_OK;
    // Cleared before Term, so calls that follow are refused whatever Term returns.
    gInitialised = false;
    return E().Term();
}

// Runs with no init check.
VM_EXPORT int VM_CALL KLEReprise(VmContext*) {
    return E().Recover();
}

// Reports no execution context by nulling the cell when one is given.
VM_EXPORT int VM_CALL nKLEGetXQContext(VmContext*, void** cell) {
    if (cell)
        *cell = nullptr;
    return ZV_OK;
}

VM_EXPORT int VM_CALL nKLEGetVMData(VmContext*, void** cell) {
    if (cell)
        *cell = nullptr;
    return ZV_OK;
}

VM_EXPORT int VM_CALL nKLEGetLibShop(VmContext*, void** cell) {
    // No library-object factory: the cell stays null.
    (void)cell;
    return ZV_OK;
}

VM_EXPORT int VM_CALL nKLESetXQContext(VmContext*, void*) {
    return ZV_OK;
}
