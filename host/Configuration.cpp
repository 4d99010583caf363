/*
 * Keeps a start-up trace switch, reads the DLLRES option from the program folder's Quarvel.env,
 * and applies a defaults registry file for a user. The trace flag is set by DefinitTraceLancement.
 * After that, each TraceLancement call writes its step number to the same Quarvel.ini key, so only
 * the last step reached stays there. AppliqueConfiguration picks the Data folder or the program
 * folder and copies the file to a REG temporary with the user name put in for XX. It then imports
 * the copy with regedit in silent mode and deletes it, whether or not the import ran.
 */
#include "Configuration.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "CleRegistre.h"
#include "ProgramPaths.h"
#include "XFile.h"
#include "XFileSystem.h"

namespace {
// Off until DefinitTraceLancement turns it on; while off, TraceLancement writes nothing.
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
    // Each call overwrites the one key, so a start that last reached step 51 leaves "51".
    WritePrivateProfileStringA("QUARVEL8", "TRACELANCEMENT", number, "Quarvel.ini");
}

int LitOptionDllRes() {
    CXString path = DossierProgramme();
    path.Append("\\Quarvel.env");
    // The default -1 comes back when the file or key is missing; the UINT result cast to int gives
    // -1 again.
    return static_cast<int>(GetPrivateProfileIntA("Quarvel", "DLLRES", -1, path.Text()));
}

namespace {

// Copies source into target line by line, ends each line with CR LF and puts the user name for every "XX".
bool CopyWithUserName(const char* source, const char* target, const char* userName) {
    CXFile in, out;
    if (!in.Open(source, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, 0, nullptr))
        return false;
    if (!out.Open(target, GENERIC_WRITE, 0, CREATE_ALWAYS, 0, nullptr))
        return false;
    // A null or empty name becomes "(empty)", so "XX-test" is stored as "(empty)-test".
    const char* user = userName && userName[0] ? userName : "(empty)";
    // Putting "XX" in place of "XX" would change nothing, so that pass is skipped.
    bool replace = strcmp(user, "XX") != 0;
    char piece[261];
    int truncated = 0;
    CXString line;
    while (in.ReadLine(piece, sizeof piece, &truncated, 0)) {
        // A line longer than a piece is put together again before it is written.
        line.Append(piece);
        if (truncated)
            continue;
        if (replace)
            line.ReplaceAll("XX", user);
        line.Append("\r\n");
        DWORD written = 0;
        if (!out.Write(line.Text(), static_cast<DWORD>(line.Length()), &written))
            return false;
        // Clears the assembled line so that the next line's pieces start from nothing.
        line.Empty();
    }
    return true;
}

}  // namespace

int AppliqueConfiguration(const char* fileName, const char* userName) {
    char data[MAX_PATH + 1] = "";
    CXString folder;
    // The Data folder is used only when it is read and not empty; otherwise the program folder is
    // used. A single backslash is added after either.
    if (LitChaineCommun("Data", data, sizeof data, "Folders") && data[0])
        folder.Assign(data);
    else
        folder = DossierProgramme();
    folder.Append("\\");

    CXString source(folder);
    source.Append(fileName ? fileName : "");
    // A null, empty or absent file name falls back to 640-480-100.reg in the same folder; 0 when
    // that is absent too.
    if (!XIsFile(source.Text())) {
        source = folder;
        source.Append("640-480-100.reg");
        if (!XIsFile(source.Text()))
            return 0;
    }

    char temporary[MAX_PATH + 1];
    // From here on, every failure path deletes the temporary file before returning 0.
    if (!XNewTempFile(temporary, "REG"))
        return 0;
    if (!CopyWithUserName(source.Text(), temporary, userName)) {
        XDeleteFile(temporary);
        return 0;
    }

    CXString command;
    // /S imports without asking; the quotes keep a temporary path with spaces as one argument.
    command.FormatText("regedit /S \"%s\"", temporary);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION process = {};
    int started = CreateProcessA(nullptr, const_cast<char*>(command.Text()), nullptr, nullptr, FALSE, 0, nullptr,
                                 nullptr, &startup, &process);
    if (started) {
        // The editor reads the file on its own time: it is removed once the editor is done with it.
        WaitForSingleObject(process.hProcess, 60000);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    XDeleteFile(temporary);
    // 1 means only that regedit was started; its exit code is not read.
    return started ? 1 : 0;
}
