// Any profile values as a saved layout of bars: one value a line, "section|name=value". The layout read is
// bounded (no more records and held bars than the reader allows), and written and read again it is the same.
#include <stdint.h>
#include <stdlib.h>

#include <string>

#include "DockState.h"

namespace {

// Compares the two records field by field, down to the list of held bar identifiers, so that any
// value lost or changed between a save and the next load shows as a difference.
bool Same(const CControlBarInfo& a, const CControlBarInfo& b) {
    return a.m_nBarID == b.m_nBarID && a.m_bVisible == b.m_bVisible && a.m_bHorz == b.m_bHorz &&
           a.m_bFloating == b.m_bFloating && a.m_pointPos.x == b.m_pointPos.x && a.m_pointPos.y == b.m_pointPos.y &&
           a.m_nMRUWidth == b.m_nMRUWidth && a.m_bDocking == b.m_bDocking && a.m_uMRUDockID == b.m_uMRUDockID &&
           a.m_rectMRUDockPos.left == b.m_rectMRUDockPos.left && a.m_rectMRUDockPos.top == b.m_rectMRUDockPos.top &&
           a.m_rectMRUDockPos.right == b.m_rectMRUDockPos.right &&
           a.m_rectMRUDockPos.bottom == b.m_rectMRUDockPos.bottom && a.m_dwMRUFloatStyle == b.m_dwMRUFloatStyle &&
           a.m_ptMRUFloatPos.x == b.m_ptMRUFloatPos.x && a.m_ptMRUFloatPos.y == b.m_ptMRUFloatPos.y &&
           a.m_arrBarID == b.m_arrBarID;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CMemoryProfile profile;
    // Splits the input on '\n' only, so a '\r' before it stays in the value; a last line with no
    // newline is still read, because end is npos and start jumps to the end of the text.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        // The '=' is searched from the '|' on, so the section may hold '=' and the value keeps any
        // later '='; for "A|b=c=d" the section is "A", the name "b" and the value "c=d".
        size_t bar = line.find('|'), equals = line.find('=', bar == std::string::npos ? 0 : bar);
        // A line lacking '|' or a following '=' adds nothing to the profile.
        if (bar == std::string::npos || equals == std::string::npos)
            continue;
        profile.WriteString(line.substr(0, bar).c_str(), line.substr(bar + 1, equals - bar - 1).c_str(),
                            line.substr(equals + 1).c_str());
    }
    CDockState state;
    state.LoadState(profile, "Barres");
    // Whatever counts the profile claims, the loaded layout must stay within 512 records and 512
    // held bars per record.
    if (state.m_arrBarInfo.size() > 512)
        abort();
    for (const CControlBarInfo& info : state.m_arrBarInfo)
        if (info.m_arrBarID.size() > 512)
            abort();

    // Round trip: the saved copy, loaded under the same section prefix, must give as many records,
    // each Same as the first load.
    CMemoryProfile saved;
    state.SaveState(saved, "Barres");
    CDockState again;
    again.LoadState(saved, "Barres");
    if (again.m_arrBarInfo.size() != state.m_arrBarInfo.size())
        abort();
    for (size_t i = 0; i < state.m_arrBarInfo.size(); ++i)
        if (!Same(state.m_arrBarInfo[i], again.m_arrBarInfo[i]))
            abort();
    return 0;
}
