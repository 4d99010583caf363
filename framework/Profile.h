// Where the framework keeps what it remembers (bar states, recent files): sections of integer and text values.
#pragma once

#include <map>
#include <string>

class IProfile {
  public:
    virtual ~IProfile() = default;
    virtual int GetInt(const char* section, const char* name, int defaultValue) = 0;
    virtual void WriteInt(const char* section, const char* name, int value) = 0;
    virtual std::string GetString(const char* section, const char* name, const char* defaultValue) = 0;
    virtual void WriteString(const char* section, const char* name, const char* text) = 0;
    // Removes a section and its values.
    virtual void DeleteSection(const char* section) = 0;
};

// A profile in memory.
class CMemoryProfile : public IProfile {
  public:
    int GetInt(const char* section, const char* name, int defaultValue) override;
    void WriteInt(const char* section, const char* name, int value) override;
    std::string GetString(const char* section, const char* name, const char* defaultValue) override;
    void WriteString(const char* section, const char* name, const char* text) override;
    void DeleteSection(const char* section) override;

    bool Has(const char* section, const char* name) const;

  private:
    std::map<std::string, std::map<std::string, std::string>> m_sections;
};
