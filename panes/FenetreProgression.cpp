/*
 * A modeless progress window driven by a CProgression that holds a stack of levels. Each public
 * call updates m_progression and then Rafraichit copies the current level's title, lines, bar,
 * cancel button and animation into the dialog. The window is shown only once the state says it
 * must be visible, and Rafraichit then pumps the window's messages. While the window is visible
 * its owner is disabled; Ferme re-enables and reactivates the owner before destroying the window.
 * The cancel button is owner-drawn from three bitmaps, and the work polls Annule to learn of a
 * cancel.
 */
#include "FenetreProgression.h"

#include <windows.h>

#include <commctrl.h>
#include <string.h>

#include <string>

#include "CleRegistre.h"
#include "ResourceTexts.h"
#include "resource.h"

namespace {

const int kDialogue = IDD_PROGRESS;
const int kBoutonNormal = IDB_CANCEL;
const int kBoutonEnfonce = IDB_CANCEL_PRESSED;
const int kBoutonInactif = IDB_CANCEL_DISABLED;
const unsigned kTexteAnnuler = IDS_CANCEL;
const COLORREF kBleu = RGB(0, 0, 160);
// The window property that holds the object pointer, from WM_INITDIALOG until WM_NCDESTROY.
const char kPropriete[] = "CFenetreProgression";

std::string Texte(unsigned number) {
    CXString text;
    TexteRessource(number, text);
    return text.Text();
}

// Checked per resource, so a resource module that lacks one item falls back to the executable for
// that item alone.
HMODULE Module(int id, LPCSTR type) {
    HMODULE resources = static_cast<HMODULE>(GetResourceModule());
    if (resources && FindResourceA(resources, MAKEINTRESOURCEA(id), type))
        return resources;
    return GetModuleHandleA(nullptr);
}

// The default clock when the caller gives none.
uint32_t Tick() {
    return GetTickCount();
}

// The frame size of an AVI file through the system's AVI functions, loaded on first use; false when unknown.
bool TailleAvi(const char* path, SIZE& size) {
    using Init = void(WINAPI*)();
    using Open = LONG(WINAPI*)(void**, LPCSTR, UINT, void*);
    using Info = LONG(WINAPI*)(void*, void*, LONG);
    using Release = ULONG(WINAPI*)(void*);
    // Loaded on the first call and kept for the rest of the process; a missing library or entry
    // point only means the size is unknown.
    static HMODULE library = LoadLibraryA("AVIFIL32.DLL");
    if (!library)
        return false;
    auto init = reinterpret_cast<Init>(reinterpret_cast<void*>(GetProcAddress(library, "AVIFileInit")));
    auto open = reinterpret_cast<Open>(reinterpret_cast<void*>(GetProcAddress(library, "AVIFileOpenA")));
    auto info = reinterpret_cast<Info>(reinterpret_cast<void*>(GetProcAddress(library, "AVIFileInfoA")));
    auto release = reinterpret_cast<Release>(reinterpret_cast<void*>(GetProcAddress(library, "AVIFileRelease")));
    auto exit = reinterpret_cast<Init>(reinterpret_cast<void*>(GetProcAddress(library, "AVIFileExit")));
    if (!init || !open || !info || !release || !exit)
        return false;
    // AVIFileInit and AVIFileExit bracket each query, even when the file fails to open.
    init();
    void* file = nullptr;
    bool known = false;
    if (open(&file, path, OF_READ | OF_SHARE_DENY_WRITE, nullptr) == 0 && file) {
        // AVIFILEINFOA: max bytes per second, flags, caps, streams, buffer size, then width and height.
        DWORD record[64] = {};
        // The size is used only when both width and height are positive.
        if (info(file, record, sizeof record) == 0 && record[5] > 0 && record[6] > 0) {
            size.cx = static_cast<LONG>(record[5]);
            size.cy = static_cast<LONG>(record[6]);
            known = true;
        }
        release(file);
    }
    exit();
    return known;
}

}  // namespace

CFenetreProgression::CFenetreProgression(HWND owner, bool differe, bool annulable, CProgression::Horloge horloge)
    : m_progression(horloge ? std::move(horloge) : CProgression::Horloge(Tick)) {
    // The state starts before the window exists. Cree leaves the window hidden, and nothing is
    // shown until a Rafraichit finds the state visible.
    m_progression.Commence(differe, annulable);
    // Over what the user sees of the owner: its last active popup.
    m_owner = owner && IsWindow(owner) ? GetLastActivePopup(owner) : nullptr;
    Cree();
}

CFenetreProgression::~CFenetreProgression() {
    // Ferme runs first, so the owner is enabled again before the bitmaps and the bold font created
    // by Cree are deleted.
    Ferme();
    for (HBITMAP bitmap : m_buttons)
        if (bitmap)
            DeleteObject(bitmap);
    if (m_bold)
        DeleteObject(m_bold);
}

void CFenetreProgression::Cree() {
    // The animation and progress classes must be registered before the template's controls can be
    // created.
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_ANIMATE_CLASS | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&classes);
    m_hWnd = CreateDialogParamA(Module(kDialogue, reinterpret_cast<LPCSTR>(RT_DIALOG)), MAKEINTRESOURCEA(kDialogue),
                                m_owner, DialogProc, reinterpret_cast<LPARAM>(this));
    // Without a window the object still tracks progress, because every method that touches the
    // dialog checks m_hWnd.
    if (!m_hWnd)
        return;
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
    LOGFONTA description = {};
    // A bold copy of the dialog's font for the title. It stays selected in that control, so it is
    // deleted only in the destructor.
    if (font && GetObjectA(font, sizeof description, &description)) {
        description.lfWeight = FW_BOLD;
        m_bold = CreateFontIndirectA(&description);
        SendDlgItemMessageA(m_hWnd, kTitre, WM_SETFONT, reinterpret_cast<WPARAM>(m_bold), FALSE);
    }
    const int pictures[] = {kBoutonNormal, kBoutonEnfonce, kBoutonInactif};
    // Index 0 is normal, 1 pressed and 2 disabled, the same order DessineBouton picks from.
    for (int i = 0; i < 3; ++i)
        m_buttons[i] = LoadBitmapA(Module(pictures[i], reinterpret_cast<LPCSTR>(RT_BITMAP)),
                                   MAKEINTRESOURCEA(pictures[i]));
    SetDlgItemTextA(m_hWnd, kAnnuler, Texte(kTexteAnnuler).c_str());
    // The bar, the cancel button and the animation stay hidden until the state asks for them.
    ShowWindow(GetDlgItem(m_hWnd, kBarre), SW_HIDE);
    ShowWindow(GetDlgItem(m_hWnd, kAnnuler), SW_HIDE);
    ShowWindow(GetDlgItem(m_hWnd, kAnimation), SW_HIDE);
    // Centred over the owner (or the screen).
    RECT window = {}, over = {};
    GetWindowRect(m_hWnd, &window);
    // The screen's work area is used when there is no owner or its rectangle cannot be read.
    if (!m_owner || !GetWindowRect(m_owner, &over))
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &over, 0);
    int x = over.left + ((over.right - over.left) - (window.right - window.left)) / 2;
    int y = over.top + ((over.bottom - over.top) - (window.bottom - window.top)) / 2;
    SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK CFenetreProgression::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetPropA(window, kPropriete, reinterpret_cast<HANDLE>(lParam));
        return FALSE;  // No focus taken: the window shows without activation.
    }
    // Messages that arrive before WM_INITDIALOG, or after WM_NCDESTROY, find no property and get
    // default handling.
    CFenetreProgression* self = static_cast<CFenetreProgression*>(GetPropA(window, kPropriete));
    if (!self)
        return FALSE;
    switch (message) {
        case WM_COMMAND:
            // Escape arrives as IDCANCEL and cancels too. On a level that cannot be cancelled, the
            // command is swallowed and the window stays open.
            if (LOWORD(wParam) == kAnnuler || LOWORD(wParam) == IDCANCEL) {
                if (self->m_progression.Courant().annulable)
                    self->m_progression.Annule();
                return TRUE;
            }
            break;
        case WM_DRAWITEM:
            if (wParam == kAnnuler) {
                self->DessineBouton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
                return TRUE;
            }
            break;
        case WM_CTLCOLORSTATIC:
            if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == kTitre) {
                HDC dc = reinterpret_cast<HDC>(wParam);
                SetTextColor(dc, kBleu);
                SetBkMode(dc, TRANSPARENT);
                // A system brush, so nothing has to be freed.
                return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
            }
            break;
        case WM_NCDESTROY:
            RemovePropA(window, kPropriete);
            break;
        default:
            break;
    }
    return FALSE;
}

void CFenetreProgression::DessineBouton(const DRAWITEMSTRUCT& item) {
    // Disabled takes precedence over pressed. A disabled button that is also selected draws bitmap
    // 2 with grey text.
    int which = (item.itemState & ODS_DISABLED) ? 2 : (item.itemState & ODS_SELECTED) ? 1 : 0;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    if (HBITMAP picture = m_buttons[which]) {
        BITMAP info = {};
        GetObjectA(picture, sizeof info, &info);
        HDC memory = CreateCompatibleDC(item.hDC);
        HGDIOBJ old = SelectObject(memory, picture);
        int width = item.rcItem.right - item.rcItem.left, height = item.rcItem.bottom - item.rcItem.top;
        // The bitmap is stretched to the button's size, whatever its own dimensions.
        StretchBlt(item.hDC, item.rcItem.left, item.rcItem.top, width, height, memory, 0, 0, info.bmWidth,
                   info.bmHeight, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    char caption[64] = "";
    GetWindowTextA(item.hwndItem, caption, sizeof caption);
    RECT text = item.rcItem;
    // The caption shifts by one pixel while the button is pressed.
    if (which == 1)
        OffsetRect(&text, 1, 1);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(which == 2 ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    DrawTextA(item.hDC, caption, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(item.hDC, &focus);
    }
}

void CFenetreProgression::Empile(bool differe, bool annulable) {
    m_progression.Empile(differe, annulable);
    Rafraichit();
}

bool CFenetreProgression::Libere() {
    // Nothing happens at depth 0, and false tells the caller so.
    if (m_progression.Profondeur() == 0)
        return false;
    m_progression.Depile();
    Rafraichit();
    return true;
}

void CFenetreProgression::Ferme() {
    // A second call does nothing, because m_hWnd is already null.
    if (!m_hWnd)
        return;
    ShowWindow(m_hWnd, SW_HIDE);
    // The owner is enabled before the window is destroyed, so that activation can go back to it.
    if (m_ownerDisabled && m_owner && IsWindow(m_owner))
        EnableWindow(m_owner, TRUE);
    m_ownerDisabled = false;
    HWND back = m_owner && IsWindow(m_owner) ? m_owner : GetAncestor(m_hWnd, GA_ROOTOWNER);
    if (back && back != m_hWnd)
        SetActiveWindow(back);
    DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    m_shown = false;
    // The wait cursor is restored after the window is destroyed.
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
}

int CFenetreProgression::DefinitAnimation(const char* file) {
    std::string path = file ? file : "";
    // A path counts as relative when it has no drive ("X:") and no leading backslash. It is joined
    // to the Data folder when that setting reads non-empty, and kept as given otherwise.
    if (!path.empty() && !(path.size() > 1 && path[1] == ':') && path[0] != '\\') {
        char data[MAX_PATH] = "";
        if (LitChaineCommun("Data", data, sizeof data, "Folders") && data[0])
            path = std::string(data) + "\\" + path;
    }
    m_progression.DefinitAnimation(path);
    MontreAnimation();
    // 1 only when a clip is actually playing after the call.
    return m_playing.empty() ? 0 : 1;
}

void CFenetreProgression::MontreAnimation() {
    const std::string& file = m_progression.Courant().animation;
    // An unchanged file is left playing, so the refresh that follows each call does not reopen it.
    if (!m_hWnd || file == m_playing)
        return;
    HWND control = GetDlgItem(m_hWnd, kAnimation);
    DWORD play = 1;
    LitEntierCommun("PlayAVI", &play, "Folders");
    if (file.empty() || play == 0 || !SendMessageA(control, ACM_OPENA, 0, reinterpret_cast<LPARAM>(file.c_str()))) {
        // Opening a null file closes the current clip before the control is hidden.
        SendMessageA(control, ACM_OPENA, 0, 0);
        ShowWindow(control, SW_HIDE);
        m_playing.clear();
        return;
    }
    m_playing = file;
    // The frame's size sizes the control; the lines give it room on their right.
    SIZE frame = {0, 0};
    RECT place = {};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
    if (TailleAvi(file.c_str(), frame)) {
        RECT client = {};
        GetClientRect(m_hWnd, &client);
        // Right-aligned 6 pixels from the client edge. With a client 400 pixels wide and an
        // 80-pixel frame, left is 314 and the text lines end at 310.
        place.left = client.right - 6 - frame.cx;
        SetWindowPos(control, nullptr, place.left, place.top, frame.cx, frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (int line : {kTitre, kLigne1, kLigne2}) {
        HWND text = GetDlgItem(m_hWnd, line);
        RECT rect = {};
        GetWindowRect(text, &rect);
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        // Lines are only narrowed, never widened back.
        if (rect.right > place.left - 4)
            SetWindowPos(text, nullptr, 0, 0, place.left - 4 - rect.left, rect.bottom - rect.top,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(control, SW_SHOW);
    // -1 repeats the clip without end, from frame 0 to 0xFFFF, the last frame.
    SendMessageA(control, ACM_PLAY, static_cast<WPARAM>(-1), MAKELPARAM(0, 0xFFFF));
}

void CFenetreProgression::DefinitPlage(int low, int high, int step) {
    m_progression.DefinitPlage(low, high, step);
    if (m_hWnd) {
        // The bar takes its range and step from the state after DefinitPlage has stored them, not
        // from the raw arguments.
        const CProgression::Etat& state = m_progression.Courant();
        HWND bar = GetDlgItem(m_hWnd, kBarre);
        SendMessageA(bar, PBM_SETRANGE32, static_cast<WPARAM>(state.bas), static_cast<LPARAM>(state.haut));
        SendMessageA(bar, PBM_SETSTEP, static_cast<WPARAM>(state.pas), 0);
    }
    Rafraichit();
}

int CFenetreProgression::Avance() {
    // The CProgression result is passed on as 1 or 0, after the window is refreshed.
    bool longue = m_progression.Avance();
    Rafraichit();
    return longue ? 1 : 0;
}

int CFenetreProgression::DefinitPosition(int position) {
    bool longue = m_progression.DefinitPosition(position);
    Rafraichit();
    return longue ? 1 : 0;
}

void CFenetreProgression::DefinitTitre(int textNumber, int step, int total) {
    m_progression.DefinitTitre(Texte(static_cast<unsigned>(textNumber)), step, total);
    Rafraichit();
}

void CFenetreProgression::DefinitTexte(int line, const char* text, const char* detail) {
    m_progression.DefinitLigne(line, text, detail);
    Rafraichit();
}

void CFenetreProgression::DefinitTexteNumero(int line, int textNumber) {
    m_progression.DefinitLigne(line, Texte(static_cast<unsigned>(textNumber)).c_str(), nullptr);
    Rafraichit();
}

void CFenetreProgression::Affiche() {
    m_progression.DemandeAffichage();
    Rafraichit();
}

void CFenetreProgression::MasqueBarre() {
    m_progression.MasqueBarre();
    Rafraichit();
}

void CFenetreProgression::FinNiveau() {
    m_progression.Depile();
    Rafraichit();
}

int CFenetreProgression::Annule() {
    // Messages are pumped first, so that a click on Cancel is handled before annule is read.
    TraiteMessages();
    return m_progression.Courant().annule ? 1 : 0;
}

void CFenetreProgression::DefinitSaut(int count) {
    // No refresh: only the state changes here.
    m_progression.DefinitSaut(count);
}

void CFenetreProgression::Rafraichit() {
    if (!m_hWnd)
        return;
    const CProgression::Etat& state = m_progression.Courant();
    // The text is set only when it differs from what is shown, which avoids needless repaints. A
    // text longer than 1023 characters never compares equal and is set again on each refresh.
    auto text = [this](int id, const std::string& value) {
        char shown[1024] = "";
        GetDlgItemTextA(m_hWnd, id, shown, sizeof shown);
        if (value != shown)
            SetDlgItemTextA(m_hWnd, id, value.c_str());
    };
    text(kTitre, state.titre);
    text(kLigne1, state.lignes[0]);
    text(kLigne2, state.lignes[1]);
    text(kRestant, state.restant);
    // Without a title of its own the window bears the product's.
    std::string title = state.titre.empty() ? Texte(IDS_APP_TITLE) : state.titre;
    char caption[512] = "";
    GetWindowTextA(m_hWnd, caption, sizeof caption);
    if (title != caption)
        SetWindowTextA(m_hWnd, title.c_str());
    HWND bar = GetDlgItem(m_hWnd, kBarre);
    if (state.barreVisible) {
        if (SendMessageA(bar, PBM_GETPOS, 0, 0) != state.position)
            SendMessageA(bar, PBM_SETPOS, static_cast<WPARAM>(state.position), 0);
        if (!IsWindowVisible(bar))
            ShowWindow(bar, SW_SHOWNA);
    } else if (IsWindowVisible(bar)) {
        ShowWindow(bar, SW_HIDE);
    }
    HWND button = GetDlgItem(m_hWnd, kAnnuler);
    // The cancel button's visibility follows the current level's annulable flag.
    if (state.annulable != (IsWindowVisible(button) != FALSE))
        ShowWindow(button, state.annulable ? SW_SHOWNA : SW_HIDE);
    MontreAnimation();
    // Shown at most once per window; only Ferme clears m_shown.
    if (!m_shown && m_progression.DoitEtreVisible()) {
        m_shown = true;
        // The owner takes no input from the moment the window can be seen.
        if (m_owner && IsWindowEnabled(m_owner)) {
            EnableWindow(m_owner, FALSE);
            m_ownerDisabled = true;
        }
        ShowWindow(m_hWnd, SW_SHOWNA);
        // The owner is repainted at once, so its disabled look shows while the work continues.
        if (m_ownerDisabled)
            RedrawWindow(m_owner, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    TraiteMessages();
}

void CFenetreProgression::TraiteMessages() {
    if (!m_hWnd)
        return;
    // Only the window's own messages (its button, its painting): the rest of the shell waits for the work's end.
    MSG message;
    // The filter takes messages for the dialog and its child controls only. IsDialogMessageA turns
    // Escape into IDCANCEL.
    while (m_hWnd && PeekMessageA(&message, m_hWnd, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessageA(m_hWnd, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    // What changed is painted now, children included: the work leaves no other moment for it.
    if (m_hWnd)
        RedrawWindow(m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}
