/*
 * Runs the scripted colour window and trades values with its script through VM variables: gdwRVB
 * carries a colour, gsNom a name and gnRang a count or position. CSelecteurCouleur is the owner's
 * side. Prepare sets the colour, flags and owner, and Execute opens a new window on each call and
 * keeps its colour only when validated. A custom colour array, if one was given, is rewritten by
 * the window on validation.
 */
#include "SelecteurCouleur.h"

#include <commdlg.h>
#include <stdlib.h>
#include <string.h>

#include "VmBridge.h"

namespace {

const EventEntry kEvents[] = {
    {"AUTRE", static_cast<FenHandler>(&CFenSelCoul::AutreCouleur)},
    {nullptr, nullptr},
};

// Any value beyond 24 bits becomes 0, so only RGB values reach the script or the caller.
uint32_t Valid(uint32_t colour) {
    return colour >= 0x1000000 ? 0 : colour;
}

}  // namespace

CFenSelCoul::CFenSelCoul(HWND parent, uint32_t colour, int flags, ZRCouleurArray* list)
    : CFenScript("SelCoul", parent), m_colour(Valid(colour)), m_flags(flags), m_list(list) {}

const EventEntry* CFenSelCoul::EventTable() const {
    return kEvents;
}

const EventEntry* CFenSelCoul::BaseEventTable(int index) const {
    return index == 0 ? CFenScript::EventTable() : nullptr;
}

void CFenSelCoul::Fill() {
    CFenScript::Fill();
    // Bit 0 of the flags sets gbWeb before any colour is added.
    VmExecuteF("gbWeb=%d", (m_flags & 1) ? 1 : 0);
    VmExecute("SetModeWeb()");
    for (int i = 0; m_list && i < m_list->count; ++i) {
        const EntreeCouleur& entry = m_list->items[i];
        char name[sizeof entry.name + 1] = "";
        memcpy(name, entry.name, sizeof entry.name);  // A name may fill its field without terminator.
        VmExecuteF("gdwRVB=%u", Valid(entry.rgb));
        VmSetVarText("gsNom", name);
        VmExecute("AjouteCouleurPerso()");
    }
    // The chosen colour goes last, after the loop has used gdwRVB for each custom colour.
    VmExecuteF("gdwRVB=%u", m_colour);
    VmExecute("SetRVB()");
}

void CFenSelCoul::Validate() {
    m_colour = Valid(static_cast<uint32_t>(VmGetVarInt("gdwRVB", static_cast<int>(m_colour))));
    // The array is emptied, then refilled from the script's list in its 1-based order, stopping at
    // the first position the script cannot give; a missing name text gives an empty name.
    if (m_list) {
        m_list->count = 0;
        VmExecute("NbCouleurPerso()");
        int count = VmGetVarInt("gnRang", 0);
        for (int position = 1; position <= count; ++position) {
            VmExecuteF("gnRang=%d", position);
            if (VmExecute("RecupCouleurPerso()") != VM_OK)
                break;
            uint32_t rgb = Valid(static_cast<uint32_t>(VmGetVarInt("gdwRVB", 0)));
            std::string name = VmExecute("gsNom") == VM_OK && VmResultText() ? VmResultText() : "";
            AjouteCouleur(m_list, rgb, name.c_str());
        }
    }
    CFenScript::Validate();
}

void CFenSelCoul::AutreCouleur() {
    // Static, so the dialog's own custom colours persist between calls for the whole process.
    static COLORREF custom[16] = {};
    CHOOSECOLORA choice = {};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = GetHandle();
    choice.rgbResult = Valid(static_cast<uint32_t>(VmGetVarInt("gdwRVB", 0)));
    choice.lpCustColors = custom;
    choice.Flags = CC_FULLOPEN | CC_ANYCOLOR | CC_RGBINIT;
    if (!ChooseColorA(&choice))
        return;
    VmExecuteF("gdwRVB=%u", static_cast<unsigned>(choice.rgbResult & 0xFFFFFF));
    VmExecute("SetRVB()");
}

void CSelecteurCouleur::Detruit() {
    delete this;
}

// Detruit deletes whatever the count, while Release deletes only when the count reaches zero.
int CSelecteurCouleur::Release() {
    if (--m_references > 0)
        return m_references;
    delete this;
    return 0;
}

void CSelecteurCouleur::Prepare(uint32_t colour, int flags, HWND owner) {
    m_colour = Valid(colour);
    m_flags = flags;
    m_owner = owner;
}

int CSelecteurCouleur::Execute() {
    CFenSelCoul window(m_owner, m_colour, m_flags, m_list);
    int result = window.Run();
    if (result == CFenScript::RESULT_VALIDATED)
        m_colour = window.Couleur();
    return result;
}

uint32_t CSelecteurCouleur::CouleurChoisie() {
    return m_colour;
}

void CSelecteurCouleur::DefinitCouleursPerso(ZRCouleurArray* list) {
    m_list = list;
}

ZRCouleurArray* CSelecteurCouleur::DonneCouleursPerso() {
    return m_list;
}
