// The RTF document engine: styles, positioned elements gathered page by page, and the writer that turns them into
// one RTF file at Close, as positioned frames or as lines with tab stops.
#pragma once

#include <stdarg.h>
#include <stdint.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "RtfInterface.h"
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
    int64_t Position() const { return m_filePosition + static_cast<int64_t>(m_buffer.size()); }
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

// A style of the document: a copy of a host's description with its own texts.
class CRtfStyle {
  public:
    explicit CRtfStyle(const RTF_STYLE_DESC& description);
    CRtfStyle();  // A new style's defaults: colour -1, field 116 -1, everything else 0.

    bool Equals(const RTF_STYLE_DESC& description) const;
    void ColourReference(CRtfOutput& out, const char* keyword, int index) const;
    void FontTableEntry(CRtfOutput& out, int index) const;
    std::string CharacterRun(int index) const;
    void CharacterRun(CRtfOutput& out, int index) const;
    void ColourTableEntry(CRtfOutput& out) const;
    void TextColour(CRtfOutput& out, int index) const { ColourReference(out, "cf", index); }
    void BorderColour(CRtfOutput& out, int index) const { ColourReference(out, "brdrcf", index); }

    const RTF_STYLE_DESC& Description() const { return m_description; }

  private:
    RTF_STYLE_DESC m_description;
    std::string m_face, m_second;
    bool m_hasFace = false, m_hasSecond = false;
};

class CRtfDocument;

// An element of a page.
class CRtfElement {
  public:
    CRtfElement(const RTF_ELEMENT_DESC& description, bool pageBreak);
    ~CRtfElement();
    CRtfElement(const CRtfElement&) = delete;
    CRtfElement& operator=(const CRtfElement&) = delete;

    int Kind() const { return m_kind; }
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int LineWidth() const { return m_lineWidth; }
    int Right() const { return m_left + m_width; }
    int Bottom() const { return m_top + m_height; }
    int GapBelow(const CRtfElement& other) const { return other.Top() - Bottom(); }
    // The ordering predicates; other may be null where the writer passes "absent".
    bool IsAbove(const CRtfElement* other);
    bool IsRightOf(const CRtfElement* other) const;
    bool Contains(const CRtfElement* other);
    bool SameLine(CRtfElement* other);
    bool ComesBefore(CRtfElement* other);
    bool HasText() const { return m_hasText; }
    const std::string& Text() const { return m_text; }
    void SetStyleIndex(int index) { m_style = index; }
    int StyleIndex() const { return m_style; }
    bool HasStyle() const { return m_style >= 0; }
    bool PictureSet() const { return m_picture != nullptr; }
    const std::string& SecondText() const { return m_secondText; }
    IRtfPicture* Picture() const { return m_picture; }
    const unsigned char* Data() const;
    bool DataIsBuffer() const { return m_dataIsBuffer; }
    size_t DataSize() const;
    bool IsPageBreak() const { return m_pageBreak; }
    bool IsContainer() const { return m_container; }
    std::string EscapeText() const;
    // The fragment's text after import replaces the data.
    void SetData(std::string bytes);

  private:
    int m_kind;
    int m_left, m_top, m_width, m_height, m_lineWidth;
    std::string m_text;
    bool m_hasText;
    int m_style = -1;
    std::string m_secondText;
    IRtfPicture* m_picture = nullptr;
    const unsigned char* m_rawData = nullptr;  // The host's bytes, valid during AddElement only.
    bool m_dataIsBuffer = false;
    size_t m_rawSize = 0;
    std::string m_block;  // Own copy of the data.
    bool m_hasBlock = false;
    bool m_pageBreak;
    bool m_container = false;
};

class CRtfDocument : public RtfDocument {
  public:
    CRtfDocument();
    ~CRtfDocument();

    int Open(const char* path, const RTF_OPEN_OPTIONS* options);
    int SetPageSetup(const RTF_PAGE_SETUP* setup);
    int Close();
    int AddStyle(const RTF_STYLE_DESC* description);
    void ResetDocument();
    int AddElement(const RTF_ELEMENT_DESC* description);
    int NewPage();
    void SortPage();

    int PixelsToTwips(int value) const;
    int LengthToTwips(int value) const;
    int PixelsToPoints(int value) const;
    int LengthToPoints(int value) const;
    int PixelsToHalfPoints(int value) const { return 2 * PixelsToPoints(value); }
    int LengthToHalfPoints(int value) const { return 2 * LengthToPoints(value); }
    int LengthToPixels(int value) const;

    int WriteFontTable();
    int WriteColourTable();
    void WriteDocumentFormat();
    void WriteBody();
    int WriteLine();
    int WriteContent(CRtfElement& element);
    int WriteText(CRtfElement& element);
    int WriteData(CRtfElement& element);
    int WritePicture(CRtfElement& element);
    bool HasTabAlignment(const CRtfElement& element) const;

    int Resolution() const { return m_resolution; }
    void SetResolution(int dotsPerInch) { m_resolution = dotsPerInch > 0 ? dotsPerInch : 1; }
    const RTF_PAGE_SETUP& PageSetup() const { return m_setup; }
    std::vector<std::unique_ptr<CRtfStyle>>& Styles() { return m_styles; }
    bool FramesMode() const { return m_framesMode; }
    CRtfOutput& Output() { return m_out; }

    // Portrait width and height of a Windows paper size code (1 to 41), thousandths of a millimetre.
    static bool PaperSize(int code, int32_t* width, int32_t* height);

  private:
    // Imports the RTF fragment of a kind-29 element: its fonts and colours become styles.
    void ImportFragment(CRtfElement& element);

    CRtfOutput m_out;
    std::vector<std::unique_ptr<CRtfStyle>> m_styles;
    std::list<std::unique_ptr<CRtfElement>> m_page;
    std::list<std::unique_ptr<CRtfElement>> m_pending;
    std::list<std::unique_ptr<CRtfElement>>::iterator m_pendingCurrent;
    std::vector<CRtfElement*> m_line;
    int m_resolution = 1;
    RTF_PAGE_SETUP m_setup;
    bool m_framesMode = false;
};

// The table of operations of every document engine.
const RtfDocumentOps* RtfDocumentTable();
