/*
 * Turns a menu bar with placeholder items into the full menu bar. ReplacePlaceholder swaps each
 * placeholder for the popups of a resource menu, then merges the placeholder's own items into the
 * first of them through FusionnePopup. FusionnePopup feeds FusionneElement one item at a time with
 * a shared insert position. That position starts at -1, which means appending. Matching an item
 * already in the destination moves the position to just after it, so the next new items go in at
 * that spot.
 */
#include "MenuMerge.h"

#include <string>

#include "ComponentInterface.h"
#include "ResourceTexts.h"
#include "resource.h"

namespace {

// The buffer starts empty, so an item whose text can't be read compares as "", and titles longer
// than 255 characters are cut.
std::string ItemText(HMENU menu, int index) {
    char text[256] = "";
    GetMenuStringA(menu, static_cast<UINT>(index), text, sizeof text, MF_BYPOSITION);
    return text;
}

// Exact text match; the first item found wins.
int FindText(HMENU menu, const char* text) {
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i)
        if (ItemText(menu, i) == text)
            return i;
    return -1;
}

// A menu of the resource set in use (the resource library first, then the program's own), then of a component's
// module when one is given.
HMENU LoadResourceMenu(UINT number, HMODULE component = nullptr) {
    HMENU menu = nullptr;
    if (XModule resources = GetResourceModule())
        menu = LoadMenuA(resources, MAKEINTRESOURCEA(number));
    if (!menu)
        menu = LoadMenuA(GetApplicationModule(), MAKEINTRESOURCEA(number));
    if (!menu && component)
        menu = LoadMenuA(component, MAKEINTRESOURCEA(number));
    return menu;
}

bool IsSeparator(HMENU menu, int index) {
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    return GetMenuItemInfoA(menu, static_cast<UINT>(index), TRUE, &info) && (info.fType & MFT_SEPARATOR);
}

// Replaces one placeholder; the position of the first inserted popup, or -1 when nothing was found.
int ReplacePlaceholder(HMENU bar, const char* placeholder, UINT replacement, HMODULE component = nullptr) {
    int position = FindText(bar, placeholder);
    if (position < 0)
        return -1;
    // Taken before the removal, because the placeholder's own items are merged into the
    // replacement afterwards.
    HMENU oldPopup = GetSubMenu(bar, position);
    RemoveMenu(bar, static_cast<UINT>(position), MF_BYPOSITION);  // The old popup is kept, not destroyed.
    HMENU loaded = LoadResourceMenu(replacement, component);
    // A missing or empty replacement still removes the placeholder, and the returned position then
    // names the item that followed it.
    if (!loaded || GetMenuItemCount(loaded) <= 0) {
        if (loaded)
            DestroyMenu(loaded);
        if (oldPopup)
            DestroyMenu(oldPopup);
        return position;
    }
    HMENU firstInserted = nullptr;
    if (!GetSubMenu(loaded, 0)) {
        // A menu of plain items becomes one popup titled with the placeholder.
        InsertMenuA(bar, static_cast<UINT>(position), MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(loaded),
                    placeholder);
        firstInserted = loaded;
    } else {
        int count = GetMenuItemCount(loaded);
        // Always takes item 0, because each pass removes it from the loaded menu. Its popup moves
        // into the bar, and the emptied loaded menu can then be destroyed without destroying the
        // popups.
        for (int i = 0; i < count; ++i) {
            HMENU popup = GetSubMenu(loaded, 0);
            std::string title = ItemText(loaded, 0);
            RemoveMenu(loaded, 0, MF_BYPOSITION);
            InsertMenuA(bar, static_cast<UINT>(position + i), MF_BYPOSITION | MF_POPUP,
                        reinterpret_cast<UINT_PTR>(popup), title.c_str());
            if (!firstInserted)
                firstInserted = popup;
        }
        DestroyMenu(loaded);
    }
    if (oldPopup) {
        FusionnePopup(firstInserted, oldPopup, bar);
        DestroyMenu(oldPopup);
    }
    return position;
}

}  // namespace

void FusionneElement(HMENU destination, HMENU source, int index, int* insertAt, HMENU parent) {
    UINT command = GetMenuItemID(source, index);
    HMENU sourcePopup = GetSubMenu(source, index);
    std::string text = ItemText(source, index);
    // In append mode a separator is added only when the destination is not empty and does not
    // already end with one, so separators never pile up.
    if (IsSeparator(source, index)) {
        int count = GetMenuItemCount(destination);
        if (*insertAt < 0) {
            if (count > 0 && !IsSeparator(destination, count - 1))
                AppendMenuA(destination, MF_SEPARATOR, 0, nullptr);
        } else {
            InsertMenuA(destination, static_cast<UINT>((*insertAt)++), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
        }
        return;
    }
    if (!sourcePopup && (command == 0 || command == static_cast<UINT>(-1)))
        return;  // Items without a command are left out.
    int count = GetMenuItemCount(destination);
    for (int i = 0; i < count; ++i) {
        HMENU existingPopup = GetSubMenu(destination, i);
        // Same text with a popup on both sides merges their contents and leaves the insert
        // position alone. Same text or the same command on a plain item marks that spot. For
        // example, merging [Open, New, Close] into [Open, Save] gives [Open, New, Close, Save].
        if (ItemText(destination, i) == text) {
            if (existingPopup) {
                if (sourcePopup)
                    FusionnePopup(existingPopup, sourcePopup, destination);
                return;
            }
            *insertAt = i + 1;  // Already there: later items go after it.
            return;
        }
        if (!sourcePopup && !existingPopup && GetMenuItemID(destination, i) == command) {
            *insertAt = i + 1;
            return;
        }
    }
    UINT flags = MF_BYPOSITION | MF_STRING;
    UINT_PTR id = command;
    if (sourcePopup) {
        // The destination gets its own copy of the popup.
        HMENU copy = CreatePopupMenu();
        FusionnePopup(copy, sourcePopup, destination);
        flags |= MF_POPUP;
        id = reinterpret_cast<UINT_PTR>(copy);
    } else {
        // Only the grayed and checked states are carried over from the source item.
        flags |= GetMenuState(source, static_cast<UINT>(index), MF_BYPOSITION) & (MF_GRAYED | MF_CHECKED);
    }
    if (*insertAt < 0) {
        // A single item with command 0 and no popup is treated as the empty menu's stand-alone
        // entry. It is dropped at the first real item, and the parent's entry for this popup is
        // enabled.
        if (count == 1 && GetMenuItemID(destination, 0) == 0 && !GetSubMenu(destination, 0)) {
            RemoveMenu(destination, 0, MF_BYPOSITION);
            if (parent) {
                int parentCount = GetMenuItemCount(parent);
                for (int p = 0; p < parentCount; ++p)
                    if (GetSubMenu(parent, p) == destination)
                        EnableMenuItem(parent, static_cast<UINT>(p), MF_BYPOSITION | MF_ENABLED);
            }
        }
        // AppendMenuA takes no position flag, so MF_BYPOSITION is taken out.
        AppendMenuA(destination, flags & ~MF_BYPOSITION, id, text.c_str());
    } else {
        InsertMenuA(destination, static_cast<UINT>((*insertAt)++), flags, id, text.c_str());
    }
}

void FusionnePopup(HMENU destination, HMENU source, HMENU parent) {
    // One position for the whole source, so everything after a matched item stays in order right
    // behind it.
    int insertAt = -1;
    int count = GetMenuItemCount(source);
    for (int i = 0; i < count; ++i)
        FusionneElement(destination, source, i, &insertAt, parent);
}

void FusionnePlaceholders(HMENU menuBar, UINT componentMenu, HMODULE componentModule) {
    const struct {
        const char* text;
        UINT menu;
    } placeholders[] = {{"FICHIER", IDR_MENU_FILE},
                        {"FENETRE", IDR_MENU_WINDOW},
                        {"AIDE", IDR_MENU_HELP},
                        {"PROJET", IDR_MENU_PROJECT},
                        {"OUTIL", IDR_MENU_TOOLS}};
    // OUTIL comes last in the table, so no later replacement shifts the tools position that is
    // recorded here.
    int tools = -1;
    for (const auto& placeholder : placeholders) {
        int position = ReplacePlaceholder(menuBar, placeholder.text, placeholder.menu);
        if (placeholder.menu == IDR_MENU_TOOLS)
            tools = position;
    }
    HMENU toolsPopup = tools >= 0 ? GetSubMenu(menuBar, tools) : nullptr;
    if (!toolsPopup)
        return;
    int placeholder = FindText(toolsPopup, "ZRMsg");
    if (placeholder < 0)
        return;
    if (!componentMenu) {
        // Without the component the item has nothing to offer.
        DeleteMenu(toolsPopup, static_cast<UINT>(placeholder), MF_BYPOSITION);
        return;
    }
    int position = ReplacePlaceholder(toolsPopup, "ZRMsg", componentMenu, componentModule);
    HMENU inserted = GetSubMenu(toolsPopup, position);
    if (!inserted)
        return;
    // The placeholders are grayed items, so the popup that replaces one has to be enabled.
    EnableMenuItem(toolsPopup, static_cast<UINT>(position), MF_BYPOSITION | MF_ENABLED);
    // The messages command moves into the inserted popup, before its last item, after a separator: the tools
    // menu keeps no second one.
    char text[128] = "";
    // The text is read from a fresh copy of the resource, because the tools popup already in the
    // bar loses the command just below.
    if (HMENU source = LoadResourceMenu(IDR_MENU_TOOLS)) {
        GetMenuStringA(source, IDM_TOOLS_MSG, text, sizeof text, MF_BYCOMMAND);
        DestroyMenu(source);
    }
    // By command, so every copy is removed, including any inside submenus.
    while (DeleteMenu(toolsPopup, IDM_TOOLS_MSG, MF_BYCOMMAND)) {
    }
    if (!text[0])
        return;
    int count = GetMenuItemCount(inserted);
    // With count 3, [A, B, C] becomes [A, B, separator, Messages, C].
    if (count > 0 && GetMenuState(inserted, IDM_TOOLS_MSG, MF_BYCOMMAND) == static_cast<UINT>(-1)) {
        InsertMenuA(inserted, static_cast<UINT>(count - 1), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
        InsertMenuA(inserted, static_cast<UINT>(count), MF_BYPOSITION | MF_STRING, IDM_TOOLS_MSG, text);
    }
}

void FusionnePlaceholders(HMENU menuBar, IMenuComposant* component) {
    // A null component passes 0, which removes "ZRMsg".
    FusionnePlaceholders(menuBar, component ? component->NumeroMenu() : 0,
                         component ? component->ModuleMenu() : nullptr);
}
