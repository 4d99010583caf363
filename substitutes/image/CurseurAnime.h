// The header of an animated cursor file (a RIFF "ACON" file), read from its bytes: how many steps its animation has
// and how long each shows. Portable, for the image service and its fuzz target.
#pragma once

#include <string>

// True when bytes are an animated cursor; steps (1 to 10000) and rate (in 1/60 s, 1 to 6000) come from its "anih"
// chunk, 1 and 6 when it has none that can be read.
bool LitCurseurAnime(const std::string& bytes, int* steps, int* rate);
