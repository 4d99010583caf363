// What follows the mouse while a container's edge, a splitter or a pane is dragged: lines and rectangles drawn in
// inverted colours over the screen, each drawn a second time to wipe it.
#pragma once

#include <windows.h>

class CTraceInverse {
  public:
    ~CTraceInverse() { Efface(); }
    // A band filled in inverted colours (a line of the drag of an edge), in place of what was shown.
    void MontreBande(const RECT& screen);
    // The outline of a rectangle, thickness pixels wide (a pane being dragged), in place of what was shown.
    void MontreCadre(const RECT& screen, int thickness);
    void Efface();
    bool Visible() const { return m_shown; }
    const RECT& Rectangle() const { return m_rect; }

  private:
    void Dessine() const;

    bool m_shown = false;
    bool m_outline = false;
    int m_thickness = 0;
    RECT m_rect = {0, 0, 0, 0};
};
