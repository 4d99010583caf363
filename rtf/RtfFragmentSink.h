// The sink that imports an RTF fragment into a document, its fonts and colours renumbered as styles of the
// document.
#pragma once

#include <string>
#include <vector>

#include "RtfSink.h"

class CRtfDocument;

// Imports a fragment: the font and colour tables become styles of the document, every \f and \cf number is
// replaced by the document's index, everything else is copied. A number beyond the fragment's tables is dropped
// with its control word. The output's braces always balance.
class CRtfFragmentSink : public IRtfSink {
  public:
    explicit CRtfFragmentSink(CRtfDocument& document) : m_document(document) {}

    void Char(unsigned char byte) override;
    void Text(const unsigned char* bytes, size_t count) override;
    void ControlSymbol(unsigned char byte) override;
    int ControlWord(const std::string& word, int64_t value, bool hasValue, const std::string& parameter) override;
    void SetState(RtfReaderState* state) override { m_state = state; }
    void GroupStart() override;
    void GroupEnd() override;
    void ColourEntryEnd() override;
    void FontEntryEnd(const std::string& name) override;

    // Room for the output, so that it is not moved as it grows.
    void ReserveOutput(size_t bytes) { m_output.reserve(bytes); }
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
    // Makes room for count more bytes: past the reserve, by a quarter more each time rather than double.
    void Grow(size_t count) {
        size_t needed = m_output.size() + count;
        if (needed > m_output.capacity())
            m_output.reserve(needed + m_output.capacity() / 4 + 64);
    }

    CRtfDocument& m_document;
    std::string m_output;
    RtfReaderState* m_state = nullptr;
    std::vector<int> m_colours;
    std::vector<int> m_fonts;
    unsigned char m_red = 0, m_green = 0, m_blue = 0;
};
