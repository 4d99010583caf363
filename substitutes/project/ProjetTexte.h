// The texts of the project component, portable: the project file (".ZRP") and the batch statements.
#pragma once

#include <string>
#include <vector>

namespace projet {

std::string Trim(const std::string& text);

// The first text between single quotes of a statement's arguments, a doubled quote standing for one; "" when
// there is none or it is not closed.
std::string QuotedArgument(const std::string& statement);

// Statements end at a line end, or at a ';' outside quotes; each is trimmed, empty ones are dropped.
std::vector<std::string> Statements(const std::string& text);

// The statement starts with word (without case), followed by its end, "(" or a space.
bool StartsWithWord(const std::string& statement, const char* word);

// A project file's content: "ZRP 1", then "Nom=..." and one "Element=..." line per element. False when the
// first line is not the header. The name stays empty when the file gives none.
bool LitProjet(const std::string& content, std::string& name, std::vector<std::string>& elements);

// A line of a project file and its number (from 1).
struct LigneProjet {
    int line;
    std::string text;
};

// The same, also giving the line of each element and the lines the format does not know (blank lines and lines
// starting with ';' are allowed).
bool LitProjet(const std::string& content,
               std::string& name,
               std::vector<std::string>& elements,
               std::vector<int>& elementLines,
               std::vector<LigneProjet>& unknown);

}  // namespace projet
