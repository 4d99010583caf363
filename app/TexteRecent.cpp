/*
 * Turns a stored recent-file path into menu text. The path is shortened to a given length, keeping
 * the file name whole while it fits. The menu text gets a numbered shortcut prefix, and every "&"
 * is doubled so the menu shows it as written.
 */
#include "TexteRecent.h"

#include <stdio.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <strings.h>
#endif

namespace {

// Compares case-insensitively with no other normalising, so "C:\A" matches "c:\a" but not "C:\A\".
bool SameFolder(const std::string& a, const std::string& b) {
#ifdef _WIN32
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
#else
    return strcasecmp(a.c_str(), b.c_str()) == 0;
#endif
}

}  // namespace

std::string NomAfficheRecent(const std::string& path, const std::string& currentFolder, int longueur) {
    // A negative length is taken as 0, which cuts every result down to an empty string.
    const size_t length = longueur < 0 ? 0 : static_cast<size_t>(longueur);
    // Both separators count, so a path written with "/" splits the same way.
    size_t slash = path.find_last_of("\\/");
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A path with no folder gives an empty folder, which never matches, so it goes on to the
    // length checks.
    if (!folder.empty() && SameFolder(folder, currentFolder))
        return name.size() <= length ? name : name.substr(0, length);
    if (path.size() <= length)
        return path;
    // The file name stays whole; the folder part gives way.
    std::string shortened = path.substr(0, 3) + "...\\" + name;
    if (shortened.size() > length)
        shortened = name.size() <= length ? name : name.substr(0, length);
    return shortened;
}

std::string TexteMenuRecent(int number, const std::string& displayName) {
    std::string shown;
    for (char c : displayName) {
        shown += c;
        if (c == '&')
            shown += '&';
    }
    char prefix[16];
    // The prefix 3 gives "&3 ". The prefix 10 gives "1&0 ", whose shortcut is 0. Numbers from 11
    // on, and those below 1, get no shortcut.
    if (number >= 1 && number <= 9)
        snprintf(prefix, sizeof prefix, "&%d ", number);
    else if (number == 10)
        snprintf(prefix, sizeof prefix, "1&0 ");
    else
        snprintf(prefix, sizeof prefix, "%d ", number);
    // For example, number 2 and "R&D.txt" give "&2 R&&D.txt".
    return prefix + shown;
}
