// A picture library's text as any file may hold it: read without leaving the bytes, every entry a non-blank path
// within its bounds, nothing given back for a text refused, and the same answer twice.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "BibliothequeZRL.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> entries(1, "avant");
    int line = -1;
    bool ok = LitBibliothequeZRL(text, &entries, &line);
    if (ok && line != 0)
        abort();
    if (!ok && !entries.empty())
        abort();
    if (entries.size() > ZRL_ENTREES_MAX)
        abort();
    for (const std::string& entry : entries) {
        if (entry.empty() || entry.size() > ZRL_CHEMIN_MAX || entry[0] == ';' || entry.find('\n') != std::string::npos)
            abort();
    }
    std::vector<std::string> again;
    int againLine = -1;
    if (LitBibliothequeZRL(text, &again, &againLine) != ok || again != entries || againLine != line)
        abort();
    return 0;
}
