// Any text as a document description for RtfWrite: read, then, when it reads, written through the engine as the
// program does. An element per command line at most; the file written starts with "{\\rtf" and its braces
// balance.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "Description.h"
#include "RtfDocument.h"
#include "RtfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    DescribedDocument document;
    std::string problem;
    if (!ReadDescription(text, document, problem)) {
        // The message names the line it stopped at.
        if (problem.compare(0, 6, "ligne ") != 0)
            abort();
        return 0;
    }
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (document.items.size() > lines)
        abort();

    static const std::string path = "/tmp/description_fuzz." + std::to_string(getpid()) + ".rtf";
    CRtfDocument engine;
    if (WriteDescribed(&engine, path.c_str(), document) != 1)
        abort();
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        abort();
    std::string written;
    char buffer[65536];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, file)) > 0)
        written.append(buffer, got);
    fclose(file);
    if (written.compare(0, 5, "{\\rtf") != 0 || !RtfBracesBalanced(written))
        abort();
    return 0;
}
