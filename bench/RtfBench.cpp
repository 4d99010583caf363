// The RTF library's speed: writing 100 pages of 100 text elements in flow mode and in frames mode, against a plain
// write of the same number of bytes; importing a 10 MB fragment, against copying the same bytes in memory.
//   RtfBench
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "RtfInterface.h"

namespace {

double Now() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

RtfQueryProxyFn gQuery = nullptr;

// Writes the document; its size in bytes.
long long WriteDocument(const char* path, bool frames) {
    RtfDocument* engine = gQuery(0);
    RTF_OPEN_OPTIONS options = {12, 1, frames ? 1 : 0};
    engine->ops->Open(engine, path, &options);
    RTF_STYLE_DESC style = RtfNewStyle();
    style.faceName = "Arial";
    style.sizeGiven = 1;
    style.size = 10;
    RTF_ELEMENT_DESC element = RtfNewElement(0);
    element.style = &style;
    char text[64];
    for (int page = 0; page < 100; ++page) {
        for (int i = 0; i < 100; ++i) {
            // Ten columns of ten rows, added in an order the flow mode has to sort.
            int row = (i * 7) % 10, column = i % 10;
            element.left = 10000 + column * 18000;
            element.top = 10000 + row * 25000;
            element.right = element.left + 17000;
            element.bottom = element.top + 5000;
            snprintf(text, sizeof text, "Page %d, element %d", page + 1, i + 1);
            element.text = text;
            engine->ops->AddElement(engine, &element);
        }
        if (page < 99)
            engine->ops->NewPage(engine);
    }
    engine->ops->Close(engine);
    engine->ops->Destroy(engine);
    WIN32_FILE_ATTRIBUTE_DATA data;
    GetFileAttributesExA(path, GetFileExInfoStandard, &data);
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

double PlainWrite(const char* path, long long bytes) {
    std::vector<char> block(64 * 1024, 'x');
    double start = Now();
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    for (long long left = bytes; left > 0;) {
        DWORD chunk = static_cast<DWORD>(left < static_cast<long long>(block.size()) ? left : block.size()), done = 0;
        WriteFile(file, block.data(), chunk, &done, nullptr);
        left -= chunk;
    }
    CloseHandle(file);
    return Now() - start;
}

}  // namespace

int main() {
    HMODULE library = LoadLibraryA(QUARVEL_PROGRAM_DIR "\\ZR80RTF.dll");
    gQuery = library
                 ? reinterpret_cast<RtfQueryProxyFn>(reinterpret_cast<void*>(GetProcAddress(library, "pQueryProxy")))
                 : nullptr;
    if (!gQuery) {
        fprintf(stderr, "RtfBench: ZR80RTF.dll not found\n");
        return 1;
    }
    printf("%s build of ZR80RTF.dll\n", sizeof(void*) == 8 ? "x86_64" : "i686");
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    std::string flow = std::string(folder) + "rtfbench-flow.rtf", frames = std::string(folder) + "rtfbench-frames.rtf",
                plain = std::string(folder) + "rtfbench-plain.bin";

    for (bool framesMode : {false, true}) {
        const std::string& path = framesMode ? frames : flow;
        WriteDocument(path.c_str(), framesMode);  // Once to warm the caches.
        double start = Now();
        long long bytes = WriteDocument(path.c_str(), framesMode);
        double engine = Now() - start;
        double reference = PlainWrite(plain.c_str(), bytes);
        printf(
            "100 pages x 100 elements, %s mode: %lld bytes in %.1f ms; plain write of as many bytes %.1f ms; "
            "ratio %.1f\n",
            framesMode ? "frames" : "flow", bytes, engine, reference, engine / (reference > 0 ? reference : 1));
    }

    // A 10 MB fragment: tables, then runs of text with formatting.
    std::string fragment =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red255\\green0\\blue0;}";
    while (fragment.size() < 10 * 1024 * 1024)
        fragment += "\\f1\\cf1 Du texte {\\b en gras} et \\'e9t\\'e9 \\f0\\cf0 normal.\\par\r\n";
    fragment += "}";
    RtfDocument* engine = gQuery(0);
    RTF_OPEN_OPTIONS options = {12, 1, 1};
    engine->ops->Open(engine, flow.c_str(), &options);
    RTF_ELEMENT_DESC element = RtfNewElement(RTF_KIND_FRAGMENT);
    element.right = element.bottom = 1000;
    element.data = fragment.data();
    element.dataSize = static_cast<int32_t>(fragment.size());
    double start = Now();
    engine->ops->AddElement(engine, &element);
    double import = Now() - start;
    engine->ops->Close(engine);
    engine->ops->Destroy(engine);
    start = Now();
    std::vector<char> copy(fragment.size());
    memcpy(copy.data(), fragment.data(), fragment.size());
    volatile char sink = copy[copy.size() / 2];
    (void)sink;
    double copied = Now() - start;
    printf("importing a %.1f MB fragment: %.1f ms; copying it in memory %.2f ms; ratio %.0f\n",
           fragment.size() / (1024.0 * 1024.0), import, copied, import / (copied > 0.001 ? copied : 0.001));
    DeleteFileA(flow.c_str());
    DeleteFileA(frames.c_str());
    DeleteFileA(plain.c_str());
    return 0;
}
