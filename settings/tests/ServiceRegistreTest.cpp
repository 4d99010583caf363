// The registry service as a component calls it: through its table, by slot.
#include <gtest/gtest.h>

#include <functional>

#include "CleRegistre.h"
#include "ScopedSettings.h"
#include "ServiceRegistre.h"

namespace {

// The table's functions take the service object as their implicit this argument, so every call
// through a slot must use this convention.
#define SLOT_CALL __attribute__((thiscall))

// Slot reads the object's first pointer-sized word as the address of its function table and
// returns entry number - 1. For example, slot 2 is table[1].
template <typename Fn>
Fn Slot(void* object, int number) {
    void** table = *static_cast<void***>(object);
    return reinterpret_cast<Fn>(table[number - 1]);  // Operations are numbered from 1.
}

// Each typedef is the signature of one slot, and its first void* is the service object itself. A
// mismatched typedef passes the wrong arguments without any compile-time check.
typedef void(SLOT_CALL* SetNameFn)(void*, const char*);
typedef int(SLOT_CALL* ReadDwordFn)(void*, const char*, DWORD*, const char*);
typedef int(SLOT_CALL* ReadTextFn)(void*, const char*, char*, DWORD, const char*);
typedef LONG(SLOT_CALL* WriteDwordFn)(void*, const char*, DWORD, const char*);
typedef LONG(SLOT_CALL* WriteTextFn)(void*, const char*, const char*, const char*);
typedef int(SLOT_CALL* ReadFolderFn)(void*, const char*, char*, DWORD);
typedef LONG(SLOT_CALL* WriteBinaryFn)(void*, const char*, const void*, DWORD, const char*);
typedef LONG(SLOT_CALL* DeleteTreeFn)(void*, const char*, const char*);
typedef int(SLOT_CALL* OpenSectionFn)(void*, const char*, const char*);
typedef LONG(SLOT_CALL* WriteCurrentDwordFn)(void*, const char*, DWORD);
typedef LONG(SLOT_CALL* WriteCurrentBinaryFn)(void*, const char*, const void*, DWORD);
typedef int(SLOT_CALL* ReadCurrentDwordFn)(void*, const char*, DWORD*);
typedef int(SLOT_CALL* ReadCurrentValueFn)(void*, const char*, void*, DWORD*);
typedef void(SLOT_CALL* CloseFn)(void*);
typedef int(SLOT_CALL* ReleaseFn)(void*);
typedef int(SLOT_CALL* ReadPreVersionFn)(void*, const char*, DWORD*);

// Each test gets a fresh service over an empty in-memory tree. TearDown releases the service
// through slot 2, then requires that every key the service opened has been closed.
class ServiceRegistreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        service_ = CreeServiceRegistre();
        ASSERT_NE(service_, nullptr);
    }
    void TearDown() override {
        // Guarded because a failed ASSERT in SetUp leaves service_ null.
        if (service_)
            Slot<ReleaseFn>(service_, 2)(service_);
        // OpenKeys counts store keys still open; 0 means each operation, and Close (slot 24), gave
        // back what it opened.
        EXPECT_EQ(store_.OpenKeys(), 0u);
    }
    ScopedSettings settings_;
    CMemorySettingsStore& store_ = settings_.Store();
    IServiceRegistre* service_ = nullptr;
};

// Slots 4 to 7 work on the common tree, the same one the shell reads. A trailing name selects a
// sub-key, and nullptr selects the tree itself.
TEST_F(ServiceRegistreTest, CommonFoldersAndPreVersion) {
    EXPECT_EQ(Slot<WriteDwordFn>(service_, 6)(service_, "MRUDOC", 6, nullptr), ERROR_SUCCESS);
    DWORD value = 0;
    // Reads return 1 when the value was found and copied, and 0 otherwise.
    EXPECT_EQ(Slot<ReadDwordFn>(service_, 4)(service_, "MRUDOC", &value, nullptr), 1);
    EXPECT_EQ(value, 6u);
    EXPECT_EQ(LitEntierCommun("MRUDOC", &value), 1) << "the same tree as the shell's own";
    // "Paul" stores the value in a sub-key below the common tree; slot 5 must name the same
    // sub-key to find it.
    EXPECT_EQ(Slot<WriteTextFn>(service_, 7)(service_, "DicoBrizel", "aide.dic", "Paul"), ERROR_SUCCESS);
    char text[64] = "";
    EXPECT_EQ(Slot<ReadTextFn>(service_, 5)(service_, "DicoBrizel", text, sizeof text, "Paul"), 1);
    EXPECT_STREQ(text, "aide.dic");

    EcritChaineCommun("Program", "C:\\Quarvel\\Programmes", "Folders");
    // Slot 9 reads an entry of the Folders sub-key and answers 0 for a name that is not there.
    EXPECT_EQ(Slot<ReadFolderFn>(service_, 9)(service_, "Program", text, sizeof text), 1);
    EXPECT_STREQ(text, "C:\\Quarvel\\Programmes");
    EXPECT_EQ(Slot<ReadFolderFn>(service_, 9)(service_, "Absent", text, sizeof text), 0);

    // Slot 25 reads from the PreVersion sub-key of the common tree.
    EcritEntierCommun("Ancienne", 7, "PreVersion");
    EXPECT_EQ(Slot<ReadPreVersionFn>(service_, 25)(service_, "Ancienne", &value), 1);
    EXPECT_EQ(value, 7u);
}

// Until slot 3 names the application key, slots 10 to 17 refuse to act. Reads and the section
// opener answer 0, writes and the tree delete answer ERROR_CANTOPEN, and the checks that follow
// confirm nothing changed.
TEST_F(ServiceRegistreTest, NoApplicationKeyNoAction) {
    // Before a component names its key, the operations on it would act on R itself: deleting "Common" there,
    // or writing among R's own values.
    EcritEntierCommun("MRUDOC", 6);
    {
        CCleRegistre root;
        ASSERT_TRUE(root.OuvreVersion());
        root.EcritChaine("Nom", "R");
    }
    DWORD value = 0;
    char text[64] = "";
    unsigned char bytes[2] = {1, 2};
    // Each case pairs a slot with its expected answer and a call that captures the buffers by
    // reference.
    const struct {
        int slot;
        long answer;
        std::function<long()> call;
    } cases[] = {
        {10, 0, [&] { return Slot<ReadDwordFn>(service_, 10)(service_, "MRUDOC", &value, "Common"); }},
        {11, 0, [&] { return Slot<ReadTextFn>(service_, 11)(service_, "Nom", text, sizeof text, nullptr); }},
        {12, 0, [&] { return Slot<ReadTextFn>(service_, 12)(service_, "Nom", text, sizeof text, nullptr); }},
        {13, ERROR_CANTOPEN, [&] { return Slot<WriteDwordFn>(service_, 13)(service_, "Intrus", 1, nullptr); }},
        {14, ERROR_CANTOPEN, [&] { return Slot<WriteTextFn>(service_, 14)(service_, "Intrus", "x", "Common"); }},
        {15, ERROR_CANTOPEN, [&] { return Slot<WriteBinaryFn>(service_, 15)(service_, "Intrus", bytes, 2, nullptr); }},
        {16, ERROR_CANTOPEN, [&] { return Slot<DeleteTreeFn>(service_, 16)(service_, nullptr, "Common"); }},
        {17, 0, [&] { return Slot<OpenSectionFn>(service_, 17)(service_, "Common", "Folders"); }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), c.answer) << "operation " << c.slot;
        // Closes after every case, including refused ones, so no key stays open for TearDown's
        // count.
        Slot<CloseFn>(service_, 24)(service_);
    }
    EXPECT_EQ(LitEntierCommun("MRUDOC", &value), 1) << "R\\Common is still there";
    EXPECT_EQ(value, 6u);
    // A direct look at R and R\Common confirms that none of the refused writes landed there.
    CCleRegistre key;
    ASSERT_TRUE(key.OuvreVersion());
    EXPECT_EQ(key.LitEntier("Intrus", &value), 0) << "nothing written at R";
    ASSERT_TRUE(key.OuvreCommun(nullptr));
    EXPECT_EQ(key.LitChaine("Intrus", text, sizeof text), 0);
    // Closes the key before the last operations, so only the service's own keys remain to be
    // counted.
    key.Ferme();

    // Once named, the same operations act below R\<application key>.
    Slot<SetNameFn>(service_, 3)(service_, "Composant");
    // After slot 3 names "Composant", the same binary write that was refused now succeeds.
    EXPECT_EQ(Slot<WriteBinaryFn>(service_, 15)(service_, "Etat", bytes, 2, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(Slot<OpenSectionFn>(service_, 17)(service_, "Paul", "Fenetre"), 1);
    Slot<CloseFn>(service_, 24)(service_);
}

TEST_F(ServiceRegistreTest, ApplicationKeySectionsAndSubTrees) {
    // From here slots 10 and 13 act below R\Composant, and their trailing name selects a section
    // such as "Options".
    Slot<SetNameFn>(service_, 3)(service_, "Composant");
    EXPECT_EQ(Slot<WriteDwordFn>(service_, 13)(service_, "Largeur", 640, "Options"), ERROR_SUCCESS);
    DWORD value = 0;
    EXPECT_EQ(Slot<ReadDwordFn>(service_, 10)(service_, "Largeur", &value, "Options"), 1);
    EXPECT_EQ(value, 640u);
    {
        // Opens the same place with the shell's own key class, to show where slot 13 wrote.
        CCleRegistre key;
        key.DefinitNomApplication("Composant");
        ASSERT_TRUE(key.OuvreProduit("Options"));
        EXPECT_TRUE(key.LitEntier("Largeur", &value)) << "stored under R\\Composant\\Options";
    }

    // Slot 17 opens section "Fenetre" for user "Paul" and keeps it as the current key. Slots 19 to
    // 22 act on that key until slot 24 closes it.
    ASSERT_EQ(Slot<OpenSectionFn>(service_, 17)(service_, "Paul", "Fenetre"), 1);
    EXPECT_EQ(Slot<WriteCurrentDwordFn>(service_, 19)(service_, "X", 12), ERROR_SUCCESS);
    unsigned char bytes[3] = {1, 2, 3};
    EXPECT_EQ(Slot<WriteCurrentBinaryFn>(service_, 20)(service_, "Etat", bytes, 3), ERROR_SUCCESS);
    // Other operations in between leave the open section alone.
    EXPECT_EQ(Slot<ReadDwordFn>(service_, 4)(service_, "Absent", &value, nullptr), 0);
    EXPECT_EQ(Slot<ReadCurrentDwordFn>(service_, 22)(service_, "X", &value), 1);
    EXPECT_EQ(value, 12u);
    unsigned char back[8] = {};
    // size goes in as the buffer's capacity and comes back as the value's length: 8 in, 3 out for
    // the three bytes.
    DWORD size = sizeof back;
    EXPECT_EQ(Slot<ReadCurrentValueFn>(service_, 21)(service_, "Etat", back, &size), 1);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(back[2], 3);
    Slot<CloseFn>(service_, 24)(service_);
    // After Close there is no current key, so current-section reads answer 0.
    EXPECT_EQ(Slot<ReadCurrentDwordFn>(service_, 22)(service_, "X", &value), 0) << "closed";

    // Slot 16 deletes the user's section with everything in it. Opening it again gives an empty
    // section, so "X" is gone.
    EXPECT_EQ(Slot<DeleteTreeFn>(service_, 16)(service_, "Paul", "Fenetre"), ERROR_SUCCESS);
    EXPECT_EQ(Slot<OpenSectionFn>(service_, 17)(service_, "Paul", "Fenetre"), 1);
    EXPECT_EQ(Slot<ReadCurrentDwordFn>(service_, 22)(service_, "X", &value), 0) << "the section was deleted";
    Slot<CloseFn>(service_, 24)(service_);
}

}  // namespace
