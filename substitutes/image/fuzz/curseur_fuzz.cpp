// An animated cursor's header as any file may hold it: read without leaving the bytes, steps and rate always
// within their bounds, and the same answer twice.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>

#include "CurseurAnime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    int steps = -1, rate = -1;
    bool animated = LitCurseurAnime(bytes, &steps, &rate);
    if (animated && (steps < 1 || steps > 10000 || rate < 1 || rate > 6000))
        abort();
    if (!animated && (steps != -1 || rate != -1))
        abort();  // A file that is not one leaves the answers alone.
    int again = 0, againRate = 0;
    if (LitCurseurAnime(bytes, &again, &againRate) != animated || (animated && (again != steps || againRate != rate)))
        abort();
    return 0;
}
