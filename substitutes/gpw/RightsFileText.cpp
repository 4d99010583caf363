// The rights file's text, read and written: portable, with no hashing nor file.
#include <stdio.h>
#include <stdlib.h>

#include "RightsFile.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <strings.h>
#endif

const char kRightsFileName[] = "ZRGPW.DRT";

namespace {

const char kHeader[] = "ZRGPW 1";

// Names compare without case, in the user's locale where there is one.
bool SameName(const std::string& a, const std::string& b) {
#ifdef _WIN32
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) == CSTR_EQUAL;
#else
    return strcasecmp(a.c_str(), b.c_str()) == 0;
#endif
}

// A name with a control character (a carriage return, a tab) is no one's: the line is kept, and gives no access.
bool HasControl(const std::string& name) {
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return false;
}

// The iteration count: digits only, at least 1 and at most ten million (a count beyond keeps a login busy for
// hours); anything else gives 0, and the line no access.
unsigned Iterations(const std::string& field) {
    const unsigned kMost = 10000000;
    if (field.empty() || field.size() > 8 || field.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    unsigned long value = strtoul(field.c_str(), nullptr, 10);
    return value <= kMost ? static_cast<unsigned>(value) : 0;
}

}  // namespace

void RightsFile::Lit(const std::string& content) {
    m_entries.clear();
    bool first = true;
    for (size_t start = 0; start < content.size();) {
        size_t end = content.find('\n', start);
        std::string text = content.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? content.size() : end + 1;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        if (first && text == kHeader) {
            first = false;
            continue;
        }
        first = false;
        Entry entry;
        size_t a = text.find('\t'), b = a == std::string::npos ? a : text.find('\t', a + 1),
               c = b == std::string::npos ? b : text.find('\t', b + 1);
        if (c != std::string::npos && a > 0) {
            entry.name = text.substr(0, a);
            entry.iterations = Iterations(text.substr(a + 1, b - a - 1));
            entry.salt = text.substr(b + 1, c - b - 1);
            entry.hash = text.substr(c + 1);
        }
        if (entry.name.empty() || HasControl(entry.name) || entry.iterations == 0 || entry.hash.size() != 64 ||
            Find(entry.name)) {
            entry = Entry();
            entry.raw = text;
        }
        m_entries.push_back(entry);
    }
}

std::string RightsFile::Texte() const {
    std::string content = std::string(kHeader) + "\r\n";
    for (const Entry& entry : m_entries) {
        if (entry.name.empty()) {
            content += entry.raw;
        } else {
            char iterations[16];
            snprintf(iterations, sizeof iterations, "%u", entry.iterations);
            content += entry.name + "\t" + iterations + "\t" + entry.salt + "\t" + entry.hash;
        }
        content += "\r\n";
    }
    return content;
}

const RightsFile::Entry* RightsFile::Find(const std::string& name) const {
    for (const Entry& entry : m_entries)
        if (!entry.name.empty() && SameName(entry.name, name))
            return &entry;
    return nullptr;
}

bool RightsFile::Connu(const std::string& name) const {
    return Find(name) != nullptr;
}

std::string RightsFile::NomEnregistre(const std::string& name) const {
    const Entry* entry = Find(name);
    return entry ? entry->name : name;
}

std::vector<std::string> RightsFile::Utilisateurs() const {
    std::vector<std::string> names;
    for (const Entry& entry : m_entries)
        if (!entry.name.empty())
            names.push_back(entry.name);
    return names;
}

std::vector<std::string> RightsFile::LignesGardees() const {
    std::vector<std::string> lines;
    for (const Entry& entry : m_entries)
        if (entry.name.empty())
            lines.push_back(entry.raw);
    return lines;
}
