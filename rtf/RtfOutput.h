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
    bool Write(const void* bytes, size_t count);
    bool Write(const std::string& text) { return Write(text.data(), text.size()); }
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

  private:
    CXFileHandle m_file;
    std::string m_buffer;
    int64_t m_filePosition = 0;
    bool m_open = false;
    bool m_failed = false;
};
