/*
 * Puts one registry element behind the IFichierElement interface. Ouvre creates a missing file
 * when asked and opens it through the registry. LitSection and EcritSection work on the element's
 * plain sections in memory, and each write saves the whole file. The object's reference count is
 * separate from the element's, and the last Release gives the element back and deletes the object.
 */
#include "FichierElement.h"

#include <string.h>

#include "ElementContainer.h"
#include "XFileSystem.h"

namespace {

class CFichierElement final : public IFichierElement {
  public:
    explicit CFichierElement(CRegistreElements& registry) : m_registry(registry) {}

    int Constante() override { return 1; }
    int AddRef() override { return ++m_references; }
    int Release() override {
        int left = --m_references;
        if (left <= 0) {
            // Libere returns at once when m_element is null because Ouvre never succeeded.
            m_registry.Libere(m_element);
            delete this;
        }
        return left;
    }
    const char* NomFichier() override { return m_element ? m_element->m_path.c_str() : ""; }
    int LitSection2(void* buffer, DWORD* size) override { return LitSection(2, buffer, size); }
    int EcritSection2(const void* data, DWORD size) override { return EcritSection(2, data, size); }
    int Sauve(const char* newPath) override { return m_element && m_element->Save(newPath) ? 1 : 0; }
    int RouvreEcriture() override {
        if (!m_element || m_element->m_path.empty())
            return 0;
        // The file is reread for writing only when the element is read-only now, and the marker is
        // written once it has become writable.
        if (!m_element->m_writable && m_element->OpenFile(m_element->m_path, true) && m_element->m_writable)
            m_registry.EcritMarqueur(m_element);
        return m_element->m_writable ? 1 : 0;
    }
    int Ouvre(const char* path, int create) override {
        // An object holds at most one element, so a second Ouvre fails.
        if (!path || m_element)
            return 0;
        if (!XIsFile(path)) {
            if (!create)
                return 0;
            // A new element file named after the file, its name kept at the start of section 0.
            CXString name;
            XSplitPath(path, nullptr, nullptr, &name, nullptr);
            // The new file has three sections, and section 0 holds the name with its terminating
            // zero; its revision starts at 1.
            std::vector<SectionData> sections(3);
            sections[0].data.assign(name.Text(), name.Text() + name.Length() + 1);
            if (!SauveSections(path, kElementFileType, sections, 0))
                return 0;
        }
        // The element is opened by path alone, for writing, with kind 0, so an element already
        // registered for this file is shared.
        m_element = m_registry.Ouvre(nullptr, path, true, 0, nullptr);
        return m_element ? 1 : 0;
    }
    int LitSection(int n, void* buffer, DWORD* size) override {
        if (!m_element || !size || n < 0 || n >= static_cast<int>(m_element->m_sections.size()))
            return 0;
        const std::vector<uint8_t>& data = m_element->m_sections[static_cast<size_t>(n)].data;
        // This doubles as a size query: a missing or too small buffer sets *size to the section's
        // size and returns 0. For example, a 10-byte section with *size 4 gives *size 10. A
        // section with variants has no plain data and reads as 0 bytes.
        if (data.size() > *size || (!buffer && !data.empty())) {
            *size = static_cast<DWORD>(data.size());
            return 0;
        }
        if (!data.empty())
            memcpy(buffer, data.data(), data.size());
        *size = static_cast<DWORD>(data.size());
        return 1;
    }
    int EcritSection(int n, const void* data, DWORD size) override {
        // Section numbers run from 0 to 255. Writing past the end adds empty sections up to n, and
        // the section becomes plain data, dropping any variants.
        if (!m_element || !m_element->m_writable || n < 0 || n > 255 || (size && !data))
            return 0;
        if (static_cast<size_t>(n) >= m_element->m_sections.size())
            m_element->m_sections.resize(static_cast<size_t>(n) + 1);
        SectionData& section = m_element->m_sections[static_cast<size_t>(n)];
        section.withVariants = false;
        section.variants.clear();
        section.data.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
        return m_element->Save() ? 1 : 0;
    }
    int Etat() override { return m_element && m_element->m_writable ? 1 : 0; }

  private:
    CRegistreElements& m_registry;
    CElement* m_element = nullptr;
    int m_references = 1;
};

}  // namespace

IFichierElement* CreeFichierElement(CRegistreElements& registry) {
    return new CFichierElement(registry);
}
