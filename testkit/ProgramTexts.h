// For the suites that run the shell's own code: the engine of the program folder and the texts of the built
// program, loaded once for the suite.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include "ResourceTexts.h"
#include "VmBridge.h"

inline void LoadEngineAndProgramTexts() {
    ASSERT_EQ(VmLoad(QUARVEL_PROGRAM_DIR "\\ZR80VM.DLL", 1, 0), VM_OK);
    HMODULE texts = LoadLibraryExA(QUARVEL_PROGRAM_DIR "\\Quarvel8.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(texts, nullptr);
    SetResourceModule(texts);
}
