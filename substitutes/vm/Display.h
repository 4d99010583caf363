// The real windows and controls that show the windows of a library.
#pragma once

#include "Engine.h"

namespace Display {

// The window and one control per element (control id 1000 + the element's index); still hidden.
bool Create(OpenWindow& window, HWND parent, bool child, WNDPROC procedure);
// Shows an element as the model holds it: content, state, visibility on the current plane, position.
void Render(const OpenWindow& window, Element& element);
void RenderAll(OpenWindow& window);
// Takes into the model what the user changed in an element's control.
void Pull(Element& element);
// The path of the selected item of a tree control: its text and its parents', from the root, joined with TAB.
std::string TreePath(HWND tree);
// The height of a row of a list or combo, which draw their rows themselves: the application's picture that the row
// names, then its text.
int MeasureRow();
void DrawRow(const Element& element, const DRAWITEMSTRUCT& item);
// The brush that paints a colour swatch (an element of kind COULEUR) with its value.
HBRUSH SwatchBrush(const Element& element);

}  // namespace Display
