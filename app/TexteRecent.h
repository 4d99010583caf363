// How an entry of a recent-file list shows in a menu: the path shortened for display, and the menu text with its
// number and its "&" doubled.
#pragma once

#include <string>

// The path as shown: the file name alone when the file lies in the current folder; else the path when it holds at
// most `longueur` characters; else its first three characters, "...\" and the file name; else the file name, cut
// to `longueur`.
std::string NomAfficheRecent(const std::string& path, const std::string& currentFolder, int longueur);

// "&1 " to "&9 ", "1&0 ", then "11 " and on, followed by the name with every "&" doubled (a menu would take a
// single one as the mark of a shortcut).
std::string TexteMenuRecent(int number, const std::string& displayName);
