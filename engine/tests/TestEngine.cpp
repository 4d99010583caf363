// A minimal engine library for the bridge's load tests: every entry point answers 0, nKLEInit counts its calls,
// there is no KL_SetParam, and one build leaves out nKLEGetVMData.
#include "VmInterface.h"

// Exports each entry point with C linkage so that the bridge can look it up by name in the loaded
// library.
#define VM_EXPORT extern "C" __declspec(dllexport)

namespace {
// The counters live inside the library and can only be read through the TestInitCalls and
// TestTermCalls exports. A fresh load of the library starts both at 0.
int gInitCalls = 0;
int gTermCalls = 0;
}  // namespace

VM_EXPORT int VM_CALL TestInitCalls() {
    return gInitCalls;
}
VM_EXPORT int VM_CALL TestTermCalls() {
    return gTermCalls;
}

// Counting these calls lets the load test check that a second VmLoad while the engine is open does
// not call nKLEInit again.
VM_EXPORT int VM_CALL nKLEInit(VmContext*, int, int) {
    ++gInitCalls;
    return 0;
}
VM_EXPORT int VM_CALL nKLEOuvreZRL(VmContext*, const char*) {
    return 0;
}
VM_EXPORT int VM_CALL nKLEOuvreZRLNum(VmContext*, const char*, int*) {
    return 0;
}
VM_EXPORT void VM_CALL KLEFermeZRLNum(VmContext*, int) {}
VM_EXPORT int VM_CALL nKLEOuvreZRLRes(VmContext*) {
    return 0;
}
VM_EXPORT void VM_CALL KLEFermeZRLRes(VmContext*) {}
VM_EXPORT int VM_CALL nKLEInitProjet(VmContext*, const char*) {
    return 0;
}
VM_EXPORT int VM_CALL nKLESetCallback(VmContext*, VmCallback, void*) {
    return 0;
}
VM_EXPORT int VM_CALL nKLESetCompatible(VmContext*) {
    return 0;
}
VM_EXPORT int VM_CALL nKLESetParent(VmContext*, HWND) {
    return 0;
}
VM_EXPORT int VM_CALL nKLEExecute(VmContext*, const char*) {
    return 0;
}
VM_EXPORT int VM_CALL nKLEEvalue(VmContext*) {
    return 0;
}
VM_EXPORT int VM_CALL nKLECompile(VmContext*) {
    return 0;
}
VM_EXPORT int VM_CALL nKLEEmpile(VmContext*, const void*, int) {
    return 0;
}
VM_EXPORT int VM_CALL nKLEEmpileEx(VmContext*) {
    return 0;
}
VM_EXPORT int VM_CALL nKLEAppelle(VmContext*, int, int, int, int) {
    return 0;
}
VM_EXPORT int VM_CALL nKLELitPropElem(VmContext*, const char*, int) {
    return 0;
}
VM_EXPORT int VM_CALL nKLELitPropElemInd(VmContext*, const char*, int, int) {
    return 0;
}
VM_EXPORT int VM_CALL nKLELitPropElemInd2(VmContext*) {
    return 0;
}
VM_EXPORT int VM_CALL nKLEEcritPropElem(VmContext*, const char*, int) {
    return 0;
}
VM_EXPORT int VM_CALL nKLEEcritPropElemInd(VmContext*, const char*, int, int) {
    return 0;
}
VM_EXPORT int VM_CALL nKLEEcritPropElemInd2(VmContext*) {
    return 0;
}
// The load test expects one call here after VmUnload.
VM_EXPORT int VM_CALL KLETerm(VmContext*) {
    ++gTermCalls;
    return 0;
}
VM_EXPORT int VM_CALL KLEReprise(VmContext*) {
    return 0;
}
VM_EXPORT int VM_CALL nKLEGetXQContext(VmContext*) {
    return 0;
}
#ifndef WITHOUT_GETVMDATA
VM_EXPORT int VM_CALL nKLEGetVMData(VmContext*) {
    return 0;
}
#endif
// This entry point, like the others except the two counters, returns 0 and has no effect.
VM_EXPORT int VM_CALL nKLEGetLibShop(VmContext*, void**) {
    return 0;
}
