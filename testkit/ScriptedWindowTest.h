// Test helper: the engine with the environment's window library, a settings store of its own for each test, and
// what a user does in a scripted window.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "CleRegistre.h"
#include "FenScript.h"
#include "ScopedSettings.h"
#include "VmBridge.h"

class ScriptedWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(VmLoad(QUARVEL_PROGRAM_DIR "\\ZR80VM.DLL", 1, 0), VM_OK);
        ASSERT_EQ(VmOpenLibrary(QUARVEL_PROGRAM_DIR "\\Donnees\\Quarvel.zrl"), VM_OK);
    }
    void SetUp() override {
        CFenScript::ForgetLanguage();
    }
    void TearDown() override {}

    ScopedSettings settings_;
    CMemorySettingsStore& store_ = settings_.Store();
};

// A click on a button, radio button or check box element.
inline void ClickElement(const char* element) {
    SendMessageA(VmHandle(element), BM_CLICK, 0, 0);
}

// The row (from 1) of a list whose text is `text`; -1 when none.
inline int RowOf(const char* list, const char* text) {
    for (int row = 1; row <= VmListCount(list); ++row)
        if (std::string(VmGetTextAt(list, row)) == text)
            return row;
    return -1;
}

// Chooses that row as a click on it does (the list tells its window that its choice changed).
inline void ChooseRow(const char* list, const char* text) {
    int row = RowOf(list, text);
    HWND control = VmHandle(list);
    SendMessageA(control, LB_SETCURSEL, static_cast<WPARAM>(row - 1), 0);
    SendMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(control));
}
