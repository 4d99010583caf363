/*
 * Exercises the file classes against real files in a temporary folder. CXFile is checked for
 * Windows-style creation and sharing flags, line reading in pieces and with different line ends,
 * positioned reads and writes, length changes, formatted output, copying and region locks.
 * CXMemoryFile is driven through the same IXFile calls over bytes it holds itself. CXFileHandle is
 * checked with its default and attached implementations and their reference counts. The virtual
 * tables of both classes are called by slot number, which pins the order of their virtual methods.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "TempFolder.h"
#include "XFile.h"
#include "XFileHandle.h"

namespace {

// Each fixture test gets its own TempFolder. Its files are named through operator/ and, for nested
// paths, kSep.
class FileTest : public ::testing::Test {
  protected:
    TempFolder folder_;
};

// OPEN_ALWAYS reports through its last argument whether the file was made: 1 on the first open,
// and 0 on the second, with ERROR_ALREADY_EXISTS left as the last error.
TEST_F(FileTest, OpenAlwaysTellsWhetherItCreated) {
    std::string path = folder_ / "toujours.txt";
    CXFile file;
    int created = -1;
    ASSERT_EQ(file.Open(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, OPEN_ALWAYS, 0, &created), 1);
    EXPECT_EQ(created, 1);
    file.Close();

    created = -1;
    ASSERT_EQ(file.Open(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, OPEN_ALWAYS, 0, &created), 1);
    // The last error is read right after a successful Open, so the class must leave it as the
    // system set it even when the call succeeds.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(created, 0);
    EXPECT_EQ(file.IsOpen(), 1);

#ifdef _WIN32
    // The first object still holds the file with share mode 0, so a second open on Windows fails
    // with a sharing violation, whatever share flags the second open asks for.
    CXFile again;
    EXPECT_EQ(again.Open(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, CREATE_ALWAYS, 0, &created),
              0)
        << "the first object shares nothing";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
#endif
}

// Each failed Open must leave the object closed and keep the error of the failing system call. A
// missing file, a missing folder and CREATE_NEW over an existing file each give a distinct error.
TEST_F(FileTest, FailedOpenKeepsTheSystemErrorForTheCaller) {
    CXFile file;
    std::string missing = folder_ / "absent.txt";
    SetLastError(0);
    EXPECT_EQ(file.Open(missing.c_str(), GENERIC_READ, 0, OPEN_EXISTING, 0, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(file.IsOpen(), 0);

    // The folder sans does not exist, which gives ERROR_PATH_NOT_FOUND rather than
    // ERROR_FILE_NOT_FOUND.
    std::string deep = folder_ / "sans" + kSep + "fichier.txt";
    EXPECT_EQ(file.Open(deep.c_str(), GENERIC_READ, 0, OPEN_EXISTING, 0, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

    ASSERT_TRUE(WriteWholeFile(folder_ / "la.txt", "x"));
    std::string there = folder_ / "la.txt";
    EXPECT_EQ(file.Open(there.c_str(), GENERIC_WRITE, 0, CREATE_NEW, 0, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
}

// Reads every line piece of a file with the given capacity.
std::vector<std::pair<std::string, int>> ReadPieces(IXFile& file, int capacity, int flags = 0) {
    // Each piece keeps the flag ReadLine wrote, which the tests expect to be 1 when the line goes
    // on past the buffer and 0 when the piece ends the line. The loop stops at the first ReadLine
    // that returns 0.
    std::vector<std::pair<std::string, int>> pieces;
    // The local buffer is 200 bytes, so callers must not pass a capacity above 200.
    char buffer[200];
    int truncated = -1;
    while (file.ReadLine(buffer, capacity, &truncated, flags))
        pieces.push_back({buffer, truncated});
    return pieces;
}

TEST_F(FileTest, ReadLineInPiecesLosesNoByte) {
    // With capacity 10, each piece holds at most 9 bytes plus the terminator. The 30 bytes come
    // back as 9, 9, 9 and 3, the first three flagged as cut. The CR LF is dropped and is not
    // counted in any piece.
    std::string line = "abcdefghijklmnopqrstuvwxyz0123";  // 30 bytes
    std::string path = folder_ / "lignes.txt";
    ASSERT_TRUE(WriteWholeFile(path, line + "\r\nderniere"));
    CXFile file;
    ASSERT_EQ(file.Open(path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0, nullptr), 1);
    auto pieces = ReadPieces(file, 10);
    std::vector<std::pair<std::string, int>> expected = {
        {"abcdefghi", 1}, {"jklmnopqr", 1}, {"stuvwxyz0", 1}, {"123", 0}, {"derniere", 0}};
    EXPECT_EQ(pieces, expected);
}

TEST_F(FileTest, ReadLineEnds) {
    struct Case {
        const char* name;
        std::string bytes;
        int flags;
        std::vector<std::string> lines;
    } cases[] = {
        {"mixed ends", "a\r\nb\nc\rd", 0, {"a", "b", "c", "d"}},
        {"crlf only", "a\rb\r\nc\nd", XREADLINE_CRLF_ONLY, {"a\rb", "c\nd"}},
        {"empty lines", "\r\n\r\nx\r\n", 0, {"", "", "x"}},
        {"cr closes a chunk", std::string(79, 'p') + "\r\nsuite", 0, {std::string(79, 'p'), "suite"}},
        {"cr closes a chunk, crlf only",
         std::string(79, 'q') + "\r\nsuite",
         XREADLINE_CRLF_ONLY,
         {std::string(79, 'q'), "suite"}},
        {"lone cr closes a chunk, crlf only",
         std::string(79, 'r') + "\rs\r\n",
         XREADLINE_CRLF_ONLY,
         {std::string(79, 'r') + "\rs"}},
        {"long line across chunks", std::string(170, 'L') + "\nfin", 0, {std::string(170, 'L'), "fin"}},
        {"last line a whole chunk", "x\n" + std::string(80, 'z'), 0, {"x", std::string(80, 'z')}},
        {"empty file", "", 0, {}},
    };
    // By default CR, LF and CR LF each end a line; with XREADLINE_CRLF_ONLY a lone CR or LF stays
    // in the text. A trailing CR LF adds no empty last line, and a last line without an end is
    // still returned. The 79-byte cases put the CR as the 80th byte with its LF after it, the
    // 170-byte line spans more than two 80-byte stretches, and the last case ends on an exact
    // 80-byte line. An empty file yields no line.
    for (const Case& c : cases) {
        std::string path = folder_ / "fins.txt";
        ASSERT_TRUE(WriteWholeFile(path, c.bytes));
        CXFile file;
        ASSERT_EQ(file.Open(path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0, nullptr), 1);
        std::vector<std::string> lines;
        for (const auto& piece : ReadPieces(file, 200, c.flags))
            lines.push_back(piece.first);
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

// Checks positioned access on a 10-byte file: WriteAt and ReadAt use absolute offsets, and
// GetLength must not move the position.
TEST_F(FileTest, PositionLengthAndWritesAtPositions) {
    std::string path = folder_ / "pos.bin";
    CXFile file;
    ASSERT_EQ(file.Open(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, 0, nullptr), 1);
    DWORD n = 0;
    ASSERT_EQ(file.Write("0123456789", 10, &n), 1);
    ASSERT_EQ(file.Seek(4, XSEEK_BEGIN), 1);
    EXPECT_EQ(file.GetLength(), 10);
    EXPECT_EQ(file.GetPosition(), 4) << "GetLength leaves the position where it was";
    // Writing "ab" at offset 2 turns 0123456789 into 01ab456789.
    ASSERT_EQ(file.WriteAt(2, "ab", 2, &n), 1);
    char buffer[16] = "";
    ASSERT_EQ(file.ReadAt(0, buffer, 10, &n), 1);
    EXPECT_EQ(std::string(buffer, n), "01ab456789");
    EXPECT_EQ(file.SeekToEnd(), 10);
    // Extend(5) grows the file from 10 to 15 bytes. Extend(0) changes nothing but still succeeds.
    EXPECT_EQ(file.Extend(5), 1);
    EXPECT_EQ(file.GetLength(), 15);
    EXPECT_EQ(file.Extend(0), 1);
    EXPECT_EQ(file.GetLength(), 15);
    // Mode 1 is relative to the current length (15 - 3 = 12) and mode 0 is absolute (4). Mode 2 is
    // refused, and so is a seek before the start.
    EXPECT_EQ(file.SetLength(-3, 1), 1);
    EXPECT_EQ(file.GetLength(), 12);
    EXPECT_EQ(file.SetLength(4, 0), 1);
    EXPECT_EQ(file.GetLength(), 4);
    EXPECT_EQ(file.SetLength(4, 2), 0);
    EXPECT_EQ(file.Seek(-1, XSEEK_BEGIN), 0);
    // Without a count to receive, a short read is a failure.
    ASSERT_EQ(file.Seek(0, XSEEK_BEGIN), 1);
    EXPECT_EQ(file.Read(buffer, 10, nullptr), 0);
    ASSERT_EQ(file.Seek(0, XSEEK_BEGIN), 1);
    // With a count pointer the same read succeeds and reports the 4 bytes the file now holds.
    EXPECT_EQ(file.Read(buffer, 10, &n), 1);
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(file.Flush(), 1);

    // The path is copied before Close, so it can be compared with the path that Reopen goes on
    // using afterwards.
    std::string stored = file.GetPath();
    EXPECT_EQ(file.Close(), 1);
    // After Close the position reads 0, and a second Close fails.
    EXPECT_EQ(file.GetPosition(), 0);
    EXPECT_EQ(file.Close(), 0);
    ASSERT_EQ(file.Reopen(GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0), 1);
    EXPECT_EQ(std::string(file.GetPath()), stored);
    EXPECT_EQ(file.GetLength(), 4);
}

// The first Printf writes 6 bytes. The 2000-byte argument is cut to 1025 bytes, so the file holds
// 1031.
TEST_F(FileTest, PrintfCutsAt1025Bytes) {
    std::string path = folder_ / "printf.txt";
    CXFile file;
    ASSERT_EQ(file.Open(path.c_str(), GENERIC_WRITE, 0, CREATE_ALWAYS, 0, nullptr), 1);
    EXPECT_EQ(file.Printf("%s=%d;", "cle", 7), 1);
    std::string big(2000, 'w');
    EXPECT_EQ(file.Printf("%s", big.c_str()), 1);
    file.Close();
    std::string bytes = ReadWholeFile(path);
    EXPECT_EQ(bytes.substr(0, 6), "cle=7;");
    EXPECT_EQ(bytes.size(), 6u + 1025u);
}

// The byte at i is i*7 + i/251 truncated to a char, so a copy shifted by any offset does not match
// the source.
TEST_F(FileTest, CopyToAcrossTheChunkBoundary) {
    std::string bytes(200000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    std::string source = folder_ / "source.bin";
    ASSERT_TRUE(WriteWholeFile(source, bytes));
    struct Case {
        int64_t start, count, expected;
    } cases[] = {
        {10, 65536 * 2 + 7, 65536 * 2 + 7}, {0, 65535, 65535}, {199990, -1, 10}, {5, 0, 0}, {199000, 5000, 1000}};
    // The cases are: a count past two 65536-byte chunks from offset 10, one byte under a chunk, -1
    // to copy to the end (10 bytes from 199990), 0 to copy nothing, and 5000 from 199000, clamped
    // to the 1000 bytes left. CopyTo returns 1 in each case, and the source position advances by
    // the bytes actually copied.
    for (const Case& c : cases) {
        CXFile from, to;
        std::string target = folder_ / "copie.bin";
        ASSERT_EQ(from.Open(source.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0, nullptr), 1);
        ASSERT_EQ(to.Open(target.c_str(), GENERIC_WRITE, 0, CREATE_ALWAYS, 0, nullptr), 1);
        ASSERT_EQ(from.Seek(c.start, XSEEK_BEGIN), 1);
        EXPECT_EQ(from.CopyTo(&to, c.count), 1) << c.count;
        EXPECT_EQ(from.GetPosition(), c.start + c.expected) << c.count;
        to.Close();
        EXPECT_EQ(ReadWholeFile(target), bytes.substr(static_cast<size_t>(c.start), static_cast<size_t>(c.expected)))
            << c.count;
    }
}

TEST_F(FileTest, ExtractAndAppendThroughTemporaryFiles) {
    std::string path = folder_ / "conteneur.bin";
    ASSERT_TRUE(WriteWholeFile(path, "ENTETE-contenu-FIN"));
    CXFile file;
    ASSERT_EQ(file.Open(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING, 0, nullptr), 1);
    std::string part = folder_ / "part.bin";
    // Offset 7 and count 7 in ENTETE-contenu-FIN give "contenu". AppendFromFile then takes bytes 3
    // to 6 of that file, "tenu", and adds them at the end of the container.
    EXPECT_EQ(file.ExtractToFile(part.c_str(), 7, 7), 1);
    EXPECT_EQ(ReadWholeFile(part), "contenu");
    EXPECT_EQ(file.AppendFromFile(part.c_str(), 3, 4), 1);
    file.Close();
    EXPECT_EQ(ReadWholeFile(path), "ENTETE-contenu-FINtenu");

    // Both calls fail: the extract target's folder does not exist, and the append source is
    // missing.
    std::string bad = folder_ / "absent" + kSep + "part.bin";
    ASSERT_EQ(file.Open(path.c_str(), GENERIC_READ, 0, OPEN_EXISTING, 0, nullptr), 1);
    EXPECT_EQ(file.ExtractToFile(bad.c_str(), 0, 4), 0);
    EXPECT_EQ(file.AppendFromFile((folder_ / "rien.bin").c_str(), 0, 4), 0);
}

TEST_F(FileTest, DisplayName) {
    std::string path = folder_ / "nom.txt";
    CXFile file;
    ASSERT_EQ(file.Open(path.c_str(), GENERIC_WRITE, 0, CREATE_ALWAYS, 0, nullptr), 1);
    // Without a name set, GetName returns the path, and SetName(nullptr) goes back to that. The
    // name holds a byte above 127 and is compared byte for byte.
    EXPECT_STREQ(file.GetName(), file.GetPath());
    EXPECT_EQ(file.SetName("Fen\xEAtre principale"), 1);
    EXPECT_STREQ(file.GetName(), "Fen\xEAtre principale");
    EXPECT_EQ(file.SetName(nullptr), 1);
    EXPECT_STREQ(file.GetName(), file.GetPath());
}

#ifdef _WIN32
TEST_F(FileTest, RegionLocksExcludeOtherHandles) {
    std::string path = folder_ / "verrou.bin";
    ASSERT_TRUE(WriteWholeFile(path, std::string(100, 'v')));
    CXFile first, second;
    ASSERT_EQ(first.Open(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                         0, nullptr),
              1);
    ASSERT_EQ(second.Open(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                          0, nullptr),
              1);
    // Both handles share the file. Lock(10, 20) on the first handle makes the second handle's
    // LockRegion(15, 5) fail with ERROR_LOCK_VIOLATION, while LockRegion(40, 5) succeeds. After
    // Unlock(10, 20), the overlapping region can be locked.
    EXPECT_EQ(first.Lock(10, 20), 1);
    EXPECT_EQ(second.LockRegion(15, 5), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_LOCK_VIOLATION));
    EXPECT_EQ(second.LockRegion(40, 5), 1);
    EXPECT_EQ(first.Unlock(10, 20), 1);
    EXPECT_EQ(second.LockRegion(15, 5), 1);
}
#endif

TEST(MemoryFile, BehavesAsTheReaderNeeds) {
    CXMemoryFile memory;
    // Open fails until LoadBytes has given the object bytes to read.
    EXPECT_EQ(memory.Open("", GENERIC_READ, 0, OPEN_EXISTING, 0, nullptr), 0) << "nothing given yet";
    memory.LoadBytes("{\\rtf1 x}\r\nfin", 14);
    ASSERT_EQ(memory.Open("", GENERIC_READ, 0, OPEN_EXISTING, 0, nullptr), 1);
    char c = 0;
    DWORD n = 0;
    ASSERT_EQ(memory.Read(&c, 1, &n), 1);
    EXPECT_EQ(c, '{');
    ASSERT_EQ(memory.Seek(-1, XSEEK_CURRENT), 1);  // The reader peeks by stepping back one byte.
    EXPECT_EQ(memory.GetPosition(), 0);
    // Seeking to 14, the length, is allowed and 15 is refused. A read at the end returns 1 with a
    // count of 0, which is how the end is signalled.
    EXPECT_EQ(memory.Seek(15, XSEEK_BEGIN), 0) << "beyond the end";
    EXPECT_EQ(memory.Seek(14, XSEEK_BEGIN), 1);
    EXPECT_EQ(memory.Read(&c, 1, &n), 1);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(memory.GetLength(), 14);
    EXPECT_EQ(memory.Write("x", 1, &n), 0) << "opened for reading";
    ASSERT_EQ(memory.Seek(0, XSEEK_BEGIN), 1);
    auto pieces = ReadPieces(memory, 100);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].first, "{\\rtf1 x}");
    EXPECT_EQ(pieces[1].first, "fin");
    memory.Close();

    int created = 0;
    // CREATE_ALWAYS with write access starts an empty buffer that grows. 1000 writes of four
    // digits give 4000 bytes ending in 0999. WriteAt inside the buffer overwrites bytes without
    // growing it.
    ASSERT_EQ(memory.Open("tampon", GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, 0, &created), 1);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(memory.GetLength(), 0);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(memory.Printf("%04d", i), 1);
    EXPECT_EQ(memory.Size(), 4000u);
    EXPECT_EQ(memcmp(memory.Data() + 3996, "0999", 4), 0);
    ASSERT_EQ(memory.WriteAt(2, "ZZ", 2, &n), 1);
    EXPECT_EQ(memcmp(memory.Data(), "00ZZ", 4), 0);
    EXPECT_EQ(memory.Size(), 4000u);
}

// A memory file that reports its own end, to see who destroys it.
class WatchedFile : public CXMemoryFile {
  public:
    // ended_ points at a flag owned by the test, which must outlive the object.
    explicit WatchedFile(bool* ended) : ended_(ended) {}
    // The destructor sets the flag, so the test can see when the last Release deletes the object.
    ~WatchedFile() override { *ended_ = true; }

  private:
    bool* ended_;
};

TEST(FileHandle, DefaultImplementationAndAttachedOnes) {
    TempFolder folder;
    std::string path = folder / "poignee.txt";
    CXFileHandle handle;
    EXPECT_EQ(handle.Implementation(), nullptr);
    EXPECT_EQ(handle.IsOpen(), 0);
    // A handle with no implementation fails every call shown here with ERROR_INVALID_HANDLE. Open
    // makes the handle's own file, and that file stays in place after Close.
    EXPECT_EQ(handle.Write("x", 1, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    ASSERT_EQ(handle.Open(path.c_str(), GENERIC_WRITE, 0, CREATE_ALWAYS, 0, nullptr), 1);
    IXFile* own = handle.Implementation();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(handle.Printf("ligne %d\r\n", 1), 1);
    EXPECT_EQ(handle.Close(), 1);
    EXPECT_EQ(handle.Implementation(), own) << "the handle's own file stays for the next Open";
    EXPECT_EQ(ReadWholeFile(path), "ligne 1\r\n");

    bool ended = false;
    WatchedFile* memory = new WatchedFile(&ended);
    memory->LoadBytes("abc", 3);
    handle.Attach(memory);
    // Attach takes one reference, so the count reads 1. The test adds its own reference before
    // Close, so the handle's release at Close leaves the object alive, and the test's Release then
    // deletes it.
    EXPECT_EQ(memory->References(), 1);
    ASSERT_EQ(handle.Open("", GENERIC_READ, 0, OPEN_EXISTING, 0, nullptr), 1);
    EXPECT_EQ(handle.GetLength(), 3);
    memory->AddRef();  // Kept by its owner too.
    EXPECT_EQ(handle.Close(), 1);
    EXPECT_EQ(handle.Implementation(), nullptr) << "an attached file goes back to its owner at Close";
    EXPECT_FALSE(ended);
    EXPECT_EQ(memory->Release(), 0);
    EXPECT_TRUE(ended);
}

#if defined(_WIN32) && defined(__i386__)
// On 32-bit Windows, member functions use thiscall, so function pointers taken from the table need
// it to pass the object the same way.
#define SLOT_CALL __attribute__((thiscall))
#else
#define SLOT_CALL
#endif

// Calls through the table by slot number, as a module built elsewhere does.
template <typename Fn>
Fn Slot(void* object, int slot) {
    // The first pointer-sized word of a polymorphic object points at its table of virtual function
    // addresses. Slot n is entry n of that table.
    void** table = *static_cast<void***>(object);
    return reinterpret_cast<Fn>(table[slot]);
}

// The slot numbers pin the order of CXFile's virtual methods: slot 1 releases, 2 opens, 3 closes,
// 5 writes, 10 gives the length, 24 the position, 25 IsOpen and 28 SetName. Inserting or
// reordering virtual methods shifts these numbers and breaks callers that use the table directly.
TEST(FileTable, OperationsBySlot) {
    TempFolder folder;
    std::string path = folder / "slots.txt";
    typedef int(SLOT_CALL * OpenFn)(void*, const char*, DWORD, DWORD, DWORD, DWORD, int*);
    typedef int(SLOT_CALL * WriteFn)(void*, const void*, DWORD, DWORD*);
    typedef int64_t(SLOT_CALL * LengthFn)(void*);
    typedef int(SLOT_CALL * NoArgFn)(void*);
    typedef int(SLOT_CALL * SetNameFn)(void*, const char*);

    CXFile* file = new CXFile;
    // One AddRef lets the Release in slot 1 bring the count to 0, which deletes the object.
    file->AddRef();
    int created = 0;
    ASSERT_EQ(Slot<OpenFn>(file, 2)(file, path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, 0, &created),
              1);
    EXPECT_EQ(created, 1);
    DWORD written = 0;
    EXPECT_EQ(Slot<WriteFn>(file, 5)(file, "12345", 5, &written), 1);
    EXPECT_EQ(Slot<LengthFn>(file, 10)(file), 5);
    EXPECT_EQ(Slot<LengthFn>(file, 24)(file), 5) << "GetPosition";
    EXPECT_EQ(Slot<NoArgFn>(file, 25)(file), 1) << "IsOpen";
    EXPECT_EQ(Slot<SetNameFn>(file, 28)(file, "nom"), 1);
    EXPECT_STREQ(file->GetName(), "nom");
    EXPECT_EQ(Slot<NoArgFn>(file, 3)(file), 1) << "Close";
    EXPECT_EQ(Slot<NoArgFn>(file, 25)(file), 0);
    EXPECT_EQ(Slot<NoArgFn>(file, 1)(file), 0) << "Release to zero destroys";

    // The handle's table: the same operations one slot lower.
    CXFileHandle handle;
    // CXFileHandle's table has each of these operations one slot lower. Its slot 27 replaces the
    // open file with a fresh default one, so IsOpen then reads 0.
    ASSERT_EQ(Slot<OpenFn>(&handle, 1)(&handle, path.c_str(), GENERIC_READ, 0, OPEN_EXISTING, 0, nullptr), 1);
    EXPECT_EQ(Slot<LengthFn>(&handle, 9)(&handle), 5);
    EXPECT_EQ(Slot<NoArgFn>(&handle, 24)(&handle), 1) << "IsOpen";
    EXPECT_EQ(Slot<NoArgFn>(&handle, 27)(&handle), 1) << "CreateDefault replaces the open file";
    EXPECT_EQ(Slot<NoArgFn>(&handle, 24)(&handle), 0);
}

}  // namespace
