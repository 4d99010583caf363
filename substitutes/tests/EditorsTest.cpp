// The installed editor libraries, loaded by the host from the program folder as the start-up loads them.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "ApplicationHote.h"
#include "CleRegistre.h"
#include "MessageCapture.h"
#include "Messages.h"
#include "ProgramTexts.h"
#include "ResourceTexts.h"
#include "ScopedSettings.h"
#include "VmBridge.h"

namespace {

// Deletes a key and its subkeys, depth first. It always asks for subkey 0, since each deletion
// moves the next subkey to that index. left caps the loop at 1000 in case a subkey stays. length
// is reset because RegEnumKeyExA overwrites it with the name's length.
void DeleteTree(HKEY root, const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    char name[256];
    DWORD length = sizeof name;
    for (int left = 1000;
         left > 0 && RegEnumKeyExA(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         --left) {
        DeleteTree(key, name);
        length = sizeof name;
    }
    RegCloseKey(key);
    RegDeleteKeyA(root, path.c_str());
}

const char kLists[] = "SOFTWARE\\Orvane\\Quarvel\\8.0\\Common\\DllList";
const char kNativeLists[] = "SOFTWARE\\Orvane\\Quarvel\\8.0\\Common\\NativeDllList";

class InstalledEditors : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { LoadEngineAndProgramTexts(); }
    void SetUp() override {
        // Each test then sees only the messages its own start-up produced.
        messages_.Texts().clear();
    }
    void TearDown() override {
    }
    // Every editor of the table, from the program folder.
    static void LoadAll(CApplicationHote& host) {
        // Each editor must both load from the program folder and register its commands with 1;
        // otherwise the loading stops at that editor.
        for (const char* name : CApplicationHote::kEditeurs) {
            std::string path = std::string(QUARVEL_PROGRAM_DIR) + "\\" + name;
            ASSERT_NE(host.ChargeComposant(path.c_str()), nullptr) << name;
            ASSERT_EQ(host.EnregistreCommandes(name), 1) << name;
        }
    }
    ScopedSettings settings_;
    CMemorySettingsStore& store_ = settings_.Store();
    MessageCapture messages_;
};

TEST_F(InstalledEditors, TheStartUpPhasesRunWithoutAMessage) {
    // RegSetValueA creates each list key with a default value, so both lists exist before the
    // start-up.
    RegSetValueA(HKEY_CURRENT_USER, (std::string(kLists) + "\\ZR80OBJ").c_str(), REG_SZ, "x", 1);
    RegSetValueA(HKEY_CURRENT_USER, (std::string(kNativeLists) + "\\ZR80HF").c_str(), REG_SZ, "x", 1);
    CApplicationHote host;
    LoadAll(host);
    EXPECT_EQ(host.Cibles().count, 15);
    ASSERT_TRUE(host.InitialiseComposants());
    EXPECT_NE(host.DonneInterface(10), nullptr);
    EXPECT_NE(host.DonneInterface(17), nullptr);
    host.TermineComposants();
    EXPECT_TRUE(host.DemarreComposants());
    // The streamed text is evaluated only on failure, so front() is read only when a message
    // exists.
    EXPECT_TRUE(messages_.Texts().empty()) << messages_.Texts().front();
    host.LibereComposants();
}

TEST_F(InstalledEditors, MissingListsStopTheStartUp) {
    // Only the native list is removed, and a single message is expected for it.
    DeleteTree(HKEY_CURRENT_USER, kNativeLists);
    CApplicationHote host;
    LoadAll(host);
    EXPECT_FALSE(host.InitialiseComposants());
    ASSERT_EQ(messages_.Texts().size(), 1u);
    EXPECT_EQ(messages_.Texts()[0], "Erreur lors de l'initialisation des composantes Quarvel depuis la registry");
    host.LibereComposants();
}

}  // namespace
