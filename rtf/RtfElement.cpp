/*
 * Builds an element from the host's description in one pass. Sizes are raised to their floors, and
 * right, bottom and the line key are computed once for the ordering predicates. A reference is
 * taken on the picture. Data is either kept as the host's pointer (fragments, until the import
 * replaces it) or copied; Data, DataSize and SetData hide which of the two forms is held.
 */
#include "RtfElement.h"

#include <math.h>

#include <algorithm>
#include <utility>

namespace {

// A sum that wraps as the machine's addition does instead of overflowing.
int WrappingSum(int a, int b) {
    // Unsigned addition wraps modulo 2^32 where signed addition would overflow; the result is
    // converted back to int.
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}

}  // namespace

CRtfElement::CRtfElement(const RTF_ELEMENT_DESC& description, bool pageBreak)
    : m_left(description.left),
      m_top(description.top),
      m_pageBreak(pageBreak),
      m_kind(description.kind),
      m_hasText(description.text != nullptr) {
    // Each side is the largest of its span and its floors: left 100, right 150 and a width floor
    // of 80 give 80.
    m_width = std::max({description.right - description.left, description.widthFloor, description.floor});
    m_height = std::max({description.bottom - description.top, description.heightFloor, description.floor});
    m_right = WrappingSum(m_left, m_width);
    m_bottom = WrappingSum(m_top, m_height);
    // Top 1000 and height 500 give 1450.
    m_lineKey = static_cast<int64_t>(floor(m_top + 0.9 * m_height));
    m_lineWidth = std::min({description.widthFloor, description.heightFloor, description.lineWidth});
    if (description.text)
        m_text = description.text;
    if (description.secondText)
        m_secondText = description.secondText;
    // Only version 5 descriptions carry a picture; this AddRef is matched by the Release in the
    // destructor.
    if (description.version >= 5 && description.picture && description.picture->ops &&
        description.picture->ops->AddRef) {
        m_picture = description.picture;
        m_picture->ops->AddRef(m_picture);
    }
    if (description.data) {
        m_dataIsBuffer = description.dataIsBlock != 0;
        const unsigned char* bytes = nullptr;
        size_t count = 0;
        bool given = false;
        // A block counts as given even when empty; an empty one leaves bytes null and count 0.
        if (m_dataIsBuffer) {
            const RTF_MEMORY_BLOCK* block = static_cast<const RTF_MEMORY_BLOCK*>(description.data);
            if (block->bytes && block->length) {
                bytes = block->bytes;
                count = block->length;
            }
            given = true;
        } else if (description.dataSize > 0) {
            bytes = static_cast<const unsigned char*>(description.data);
            count = static_cast<size_t>(description.dataSize);
            given = true;
        }
        if (given && m_kind == RTF_KIND_FRAGMENT) {
            m_rawData = bytes;
            m_rawSize = count;
            m_hasRaw = true;
        } else if (given) {
            // The bytes are copied now: the host keeps its own.
            if (bytes)
                m_block.assign(reinterpret_cast<const char*>(bytes), count);
            m_hasBlock = true;
        }
    }
}

CRtfElement::~CRtfElement() {
    if (m_picture && m_picture->ops && m_picture->ops->Release)
        m_picture->ops->Release(m_picture);
}

const unsigned char* CRtfElement::Data() const {
    // A fragment given as an empty block holds a null raw pointer, so the empty own string's data
    // is returned instead: non-null, with size 0.
    if (m_hasBlock || (m_hasRaw && !m_rawData))
        return reinterpret_cast<const unsigned char*>(m_block.data());
    return m_hasRaw ? m_rawData : nullptr;
}

size_t CRtfElement::DataSize() const {
    return m_hasBlock ? m_block.size() : m_hasRaw ? m_rawSize : 0;
}

// From here on the element owns its data, and Data never returns the host's pointer.
void CRtfElement::SetData(std::string bytes) {
    m_block = std::move(bytes);
    m_hasBlock = true;
    m_dataIsBuffer = true;
    m_rawData = nullptr;
    m_rawSize = 0;
    m_hasRaw = false;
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
