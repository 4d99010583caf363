// The RTF reader: a small tokenizer over groups, control words, control symbols and text, feeding a sink.
#pragma once

#include <stddef.h>

#include <string>
#include <vector>

#include "RtfSink.h"

class CRtfReader {
  public:
    enum { kMaxWord = 32, kMaxDigits = 12 };

    explicit CRtfReader(IRtfSink& sink) : m_sink(sink) {}

    int Prepare() { return 1; }
    // A file on disk as the source (read whole); false when it cannot be read.
    bool OpenSource(const char* path);
    void LoadBuffer(const unsigned char* bytes, size_t count) { LoadBytes(bytes, count); }
    void LoadBytes(const unsigned char* bytes, size_t count);
    void LoadText(const char* text);
    // The caller's bytes as the source, read where they are (not copied): they must outlive Parse.
    void ReadBytesInPlace(const unsigned char* bytes, size_t count);
    // Reads the whole source; 1 on success, 0 on failure (what the sink received stays).
    int Parse();

    int Depth() const { return static_cast<int>(m_stack.size()); }

  private:
    bool ReadControlWord();
    // Every group still open is closed, so that the sink ends balanced.
    void CloseOpenGroups();
    // The source is the reader's own copy.
    void UseOwnSource();

    IRtfSink& m_sink;
    std::vector<unsigned char> m_source;
    // What Parse reads: the own copy, or the caller's bytes.
    const unsigned char* m_bytes = nullptr;
    size_t m_size = 0;
    size_t m_position = 0;
    bool m_sourceOpen = false;
    std::vector<RtfReaderState> m_stack;
    RtfReaderState m_state;
    std::string m_token;
    // The word and the digits of the control word being read (kept, so that reading one allocates nothing).
    std::string m_word, m_digits;
};

// Whether the braces of RTF text balance (escaped ones do not count): every group closed, none closed twice.
bool RtfBracesBalanced(const std::string& text);
