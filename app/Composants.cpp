/*
 * Loads the component libraries, registers their command targets in m_components and drives them
 * through fixed phases: Initialise in InitialiseComposants, FinInitialise in TermineComposants and
 * Demarre in DemarreComposants, with LibereComposants ending them. ChargeComposant loads a library
 * and lets the engine accept it through its InitDLL, and EnregistreCommandes then adds its
 * commands to the registry. After the components initialise, the runtime lists and the object
 * factory are taken from component interfaces. Commands, notifications, script text and interface
 * numbers are then routed through the same registry, and the host answers numbers 0 and 42 itself.
 */
#include "ApplicationHote.h"

#include <string.h>

#include "CleRegistre.h"
#include "Configuration.h"
#include "ProgramPaths.h"
#include "ResourceTexts.h"
#include "VmBridge.h"
#include "XError.h"
#include "XFileSystem.h"
#include "resource.h"

// The components' part of the application: their libraries loaded and checked, their command objects started in
// order and ended at exit, and the services, commands and notifications they share through the registry.

namespace {

// The shell's own command object; the dictionary pane gives it its commands.
class CCibleShell : public CZRTarget {};

// A library named without a folder is the program's own: after a file dialog the current folder may be a
// project's, and a library of that name there must not be the one loaded.
std::string CheminComposant(const char* name) {
    // A name holding a backslash, slash or colon already names its folder and is used as it is,
    // and a null name gives an empty path. For example, ZRANA.DLL becomes the program folder
    // followed by \ZRANA.DLL.
    if (!name || strpbrk(name, "\\/:"))
        return name ? name : "";
    CXString path = DossierProgramme();
    path.Append("\\");
    path.Append(name);
    return path.Text();
}

}  // namespace

// The editor libraries, loaded in this order by ChargeEditeurs; its loop repeats the count 15.
const char* const CApplicationHote::kEditeurs[15] = {
    "ZRANA.DLL", "ZRHLP.DLL", "ZRFEN.DLL", "ZRPRJ.DLL", "ZRRAD.DLL", "ZRCOD.DLL", "ZRREQ.DLL",  "ZRETAT.DLL",
    "ZRAID.DLL", "ZRTXT.DLL", "ZRIMP.DLL", "ZRUML.DLL", "ZRDND.DLL", "ZRBRW.DLL", "ZRDIFF.DLL",
};

HMODULE CApplicationHote::ChargeComposant(const char* path) {
    CXString name;
    CXString extension;
    // Only the file name and extension are kept for the splash, so a full path ending in
    // \ZRMSG.DLL shows as ZRMSG.DLL.
    XSplitPath(path, nullptr, nullptr, &name, &extension);
    name.Append(extension.Text());
    Splash(IDS_LOADING, name.Text());
    HMODULE library = LoadLibraryA(CheminComposant(path).c_str());
    if (!library) {
        DWORD reason = GetLastError();  // Building the error record calls the system again.
        CXError error(3060001u, path);
        error.SetSystemError(reason);
        error.AppendMessage(error.SystemMessage());
        AfficheErreur(&error);
        return nullptr;
    }
    // A library is accepted only if the loaded engine exports InitDLL and that function returns
    // nonzero for it; with no engine loaded, every library is refused.
    InitDLLFn initDll =
        VmLibrary() ? reinterpret_cast<InitDLLFn>(reinterpret_cast<void*>(GetProcAddress(VmLibrary(), "InitDLL")))
                    : nullptr;
    if (!initDll || !initDll(library))
        return nullptr;  // Refused by the engine; the library stays loaded.
    return library;
}

// Adds the commands of a library already loaded by ChargeComposant to the registry under the same
// name, and returns what the registry returns.
int CApplicationHote::EnregistreCommandes(const char* libraryName) {
    // Already loaded: no search of any folder.
    return m_components.AjouteBibliotheque(GetModuleHandleA(libraryName), libraryName);
}

void CApplicationHote::ChargeEditeurs() {
    for (int i = 0; i < 15; ++i) {
        if (!ChargeComposant(kEditeurs[i]))
            continue;  // A library that fails is skipped.
        TraceLancement(10 + i);
        EnregistreCommandes(kEditeurs[i]);
    }
}

void CApplicationHote::AjouteCibleShell(ZRTargetArray* targets) {
    AjouteCible(targets, new CCibleShell);
}

bool CApplicationHote::InitialiseComposants() {
    // The shell's own target joins the registry under the executable's name, so it goes through
    // the same Initialise loop below.
    m_components.Ajoute([this](ZRTargetArray* targets) { AjouteCibleShell(targets); }, "Quarvel8.exe");

    char folder[MAX_PATH + 1] = "";
    // The message library is optional: it is loaded only when the ZRMsg folder is set and the file
    // exists there.
    if (LitChaineCommun("ZRMsg", folder, sizeof folder, "Folders") && folder[0]) {
        std::string path = std::string(folder) + "\\ZRMSG.DLL";
        if (XIsFile(path.c_str()) && ChargeComposant(path.c_str()))
            EnregistreCommandes(path.c_str());
    }
    folder[0] = '\0';
    if (LitChaineCommun("ZRInt", folder, sizeof folder, "Folders") && folder[0]) {
        std::string zrint = std::string(folder) + "\\ZRINT.EXE";
        // The translator is known only as a path: ZRINT.EXE when present, an empty string when the
        // folder is set but the file is missing; with no folder setting, nothing is changed.
        m_translatorAvailable = XIsFile(zrint.c_str()) != 0;
        m_outils.DefinitTraducteurDll(m_translatorAvailable ? zrint : std::string());
    }

    for (int i = 0; i < m_components.Nombre(); ++i) {
        const char* name = m_components.Nom(i);
        Splash(IDS_INITIALISING, name);
        // A component below version 12 stops start-up. Version 12 itself passes here but is never
        // started later, since DemarreComposants only starts versions above 12.
        if (m_components.Cible(i)->DonneVersion() < 12)
            return StartupFailure(IDS_VERSION_MISMATCH, TitreApplication().c_str(), name);
        TraceLancement(60 + i);
        if (!m_components.Cible(i)->Initialise(this))
            return StartupFailure(IDS_DLL_INIT_ERROR, name);
    }

    m_project = static_cast<IServiceProjet*>(DonneInterface(2));

    Splash(IDS_INITIALISING, "ZR80CPL.DLL");
    // The runtime lists are fetched only once; a later call reuses them and only passes the loader
    // again and restarts them.
    if (!m_runtimeLists) {
        m_runtimeLists = static_cast<IListesExecution*>(DonneInterface(10));
        ILecteurListes* reader = static_cast<ILecteurListes*>(DonneInterface(11));
        bool read = m_runtimeLists && reader;
        if (read) {
            m_runtimeLists->DefinitProduit(0, "Quarvel");
            std::string root = ProductRootPath();
            read = reader->LitListe(HKEY_CURRENT_USER, (root + "\\Common\\DllList").c_str()) &&
                   reader->LitListe(HKEY_CURRENT_USER, (root + "\\Common\\NativeDllList").c_str());
        }
        if (!read) {
            m_runtimeLists = nullptr;
            return StartupFailure(IDS_RUNTIME_LISTS_ERROR, nullptr);
        }
        // The engine's factory is preferred; when the engine gives none, the list reader serves as
        // the object factory.
        void* engineFactory = nullptr;
        VmGetFactory(&engineFactory);
        m_factory = engineFactory ? static_cast<IFabriqueObjets*>(engineFactory) : reader;
    }
    if (!m_runtimeLists->DonneChargeur(DonneInterface(17)))
        return false;
    Splash(IDS_LOADING_COMPONENTS, nullptr);
    m_runtimeLists->Demarre();
    if (UsesResourceLibrary())
        m_runtimeLists->DefinitRessources(GetResourceModule());
    Splash(0, nullptr);
    return true;
}

void CApplicationHote::TermineComposants() {
    if (m_factory) {
        CXError error;
        // Creates the engine's project object and keys it under the product root, the VMLE branch
        // and the user's name, with a trailing backslash; an empty user name becomes (empty),
        // giving root\VMLE\(empty)\.
        IObjetProjetVM* project =
            static_cast<IObjetProjetVM*>(m_factory->CreeObjetProjet(3, 0, 7, 1, "VMProjet", 306, &error));
        if (project) {
            CXString key;
            const char* user = UtilisateurCourant();
            key.FormatText("%s\\VMLE\\%s\\", ProductRootPath(), user[0] ? user : "(empty)");
            project->DefinitCle(key.Text());
            project->Demarre();
        }
    }
    // Every component then ends its initialisation, in registry order.
    for (int i = 0; i < m_components.Nombre(); ++i) {
        Splash(IDS_END_INITIALISING, m_components.Nom(i));
        TraceLancement(80 + i);
        m_components.Cible(i)->FinInitialise();
    }
}

bool CApplicationHote::DemarreComposants() {
    for (int i = 0; i < m_components.Nombre(); ++i) {
        TraceLancement(110 + i);
        CZRTarget* target = m_components.Cible(i);
        // Stops at the first component that fails to start, so the later ones are not started.
        if (target->DonneVersion() > 12 && !target->Demarre())
            return false;
    }
    return true;
}

void CApplicationHote::LibereComposants() {
    // The runtime lists are ended before the registry is emptied, and the cached service pointers
    // are cleared along with them.
    if (m_runtimeLists)
        m_runtimeLists->Termine();
    m_runtimeLists = nullptr;
    m_project = nullptr;
    m_components.Vide();
}

void* CApplicationHote::DonneInterface(int number) {
    // Interface 0 is the host itself and 42 the object factory chosen in InitialiseComposants;
    // every other number is answered by the registry.
    if (number == 0)
        return static_cast<IHote*>(this);
    if (number == 42)
        return m_factory;
    return m_components.Interface(number);
}

bool CApplicationHote::RouteNotification(int control, int code, NMHDR* header, LRESULT* result) {
    return m_components.RouteNotification(control, code, header, result);
}

bool CApplicationHote::OnCmdMsg(UINT id, int code, CCmdUI* state) {
    if (m_commandsBlocked)
        return true;  // Everything counts as handled and nothing runs.
    // The order decides who handles a command first: the recent-file lists, then the tools, then
    // the components, and only then the framework.
    if (m_recent.OnCmdMsg(id, code, state))
        return true;
    if (m_outils.OnCmdMsg(id, code, state))
        return true;
    if (m_components.RouteCommande(id, code, state))
        return true;
    return CWinApp::OnCmdMsg(id, code, state);
}

int CApplicationHote::DiffuseTexteScript(const char* text) {
    return m_components.DiffuseTexteScript(text);
}

void* CApplicationHote::ChargeComposantADemande(const char* name, int number, void** object) {
    // The out pointer is cleared first, so a failed load leaves it null.
    if (object)
        *object = nullptr;
    HMODULE library = ChargeComposant(name);
    return library ? CRegistreComposants::ChargeADemande(library, this, number, object) : nullptr;
}

void CApplicationHote::LibereComposantADemande(void* record) {
    CRegistreComposants::LibereADemande(static_cast<ComposantADemande*>(record));
}

void CApplicationHote::BroadcastNotification(int value) {
    m_components.Notifie(value);
}
