/*
 * Loads bitmaps and cursors by id from the resource module, falling back to the program's own
 * module when that fails. Bitmaps are cached per id for the life of the process; cursors are
 * loaded again on each call.
 */
#include "RessourcesVolets.h"

#include <map>

#include "ResourceTexts.h"

namespace {

HMODULE ResourceModule() {
    return static_cast<HMODULE>(GetResourceModule());
}

}  // namespace

HBITMAP ImageVolets(UINT id) {
    static std::map<UINT, HBITMAP> loaded;
    auto found = loaded.find(id);
    if (found != loaded.end())
        return found->second;
    HBITMAP bitmap = ResourceModule() ? LoadBitmapA(ResourceModule(), MAKEINTRESOURCEA(id)) : nullptr;
    if (!bitmap)
        bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
    if (bitmap)
        loaded[id] = bitmap;
    return bitmap;
}

HCURSOR CurseurVolets(UINT id) {
    HCURSOR cursor = ResourceModule() ? LoadCursorA(ResourceModule(), MAKEINTRESOURCEA(id)) : nullptr;
    if (!cursor)
        cursor = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
    return cursor;
}

RECT ImageBouton(int picture) {
    // Picture 2 gives the rectangle 44,4 to 56,16.
    return RECT{picture * 20 + 4, 4, picture * 20 + 16, 16};
}
