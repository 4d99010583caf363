#include "RtfElement.h"

#include <algorithm>
#include <utility>

CRtfElement::CRtfElement(const RTF_ELEMENT_DESC& description, bool pageBreak)
    : m_kind(description.kind),
      m_left(description.left),
      m_top(description.top),
      m_hasText(description.text != nullptr),
      m_pageBreak(pageBreak) {
    m_width = std::max({description.right - description.left, description.widthFloor, description.floor});
    m_height = std::max({description.bottom - description.top, description.heightFloor, description.floor});
    m_lineWidth = std::min({description.widthFloor, description.heightFloor, description.lineWidth});
    if (description.text)
        m_text = description.text;
    if (description.secondText)
        m_secondText = description.secondText;
    if (description.version >= 5 && description.picture && description.picture->ops &&
        description.picture->ops->AddRef) {
        m_picture = description.picture;
        m_picture->ops->AddRef(m_picture);
    }
    if (description.data) {
        m_dataIsBuffer = description.dataIsBlock != 0;
        if (m_dataIsBuffer) {
            // The block's bytes are copied now: the host keeps its block.
            const RTF_MEMORY_BLOCK* block = static_cast<const RTF_MEMORY_BLOCK*>(description.data);
            if (block->bytes && block->length)
                m_block.assign(reinterpret_cast<const char*>(block->bytes), block->length);
            m_hasBlock = true;
        } else if (description.dataSize > 0) {
            m_rawData = static_cast<const unsigned char*>(description.data);
            m_rawSize = static_cast<size_t>(description.dataSize);
            // Raw bytes are kept too, so that nothing of the host's is read after AddElement.
            m_block.assign(reinterpret_cast<const char*>(m_rawData), m_rawSize);
            m_hasBlock = true;
            m_rawData = nullptr;
        }
    }
}

CRtfElement::~CRtfElement() {
    if (m_picture && m_picture->ops && m_picture->ops->Release)
        m_picture->ops->Release(m_picture);
}

const unsigned char* CRtfElement::Data() const {
    return m_hasBlock ? reinterpret_cast<const unsigned char*>(m_block.data()) : nullptr;
}

size_t CRtfElement::DataSize() const {
    return m_hasBlock ? m_block.size() : 0;
}

void CRtfElement::SetData(std::string bytes) {
    m_block = std::move(bytes);
    m_hasBlock = true;
    m_dataIsBuffer = true;
}

bool CRtfElement::Contains(const CRtfElement* other) {
    if (!other || other->Width() <= 0 || other->Height() <= 0)
        return false;
    bool inside =
        other->Top() >= Top() && other->Left() >= Left() && other->Bottom() <= Bottom() && other->Right() <= Right();
    if (inside)
        m_container = true;
    return inside;
}

bool CRtfElement::IsAbove(const CRtfElement* other) {
    if (m_pageBreak || !other)
        return false;
    if (m_container)
        return Top() < other->Top();
    if (Contains(other))
        return true;
    return other->Top() > Top() + 0.9 * Height();
}

bool CRtfElement::IsRightOf(const CRtfElement* other) const {
    if (!other)
        return Left() > 0;
    return Left() >= other->Right();
}

bool CRtfElement::SameLine(CRtfElement* other) {
    if (!other)
        return true;
    if (m_pageBreak || other->m_pageBreak)
        return false;
    if (other->IsAbove(this))
        return false;
    return !IsAbove(other);
}

bool CRtfElement::ComesBefore(CRtfElement* other) {
    if (IsAbove(other))
        return true;
    return SameLine(other) && other && Left() < other->Left();
}

std::string CRtfElement::EscapeText() const {
    std::string escaped;
    escaped.reserve(m_text.size() + 16);
    for (size_t i = 0; i < m_text.size(); ++i) {
        char c = m_text[i];
        if (c == '\r' && i + 1 < m_text.size() && m_text[i + 1] == '\n') {
            escaped += "\\par ";
            ++i;
        } else if (c == '\t') {
            escaped += "\\tab ";
        } else {
            escaped += c;
        }
    }
    return escaped;
}
