// The RTF library's only ways in: the engine query and the component command.
#pragma once

#include <stdint.h>

extern "C" {
// Hands out a new document engine for identifier 0; null for any other identifier or when memory is short.
void* __stdcall pQueryProxy(int32_t identifier);
// Command 0 stores the value and returns it; any other command is returned unchanged.
int32_t __stdcall CommandeComposante(int32_t command, int32_t value);
}
