/*
 * Runs the first-start assistant and the translated-edition notice through the script bridge. Each
 * window's handler table names Prepare, which writes the stored values into the script elements,
 * and Recueille, which reads the user's entries back into members. The assistant's plane hooks
 * choose the next plane, block leaving plane 3 on a password mismatch and set focus when a plane
 * appears.
 */
#include "AssistantDemarrage.h"

#include <stdio.h>

#include "Messages.h"
#include "ResourceTexts.h"
#include "VmBridge.h"
#include "XString.h"
#include "resource.h"

namespace {

// Field texts are read into 21 bytes, so at most 20 characters come back.
const int kFieldBytes = 21;  // Name and password buffers of the rights library.

std::string Champ(const char* element) {
    char text[kFieldBytes] = "";
    VmGetTextBuf(element, text, sizeof text);
    return text;
}

// Each table ends at its all-null group; the first group holds the two handlers.
const HandlerGroup kAssistantHandlers[] = {
    {nullptr, static_cast<FenHandler>(&CAssistantDemarrage::Prepare),
     static_cast<FenHandler>(&CAssistantDemarrage::Recueille), nullptr},
    {nullptr, nullptr, nullptr, nullptr},
};

const HandlerGroup kNoticeHandlers[] = {
    {nullptr, static_cast<FenHandler>(&CAvisDemarrage::Prepare), static_cast<FenHandler>(&CAvisDemarrage::Recueille),
     nullptr},
    {nullptr, nullptr, nullptr, nullptr},
};

}  // namespace

CAssistantDemarrage::CAssistantDemarrage(const char* name, const char* password)
    : CFenScriptAssistant("ASSDEM", nullptr), m_name(name ? name : ""), m_password(password ? password : "") {}

const HandlerGroup* CAssistantDemarrage::HandlerTable() const {
    return kAssistantHandlers;
}

void CAssistantDemarrage::Prepare() {
    char resolution[51];
    // For example, a 1920 by 1080 screen gives "1920x1080"; 51 bytes leave ample room.
    snprintf(resolution, sizeof resolution, "%dx%d", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    VmSetText("RESOLUTION", resolution);
    VmListDeleteAll("COMBOMODE");
    VmListAdd("COMBOMODE", "Barre de documents r\xE9" "duite");
    VmListAdd("COMBOMODE", "Barre de documents compl\xE8te");
    VmListSelect("COMBOMODE", 1);
    VmSetText("INITIALE", m_name.c_str());
    VmSetText("PASSE", m_password.c_str());
    // The confirmation is filled with the password, so a user who changes neither passes plane 3's
    // check.
    VmSetText("CONFIRME", m_password.c_str());
}

void CAssistantDemarrage::Recueille() {
    m_name = Champ("INITIALE");
    m_password = Champ("PASSE");
    int mode = VmListSelected("COMBOMODE");
    // No selection (0 or below) falls back to mode 1.
    m_mode = mode > 0 ? mode : 1;
    int option = 0;
    VmGetChecks("INTERROPTION", &option, 1);
    m_interruption = option;
}

// Traced: 1 gives 2, 2 gives 3, 3 jumps to 20, and 20 gives -2.
int CAssistantDemarrage::NextPlaneOf(int plane) {
    if (plane == 3)
        return 20;
    return plane == 20 ? -2 : plane + 1;
}

// Only plane 3 is checked. It compares the fields' current texts, not the stored members. On a
// mismatch it warns, puts the caret in the confirmation and returns 0 to stay.
int CAssistantDemarrage::CanLeavePlane(int plane) {
    if (plane != 3 || Champ("PASSE") == Champ("CONFIRME"))
        return 1;
    CXString text, title;
    TexteRessource(IDS_GPW_CONFIRM_ERROR, text);
    TexteRessource(IDS_APP_TITLE, title);
    AfficheMessage(text.Text(), title.Text(), MB_OK | MB_ICONEXCLAMATION);
    SetFocus(VmHandle("CONFIRME"));
    return 0;
}

void CAssistantDemarrage::OnPlaneShown(int plane, int forward) {
    (void)forward;
    // With a count of 0 monitors the GriseMon element is grayed; other planes only move the focus.
    if (plane == 2 && GetSystemMetrics(SM_CMONITORS) == 0)
        VmGray("GriseMon");
    else if (plane == 3)
        SetFocus(VmHandle("INITIALE"));
    else if (plane == 20)
        SetFocus(VmHandle("TERMINER"));
}

CAvisDemarrage::CAvisDemarrage(const char* product, const char* text)
    : CFenScript("OKCoche", nullptr), m_product(product ? product : ""), m_text(text ? text : "") {}

const HandlerGroup* CAvisDemarrage::HandlerTable() const {
    return kNoticeHandlers;
}

void CAvisDemarrage::Prepare() {
    VmSetText("Titre_Assist", m_product.c_str());
    VmSetText("Message_Affiche", m_text.c_str());
}

void CAvisDemarrage::Recueille() {
    int checked = 0;
    VmGetChecks("Coche", &checked, 1);
    m_checked = checked != 0;
}
