// Choosing between the shell's own texts and a translated resource library beside the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CleRegistre.h"
#include "MessageCapture.h"
#include "Messages.h"
#include "ProgramPaths.h"
#include "ResourceTexts.h"
#include "Ressources.h"
#include "ScopedSettings.h"
#include "TempFolder.h"
#include "resource.h"

namespace {

// Each test gets settings held in memory, a temporary folder standing in for the program's folder,
// and captured messages. TearDown frees any loaded library, clears the resource module and resets
// the program path, so the next test starts from the shell's own texts.
class ResourceSet : public ::testing::Test {
  protected:
    void SetUp() override {
        // The program path points into the temporary folder, so ZRRES.DLL and Quarvel.env are
        // looked for there. The executable itself is never created.
        DefinitCheminProgramme((folder_ / "Quarvel8.exe").c_str());
    }
    void TearDown() override {
        // Unloads whatever library the test loaded before the module handle and program path are
        // cleared.
        LibereRessources();
        SetResourceModule(nullptr);
        DefinitCheminProgramme(nullptr);
    }
    // Puts one of the test libraries beside the program as ZRRES.DLL.
    void Install(const char* library) {
        char own[MAX_PATH];
        GetModuleFileNameA(nullptr, own, sizeof own);
        std::string source = own;
        // Keeps the test program's path up to and including its last backslash, then adds the
        // library name. For example, "C:\b\t.exe" with "ResAnglais.dll" gives
        // "C:\b\ResAnglais.dll".
        source = source.substr(0, source.find_last_of('\\') + 1) + library;  // Built beside the test program.
        // FALSE lets an existing ZRRES.DLL be overwritten, so a loop can install a different
        // library on each pass.
        ASSERT_TRUE(CopyFileA(source.c_str(), (folder_ / "ZRRES.DLL").c_str(), FALSE)) << source;
    }
    void SetEnvironmentFile(const char* content) { ASSERT_TRUE(WriteWholeFile(folder_ / "Quarvel.env", content)); }
    static long Langue() {
        DWORD value = 0;
        // Returns -1 when LANGUE is absent, which tells "never recorded" apart from any stored
        // value.
        return LitEntierCommun("LANGUE", &value) ? static_cast<long>(value) : -1;
    }
    static std::string Edition() {
        CXString text;
        // The text behind IDS_LANGUAGE_CODE shows which set answers; "0C00FR01" means the shell's
        // own texts.
        TexteRessource(IDS_LANGUAGE_CODE, text);
        return text.Text();
    }
    ScopedSettings settings_;
    CMemorySettingsStore& store_ = settings_.Store();
    TempFolder folder_;
    MessageCapture messages_;
};

TEST_F(ResourceSet, WithoutLibraryTheShellsOwnTexts) {
    // With no ZRRES.DLL beside the program, even true leaves the shell's own texts, LANGUE 12 and
    // code FR.
    ChoisitRessources(true);
    EXPECT_FALSE(UsesResourceLibrary());
    EXPECT_EQ(Edition(), "0C00FR01");
    EXPECT_EQ(Langue(), 12);
    EXPECT_EQ(EditionNumber(), 0);
    EXPECT_EQ(LanguageCode(), "FR");
}

TEST_F(ResourceSet, FirstStartLoadsTheLibraryThenItsLanguageDecides) {
    Install("ResFrancais.dll");
    ChoisitRessources(false);  // No LANGUE yet: a first start.
    EXPECT_TRUE(UsesResourceLibrary());
    // On a first start the loaded library's language is recorded as LANGUE.
    EXPECT_EQ(Langue(), 12);
    CXString title;
    TexteRessource(IDS_APP_TITLE, title);
    EXPECT_STREQ(title.Text(), "Quarvel 8 (Francais)");
    // Unloads the library so the next ChoisitRessources decides afresh from the stored LANGUE.
    LibereRessources();
    EXPECT_FALSE(UsesResourceLibrary());

    ChoisitRessources(false);
    EXPECT_FALSE(UsesResourceLibrary()) << "a French library is no longer loaded";
    ChoisitRessources(true);
    EXPECT_TRUE(UsesResourceLibrary()) << "unless the folders are rewritten";
}

TEST_F(ResourceSet, AnotherLanguageStaysLoaded) {
    Install("ResAnglais.dll");
    ChoisitRessources(false);
    EXPECT_TRUE(UsesResourceLibrary());
    // An English library records LANGUE 9, and the language code follows the loaded set.
    EXPECT_EQ(Langue(), 9);
    EXPECT_EQ(LanguageCode(), "EN");
    LibereRessources();
    SetEnvironmentFile("[Quarvel]\r\nDLLRES=0\r\n");
    ChoisitRessources(false);
    EXPECT_TRUE(UsesResourceLibrary()) << "DLLRES 0 with LANGUE 9 still loads it";
}

TEST_F(ResourceSet, EnvironmentFileDecides) {
    Install("ResFrancais.dll");
    // With LANGUE 12 already stored, the DLLRES value in Quarvel.env decides in both directions,
    // even against the true passed at the second call.
    EcritEntierCommun("LANGUE", 12);
    SetEnvironmentFile("[Quarvel]\r\nDLLRES=1\r\n");
    ChoisitRessources(false);
    EXPECT_TRUE(UsesResourceLibrary());
    LibereRessources();
    SetEnvironmentFile("[Quarvel]\r\nDLLRES=0\r\n");
    ChoisitRessources(true);
    EXPECT_FALSE(UsesResourceLibrary());
}

TEST_F(ResourceSet, VersionText) {
    struct Case {
        const char* library;
        bool accepted;
        const char* message;
    } cases[] = {
        {"ResAnglais.dll", true, nullptr},
        {"ResSansChiffres.dll", true, nullptr},
        {"ResIncompatible.dll", false, "Le module Quarvel n'est pas compatible avec la DLL de ressources"},
        {"ResSansVersion.dll", false, "La DLL de ressources est corrompue : num\xE9ro de version inconnu"},
    };
    // Each pass frees the previous library and removes LANGUE, so every library is judged as on a
    // first start.
    for (const Case& c : cases) {
        // Clears the captured messages, so the count below sees only this case's messages.
        messages_.Texts().clear();
        LibereRessources();
        Install(c.library);
        {
            // Scoped so the key is closed again before ChoisitRessources runs.
            CCleRegistre key;
            ASSERT_TRUE(key.OuvreCommun(nullptr));
            store_.DeleteValue(key.CleCourante(), "LANGUE");
        }
        ChoisitRessources(true);
        EXPECT_EQ(UsesResourceLibrary(), c.accepted) << c.library;
        // A rejected library gives exactly one message and falls back to the shell's own texts.
        // Accepted ones, including a version text without digits, give none.
        if (c.message) {
            ASSERT_EQ(messages_.Texts().size(), 1u) << c.library;
            EXPECT_EQ(messages_.Texts()[0], c.message);
            EXPECT_EQ(Edition(), "0C00FR01") << "the shell's own texts";
        } else {
            EXPECT_TRUE(messages_.Texts().empty()) << c.library;
        }
    }
}

}  // namespace
