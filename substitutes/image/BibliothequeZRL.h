// The text of a picture library ("ZRLFile"): a first line "ZRLFILE 1", then one picture path a line, in
// Windows-1252. Blank lines and lines starting with ';' are left out; blanks around a path are not part of it.
// Portable, for the image service and its fuzz target.
#pragma once

#include <string>
#include <vector>

enum {
    ZRL_CHEMIN_MAX = 259,      // the longest path an entry may hold
    ZRL_ENTREES_MAX = 100000,  // entries of one library at most
};

// The entries of a library, in file order. False with the number of the faulty line (0: the whole text) and
// nothing in entries when the text is no library: no signature, a NUL byte, a path too long or too many entries.
bool LitBibliothequeZRL(const std::string& text, std::vector<std::string>* entries, int* faultyLine);
