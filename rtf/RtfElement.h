// A positioned element of a page (text, picture, RTF fragment), and the predicates that put a page in reading order.
#pragma once

#include <stddef.h>
#include <stdint.h>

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
    int Right() const { return m_right; }
    int Bottom() const { return m_bottom; }
    int GapBelow(const CRtfElement& other) const { return other.Top() - Bottom(); }
    // The ordering predicates; other may be null where the writer passes "absent". The page's sorting calls them
    // in a fixed order (Contains marks containers, so the order matters), so they stay cheap: inline, on keys
    // computed once.
    bool IsAbove(const CRtfElement* other) {
        if (m_pageBreak || !other)
            return false;
        if (m_container)
            return m_top < other->m_top;
        if (Contains(other))
            return true;
        return other->m_top > m_lineKey;  // The same as other's top > top + 0.9 x height: both sides are whole.
    }
    bool IsRightOf(const CRtfElement* other) const { return other ? m_left >= other->m_right : m_left > 0; }
    bool Contains(const CRtfElement* other) {
        if (!other || other->m_width <= 0 || other->m_height <= 0)
            return false;
        bool inside = other->m_top >= m_top && other->m_left >= m_left && other->m_bottom <= m_bottom &&
                      other->m_right <= m_right;
        if (inside)
            m_container = true;
        return inside;
    }
    bool SameLine(CRtfElement* other) {
        if (!other)
            return true;
        if (m_pageBreak || other->m_pageBreak)
            return false;
        if (other->IsAbove(this))
            return false;
        return !IsAbove(other);
    }
    bool ComesBefore(CRtfElement* other) {
        if (IsAbove(other))
            return true;
        // SameLine(other) without its last step: IsAbove(other) was just false, and other->IsAbove(this) cannot
        // change that (it marks other, never this), so asking again would give false once more.
        if (!other || m_pageBreak || other->m_pageBreak || other->IsAbove(this))
            return false;
        return m_left < other->m_left;
    }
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
    // The fields the ordering reads first, together.
    int m_left, m_top, m_width, m_height;
    int m_right, m_bottom;
    // Top + 0.9 x height, rounded down: an element whose top lies below it starts a line under this one.
    int64_t m_lineKey;
    bool m_pageBreak;
    bool m_container = false;
    int m_kind;
    int m_lineWidth;
    std::string m_text;
    bool m_hasText;
    int m_style = -1;
    std::string m_secondText;
    IRtfPicture* m_picture = nullptr;
    // A fragment's bytes as the host gave them, read by the import during AddElement and never after: the import's
    // output replaces them, so they are not copied first.
    const unsigned char* m_rawData = nullptr;
    size_t m_rawSize = 0;
    bool m_hasRaw = false;
    bool m_dataIsBuffer = false;
    std::string m_block;  // Own copy of the data.
    bool m_hasBlock = false;
};
