/*
 * Lays out, paints and runs a bar of buttons drawn straight into a host window, with optional
 * child controls, separators, drop-down parts and an overflow button. Each Bouton in m_buttons
 * holds its rectangle in bar coordinates along with state and style bits. Methods that change
 * buttons call Layout to recompute the rectangles and then RepaintAll; Paint, HitTest and the
 * mouse handlers shift those rectangles by m_offset into host coordinates. The mouse handlers
 * track the m_hot and m_pressed indices, take the mouse capture and send WM_COMMAND to the notify
 * window, while UpdateButtons pulls enabled and check states from a command target. The bar counts
 * references and runs commands, drop-downs and the overflow inside Tenant, so code reached from
 * them can release the bar without it being deleted mid-call.
 */
#include "BarreBouton.h"

#include <algorithm>

#include "ContenuDebordement.h"
#include "Gdi.h"
#include "Wnd.h"
#include "ImagesBarres.h"
#include "MessagesCadre.h"
#include "RessourcesVolets.h"
#include "ResourceTexts.h"
#include "ToolCombo.h"
#include "resource.h"

namespace {

// kPicture is the default picture size in pixels. The arrow is 7 wide, the drop-down zone is 11
// wide at the right or 7 high at the bottom, and the overflow button is 14 wide.
const int kPicture = 20;
const int kArrowWidth = 7;
const int kArrowZone = 11;
const int kBottomZone = 7;
const int kOverflowWidth = 14;

// The kind bits of a style choose how the drop-down part behaves; RunDropDown and ZoneDeroulante
// act on the values 0x20 to 0x60.
UINT Kind(DWORD style) {
    return style & CBarreBouton::STYLE_GENRE;
}

// Kinds 0x20 to 0x60 draw an arrow; any other kind, including 0, draws none.
bool HasArrow(DWORD style) {
    UINT kind = Kind(style);
    return kind == 0x20 || kind == 0x30 || kind == 0x40 || kind == 0x50 || kind == 0x60;
}

// Separators are the buttons that AddButtonEx makes, with command 0 and both 0x300 style bits set.
bool IsSeparator(const CBarreBouton::Bouton& button) {
    return button.command == 0 && (button.style & 0x300) == 0x300;
}

RECT Moved(RECT rect, POINT by) {
    OffsetRect(&rect, by.x, by.y);
    return rect;
}

}  // namespace

// RegisterWindowMessageA gives the same number to every caller asking for this name. It returns 0
// on failure, and Notifie then sends nothing.
CBarreBouton::CBarreBouton() : m_bbNotify(RegisterWindowMessageA("BBNOTIFY")) {}

// Controls placed here by AjouteCopie go back to their former parent; only the bar's own controls
// are destroyed.
CBarreBouton::~CBarreBouton() {
    for (Bouton& button : m_buttons) {
        if (!button.control)
            continue;
        if (button.state & ETAT_EMPRUNTE) {
            if (IsWindow(button.control) && button.formerParent)
                SetParent(button.control, button.formerParent);
        } else if (IsWindow(button.control)) {
            ::DestroyWindow(button.control);
        }
    }
}

int CBarreBouton::AjouteReference() {
    return ++m_references;
}

// At zero the object deletes itself, and a caller that gets 0 back must not touch it again.
int CBarreBouton::Libere() {
    int left = --m_references;
    if (left <= 0) {
        delete this;
        return 0;
    }
    return left;
}

// Holds a reference while work runs, so code that releases the bar cannot delete it mid-call.
// Returns false when this call held the last reference after work: Libere has then deleted the
// object, and the caller must return without using members. With one owner reference, 1 becomes 2,
// a release inside work brings it to 1, last is true and the object is gone. If no reference was
// held before the call, the count also returns to 0 and the object is deleted.
bool CBarreBouton::Tenant(const std::function<void()>& work) {
    AjouteReference();
    work();
    bool last = m_references == 1;
    Libere();
    return !last;
}

std::string CBarreBouton::Texte(UINT number) {
    CXString text;
    TexteRessource(number, text);
    return text.Text();
}

// Controls of buttons added before a host existed are created here. Notifications go to notify, or
// to the host when notify is null.
void CBarreBouton::AttachWindows(HWND host, HWND notify) {
    m_host = host;
    m_notify = notify ? notify : host;
    for (Bouton& button : m_buttons)
        if (!button.windowClass.empty() && !button.control)
            CreateControl(button);
    Layout();
}

// Sends the registered message with a BBNotifyInfo. The receiver may change info.value, which is
// copied back into the caller's value.
LRESULT CBarreBouton::Notifie(int code, UINT control, LPARAM& value) {
    if (!m_notify || !m_bbNotify)
        return 0;
    BBNotifyInfo info = {m_host, control, code, value};
    LRESULT answer = SendMessageA(m_notify, m_bbNotify, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(&info));
    value = info.value;
    return answer;
}

// Without a host nothing is created, and AttachWindows tries again later. A width or height of 0
// or less starts at 20.
void CBarreBouton::CreateControl(Bouton& button) {
    if (!m_host || button.windowClass.empty())
        return;
    int width = button.width > 0 ? button.width : 20, height = button.height > 0 ? button.height : 20;
    DWORD style = WS_CHILD | WS_TABSTOP;
    // A combo of the bars drops down a list taller than the bar.
    bool combo = button.windowClass == "COMBOBOX" || button.windowClass == "CToolCombo";
    const bool toolCombo = button.windowClass == "CToolCombo";
    if (combo) {
        style |= toolCombo ? CToolCombo::kStyle : CBS_DROPDOWN | WS_VSCROLL | CBS_AUTOHSCROLL;
        height += 200;
    }
    // A CToolCombo is made as a plain COMBOBOX window and then handed to CToolCombo::Attache.
    const char* windowClass = toolCombo ? "COMBOBOX" : button.windowClass.c_str();
    button.control = CreateWindowExA(0, windowClass, "", style, 0, 0, width, height, m_host,
                                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(button.command)),
                                     GetModuleHandleA(nullptr), nullptr);
    if (!button.control)
        return;
    if (toolCombo)
        CToolCombo::Attache(button.control);
    SendMessageA(button.control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    RECT made = {};
    GetWindowRect(button.control, &made);
    // A width or height of 0 or less is replaced by the created window's size. A combo always
    // takes the window's height, which includes the 200 pixels added for its list.
    if (button.width < 0 || button.width == 0)
        button.width = made.right - made.left;
    if (button.height < 0 || button.height == 0 || combo)
        button.height = made.bottom - made.top;
    LPARAM value = reinterpret_cast<LPARAM>(button.control);
    // Code 1 tells the notify window that the control exists and passes its handle.
    Notifie(1, button.command, value);
}

void CBarreBouton::PaintAll(HDC dc) {
    // The clip covers the whole 16-bit coordinate range, so no button is skipped for lying outside
    // it.
    RECT everything = {-32768, -32768, 32767, 32767};
    Paint(dc, &everything);
}

void CBarreBouton::SetBarRect(const RECT* rect) {
    if (!rect || EqualRect(rect, &m_bar))
        return;
    // Both the old and the new bar area are invalidated in host coordinates before the rectangle
    // changes and Layout moves the buttons.
    if (m_host) {
        RECT before = Moved(m_bar, m_offset), after = Moved(*rect, m_offset);
        InvalidateRect(m_host, &before, TRUE);
        InvalidateRect(m_host, &after, TRUE);
    }
    m_bar = *rect;
    Layout();
}

void CBarreBouton::DefinitDisposition(Disposition mode) {
    if (mode == m_mode)
        return;
    // m_changes is increased by the methods here that change the buttons or the mode.
    ++m_changes;
    m_mode = mode;
    Layout();
    RepaintAll();
}

// A picture button is its image width, plus the text width and a 2- or 3-pixel gap, plus 9 for a
// side arrow, plus 4 each way unless it is compact. For example, a 20-pixel image, 30 pixels of
// text and kind 0x20 give 20 + 30 + 3 + 9 + 4 = 66 by 24. Kind 0x30 adds no width, because its
// arrow sits on the bottom edge.
SIZE CBarreBouton::TailleBouton(const Bouton& button, HDC dc) const {
    if (IsSeparator(button))
        return SIZE{button.width + 2, 21};
    if (button.control) {
        RECT rect = {};
        GetWindowRect(button.control, &rect);
        // A combo's window includes its list: the bar keeps the height it was given.
        bool combo = button.windowClass == "COMBOBOX" || button.windowClass == "CToolCombo";
        if (combo) {
            RECT shown = {};
            SendMessageA(button.control, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&shown));
            COMBOBOXINFO info = {};
            info.cbSize = sizeof info;
            // The height is the item rectangle's bottom plus its top, which leaves the same margin
            // below the item as above it.
            if (GetComboBoxInfo(button.control, &info))
                return SIZE{rect.right - rect.left, info.rcItem.bottom + info.rcItem.top};
        }
        return SIZE{rect.right - rect.left, rect.bottom - rect.top};
    }
    // A control button whose window does not exist yet uses its given size, or 20 for a size of 0
    // or less.
    if (!button.windowClass.empty())
        return SIZE{button.width > 0 ? button.width : 20, button.height > 0 ? button.height : 20};
    int width = (button.style & STYLE_SANS_IMAGE) ? 0 : button.width;
    if (!(button.style & STYLE_SANS_TEXTE) && !button.text.empty() && dc) {
        SIZE text = {};
        GetTextExtentPoint32A(dc, button.text.c_str(), static_cast<int>(button.text.size()), &text);
        width += text.cx + ((button.style & STYLE_SANS_IMAGE) ? 2 : 3);
    }
    UINT kind = Kind(button.style);
    if (kind == 0x20 || kind == 0x40 || kind == 0x50 || kind == 0x60)
        width += 9;
    int height = (button.style & STYLE_DEMI_HAUTEUR) ? button.height / 2 : button.height;
    if (!(button.style & STYLE_COMPACT)) {
        width += 4;
        height += 4;
    }
    return SIZE{width, height};
}

void CBarreBouton::Layout() {
    // The overflow button of the last layout goes; every button is shown again.
    m_buttons.erase(std::remove_if(m_buttons.begin(), m_buttons.end(),
                                   [](const Bouton& button) { return (button.state & ETAT_DEBORDEMENT) != 0; }),
                    m_buttons.end());
    if (m_hot >= static_cast<int>(m_buttons.size()))
        m_hot = -1;
    if (m_pressed >= static_cast<int>(m_buttons.size()))
        m_pressed = -1;
    for (Bouton& button : m_buttons)
        button.state &= ~static_cast<UINT>(ETAT_CACHE);
    if (m_buttons.empty()) {
        if (m_apresDisposition)
            m_apresDisposition();
        return;
    }
    // Sizes are measured in DEFAULT_GUI_FONT on a screen DC, the font Paint draws with.
    HDC screen = GetDC(nullptr);
    HGDIOBJ oldFont = SelectObject(screen, GetStockObject(DEFAULT_GUI_FONT));
    std::vector<SIZE> sizes;
    for (const Bouton& button : m_buttons)
        sizes.push_back(TailleBouton(button, screen));
    SelectObject(screen, oldFont);
    ReleaseDC(nullptr, screen);

    int left = m_bar.left, top = m_bar.top;
    if (m_mode == VERTICALE) {
        // The vertical column is as wide as the widest non-separator. Separators lie across it,
        // width + 2 high, and each button is followed by a 1-pixel gap.
        int column = 0;
        for (size_t i = 0; i < m_buttons.size(); ++i)
            if (!IsSeparator(m_buttons[i]))
                column = std::max(column, static_cast<int>(sizes[i].cx));
        int y = top;
        for (size_t i = 0; i < m_buttons.size(); ++i) {
            Bouton& button = m_buttons[i];
            // A separator lies across the column.
            SIZE size = IsSeparator(button) ? SIZE{column, button.width + 2} : sizes[i];
            button.rect = {left, y, left + size.cx, y + size.cy};
            y += size.cy + 1;
        }
    } else {
        // Buttons go left to right with a 1-pixel gap. A new row starts on ETAT_NOUVELLE_LIGNE, or
        // in ENROULEE mode when a button that is not first in its row would pass the right edge.
        int x = left, y = top, rowHeight = 0;
        for (size_t i = 0; i < m_buttons.size(); ++i) {
            Bouton& button = m_buttons[i];
            SIZE size = sizes[i];
            // below is true for the button right after a half-height one. That button goes under
            // the half-height button instead of beside it, and it cannot wrap.
            bool below = i > 0 && (m_buttons[i - 1].style & STYLE_DEMI_HAUTEUR);
            bool wrap = m_mode == ENROULEE && x > left && x + size.cx > m_bar.right && !below;
            if (i > 0 && ((button.state & ETAT_NOUVELLE_LIGNE) || wrap)) {
                x = left;
                y += rowHeight + 1;
                rowHeight = 0;
                below = false;
            }
            if (below) {
                // The button under a half-height one takes the place below it.
                const RECT& above = m_buttons[i - 1].rect;
                button.rect = {above.left, above.bottom, above.left + size.cx, above.bottom + size.cy};
                x = std::max(x, static_cast<int>(button.rect.right) + 1);
            } else {
                button.rect = {x, y, x + size.cx, y + size.cy};
                x += size.cx + 1;
            }
            // rowHeight is measured from the row's top, so a stacked pair counts with its full
            // height.
            rowHeight = std::max(rowHeight, static_cast<int>(button.rect.bottom - y));
        }
        // From the first button aligned to the far end, the buttons of its row go to the end of the bar.
        for (size_t first = 0; first < m_buttons.size(); ++first) {
            if (!(m_buttons[first].style & STYLE_FIN))
                continue;
            // Only the first STYLE_FIN button is handled. It and the following buttons with the
            // same top move right until the last of them ends at the bar's right edge; a negative
            // shift moves nothing.
            size_t last = first;
            while (last + 1 < m_buttons.size() && m_buttons[last + 1].rect.top == m_buttons[first].rect.top)
                ++last;
            int shift = m_bar.right - m_buttons[last].rect.right;
            if (shift > 0)
                for (size_t i = first; i <= last; ++i)
                    OffsetRect(&m_buttons[i].rect, shift, 0);
            break;
        }
        // One row that does not fit: the overflow button takes the end.
        if (m_mode == HORIZONTALE && m_bar.right > m_bar.left) {
            size_t count = m_buttons.size();
            for (size_t i = 0; i < count; ++i) {
                const RECT& rect = m_buttons[i].rect;
                // A button fits if it ends at least 15 pixels before the right edge, which leaves
                // room for the overflow button; the last button may use those pixels too. With the
                // bar ending at 300, a button ending at 290 is hidden unless it is the last. The
                // first button that does not fit and all buttons after it get ETAT_CACHE.
                bool lastFits = i + 1 == count && rect.right <= m_bar.right;
                if (rect.right <= m_bar.right - 15 || lastFits)
                    continue;
                for (size_t j = i; j < count; ++j)
                    m_buttons[j].state |= ETAT_CACHE;
                Bouton overflow;
                overflow.command = overflow.shown = IDM_BAR_OVERFLOW;
                overflow.bitmap = IDB_PANE_BUTTONS;
                overflow.picture = 12;
                overflow.width = 8;
                overflow.height = kPicture;
                overflow.state = ETAT_DEBORDEMENT;
                overflow.style = STYLE_TOUJOURS | STYLE_SANS_TEXTE;
                // The overflow button takes the first button's height and sits at the bar's top,
                // against the right edge.
                int height = m_buttons[0].rect.bottom - m_buttons[0].rect.top;
                overflow.rect = {m_bar.right - kOverflowWidth, top, m_bar.right, top + height};
                m_buttons.push_back(overflow);
                break;
            }
        }
    }
    // m_apresDisposition runs after every layout, including the layout of an empty bar.
    if (m_apresDisposition)
        m_apresDisposition();
}

void CBarreBouton::MeasureBar(SIZE* size) {
    if (!size)
        return;
    Layout();
    *size = SIZE{0, 0};
    if (m_buttons.empty())
        return;
    // Other modes use Encombrement. A horizontal bar is as high as its first button, and spans
    // from that button to the right of the last visible one, or to 14 past that button's left if
    // that is larger.
    if (m_mode != HORIZONTALE) {
        *size = Encombrement();
        return;
    }
    const RECT& first = m_buttons.front().rect;
    const RECT* last = nullptr;
    for (const Bouton& button : m_buttons)
        if (!(button.state & ETAT_CACHE))
            last = &button.rect;
    LONG right = last ? std::max(last->right, static_cast<LONG>(last->left + kOverflowWidth)) : first.right;
    *size = SIZE{right - first.left, first.bottom - first.top};
}

// The size runs from the bar's top-left corner, not from the buttons', to the far corner of the
// union of visible buttons. With no visible button it is 0 by 0.
SIZE CBarreBouton::Encombrement() {
    RECT all = {0, 0, 0, 0};
    bool any = false;
    for (const Bouton& button : m_buttons) {
        if (button.state & ETAT_CACHE)
            continue;
        if (!any)
            all = button.rect;
        else
            UnionRect(&all, &all, &button.rect);
        any = true;
    }
    return any ? SIZE{all.right - m_bar.left, all.bottom - m_bar.top} : SIZE{0, 0};
}

// A pending NouvelleLigne applies to this button only. Every button gets STYLE_TOUJOURS, and each
// new button goes in before the overflow button so that one stays last. Always returns 1.
int CBarreBouton::Append(Bouton button) {
    ++m_changes;
    if (m_newRow) {
        button.state |= ETAT_NOUVELLE_LIGNE;
        m_newRow = false;
    }
    button.style |= STYLE_TOUJOURS;
    // The overflow button stays last.
    auto end = std::find_if(m_buttons.begin(), m_buttons.end(),
                            [](const Bouton& b) { return (b.state & ETAT_DEBORDEMENT) != 0; });
    m_buttons.insert(end, std::move(button));
    Layout();
    RepaintAll();
    return 1;
}

void CBarreBouton::Vide() {
    ++m_changes;
    // The bar's own controls are destroyed and borrowed ones given back before the list is
    // cleared, since both steps need the button entries.
    for (Bouton& button : m_buttons)
        if (button.control && !(button.state & ETAT_EMPRUNTE) && IsWindow(button.control))
            ::DestroyWindow(button.control);
    ReturnBorrowedControls();
    m_buttons.clear();
    m_hot = m_pressed = -1;
    m_newRow = false;
    RepaintAll();
    Layout();
}

void CBarreBouton::NouvelleLigne() {
    // Has no effect on an empty bar; the flag is used up by the next Append.
    m_newRow = !m_buttons.empty();
}

int CBarreBouton::AddButton(UINT command, UINT text, UINT bitmap, int picture, SIZE size, DWORD style) {
    return AddButtonEx(command, 0, text, bitmap, picture, size, style);
}

int CBarreBouton::AddButtonEx(UINT command,
                              INT_PTR extra,
                              UINT text,
                              UINT bitmap,
                              int picture,
                              SIZE size,
                              DWORD style) {
    Bouton button;
    button.command = button.shown = command;
    button.extra = extra;
    // Command 0 with no bitmap makes a separator 2 wide, which TailleBouton sizes to 4 by 21.
    if (command == 0 && bitmap == 0) {
        // A separator.
        button.width = 2;
        button.style = STYLE_TOUJOURS | 0x300;
        return Append(button);
    }
    button.bitmap = bitmap;
    button.picture = picture;
    button.width = size.cx;
    button.height = size.cy;
    if (text)
        button.text = Texte(text);
    button.style = style;
    return Append(button);
}

int CBarreBouton::AddButtonPair(UINT first,
                                UINT second,
                                UINT bitmap,
                                int picture1,
                                int picture2,
                                SIZE size,
                                DWORD style) {
    // Both buttons of the pair get the same extra style bits ORed in, and neither gets text.
    DWORD stacked = style | 0x10000D00;
    AddButtonEx(first, 0, 0, bitmap, picture1, size, stacked);
    return AddButtonEx(second, 0, 0, bitmap, picture2, size, stacked);
}

int CBarreBouton::AddControl(UINT command, const char* windowClass, SIZE size, DWORD style) {
    // Fails with 0 for a null or empty class. Without a host, no window is made and the button
    // waits for AttachWindows; a negative size is then set to 20 by 20.
    if (!windowClass || !*windowClass)
        return 0;
    Bouton button;
    button.command = button.shown = command;
    button.windowClass = windowClass;
    button.width = size.cx;
    button.height = size.cy;
    button.style = style | STYLE_TOUJOURS;
    CreateControl(button);
    if (!button.control && (button.width < 0 || button.height < 0)) {
        button.width = 20;
        button.height = 20;
    }
    return Append(button);
}

void CBarreBouton::AjouteCopie(const Bouton& original) {
    // The copy drops the hidden, pressed, hover and new-row state. Its control is moved into this
    // bar's host and marked ETAT_EMPRUNTE, and its former parent is kept so that
    // ReturnBorrowedControls or the destructor can give it back. The original entry still points
    // at the same window.
    Bouton copy = original;
    copy.state &= ~static_cast<UINT>(ETAT_CACHE | ETAT_ENFONCE | ETAT_SURVOLE | ETAT_NOUVELLE_LIGNE);
    if (copy.control) {
        copy.formerParent = GetParent(copy.control);
        copy.state |= ETAT_EMPRUNTE;
        if (m_host)
            SetParent(copy.control, m_host);
    }
    Append(copy);
}

void CBarreBouton::ReturnBorrowedControls() {
    ++m_changes;
    // Only the parent is restored; each entry stays in the list without a control.
    for (Bouton& button : m_buttons) {
        if (!(button.state & ETAT_EMPRUNTE) || !button.control)
            continue;
        if (IsWindow(button.control) && button.formerParent)
            SetParent(button.control, button.formerParent);
        button.control = nullptr;
        button.state &= ~static_cast<UINT>(ETAT_EMPRUNTE);
    }
}

// Only the first entry with this command is removed, and the overflow button cannot be removed.
// Returns 0 when no entry matches.
int CBarreBouton::RemoveButton(UINT command) {
    ++m_changes;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        Bouton& button = m_buttons[i];
        if (button.command != command || (button.state & ETAT_DEBORDEMENT))
            continue;
        if (button.control && !(button.state & ETAT_EMPRUNTE) && IsWindow(button.control))
            ::DestroyWindow(button.control);
        if (m_hot == static_cast<int>(i))
            m_hot = -1;
        m_pressed = -1;
        m_buttons.erase(m_buttons.begin() + static_cast<long>(i));
        Layout();
        RepaintAll();
        return 1;
    }
    return 0;
}

// Commands are searched before extra values, so a button whose command matches wins over an
// earlier button whose extra matches. An extra of 0 never matches.
int CBarreBouton::IndexOfCommand(UINT command) {
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].command == command)
            return static_cast<int>(i);
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].extra != 0 && static_cast<UINT>(m_buttons[i].extra) == command)
            return static_cast<int>(i);
    return -1;
}

int CBarreBouton::GetButtonRect(int index, RECT* rect) {
    if (!rect || index < 0 || static_cast<size_t>(index) >= m_buttons.size())
        return 0;
    *rect = m_buttons[static_cast<size_t>(index)].rect;
    return 1;
}

void CBarreBouton::SetBarOffset(int x, int y) {
    m_offset = POINT{x, y};
}

int CBarreBouton::ModifyButton(int index,
                               UINT command,
                               INT_PTR extra,
                               UINT text,
                               UINT bitmap,
                               int picture,
                               SIZE size,
                               DWORD style) {
    // Arguments of zero keep the current values. A new command changes only shown, so
    // IndexOfCommand and RemoveButton still find the button by its first command. A bitmap brings
    // its picture and size with it, and a new style keeps the button's kind bits.
    if (index < 0 || static_cast<size_t>(index) >= m_buttons.size())
        return 0;
    ++m_changes;
    Bouton& button = m_buttons[static_cast<size_t>(index)];
    if (command)
        button.shown = command;
    if (extra)
        button.extra = extra;
    if (text)
        button.text = Texte(text);
    if (bitmap) {
        button.bitmap = bitmap;
        button.picture = picture;
        button.width = size.cx;
        button.height = size.cy;
    }
    if (style)
        button.style = (style & ~static_cast<DWORD>(STYLE_GENRE)) | (button.style & STYLE_GENRE) | STYLE_TOUJOURS;
    Layout();
    RepaintAll();
    return 1;
}

bool CBarreBouton::DefinitImage(int index, UINT bitmap, int picture) {
    // Fails for an index out of range or a zero bitmap. The size goes back to kPicture by
    // kPicture, whatever size the button had.
    if (index < 0 || static_cast<size_t>(index) >= m_buttons.size() || !bitmap)
        return false;
    ++m_changes;
    Bouton& button = m_buttons[static_cast<size_t>(index)];
    button.bitmap = bitmap;
    button.picture = picture;
    button.width = kPicture;
    button.height = kPicture;
    Layout();
    RepaintAll();
    return true;
}

std::string CBarreBouton::TexteBulle(int index) const {
    // A button that shows no text uses its own text as the tip. Otherwise the resource string of
    // the shown command gives the part after its first line feed: "Open\nOpen a file" gives "Open
    // a file", and a string without a line feed is used whole. At most 256 characters are kept.
    if (index < 0 || static_cast<size_t>(index) >= m_buttons.size())
        return std::string();
    const Bouton& button = m_buttons[static_cast<size_t>(index)];
    std::string text;
    if ((button.style & STYLE_SANS_TEXTE) && !button.text.empty()) {
        text = button.text;
    } else {
        text = Texte(button.shown);
        size_t lineFeed = text.find('\n');
        if (lineFeed != std::string::npos)
            text = text.substr(lineFeed + 1);
    }
    return text.substr(0, 256);
}

INT_PTR CBarreBouton::ToolHitTest(POINT point, TTTOOLINFOA* tool) {
    (void)point;
    // Works from the hot button, not from point. The text is copied into m_tip so the pointer
    // handed to the tooltip stays valid after return; the tool rectangle is in host coordinates.
    if (m_hot < 0 || static_cast<size_t>(m_hot) >= m_buttons.size())
        return -1;
    const Bouton& button = m_buttons[static_cast<size_t>(m_hot)];
    std::string text = TexteBulle(m_hot);
    lstrcpynA(m_tip, text.c_str(), sizeof m_tip);
    if (tool) {
        tool->hwnd = m_host;
        tool->uId = button.shown;
        tool->rect = Moved(button.rect, m_offset);
        tool->lpszText = m_tip;
    }
    return static_cast<INT_PTR>(button.shown);
}

RECT CBarreBouton::ZoneDeroulante(int index) const {
    RECT zone = {0, 0, 0, 0};
    // Returns an empty rectangle for a disabled button, for one with ETAT_MARQUE, or for a kind
    // without a drop-down. Kind 0x30 uses a 7-pixel strip along the bottom, and the other arrow
    // kinds an 11-pixel strip at the right.
    if (index < 0 || static_cast<size_t>(index) >= m_buttons.size())
        return zone;
    const Bouton& button = m_buttons[static_cast<size_t>(index)];
    if (!Enabled(button) || (button.state & ETAT_MARQUE))
        return zone;
    const RECT& rect = button.rect;
    UINT kind = Kind(button.style);
    if (kind == 0x30)
        zone = {rect.left, rect.bottom - kBottomZone, rect.right, rect.bottom};
    else if (kind == 0x20 || kind == 0x40 || kind == 0x50 || kind == 0x60)
        zone = {rect.right - kArrowZone, rect.top, rect.right, rect.bottom};
    return zone;
}

int CBarreBouton::HitTest(POINT point) const {
    // Separators and hidden buttons are skipped. The point must already be in bar coordinates,
    // without m_offset.
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const Bouton& button = m_buttons[i];
        if ((button.command == 0 && !(button.state & ETAT_DEBORDEMENT)) || (button.state & ETAT_CACHE))
            continue;
        if (PtInRect(&button.rect, point))
            return static_cast<int>(i);
    }
    return -1;
}

void CBarreBouton::Repaint(int index) {
    // Button rectangles are in bar coordinates, and m_offset moves them into the host window.
    if (!m_host || index < 0 || static_cast<size_t>(index) >= m_buttons.size())
        return;
    RECT rect = Moved(m_buttons[static_cast<size_t>(index)].rect, m_offset);
    InvalidateRect(m_host, &rect, TRUE);
}

void CBarreBouton::RepaintAll() {
    if (!m_host)
        return;
    // The area covers the bar and every button, including buttons laid out beyond it.
    RECT rect = Moved(m_bar, m_offset);
    for (const Bouton& button : m_buttons) {
        RECT moved = Moved(button.rect, m_offset);
        UnionRect(&rect, &rect, &moved);
    }
    InvalidateRect(m_host, &rect, TRUE);
}

int CBarreBouton::OnMouseMove(UINT flags, POINT point) {
    point.x -= m_offset.x;
    point.y -= m_offset.y;
    // While a button is hot the host holds the capture, so moves outside the bar still arrive and
    // the hover can be ended.
    bool captured = m_host && GetCapture() == m_host;
    if (!captured) {
        int hit = HitTest(point);
        if (hit != m_hot) {
            int before = m_hot;
            m_hot = hit;
            Repaint(before);
            Repaint(hit);
        }
        // Buttons with a control are not captured, so the control receives the mouse itself.
        if (hit >= 0 && !m_buttons[static_cast<size_t>(hit)].control && m_host)
            SetCapture(m_host);
        return hit >= 0;
    }
    if (m_hot < 0 || static_cast<size_t>(m_hot) >= m_buttons.size()) {
        ReleaseCapture();
        return 0;
    }
    Bouton& hot = m_buttons[static_cast<size_t>(m_hot)];
    if (PtInRect(&hot.rect, point)) {
        // A button looks pressed only while the left button is down and it is the button that was
        // pressed.
        bool pressed = (flags & MK_LBUTTON) && m_pressed == m_hot;
        UINT state = pressed ? (hot.state | ETAT_ENFONCE) : (hot.state & ~static_cast<UINT>(ETAT_ENFONCE));
        if (state != hot.state) {
            hot.state = state;
            Repaint(m_hot);
        }
        RECT zone = ZoneDeroulante(m_hot);
        HCURSOR cursor = PtInRect(&zone, point) ? CurseurVolets(IDC_DROP_DOWN) : nullptr;
        SetCursor(cursor ? cursor : LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));
        return 1;
    }
    // With style bit 0x10 set, dragging out of a pressed button hands its command and its screen
    // rectangle to m_glisse. The bar's state is reset and capture released before the call, so the
    // bar is idle whatever the callback does.
    if ((flags & MK_LBUTTON) && (hot.style & 0x10) && (hot.state & ETAT_SURVOLE) && m_pressed == m_hot && m_glisse) {
        // Pulled out of itself: the button's command is dragged.
        UINT command = hot.shown ? hot.shown : hot.command;
        RECT screen = Moved(hot.rect, m_offset);
        MapWindowPoints(m_host, nullptr, reinterpret_cast<POINT*>(&screen), 2);
        hot.state &= ~static_cast<UINT>(ETAT_ENFONCE | ETAT_SURVOLE);
        int index = m_hot;
        m_hot = -1;
        m_pressed = -1;
        ReleaseCapture();
        Repaint(index);
        m_glisse(command, screen);
        return 1;
    }
    if (flags & MK_LBUTTON) {
        // Out of a pressed button with the left button down: it shows raised until the button comes back.
        if (hot.state & ETAT_ENFONCE) {
            hot.state &= ~static_cast<UINT>(ETAT_ENFONCE);
            Repaint(m_hot);
        }
        return 1;
    }
    // Moving off the hot button with no mouse button down ends the hover and releases the capture.
    int before = m_hot;
    m_hot = -1;
    ReleaseCapture();
    Repaint(before);
    return 0;
}

int CBarreBouton::OnLButtonDown(UINT flags, POINT point) {
    (void)flags;
    point.x -= m_offset.x;
    point.y -= m_offset.y;
    int hit = HitTest(point);
    // Only a hit on a button changes m_hot. A click beside every button keeps the current hot
    // button, and the rectangle test below then rejects the click.
    if (hit >= 0 && hit != m_hot) {
        int before = m_hot;
        m_hot = hit;
        Repaint(before);
    }
    if (m_hot < 0 || static_cast<size_t>(m_hot) >= m_buttons.size())
        return 0;
    Bouton& button = m_buttons[static_cast<size_t>(m_hot)];
    if (!Enabled(button) || !PtInRect(&button.rect, point))
        return 0;
    button.state |= ETAT_ENFONCE | ETAT_SURVOLE;
    m_pressed = m_hot;
    if (m_host && GetCapture() != m_host && !button.control)
        SetCapture(m_host);
    Repaint(m_hot);
    // The overflow button opens its list at once, with no release needed.
    if (button.state & ETAT_DEBORDEMENT) {
        OpenOverflow();
        return 1;
    }
    RECT zone = ZoneDeroulante(m_hot);
    // A press in the drop-down zone, or anywhere on a STYLE_DEROULE_PARTOUT button, opens the
    // drop-down at once. If the bar was released meanwhile, Tenant has deleted it and the method
    // returns without touching members; otherwise CancelMode clears the press.
    if (PtInRect(&zone, point) || (button.style & STYLE_DEROULE_PARTOUT)) {
        int index = m_hot;
        if (!Tenant([this, index] { RunDropDown(index); }))
            return 1;
        CancelMode();
    }
    return 1;
}

int CBarreBouton::OnLButtonUp(UINT flags, POINT point) {
    (void)flags;
    point.x -= m_offset.x;
    point.y -= m_offset.y;
    // The press and capture are cleared before the command is sent. The command goes out only when
    // the release lands on the pressed button and that button is enabled; the overflow button
    // sends nothing. After SendCommand only the local command is read.
    int pressed = m_pressed;
    m_pressed = -1;
    if (m_host && GetCapture() == m_host)
        ReleaseCapture();
    UINT command = 0;
    if (pressed >= 0 && static_cast<size_t>(pressed) < m_buttons.size()) {
        Bouton& button = m_buttons[static_cast<size_t>(pressed)];
        if (PtInRect(&button.rect, point) && Enabled(button) && !(button.state & ETAT_DEBORDEMENT))
            command = button.shown;
        button.state &= ~static_cast<UINT>(ETAT_ENFONCE | ETAT_SURVOLE);
        Repaint(pressed);
    }
    int before = m_hot;
    m_hot = -1;
    Repaint(before);
    if (command)
        SendCommand(command);
    return command != 0;
}

void CBarreBouton::CancelMode() {
    for (Bouton& button : m_buttons)
        button.state &= ~static_cast<UINT>(ETAT_ENFONCE | ETAT_SURVOLE);
    int before = m_hot;
    m_hot = -1;
    m_pressed = -1;
    if (m_host && GetCapture() == m_host)
        ReleaseCapture();
    Repaint(before);
    RepaintAll();
}

void CBarreBouton::SendCommand(UINT command) {
    if (!m_notify)
        return;
    // The window handles are copied so the lambda reads no member, and Tenant holds the bar while
    // the handler runs.
    HWND notify = m_notify, host = m_host;
    Tenant([=] { SendMessageA(notify, WM_COMMAND, MAKEWPARAM(command, 0), reinterpret_cast<LPARAM>(host)); });
}

void CBarreBouton::RunDropDown(int index) {
    // The button is copied because the callbacks below can change or empty m_buttons.
    Bouton button = m_buttons[static_cast<size_t>(index)];
    UINT kind = Kind(button.style);
    RECT screen = Moved(button.rect, m_offset);
    if (m_host)
        MapWindowPoints(m_host, nullptr, reinterpret_cast<POINT*>(&screen), 2);
    // Menus and floating bars open at the button's bottom-left corner, in screen coordinates.
    POINT below = {screen.left, screen.bottom};
    // Kind 0x20 sends extra as a command, kind 0x40 passes extra to m_flotteBarre, and kinds 0x50
    // and 0x60 show a menu.
    if (kind == 0x20) {
        SendCommand(static_cast<UINT>(button.extra));
    } else if (kind == 0x40) {
        if (m_flotteBarre)
            m_flotteBarre(static_cast<UINT>(button.extra), below);
    } else if (kind == 0x50 || kind == 0x60) {
        // The low 16 bits of extra name the menu resource. For example, extra 0x02010064 loads
        // menu 100, takes its submenu at position 0, then that submenu's submenu at position 1.
        UINT_PTR extra = static_cast<UINT_PTR>(button.extra);
        HMODULE module = static_cast<HMODULE>(GetResourceModule());
        // The resource module is tried first, then the executable.
        HMENU loaded = module ? LoadMenuA(module, MAKEINTRESOURCEA(extra & 0xFFFF)) : nullptr;
        if (!loaded)
            loaded = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(extra & 0xFFFF));
        if (!loaded)
            return;
        HMENU menu = loaded;
        // Bits 16-23 choose a submenu, bits 24-31 a submenu of that; one that is missing opens nothing.
        for (int shift : {16, 24}) {
            UINT choice = static_cast<UINT>((extra >> shift) & 0xFF);
            if (choice && menu)
                menu = GetSubMenu(menu, static_cast<int>(choice - 1));
        }
        UINT chosen = 0;
        if (menu) {
            // When set, m_montreMenu replaces TrackPopupMenu; both give the chosen command, or 0
            // when nothing was chosen.
            if (m_montreMenu)
                chosen = m_montreMenu(menu, below, m_host);
            else
                chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, below.x,
                                                          below.y, 0, m_host, nullptr));
        }
        // Destroying the loaded menu also destroys its submenus, so menu is not used after this.
        DestroyMenu(loaded);
        if (!chosen)
            return;
        // Kind 0x50 reports the choice with code 2 and stops if that notification released the
        // bar.
        if (kind == 0x50) {
            LPARAM value = static_cast<LPARAM>(chosen);
            bool alive = Tenant([&] { Notifie(2, button.command, value); });
            if (!alive)
                return;
        } else {
            // Kind 0x60 makes the choice the button's shown command and, when m_imageDeCommande
            // gives a bitmap, its picture too. The button is found again by command, because the
            // list may have changed during the menu.
            int at = IndexOfCommand(button.command);
            if (at >= 0) {
                Bouton& changed = m_buttons[static_cast<size_t>(at)];
                changed.shown = chosen;
                ++m_changes;
                UINT bitmap = 0;
                int picture = 0;
                if (m_imageDeCommande && m_imageDeCommande(chosen, bitmap, picture) && bitmap) {
                    changed.bitmap = bitmap;
                    changed.picture = picture;
                }
                Repaint(at);
                if (m_choixListe)
                    m_choixListe(changed.command, chosen);
            }
        }
        // Both menu kinds then send the chosen command.
        SendCommand(chosen);
    }
    // Kind 0x30 opens the picture selector, which needs the dictionary service.
}

void CBarreBouton::OpenOverflow() {
    // m_inOverflow stops a second overflow from opening while one is open. The flag reset and
    // CancelMode run inside Tenant, so they act on a live object even if the handler released the
    // bar.
    if (m_inOverflow)
        return;
    RECT screen = Moved(m_bar, m_offset);
    if (m_host)
        MapWindowPoints(m_host, nullptr, reinterpret_cast<POINT*>(&screen), 2);
    m_inOverflow = true;
    Tenant([&] {
        if (m_ouvreDebordement)
            m_ouvreDebordement(*this, screen);
        else
            OuvreDebordement(*this, screen);
        m_inOverflow = false;
        CancelMode();
    });
}

void CBarreBouton::UpdateButtons(CCmdTarget* target, BOOL disableWithoutHandler) {
    // Without a target, the notify window's CWnd is asked. Controls, the overflow button and
    // STYLE_DEROULE_PARTOUT buttons are skipped. A command nobody handles keeps its state unless
    // disableWithoutHandler is set, in which case it is disabled.
    if (!target && m_notify)
        target = CWnd::FromHandle(m_notify);
    bool relayout = false;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        Bouton& button = m_buttons[i];
        if (!button.shown || button.control || (button.state & ETAT_DEBORDEMENT) ||
            (button.style & STYLE_DEROULE_PARTOUT))
            continue;
        CCmdUI state;
        state.m_nID = button.shown;
        bool handled = target && target->OnCmdMsg(button.shown, CN_UPDATE_COMMAND_UI, &state);
        if (!handled && !state.m_bHandled) {
            if (!disableWithoutHandler)
                continue;
            state.m_bEnabled = false;
        }
        DWORD style =
            state.m_bEnabled ? (button.style & ~static_cast<DWORD>(STYLE_DESACTIVE)) : (button.style | STYLE_DESACTIVE);
        // A check of 1 sets ETAT_COCHE and 2 sets ETAT_INDETERMINE. Values 0x10 to 0x1F set
        // ETAT_MARQUE, plus ETAT_COCHE when their low two bits are 1: 0x11 marks and checks, 0x12
        // only marks.
        UINT checks =
            state.m_nCheck == 1   ? static_cast<UINT>(ETAT_COCHE)
            : state.m_nCheck == 2 ? static_cast<UINT>(ETAT_INDETERMINE)
            : state.m_nCheck >= 0x10 && state.m_nCheck <= 0x1F
                ? static_cast<UINT>(ETAT_MARQUE) | ((state.m_nCheck & 3) == 1 ? static_cast<UINT>(ETAT_COCHE) : 0u)
                : 0u;
        UINT newState = (button.state & ~static_cast<UINT>(ETAT_COCHE | ETAT_INDETERMINE | ETAT_MARQUE)) | checks;
        // A radio setting, when given, overrides the check bit worked out above.
        if (state.m_bRadioSet)
            newState = state.m_bRadio ? newState | ETAT_COCHE : newState & ~static_cast<UINT>(ETAT_COCHE);
        if (state.m_bTextSet && button.text != state.m_szText) {
            // A new text changes the button's size: the bar is laid out again.
            button.text = state.m_szText;
            button.style = style;
            button.state = newState;
            relayout = true;
            continue;
        }
        if (style != button.style || newState != button.state) {
            button.style = style;
            button.state = newState;
            Repaint(static_cast<int>(i));
        }
    }
    // Text changes are laid out once, after all buttons have been updated.
    if (relayout) {
        Layout();
        RepaintAll();
    }
}

void CBarreBouton::Paint(HDC dc, const RECT* clip) {
    if (!dc)
        return;
    // Without a clip, the whole 16-bit coordinate range is painted.
    RECT area = clip ? *clip : RECT{-32768, -32768, 32767, 32767};
    CSelectedObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
    int oldMode = SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        Bouton& button = m_buttons[i];
        RECT rect = Moved(button.rect, m_offset);
        if (button.state & ETAT_CACHE) {
            // Hidden controls are hidden here, and visible ones are moved to their laid-out place
            // at their current size and shown without activation, so painting keeps child windows
            // in line with the layout.
            if (button.control && IsWindowVisible(button.control))
                ShowWindow(button.control, SW_HIDE);
            continue;
        }
        if (button.control) {
            RECT now = {};
            GetWindowRect(button.control, &now);
            MoveWindow(button.control, rect.left, rect.top, now.right - now.left, now.bottom - now.top, FALSE);
            if (!IsWindowVisible(button.control))
                ShowWindow(button.control, SW_SHOWNA);
            continue;
        }
        RECT meets = {};
        if (!IntersectRect(&meets, &rect, &area))
            continue;
        if (IsSeparator(button)) {
            // A separator is drawn as a 2-pixel sunken line: across the top in vertical mode, or
            // upright in the middle in the other modes. A 4-pixel-wide separator shrinks to 2
            // pixels, right becomes left + 2 + 0, and left becomes right - 2.
            RECT line = rect;
            InflateRect(&line, -1, -1);
            if (m_mode == VERTICALE)
                line.bottom = line.top + 2;
            else
                line.right = line.left + 2 + (line.right - line.left - 2) / 2;
            if (m_mode != VERTICALE)
                line.left = line.right - 2;
            DrawEdge(dc, &line, BDR_SUNKENOUTER, BF_RECT);
            continue;
        }
        bool enabled = Enabled(button);
        bool pressed = (button.state & ETAT_ENFONCE) != 0;
        bool checked = (button.state & ETAT_COCHE) != 0;
        bool hot = static_cast<int>(i) == m_hot && enabled;
        RECT content = rect;
        // A checked, pressed or hot button gets a rounded frame. It is filled with the window
        // colour when checked or pressed, and with the button face colour when only hot.
        if (checked || pressed || hot) {
            COLORREF penColour = (button.style & STYLE_COMPACT) ? GetSysColor(COLOR_BTNFACE)
                                 : (pressed || hot)             ? GetSysColor(COLOR_3DDKSHADOW)
                                                                : GetSysColor(COLOR_3DSHADOW);
            COLORREF fill = (checked || pressed) ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE);
            COwnedPen pen(CreatePen(PS_SOLID, 1, penColour));
            COwnedBrush brush(CreateSolidBrush(fill));
            CSelectedObject penIn(dc, pen), brushIn(dc, brush);
            RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, 5, 5);
        }
        if (!(button.style & STYLE_COMPACT))
            InflateRect(&content, -2, -2);
        // The image row is the checked row for pressed or checked buttons, the hover row for a hot
        // one, and the normal row otherwise.
        int row = (pressed || checked) ? IMAGE_COCHEE : hot ? IMAGE_SURVOLEE : IMAGE_NORMALE;
        int x = content.left;
        if (!(button.style & STYLE_SANS_IMAGE) && button.bitmap) {
            int height = (button.style & STYLE_DEMI_HAUTEUR) ? button.height / 2 : button.height;
            int width = button.width > 0 ? button.width : kPicture;
            int y = content.top + ((content.bottom - content.top) - height) / 2;
            DessineImage(dc, ImageVolets(button.bitmap), button.picture, row, x, y, width,
                         height > 0 ? height : kPicture, !enabled, kPicture);
            x += width;
        }
        if (!(button.style & STYLE_SANS_TEXTE) && !button.text.empty()) {
            RECT text = {x + 2, content.top, content.right, content.bottom};
            if (HasArrow(button.style) && Kind(button.style) != 0x30)
                text.right -= 9;
            UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX;
            // Disabled text is drawn twice: a highlight copy one pixel down and right, then the
            // grey text on top.
            if (!enabled) {
                RECT shadow = text;
                OffsetRect(&shadow, 1, 1);
                SetTextColor(dc, GetSysColor(COLOR_3DHIGHLIGHT));
                DrawTextA(dc, button.text.c_str(), -1, &shadow, format);
                SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
            } else {
                SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
            }
            DrawTextA(dc, button.text.c_str(), -1, &text, format);
        }
        if (HasArrow(button.style)) {
            // The arrow of the drop-down part: at the right edge, or centred on the bottom edge for a selector.
            int ax, ay;
            // A 0x30 arrow is centred near the bottom edge; other arrows sit 2 pixels from the
            // right edge, centred vertically.
            if (Kind(button.style) == 0x30) {
                ax = rect.left + (rect.right - rect.left - kArrowWidth) / 2;
                ay = rect.bottom - kPicture + 3;
            } else {
                ax = rect.right - kArrowWidth - 2;
                ay = rect.top + (rect.bottom - rect.top - kPicture) / 2;
            }
            DessineImage(dc, ImageVolets(IDB_PANE_BUTTONS), 0, row, ax, ay, kArrowWidth, kPicture, !enabled, kPicture);
        }
    }
    SetBkMode(dc, oldMode);
}
