// The colour chooser that the shell lends to the editors (factory type 7): the scripted window "SelCoul",
// filled and read through its variables and procedures, with the system colour dialog for free colours.
#pragma once

#include <windows.h>

#include <stdint.h>

#include "ComponentInterface.h"
#include "FenScript.h"

// The window: its code keeps the current colour in gdwRVB and the custom colours in its own list.
class CFenSelCoul : public CFenScript {
  public:
    CFenSelCoul(HWND parent, uint32_t colour, int flags, ZRCouleurArray* list);

    const EventEntry* EventTable() const override;
    const EventEntry* BaseEventTable(int index) const override;
    void Fill() override;
    void Validate() override;
    // "AUTRE": the system colour dialog, fully open, from the current colour.
    void AutreCouleur();

    uint32_t Couleur() const { return m_colour; }

  private:
    uint32_t m_colour;
    int m_flags;
    ZRCouleurArray* m_list;
};

class CSelecteurCouleur final : public ISelecteurCouleur {
  public:
    CSelecteurCouleur() = default;

    void Detruit() override;
    int Release() override;
    void Prepare(uint32_t colour, int flags, HWND owner) override;
    int Execute() override;
    uint32_t CouleurChoisie() override;
    void DefinitCouleursPerso(ZRCouleurArray* list) override;
    ZRCouleurArray* DonneCouleursPerso() override;

  private:
    ~CSelecteurCouleur() = default;

    int m_references = 1;
    uint32_t m_colour = 0;
    int m_flags = 0;
    HWND m_owner = nullptr;
    ZRCouleurArray* m_list = nullptr;
};


