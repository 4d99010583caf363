/*
 * Turns the text items of popup menus into owner-drawn items with a picture column, and gives them
 * their text back when the menu closes. InitPopup, on WM_INITMENUPOPUP, puts each converted item's
 * text, command, type and picture into a heap record and stores the record's address as the item's
 * data. m_records is the set of live records, so item data counts as a record only if it is found
 * there. m_menus lists the changed popups, newest first. Mesure and Dessine serve the measure and
 * draw messages for those records, and Restore undoes one popup. Traite is the single entry that
 * routes all these messages.
 */
#include "XMenuOwnerDraw.h"

#include <algorithm>

#include "CleRegistre.h"
#include "ImagesBarres.h"
#include "RessourcesVolets.h"
#include "resource.h"

namespace {

// Command ids from 0xF000 to 0xF1EF are never converted.
bool SystemCommand(UINT command) {
    return command >= 0xF000 && command <= 0xF1EF;
}

// Each channel of the menu colour is darkened by 10 and clamped at 0: 240,240,240 gives
// 230,230,230, and a channel of 5 gives 0.
COLORREF ColumnColour() {
    COLORREF menu = GetSysColor(COLOR_MENU);
    auto less = [](int value) { return value > 10 ? value - 10 : 0; };
    return RGB(less(GetRValue(menu)), less(GetGValue(menu)), less(GetBValue(menu)));
}

}  // namespace

XMenuOwnerDraw::XMenuOwnerDraw(const CGroupesBoutons& groups) : m_groups(groups) {}

// Every listed popup is restored before the remaining records are freed, so no listed menu keeps
// data that points to a freed record.
XMenuOwnerDraw::~XMenuOwnerDraw() {
    UninitPopup(nullptr);
    for (const Enregistrement* record : m_records)
        delete record;
}

void XMenuOwnerDraw::LitReglage() {
    // 1 is the starting value passed in; any non-zero value turns owner drawing on.
    DWORD on = 1;
    LitEntierCommun("XMenuOwnerDraw", &on);
    m_on = on != 0;
}

// The value is only looked up as a pointer and never dereferenced, so another owner's item data is
// never read as a record.
bool XMenuOwnerDraw::EstEnregistrement(ULONG_PTR data) const {
    return m_records.count(reinterpret_cast<const Enregistrement*>(data)) != 0;
}

// A picture from the button groups takes precedence, and an entry there with bitmap 0 gives no
// picture without trying the fixed set. Otherwise submenus and 40121–40131 take picture 18,
// 40102–40120 take 0–18, and 40132–40200 take 19–87; 40150 gives 37, and 40101 gives none.
bool XMenuOwnerDraw::ImageDe(UINT command, bool submenu, UINT& bitmap, int& picture) const {
    if (const EntreeBouton* entry = m_groups.ChercheMenu(command, submenu)) {
        if (!entry->bitmap)
            return false;
        bitmap = static_cast<UINT>(entry->bitmap);
        picture = entry->picture;
        return true;
    }
    // The fixed pictures of the commands 40101 to 40200.
    if (command < 40101 || command > 40200)
        return false;
    bitmap = IDB_MENU_FIXED;
    if (submenu || (command >= 40121 && command <= 40131))
        picture = 18;
    else if (command >= 40102 && command <= 40120)
        picture = static_cast<int>(command - 40102);
    else if (command >= 40132)
        picture = static_cast<int>(command - 40113);
    else
        return false;
    return true;
}

void XMenuOwnerDraw::InitPopup(HMENU popup, bool systemMenu) {
    if (!m_on || systemMenu || !popup || !IsMenu(popup))
        return;
    bool changed = false;
    int count = GetMenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
        char text[256] = "";
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof text;
        if (!GetMenuItemInfoA(popup, static_cast<UINT>(i), TRUE, &info))
            continue;
        // Another owner's items keep their look; the shell's own already owner-drawn are left as they are.
        if (info.fType & MFT_OWNERDRAW)
            continue;
        // Item data that is not one of the records belongs to another owner, so the item is left
        // alone.
        if (info.dwItemData && !EstEnregistrement(info.dwItemData))
            continue;
        if (SystemCommand(info.wID))
            continue;
        if (info.fType & MFT_BITMAP)
            continue;
        bool submenu = info.hSubMenu != nullptr;
        // A submenu item takes the id of its submenu's first item for its picture. GetMenuItemID's
        // -1, for a first item that opens a submenu or does not exist, becomes 0, which gives no
        // picture.
        UINT command = submenu ? GetMenuItemID(info.hSubMenu, 0) : info.wID;
        if (submenu && command == static_cast<UINT>(-1))
            command = 0;
        Enregistrement* record = new Enregistrement;
        // A separator keeps no text and command 0, which is the test Mesure and Dessine use to
        // draw a line.
        record->text = (info.fType & MFT_SEPARATOR) ? std::string() : std::string(text);
        record->command = (info.fType & MFT_SEPARATOR) ? 0 : command;
        record->type = info.fType;
        if (record->command)
            ImageDe(record->command, submenu, record->bitmap, record->picture);
        m_records.insert(record);
        MENUITEMINFOA owner = {};
        owner.cbSize = sizeof owner;
        owner.fMask = MIIM_FTYPE | MIIM_DATA;
        // MFT_STRING is zero, so this keeps the other type bits and adds MFT_OWNERDRAW.
        owner.fType = (info.fType & ~static_cast<UINT>(MFT_STRING)) | MFT_OWNERDRAW;
        owner.dwItemData = reinterpret_cast<ULONG_PTR>(record);
        // When the item cannot be changed, its record is dropped at once, so m_records holds only
        // records attached to an item.
        if (SetMenuItemInfoA(popup, static_cast<UINT>(i), TRUE, &owner)) {
            changed = true;
        } else {
            m_records.erase(record);
            delete record;
        }
    }
    // Each changed popup is listed once, with the newest at the front.
    if (changed && std::find(m_menus.begin(), m_menus.end(), popup) == m_menus.end())
        m_menus.insert(m_menus.begin(), popup);
}

void XMenuOwnerDraw::Restore(HMENU popup) {
    if (!IsMenu(popup))
        return;
    int count = GetMenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_DATA;
        if (!GetMenuItemInfoA(popup, static_cast<UINT>(i), TRUE, &info) || !EstEnregistrement(info.dwItemData))
            continue;
        const Enregistrement* record = reinterpret_cast<const Enregistrement*>(info.dwItemData);
        MENUITEMINFOA plain = {};
        plain.cbSize = sizeof plain;
        // A separator gets no string back. Other items get their stored text, with the owner-draw
        // bit cleared and their data set to 0, before the record is deleted.
        plain.fMask = MIIM_FTYPE | MIIM_DATA | ((record->type & MFT_SEPARATOR) ? 0 : MIIM_STRING);
        plain.fType = record->type & ~static_cast<UINT>(MFT_OWNERDRAW);
        plain.dwItemData = 0;
        plain.dwTypeData = const_cast<char*>(record->text.c_str());
        SetMenuItemInfoA(popup, static_cast<UINT>(i), TRUE, &plain);
        m_records.erase(record);
        delete record;
    }
}

void XMenuOwnerDraw::UninitPopup(HMENU popup) {
    if (popup) {
        // A given popup is restored only if it is listed. A null popup swaps the list out first,
        // so Restore works on a copy and m_menus ends empty.
        auto found = std::find(m_menus.begin(), m_menus.end(), popup);
        if (found == m_menus.end())
            return;
        m_menus.erase(found);
        Restore(popup);
        return;
    }
    std::vector<HMENU> menus;
    menus.swap(m_menus);
    for (HMENU menu : menus)
        Restore(menu);
}

HFONT XMenuOwnerDraw::Police(bool bold) {
    // Both fonts are made once from the system menu font, the bold one with weight 900, and reused
    // after that.
    if (!m_font) {
        NONCLIENTMETRICSA metrics = {};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        m_font.Reset(CreateFontIndirectA(&metrics.lfMenuFont));
        metrics.lfMenuFont.lfWeight = 900;
        m_bold.Reset(CreateFontIndirectA(&metrics.lfMenuFont));
    }
    return bold ? m_bold.Get() : m_font.Get();
}

bool XMenuOwnerDraw::Mesure(MEASUREITEMSTRUCT& item) {
    if (item.CtlType != ODT_MENU || !EstEnregistrement(item.itemData))
        return false;
    const Enregistrement* record = reinterpret_cast<const Enregistrement*>(item.itemData);
    int menuHeight = GetSystemMetrics(SM_CYMENU);
    // A separator takes half a menu-bar height and no width.
    if (record->command == 0 && record->text.empty()) {
        item.itemHeight = static_cast<UINT>(menuHeight / 2);
        item.itemWidth = 0;
        return true;
    }
    CHeldDC screen(nullptr);
    bool bold = false;
    CSelectedObject font(screen, Police(bold));
    RECT text = {0, 0, 0, 0};
    DrawTextA(screen, record->text.c_str(), -1, &text, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    // Height is the largest of the text, the menu bar and kImage. Width adds two columns and 4
    // pixels and takes off the check-mark width: with text 80, kColonne 24 and check 15, it is 48
    // + 80 − 15 + 4 = 117, and never below 0.
    int height = std::max({static_cast<int>(text.bottom - text.top), menuHeight, kImage});
    item.itemHeight = static_cast<UINT>(height);
    int width = 2 * kColonne + (text.right - text.left) - GetSystemMetrics(SM_CXMENUCHECK) + 4;
    item.itemWidth = static_cast<UINT>(std::max(width, 0));
    return true;
}

bool XMenuOwnerDraw::Dessine(const DRAWITEMSTRUCT& item) {
    if (item.CtlType != ODT_MENU || !EstEnregistrement(item.itemData))
        return false;
    const Enregistrement* record = reinterpret_cast<const Enregistrement*>(item.itemData);
    HDC dc = item.hDC;
    bool selected = (item.itemState & ODS_SELECTED) != 0;
    bool disabled = (item.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    bool checked = (item.itemState & ODS_CHECKED) != 0;
    RECT column = item.rcItem;
    column.right = column.left + kColonne;
    // The column is kColonne wide and filled with the highlight colour when selected, otherwise
    // with the darkened menu colour.
    COwnedBrush columnBrush(CreateSolidBrush(selected ? GetSysColor(COLOR_HIGHLIGHT) : ColumnColour()));
    FillRect(dc, &column, columnBrush);
    RECT rest = item.rcItem;
    rest.left = column.right;
    // A separator gets the menu colour to the right of the column and an etched line across its
    // middle.
    if (record->command == 0 && record->text.empty()) {
        FillRect(dc, &rest, GetSysColorBrush(COLOR_MENU));
        RECT line = {column.right + 1, (rest.top + rest.bottom) / 2 - 1, rest.right, (rest.top + rest.bottom) / 2 + 1};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return true;
    }
    int y = column.top + ((column.bottom - column.top) - kImage) / 2;
    bool drawn = false;
    if (record->bitmap) {
        // Checked beats hover, and hover needs an enabled item. The picture is centred vertically
        // in the column.
        int row = checked ? IMAGE_COCHEE : (selected && !disabled) ? IMAGE_SURVOLEE : IMAGE_NORMALE;
        drawn = DessineImage(dc, ImageVolets(record->bitmap), record->picture, row, column.left, y, kImage, kImage,
                             disabled);
        // A checked item whose picture was drawn gets a sunken border instead of a tick.
        if (drawn && checked) {
            RECT border = {column.left, y, column.left + kImage, y + kImage};
            DrawEdge(dc, &border, BDR_SUNKENOUTER, BF_RECT);
        }
    }
    if (!drawn && checked) {
        // The system's tick mark, centred in the column.
        RECT mark = {column.left + (kColonne - 16) / 2, y + 2, column.left + (kColonne - 16) / 2 + 16, y + 18};
        DrawFrameControl(dc, &mark, DFC_MENU, DFCS_MENUCHECK);
        RECT border = {column.left + 1, y, column.right - 1, y + kImage};
        DrawEdge(dc, &border, BDR_SUNKENOUTER, BF_RECT);
    }
    FillRect(dc, &rest, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    CSelectedObject font(dc, Police(false));
    int mode = SetBkMode(dc, TRANSPARENT);
    RECT text = rest;
    text.left += 3;
    text.right -= 6;
    // Text after the first tab is the shortcut, drawn right-aligned in the same rectangle.
    std::string left = record->text, right;
    size_t tab = left.find('\t');
    if (tab != std::string::npos) {
        right = left.substr(tab + 1);
        left = left.substr(0, tab);
    }
    COLORREF colour = disabled   ? GetSysColor(COLOR_GRAYTEXT)
                      : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                 : GetSysColor(COLOR_MENUTEXT);
    COLORREF background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU);
    for (int pass = 0; pass < 2; ++pass) {
        bool shadow = pass == 0;
        // The first pass draws a highlight-coloured shadow one pixel down-right, only for a
        // disabled item that is unselected or whose grey matches the background. The second pass
        // draws the text itself.
        if (shadow && !(disabled && (!selected || colour == background)))
            continue;
        RECT at = text;
        if (shadow)
            OffsetRect(&at, 1, 1);
        SetTextColor(dc, shadow ? GetSysColor(COLOR_3DHIGHLIGHT) : colour);
        DrawTextA(dc, left.c_str(), -1, &at, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        if (!right.empty())
            DrawTextA(dc, right.c_str(), -1, &at, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
    SetBkMode(dc, mode);
    return true;
}

LRESULT XMenuOwnerDraw::Traite(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    // handled stays false for items that are not this object's records, so the caller processes
    // the message itself.
    handled = false;
    switch (message) {
        case WM_DRAWITEM:
            if (!lParam)
                return 0;
            handled = Dessine(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return handled ? TRUE : FALSE;
        case WM_MEASUREITEM:
            if (!lParam)
                return 0;
            handled = Mesure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
            return handled ? TRUE : FALSE;
        case WM_INITMENUPOPUP:
            // A non-zero high word marks the window menu, which is never converted.
            InitPopup(reinterpret_cast<HMENU>(wParam), HIWORD(lParam) != 0);
            handled = true;
            return 1;
        case WM_UNINITMENUPOPUP:
            UninitPopup(reinterpret_cast<HMENU>(wParam));
            handled = true;
            return 1;
        case WM_MENUSELECT:
            // The menu closed (no item, no menu): every popup gets its text items back.
            if (HIWORD(wParam) == 0xFFFF && lParam == 0)
                UninitPopup(nullptr);
            handled = true;
            return 1;
        case WM_EXITMENULOOP:
            // Leaving the menu loop also restores every popup, in case the close came without the
            // WM_MENUSELECT above.
            UninitPopup(nullptr);
            handled = true;
            return 0;
        default:
            return 0;
    }
}
