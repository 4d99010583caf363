// The registry service handed to components (host object type 4). Its table order is a binary interface.
#pragma once

#include <windows.h>

// Callers reach every operation by its slot position, so adding, removing or reordering a
// declaration shifts every later slot and breaks code built against this order. The trailing
// numbers count from 1 at Destroy. In this program the command objects make one through the host's
// factory, set the application name before any other call, and call Release when the last of them
// is destroyed.
class IServiceRegistre {
  public:
    virtual void Destroy() = 0;                                                                                // 1
    // Called by the command-object base once its count of users of the shared service drops to
    // zero.
    virtual int Release() = 0;                                                                                 // 2
    virtual void DefinitNomApplication(const char* name) = 0;                                                  // 3
    // The shared-settings family: integer readers fill value, and text readers take the buffer and
    // its size in bytes. Each takes a trailing sub argument that the folder and pre-version
    // readers lack.
    virtual int LitEntierCommun(const char* name, DWORD* value, const char* sub) = 0;                          // 4
    virtual int LitChaineCommun(const char* name, char* buffer, DWORD size, const char* sub) = 0;              // 5
    virtual LONG EcritEntierCommun(const char* name, DWORD value, const char* sub) = 0;                        // 6
    virtual LONG EcritChaineCommun(const char* name, const char* text, const char* sub) = 0;                   // 7
    virtual int LitEntierRepertoires(const char* name, DWORD* value) = 0;                                      // 8
    virtual int LitChaineRepertoires(const char* name, char* buffer, DWORD size) = 0;                          // 9
    virtual int LitEntierProduit(const char* name, DWORD* value, const char* sub) = 0;                         // 10
    virtual int LitChaineProduit(const char* name, char* buffer, DWORD size, const char* sub) = 0;             // 11
    virtual int LitChaineProduit2(const char* name, char* buffer, DWORD size, const char* sub) = 0;            // 12
    virtual LONG EcritEntierProduit(const char* name, DWORD value, const char* sub) = 0;                       // 13
    virtual LONG EcritChaineProduit(const char* name, const char* text, const char* sub) = 0;                  // 14
    // Binary writers take a pointer and an explicit length, so the bytes may contain zeros, unlike
    // the text writers, which take a zero-ended text.
    virtual LONG EcritBinaireProduit(const char* name, const void* bytes, DWORD length, const char* sub) = 0;  // 15
    virtual LONG SupprimeSousArbre(const char* sub, const char* name) = 0;                                     // 16
    virtual int OuvreSection(const char* user, const char* section) = 0;                                       // 17
    virtual LONG EcritChaine(const char* name, const char* text) = 0;                                          // 18
    virtual LONG EcritEntier(const char* name, DWORD value) = 0;                                               // 19
    virtual LONG EcritBinaire(const char* name, const void* bytes, DWORD length) = 0;                          // 20
    // Unlike the text readers, which take the buffer size by value, these generic readers take it
    // through a pointer.
    virtual int LitValeur(const char* name, void* buffer, DWORD* size) = 0;                                    // 21
    virtual int LitEntier(const char* name, DWORD* value) = 0;                                                 // 22
    virtual int LitValeur2(const char* name, void* buffer, DWORD* size) = 0;                                   // 23
    virtual void Ferme() = 0;                                                                                  // 24
    virtual int LitEntierPreVersion(const char* name, DWORD* value) = 0;                                       // 25
    virtual int LitChainePreVersion(const char* name, char* buffer, DWORD size) = 0;                           // 26

  protected:
    // Being protected and non-virtual, the destructor forbids deleting through this pointer. The
    // object's life can end only through the table's own operations.
    ~IServiceRegistre() = default;
};
