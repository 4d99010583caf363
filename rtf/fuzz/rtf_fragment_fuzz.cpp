// Any bytes as the RTF fragment of an element: imported into a document that already has styles, then written. The
// reader must stay inside its input and the maps, and the output's braces must balance.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "RtfDocument.h"
#include "RtfFragmentSink.h"
#include "RtfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CRtfDocument document;
    RTF_STYLE_DESC style = RtfNewStyle();
    style.faceName = "Arial";
    document.AddStyle(&style);

    // As the engine imports: the input read where it is (its exact size, so that a read past it is caught), the
    // output reserved from it.
    CRtfFragmentSink sink(document);
    sink.ReserveOutput(size + size / 8 + 64);
    CRtfReader reader(sink);
    reader.ReadBytesInPlace(data, size);
    reader.Parse();
    const std::string& output = sink.Output();
    if (!RtfBracesBalanced(output))
        abort();
    for (int index : sink.FontMap())
        if (index < 0 || static_cast<size_t>(index) >= document.Styles().size())
            abort();
    for (int index : sink.ColourMap())
        if (index < 0 || static_cast<size_t>(index) >= document.Styles().size())
            abort();
    return 0;
}
