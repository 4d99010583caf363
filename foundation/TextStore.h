// Where resource texts come from: the resource module on Windows, a keyed text store elsewhere.
#pragma once

#include "XString.h"

#ifndef _WIN32
#include <map>
#include <string>

// Texts by number, standing in for a module's string table.
struct XTextStore {
    std::map<unsigned int, std::string> texts;
};
#endif

// Copies text number `number` of module into buffer (size bytes, terminated, cut to size - 1) and returns the
// number of bytes copied; 0 when the text is missing or empty.
int LoadStringBounded(XModule module, unsigned int number, char* buffer, int size);
