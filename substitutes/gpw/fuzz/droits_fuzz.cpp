// A rights file as any program may leave it: read, written and read again gives the same table and text, and
// no line is lost.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "RightsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string content(reinterpret_cast<const char*>(data), size);
    RightsFile table;
    table.Lit(content);

    // One user or one kept line for each line of the file but its header.
    size_t lines = 0;
    for (size_t start = 0; start < content.size(); ++lines) {
        size_t end = content.find('\n', start);
        start = end == std::string::npos ? content.size() : end + 1;
    }
    if (content.compare(0, 7, "ZRGPW 1") == 0 &&
        content.find_first_not_of("\r", 7) ==
            (content.find('\n') == std::string::npos ? std::string::npos : content.find('\n')))
        --lines;
    std::vector<std::string> users = table.Utilisateurs();
    if (users.size() + table.LignesGardees().size() != lines)
        abort();
    if (table.Vide() != (lines == 0))
        abort();

    // Each user is found by his name as spelt, once only.
    for (const std::string& user : users) {
        if (user.empty() || user.find_first_of("\t\r\n") != std::string::npos)
            abort();
        if (!table.Connu(user) || table.NomEnregistre(user) != user)
            abort();
    }

    // Round trip: the written text read again gives the same users, the same kept lines and the same text.
    std::string written = table.Texte();
    RightsFile again;
    again.Lit(written);
    if (again.Utilisateurs() != users || again.LignesGardees() != table.LignesGardees() || again.Texte() != written)
        abort();
    return 0;
}
