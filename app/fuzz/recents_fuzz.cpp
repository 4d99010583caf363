// Any path stored in a recent list, with any current folder: the name shown is at most 30 characters, a short path
// shows whole, the file name is never cut while it fits, and the menu text gives the name back once its doubled
// "&" are single again.
#include <stdint.h>
#include <stdlib.h>

#include <string>

#include "TexteRecent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The current folder, then a line feed, then the stored path.
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\n');
    const std::string current = cut == std::string::npos ? "" : input.substr(0, cut);
    const std::string path = cut == std::string::npos ? input : input.substr(cut + 1);

    const std::string shown = NomAfficheRecent(path, current, 30);
    if (shown.size() > 30)
        abort();
    const size_t slash = path.find_last_of("\\/");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (path.size() <= 30 && shown != path && shown != name)
        abort();
    if (name.size() <= 30 && shown.find(name) == std::string::npos)
        abort();

    for (int number : {1, 10, 11, 19}) {
        const std::string menu = TexteMenuRecent(number, shown);
        const size_t blank = menu.find(' ');
        if (blank == std::string::npos)
            abort();
        std::string back;
        for (size_t i = blank + 1; i < menu.size(); ++i) {
            back += menu[i];
            if (menu[i] == '&') {
                if (i + 1 >= menu.size() || menu[i + 1] != '&')
                    abort();
                ++i;
            }
        }
        if (back != shown)
            abort();
    }
    return 0;
}
