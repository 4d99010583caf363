/*
 * Finds the program's path once and caches it in gProgramPath. The path comes from the running
 * module unless DefinitCheminProgramme set one. The folder, the installation root and the bare
 * name are then derived from it by cutting at the last backslash or slash.
 */
#include "ProgramPaths.h"

#include <windows.h>

#include "TextUtils.h"
#include "XFileSystem.h"

namespace {
CXString gProgramPath;
}  // namespace

const char* CheminProgramme() {
    if (gProgramPath.IsEmpty()) {
        char path[MAX_PATH] = "";
        GetModuleFileNameA(nullptr, path, sizeof path);
        gProgramPath.Assign(path);
    }
    return gProgramPath.Text();
}

void DefinitCheminProgramme(const char* path) {
    gProgramPath.Assign(path);
}

CXString DossierProgramme() {
    CXString path(CheminProgramme());
    const char* slash = FindLastOf(path.Text(), "\\/");
    return slash ? path.Left(static_cast<int>(slash - path.Text())) : CXString();
}

// Example: C:\App\bin\prog.exe gives the folder C:\App\bin and the root C:\App\.
CXString RacineInstallation() {
    CXString folder = DossierProgramme();
    const char* slash = FindLastOf(folder.Text(), "\\/");
    return slash ? folder.Left(static_cast<int>(slash - folder.Text()) + 1) : CXString();
}

CXString NomProgramme() {
    CXString name;
    XSplitPath(CheminProgramme(), nullptr, nullptr, &name, nullptr);
    return name;
}
