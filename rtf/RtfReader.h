// The RTF reader: a small tokenizer over groups, control words, control symbols and text, feeding a sink; and the
// sink that imports a fragment into a document, its fonts and colours renumbered as styles of the document.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

class CRtfDocument;

// The reader's state, saved at "{" and given back at the matching "}".
struct RtfReaderState {
    bool groupJustOpened = false;
    bool skip = false;
    int mode = 0;         // 0 text to the sink, 1 skip to the end of the group, 2 collect into the token buffer
    int destination = 0;  // 1 colour table, 5 font table
    // What the fragment sink did with this group's opening brace.
    bool bracePending = false;
    bool braceWritten = false;
};

enum { RTF_MODE_TEXT = 0, RTF_MODE_SKIP = 1, RTF_MODE_COLLECT = 2 };
enum { RTF_DEST_COLOURS = 1, RTF_DEST_FONTS = 5 };
// Answers of a sink's ControlWord.
enum { RTF_WORD_GROUP = 0, RTF_WORD_CONTINUE = 1, RTF_WORD_SKIP_GROUP = 2, RTF_WORD_FAIL = 3 };

class IRtfSink {
  public:
    virtual ~IRtfSink() = default;
    virtual int Begin() { return 1; }
    virtual void Char(unsigned char byte) = 0;
    virtual void End() {}
    virtual void ControlSymbol(unsigned char byte) = 0;
    // parameter: the digits as read (with their sign), empty without parameter.
    virtual int ControlWord(const std::string& word, int64_t value, bool hasValue, const std::string& parameter) = 0;
    virtual void SetState(RtfReaderState* state) = 0;
    virtual void GroupEnd() = 0;
    virtual void GroupStart() {}
    virtual void ColourEntryEnd() = 0;
    virtual void FontEntryEnd(const std::string& name) = 0;
};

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
    // Reads the whole source; 1 on success, 0 on failure (what the sink received stays).
    int Parse();

    int Depth() const { return static_cast<int>(m_stack.size()); }

  private:
    bool ReadControlWord();
    // Every group still open is closed, so that the sink ends balanced.
    void CloseOpenGroups();

    IRtfSink& m_sink;
    std::vector<unsigned char> m_source;
    size_t m_position = 0;
    bool m_sourceOpen = false;
    std::vector<RtfReaderState> m_stack;
    RtfReaderState m_state;
    std::string m_token;
};

// Imports a fragment: the font and colour tables become styles of the document, every \f and \cf number is
// replaced by the document's index, everything else is copied. A number beyond the fragment's tables is dropped
// with its control word. The output's braces always balance.
class CRtfFragmentSink : public IRtfSink {
  public:
    explicit CRtfFragmentSink(CRtfDocument& document) : m_document(document) {}

    void Char(unsigned char byte) override;
    void ControlSymbol(unsigned char byte) override;
    int ControlWord(const std::string& word, int64_t value, bool hasValue, const std::string& parameter) override;
    void SetState(RtfReaderState* state) override { m_state = state; }
    void GroupStart() override;
    void GroupEnd() override;
    void ColourEntryEnd() override;
    void FontEntryEnd(const std::string& name) override;

    const std::string& Output() const { return m_output; }
    std::string TakeOutput() { return std::move(m_output); }
    const std::vector<int>& ColourMap() const { return m_colours; }
    const std::vector<int>& FontMap() const { return m_fonts; }

  private:
    bool InTable() const {
        return m_state && (m_state->destination == RTF_DEST_COLOURS || m_state->destination == RTF_DEST_FONTS);
    }
    // The opening brace of the current group, when it still waits for the first token inside the group.
    void FlushBrace();

    CRtfDocument& m_document;
    std::string m_output;
    RtfReaderState* m_state = nullptr;
    std::vector<int> m_colours;
    std::vector<int> m_fonts;
    unsigned char m_red = 0, m_green = 0, m_blue = 0;
};

// Whether the braces of RTF text balance (escaped ones do not count): every group closed, none closed twice.
bool RtfBracesBalanced(const std::string& text);
