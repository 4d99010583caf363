// The installed editor libraries, loaded by the host from the program folder as the start-up loads them.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "ApplicationHote.h"
#include "CleRegistre.h"
#include "MemorySettingsStore.h"
#include "Messages.h"
#include "ResourceTexts.h"
#include "VmBridge.h"

namespace {

std::vector<std::string> gMessages;
int Capture(const char* text, const char*, UINT) {
    gMessages.push_back(text);
    return IDOK;
}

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
    static void SetUpTestSuite() {
        ASSERT_EQ(VmLoad(QUARVEL_PROGRAM_DIR "\\ZR80VM.DLL", 1, 0), VM_OK);
        SetResourceModule(LoadLibraryExA(QUARVEL_PROGRAM_DIR "\\Quarvel8.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE));
    }
    void SetUp() override {
        previous_ = SetSettingsStore(&store_);
        gMessages.clear();
        SetMessageHandler(Capture);
    }
    void TearDown() override {
        SetMessageHandler(nullptr);
        SetSettingsStore(previous_);
    }
    // Every editor of the table, from the program folder.
    static void LoadAll(CApplicationHote& host) {
        for (const char* name : CApplicationHote::kEditeurs) {
            std::string path = std::string(QUARVEL_PROGRAM_DIR) + "\\" + name;
            ASSERT_NE(host.ChargeComposant(path.c_str()), nullptr) << name;
            ASSERT_EQ(host.EnregistreCommandes(name), 1) << name;
        }
    }
    CMemorySettingsStore store_;
    ISettingsStore* previous_ = nullptr;
};

TEST_F(InstalledEditors, TheStartUpPhasesRunWithoutAMessage) {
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
    EXPECT_TRUE(gMessages.empty()) << gMessages.front();
    host.LibereComposants();
}

TEST_F(InstalledEditors, MissingListsStopTheStartUp) {
    DeleteTree(HKEY_CURRENT_USER, kNativeLists);
    CApplicationHote host;
    LoadAll(host);
    EXPECT_FALSE(host.InitialiseComposants());
    ASSERT_EQ(gMessages.size(), 1u);
    EXPECT_EQ(gMessages[0], "Erreur lors de l'initialisation des composantes Quarvel depuis la registry");
    host.LibereComposants();
}

}  // namespace
