// The framework's profile on the settings store: the sections of the current user's profile, R\Quarvel\<user>.
#pragma once

#include "Profile.h"

class CProfilRegistre : public IProfile {
  public:
    int GetInt(const char* section, const char* name, int defaultValue) override;
    void WriteInt(const char* section, const char* name, int value) override;
    std::string GetString(const char* section, const char* name, const char* defaultValue) override;
    void WriteString(const char* section, const char* name, const char* text) override;
    void DeleteSection(const char* section) override;
};
