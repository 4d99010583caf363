// A fresh folder under the temporary directory for one test, removed with everything in it afterwards.
#pragma once

#include <string>

#include "XFileSystem.h"

#ifdef _WIN32
const char kSep = '\\';
#else
const char kSep = '/';
#endif

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    const std::string& Path() const { return path_; }
    // path of name inside the folder
    std::string operator/(const std::string& name) const { return path_ + kSep + name; }

  private:
    std::string path_;
};

// Writes bytes to a new file; false when it cannot.
bool WriteWholeFile(const std::string& path, const std::string& bytes);
// The bytes of a file, or "<missing>".
std::string ReadWholeFile(const std::string& path);
