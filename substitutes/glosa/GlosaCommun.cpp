/*
 * Finds the glossary file of a language pair next to the running program and reads it into a
 * CGlossaire, and carries a translation request over the clipboard. LitDemande takes the text and
 * the optional language record, and EcritReponse puts the answer back in place of everything on
 * the clipboard. Both clipboard calls go through Ouvre, which retries while another program holds
 * the clipboard, and each one closes the clipboard again before returning.
 */
#include "GlosaCommun.h"

#include <stdint.h>
#include <stdio.h>
#include <string.h>

namespace {

std::string DossierDuProgramme() {
    char path[MAX_PATH];
    // A result equal to the buffer size means the path was cut short, so it is treated as a
    // failure, and the glossaries are then looked for under the current folder.
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    if (length == 0 || length >= sizeof path)
        return ".";
    std::string folder(path, length);
    size_t slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? "." : folder.substr(0, slash);
}

// The clipboard is another program's for a moment after each change: a few tries.
bool Ouvre(HWND owner) {
    // There are at most 20 tries, 25 ms apart, so a caller waits about half a second before giving
    // up.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (OpenClipboard(owner))
            return true;
        Sleep(25);
    }
    return false;
}

}  // namespace

std::string CheminGlossaire(unsigned source, unsigned cible) {
    char name[32];
    // Masking keeps each code to four hex digits, so the name always fits: the defaults 0x040C and
    // 0x0809 give "040C-0809.glo".
    snprintf(name, sizeof name, "%04X-%04X.glo", source & 0xFFFF, cible & 0xFFFF);
    return DossierDuProgramme() + "\\Donnees\\Glossaires\\" + name;
}

bool ChargeGlossaire(unsigned source, unsigned cible, CGlossaire& glossaire, std::string& probleme) {
    std::string path = CheminGlossaire(source, cible);
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        probleme = "Glossaire introuvable : " + path;
        return false;
    }
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    // Reading stops at the end of the file, on a read error, or once the text has reached 16 MiB;
    // the last block may carry it a little past that.
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0 && text.size() < (16u << 20))
        text.append(buffer, got);
    CloseHandle(file);
    std::string why;
    if (!glossaire.Lit(text, why)) {
        probleme = path + " : " + why;
        return false;
    }
    return true;
}

bool LitDemande(HWND owner, std::string& text, unsigned* source, unsigned* cible) {
    *source = kSourceParDefaut;
    *cible = kCibleParDefaut;
    if (!Ouvre(owner))
        return false;
    bool found = false;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        SIZE_T size = GlobalSize(data);
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
            text.assign(bytes, strnlen(bytes, size));
            found = true;
            GlobalUnlock(data);
        }
    }
    UINT format = RegisterClipboardFormatA("CF_TRADAUTO");
    if (HANDLE data = format ? GetClipboardData(format) : nullptr) {
        if (GlobalSize(data) >= 8) {
            if (const unsigned char* bytes = static_cast<const unsigned char*>(GlobalLock(data))) {
                int32_t codes[2];
                memcpy(codes, bytes, sizeof codes);
                // A code of zero or below leaves that language at its default.
                if (codes[0] > 0)
                    *source = static_cast<unsigned>(codes[0]);
                if (codes[1] > 0)
                    *cible = static_cast<unsigned>(codes[1]);
                GlobalUnlock(data);
            }
        }
    }
    CloseClipboard();
    return found;
}

bool EcritReponse(HWND owner, const std::string& text) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!memory)
        return false;
    char* bytes = static_cast<char*>(GlobalLock(memory));
    memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    if (!Ouvre(owner)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    bool put = SetClipboardData(CF_TEXT, memory) != nullptr;
    CloseClipboard();
    // Once SetClipboardData succeeds the system owns the block, so it is freed here only when the
    // hand-over failed.
    if (!put)
        GlobalFree(memory);
    return put;
}
