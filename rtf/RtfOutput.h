// The output file of a document engine: written through a buffer, with seeks back for the sizes patched at the end.
#pragma once

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "XFileHandle.h"

// The output file, written through a buffer; positions count what is buffered.
class CRtfOutput {
  public:
    ~CRtfOutput() { Close(); }
    bool Open(const char* path);
    bool IsOpen() const { return m_open; }
    bool Write(const void* bytes, size_t count) {
        // Small writes go straight into the buffer; the rest (a full buffer, a large block) takes the long way.
        if (m_open && !m_failed && count < kBufferSize - m_buffer.size()) {
            m_buffer.append(static_cast<const char*>(bytes), count);
            return true;
        }
        return WriteThrough(bytes, count);
    }
    bool Write(const std::string& text) { return Write(text.data(), text.size()); }
    // A string literal, its length known when compiled.
    template <size_t N>
    bool WriteLiteral(const char (&text)[N]) {
        return Write(text, N - 1);
    }
    // A decimal integer, as "%d" writes it.
    bool WriteInt(int value);
    bool Printf(const char* format, ...)
#ifdef __GNUC__
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    int64_t Position() const {
        return m_filePosition + static_cast<int64_t>(m_buffer.size());
    }
    // Moves the writing position (the buffer is written out first).
    bool SeekTo(int64_t position);
    bool Flush();
    bool Close();

    static constexpr size_t kBufferSize = 64 * 1024;

  private:
    bool WriteThrough(const void* bytes, size_t count);

    CXFileHandle m_file;
    std::string m_buffer;
    int64_t m_filePosition = 0;
    bool m_open = false;
    bool m_failed = false;
};
