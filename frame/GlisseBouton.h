// Buttons dragged onto the bars: an OLE drag whose data is the button's command, a 32-bit value in a global memory
// block under the registered clipboard format "ZRDNDBOUTON" (move, copy and link allowed). Any window can take such a
// drop through a small target that asks its owner whether it takes buttons now and hands it what was dropped where.
#pragma once

#include <windows.h>

// The registered clipboard format "ZRDNDBOUTON".
UINT FormatBouton();

// How a drag ended: cancelled (Escape), dropped where nothing took it, or taken by a target.
enum class FinGlisse { kAnnulee, kRefusee, kPrise };

// Drags a command from the button at screen rectangle `from` of window (which holds the mouse until the pointer
// leaves that rectangle: a release inside it is no drag) until the left button is released; runs its own loop.
// The data also answers a request for the format with the 32-bit command.
FinGlisse GlisseCommande(HWND window, UINT command, const RECT& from);

// The command carried by dragged data, 0 when it holds none.
UINT CommandeGlissee(IDataObject* data);

// What a window that takes buttons answers its drop target.
class IRecoitBouton {
  public:
    // Whether a button would be taken now, at this screen point.
    virtual bool PrendBouton(POINT screen) = 0;
    // A button dropped at this screen point; true when it was taken.
    virtual bool DeposeBouton(UINT command, POINT screen) = 0;

  protected:
    ~IRecoitBouton() = default;
};

// Makes window a drop target for buttons; false when OLE is not started in this thread (then the window has none).
bool InscritCibleBouton(HWND window, IRecoitBouton* owner);
void RetireCibleBouton(HWND window);
