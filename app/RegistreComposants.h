// The command objects of the components, in the order their libraries gave them, each with the name of its
// library; the services they answer, asked once and kept; and the walks that offer them commands, notifications
// and scripts in that order.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ComponentInterface.h"

// A component loaded on demand with its own command list.
struct ComposantADemande {
    HMODULE library = nullptr;
    ZRTargetArray targets = {nullptr, 0, 0};
};

class CRegistreComposants {
  public:
    CRegistreComposants() = default;
    ~CRegistreComposants();
    CRegistreComposants(const CRegistreComposants&) = delete;
    CRegistreComposants& operator=(const CRegistreComposants&) = delete;

    // The objects that `add` appends to the list, named `name`; how many it appended.
    int Ajoute(const std::function<void(ZRTargetArray*)>& add, const char* name);
    // The objects of a loaded library's "InitCmd", named after the library's file; 0 without that export.
    int AjouteBibliotheque(HMODULE library, const char* name);

    const ZRTargetArray& Cibles() const { return m_targets; }
    const std::vector<std::string>& Noms() const { return m_names; }
    int Nombre() const { return m_targets.count; }
    CZRTarget* Cible(int index) const { return m_targets.items[index]; }
    const char* Nom(int index) const { return m_names[static_cast<size_t>(index)].c_str(); }

    // The first object's answer to the service `number`, kept for the next call (numbers 0-49).
    void* Interface(int number);

    // Offered to each object in turn until one takes it.
    bool RouteNotification(int control, int code, NMHDR* header, LRESULT* result);
    bool RouteCommande(UINT id, int code, CCmdUI* state);
    // Offered to every object.
    void Notifie(int value);
    void ExecuteFichierScript(const char* path, const char* label, const char* log);
    // The objects that know scripts (version 14 and beyond); how many were offered the text.
    int DiffuseTexteScript(const char* text);
    // The first object of version 15 or beyond that makes an object of this type.
    void* CreeObjet(int type);

    // Every object deleted in list order, the names and the kept services forgotten.
    void Vide();

    // A library loaded on demand: its objects initialised, ended and started; the first answer to the service
    // `number` in `object`. Null (and nothing kept) when an object refuses its initialisation.
    static ComposantADemande* ChargeADemande(HMODULE library, IHote* host, int number, void** object);
    static void LibereADemande(ComposantADemande* record);

  private:
    enum { kServices = 50 };

    ZRTargetArray m_targets = {nullptr, 0, 0};
    std::vector<std::string> m_names;
    void* m_services[kServices] = {};
};
