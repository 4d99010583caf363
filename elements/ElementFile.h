// Whole element files: every section read into memory, and saves that never leave a broken file behind.
#pragma once

#include <stdint.h>

#include <utility>
#include <vector>

struct SectionData {
    int type = 0;
    bool withVariants = false;
    std::vector<uint8_t> data;                                        // A plain section.
    std::vector<std::pair<uint16_t, std::vector<uint8_t>>> variants;  // A section with variants.
};

// Reads every section of the container at path (of fileType, or any type for 0); false when it cannot be read
// whole, and then sections and revision are left as they were.
bool LitSections(const char* path, uint32_t fileType, std::vector<SectionData>& sections, uint32_t* revision);
// Writes a whole container to path. The new content goes to a file beside it that then takes the file's place,
// so an interrupted save leaves the previous file whole. revision: the counter the file had (0 for a new one).
bool SauveSections(const char* path, uint32_t fileType, const std::vector<SectionData>& sections, uint32_t revision);
