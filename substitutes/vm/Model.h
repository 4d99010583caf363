// What the substitute engine knows: values, the elements and windows of its libraries, procedures.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
typedef void* HWND;  // The library reader is also built off Windows, where no window is ever made.
#endif

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Names compare without case, as in K-Langage: <0, 0 or >0.
int CompareNoCase(const char* a, const char* b);
struct NoCase {
    bool operator()(const std::string& a, const std::string& b) const {
        return CompareNoCase(a.c_str(), b.c_str()) < 0;
    }
};

struct Value {
    int type = 2;  // 1 boolean, 2 integer, 5 text
    int integer = 0;
    std::string text;

    static Value Int(int n) {
        Value v;
        v.integer = n;
        return v;
    }
    static Value Bool(bool b) {
        Value v;
        v.type = 1;
        v.integer = b ? 1 : 0;
        return v;
    }
    static Value Text(const std::string& s) {
        Value v;
        v.type = 5;
        v.text = s;
        return v;
    }
    int AsInt() const;
    std::string AsText() const;
};

struct Row {
    std::string display;
    std::string stored;
    std::string image;
    bool selected = false;
};

struct TreeNode {
    std::string path;  // Texts from the root joined with TAB.
    std::string image, imageOpen, id;
    int flags = 0;
    bool expanded = false;
};

struct Element {
    std::string kind;  // SAISIE, LIBELLE, INTERRUPTEUR, SELECTEUR, LISTE, COMBO, TABLE, ARBRE, BOUTON, IMAGE, RTF,
                       // COULEUR, ONGLET
    std::string name;
    Value value;
    Value stored;
    int state = 0;
    bool visible = true;
    int plane = 0;                                    // 0: on every plane
    std::string event;                                // Raised when the element is clicked (a button).
    std::map<std::string, Value, NoCase> properties;  // X, Y, Largeur, Hauteur, Libelle and any other.
    std::vector<Row> rows;                            // Lists, combos and tables.
    std::vector<int> options;                         // Check boxes: one state per option.
    std::vector<int> optionStates;
    std::vector<TreeNode> nodes;
    std::string selectedPath;
    HWND window = nullptr;
    std::vector<HWND> optionWindows;  // One button per option of a check box or radio group.
    int controlId = 0;

    bool IsList() const { return kind == "LISTE" || kind == "COMBO" || kind == "TABLE"; }
    int SelectedRow() const;  // From 1; -1 for none.
};

struct WindowDefinition {
    std::string name;
    std::string title;
    int width = 400;
    int height = 300;
    int planes = 1;
    std::string enterEvent = "RET";   // Sent for Enter.
    std::string openingProcedure;     // Run once the window exists, before its Creation event.
    std::string escapeEvent = "ESC";  // Sent for Escape and the close box.
    std::vector<Element> elements;
};

struct Procedure {
    std::string name;
    std::vector<std::string> parameters;
    std::vector<std::string> lines;
};

struct Library {
    std::string path;
    std::map<std::string, WindowDefinition, NoCase> windows;
    std::map<std::string, Procedure, NoCase> procedures;
    std::map<std::string, Value, NoCase> variables;
};

// Reads a library file; false with a message (line number and reason) when it is not valid.
bool LoadLibraryFile(const char* path, Library& library, std::string& error);
// The same from text already open; path only names it in the library and the messages.
bool LoadLibraryText(std::istream& in, const char* path, Library& library, std::string& error);

// Splits a statement or a definition line into tokens.
struct Token {
    enum Kind {
        Name,
        Number,
        Text,
        Properties,
        Open,
        Close,
        OpenIndex,
        CloseIndex,
        Comma,
        Assign,
        Plus,
        End,
        Bad
    } kind;
    std::string text;
    int number = 0;
};
// The tokens of a line, followed by End tokens to look ahead; a Bad token marks text that cannot be read.
std::vector<Token> Tokenize(const std::string& line);
bool HasBadToken(const std::vector<Token>& tokens);
