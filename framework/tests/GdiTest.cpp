/*
 * Tests the holders for GDI objects. Owned holders delete their object when they go away, pass
 * ownership on when moved, and give it back on Release. CSelectedObject selects an object into a
 * device context and puts back the one it replaced. CHeldDC and CPaintingDC provide a window's
 * device context for the holder's scope. Deletion is detected through GetObjectType, which returns
 * 0 for a handle that no longer names a GDI object.
 */
#include <gtest/gtest.h>

#include <utility>

#include "Gdi.h"
#include "Wnd.h"

namespace {

// GetObjectType gives 0 for a deleted handle; every deletion check in this file relies on that.
bool Exists(HGDIOBJ object) {
    return GetObjectType(object) != 0;
}

// Three selections into one memory DC, then a nested fourth. C++ destroys locals in reverse order,
// so each holder restores what was current when it was built.
TEST(GdiHolders, ASelectionPutsBackWhatItReplaced) {
    COwnedDC dc(CreateCompatibleDC(nullptr));
    ASSERT_TRUE(dc);
    COwnedBrush brush(CreateSolidBrush(RGB(1, 2, 3)));
    COwnedPen pen(CreatePen(PS_SOLID, 2, RGB(4, 5, 6)));
    // Compatible with a fresh memory DC, so it is monochrome; only its selection matters here.
    COwnedBitmap bitmap(CreateCompatibleBitmap(dc, 8, 8));
    HGDIOBJ brushBefore = GetCurrentObject(dc, OBJ_BRUSH);
    HGDIOBJ penBefore = GetCurrentObject(dc, OBJ_PEN);
    HGDIOBJ bitmapBefore = GetCurrentObject(dc, OBJ_BITMAP);
    {
        CSelectedObject selectedBrush(dc, brush);
        CSelectedObject selectedPen(dc, pen);
        CSelectedObject selectedBitmap(dc, bitmap);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush.Get());
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen.Get());
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bitmap.Get());
        // Previous is what the selection replaced, here the DC's initial brush.
        EXPECT_EQ(selectedBrush.Previous(), brushBefore);
        {
            // Nested: the inner selection gives back the outer one.
            COwnedBrush other(CreateSolidBrush(RGB(7, 8, 9)));
            CSelectedObject inner(dc, other);
            EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), other.Get());
        }
        // The inner holder restored the outer brush, not the DC's initial one.
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush.Get());
    }
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brushBefore);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), penBefore);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bitmapBefore);
}

// Each kind of holder must delete its object at the end of the scope; the DC counts as a GDI
// handle for GetObjectType too.
TEST(GdiHolders, OwnedObjectsAreDeletedWithTheirHolder) {
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    HRGN region = CreateRectRgn(0, 0, 5, 5);
    HDC dc = CreateCompatibleDC(nullptr);
    // Raw handles are kept so they can still be checked after their holders are gone.
    const HGDIOBJ all[] = {brush, pen, font, bitmap, region, dc};
    for (HGDIOBJ object : all)
        ASSERT_TRUE(Exists(object));
    {
        COwnedBrush ownedBrush(brush);
        COwnedPen ownedPen(pen);
        COwnedFont ownedFont(font);
        COwnedBitmap ownedBitmap(bitmap);
        COwnedRegion ownedRegion(region);
        COwnedDC ownedDc(dc);
        for (HGDIOBJ object : all)
            EXPECT_TRUE(Exists(object));
    }
    for (HGDIOBJ object : all)
        EXPECT_FALSE(Exists(object));
}

TEST(GdiHolders, MovesPassTheOwnershipOn) {
    HBRUSH first = CreateSolidBrush(RGB(1, 1, 1));
    HBRUSH second = CreateSolidBrush(RGB(2, 2, 2));
    COwnedBrush kept;
    {
        COwnedBrush holder(first);
        COwnedBrush moved(std::move(holder));
        // The moved-from holder is empty, so its destructor has nothing to delete.
        EXPECT_FALSE(holder);
        EXPECT_EQ(moved.Get(), first);
        kept = std::move(moved);
    }
    EXPECT_TRUE(Exists(first)) << "the holders it left deleted nothing";
    EXPECT_EQ(kept.Get(), first);

    // Taking another object deletes the one held.
    kept = COwnedBrush(second);
    // Assigning a new holder deleted the brush held before.
    EXPECT_FALSE(Exists(first));
    EXPECT_EQ(kept.Get(), second);

    // Released: the caller owns it again.
    HBRUSH released = kept.Release();
    // Released leaves the holder empty, so Reset deletes nothing and the caller must delete the
    // brush itself.
    EXPECT_FALSE(kept);
    kept.Reset();
    EXPECT_TRUE(Exists(released));
    DeleteObject(released);

    // An image list goes the same way.
    COwnedImageList images(ImageList_Create(16, 16, ILC_COLOR32, 1, 1));
    // 16 by 16 colour images, with an initial size and growth of 1, holding no image yet.
    ASSERT_TRUE(images);
    COwnedImageList other(std::move(images));
    EXPECT_FALSE(images);
    EXPECT_EQ(ImageList_GetImageCount(other), 0);
    COwnedBitmap picture(CreateBitmap(16, 16, 1, 32, nullptr));
    // ImageList_Add returns the index of the first image added, 0 here, and no mask is given.
    EXPECT_EQ(ImageList_Add(other, picture, nullptr), 0);
    EXPECT_EQ(ImageList_GetImageCount(other), 1);
}

// CHeldDC must give a DC belonging to the window. CPaintingDC must report the invalid rectangle as
// its Area and leave no update region when it ends.
TEST(GdiHolders, DeviceContextsOfAWindow) {
    CWnd window;
    RECT rect = {30, 30, 230, 130};
    ASSERT_TRUE(window.CreateEx(0, nullptr, "Dessin", WS_POPUP | WS_VISIBLE, rect, nullptr, nullptr));
    UpdateWindow(window.m_hWnd);
    {
        CHeldDC dc(window.m_hWnd);
        ASSERT_NE(dc.Get(), nullptr);
        EXPECT_EQ(WindowFromDC(dc), window.m_hWnd);
    }

    // Painting: the area asked for, and the window valid again afterwards.
    RECT dirty = {10, 10, 50, 40};
    InvalidateRect(window.m_hWnd, &dirty, FALSE);
    {
        // The invalid rectangle was the single dirty rectangle, so Area must equal it exactly.
        CPaintingDC dc(window.m_hWnd);
        ASSERT_NE(dc.Get(), nullptr);
        EXPECT_TRUE(EqualRect(&dc.Area(), &dirty));
    }
    // False means the painting holder validated the whole window.
    EXPECT_FALSE(GetUpdateRect(window.m_hWnd, nullptr, FALSE));
}

}  // namespace
