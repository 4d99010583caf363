// Resource numbers of ZRIMG.DLL.
#pragma once

// The first entry of the open-dialog filter, the formats read all together.
#define IDS_IMG_TOUTES 100
