/*
 * Reads and writes a container of numbered sections that can start at any offset in a file. The
 * layout is a header with a magic and a type, a revision counter, then a chain of records; a
 * record ends in an index of 5-byte entries (flags, size), followed by the sections' bytes back to
 * back. Open walks the chain and loads the chosen record's index, and the readers find each
 * section by adding up the sizes before it. A save begins with WriteSection(0) and goes on in
 * increasing section order, optionally split into numbered variants through BeginVariants and
 * WriteVariant.
 */
#include "ElementContainer.h"

#include <string.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

const char kMagic[4] = {'Q', 'V', 'L', 0};
const uint32_t kLowestReader = 0x0002FFF0;
const int kMostRecords = 4096;  // A longer chain is damage, not history.

// All numbers in the format are little-endian: Put32(p, 0x01020304) stores 04 03 02 01.
void Put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint16_t Get16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t Get32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t Get64(const uint8_t* p) {
    return static_cast<uint64_t>(Get32(p)) | (static_cast<uint64_t>(Get32(p + 4)) << 32);
}

// The writer's language goes into the header; outside Windows a fixed value is written.
uint16_t UserLanguage() {
#ifdef _WIN32
    return GetUserDefaultLangID();
#else
    return 0x040C;
#endif
}

}  // namespace

// The check never computes offset + count: count is first held to the length, then offset to the
// length minus count, so a huge count or offset fails instead of wrapping. A short read also
// fails.
bool CConteneurElement::ReadAt(int64_t offset, void* buffer, uint32_t count) {
    if (offset < 0 || count > static_cast<uint64_t>(m_length) || offset > m_length - static_cast<int64_t>(count))
        return false;
    DWORD read = 0;
    return m_file.ReadAt(offset, buffer, count, &read) && read == count;
}

// Writes are not held to m_length, so they can extend the file; m_length then follows the furthest
// byte written, which lets ReadAt reach data just written.
bool CConteneurElement::WriteAt(int64_t offset, const void* buffer, uint32_t count) {
    DWORD written = 0;
    if (!m_file.WriteAt(offset, buffer, count, &written) || written != count)
        return false;
    if (offset + count > m_length)
        m_length = offset + count;
    return true;
}

// Reads from the file passed in, not m_file, and returns 0 for a short read or a wrong magic, so 0
// means no container there.
uint32_t CConteneurElement::ReadFileType(IXFile& file, int64_t start) {
    uint8_t header[12];
    DWORD read = 0;
    if (!file.ReadAt(start, header, sizeof header, &read) || read != sizeof header || memcmp(header, kMagic, 4) != 0)
        return 0;
    return Get32(header + 8);
}

// Layout: magic, its own size 20, the type at 8, two bytes at 14, the language at 18; the revision
// counter follows at offset 20.
bool CConteneurElement::WriteHeader() {
    uint8_t header[20] = {};
    memcpy(header, kMagic, 4);
    Put32(header + 4, 20);
    Put32(header + 8, m_type);
    header[14] = 8;
    header[15] = 'Q';  // Product code of the writer.
    Put16(header + 18, UserLanguage());
    m_headerSize = 20;
    return WriteAt(m_start, header, sizeof header);
}

// The link is 0, so this record ends the chain; the count sits at 57 and the entries start at 61.
bool CConteneurElement::WriteRecordHeader() {
    uint8_t record[61] = {};
    uint32_t count = static_cast<uint32_t>(m_index.size());
    Put64(record, 0);
    // The record's length after its 8-byte link: 53 fixed bytes plus 5 per entry, so 68 for three
    // sections.
    Put32(record + 8, count * 5 + 53);
    Put32(record + 12, kContainerVersion);
    Put64(record + 16, 57);
    Put32(record + 32, kLowestReader);
    const uint16_t values[5] = {8, 0, 0, 4, 8};
    for (int i = 0; i < 5; ++i)
        Put16(record + 36 + 2 * i, values[i]);
    memcpy(record + 46, "01-41207q#", 11);
    Put32(record + 57, count);
    m_recordVersion = kContainerVersion;
    m_countOffset = 57;
    return WriteAt(m_record, record, sizeof record);
}

// Entry n lies 4 bytes past the count plus 5 bytes per earlier entry: with m_countOffset 57, entry
// 2 is at m_record + 71.
bool CConteneurElement::WriteEntry(int n) {
    uint8_t entry[5];
    entry[0] = m_index[static_cast<size_t>(n)].flags;
    Put32(entry + 1, m_index[static_cast<size_t>(n)].size);
    return WriteAt(m_record + m_countOffset + 4 + 5 * static_cast<int64_t>(n), entry, sizeof entry);
}

// Lays out an empty container: the header at start, revision 1 at start + 20, the only record at
// start + 24, one entry per section.
bool CConteneurElement::Create(int64_t start, uint32_t fileType, int sections) {
    if (start < 0 || sections < 0)
        return false;
    m_start = start;
    m_length = start;
    m_type = fileType;
    m_revision = 1;
    m_index.assign(static_cast<size_t>(sections), Entry());
    m_record = start + 24;
    m_records.assign(1, m_record);
    uint8_t counter[4];
    Put32(counter, m_revision);
    if (!WriteHeader() || !WriteAt(start + 20, counter, 4) || !WriteRecordHeader())
        return false;
    for (int n = 0; n < sections; ++n) {
        Entry empty;
        empty.flags = 0;
        // The first swap puts a zero-flag entry in place for WriteEntry, and the second swap
        // restores the entry m_index holds.
        std::swap(empty, m_index[static_cast<size_t>(n)]);
        bool written = WriteEntry(n);
        std::swap(empty, m_index[static_cast<size_t>(n)]);
        if (!written)
            return false;
    }
    // The file ends right after the index, where section 0 will begin: with 3 sections at start 0,
    // that is 24 + 61 + 15 = 100.
    return m_file.SetLength(m_record + 61 + 5 * static_cast<int64_t>(sections), 0) != 0;
}

// Revision picks a record by its position in the chain, 0 for the first, and only that record's
// index is loaded. After a failure m_records may hold the positions read so far.
bool CConteneurElement::Open(int64_t start, uint32_t expectedType, int revision) {
    m_index.clear();
    m_records.clear();
    m_start = start;
    m_length = m_file.GetLength();
    if (start < 0 || m_length < 0)
        return false;
    uint8_t header[20];
    if (!ReadAt(start, header, sizeof header) || memcmp(header, kMagic, 4) != 0)
        return false;
    m_headerSize = Get32(header + 4);
    m_type = Get32(header + 8);
    if (m_headerSize < 20 || (expectedType && m_type != expectedType))
        return false;
    uint8_t counter[4];
    if (!ReadAt(start + m_headerSize, counter, 4))
        return false;
    m_revision = Get32(counter);

    // The chain: each link goes forward and stays inside the file, so it ends.
    int64_t position = start + m_headerSize + 4;
    // The cap is checked before each position is added, so at most kMostRecords are kept.
    for (;;) {
        uint8_t link[8];
        if (!ReadAt(position, link, 8) || static_cast<int>(m_records.size()) >= kMostRecords)
            return false;
        m_records.push_back(position);
        uint64_t distance = Get64(link);
        if (distance == 0)
            break;
        if (distance > static_cast<uint64_t>(m_length - position))
            return false;
        position += static_cast<int64_t>(distance);
    }
    if (revision < 0 || revision >= static_cast<int>(m_records.size()))
        return false;
    m_record = m_records[static_cast<size_t>(revision)];

    uint8_t fixed[24];
    if (!ReadAt(m_record, fixed, sizeof fixed))
        return false;
    m_recordVersion = Get32(fixed + 12);
    if (m_recordVersion <= 0xFFFF)
        return false;
    // Version 0x00010000 has the count at a fixed offset 32, and other versions store that offset
    // at 16. Versions other than 0x00010000 and 0x00020000 also store at 32 the lowest version
    // that may read them, which must not exceed kContainerVersion.
    uint64_t countOffset = m_recordVersion == 0x00010000 ? 32 : Get64(fixed + 16);
    if (m_recordVersion != 0x00010000 && m_recordVersion != 0x00020000) {
        uint8_t reader[4];
        if (!ReadAt(m_record + 32, reader, 4) || Get32(reader) > kContainerVersion)
            return false;
    }
    // The count must lie past the 24 fixed bytes read above and inside the file.
    if (countOffset < 24 || countOffset > static_cast<uint64_t>(m_length - m_record))
        return false;
    m_countOffset = static_cast<int64_t>(countOffset);
    uint8_t countBytes[4];
    if (!ReadAt(m_record + m_countOffset, countBytes, 4))
        return false;
    uint32_t count = Get32(countBytes);
    int64_t indexStart = m_record + m_countOffset + 4;
    if (count > static_cast<uint64_t>(m_length - indexStart) / 5)
        return false;  // More entries than the file could hold.
    std::vector<uint8_t> index(static_cast<size_t>(count) * 5);
    if (count && !ReadAt(indexStart, index.data(), static_cast<uint32_t>(index.size())))
        return false;
    m_index.resize(count);
    uint64_t total = 0;
    for (uint32_t i = 0; i < count; ++i) {
        m_index[i].flags = index[i * 5];
        m_index[i].size = Get32(&index[i * 5 + 1]);
        total += m_index[i].size;
    }
    // Summing in 64 bits keeps many large sizes from wrapping; because the total must fit after
    // the index, SectionOffset and the readers can rely on the sizes later.
    if (total > static_cast<uint64_t>(m_length - (indexStart + 5 * static_cast<int64_t>(count)))) {
        m_index.clear();
        return false;  // Sections beyond the end of the file.
    }
    return true;
}

// Only the low 4 bits of the flags are the type; 0x10 marks a variant table.
int CConteneurElement::SectionType(int n) const {
    if (n < 0 || n >= SectionCount())
        return -1;
    return m_index[static_cast<size_t>(n)].flags & 0x0F;
}

// Sizes 10 and 30 put section 2 at 40 bytes past the index. n is not range-checked here, and n
// equal to SectionCount gives the end of the last section.
int64_t CConteneurElement::SectionOffset(int n) const {
    int64_t offset = m_record + m_countOffset + 4 + 5 * static_cast<int64_t>(m_index.size());
    for (int i = 0; i < n; ++i)
        offset += m_index[static_cast<size_t>(i)].size;
    return offset;
}

int CConteneurElement::FirstSectionOfType(int type) const {
    for (int n = 0; n < SectionCount(); ++n)
        if (SectionType(n) == type)
            return n;
    return -1;
}

bool CConteneurElement::ReadVariantTable(int n, int64_t& start, uint32_t& total, std::vector<uint8_t>& entries) {
    // A section with variants: 0 (32 bits), a count (16 bits), then per variant its number (16) and length (32).
    if (n < 0 || n >= SectionCount() || !(m_index[static_cast<size_t>(n)].flags & 0x10))
        return false;
    start = SectionOffset(n);
    total = m_index[static_cast<size_t>(n)].size;
    uint8_t head[6];
    if (total < 6 || !ReadAt(start, head, 6) || Get32(head) != 0)
        return false;
    uint32_t count = Get16(head + 4);
    if (6 + 6 * static_cast<uint64_t>(count) > total)
        return false;
    entries.assign(count * 6, 0);
    return !count || ReadAt(start + 6, entries.data(), static_cast<uint32_t>(entries.size()));
}

bool CConteneurElement::LocateVariant(int n, int variant, int64_t& offset, uint32_t& size) {
    int64_t start = 0;
    uint32_t total = 0;
    std::vector<uint8_t> entries;
    if (!ReadVariantTable(n, start, total, entries))
        return false;
    uint32_t count = static_cast<uint32_t>(entries.size() / 6);
    // Variant data follows the table in table order, so each offset is the table size plus the
    // lengths before it. With variants of 100 and 50 bytes, the second starts 18 + 100 = 118 bytes
    // in. Each length is checked against the section size before use, and the first matching
    // number wins.
    uint64_t position = 6 + 6 * static_cast<uint64_t>(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t length = Get32(&entries[i * 6 + 2]);
        if (position + length > total)
            return false;
        if (Get16(&entries[i * 6]) == variant) {
            offset = start + static_cast<int64_t>(position);
            size = length;
            return true;
        }
        position += length;
    }
    return false;
}

// A negative variant gives the whole section's size; a missing variant or table gives 0, as an
// empty one does.
uint32_t CConteneurElement::SectionSize(int n, int variant) {
    if (n < 0 || n >= SectionCount())
        return 0;
    if (variant < 0)
        return m_index[static_cast<size_t>(n)].size;
    int64_t offset = 0;
    uint32_t size = 0;
    return LocateVariant(n, variant, offset, size) ? size : 0;
}

int CConteneurElement::VariantCount(int n) {
    std::vector<uint16_t> numbers;
    return VariantNumbers(n, numbers) ? static_cast<int>(numbers.size()) : 0;
}

bool CConteneurElement::VariantNumbers(int n, std::vector<uint16_t>& numbers) {
    numbers.clear();
    int64_t start = 0;
    uint32_t total = 0;
    std::vector<uint8_t> entries;
    if (!ReadVariantTable(n, start, total, entries))
        return false;
    for (size_t i = 0; i + 6 <= entries.size(); i += 6)
        numbers.push_back(Get16(&entries[i]));
    return true;
}

// A negative variant reads the whole section, table included. The size must fit the capacity, and
// an empty section succeeds without touching the buffer.
bool CConteneurElement::ReadSection(int n, void* buffer, uint32_t capacity, int variant) {
    if (n < 0 || n >= SectionCount())
        return false;
    int64_t offset = SectionOffset(n);
    uint32_t size = m_index[static_cast<size_t>(n)].size;
    if (variant >= 0 && !LocateVariant(n, variant, offset, size))
        return false;
    if (size > capacity)
        return false;
    return size == 0 || ReadAt(offset, buffer, size);
}

bool CConteneurElement::ReadSection(int n, std::vector<uint8_t>& data, int variant) {
    data.clear();
    uint32_t size = SectionSize(n, variant);
    data.resize(size);  // Bounded: the size was checked against the file at Open.
    return ReadSection(n, data.data(), size, variant);
}

// Negative counts are ignored; new entries are default Entry values, and the file is not touched.
void CConteneurElement::ResizeIndex(int count) {
    if (count >= 0)
        m_index.resize(static_cast<size_t>(count), Entry());
}

bool CConteneurElement::WriteSection(int n, int type, const void* data, uint32_t size) {
    if (n < 0 || n >= SectionCount() || (size && !data))
        return false;
    if (n == 0) {
        // A save starts: the next revision, this record alone, cut after its index.
        ++m_revision;
        uint8_t counter[4];
        Put32(counter, m_revision);
        // The header is rewritten unless the upper 16 bits of the record version are 4.
        if ((m_recordVersion >> 16) != 4 && !WriteHeader())
            return false;
        if (!WriteAt(m_start + m_headerSize, counter, 4))
            return false;
        for (Entry& entry : m_index)
            entry = Entry();
        // WriteRecordHeader zeroes the link, so later records of the chain are no longer reached,
        // and it sets m_countOffset to 57 for the entries below.
        if (!WriteRecordHeader())
            return false;
        for (int i = 0; i < SectionCount(); ++i) {
            m_index[static_cast<size_t>(i)].flags = 0;
            if (!WriteEntry(i))
                return false;
            // On disk each entry keeps flags 0 until its section is written, while 0xFF in memory
            // marks the unwritten sections of this save.
            m_index[static_cast<size_t>(i)].flags = 0xFF;
        }
        if (!m_file.SetLength(SectionOffset(0), 0))
            return false;
        // m_length is set here because WriteAt only ever grows it.
        m_length = SectionOffset(0);
    }
    // Each section's data goes at SectionOffset(n), which depends on the sizes already set before
    // it, so after section 0 the sections must come in increasing order. m_writing records n for
    // WriteVariant.
    m_index[static_cast<size_t>(n)].flags = static_cast<uint8_t>(type & 0x0F);
    m_index[static_cast<size_t>(n)].size = size;
    m_writing = n;
    return WriteEntry(n) && (size == 0 || WriteAt(SectionOffset(n), data, size));
}

// The table is 6 + 6 × count bytes, with a leading 0, the count and zeroed slots. The section's
// size starts as the table size and grows with each WriteVariant; the 0x10 flag is what
// ReadVariantTable requires.
bool CConteneurElement::BeginVariants(int n, int type, int count) {
    if (count < 0 || count > 0xFFFF)
        return false;
    if (!WriteSection(n, type, nullptr, 0))
        return false;
    m_index[static_cast<size_t>(n)].flags = static_cast<uint8_t>((type & 0x0F) | 0x10);
    std::vector<uint8_t> table(6 + 6 * static_cast<size_t>(count), 0);
    Put16(&table[4], static_cast<uint16_t>(count));
    m_index[static_cast<size_t>(n)].size = static_cast<uint32_t>(table.size());
    m_variantsAnnounced = count;
    m_variantsWritten = 0;
    return WriteEntry(n) && WriteAt(SectionOffset(n), table.data(), static_cast<uint32_t>(table.size()));
}

// Only section m_writing takes variants, up to the count announced by BeginVariants. Each call
// fills the next slot and appends the data at the section's current end: with a 2-slot table of 18
// bytes, a 100-byte variant lands 18 bytes in and the size becomes 118.
bool CConteneurElement::WriteVariant(int n, uint16_t number, const void* data, uint32_t size) {
    if (n != m_writing || m_variantsWritten >= m_variantsAnnounced || (size && !data))
        return false;
    int64_t start = SectionOffset(n);
    uint8_t entry[6];
    Put16(entry, number);
    Put32(entry + 2, size);
    if (!WriteAt(start + 6 + 6 * static_cast<int64_t>(m_variantsWritten), entry, 6))
        return false;
    if (size && !WriteAt(start + m_index[static_cast<size_t>(n)].size, data, size))
        return false;
    ++m_variantsWritten;
    m_index[static_cast<size_t>(n)].size += size;
    // Rewriting the entry keeps the size on disk current after every variant.
    return WriteEntry(n);
}
