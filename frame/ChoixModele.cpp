/*
 * Fills a drop-down list with the document templates that have a new-document name, each shown
 * with a 16-pixel icon. A click, Return or Space chooses a template, and Escape cancels. Choisit
 * clears the result and runs the drop-down. CreeContenu builds a one-column report list wide
 * enough for the longest name and selects the first row. ChoisitSelection reads the template
 * pointer stored in the selected row's lParam and closes the drop-down as chosen.
 */
#include "ChoixModele.h"

#include <commctrl.h>

#include <algorithm>

#include "Doc.h"
#include "ResourceTexts.h"

namespace {

const int kDefaultIcon = 190;

// An icon of the resource set in use, then of the program.
HICON Icone(int number) {
    // The icon is looked for in the resource module first, then in the program; a number of 0 or
    // less gives null.
    HICON icon = nullptr;
    if (number > 0 && GetResourceModule())
        icon = static_cast<HICON>(
            LoadImageA(static_cast<HINSTANCE>(GetResourceModule()), MAKEINTRESOURCEA(number), IMAGE_ICON, 16, 16, 0));
    if (!icon && number > 0)
        icon =
            static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(number), IMAGE_ICON, 16, 16, 0));
    return icon;
}

}  // namespace

CDocTemplate* CChoixModele::Choisit(HWND owner, HWND source, UINT command) {
    m_result = nullptr;
    // The result stays null unless ChoisitSelection ran before the drop-down closed as chosen.
    if (Execute(owner, 190, 240, true, source, command) != CHOISI)
        return nullptr;
    return m_result;
}

bool CChoixModele::CreeContenu() {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    RECT area = ClientRect();
    m_list = CreateWindowExA(
        0, WC_LISTVIEWA, "",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, 0,
        area.right, area.bottom, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kListe)),
        GetModuleHandleA(nullptr), nullptr);
    if (!m_list)
        return false;
    SendMessageA(m_list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    m_images.Reset(ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 8, 8));
    SendMessageA(m_list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(m_images.Get()));
    LVCOLUMNA column = {};
    column.mask = LVCF_WIDTH;
    column.cx = 180;
    SendMessageA(m_list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    m_listed.clear();
    int widest = 0;
    for (const Entree& entry : m_templates) {
        // Templates without a new-document name are skipped, so row indexes follow m_listed, not
        // m_templates.
        if (!entry.modele || entry.modele->NewDocumentName().empty())
            continue;
        HICON icon = Icone(entry.numero);
        if (!icon)
            icon = Icone(kDefaultIcon);
        int image = icon ? ImageList_AddIcon(m_images, icon) : -1;
        // ImageList_AddIcon copies the icon into the list, so the loaded icon can be destroyed at
        // once.
        if (icon)
            DestroyIcon(icon);
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM | (image >= 0 ? LVIF_IMAGE : 0);
        item.iItem = static_cast<int>(m_listed.size());
        item.pszText = const_cast<char*>(entry.modele->NewDocumentName().c_str());
        item.lParam = reinterpret_cast<LPARAM>(entry.modele);
        item.iImage = image;
        int index = static_cast<int>(SendMessageA(m_list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        m_listed.push_back(entry.modele);
        RECT label = {};
        // LVM_GETITEMRECT reads left as the part wanted; LVIR_LABEL asks for the label's
        // rectangle.
        label.left = LVIR_LABEL;
        SendMessageA(m_list, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&label));
        int text =
            static_cast<int>(SendMessageA(m_list, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(item.pszText)));
        // A label starting at 18 with text 150 pixels wide needs 178, which is under 180, so the
        // column stays 180 wide.
        widest = std::max(widest, static_cast<int>(label.left) + text + 10);
    }
    if (widest > 180)
        SendMessageA(m_list, LVM_SETCOLUMNWIDTH, 0, widest);
    if (!m_listed.empty()) {
        LVITEMA state = {};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        // The first row is selected and focused so that Return or Space chooses it straight away.
        SendMessageA(m_list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
    }
    // Posted so that it arrives after creation; WindowProc answers it by giving the list the
    // focus.
    PostMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_list), TRUE);
    return true;
}

void CChoixModele::Dimensionne(int width, int height) {
    if (m_list)
        MoveWindow(m_list, 0, 0, width, height, TRUE);
}

void CChoixModele::ChoisitSelection() {
    int selected = static_cast<int>(SendMessageA(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    // When nothing is selected, or the index is past the listed rows, nothing is chosen and the
    // drop-down stays open.
    if (selected < 0 || static_cast<size_t>(selected) >= m_listed.size())
        return;
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = selected;
    SendMessageA(m_list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    m_result = reinterpret_cast<CDocTemplate*>(item.lParam);
    CDeroule::Choisit();
}

LRESULT CChoixModele::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NEXTDLGCTL && m_list) {
        SetFocus(m_list);
        return 0;
    }
    if (message == WM_NOTIFY) {
        NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
        if (header && header->idFrom == static_cast<UINT_PTR>(kListe)) {
            if (header->code == NM_CLICK || header->code == NM_RETURN) {
                ChoisitSelection();
                return 0;
            }
            // Every key is answered as handled, and only Space, Return and Escape act.
            if (header->code == LVN_KEYDOWN) {
                WORD key = reinterpret_cast<NMLVKEYDOWN*>(lParam)->wVKey;
                if (key == VK_SPACE || key == VK_RETURN)
                    ChoisitSelection();
                else if (key == VK_ESCAPE)
                    Annule();
                return 0;
            }
        }
    }
    return CDeroule::WindowProc(message, wParam, lParam);
}
