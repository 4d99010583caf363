// The element-file object that editors get from the host's factory (object type 9). Its table order is a binary
// interface (thiscall, like every table of the component interface).
#pragma once

#include <windows.h>

class IFichierElement {
  public:
    virtual int Constante() = 0;                                        // 0: always 1
    virtual int AddRef() = 0;                                           // 1
    virtual int Release() = 0;                                          // 2: frees the object at zero
    virtual const char* NomFichier() = 0;                               // 3
    virtual int LitSection2(void* buffer, DWORD* size) = 0;             // 4: *size is the capacity, then the length
    virtual int EcritSection2(const void* data, DWORD size) = 0;        // 5: and saves
    virtual int Sauve(const char* newPath) = 0;                         // 6: null keeps the path
    virtual int RouvreEcriture() = 0;                                   // 7
    virtual int Ouvre(const char* path, int create) = 0;                // 8
    virtual int LitSection(int n, void* buffer, DWORD* size) = 0;       // 9
    virtual int EcritSection(int n, const void* data, DWORD size) = 0;  // 10: and saves
    virtual int Etat() = 0;                                             // 11: 1 when the element may be written

  protected:
    ~IFichierElement() = default;
};
