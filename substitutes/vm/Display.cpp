/*
 * Builds the Win32 windows for an OpenWindow and keeps them in step with its model. Create
 * registers the window class once, creates the top-level window and one child control per element,
 * and fills in missing position and size properties so that unplaced elements stack downward; it
 * then calls RenderAll. Render pushes the model into a control: position, enabled state,
 * visibility on the current plane and content. Pull reads the user's edits back into the model.
 * Owner-drawn lists and combos are sized by MeasureRow and painted by DrawRow from one shared
 * application bitmap, and SwatchBrush keeps a brush per colour swatch control.
 */
#include "Display.h"

#include <commctrl.h>
#include <stdlib.h>

#include <algorithm>

namespace Display {

namespace {

// Each control id is kFirstControl plus the element's index, so WM_COMMAND handling finds the
// element by its controlId. The ids also stay clear of IDOK and IDCANCEL (1 and 2), which the
// window procedure treats as Enter and Escape.
const int kFirstControl = 1000;

// A present property is converted with AsInt whatever type it holds; fallback is used only when
// the name is absent.
int Property(const Element& element, const char* name, int fallback) {
    auto found = element.properties.find(name);
    return found == element.properties.end() ? fallback : found->second.AsInt();
}

// Uses the "libelle" property as text, or the element's name when that property is absent.
std::string Caption(const Element& element) {
    auto found = element.properties.find("libelle");
    return found == element.properties.end() ? element.name : found->second.AsText();
}

// The labels of the options of a radio group or of the tabs, given as "A|B|C".
std::vector<std::string> Labels(const Element& element) {
    std::vector<std::string> labels;
    std::string caption = Caption(element);
    size_t start = 0;
    // Cuts the caption at every '|'. For "A|B|C" the bars at 1 and 3 push "A" and then "B", and
    // the push after the loop adds "C". A caption without '|' gives one label, and "A|" gives "A"
    // and an empty string.
    for (size_t bar = caption.find('|'); bar != std::string::npos; bar = caption.find('|', start)) {
        labels.push_back(caption.substr(start, bar - start));
        start = bar + 1;
    }
    labels.push_back(caption.substr(start));
    return labels;
}

// The control starts hidden, without WS_VISIBLE, at a placeholder 10x10 at the origin; Render
// moves, sizes and shows it later. The id travels in the HMENU argument, which is where a child
// window takes its control id.
HWND MakeControl(HWND parent, const char* className, const char* text, DWORD style, int id) {
    HWND control =
        CreateWindowExA(0, className, text, WS_CHILD | style, 0, 0, 10, 10, parent,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return control;
}

// Plane 0 appears on every plane; any other plane shows only while it is the window's current
// plane, and only when the element is visible.
bool OnPlane(const OpenWindow& window, const Element& element) {
    return element.visible && (element.plane == 0 || element.plane == window.plane);
}

// Rebuilds the whole tree from element.nodes. A node's path holds its ancestors' texts joined by
// tabs: the text after the last tab is the item's own text, and the text before it names the
// parent. For example, "A\tB" is inserted as "B" under the item recorded for "A".
void FillTree(HWND tree, const Element& element) {
    SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    std::map<std::string, HTREEITEM> items;
    for (const TreeNode& node : element.nodes) {
        size_t tab = node.path.rfind('\t');
        std::string parentPath = tab == std::string::npos ? "" : node.path.substr(0, tab);
        std::string text = tab == std::string::npos ? node.path : node.path.substr(tab + 1);
        TVINSERTSTRUCTA insert = {};
        // A parent path not yet inserted puts the node at the root, so a node nests only when it
        // comes after its parent in nodes.
        insert.hParent = parentPath.empty() || !items.count(parentPath) ? TVI_ROOT : items[parentPath];
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = const_cast<char*>(text.c_str());
        HTREEITEM item =
            reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
        // Items are recorded by full path so that later children can find them; a duplicate path
        // replaces the earlier handle.
        items[node.path] = item;
        // This selection is not made by mouse or keyboard, so the window procedure's
        // TVN_SELCHANGED handling ignores it and no event is raised.
        if (node.path == element.selectedPath)
            SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    }
    // Expanding is a second pass because an item expands only once its children are inserted.
    for (const TreeNode& node : element.nodes)
        if (node.expanded && items.count(node.path))
            SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(items[node.path]));
}

}  // namespace

// The window class is registered with the procedure of the first successful call. If
// RegisterClassA fails, registered stays false and the next call tries again.
bool Create(OpenWindow& window, HWND parent, bool child, WNDPROC procedure) {
    static bool registered = false;
    if (!registered) {
        INITCOMMONCONTROLSEX controls = {sizeof controls,
                                         ICC_TREEVIEW_CLASSES | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
        InitCommonControlsEx(&controls);
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = "ZRVMFenetre";
        registered = RegisterClassA(&windowClass) != 0;
    }
    const WindowDefinition& definition = window.definition;
    // The window is a child only when asked for and a parent exists; otherwise it is a popup owned
    // by the parent, if there is one.
    DWORD style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | (child && parent ? WS_CHILD : WS_POPUP);
    RECT rect = {0, 0, definition.width, definition.height};
    // The definition's size is the client area. AdjustWindowRectEx grows it by the caption and
    // frame, so width and height below are the outer size.
    AdjustWindowRectEx(&rect, style, FALSE, WS_EX_DLGMODALFRAME);
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // Popups are centred on the screen, or on the parent's rectangle when there is a parent. For a
    // 1920-pixel screen and an outer width of 400, x = (1920 - 400) / 2 = 760. A child sits at
    // 10,10 in its parent.
    RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (parent && !child)
        GetWindowRect(parent, &area);
    int x = child && parent ? 10 : area.left + (area.right - area.left - width) / 2;
    int y = child && parent ? 10 : area.top + (area.bottom - area.top - height) / 2;
    window.window = CreateWindowExA(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, "ZRVMFenetre", definition.title.c_str(),
                                    style, x, y, width, height, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window.window)
        return false;
    // The window procedure finds the model through this pointer, so the OpenWindow must keep its
    // address for as long as the window exists.
    SetWindowLongPtrA(window.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&window));

    // row is the next free y for elements without their own "Y". Every element advances it by its
    // height plus 6, even an element placed elsewhere.
    int row = 10;
    for (size_t i = 0; i < window.definition.elements.size(); ++i) {
        Element& element = window.definition.elements[i];
        element.controlId = kFirstControl + static_cast<int>(i);
        const std::string& kind = element.kind;
        bool tall = kind == "LISTE" || kind == "TABLE" || kind == "ARBRE" || kind == "RTF";
        // options sets the default height of check and radio groups, and the number of buttons
        // they get.
        int options = static_cast<int>(element.options.size());
        // Elements without a place of their own go one under the other.
        if (!element.properties.count("X"))
            element.properties["X"] = Value::Int(10);
        if (!element.properties.count("Y"))
            element.properties["Y"] = Value::Int(row);
        if (!element.properties.count("largeur"))
            element.properties["largeur"] = Value::Int(kind == "BOUTON" ? 90 : definition.width - 20);
        // The default height is 80 for tall kinds, 22 per option when there are several options (3
        // options give 66), and 22 otherwise.
        if (!element.properties.count("hauteur"))
            element.properties["hauteur"] = Value::Int(tall ? 80 : options > 1 ? 22 * options : 22);
        row += Property(element, "hauteur", 22) + 6;

        HWND control;
        if (kind == "SAISIE")
            control = MakeControl(
                window.window, "EDIT", "",
                WS_BORDER | WS_TABSTOP | (Property(element, "motdepasse", 0) ? ES_PASSWORD : 0) |
                    (Property(element, "multiligne", 0) ? ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL : ES_AUTOHSCROLL),
                element.controlId);
        else if (kind == "LISTE")
            control = MakeControl(window.window, "LISTBOX", "",
                                  WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                                      LBS_HASSTRINGS,
                                  element.controlId);
        else if (kind == "TABLE")
            control =
                MakeControl(window.window, "LISTBOX", "",
                            WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_USETABSTOPS, element.controlId);
        else if (kind == "COMBO")
            control = MakeControl(window.window, "COMBOBOX", "",
                                  WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                                  element.controlId);
        else if (kind == "ARBRE")
            control = MakeControl(window.window, WC_TREEVIEWA, "",
                                  WS_BORDER | WS_TABSTOP | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT,
                                  element.controlId);
        else if (kind == "BOUTON")
            control = MakeControl(window.window, "BUTTON", Caption(element).c_str(), WS_TABSTOP | BS_PUSHBUTTON,
                                  element.controlId);
        else if (kind == "INTERRUPTEUR" || kind == "SELECTEUR") {
            // An element with no options still gets one button.
            int count = options > 0 ? options : 1;
            DWORD buttonStyle = kind == "INTERRUPTEUR" ? BS_AUTOCHECKBOX : BS_AUTORADIOBUTTON;
            std::vector<std::string> labels = Labels(element);
            for (int option = 0; option < count; ++option) {
                // One label per option when the element gives them, else its label and the option's number.
                std::string text =
                    labels.size() > 1
                        ? (static_cast<size_t>(option) < labels.size() ? labels[static_cast<size_t>(option)]
                                                                       : std::string())
                        : Caption(element) + (count > 1 ? " " + std::to_string(option + 1) : "");
                // All the buttons of one element share its controlId, so a click on any of them
                // reaches the same element. WS_GROUP on the first button starts a new radio group
                // for arrow-key movement.
                element.optionWindows.push_back(MakeControl(window.window, "BUTTON", text.c_str(),
                                                            WS_TABSTOP | buttonStyle | (option == 0 ? WS_GROUP : 0),
                                                            element.controlId));
            }
            // The element's own window is its first button; Render treats every button in
            // optionWindows alike.
            control = element.optionWindows.front();
        } else if (kind == "ONGLET") {
            // Tabs that show the planes of the window: tab n, plane n. Behind the other elements.
            control = MakeControl(window.window, WC_TABCONTROLA, "", WS_TABSTOP | WS_CLIPSIBLINGS, element.controlId);
            std::vector<std::string> labels = Labels(element);
            for (size_t i = 0; i < labels.size(); ++i) {
                TCITEMA item = {};
                item.mask = TCIF_TEXT;
                item.pszText = const_cast<char*>(labels[i].c_str());
                SendMessageA(control, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
            }
            // HWND_BOTTOM puts the tab control under its siblings, and WS_CLIPSIBLINGS keeps it
            // from painting over the elements shown on its pages.
            SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        } else if (kind == "COULEUR")
            control = MakeControl(window.window, "STATIC", "", SS_SUNKEN, element.controlId);
        else
            control = MakeControl(window.window, "STATIC", "", SS_LEFT, element.controlId);
        element.window = control;
        // The element's name stays on its control, for whoever looks at the window from outside.
        SetPropA(control, "ZRVM.Nom",
                 reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(GlobalAddAtomA(element.name.c_str()))));
    }
    // RenderAll positions and shows the controls; the top-level window itself stays hidden until
    // OpenWindowNamed shows it.
    RenderAll(window);
    return true;
}

void RenderAll(OpenWindow& window) {
    for (Element& element : window.definition.elements)
        Render(window, element);
}

// Returns without effect when the control was never made or has already been destroyed. The
// defaults below apply only to properties that Create did not fill in.
void Render(const OpenWindow& window, Element& element) {
    HWND control = element.window;
    if (!control || !IsWindow(control))
        return;
    const std::string& kind = element.kind;
    int x = Property(element, "X", 10), y = Property(element, "Y", 10);
    int width = Property(element, "largeur", 100), height = Property(element, "hauteur", 22);
    bool shown = OnPlane(window, element);

    // Option buttons share the element's rectangle in a column. A hauteur of 66 with 3 buttons
    // gives each button 22 pixels, at y, y + 22 and y + 44.
    std::vector<HWND> controls = element.optionWindows.empty() ? std::vector<HWND>{control} : element.optionWindows;
    int optionHeight = controls.size() > 1 ? height / static_cast<int>(controls.size()) : height;
    for (size_t i = 0; i < controls.size(); ++i) {
        MoveWindow(controls[i], x, y + static_cast<int>(i) * optionHeight, width, optionHeight, TRUE);
        // An option's own state wins when it is non-zero; otherwise the element's state applies.
        // State 4 disables the control.
        int state =
            element.optionStates.size() > i && element.optionStates[i] ? element.optionStates[i] : element.state;
        EnableWindow(controls[i], state != 4);
        ShowWindow(controls[i], shown ? SW_SHOW : SW_HIDE);
    }
    if (kind == "SAISIE") {
        // State 1 makes the edit read-only.
        SendMessageA(control, EM_SETREADONLY, element.state == 1, 0);
        int length = GetWindowTextLengthA(control);
        std::string current(static_cast<size_t>(length) + 1, '\0');
        GetWindowTextA(control, &current[0], length + 1);
        current.resize(static_cast<size_t>(length));
        // The text is set only when the model differs from the edit, so rendering an unchanged
        // value leaves the edit as the user has it.
        if (element.value.AsText() != current)
            SetWindowTextA(control, element.value.AsText().c_str());
    } else if (kind == "INTERRUPTEUR") {
        for (size_t i = 0; i < element.optionWindows.size() && i < element.options.size(); ++i)
            SendMessageA(element.optionWindows[i], BM_SETCHECK, element.options[i] ? BST_CHECKED : BST_UNCHECKED, 0);
    } else if (kind == "SELECTEUR") {
        // The value is the 1-based number of the checked button. A value of 0, or one beyond the
        // last button, leaves every button unchecked.
        for (size_t i = 0; i < element.optionWindows.size(); ++i)
            SendMessageA(element.optionWindows[i], BM_SETCHECK,
                         element.value.AsInt() == static_cast<int>(i) + 1 ? BST_CHECKED : BST_UNCHECKED, 0);
    } else if (kind == "LISTE" || kind == "TABLE") {
        if (kind == "TABLE") {
            // LB_SETTABSTOPS takes a single stop in dialog units; a tab in a row's text jumps to
            // it.
            int stops = Property(element, "colonne", 100);  // Where the second column starts.
            SendMessageA(control, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stops));
        }
        // The content is rebuilt from rows on every render. Row numbers count from 1 and control
        // indexes from 0, hence the - 1.
        SendMessageA(control, LB_RESETCONTENT, 0, 0);
        for (const Row& row : element.rows)
            SendMessageA(control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.display.c_str()));
        SendMessageA(control, LB_SETCURSEL, static_cast<WPARAM>(element.SelectedRow() - 1), 0);
    } else if (kind == "COMBO") {
        SendMessageA(control, CB_RESETCONTENT, 0, 0);
        for (const Row& row : element.rows)
            SendMessageA(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.display.c_str()));
        SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(element.SelectedRow() - 1), 0);
    } else if (kind == "ARBRE") {
        FillTree(control, element);
    } else if (kind == "BOUTON") {
        SetWindowTextA(control, Caption(element).c_str());
    } else if (kind == "COULEUR") {
        InvalidateRect(control, nullptr, TRUE);
    } else if (kind == "ONGLET") {
        // Tab values count from 1, and the control's index from 0.
        SendMessageA(control, TCM_SETCURSEL, static_cast<WPARAM>(element.value.AsInt() - 1), 0);
    } else {
        // Plain texts show the value as their window text.
        SetWindowTextA(control, element.value.AsText().c_str());
    }
}

// Walks from the selected item up through its parents, putting each text in front of the path. For
// C under B under A this gives "A\tB\tC", the same form of path that FillTree reads. The walk
// stops after 64 levels, and each text is read into 512 bytes.
std::string TreePath(HWND tree) {
    std::string path;
    HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    for (int depth = 0; item && depth < 64; ++depth) {
        char text[512] = "";
        TVITEMA data = {};
        data.mask = TVIF_TEXT;
        data.hItem = item;
        data.pszText = text;
        data.cchTextMax = sizeof text;
        SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data));
        path = path.empty() ? std::string(text) : std::string(text) + "\t" + path;
        item = reinterpret_cast<HTREEITEM>(
            SendMessageA(tree, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(item)));
    }
    return path;
}

// Returns without effect when the element has no live control; kinds other than those below have
// nothing to read.
void Pull(Element& element) {
    HWND control = element.window;
    if (!control || !IsWindow(control))
        return;
    if (element.kind == "SAISIE") {
        int length = GetWindowTextLengthA(control);
        std::string text(static_cast<size_t>(length) + 1, '\0');
        GetWindowTextA(control, &text[0], length + 1);
        text.resize(static_cast<size_t>(length));
        element.value = Value::Text(text);
    } else if (element.kind == "INTERRUPTEUR") {
        for (size_t i = 0; i < element.optionWindows.size() && i < element.options.size(); ++i)
            element.options[i] = SendMessageA(element.optionWindows[i], BM_GETCHECK, 0, 0) == BST_CHECKED;
    } else if (element.kind == "SELECTEUR") {
        // The value becomes the number of the last checked button; when none is checked, the value
        // is left as it was.
        for (size_t i = 0; i < element.optionWindows.size(); ++i)
            if (SendMessageA(element.optionWindows[i], BM_GETCHECK, 0, 0) == BST_CHECKED)
                element.value = Value::Int(static_cast<int>(i) + 1);
    } else if (element.IsList()) {
        // At most one row ends up selected. A result of LB_ERR or CB_ERR (-1) matches no row, so
        // every row is cleared.
        UINT message = element.kind == "COMBO" ? CB_GETCURSEL : LB_GETCURSEL;
        int selected = static_cast<int>(SendMessageA(control, message, 0, 0));
        for (size_t i = 0; i < element.rows.size(); ++i)
            element.rows[i].selected = static_cast<int>(i) == selected;
    }
}

namespace {

// The pictures of the application that list rows name by number ("ESC B 1 [n] "): the program's bitmap
// "IMAGESLISTE", pictures of kPicture pixels side by side, picture n (from 1) at x = kPicture (n - 1).
const int kPicture = 16;

// The bitmap is looked up only once, and looked is set first, so a missing bitmap is never
// searched for again and gives a null strip with a count of 0. The count is the width divided by
// kPicture: a strip 160 pixels wide holds 10 pictures.
HBITMAP ApplicationPictures(int* count) {
    static HBITMAP strip = nullptr;
    static int pictures = 0;
    static bool looked = false;
    if (!looked) {
        looked = true;
        strip = static_cast<HBITMAP>(
            LoadImageA(GetModuleHandleA(nullptr), "IMAGESLISTE", IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
        BITMAP info = {};
        if (strip && GetObjectA(strip, sizeof info, &info))
            pictures = info.bmWidth / kPicture;
    }
    *count = pictures;
    return strip;
}

// The picture number of a row, 0 when it names none.
int PictureNumber(const Row& row) {
    // Only strings of up to 6 digits count, which keeps atoi within int; "" and "12a" give 0.
    if (row.image.empty() || row.image.find_first_not_of("0123456789") != std::string::npos || row.image.size() > 6)
        return 0;
    return atoi(row.image.c_str());
}

}  // namespace

int MeasureRow() {
    // Rows are at least 16 pixels tall, the height of a picture, or the check-mark height plus 2
    // when that is larger.
    return std::max(16, static_cast<int>(GetSystemMetrics(SM_CYMENUCHECK)) + 2);
}

void DrawRow(const Element& element, const DRAWITEMSTRUCT& item) {
    bool selected = (item.itemState & ODS_SELECTED) != 0;
    HDC dc = item.hDC;
    RECT area = item.rcItem;
    FillRect(dc, &area, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An itemID of -1 is sent for an empty list that has the focus; only the focus rectangle is
    // drawn then.
    if (item.itemID == static_cast<UINT>(-1) || item.itemID >= element.rows.size()) {
        if (item.itemState & ODS_FOCUS)
            DrawFocusRect(dc, &area);
        return;
    }
    const Row& row = element.rows[item.itemID];
    int left = area.left + 2;
    int count = 0;
    HBITMAP strip = ApplicationPictures(&count);
    int number = PictureNumber(row);
    // A picture is drawn only when its number falls within the strip. Picture 3 comes from x = 16
    // × 2 = 32, centred vertically in the row.
    if (strip && number >= 1 && number <= count) {
        BITMAP info = {};
        GetObjectA(strip, sizeof info, &info);
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, strip);
        int top = area.top + (area.bottom - area.top - info.bmHeight) / 2;
        BitBlt(dc, left, top, kPicture, info.bmHeight, memory, kPicture * (number - 1), 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
        left += kPicture + 4;
    } else if (number > 0) {
        left += kPicture + 4;  // A picture the application does not have: its place stays empty.
    }
    // The text is drawn transparently over the background filled above, in the highlight colours
    // when the row is selected.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // The previous font is kept and put back after drawing, since the DC belongs to the control.
    HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT text = {left, area.top, area.right - 2, area.bottom};
    DrawTextA(dc, row.display.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, font);
    if (item.itemState & ODS_FOCUS)
        DrawFocusRect(dc, &area);
}

// Brushes are kept by control handle and stay owned by this cache, so callers must not delete
// them. The colour keeps its low 24 bits: 0x01FF0000 becomes 0xFF0000.
HBRUSH SwatchBrush(const Element& element) {
    // One brush per swatch, made again when its colour changes; those of closed windows go then too.
    struct Swatch {
        COLORREF colour;
        HBRUSH brush;
    };
    static std::map<HWND, Swatch> swatches;
    COLORREF colour = static_cast<COLORREF>(element.value.AsInt()) & 0xFFFFFF;
    // Every call first deletes the brushes of controls that no longer exist.
    for (auto it = swatches.begin(); it != swatches.end();) {
        if (IsWindow(it->first)) {
            ++it;
            continue;
        }
        DeleteObject(it->second.brush);
        it = swatches.erase(it);
    }
    auto found = swatches.find(element.window);
    if (found != swatches.end() && found->second.colour == colour)
        return found->second.brush;
    if (found != swatches.end())
        DeleteObject(found->second.brush);
    HBRUSH brush = CreateSolidBrush(colour);
    swatches[element.window] = {colour, brush};
    return brush;
}

}  // namespace Display
