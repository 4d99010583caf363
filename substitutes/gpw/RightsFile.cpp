/*
 * Hashes passwords with PBKDF2-SHA256 through the Windows CNG API and does the file side of the
 * rights table: the whole file is read and handed to Lit, and Texte's output is written back
 * through a temporary file. Verifie and DefinitMotDePasse both go through HachageMotDePasse, so an
 * entry matches only when its salt, its iteration count and the password give the same 64 hex
 * digits. DefinitMotDePasse changes only the table in memory, so Enregistre must follow for the
 * change to reach the disk.
 */
#include "RightsFile.h"

#include <windows.h>

#include <bcrypt.h>
#include <stdio.h>
#include <stdlib.h>

namespace {

// Iteration count given to every password set by DefinitMotDePasse; entries read from a file keep
// their own count.
const unsigned kIterations = 20000;

// Two lowercase hex digits per byte, high nibble first: the byte 0xA7 gives "a7", so a 32-byte key
// gives 64 digits.
std::string Hex(const unsigned char* bytes, size_t length) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < length; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// An odd length fails at once. Each pair is parsed on its own, so a character that is not hex
// stops strtoul and leaves end pointing at it.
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
    // A salt that is not even-length hex, an empty salt or a zero count gives the empty string,
    // which Verifie treats as no match.
    if (!FromHex(saltHex, salt) || salt.empty() || iterations == 0)
        return "";
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, BCRYPT_ALG_HANDLE_HMAC_FLAG) != 0)
        return "";
    unsigned char key[32];
    // 32 bytes of key is the SHA-256 output size, so PBKDF2 computes a single block.
    NTSTATUS status = BCryptDeriveKeyPBKDF2(algorithm, reinterpret_cast<PUCHAR>(const_cast<char*>(password.data())),
                                            static_cast<ULONG>(password.size()), salt.data(),
                                            static_cast<ULONG>(salt.size()), iterations, key, sizeof key, 0);
    // The provider is closed before the status is checked, so it is released on failure too.
    BCryptCloseAlgorithmProvider(algorithm, 0);
    return status == 0 ? Hex(key, sizeof key) : "";
}

void RightsFile::Charge(const std::string& path) {
    m_path = path;
    m_entries.clear();
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return;
    // Read whole: a long line is one line, and a NUL byte is kept like any other.
    std::string content;
    char block[4096];
    for (size_t got; (got = fread(block, 1, sizeof block, file)) > 0;)
        content.append(block, got);
    fclose(file);
    Lit(content);
}

bool RightsFile::Enregistre() const {
    if (m_path.empty())
        return false;
    // The text is written to the path plus "~" first and then moved over the old file. A failed
    // write leaves the old file as it was, and the temporary file is deleted.
    std::string temporary = m_path + "~";
    FILE* file = fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    std::string content = Texte();
    bool written = fwrite(content.data(), 1, content.size(), file) == content.size();
    // fflush and fclose still run after a short write, and each result is folded in, so any
    // failure makes the save false.
    written = fflush(file) == 0 && written;
    written = fclose(file) == 0 && written;
    if (!written ||
        !MoveFileExA(temporary.c_str(), m_path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temporary.c_str());
        return false;
    }
    return true;
}

bool RightsFile::Verifie(const std::string& name, const std::string& password) const {
    const Entry* entry = Find(name);
    if (!entry)
        return false;
    std::string hash = HachageMotDePasse(password, entry->salt, entry->iterations);
    // A salt read from the file that is not valid hex makes the hash empty, and that is refused
    // here before any comparison.
    return !hash.empty() && SameText(hash, entry->hash);
}

bool RightsFile::DefinitMotDePasse(const std::string& name, const std::string& password) {
    unsigned char salt[16];
    // 16 random bytes, stored as 32 hex digits; a failing generator leaves the table unchanged.
    if (BCryptGenRandom(nullptr, salt, sizeof salt, BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0)
        return false;
    Entry fresh;
    fresh.name = name;
    fresh.iterations = kIterations;
    fresh.salt = Hex(salt, sizeof salt);
    fresh.hash = HachageMotDePasse(password, fresh.salt, fresh.iterations);
    if (fresh.hash.empty())
        return false;
    // Find returns a const pointer into m_entries, and its offset from data() gives the index of
    // the writable entry. The spelling already stored is kept, so setting the password of "Admin"
    // as "ADMIN" leaves the file spelling "Admin".
    if (const Entry* entry = Find(name)) {
        Entry& kept = m_entries[static_cast<size_t>(entry - m_entries.data())];
        fresh.name = kept.name;
        kept = fresh;
    } else {
        m_entries.push_back(fresh);
    }
    return true;
}
