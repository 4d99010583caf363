// A component library for the host's tests, built once per editor name as a separate module (its name from
// NomComposant.cpp). What it does is read at InitCmd time from environment variables ZRTEST_<NAME>_VERSION,
// _OBJECTS, _INIT and _DEMARRE, and every call it receives is written, in order, to the file named by ZRTEST_LOG.
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "ComponentInterface.h"

// Set per build from COMPONENT_NAME, this name prefixes every setting looked up and every log line
// written.
extern const char kNomComposant[];

namespace {

// Builds ZRTEST_<name>_<what>, for example ZRTEST_ZRTEST_OBJECTS, and returns the fallback when
// the variable is absent, empty or needs 32 or more bytes. GetEnvironmentVariableA then returns 0
// or the required size. Non-numeric text gives atoi's 0.
int Setting(const char* what, int fallback) {
    char name[64], value[32];
    snprintf(name, sizeof name, "ZRTEST_%s_%s", kNomComposant, what);
    DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? atoi(value) : fallback;
}

// The log is reopened in append mode and closed for each line, so every line is on disk before the
// next call. Without ZRTEST_LOG, or if the file cannot be opened, the call is silently dropped. A
// line reads like "ZRTEST#2:Demarre".
void Note(int object, const char* call) {
    char path[MAX_PATH];
    if (!GetEnvironmentVariableA("ZRTEST_LOG", path, sizeof path))
        return;
    FILE* log = fopen(path, "a");
    if (!log)
        return;
    fprintf(log, "%s#%d:%s\n", kNomComposant, object, call);
    fclose(log);
}

// The run-time lists, their reader and the loader (interfaces 10, 11 and 17), offered by ZRBRW.
class Lists : public IListesExecution, public ILecteurListes {
  public:
    void DefinitProduit(int, const char* product) override { Note(0, (std::string("produit ") + product).c_str()); }
    // Any non-null loader counts as given (1); null gives 0.
    int DonneChargeur(void* loader) override { return loader != nullptr; }
    int Demarre() override {
        Note(0, "listes demarrees");
        return 1;
    }
    void DefinitRessources(HMODULE) override {}
    void Termine() override { Note(0, "listes terminees"); }
    // Succeeds only if the key opens for reading; no values are read, and the key is closed before
    // logging.
    int LitListe(HKEY root, const char* key) override {
        HKEY opened = nullptr;
        if (RegOpenKeyExA(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS)
            return 0;
        RegCloseKey(opened);
        Note(0, (std::string("liste ") + key).c_str());
        return 1;
    }
    void* CreeObjetProjet(int, int, int, int, const char*, int, CXError*) override { return nullptr; }
};
Lists gLists;
// Only the address of this value is handed out, for interface 17.
int gLoader = 17;

class TestTarget : public CZRTarget {
  public:
    TestTarget(int index, int version, int init, int start)
        : m_index(index), m_version(version), m_init(init), m_start(start) {
        // The command identifier follows the object's index, so object 2 answers command 40002.
        OnCommand(40000 + static_cast<UINT>(m_index), [this] { Note(m_index, "commande"); });
    }
    ~TestTarget() override { Note(m_index, "detruit"); }
    int DonneVersion() override { return m_version; }
    // The base class is initialised before logging. The result comes from the INIT setting, so a
    // value of 0 there is what the host receives.
    int Initialise(IHote* host) override {
        CZRTarget::Initialise(host);
        Note(m_index, "Initialise");
        return m_init;
    }
    int FinInitialise() override {
        Note(m_index, "FinInitialise");
        return 1;
    }
    void* DonneInterface(int number) override {
        char call[32];
        snprintf(call, sizeof call, "DonneInterface %d", number);
        Note(m_index, call);
        // The explicit casts matter because Lists has two bases: each interface pointer must point
        // at its own base subobject, not at the object's start.
        if (std::string(kNomComposant) == "ZRBRW") {
            if (number == 10)
                return static_cast<IListesExecution*>(&gLists);
            if (number == 11)
                return static_cast<ILecteurListes*>(&gLists);
            if (number == 17)
                return &gLoader;
        }
        // Interfaces 35 and 60 are answered by the target itself in every module.
        if (number == 35 || number == 60)
            return this;
        return nullptr;
    }
    int Demarre() override {
        Note(m_index, "Demarre");
        return m_start;
    }
    void ExecuteFichierScript(const char* path, const char*, const char*) override {
        Note(m_index, (std::string("script ") + path).c_str());
    }
    void ExecuteTexteScript(const char* text) override { Note(m_index, (std::string("texte ") + text).c_str()); }
    void* CreeObjet(int type) override {
        char call[32];
        snprintf(call, sizeof call, "CreeObjet %d", type);
        Note(m_index, call);
        return nullptr;
    }
    int TraiteMessage(int control, int, NMHDR*, LRESULT* result) override {
        // Only control 7000 plus the index is handled; object 1 claims control 7001 and writes 99
        // into the result.
        if (control != 7000 + m_index)
            return 0;
        *result = 99;
        return 1;
    }
    // The drag-and-drop and reserved operations answer their own order, so that a caller by slot sees which ran.
    int Depose(int a, int b, int c, int d, int e) override { return Values("Depose", a, b, c, d, e, 6); }
    int TesteSurvol(int a, int b, int c, int d, int e) override { return Values("TesteSurvol", a, b, c, d, e, 7); }
    int TesteSurvol2(int a, int b, int c, int d, int e) override { return Values("TesteSurvol2", a, b, c, d, e, 8); }
    void Reserve9(int value) override { Values("Reserve9", value, 0, 0, 0, 0, 9); }
    int Reserve11() override {
        Note(m_index, "Reserve11");
        return 11;
    }
    void Notifie(int value) override { Values("Notifie", value, 0, 0, 0, 0, 12); }

  private:
    // Logs the operation and its five arguments, cut to fit 96 bytes, and returns its order
    // number.
    int Values(const char* operation, int a, int b, int c, int d, int e, int order) {
        char call[96];
        snprintf(call, sizeof call, "%s %d %d %d %d %d", operation, a, b, c, d, e);
        Note(m_index, call);
        return order;
    }

    int m_index, m_version, m_init, m_start;
};

}  // namespace

// OBJECTS is read once, with a default of 1; 0 or a negative count adds no targets. Indices start
// at 0, and each target rereads VERSION (default 15), INIT and DEMARRE.
extern "C" void QV_EXPORT_CALL InitCmd(ZRTargetArray* targets) {
    int objects = Setting("OBJECTS", 1);
    Note(0, "InitCmd");
    for (int i = 0; i < objects; ++i)
        AjouteCible(targets, new TestTarget(i, Setting("VERSION", 15), Setting("INIT", 1), Setting("DEMARRE", 1)));
}

// As the import library ZRIMPVB.DLL has it.
extern "C" int QV_EXPORT_CALL bExecScriptFromFile(const char* path) {
    Note(0, (std::string("import ") + path).c_str());
    return 1;
}

extern "C" int QV_EXPORT_CALL bImporteFenVB(IHote* host, CXError* error) {
    // A missing host or error changes only the logged text; the result is still 1.
    Note(0, host && error ? "import vb" : "import vb sans hote");
    return 1;
}
