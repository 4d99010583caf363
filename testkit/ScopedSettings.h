// A settings store in memory for one test: it stands in for the registry while it lives, and the store that was
// there before comes back afterwards.
#pragma once

#include "MemorySettingsStore.h"
#include "SettingsStore.h"

class ScopedSettings {
  public:
    ScopedSettings() : previous_(SetSettingsStore(&store_)) {}
    ~ScopedSettings() { SetSettingsStore(previous_); }
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;

    CMemorySettingsStore& Store() { return store_; }
    CMemorySettingsStore* operator->() { return &store_; }

  private:
    CMemorySettingsStore store_;
    ISettingsStore* previous_;
};
