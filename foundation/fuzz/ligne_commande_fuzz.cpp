// The program's command line as any program may pass it: the options the shell asks for at start, with what they
// give checked against the line itself.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "LigneCommande.h"
#include "XPlatform.h"
#include "XString.h"

namespace {

// A value read into a buffer of `size` bytes: terminated inside it, nothing written past it, and equal to the
// start of the value read whole.
void CheckBounded(CLigneCommande& line, const char* name, int size, const CXString& whole) {
    char buffer[64];
    memset(buffer, 0x5A, sizeof buffer);
    line.DonneValeur(name, buffer, size, "");
    size_t length = strnlen(buffer, static_cast<size_t>(size));
    if (length >= static_cast<size_t>(size))
        abort();
    for (size_t i = static_cast<size_t>(size); i < sizeof buffer; ++i)
        if (buffer[i] != 0x5A)
            abort();
    if (strncmp(buffer, whole.Text(), length) != 0)
        abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The line ends at its first NUL, as a command line does.
    std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    CLigneCommande line(text.c_str());
    if (strcmp(line.Texte(), text.c_str()) != 0)
        abort();

    // The options of the start, a name with an abbreviation, and a few more of the input's own words.
    const char* names[] = {"PILOT", "CREEEXE", "CREEZRL", "CREEZRK", "NAME", "PASS", "NOSPLASH", "NOGPW", "PRO.JET"};
    for (const char* name : names) {
        CXString whole;
        int found = line.DonneValeur(name, whole);
        if (whole.Length() > static_cast<int>(text.size()) || (!found && whole.Length() != 0))
            abort();
        // A value is a piece of the line.
        if (found && whole.Length() > 0 && text.find(whole.Text()) == std::string::npos)
            abort();
        CheckBounded(line, name, 1 + static_cast<int>(text.size() % 17), whole);
        int state = line.DonneInterrupteur(name);
        if (state < -1 || state > 1)
            abort();
    }

    // Positional words: each is a piece of the line without its quotes, and there are no more of them than
    // blank-separated words.
    std::string unquoted;
    for (char c : text)
        if (c != '"')
            unquoted += c;
    size_t words = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] != ' ' && text[i] != '\t' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t'))
            ++words;
    size_t arguments = 0;
    char argument[MAX_PATH + 1];
    while (arguments <= words && line.DonneArgument(static_cast<int>(arguments) + 1, argument, sizeof argument, "")) {
        if (argument[0] && unquoted.find(argument) == std::string::npos)
            abort();
        ++arguments;
    }
    if (arguments > words)
        abort();

    // Recognised parts are blanked, never moved: the rest keeps the length of the line and its other bytes.
    const char* rest = line.Reste();
    if (strlen(rest) != text.size())
        abort();
    for (size_t i = 0; i < text.size(); ++i)
        if (rest[i] != text[i] && rest[i] != ' ')
            abort();
    return 0;
}
