// Numbers of the texts that the foundation tests load.
#pragma once

#define TEXT_SHORT 101
#define TEXT_255 102
#define TEXT_256 103
#define TEXT_600 104
#define TEXT_ONLY_OWN 105
#define TEXT_MISSING 199
