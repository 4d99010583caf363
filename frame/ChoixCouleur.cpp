/*
 * Runs the shell's colour chooser with the standard colour offered as a named entry. A stored -1
 * starts the chooser on the standard colour, and picking that colour stores -1 again.
 */
#include "ChoixCouleur.h"

#include <stdlib.h>

#include "ComponentInterface.h"
#include "FenScript.h"

bool ChoisitCouleur(ISelecteurCouleur* chooser, HWND owner, COLORREF standard, COLORREF& colour) {
    if (!chooser)
        return false;
    ZRCouleurArray named = {nullptr, 0, 0};
    AjouteCouleur(&named, standard & 0xFFFFFF, "Standard");
    COLORREF start = colour == static_cast<COLORREF>(-1) ? standard : colour;
    chooser->Prepare(start, 0, owner);
    chooser->DefinitCouleursPerso(&named);
    bool chosen = chooser->Execute() == CFenScript::RESULT_VALIDATED;
    if (chosen) {
        COLORREF picked = chooser->CouleurChoisie();
        colour = picked == (standard & 0xFFFFFF) ? static_cast<COLORREF>(-1) : picked;
    }
    chooser->Release();
    // The named-colour array is freed only after the chooser has been released.
    free(named.items);
    return chosen;
}
