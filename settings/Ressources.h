// The resource set in use: the program's own French texts, or the translated resource library ZRRES.DLL.
#pragma once

#include <string>

// Chooses and opens the resource set; foldersRewritten tells that the folder table is about to be written anew.
void ChoisitRessources(bool foldersRewritten);
// Drops one reference of the resource library; at zero it is freed and the program's own texts are used.
void LibereRessources();

// The edition code of the set in use (text 7195, "0C00FR01" for the built-in set).
int EditionNumber();         // Characters 3-4, decimal.
std::string LanguageCode();  // Characters 5-6.
