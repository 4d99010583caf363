// Pictures: the host's picture object drawn into an off-screen bitmap, wrapped in a Windows metafile built record by
// record, embedded as binary data whose sizes are patched once known.
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <vector>

#include "RtfDocument.h"

// The stretched bitmap record and the window extent hold the bitmap's size in signed 16-bit fields: a larger size
// would wrap round into a wrong or negative one. The area bound keeps the pixel rows (at most 4 bytes a pixel) far
// below the 2 GB that the \bin count and the record sizes can express.
void CRtfDocument::FitPictureBitmap(int* width, int* height) {
    int64_t w = *width > 1 ? *width : 1, h = *height > 1 ? *height : 1;
    if (w > kMaxPictureSide || h > kMaxPictureSide) {
        // The longer side takes the largest extent, the other follows it (rounded).
        if (w >= h) {
            h = (h * kMaxPictureSide + w / 2) / w;
            w = kMaxPictureSide;
        } else {
            w = (w * kMaxPictureSide + h / 2) / h;
            h = kMaxPictureSide;
        }
    }
    if (w * h > kMaxPictureArea) {
        double scale = sqrt(static_cast<double>(kMaxPictureArea) / static_cast<double>(w * h));
        w = static_cast<int64_t>(static_cast<double>(w) * scale);
        h = static_cast<int64_t>(static_cast<double>(h) * scale);
    }
    *width = static_cast<int>(w > 1 ? w : 1);
    *height = static_cast<int>(h > 1 ? h : 1);
}

#ifdef _WIN32

namespace {

void Put16(std::vector<unsigned char>& out, uint32_t value) {
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void Put32(std::vector<unsigned char>& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

void Put32(unsigned char* at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

// The bit depth of the bitmap block: bits per pixel times planes rounded up to 1, 4, 8, 16, 24 or 32.
int RoundedDepth(int bits) {
    for (int depth : {1, 4, 8, 16, 24})
        if (bits <= depth)
            return depth;
    return 32;
}

// The bitmap is deleted however the writing of its picture ends.
struct BitmapHolder {
    HBITMAP bitmap;
    ~BitmapHolder() {
        if (bitmap)
            DeleteObject(bitmap);
    }
};

}  // namespace

int CRtfDocument::WritePicture(CRtfElement& element) {
    IRtfPicture* picture = element.Picture();
    if (!picture || !picture->ops)
        return 0;
    const IRtfPictureOps& ops = *picture->ops;

    // The bitmap's size: the element's, or at least the picture's natural size in sizing mode 1.
    IRtfRenderSettings* settings = ops.Settings ? ops.Settings(picture) : nullptr;
    int sizing = settings && settings->ops && settings->ops->SizingMode ? settings->ops->SizingMode(settings) : 0;
    int width = LengthToPixels(element.Width()), height = LengthToPixels(element.Height());
    if (sizing == 1) {
        int naturalWidth = ops.NaturalWidth ? ops.NaturalWidth(picture) : 0;
        int naturalHeight = ops.NaturalHeight ? ops.NaturalHeight(picture) : 0;
        width = width > naturalWidth ? width : naturalWidth;
        height = height > naturalHeight ? height : naturalHeight;
    }
    FitPictureBitmap(&width, &height);

    // Drawn on white, in memory.
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HDC memory = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (!bitmap || !memory) {
        if (settings && settings->ops && settings->ops->Release)
            settings->ops->Release(settings);
        if (bitmap)
            DeleteObject(bitmap);
        if (memory)
            DeleteDC(memory);
        return 0;  // Nothing written: no position to patch.
    }
    HGDIOBJ previous = SelectObject(memory, bitmap);
    RECT area = {0, 0, width, height};
    FillRect(memory, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (ops.SetBounds)
        ops.SetBounds(picture, &area);
    if (settings && settings->ops) {
        if (settings->ops->SetFactors)
            settings->ops->SetFactors(settings, 1.0, 1.0);
        if (settings->ops->Release)
            settings->ops->Release(settings);
    }
    if (ops.Draw)
        ops.Draw(picture, memory);
    SelectObject(memory, previous);
    DeleteDC(memory);
    BitmapHolder held = {bitmap};

    // The bitmap information block.
    BITMAP shape = {};
    GetObjectA(bitmap, sizeof shape, &shape);
    int depth = RoundedDepth(shape.bmBitsPixel * shape.bmPlanes);
    uint32_t colours = depth < 24 ? (1u << depth) : 0u;
    uint32_t rowSize = ((static_cast<uint32_t>(depth) * static_cast<uint32_t>(shape.bmWidth) + 31) / 32) * 4;
    uint32_t imageSize = rowSize * static_cast<uint32_t>(shape.bmHeight);
    std::vector<unsigned char> info(sizeof(BITMAPINFOHEADER) + 4 * colours, 0);
    BITMAPINFOHEADER* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = shape.bmWidth;
    header->biHeight = shape.bmHeight;
    header->biPlanes = shape.bmPlanes;
    header->biBitCount = static_cast<WORD>(depth);
    header->biCompression = BI_RGB;
    header->biSizeImage = imageSize;
    header->biClrUsed = colours;

    // The group's header and the placeholder of the byte count.
    m_out.Printf("{\\pict\\wmetafile8\\picw%ld\\pich%ld\\picwgoal%ld\\pichgoal%ld \r\n",
                 static_cast<long>(element.Width() / 10), static_cast<long>(element.Height() / 10),
                 static_cast<long>(LengthToTwips(element.Width())), static_cast<long>(LengthToTwips(element.Height())));
    int64_t p1 = m_out.Position();
    m_out.Write("\\bin0000000000 ", 15);
    int64_t p2 = m_out.Position();

    // The metafile's header and its first five records.
    std::vector<unsigned char> records;
    Put16(records, 1);                                                                // memory metafile
    Put16(records, 9);                                                                // header size in words
    Put16(records, 0x0300);                                                           // version
    Put32(records, 0);                                                                // total size in words, patched
    Put16(records, 0);                                                                // objects
    Put32(records, 0);                                                                // largest record, patched
    Put16(records, 0);                                                                // parameters
    Put32(records, 5), Put16(records, 0x020B), Put16(records, 0), Put16(records, 0);  // window origin 0, 0
    Put32(records, 5), Put16(records, 0x020C), Put16(records, static_cast<uint32_t>(height)),
        Put16(records, static_cast<uint32_t>(width));                       // window extent: height, width
    Put32(records, 5), Put16(records, 0x0209), Put32(records, 0x00000000);  // text colour black
    Put32(records, 5), Put16(records, 0x0201), Put32(records, 0x00FFFFFF);  // background white
    Put32(records, 4), Put16(records, 0x0107), Put16(records, 3);           // stretch mode: colour on colour
    m_out.Write(records.data(), records.size());

    // The stretched bitmap record: its fixed part, then the block and the rows.
    int64_t p3 = m_out.Position();
    std::vector<unsigned char> stretch;
    Put32(stretch, 0);  // size in words, patched
    Put16(stretch, 0x0F43);
    Put32(stretch, 0x00CC0020);  // source copy
    Put16(stretch, 0);           // RGB colours
    for (int value : {height, width, 0, 0, height, width, 0, 0})
        Put16(stretch, static_cast<uint32_t>(value));
    m_out.Write(stretch.data(), stretch.size());
    std::vector<unsigned char> rows;
    try {
        rows.resize(imageSize);
    } catch (...) {
        rows.clear();
    }
    if (!rows.empty() || imageSize == 0) {
        HDC reader = GetDC(nullptr);
        int read = GetDIBits(reader, bitmap, 0, static_cast<UINT>(shape.bmHeight), rows.data(),
                             reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
        ReleaseDC(nullptr, reader);
        if (read > 0) {
            // The reader may have changed the block; the sizes stay those computed above.
            header->biSizeImage = imageSize;
            header->biClrUsed = colours;
            m_out.Write(info.data(), info.size());
            m_out.Write(rows.data(), rows.size());
        }
    }
    DeleteObject(bitmap);
    held.bitmap = nullptr;
    int64_t p4 = m_out.Position();
    std::vector<unsigned char> end;
    Put32(end, 3);
    Put16(end, 0);
    m_out.Write(end.data(), end.size());
    int64_t p5 = m_out.Position();

    // The four patches, then back to the end.
    char digits[16];
    snprintf(digits, sizeof digits, "%010ld", static_cast<long>(p5 - p2));
    unsigned char word[4];
    uint32_t largest = static_cast<uint32_t>((p4 - p3 + 1) / 2);
    m_out.SeekTo(p1 + 4);
    m_out.Write(digits, 10);
    Put32(word, static_cast<uint32_t>((p5 - p2 + 1) / 2));
    m_out.SeekTo(p2 + 6);
    m_out.Write(word, 4);
    Put32(word, largest);
    m_out.SeekTo(p2 + 12);
    m_out.Write(word, 4);
    m_out.SeekTo(p3);
    m_out.Write(word, 4);
    m_out.SeekTo(p5);
    return m_out.Write("}", 1) ? 1 : 0;
}

#else

// Without device contexts there is nothing to draw into: picture elements write nothing.
int CRtfDocument::WritePicture(CRtfElement&) {
    return 0;
}

#endif
