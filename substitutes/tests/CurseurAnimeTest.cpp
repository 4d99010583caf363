// The header of animated cursor files, as the image service reads it before it shows their steps.
#include <gtest/gtest.h>

#include <stdint.h>

#include <string>

#include "CurseurAnime.h"

namespace {

// Gives the little-endian bytes of value, lowest first: 10 gives 0A 00 00 00.
std::string Le32(uint32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

std::string Chunk(const std::string& tag, const std::string& data) {
    // Builds a RIFF chunk: tag, data size, data, and a pad byte after odd data; the size counts
    // the data only.
    return tag + Le32(static_cast<uint32_t>(data.size())) + data + (data.size() % 2 ? std::string(1, '\0') : "");
}

// An "anih" header: its size, the frames and steps, the picture's size, bits, planes, rate and flags.
std::string Anih(uint32_t steps, uint32_t rate, uint32_t size = 36) {
    std::string data = Le32(size) + Le32(steps) + Le32(steps) + Le32(32) + Le32(32) + Le32(0) + Le32(0) + Le32(rate) +
                       Le32(1);
    // Keeping only size bytes makes short headers: Anih(3, 10, 20) keeps size, frames, steps,
    // width and height but loses the rate, while its first field still says 20.
    return Chunk("anih", data.substr(0, size));
}

std::string Riff(const std::string& kind, const std::string& chunks) {
    // The RIFF size counts the four bytes of kind plus the chunks.
    return "RIFF" + Le32(static_cast<uint32_t>(4 + chunks.size())) + kind + chunks;
}

TEST(AnimatedCursorHeader, StepsAndRateOrTheirFallbacks) {
    // A frame list with one icon and no "anih", for the cases that have no header.
    const std::string frames = Chunk("LIST", "fram" + Chunk("icon", std::string(22, '\0')));
    struct Case {
        const char* what;
        std::string bytes;
        bool animated;
        int steps, rate;
    } cases[] = {
        {"three steps at 10/60 s", Riff("ACON", Anih(3, 10) + frames), true, 3, 10},
        {"the header after an information list", Riff("ACON", Chunk("LIST", "INFO" + Chunk("INAM", "sablier")) + Anih(8, 4)),
         true, 8, 4},
        {"no rate: 6/60 s", Riff("ACON", Anih(2, 0)), true, 2, 6},
        {"no step: one", Riff("ACON", Anih(0, 5)), true, 1, 5},
        {"steps and rate beyond reason are bounded", Riff("ACON", Anih(0xFFFFFFFF, 0xFFFFFFFF)), true, 10000, 6000},
        {"a header too short to hold them", Riff("ACON", Anih(3, 10, 20)), true, 1, 6},
        {"no header", Riff("ACON", frames), true, 1, 6},
        {"a chunk that claims more than the file holds", Riff("ACON", "junk" + Le32(0xFFFFFFF0) + "xx" + Anih(3, 10)),
         true, 1, 6},
        {"a header cut short by the end of the file", Riff("ACON", Anih(3, 10)).substr(0, 30), true, 1, 6},
        {"a wave file", Riff("WAVE", Anih(3, 10)), false, -1, -1},
        {"not a RIFF file", "ACON" + Anih(3, 10), false, -1, -1},
        {"empty", "", false, -1, -1},
    };
    // Both outputs start at -1. A file that is not an animated cursor leaves them untouched, while
    // an animated one without usable values gets 1 step and a rate of 6.
    for (const Case& c : cases) {
        int steps = -1, rate = -1;
        EXPECT_EQ(LitCurseurAnime(c.bytes, &steps, &rate), c.animated) << c.what;
        EXPECT_EQ(steps, c.steps) << c.what;
        EXPECT_EQ(rate, c.rate) << c.what;
    }
}

}  // namespace
