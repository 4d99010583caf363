// The disk file: the system's file API on Windows, POSIX calls elsewhere, with the same results and error codes.
#include <string.h>

#include "TextUtils.h"
#include "XFile.h"

#ifndef _WIN32
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// Closing here lets a CXFile on the stack, as in XCopyFile, release its handle on every return
// path; the result of Close is dropped.
CXFile::~CXFile() {
    if (IsOpen())
        Close();
}

#ifdef _WIN32

int CXFile::Open(const char* path, DWORD access, DWORD sharing, DWORD disposition, DWORD flags, int* created) {
    // Cleared first, so every failing path below leaves created at 0.
    if (created)
        *created = 0;
    if (IsOpen())
        Close();
    CXErrorModeGuard guard;
    // When the name does not fit, GetFullPathNameA returns the size it would need, terminator
    // included, so a result of MAX_PATH or more means m_path is unusable.
    DWORD length = path ? GetFullPathNameA(path, MAX_PATH, m_path, nullptr) : 0;
    if (length == 0 || length >= MAX_PATH) {
        if (length >= MAX_PATH)
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
        else if (!path)
            SetLastError(ERROR_INVALID_PARAMETER);
        // m_path is emptied so it keeps no partial name and not the name of a file closed above.
        m_path[0] = '\0';
        return 0;
    }
    m_access = access;
    m_sharing = sharing;
    m_flags = flags;
    // OPEN_ALWAYS is split in two so the code can tell whether the file was there: an
    // OPEN_EXISTING open comes first, and only when it fails does a call follow that may create
    // the file.
    if (disposition == OPEN_ALWAYS) {
        m_handle = CreateFileA(m_path, access, sharing, nullptr, OPEN_EXISTING, flags, nullptr);
        if (m_handle == INVALID_HANDLE_VALUE) {
            m_handle = CreateFileA(m_path, access, sharing, nullptr, OPEN_ALWAYS, flags, nullptr);
            if (m_handle != INVALID_HANDLE_VALUE && created)
                *created = 1;
        } else {
            // Set by hand to match what a single OPEN_ALWAYS call reports for an existing file.
            SetLastError(ERROR_ALREADY_EXISTS);
        }
    } else {
        m_handle = CreateFileA(m_path, access, sharing, nullptr, disposition, flags, nullptr);
    }
    if (m_handle == INVALID_HANDLE_VALUE)
        return 0;
    // CREATE_ALWAYS reports created even when an existing file was truncated.
    if (disposition == CREATE_ALWAYS && created)
        *created = 1;
    // m_position mirrors the system file pointer; the reads, writes and seeks below keep it in
    // step.
    m_position = 0;
    return 1;
}

int CXFile::Close() {
    if (m_handle == INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // If CloseHandle fails, the handle and the other fields are left unchanged.
    if (!CloseHandle(m_handle))
        return 0;
    m_handle = INVALID_HANDLE_VALUE;
    m_position = 0;
    m_access = 0;
    return 1;
}

int CXFile::Write(const void* buffer, DWORD count, DWORD* written) {
    DWORD done = 0;
    BOOL result = WriteFile(m_handle, buffer, count, &done, nullptr);
    // The position advances by what was written even on failure, so it stays equal to the system
    // pointer.
    m_position += done;
    if (written)
        *written = done;
    return result ? 1 : 0;
}

int CXFile::Read(void* buffer, DWORD count, DWORD* read) {
    DWORD total = 0;
    BOOL result;
    // Retries only on ERROR_IO_PENDING or ERROR_SIGNAL_PENDING. A successful call ends the loop
    // even with fewer bytes, which is how the end of the file shows.
    for (;;) {
        DWORD done = 0;
        result = ReadFile(m_handle, static_cast<char*>(buffer) + total, count - total, &done, nullptr);
        total += done;
        if (result || total >= count)
            break;
        DWORD error = GetLastError();
        if (error != ERROR_IO_PENDING && error != ERROR_SIGNAL_PENDING)
            break;
    }
    m_position += total;
    if (read)
        *read = total;
    if (!result)
        return 0;
    // Without a read pointer any short read fails. Example: asking for 100 bytes with 40 left
    // gives 1 and *read = 40, or 0 when read is null.
    if (!read && total < count)
        return 0;
    return 1;
}

int CXFile::Seek(int64_t offset, int origin) {
    LARGE_INTEGER distance, moved;
    distance.QuadPart = offset;
    DWORD method = origin == XSEEK_CURRENT ? FILE_CURRENT : origin == XSEEK_END ? FILE_END : FILE_BEGIN;
    if (!SetFilePointerEx(m_handle, distance, &moved, method))
        return 0;
    m_position = moved.QuadPart;
    return 1;
}

int CXFile::Flush() {
    return FlushFileBuffers(m_handle) ? 1 : 0;
}

int CXFile::SetLength(int64_t offset, int origin) {
    // Origin 0 counts from the start and 1 from the current end.
    if (origin != 0 && origin != 1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // SetEndOfFile cuts or extends at the pointer, so the seek comes first. Example: a 1000-byte
    // file with SetLength(-100, 1) becomes 900 bytes long, with the position at 900.
    if (!Seek(offset, origin == 0 ? XSEEK_BEGIN : XSEEK_END))
        return 0;
    return SetEndOfFile(m_handle) ? 1 : 0;
}

int CXFile::LockRegion(int64_t offset, int64_t count) {
    // Offset and count are split into 32-bit halves: offset 0x100000010 passes 0x10 as the low
    // half and 1 as the high half.
    return LockFile(m_handle, static_cast<DWORD>(offset), static_cast<DWORD>(offset >> 32), static_cast<DWORD>(count),
                    static_cast<DWORD>(count >> 32))
               ? 1
               : 0;
}

int CXFile::UnlockRegion(int64_t offset, int64_t count) {
    return UnlockFile(m_handle, static_cast<DWORD>(offset), static_cast<DWORD>(offset >> 32), static_cast<DWORD>(count),
                      static_cast<DWORD>(count >> 32))
               ? 1
               : 0;
}

int CXFile::IsOpen() {
    return m_handle != INVALID_HANDLE_VALUE ? 1 : 0;
}

#else

namespace {

// Windows tells a missing file from a missing folder on the way to it.
DWORD MissingError(const char* path) {
    char folder[MAX_PATH];
    CopyBounded(folder, sizeof folder, path);
    // Example: for "/data/logs/a.txt" a missing "/data/logs" gives ERROR_PATH_NOT_FOUND. A name
    // directly under the root skips the check.
    char* slash = strrchr(folder, '/');
    if (slash && slash != folder) {
        *slash = '\0';
        struct stat info;
        if (stat(folder, &info) != 0 || !S_ISDIR(info.st_mode))
            return ERROR_PATH_NOT_FOUND;
    }
    return ERROR_FILE_NOT_FOUND;
}

}  // namespace

int CXFile::Open(const char* path, DWORD access, DWORD sharing, DWORD disposition, DWORD flags, int* created) {
    if (created)
        *created = 0;
    if (IsOpen())
        Close();
    if (path == nullptr || path[0] == '\0') {
        SetLastError(path ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The full path: relative names are taken from the current directory.
    if (path[0] == '/') {
        if (strlen(path) >= MAX_PATH) {
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            return 0;
        }
        CopyBounded(m_path, MAX_PATH, path);
    } else {
        char cwd[PATH_MAX];
        // The joined name is not normalized: cwd "/home/u" and "data/x" give "/home/u/data/x". A
        // getcwd failure is also reported as ERROR_FILENAME_EXCED_RANGE.
        if (!getcwd(cwd, sizeof cwd) || strlen(cwd) + 1 + strlen(path) >= MAX_PATH) {
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            return 0;
        }
        CopyBounded(m_path, MAX_PATH, cwd);
        AppendBounded(m_path, MAX_PATH, "/");
        AppendBounded(m_path, MAX_PATH, path);
    }
    m_access = access;
    m_sharing = sharing;
    m_flags = flags;

    // Sharing and flags are stored but never reach open.
    int mode = (access & GENERIC_WRITE) ? ((access & GENERIC_READ) ? O_RDWR : O_WRONLY) : O_RDONLY;
    int extra;
    switch (disposition) {
        case CREATE_NEW:
            extra = O_CREAT | O_EXCL;
            break;
        case CREATE_ALWAYS:
            extra = O_CREAT | O_TRUNC;
            break;
        case OPEN_ALWAYS:
            extra = O_CREAT;
            break;
        case TRUNCATE_EXISTING:
            extra = O_TRUNC;
            break;
        case OPEN_EXISTING:
            extra = 0;
            break;
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
    }
    // OPEN_ALWAYS is split in two, as on Windows, so created is set only when the O_CREAT open
    // made the file; extra is unused on this path.
    if (disposition == OPEN_ALWAYS) {
        m_fd = open(m_path, mode | O_CLOEXEC);
        if (m_fd < 0) {
            m_fd = open(m_path, mode | O_CREAT | O_CLOEXEC, 0666);
            if (m_fd >= 0 && created)
                *created = 1;
        } else {
            SetLastError(ERROR_ALREADY_EXISTS);
        }
    } else {
        m_fd = open(m_path, mode | extra | O_CLOEXEC, 0666);
    }
    if (m_fd < 0) {
        // EEXIST can come only from CREATE_NEW's O_EXCL and becomes ERROR_FILE_EXISTS, not
        // ErrorFromErrno's ERROR_ALREADY_EXISTS. ENOENT is split into a missing file or a missing
        // folder.
        SetLastError(errno == EEXIST   ? ERROR_FILE_EXISTS
                     : errno == ENOENT ? MissingError(m_path)
                                       : ErrorFromErrno(errno));
        return 0;
    }
    struct stat info;
    // A read-only open of a directory succeeds on POSIX, so this check refuses it as Windows does.
    if (fstat(m_fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        // A directory is not a file to read or write.
        close(m_fd);
        m_fd = -1;
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    if (disposition == CREATE_ALWAYS && created)
        *created = 1;
    m_position = 0;
    return 1;
}

int CXFile::Close() {
    if (m_fd < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // m_fd is cleared even when close fails, so the same descriptor is not closed a second time.
    if (close(m_fd) != 0) {
        SetLastError(ErrorFromErrno(errno));
        m_fd = -1;
        return 0;
    }
    m_fd = -1;
    m_position = 0;
    m_access = 0;
    return 1;
}

int CXFile::Write(const void* buffer, DWORD count, DWORD* written) {
    DWORD done = 0;
    int result = 1;
    // write may take fewer bytes than asked, so it is called until all are out, retrying on EINTR.
    // Example: 10 bytes taken as 6 and then 4 give done = 10.
    while (done < count) {
        ssize_t n = write(m_fd, static_cast<const char*>(buffer) + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            SetLastError(m_fd < 0 ? ERROR_INVALID_HANDLE : ErrorFromErrno(errno));
            result = 0;
            break;
        }
        done += static_cast<DWORD>(n);
    }
    m_position += done;
    if (written)
        *written = done;
    return result;
}

int CXFile::Read(void* buffer, DWORD count, DWORD* read) {
    DWORD total = 0;
    int result = 1;
    while (total < count) {
        ssize_t n = ::read(m_fd, static_cast<char*>(buffer) + total, count - total);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            SetLastError(m_fd < 0 ? ERROR_INVALID_HANDLE : ErrorFromErrno(errno));
            result = 0;
            break;
        }
        // Zero means end of file. The short total then follows the same return rules as on
        // Windows.
        if (n == 0)
            break;
        total += static_cast<DWORD>(n);
    }
    m_position += total;
    if (read)
        *read = total;
    if (!result)
        return 0;
    if (!read && total < count)
        return 0;
    return 1;
}

int CXFile::Seek(int64_t offset, int origin) {
    int whence = origin == XSEEK_CURRENT ? SEEK_CUR : origin == XSEEK_END ? SEEK_END : SEEK_SET;
    off_t moved = lseek(m_fd, static_cast<off_t>(offset), whence);
    if (moved < 0) {
        // whence is always valid here, so EINVAL means the target offset is negative.
        SetLastError(errno == EINVAL ? ERROR_NEGATIVE_SEEK : ErrorFromErrno(errno));
        return 0;
    }
    m_position = moved;
    return 1;
}

int CXFile::Flush() {
    if (fsync(m_fd) != 0) {
        SetLastError(ErrorFromErrno(errno));
        return 0;
    }
    return 1;
}

int CXFile::SetLength(int64_t offset, int origin) {
    if (origin != 0 && origin != 1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (!Seek(offset, origin == 0 ? XSEEK_BEGIN : XSEEK_END))
        return 0;
    // m_position holds the offset Seek just reached, so the file ends exactly there.
    if (ftruncate(m_fd, static_cast<off_t>(m_position)) != 0) {
        SetLastError(ErrorFromErrno(errno));
        return 0;
    }
    return 1;
}

namespace {

int LockRange(int fd, short type, int64_t offset, int64_t count) {
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = static_cast<off_t>(offset);
    range.l_len = static_cast<off_t>(count);
    // F_SETLK does not wait: a range held elsewhere fails at once with EAGAIN or EACCES.
    if (fcntl(fd, F_SETLK, &range) != 0) {
        SetLastError(errno == EAGAIN || errno == EACCES ? ERROR_LOCK_VIOLATION : ErrorFromErrno(errno));
        return 0;
    }
    return 1;
}

}  // namespace

int CXFile::LockRegion(int64_t offset, int64_t count) {
    // fcntl allows a write lock only on a descriptor open for writing and a read lock only on one
    // open for reading, so the lock type follows m_access.
    return LockRange(m_fd, (m_access & GENERIC_WRITE) ? F_WRLCK : F_RDLCK, offset, count);
}

int CXFile::UnlockRegion(int64_t offset, int64_t count) {
    return LockRange(m_fd, F_UNLCK, offset, count);
}

int CXFile::IsOpen() {
    return m_fd >= 0 ? 1 : 0;
}

namespace {
// Kept per thread, as Windows keeps its last error; calls that succeed here leave it as it was.
thread_local DWORD gLastError = 0;
}  // namespace

DWORD GetLastError() {
    return gLastError;
}

void SetLastError(DWORD code) {
    gLastError = code;
}

// Any errno not listed becomes ERROR_GEN_FAILURE.
DWORD ErrorFromErrno(int error) {
    switch (error) {
        case 0:
            return ERROR_SUCCESS;
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
            return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EISDIR:
            return ERROR_ACCESS_DENIED;
        case EBADF:
            return ERROR_INVALID_HANDLE;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        case EEXIST:
            return ERROR_ALREADY_EXISTS;
        case EMFILE:
        case ENFILE:
            return ERROR_TOO_MANY_OPEN_FILES;
        case ENOSPC:
            return ERROR_DISK_FULL;
        case EROFS:
            return ERROR_WRITE_PROTECT;
        case ENOTEMPTY:
            return ERROR_DIR_NOT_EMPTY;
        case ENAMETOOLONG:
            return ERROR_FILENAME_EXCED_RANGE;
        case EINVAL:
            return ERROR_INVALID_PARAMETER;
        default:
            return ERROR_GEN_FAILURE;
    }
}

#endif
