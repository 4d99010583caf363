// The file held in memory: a byte buffer that grows on every write past its end.
#include <string.h>

#include "TextUtils.h"
#include "XFile.h"

// Replaces the whole content with a copy of count bytes, or empties it when bytes is null, and
// marks the file as present so that later opens which need an existing file succeed. The position
// is pulled back to the new end when it lay beyond it, which keeps the rule that Read and Write
// rely on: the position never exceeds the size.
void CXMemoryFile::LoadBytes(const void* bytes, size_t count) {
    const unsigned char* begin = static_cast<const unsigned char*>(bytes);
    if (begin)
        m_bytes.assign(begin, begin + count);
    else
        m_bytes.clear();
    m_loaded = true;
    if (m_position > static_cast<int64_t>(m_bytes.size()))
        m_position = static_cast<int64_t>(m_bytes.size());
}

// Follows the Win32 creation rules over one in-memory body, with m_loaded standing for whether the
// file exists. created is set to 1 only when this call brought the file into being. Every
// successful open starts at position 0.
int CXMemoryFile::Open(const char* path, DWORD access, DWORD sharing, DWORD disposition, DWORD flags, int* created) {
    if (created)
        *created = 0;
    if (!(access & (GENERIC_READ | GENERIC_WRITE))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    switch (disposition) {
        case CREATE_ALWAYS:
            m_bytes.clear();
            m_loaded = true;
            if (created)
                *created = 1;
            break;
        case CREATE_NEW:
            if (m_loaded) {
                SetLastError(ERROR_FILE_EXISTS);
                return 0;
            }
            m_loaded = true;
            if (created)
                *created = 1;
            break;
        case OPEN_EXISTING:
            if (!m_loaded) {
                SetLastError(ERROR_FILE_NOT_FOUND);
                return 0;
            }
            break;
        // As in Win32, opening an existing file this way still succeeds (returns 1) but leaves
        // ERROR_ALREADY_EXISTS readable.
        case OPEN_ALWAYS:
            if (m_loaded) {
                SetLastError(ERROR_ALREADY_EXISTS);
            } else {
                m_loaded = true;
                if (created)
                    *created = 1;
            }
            break;
        case TRUNCATE_EXISTING:
            if (!m_loaded) {
                SetLastError(ERROR_FILE_NOT_FOUND);
                return 0;
            }
            m_bytes.clear();
            break;
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
    }
    CopyBounded(m_path, MAX_PATH, path ? path : "");
    m_access = access;
    m_sharing = sharing;
    m_flags = flags;
    m_position = 0;
    m_open = true;
    return 1;
}

// Keeps the bytes and m_loaded, so a later OPEN_EXISTING finds the same content.
int CXMemoryFile::Close() {
    if (!m_open) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    m_open = false;
    m_position = 0;
    m_access = 0;
    return 1;
}

int CXMemoryFile::Write(const void* buffer, DWORD count, DWORD* written) {
    if (written)
        *written = 0;
    if (!m_open || !(m_access & GENERIC_WRITE)) {
        SetLastError(m_open ? ERROR_ACCESS_DENIED : ERROR_INVALID_HANDLE);
        return 0;
    }
    // The position is at most the size, so the buffer grows by exactly the bytes written and no
    // gap is left. For example, 4 bytes written at position 8 of a 10-byte body give 12 bytes and
    // position 12.
    size_t end = static_cast<size_t>(m_position) + count;
    if (end > m_bytes.size())
        m_bytes.resize(end);
    if (count > 0)
        memcpy(m_bytes.data() + m_position, buffer, count);
    m_position = static_cast<int64_t>(end);
    if (written)
        *written = count;
    return 1;
}

int CXMemoryFile::Read(void* buffer, DWORD count, DWORD* read) {
    if (read)
        *read = 0;
    if (!m_open || !(m_access & GENERIC_READ)) {
        SetLastError(m_open ? ERROR_ACCESS_DENIED : ERROR_INVALID_HANDLE);
        return 0;
    }
    // left cannot wrap, because the position never exceeds the size.
    size_t left = m_bytes.size() - static_cast<size_t>(m_position);
    DWORD done = count < left ? count : static_cast<DWORD>(left);
    if (done > 0)
        memcpy(buffer, m_bytes.data() + m_position, done);
    m_position += done;
    if (read)
        *read = done;
    // Parsed as (read || done == count): a short read returns 1 when the caller passed a read
    // pointer to learn the count, and 0 when it did not.
    return read || done == count ? 1 : 0;
}

int CXMemoryFile::Seek(int64_t offset, int origin) {
    if (!m_open) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // An unknown origin counts from the start. A target past the end is refused rather than
    // extending the file; only Write and SetLength grow it.
    int64_t base = origin == XSEEK_CURRENT ? m_position
                   : origin == XSEEK_END   ? static_cast<int64_t>(m_bytes.size())
                                           : 0;
    int64_t target = base + offset;
    if (target < 0 || target > static_cast<int64_t>(m_bytes.size())) {
        SetLastError(target < 0 ? ERROR_NEGATIVE_SEEK : ERROR_INVALID_PARAMETER);
        return 0;
    }
    m_position = target;
    return 1;
}

int CXMemoryFile::Flush() {
    return m_open ? 1 : 0;
}

// Origin 0 sets an absolute length and origin 1 sets the current size plus offset (not the
// position plus offset). The position moves to the new end, so it stays within the size.
int CXMemoryFile::SetLength(int64_t offset, int origin) {
    if (!m_open || (origin != 0 && origin != 1)) {
        SetLastError(m_open ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return 0;
    }
    int64_t length = origin == 0 ? offset : static_cast<int64_t>(m_bytes.size()) + offset;
    if (length < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return 0;
    }
    m_bytes.resize(static_cast<size_t>(length));
    m_position = length;
    return 1;
}

// No regions are tracked: locking and unlocking only report whether the file is open.
int CXMemoryFile::LockRegion(int64_t, int64_t) {
    return m_open ? 1 : 0;
}

int CXMemoryFile::UnlockRegion(int64_t, int64_t) {
    return m_open ? 1 : 0;
}
