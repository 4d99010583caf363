// Any bytes as an element container: the reader must refuse or read, never crash, hang or over-allocate.
#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "ElementContainer.h"
#include "XFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CXMemoryFile file;
    file.LoadBytes(data, size);
    // When the memory file cannot be opened over the input, the input is skipped.
    if (!file.Open("", GENERIC_READ, 0, OPEN_EXISTING, 0, nullptr))
        return 0;
    // The type is read and then discarded. Only a crash, hang or oversized allocation matters
    // here, never the value.
    CConteneurElement::ReadFileType(file, 0);
    // Record selectors 0 and 1 are both tried, so a second chained record in the input gets read
    // as well.
    for (int revision = 0; revision < 2; ++revision) {
        CConteneurElement container(file);
        if (!container.Open(0, 0, revision))
            continue;
        std::vector<uint8_t> block;
        for (int n = 0; n < container.SectionCount(); ++n) {
            container.SectionSize(n);
            std::vector<uint16_t> numbers;
            // A section that lists variant numbers is read once per number, and any other section
            // is read as one block. Results are ignored.
            if (container.VariantNumbers(n, numbers)) {
                for (uint16_t number : numbers)
                    container.ReadSection(n, block, number);
            } else {
                container.ReadSection(n, block);
            }
        }
    }
    return 0;
}
