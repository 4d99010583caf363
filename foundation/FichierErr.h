// The .err file of a module: the extra explanations and the actions it holds for each of the module's errors, in
// an ini-format file named like the module with the extension ERR. Portable: the file's bytes are parsed here.
#pragma once

#include <stddef.h>

#include <vector>

#include "XString.h"

enum { ERR_ACTION_AIDE = 1, ERR_ACTION_LANCE = 2 };

// The longest value of a key that the reader keeps, as an ini read into a 256-byte buffer does.
enum { ERR_VALEUR_MAX = 255 };

// One entry of the action list: what its text shows and what it acts on.
struct XErrAction {
    int kind;             // ERR_ACTION_AIDE or ERR_ACTION_LANCE
    unsigned textNumber;  // the entry's text: 28392 or 28800 for help, 28393 for a launch
    CXString insert;      // the text's insert: the keyword as written, or the launch's label
    CXString target;      // the keyword looked up (without its quotes), or the command line
};

// What the section of one error holds.
struct XErrSection {
    std::vector<CXString> lines;      // MSG1, MSG2, ... up to the first missing or empty one
    std::vector<XErrAction> actions;  // ACTION1, ACTION2, ... likewise, one entry per keyword
};

// Reads the section named by `identifier` (in decimal) out of the text of an .err file. Returns 1 when the
// section exists; anything the text does not hold leaves `out` empty.
int LitSectionErr(const char* data, size_t size, unsigned identifier, XErrSection& out);

// The value of key `key` in section `section` of an ini text (names compared ignoring case, the value trimmed and
// cut to ERR_VALEUR_MAX characters). Returns 1 when the key exists.
int LitValeurIni(const char* data, size_t size, const char* section, const char* key, CXString& out);

// The .err file of module `moduleName` in folder `folder`: the module's file name only (any folder it holds is
// dropped) with its extension replaced by "ERR". Empty when the module name is.
CXString CheminFichierErr(const char* folder, const char* moduleName);
