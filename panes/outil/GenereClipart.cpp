// Build-time tool: the clip-art database of the installed tree, made by the catalogue's own generator from the
// pictures of a folder of the data folder, then written as the three data files the catalogue reads.
// Usage: genere-clipart <data folder> <pictures folder, relative to it>
#include <stdio.h>
#include <unistd.h>

#include <string>

#include "CatalogueBase.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s <data folder> <pictures folder>\n", argv[0]);
        return 2;
    }
    // The pictures' paths are kept relative to the data folder, where the catalogue looks for them.
    if (chdir(argv[1]) != 0) {
        perror(argv[1]);
        return 1;
    }
    const std::string work = "clipart-genere.db";
    remove(work.c_str());
    int added = -1;
    bool written = false;
    {
        CBaseClipart base;
        if (base.Ouvre(work)) {
            added = base.GenereDepuisDossier(argv[2]);
            written = added > 0 && base.ExporteFichiers(".");
        }
    }
    remove(work.c_str());
    if (!written) {
        fprintf(stderr, "%s: no clip-art database made from %s\n", argv[0], argv[2]);
        return 1;
    }
    printf("%d pictures in the clip-art database\n", added);
    return 0;
}
