/*
 * Creates a uniquely named folder under the temporary directory and deletes it with its whole tree
 * on destruction. Files are removed by one recursive pass, then directories are removed deepest
 * first. The two whole-file helpers read and write through the same file layer.
 */
#include "TempFolder.h"

#include <stdio.h>

#include <vector>

#include "XFile.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

int RemoveEntry(const char* fullName, void*) {
    XDeleteFileForce(fullName);
    return 1;
}

void RemoveTree(const std::string& path) {
    // Files go first, because a directory can only be removed once it is empty.
    XFindFilesRecursive(path.c_str(), "*", RemoveEntry, nullptr);
    // Directories go deepest first.
    CXFileFind find;
    std::string pattern = path + kSep + "*";
    std::vector<std::string> children;
    for (int found = XFindFirst(pattern.c_str(), &find, FILE_ATTRIBUTE_DIRECTORY, 0); found; found = XFindNext(&find))
        children.push_back(path + kSep + find.name);
    XFindClose(&find);
    for (const std::string& child : children)
        RemoveTree(child);
#ifdef _WIN32
    // Attributes are reset, for example read-only, before the removal.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryA(path.c_str());
#else
    rmdir(path.c_str());
#endif
}

}  // namespace

TempFolder::TempFolder() {
    // The process id and a per-process counter together keep names apart: the second folder of
    // process 4200 is qtest-4200-2.
    static int counter = 0;
    char base[MAX_PATH + 1];
    XTempDirectory(base);
    char name[64];
#ifdef _WIN32
    snprintf(name, sizeof name, "qtest-%lu-%d", GetCurrentProcessId(), ++counter);
#else
    snprintf(name, sizeof name, "qtest-%d-%d", static_cast<int>(getpid()), ++counter);
#endif
    path_ = std::string(base) + name;
    XCreateDirectoryPath(path_.c_str());
}

TempFolder::~TempFolder() {
    RemoveTree(path_);
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    CXFile file;
    if (!file.Open(path.c_str(), GENERIC_WRITE, 0, CREATE_ALWAYS, 0, nullptr))
        return false;
    DWORD written = 0;
    // A short write counts as a failure just like a failed write.
    return file.Write(bytes.data(), static_cast<DWORD>(bytes.size()), &written) && written == bytes.size();
}

std::string ReadWholeFile(const std::string& path) {
    CXFile file;
    if (!file.Open(path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0, nullptr))
        return "<missing>";
    int64_t length = file.GetLength();
    std::string bytes(static_cast<size_t>(length), '\0');
    DWORD read = 0;
    file.Read(&bytes[0], static_cast<DWORD>(length), &read);
    // The string is trimmed to the bytes actually read.
    bytes.resize(read);
    return bytes;
}
