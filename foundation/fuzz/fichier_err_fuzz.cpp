// Any bytes as a module's .err file: the sections of a few identifiers read from it stay within what the text
// holds, and reading twice gives the same answer.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "FichierErr.h"

namespace {

bool Same(const XErrSection& a, const XErrSection& b) {
    if (a.lines.size() != b.lines.size() || a.actions.size() != b.actions.size())
        return false;
    for (size_t i = 0; i < a.lines.size(); ++i)
        if (strcmp(a.lines[i].Text(), b.lines[i].Text()) != 0)
            return false;
    for (size_t i = 0; i < a.actions.size(); ++i)
        if (a.actions[i].kind != b.actions[i].kind || a.actions[i].textNumber != b.actions[i].textNumber ||
            strcmp(a.actions[i].insert.Text(), b.actions[i].insert.Text()) != 0 ||
            strcmp(a.actions[i].target.Text(), b.actions[i].target.Text()) != 0)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    // What the text could hold at most: one line per "=", one entry per comma.
    size_t equals = 0;
    size_t commas = 0;
    for (size_t i = 0; i < size && data[i] != 0; ++i) {
        equals += data[i] == '=';
        commas += data[i] == ',';
    }
    const unsigned identifiers[] = {0, 1, 12, 40, 3060001, 4294967295u};
    for (unsigned identifier : identifiers) {
        XErrSection section;
        int found = LitSectionErr(text, size, identifier, section);
        if (found != 0 && found != 1)
            abort();
        if (!found && (!section.lines.empty() || !section.actions.empty()))
            abort();
        if (section.lines.size() > equals || section.actions.size() > commas)
            abort();
        for (const CXString& line : section.lines)
            if (line.IsEmpty() || line.Length() > ERR_VALEUR_MAX)
                abort();
        for (const XErrAction& action : section.actions) {
            // Every entry has something to show and something to act on, both pieces of the text.
            if (action.insert.IsEmpty() || action.target.IsEmpty())
                abort();
            if (action.insert.Length() > ERR_VALEUR_MAX || action.target.Length() > ERR_VALEUR_MAX)
                abort();
            bool help = action.kind == ERR_ACTION_AIDE && (action.textNumber == 28392u || action.textNumber == 28800u);
            bool launch = action.kind == ERR_ACTION_LANCE && action.textNumber == 28393u;
            if (!help && !launch)
                abort();
            if (memmem(data, size, action.target.Text(), static_cast<size_t>(action.target.Length())) == nullptr)
                abort();
        }
        XErrSection again;
        if (LitSectionErr(text, size, identifier, again) != found || !Same(section, again))
            abort();
    }
    return 0;
}
