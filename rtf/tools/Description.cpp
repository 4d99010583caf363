/*
 * Reads a line-based description of a document into the library's records, then writes it back
 * through an engine. ReadDescription splits each line into words with Words and dispatches on the
 * first word. It checks numbers with Number and key=value words with Pair, and fills the page
 * set-up, the named styles, the face names and an ordered list of elements, where a null entry
 * marks a page break. Style records get their face pointers only at the end, and these point into
 * the faces map, so the document must stay alive and its faces unchanged until writing.
 * WriteDescribed then replays the list in order between Open and Close.
 */
#include "Description.h"

#include <errno.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <cmath>
#include <sstream>

namespace {

// The words of a line: blanks separate them; a text between double quotes is one word (\n \r \t \\ \" inside).
bool Words(const std::string& line, std::vector<std::string>& words, std::string& problem) {
    // Cleared first because the caller reuses one vector for every line.
    words.clear();
    // Texts and face names reach the library as C strings: a NUL would cut them where the file does not show it.
    if (line.find('\0') != std::string::npos) {
        problem = "caract\xE8re nul";
        return false;
    }
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size())
            break;
        std::string word;
        bool quoted = false;
        // A quote switches quoting on or off anywhere in a word, so blanks inside quotes do not
        // split it: a"b c"d gives the single word ab cd.
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            char c = line[i++];
            if (c == '"') {
                quoted = !quoted;
                continue;
            }
            if (quoted && c == '\\' && i < line.size()) {
                char e = line[i++];
                word += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
                continue;
            }
            word += c;
        }
        if (quoted) {
            problem = "texte entre guillemets non termin\xE9";
            return false;
        }
        // An empty quoted text "" still yields a word, an empty one.
        words.push_back(word);
    }
    return true;
}

// A whole number that the library's 32-bit fields can hold; a longer one is refused rather than cut.
bool Number(const std::string& text, long long* value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    // Reset so that an ERANGE seen below can only come from this call.
    errno = 0;
    *value = strtoll(text.c_str(), &end, 0);
    // The whole text must be used: "12px" stops at p and is refused, as is anything outside the
    // 32-bit range.
    return end && *end == '\0' && errno != ERANGE && *value >= INT32_MIN && *value <= INT32_MAX;
}

// key=value
bool Pair(const std::string& word, std::string& key, std::string& value) {
    size_t equals = word.find('=');
    if (equals == std::string::npos)
        return false;
    key = word.substr(0, equals);
    value = word.substr(equals + 1);
    return true;
}

// A text goes into the file as RTF, as the library writes it: its groups must close inside it, and it may not end
// in the first half of a control word, or the file's own groups would be cut.
bool WholeRtf(const std::string& text) {
    int depth = 0;
    // The loop stops as soon as a closing brace comes before its opening one, which leaves depth
    // negative and returns false.
    for (size_t i = 0; i < text.size() && depth >= 0; ++i) {
        switch (text[i]) {
            case '\\':
                if (++i == text.size())
                    return false;
                break;
            case '{':
                ++depth;
                break;
            case '}':
                --depth;
                break;
        }
    }
    return depth == 0;
}

}  // namespace

bool ReadDescription(const std::string& text, DescribedDocument& document, std::string& problem) {
    // Every pair starts with given = 0, so only the settings named on page lines reach the
    // library.
    memset(&document.setup, 0, sizeof document.setup);
    document.setup.size = 72;
    document.setup.version = 2;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    std::vector<std::string> words;
    auto fail = [&](const std::string& what) {
        problem = "ligne " + std::to_string(number) + " : " + what;
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        // Drops the CR of CRLF files, which getline leaves at the end of each line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string why;
        if (!Words(line, words, why))
            return fail(why);
        // Blank lines and lines whose first word starts with # are skipped; an empty quoted first
        // word is skipped too, since its first character is the terminating NUL.
        if (words.empty() || words[0][0] == '#')
            continue;
        const std::string& command = words[0];
        if (command == "mode") {
            if (words.size() != 2 || (words[1] != "flow" && words[1] != "frames"))
                return fail("mode flow ou mode frames");
            // A later mode line replaces an earlier one.
            document.framesMode = words[1] == "frames";
        } else if (command == "page") {
            // Several page lines add up, and a key given twice keeps its last value.
            document.hasSetup = true;
            for (size_t i = 1; i < words.size(); ++i) {
                std::string key, value;
                long long n = 0;
                if (!Pair(words[i], key, value))
                    return fail("cl\xE9=valeur attendu : " + words[i]);
                RTF_PAGE_PAIR* pair = key == "orientation" ? &document.setup.orientation
                                      : key == "paper"     ? &document.setup.paperSize
                                      : key == "height"    ? &document.setup.paperHeight
                                      : key == "width"     ? &document.setup.paperWidth
                                      : key == "top"       ? &document.setup.marginTop
                                      : key == "bottom"    ? &document.setup.marginBottom
                                      : key == "left"      ? &document.setup.marginLeft
                                      : key == "right"     ? &document.setup.marginRight
                                                           : nullptr;
                if (!pair)
                    return fail("r\xE9glage de page inconnu : " + key);
                // Any orientation value other than landscape, a misspelt one included, becomes 0.
                if (key == "orientation")
                    n = value == "landscape" ? 1 : 0;
                else if (!Number(value, &n))
                    return fail("nombre attendu : " + words[i]);
                pair->given = 1;
                pair->value = static_cast<int32_t>(n);
            }
        } else if (command == "style") {
            if (words.size() < 2)
                return fail("style NOM ...");
            // Each style line starts from RtfNewStyle's defaults, so a redefined name loses its
            // earlier attributes.
            RTF_STYLE_DESC style = RtfNewStyle();
            // Creates the name's faces entry even when no face= follows, which the loop after
            // reading relies on.
            std::string& face = document.faces[words[1]];
            for (size_t i = 2; i < words.size(); ++i) {
                std::string key, value;
                long long n = 0;
                const std::string& word = words[i];
                if (word == "bold")
                    style.weight = RTF_BOLD;
                else if (word == "italic")
                    style.slant = RTF_ITALIC;
                else if (word == "underline")
                    style.effects |= RTF_UNDERLINE;
                else if (word == "strike")
                    style.effects |= RTF_STRIKE;
                else if (!Pair(word, key, value))
                    return fail("attribut de style inconnu : " + word);
                else if (key == "face") {
                    // Written as it is into the font table, where a brace or a backslash would change the file.
                    if (value.find_first_of("{}\\") != std::string::npos)
                        return fail("nom de police invalide : " + value);
                    face = value;
                } else if (key == "size") {
                    char* end = nullptr;
                    style.size = strtod(value.c_str(), &end);
                    // strtod must consume the whole value and give a finite number: "12.5" passes,
                    // while "12pt", "inf" and "nan" fail.
                    if (!end || *end || !std::isfinite(style.size))
                        return fail("taille attendue : " + value);
                    style.sizeGiven = 1;
                } else if (key == "colour" && Number("0x" + value, &n))
                    // RRGGBB as written in colour pickers, kept as 0x00BBGGRR.
                    style.colour = static_cast<int32_t>(((n >> 16) & 0xFF) | (n & 0xFF00) | ((n & 0xFF) << 16));
                else if (key == "align")
                    style.alignment = value == "left"      ? 1
                                      : value == "centre"  ? 2
                                      : value == "right"   ? 3
                                      : value == "justify" ? 4
                                                           : 0;
                else
                    return fail("attribut de style inconnu : " + word);
            }
            // Replaces any earlier style of the same name.
            document.styles[words[1]] = style;
        } else if (command == "text" || command == "fragment" || command == "line" || command == "box") {
            // The element owns its text, and the record's text pointer is only set to it at
            // writing time.
            std::unique_ptr<DescribedElement> element(new DescribedElement);
            // Text elements use kind 0; the other three commands map to their library kinds.
            element->record = RtfNewElement(command == "text"       ? 0
                                            : command == "fragment" ? RTF_KIND_FRAGMENT
                                            : command == "line"     ? RTF_KIND_LINE
                                                                    : RTF_KIND_BOX);
            // Held as long long so that x + w cannot overflow before the range check below,
            // because each part already fits in 32 bits.
            long long x = 0, y = 0, w = 0, h = 0;
            for (size_t i = 1; i < words.size(); ++i) {
                std::string key, value;
                long long n = 0;
                if (!Pair(words[i], key, value)) {
                    // Only the last word may be the content; a word without = anywhere else is an
                    // error.
                    if (i + 1 != words.size())
                        return fail("le texte vient en dernier");
                    element->text = words[i];
                    element->hasText = true;
                    // Only text elements are checked as RTF: fragment content is taken as it is,
                    // and content given to lines and boxes is accepted unchecked.
                    if (command == "text" && !WholeRtf(element->text))
                        return fail("texte RTF incomplet (accolade ou \\ en trop) : " + words[i]);
                    continue;
                }
                // The style must be defined on an earlier line. A coordinate whose value is not a
                // number falls through to the last branch and is reported as an unknown attribute.
                if (key == "style") {
                    if (!document.styles.count(value))
                        return fail("style inconnu : " + value);
                    element->style = value;
                } else if (key == "x" && Number(value, &n))
                    x = n;
                else if (key == "y" && Number(value, &n))
                    y = n;
                else if (key == "w" && Number(value, &n))
                    w = n;
                else if (key == "h" && Number(value, &n))
                    h = n;
                else
                    return fail("attribut d'\xE9l\xE9ment inconnu : " + words[i]);
            }
            // w and h may be negative, and only the far edges are checked. Example: x=2147483000
            // w=1000 gives 2147484000, which is above INT32_MAX and refused.
            if (x + w < INT32_MIN || x + w > INT32_MAX || y + h < INT32_MIN || y + h > INT32_MAX)
                return fail("\xE9l\xE9ment hors des limites de la page");
            element->record.left = static_cast<int32_t>(x);
            element->record.top = static_cast<int32_t>(y);
            element->record.right = static_cast<int32_t>(x + w);
            element->record.bottom = static_cast<int32_t>(y + h);
            // A fragment's content travels as bytes in data rather than as text, so at writing
            // time it goes with its size and text stays null.
            if (element->record.kind == RTF_KIND_FRAGMENT) {
                element->data = element->text;
                element->hasText = false;
            }
            document.items.push_back(std::move(element));
        } else if (command == "newpage") {
            document.items.push_back(nullptr);
        } else {
            return fail("commande inconnue : " + command);
        }
    }
    // The face names live in the description; the style records point at them.
    for (auto& entry : document.styles) {
        // Every style got a faces entry on its style line, so this lookup finds it; an empty face
        // leaves faceName null.
        const std::string& face = document.faces[entry.first];
        // The pointer stays valid because std::map entries do not move while other entries are
        // added.
        entry.second.faceName = face.empty() ? nullptr : face.c_str();
    }
    return true;
}

int WriteDescribed(RtfDocument* engine, const char* path, DescribedDocument& document) {
    RTF_OPEN_OPTIONS options = {12, 1, document.framesMode ? 1 : 0};
    // When Open fails, nothing else is called and 0 is returned.
    if (!engine->ops->Open(engine, path, &options))
        return 0;
    if (document.hasSetup)
        engine->ops->SetPageSetup(engine, &document.setup);
    for (auto& item : document.items) {
        if (!item) {
            engine->ops->NewPage(engine);
            continue;
        }
        // A copy is filled each time, so the stored records never hold these pointers and the
        // document can be written more than once.
        RTF_ELEMENT_DESC record = item->record;
        record.text = item->hasText ? item->text.c_str() : nullptr;
        // The name was checked when read, so this finds the stored style, whose faceName was set
        // at the end of reading.
        record.style = item->style.empty() ? nullptr : &document.styles[item->style];
        // Only a non-empty fragment sets data; an empty one keeps what RtfNewElement put in the
        // record.
        if (!item->data.empty()) {
            record.data = item->data.data();
            record.dataSize = static_cast<int32_t>(item->data.size());
        }
        // AddElement's result is not checked; only Close decides the return value.
        engine->ops->AddElement(engine, &record);
    }
    return engine->ops->Close(engine);
}
