// Test helper: ZR80RTF.dll as a foreign host uses it, loaded by name and called by slot number.
#pragma once

#include <windows.h>

#include <string>

#include "RtfInterface.h"

class RtfHost {
  public:
    RtfHost();
    ~RtfHost();
    bool Loaded() const { return m_query && m_command; }
    RtfDocument* Query(int32_t identifier) const { return m_query(identifier); }
    int32_t Command(int32_t command, int32_t value) const { return m_command(command, value); }

    // The engine's operation in a slot of its table, called with the object first.
    template <typename Result, typename... Args>
    static Result Call(RtfDocument* engine, int slot, Args... args) {
        void* const* table = *reinterpret_cast<void* const* const*>(engine);
        typedef Result(RTF_CALL * Fn)(RtfDocument*, Args...);
        return reinterpret_cast<Fn>(table[slot])(engine, args...);
    }

  private:
    HMODULE m_module = nullptr;
    RtfQueryProxyFn m_query = nullptr;
    RtfCommandeComposanteFn m_command = nullptr;
};

// The plain text a RichEdit control shows after reading an RTF file (EM_STREAMIN), or "<unreadable>".
std::string RichEditText(const std::string& path, HWND* keep = nullptr);
