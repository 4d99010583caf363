/*
 * Keeps two process-wide modules, the resource module and the program's own, and loads each
 * numbered text from the first of them that has it. TexteRessource is the lookup every loader
 * builds on. The formatted loaders fetch the raw text through it and pass it to FormatMessageA;
 * the buffer that function allocates is copied out and freed with LocalFree. Off Windows,
 * LoadStringBounded reads an XTextStore map instead of a string table.
 */
#include "ResourceTexts.h"

#include <string.h>

#include "TextStore.h"

namespace {
XModule gResourceModule = nullptr;
XModule gApplicationModule = nullptr;
}  // namespace

void SetResourceModule(XModule module) {
    gResourceModule = module;
}

XModule GetResourceModule() {
    return gResourceModule;
}

void SetApplicationModule(XModule module) {
    gApplicationModule = module;
}

XModule GetApplicationModule() {
#ifdef _WIN32
    // When no module is set on Windows, the executable's own handle is used, so there is always a
    // fallback there.
    if (gApplicationModule == nullptr)
        return GetModuleHandleA(nullptr);
#endif
    return gApplicationModule;
}

bool UsesResourceLibrary() {
    return gResourceModule != nullptr && gResourceModule != GetApplicationModule();
}

int TexteRessource(unsigned int number, CXString& out) {
    // The resource module is tried first, and the program's own module second only when it
    // differs, so the same module is never searched twice.
    if (gResourceModule && out.LoadText(gResourceModule, number))
        return 1;
    XModule own = GetApplicationModule();
    if (own && own != gResourceModule && out.LoadText(own, number))
        return 1;
    out.Empty();
    return 0;
}

#ifdef _WIN32

int LoadStringBounded(XModule module, unsigned int number, char* buffer, int size) {
    if (size <= 0)
        return 0;
    // The buffer is emptied first, so a missing text leaves an empty string.
    buffer[0] = '\0';
    int loaded = LoadStringA(module, number, buffer, size);
    return loaded > 0 ? loaded : 0;
}

int LoadFormattedTextV(unsigned int number, CXString& out, va_list* args) {
    CXString source;
    if (!TexteRessource(number, source)) {
        out.Empty();
        return 0;
    }
    char* expanded = nullptr;
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, source.Text(), 0, 0,
                                  reinterpret_cast<char*>(&expanded), 0, args);
    if (length == 0 || expanded == nullptr) {
        out.Empty();
        return 0;
    }
    out.Assign(expanded);
    LocalFree(expanded);
    return static_cast<int>(length);
}

// The args pointer is handed to FormatMessageA as an argument array rather than a va_list, so
// insert %1 reads args[0].
int LoadFormattedTextArray(unsigned int number, CXString& out, const DWORD_PTR* args) {
    CXString source;
    if (!TexteRessource(number, source)) {
        out.Empty();
        return 0;
    }
    char* expanded = nullptr;
    DWORD length = FormatMessageA(
        FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_ARGUMENT_ARRAY, source.Text(), 0,
        0, reinterpret_cast<char*>(&expanded), 0, reinterpret_cast<va_list*>(const_cast<DWORD_PTR*>(args)));
    if (length == 0 || expanded == nullptr) {
        out.Empty();
        return 0;
    }
    out.Assign(expanded);
    LocalFree(expanded);
    return static_cast<int>(length);
}

int LoadFormattedText(unsigned int number, CXString& out, ...) {
    va_list args;
    va_start(args, out);
    int length = LoadFormattedTextV(number, out, &args);
    va_end(args);
    return length;
}

#else

int LoadStringBounded(XModule module, unsigned int number, char* buffer, int size) {
    if (size <= 0)
        return 0;
    buffer[0] = '\0';
    if (module == nullptr)
        return 0;
    auto found = module->texts.find(number);
    if (found == module->texts.end())
        return 0;
    size_t length = found->second.size();
    if (length > static_cast<size_t>(size - 1))
        length = static_cast<size_t>(size - 1);
    memcpy(buffer, found->second.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

#endif
