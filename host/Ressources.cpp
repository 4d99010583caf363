#include "Ressources.h"

#include <windows.h>

#include "ResourceTexts.h"

void ChoisitRessources(bool) {
    // Only the built-in French set exists so far.
    SetResourceModule(GetModuleHandleA(nullptr));
}
