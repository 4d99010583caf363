#include "Exports.h"

#include <windows.h>

namespace {
// Value of the component command 0; kept for the caller, the engine does not read it.
int32_t gnComponentValue = 0;
}  // namespace

void* __stdcall pQueryProxy(int32_t identifier) {
    if (identifier != 0)
        return nullptr;
    // The document engine is not part of this build yet.
    return nullptr;
}

int32_t __stdcall CommandeComposante(int32_t command, int32_t value) {
    if (command != 0)
        return command;
    gnComponentValue = value;
    return gnComponentValue;
}

// The library does no work of its own on attach or detach.
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
