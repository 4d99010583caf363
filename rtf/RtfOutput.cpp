/*
 * Buffers the document engine's output file in memory and hands it on in large writes. Small
 * writes are appended by the inline Write; WriteThrough flushes first so bytes keep their order,
 * and sends blocks of a whole buffer or more straight to the file. A failed write sets m_failed,
 * which stays set until Open. Position adds buffered bytes to the file position, so SeekTo must
 * flush before it moves.
 */
#include "RtfOutput.h"

#include <stdio.h>

bool CRtfOutput::Open(const char* path) {
    Close();
    m_failed = false;
    m_buffer.clear();
    m_filePosition = 0;
    // The buffer before the file: when memory is short no file is created.
    m_buffer.reserve(kBufferSize);
    if (!path || !m_file.Open(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, CREATE_ALWAYS,
                              FILE_FLAG_RANDOM_ACCESS, nullptr))
        return false;
    m_open = true;
    return true;
}

bool CRtfOutput::WriteInt(int value) {
    char digits[12];
    char* end = digits + sizeof digits;
    char* start = end;
    // Unsigned arithmetic: the smallest int has no positive counterpart.
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        *--start = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0)
        *--start = '-';
    return Write(start, static_cast<size_t>(end - start));
}

bool CRtfOutput::WriteThrough(const void* bytes, size_t count) {
    if (!m_open)
        return false;
    if (m_buffer.size() + count > kBufferSize && !Flush())
        return false;
    // After the flush above the buffer is empty, so a block this large is written directly.
    if (count >= kBufferSize) {
        DWORD written = 0;
        bool done = m_file.Write(bytes, static_cast<DWORD>(count), &written) && written == count;
        // Counted even on a short write, so Position follows what reached the file.
        m_filePosition += written;
        m_failed = m_failed || !done;
        return done;
    }
    m_buffer.append(static_cast<const char*>(bytes), count);
    return !m_failed;
}

bool CRtfOutput::Printf(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    int length = vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (length < 0)
        return false;
    // vsnprintf returns the full length needed; when that does not fit, a second pass formats into
    // a string one byte longer, room for the terminator.
    if (static_cast<size_t>(length) < sizeof text)
        return Write(text, static_cast<size_t>(length));
    std::string longer(static_cast<size_t>(length) + 1, '\0');
    va_start(args, format);
    vsnprintf(&longer[0], longer.size(), format, args);
    va_end(args);
    return Write(longer.data(), static_cast<size_t>(length));
}

bool CRtfOutput::Flush() {
    if (!m_open)
        return false;
    if (m_buffer.empty())
        return !m_failed;
    DWORD written = 0;
    bool done =
        m_file.Write(m_buffer.data(), static_cast<DWORD>(m_buffer.size()), &written) && written == m_buffer.size();
    m_filePosition += written;
    m_buffer.clear();
    m_failed = m_failed || !done;
    return done;
}

bool CRtfOutput::SeekTo(int64_t position) {
    // Flushing first puts buffered bytes at the old position before the file moves.
    if (!Flush() || !m_file.Seek(position, XSEEK_BEGIN))
        return false;
    m_filePosition = position;
    return true;
}

bool CRtfOutput::Close() {
    if (!m_open)
        return true;
    bool flushed = Flush();
    m_file.Close();
    m_open = false;
    return flushed;
}
