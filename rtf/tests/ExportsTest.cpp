// The library is loaded the way a run-time component loads it: by file name, exports looked up by name.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdint.h>

namespace {

// Both exports are called with __stdcall; the types must match, or the call and the export would
// disagree on who pops the arguments.
typedef void*(__stdcall* QueryProxyFn)(int32_t);
typedef int32_t(__stdcall* CommandeComposanteFn)(int32_t, int32_t);

class RtfExports : public ::testing::Test {
  protected:
    void SetUp() override {
        // The directory comes from the build as a string literal joined to the file name.
        module_ = LoadLibraryA(QUARVEL_PROGRAM_DIR "\\ZR80RTF.dll");
        ASSERT_NE(module_, nullptr) << "error " << GetLastError();
        query_ = reinterpret_cast<QueryProxyFn>(reinterpret_cast<void*>(GetProcAddress(module_, "pQueryProxy")));
        command_ = reinterpret_cast<CommandeComposanteFn>(
            reinterpret_cast<void*>(GetProcAddress(module_, "CommandeComposante")));
        ASSERT_NE(query_, nullptr);
        ASSERT_NE(command_, nullptr);
    }
    void TearDown() override {
        if (module_)
            FreeLibrary(module_);
    }
    HMODULE module_ = nullptr;
    QueryProxyFn query_ = nullptr;
    CommandeComposanteFn command_ = nullptr;
};

// The exports are found only by their plain names; the decorated forms, with argument byte counts,
// must not resolve.
TEST_F(RtfExports, DecoratedNamesAreNotExported) {
    EXPECT_EQ(GetProcAddress(module_, "pQueryProxy@4"), nullptr);
    EXPECT_EQ(GetProcAddress(module_, "_pQueryProxy@4"), nullptr);
    EXPECT_EQ(GetProcAddress(module_, "CommandeComposante@8"), nullptr);
}

// Identifiers 1 and -1 both answer null.
TEST_F(RtfExports, QueryProxyRefusesUnknownIdentifiers) {
    EXPECT_EQ(query_(1), nullptr);
    EXPECT_EQ(query_(-1), nullptr);
}

TEST_F(RtfExports, CommandeComposante) {
    struct Case {
        int32_t command, value, expected;
    } cases[] = {{0, 7, 7}, {3, 7, 3}, {0, -5, -5}, {-1, 9, -1}, {0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(command_(c.command, c.value), c.expected) << "command " << c.command << " value " << c.value;
}

}  // namespace
