// The owned text string: one heap pointer, null meaning empty, deep copies only.
#pragma once

#include <stdarg.h>

#ifdef _WIN32
#include <windows.h>
typedef HINSTANCE XModule;
#else
struct XTextStore;
typedef const XTextStore* XModule;  // Keyed text store standing in for a resource module.
#endif

class CXString {
  public:
    CXString() = default;
    explicit CXString(const char* text) { Assign(text); }
    CXString(const CXString& other) { Assign(other.m_text); }
    CXString(CXString&& other) noexcept : m_text(other.m_text) { other.m_text = nullptr; }
    CXString& operator=(const CXString& other) {
        Assign(other.m_text);
        return *this;
    }
    CXString& operator=(CXString&& other) noexcept;
    ~CXString();

    void Assign(const char* text);
    void AssignN(const char* text, int n);
    void Append(const char* text, int n);
    void Append(const char* text);
    void Empty();

    int Length() const;
    bool IsEmpty() const { return m_text == nullptr || m_text[0] == '\0'; }
    const char* Text() const { return m_text ? m_text : ""; }

    CXString Mid(int start, int count) const;
    CXString Left(int n) const { return Mid(0, n); }
    CXString MidToEnd(int start) const;
    int Find(const char* pattern, int from = 0) const;
    void ReplaceAll(const char* pattern, const char* replacement);
    int Field(int n, const char* separator, CXString& out) const;

    // printf-style expansion into the string, sized beforehand by EstimateFormatLength.
    void FormatText(const char* format, ...);
    void FormatTextV(const char* format, va_list args);
    // Builds the string afresh from a format and returns it.
    CXString& FormatNew(const char* format, ...);

    // Loads a text resource; 0 with the string emptied when it is missing or empty.
    int LoadText(XModule module, unsigned int number);

    // Direct access for loaders: the buffer is resized to exactly size bytes (contents kept up to it).
    char* Resize(int size);

  private:
    char* m_text = nullptr;
};

// Bytes that the expansion of format with these arguments can take, terminator not counted.
int EstimateFormatLength(const char* format, va_list args);
