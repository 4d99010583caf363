// Open elements shared by name, their in-use markers, and the project's time log, with a clock of our own.
#include <gtest/gtest.h>

#include <string>

#include "ElementContainer.h"
#include "FichierElement.h"
#include "ResourceTexts.h"
#include "TempFolder.h"
#include "XFile.h"

namespace {

time_t gNow = 1700000000;
time_t Clock() {
    return gNow;
}
std::string User() {
    return "Paul";
}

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
        program_ = LoadLibraryExA(QUARVEL_PROGRAM_DIR "\\Quarvel8.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE);
        SetResourceModule(program_);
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
        sections[0].data.assign(name, name + strlen(name) + 1);
        EXPECT_TRUE(SauveSections(path.c_str(), kElementFileType, sections, 0));
        return path;
    }
    std::string Log() { return ReadWholeFile(folder_ / "HstDuree.log"); }
    static void WaitForFile(const std::string& path) {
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
    gNow += 59;
    registry_.Libere(element);
    EXPECT_EQ(Log(), "<missing>") << "59 seconds write no line";

    element = registry_.Ouvre("fen_saisie", path.c_str(), false, 7, nullptr);
    ASSERT_NE(element, nullptr) << "names compare without case";
    time_t opened = gNow;
    gNow += 3725;
    registry_.Libere(element);
    std::string line = Log();
    char date[64], time[32], closed[32];
    struct tm local;
    localtime_s(&local, &opened);
    strftime(date, sizeof date, "%x", &local);
    strftime(time, sizeof time, "%X", &local);
    time_t now = gNow;
    localtime_s(&local, &now);
    strftime(closed, sizeof closed, "%X", &local);
    EXPECT_EQ(line,
              std::string("Paul,") + date + "," + time + "," + closed + ",1:2:5,720900,FEN_Saisie," + path + "\r\n");

    project_.logging = false;
    element = registry_.Ouvre("FEN_Saisie", path.c_str(), false, 7, nullptr);
    gNow += 3600;
    registry_.Libere(element);
    EXPECT_EQ(Log(), line) << "without time logging nothing more";
}

TEST_F(Registry, OneElementForTwoOpens) {
    std::string path = MakeElement("ETAT_Liste.zre", "ETAT_Liste");
    CElement* first = registry_.Ouvre("ETAT_Liste", path.c_str(), false, 3, nullptr);
    CElement* second = registry_.Ouvre(nullptr, path.c_str(), false, 3, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->m_references, 2);
    EXPECT_EQ(registry_.Nombre(), 1u);
    gNow += 120;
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
    EXPECT_EQ(registry_.Ouvre("FEN_Autre", path.c_str(), false, 1, nullptr), nullptr) << "the stored name differs";
    EXPECT_EQ(registry_.Ouvre("X", (folder_ / "absent.zrw").c_str(), false, 1, nullptr), nullptr);
    ASSERT_TRUE(WriteWholeFile(folder_ / "texte.zrw", "pas un conteneur"));
    EXPECT_EQ(registry_.Ouvre(nullptr, (folder_ / "texte.zrw").c_str(), false, 1, nullptr), nullptr);
    EXPECT_EQ(registry_.Nombre(), 0u);
}

TEST_F(Registry, InUseMarker) {
    std::string path = MakeElement("FEN_Client.zrw", "FEN_Client");
    std::string marker = CRegistreElements::CheminMarqueur(path);
    EXPECT_EQ(marker, folder_ / "$FEN_Client.zrw");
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
    registry_.DefinitDelaiMarqueur(1000);
    CElement* element = registry_.Ouvre("FEN_Lent", path.c_str(), true, 1, nullptr);
    ASSERT_NE(element, nullptr);
    registry_.Libere(element);
    EXPECT_FALSE(XExists(marker.c_str())) << "the writer finished within 4 seconds: removed";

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
    IFichierElement* file = CreeFichierElement(registry_);
    EXPECT_EQ(file->Constante(), 1);
    EXPECT_EQ(file->Ouvre(path.c_str(), 0), 0) << "no file and no creation";
    ASSERT_EQ(file->Ouvre(path.c_str(), 1), 1);
    EXPECT_STREQ(file->NomFichier(), path.c_str());
    EXPECT_EQ(file->Etat(), 1);
    ASSERT_EQ(file->EcritSection2("description", 12), 1);
    char buffer[32];
    DWORD size = sizeof buffer;
    ASSERT_EQ(file->LitSection2(buffer, &size), 1);
    EXPECT_EQ(size, 12u);
    EXPECT_STREQ(buffer, "description");
    size = 4;
    EXPECT_EQ(file->LitSection2(buffer, &size), 0) << "too small";
    EXPECT_EQ(size, 12u);

    IFichierElement* again = CreeFichierElement(registry_);
    ASSERT_EQ(again->Ouvre(path.c_str(), 0), 1);
    EXPECT_EQ(registry_.Nombre(), 1u) << "one element for both";
    size = sizeof buffer;
    EXPECT_EQ(again->LitSection(2, buffer, &size), 1);
    EXPECT_EQ(again->Release(), 0);
    EXPECT_EQ(file->AddRef(), 2);
    EXPECT_EQ(file->Release(), 1);
    EXPECT_EQ(file->Release(), 0);
    EXPECT_EQ(registry_.Nombre(), 0u);

    std::vector<SectionData> sections;
    ASSERT_TRUE(LitSections(path.c_str(), kElementFileType, sections, nullptr));
    EXPECT_EQ(std::string(sections[2].data.begin(), sections[2].data.end() - 1), "description") << "saved";
}

}  // namespace
