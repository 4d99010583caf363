// The registered messages the main window answers: "BBNOTIFY" from the button bars of the shell, and
// "QueryCancelAutoPlay" from the system when a medium is inserted.
#pragma once

#include <windows.h>

#include <functional>

// What a button bar tells its owner with the registered message "BBNOTIFY" (the second parameter points to it):
// code 1, a combo is being filled (value: the combo's window); code 2, a command was chosen in a drop-down list
// (value: the command). The owner may change the value.
struct BBNotifyInfo {
    HWND bar;
    UINT control;
    int code;
    LPARAM value;
};

class CMessagesCadre {
  public:
    // Registers both messages; what a drop-down list chooses for the creation button goes to `creationChoisie`.
    explicit CMessagesCadre(std::function<void(UINT)> creationChoisie);

    // True when the message is one of them, with its answer.
    bool Traite(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const;
    // The answer to "QueryCancelAutoPlay" (1 cancels the system's auto-play); gives the former one.
    int DefinitReponseAutoPlay(int answer);

    // The record of a "BBNOTIFY", or null when it cannot come from a bar of the shell.
    static BBNotifyInfo* RecordDeBarre(LPARAM lParam);

  private:
    LRESULT BarNotify(WPARAM code, BBNotifyInfo& info) const;

    UINT m_bbNotify;
    UINT m_autoPlay;
    int m_autoPlayAnswer = 0;
    std::function<void(UINT)> m_creationChosen;
};
