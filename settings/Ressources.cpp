/*
 * Chooses where the program's resources come from: its own module or ZRRES.DLL beside it. The
 * library is loaded once and counted, so each successful load is matched by one LibereRessources.
 * The chosen module's edition code then gives the stored LANGUE value, the edition number and the
 * language code.
 */
#include "Ressources.h"

#include <windows.h>

#include <stdlib.h>
#include <string.h>

#include "CleRegistre.h"
#include "Configuration.h"
#include "Messages.h"
#include "ProgramPaths.h"
#include "ResourceTexts.h"
#include "XFileSystem.h"
#include "resource.h"

namespace {

HMODULE gLibrary = nullptr;
int gReferences = 0;

// Loads the resource library (counted) and checks its version text 29000; null with the message shown.
HMODULE LoadResourceLibrary(const char* path) {
    // A later load only adds a reference; the version text is checked on the first load alone.
    if (gReferences > 0) {
        ++gReferences;
        return gLibrary;
    }
    HMODULE library = LoadLibraryA(path);
    if (!library)
        return nullptr;
    char version[10] = "";
    int length = LoadStringA(library, IDS_RESOURCE_VERSION, version, sizeof version);
    const char* problem = nullptr;
    if (length <= 0)
        problem = "La DLL de ressources est corrompue : num\xE9ro de version inconnu";
    else if (atoi(version) != 0)
        problem = "Le module Quarvel n'est pas compatible avec la DLL de ressources";
    if (problem) {
        // Before any window exists: a plain box without caption.
        AfficheMessage(problem, "", MB_OK);
        FreeLibrary(library);
        return nullptr;
    }
    gLibrary = library;
    gReferences = 1;
    return library;
}

std::string EditionCode() {
    CXString code;
    TexteRessource(IDS_LANGUAGE_CODE, code);
    return code.Text();
}

}  // namespace

void ChoisitRessources(bool foldersRewritten) {
    DWORD langue = 0;
    bool hasLangue = LitEntierCommun("LANGUE", &langue) != 0;
    CXString path = DossierProgramme();
    path.Append("\\ZRRES.DLL");
    bool wanted = false;
    if (XIsFile(path.Text())) {
        int dllres = LitOptionDllRes();
        // The library is wanted only when the file exists. DLLRES 1 or 0 decides, and -1 wants it
        // after the folders were rewritten or while no LANGUE is stored.
        wanted = dllres == -1 ? (foldersRewritten || !hasLangue) : dllres != 0;
    }
    HMODULE own = GetModuleHandleA(nullptr);
    HMODULE chosen = own;
    // A stored LANGUE other than 12 also asks for the library; when it cannot be loaded, the
    // program's own module stays.
    if (wanted || (hasLangue && langue != 12)) {
        if (HMODULE library = LoadResourceLibrary(path.Text()))
            chosen = library;
    }
    SetApplicationModule(own);
    SetResourceModule(chosen);

    std::string code = EditionCode();
    if (code.size() > 1) {
        // The first two characters are read as hexadecimal, so "1A" stores 26, whichever module
        // was chosen.
        DWORD language = static_cast<DWORD>(strtoul(code.substr(0, 2).c_str(), nullptr, 16));
        EcritEntierCommun("LANGUE", language);
    }
}

void LibereRessources() {
    if (gReferences == 0)
        return;
    // The last release frees the library and points resources back to the program's own module.
    if (--gReferences == 0) {
        FreeLibrary(gLibrary);
        gLibrary = nullptr;
        SetResourceModule(GetModuleHandleA(nullptr));
    }
}

int EditionNumber() {
    std::string code = EditionCode();
    // Characters 2 and 3 are read as a decimal number, so "ab07FR" gives 7; a shorter code gives
    // 0, and LanguageCode falls back to "FR" below six characters.
    return code.size() >= 4 ? atoi(code.substr(2, 2).c_str()) : 0;
}

std::string LanguageCode() {
    std::string code = EditionCode();
    return code.size() >= 6 ? code.substr(4, 2) : "FR";
}
