/*
 * Shows the about window after giving its script the help folder read from shared settings.
 */
#include "APropos.h"

#include "CleRegistre.h"
#include "FenScript.h"
#include "VmBridge.h"

void AfficheAPropos(HWND owner) {
    char help[MAX_PATH + 1] = "";
    LitChaineCommun("Help", help, sizeof help, "Folders");
    VmSetVarText("gszRepertoireAide", help);
    CFenScript about("APROPOS", owner);
    about.Run();
}
