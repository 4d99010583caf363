// Open elements shared by name, their in-use markers, and the project's time log, with a clock of our own.
#include <gtest/gtest.h>

#include <string.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ElementContainer.h"
#include "FichierElement.h"
#include "ResourceTexts.h"
#include "TempFolder.h"
#include "XFile.h"

namespace {

// This is the fixed time the registry reads through DefinitHorloge. Tests move time by adding
// seconds to gNow.
time_t gNow = 1700000000;
time_t Clock() {
    return gNow;
}
// The user name is given to the registry through DefinitUtilisateur. It appears in log lines and
// in the marker's data.
std::string User() {
    return "Paul";
}

// This is the project link the registry queries: whether a project is open, its folder, its name,
// and whether time logging is on.
class Project : public ILienProjet {
  public:
    bool ProjetOuvert() override { return open; }
    std::string DossierProjet() override { return folder; }
    std::string NomProjet() override { return "Compta"; }
    bool JournalActif() override { return logging; }
    bool open = true;
    bool logging = true;
    std::string folder;
};

class Registry : public ::testing::Test {
  protected:
    void SetUp() override {
        // The program is loaded only as a data file so resource texts can be found. TearDown
        // resets the resource module before freeing it.
        program_ = LoadLibraryExA(QUARVEL_PROGRAM_DIR "\\Quarvel8.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE);
        SetResourceModule(program_);
        // The project folder is the temporary folder, so HstDuree.log lands where Log() reads it.
        project_.folder = folder_.Path();
        registry_.DefinitLienProjet(&project_);
        registry_.DefinitHorloge(Clock);
        registry_.DefinitUtilisateur(User);
    }
    void TearDown() override {
        SetResourceModule(nullptr);
        FreeLibrary(program_);
    }
    // An element file whose section 0 starts with its name.
    std::string MakeElement(const std::string& file, const char* name) {
        std::string path = folder_ / file;
        std::vector<SectionData> sections(3);
        // The name is stored with its zero terminator, and sections 1 and 2 stay empty.
        sections[0].data.assign(name, name + strlen(name) + 1);
        EXPECT_TRUE(SauveSections(path.c_str(), kElementFileType, sections, 0));
        return path;
    }
    // Gives "<missing>" when no log file exists, which is what the tests compare against.
    std::string Log() { return ReadWholeFile(folder_ / "HstDuree.log"); }
    static void WaitForFile(const std::string& path) {
        // Polls up to 50 times, 50 ms apart (about 2.5 s), until the file has content, then
        // returns either way.
        for (int i = 0; i < 50 && XFileSize(path.c_str()) <= 0; ++i)
            Sleep(50);
    }

    HMODULE program_ = nullptr;
    TempFolder folder_;
    Project project_;
    CRegistreElements registry_;
};

TEST_F(Registry, TimeLogAfterAMinute) {
    std::string path = MakeElement("FEN_Saisie.zrw", "FEN_Saisie");
    CElement* element = registry_.Ouvre("FEN_Saisie", path.c_str(), false, 7, nullptr);
    ASSERT_NE(element, nullptr);
    // 59 seconds is under a minute, so the release writes no line.
    gNow += 59;
    registry_.Libere(element);
    EXPECT_EQ(Log(), "<missing>") << "59 seconds write no line";

    element = registry_.Ouvre("fen_saisie", path.c_str(), false, 7, nullptr);
    ASSERT_NE(element, nullptr) << "names compare without case";
    // 3725 s is 1 h 2 min 5 s, which the log writes as 1:2:5.
    time_t opened = gNow;
    gNow += 3725;
    registry_.Libere(element);
    std::string line = Log();
    // The expected dates and times use the locale's %x and %X, at opening and at closing,
    // formatted the same way here.
    char date[64], time[32], closed[32];
    struct tm local;
    localtime_s(&local, &opened);
    strftime(date, sizeof date, "%x", &local);
    strftime(time, sizeof time, "%X", &local);
    time_t now = gNow;
    localtime_s(&local, &now);
    strftime(closed, sizeof closed, "%X", &local);
    // The name logged is the stored FEN_Saisie, even though this open asked for fen_saisie.
    EXPECT_EQ(line,
              std::string("Paul,") + date + "," + time + "," + closed + ",1:2:5,720900,FEN_Saisie," + path + "\r\n");

    // With JournalActif false, a release after an hour adds nothing.
    project_.logging = false;
    element = registry_.Ouvre("FEN_Saisie", path.c_str(), false, 7, nullptr);
    gNow += 3600;
    registry_.Libere(element);
    EXPECT_EQ(Log(), line) << "without time logging nothing more";
}

TEST_F(Registry, OneElementForTwoOpens) {
    std::string path = MakeElement("ETAT_Liste.zre", "ETAT_Liste");
    CElement* first = registry_.Ouvre("ETAT_Liste", path.c_str(), false, 3, nullptr);
    // An open with no name and the same path finds the same element and adds a reference.
    CElement* second = registry_.Ouvre(nullptr, path.c_str(), false, 3, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->m_references, 2);
    EXPECT_EQ(registry_.Nombre(), 1u);
    gNow += 120;
    // Releasing one of two references writes nothing. The single line comes at the last release,
    // after 120 s.
    registry_.Libere(second);
    EXPECT_EQ(Log(), "<missing>");
    registry_.Libere(first);
    std::string log = Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << "one line, at the last release";
    EXPECT_EQ(registry_.Nombre(), 0u);
}

TEST_F(Registry, SameNameOtherPathsAreRenamed) {
    XCreateDirectoryPath((folder_ / "a").c_str());
    XCreateDirectoryPath((folder_ / "b").c_str());
    std::string one = MakeElement("REQ.zrr", "REQ_Clients");
    std::string two = MakeElement(std::string("a") + kSep + "REQ.zrr", "REQ_Clients");
    std::string three = MakeElement(std::string("b") + kSep + "REQ.zrr", "REQ_Clients");
    // Three files share a stored name at different paths. The later ones get 1 and 2 appended and
    // are flagged as renamed.
    CElement* first = registry_.Ouvre(nullptr, one.c_str(), false, 5, nullptr);
    CElement* second = registry_.Ouvre(nullptr, two.c_str(), false, 5, nullptr);
    CElement* third = registry_.Ouvre(nullptr, three.c_str(), false, 5, nullptr);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->m_name, "REQ_Clients");
    EXPECT_EQ(second->m_name, "REQ_Clients1");
    EXPECT_EQ(third->m_name, "REQ_Clients2");
    EXPECT_TRUE(third->m_renamed);
    CElement* otherKind = registry_.Ouvre(nullptr, one.c_str(), false, 6, nullptr);
    ASSERT_NE(otherKind, first) << "another kind is another element";
    for (CElement* element : {first, second, third, otherKind})
        registry_.Libere(element);
}

TEST_F(Registry, RefusedOpens) {
    std::string path = MakeElement("FEN.zrw", "FEN_Vraie");
    // An explicit name must match the name stored in section 0, or the open is refused.
    EXPECT_EQ(registry_.Ouvre("FEN_Autre", path.c_str(), false, 1, nullptr), nullptr) << "the stored name differs";
    EXPECT_EQ(registry_.Ouvre("X", (folder_ / "absent.zrw").c_str(), false, 1, nullptr), nullptr);
    ASSERT_TRUE(WriteWholeFile(folder_ / "texte.zrw", "pas un conteneur"));
    // A file that isn't a container is refused, and after all three refusals nothing is
    // registered.
    EXPECT_EQ(registry_.Ouvre(nullptr, (folder_ / "texte.zrw").c_str(), false, 1, nullptr), nullptr);
    EXPECT_EQ(registry_.Nombre(), 0u);
}

TEST_F(Registry, InUseMarker) {
    std::string path = MakeElement("FEN_Client.zrw", "FEN_Client");
    // The marker path is the element's file name with $ prefixed, in the same folder.
    std::string marker = CRegistreElements::CheminMarqueur(path);
    EXPECT_EQ(marker, folder_ / "$FEN_Client.zrw");
    // Opening for writing makes the element writable and starts a marker writer. The test waits on
    // its handle before looking for the file.
    CElement* element = registry_.Ouvre("FEN_Client", path.c_str(), true, 1, nullptr);
    ASSERT_NE(element, nullptr);
    EXPECT_TRUE(element->m_writable);
    WaitForSingleObject(element->m_markerWriter, 5000);
    DWORD attributes = 0;
    ASSERT_TRUE(XGetAttributes(&attributes, marker.c_str()));
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_SYSTEM);
    {
        CXFile file;
        ASSERT_TRUE(file.Open(marker.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0, nullptr));
        EXPECT_EQ(CConteneurElement::ReadFileType(file, 0), 983041u);
        CConteneurElement container(file);
        ASSERT_TRUE(container.Open(0, kMarkerFileType, 0));
        std::vector<uint8_t> data;
        // Section 20 holds a 32-bit 1, then a 32-bit 12, which equals the bytes of the two
        // zero-ended names that follow: user, then project.
        ASSERT_TRUE(container.ReadSection(20, data));
        std::vector<uint8_t> expected = {1,   0,   0, 0,   12,  0,   0,   0,   'P', 'a',
                                         'u', 'l', 0, 'C', 'o', 'm', 'p', 't', 'a', 0};
        EXPECT_EQ(data, expected);
    }
    registry_.Libere(element);
    EXPECT_FALSE(XExists(marker.c_str())) << "removed at close";
}

TEST_F(Registry, SlowMarkerWriter) {
    std::string path = MakeElement("FEN_Lent.zrw", "FEN_Lent");
    std::string marker = CRegistreElements::CheminMarqueur(path);
    // The marker writer is delayed by 1 s. The release waits for it and then removes the marker.
    registry_.DefinitDelaiMarqueur(1000);
    CElement* element = registry_.Ouvre("FEN_Lent", path.c_str(), true, 1, nullptr);
    ASSERT_NE(element, nullptr);
    registry_.Libere(element);
    EXPECT_FALSE(XExists(marker.c_str())) << "the writer finished within 4 seconds: removed";

    // With a 6 s delay the release stops waiting after about 4 s, so the marker written later is
    // left in place.
    registry_.DefinitDelaiMarqueur(6000);
    element = registry_.Ouvre("FEN_Lent", path.c_str(), true, 1, nullptr);
    DWORD start = GetTickCount();
    registry_.Libere(element);
    DWORD waited = GetTickCount() - start;
    EXPECT_GE(waited, 3900u);
    EXPECT_LT(waited, 5900u) << "at most 4 seconds of waiting";
    EXPECT_FALSE(XExists(marker.c_str())) << "not written yet";
    Sleep(3000);
    EXPECT_TRUE(XExists(marker.c_str())) << "the late writer leaves its marker: it was not removed";
    registry_.DefinitDelaiMarqueur(0);
}

TEST_F(Registry, ElementFileObject) {
    std::string path = folder_ / "FEN_Nouvelle.zrw";
    // Ouvre with a second argument of 0 fails on a missing file, and with 1 it creates the file.
    IFichierElement* file = CreeFichierElement(registry_);
    EXPECT_EQ(file->Constante(), 1);
    EXPECT_EQ(file->Ouvre(path.c_str(), 0), 0) << "no file and no creation";
    ASSERT_EQ(file->Ouvre(path.c_str(), 1), 1);
    EXPECT_STREQ(file->NomFichier(), path.c_str());
    // Etat is 1 here, after the creating open, and 0 for the read-only open further down.
    EXPECT_EQ(file->Etat(), 1);
    // These 12 bytes include the zero. LitSection(2) and LitSections later find them in section 2.
    ASSERT_EQ(file->EcritSection2("description", 12), 1);
    char buffer[32];
    DWORD size = sizeof buffer;
    ASSERT_EQ(file->LitSection2(buffer, &size), 1);
    EXPECT_EQ(size, 12u);
    EXPECT_STREQ(buffer, "description");
    size = 4;
    // A buffer that is too small fails and sets size to the 12 bytes needed.
    EXPECT_EQ(file->LitSection2(buffer, &size), 0) << "too small";
    EXPECT_EQ(size, 12u);

    IFichierElement* again = CreeFichierElement(registry_);
    // A second object on the same path shares the registered element.
    ASSERT_EQ(again->Ouvre(path.c_str(), 0), 1);
    EXPECT_EQ(registry_.Nombre(), 1u) << "one element for both";
    size = sizeof buffer;
    EXPECT_EQ(again->LitSection(2, buffer, &size), 1);
    // Release returns the remaining count. Once both objects drop their last reference, the
    // element leaves the registry and its section 2 is on disk.
    EXPECT_EQ(again->Release(), 0);
    EXPECT_EQ(file->AddRef(), 2);
    EXPECT_EQ(file->Release(), 1);
    EXPECT_EQ(file->Release(), 0);
    EXPECT_EQ(registry_.Nombre(), 0u);

    std::vector<SectionData> sections;
    ASSERT_TRUE(LitSections(path.c_str(), kElementFileType, sections, nullptr));
    // The zero written with the text is dropped before comparing.
    EXPECT_EQ(std::string(sections[2].data.begin(), sections[2].data.end() - 1), "description") << "saved";
}

TEST_F(Registry, FailedReopenForWritingKeepsEverySection) {
    // The file is unreadable for a moment (another program saving it) while the element is reopened for writing.
    const struct {
        const char* file;
        std::string (*spoiled)(const std::string& bytes);
    } cases[] = {
        {"FEN_Tronquee.zrw", [](const std::string& bytes) { return bytes.substr(0, bytes.size() - 8); }},
        {"FEN_Ecrasee.zrw", [](const std::string&) { return std::string("pas un conteneur"); }},
    };
    const std::vector<std::string> contents = {"", "un", "deux", "trois"};
    for (const auto& c : cases) {
        std::string path = folder_ / c.file;
        std::vector<SectionData> sections(contents.size());
        // Sections 1 to 3 hold the words, and section 0 holds the file name without its
        // four-character extension, plus a zero.
        for (size_t n = 1; n < contents.size(); ++n)
            sections[n].data.assign(contents[n].begin(), contents[n].end());
        std::string name = std::string(c.file).substr(0, strlen(c.file) - 4);
        sections[0].data.assign(name.begin(), name.end());
        sections[0].data.push_back(0);
        ASSERT_TRUE(SauveSections(path.c_str(), kElementFileType, sections, 0));
        std::string original = ReadWholeFile(path);

        // Opened for reading only, then by the file object while the file is read-only: not writable.
        CElement* reader = registry_.Ouvre(nullptr, path.c_str(), false, 0, nullptr);
        ASSERT_NE(reader, nullptr) << c.file;
        // The file is read-only while the file object opens it, so the object's state is 0, not
        // writable.
        ASSERT_TRUE(XSetAttributes(path.c_str(), FILE_ATTRIBUTE_READONLY));
        IFichierElement* file = CreeFichierElement(registry_);
        ASSERT_EQ(file->Ouvre(path.c_str(), 0), 1) << c.file;
        EXPECT_EQ(file->Etat(), 0) << c.file;
        ASSERT_TRUE(XSetAttributes(path.c_str(), FILE_ATTRIBUTE_NORMAL));

        // The file on disk is spoiled, either cut by 8 bytes or replaced with text.
        ASSERT_TRUE(WriteWholeFile(path, c.spoiled(original)));
        EXPECT_EQ(file->RouvreEcriture(), 0) << c.file << ": the file could not be read";
        EXPECT_EQ(file->Etat(), 0) << c.file;
        ASSERT_TRUE(WriteWholeFile(path, original));
        // The original bytes are back, but the element is still not writable, so the write is
        // refused and the file stays unchanged.
        EXPECT_EQ(file->EcritSection(2, "autre", 6), 0) << c.file << ": a write is refused";
        EXPECT_EQ(ReadWholeFile(path), original) << c.file << ": the file keeps all its sections";

        // The file readable again: the element still has every section, and a write keeps the others.
        ASSERT_EQ(file->RouvreEcriture(), 1) << c.file;
        ASSERT_EQ(file->EcritSection(2, "autre", 6), 1) << c.file;
        std::vector<SectionData> saved;
        ASSERT_TRUE(LitSections(path.c_str(), kElementFileType, saved, nullptr)) << c.file;
        ASSERT_EQ(saved.size(), contents.size()) << c.file;
        EXPECT_EQ(saved[0].data, sections[0].data) << c.file;
        EXPECT_EQ(std::string(saved[1].data.begin(), saved[1].data.end()), "un") << c.file;
        // The 6-byte write included its zero, so the expected string keeps it.
        EXPECT_EQ(std::string(saved[2].data.begin(), saved[2].data.end()), std::string("autre", 6)) << c.file;
        EXPECT_EQ(std::string(saved[3].data.begin(), saved[3].data.end()), "trois") << c.file;
        EXPECT_EQ(file->Release(), 0);
        // Both the file object and the direct open are released so nothing stays registered.
        registry_.Libere(reader);
    }
    EXPECT_EQ(registry_.Nombre(), 0u);
}

TEST_F(Registry, ReleaseRacingAnOpenNeverLeavesAnOpenElementBehind) {
    std::string path = MakeElement("FEN_Course.zrw", "FEN_Course");
    std::string marker = CRegistreElements::CheminMarqueur(path);
    CElement* held = registry_.Ouvre("FEN_Course", path.c_str(), true, 1, nullptr);
    ASSERT_NE(held, nullptr);
    for (int round = 0; round < 100; ++round) {
        // The previous marker writer is awaited first, so its work is done before the race starts.
        if (held->m_markerWriter)
            WaitForSingleObject(held->m_markerWriter, 5000);
        // The last reference goes on one thread while another opens the same element.
        std::atomic<int> started(0);
        CElement* opened = nullptr;
        std::thread opener([&] {
            // Each thread spins until both have started, so the release and the open begin as
            // close together as possible.
            ++started;
            while (started.load() < 2) {
            }
            opened = registry_.Ouvre("FEN_Course", path.c_str(), true, 1, nullptr);
        });
        std::thread releaser([&] {
            ++started;
            while (started.load() < 2) {
            }
            registry_.Libere(held);
        });
        opener.join();
        releaser.join();

        // The element that is open is registered and has its marker. (When it is not, it may be freed already: it
        // is not touched again.)
        ASSERT_NE(opened, nullptr) << "round " << round;
        ASSERT_EQ(registry_.Nombre(), 1u) << "round " << round << ": the open element was unregistered";
        // A further open by path must return the very element that the racing open got.
        CElement* again = registry_.Ouvre(nullptr, path.c_str(), false, 1, nullptr);
        ASSERT_EQ(again, opened) << "round " << round;
        registry_.Libere(again);
        if (opened->m_markerWriter)
            WaitForSingleObject(opened->m_markerWriter, 5000);
        ASSERT_TRUE(XExists(marker.c_str())) << "round " << round << ": the open element lost its marker";
        // The element just opened becomes the one released in the next round.
        held = opened;
    }
    // After the last round, the final release unregisters the element and removes its marker.
    registry_.Libere(held);
    EXPECT_EQ(registry_.Nombre(), 0u);
    EXPECT_FALSE(XExists(marker.c_str()));
}

}  // namespace
