// The binary interface of ZR80RTF.dll as a host sees it: the records it passes by address, the table of operations
// of the document engine, and the picture object it may hand over. On 32-bit Windows the records have the layout
// pinned below; every table of operations that crosses the module boundary uses RTF_CALL (__stdcall), with the
// object as explicit first argument.
#pragma once

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32) && defined(__i386__)
#define RTF_CALL __stdcall
#else
#define RTF_CALL
#endif

#ifdef _WIN32
#include <windows.h>
typedef HDC RtfDeviceContext;
typedef RECT RtfRect;
#else
typedef void* RtfDeviceContext;
struct RtfRect {
    int32_t left, top, right, bottom;
};
#endif

// A style (font face, size, effects, colour, alignment). Fields marked "equality" only tell two styles apart.
struct RTF_STYLE_DESC {
    int32_t reserved0;       // 0
    int32_t reserved4;       // 4
    const char* faceName;    // 8, may be null
    const char* secondName;  // 12, may be null; equality
    int32_t sizeGiven;       // 16
    int32_t unused20;        // 20
    double size;             // 24, points
    int32_t slant;           // 32: 2 italic
    int32_t attribute36;     // 36, equality
    int32_t weight;          // 40: 2 bold
    int32_t colour;          // 44: 0x00BBGGRR, -1 none
    int32_t attribute48;     // 48, equality
    int32_t unused52;        // 52
    double attribute56;      // 56, equality
    int32_t attribute64;     // 64, equality
    int32_t unused68;        // 68
    double attribute72;      // 72, equality
    int32_t alignment;       // 80: 1 left, 2 centred, 3 right, 4 justified
    int32_t attribute84;     // 84, equality
    int32_t effects;         // 88: 2 underline, 8 strike-out
    int32_t attribute92;     // 92, equality
    double attribute96;      // 96, equality
    int32_t attribute104;    // 104, equality
    int32_t attribute108;    // 108, equality
    int32_t attribute112;    // 112, equality
    int32_t attribute116;    // 116, equality (-1 in a new style)
    int32_t attribute120;    // 120, equality
    int32_t unused124;       // 124
    double attribute128;     // 128, equality; its upper half is the copied field at 132
    int32_t attribute136;    // 136, equality
    int32_t unused140;       // 140
    double attribute144;     // 144, equality; its upper half is the copied field at 148
    int32_t attribute152;    // 152, equality
};

enum { RTF_UNDERLINE = 2, RTF_STRIKE = 8 };
enum { RTF_ITALIC = 2, RTF_BOLD = 2 };
enum { RTF_ALIGN_LEFT = 1, RTF_ALIGN_CENTRE = 2, RTF_ALIGN_RIGHT = 3, RTF_ALIGN_JUSTIFY = 4 };

// The page set-up: eight pairs of a "given" flag and a value (lengths in thousandths of a millimetre).
struct RTF_PAGE_PAIR {
    int32_t given;
    int32_t value;
};
struct RTF_PAGE_SETUP {
    int32_t size;     // 0: 72
    int32_t version;  // 4: 2 (the paper size pair is read from version 2 on)
    RTF_PAGE_PAIR orientation;  // 8: 1 landscape
    RTF_PAGE_PAIR paperHeight;  // 16
    RTF_PAGE_PAIR paperWidth;   // 24
    RTF_PAGE_PAIR marginTop;    // 32
    RTF_PAGE_PAIR marginBottom; // 40
    RTF_PAGE_PAIR marginLeft;   // 48
    RTF_PAGE_PAIR marginRight;  // 56
    RTF_PAGE_PAIR paperSize;    // 64: a Windows paper size code
};

struct RTF_OPEN_OPTIONS {
    int32_t size;
    int32_t version;
    int32_t framesMode;  // 8: non-zero writes every element as a positioned frame
};

// Element kinds.
enum {
    RTF_KIND_TEXT_FIRST = 0,
    RTF_KIND_TEXT_LAST = 3,
    RTF_KIND_PICTURE = 20,
    RTF_KIND_LINE = 24,
    RTF_KIND_LINE2 = 25,
    RTF_KIND_BOX = 27,
    RTF_KIND_FRAGMENT = 29
};

// A byte buffer handed as the data of a fragment element when its flag says so: its start and its length.
struct RTF_MEMORY_BLOCK {
    const unsigned char* bytes;
    uint32_t length;
};

struct IRtfPicture;

// One element of a page: lengths in thousandths of a millimetre from the page's top-left corner.
struct RTF_ELEMENT_DESC {
    int32_t size;                // 0: 516
    int32_t version;             // 4: 5 or more carries the picture object
    int32_t kind;                // 8
    const char* text;            // 12, may be null
    int32_t left;                // 16
    int32_t top;                 // 20
    int32_t right;               // 24
    int32_t bottom;              // 28
    int32_t widthFloor;          // 32
    int32_t heightFloor;         // 36
    int32_t floor;               // 40
    unsigned char unused44[36];  // 44
    const RTF_STYLE_DESC* style; // 80, may be null
    unsigned char unused84[56];  // 84
    const char* secondText;      // 140, may be null
    int32_t lineWidth;           // 144
    unsigned char unused148[48]; // 148
    const void* data;            // 196: RTF_MEMORY_BLOCK* or raw bytes, may be null
    int32_t dataIsBlock;         // 200
    int32_t dataSize;            // 204: bytes of raw data
    unsigned char unused208[196];  // 208
    IRtfPicture* picture;        // 404
    unsigned char unused408[108];  // 408
};

// The picture object of a picture element, reference-counted in the COM manner. Slots not used are null-able.
struct IRtfRenderSettings;
struct IRtfPictureOps {
    void* slot0;
    uint32_t(RTF_CALL* AddRef)(IRtfPicture* self);   // 1
    uint32_t(RTF_CALL* Release)(IRtfPicture* self);  // 2
    void* slot3;
    void* slot4;
    void* slot5;
    void(RTF_CALL* SetBounds)(IRtfPicture* self, const RtfRect* bounds);  // 6
    void* slot7;
    int32_t(RTF_CALL* NaturalWidth)(IRtfPicture* self);   // 8, pixels
    int32_t(RTF_CALL* NaturalHeight)(IRtfPicture* self);  // 9, pixels
    void* slot10;
    void(RTF_CALL* Draw)(IRtfPicture* self, RtfDeviceContext dc);  // 11
    void* slot12;
    void* slot13;
    IRtfRenderSettings*(RTF_CALL* Settings)(IRtfPicture* self);  // 14
};
struct IRtfPicture {
    const IRtfPictureOps* ops;
};

struct IRtfRenderSettingsOps {
    void* slot0;
    void* slot1;
    uint32_t(RTF_CALL* Release)(IRtfRenderSettings* self);  // 2
    void* slot3;
    void* slot4;
    int16_t(RTF_CALL* SizingMode)(IRtfRenderSettings* self);  // 5: 1 never smaller than the natural size
    void* slots6to25[20];
    void(RTF_CALL* SetFactors)(IRtfRenderSettings* self, double horizontal, double vertical);  // 26
};
struct IRtfRenderSettings {
    const IRtfRenderSettingsOps* ops;
};

// The document engine as pQueryProxy hands it out: an object whose first field is its table of operations.
struct RtfDocument;
struct RtfDocumentOps {
    // The host's interface.
    int32_t(RTF_CALL* ProxyKind)(RtfDocument* self);                                                  // 0: 1
    int32_t(RTF_CALL* ProxyKind2)(RtfDocument* self);                                                 // 1: 1
    int32_t(RTF_CALL* ProtocolVersion)(RtfDocument* self);                                            // 2: 5
    void(RTF_CALL* Nothing3)(RtfDocument* self);                                                      // 3
    void(RTF_CALL* Nothing4)(RtfDocument* self);                                                      // 4
    void(RTF_CALL* Nothing5)(RtfDocument* self);                                                      // 5
    int32_t(RTF_CALL* Destroy)(RtfDocument* self);                                                    // 6
    int32_t(RTF_CALL* Open)(RtfDocument* self, const char* path, const RTF_OPEN_OPTIONS* options);    // 7
    int32_t(RTF_CALL* AddElement)(RtfDocument* self, const RTF_ELEMENT_DESC* element);                // 8
    int32_t(RTF_CALL* Close)(RtfDocument* self);                                                      // 9
    int32_t(RTF_CALL* NewPage)(RtfDocument* self);                                                    // 10
    int32_t(RTF_CALL* SetPageSetup)(RtfDocument* self, const RTF_PAGE_SETUP* setup);                  // 11
    // The engine's own operations.
    void(RTF_CALL* ResetDocument)(RtfDocument* self);                                                 // 12
    int32_t(RTF_CALL* AddStyle)(RtfDocument* self, const RTF_STYLE_DESC* style);                      // 13
    int32_t(RTF_CALL* PixelsToTwips)(RtfDocument* self, int32_t value);                               // 14
    int32_t(RTF_CALL* LengthToTwips)(RtfDocument* self, int32_t value);                               // 15
    int32_t(RTF_CALL* PixelsToPoints)(RtfDocument* self, int32_t value);                              // 16
    int32_t(RTF_CALL* LengthToPoints)(RtfDocument* self, int32_t value);                              // 17
    int32_t(RTF_CALL* PixelsToHalfPoints)(RtfDocument* self, int32_t value);                          // 18
    int32_t(RTF_CALL* LengthToHalfPoints)(RtfDocument* self, int32_t value);                          // 19
    int32_t(RTF_CALL* LengthToPixels)(RtfDocument* self, int32_t value);                              // 20
    int32_t(RTF_CALL* WriteFontTable)(RtfDocument* self);                                             // 21
    int32_t(RTF_CALL* WriteColourTable)(RtfDocument* self);                                           // 22
    void(RTF_CALL* WriteDocumentFormat)(RtfDocument* self);                                           // 23
    int32_t(RTF_CALL* WriteText)(RtfDocument* self, void* element);                                   // 24
    int32_t(RTF_CALL* WritePicture)(RtfDocument* self, void* element);                                // 25
    int32_t(RTF_CALL* WriteData)(RtfDocument* self, void* element);                                   // 26
    int32_t(RTF_CALL* BorderCell)(RtfDocument* self, void* element, const char* controls, int32_t w);  // 27
    int32_t(RTF_CALL* HasTabAlignment)(RtfDocument* self, void* element);                             // 28
    int32_t(RTF_CALL* WriteContent)(RtfDocument* self, void* element);                                // 29
    int32_t(RTF_CALL* WriteLine)(RtfDocument* self);                                                  // 30
    void(RTF_CALL* WriteBody)(RtfDocument* self);                                                     // 31
    void(RTF_CALL* SortPage)(RtfDocument* self);                                                      // 32
    void(RTF_CALL* DestroyObject)(RtfDocument* self);                                                 // 33
};
struct RtfDocument {
    const RtfDocumentOps* ops;
};

// A style description with the defaults of a new style: no face, no size, colour -1, field 116 -1, the rest 0.
inline RTF_STYLE_DESC RtfNewStyle() {
    RTF_STYLE_DESC style = {};
    style.colour = -1;
    style.attribute116 = -1;
    return style;
}

// An element record of this kind, its size and version set (version 5: it may carry a picture), the rest 0.
inline RTF_ELEMENT_DESC RtfNewElement(int32_t kind, int32_t version = 5) {
    RTF_ELEMENT_DESC element = {};
    element.size = 516;
    element.version = version;
    element.kind = kind;
    return element;
}

// The two exports, looked up by name.
typedef RtfDocument*(RTF_CALL* RtfQueryProxyFn)(int32_t identifier);
typedef int32_t(RTF_CALL* RtfCommandeComposanteFn)(int32_t command, int32_t value);

#if defined(_WIN32) && defined(__i386__)
// The layout a 32-bit host relies on.
static_assert(offsetof(RTF_STYLE_DESC, faceName) == 8, "face name");
static_assert(offsetof(RTF_STYLE_DESC, secondName) == 12, "second name");
static_assert(offsetof(RTF_STYLE_DESC, sizeGiven) == 16, "size given");
static_assert(offsetof(RTF_STYLE_DESC, size) == 24, "size");
static_assert(offsetof(RTF_STYLE_DESC, slant) == 32, "slant");
static_assert(offsetof(RTF_STYLE_DESC, weight) == 40, "weight");
static_assert(offsetof(RTF_STYLE_DESC, colour) == 44, "colour");
static_assert(offsetof(RTF_STYLE_DESC, attribute56) == 56, "56");
static_assert(offsetof(RTF_STYLE_DESC, attribute72) == 72, "72");
static_assert(offsetof(RTF_STYLE_DESC, alignment) == 80, "alignment");
static_assert(offsetof(RTF_STYLE_DESC, effects) == 88, "effects");
static_assert(offsetof(RTF_STYLE_DESC, attribute96) == 96, "96");
static_assert(offsetof(RTF_STYLE_DESC, attribute116) == 116, "116");
static_assert(offsetof(RTF_STYLE_DESC, attribute128) == 128, "128");
static_assert(offsetof(RTF_STYLE_DESC, attribute144) == 144, "144");
static_assert(offsetof(RTF_STYLE_DESC, attribute152) == 152, "152");
static_assert(sizeof(RTF_PAGE_SETUP) == 72, "page set-up");
static_assert(offsetof(RTF_PAGE_SETUP, paperSize) == 64, "paper size");
static_assert(offsetof(RTF_OPEN_OPTIONS, framesMode) == 8, "frames mode");
static_assert(sizeof(RTF_ELEMENT_DESC) == 516, "element record");
static_assert(offsetof(RTF_ELEMENT_DESC, text) == 12, "text");
static_assert(offsetof(RTF_ELEMENT_DESC, floor) == 40, "floor");
static_assert(offsetof(RTF_ELEMENT_DESC, style) == 80, "style");
static_assert(offsetof(RTF_ELEMENT_DESC, secondText) == 140, "second text");
static_assert(offsetof(RTF_ELEMENT_DESC, lineWidth) == 144, "line width");
static_assert(offsetof(RTF_ELEMENT_DESC, data) == 196, "data");
static_assert(offsetof(RTF_ELEMENT_DESC, dataIsBlock) == 200, "data flag");
static_assert(offsetof(RTF_ELEMENT_DESC, dataSize) == 204, "data size");
static_assert(offsetof(RTF_ELEMENT_DESC, picture) == 404, "picture");
static_assert(offsetof(RtfDocumentOps, SetPageSetup) == 11 * sizeof(void*), "slot 11");
static_assert(offsetof(RtfDocumentOps, DestroyObject) == 33 * sizeof(void*), "slot 33");
static_assert(offsetof(IRtfPictureOps, Settings) == 14 * sizeof(void*), "picture slot 14");
static_assert(offsetof(IRtfRenderSettingsOps, SetFactors) == 26 * sizeof(void*), "settings slot 26");
#endif
