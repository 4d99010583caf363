// What the panes and their containers need of the frame that holds them.
#pragma once

#include <windows.h>

class CConteneurVolets;

class ISiteVolets {
  public:
    // The container 5120 (left) or 16640 (right), or null.
    virtual CConteneurVolets* Conteneur(UINT id) = 0;
    virtual HWND Cadre() = 0;
    // The frame places its bars again: each container takes its current width.
    virtual void Disposition() = 0;
    // The MDI area on the screen: a container's edge is never dragged beyond it.
    virtual RECT ZoneDocuments() = 0;
    // Panes and containers write their settings only once the start-up has run to its end.
    virtual bool DemarrageTermine() = 0;
    // A named signal for the help service ("SQTPunaise").
    virtual void Signale(const char* name, int value) = 0;

  protected:
    ~ISiteVolets() = default;
};
