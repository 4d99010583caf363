// Writes an RTF file from a text description, through ZR80RTF.dll loaded by name as a run-time component loads it.
//   RtfWrite DESCRIPTION.txt OUTPUT.rtf
#include <windows.h>

#include <stdio.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Description.h"

int main(int argc, char** argv) {
    // Exit status is 2 for wrong usage, 1 for any failure and 0 when the file was written.
    if (argc != 3) {
        fprintf(stderr, "usage : RtfWrite DESCRIPTION.txt SORTIE.rtf\n");
        return 2;
    }
    // Read in binary so the bytes reach ReadDescription unchanged; it removes the CRs of CRLF
    // lines itself.
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        fprintf(stderr, "RtfWrite : impossible de lire %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    DescribedDocument document;
    std::string problem;
    if (!ReadDescription(text.str(), document, problem)) {
        fprintf(stderr, "RtfWrite : %s : %s\n", argv[1], problem.c_str());
        return 1;
    }
    HMODULE library = LoadLibraryA("ZR80RTF.dll");
    RtfQueryProxyFn query =
        library ? reinterpret_cast<RtfQueryProxyFn>(reinterpret_cast<void*>(GetProcAddress(library, "pQueryProxy")))
                : nullptr;
    RtfCommandeComposanteFn command = library ? reinterpret_cast<RtfCommandeComposanteFn>(reinterpret_cast<void*>(
                                                    GetProcAddress(library, "CommandeComposante")))
                                              : nullptr;
    // A missing library leaves both pointers null, so one message covers a missing library and a
    // missing export.
    if (!query || !command) {
        fprintf(stderr, "RtfWrite : ZR80RTF.dll introuvable ou incompl\xE8te\n");
        return 1;
    }
    RtfDocument* engine = query(0);
    if (!engine) {
        fprintf(stderr, "RtfWrite : le moteur RTF n'a pas pu \xEAtre cr\xE9\xE9\n");
        return 1;
    }
    int written = WriteDescribed(engine, argv[2], document);
    // The engine is destroyed before the result is reported, whether or not writing succeeded.
    engine->ops->Destroy(engine);
    if (!written) {
        // The literal is split after \xE9 because a hex escape would otherwise also take the hex
        // digit c that follows.
        fprintf(stderr, "RtfWrite : impossible d'\xE9" "crire %s\n", argv[2]);
        return 1;
    }
    printf("%s \xE9" "crit\n", argv[2]);
    return 0;
}
