/*
 * Checks the text of a picture library and splits it into entries: Read walks the lines, and
 * LitBibliothequeZRL hands out the result together with the faulty line number.
 */
#include "BibliothequeZRL.h"

namespace {

const char kSignature[] = "ZRLFILE 1";

std::string Trimmed(const std::string& line) {
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    size_t last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

// The entries, or the number of the faulty line (0 for the whole text).
bool Read(const std::string& text, std::vector<std::string>* read, int* fault) {
    *fault = 0;
    // A NUL byte anywhere fails the whole text, with fault 0.
    if (text.find('\0') != std::string::npos)
        return false;
    // A UTF-8 byte order mark left by an editor is not part of the signature.
    size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    bool signedText = false;
    int number = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // Trimming removes the '\r' of a "\r\n" ending as well as the blanks.
        std::string line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        // The count goes up before blank and ';' lines are skipped, so the fault number is the
        // line's number in the file.
        ++number;
        if (line.empty() || line[0] == ';')
            continue;
        if (!signedText) {
            if (line != kSignature) {
                *fault = number;
                return false;
            }
            signedText = true;
            continue;
        }
        // The check comes before the push, so at most ZRL_ENTREES_MAX entries are kept and the
        // 100001st entry fails.
        if (line.size() > ZRL_CHEMIN_MAX || read->size() >= ZRL_ENTREES_MAX) {
            *fault = number;
            return false;
        }
        read->push_back(line);
    }
    // A text of only blank and comment lines has no signature, so the result is false with fault
    // 0.
    return signedText;
}

}  // namespace

bool LitBibliothequeZRL(const std::string& text, std::vector<std::string>* entries, int* faultyLine) {
    std::vector<std::string> read;
    int fault = 0;
    bool ok = Read(text, &read, &fault);
    if (faultyLine)
        *faultyLine = fault;
    // On failure entries is emptied rather than left holding the lines read before the fault.
    if (entries)
        *entries = ok ? read : std::vector<std::string>();
    return ok;
}
