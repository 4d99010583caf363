// The element container: a file header, a revision counter, and a revision record holding an index of numbered
// sections and their data (a block, or variants with 16-bit numbers). Little-endian, at any start offset.
// Element files and the in-use markers share it. Everything read from a file is checked against its real size.
#pragma once

#include <stdint.h>

#include <vector>

#include "XFileInterface.h"

enum : uint32_t {
    kElementFileType = 0x000B0004,  // 720900
    kMarkerFileType = 0x000F0001,   // 983041
    kContainerVersion = 0x00040000,
};

class CConteneurElement {
  public:
    explicit CConteneurElement(IXFile& file) : m_file(file) {}

    // A new container: header, revision counter 1, a record with `sections` index entries still to write.
    bool Create(int64_t start, uint32_t fileType, int sections);
    // Reads and checks the header and the revision chain, then the index of the selected record.
    bool Open(int64_t start, uint32_t expectedType, int revision);
    // The file type of a container (0 when the file does not start with the magic).
    static uint32_t ReadFileType(IXFile& file, int64_t start);

    int SectionCount() const { return static_cast<int>(m_index.size()); }
    int SectionType(int n) const;
    // The section's size, or the size of one of its variants; 0 when there is none.
    uint32_t SectionSize(int n, int variant = -1);
    int FirstSectionOfType(int type) const;
    int VariantCount(int n);
    bool VariantNumbers(int n, std::vector<uint16_t>& numbers);
    // True only when the whole section (or variant) was read into buffer.
    bool ReadSection(int n, void* buffer, uint32_t capacity, int variant = -1);
    bool ReadSection(int n, std::vector<uint8_t>& data, int variant = -1);

    // Writing, in index order. Section 0 starts a save: the counter goes up and the record is cut after its
    // header. A section with variants announces their count, then gets them one by one.
    bool WriteSection(int n, int type, const void* data, uint32_t size);
    bool BeginVariants(int n, int type, int count);
    bool WriteVariant(int n, uint16_t number, const void* data, uint32_t size);
    void ResizeIndex(int count);

    uint32_t Revision() const { return m_revision; }
    // The revision the next save counts from (a container rewritten into a new file keeps its count).
    void SetRevision(uint32_t revision) { m_revision = revision; }
    int RecordCount() const { return static_cast<int>(m_records.size()); }
    uint32_t FileType() const { return m_type; }

  private:
    struct Entry {
        uint8_t flags = 0xFF;  // 0xFF: not written yet.
        uint32_t size = 0;
    };
    bool ReadAt(int64_t offset, void* buffer, uint32_t count);
    bool WriteAt(int64_t offset, const void* buffer, uint32_t count);
    bool WriteHeader();
    bool WriteRecordHeader();
    bool WriteEntry(int n);
    int64_t SectionOffset(int n) const;
    bool ReadVariantTable(int n, int64_t& start, uint32_t& total, std::vector<uint8_t>& entries);
    bool LocateVariant(int n, int variant, int64_t& offset, uint32_t& size);

    IXFile& m_file;
    int64_t m_start = 0;
    int64_t m_length = 0;  // Of the whole file, at Open.
    uint32_t m_headerSize = 20;
    uint32_t m_type = 0;
    uint32_t m_revision = 0;
    std::vector<int64_t> m_records;  // Absolute offsets of the chain's records.
    int64_t m_record = 0;            // The selected record.
    uint32_t m_recordVersion = kContainerVersion;
    int64_t m_countOffset = 57;
    std::vector<Entry> m_index;
    int m_writing = -1;  // The section being written.
    int m_variantsAnnounced = 0;
    int m_variantsWritten = 0;
};
