// A positioned element of a page (text, picture, RTF fragment), and the predicates that put a page in reading order.
#pragma once

#include <stddef.h>

#include <string>

#include "RtfInterface.h"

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
