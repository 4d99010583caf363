// The command-object base: built into the shell and into every component, which share its table order.
#include "ComponentInterface.h"

#include <stdlib.h>

namespace {
// Created by the first command object initialised with a host. It is released by the destructor of
// the last object that counted itself in gRegistryUsers.
IServiceRegistre* gRegistry = nullptr;  // Shared by the command objects of this module.
int gRegistryUsers = 0;
}  // namespace

namespace {

// Appends to one of the callers' arrays {items, count, capacity}, doubling its room when full.
template <class Array, class Item>
bool Append(Array* array, Item item) {
    // Capacity goes 0 to 16, then doubles to 32, 64 and so on. If realloc fails, the old items and
    // count are kept and the item is not added.
    if (array->count == array->capacity) {
        int capacity = array->capacity ? array->capacity * 2 : 16;
        Item* grown = static_cast<Item*>(realloc(array->items, sizeof(Item) * capacity));
        if (!grown)
            return false;
        array->items = grown;
        array->capacity = capacity;
    }
    array->items[array->count++] = item;
    return true;
}

}  // namespace

// A null array or a null target adds nothing and returns false.
bool AjouteCible(ZRTargetArray* array, CZRTarget* target) {
    return array && target && Append(array, target);
}

bool AjouteNombre(ZRNumberArray* array, INT_PTR value) {
    return array && Append(array, value);
}

// A null name leaves it empty, and a longer one is cut to 25 characters. The entry is built before
// the null-array check, and nothing is appended when the array is null.
bool AjouteCouleur(ZRCouleurArray* array, uint32_t rgb, const char* name) {
    EntreeCouleur entry = {};
    entry.rgb = rgb;
    if (name)
        lstrcpynA(entry.name, name, 26);  // 25 characters and the terminator
    return array && Append(array, entry);
}

CZRTarget::CZRTarget() = default;

// Only objects that counted themselves in Initialise give back their share, so one that never got
// a host leaves the count alone.
CZRTarget::~CZRTarget() {
    if (m_holdsRegistry && gRegistry && --gRegistryUsers == 0) {
        gRegistry->Release();
        gRegistry = nullptr;
    }
}

IServiceRegistre* CZRTarget::ServiceRegistre() {
    return gRegistry;
}

int CZRTarget::DonneVersion() {
    return 15;
}

// The user is counted only on the call that finds m_host still null. A later call with another
// host replaces m_host without counting again, and a null host leaves the next call counted as the
// first.
int CZRTarget::Initialise(IHote* host) {
    bool first = m_host == nullptr;
    m_host = host;
    if (first && host) {
        if (!gRegistry) {
            gRegistry = static_cast<IServiceRegistre*>(host->CreeObjet(4));
            if (gRegistry)
                gRegistry->DefinitNomApplication("Quarvel");
        }
        if (gRegistry) {
            ++gRegistryUsers;
            m_holdsRegistry = true;
        }
    }
    return 1;
}

int CZRTarget::FinInitialise() {
    return 1;
}

void* CZRTarget::DonneInterface(int) {
    return nullptr;
}

int CZRTarget::TraiteMessage(int, int, NMHDR*, LRESULT*) {
    return 0;
}

int CZRTarget::Depose(int, int, int, int, int) {
    return 0;
}

int CZRTarget::TesteSurvol(int, int, int, int, int) {
    return 0;
}

int CZRTarget::TesteSurvol2(int, int, int, int, int) {
    return 0;
}

void CZRTarget::Reserve9(int) {}

void CZRTarget::ExecuteFichierScript(const char*, const char*, const char*) {}

int CZRTarget::Reserve11() {
    return 1;
}

void CZRTarget::Notifie(int) {}

int CZRTarget::Demarre() {
    return 1;
}

void CZRTarget::ExecuteTexteScript(const char*) {}

void* CZRTarget::CreeObjet(int) {
    return nullptr;
}
