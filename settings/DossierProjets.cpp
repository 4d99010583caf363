/*
 * Gives a projects folder its own icon by copying the two files from the Data folder of
 * R\Common\Folders into it, hiding them and adding the system bit to the folder.
 * RetirePersonnalisation undoes both steps.
 */
#include "DossierProjets.h"

#include <windows.h>

#include <string>

#include "CleRegistre.h"
#include "XFileSystem.h"

namespace {
const char* const kFiles[] = {"desktop.ini", "projets.ico"};
}

bool PersonnaliseDossierProjets(const char* folder) {
    if (!folder || !folder[0])
        return false;
    DWORD attributes = GetFileAttributesA(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (!XCreateDirectoryPath(folder))
            return false;
        attributes = GetFileAttributesA(folder);
    }
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    char data[MAX_PATH + 1] = "";
    LitChaineCommun("Data", data, sizeof data, "Folders");
    for (const char* file : kFiles) {
        std::string target = std::string(folder) + "\\" + file;
        // A file already in the folder is kept and never overwritten.
        if (GetFileAttributesA(target.c_str()) != INVALID_FILE_ATTRIBUTES)
            continue;
        if (CopyFileA((std::string(data) + "\\" + file).c_str(), target.c_str(), TRUE))
            SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    }
    // Keeps the attributes read before the copy and only adds the system bit.
    SetFileAttributesA(folder, attributes | FILE_ATTRIBUTE_SYSTEM);
    return true;
}

void RetirePersonnalisation(const char* folder) {
    if (!folder || !folder[0])
        return;
    for (const char* file : kFiles) {
        std::string target = std::string(folder) + "\\" + file;
        if (GetFileAttributesA(target.c_str()) == INVALID_FILE_ATTRIBUTES)
            continue;
        // Clears the hidden, system and read-only bits first, because a read-only file cannot be
        // deleted.
        SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(target.c_str());
    }
    DWORD attributes = GetFileAttributesA(folder);
    if (attributes != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesA(folder, attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_SYSTEM));
}
