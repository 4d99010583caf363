/*
 * Defines the built-in folder table and the component lists, and the start-up check that keeps the
 * settings tree current. VerifieRegistre reads version marks under R\Common in a fixed order:
 * tree, folders, folder table, profiles, then the two component lists. For each stale part it
 * deletes the part and writes the mark. ChoisitRessources runs before EcritRepertoires because the
 * folder names come from the resource set it picks. The product version is checked both at entry
 * and at exit.
 */
#include "VerifieRegistre.h"

#include <ctype.h>
#include <string.h>

#include <string>
#include <vector>

#include "CleRegistre.h"
#include "CompareText.h"
#include "ProgramPaths.h"
#include "ResourceTexts.h"
#include "Ressources.h"
#include "SettingsStore.h"
#include "XFileSystem.h"
#include "resource.h"

// Order matters: EcritRepertoires pairs entry i with line i of the resource text and tests entry 0
// alone. Relative entries are appended to the installation root; "Project" goes on the root's
// drive instead.
const FolderEntry kFolderTable[22] = {
    {"Program", "Programmes", true},
    {"Data", "Programmes\\Donnees", true},
    {"Root", "", true},
    {"Help", "Aide", true},
    {"Self-training", "Autoformation", true},
    {"Example", "Exemples", true},
    {"WindowExample", "Exemples\\Autres Fenetres", true},
    {"Interfaces", "Interfaces", true},
    {"Personnal", "Personnel", true},
    {"Goodies", "Personnel\\Goodies", true},
    {"Templates", "Personnel\\Gabarits", true},
    {"Patterns", "Personnel\\Modeles", true},
    {"Project", "\\Mes Projets", false},
    {"Language", "Personnel\\Externe", true},
    {"Util", "Util", true},
    {"RAD", "Personnel\\Modeles\\RAD", true},
    {"Video", "Aide\\Videos", true},
    {"GPWUtil", "Personnel\\Modeles\\GPW", true},
    {"Splash", "Personnel\\Goodies\\Splash Screen", true},
    {"LanguageExtern", "LangagesExternes", true},
    {"Component", "Composants", true},
    {"Guide", "Personnel\\Guide", true},
};

const DllEntry kDllList[29] = {
    {"OBJ", "ZR80OBJ.DLL", 1, 1},   {"COM", "ZR80COM.DLL", 10, 1},      {"CPL", "ZR80CPL.DLL", 26, 0},
    {"GRF", "ZR80GRF.DLL", 6, 1},   {"XQ", "ZR80XQ.DLL", 7, 1},         {"IMG", "ZR80IMG.DLL", 25, 1},
    {"JAV", "ZR80JAV.DLL", 11, 1},  {"MAT", "ZR80MAT.DLL", 3, 1},       {"OLE", "ZR80OLE.DLL", 13, 1},
    {"PRN", "ZR80PRN.DLL", 9, 1},   {"STD", "ZR80STD.DLL", 8, 1},       {"VM", "ZR80VM.DLL", 0, 0x21},
    {"ETA", "ZR80ETAT.DLL", 21, 1}, {"XQ5", "ZR553XQ.DLL", 30, 0},      {"SQL", "ZR80SQL.DLL", 28, 0},
    {"PLM", "ZR80PLM.DLL", 27, 1},  {"PLMMEMO", "ZRP80MEM.DLL", 24, 0}, {"DB5", "ZR553DB.DLL", 23, 0},
    {"XML", "ZR80XML.DLL", 4, 1},   {"HTML", "ZR80HTML.DLL", 29, 0},    {"TRS", "ZR80TRS.DLL", 14, 0},
    {"RPL", "ZR80RPL.DLL", 18, 1},  {"RTF", "ZR80RTF.DLL", 5, 1},       {"NET", "ZR80NET.DLL", 20, 0},
    {"PDF", "ZR80PDF.DLL", 37, 0},  {"BARC", "ZR80BARC.DLL", 40, 0},    {"AGT", "ZR80AGT.DLL", 12, 1},
    {"GPU", "ZR80GPU.DLL", 2, 1},   {"AX", "ZRAX.DLL", 368, 0x20},
};

const DllEntry kNativeDllList[2] = {
    {"OLEDB", "ZR80OLDB.DLL", 17, 0},
    {"DB", "ZR80DB.DLL", 19, 0},
};

namespace {

// Each is compared with the stored mark of the same name; raising one makes the next start rewrite
// that part.
const DWORD kTreeVersion = 26;
const DWORD kFolderVersion = 1;
const DWORD kProfileVersion = 8;
const DWORD kDllListVersion = 14;
const DWORD kNativeDllListVersion = 3;

// Lines of a text, a CR before each LF dropped.
std::vector<std::string> Lines(const char* text) {
    std::vector<std::string> lines;
    std::string current;
    // Every CR is dropped, not only one before an LF. An empty text gives one empty line;
    // "a\r\nb\n" gives "a", "b", "".
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            lines.push_back(current);
            current.clear();
        } else if (*p != '\r') {
            current += *p;
        }
    }
    lines.push_back(current);
    return lines;
}

void WriteList(const char* versionName, DWORD version, const char* listKey, const DllEntry* entries, size_t count) {
    // The mark is written before the entries. An entry whose key cannot be opened is skipped, and
    // nothing reports it.
    EcritEntierCommun(versionName, version);
    for (size_t i = 0; i < count; ++i) {
        std::string sub = std::string(listKey) + "\\" + entries[i].key;
        CCleRegistre key;
        if (!key.OuvreCommun(sub.c_str()))
            continue;
        key.EcritChaine("name", entries[i].name);
        // The same number is stored under both dllNum and libNum.
        key.EcritEntier("dllNum", entries[i].number);
        key.EcritEntier("libNum", entries[i].number);
        key.EcritEntier("flags", entries[i].flags);
    }
}

// A list is kept when its mark is right and its test entry has a readable name.
bool ListIsCurrent(const char* versionName, DWORD version, const char* testKey) {
    DWORD stored = 0;
    char name[MAX_PATH];
    // Both reads must succeed. A missing mark, a wrong one, or a test entry without a name makes
    // the caller rewrite the list.
    return LitEntierCommun(versionName, &stored) && stored == version &&
           LitChaineCommun("name", name, sizeof name, testKey);
}

// Deletes sub-key name of R\Common (null: of R itself).
void DeleteBelow(const char* name, bool underCommon) {
    CCleRegistre key;
    // When the parent cannot be opened, nothing is deleted.
    HKEY parent = underCommon ? key.OuvreCommun(nullptr) : key.OuvreVersion();
    if (parent)
        SupprimeArbre(parent, name);
}

}  // namespace

void EnregistreCheminApplication() {
    std::string path =
        "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + std::string(NomProgramme().Text()) + ".exe";
    HKEY key = nullptr;
    if (SettingsStore().CreateKey(HKEY_LOCAL_MACHINE, path.c_str(), &key) != ERROR_SUCCESS)
        return;
    const char* program = CheminProgramme();
    // The value with the empty name gets the full program path. The size counts the terminating
    // NUL, as REG_SZ data needs.
    SettingsStore().SetValue(key, "", REG_SZ, reinterpret_cast<const BYTE*>(program),
                             static_cast<DWORD>(strlen(program) + 1));
    SettingsStore().CloseKey(key);
}

void EcritRepertoires() {
    CXString root = RacineInstallation();
    CXString text;
    bool useText = TexteRessource(IDS_FOLDER_NAMES, text) != 0;
    std::vector<std::string> lines = useText ? Lines(text.Text()) : std::vector<std::string>();

    CXString drive;
    XSplitPath(root.Text(), &drive, nullptr, nullptr, nullptr);
    for (size_t i = 0; i < 22; ++i) {
        const FolderEntry& entry = kFolderTable[i];
        // Entries past the last line of the text fall back to their built-in name.
        std::string name = useText && i < lines.size() ? lines[i] : entry.defaultName;
        if (name.size() == 1)
            name.clear();  // The "." of the root.
        // For example, root "Q:\" and "Programmes\Donnees" give "Q:\Programmes\Donnees".
        std::string path = entry.relative ? std::string(root.Text()) + name : name;
        // Only the Program entry (index 0) is tested; once it clears useText, later entries also
        // take their built-in names.
        if (i == 0 && useText && !XIsDirectory(path.c_str())) {
            // Names of a set that does not match this installation: the built-in table for every entry.
            useText = false;
            path = std::string(root.Text()) + entry.defaultName;
        }
        if (strcmp(entry.value, "Project") == 0) {
            // The drive of the root plus the name: "Q:" and "\Mes Projets" give "Q:\Mes Projets".
            // It is created when missing.
            path = std::string(drive.Text()) + name;
            if (!XIsDirectory(path.c_str()))
                XCreateDirectoryPath(path.c_str());
        }
        EcritChaineCommun(entry.value, path.c_str(), "Folders");
    }
}

void EcritListeDll() {
    WriteList("VersionDllList", kDllListVersion, "DllList", kDllList, 29);
}

void EcritListeDllNatives() {
    WriteList("VersionNativeDllList", kNativeDllListVersion, "NativeDllList", kNativeDllList, 2);
}

void VerifieRegistre() {
    {
        CCleRegistre product;
        // The inner block ends the wrapper's life before anything else runs.
        product.VerifieVersionProduit();
    }
    EnregistreCheminApplication();

    // The expected value is preset, so a missing mark only writes the mark. A present but
    // different mark wipes the whole product root under HKEY_CURRENT_USER first.
    DWORD version = kTreeVersion;
    if (!LitEntierCommun("Version", &version) || version != kTreeVersion) {
        if (version != kTreeVersion)
            SupprimeArbre(HKEY_CURRENT_USER, ProductRootPath());
        EcritEntierCommun("Version", kTreeVersion);
    }

    std::string changeReg;
    LitTexteCommun("ChangeReg", changeReg, "Folders");
    // A ChangeReg value starting with 'n' or 'N' keeps the folder table when the program has
    // moved; a missing Program entry still rewrites it.
    bool keepFolders = !changeReg.empty() && tolower(static_cast<unsigned char>(changeReg[0])) == 'n';

    DWORD folderVersion = 0;
    // Deleting Folders here also removes Program, so the test below will ask for a rewrite.
    if (!LitEntierCommun("VersionFolder", &folderVersion) || folderVersion != kFolderVersion) {
        DeleteBelow("Folders", true);
        EcritEntierCommun("VersionFolder", kFolderVersion);
    }

    char program[MAX_PATH + 1] = "";
    // The folder comparison ignores case; any difference counts only when ChangeReg allows it.
    bool rewrite = !LitChaineCommun("Program", program, sizeof program, "Folders") ||
                   (CompareTextIgnoreCase(program, DossierProgramme().Text()) != 0 && !keepFolders);
    ChoisitRessources(rewrite);
    if (rewrite)
        EcritRepertoires();

    DWORD profileVersion = 0;
    if (!LitEntierCommun("VersionEnv", &profileVersion) || profileVersion != kProfileVersion) {
        CCleRegistre key;
        // Deletes the application key below the version key, which removes every stored profile.
        DeleteBelow(key.NomApplication(), false);
        EcritEntierCommun("VersionEnv", kProfileVersion);
    }

    // Entries not in the built-in list are kept, because rewriting only overwrites.
    if (!ListIsCurrent("VersionDllList", kDllListVersion, "DllList\\OBJ"))
        EcritListeDll();
    if (!ListIsCurrent("VersionNativeDllList", kNativeDllListVersion, "NativeDllList\\OLEDB"))
        EcritListeDllNatives();

    // A wipe above took R\Quarvel's own mark with it: mark it again now, or the next start would wipe the
    // profiles this run writes.
    CCleRegistre product;
    product.VerifieVersionProduit();
}
