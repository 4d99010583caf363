// Error records: building, copying between modules, and the technical dump in the program's own texts.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ResourceTexts.h"
#include "XError.h"

namespace {

// Expected dump of a default-constructed error: every section is present in its empty wording,
// each followed by a blank CR LF line.
const char kFreshDump[] =
    "Dump de l'erreur de module inconnu.\r\n\r\n"
    "- Niveau : pas d'erreur (EL_NONE)\r\n\r\n"
    "- Code erreur : 0\r\n\r\n"
    "- Code erreur ZR55 : 0\r\n\r\n"
    "- Pas de code d'erreur syst\xE8me\r\n\r\n"
    "- Pas de message d'erreur syst\xE8me\r\n\r\n"
    "- Pas de message d'erreur\r\n\r\n"
    "- Pas d'info de debug\r\n\r\n"
    "- Pas d'info attach\xE9"
    "e\r\n\r\n"
    "- Pas d'identifiant dans le .err\r\n";

// The dump texts come from the built program's string table.
class ErrorTest : public ::testing::Test {
  protected:
    // Loads the built program as data so CXError can take its messages and dump texts from that
    // string table; each test gets this setup.
    void SetUp() override {
        program_ = LoadLibraryExA(QUARVEL_PROGRAM_DIR "\\Quarvel8.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(program_, nullptr);
        SetResourceModule(program_);
    }
    // The resource module is cleared before the handle is freed.
    void TearDown() override {
        SetResourceModule(nullptr);
        FreeLibrary(program_);
    }
    HMODULE program_ = nullptr;
};

// Constructing from an identifier and an insert fills the level, code, message and owning module
// from the error definitions, and records which text numbers were loaded. SetError replaces these
// in place. An identifier with no definition still ends up fatal, with code 0 and an empty
// message, and explains itself in DebugText.
TEST_F(ErrorTest, DefinedAndUnknownIdentifiers) {
    CXError error(3060001u, "ZRPRJ.DLL");
    EXPECT_EQ(error.Level(), EL_ONRETURN);
    EXPECT_EQ(error.Code(), 3060001);
    EXPECT_STREQ(error.Message(), "Impossible de charger la DLL ZRPRJ.DLL");
    EXPECT_STREQ(error.ModuleName(), "Quarvel8.exe");
    EXPECT_STREQ(error.ModuleVersion(), "8.00Kpx");
    EXPECT_EQ(error.LoadedTextCount(), 1);
    EXPECT_EQ(error.LoadedText(0), 2764);

    error.SetError(3060002, "ZRGPW.DLL");
    EXPECT_EQ(error.Level(), EL_FATAL);
    EXPECT_STREQ(error.Message(),
                 "Le chargement de la DLL ZRGPW.DLL a \xE9"
                 "chou\xE9");

    error.SetError(12345);
    EXPECT_EQ(error.Level(), EL_FATAL);
    EXPECT_STREQ(error.Message(), "");
    EXPECT_EQ(error.Code(), 0);
    EXPECT_STREQ(error.DebugText(),
                 "\r\n##(CXError)-Pas de d\xE9"
                 "finition d'erreur dans gstErrorDef pour l'identifiant <12345>##");
}

// AppendMessage adds a line after the existing message, while AddMessage puts a loaded text before
// it; both join with CR LF. A text that fails to load or format does not stop the call: a marked
// line is added to DebugText instead.
TEST_F(ErrorTest, MessagesAndDebugTexts) {
    CXError error;
    error.AppendMessage("premier");
    error.AppendMessage("second");
    EXPECT_STREQ(error.Message(), "premier\r\nsecond");
    error.AddMessage(2764, "X.DLL");
    EXPECT_STREQ(error.Message(), "Impossible de charger la DLL X.DLL\r\npremier\r\nsecond");
    error.AddMessage(99999);
    EXPECT_NE(std::string(error.DebugText())
                  .find("##(CXError)-Ressource <99999> non charg\xE9"
                        "e##"),
              std::string::npos);
    // AddDebugInfo formats with %n!type! inserts and starts each addition on a new line.
    error.AddDebugInfo("Valeur %1!d! de %2", 5, "x");
    EXPECT_NE(std::string(error.DebugText()).find("\r\nValeur 5 de x"), std::string::npos);
    error.AddDebugInfo("%1!", 5);  // An insert the formatter refuses.
    EXPECT_NE(std::string(error.DebugText()).find("##(CXError)-Message non format\xE9 : <%1!>##"), std::string::npos);

    // A nonzero system code brings a system message, and 0 clears it.
    error.SetSystemError(ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(error.systemCode, 2);
    EXPECT_STRNE(error.SystemMessage(), "");
    error.SetSystemError(0);
    EXPECT_STREQ(error.SystemMessage(), "");

    error.SetLevel(EL_FATAL);
    EXPECT_EQ(error.Level(), EL_FATAL);
    error.SetLevel(EL_NONE);  // No error: everything goes, the owner stays.
    EXPECT_STREQ(error.Message(), "");
    EXPECT_STREQ(error.DebugText(), "");
    EXPECT_STREQ(error.OwnerFile(), "Quarvel8.exe");
}

// SetInfo keeps one item per kind, and a later call replaces the earlier one. Kind 0, kind 26, a
// null text and an integer for a text kind are all refused, so only the record number and the
// source file remain.
TEST_F(ErrorTest, InformationItems) {
    CXError error;
    error.SetInfo(EIT_RECNUM, 10, 11);
    error.SetInfo(EIT_RECNUM, 42, 43);
    ASSERT_EQ(error.ItemCount(), 1);
    EXPECT_EQ(error.FindItem(EIT_RECNUM)->first, 42u);
    EXPECT_EQ(error.FindItem(EIT_RECNUM)->second, 43u);
    error.SetInfo(EIT_SRCFILE, "a.txt");
    error.SetInfo(EIT_SRCFILE, "b.txt");
    error.SetInfo(0, "ignore");
    error.SetInfo(26, "ignore");
    error.SetInfo(EIT_DSTFILE, static_cast<const char*>(nullptr));
    error.SetInfo(EIT_SRCFILE, 5);  // A text kind does not take an integer.
    ASSERT_EQ(error.ItemCount(), 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(error.FindItem(EIT_SRCFILE)->first), "b.txt");
}

// A data-access object that counts its references.
class CountedAccess : public IXDataAccess {
  public:
    int AddRef() override { return ++references; }
    int Release() override { return --references; }
    // The count starts at 1 for the test's own hold, so every expected value reads as 1 plus the
    // references held by errors.
    int references = 1;
};

// A data-access item takes a reference, and a plain copy in the same module takes another. The
// two-argument constructor with true takes over the message and items, leaving the source empty.
// When all three errors leave scope, the count returns to 1.
TEST_F(ErrorTest, DataAccessItemsAndCopies) {
    CountedAccess access;
    {
        CXError error;
        error.SetInfo(EIT_DATAACCESS, &access);
        EXPECT_EQ(access.references, 2);
        CXError copy(error);
        EXPECT_EQ(access.references, 3) << "same owner: the copy keeps the object";
        error.AppendMessage("origine");
        CXError moved(error, true);
        EXPECT_STREQ(moved.Message(), "origine");
        EXPECT_STREQ(error.Message(), "") << "taken over";
        EXPECT_EQ(error.ItemCount(), 0);
    }
    EXPECT_EQ(access.references, 1) << "every reference given back";
}

// Byte-for-byte comparison of an empty error's dump with kFreshDump.
TEST_F(ErrorTest, FreshDump) {
    CXError error;
    EXPECT_EQ(std::string(error.Dump().Text()), kFreshDump);
}

// The place's line is printed in decimal as given, and level 7 gets the undetermined-level wording
// with its number. No function was set, so the dump has no function line.
TEST_F(ErrorTest, UnknownLineNumberAndLevel) {
    CXError error;
    error.SetPlace("Clic", "FEN.BTN", 0xFFFF, 1);
    error.SetLevel(7);
    std::string dump = error.Dump().Text();
    EXPECT_NE(dump.find("Traitement de <FEN.BTN>, ligne <65535>, thread <1>"), std::string::npos);
    EXPECT_NE(dump.find("- Niveau : erreur ind\xE9termin\xE9"
                        "e (7)"),
              std::string::npos);
    EXPECT_EQ(dump.find("Fonction <"), std::string::npos);
}

// Sets every field to produce the full dump. AddSubError with both flags false merges the
// sub-error's message into this one. The sub-error's complete dump is then nested after a numbered
// header and ends with its own extra line break.
TEST_F(ErrorTest, FullDumpByteForByte) {
    CXError sub;
    sub.AppendMessage("Cause");
    CXError error;
    error.SetModule("Quarvel8.exe", "8.00Kpx");
    error.SetFunction("HAjoute", 2);
    error.SetPlace("Clic sur BTN_OK", "FEN_Saisie.BTN_OK", 12, 3);
    error.SetLevel(EL_ONRETURN);
    error.SetCode(77);
    error.SetPreviousCode(5);
    error.SetSystemError(ERROR_FILE_NOT_FOUND);
    error.AppendMessage("Le fichier est introuvable.");
    error.AddDebugInfo("Valeur %1!d!", 5);
    error.SetInfo(EIT_SRCFILE, "C:\\a.txt");
    error.SetInfo(EIT_RECNUM, 42, 7);
    error.SetInfo(EIT_PILEKL, "pile");
    error.SetInfo(EIT_DATEHEURE, "12/12/2026");
    error.SetErrIdentifier(9);
    error.AddSubError(sub, false, false);
    EXPECT_STREQ(error.Message(), "Le fichier est introuvable.\r\nCause") << "the first sub-error's message joins in";

    // The sub-error was never given a level or module, so its dump is the fresh form except for
    // its own message section.
    std::string subDump =
        "Dump de l'erreur de module inconnu.\r\n\r\n"
        "- Niveau : pas d'erreur (EL_NONE)\r\n\r\n"
        "- Code erreur : 0\r\n\r\n"
        "- Code erreur ZR55 : 0\r\n\r\n"
        "- Pas de code d'erreur syst\xE8me\r\n\r\n"
        "- Pas de message d'erreur syst\xE8me\r\n\r\n"
        "- Que s'est-il pass\xE9 ?\r\nCause\r\n\r\n"
        "- Pas d'info de debug\r\n\r\n"
        "- Pas d'info attach\xE9"
        "e\r\n\r\n"
        "- Pas d'identifiant dans le .err\r\n";
    // The system message depends on the operating system, so the expected dump inserts whatever
    // SystemMessage() returned.
    std::string expected = std::string(
                               "Dump de l'erreur du module <Quarvel8.exe> <8.00Kpx>.\r\n\r\n"
                               "- Appel KL :\r\n"
                               "Traitement de <FEN_Saisie.BTN_OK>, ligne <12>, thread <3>\r\n"
                               "Fonction <HAjoute>, n\xB0 de syntaxe <2>\r\n\r\n"
                               "- Niveau : erreur non fatale (EL_ONRETURN)\r\n\r\n"
                               "- Code erreur : 77\r\n\r\n"
                               "- Code erreur ZR55 : 5\r\n\r\n"
                               "- Code d'erreur syst\xE8me : 2\r\n\r\n"
                               "- Message d'erreur syst\xE8me :\r\n") +
                           error.SystemMessage() +
                           "\r\n\r\n"
                           "- Que s'est-il pass\xE9 ?\r\nLe fichier est introuvable.\r\nCause\r\n\r\n"
                           "- Infos de debug :\r\n\r\nValeur 5\r\n\r\n"
                           "- Infos attach\xE9"
                           "es :\r\n"
                           "EIT_SRCFILE : <C:\\a.txt>\r\n"
                           "EIT_RECNUM : <42>\r\n"
                           "EIT_PILEKL :\r\npile\r\n"
                           "EIT_DATEHEURE : 12/12/2026\r\n\r\n"
                           "- Identifiant dans le .err : 9\r\n\r\n\r\n"
                           ">> Sous-erreur n\xB0"
                           "1\r\n\r\n" +
                           subDump + "\r\n";
    EXPECT_EQ(std::string(error.Dump().Text()), expected);
}

// With the third argument true, sub-errors are added without touching this error's message. Each
// one is numbered in order of addition and dumped in full.
TEST_F(ErrorTest, TwoSubErrors) {
    CXError first(3060001u, "A.DLL"), second(3060002u, "B.DLL");
    CXError error;
    error.AddSubError(first, false, true);
    error.AddSubError(second, false, true);
    EXPECT_STREQ(error.Message(), "") << "quiet";
    std::string dump = error.Dump().Text();
    size_t one = dump.find(
        ">> Sous-erreur n\xB0"
        "1\r\n\r\nDump de l'erreur du module <Quarvel8.exe>");
    size_t two = dump.find(
        ">> Sous-erreur n\xB0"
        "2\r\n\r\nDump de l'erreur du module <Quarvel8.exe>");
    ASSERT_NE(one, std::string::npos);
    ASSERT_NE(two, std::string::npos);
    EXPECT_LT(one, two);
    EXPECT_NE(dump.find("Impossible de charger la DLL A.DLL", one), std::string::npos);
    EXPECT_NE(dump.find("- Niveau : erreur fatale (EL_FATAL)", two), std::string::npos);
    EXPECT_EQ(dump.substr(dump.size() - 4), "\r\n\r\n") << "each sub-dump is complete, then the final line end";
}

// An error built by another module with its own copy of the class.
typedef CXError*(__stdcall* ProduceFn)(IXDataAccess*);

// Another module builds an error with its own copy of CXError and returns it through a stdcall
// export. On 32-bit builds the export name carries the '@4' suffix for its one pointer argument.
TEST_F(ErrorTest, ErrorOfAnotherModule) {
    HMODULE producer = LoadLibraryA("ErrorProducer.dll");
    ASSERT_NE(producer, nullptr) << GetLastError();
    ProduceFn produce = reinterpret_cast<ProduceFn>(
        reinterpret_cast<void*>(GetProcAddress(producer, sizeof(void*) == 4 ? "ProduitErreur@4" : "ProduitErreur")));
    ASSERT_NE(produce, nullptr);
    CountedAccess access;
    CXError* foreign = produce(&access);
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(access.references, 2);

    EXPECT_EQ(foreign->Level(), EL_FATAL);
    EXPECT_EQ(foreign->Code(), 4242);
    EXPECT_STREQ(foreign->Message(), "Erreur du composant");
    EXPECT_STREQ(foreign->ModuleName(), "ZRTEST.DLL");
    EXPECT_STREQ(foreign->OwnerFile(), "ZRTEST.DLL");
    EXPECT_STREQ(foreign->BlockName(), "Init");
    EXPECT_EQ(foreign->line, 0xFFFF);
    EXPECT_EQ(foreign->ItemCount(), 2);
    EXPECT_EQ(foreign->SubErrorCount(), 1);

    // Copying into this module makes this program the owner and keeps the message, the sub-error
    // and the item-name item. The item count drops from 2 to 1.
    CXError copy(*foreign);
    EXPECT_STREQ(copy.OwnerFile(), "Quarvel8.exe");
    EXPECT_STREQ(copy.Message(), "Erreur du composant");
    EXPECT_EQ(copy.ItemCount(), 1) << "the data-access object stays in its own module";
    EXPECT_STREQ(reinterpret_cast<const char*>(copy.FindItem(EIT_ITEMNAME)->first), "NOM");
    EXPECT_EQ(copy.FindItem(EIT_DATAACCESS), nullptr);
    ASSERT_EQ(copy.SubErrorCount(), 1);
    EXPECT_STREQ(copy.SubError(0)->Message(), "Sous-erreur du composant");
    EXPECT_NE(std::string(copy.Dump().Text()).find("Dump de l'erreur du module <ZRTEST.DLL> <1.0>."),
              std::string::npos);

    foreign->operations->release(foreign);  // Ended by its own module.
    // After the producer's release, the count is back to 1, so the copy holds no reference to the
    // data-access object.
    EXPECT_EQ(access.references, 1);
    FreeLibrary(producer);
}

}  // namespace
