/*
 * Checks the element container format in memory files, writing with Create, WriteSection,
 * BeginVariants and WriteVariant and reading back with Open and ReadSection. Header and record
 * fields are checked at fixed little-endian offsets; the record begins after a 24-byte file
 * header. Single-byte and multi-byte damage, every truncation and a chain of two records are fed
 * to Open, which must refuse or read as expected. The whole-file helpers SauveSections and
 * LitSections are tested on disk: the revision count, a stale file beside the target, and a failed
 * read leaving the caller's sections and revision as they were.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "ElementContainer.h"
#include "ElementFile.h"
#include "TempFolder.h"
#include "XFile.h"

namespace {

// Returns the bytes of a C string without its terminating zero, for comparing with blocks read
// back.
std::vector<uint8_t> Bytes(const char* text) {
    return std::vector<uint8_t>(text, text + strlen(text));
}

// A memory file opened for reading and writing, empty or with bytes.
struct MemoryFile {
    // The bytes are loaded before Open with OPEN_EXISTING, so the file starts with them. An empty
    // vector gives an empty file.
    explicit MemoryFile(const std::vector<uint8_t>& bytes = {}) {
        file.LoadBytes(bytes.data(), bytes.size());
        file.Open("", GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING, 0, nullptr);
    }
    // Copies Size bytes from Data, so a test can patch the copy and load it into a new memory
    // file.
    std::vector<uint8_t> Content() const { return std::vector<uint8_t>(file.Data(), file.Data() + file.Size()); }
    CXMemoryFile file;
};

uint32_t Read32(const std::vector<uint8_t>& bytes, size_t at) {
    // The value is little-endian. The top byte is cast before shifting, so a byte of 0x80 or more
    // isn't shifted into the sign bit of an int.
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

// A container with a plain section, a section with variants 10, 0 and 5 bytes long, and an empty one.
std::vector<uint8_t> SampleContainer(int64_t start = 0) {
    // start filler bytes of 0xAB precede the container, which Create places at offset start.
    MemoryFile memory(std::vector<uint8_t>(static_cast<size_t>(start), 0xAB));
    CConteneurElement container(memory.file);
    EXPECT_TRUE(container.Create(start, kElementFileType, 3));
    EXPECT_TRUE(container.WriteSection(0, 2, "entete", 6));
    // Section 1 announces 3 variants before numbers 7, 8 and 9 are written. Variant 8 is empty.
    EXPECT_TRUE(container.BeginVariants(1, 3, 3));
    EXPECT_TRUE(container.WriteVariant(1, 7, "0123456789", 10));
    EXPECT_TRUE(container.WriteVariant(1, 8, nullptr, 0));
    EXPECT_TRUE(container.WriteVariant(1, 9, "abcde", 5));
    EXPECT_TRUE(container.WriteSection(2, 4, nullptr, 0));
    return memory.Content();
}

TEST(ElementContainer, EmptyContainer) {
    MemoryFile memory;
    CConteneurElement container(memory.file);
    ASSERT_TRUE(container.Create(0, kElementFileType, 0));
    std::vector<uint8_t> bytes = memory.Content();
    // With no sections, only the 24-byte file header and one record are written.
    ASSERT_EQ(bytes.size(), 24u + 61u) << "the data of a record without sections starts at its offset 61";
    EXPECT_EQ(memcmp(bytes.data(), "QVL\0", 4), 0);
    // Fields are read at fixed offsets. The RefusedHeaders cases below change the byte at offset 4
    // and expect the container to be refused.
    EXPECT_EQ(Read32(bytes, 4), 20u);
    EXPECT_EQ(Read32(bytes, 8), 720900u);
    EXPECT_EQ(Read32(bytes, 20), 1u) << "a new container is revision 1";
    // Record fields are addressed from 24, just past the file header.
    EXPECT_EQ(Read32(bytes, 24 + 8), 53u) << "record header length";
    EXPECT_EQ(Read32(bytes, 24 + 12), 0x00040000u);
    EXPECT_EQ(Read32(bytes, 24 + 32), 0x0002FFF0u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[24 + 46])), "01-41207q#");

    CConteneurElement reread(memory.file);
    ASSERT_TRUE(reread.Open(0, kElementFileType, 0));
    EXPECT_EQ(reread.SectionCount(), 0);
    // A fresh container holds one record, and Open reads it back with no sections.
    EXPECT_EQ(reread.RecordCount(), 1);
}

TEST(ElementContainer, SectionsAndVariants) {
    MemoryFile memory(SampleContainer());
    CConteneurElement container(memory.file);
    ASSERT_TRUE(container.Open(0, kElementFileType, 0));
    ASSERT_EQ(container.SectionCount(), 3);
    // The size of a variant section is larger than its 15 data bytes.
    EXPECT_EQ(container.SectionSize(1), 39u) << "6 + 3 x 6 + 10 + 0 + 5";
    EXPECT_EQ(container.SectionType(1), 3);
    // The first section of a type is found by index, and -1 means no section has that type.
    EXPECT_EQ(container.FirstSectionOfType(4), 2);
    EXPECT_EQ(container.FirstSectionOfType(9), -1);
    EXPECT_EQ(container.VariantCount(1), 3);
    std::vector<uint16_t> numbers;
    ASSERT_TRUE(container.VariantNumbers(1, numbers));
    EXPECT_EQ(numbers, (std::vector<uint16_t>{7, 8, 9}));
    std::vector<uint8_t> block;
    ASSERT_TRUE(container.ReadSection(1, block, 9));
    EXPECT_EQ(block, Bytes("abcde"));
    ASSERT_TRUE(container.ReadSection(1, block, 8));
    EXPECT_TRUE(block.empty());
    EXPECT_FALSE(container.ReadSection(1, block, 6)) << "no such variant";
    ASSERT_TRUE(container.ReadSection(0, block));
    EXPECT_EQ(block, Bytes("entete"));
    char small[3];
    EXPECT_FALSE(container.ReadSection(0, small, sizeof small)) << "a buffer too small reads nothing";
    // Index 3 is one past the last section, so the read fails.
    EXPECT_FALSE(container.ReadSection(3, block));
    EXPECT_FALSE(container.ReadSection(0, block, 1)) << "a plain section has no variants";
}

TEST(ElementContainer, AtAnyStartOffset) {
    MemoryFile memory(SampleContainer(100));
    CConteneurElement container(memory.file);
    // Open takes the container's start offset, so it skips the 100 filler bytes. Opening at 0
    // meets the 0xAB bytes instead and fails.
    ASSERT_TRUE(container.Open(100, kElementFileType, 0));
    std::vector<uint8_t> block;
    ASSERT_TRUE(container.ReadSection(1, block, 7));
    EXPECT_EQ(block, Bytes("0123456789"));
    EXPECT_FALSE(container.Open(0, kElementFileType, 0)) << "the bytes before it are not a container";
}

TEST(ElementContainer, RefusedHeaders) {
    std::vector<uint8_t> good = SampleContainer();
    struct Case {
        const char* what;
        size_t at;
        uint8_t value;
        uint32_t expected;
    } cases[] = {
        {"wrong magic", 0, 'X', 0},
        {"header size 19", 4, 19, 0},
        {"header size beyond the file", 5, 0x7F, 0},
        {"marker expected", 8, 0x05, kMarkerFileType},
        {"record version 1.0 with its count past the end", 24 + 14, 0x01, 0},
        {"reader version too new", 24 + 34, 0x05, 0},
        {"variant marker not zero", 24 + 61 + 15 + 6, 1, 0},
    };
    // Each case changes one byte of a good container. Open must fail in every case but the
    // variant-marker one, which opens and then fails to read variant 7.
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        bytes[c.at] = c.value;
        MemoryFile memory(bytes);
        CConteneurElement container(memory.file);
        // A nonzero expected value is passed as the required file type (kMarkerFileType in one
        // case); otherwise the element file type is required.
        bool opened = container.Open(0, c.expected ? c.expected : kElementFileType, 0);
        if (std::string(c.what) == "variant marker not zero") {
            ASSERT_TRUE(opened);
            std::vector<uint8_t> block;
            EXPECT_FALSE(container.ReadSection(1, block, 7)) << c.what;
        } else {
            EXPECT_FALSE(opened) << c.what;
        }
    }
}

TEST(ElementContainer, FileTypeOfMarkers) {
    MemoryFile marker;
    CConteneurElement container(marker.file);
    // A marker is a container created with a different file type, and ReadFileType reports it
    // without opening the container.
    ASSERT_TRUE(container.Create(0, kMarkerFileType, 1));
    ASSERT_TRUE(container.WriteSection(0, 0, "\x01\0\0\0", 4));
    EXPECT_EQ(CConteneurElement::ReadFileType(marker.file, 0), 983041u);
    CConteneurElement asElement(marker.file);
    EXPECT_FALSE(asElement.Open(0, kElementFileType, 0)) << "a marker is not an element file";
    // An expected type of 0 accepts any file type.
    EXPECT_TRUE(asElement.Open(0, 0, 0)) << "any type";
    MemoryFile text(Bytes("du texte et rien d'autre"));
    // Text that isn't a container, and an empty file, give type 0 rather than an error.
    EXPECT_EQ(CConteneurElement::ReadFileType(text.file, 0), 0u);
    MemoryFile empty;
    EXPECT_EQ(CConteneurElement::ReadFileType(empty.file, 0), 0u);
}

TEST(ElementContainer, EveryCutIsRefusedCleanly) {
    std::vector<uint8_t> full = SampleContainer();
    // Every prefix from empty to full is tried, and only the full length may open. SectionCount
    // and ReadSection are still called after a refused Open.
    for (size_t length = 0; length <= full.size(); ++length) {
        MemoryFile memory(std::vector<uint8_t>(full.begin(), full.begin() + static_cast<long>(length)));
        CConteneurElement container(memory.file);
        bool opened = container.Open(0, kElementFileType, 0);
        EXPECT_EQ(opened, length == full.size()) << "cut at " << length;
        std::vector<uint8_t> block;
        for (int n = 0; n < container.SectionCount(); ++n)
            container.ReadSection(n, block);
    }
}

TEST(ElementContainer, DamagedChainsAndCounts) {
    std::vector<uint8_t> good = SampleContainer();
    struct Case {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"a link back to itself", 24, {0, 0, 0, 0, 0, 0, 0, 0x80}},
        {"a link far beyond the file", 24, {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}},
        {"a link into the record", 24, {8, 0, 0, 0, 0, 0, 0, 0}},
        {"four billion sections", 24 + 57, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"a section larger than the file", 24 + 61 + 1, {0xFF, 0xFF, 0xFF, 0x0F}},
        {"a count offset beyond the file", 24 + 16, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    };
    // Each case overwrites bytes at its offset in a good container, and Open must refuse every
    // one.
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        memcpy(&bytes[c.at], c.bytes.data(), c.bytes.size());
        MemoryFile memory(bytes);
        CConteneurElement container(memory.file);
        EXPECT_FALSE(container.Open(0, kElementFileType, 0)) << c.what;
    }
    // A chain of two records is read; the first is selected by 0.
    std::vector<uint8_t> chained = good;
    // The record is everything after the 24-byte file header. A copy is appended, and the first
    // record's link bytes at offset 24 are set to the record length. Its low two bytes are enough
    // for a record this small.
    size_t recordLength = good.size() - 24;
    chained.insert(chained.end(), good.begin() + 24, good.end());
    chained[24] = static_cast<uint8_t>(recordLength);
    chained[25] = static_cast<uint8_t>(recordLength >> 8);
    MemoryFile memory(chained);
    CConteneurElement container(memory.file);
    // Selector 1 opens the second record. RecordCount counts both records, and selector 2 is past
    // the chain.
    ASSERT_TRUE(container.Open(0, kElementFileType, 1));
    EXPECT_EQ(container.RecordCount(), 2);
    EXPECT_FALSE(container.Open(0, kElementFileType, 2));
}

TEST(ElementFiles, SaveAndReadWholeFiles) {
    TempFolder folder;
    std::string path = folder / "FEN_Saisie.zrw";
    std::vector<SectionData> sections(3);
    sections[0].type = 1;
    sections[0].data = Bytes("en-tete");
    sections[1].type = 2;
    sections[1].withVariants = true;
    sections[1].variants = {{1, Bytes("francais")}, {2, Bytes("english")}};
    sections[2].type = 3;
    // The file is saved from revision 0 and reads back as revision 1.
    ASSERT_TRUE(SauveSections(path.c_str(), kElementFileType, sections, 0));
    std::vector<SectionData> read;
    uint32_t revision = 0;
    ASSERT_TRUE(LitSections(path.c_str(), kElementFileType, read, &revision));
    EXPECT_EQ(revision, 1u);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].data, Bytes("en-tete"));
    ASSERT_EQ(read[1].variants.size(), 2u);
    EXPECT_EQ(read[1].variants[1].second, Bytes("english"));

    // A save left half-way (a temporary file beside it) does not touch the file.
    ASSERT_TRUE(WriteWholeFile(path + "~", "QVL\0moitie"));
    ASSERT_TRUE(LitSections(path.c_str(), kElementFileType, read, &revision));
    read[0].data = Bytes("nouvel en-tete");
    // Saving with the revision just read gives the next one, 2.
    ASSERT_TRUE(SauveSections(path.c_str(), kElementFileType, read, revision));
    ASSERT_TRUE(LitSections(path.c_str(), kElementFileType, read, &revision));
    EXPECT_EQ(revision, 2u) << "each save counts";
    EXPECT_EQ(read[0].data, Bytes("nouvel en-tete"));
    EXPECT_EQ(ReadWholeFile(path + "~"), "<missing>") << "the temporary file took the file's place";

    std::string elsewhere = folder / "absent" + kSep + "x.zrw";
    // A save into a folder that doesn't exist fails.
    EXPECT_FALSE(SauveSections(elsewhere.c_str(), kElementFileType, read, 0));
    EXPECT_FALSE(LitSections((folder / "absent.zrw").c_str(), kElementFileType, read, nullptr));
}

TEST(ElementFiles, AFailedReadLeavesWhatTheCallerHeld) {
    TempFolder folder;
    std::string path = folder / "REQ.zrr";
    std::vector<SectionData> sections(2);
    sections[0].data = Bytes("REQ");
    sections[1].data = Bytes("requete");
    ASSERT_TRUE(SauveSections(path.c_str(), kElementFileType, sections, 0));
    std::string whole = ReadWholeFile(path);
    // The three unreadable forms are: the last three bytes cut, only the first 30 bytes, and just
    // "QVL" with no zero.
    const std::string unreadable[] = {whole.substr(0, whole.size() - 3), whole.substr(0, 30), "QVL"};
    for (const std::string& bytes : unreadable) {
        ASSERT_TRUE(WriteWholeFile(path, bytes));
        std::vector<SectionData> held = sections;
        uint32_t revision = 7;
        // Each failing read must leave held as it was (2 sections, data intact) and revision at 7.
        EXPECT_FALSE(LitSections(path.c_str(), kElementFileType, held, &revision)) << bytes.size() << " bytes";
        ASSERT_EQ(held.size(), 2u) << bytes.size() << " bytes";
        EXPECT_EQ(held[1].data, Bytes("requete"));
        EXPECT_EQ(revision, 7u);
    }
}

}  // namespace
