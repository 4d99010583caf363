// Building menus from pieces: grayed placeholder items ("FICHIER", "FENETRE", "AIDE", "PROJET", "OUTIL") are
// replaced by the menus of the resources, and items of one popup are merged into another.
#pragma once

#include <windows.h>

class IMenuComposant;

// Replaces the placeholders of a menu bar by the menus of the resource set in use. componentMenu is the menu
// that component 26 gives for "ZRMsg" inside the tools popup, looked for in the resource set, then in
// componentModule; without it (0) the placeholder item is removed and the tools menu keeps its own "Messages".
void FusionnePlaceholders(HMENU menuBar, UINT componentMenu = 0, HMODULE componentModule = nullptr);
// The same with the menu that component 26 gives (null when that component is not loaded).
void FusionnePlaceholders(HMENU menuBar, IMenuComposant* component);
// Merges one item (position index of source) into destination at *insertAt (-1: append mode).
void FusionneElement(HMENU destination, HMENU source, int index, int* insertAt, HMENU parent);
// Merges every item of source into destination.
void FusionnePopup(HMENU destination, HMENU source, HMENU parent);
