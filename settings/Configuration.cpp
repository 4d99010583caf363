#include "Configuration.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>

#include "CleRegistre.h"
#include "DefautsTexte.h"
#include "ProgramPaths.h"
#include "XFile.h"
#include "XFileSystem.h"

namespace {
bool gTrace = false;
}  // namespace

void DefinitTraceLancement(bool on) {
    gTrace = on;
}

bool TraceLancementActif() {
    return gTrace;
}

void TraceLancement(int step) {
    if (!gTrace)
        return;
    char number[16];
    snprintf(number, sizeof number, "%d", step);
    WritePrivateProfileStringA("QUARVEL8", "TRACELANCEMENT", number, "Quarvel.ini");
}

int LitOptionDllRes() {
    CXString path = DossierProgramme();
    path.Append("\\Quarvel.env");
    return static_cast<int>(GetPrivateProfileIntA("Quarvel", "DLLRES", -1, path.Text()));
}

namespace {

// The whole file, or false when it cannot be read to its end.
bool ReadWhole(const char* path, std::string& content) {
    CXFile in;
    if (!in.Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, 0, nullptr))
        return false;
    content.clear();
    char block[4096];
    for (;;) {
        DWORD got = 0;
        if (!in.Read(block, sizeof block, &got))
            return false;
        if (got == 0)
            return true;
        content.append(block, got);
    }
}

// Writes the defaults with the user name for every "XX", each line ended by CR LF. The source is read whole
// first, so that a read failing half-way applies nothing.
bool CopyWithUserName(const char* source, const char* target, const char* user) {
    std::string content;
    if (!ReadWhole(source, content))
        return false;
    std::string copy = DefautsAvecNomUtilisateur(content, user);
    CXFile out;
    DWORD written = 0;
    return out.Open(target, GENERIC_WRITE, 0, CREATE_ALWAYS, 0, nullptr) &&
           out.Write(copy.data(), static_cast<DWORD>(copy.size()), &written) && written == copy.size();
}

// The system's registry editor, never one found in the current folder or on the path.
std::string RegistryEditorPath() {
    char windows[MAX_PATH + 1] = "";
    UINT length = GetSystemWindowsDirectoryA(windows, sizeof windows);
    if (length == 0 || length >= sizeof windows)
        length = GetWindowsDirectoryA(windows, sizeof windows);
    if (length == 0 || length >= sizeof windows)
        return "";
    return std::string(windows) + "\\regedit.exe";
}

}  // namespace

int AppliqueConfiguration(const char* fileName, const char* userName) {
    char data[MAX_PATH + 1] = "";
    CXString folder;
    if (LitChaineCommun("Data", data, sizeof data, "Folders") && data[0])
        folder.Assign(data);
    else
        folder = DossierProgramme();
    folder.Append("\\");

    CXString source(folder);
    source.Append(fileName ? fileName : "");
    if (!XIsFile(source.Text())) {
        source = folder;
        source.Append("640-480-100.reg");
        if (!XIsFile(source.Text()))
            return 0;
    }

    const char* user = userName && userName[0] ? userName : "(empty)";
    if (!NomPossibleDansCle(user))
        return -1;
    std::string editor = RegistryEditorPath();
    if (editor.empty())
        return 0;

    char temporary[MAX_PATH + 1];
    if (!XNewTempFile(temporary, "REG"))
        return 0;
    if (!CopyWithUserName(source.Text(), temporary, user)) {
        XDeleteFile(temporary);
        return 0;
    }

    CXString command;
    command.FormatText("\"%s\" /S \"%s\"", editor.c_str(), temporary);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION process = {};
    int started = CreateProcessA(editor.c_str(), const_cast<char*>(command.Text()), nullptr, nullptr, FALSE, 0, nullptr,
                                 nullptr, &startup, &process);
    if (started) {
        // The editor reads the file on its own time: it is removed once the editor is done with it.
        WaitForSingleObject(process.hProcess, 60000);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    XDeleteFile(temporary);
    return started ? 1 : 0;
}
