// The editor libraries of the environment, one module per name built from this source (the name comes from
// NomEditeur.cpp, compiled into each module with its own EDITOR_NAME). Each hands
// the shell one command object. ZRBRW, the browser of the run-time components, also answers the run-time lists
// (interface 10), their reader (11) and the loader of the run-time libraries (17).
#include <string.h>

#include <string>
#include <vector>

#include "ComponentInterface.h"
#include "IServiceImage.h"

extern const char kNomEditeur[];

namespace {

// The engine's project object, made by the object factory under the name "VMProjet".
class ProjetVM : public IObjetProjetVM {
  public:
    void DefinitCle(const char* keyPath) override { m_key = keyPath ? keyPath : ""; }
    int Demarre() override { return m_key.empty() ? 0 : 1; }

  private:
    std::string m_key;
};

// The objects of the image service come from its library ZRIMG.DLL beside this one, loaded on the first request
// and kept to the end of the process (its objects may outlive any of their users).
void* CreeObjetImage(const char* name) {
    static CreeObjetImageFn create = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        HMODULE self = nullptr;
        char path[MAX_PATH];
        if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               reinterpret_cast<LPCSTR>(&CreeObjetImage), &self) &&
            GetModuleFileNameA(self, path, MAX_PATH) < MAX_PATH - 16) {
            char* slash = strrchr(path, '\\');
            if (slash) {
                strcpy(slash + 1, "ZRIMG.DLL");
                if (HMODULE library = LoadLibraryA(path))
                    create = reinterpret_cast<CreeObjetImageFn>(
                        reinterpret_cast<void*>(GetProcAddress(library, "pCreeObjetImage")));
            }
        }
    }
    return create && name ? create(name) : nullptr;
}

// The loader of the run-time libraries that the lists name.
struct Chargeur {
    std::vector<std::string> names;
};

// The run-time lists: the component names read from the registry lists, started once the loader is given.
class ListesExecution : public IListesExecution, public ILecteurListes {
  public:
    void DefinitProduit(int, const char* product) override { m_product = product ? product : ""; }
    int DonneChargeur(void* loader) override {
        m_loader = static_cast<Chargeur*>(loader);
        return m_loader != nullptr;
    }
    int Demarre() override {
        if (!m_loader)
            return 0;
        m_loader->names = m_names;
        m_started = true;
        return 1;
    }
    void DefinitRessources(HMODULE resources) override { m_resources = resources; }
    void Termine() override {
        m_started = false;
        m_names.clear();
        if (m_loader)
            m_loader->names.clear();
    }
    // Each sub-key of the list is one run-time library; a missing list cannot be read.
    int LitListe(HKEY root, const char* keyPath) override {
        HKEY key = nullptr;
        if (!keyPath || RegOpenKeyExA(root, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return 0;
        char name[256];
        for (DWORD i = 0;; ++i) {
            DWORD length = sizeof name;
            if (RegEnumKeyExA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            m_names.push_back(name);
        }
        RegCloseKey(key);
        return 1;
    }
    void* CreeObjetProjet(int, int, int, int, const char* name, int, CXError*) override {
        if (!name)
            return nullptr;
        if (strcmp(name, "VMProjet") == 0)
            return static_cast<IObjetProjetVM*>(&m_project);
        return CreeObjetImage(name);
    }

  private:
    std::string m_product;
    std::vector<std::string> m_names;
    Chargeur* m_loader = nullptr;
    HMODULE m_resources = nullptr;
    bool m_started = false;
    ProjetVM m_project;
};

ListesExecution gListes;
Chargeur gChargeur;

class CibleEditeur : public CZRTarget {
  public:
    void* DonneInterface(int number) override {
        if (strcmp(kNomEditeur, "ZRBRW") == 0) {
            if (number == 10)
                return static_cast<IListesExecution*>(&gListes);
            if (number == 11)
                return static_cast<ILecteurListes*>(&gListes);
            if (number == 17)
                return &gChargeur;
        }
        return nullptr;
    }
};

}  // namespace

extern "C" void QV_EXPORT_CALL InitCmd(ZRTargetArray* targets) {
    AjouteCible(targets, new CibleEditeur);
}
