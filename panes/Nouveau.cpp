/*
 * Lists document templates in a drop-down list view and runs a modal loop until one is chosen or
 * the list is cancelled. Execute registers the class once and creates the popup with this object
 * as the creation parameter. Remplit fills the list, then the loop runs until Termine sets m_done.
 * Procedure finds the object through GWLP_USERDATA and passes messages to Message. A click, Return
 * or Space calls Choisit, which reads the template back from the selected item's lParam; Escape,
 * closing or deactivation call Termine(0).
 */
#include "Nouveau.h"

#include <commctrl.h>

#include <algorithm>

#include "Doc.h"
#include "ResourceTexts.h"

namespace {

const char kClass[] = "QuarvelNouveau";
// This icon is used when a template's own icon cannot be loaded.
const int kDefaultIcon = 190;
// WM_NOTIFY checks this child id to pick out the list's notifications.
const int kListId = 100;

// An icon of the resource set in use, then of the program.
HICON Icone(int number) {
    // The icon is 16 by 16. A number of 0 or less loads nothing, and the caller must destroy the
    // icon it gets.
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

CNouveau::CNouveau(std::vector<Entree> templates, SIZE size) : m_templates(std::move(templates)), m_size(size) {}

// Execute clears m_window after destroying the window, so this acts only if the window still
// exists. The image list made by Remplit lives until here.
CNouveau::~CNouveau() {
    if (m_window)
        DestroyWindow(m_window);
    if (m_images)
        ImageList_Destroy(m_images);
}

int CNouveau::Execute(HWND owner, POINT at) {
    WNDCLASSA windowClass = {};
    if (!GetClassInfoA(GetModuleHandleA(nullptr), kClass, &windowClass)) {
        // CS_DROPSHADOW gives the popup its drop-down shadow.
        windowClass.style = CS_DROPSHADOW;
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = kClass;
        RegisterClassA(&windowClass);
    }
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    // The result fields are reset so each Execute starts without a previous choice.
    m_result = nullptr;
    m_code = 0;
    m_done = false;
    // WS_EX_TOOLWINDOW keeps the popup off the taskbar. this is read back in WM_NCCREATE.
    m_window = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClass, "", WS_POPUP | WS_BORDER | WS_THICKFRAME, at.x,
                               at.y, m_size.cx, m_size.cy, owner, nullptr, GetModuleHandleA(nullptr), this);
    if (!m_window)
        return 0;
    Remplit();
    ShowWindow(m_window, SW_SHOW);
    // The focus goes to the list so that keys arrive as LVN_KEYDOWN.
    SetFocus(m_list);
    // Modal while it is open: the owner takes no input.
    bool ownerEnabled = owner && IsWindowEnabled(owner);
    if (ownerEnabled)
        EnableWindow(owner, FALSE);
    MSG message;
    // The loop stops when Termine sets m_done, with the posted WM_NULL waking GetMessageA, or when
    // GetMessageA returns 0 for a quit or -1 on error.
    while (!m_done && GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // Leaving the loop without m_done means a quit message or an error was taken here.
    if (!m_done)
        PostQuitMessage(0);  // The application ends: the quit goes on to the main loop.
    if (ownerEnabled)
        EnableWindow(owner, TRUE);
    // Clearing the handles first makes Procedure's m_window check fail, so messages sent during
    // destruction, such as the deactivation, go to DefWindowProcA instead of Termine.
    HWND window = m_window;
    m_window = nullptr;
    m_list = nullptr;
    DestroyWindow(window);
    if (owner)
        SetActiveWindow(owner);
    return m_code;
}

void CNouveau::Remplit() {
    RECT area;
    GetClientRect(m_window, &area);
    // The list fills the client; its one column starts 180 pixels wide and grows to the widest
    // label.
    m_list = CreateWindowExA(
        0, WC_LISTVIEWA, "",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, 0,
        area.right, area.bottom, m_window, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kListId)),
        GetModuleHandleA(nullptr), nullptr);
    SendMessageA(m_list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    m_images = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 8, 8);
    SendMessageA(m_list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(m_images));
    LVCOLUMNA column = {};
    column.mask = LVCF_WIDTH;
    column.cx = 180;
    SendMessageA(m_list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));

    m_listed.clear();
    int widest = 0;
    for (const Entree& entry : m_templates) {
        // Null templates and those with an empty name for new documents are skipped, so m_listed
        // can be shorter than m_templates.
        if (!entry.modele || entry.modele->NewDocumentName().empty())
            continue;
        HICON icon = Icone(entry.numero);
        if (!icon)
            icon = Icone(kDefaultIcon);
        // Without an icon the image index is -1 and the item is inserted without LVIF_IMAGE.
        int image = icon ? ImageList_AddIcon(m_images, icon) : -1;
        if (icon)
            DestroyIcon(icon);
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM | (image >= 0 ? LVIF_IMAGE : 0);
        item.iItem = static_cast<int>(m_listed.size());
        item.pszText = const_cast<char*>(entry.modele->NewDocumentName().c_str());
        // The template pointer rides in lParam so that Choisit can read it back from the
        // selection.
        item.lParam = reinterpret_cast<LPARAM>(entry.modele);
        item.iImage = image;
        int index = static_cast<int>(SendMessageA(m_list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        m_listed.push_back(entry.modele);
        RECT label = {};
        // LVM_GETITEMRECT takes the kind of rectangle in left and returns the label's rectangle.
        label.left = LVIR_LABEL;
        SendMessageA(m_list, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&label));
        int text =
            static_cast<int>(SendMessageA(m_list, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(item.pszText)));
        // The width needed is the label's left edge plus the text width plus 10. A label at 22
        // with text 150 wide needs 182, which widens the column.
        widest = std::max(widest, static_cast<int>(label.left) + text + 10);
    }
    if (widest > 180)
        SendMessageA(m_list, LVM_SETCOLUMNWIDTH, 0, widest);
    if (!m_listed.empty()) {
        LVITEMA state = {};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        // The first row starts selected and focused, so Return chooses it at once.
        SendMessageA(m_list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
    }
}

void CNouveau::Choisit() {
    // Starting from -1 searches the list from its first item.
    int selected = static_cast<int>(SendMessageA(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    // With nothing selected the window stays open and nothing is chosen.
    if (selected < 0 || static_cast<size_t>(selected) >= m_listed.size())
        return;
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = selected;
    SendMessageA(m_list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    m_result = reinterpret_cast<CDocTemplate*>(item.lParam);
    Termine(1);
}

// A result of 0 also drops any chosen template. The WM_NULL is posted because GetMessageA blocks
// until some message arrives.
void CNouveau::Termine(int result) {
    m_code = result;
    if (!result)
        m_result = nullptr;
    m_done = true;
    PostMessageA(m_window, WM_NULL, 0, 0);  // Wakes the loop.
}

LRESULT CALLBACK CNouveau::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE is the first message that carries the CREATESTRUCT, so the object is stored
    // there. m_window is set only when CreateWindowExA returns, so messages during creation still
    // go to DefWindowProcA.
    if (message == WM_NCCREATE)
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    CNouveau* self = reinterpret_cast<CNouveau*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    return self && self->m_window == window ? self->Message(message, wParam, lParam)
                                            : DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CNouveau::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            // m_list is null before Remplit runs; afterwards the list follows the client's size.
            if (m_list)
                MoveWindow(m_list, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            return 0;
        case WM_NOTIFY: {
            NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
            // Notifications from other controls get default handling.
            if (header->idFrom != kListId)
                break;
            if (header->code == NM_CLICK || header->code == NM_RETURN) {
                Choisit();
                return 0;
            }
            if (header->code == LVN_KEYDOWN) {
                WORD key = reinterpret_cast<NMLVKEYDOWN*>(lParam)->wVKey;
                if (key == VK_SPACE || key == VK_RETURN)
                    Choisit();
                else if (key == VK_ESCAPE)
                    Termine(0);
            }
            break;
        }
        case WM_ACTIVATE:
            // A click elsewhere closes the drop-down as cancelled.
            if (LOWORD(wParam) == WA_INACTIVE && !m_done)
                Termine(0);
            break;
        case WM_CLOSE:
            // The window is not destroyed here; Execute destroys it after its loop ends.
            Termine(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcA(m_window, message, wParam, lParam);
}
