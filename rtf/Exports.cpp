// The library's two exports and the table of operations of its document engine.
#include "Exports.h"

#include <new>

#include "RtfDocument.h"

namespace {

// Value of the component command 0; kept for the caller, the engine does not read it.
int32_t gnComponentValue = 0;

// The cast is unchecked, so self must be a pointer that pQueryProxy returned.
CRtfDocument* Self(RtfDocument* self) {
    return static_cast<CRtfDocument*>(self);
}

// The element must not be null, since it becomes a reference.
CRtfElement& Element(void* element) {
    return *static_cast<CRtfElement*>(element);
}

// Runs an operation for a foreign host. Nothing thrown inside may cross into the host's code, which is not ours and
// may not even know exceptions: the host gets the operation's failure answer instead.
template <typename Result, typename Operation>
Result Guarded(Result failure, Operation operation) noexcept {
    try {
        return operation();
    } catch (...) {
        // Catches everything, std::bad_alloc included. An Open that throws therefore answers 0 to
        // the host, just like an ordinary failure.
        return failure;
    }
}

// For operations without an answer, anything thrown is dropped, and the host learns nothing of it.
template <typename Operation>
void Guarded(Operation operation) noexcept {
    try {
        operation();
    } catch (...) {
    }
}

// Fills the first two slots of the table, both answering 1.
int32_t RTF_CALL ProxyKind(RtfDocument*) {
    return 1;
}
// Answers a fixed 5 for any document.
int32_t RTF_CALL ProtocolVersion(RtfDocument*) {
    return 5;
}
// Fills three slots that have nothing to do.
void RTF_CALL Nothing(RtfDocument*) {}
// Deletes the document and answers 0 even if its destructor threw. After this call self no longer
// points to a document.
int32_t RTF_CALL Destroy(RtfDocument* self) {
    Guarded([&] { delete Self(self); });
    return 0;
}
int32_t RTF_CALL Open(RtfDocument* self, const char* path, const RTF_OPEN_OPTIONS* options) {
    // A thrown exception also yields 0 here, so it reaches the output cleanup below as well.
    int32_t opened = Guarded<int32_t>(0, [&] { return Self(self)->Open(path, options); });
    if (!opened)
        Self(self)->Output().Close();  // Whatever was started is not kept open.
    return opened;
}
int32_t RTF_CALL AddElement(RtfDocument* self, const RTF_ELEMENT_DESC* element) {
    return Guarded<int32_t>(0, [&] { return Self(self)->AddElement(element); });
}
int32_t RTF_CALL Close(RtfDocument* self) {
    int32_t closed = Guarded<int32_t>(0, [&] { return Self(self)->Close(); });
    if (!closed)
        Self(self)->Output().Close();  // A document that could not be written whole is closed all the same.
    return closed;
}
int32_t RTF_CALL NewPage(RtfDocument* self) {
    return Guarded<int32_t>(0, [&] { return Self(self)->NewPage(); });
}
int32_t RTF_CALL SetPageSetup(RtfDocument* self, const RTF_PAGE_SETUP* setup) {
    return Guarded<int32_t>(0, [&] { return Self(self)->SetPageSetup(setup); });
}
void RTF_CALL ResetDocument(RtfDocument* self) {
    Guarded([&] { Self(self)->ResetDocument(); });
}
// Its failure answer is -1 rather than the 0 used by the other operations.
int32_t RTF_CALL AddStyle(RtfDocument* self, const RTF_STYLE_DESC* style) {
    return Guarded<int32_t>(-1, [&] { return Self(self)->AddStyle(style); });
}
// The seven unit conversions call the document directly, without Guarded.
int32_t RTF_CALL PixelsToTwips(RtfDocument* self, int32_t value) {
    return Self(self)->PixelsToTwips(value);
}
int32_t RTF_CALL LengthToTwips(RtfDocument* self, int32_t value) {
    return Self(self)->LengthToTwips(value);
}
int32_t RTF_CALL PixelsToPoints(RtfDocument* self, int32_t value) {
    return Self(self)->PixelsToPoints(value);
}
int32_t RTF_CALL LengthToPoints(RtfDocument* self, int32_t value) {
    return Self(self)->LengthToPoints(value);
}
int32_t RTF_CALL PixelsToHalfPoints(RtfDocument* self, int32_t value) {
    return Self(self)->PixelsToHalfPoints(value);
}
int32_t RTF_CALL LengthToHalfPoints(RtfDocument* self, int32_t value) {
    return Self(self)->LengthToHalfPoints(value);
}
int32_t RTF_CALL LengthToPixels(RtfDocument* self, int32_t value) {
    return Self(self)->LengthToPixels(value);
}
int32_t RTF_CALL WriteFontTable(RtfDocument* self) {
    return Guarded<int32_t>(0, [&] { return Self(self)->WriteFontTable(); });
}
int32_t RTF_CALL WriteColourTable(RtfDocument* self) {
    return Guarded<int32_t>(0, [&] { return Self(self)->WriteColourTable(); });
}
void RTF_CALL WriteDocumentFormat(RtfDocument* self) {
    Guarded([&] { Self(self)->WriteDocumentFormat(); });
}
int32_t RTF_CALL WriteText(RtfDocument* self, void* element) {
    return Guarded<int32_t>(0, [&] { return Self(self)->WriteText(Element(element)); });
}
int32_t RTF_CALL WritePicture(RtfDocument* self, void* element) {
    return Guarded<int32_t>(0, [&] { return Self(self)->WritePicture(Element(element)); });
}
int32_t RTF_CALL WriteData(RtfDocument* self, void* element) {
    return Guarded<int32_t>(0, [&] { return Self(self)->WriteData(Element(element)); });
}
// Line and box elements are dropped when added: no border cell is ever written.
int32_t RTF_CALL BorderCell(RtfDocument*, void*, const char*, int32_t) {
    return 0;
}
// Turns the bool into the 1 or 0 the host expects.
int32_t RTF_CALL HasTabAlignment(RtfDocument* self, void* element) {
    return Self(self)->HasTabAlignment(Element(element)) ? 1 : 0;
}
int32_t RTF_CALL WriteContent(RtfDocument* self, void* element) {
    return Guarded<int32_t>(0, [&] { return Self(self)->WriteContent(Element(element)); });
}
int32_t RTF_CALL WriteLine(RtfDocument* self) {
    return Guarded<int32_t>(0, [&] { return Self(self)->WriteLine(); });
}
void RTF_CALL WriteBody(RtfDocument* self) {
    Guarded([&] { Self(self)->WriteBody(); });
}
void RTF_CALL SortPage(RtfDocument* self) {
    Guarded([&] { Self(self)->SortPage(); });
}
// Only resets the document's content; Destroy is the entry that deletes it.
void RTF_CALL DestroyObject(RtfDocument* self) {
    Guarded([&] { Self(self)->ResetDocument(); });
}

// Aggregate initialization fills RtfDocumentOps by position, so the order of these 34 entries must
// follow the order of its fields.
const RtfDocumentOps kTable = {
    ProxyKind,
    ProxyKind,
    ProtocolVersion,
    Nothing,
    Nothing,
    Nothing,
    Destroy,
    Open,
    AddElement,
    Close,
    NewPage,
    SetPageSetup,
    ResetDocument,
    AddStyle,
    PixelsToTwips,
    LengthToTwips,
    PixelsToPoints,
    LengthToPoints,
    PixelsToHalfPoints,
    LengthToHalfPoints,
    LengthToPixels,
    WriteFontTable,
    WriteColourTable,
    WriteDocumentFormat,
    WriteText,
    WritePicture,
    WriteData,
    BorderCell,
    HasTabAlignment,
    WriteContent,
    WriteLine,
    WriteBody,
    SortPage,
    DestroyObject,
};

}  // namespace

// Every document shares this one static table, which lives as long as the library.
const RtfDocumentOps* RtfDocumentTable() {
    return &kTable;
}

RtfDocument* RTF_CALL pQueryProxy(int32_t identifier) {
    if (identifier != 0)
        return nullptr;
    // Identifier 0 only. The nothrow new gives nullptr when memory runs out, and Guarded turns a
    // throwing constructor into nullptr too.
    return Guarded<RtfDocument*>(nullptr, [] { return new (std::nothrow) CRtfDocument; });
}

int32_t RTF_CALL CommandeComposante(int32_t command, int32_t value) {
    // Any other command comes back unchanged and stores nothing: (3, 7) answers 3. Command 0
    // stores its value and returns it: (0, 7) answers 7.
    if (command != 0)
        return command;
    gnComponentValue = value;
    return gnComponentValue;
}

#ifdef _WIN32
// The library does no work of its own on attach or detach.
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
#endif
