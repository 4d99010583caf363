// Writes the settings tree of a fresh start ("write"), or checks that the registry holds it ("check").
#include <stdio.h>
#include <string.h>

#include "CleRegistre.h"
#include "ProgramPaths.h"
#include "VerifieRegistre.h"

namespace {

// Number of failed checks. It is printed at the end, and any count above 0 makes the exit code 1.
int gFailures = 0;

// Prints a missing item and its optional detail, then counts it as a failure.
void Expect(bool ok, const char* what, const char* detail = "") {
    if (!ok) {
        printf("missing: %s %s\n", what, detail);
        ++gFailures;
    }
}

// False when the value is absent or differs from expected.
bool HasNumber(const char* name, DWORD expected, const char* sub = nullptr) {
    DWORD value = 0;
    return LitEntierCommun(name, &value, sub) && value == expected;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 when no command is given.
    if (argc < 2)
        return 2;
    // A fixed program path on Q:, so both commands expect the same folder values.
    DefinitCheminProgramme("Q:\\Programmes\\Quarvel8.exe");
    if (strcmp(argv[1], "write") == 0) {
        // "write" deletes all of R first, so VerifieRegistre builds the tree of a fresh start; any
        // other argument only checks.
        SupprimeArbre(HKEY_CURRENT_USER, ProductRootPath());
        VerifieRegistre();
        return 0;
    }
    Expect(HasNumber("Version", 26), "Version");
    Expect(HasNumber("VersionFolder", 1), "VersionFolder");
    Expect(HasNumber("VersionEnv", 8), "VersionEnv");
    Expect(HasNumber("VersionDllList", 14), "VersionDllList");
    Expect(HasNumber("VersionNativeDllList", 3), "VersionNativeDllList");
    char text[MAX_PATH + 1];
    for (const FolderEntry& entry : kFolderTable)
        Expect(LitChaineCommun(entry.value, text, sizeof text, "Folders") && text[0], "folder", entry.value);
    auto checkList = [](const char* list, const DllEntry* entries, int count) {
        for (int i = 0; i < count; ++i) {
            char sub[64], name[MAX_PATH];
            snprintf(sub, sizeof sub, "%s\\%s", list, entries[i].key);
            Expect(LitChaineCommun("name", name, sizeof name, sub) && strcmp(name, entries[i].name) == 0, "name", sub);
            Expect(HasNumber("dllNum", entries[i].number, sub), "dllNum", sub);
            Expect(HasNumber("libNum", entries[i].number, sub), "libNum", sub);
            Expect(HasNumber("flags", entries[i].flags, sub), "flags", sub);
        }
    };
    // The counts are given by hand as the number of entries checked from each table.
    checkList("DllList", kDllList, 29);
    checkList("NativeDllList", kNativeDllList, 2);
    printf("%d missing\n", gFailures);
    fflush(stdout);
    return gFailures == 0 ? 0 : 1;
}
