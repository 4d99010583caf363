/*
 * Loads the library from the program folder and resolves its two exports by name, so Loaded() is
 * false if the load or either lookup fails. RichEditText reads a whole RTF file into memory and
 * streams it into a RichEdit window through EM_STREAMIN and ReadSource. It then returns the text
 * the window holds.
 */
#include "RtfHost.h"

#include <richedit.h>

#include <fstream>
#include <sstream>

RtfHost::RtfHost() {
    m_module = LoadLibraryA(QUARVEL_PROGRAM_DIR "\\ZR80RTF.dll");
    if (!m_module)
        return;
    m_query = reinterpret_cast<RtfQueryProxyFn>(reinterpret_cast<void*>(GetProcAddress(m_module, "pQueryProxy")));
    m_command = reinterpret_cast<RtfCommandeComposanteFn>(
        reinterpret_cast<void*>(GetProcAddress(m_module, "CommandeComposante")));
}

RtfHost::~RtfHost() {
    if (m_module)
        FreeLibrary(m_module);
}

namespace {

struct Source {
    std::string bytes;
    size_t position = 0;
};

DWORD CALLBACK ReadSource(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
    Source* source = reinterpret_cast<Source*>(cookie);
    // Copies what is left, but no more than wanted. At the end it gives 0 bytes, which ends the
    // stream, and returning 0 reports no error.
    size_t count = source->bytes.size() - source->position;
    if (count > static_cast<size_t>(wanted))
        count = static_cast<size_t>(wanted);
    memcpy(buffer, source->bytes.data() + source->position, count);
    source->position += count;
    *given = static_cast<LONG>(count);
    return 0;
}

}  // namespace

std::string RichEditText(const std::string& path, HWND* keep) {
    // Static, so riched20.dll is loaded once per process, before the first window; its window
    // class exists only once the library is loaded.
    static HMODULE library = LoadLibraryA("riched20.dll");
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    Source source;
    source.bytes = content.str();
    HWND edit = CreateWindowExA(0, RICHEDIT_CLASSA, "", WS_OVERLAPPEDWINDOW | ES_MULTILINE | WS_VISIBLE, 10, 10, 700,
                                500, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!library || !edit)
        return "<unreadable>";
    EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&source), 0, ReadSource};
    LRESULT read = SendMessageA(edit, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    std::string text = "<unreadable>";
    (void)read;  // The count of characters: 0 for a document without text.
    // The text is read only when the stream reported no error; otherwise "<unreadable>" stays.
    if (stream.dwError == 0) {
        int length = GetWindowTextLengthA(edit);
        // One byte extra for the terminating zero, then cut back to the length.
        text.assign(static_cast<size_t>(length) + 1, '\0');
        GetWindowTextA(edit, &text[0], length + 1);
        text.resize(static_cast<size_t>(length));
    }
    // With keep, the caller gets the window and must destroy it.
    if (keep)
        *keep = edit;
    else
        DestroyWindow(edit);
    return text;
}
