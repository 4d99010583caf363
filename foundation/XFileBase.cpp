// Operations shared by every file object, written over Read, Write and Seek.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "TextUtils.h"
#include "XFile.h"
#include "XFileSystem.h"

// Sets the process error mode so critical errors, such as a drive with no medium, fail the call
// instead of showing a box. The previous mode is kept for the destructor.
CXErrorModeGuard::CXErrorModeGuard() {
#ifdef _WIN32
    m_previous = SetErrorMode(SEM_FAILCRITICALERRORS);
#endif
}

CXErrorModeGuard::~CXErrorModeGuard() {
#ifdef _WIN32
    // Restoring the mode may change the last-error code, so the guarded call's code is saved first
    // and put back after SetErrorMode.
    DWORD error = GetLastError();
    SetErrorMode(m_previous);
    SetLastError(error);
#endif
}

CXFileBase::CXFileBase() = default;

CXFileBase::~CXFileBase() {
    free(m_name);
}

// The object must have come from new; the virtual destructor lets each derived file type end
// itself.
void CXFileBase::Destroy() {
    delete this;
}

int CXFileBase::Release() {
    // The count is kept in a local, so it is returned without reading the object that Destroy may
    // just have freed.
    int left = --m_references;
    if (left <= 0)
        Destroy();
    return left;
}

int CXFileBase::Reopen(DWORD access, DWORD sharing, DWORD disposition, DWORD flags) {
    // Open receives a local copy of m_path, not the member itself, so Open may rewrite m_path
    // without altering the path it is reading.
    Close();
    char path[MAX_PATH];
    CopyBounded(path, sizeof path, m_path);
    return Open(path, access, sharing, disposition, flags, nullptr);
}

int CXFileBase::WriteAt(int64_t position, const void* buffer, DWORD count, DWORD* written) {
    // When the position already matches, no seek is made.
    if (position != m_position && !Seek(position, XSEEK_BEGIN))
        return 0;
    return Write(buffer, count, written);
}

int CXFileBase::ReadAt(int64_t position, void* buffer, DWORD count, DWORD* read) {
    if (position != m_position && !Seek(position, XSEEK_BEGIN))
        return 0;
    return Read(buffer, count, read);
}

// Relies on Seek leaving the new offset in m_position. The caller's position is restored, and -1
// reports a failed seek.
int64_t CXFileBase::GetLength() {
    int64_t saved = m_position;
    if (!Seek(0, XSEEK_END))
        return -1;
    int64_t length = m_position;
    if (!Seek(saved, XSEEK_BEGIN))
        return -1;
    return length;
}

int64_t CXFileBase::SeekToEnd() {
    return Seek(0, XSEEK_END) ? m_position : -1;
}

int CXFileBase::Extend(DWORD count) {
    // Growing by nothing must not touch the last byte.
    if (count == 0)
        return 1;
    // Seeks count - 1 bytes past the end and writes one zero byte. For example, a 100-byte file
    // with count 4 gets its byte at offset 103 and becomes 104 bytes long.
    if (!Seek(static_cast<int64_t>(count) - 1, XSEEK_END))
        return 0;
    const char zero = 0;
    DWORD written = 0;
    return Write(&zero, 1, &written);
}

int CXFileBase::Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    int result = VPrintf(format, args);
    va_end(args);
    return result;
}

int CXFileBase::VPrintf(const char* format, va_list args) {
    // Output beyond 1025 bytes is cut; long texts are written with Write.
    char buffer[1026];
    // vsnprintf returns the full length the text would need, so a 2000-character result is clamped
    // below to the 1025 characters the buffer holds before its terminator.
    int length = vsnprintf(buffer, sizeof buffer, format ? format : "", args);
    if (length < 0)
        return 0;
    if (length > 1025)
        length = 1025;
    DWORD written = 0;
    return Write(buffer, static_cast<DWORD>(length), &written);
}

// Reads 80-byte chunks and stops at the first line end. It then seeks to just past that line end,
// so bytes read beyond it are read again by the next call. It returns 0 only on a read failure or
// when nothing at all was read.
int CXFileBase::ReadLine(char* buffer, int capacity, int* truncated, int flags) {
    if (truncated)
        *truncated = 0;
    if (buffer == nullptr || capacity <= 0)
        return 0;
    buffer[0] = '\0';
    bool stored = false;  // Some of the line is in the buffer already.
    for (;;) {
        int64_t chunkStart = m_position;
        char chunk[81];
        DWORD got = 0;
        if (!Read(chunk, 80, &got))
            return 0;
        if (got == 0)
            return stored ? 1 : 0;  // A last line whose length is a multiple of the chunk is still a line.

        // The first line end in the chunk: CR LF, or with the flag clear a lone CR or LF as well.
        int end = -1, endLength = 0;
        for (DWORD i = 0; i < got && end < 0; ++i) {
            if (chunk[i] == '\n' && !(flags & XREADLINE_CRLF_ONLY)) {
                end = static_cast<int>(i);
                endLength = 1;
            } else if (chunk[i] == '\r') {
                // Look at the byte after the CR, fetching it when the CR closes the chunk.
                char next = 0;
                bool hasNext = false;
                if (i + 1 < got) {
                    next = chunk[i + 1];
                    hasNext = true;
                } else {
                    DWORD extra = 0;
                    // A CR that closes the chunk needs one more byte to tell CR LF from a lone CR.
                    // The seek made on return puts the position back where it belongs.
                    hasNext = Read(&next, 1, &extra) && extra == 1;
                }
                bool crlf = hasNext && next == '\n';
                if (crlf || !(flags & XREADLINE_CRLF_ONLY)) {
                    end = static_cast<int>(i);
                    endLength = crlf ? 2 : 1;
                }
            }
        }

        int take = end >= 0 ? end : static_cast<int>(got);
        int used = static_cast<int>(strlen(buffer));
        int room = capacity - 1 - used;
        // With capacity 10 and an empty buffer, room is 9. A 20-character line keeps 9 characters,
        // and the seek to chunkStart + 9 lets the next call continue with the rest of that line.
        if (take > room) {
            memcpy(buffer + used, chunk, static_cast<size_t>(room));
            buffer[capacity - 1] = '\0';
            if (truncated)
                *truncated = 1;
            return Seek(chunkStart + room, XSEEK_BEGIN) ? 1 : 0;
        }
        memcpy(buffer + used, chunk, static_cast<size_t>(take));
        buffer[used + take] = '\0';
        if (end >= 0)
            return Seek(chunkStart + end + endLength, XSEEK_BEGIN) ? 1 : 0;
        if (got < 80) {
            // The last line of the file, without a line end; the position is already at the end.
            return Seek(chunkStart + got, XSEEK_BEGIN) ? 1 : 0;
        }
        // The line goes on in the next chunk (a byte fetched to look past a CR is read again).
        if (!Seek(chunkStart + got, XSEEK_BEGIN))
            return 0;
        stored = true;
    }
}

int CXFileBase::CopyTo(IXFile* destination, int64_t count) {
    if (destination == nullptr)
        return 0;
    // A negative count means everything from the current position to the end of the file.
    if (count < 0) {
        int64_t length = GetLength();
        if (length < 0)
            return 0;
        count = length - m_position;
    }
    if (count <= 0)
        return 1;
    const DWORD chunkSize = 65536;
    unsigned char* chunk = static_cast<unsigned char*>(malloc(chunkSize));
    if (!chunk) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    int result = 0;
    int64_t remaining = count;
    for (;;) {
        DWORD got = 0;
        if (!Read(chunk, chunkSize, &got))
            break;
        DWORD keep = got;
        // When a read goes past the count, the surplus is sought back so the source ends just
        // after the copied bytes. For example, with count 70000 the second chunk keeps 4464 bytes
        // and steps back 61072.
        if (remaining < static_cast<int64_t>(got)) {
            keep = static_cast<DWORD>(remaining);
            if (!Seek(-static_cast<int64_t>(got - keep), XSEEK_CURRENT))
                break;
        }
        DWORD written = 0;
        if (keep > 0 && (!destination->Write(chunk, keep, &written) || written != keep))
            break;
        remaining -= keep;
        // A short read means the source has ended. That counts as success even if fewer than count
        // bytes were copied.
        if (remaining == 0 || got < chunkSize) {
            result = 1;
            break;
        }
    }
    free(chunk);
    return result;
}

int CXFileBase::Lock(int64_t offset, int64_t count) {
    return LockRegion(offset, count);
}

int CXFileBase::Unlock(int64_t offset, int64_t count) {
    return UnlockRegion(offset, count);
}

// Passing null drops the given name, so GetName shows the path again.
int CXFileBase::SetName(const char* name) {
    free(m_name);
    m_name = nullptr;
    if (name == nullptr)
        return 1;
    m_name = strdup(name);
    return m_name ? 1 : 0;
}

int CXFileBase::ExtractToFile(const char* path, int64_t offset, int64_t count) {
    if (!Seek(offset, XSEEK_BEGIN))
        return 0;
    CXFile target;
    // CREATE_ALWAYS creates the target file, or empties one that already exists.
    if (!target.Open(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, CREATE_ALWAYS, FILE_FLAG_RANDOM_ACCESS,
                     nullptr))
        return 0;
    if (CopyTo(&target, count))
        return 1;
    // A partial copy is not left behind.
    DWORD error = GetLastError();
    target.Close();
    XDeleteFile(path);
    SetLastError(error);
    return 0;
}

int CXFileBase::AppendFromFile(const char* path, int64_t offset, int64_t count) {
    // The copied bytes are appended after the current end of this file.
    if (SeekToEnd() < 0)
        return 0;
    CXFile source;
    if (!source.Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, FILE_FLAG_RANDOM_ACCESS,
                     nullptr))
        return 0;
    if (!source.Seek(offset, XSEEK_BEGIN))
        return 0;
    return source.CopyTo(this, count);
}
