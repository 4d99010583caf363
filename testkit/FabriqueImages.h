// For the suites that reach the image service as the shell does: the object factory of the installed ZRBRW.DLL,
// which hands the image service's objects out of ZRIMG.DLL beside it. Loaded once, kept to the end of the process.
#pragma once

#include <windows.h>

#include <string>

#include "ComponentInterface.h"

// The factory, or null when the library or its command object cannot be had.
inline ILecteurListes* FabriqueImages() {
    static ILecteurListes* factory = nullptr;
    if (factory)
        return factory;
    std::string path = std::string(QUARVEL_PROGRAM_DIR) + "\\ZRBRW.DLL";
    HMODULE browser = LoadLibraryA(path.c_str());
    auto init =
        browser ? reinterpret_cast<InitCmdFn>(reinterpret_cast<void*>(GetProcAddress(browser, "InitCmd"))) : nullptr;
    if (!init)
        return nullptr;
    ZRTargetArray targets = {};
    init(&targets);
    if (targets.count != 1)
        return nullptr;
    factory = static_cast<ILecteurListes*>(targets.items[0]->DonneInterface(11));
    return factory;
}
