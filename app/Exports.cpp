// Functions the program exports to its components (undecorated names, see Quarvel8.def).
#include "ApplicationHote.h"
#include "SharedState.h"

namespace {
int32_t gComponentValue = 0;  // Recorded for the components; the shell reads nothing from it.
}  // namespace

extern "C" {

// The application object and the window map of the whole process, for the components' windows and documents.
__declspec(dllexport) FrameworkState* QuarvelEtatFramework() {
    return ProgramFrameworkState();
}

__attribute__((used)) void QV_EXPORT_CALL InitCmd(ZRTargetArray* targets) {
    if (CApplicationHote* host = CApplicationHote::Instance())
        host->AjouteCibleShell(targets);
}

__attribute__((used)) int32_t QV_EXPORT_CALL CommandeComposante(int32_t code, int32_t value) {
    if (code == 0)
        gComponentValue = value;
    return code == 0 ? gComponentValue : code;
}

// The shell declares no proxy.
__attribute__((used)) void QV_EXPORT_CALL DeclareProxy(int32_t* first,
                                                       int16_t* second,
                                                       int32_t* third,
                                                       int16_t* fourth) {
    if (first)
        *first = 0;
    if (second)
        *second = 0;
    if (third)
        *third = 0;
    if (fourth)
        *fourth = 0;
}
}

const char* CUtilisateur::lpszDonneNom() {
    return m_name;
}

const char* CUtilisateur::lpszDonnePassword() {
    return m_password;
}
