// The RTF library's speed and memory, each figure beside its reference measured in the same run:
// - writing 100 pages of 10 x 10 text elements, flow and frames mode, Open to Close, against writing as many bytes
//   from memory to a file in the same folder (goal: at most 3 times); the same at 1000 pages, to show that the time
//   per page does not grow with the document;
// - importing a 10 MB fragment as one element, Open to Close, against "unrtf --text" on the same file, timed by
//   scripts/bench just before (goal: at least 10 times faster), and the import's peak memory against the fragment's
//   size (goal: at most 3 times), measured in a child process of its own;
// - the files written compared with those the writer wrote before it was made faster.
// Built for Windows (the library loaded by name, as a host does) and natively (the portable core linked in).
//   RtfBench [--runs N] [--fragment FILE] [--unrtf-ms MS] [--only writing|import]   the figures
//   RtfBench --make-fragment FILE                          writes the fragment that the figures use
//   RtfBench --import-peak FRAGMENT RESULT                 (child) imports it and writes its peak memory
//   RtfBench --fingerprints [FOLDER]                       the compared documents' sizes and fingerprints
#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "BenchDocuments.h"
#include "RtfInterface.h"
#ifndef _WIN32
#include "Exports.h"
#endif

namespace {

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The best of several runs: what the work costs when nothing else on the machine gets in its way (the figure and
// its reference are taken the same way, one run of each in turn).
double Best(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

#ifdef _WIN32
const char* const kBuild =
    sizeof(void*) == 8 ? "x86_64 build under Wine, ZR80RTF.dll" : "i686 build under Wine, ZR80RTF.dll";
#else
const char* const kBuild = "native build of the portable core (-O2, no sanitizers)";
#endif

RtfQueryProxyFn gQuery = nullptr;

bool FindEngine() {
#ifdef _WIN32
    HMODULE library = LoadLibraryA(QUARVEL_PROGRAM_DIR "\\ZR80RTF.dll");
    gQuery = library
                 ? reinterpret_cast<RtfQueryProxyFn>(reinterpret_cast<void*>(GetProcAddress(library, "pQueryProxy")))
                 : nullptr;
#else
    gQuery = pQueryProxy;
#endif
    return gQuery != nullptr;
}

std::string TempFolder() {
#ifdef _WIN32
    char folder[MAX_PATH + 1] = "";
    GetTempPathA(sizeof folder, folder);
    return folder;
#else
    const char* folder = getenv("TMPDIR");
    std::string path = folder && folder[0] ? folder : "/tmp";
    return path.back() == '/' ? path : path + "/";
#endif
}

// Writes bytes to a new file in 64 KB pieces, as the engine's buffer does; false when it cannot.
bool WriteBytes(const std::string& path, const char* bytes, size_t count) {
    const size_t kPiece = 64 * 1024;
#ifdef _WIN32
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool whole = true;
    for (size_t done = 0; done < count && whole;) {
        DWORD piece = static_cast<DWORD>(std::min(kPiece, count - done)), written = 0;
        whole = WriteFile(file, bytes + done, piece, &written, nullptr) && written == piece;
        done += piece;
    }
    return CloseHandle(file) && whole;
#else
    int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0)
        return false;
    bool whole = true;
    for (size_t done = 0; done < count && whole;) {
        size_t piece = std::min(kPiece, count - done);
        whole = write(file, bytes + done, piece) == static_cast<ssize_t>(piece);
        done += piece;
    }
    return close(file) == 0 && whole;
#endif
}

bool ReadBytes(const std::string& path, std::string* bytes) {
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return false;
    fseek(file, 0, SEEK_END);
    long size = ftell(file);
    fseek(file, 0, SEEK_SET);
    bytes->resize(size > 0 ? static_cast<size_t>(size) : 0);
    bool whole = bytes->empty() || fread(&(*bytes)[0], 1, bytes->size(), file) == bytes->size();
    fclose(file);
    return whole;
}

void RemoveFile(const std::string& path) {
    remove(path.c_str());
}

// The process's memory in use now and at its peak (resident pages; under Wine, those of the Wine process).
struct Memory {
    double current = 0, peak = 0;
};

Memory ReadMemory() {
    Memory memory;
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
        memory.current = static_cast<double>(counters.WorkingSetSize);
        memory.peak = static_cast<double>(counters.PeakWorkingSetSize);
    }
#else
    FILE* status = fopen("/proc/self/status", "r");
    char line[256];
    while (status && fgets(line, sizeof line, status)) {
        if (strncmp(line, "VmRSS:", 6) == 0)
            memory.current = atof(line + 6) * 1024;
        else if (strncmp(line, "VmHWM:", 6) == 0)
            memory.peak = atof(line + 6) * 1024;
    }
    if (status)
        fclose(status);
#endif
    return memory;
}

// Starts the peak over from the memory in use now (Linux keeps it per process; under Wine the Windows program is
// that process, reached through drive Z:). False where it cannot.
bool ResetPeak() {
#ifdef _WIN32
    const char* path = "Z:\\proc\\self\\clear_refs";
#else
    const char* path = "/proc/self/clear_refs";
#endif
    FILE* file = fopen(path, "w");
    if (!file)
        return false;
    bool reset = fputs("5", file) >= 0;
    return fclose(file) == 0 && reset;
}

std::string SelfPath(const char* argv0) {
#ifdef _WIN32
    (void)argv0;
    char path[MAX_PATH + 1] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    return path;
#else
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : argv0;
#endif
}

// Runs this program again with arguments; true when it ended with 0.
bool RunChild(const std::string& self, const std::string& arguments) {
    std::string line = "\"" + self + "\" " + arguments;
#ifdef _WIN32
    std::vector<char> text(line.begin(), line.end());
    text.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, text.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code == 0;
#else
    return system(line.c_str()) == 0;
#endif
}

// One document written Open to Close: milliseconds, of which those of Close when asked for, and the file's bytes
// when asked for.
double TimeDocument(const std::string& path,
                    bool frames,
                    const GridPages& grid,
                    std::string* written,
                    double* closing = nullptr) {
    RtfDocument* engine = gQuery(0);
    RTF_OPEN_OPTIONS options = {12, 1, frames ? 1 : 0};
    double start = NowMs();
    engine->ops->Open(engine, path.c_str(), &options);
    grid.AddTo(engine);
    double added = NowMs();
    engine->ops->Close(engine);
    double elapsed = NowMs() - start;
    if (closing)
        *closing = start + elapsed - added;
    engine->ops->Destroy(engine);
    if (written)
        ReadBytes(path, written);
    return elapsed;
}

// The fragment imported as one element of a document written at path, Open to Close.
void ImportFragment(RtfDocument* engine, const std::string& path, const std::string& fragment) {
    RTF_OPEN_OPTIONS options = {12, 1, 1};
    RTF_ELEMENT_DESC element = RtfNewElement(RTF_KIND_FRAGMENT);
    element.right = element.bottom = 1000;
    element.data = fragment.data();
    element.dataSize = static_cast<int32_t>(fragment.size());
    engine->ops->Open(engine, path.c_str(), &options);
    engine->ops->AddElement(engine, &element);
    engine->ops->Close(engine);
}

double TimeImport(const std::string& path, const std::string& fragment) {
    RtfDocument* engine = gQuery(0);
    double start = NowMs();
    ImportFragment(engine, path, fragment);
    double elapsed = NowMs() - start;
    engine->ops->Destroy(engine);
    return elapsed;
}

const char* Verdict(bool holds) {
    return holds ? "holds" : "MISSED";
}

void PrintRow(const char* what,
              const std::string& figure,
              const std::string& reference,
              const std::string& ratio,
              const char* goal,
              const char* verdict) {
    printf("  %-44s %-12s %-34s %-14s %-14s %s\n", what, figure.c_str(), reference.c_str(), ratio.c_str(), goal,
           verdict);
}

std::string Format(const char* format, double value) {
    char text[64];
    snprintf(text, sizeof text, format, value);
    return text;
}

std::string FormatCount(const char* format, double value, long long count) {
    char text[96];
    snprintf(text, sizeof text, format, count, value);
    return text;
}

struct WriteFigures {
    double engine = 0, closing = 0, plain = 0;
    long long bytes = 0;
    bool identical = true;
};

WriteFigures MeasureWriting(const std::string& folder,
                            bool frames,
                            int pages,
                            int runs,
                            const BenchReference* reference) {
    std::string path = folder + (frames ? "rtfbench-frames.rtf" : "rtfbench-flow.rtf");
    std::string plainPath = folder + "rtfbench-plain.bin";
    std::string written;
    const GridPages grid(pages);
    TimeDocument(path, frames, grid, &written);  // Once to warm the caches; its file is the one compared.
    WriteFigures figures;
    figures.bytes = static_cast<long long>(written.size());
    if (reference)
        figures.identical = written.size() == reference->size && Fingerprint(written) == reference->fingerprint;
    std::vector<double> engine, closing, plain;
    for (int i = 0; i < runs; ++i) {
        double close = 0;
        engine.push_back(TimeDocument(path, frames, grid, nullptr, &close));
        closing.push_back(close);
        double start = NowMs();
        WriteBytes(plainPath, written.data(), written.size());
        plain.push_back(NowMs() - start);
    }
    figures.engine = Best(engine);
    figures.closing = Best(closing);
    figures.plain = Best(plain);
    RemoveFile(path);
    RemoveFile(plainPath);
    return figures;
}

// The child's work: the fragment read from its file, then imported and written; its peak memory over what the
// process held before the import (the fragment itself included there: it is the host's).
int ImportPeak(const char* fragmentPath, const char* resultPath) {
    std::string fragment;
    if (!FindEngine() || !ReadBytes(fragmentPath, &fragment))
        return 1;
    bool reset = ResetPeak();
    Memory before = ReadMemory();
    std::string output = TempFolder() + "rtfbench-peak.rtf";
    RtfDocument* engine = gQuery(0);
    ImportFragment(engine, output, fragment);
    Memory after = ReadMemory();
    engine->ops->Destroy(engine);
    RemoveFile(output);
    FILE* result = fopen(resultPath, "w");
    if (!result)
        return 1;
    // The import's own peak; the process's; whether the peak could start over just before the import.
    fprintf(result, "%.0f %.0f %d\n", after.peak - before.current, after.peak, reset ? 1 : 0);
    fclose(result);
    return 0;
}

// The size and fingerprint of each compared document as this build writes it, in the form of the references; each
// document kept in a folder when one is given.
int PrintFingerprints(const char* keep) {
    if (!FindEngine())
        return 1;
    std::string path = TempFolder() + "rtfbench-fingerprint.rtf";
    int number = 0;
    std::string fragment = MakeFragment(kFragmentSize);
    struct {
        const BenchReference* reference;
        bool frames;
        int pages;
    } documents[] = {{&kGridFlow100, false, 100},
                     {&kGridFrames100, true, 100},
                     {&kVariedFlow, false, 0},
                     {&kVariedFrames, true, 0},
                     {&kFragmentDocument, true, -1}};
    for (const auto& document : documents) {
        std::string written;
        if (document.pages < 0) {
            TimeImport(path, fragment);
            ReadBytes(path, &written);
        } else if (document.pages > 0) {
            TimeDocument(path, document.frames, GridPages(document.pages), &written);
        } else {
            RtfDocument* engine = gQuery(0);
            RTF_OPEN_OPTIONS options = {12, 1, document.frames ? 1 : 0};
            engine->ops->Open(engine, path.c_str(), &options);
            AddVariedPages(engine);
            engine->ops->Close(engine);
            engine->ops->Destroy(engine);
            ReadBytes(path, &written);
        }
        printf("%s: %llu bytes, fingerprint 0x%016llxull\n", document.reference->name,
               static_cast<unsigned long long>(written.size()), static_cast<unsigned long long>(Fingerprint(written)));
        if (keep)
            WriteBytes(std::string(keep) + "/document-" + std::to_string(++number) + ".rtf", written.data(),
                       written.size());
    }
    printf("%s: %llu bytes, fingerprint 0x%016llxull\n", kFragmentSource.name,
           static_cast<unsigned long long>(fragment.size()), static_cast<unsigned long long>(Fingerprint(fragment)));
    RemoveFile(path);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    const char* fragmentPath = nullptr;
    double unrtfMs = -1;
    const char* only = "";
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--make-fragment") == 0 && i + 1 < argc) {
            std::string fragment = MakeFragment(kFragmentSize);
            if (!WriteBytes(argv[i + 1], fragment.data(), fragment.size())) {
                fprintf(stderr, "RtfBench: cannot write %s\n", argv[i + 1]);
                return 1;
            }
            return 0;
        }
        if (strcmp(argv[i], "--import-peak") == 0 && i + 2 < argc)
            return ImportPeak(argv[i + 1], argv[i + 2]);
        if (strcmp(argv[i], "--fingerprints") == 0)
            return PrintFingerprints(i + 1 < argc ? argv[i + 1] : nullptr);
        if (strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, atoi(argv[++i]));
        else if (strcmp(argv[i], "--fragment") == 0 && i + 1 < argc)
            fragmentPath = argv[++i];
        else if (strcmp(argv[i], "--unrtf-ms") == 0 && i + 1 < argc)
            unrtfMs = atof(argv[++i]);
        else if (strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];  // "writing" or "import", for a profiler
    }
    if (!FindEngine()) {
        fprintf(stderr, "RtfBench: the RTF library was not found\n");
        return 1;
    }
    const std::string folder = TempFolder();
    printf("RTF library, %s: best of %d runs\n", kBuild, runs);
    PrintRow("what", "figure", "reference (same run)", "ratio", "goal", "");

    bool allIdentical = true;
    WriteFigures hundred[2];
    for (int frames = 0; frames < 2 && strcmp(only, "import") != 0; ++frames) {
        WriteFigures figures = MeasureWriting(folder, frames != 0, 100, runs, frames ? &kGridFrames100 : &kGridFlow100);
        hundred[frames] = figures;
        allIdentical = allIdentical && figures.identical;
        double ratio = figures.engine / std::max(figures.plain, 1e-3);
        PrintRow(frames ? "100 pages x 100 elements, frames mode" : "100 pages x 100 elements, flow mode",
                 Format("%.2f ms", figures.engine),
                 FormatCount("plain write of %lld B: %.2f ms", figures.plain, figures.bytes), Format("%.1f", ratio),
                 "at most 3", Verdict(ratio <= 3));
        printf(
            "    (adding the elements, each page sorted as it ends: %.2f ms; Close, the last page sorted and the "
            "file written: %.2f ms)\n",
            figures.engine - figures.closing, figures.closing);
    }
    for (int frames = 0; frames < 2 && !only[0]; ++frames) {
        WriteFigures figures = MeasureWriting(folder, frames != 0, 1000, std::max(3, runs), nullptr);
        double ratio = figures.engine / std::max(figures.plain, 1e-3);
        double growth = (figures.engine / 1000) / std::max(hundred[frames].engine / 100, 1e-6);
        PrintRow(frames ? "1000 pages (10x), frames mode" : "1000 pages (10x), flow mode",
                 Format("%.2f ms", figures.engine),
                 FormatCount("plain write of %lld B: %.2f ms", figures.plain, figures.bytes), Format("%.1f", ratio),
                 "linear", "");
        PrintRow("  time per page against 100 pages", Format("%.2f", growth), "", "", "at most 1.5",
                 Verdict(growth <= 1.5));
    }

    if (strcmp(only, "writing") == 0)
        return allIdentical ? 0 : 1;
    std::string fragment;
    if (fragmentPath ? !ReadBytes(fragmentPath, &fragment) : (fragment = MakeFragment(kFragmentSize), false)) {
        fprintf(stderr, "RtfBench: cannot read %s\n", fragmentPath);
        return 1;
    }
    if (fragment.size() != kFragmentSource.size || Fingerprint(fragment) != kFragmentSource.fingerprint)
        printf("  (the fragment is not the benchmark's own: the comparison with earlier output does not apply)\n");
    std::string importPath = folder + "rtfbench-import.rtf";
    std::string written;
    TimeImport(importPath, fragment);
    ReadBytes(importPath, &written);
    bool importIdentical =
        written.size() == kFragmentDocument.size && Fingerprint(written) == kFragmentDocument.fingerprint;
    allIdentical = allIdentical && importIdentical;
    std::vector<double> imports;
    for (int i = 0; i < std::max(3, runs / 2); ++i)
        imports.push_back(TimeImport(importPath, fragment));
    RemoveFile(importPath);
    double import = Best(imports);
    double megabytes = fragment.size() / (1024.0 * 1024.0);
    char what[96];
    snprintf(what, sizeof what, "importing a %.1f MB fragment, one element", megabytes);
    if (unrtfMs > 0) {
        double faster = unrtfMs / std::max(import, 1e-3);
        PrintRow(what, Format("%.1f ms", import), Format("unrtf --text: %.1f ms", unrtfMs),
                 Format("%.1f x faster", faster), "at least 10 x", Verdict(faster >= 10));
    } else {
        PrintRow(what, Format("%.1f ms", import), "unrtf --text: not measured", "", "at least 10 x", "");
    }

    // The peak memory, in a process of its own: the fragment is given to it as a file.
    std::string fragmentFile = fragmentPath ? fragmentPath : folder + "rtfbench-fragment.rtf";
    std::string resultFile = folder + "rtfbench-peak.txt";
    if (!fragmentPath)
        WriteBytes(fragmentFile, fragment.data(), fragment.size());
    double importPeak = -1, processPeak = -1;
    int reset = 0;
    if (RunChild(SelfPath(argv[0]), "--import-peak \"" + fragmentFile + "\" \"" + resultFile + "\"")) {
        FILE* result = fopen(resultFile.c_str(), "r");
        if (!result || fscanf(result, "%lf %lf %d", &importPeak, &processPeak, &reset) != 3)
            importPeak = -1;
        if (result)
            fclose(result);
    }
    RemoveFile(resultFile);
    if (!fragmentPath)
        RemoveFile(fragmentFile);
    if (importPeak >= 0) {
        double ratio = importPeak / fragment.size();
        PrintRow("peak memory of that import", Format("%.1f MB", importPeak / (1024.0 * 1024.0)),
                 Format("the fragment: %.1f MB", megabytes), Format("%.2f", ratio), "at most 3", Verdict(ratio <= 3));
        printf("    (over what the process held with the fragment loaded; the whole process peaked at %.1f MB%s)\n",
               processPeak / (1024.0 * 1024.0), reset ? "" : "; its earlier peak could not be set aside");
    } else {
        PrintRow("peak memory of that import", "not measured", "", "", "at most 3", "MISSED");
    }
    printf("  files written as before the change (grid 100 pages flow %s, frames %s; fragment %s): %s\n",
           hundred[0].identical ? "same" : "DIFFERENT", hundred[1].identical ? "same" : "DIFFERENT",
           importIdentical ? "same" : "DIFFERENT", allIdentical ? "yes" : "NO");
    return allIdentical ? 0 : 1;
}
