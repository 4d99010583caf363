// The application profile of the window layer, kept in the settings tree.
#pragma once

#include <string>

#include "Profile.h"

// The class library's own profile: R\<user>\<program name>\<section> once the user is logged in.
class CProfilApplication : public IProfile {
  public:
    int GetInt(const char* section, const char* name, int defaultValue) override;
    void WriteInt(const char* section, const char* name, int value) override;
    std::string GetString(const char* section, const char* name, const char* defaultValue) override;
    void WriteString(const char* section, const char* name, const char* text) override;
    void DeleteSection(const char* section) override;

  private:
    std::string Key(const char* section) const;
};
