/*
 * Opens a tool window near the frame that lists each named button of the groups, with buttons to
 * reset the bars and to end the customisation. A press on a list item starts an OLE drag through
 * GlisseOle when the bars accept OLE drops. Otherwise the list captures the mouse, and on release
 * Depose adds the item to the bar under the pointer. m_entries holds one reference per list item,
 * in the same order, so a list index picks its reference. Closing does not destroy the window: it
 * posts WM_FIN_PERSONNALISATION to the frame.
 */
#include "Personnalisation.h"

#include <windowsx.h>
#undef SubclassWindow

#include "ResourceTexts.h"
#include "resource.h"

namespace {

// The class is registered and this window created under this name.
const char kClass[] = "QuarvelPersonnalise";

// Loads a resource string by number through CXString and copies it into a std::string.
std::string Text(UINT number) {
    CXString text;
    TexteRessource(number, text);
    return text.Text();
}

// The short name of a command: the part of its text after the line feed.
std::string Name(UINT command) {
    // For example "Open a file\nOpen" gives "Open"; a text with no line feed is returned whole.
    std::string text = Text(command);
    size_t lineFeed = text.find('\n');
    return lineFeed == std::string::npos ? text : text.substr(lineFeed + 1);
}

}  // namespace

CPersonnalisation::CPersonnalisation(const CGroupesBoutons& groups, std::function<void()> reset)
    : m_groups(groups), m_reset(std::move(reset)), m_listObject(*this) {}

// The list's wrapper detaches from the list before the window and its children are destroyed.
CPersonnalisation::~CPersonnalisation() {
    if (m_listObject.m_hWnd)
        m_listObject.Detach();
    if (m_hWnd && IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
}

bool CPersonnalisation::Create(HWND frame) {
    // Kept for the end-of-customisation message posted from WindowProc.
    m_frame = frame;
    RegisterClassFor(kClass, 0, GetSysColorBrush(COLOR_BTNFACE), LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));
    RECT frameRect = {};
    GetWindowRect(frame, &frameRect);
    // The window is 320 by 380, placed 80 pixels right of and 120 below the frame's top-left
    // corner.
    RECT rect = {frameRect.left + 80, frameRect.top + 120, frameRect.left + 80 + 320, frameRect.top + 120 + 380};
    if (!CreateEx(WS_EX_TOOLWINDOW, kClass, Text(IDS_CUSTOMISE_TITLE).c_str(),
                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | WS_CLIPCHILDREN, rect, frame, nullptr))
        return false;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    RECT client = ClientRect();
    // Help text at the top (54 high); the list from y 66 down to 40 above the bottom; both buttons
    // 32 above the bottom, 24 high.
    HWND help = CreateWindowExA(0, "STATIC", Text(IDS_CUSTOMISE_HELP).c_str(), WS_CHILD | WS_VISIBLE, 8, 8,
                                client.right - 16, 54, m_hWnd, nullptr, instance, nullptr);
    m_list = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, 8, 66,
                             client.right - 16, client.bottom - 66 - 40, m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kListe)), instance, nullptr);
    HWND reset =
        CreateWindowExA(0, "BUTTON", Text(IDS_CUSTOMISE_RESET).c_str(), WS_CHILD | WS_VISIBLE, 8, client.bottom - 32,
                        140, 24, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kRetablir)), instance, nullptr);
    HWND close = CreateWindowExA(0, "BUTTON", Text(IDS_CUSTOMISE_CLOSE).c_str(), WS_CHILD | WS_VISIBLE,
                                 client.right - 8 - 90, client.bottom - 32, 90, 24, m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kFermer)), instance, nullptr);
    // Only controls that were actually made get the font.
    for (HWND control : {help, m_list, reset, close})
        if (control)
            SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Every button of the groups that has a picture and a name.
    for (const auto& group : m_groups.Groupes())
        for (size_t i = 0; i < group.second.size(); ++i) {
            const EntreeBouton& entry = group.second[i];
            // Entries that are unavailable, have no command, or whose text has no name are left
            // out. The list has no LBS_SORT, so each string is appended, and the push_back below
            // keeps list item k and m_entries[k] aligned.
            if (!CGroupesBoutons::Disponible(entry) || entry.command <= 0)
                continue;
            std::string name = Name(static_cast<UINT>(entry.command));
            if (name.empty())
                continue;
            SendMessageA(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
            m_entries.push_back({group.first, static_cast<int32_t>(i)});
        }
    // The list is subclassed only after it is filled, so the mouse handling of CListe applies from
    // the first user click.
    if (m_list)
        m_listObject.SubclassWindow(m_list);
    return true;
}

void CPersonnalisation::Depose(int item, POINT screen) {
    // An item index outside the entries is ignored; a drop where no bar lies adds nothing.
    if (item < 0 || static_cast<size_t>(item) >= m_entries.size())
        return;
    if (CFlatToolBar* bar = CFlatToolBar::BarreEn(screen)) {
        POINT client = screen;
        // The bar expects the point in its own client coordinates.
        ScreenToClient(bar->m_hWnd, &client);
        bar->InsereA(m_entries[static_cast<size_t>(item)], client);
    }
}

bool CPersonnalisation::GlisseOle(int item) {
    // False makes CListe fall back to its own capture-based drag.
    if (item < 0 || static_cast<size_t>(item) >= m_entries.size())
        return false;
    // OLE drags where the bars take them so.
    if (CFlatToolBar::CiblesOle() == 0)
        return false;
    const CFlatToolBar::Reference& reference = m_entries[static_cast<size_t>(item)];
    // The command passed is 0 when the groups no longer hold this entry.
    const EntreeBouton* entry = m_groups.Entree(reference.group, reference.index);
    RECT from = {0, 0, 0, 0};
    SendMessageA(m_list, LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&from));
    // Maps both corners of the item rectangle to screen coordinates, the starting rectangle of the
    // drag.
    MapWindowPoints(m_list, nullptr, reinterpret_cast<POINT*>(&from), 2);
    CFlatToolBar::GlisseReference(m_list, reference, entry ? static_cast<UINT>(entry->command) : 0, from);
    return true;
}

LRESULT CPersonnalisation::CListe::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN: {
            // The list handles the press first so that the item under the pointer becomes the
            // selection read next.
            LRESULT result = CWnd::WindowProc(message, wParam, lParam);
            m_taken = static_cast<int>(SendMessageA(m_hWnd, LB_GETCURSEL, 0, 0));
            // When the OLE drag took place, nothing is left pending for a later mouse release.
            if (m_taken >= 0 && m_owner.GlisseOle(m_taken)) {
                m_taken = -1;
                return result;
            }
            if (m_taken >= 0)
                SetCapture(m_hWnd);
            return result;
        }
        case WM_MOUSEMOVE:
            // During a capture drag the move is swallowed, so the list does not change its
            // selection while the pointer is dragged.
            if (m_taken >= 0 && GetCapture() == m_hWnd) {
                SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32646)));
                return 0;
            }
            break;
        case WM_LBUTTONUP:
            if (m_taken >= 0) {
                int taken = m_taken;
                // m_taken is cleared before ReleaseCapture, which sends WM_CAPTURECHANGED; the
                // local copy keeps the item for the drop.
                m_taken = -1;
                if (GetCapture() == m_hWnd)
                    ReleaseCapture();
                POINT screen = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                ClientToScreen(m_hWnd, &screen);
                m_owner.Depose(taken, screen);
                return 0;
            }
            break;
        case WM_CAPTURECHANGED:
            // Losing the capture in any other way cancels the pending drag.
            m_taken = -1;
            break;
        default:
            break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CPersonnalisation::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // The reset callback may be empty; the command is taken either way.
            if (LOWORD(wParam) == kRetablir) {
                if (m_reset)
                    m_reset();
                return 0;
            }
            if (LOWORD(wParam) == kFermer) {
                // Posted, so the frame acts on it after this handler has returned; the window
                // itself stays until the frame removes it.
                PostMessageA(m_frame, WM_FIN_PERSONNALISATION, 0, 0);
                return 0;
            }
            break;
        case WM_CLOSE:
            PostMessageA(m_frame, WM_FIN_PERSONNALISATION, 0, 0);
            return 0;
        default:
            break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
