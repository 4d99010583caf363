// The picture library object ("ZRLFile"): the file read whole, its text checked by the portable reader, each
// relative entry taken from the library's folder.
#include <windows.h>

#include <string>
#include <vector>

#include "BibliothequeZRL.h"
#include "ContexteXQ.h"
#include "IServiceImage.h"

namespace {

// 16 << 20 is 16 MiB; a larger file is refused without being read.
const DWORD kLargestLibrary = 16 << 20;

bool Absolute(const std::string& path) {
    // A drive letter ("C:...") or a leading slash or backslash counts as absolute, so "C:a.bmp" is
    // taken as absolute too.
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

class FichierZRL final : public IFichierZRL {
  public:
    int AjouteReference() override { return ++m_references; }
    int Libere() override {
        int left = --m_references;
        if (left <= 0) {
            delete this;
            return 0;
        }
        return left;
    }

    int Charge(const char* path) override {
        // The entries are emptied first, so any failure leaves none.
        Vide();
        if (!path || !*path)
            return 0;
        HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return 0;
        std::string text;
        DWORD size = GetFileSize(file, nullptr), read = 0;
        bool ok = size != INVALID_FILE_SIZE && size <= kLargestLibrary;
        // An empty file becomes empty text, which LitBibliothequeZRL refuses because it has no
        // signature.
        if (ok && size > 0) {
            text.resize(size);
            ok = ReadFile(file, &text[0], size, &read, nullptr) && read == size;
        }
        CloseHandle(file);
        std::vector<std::string> entries;
        if (!ok || !LitBibliothequeZRL(text, &entries, nullptr))
            return 0;
        std::string folder = path;
        size_t slash = folder.find_last_of("\\/");
        // Example: "D:\lib\a.zrl" gives the folder "D:\lib\", so the entry "pics\x.bmp" becomes
        // "D:\lib\pics\x.bmp". A path with no slash gives an empty folder, and entries stay as
        // written.
        folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
        for (std::string& entry : entries)
            m_entries.push_back(Absolute(entry) ? entry : folder + entry);
        return 1;
    }

    int NombreEntrees() override { return static_cast<int>(m_entries.size()); }
    const char* Entree(int index) override {
        // The pointer stays valid until the next Charge or Vide changes m_entries.
        return index >= 0 && index < NombreEntrees() ? m_entries[static_cast<size_t>(index)].c_str() : nullptr;
    }
    void Vide() override { m_entries.clear(); }

  private:
    // The destructor is private, so the object can be destroyed only through Libere.
    ~FichierZRL() = default;
    // The creator holds the first reference.
    int m_references = 1;
    std::vector<std::string> m_entries;
};

}  // namespace

IFichierZRL* CreeFichierZRL() {
    return new FichierZRL;
}
