/*
 * Runs a named engine window modally and routes each engine event, by name, to a C++ object. Run
 * puts the object on a stack of running windows and registers Callback with a cell holding the
 * object pointer. Dispatch handles creation and help itself, then looks the name up in the class's
 * event table and its base tables, and closes the window once an event sets m_done. Value handlers
 * come in groups of setup, fill, save and cleanup, run from handler tables along the same base
 * chain. The wizard subclass adds planes with a back history, and the loop subclass feeds events
 * to itself.
 */
#include "FenScript.h"

#include <stdio.h>

#include <algorithm>

#include "CleRegistre.h"
#include "VmBridge.h"
#include "Wnd.h"

namespace {

// Receives help topics; when it is unset or refuses a topic, ShowHelpTopic falls back to context
// help.
HelpTopicHandler gHelpHandler = nullptr;
bool gPilot = false;
// Chosen at the first SetLanguage and reused by every later window until ForgetLanguage resets it.
int gDecidedLanguage = -1;          // -1: not decided yet.
// Run pushes and erases entries; after an inner window ends, the last entry gets the callback
// back.
std::vector<CFenScript*> gRunning;  // Windows being run, the innermost last.

// RET validates and ESC cancels; derived tables are searched first, so a derived entry with the
// same name wins.
const EventEntry kBaseEvents[] = {
    {"RET", &CFenScript::Validate},
    {"ESC", &CFenScript::Cancel},
    {nullptr, nullptr},
};

// Holds only the terminating group, so RunKind on a class without its own table calls nothing and
// returns 0.
const HandlerGroup kNoHandlers[] = {{nullptr, nullptr, nullptr, nullptr}};

// Maps a Kind to the group's member; any value above 2 selects cleanup.
FenHandler Pick(const HandlerGroup& group, int kind) {
    switch (kind) {
        case 0:
            return group.setup;
        case 1:
            return group.fill;
        case 2:
            return group.save;
        default:
            return group.cleanup;
    }
}

// A group with every handler null marks the end of a table.
bool Empty(const HandlerGroup& group) {
    return !group.setup && !group.fill && !group.save && !group.cleanup;
}

}  // namespace

void SetHelpTopicHandler(HelpTopicHandler handler) {
    gHelpHandler = handler;
}

void DefinitModePilote(bool on) {
    gPilot = on;
}

bool ModePilote() {
    return gPilot;
}

// A null name becomes an empty string, so m_name.c_str() can always be passed on.
CFenScript::CFenScript(const char* windowName, HWND parent) : m_name(windowName ? windowName : ""), m_parent(parent) {}

CFenScript::~CFenScript() {
    // Takes this object off the running stack if it is destroyed while still listed, so Run never
    // rebinds the callback to it.
    gRunning.erase(std::remove(gRunning.begin(), gRunning.end(), this), gRunning.end());
}

void CFenScript::ForgetLanguage() {
    gDecidedLanguage = -1;
}

void CFenScript::SetLanguage() {
    int current = VmGetLanguage();
    if (gDecidedLanguage < 0) {
        // Decided once: the language of the resource set when it is French (12) or English (9).
        DWORD langue = 0;
        bool known = LitEntierCommun("LANGUE", &langue) != 0;
        // Example: LANGUE 12 gives 5, 9 gives 3, and any other value or an unreadable entry keeps
        // the engine's current language.
        gDecidedLanguage = known && langue == 12 ? 5 : known && langue == 9 ? 3 : current;
    }
    // Saved on every run so that Close can restore the language the engine had before this window.
    m_savedLanguage = current;
    VmSetLanguage(gDecidedLanguage);
}

void CFenScript::RestoreLanguage() {
    // Zero means nothing is saved, so a second Close, or a Close without Run, leaves the language
    // alone.
    if (m_savedLanguage != 0)
        VmSetLanguage(m_savedLanguage);
    m_savedLanguage = 0;
}

int CFenScript::Run() {
    SetLanguage();
    // Reset so the same object can run again after an earlier run set them.
    m_done = false;
    m_result = RESULT_NONE;
    // The engine gets the address of m_cell, not the object; clearing m_cell afterwards makes a
    // late callback through that cell find null and do nothing.
    m_cell = this;
    gRunning.push_back(this);
    VmSetCallback(&CFenScript::Callback, &m_cell);
    // Blocks until the engine's window ends; events arrive through Callback in the meantime.
    OpenModal(m_name.c_str(), m_parent);
    gRunning.erase(std::remove(gRunning.begin(), gRunning.end(), this), gRunning.end());
    m_cell = nullptr;
    // The window that was running before this one gets its events again.
    if (!gRunning.empty())
        VmSetCallback(&CFenScript::Callback, &gRunning.back()->m_cell);
    return m_result;
}

int CFenScript::OpenModal(const char* name, HWND parent) {
    return VmOpenWindow(name, parent);
}

int CFenScript::OpenChild(const char* name, HWND parent) {
    return VmOpenChild(name, parent);
}

void VM_CALL CFenScript::Callback(void* cell, const char* name) {
    // cell is the address of a CFenScript pointer, as Run registers it; a null cell or a cleared
    // pointer drops the event.
    CFenScript* window = cell ? *static_cast<CFenScript**>(cell) : nullptr;
    if (window)
        window->Dispatch(name);
}

void CFenScript::ContextHelp() {
    HWND window = VmHandle();
    if (window)
        PostMessageA(window, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
}

void CFenScript::Dispatch(const char* name) {
    if (name == nullptr || name[0] == '\0')
        return;
    // Creation keeps the handle, attaches the subclass, runs setup handlers only while
    // m_initialised is false, then runs fill handlers and AfterCreation; it never closes the
    // window.
    if (lstrcmpA(name, "Creation") == 0) {
        m_hWnd = VmHandle();
        if (m_subclass && m_hWnd)
            m_subclass->SubclassWindow(m_hWnd);
        // m_initialised becomes true only if at least one setup handler ran, and Close runs the
        // cleanup handlers only in that case.
        if (!m_initialised)
            m_initialised = RunKind(SETUP) > 0;
        Fill();
        AfterCreation();
        return;
    }
    if (lstrcmpA(name, "CtxHelp") == 0) {
        ContextHelp();
        return;
    }
    // HLP and AID show help for the window without a plane number, before any event table sees
    // them.
    if (lstrcmpA(name, "HLP") == 0 || lstrcmpA(name, "AID") == 0) {
        ShowHelp(0);
        return;
    }
    if (lstrcmpA(name, "HLPPlan") == 0) {
        HelpForPlane();
        return;
    }
    // Taken before the handler runs, so the window is closed only on the event that first sets
    // m_done, and only if the handle taken beforehand is still a window.
    bool wasDone = m_done;
    HWND window = GetHandle();
    Hook();
    if (!HandleEventFirst(name)) {
        // The class's own table, then its bases' tables in order; names without case.
        const EventEntry* table = EventTable();
        // base counts up from 0 until BaseEventTable returns null; the first table holding a match
        // wins and the search stops.
        for (int base = 0; table; table = BaseEventTable(base++)) {
            const EventEntry* entry = table;
            while (entry->name && lstrcmpiA(entry->name, name) != 0)
                ++entry;
            if (entry->name) {
                (this->*(entry->handler))();
                break;
            }
        }
    }
    if (window && IsWindow(window) && !wasDone && m_done)
        Close();
}

int CFenScript::HandleEventFirst(const char*) {
    return 0;
}

const EventEntry* CFenScript::EventTable() const {
    return kBaseEvents;
}

const EventEntry* CFenScript::BaseEventTable(int) const {
    return nullptr;
}

const HandlerGroup* CFenScript::HandlerTable() const {
    return kNoHandlers;
}

const HandlerGroup* CFenScript::BaseHandlerTable(int) const {
    return nullptr;
}

// Walks the class's handler table, then each base table, calling the chosen member of every group
// in order, and returns how many were called. The seen list ends the walk when a table comes back
// a second time.
int CFenScript::RunKind(Kind kind) {
    int ran = 0;
    std::vector<const HandlerGroup*> seen;
    const HandlerGroup* table = HandlerTable();
    for (int base = 0; table && std::find(seen.begin(), seen.end(), table) == seen.end();
         table = BaseHandlerTable(base++)) {
        seen.push_back(table);
        for (const HandlerGroup* group = table; !Empty(*group); ++group) {
            FenHandler handler = Pick(*group, kind);
            if (handler) {
                (this->*handler)();
                ++ran;
            }
        }
    }
    return ran;
}

void CFenScript::RunHandlers(int validating) {
    RunKind(validating ? SAVE : FILL);
}

void CFenScript::Fill() {
    RunHandlers(0);
}

// Save handlers run before the result is set, while the window is still open; m_done then makes
// Dispatch close the window after this event.
void CFenScript::Validate() {
    RunHandlers(1);
    m_result = RESULT_VALIDATED;
    m_done = true;
}

void CFenScript::Cancel() {
    m_result = RESULT_CANCELLED;
    m_done = true;
}

int CFenScript::GetPlane() {
    return VmGetPlane();
}

HWND CFenScript::GetHandle() {
    // Before the creation event m_hWnd is null, so the engine is asked for the handle by window
    // name.
    return m_hWnd ? m_hWnd : VmHandle(m_name.c_str());
}

// Steps run in order: the language is restored, the subclass detached, cleanup handlers run if
// setup ran, then the engine window is closed by name. Returns 1 when a live window was closed and
// 0 when it had already gone; m_hWnd is null afterwards either way.
int CFenScript::Close() {
    RestoreLanguage();
    if (m_subclass && m_subclass->m_hWnd)
        m_subclass->Detach();
    if (m_initialised) {
        RunKind(CLEANUP);
        m_initialised = false;
    }
    if (!m_hWnd || !IsWindow(m_hWnd)) {
        m_hWnd = nullptr;
        return 0;
    }
    VmCloseWindow(m_name.c_str());
    m_hWnd = nullptr;
    return 1;
}

std::string CFenScript::HelpTopic(const char* name, int plane) {
    // Stays empty for plane 0 or below, so the topic then ends with the separator.
    char number[16] = "";
    if (plane > 0)
        snprintf(number, sizeof number, "%d", plane);
    char topic[512];
    // Example: name "Options" with plane 3 gives the two fixed prefixes followed by "Options_3";
    // longer topics are cut to 511 characters.
    snprintf(topic, sizeof topic, "%s_%s_%s_%s", "Quarvel", "Quarvel", name ? name : "", number);
    return topic;
}

void CFenScript::ShowHelpTopic(const char* name, int plane) {
    std::string topic = HelpTopic(name, plane);
    // Without a handler, or when it returns false, Windows context help is requested on the
    // engine's current window.
    if (!gHelpHandler || !gHelpHandler(topic.c_str()))
        ContextHelp();
}

void CFenScript::ShowHelp(int plane) {
    ShowHelpTopic(m_name.c_str(), plane);
}

void CFenScript::HelpDefault() {
    ShowHelp(0);
}

void CFenScript::HelpForPlane() {
    ShowHelp(GetPlane());
}

namespace {

// The wizard's own events are searched first; PRE and SUI move between planes.
const EventEntry kWizardEvents[] = {
    {"PRE", static_cast<FenHandler>(&CFenScriptAssistant::PreviousPlane)},
    {"SUI", static_cast<FenHandler>(&CFenScriptAssistant::NextPlane)},
    {"HLP", static_cast<FenHandler>(&CFenScriptAssistant::Help)},
    {nullptr, nullptr},
};

// The wizard answers "RET" itself before the base table would validate at once.
class WizardReturn : public CFenScriptAssistant {
  public:
    using CFenScriptAssistant::OnReturn;
};

// Searched right after the wizard table, at BaseEventTable index 0 and ahead of the base table, so
// RET reaches OnReturn instead of Validate. WizardReturn's using-declaration makes the protected
// OnReturn nameable here.
const EventEntry kWizardReturn[] = {
    {"RET", static_cast<FenHandler>(&WizardReturn::OnReturn)},
    {nullptr, nullptr},
};

}  // namespace

const EventEntry* CFenScriptAssistant::EventTable() const {
    return kWizardEvents;
}

// Base tables in order: 0 is the RET override, 1 the base window events (so ESC still cancels),
// and then none.
const EventEntry* CFenScriptAssistant::BaseEventTable(int index) const {
    if (index == 0)
        return kWizardReturn;
    if (index == 1)
        return CFenScript::EventTable();
    return nullptr;
}

void CFenScriptAssistant::SaveFinishPosition() {
    // Remembered because plane 20 moves TERMINER onto SUIVANT's place, and ordinary planes put it
    // back here.
    m_finishPosition.x = VmGetPropInt("TERMINER", "X");
    m_finishPosition.y = VmGetPropInt("TERMINER", "Y");
}

void CFenScriptAssistant::Fill() {
    RunHandlers(0);
    SaveFinishPosition();
    // Plane 0 is reported as shown forward before plane 1 appears; the history stays empty, so PRE
    // on plane 1 does nothing.
    OnPlaneShown(0, 1);
    ShowPlane(1);
    OnPlaneShown(1, 1);
}

void CFenScriptAssistant::ShowPlane(int plane) {
    // Plane 20 is the final plane: SUIVANT is hidden, and TERMINER is shown and enabled where
    // SUIVANT stood.
    if (plane == 20) {
        VmHide("SUIVANT");
        VmShow("TERMINER");
        VmEnable("TERMINER");
        VmEnable("PRECEDENT");
        // TERMINER takes the place of SUIVANT.
        VmSetPropInt("TERMINER", "X", VmGetPropInt("SUIVANT", "X"));
        VmSetPropInt("TERMINER", "Y", VmGetPropInt("SUIVANT", "Y"));
    } else {
        // Plane 1 has no previous plane, so PRECEDENT is grayed there.
        if (plane == 1)
            VmGray("PRECEDENT");
        else
            VmEnable("PRECEDENT");
        VmShow("SUIVANT");
        VmEnable("SUIVANT");
        // When set by SetFinishOnEveryPlane, TERMINER stays visible but grayed at its remembered
        // place on every ordinary plane; otherwise it is hidden.
        if (m_finishOnEveryPlane) {
            VmSetPropInt("TERMINER", "X", m_finishPosition.x);
            VmSetPropInt("TERMINER", "Y", m_finishPosition.y);
            VmGray("TERMINER");
        } else {
            VmHide("TERMINER");
        }
    }
    VmSetPlane(plane);
    m_plane = plane;
}

void CFenScriptAssistant::PreviousPlane() {
    if (m_history.empty())
        return;
    // The last entry is shown first and popped afterwards; OnPlaneShown gets 0 for a backward
    // move.
    int plane = m_history.back();
    ShowPlane(plane);
    OnPlaneShown(plane, 0);
    m_history.pop_back();
}

void CFenScriptAssistant::NextPlane() {
    SaveFinishPosition();
    int allowed = CanLeavePlane(m_plane);
    VmHourglass(true);
    // PlaneAllowsNext must return exactly 1 here, unlike OnReturn, where any non-zero value
    // passes.
    if (allowed && PlaneAllowsNext(m_plane) == 1) {
        int next = NextPlaneOf(m_plane);
        // With -2 the hourglass goes off before CanFinish; Validate then sets m_done, so Dispatch
        // closes the window after this event.
        if (next == -2) {
            VmHourglass(false);
            if (CanFinish())
                Validate();
        } else if (next != -1) {
            m_history.push_back(m_plane);
            ShowPlane(next);
            OnPlaneShown(next, 1);
        }
    }
    VmHourglass(false);
}

void CFenScriptAssistant::OnReturn() {
    // On plane 20, PlaneAllowsNext is not asked.
    if (CanLeavePlane(m_plane) && (m_plane == 20 || PlaneAllowsNext(m_plane)) && CanFinish())
        Validate();
}

void CFenScriptBoucle::AfterCreation() {
    // Without its own handlers and outside pilot mode, the window is left to the user like any
    // other.
    if (!m_running)
        return;
    if (GetHandle())
        VmShow(m_name.c_str());
    VmExecute("Multitache()");
    // Runs inside Dispatch of the creation event, so each event here is dispatched nested. With
    // the default NextEvent, the first RET validates, the nested Dispatch closes the window, and
    // m_done ends the loop; empty events are skipped.
    while (!m_done) {
        std::string event = NextEvent();
        if (!event.empty())
            Dispatch(event.c_str());
    }
}
