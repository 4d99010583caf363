/*
 * Holds one copy of a host's style description and writes that style's RTF pieces. The constructor
 * copies the face and second names into owned strings and points the description at them, so the
 * style does not depend on the host's memory. Equals compares the copy with another host
 * description, numbers first and names last. The writers produce the font table entry, the colour
 * table entry, colour references and the character run. CharacterRun and TextColour keep the last
 * text built for an index in mutable members, so const calls with the same index reuse it.
 */
#include "RtfStyle.h"

#include <limits.h>
#include <stdio.h>
#include <string.h>
#ifndef _WIN32
#include <strings.h>
#endif

namespace {

// Texts compared without case, as the face names of styles are: the same bytes are the same name, anything else
// is left to the locale's comparison.
bool SameName(const char* a, const char* b) {
    // Two nulls are the same name; a null and a text are not.
    if (!a || !b)
        return a == b;
    // Identical bytes need no locale comparison.
    if (strcmp(a, b) == 0)
        return true;
#ifdef _WIN32
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a, -1, b, -1) == CSTR_EQUAL;
#else
    return strcasecmp(a, b) == 0;
#endif
}

// Two doubles differ only when one is less or greater than the other.
bool SameDouble(double a, double b) {
    // NaN against any value counts as the same, since neither comparison holds, and so do 0.0 and
    // -0.0.
    return !(a < b) && !(a > b);
}

}  // namespace

CRtfStyle::CRtfStyle() : m_description(RtfNewStyle()) {}

CRtfStyle::CRtfStyle(const RTF_STYLE_DESC& description) : m_description(description) {
    if (description.faceName) {
        m_face = description.faceName;
        m_hasFace = true;
    }
    if (description.secondName) {
        m_second = description.secondName;
        m_hasSecond = true;
    }
    // A missing name stays null rather than becoming an empty text.
    m_description.faceName = m_hasFace ? m_face.c_str() : nullptr;
    m_description.secondName = m_hasSecond ? m_second.c_str() : nullptr;
}

bool CRtfStyle::Equals(const RTF_STYLE_DESC& other) const {
    // The numbers first, the names last: comparing names may ask the locale.
    const RTF_STYLE_DESC& mine = m_description;
    // The size is compared only when both sides give one.
    if (mine.sizeGiven != other.sizeGiven || (mine.sizeGiven && !SameDouble(mine.size, other.size)))
        return false;
    // Only the fields listed here, 17 of them, take part in the comparison.
    static const int32_t RTF_STYLE_DESC::*const integers[] = {
        &RTF_STYLE_DESC::slant,        &RTF_STYLE_DESC::attribute36,  &RTF_STYLE_DESC::weight,
        &RTF_STYLE_DESC::colour,       &RTF_STYLE_DESC::attribute48,  &RTF_STYLE_DESC::attribute64,
        &RTF_STYLE_DESC::alignment,    &RTF_STYLE_DESC::attribute84,  &RTF_STYLE_DESC::effects,
        &RTF_STYLE_DESC::attribute92,  &RTF_STYLE_DESC::attribute104, &RTF_STYLE_DESC::attribute108,
        &RTF_STYLE_DESC::attribute112, &RTF_STYLE_DESC::attribute116, &RTF_STYLE_DESC::attribute120,
        &RTF_STYLE_DESC::attribute136, &RTF_STYLE_DESC::attribute152};
    for (auto field : integers)
        if (mine.*field != other.*field)
            return false;
    static const double RTF_STYLE_DESC::*const doubles[] = {&RTF_STYLE_DESC::attribute56, &RTF_STYLE_DESC::attribute72,
                                                            &RTF_STYLE_DESC::attribute96, &RTF_STYLE_DESC::attribute128,
                                                            &RTF_STYLE_DESC::attribute144};
    for (auto field : doubles)
        if (!SameDouble(mine.*field, other.*field))
            return false;
    return SameName(mine.faceName, other.faceName) && SameName(mine.secondName, other.secondName);
}

void CRtfStyle::ColourReference(CRtfOutput& out, const char* keyword, int index) const {
    // A colour of -1 means no reference is written. Otherwise BorderColour with index 3 writes
    // "\brdrcf3 ".
    if (m_description.colour == -1)
        return;
    out.WriteLiteral("\\");
    out.Write(keyword, strlen(keyword));
    out.WriteInt(index);
    out.WriteLiteral(" ");
}

void CRtfStyle::TextColour(CRtfOutput& out, int index) const {
    if (m_description.colour == -1)
        return;
    // The index starts at -1, so the first call always builds the text: index 3 gives "\cf3 ".
    if (index != m_textColourIndex) {
        m_textColour = "\\cf" + std::to_string(index) + " ";
        m_textColourIndex = index;
    }
    out.Write(m_textColour);
}

void CRtfStyle::FontTableEntry(CRtfOutput& out, int index) const {
    // Index 2 with face Arial gives "{\f2 Arial}"; without a face it gives "{\f2 }".
    out.Printf("{\\f%d %s}", index, m_hasFace ? m_face.c_str() : "");
}

std::string CRtfStyle::CharacterRun(int index) const {
    char text[64];
    snprintf(text, sizeof text, "\\f%d", index);
    std::string run = text;
    if (m_description.sizeGiven) {
        // Half-points, truncated; a size from the host that no whole number holds is held at the nearest one.
        const double half = m_description.size * 2;
        // A size of 10.5 gives \fs21 and 10.25 gives \fs20. NaN fails half == half and gives 0.
        const int halfPoints = half >= INT_MAX   ? INT_MAX
                               : half <= INT_MIN ? INT_MIN
                               : half == half    ? static_cast<int>(half)
                                                 : 0;
        snprintf(text, sizeof text, "\\fs%d", halfPoints);
        run += text;
    }
    // The flags follow in a fixed order, and the closing blank ends the last word: index 1, size
    // 12, bold and italic give "\f1\fs24\b\i ".
    if (m_description.weight == RTF_BOLD)
        run += "\\b";
    if (m_description.effects & RTF_UNDERLINE)
        run += "\\ul";
    if (m_description.slant == RTF_ITALIC)
        run += "\\i";
    if (m_description.effects & RTF_STRIKE)
        run += "\\strike";
    return run + " ";
}

void CRtfStyle::CharacterRun(CRtfOutput& out, int index) const {
    if (index != m_runIndex) {
        m_run = CharacterRun(index);
        m_runIndex = index;
    }
    out.Write(m_run);
}

void CRtfStyle::ColourTableEntry(CRtfOutput& out) const {
    // The colour is read as 0x00BBGGRR with red in the low byte: 0x794E1F writes
    // \red31\green78\blue121. A colour of -1 is written as black.
    uint32_t colour = m_description.colour == -1 ? 0 : static_cast<uint32_t>(m_description.colour);
    out.Printf("\\red%d\\green%d\\blue%d;", static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
               static_cast<int>((colour >> 16) & 0xFF));
}
