#include "RightsFile.h"

#include <windows.h>

#include <bcrypt.h>
#include <stdio.h>
#include <stdlib.h>

const char kRightsFileName[] = "ZRGPW.DRT";

namespace {

const char kHeader[] = "ZRGPW 1";
const unsigned kIterations = 20000;

std::string Hex(const unsigned char* bytes, size_t length) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < length; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

bool FromHex(const std::string& text, std::vector<unsigned char>& bytes) {
    if (text.size() % 2)
        return false;
    bytes.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        char pair[3] = {text[i], text[i + 1], 0};
        char* end = nullptr;
        unsigned long value = strtoul(pair, &end, 16);
        if (*end)
            return false;
        bytes.push_back(static_cast<unsigned char>(value));
    }
    return true;
}

// Equal texts compared without stopping early, so the time taken tells nothing of the stored hash.
bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

std::string HachageMotDePasse(const std::string& password, const std::string& saltHex, unsigned iterations) {
    std::vector<unsigned char> salt;
    if (!FromHex(saltHex, salt) || salt.empty() || iterations == 0)
        return "";
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, BCRYPT_ALG_HANDLE_HMAC_FLAG) != 0)
        return "";
    unsigned char key[32];
    NTSTATUS status = BCryptDeriveKeyPBKDF2(algorithm, reinterpret_cast<PUCHAR>(const_cast<char*>(password.data())),
                                            static_cast<ULONG>(password.size()), salt.data(),
                                            static_cast<ULONG>(salt.size()), iterations, key, sizeof key, 0);
    BCryptCloseAlgorithmProvider(algorithm, 0);
    return status == 0 ? Hex(key, sizeof key) : "";
}

void RightsFile::Charge(const std::string& path) {
    m_path = path;
    m_entries.clear();
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return;
    char line[1024];
    bool first = true;
    while (fgets(line, sizeof line, file)) {
        std::string text = line;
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
            entry.iterations = static_cast<unsigned>(strtoul(text.substr(a + 1, b - a - 1).c_str(), nullptr, 10));
            entry.salt = text.substr(b + 1, c - b - 1);
            entry.hash = text.substr(c + 1);
        }
        if (entry.name.empty() || entry.iterations == 0 || entry.hash.size() != 64 || Find(entry.name)) {
            entry = Entry();
            entry.raw = text;
        }
        m_entries.push_back(entry);
    }
    fclose(file);
}

bool RightsFile::Enregistre() const {
    if (m_path.empty())
        return false;
    std::string temporary = m_path + "~";
    FILE* file = fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    bool written = fprintf(file, "%s\r\n", kHeader) > 0;
    for (const Entry& entry : m_entries) {
        if (entry.name.empty())
            written = written && fprintf(file, "%s\r\n", entry.raw.c_str()) >= 0;
        else
            written = written && fprintf(file, "%s\t%u\t%s\t%s\r\n", entry.name.c_str(), entry.iterations,
                                         entry.salt.c_str(), entry.hash.c_str()) > 0;
    }
    written = fflush(file) == 0 && written;
    written = fclose(file) == 0 && written;
    if (!written ||
        !MoveFileExA(temporary.c_str(), m_path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temporary.c_str());
        return false;
    }
    return true;
}

const RightsFile::Entry* RightsFile::Find(const std::string& name) const {
    for (const Entry& entry : m_entries)
        if (!entry.name.empty() && CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, entry.name.c_str(), -1,
                                                  name.c_str(), -1) == CSTR_EQUAL)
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

bool RightsFile::Verifie(const std::string& name, const std::string& password) const {
    const Entry* entry = Find(name);
    if (!entry)
        return false;
    std::string hash = HachageMotDePasse(password, entry->salt, entry->iterations);
    return !hash.empty() && SameText(hash, entry->hash);
}

bool RightsFile::DefinitMotDePasse(const std::string& name, const std::string& password) {
    unsigned char salt[16];
    if (BCryptGenRandom(nullptr, salt, sizeof salt, BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0)
        return false;
    Entry fresh;
    fresh.name = name;
    fresh.iterations = kIterations;
    fresh.salt = Hex(salt, sizeof salt);
    fresh.hash = HachageMotDePasse(password, fresh.salt, fresh.iterations);
    if (fresh.hash.empty())
        return false;
    if (const Entry* entry = Find(name)) {
        Entry& kept = m_entries[static_cast<size_t>(entry - m_entries.data())];
        fresh.name = kept.name;
        kept = fresh;
    } else {
        m_entries.push_back(fresh);
    }
    return true;
}

std::vector<std::string> RightsFile::Utilisateurs() const {
    std::vector<std::string> names;
    for (const Entry& entry : m_entries)
        if (!entry.name.empty())
            names.push_back(entry.name);
    return names;
}
