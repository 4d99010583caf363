/*
 * Profile values are kept as text in a map of sections, each a map of names. Integers are written
 * as decimal text and parsed back on reading.
 */
#include "Profile.h"

#include <stdio.h>
#include <stdlib.h>

int CMemoryProfile::GetInt(const char* section, const char* name, int defaultValue) {
    // The check comes first because operator[] would otherwise add empty entries.
    if (!Has(section, name))
        return defaultValue;
    // Text that is not a number reads as 0.
    return atoi(m_sections[section][name].c_str());
}

void CMemoryProfile::WriteInt(const char* section, const char* name, int value) {
    // Sixteen characters hold any 32-bit value, with its sign and the terminator.
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    m_sections[section][name] = text;
}

std::string CMemoryProfile::GetString(const char* section, const char* name, const char* defaultValue) {
    // A null default gives an empty string.
    return Has(section, name) ? m_sections[section][name] : std::string(defaultValue ? defaultValue : "");
}

void CMemoryProfile::WriteString(const char* section, const char* name, const char* text) {
    m_sections[section][name] = text ? text : "";
}

void CMemoryProfile::DeleteSection(const char* section) {
    // Erasing a section that is not there does nothing.
    m_sections.erase(section);
}

bool CMemoryProfile::Has(const char* section, const char* name) const {
    auto found = m_sections.find(section);
    return found != m_sections.end() && found->second.count(name) != 0;
}
