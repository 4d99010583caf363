/*
 * Shows a CProprietes as a pane: a combo box of names over rows that are painted by hand, plus an
 * edit box and a drop-down list that open on demand. Values come from Noms, NomChoisi and Lignes,
 * and changes go back through Valide, DefinitChoix, ChoixSuivant and Bouton. The notice set in
 * Cree calls Actualise, which rebuilds the combo and clamps the selection and the scroll offset.
 * The edit box and list box are subclassed, and their procedures find the pane through the kSelf
 * window property. The destructor and WM_DESTROY both drop the notice, so the properties stop
 * calling back into the pane.
 */
#include "FenetreProprietes.h"

#include <windowsx.h>

#include <algorithm>

namespace {

// Window class name registered by Cree for the pane.
const char kClass[] = "QuarvelProprietes";
// Name of the window property on the edit box and the list box that holds the pane pointer read by
// ProcEdition and ProcListe.
const char kSelf[] = "QuarvelProprietesFenetre";

}  // namespace

// Closes any open list without taking its choice and removes the notice before the window goes.
CFenetreProprietes::~CFenetreProprietes() {
    FermeListe(false);
    m_properties.DefinitAvis(nullptr);
    if (m_hWnd)
        DestroyWindow();
}

// CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive, and WindowProc uses it to cycle choice rows;
// the 200-pixel combo height also sizes its drop-down.
bool CFenetreProprietes::Cree(HWND parent) {
    RegisterClassFor(kClass, CS_DBLCLKS, nullptr, LoadCursorA(nullptr, IDC_ARROW));
    RECT area = {0, 0, 0, 0};
    GetClientRect(parent, &area);
    if (!CreateEx(0, kClass, "Proprietes", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, area, parent, nullptr))
        return false;
    m_combo = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, 0, 0,
                              area.right, 200, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kCombo)),
                              nullptr, nullptr);
    SendMessageA(m_combo, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    // The notice is set only once the combo exists, because Actualise fills it.
    m_properties.DefinitAvis([this] { Actualise(); });
    Actualise();
    return true;
}

// Example: row 3 with an offset of 18 gives a top of 22 + 54 - 18 = 58 and spans 58 to 76. Rows
// scrolled out of view get rectangles outside the pane, which Peint clips.
RECT CFenetreProprietes::RectLigne(int row) const {
    RECT client = ClientRect();
    int top = kHauteurCombo + row * kHauteurLigne - m_offset;
    return RECT{0, top, client.right, top + kHauteurLigne};
}

void CFenetreProprietes::Actualise() {
    if (!m_hWnd)
        return;
    // The rows are made again: a list open on one of them has nothing left to choose for.
    FermeListe(false);
    // The edit is hidden without committing, and m_editing becomes -1, so a later focus loss in
    // ProcEdition commits nothing into the rebuilt rows.
    if (m_editing >= 0 && m_edit)
        ShowWindow(m_edit, SW_HIDE);
    m_editing = -1;
    SendMessageA(m_combo, CB_RESETCONTENT, 0, 0);
    for (const std::string& name : m_properties.Noms())
        SendMessageA(m_combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    const std::string& chosen = m_properties.NomChoisi();
    // No chosen name, or a name the combo lacks (CB_FINDSTRINGEXACT gives CB_ERR, -1), leaves the
    // combo with no selection.
    SendMessageA(m_combo, CB_SETCURSEL,
                 chosen.empty() ? static_cast<WPARAM>(-1)
                                : static_cast<WPARAM>(SendMessageA(m_combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                                   reinterpret_cast<LPARAM>(chosen.c_str()))),
                 0);
    int count = static_cast<int>(m_properties.Lignes().size());
    // Keeps the selection on an existing row; with no rows it becomes -1, meaning none.
    if (m_selected >= count)
        m_selected = count - 1;
    // The offset is kept while the rows are taller than the pane; otherwise their bottom meets the pane's.
    RECT client = ClientRect();
    int content = count * kHauteurLigne;
    int room = client.bottom - kHauteurCombo;
    // Example: 10 rows make 180 pixels; with 100 pixels of room an offset of 120 is cut to 80.
    m_offset = content > room ? (std::min)(m_offset, content - room) : 0;
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Accepts -1 to clear the selection and ignores anything else out of range, so the arrow keys stop
// at the first and last rows; an open edit is committed first.
void CFenetreProprietes::ChoisitLigne(int row) {
    if (row < -1 || row >= static_cast<int>(m_properties.Lignes().size()))
        return;
    if (m_editing >= 0)
        FermeEdition(true);
    m_selected = row;
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

// The area below the combo is filled here because WM_ERASEBKGND is swallowed. The clip region
// keeps rows scrolled above the top from drawing over the combo strip.
void CFenetreProprietes::Peint(HDC dc) {
    RECT client = ClientRect();
    RECT below = {0, kHauteurCombo, client.right, client.bottom};
    FillRect(dc, &below, GetSysColorBrush(COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    const auto& rows = m_properties.Lignes();
    HRGN clip = CreateRectRgn(0, kHauteurCombo, client.right, client.bottom);
    SelectClipRgn(dc, clip);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        RECT row = RectLigne(i);
        bool selected = i == m_selected;
        RECT name = {0, row.top, m_nameWidth, row.bottom};
        FillRect(dc, &name, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        const CPropriete& property = *rows[static_cast<size_t>(i)].propriete;
        SetTextColor(dc, property.modifie ? GetSysColor(COLOR_HIGHLIGHT)
                         : selected       ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                          : GetSysColor(COLOR_WINDOWTEXT));
        // A modified name normally uses the highlight colour, but on a selected row that is the
        // background colour, so highlight text is used instead.
        if (selected && property.modifie)
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        RECT label = name;
        label.left += 2;
        DrawTextA(dc, property.texteLibelle.c_str(), -1, &label,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        RECT value = {m_nameWidth + 2, row.top, row.right, row.bottom};
        // The value text stops short of the drop-down arrow (one scroll bar wide) or of the "..."
        // square (one row height wide) drawn at the right.
        if (property.genre == CPropriete::kChoix)
            value.right -= GetSystemMetrics(SM_CXVSCROLL);
        if (property.genre == CPropriete::kBouton)
            value.right -= kHauteurLigne;
        // Read-only values are drawn grey, and every other kind in the normal text colour.
        SetTextColor(dc, GetSysColor(property.genre == CPropriete::kLecture ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
        const std::string& shown = rows[static_cast<size_t>(i)].valeur;
        DrawTextA(dc, shown.c_str(), -1, &value, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        if (property.genre == CPropriete::kChoix) {
            RECT button = {row.right - GetSystemMetrics(SM_CXVSCROLL), row.top, row.right, row.bottom - 1};
            DrawFrameControl(dc, &button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
        } else if (property.genre == CPropriete::kBouton) {
            RECT button = {row.right - kHauteurLigne, row.top, row.right, row.bottom - 1};
            DrawFrameControl(dc, &button, DFC_BUTTON, DFCS_BUTTONPUSH);
            SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
            DrawTextA(dc, "...", 3, &button, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        }
        // The row separator and the column separator are drawn last so they sit over both cells.
        RECT line = {0, row.bottom - 1, row.right, row.bottom};
        FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
        RECT column = {m_nameWidth, row.top, m_nameWidth + 1, row.bottom};
        FillRect(dc, &column, GetSysColorBrush(COLOR_BTNSHADOW));
    }
    // The clip is deselected before its region is deleted, and the old font goes back into the DC.
    SelectClipRgn(dc, nullptr);
    DeleteObject(clip);
    SelectObject(dc, oldFont);
}

// Only kTexte rows open. The edit box is created and subclassed once and then reused, so each
// later call only moves, fills and shows it.
void CFenetreProprietes::OuvreEdition(int row, WPARAM firstChar) {
    const auto& rows = m_properties.Lignes();
    if (row < 0 || row >= static_cast<int>(rows.size()) ||
        rows[static_cast<size_t>(row)].propriete->genre != CPropriete::kTexte)
        return;
    if (!m_edit) {
        m_edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 10, 10, m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEdition)), nullptr, nullptr);
        SendMessageA(m_edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        SetPropA(m_edit, kSelf, this);
        m_editProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(m_edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CFenetreProprietes::ProcEdition)));
    }
    m_editing = row;
    RECT place = RectLigne(row);
    // Placed one pixel right of the column line and one pixel short of the row line, so both
    // separators stay visible.
    MoveWindow(m_edit, m_nameWidth + 1, place.top, place.right - m_nameWidth - 1, kHauteurLigne - 1, TRUE);
    SetWindowTextA(m_edit, rows[static_cast<size_t>(row)].valeur.c_str());
    ShowWindow(m_edit, SW_SHOW);
    SetFocus(m_edit);
    // All text is selected so that the first typed character replaces the old value.
    SendMessageA(m_edit, EM_SETSEL, 0, -1);
    // The key that opened the edit from WindowProc's WM_CHAR is replayed into it.
    if (firstChar)
        SendMessageA(m_edit, WM_CHAR, firstChar, 0);
}

// Re-entry, such as ProcEdition's WM_KILLFOCUS branch, returns at once because m_editing is
// cleared before the edit is hidden. Up to 1023 characters are read, and Valide runs only when the
// text differs from the shown value.
void CFenetreProprietes::FermeEdition(bool commit) {
    if (m_editing < 0)
        return;
    int row = m_editing;
    m_editing = -1;
    char text[1024] = "";
    GetWindowTextA(m_edit, text, sizeof text);
    ShowWindow(m_edit, SW_HIDE);
    if (commit && text != m_properties.Lignes()[static_cast<size_t>(row)].valeur)
        m_properties.Valide(row, text);
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

// Asking for all keys keeps Enter, Escape and Tab from being used for dialog navigation, so the
// cases below receive them.
LRESULT CALLBACK CFenetreProprietes::ProcEdition(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CFenetreProprietes* self = static_cast<CFenetreProprietes*>(GetPropA(window, kSelf));
    if (!self)
        return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_GETDLGCODE)
        return DLGC_WANTALLKEYS;
    if (message == WM_KEYDOWN) {
        // The row is read before FermeEdition resets m_editing to -1.
        int row = self->m_editing;
        switch (wParam) {
            case VK_RETURN:
                self->FermeEdition(true);
                SetFocus(self->m_hWnd);
                return 0;
            case VK_ESCAPE:
                self->FermeEdition(false);
                SetFocus(self->m_hWnd);
                return 0;
            case VK_TAB:
            case VK_DOWN:
            case VK_UP: {
                self->FermeEdition(true);
                int count = static_cast<int>(self->m_properties.Lignes().size());
                // Up moves to the previous row; Tab and Down move to the next. At either end the
                // selection stays where it is, though the edit still closes.
                int next = wParam == VK_UP ? row - 1 : row + 1;
                if (next >= 0 && next < count)
                    self->m_selected = next;
                SetFocus(self->m_hWnd);
                InvalidateRect(self->m_hWnd, nullptr, FALSE);
                return 0;
            }
            default:
                break;
        }
    }
    // The characters of keys already handled on key-down are dropped so the edit box does not act
    // on them a second time.
    if (message == WM_CHAR && (wParam == '\r' || wParam == 27 || wParam == '\t'))
        return 0;
    if (message == WM_KILLFOCUS && self->m_editing >= 0)
        self->FermeEdition(true);
    return CallWindowProcA(self->m_editProc, window, message, wParam, lParam);
}

// Example: 13-pixel text with 3 choices gives min(13 × 8, 13 × 4) = 52, one row more than the
// choices. With 20 choices it gives 104. Text of zero or less is treated as 1 to avoid a division
// by zero.
int CFenetreProprietes::HauteurListe(int text, int count) {
    if (text <= 0)
        text = 1;
    return (std::min)(text * (100 / text + 1), text * ((std::max)(count, 0) + 1));
}

// An open list and an open edit are closed first (the edit committed); nothing opens for a
// non-choice row or an empty choice list.
void CFenetreProprietes::OuvreListe(int row) {
    FermeListe(false);
    if (m_editing >= 0)
        FermeEdition(true);
    const auto& rows = m_properties.Lignes();
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return;
    const CPropriete& property = *rows[static_cast<size_t>(row)].propriete;
    if (property.genre != CPropriete::kChoix || property.choix.empty())
        return;
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    int text = 0;
    {
        CHeldDC dc(m_hWnd);
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICA metrics = {};
        GetTextMetricsA(dc, &metrics);
        SelectObject(dc, old);
        text = metrics.tmHeight;
    }
    // Under the value cell, as wide as it.
    RECT cell = RectLigne(row);
    // The popup is a WS_POPUP window, so the corners of the value cell are converted to screen
    // coordinates.
    POINT topLeft = {m_nameWidth + 1, cell.bottom};
    POINT topRight = {cell.right, cell.bottom};
    ClientToScreen(m_hWnd, &topLeft);
    ClientToScreen(m_hWnd, &topRight);
    int height = HauteurListe(text, static_cast<int>(property.choix.size()));
    RECT place = {topLeft.x, topLeft.y, topRight.x, topLeft.y + height};
    m_popup.reset(new CFenetreFond(GetSysColor(COLOR_WINDOW)));
    // If the popup or its list box cannot be made, the popup is dropped and the pane is left with
    // no list open.
    if (!m_popup->Cree(m_hWnd, place, WS_POPUP, "Liste", 0, WS_EX_TOOLWINDOW)) {
        m_popup.reset();
        return;
    }
    m_listBox = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY |
                                                   LBS_NOINTEGRALHEIGHT,
                                0, 0, place.right - place.left, height, m_popup->m_hWnd, nullptr, nullptr, nullptr);
    if (!m_listBox) {
        m_popup.reset();
        return;
    }
    SendMessageA(m_listBox, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (const std::string& choice : property.choix)
        SendMessageA(m_listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.c_str()));
    SendMessageA(m_listBox, LB_SETCURSEL, static_cast<WPARAM>(property.indice), 0);
    SetPropA(m_listBox, kSelf, this);
    // Subclassed only after the list is filled and its current choice set.
    m_listProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_listBox, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CFenetreProprietes::ProcListe)));
    m_listRow = row;
    ShowWindow(m_popup->m_hWnd, SW_SHOW);
    SetFocus(m_listBox);
}

void CFenetreProprietes::FermeListe(bool commit) {
    if (!m_popup)
        return;
    int row = m_listRow;
    // The choice is read before the list box is unhooked and destroyed.
    int choice = m_listBox ? static_cast<int>(SendMessageA(m_listBox, LB_GETCURSEL, 0, 0)) : -1;
    m_listRow = -1;
    // The window goes first, so that the focus it loses does not close it a second time.
    std::unique_ptr<CFenetreFond> popup(m_popup.release());
    if (m_listBox) {
        // Unhooking the list box first means messages sent while the popup is destroyed no longer
        // reach ProcListe with the pane pointer.
        RemovePropA(m_listBox, kSelf);
        SetWindowLongPtrA(m_listBox, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_listProc));
        m_listBox = nullptr;
    }
    if (GetFocus() && IsChild(popup->m_hWnd, GetFocus()))
        SetFocus(m_hWnd);
    popup.reset();
    // The commit comes after teardown; if DefinitChoix triggers the notice, the nested Actualise
    // finds no popup and FermeListe returns at once.
    if (commit && choice >= 0)
        m_properties.DefinitChoix(row, choice);
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

LRESULT CALLBACK CFenetreProprietes::ProcListe(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CFenetreProprietes* self = static_cast<CFenetreProprietes*>(GetPropA(window, kSelf));
    if (!self)
        return DefWindowProcA(window, message, wParam, lParam);
    // Read once and reused for the calls made after FermeListe has restored the list box's own
    // procedure.
    WNDPROC previous = self->m_listProc;
    switch (message) {
        case WM_GETDLGCODE:
            return DLGC_WANTALLKEYS;
        case WM_KEYDOWN:
            if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
                self->FermeListe(wParam == VK_RETURN);
                return 0;
            }
            break;
        case WM_CHAR:
            if (wParam == '\r' || wParam == 27)
                return 0;
            break;
        case WM_LBUTTONUP: {
            // A choice taken with the mouse: the one under the pointer.
            LRESULT result = CallWindowProcA(previous, window, message, wParam, lParam);
            self->FermeListe(true);
            return result;
        }
        case WM_KILLFOCUS: {
            // The focus gone elsewhere: the list closes, the choice stays as it was.
            LRESULT result = CallWindowProcA(previous, window, message, wParam, lParam);
            self->FermeListe(false);
            return result;
        }
        default:
            break;
    }
    return CallWindowProcA(previous, window, message, wParam, lParam);
}

LRESULT CFenetreProprietes::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            CPaintingDC dc(m_hWnd);
            if (dc)
                Peint(dc);
            return 0;
        }
        // Peint fills the whole row area itself, so skipping the erase avoids flicker.
        case WM_ERASEBKGND:
            return 1;
        case WM_SIZE:
            if (m_combo)
                MoveWindow(m_combo, 0, 0, LOWORD(lParam), 200, TRUE);
            // Actualise clamps the scroll offset to the new height.
            Actualise();
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (at.y < kHauteurCombo)
                break;
            // Example: a click at y = 60 with an offset of 18 gives (60 - 22 + 18) / 18 = row 3.
            int row = (at.y - kHauteurCombo + m_offset) / kHauteurLigne;
            if (row >= static_cast<int>(m_properties.Lignes().size()))
                break;
            ChoisitLigne(row);
            SetFocus(m_hWnd);
            const CPropriete& property = *m_properties.Lignes()[static_cast<size_t>(row)].propriete;
            RECT place = RectLigne(row);
            // The right-hand square of a button row notifies; a single click on a choice arrow
            // opens the list; a double click elsewhere on a choice cycles it; a click in a text
            // value opens the edit.
            if (property.genre == CPropriete::kBouton && at.x >= place.right - kHauteurLigne)
                m_properties.Bouton(row);
            else if (property.genre == CPropriete::kChoix && message == WM_LBUTTONDOWN &&
                     at.x >= place.right - GetSystemMetrics(SM_CXVSCROLL))
                OuvreListe(row);
            else if (property.genre == CPropriete::kChoix && message == WM_LBUTTONDBLCLK)
                m_properties.ChoixSuivant(row);
            else if (property.genre == CPropriete::kTexte && at.x > m_nameWidth)
                OuvreEdition(row, 0);
            return 0;
        }
        case WM_MOUSEWHEEL: {
            // One row per notch, within the rows.
            if (m_editing >= 0)
                FermeEdition(true);
            // One notch is WHEEL_DELTA (120), and smaller deltas round to zero. Example: an offset
            // of 36 and one notch up gives 18, kept between 0 and the content height minus the
            // room.
            int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
            RECT client = ClientRect();
            int content = static_cast<int>(m_properties.Lignes().size()) * kHauteurLigne;
            int most = (std::max)(0, content - static_cast<int>(client.bottom - kHauteurCombo));
            m_offset = (std::min)(most, (std::max)(0, m_offset - notches * kHauteurLigne));
            InvalidateRect(m_hWnd, nullptr, FALSE);
            return 0;
        }
        case WM_GETDLGCODE:
            // Characters are wanted so that typing on a row can start its editing.
            return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
        case WM_KEYDOWN:
            if (wParam == VK_DOWN || wParam == VK_UP) {
                ChoisitLigne(m_selected + (wParam == VK_DOWN ? 1 : -1));
                return 0;
            }
            break;
        case WM_CHAR:
            // Typing on an editable row starts its editing with that character.
            if (wParam >= 32 && m_selected >= 0)
                OuvreEdition(m_selected, wParam);
            return 0;
        // Removing the edit's property makes ProcEdition pass its remaining messages straight to
        // DefWindowProcA.
        case WM_DESTROY:
            FermeListe(false);
            m_properties.DefinitAvis(nullptr);
            if (m_edit)
                RemovePropA(m_edit, kSelf);
            break;
        default:
            break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
