#include "FenErreur.h"

#include "ErrorDialog.h"
#include "ErrorReport.h"
#include "ProgramPaths.h"
#include "ResourceTexts.h"
#include "VmBridge.h"
#include "resource.h"

namespace {

const EventEntry kEvents[] = {
    {"COPIER", static_cast<FenHandler>(&CFenErreur::Copie)},
    {nullptr, nullptr},
};

// Centres `window` on the work area of the monitor nearest to it.
void CentreOnWorkArea(HWND window) {
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    RECT r;
    GetWindowRect(window, &r);
    const RECT& area = monitor.rcWork;
    int x = area.left + ((area.right - area.left) - (r.right - r.left)) / 2;
    int y = area.top + ((area.bottom - area.top) - (r.bottom - r.top)) / 2;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

CFenErreur::CFenErreur(const CXError& error, HWND parent) : CFenScript("FENERREUR", parent), m_error(error) {}

const EventEntry* CFenErreur::EventTable() const {
    return kEvents;
}

const EventEntry* CFenErreur::BaseEventTable(int index) const {
    return index == 0 ? CFenScript::EventTable() : nullptr;
}

int CFenErreur::OpenModal(const char* name, HWND parent) {
    // The detail area starts closed at each opening.
    VmExecute("gbDetail=0");
    return CFenScript::OpenModal(name, parent);
}

void CFenErreur::Fill() {
    CFenScript::Fill();
    m_opened = true;
    // The module's .err file beside the program only; its first MSG line tells whether there are details.
    XErrSection section;
    CXString path = FichierErrErreur(m_error, DossierProgramme().Text(), nullptr);
    LitFichierErr(path.Text(), static_cast<unsigned>(m_error.errIdentifier), section);
    m_details = !section.lines.empty();

    VmSetText("MESSAGEERREUR", BuildUserMessage(m_error).Text());
    VmSetText("DETAILERREUR", LignesDetail(section).Text());
    VmSetText("INFODEBUG", m_error.DebugText());
    if (m_details)
        VmExecute("SwapTaille(0)");
    CXString title;
    TexteRessource(IDS_APP_TITLE, title);
    VmSetText("LIBTITRE", title.Text());
}

void CFenErreur::AfterCreation() {
    if (HWND window = VmHandle())
        CentreOnWorkArea(window);
}

void CFenErreur::Copie() {
    CXString message(VmGetText("MESSAGEERREUR"));  // copied before the next call to the engine
    CXString report = BuildWindowReport(message.Text(), m_error);
    CopiePressePapiers(VmHandle(), report.Text());
}

void ErrorWindow(const CXError* error, HWND parent) {
    if (!error)
        return;
    CFenErreur window(*error, parent);
    window.Run();
    if (window.Opened())
        return;
    // No scripted window: the built-in dialog, from the resource set in use.
    HINSTANCE module = static_cast<HINSTANCE>(GetResourceModule() ? GetResourceModule() : GetApplicationModule());
    ErrorDialog(module ? module : GetModuleHandleA(nullptr), parent, error, 0, false);
}
