// The library's only ways in: the engine query and the component command.
#pragma once

#include <stdint.h>

#include "RtfInterface.h"

extern "C" {
// Hands out a new document engine for identifier 0; null for any other identifier or when memory is short.
RtfDocument* RTF_CALL pQueryProxy(int32_t identifier);
// Command 0 stores the value and returns it; any other command is returned unchanged.
int32_t RTF_CALL CommandeComposante(int32_t command, int32_t value);
}
