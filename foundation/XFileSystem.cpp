// File-system functions over the system's API (Windows) or POSIX calls (elsewhere), with Win32 error codes.
#include "XFileSystem.h"

#include <string.h>

#include "TextUtils.h"
#include "XFile.h"

#ifndef _WIN32
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#endif

namespace {

// An entry of a search is returned only when it passes the attribute masks and is not "." or "..".
bool Accepted(const char* name, DWORD attributes, DWORD required, DWORD excluded) {
    // Directory listings include "." and ".."; both are dropped whatever the masks say.
    if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0)
        return false;
    // Example: required DIRECTORY with excluded 0 keeps only folders, and required 0 with excluded
    // DIRECTORY keeps only non-folders; XFindFilesRecursive uses both forms.
    return (attributes & required) == required && (attributes & excluded) == 0;
}

#ifdef _WIN32
// The separator that XCreateDirectoryPath and XFindFilesRecursive use to build and split paths.
const char kSeparator = '\\';
#else
const char kSeparator = '/';
#endif

}  // namespace

#ifdef _WIN32

int XDeleteFile(const char* name) {
    CXErrorModeGuard guard;
    return DeleteFileA(name) ? 1 : 0;
}

int XDeleteFileForce(const char* name) {
    CXErrorModeGuard guard;
    if (DeleteFileA(name))
        return 1;
    // A first failure other than access denied is final.
    if (GetLastError() != ERROR_ACCESS_DENIED)
        return 0;
    DWORD attributes = GetFileAttributesA(name);
    // Only a read-only file gets a second try; access denied for any other reason is reported as
    // is.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    // The read-only bit is cleared and every other attribute kept before the delete is tried
    // again.
    if (!SetFileAttributesA(name, attributes & ~FILE_ATTRIBUTE_READONLY))
        return 0;
    return DeleteFileA(name) ? 1 : 0;
}

int XMoveFile(const char* destination, const char* source) {
    CXErrorModeGuard guard;
    // The arguments are swapped for MoveFileA, which takes the source first and fails when the
    // destination exists.
    return MoveFileA(source, destination) ? 1 : 0;
}

int XCopyFile(const char* destination, const char* source) {
    CXErrorModeGuard guard;
    // FALSE lets the copy overwrite an existing destination.
    return CopyFileA(source, destination, FALSE) ? 1 : 0;
}

int XReplaceFile(const char* destination, const char* source) {
    CXErrorModeGuard guard;
    // MOVEFILE_REPLACE_EXISTING overwrites the destination, and MOVEFILE_WRITE_THROUGH returns
    // only after the move is flushed to disk.
    return MoveFileExA(source, destination, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? 1 : 0;
}

int XGetAttributes(DWORD* attributes, const char* path) {
    CXErrorModeGuard guard;
    DWORD found = GetFileAttributesA(path);
    if (found == INVALID_FILE_ATTRIBUTES)
        return 0;
    if (attributes)
        *attributes = found;
    return 1;
}

int XSetAttributes(const char* path, DWORD attributes) {
    CXErrorModeGuard guard;
    return SetFileAttributesA(path, attributes) ? 1 : 0;
}

namespace {

int MakeDirectory(const char* path) {
    return CreateDirectoryA(path, nullptr) ? 1 : 0;
}

}  // namespace

int64_t XFileSize(const char* path) {
    CXErrorModeGuard guard;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return -1;
    // A folder has no size here and answers -1, like a missing file.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return -1;
    return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

int XFileTime(const char* path, XDateTime* out) {
    CXErrorModeGuard guard;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return 0;
    // FileTimeToSystemTime refuses values with the top bit set, so they are rejected before
    // conversion.
    if (data.ftLastWriteTime.dwHighDateTime & 0x80000000u)
        return 0;
    FILETIME local;
    SYSTEMTIME time;
    if (!FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) || !FileTimeToSystemTime(&local, &time))
        return 0;
    // The result is local time to the second; the last field is set to 0.
    if (out) {
        *out = {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond, 0};
    }
    return 1;
}

int XFindFirst(const char* pattern, CXFileFind* find, DWORD required, DWORD excluded) {
    CXErrorModeGuard guard;
    find->required = required;
    find->excluded = excluded;
    WIN32_FIND_DATAA data;
    find->handle = FindFirstFileA(pattern, &data);
    if (find->handle == INVALID_HANDLE_VALUE)
        return 0;
    // Entries that fail the test are skipped. If the list runs out, the search is closed and its
    // handle marked invalid.
    while (!Accepted(data.cFileName, data.dwFileAttributes, required, excluded)) {
        if (!FindNextFileA(find->handle, &data)) {
            // The error is saved across FindClose so the caller sees why the search ended, such as
            // ERROR_NO_MORE_FILES.
            DWORD error = GetLastError();
            FindClose(find->handle);
            find->handle = INVALID_HANDLE_VALUE;
            SetLastError(error);
            return 0;
        }
    }
    CopyBounded(find->name, MAX_PATH, data.cFileName);
    find->attributes = data.dwFileAttributes;
    return 1;
}

int XFindNext(CXFileFind* find) {
    CXErrorModeGuard guard;
    // A search that has ended or been closed holds INVALID_HANDLE_VALUE.
    if (find->handle == INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    WIN32_FIND_DATAA data;
    do {
        if (!FindNextFileA(find->handle, &data)) {
            DWORD error = GetLastError();
            FindClose(find->handle);
            find->handle = INVALID_HANDLE_VALUE;
            SetLastError(error);
            return 0;
        }
    } while (!Accepted(data.cFileName, data.dwFileAttributes, find->required, find->excluded));
    CopyBounded(find->name, MAX_PATH, data.cFileName);
    find->attributes = data.dwFileAttributes;
    return 1;
}

void XFindClose(CXFileFind* find) {
    if (find->handle != INVALID_HANDLE_VALUE) {
        CXErrorModeGuard guard;
        FindClose(find->handle);
        find->handle = INVALID_HANDLE_VALUE;
    }
}

int XTempDirectory(char* out) {
    CXErrorModeGuard guard;
    // out must hold MAX_PATH + 1 chars. When out is too small, GetTempPathA answers the size it
    // needs, which is above MAX_PATH.
    DWORD length = GetTempPathA(MAX_PATH + 1, out);
    if (length == 0 || length > MAX_PATH) {
        if (length > MAX_PATH)
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return 0;
    }
    return 1;
}

int XTempFileName(char* out, const char* directory, const char* prefix) {
    CXErrorModeGuard guard;
    // A uUnique of 0 makes GetTempFileNameA pick a unique name and create the empty file, which
    // stays on disk.
    return GetTempFileNameA(directory, prefix ? prefix : "", 0, out) != 0 ? 1 : 0;
}

#else

namespace {

// The Win32 attribute word of a POSIX file.
DWORD AttributesOf(const char* path, const struct stat& info) {
    // Every non-directory gets FILE_ATTRIBUTE_ARCHIVE; read-only means the owner's write bit is
    // clear.
    DWORD attributes = S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if (!(info.st_mode & S_IWUSR))
        attributes |= FILE_ATTRIBUTE_READONLY;
    const char* slash = strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    // A leading dot marks a hidden name, "." and ".." excepted. Example: ".profile" is hidden and
    // "notes.txt" is not.
    if (name[0] == '.' && strcmp(name, ".") != 0 && strcmp(name, "..") != 0)
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes;
}

int Fail(DWORD error) {
    SetLastError(error);
    return 0;
}

int MakeDirectory(const char* path) {
    if (mkdir(path, 0777) == 0)
        return 1;
    return Fail(ErrorFromErrno(errno));
}

}  // namespace

int XDeleteFile(const char* name) {
    struct stat info;
    // lstat looks at a link itself, so the link is judged and unlinked rather than its target.
    if (name == nullptr || lstat(name, &info) != 0)
        return Fail(name ? ErrorFromErrno(errno) : ERROR_INVALID_PARAMETER);
    // As on Windows: a directory or a read-only file is not deleted.
    if (S_ISDIR(info.st_mode) || !(info.st_mode & S_IWUSR))
        return Fail(ERROR_ACCESS_DENIED);
    if (unlink(name) != 0)
        return Fail(ErrorFromErrno(errno));
    return 1;
}

int XDeleteFileForce(const char* name) {
    if (XDeleteFile(name))
        return 1;
    // Only an access-denied refusal is retried, and only for a read-only file that is not a
    // directory.
    if (GetLastError() != ERROR_ACCESS_DENIED)
        return 0;
    DWORD attributes = 0;
    if (!XGetAttributes(&attributes, name) || !(attributes & FILE_ATTRIBUTE_READONLY) ||
        (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return Fail(ERROR_ACCESS_DENIED);
    if (!XSetAttributes(name, attributes & ~FILE_ATTRIBUTE_READONLY))
        return 0;
    return XDeleteFile(name);
}

int XMoveFile(const char* destination, const char* source) {
    struct stat info;
    // rename would replace an existing destination, so the destination's presence is checked first
    // to fail like MoveFileA. The source is checked before that, so a missing source reports its
    // own error.
    if (destination == nullptr || source == nullptr)
        return Fail(ERROR_INVALID_PARAMETER);
    if (lstat(source, &info) != 0)
        return Fail(ErrorFromErrno(errno));
    if (lstat(destination, &info) == 0)
        return Fail(ERROR_ALREADY_EXISTS);
    if (rename(source, destination) != 0)
        return Fail(ErrorFromErrno(errno));
    return 1;
}

int XReplaceFile(const char* destination, const char* source) {
    if (destination == nullptr || source == nullptr)
        return Fail(ERROR_INVALID_PARAMETER);
    // rename replaces the destination in one step. Across file systems it fails with EXDEV, which
    // ErrorFromErrno maps to ERROR_GEN_FAILURE.
    if (rename(source, destination) != 0)
        return Fail(ErrorFromErrno(errno));
    return 1;
}

int XCopyFile(const char* destination, const char* source) {
    CXFile from, to;
    // CXFile's destructor closes both files on every return path; an existing destination is
    // truncated.
    if (!from.Open(source, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0, nullptr))
        return 0;
    if (!to.Open(destination, GENERIC_WRITE, 0, CREATE_ALWAYS, 0, nullptr))
        return 0;
    return from.CopyTo(&to, -1);
}

int XGetAttributes(DWORD* attributes, const char* path) {
    struct stat info;
    if (path == nullptr || stat(path, &info) != 0)
        return Fail(path ? ErrorFromErrno(errno) : ERROR_INVALID_PARAMETER);
    if (attributes)
        *attributes = AttributesOf(path, info);
    return 1;
}

int XSetAttributes(const char* path, DWORD attributes) {
    struct stat info;
    if (path == nullptr || stat(path, &info) != 0)
        return Fail(path ? ErrorFromErrno(errno) : ERROR_INVALID_PARAMETER);
    // Only the permission bits are kept. Setting read-only removes every write bit, while clearing
    // it adds back only the owner's: 0664 becomes 0444, then 0644.
    mode_t mode = info.st_mode & 07777;
    mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
    if (chmod(path, mode) != 0)
        return Fail(ErrorFromErrno(errno));
    return 1;
}

int64_t XFileSize(const char* path) {
    struct stat info;
    if (path == nullptr || stat(path, &info) != 0) {
        SetLastError(path ? ErrorFromErrno(errno) : ERROR_INVALID_PARAMETER);
        return -1;
    }
    // Only regular files have a size here; folders and other kinds answer -1 without setting an
    // error code.
    return S_ISREG(info.st_mode) ? static_cast<int64_t>(info.st_size) : -1;
}

int XFileTime(const char* path, XDateTime* out) {
    struct stat info;
    if (path == nullptr || stat(path, &info) != 0)
        return Fail(path ? ErrorFromErrno(errno) : ERROR_INVALID_PARAMETER);
    // A modification time before the epoch is refused, as the Windows branch refuses out-of-range
    // times.
    if (info.st_mtime < 0)
        return 0;
    struct tm local;
    if (!localtime_r(&info.st_mtime, &local))
        return 0;
    // tm counts years from 1900 and months from 0, hence the added 1900 and 1.
    if (out) {
        *out = {static_cast<uint16_t>(local.tm_year + 1900),
                static_cast<uint16_t>(local.tm_mon + 1),
                static_cast<uint16_t>(local.tm_mday),
                static_cast<uint16_t>(local.tm_hour),
                static_cast<uint16_t>(local.tm_min),
                static_cast<uint16_t>(local.tm_sec),
                0};
    }
    return 1;
}

namespace {

// Next entry of an open search that passes its test; 0 (search closed) at the end.
int NextAccepted(CXFileFind* find) {
    DIR* directory = static_cast<DIR*>(find->directory);
    while (struct dirent* entry = readdir(directory)) {
        // FNM_CASEFOLD matches names without regard to case, as Windows searches do.
        if (fnmatch(find->pattern, entry->d_name, FNM_CASEFOLD) != 0)
            continue;
        char full[2 * MAX_PATH + 2];
        CopyBounded(full, sizeof full, find->folder);
        AppendBounded(full, sizeof full, "/");
        AppendBounded(full, sizeof full, entry->d_name);
        struct stat info;
        // An entry that stat cannot read, such as a link to nothing, is skipped.
        if (stat(full, &info) != 0)
            continue;
        DWORD attributes = AttributesOf(full, info);
        if (!Accepted(entry->d_name, attributes, find->required, find->excluded))
            continue;
        CopyBounded(find->name, MAX_PATH, entry->d_name);
        find->attributes = attributes;
        return 1;
    }
    // At the end the search is closed, as in the Windows branch, and ERROR_NO_MORE_FILES is left
    // for the caller.
    XFindClose(find);
    return Fail(ERROR_NO_MORE_FILES);
}

}  // namespace

int XFindFirst(const char* pattern, CXFileFind* find, DWORD required, DWORD excluded) {
    if (pattern == nullptr || find == nullptr)
        return Fail(ERROR_INVALID_PARAMETER);
    find->required = required;
    find->excluded = excluded;
    const char* slash = strrchr(pattern, '/');
    if (slash) {
        CopyBounded(find->folder, MAX_PATH, pattern, slash == pattern ? 1 : static_cast<int>(slash - pattern));
        CopyBounded(find->pattern, MAX_PATH, slash + 1);
    } else {
        CopyBounded(find->folder, MAX_PATH, ".");
        CopyBounded(find->pattern, MAX_PATH, pattern);
    }
    // "*.*" matches every name, with or without a dot, as on Windows.
    if (strcmp(find->pattern, "*.*") == 0)
        CopyBounded(find->pattern, MAX_PATH, "*");
    DIR* directory = opendir(find->folder);
    if (!directory)
        return Fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
    find->directory = directory;
    // handle is set too, so code that tests handle against INVALID_HANDLE_VALUE sees the search as
    // open.
    find->handle = directory;
    return NextAccepted(find);
}

int XFindNext(CXFileFind* find) {
    if (find == nullptr || find->directory == nullptr)
        return Fail(ERROR_INVALID_HANDLE);
    return NextAccepted(find);
}

void XFindClose(CXFileFind* find) {
    if (find && find->directory) {
        closedir(static_cast<DIR*>(find->directory));
        find->directory = nullptr;
        find->handle = INVALID_HANDLE_VALUE;
    }
}

int XTempDirectory(char* out) {
    // TMPDIR is used if it is set and not empty, else "/tmp". A slash is appended when missing, so
    // out needs MAX_PATH + 1 chars, as on Windows.
    const char* folder = getenv("TMPDIR");
    if (folder == nullptr || folder[0] == '\0')
        folder = "/tmp";
    size_t length = strlen(folder);
    if (length == 0 || length + 1 > MAX_PATH)
        return Fail(ERROR_FILENAME_EXCED_RANGE);
    CopyBounded(out, MAX_PATH + 1, folder);
    if (out[length - 1] != '/')
        AppendBounded(out, MAX_PATH + 1, "/");
    return 1;
}

int XTempFileName(char* out, const char* directory, const char* prefix) {
    char name[MAX_PATH + 8];
    CopyBounded(name, sizeof name, directory ? directory : ".");
    if (name[0] && name[strlen(name) - 1] != '/')
        AppendBounded(name, sizeof name, "/");
    // Example: prefix "abcdef" in "/tmp/" gives the template "/tmp/abcXXXXXX", whose last six
    // characters mkstemp replaces.
    AppendBounded(name, sizeof name, prefix ? prefix : "", 3);  // The system keeps three bytes of the prefix.
    AppendBounded(name, sizeof name, "XXXXXX");
    int fd = mkstemp(name);
    if (fd < 0)
        return Fail(ErrorFromErrno(errno));
    // mkstemp creates the file. Only the descriptor is closed, which leaves the empty file on disk
    // as GetTempFileNameA does.
    close(fd);
    // A name too long for the caller's MAX_PATH buffer is removed again before the call fails.
    if (strlen(name) >= MAX_PATH) {
        unlink(name);
        return Fail(ERROR_FILENAME_EXCED_RANGE);
    }
    CopyBounded(out, MAX_PATH, name);
    return 1;
}

#endif

int XExists(const char* path) {
    // A null attributes pointer turns XGetAttributes into a plain existence test.
    return XGetAttributes(nullptr, path);
}

int XIsFile(const char* path) {
    DWORD attributes = 0;
    return XGetAttributes(&attributes, path) && !(attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

int XIsDirectory(const char* path) {
    DWORD attributes = 0;
    return XGetAttributes(&attributes, path) && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

int XCreateDirectoryPath(const char* path) {
    CXErrorModeGuard guard;
    char buffer[MAX_PATH + 1];
    CopyBounded(buffer, sizeof buffer, path ? path : "");
    // A zero result from XStripSeparators is treated as a bad path name.
    if (XStripSeparators(buffer) == 0) {
        SetLastError(ERROR_BAD_PATHNAME);
        return 0;
    }
    char* level;
    // Example: for "\\srv\share\a" the first prefix the loop examines is "\\srv\share"; "\\srv"
    // alone is never examined.
    if (buffer[0] == kSeparator && buffer[1] == kSeparator) {
        // A network name: the server and the share are not levels to create.
        char* serverEnd = strchr(buffer + 2, kSeparator);
        if (serverEnd == nullptr || serverEnd[1] == '\0') {
            SetLastError(ERROR_BAD_PATHNAME);
            return 0;
        }
        level = strchr(serverEnd + 1, kSeparator);
    } else {
        // The search starts past the first character, so a leading root separator is not taken as
        // a level; the separator after a drive such as "C:" is skipped the same way.
        level = strchr(buffer + 1, kSeparator);
        if (level && level == buffer + 2 && buffer[1] == ':')
            level = strchr(level + 1, kSeparator);
    }
    // Each separator is cut in turn to examine the prefix up to it. Example: "/a/b/c" makes sure
    // of "/a" and "/a/b" in the loop, then creates "/a/b/c" below.
    for (; level; level = strchr(level + 1, kSeparator)) {
        *level = '\0';
        // The second XIsDirectory accepts a folder that another process made between the first
        // check and MakeDirectory.
        bool ready = XIsDirectory(buffer) || MakeDirectory(buffer) || XIsDirectory(buffer);
        *level = kSeparator;
        if (!ready)
            return 0;
    }
    if (MakeDirectory(buffer))
        return 1;
    // MakeDirectory's error is kept because XIsDirectory may overwrite it, and it is restored when
    // the path is not a folder.
    DWORD error = GetLastError();
    if (XIsDirectory(buffer))
        return 1;
    SetLastError(error);
    return 0;
}

int XFindFilesRecursive(const char* directory, const char* pattern, XFindCallback callback, void* context) {
    CXString folder(directory ? directory : "");
    XStripSeparators(const_cast<char*>(folder.Text()));
    char separator[2] = {kSeparator, '\0'};

    CXString search(folder.Text());
    search.Append(separator);
    search.Append(pattern ? pattern : "*");
    CXFileFind find;
    // First pass: the files of this folder that match pattern, with folders excluded.
    for (int found = XFindFirst(search.Text(), &find, 0, FILE_ATTRIBUTE_DIRECTORY); found; found = XFindNext(&find)) {
        CXString full(folder.Text());
        full.Append(separator);
        full.Append(find.name);
        // A zero from the callback stops the whole walk, nested levels included, and makes the
        // call answer 0.
        if (!callback(full.Text(), context)) {
            XFindClose(&find);
            return 0;
        }
    }
    XFindClose(&find);

    CXString all(folder.Text());
    all.Append(separator);
    all.Append("*");
    CXFileFind sub;
    // Second pass: every subfolder, whatever its name, is walked with the same pattern, so pattern
    // filters only files. The files of a folder come before its subfolders.
    for (int found = XFindFirst(all.Text(), &sub, FILE_ATTRIBUTE_DIRECTORY, 0); found; found = XFindNext(&sub)) {
        CXString child(folder.Text());
        child.Append(separator);
        child.Append(sub.name);
        if (!XFindFilesRecursive(child.Text(), pattern, callback, context)) {
            XFindClose(&sub);
            return 0;
        }
    }
    XFindClose(&sub);
    return 1;
}

int XNewTempFile(char* out, const char* prefix) {
    char folder[MAX_PATH + 1];
    if (!XTempDirectory(folder))
        return 0;
    // The temp folder is created, with any missing parents, when it does not exist yet.
    if (!XIsDirectory(folder) && !XCreateDirectoryPath(folder))
        return 0;
    // The new file is left on disk; out receives its full name.
    return XTempFileName(out, folder, prefix);
}
