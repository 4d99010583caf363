// Sections made from the input are written, then read back: what is read must be what was written.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <utility>
#include <vector>

#include "ElementContainer.h"
#include "XFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each section: a control byte (type, variants or not, count), then lengths taken from the input.
    struct Section {
        int type;
        bool variants;
        std::vector<std::pair<uint16_t, std::vector<uint8_t>>> blocks;
    };
    std::vector<Section> sections;
    size_t at = 0;
    // At most 16 sections are built, and each one uses at least its control byte, so the loop
    // always ends.
    while (at < size && sections.size() < 16) {
        uint8_t control = data[at++];
        // The low four bits give the type (0 to 15), and bit 4 asks for variants.
        Section section{control & 0x0F, (control & 0x10) != 0, {}};
        // With variants, the top three bits give 0 to 7 blocks. For example, 0x75 gives type 5,
        // variants, 3 blocks. A plain section always has one block.
        int blocks = section.variants ? (control >> 5) : 1;
        for (int b = 0; b < blocks; ++b) {
            // A missing length byte at the end counts as 0. A length past the end is cut to what
            // remains, so the copy stays inside the input.
            size_t length = at < size ? data[at++] : 0;
            if (length > size - at)
                length = size - at;
            // Block b is numbered b * 3 + control. With control 0x75 (117) the numbers are 117,
            // 120 and 123.
            section.blocks.push_back({static_cast<uint16_t>(b * 3 + control), {data + at, data + at + length}});
            at += length;
        }
        sections.push_back(section);
    }

    CXMemoryFile file;
    if (!file.Open("", GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, 0, nullptr))
        return 0;
    CConteneurElement writer(file);
    // abort turns any refusal of well-formed sections into a crash that the fuzzer reports. With
    // empty input the container has zero sections.
    if (!writer.Create(0, kElementFileType, static_cast<int>(sections.size())))
        abort();
    for (size_t n = 0; n < sections.size(); ++n) {
        const Section& s = sections[n];
        int index = static_cast<int>(n);
        if (s.variants) {
            // A variant section announces its block count first, then each block is written under
            // its number.
            if (!writer.BeginVariants(index, s.type, static_cast<int>(s.blocks.size())))
                abort();
            for (const auto& block : s.blocks)
                if (!writer.WriteVariant(index, block.first, block.second.data(),
                                         static_cast<uint32_t>(block.second.size())))
                    abort();
        } else if (!writer.WriteSection(index, s.type, s.blocks[0].second.data(),
                                        static_cast<uint32_t>(s.blocks[0].second.size()))) {
            abort();
        }
    }

    CConteneurElement reader(file);
    // Record 0 is opened, and its section count must equal the count written.
    if (!reader.Open(0, kElementFileType, 0) || reader.SectionCount() != static_cast<int>(sections.size()))
        abort();
    for (size_t n = 0; n < sections.size(); ++n) {
        const Section& s = sections[n];
        int index = static_cast<int>(n);
        if (reader.SectionType(index) != s.type)
            abort();
        std::vector<uint8_t> block;
        if (s.variants) {
            // Numbers may repeat: the first block of a number is the one found.
            for (const auto& expected : s.blocks) {
                const std::vector<uint8_t>* first = nullptr;
                for (const auto& candidate : s.blocks)
                    if (candidate.first == expected.first && !first)
                        first = &candidate.second;
                // Even an empty block must read back as an empty vector, not as a failure.
                if (!reader.ReadSection(index, block, expected.first) || block != *first)
                    abort();
            }
        } else if (!reader.ReadSection(index, block) || block != s.blocks[0].second) {
            abort();
        }
    }
    return 0;
}
