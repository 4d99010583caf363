// The resource set in use: the program's own French texts, or a translated resource library.
#pragma once

// Chooses and opens the resource set; foldersRewritten tells that the folder table is about to be written anew.
void ChoisitRessources(bool foldersRewritten);
