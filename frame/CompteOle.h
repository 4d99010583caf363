// The reference count and interface query shared by the small COM objects of the drags (sources, data, targets).
#pragma once

#include <windows.h>

#include <ole2.h>

// Shared reference counting for the COM objects of the drags: the count starts at 1 for the
// creator, and Release deletes the object when the count reaches zero. QueryInterface answers for
// IUnknown and for the one identifier given by Identifiant; the destructor is protected, so only
// Release deletes.
template <class Interface>
class CCompte : public Interface {
  public:
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_count)); }
    ULONG STDMETHODCALLTYPE Release() override {
        LONG count = InterlockedDecrement(&m_count);
        if (count == 0)
            delete this;
        return static_cast<ULONG>(count);
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object)
            return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, Identifiant())) {
            *object = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }

  protected:
    virtual ~CCompte() = default;
    virtual REFIID Identifiant() const = 0;

  private:
    LONG m_count = 1;
};
