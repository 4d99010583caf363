/*
 * Tests the portable file-system layer in a temporary folder owned by the fixture: creating
 * directory paths, deleting, copying and moving files, reading sizes, times and attributes,
 * searching with attribute masks, temporary names, and path-text helpers. The X functions report
 * success as 1 and failure as 0 (-1 for a size), and the test reads the reason from GetLastError
 * where it matters. The path helpers work on text only and are tested on literal paths using
 * either separator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "XFileSystem.h"

namespace {

// Each test gets a fresh TempFolder; its '/' operator joins a name onto the folder path.
class FileSystemTest : public ::testing::Test {
  protected:
    TempFolder folder_;
};

// A trailing separator is accepted, and every missing level is created. The call returns 1 when
// the directory already exists, and 0 when any level of the path is a file. On Windows, a bare
// server name, with or without a trailing separator, cannot be created.
TEST_F(FileSystemTest, CreateDirectoryPath) {
    std::string a = folder_ / "a";
    std::string deep = a + kSep + "b" + kSep + "c" + kSep;
    EXPECT_EQ(XCreateDirectoryPath(deep.c_str()), 1);
    EXPECT_EQ(XIsDirectory((a + kSep + "b" + kSep + "c").c_str()), 1);
    // The intermediate levels exist: only the last is made.
    std::string last = a + kSep + "b" + kSep + "d";
    EXPECT_EQ(XCreateDirectoryPath(last.c_str()), 1);
    EXPECT_EQ(XIsDirectory(last.c_str()), 1);
    EXPECT_EQ(XCreateDirectoryPath(last.c_str()), 1) << "an existing directory";

    ASSERT_TRUE(WriteWholeFile(folder_ / "fichier", "x"));
    std::string underFile = folder_ / "fichier" + kSep + "sous";
    EXPECT_EQ(XCreateDirectoryPath(underFile.c_str()), 0);
    EXPECT_EQ(XCreateDirectoryPath((folder_ / "fichier").c_str()), 0) << "a file is not a directory";
#ifdef _WIN32
    EXPECT_EQ(XCreateDirectoryPath("\\\\SERVEUR"), 0);
    EXPECT_EQ(XCreateDirectoryPath("\\\\SERVEUR\\"), 0);
#endif
}

// A read-only file resists XDeleteFile with ERROR_ACCESS_DENIED, but XDeleteFileForce removes it.
// Deleting a missing file reports ERROR_FILE_NOT_FOUND. Copy and move take the destination first:
// copy overwrites, while move refuses an existing destination.
TEST_F(FileSystemTest, DeleteMoveCopy) {
    std::string path = folder_ / "lecture-seule.txt";
    ASSERT_TRUE(WriteWholeFile(path, "protege"));
    DWORD attributes = 0;
    ASSERT_EQ(XGetAttributes(&attributes, path.c_str()), 1);
    ASSERT_EQ(XSetAttributes(path.c_str(), attributes | FILE_ATTRIBUTE_READONLY), 1);
    EXPECT_EQ(XDeleteFile(path.c_str()), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(XExists(path.c_str()), 1);
    EXPECT_EQ(XDeleteFileForce(path.c_str()), 1);
    EXPECT_EQ(XExists(path.c_str()), 0);
    EXPECT_EQ(XDeleteFile(path.c_str()), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    std::string source = folder_ / "source.txt", target = folder_ / "cible.txt";
    ASSERT_TRUE(WriteWholeFile(source, "contenu"));
    ASSERT_TRUE(WriteWholeFile(target, "ancien contenu plus long"));
    EXPECT_EQ(XCopyFile(target.c_str(), source.c_str()), 1) << "destination first, overwritten";
    EXPECT_EQ(ReadWholeFile(target), "contenu");
    std::string moved = folder_ / "deplace.txt";
    EXPECT_EQ(XMoveFile(moved.c_str(), source.c_str()), 1);
    EXPECT_EQ(XExists(source.c_str()), 0);
    EXPECT_EQ(ReadWholeFile(moved), "contenu");
    EXPECT_EQ(XMoveFile(target.c_str(), moved.c_str()), 0) << "an existing destination is not replaced";
}

// XFileSize gives -1 for a directory or a missing path. XFileTime fills a broken-down date whose
// millisecond field is expected to be 0, and fails with 0 for a missing file.
TEST_F(FileSystemTest, SizesTimesAttributes) {
    std::string path = folder_ / "taille.bin";
    ASSERT_TRUE(WriteWholeFile(path, std::string(1234, 't')));
    EXPECT_EQ(XFileSize(path.c_str()), 1234);
    EXPECT_EQ(XFileSize(folder_.Path().c_str()), -1);
    EXPECT_EQ(XFileSize((folder_ / "absent").c_str()), -1);
    EXPECT_EQ(XIsFile(path.c_str()), 1);
    EXPECT_EQ(XIsDirectory(path.c_str()), 0);
    EXPECT_EQ(XIsFile(folder_.Path().c_str()), 0);

    XDateTime time = {};
    ASSERT_EQ(XFileTime(path.c_str(), &time), 1);
    EXPECT_GE(time.year, 2020);
    EXPECT_GE(time.month, 1);
    EXPECT_LE(time.month, 12);
    EXPECT_EQ(time.millisecond, 0);
    EXPECT_EQ(XFileTime((folder_ / "absent").c_str(), &time), 0);
}

// Files are placed at three depths so the flat search can be shown to stay at one level and the
// recursive one to descend.
TEST_F(FileSystemTest, SearchesWithAttributeMasks) {
    ASSERT_TRUE(WriteWholeFile(folder_ / "un.txt", "1"));
    ASSERT_TRUE(WriteWholeFile(folder_ / "deux.TXT", "2"));
    ASSERT_TRUE(WriteWholeFile(folder_ / "trois.doc", "3"));
    ASSERT_EQ(XCreateDirectoryPath((folder_ / "sous" + kSep + "profond").c_str()), 1);
    ASSERT_TRUE(WriteWholeFile(folder_ / "sous" + kSep + "quatre.txt", "4"));
    ASSERT_TRUE(WriteWholeFile(folder_ / "sous" + kSep + "profond" + kSep + "cinq.txt", "5"));

    // Collects names from one XFindFirst/XFindNext loop. A required mask keeps only entries having
    // the attribute, and an excluded mask drops them. Names are sorted so the comparison does not
    // depend on enumeration order.
    auto names = [](const std::string& pattern, DWORD required, DWORD excluded) {
        std::vector<std::string> found;
        CXFileFind find;
        for (int ok = XFindFirst(pattern.c_str(), &find, required, excluded); ok; ok = XFindNext(&find))
            found.push_back(find.name);
        EXPECT_EQ(find.handle, INVALID_HANDLE_VALUE) << "the search closes itself at its end";
        std::sort(found.begin(), found.end());
        return found;
    };
    EXPECT_EQ(names(folder_ / "*", FILE_ATTRIBUTE_DIRECTORY, 0), std::vector<std::string>{"sous"});
    EXPECT_EQ(names(folder_ / "*", 0, FILE_ATTRIBUTE_DIRECTORY),
              (std::vector<std::string>{"deux.TXT", "trois.doc", "un.txt"}));
    // "*.txt" also matches "deux.TXT", so the extension pattern ignores case.
    EXPECT_EQ(names(folder_ / "*.txt", 0, 0), (std::vector<std::string>{"deux.TXT", "un.txt"}));
    EXPECT_EQ(names(folder_ / "*.xyz", 0, 0), std::vector<std::string>{});

    // The callback returns 1 to go on and 0 to stop; stopAfter sets how many names it accepts
    // before asking to stop.
    struct Visit {
        std::vector<std::string> seen;
        size_t stopAfter;
    } visit{{}, 100};
    auto collect = [](const char* fullName, void* context) -> int {
        Visit* v = static_cast<Visit*>(context);
        v->seen.push_back(fullName);
        return v->seen.size() < v->stopAfter ? 1 : 0;
    };
    // A full walk returns 1 with four matches: two at the top, one in "sous", one in "profond",
    // and the deepest is reported last.
    EXPECT_EQ(XFindFilesRecursive(folder_.Path().c_str(), "*.txt", collect, &visit), 1);
    ASSERT_EQ(visit.seen.size(), 4u);
    EXPECT_EQ(visit.seen[3], folder_ / "sous" + kSep + "profond" + kSep + "cinq.txt") << "depth first";
    // Stopping at the second name makes the walk return 0 and report no more names.
    visit = {{}, 2};
    EXPECT_EQ(XFindFilesRecursive(folder_.Path().c_str(), "*.txt", collect, &visit), 0);
    EXPECT_EQ(visit.seen.size(), 2u);
}

// XNewTempFile creates a file with the given prefix in the temporary directory, and XTempFileName
// gives a different name in a given folder. Both files are deleted at the end.
TEST(TempFiles, NamesInTheTemporaryDirectory) {
    char folder[MAX_PATH + 1];
    ASSERT_EQ(XTempDirectory(folder), 1);
    EXPECT_EQ(XIsDirectory(folder), 1);
    char name[MAX_PATH + 1];
    ASSERT_EQ(XNewTempFile(name, "QRV"), 1);
    EXPECT_EQ(std::string(name).find(folder), 0u);
    EXPECT_EQ(XIsFile(name), 1) << "the system reserves the name by creating the file";
    char other[MAX_PATH + 1];
    ASSERT_EQ(XTempFileName(other, folder, "QRV"), 1);
    EXPECT_STRNE(name, other);
    XDeleteFile(name);
    XDeleteFile(other);
}

// XSplitPath separates drive, directory, name and extension. A UNC share counts as the drive, the
// directory keeps its leading and trailing separators, and only the last dot in the name starts
// the extension. A dot in a folder name does not. Each output is overwritten even when its part is
// empty, as the "?" starting values show.
TEST(PathTexts, SplitPath) {
    struct Case {
        const char *path, *drive, *directory, *name, *extension;
    } cases[] = {
        {"\\\\SRV\\PARTAGE\\DOC\\F.TXT", "\\\\SRV\\PARTAGE", "\\DOC\\", "F", ".TXT"},
        {"C:\\Mes Projets\\app.v2.zrp", "C:", "\\Mes Projets\\", "app.v2", ".zrp"},
        {"C:fichier", "C:", "", "fichier", ""},
        {"dossier/sous/nom.ext", "", "dossier/sous/", "nom", ".ext"},
        {"\\\\SRV\\PARTAGE", "\\\\SRV\\PARTAGE", "", "", ""},
        {"//srv/part/x", "//srv/part", "/", "x", ""},
        {"rep.d\\fichier", "", "rep.d\\", "fichier", ""},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        CXString drive("?"), directory("?"), name("?"), extension("?");
        XSplitPath(c.path, &drive, &directory, &name, &extension);
        EXPECT_STREQ(drive.Text(), c.drive) << c.path;
        EXPECT_STREQ(directory.Text(), c.directory) << c.path;
        EXPECT_STREQ(name.Text(), c.name) << c.path;
        EXPECT_STREQ(extension.Text(), c.extension) << c.path;
    }
    // Any output may be null, so a single part can be asked for alone.
    CXString only;
    XSplitPath("C:\\a\\b.c", nullptr, nullptr, &only, nullptr);
    EXPECT_STREQ(only.Text(), "b");
}

// The new extension may be given with or without its dot. Only the last extension of the name is
// replaced, and a dotted folder does not count. Capacity 9 counts the terminator, so "fiche.rtf"
// is cut to "fiche.rt".
TEST(PathTexts, ChangeExtension) {
    struct Case {
        const char* path;
        int capacity;
        const char* extension;
        const char* expected;
    } cases[] = {
        {"C:\\a\\fiche.txt", 64, "rtf", "C:\\a\\fiche.rtf"}, {"C:\\a\\fiche.txt", 64, ".rtf", "C:\\a\\fiche.rtf"},
        {"C:\\a.b\\fiche", 64, "rtf", "C:\\a.b\\fiche.rtf"}, {"C:\\a.b\\fiche", 64, ".rtf", "C:\\a.b\\fiche.rtf"},
        {"fiche.tar.gz", 64, "zip", "fiche.tar.zip"},        {"fiche", 9, "rtf", "fiche.rt"},
    };
    for (const Case& c : cases) {
        char buffer[64];
        snprintf(buffer, sizeof buffer, "%s", c.path);
        XChangeExtension(buffer, c.capacity, c.extension);
        EXPECT_STREQ(buffer, c.expected) << c.path << " " << c.extension;
    }
}

// XMakeRelativePath returns 0 across drives. With strict set, it refuses the two-level climb to
// the drive root that the non-strict call produces, yet accepts a single ".." under a shared
// folder. Folder names compare without regard to case, the file name keeps the path's case, and an
// empty base returns the path unchanged.
TEST(PathTexts, RelativeAndAbsolute) {
    struct Relative {
        const char *path, *base;
        bool strict;
        int result;
        const char* expected;
    } relatives[] = {
        {"C:\\A\\B\\X.TXT", "C:\\A\\C", false, 1, "..\\B\\X.TXT"},
        {"C:\\A\\B\\X.TXT", "D:\\", false, 0, ""},
        {"C:\\A\\B\\X.TXT", "C:\\A\\B", false, 1, ".\\X.TXT"},
        {"c:\\a\\b\\X.txt", "C:\\A\\B\\", false, 1, ".\\X.txt"},
        {"C:\\A\\B\\X.TXT", "C:\\Z\\Y", false, 1, "..\\..\\A\\B\\X.TXT"},
        {"C:\\A\\B\\X.TXT", "C:\\Z\\Y", true, 0, ""},
        {"C:\\A\\B\\X.TXT", "C:\\A\\Z", true, 1, "..\\B\\X.TXT"},
        {"C:\\A\\X.TXT", "", false, 1, "C:\\A\\X.TXT"},
    };
    for (const Relative& c : relatives) {
        CXString out("");
        EXPECT_EQ(XMakeRelativePath(out, c.path, c.base, c.strict), c.result) << c.path << " / " << c.base;
        if (c.result) {
            EXPECT_STREQ(out.Text(), c.expected) << c.path << " / " << c.base;
        }
    }
    // XMakeAbsolutePath resolves "." and ".." against the base, and keeps as it is a path that
    // already has a drive.
    struct Absolute {
        const char *relative, *base, *expected;
    } absolutes[] = {
        {".", "C:\\A\\B", "C:\\A\\B"},
        {".\\X.TXT", "C:\\A\\B\\", "C:\\A\\B\\X.TXT"},
        {"..\\B\\X.TXT", "C:\\A\\C", "C:\\A\\B\\X.TXT"},
        {"..\\..\\A\\B\\X.TXT", "C:\\Z\\Y", "C:\\A\\B\\X.TXT"},
        {"D:\\autre\\X.TXT", "C:\\A", "D:\\autre\\X.TXT"},
    };
    for (const Absolute& c : absolutes) {
        CXString out;
        EXPECT_EQ(XMakeAbsolutePath(out, c.relative, c.base), 1) << c.relative;
        EXPECT_STREQ(out.Text(), c.expected) << c.relative;
    }
    CXString out;
    // The combined result would be about 268 characters, and the call refuses it with 0.
    std::string longBase = "C:\\" + std::string(250, 'b');
    EXPECT_EQ(XMakeAbsolutePath(out, ".\\0123456789.txt", longBase.c_str()), 0);
}

// XSamePath ignores trailing blanks and compares without regard to case, accented letters
// included, but a trailing separator makes a difference; XSameDirectory ignores that separator.
// XStripSeparators removes a run of trailing '\' or '/' and returns the new length.
TEST(PathTexts, ComparisonsAndSeparators) {
    EXPECT_TRUE(XSamePath("c:\\Projets\\app.zrp  ", "C:\\PROJETS\\APP.ZRP"));
    EXPECT_FALSE(XSamePath("C:\\Projets\\", "C:\\Projets"));
    EXPECT_TRUE(XSameDirectory("C:\\Projets\\", "c:\\projets"));
    EXPECT_TRUE(XSamePath("C:\\\xC9l\xE8ves", "c:\\\xE9L\xC8VES"));

    char path[] = "C:\\dossier\\//";
    EXPECT_EQ(XStripSeparators(path), 10);
    EXPECT_STREQ(path, "C:\\dossier");
    // XAddBackslash adds kSep only when it is missing, so a second call changes nothing and an
    // empty string stays empty.
    CXString folder("C:\\dossier");
    XAddBackslash(folder);
    EXPECT_EQ(folder.Text()[folder.Length() - 1], kSep);
    CXString again(folder);
    XAddBackslash(again);
    EXPECT_STREQ(again.Text(), folder.Text());
    CXString empty;
    XAddBackslash(empty);
    EXPECT_TRUE(empty.IsEmpty());
}

}  // namespace
