// A component library as the loader sees one: it hands out its command objects through InitCmd.
#include <windows.h>

extern "C" __declspec(dllexport) void* __cdecl InitCmd() {
    return nullptr;
}
