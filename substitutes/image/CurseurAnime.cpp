/*
 * Walks the RIFF chunks of an animated cursor to find its "anih" header, then reads the step count
 * and display rate from it and clamps both to fixed ranges.
 */
#include "CurseurAnime.h"

#include <stdint.h>

#include <algorithm>

static uint32_t Le32(const std::string& bytes, size_t at) {
    // Bytes past the end read as 0.
    if (at + 4 > bytes.size())
        return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool LitCurseurAnime(const std::string& bytes, int* steps, int* rate) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "ACON") != 0)
        return false;
    *steps = 1;
    *rate = 6;
    // Each chunk is a 4-byte id and a 4-byte length, followed by data padded to an even length.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t length = Le32(bytes, at + 4);
        if (bytes.compare(at, 4, "anih") == 0 && length >= 36) {
            *steps = static_cast<int>(std::min<uint32_t>(std::max<uint32_t>(Le32(bytes, at + 8 + 8), 1), 10000));
            uint32_t jiffies = Le32(bytes, at + 8 + 28);
            *rate = jiffies ? static_cast<int>(std::min<uint32_t>(jiffies, 6000)) : 6;
            break;
        }
        if (bytes.compare(at, 4, "LIST") == 0) {
            at += 12;  // Its sub-chunks follow its kind.
            continue;
        }
        // The length is compared with what is left of the file instead of being added to at, so a
        // huge length cannot wrap the sum.
        if (length > bytes.size() - at - 8)
            break;  // a chunk longer than the file: no header to be found further
        at += 8 + static_cast<size_t>(length) + (length & 1);
    }
    return true;
}
