// A style of an RTF document: font face, size, effects, colour and alignment, and what it writes.
#pragma once

#include <string>

#include "RtfInterface.h"
#include "RtfOutput.h"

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
    void TextColour(CRtfOutput& out, int index) const;  // ColourReference with "cf"
    void BorderColour(CRtfOutput& out, int index) const { ColourReference(out, "brdrcf", index); }

    const RTF_STYLE_DESC& Description() const { return m_description; }

  private:
    RTF_STYLE_DESC m_description;
    std::string m_face, m_second;
    bool m_hasFace = false, m_hasSecond = false;
    // The texts of the last index written: a style is written under its own index again and again.
    mutable std::string m_run, m_textColour;
    mutable int m_runIndex = -1, m_textColourIndex = -1;
};
