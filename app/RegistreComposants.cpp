/*
 * Keeps the command objects that component libraries hand over, one list in load order, with a
 * name list that runs beside it entry for entry and a cache of 50 service pointers. Objects are
 * appended through Ajoute or AjouteBibliotheque. Commands and notifications go to each object in
 * turn and stop at the first that takes them, while plain notifications and script files go to
 * every object. DonneVersion decides who is offered script texts (above 13) and who is asked to
 * make objects (above 14). A component loaded on demand gets a separate ComposantADemande record
 * with its own list and library handle, outside m_targets, and LibereADemande tears it down.
 */
#include "RegistreComposants.h"

#include <stdlib.h>

#include "XFileSystem.h"

CRegistreComposants::~CRegistreComposants() {
    // Only the array is freed here; the objects it points to are deleted by Vide alone, so an
    // owner that skips Vide leaves them alive.
    free(m_targets.items);
}

// Names stay aligned with objects by naming each index that `add` appended. If count was 5 and
// `add` appends 3 objects, entries 5, 6 and 7 each get `name`, and the call returns 3. A null name
// is stored as "".
int CRegistreComposants::Ajoute(const std::function<void(ZRTargetArray*)>& add, const char* name) {
    int before = m_targets.count;
    add(&m_targets);
    for (int i = before; i < m_targets.count; ++i)
        m_names.push_back(name ? name : "");
    return m_targets.count - before;
}

// A null library or a library without the "InitCmd" export adds nothing and returns 0. Otherwise
// the name kept is the file and its extension without the folder, so a ZRCOD.DLL loaded from any
// folder is named "ZRCOD.DLL" for every object it appends.
int CRegistreComposants::AjouteBibliotheque(HMODULE library, const char* name) {
    InitCmdFn initCmd =
        library ? reinterpret_cast<InitCmdFn>(reinterpret_cast<void*>(GetProcAddress(library, "InitCmd"))) : nullptr;
    if (!initCmd)
        return 0;
    CXString file, extension;
    XSplitPath(name, nullptr, nullptr, &file, &extension);
    file.Append(extension.Text());
    return Ajoute([initCmd](ZRTargetArray* targets) { initCmd(targets); }, file.Text());
}

// Numbers 0 to 49 are answered from the cache once an object has given a non-null answer. The walk
// stops at the first non-null answer in list order. Null answers and numbers outside the range are
// never kept, so those numbers ask the objects again on every call.
void* CRegistreComposants::Interface(int number) {
    bool kept = number >= 0 && number < kServices;
    if (kept && m_services[number])
        return m_services[number];
    void* found = nullptr;
    for (int i = 0; i < m_targets.count && !found; ++i)
        found = m_targets.items[i]->DonneInterface(number);
    if (found && kept)
        m_services[number] = found;
    return found;
}

// The result is set to 0 before the walk, so a caller gets 0 when no object takes the
// notification.
bool CRegistreComposants::RouteNotification(int control, int code, NMHDR* header, LRESULT* result) {
    if (result)
        *result = 0;
    for (int i = 0; i < m_targets.count; ++i)
        if (m_targets.items[i]->TraiteMessage(control, code, header, result))
            return true;
    return false;
}

// The walk stops at the first object that returns true, so objects later in the list never see a
// command an earlier one took.
bool CRegistreComposants::RouteCommande(UINT id, int code, CCmdUI* state) {
    for (int i = 0; i < m_targets.count; ++i)
        if (m_targets.items[i]->OnCmdMsg(id, code, state))
            return true;
    return false;
}

void CRegistreComposants::Notifie(int value) {
    for (int i = 0; i < m_targets.count; ++i)
        m_targets.items[i]->Notifie(value);
}

void CRegistreComposants::ExecuteFichierScript(const char* path, const char* label, const char* log) {
    for (int i = 0; i < m_targets.count; ++i)
        m_targets.items[i]->ExecuteFichierScript(path, label, log);
}

// Only objects whose DonneVersion is 14 or more are given the text. The count returned is how many
// were offered it, not how many used it.
int CRegistreComposants::DiffuseTexteScript(const char* text) {
    int offered = 0;
    for (int i = 0; i < m_targets.count; ++i) {
        if (m_targets.items[i]->DonneVersion() > 13) {
            m_targets.items[i]->ExecuteTexteScript(text);
            ++offered;
        }
    }
    return offered;
}

// Objects of version 14 or less are skipped, not asked. The first non-null object made is
// returned, and later objects are never asked.
void* CRegistreComposants::CreeObjet(int type) {
    for (int i = 0; i < m_targets.count; ++i) {
        if (m_targets.items[i]->DonneVersion() <= 14)
            continue;
        if (void* object = m_targets.items[i]->CreeObjet(type))
            return object;
    }
    return nullptr;
}

// Every object is deleted and count goes to 0, but the items array stays allocated until the
// destructor. The names are cleared so they stay aligned with the list. The cached services are
// cleared because they may point into the deleted objects.
void CRegistreComposants::Vide() {
    for (int i = 0; i < m_targets.count; ++i)
        delete m_targets.items[i];
    m_targets.count = 0;
    m_names.clear();
    for (void*& service : m_services)
        service = nullptr;
}

// The service pointer is set to null first, so every failure path leaves it null. The record owns
// `library` from here on, so on failure LibereADemande also frees it. A library without InitCmd
// still returns a record, with an empty list and no service. Each phase (Initialise,
// FinInitialise, Demarre) runs over all objects before the next phase starts.
ComposantADemande* CRegistreComposants::ChargeADemande(HMODULE library, IHote* host, int number, void** object) {
    if (object)
        *object = nullptr;
    if (!library)
        return nullptr;
    ComposantADemande* record = new ComposantADemande;
    record->library = library;
    InitCmdFn initCmd = reinterpret_cast<InitCmdFn>(reinterpret_cast<void*>(GetProcAddress(library, "InitCmd")));
    if (initCmd)
        initCmd(&record->targets);
    for (int i = 0; i < record->targets.count; ++i) {
        if (!record->targets.items[i]->Initialise(host)) {
            LibereADemande(record);
            return nullptr;
        }
    }
    for (int i = 0; i < record->targets.count; ++i)
        record->targets.items[i]->FinInitialise();
    for (int i = 0; i < record->targets.count; ++i)
        record->targets.items[i]->Demarre();
    for (int i = 0; i < record->targets.count && object && !*object; ++i)
        *object = record->targets.items[i]->DonneInterface(number);
    return record;
}

// The objects are deleted before FreeLibrary because their destructors may be code inside that
// library. Calling this with null does nothing.
void CRegistreComposants::LibereADemande(ComposantADemande* record) {
    if (!record)
        return;
    for (int i = 0; i < record->targets.count; ++i)
        delete record->targets.items[i];
    free(record->targets.items);
    if (record->library)
        FreeLibrary(record->library);
    delete record;
}
