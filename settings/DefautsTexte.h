// The text of a defaults file (".reg") made the user's: every "XX" replaced by the user name. Portable: no
// registry nor file is touched here.
#pragma once

#include <string>

// A user name can stand in a key path only when it cannot end the path or start a new line.
bool NomPossibleDansCle(const char* user);

// The defaults text with every "XX" replaced by user: as it is in a key path, escaped (backslash and quote)
// inside quoted data. Each line ends with CR LF, whatever ended it in content ("\r\n", "\r" or "\n"). A user
// named "XX" leaves the lines as they are.
std::string DefautsAvecNomUtilisateur(const std::string& content, const char* user);
