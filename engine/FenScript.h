// Windows of the scripting language run by the engine, completed by code of the shell: events by name,
// groups of value handlers, help topics; the wizard's planes; the variant the shell drives itself.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "VmInterface.h"

class CFenScript;
class CWnd;

typedef void (CFenScript::*FenHandler)();

// Four handlers of one group; a table ends with a group of nulls.
struct HandlerGroup {
    FenHandler setup, fill, save, cleanup;
};

// An event name and its handler; a table ends with a null name.
struct EventEntry {
    const char* name;
    FenHandler handler;
};

// Who receives a help topic (the help component); false when it refuses the topic.
typedef bool (*HelpTopicHandler)(const char* topic);
void SetHelpTopicHandler(HelpTopicHandler handler);
// The shell runs a script file without a user (pilot mode).
void DefinitModePilote(bool on);
bool ModePilote();

class CFenScript {
  public:
    enum { RESULT_NONE = 0, RESULT_VALIDATED = 1, RESULT_CANCELLED = 2 };

    CFenScript(const char* windowName, HWND parent);
    virtual ~CFenScript();

    virtual int Close();
    virtual HWND GetHandle();
    virtual void Validate();
    virtual void Cancel();
    virtual void Fill();
    virtual void Hook() {}
    // Non-zero claims the event before the tables.
    virtual int HandleEventFirst(const char* name);
    virtual int GetPlane();
    virtual void AfterCreation() {}
    virtual const EventEntry* EventTable() const;
    virtual const EventEntry* BaseEventTable(int index) const;
    virtual const HandlerGroup* HandlerTable() const;
    virtual const HandlerGroup* BaseHandlerTable(int index) const;
    // 1: the save handlers, 0: the fill handlers.
    virtual void RunHandlers(int validating);
    virtual int OpenModal(const char* name, HWND parent);
    virtual int OpenChild(const char* name, HWND parent);
    virtual void HelpDefault();
    virtual void HelpForPlane();
    virtual void ShowHelpTopic(const char* name, int plane);
    virtual void ShowHelp(int plane);

    // Opens the window and returns 0 (nothing), 1 (validated) or 2 (cancelled) once it is closed.
    int Run();
    // One event of the window, as the engine's callback hands it over.
    void Dispatch(const char* name);
    static void VM_CALL Callback(void* cell, const char* name);

    int Result() const { return m_result; }
    bool Done() const { return m_done; }
    const char* WindowName() const { return m_name.c_str(); }
    void SetSubclass(CWnd* subclass) { m_subclass = subclass; }
    // The help topic of a window and plane: Quarvel_Quarvel_<window>_<plane> (no plane number for 0).
    static std::string HelpTopic(const char* name, int plane);
    // The engine language is decided again at the next window (after the settings changed).
    static void ForgetLanguage();

  protected:
    enum Kind { SETUP, FILL, SAVE, CLEANUP };
    int RunKind(Kind kind);
    void SetLanguage();
    void RestoreLanguage();
    void ContextHelp();

    std::string m_name;
    HWND m_parent;
    HWND m_hWnd = nullptr;
    int m_result = RESULT_NONE;
    bool m_done = false;
    CFenScript* m_cell = nullptr;  // This object while its window runs.
    bool m_initialised = false;
    int m_savedLanguage = 0;
    CWnd* m_subclass = nullptr;
};

// A wizard: PRECEDENT, SUIVANT, TERMINER, a history of planes, and the final plane 20.
class CFenScriptAssistant : public CFenScript {
  public:
    CFenScriptAssistant(const char* windowName, HWND parent) : CFenScript(windowName, parent) {}

    const EventEntry* EventTable() const override;
    const EventEntry* BaseEventTable(int index) const override;
    void Fill() override;

    virtual void ShowPlane(int plane);
    virtual void PreviousPlane();
    virtual void NextPlane();
    virtual void OnPlaneShown(int plane, int forward) {
        (void)plane;
        (void)forward;
    }
    virtual int CanLeavePlane(int plane) {
        (void)plane;
        return 1;
    }
    virtual int PlaneAllowsNext(int plane) {
        (void)plane;
        return 1;
    }
    // The plane after this one; -1 to stay, -2 to finish.
    virtual int NextPlaneOf(int plane) { return plane + 1; }
    virtual int CanFinish() { return 1; }
    virtual void Help() {}
    virtual const char* DefaultEvent() { return m_plane == 20 ? "RET" : "SUI"; }

    int CurrentPlane() const { return m_plane; }
    const std::vector<int>& History() const { return m_history; }
    void SetFinishOnEveryPlane(bool on) { m_finishOnEveryPlane = on; }

  protected:
    // "RET": validates only when the current plane may be left and finished.
    void OnReturn();
    void SaveFinishPosition();

    int m_plane = 0;
    std::vector<int> m_history;
    bool m_finishOnEveryPlane = false;
    POINT m_finishPosition = {0, 0};
};

// A window that the shell drives itself while it is open: it asks NextEvent for events until it is done.
class CFenScriptBoucle : public CFenScript {
  public:
    // ownHandlers: the object comes with its own handler table (it runs then); otherwise only in pilot mode.
    CFenScriptBoucle(const char* windowName, HWND parent, bool ownHandlers = false)
        : CFenScript(windowName, parent), m_running(ownHandlers || ModePilote()) {}
    void AfterCreation() override;
    virtual std::string NextEvent() { return "RET"; }

  protected:
    bool m_running;
};
