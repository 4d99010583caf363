// The contextual toolbar (2449, "Barre contextuelle"): one button list per context number, the one of the context
// shown on the bar. Every list is kept in the settings, in the section "Barre 2449 - n" for context n.
#pragma once

#include <stdint.h>

#include <map>
#include <vector>

#include "FlatToolBar.h"

class CBarreContextuelle : public CFlatToolBar {
  public:
    explicit CBarreContextuelle(const CGroupesBoutons& groups) : CFlatToolBar(groups) {}

    // Keeps the list of pairs {group, index} (a first pair {-1, version} gives its version) for a context, unless a
    // list of the same or a higher version is kept for it already.
    void StoreContextButtons(int context, const int32_t* pairs, int count);
    // Shows the list of a context; nothing when it is shown already or has no list.
    void ShowContextButtons(int context);
    uint16_t ContexteAffiche() const { return m_shown; }
    bool AListe(int context) const { return m_contexts.count(static_cast<uint16_t>(context)) != 0; }

    void Sauve() override;
    void Charge() override;
    void Reinitialise() override;

  private:
    struct Liste {
        int version = 0;
        std::vector<Reference> references;
    };
    void Store(uint16_t context, const Liste& list);

    std::map<uint16_t, Liste> m_contexts;
    uint16_t m_shown = 0;
};
