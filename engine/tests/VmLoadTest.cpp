// Loading engine libraries: an incomplete one, then a complete one without KL_SetParam.
#include <gtest/gtest.h>

#include "VmBridge.h"

namespace {

typedef int(VM_CALL* CountFn)();

int Count(const char* library, const char* counter) {
    HMODULE module = GetModuleHandleA(library);
    CountFn count = reinterpret_cast<CountFn>(reinterpret_cast<void*>(GetProcAddress(module, counter)));
    return count ? count() : -1;
}

// One process-wide engine: the cases run in this order.
TEST(VmLoad, Sequence) {
    EXPECT_EQ(VmLoad("PasDeMoteur.dll", 1, 0), VM_NOT_LOADABLE);

    // One required entry point missing: 1, and every later operation answers 9 without calling anything.
    EXPECT_EQ(VmLoad("TestEngineIncomplete.dll", 1, 0), VM_MISSING_ENTRY);
    EXPECT_FALSE(VmIsLoaded());
    EXPECT_EQ(VmExecute("SQ_POSTINIT()"), VM_NOT_OPEN);
    EXPECT_EQ(VmOpenLibrary("Quarvel.zrl"), VM_NOT_OPEN);
    EXPECT_EQ(VmCall(1, 18, 0, 1), VM_NOT_OPEN);
    EXPECT_EQ(VmReadProp("X", -1), VM_NOT_OPEN);
    int value = 1;
    EXPECT_EQ(VmPush(&value, VM_INTEGER), VM_NOT_OPEN);
    EXPECT_EQ(VmExecuteF("%s", "x"), VM_NOT_OPEN);
    EXPECT_EQ(VmHandle("FEN"), nullptr);
    EXPECT_EQ(VmUnload(), 0);
    VmCloseLibraryNum(3);  // Nothing happens.

    // Complete, without KL_SetParam: it loads and the context is marked.
    EXPECT_EQ(VmLoad("TestEngineComplete.dll", 1, 1), VM_OK);
    EXPECT_TRUE(VmIsLoaded());
    EXPECT_EQ(Count("TestEngineComplete.dll", "TestInitCalls"), 1);
    const VmContext* context = VmContextRecord();
    EXPECT_EQ(context->startMarker, 0xDEDE);
    EXPECT_EQ(context->interfaceNumber, 6);
    EXPECT_EQ(context->endMarker, 0xF1F1);
    EXPECT_NE(context->result, nullptr);
    EXPECT_NE(context->workRecord, nullptr);

    // A second load while open: 0, and no second nKLEInit.
    EXPECT_EQ(VmLoad("TestEngineComplete.dll", 1, 0), VM_OK);
    EXPECT_EQ(Count("TestEngineComplete.dll", "TestInitCalls"), 1);
    EXPECT_EQ(VmExecute("x"), VM_OK);

    EXPECT_EQ(VmUnload(), 0);
    EXPECT_EQ(Count("TestEngineComplete.dll", "TestTermCalls"), 1);
    EXPECT_FALSE(VmIsLoaded());
    EXPECT_EQ(VmExecute("x"), VM_NOT_OPEN);
}

TEST(VmExecuteF, SnippetsThatDoNotFitRunNothing) {
    std::string big(10240, 'a');
    EXPECT_EQ(VmExecuteF("%s", big.c_str()), VM_SNIPPET_TOO_LONG);
    EXPECT_EQ(VmExecuteF("%s", ""), VM_SNIPPET_TOO_LONG);
}

}  // namespace
