// ZRIMG.DLL: the image service's picture object, on the system's own imaging library (GDI+). Cursors, animated
// or not, go through the window system's cursor loader, which reads them frame by frame.
#include <windows.h>

#include <objidl.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gdiplus.h>

#include "ContexteXQ.h"
#include "CurseurAnime.h"
#include "IServiceImage.h"
#include "ImageResource.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// Module handle recorded by DllMain at process attach; ListeFormats loads its "all formats" label
// from this module's string resources.
HINSTANCE gModule;

// The raw formats the imaging library reports, as the system defines them.
const GUID kFormatBmp = {0xb96b3cab, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID kFormatJpeg = {0xb96b3cae, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID kFormatPng = {0xb96b3caf, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID kFormatGif = {0xb96b3cb0, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID kFormatIcon = {0xb96b3cb5, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

// One row per format the object can describe. Rows are addressed by index, so FormatOf's signature
// table, m_format and kCursorFormat all depend on the order of kFormats.
struct Format {
    const GUID* raw;         // null for the formats read as cursors
    const char* name;        // first field of the description
    const char* title;       // in the format list
    const char* patterns;    // ";"-separated
    const char* encoder;     // MIME type of the encoder, null when none is used
    const char* extensions;  // written with Enregistre, "|"-separated
};

// Order matters: rows 0 to 4 are the ones LoadPicture matches by raw format, and the last row,
// with no raw format, is the one cursors get.
const Format kFormats[] = {
    {&kFormatBmp, "BMP", "Bitmap", "*.bmp", "image/bmp", "|.bmp|"},
    {&kFormatGif, "GIF", "Compuserve", "*.gif", "image/gif", "|.gif|"},
    {&kFormatJpeg, "JPEG", "JPEG", "*.jpg;*.jpeg", "image/jpeg", "|.jpg|.jpeg|"},
    {&kFormatPng, "PNG", "Portable Network Graphics", "*.png", "image/png", "|.png|"},
    {&kFormatIcon, "ICO", "Icône Windows", "*.ico", nullptr, ""},
    {nullptr, "CUR", "Curseur Windows", "*.cur;*.ani", nullptr, ""},
};
// Index of the CUR row; LoadPicture's raw-format search stops before it because that row's raw
// pointer is null.
const int kCursorFormat = 5;

// The library is started once, on the first picture, and left running: it may not be stopped from DllMain.
bool StartImaging() {
    // 0 means not tried yet, 1 started, -1 failed. A failed start is remembered and never retried,
    // and the token is dropped because the library is never shut down.
    static int state = 0;
    if (state == 0) {
        ULONG_PTR token = 0;
        GdiplusStartupInput input;
        state = GdiplusStartup(&token, &input, nullptr) == Ok ? 1 : -1;
    }
    return state == 1;
}

// The whole file, refused above 256 MB.
bool ReadWhole(const char* path, std::string* bytes) {
    // Write sharing is allowed so that a file another program still holds open for writing can be
    // read.
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    // Empty files are refused as well as those above 256 MB (256 << 20 bytes), which also keeps
    // the size within the DWORD passed to ReadFile.
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart <= (256 << 20);
    if (ok) {
        bytes->resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        // A short read counts as failure, so on success bytes holds the whole file.
        ok = ReadFile(file, &(*bytes)[0], static_cast<DWORD>(bytes->size()), &read, nullptr) && read == bytes->size();
    }
    CloseHandle(file);
    return ok;
}

bool EndsWith(const std::string& text, const char* suffix) {
    size_t n = strlen(suffix);
    // The comparison ignores case, so "X.CUR" matches ".cur".
    return text.size() >= n && lstrcmpiA(text.c_str() + text.size() - n, suffix) == 0;
}

std::wstring Wide(const char* text) {
    // Converts through the ANSI code page; the first call only asks for the length, terminator
    // included.
    int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(length > 0 ? length : 1, L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], length);
    // Cuts the string at its terminator so it holds the text only; a failed conversion gives an
    // empty string.
    wide.resize(wcslen(wide.c_str()));
    return wide;
}

// Copies text into out (size bytes at most, ended by a zero): its length, or 0 with an empty text when it does not
// fit.
int CopyOut(const std::string& text, char* out, int size) {
    if (!out || size <= 0)
        return 0;
    // Example: "abc" needs 4 bytes. Size 4 copies it and returns 3, while size 3 leaves an empty
    // text and returns 0. An empty text also returns 0, so 0 alone does not tell a failure.
    if (text.size() + 1 > static_cast<size_t>(size)) {
        out[0] = '\0';
        return 0;
    }
    memcpy(out, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}

// Finds the encoder whose MIME type equals mime, ignoring case. The codec records and their
// strings share one buffer whose byte size the library reports first.
bool EncoderFor(const char* mime, CLSID* clsid) {
    UINT count = 0, bytes = 0;
    if (GdipGetImageEncodersSize(&count, &bytes) != Ok || !count || !bytes)
        return false;
    std::vector<BYTE> buffer(bytes);
    ImageCodecInfo* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
    if (GdipGetImageEncoders(count, bytes, codecs) != Ok)
        return false;
    std::wstring wanted = Wide(mime);
    for (UINT i = 0; i < count; ++i) {
        if (codecs[i].MimeType && lstrcmpiW(codecs[i].MimeType, wanted.c_str()) == 0) {
            *clsid = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

bool IsFolder(const char* path) {
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const char* path) {
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Falls back to the path as given when it cannot be resolved or would not fit MAX_PATH; it is used
// only to compare two paths.
std::string FullPath(const std::string& path) {
    char full[MAX_PATH];
    DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    return length && length < MAX_PATH ? std::string(full) : path;
}

// Holds either a library image (m_image with the stream it was read from) or a cursor handle
// (m_cursor), plus size, frame and format data. Vide clears all of it, while AsBitmap and
// ReplaceImage turn a cursor or a cut into a plain one-frame image.
class ImageZR final : public IImageZR {
  public:
    ~ImageZR() { Vide(); }

    // References start at 1, so a new object needs one Libere.
    int AjouteReference() override { return ++m_references; }
    // The object deletes itself when the count reaches zero; nothing may touch it after a 0
    // return.
    int Libere() override {
        int left = --m_references;
        if (left <= 0) {
            delete this;
            return 0;
        }
        return left;
    }

    int Charge(const char* path) override {
        // The old content goes first, so any failure below leaves an empty picture (no frames,
        // m_format -1).
        Vide();
        std::string bytes;
        if (!path || !*path || !StartImaging() || !ReadWhole(path, &bytes))
            return 0;
        // Defaults for a single-frame cursor; LitCurseurAnime replaces them only for an animated
        // cursor.
        int steps = 1, rate = 6;
        if (LitCurseurAnime(bytes, &steps, &rate) || EndsWith(path, ".cur"))
            return LoadCursorFile(path, steps, rate * 1000 / 60);
        // Everything else goes to the imaging library, with the format taken from the first bytes
        // when they are known.
        return LoadPicture(bytes, FormatOf(bytes));
    }

    // Releases the image, its stream and any cursor, and resets every field except the reference
    // count. It also runs from the destructor and at the start of Charge.
    void Vide() override {
        if (m_image)
            GdipDisposeImage(m_image);
        if (m_stream)
            m_stream->Release();
        if (m_cursor)
            DestroyCursor(m_cursor);
        m_image = nullptr;
        m_stream = nullptr;
        m_cursor = nullptr;
        m_width = m_height = 0;
        m_frames = 0;
        m_frame = 0;
        m_delays.clear();
        m_format = -1;
        m_bits = 0;
    }

    int Largeur() override { return m_width; }
    int Hauteur() override { return m_height; }

    // Tab-separated name, title, bit depth and frame count, e.g. "PNG\tPortable Network
    // Graphics\t32 bits\t1 images"; an empty picture gives an empty text.
    int Description(char* out, int size) override {
        if (m_format < 0)
            return CopyOut("", out, size);
        char text[160];
        wsprintfA(text, "%s\t%s\t%d bits\t%d images", kFormats[m_format].name, kFormats[m_format].title, m_bits,
                  m_frames);
        return CopyOut(text, out, size);
    }

    int NombreImages() override { return m_frames; }

    // Moves to the next frame, wrapping to 0 after the last, and returns that frame's delay; a
    // still picture stays on frame 0. For a cursor, m_frame is the step that DrawIconEx draws.
    int Avance() override {
        if (m_frames <= 1)
            return Delai();
        m_frame = (m_frame + 1) % m_frames;
        if (m_image) {
            GUID dimension = FrameDimension();
            // The library's active frame must follow m_frame, since drawing uses whichever frame
            // is active.
            GdipImageSelectActiveFrame(m_image, &dimension, m_frame);
        }
        return Delai();
    }

    int Delai() override {
        if (m_frames == 0)
            return 0;
        int delay = m_frame < static_cast<int>(m_delays.size()) ? m_delays[m_frame] : 0;
        // A zero or missing delay becomes 100 ms, and positive delays are raised to at least 20
        // ms: 0 gives 100, 5 gives 20, 70 stays 70.
        return delay > 0 ? std::max(delay, 20) : 100;
    }

    int Dessine(HDC dc, const RECT* area, int drawMode, int fitMode) override {
        if (!dc || !area || m_frames == 0)
            return 0;
        int areaWidth = area->right - area->left, areaHeight = area->bottom - area->top;
        int width = m_width, height = m_height, x = area->left, y = area->top;
        // Only IMG_AJUSTE fits and centres. Any other mode, or an empty area, draws at natural
        // size from the area's top-left corner.
        if (fitMode == IMG_AJUSTE && areaWidth > 0 && areaHeight > 0) {
            if (width > areaWidth || height > areaHeight) {
                // Reduced by the smaller ratio, at least one pixel each way.
                if (static_cast<long long>(width) * areaHeight > static_cast<long long>(height) * areaWidth) {
                    height = std::max(1, static_cast<int>(static_cast<long long>(height) * areaWidth / width));
                    width = areaWidth;
                } else {
                    width = std::max(1, static_cast<int>(static_cast<long long>(width) * areaHeight / height));
                    height = areaHeight;
                }
            }
            // A picture smaller than the area is centred, not enlarged; in the example above, the
            // 300-high result is moved down by 50.
            x += (areaWidth - width) / 2;
            y += (areaHeight - height) / 2;
        }
        if (m_cursor && !m_image)
            return DrawIconEx(dc, x, y, m_cursor, width, height, m_frame, nullptr, DI_NORMAL) ? 1 : 0;
        GpGraphics* graphics = nullptr;
        if (GdipCreateFromHDC(dc, &graphics) != Ok)
            return 0;
        // High-quality bicubic filtering with a half-pixel offset, for scaled drawing.
        GdipSetInterpolationMode(graphics, InterpolationModeHighQualityBicubic);
        GdipSetPixelOffsetMode(graphics, PixelOffsetModeHalf);
        GpImageAttributes* attributes = nullptr;
        // With IMG_DESSIN_MAGENTA, opaque magenta (0xFFFF00FF as both low and high key) becomes
        // transparent. If the attributes cannot be made, the picture is drawn without the key.
        if (drawMode == IMG_DESSIN_MAGENTA && GdipCreateImageAttributes(&attributes) == Ok)
            GdipSetImageAttributesColorKeys(attributes, ColorAdjustTypeDefault, TRUE, 0xFFFF00FF, 0xFFFF00FF);
        // The source is the whole picture and the destination is the computed rectangle, so the
        // library does the scaling.
        GpStatus status = GdipDrawImageRectRectI(graphics, m_image, x, y, width, height, 0, 0, m_width, m_height,
                                                 UnitPixel, attributes, nullptr, nullptr);
        if (attributes)
            GdipDisposeImageAttributes(attributes);
        GdipDeleteGraphics(graphics);
        return status == Ok ? 1 : 0;
    }

    // An empty picture counts as one state: callers divide its width by this.
    int NombreEtats() override {
        if (m_width <= 0 || m_height <= 0)
            return 1;
        // Width divided by height, held between 1 and 5: 160x32 gives 5, 100x32 gives 3, and a
        // picture taller than wide gives 1.
        return std::min(5, std::max(1, m_width / m_height));
    }

    // Keeps the left fifths/5 of the width at full height, as a new 32-bit ARGB bitmap that
    // replaces the current one. Width 160 with fifths 2 keeps 64 columns, and the width never
    // drops below 1.
    int Decoupe(int fifths) override {
        if (m_frames == 0 || fifths < 1 || fifths > 5 || !AsBitmap())
            return 0;
        // Keeps everything, though a cursor has already become a bitmap through AsBitmap by this
        // point.
        if (fifths == 5)
            return 1;
        int width = std::max(1, m_width * fifths / 5);
        GpBitmap* part = nullptr;
        if (GdipCloneBitmapAreaI(0, 0, width, m_height, PixelFormat32bppARGB, static_cast<GpBitmap*>(m_image), &part) !=
            Ok)
            return 0;
        // ReplaceImage resets the frame data, so a cut animation keeps only one frame.
        ReplaceImage(part);
        return 1;
    }

    int Enregistre(const char* path) override {
        if (!path || !*path || m_frames == 0 || !AsBitmap())
            return 0;
        // The extension runs from the last dot. If a separator follows that dot, the dot belonged
        // to a folder name and the path is refused.
        std::string extension = strrchr(path, '.') ? strrchr(path, '.') : "";
        if (extension.find_first_of("\\/|") != std::string::npos)
            return 0;
        const Format* format = nullptr;
        // Only rows with an encoder are candidates, so ICO and CUR are never written. Matching
        // ignores case because ContainsExtension lowercases the wanted text.
        for (const Format& candidate : kFormats) {
            if (candidate.encoder && !extension.empty() && ContainsExtension(candidate.extensions, extension))
                format = &candidate;
        }
        CLSID encoder;
        if (!format || !EncoderFor(format->encoder, &encoder))
            return 0;
        std::wstring wide = Wide(path);
        GpImage* written = m_image;
        GpBitmap* indexed = nullptr;
        // The GIF encoder takes a paletted picture.
        if (strcmp(format->name, "GIF") == 0 && GdipCloneBitmapAreaI(0, 0, m_width, m_height, PixelFormat8bppIndexed,
                                                                     static_cast<GpBitmap*>(m_image), &indexed) == Ok)
            written = indexed;
        GpStatus status = GdipSaveImageToFile(written, wide.c_str(), &encoder, nullptr);
        if (indexed)
            GdipDisposeImage(indexed);
        // What cannot be read back is no picture: it is not left behind.
        if (status != Ok || !Readable(wide.c_str())) {
            DeleteFileW(wide.c_str());
            return 0;
        }
        return 1;
    }

    int CopieDansDossier(const char* source, const char* folder, const char* name, int flags, char* out, int size)
        override {
        // The output starts empty, so every failing return leaves an empty path.
        CopyOut("", out, size);
        if (!source || !folder || !IsFile(source) || !IsFolder(folder))
            return 0;
        // The base name comes from name when one is given, else from source, without folder or
        // extension: "D:\x\chat.old.png" gives "chat.old".
        std::string named = name && *name ? name : source;
        size_t slash = named.find_last_of("\\/:");
        std::string base = slash == std::string::npos ? named : named.substr(slash + 1);
        size_t dot = base.rfind('.');
        if (dot != std::string::npos)
            base.resize(dot);
        std::string sourceName = source;
        size_t sourceDot = sourceName.rfind('.');
        size_t sourceSlash = sourceName.find_last_of("\\/:");
        // The extension always comes from source, and only when its last dot follows its last
        // separator.
        std::string extension =
            sourceDot != std::string::npos && (sourceSlash == std::string::npos || sourceDot > sourceSlash)
                ? sourceName.substr(sourceDot)
                : "";
        if (base.empty())
            return 0;
        std::string prefix = folder;
        if (prefix.back() != '\\' && prefix.back() != '/')
            prefix += '\\';
        std::string target = prefix + base + extension;
        // Copying a file onto itself is skipped, and its path is returned as success.
        if (lstrcmpiA(FullPath(target).c_str(), FullPath(source).c_str()) == 0)
            return CopyOut(target, out, size);
        if (!(flags & IMG_COPIE_ECRASE)) {
            // Without IMG_COPIE_ECRASE, an existing file or folder is avoided by numbering:
            // "chat.png" becomes "chat_1.png", then "chat_2.png", and the call gives up after
            // 9999.
            for (int n = 1; IsFile(target.c_str()) || IsFolder(target.c_str()); ++n) {
                if (n > 9999)
                    return 0;
                target = prefix + base + "_" + std::to_string(n) + extension;
            }
        }
        // CopyFileA is told it may overwrite, which only matters with IMG_COPIE_ECRASE, since
        // otherwise the name was just found free.
        if (target.size() >= MAX_PATH || !CopyFileA(source, target.c_str(), FALSE))
            return 0;
        // Clears a read-only attribute carried over from the source, so the copy can later be
        // changed or replaced.
        SetFileAttributesA(target.c_str(), GetFileAttributesA(target.c_str()) & ~FILE_ATTRIBUTE_READONLY);
        return CopyOut(target, out, size);
    }

    // Builds an open-dialog filter of "label|patterns|" pairs. All patterns come first under the
    // resource label, then one pair per format, and an extra "|" ends the text.
    int ListeFormats(char* out, int size) override {
        char all[64] = "";
        LoadStringA(gModule, IDS_IMG_TOUTES, all, sizeof all);
        std::string patterns, entries;
        for (const Format& format : kFormats) {
            patterns += (patterns.empty() ? "" : ";") + std::string(format.patterns);
            entries += std::string(format.title) + " (" + format.patterns + ")|" + format.patterns + "|";
        }
        return CopyOut(std::string(all) + " (" + patterns + ")|" + patterns + "|" + entries + "|", out, size);
    }

    // Renders the picture, fitted and centred over a background colour, into a new 32-bit DIB of
    // at most 4096 pixels each way, and hands the HBITMAP to the caller. An empty picture gives
    // only the background.
    HBITMAP Vignette(int width, int height, COLORREF background) override {
        if (width <= 0 || height <= 0 || width > 4096 || height > 4096)
            return nullptr;
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A negative height makes the rows run top to bottom.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bitmap)
            return nullptr;
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        RECT area = {0, 0, width, height};
        HBRUSH brush = CreateSolidBrush(background);
        FillRect(dc, &area, brush);
        DeleteObject(brush);
        Dessine(dc, &area, IMG_DESSIN_NORMAL, IMG_AJUSTE);
        SelectObject(dc, old);
        DeleteDC(dc);
        return bitmap;
    }

  private:
    // Wraps the extension in bars and lowercases it, so ".JPG" becomes "|.jpg|" and matches in
    // "|.jpg|.jpeg|", while ".jp" cannot match part of an entry.
    static bool ContainsExtension(const char* list, const std::string& extension) {
        std::string wanted = "|" + extension + "|";
        std::string haystack = list;
        CharLowerA(&wanted[0]);
        return haystack.find(wanted) != std::string::npos;
    }

    // Used after saving: the written file must load and report a non-zero width.
    static bool Readable(const wchar_t* path) {
        GpImage* image = nullptr;
        if (GdipLoadImageFromFile(path, &image) != Ok)
            return false;
        UINT width = 0;
        bool ok = GdipGetImageWidth(image, &width) == Ok && width > 0;
        GdipDisposeImage(image);
        return ok;
    }

    // Returns the first frame dimension the image reports; the frame-count and frame-select calls
    // both use it.
    GUID FrameDimension() {
        GUID dimension = {};
        UINT count = 0;
        if (m_image && GdipImageGetFrameDimensionsCount(m_image, &count) == Ok && count > 0) {
            std::vector<GUID> list(count);
            if (GdipImageGetFrameDimensionsList(m_image, list.data(), count) == Ok)
                dimension = list[0];
        }
        return dimension;
    }

    // The format by the file's signature; -1 when the imaging library is to tell.
    static int FormatOf(const std::string& bytes) {
        static const struct {
            const char* signature;
            size_t length;
            int format;
        } kSignatures[] = {{"BM", 2, 0}, {"GIF8", 4, 1}, {"\xFF\xD8\xFF", 3, 2}, {"\x89PNG", 4, 3}, {"\0\0\1\0", 4, 4}};
        for (const auto& known : kSignatures) {
            if (bytes.size() >= known.length && memcmp(bytes.data(), known.signature, known.length) == 0)
                return known.format;
        }
        return -1;
    }

    int LoadPicture(const std::string& bytes, int format) {
        // The bytes are copied into movable global memory for the stream to sit on; passing TRUE
        // makes the stream free that memory when it is released.
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        if (!memory)
            return 0;
        memcpy(GlobalLock(memory), bytes.data(), bytes.size());
        GlobalUnlock(memory);
        IStream* stream = nullptr;
        if (CreateStreamOnHGlobal(memory, TRUE, &stream) != S_OK) {
            GlobalFree(memory);
            return 0;
        }
        GpImage* image = nullptr;
        UINT width = 0, height = 0;
        GUID raw = {};
        ImageType type = ImageTypeUnknown;
        // Only raster pictures are kept. Other image types, zero sizes and sides above 65535 are
        // refused, and the image and stream are released.
        if (GdipLoadImageFromStream(stream, &image) != Ok || GdipGetImageType(image, &type) != Ok ||
            type != ImageTypeBitmap || GdipGetImageWidth(image, &width) != Ok ||
            GdipGetImageHeight(image, &height) != Ok || !width || !height || width > 65535 || height > 65535 ||
            GdipGetImageRawFormat(image, &raw) != Ok) {
            if (image)
                GdipDisposeImage(image);
            stream->Release();
            return 0;
        }
        m_image = image;
        // The stream stays open as long as the image, which reads from it.
        m_stream = stream;
        m_width = static_cast<int>(width);
        m_height = static_cast<int>(height);
        m_format = format;
        // When the signature did not decide, the raw format picks among rows 0 to 4.
        for (int i = 0; i < kCursorFormat && m_format < 0; ++i) {
            if (IsEqualGUID(*kFormats[i].raw, raw))
                m_format = i;
        }
        if (m_format < 0)
            m_format = 0;  // another bitmap format the library reads is described as a bitmap
        PixelFormat pixels = 0;
        GdipGetImagePixelFormat(image, &pixels);
        // Bits per pixel, read from the second byte of the library's pixel format value.
        m_bits = static_cast<int>((pixels >> 8) & 0xFF);
        GUID dimension = FrameDimension();
        UINT frames = 1;
        // Frames are counted along the first dimension; a failed or zero count means one frame.
        if (GdipImageGetFrameCount(image, &dimension, &frames) != Ok || frames == 0)
            frames = 1;
        m_frames = static_cast<int>(frames);
        ReadDelays();
        return 1;
    }

    // The frame delays of an animation, in 1/100 s per frame.
    void ReadDelays() {
        // One delay per frame, zero by default. Still pictures and images without the property
        // keep zeros, which Delai turns into 100 ms.
        m_delays.assign(m_frames, 0);
        UINT size = 0;
        const PROPID kFrameDelay = 0x5100;
        if (m_frames <= 1 || GdipGetPropertyItemSize(m_image, kFrameDelay, &size) != Ok || size < sizeof(PropertyItem))
            return;
        std::vector<BYTE> buffer(size);
        PropertyItem* item = reinterpret_cast<PropertyItem*>(buffer.data());
        if (GdipGetPropertyItem(m_image, kFrameDelay, size, item) != Ok || !item->value)
            return;
        // Each delay takes 4 bytes. Entries past the frame count are ignored, and frames without
        // an entry stay at 0.
        size_t count = std::min<size_t>(item->length / 4, m_frames);
        const LONG* delays = static_cast<const LONG*>(item->value);
        for (size_t i = 0; i < count; ++i)
            m_delays[i] = static_cast<int>(std::min<LONG>(std::max<LONG>(delays[i], 0), 100000) * 10);
    }

    int LoadCursorFile(const char* path, int steps, int delay) {
        // The loader reads the file at its natural size; for an animated cursor the handle holds
        // every step.
        HCURSOR cursor = static_cast<HCURSOR>(LoadImageA(nullptr, path, IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE));
        ICONINFO info = {};
        if (!cursor)
            return 0;
        if (!GetIconInfo(cursor, &info)) {
            DestroyCursor(cursor);
            return 0;
        }
        BITMAP mask = {};
        GetObject(info.hbmMask, sizeof mask, &mask);
        m_width = mask.bmWidth;
        // Without a colour bitmap, the mask holds two images stacked, so the height is half the
        // mask's.
        m_height = info.hbmColor ? mask.bmHeight : mask.bmHeight / 2;
        if (info.hbmColor) {
            BITMAP colour = {};
            GetObject(info.hbmColor, sizeof colour, &colour);
            m_bits = colour.bmBitsPixel;
            // Both bitmaps returned by GetIconInfo belong to the caller and are deleted once
            // measured.
            DeleteObject(info.hbmColor);
        } else {
            m_bits = 1;
        }
        DeleteObject(info.hbmMask);
        if (m_width <= 0 || m_height <= 0) {
            DestroyCursor(cursor);
            m_width = m_height = 0;
            return 0;
        }
        m_cursor = cursor;
        m_format = kCursorFormat;
        // The frame count is the step count read from the header; only animations get a delay per
        // step.
        m_frames = steps;
        m_delays.assign(steps, steps > 1 ? delay : 0);
        return 1;
    }

    // Cursors are drawn by the window system; to be cut or written, the current frame becomes a picture.
    bool AsBitmap() {
        if (m_image)
            return true;
        if (!m_cursor)
            return false;
        GpBitmap* bitmap = nullptr;
        // The cursor's current step is drawn on white into a new 32-bit ARGB bitmap of the
        // cursor's size, through a device context borrowed from the bitmap's graphics. The DC is
        // released before the graphics is deleted.
        if (GdipCreateBitmapFromScan0(m_width, m_height, 0, PixelFormat32bppARGB, nullptr, &bitmap) != Ok)
            return false;
        GpGraphics* graphics = nullptr;
        HDC dc = nullptr;
        bool drawn = false;
        if (GdipGetImageGraphicsContext(bitmap, &graphics) == Ok) {
            GdipGraphicsClear(graphics, 0xFFFFFFFF);
            if (GdipGetDC(graphics, &dc) == Ok) {
                drawn = DrawIconEx(dc, 0, 0, m_cursor, m_width, m_height, m_frame, nullptr, DI_NORMAL);
                GdipReleaseDC(graphics, dc);
            }
            GdipDeleteGraphics(graphics);
        }
        if (!drawn) {
            GdipDisposeImage(bitmap);
            return false;
        }
        // On success the cursor is destroyed and the bitmap becomes the picture, with one frame.
        ReplaceImage(bitmap);
        return true;
    }

    // A picture made here takes the place of the one loaded; its format stays for the description.
    void ReplaceImage(GpBitmap* bitmap) {
        // m_format and m_bits are left as they were, so the description keeps the loaded format.
        if (m_image)
            GdipDisposeImage(m_image);
        if (m_stream)
            m_stream->Release();
        if (m_cursor)
            DestroyCursor(m_cursor);
        m_cursor = nullptr;
        m_stream = nullptr;
        m_image = bitmap;
        UINT width = 0, height = 0;
        GdipGetImageWidth(m_image, &width);
        GdipGetImageHeight(m_image, &height);
        m_width = static_cast<int>(width);
        m_height = static_cast<int>(height);
        m_frames = 1;
        m_frame = 0;
        m_delays.assign(1, 0);
    }

    int m_references = 1;
    GpImage* m_image = nullptr;
    IStream* m_stream = nullptr;  // the bytes the picture is read from, kept while it lives
    HCURSOR m_cursor = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_frames = 0;
    // Index of the current frame or cursor step, from 0 to m_frames - 1.
    int m_frame = 0;
    std::vector<int> m_delays;  // milliseconds
    // Row in kFormats, or -1 when the object is empty.
    int m_format = -1;
    int m_bits = 0;
};

}  // namespace

// Makes an object of the image service by its name, with one reference; null for a name it does not know.
extern "C" void* __stdcall pCreeObjetImage(const char* name) {
    // Names are compared ignoring case.
    if (name && lstrcmpiA(name, IMG_OBJET_IMAGE) == 0)
        return static_cast<IImageZR*>(new ImageZR);
    if (name && lstrcmpiA(name, IMG_OBJET_XQ) == 0)
        return CreeContexteXQ();
    if (name && lstrcmpiA(name, IMG_OBJET_ZRL) == 0)
        return CreeFichierZRL();
    return nullptr;
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    // Only records the module handle; the imaging library starts on first use, not here.
    if (reason == DLL_PROCESS_ATTACH)
        gModule = module;
    return TRUE;
}
