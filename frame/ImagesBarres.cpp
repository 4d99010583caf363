/*
 * Draws one picture of a bitmap strip over whatever the target already shows. The picture and the
 * target's background are copied into two 32-bit top-down sections, each non-magenta picture pixel
 * replaces the background pixel (turned grey when asked), and the result is copied back.
 * NiveauGris gives the grey level and LargeurBande the strip's width.
 */
#include "ImagesBarres.h"

#include <vector>

#include "Gdi.h"

namespace {

const COLORREF kTransparent = RGB(255, 0, 255);

// A 32-bit top-down copy of part of a device context.
struct Pixels {
    COwnedBitmap bitmap;
    DWORD* bits = nullptr;
};

// A negative height makes the rows top-down, so pixel i is row i / width, column i % width; bits
// stays null when the section cannot be made.
Pixels Section(HDC reference, int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    Pixels pixels;
    void* bits = nullptr;
    pixels.bitmap.Reset(CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    pixels.bits = static_cast<DWORD*>(bits);
    return pixels;
}

}  // namespace

BYTE NiveauGris(COLORREF colour) {
    // Weights the channels and brightens by a tenth: RGB(200, 200, 200) gives 220, and white gives
    // 280.5, capped at 255.
    double level = 1.1 * (0.299 * GetRValue(colour) + 0.587 * GetGValue(colour) + 0.114 * GetBValue(colour));
    return static_cast<BYTE>(level > 255 ? 255 : level);
}

int LargeurBande(HBITMAP strip) {
    BITMAP info = {};
    if (!strip || !GetObjectA(strip, sizeof info, &info))
        return 0;
    return info.bmWidth;
}

bool DessineImage(HDC dc,
                  HBITMAP strip,
                  int index,
                  int row,
                  int x,
                  int y,
                  int width,
                  int height,
                  bool greyed,
                  int cell) {
    BITMAP info = {};
    if (!strip || index < 0 || width <= 0 || height <= 0 || !GetObjectA(strip, sizeof info, &info))
        return false;
    int left = index * cell;
    // The column must lie inside the strip; a strip of one image only serves that image for every state.
    if (left + width > info.bmWidth)
        return false;
    int top = row * height;
    // A strip only as tall as one image has no row for the other states, so its single row is used
    // for each of them.
    if (top + height > info.bmHeight)
        top = 0;
    if (height > info.bmHeight)
        return false;
    COwnedDC source(CreateCompatibleDC(dc));
    COwnedDC work(CreateCompatibleDC(dc));
    if (!source || !work)
        return false;
    Pixels picture = Section(dc, width, height);
    Pixels background = Section(dc, width, height);
    if (!picture.bits || !background.bits)
        return false;
    {
        CSelectedObject stripIn(source, strip);
        CSelectedObject pictureIn(work, picture.bitmap);
        BitBlt(work, 0, 0, width, height, source, left, top, SRCCOPY);
    }
    {
        CSelectedObject backgroundIn(work, background.bitmap);
        BitBlt(work, 0, 0, width, height, dc, x, y, SRCCOPY);
    }
    // GDI may batch the copies, and they must be finished before the section bits are read.
    GdiFlush();
    for (int i = 0; i < width * height; ++i) {
        // The section holds 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so the colour is rebuilt
        // before it is compared with magenta.
        DWORD pixel = picture.bits[i] & 0xFFFFFF;
        COLORREF colour = RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
        if (colour == kTransparent)
            continue;
        if (greyed) {
            BYTE level = NiveauGris(colour);
            pixel = (static_cast<DWORD>(level) << 16) | (static_cast<DWORD>(level) << 8) | level;
        }
        background.bits[i] = pixel;
    }
    CSelectedObject backgroundIn(work, background.bitmap);
    BitBlt(dc, x, y, width, height, work, 0, 0, SRCCOPY);
    return true;
}
