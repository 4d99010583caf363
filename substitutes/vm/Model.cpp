/*
 * Provides the shared helpers of the engine model: case-insensitive comparison, value conversions,
 * the line tokenizer, and the reader that turns library text into windows, elements, variables and
 * procedures. LoadLibraryText walks the lines once. It keeps a pointer to the window or procedure
 * still open, so later lines add to it until FIN. Lines outside procedure bodies are tokenized
 * first, and element lines go through ReadAttributes. On Windows, case rules come from the system;
 * elsewhere Upper1252 gives the Windows-1252 capitals.
 */
#include "Model.h"

#include <stdio.h>
#include <ctype.h>
#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <sstream>

#ifdef _WIN32
int CompareNoCase(const char* a, const char* b) {
    return lstrcmpiA(a, b);
}

namespace {
void UpperCase(std::string& text) {
    CharUpperA(&text[0]);
}
}  // namespace
#else
namespace {
// Windows-1252 letters: the small accented ones 0xE0-0xFE (but the division sign 0xF7) have their capital 0x20
// lower.
unsigned char Upper1252(unsigned char c) {
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<unsigned char>(c - 0x20);
    return c;
}

void UpperCase(std::string& text) {
    for (char& c : text)
        c = static_cast<char>(Upper1252(static_cast<unsigned char>(c)));
}
}  // namespace

int CompareNoCase(const char* a, const char* b) {
    // Compares byte by byte after uppercasing; the first difference decides, and a NUL in both at
    // once gives 0. Example: "fin" against "FIN" gives 0, and "A" against "AB" gives -1, since 0
    // is below 'B'.
    for (;; ++a, ++b) {
        unsigned char x = Upper1252(static_cast<unsigned char>(*a)), y = Upper1252(static_cast<unsigned char>(*b));
        if (x != y || x == 0)
            return x < y ? -1 : x > y ? 1 : 0;
    }
}
#endif

int Value::AsInt() const {
    // A text converts through atoi, keeping only its leading number: "12ab" gives 12, and "ab"
    // gives 0.
    if (type == 5)
        return atoi(text.c_str());
    return integer;
}

std::string Value::AsText() const {
    if (type == 5)
        return text;
    // Sixteen bytes hold any 32-bit int: "-2147483648" is 11 characters plus the NUL. Booleans
    // print as "1" or "0".
    char number[16];
    snprintf(number, sizeof number, "%d", integer);
    return number;
}

int Element::SelectedRow() const {
    // When several rows are marked, the first one wins; counting starts at 1, so the third row
    // gives 3.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].selected)
            return static_cast<int>(i) + 1;
    return -1;
}

namespace {

bool IsNameByte(unsigned char c) {
    // Bytes from 0xC0 up count as name bytes, so accented Windows-1252 letters stay inside one
    // name.
    return isalnum(c) || c == '_' || c >= 0xC0;
}

}  // namespace

std::vector<Token> Tokenize(const std::string& line) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        Token token{Token::Bad, "", 0};
        if (c == '"') {
            // A text; a doubled quote stands for one quote.
            std::string text;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        text += '"';
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                text += line[i++];
            }
            // A line that ends inside a text gives Bad, which stops the tokenizing below.
            token.kind = closed ? Token::Text : Token::Bad;
            token.text = text;
        } else if (isdigit(c) ||
                   (c == '-' && i + 1 < line.size() && isdigit(static_cast<unsigned char>(line[i + 1])))) {
            // A '-' is a sign only right before a digit; alone it falls to the single characters
            // and becomes Bad.
            size_t start = i;
            ++i;
            // Letters are taken too, so "12ab" becomes one Bad token rather than a number followed
            // by a name.
            while (i < line.size() && isalnum(static_cast<unsigned char>(line[i])))
                ++i;
            token.text = line.substr(start, i - start);
            char* end = nullptr;
            // Base 0 follows C prefixes: "0x1F" reads 31 and "010" reads 8, while "08" stops at
            // '8' and so is Bad.
            long value = strtol(token.text.c_str(), &end, 0);
            token.kind = end && *end == '\0' ? Token::Number : Token::Bad;
            token.number = static_cast<int>(value);
        } else if (IsNameByte(c)) {
            size_t start = i;
            while (i < line.size() && IsNameByte(static_cast<unsigned char>(line[i])))
                ++i;
            token.kind = Token::Name;
            token.text = line.substr(start, i - start);
        } else if (c == '.' && i + 1 < line.size() && line[i + 1] == '.') {
            // Only a doubled dot is accepted; a single '.' goes to the single characters and
            // becomes Bad.
            token.kind = Token::Properties;
            i += 2;
        } else {
            const char* singles = "()[],=+";
            const Token::Kind kinds[] = {Token::Open,  Token::Close,  Token::OpenIndex, Token::CloseIndex,
                                         Token::Comma, Token::Assign, Token::Plus};
            const char* found = strchr(singles, c);
            // strchr also finds the terminating NUL of singles, so the c test makes a NUL byte in
            // the line Bad instead of indexing past kinds. Each character maps by position to the
            // matching entry of kinds.
            token.kind = found && c ? kinds[found - singles] : Token::Bad;
            token.text = std::string(1, static_cast<char>(c));
            ++i;
        }
        tokens.push_back(token);
        // Reading stops at the first Bad token, so it is the last token before the End padding.
        if (token.kind == Token::Bad)
            break;
    }
    // Room to look a few tokens ahead without running off the end.
    for (int pad = 0; pad < 6; ++pad)
        tokens.push_back(Token{Token::End, "", 0});
    return tokens;
}

bool HasBadToken(const std::vector<Token>& tokens) {
    for (const Token& token : tokens)
        if (token.kind == Token::Bad)
            return true;
    return false;
}

namespace {

const char* const kKinds[] = {"SAISIE", "LIBELLE", "INTERRUPTEUR", "SELECTEUR", "LISTE",   "COMBO", "TABLE",
                              "ARBRE",  "BOUTON",  "IMAGE",        "RTF",       "COULEUR", "ONGLET"};

// Matches without case, so "saisie" also starts an element line.
bool IsKind(const std::string& word) {
    for (const char* kind : kKinds)
        if (CompareNoCase(word.c_str(), kind) == 0)
            return true;
    return false;
}

// Anything but a number becomes text, a bare name included: visible=non gives the text "non",
// whose AsInt is 0.
Value TokenValue(const Token& token) {
    if (token.kind == Token::Number)
        return Value::Int(token.number);
    return Value::Text(token.text);
}

// Reads "key=value" attributes of an element line into the element.
bool ReadAttributes(const std::vector<Token>& tokens, size_t from, Element& element, std::string& error) {
    // Reads attributes in threes (key, "=", value) until the End padding; the i + 2 test keeps the
    // look-ahead inside the vector.
    for (size_t i = from; i + 2 < tokens.size() && tokens[i].kind != Token::End;) {
        if (tokens[i].kind != Token::Name || tokens[i + 1].kind != Token::Assign ||
            (tokens[i + 2].kind != Token::Number && tokens[i + 2].kind != Token::Text &&
             tokens[i + 2].kind != Token::Name)) {
            error = "attribut attendu sous la forme cle=valeur";
            return false;
        }
        std::string key = tokens[i].text;
        Value value = TokenValue(tokens[i + 2]);
        // Known keys fill fields. Any other key, such as X or Libelle, goes to properties, where
        // keys match without case and a repeated key keeps its last value.
        if (CompareNoCase(key.c_str(), "valeur") == 0) {
            element.value = value;
        } else if (CompareNoCase(key.c_str(), "memorise") == 0) {
            element.stored = value;
        } else if (CompareNoCase(key.c_str(), "etat") == 0) {
            element.state = value.AsInt();
        } else if (CompareNoCase(key.c_str(), "visible") == 0) {
            element.visible = value.AsInt() != 0;
        } else if (CompareNoCase(key.c_str(), "plan") == 0) {
            element.plane = value.AsInt();
        } else if (CompareNoCase(key.c_str(), "evenement") == 0) {
            element.event = value.AsText();
        } else if (CompareNoCase(key.c_str(), "options") == 0) {
            // options=3 makes three options and three states, all 0. A count of zero or less
            // leaves none, and any earlier options are replaced.
            element.options.assign(static_cast<size_t>(value.AsInt() > 0 ? value.AsInt() : 0), 0);
            element.optionStates.assign(element.options.size(), 0);
        } else {
            element.properties[key] = value;
        }
        i += 3;
    }
    return true;
}

}  // namespace

bool LoadLibraryFile(const char* path, Library& library, std::string& error) {
    // Binary mode keeps each "\r", which LoadLibraryText strips from the ends of lines.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = std::string("bibliotheque introuvable : ") + path;
        return false;
    }
    return LoadLibraryText(file, path, library, error);
}

bool LoadLibraryText(std::istream& file, const char* path, Library& library, std::string& error) {
    // The library is reset first. After a failure it holds whatever was read before the failing
    // line.
    library = Library();
    library.path = path;
    WindowDefinition* window = nullptr;
    Procedure* procedure = nullptr;
    std::string line;
    int number = 0;
    // Captures number by reference, so each message names the line being read; blank and comment
    // lines are counted too.
    auto fail = [&](const std::string& reason) {
        std::ostringstream message;
        message << path << ", ligne " << number << " : " << reason;
        error = message.str();
        return false;
    };
    while (std::getline(file, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        // Blank lines and lines starting with ';' or "//" are skipped everywhere, inside procedure
        // bodies too.
        if (first == std::string::npos || line[first] == ';' || line.compare(first, 2, "//") == 0)
            continue;
        std::string trimmed = line.substr(first);
        // Procedure bodies are kept as trimmed text and not tokenized here. Only a line that is
        // FIN alone, in any case, ends the body.
        if (procedure) {
            if (CompareNoCase(trimmed.c_str(), "FIN") == 0)
                procedure = nullptr;
            else
                procedure->lines.push_back(trimmed);
            continue;
        }
        std::vector<Token> tokens = Tokenize(trimmed);
        if (HasBadToken(tokens))
            return fail("texte illisible");
        const std::string& keyword = tokens[0].text;
        if (tokens[0].kind != Token::Name)
            return fail("mot-cle attendu");
        if (CompareNoCase(keyword.c_str(), "FIN") == 0) {
            // Procedure ends never reach this point, so FIN here must close a window.
            if (!window)
                return fail("FIN sans FENETRE ni PROCEDURE");
            window = nullptr;
        } else if (CompareNoCase(keyword.c_str(), "FENETRE") == 0) {
            if (window || tokens[1].kind != Token::Name)
                return fail("FENETRE <nom> \"<titre>\" <largeur> <hauteur> attendu");
            // The lookup creates the entry or reuses one whose name matches without case; the
            // assignment below clears any earlier definition.
            WindowDefinition& definition = library.windows[tokens[1].text];
            definition = WindowDefinition();
            definition.name = tokens[1].text;
            if (tokens[2].kind == Token::Text)
                definition.title = tokens[2].text;
            size_t next = 2;
            // Width and height count only after a title. For "FENETRE A 200 100" the attribute
            // loop also stops at the first number, so the size stays 400 by 300.
            if (tokens[2].kind == Token::Text && tokens[3].kind == Token::Number && tokens[4].kind == Token::Number) {
                definition.width = tokens[3].number;
                definition.height = tokens[4].number;
                next = 5;
            }
            // entree=EVENT and echap=EVENT name what Enter and Escape send.
            for (; tokens[next].kind == Token::Name && tokens[next + 1].kind == Token::Assign; next += 3) {
                // The value token may be of any kind; for a number its digits are kept as written.
                std::string value = tokens[next + 2].text;
                if (CompareNoCase(tokens[next].text.c_str(), "entree") == 0)
                    definition.enterEvent = value;
                else if (CompareNoCase(tokens[next].text.c_str(), "echap") == 0)
                    definition.escapeEvent = value;
                else if (CompareNoCase(tokens[next].text.c_str(), "ouverture") == 0)
                    definition.openingProcedure = value;
                else
                    return fail("attribut de fenetre inconnu : " + tokens[next].text);
            }
            // The pointer stays valid as later entries are added, since std::map never moves its
            // nodes.
            window = &definition;
        } else if (window && CompareNoCase(keyword.c_str(), "PLANS") == 0) {
            if (tokens[1].kind != Token::Number)
                return fail("PLANS <nombre> attendu");
            window->planes = tokens[1].number;
        } else if (window && IsKind(keyword)) {
            if (tokens[1].kind != Token::Name)
                return fail("nom d'element attendu");
            Element element;
            element.kind = keyword;
            // Stored uppercased because Element::IsList compares kinds exactly.
            UpperCase(element.kind);
            element.name = tokens[1].text;
            std::string reason;
            if (!ReadAttributes(tokens, 2, element, reason))
                return fail(reason);
            window->elements.push_back(element);
        } else if (!window && CompareNoCase(keyword.c_str(), "VARIABLE") == 0) {
            if (tokens[1].kind != Token::Name || tokens[2].kind != Token::Assign ||
                (tokens[3].kind != Token::Number && tokens[3].kind != Token::Text))
                return fail("VARIABLE <nom> = <valeur> attendu");
            // A repeated name keeps the last value read.
            library.variables[tokens[1].text] = TokenValue(tokens[3]);
        } else if (!window && CompareNoCase(keyword.c_str(), "PROCEDURE") == 0) {
            if (tokens[1].kind != Token::Name || tokens[2].kind != Token::Open)
                return fail("PROCEDURE <nom>(<parametres>) attendu");
            Procedure& definition = library.procedures[tokens[1].text];
            definition = Procedure();
            definition.name = tokens[1].text;
            size_t i = 3;
            // Parameters are names with optional commas, so "P(a, b)" and "P(a b)" both give a and
            // b. Tokens after ")" are not checked.
            while (tokens[i].kind == Token::Name) {
                definition.parameters.push_back(tokens[i].text);
                if (tokens[i + 1].kind == Token::Comma)
                    ++i;
                ++i;
            }
            if (tokens[i].kind != Token::Close)
                return fail("parametres de procedure mal formes");
            procedure = &definition;
        } else {
            return fail("ligne inconnue : " + keyword);
        }
    }
    // A block still open at the end is reported with the number of the last line.
    if (window || procedure)
        return fail("FIN manquant a la fin du fichier");
    return true;
}
