/*
 * A customisable toolbar built on a CBarreBouton. Its content is a list of (group, index)
 * references into a CGroupesBoutons. Reconstruit turns that list into bar buttons and fills
 * m_buttonToList, which maps each bar button back to its list position. The list, and the command
 * each remembering drop-down button shows, are read from and written to the profile section "Barre
 * <id>". In customisation mode, presses take buttons instead of running commands. Moves go either
 * through OLE drag and drop, where the thread-wide gGlisse record tells the receiving bar what is
 * being dragged, or through mouse capture.
 */
#include "FlatToolBar.h"

#include <stdio.h>

#include <commctrl.h>
#include <windowsx.h>

#include "App.h"
#include "CleRegistre.h"
#include "Frame.h"
#include "Gdi.h"
#include "resource.h"

namespace {

const char kClass[] = "QuarvelBarreOutils";
// Passed as the default to profile reads, so a missing value can be told from any stored one; a
// stored value equal to it also reads as missing.
const DWORD kMissing = 0x80000000u;

// The button bar style of each kind of group entry, and whether the entry's extra value goes with it.
struct GenreBouton {
    DWORD style;
    bool extra;
};
// Indexed by EntreeBouton::kind, so the order matters; AddEntry rejects kinds outside 0..9. Where
// extra is false, the entry's extra value is passed as 0.
const GenreBouton kKinds[] = {
    {256, false},  // 0 push button
    {288, true},   // 1 drop-down part sending a command
    {0, true},     // 2 combo
    {272, false},  // 3 push button of the second kind
    {0, true},     // 4 control
    {320, true},   // 5 floats a toolbar
    {304, true},   // 6 selector
    {336, true},   // 7 menu
    {8528, true},  // 8 menu from anywhere on the button
    {352, true},   // 9 menu remembering the last choice
};

// Formats one int into a 32-byte buffer; snprintf truncates anything longer.
std::string Name(const char* format, int value) {
    char name[32];
    snprintf(name, sizeof name, format, value);
    return name;
}

}  // namespace

CFlatToolBar::CFlatToolBar(const CGroupesBoutons& groups) : m_groups(groups), m_bar(new CBarreBouton) {
    // Supplies a command's image from its group entry; returns false when the groups do not know
    // the command or its entry has no bitmap.
    m_bar->m_imageDeCommande = [this](UINT command, UINT& bitmap, int& picture) {
        const EntreeBouton* entry = m_groups.Cherche(command);
        if (!entry || !entry->bitmap)
            return false;
        bitmap = static_cast<UINT>(entry->bitmap);
        picture = entry->picture;
        return true;
    };
    // Each of these callbacks captures this; the destructor clears the last two before releasing
    // the bar.
    m_bar->m_apresDisposition = [this] { PlaceTools(); };
    m_bar->m_choixListe = [this](UINT, UINT) { SaveDropDownChoices(); };
}

CFlatToolBar::~CFlatToolBar() {
    // IsWindow is checked because either window may already have been destroyed.
    if (m_tips && IsWindow(m_tips))
        ::DestroyWindow(m_tips);
    m_tips = nullptr;
    if (m_hWnd && IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    m_bar->m_apresDisposition = nullptr;
    m_bar->m_choixListe = nullptr;
    m_bar->Libere();
}

// Example: a bar with id 3 keeps its list under section "Barre 3".
std::string CFlatToolBar::Section() const {
    return Name("Barre %d", static_cast<int>(m_nID));
}

bool CFlatToolBar::CreateToolBar(CFrameWnd* frame, UINT id, int standard, bool docked) {
    (void)standard;
    // Called on every creation, and its result is not used; CreateEx below fails if the class is
    // missing.
    RegisterClassFor(kClass, CS_DBLCLKS, GetSysColorBrush(COLOR_BTNFACE), LoadCursorA(nullptr, IDC_ARROW));
    m_nID = id;
    RECT rect = {0, 0, 100, 26};
    // A bar created floating starts hidden; a docked bar is visible at once.
    if (!CreateEx(0, kClass, "", WS_CHILD | WS_CLIPCHILDREN | (docked ? WS_VISIBLE : 0), rect, frame->m_hWnd,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
        return false;
    InitCommonBars();
    // Created after the bar's window because it is owned by it.
    m_tips = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0,
                             0, m_hWnd, nullptr, GetModuleHandleA(nullptr), nullptr);
    m_bar->AttachWindows(m_hWnd, frame->m_hWnd);
    // Floats the toolbar whose id the button carries at the given screen point, then shows it; an
    // unknown id does nothing.
    m_bar->m_flotteBarre = [frame](UINT toolbar, POINT screen) {
        if (CControlBar* bar = frame->GetControlBar(toolbar)) {
            frame->FloatControlBar(bar, screen);
            frame->ShowControlBar(bar, true);
        }
    };
    frame->AddControlBar(this);
    SetBarArea();
    // s_oleTargets counts the bars registered as drop targets, and WM_DESTROY decrements it;
    // without registration, customisation moves fall back to mouse capture.
    m_oleTarget = InscritCibleBouton(m_hWnd, this);
    if (m_oleTarget) {
        ++s_oleTargets;
        m_bar->m_glisse = [this](UINT command, const RECT&) {
            // The pointer has left the button already.
            RECT none = {0, 0, 0, 0};
            GlisseCommande(m_hWnd, command, none);
        };
    }
    return true;
}

// pairs holds count pairs, that is 2*count ints. A first pair with group -1 is not a button: its
// index becomes the version that Charge compares with the saved one. Example: {-1,4, 1,0, 1,2}
// with count 3 sets version 4 and the list (1,0),(1,2).
void CFlatToolBar::DefinitListeDefaut(const int32_t* pairs, int count) {
    m_default.clear();
    m_version = 0;
    for (int i = 0; pairs && i < count; ++i) {
        Reference reference = {pairs[2 * i], pairs[2 * i + 1]};
        if (i == 0 && reference.group == -1) {
            m_version = reference.index;
            continue;
        }
        m_default.push_back(reference);
    }
    DefinitListe(m_default);
}

void CFlatToolBar::DefinitListe(const std::vector<Reference>& list) {
    m_list = list;
    Reconstruit();
}

// Bypasses the reference list: m_list is emptied and every button maps to -1. ReferenceA therefore
// finds nothing, and these buttons cannot be moved in customisation.
void CFlatToolBar::SetButtons(const EntreeBouton* entries, int count) {
    m_list.clear();
    bool visible = IsVisible();
    if (visible)
        Show(false);
    m_bar->Vide();
    m_buttonToList.clear();
    for (int i = 0; entries && i < count; ++i) {
        if (!CGroupesBoutons::Disponible(entries[i]))
            continue;
        AddEntry(entries[i]);
        m_buttonToList.push_back(-1);
    }
    if (visible)
        Show(true);
    if (m_pDockSite)
        m_pDockSite->RecalcLayout();
}

// Kind 2 becomes a combo whose width is extra, or 80 when extra is not positive. Kind 4 adds
// nothing, so callers compare the button count before and after.
void CFlatToolBar::AddEntry(const EntreeBouton& entry) {
    if (entry.kind < 0 || entry.kind > 9)
        return;
    const GenreBouton& kind = kKinds[entry.kind];
    UINT command = static_cast<UINT>(entry.command);
    if (entry.kind == 2) {
        m_bar->AddControl(command, "CToolCombo", SIZE{entry.extra > 0 ? entry.extra : 80, -1}, 0);
        return;
    }
    if (entry.kind == 4)
        return;  // A control of a class that a component names: no such class in this shell.
    m_bar->AddButtonEx(command, kind.extra ? entry.extra : 0, 0, static_cast<UINT>(entry.bitmap), entry.picture,
                       SIZE{20, 20}, kind.style);
}

void CFlatToolBar::Reconstruit() {
    bool visible = m_hWnd && IsVisible();
    if (visible)
        Show(false);
    m_bar->Vide();
    m_buttonToList.clear();
    // first stays true until a real button is added, so separators and line breaks before it are
    // dropped.
    bool first = true;
    for (size_t i = 0; i < m_list.size(); ++i) {
        const Reference& reference = m_list[i];
        if (reference.group == 0) {
            if (first)
                continue;  // A leading separator is dropped.
            // A line break adds no button and so no m_buttonToList entry; a separator adds one,
            // mapped to its list position.
            if (reference.index == kNouvelleLigne) {
                m_bar->NouvelleLigne();
                continue;
            }
            m_bar->AddButton(0, 0, 0, 0, SIZE{0, 0}, 0);
            m_buttonToList.push_back(static_cast<int>(i));
            continue;
        }
        // References the groups no longer have, or whose entry is unavailable, produce no button
        // but stay in m_list, so Sauve still writes them.
        const EntreeBouton* entry = m_groups.Entree(reference.group, reference.index);
        if (!entry || !CGroupesBoutons::Disponible(*entry))
            continue;
        size_t before = m_bar->Boutons().size();
        AddEntry(*entry);
        // Example: for the list (1,0),(9,9),(1,2) where (9,9) is unknown, two buttons are made and
        // m_buttonToList becomes {0,2}.
        if (m_bar->Boutons().size() > before) {
            m_buttonToList.push_back(static_cast<int>(i));
            first = false;
        }
    }
    if (visible)
        Show(true);
    SetBarArea();
    if (m_pDockSite)
        m_pDockSite->RecalcLayout();
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Reads nTab/nPos pairs from 0 up to kMaxBoutons. found turns true once any pair, even the end
// marker, is read, so an empty saved list still counts as found. Example: 0Tab=0, 0Pos=5, 1Tab=2,
// 1Pos=3, 2Tab=0, 2Pos=-1 gives the list (2,3).
std::vector<CFlatToolBar::Reference> CFlatToolBar::LitListe(const char* section, int& version, bool& found) {
    std::vector<Reference> list;
    found = false;
    version = static_cast<int>(LitEntierProfil(section, "Version", 0));
    for (int i = 0; i < kMaxBoutons; ++i) {
        DWORD group = LitEntierProfil(section, Name("%dTab", i).c_str(), kMissing);
        DWORD index = LitEntierProfil(section, Name("%dPos", i).c_str(), kMissing);
        // A list without its end stops at its first missing value.
        if (group == kMissing || index == kMissing)
            break;
        found = true;
        if (static_cast<int32_t>(index) == -1)
            break;
        Reference reference = {static_cast<int32_t>(group), static_cast<int32_t>(index)};
        if (reference.group == 0 && list.empty())
            continue;  // No separator before the first button.
        list.push_back(reference);
    }
    return list;
}

// Appends an end marker (0, -1) that LitListe stops at; pairs written earlier beyond it stay in
// the profile but are never read.
void CFlatToolBar::EcritListe(const char* section, const std::vector<Reference>& list, int version) {
    EcritEntierProfil(section, "Version", static_cast<DWORD>(version));
    size_t i = 0;
    for (; i < list.size(); ++i) {
        EcritEntierProfil(section, Name("%dTab", static_cast<int>(i)).c_str(), static_cast<DWORD>(list[i].group));
        EcritEntierProfil(section, Name("%dPos", static_cast<int>(i)).c_str(), static_cast<DWORD>(list[i].index));
    }
    EcritEntierProfil(section, Name("%dTab", static_cast<int>(i)).c_str(), 0);
    EcritEntierProfil(section, Name("%dPos", static_cast<int>(i)).c_str(), static_cast<DWORD>(-1));
}

void CFlatToolBar::Sauve() {
    EcritListe(Section().c_str(), m_list, m_version);
    SaveDropDownChoices();
}

// The saved list replaces the current one only if it was found and either no version was defined
// or the saved version equals m_version. So a default list with a new version ignores lists saved
// under another one.
void CFlatToolBar::Charge() {
    int version = 0;
    bool found = false;
    std::vector<Reference> list = LitListe(Section().c_str(), version, found);
    if (found && (m_version == 0 || version == m_version))
        DefinitListe(list);
    LoadDropDownChoice();
    // A bar that comes back floating and visible goes to the top.
    if (m_pDockSite && IsFloating() && FloatFrame() && FloatFrame()->IsVisible())
        m_pDockSite->DockControlBar(this, AFX_IDW_DOCKBAR_TOP);
}

void CFlatToolBar::Reinitialise() {
    DefinitListe(m_default);
}

// For each button whose kind bits equal 0x60, stores the command it currently shows under a value
// named after its command number; LoadDropDownChoice reads these back.
void CFlatToolBar::SaveDropDownChoices() {
    std::string section = Section();
    for (const CBarreBouton::Bouton& button : m_bar->Boutons())
        if ((button.style & CBarreBouton::STYLE_GENRE) == 0x60)
            EcritEntierProfil(section.c_str(), Name("%d", static_cast<int>(button.command)).c_str(), button.shown);
}

void CFlatToolBar::LoadDropDownChoice() {
    std::string section = Section();
    const std::vector<CBarreBouton::Bouton>& buttons = m_bar->Boutons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        if ((buttons[i].style & CBarreBouton::STYLE_GENRE) != 0x60)
            continue;
        // 0 means nothing is saved, and the button is skipped.
        UINT remembered = LitEntierProfil(section.c_str(), Name("%d", static_cast<int>(buttons[i].command)).c_str(), 0);
        const EntreeBouton* entry = remembered ? m_groups.Cherche(remembered) : nullptr;
        if (!entry || !entry->bitmap)
            continue;  // A command the groups no longer know keeps the button as it is.
        // The button takes the remembered command along with that command's image.
        m_bar->ModifyButton(static_cast<int>(i), remembered, 0, 0, static_cast<UINT>(entry->bitmap), entry->picture,
                            SIZE{20, 20}, 0);
    }
}

void CFlatToolBar::SetBarArea() {
    // Skipped while CalcFixedLayout measures, which would otherwise have its temporary rectangle
    // replaced mid-measure.
    if (!m_hWnd || m_measuring)
        return;
    RECT client = ClientRect();
    RECT area = {0, 0, client.right, client.bottom};
    m_bar->SetBarRect(&area);
}

// The result is cached by orientation and by the bar's change counter, so a repeat call with
// nothing changed returns the stored size. Measuring uses a 32000-square rectangle; SetBarArea
// then restores the client area. Example: a measure of 150 by 22 returns 151 by 22.
SIZE CFlatToolBar::CalcFixedLayout(bool horizontal) {
    m_bar->DefinitDisposition(horizontal ? CBarreBouton::HORIZONTALE : CBarreBouton::VERTICALE);
    if (m_measuredFor == (horizontal ? 1 : 0) && m_measuredAt == m_bar->Changements())
        return m_measured;
    m_measuring = true;
    RECT wide = {0, 0, 32000, 32000};
    m_bar->SetBarRect(&wide);
    SIZE size = {};
    m_bar->MeasureBar(&size);
    m_measuring = false;
    SetBarArea();
    // An empty bar keeps a small place of its own in its row.
    m_measured = size.cx == 0 || size.cy == 0 ? SIZE{24, 22} : SIZE{size.cx + 1, size.cy};
    m_measuredFor = horizontal ? 1 : 0;
    m_measuredAt = m_bar->Changements();
    return m_measured;
}

void CFlatToolBar::OnUpdateCmdUI(CFrameWnd* target) {
    m_bar->UpdateButtons(target, TRUE);
}

void CFlatToolBar::PlaceTools() {
    if (!m_tips)
        return;
    // One tool per shown button, its text asked when it shows.
    while (SendMessageA(m_tips, TTM_GETTOOLCOUNT, 0, 0) > 0) {
        TTTOOLINFOA tool = {};
        tool.cbSize = TTTOOLINFOA_V1_SIZE;
        if (!SendMessageA(m_tips, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&tool)))
            break;
        SendMessageA(m_tips, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    const std::vector<CBarreBouton::Bouton>& buttons = m_bar->Boutons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].command == 0 || (buttons[i].state & CBarreBouton::ETAT_CACHE))
            continue;
        TTTOOLINFOA tool = {};
        tool.cbSize = TTTOOLINFOA_V1_SIZE;
        tool.hwnd = m_hWnd;
        // uId is the button index plus one, so no tool has 0; WM_NOTIFY subtracts one to find the
        // button.
        tool.uId = i + 1;
        tool.rect = buttons[i].rect;
        tool.lpszText = LPSTR_TEXTCALLBACKA;
        SendMessageA(m_tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

// Drops any move in progress and cancels the bar's mouse state; the repaint shows or removes the
// dotted frame.
void CFlatToolBar::ModePersonnalisation(bool on) {
    m_customising = on;
    m_dragging = -1;
    m_bar->CancelMode();
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Returns -1 for an index out of range and for buttons added by SetButtons.
int CFlatToolBar::IndexInList(int buttonIndex) const {
    if (buttonIndex < 0 || static_cast<size_t>(buttonIndex) >= m_buttonToList.size())
        return -1;
    return m_buttonToList[static_cast<size_t>(buttonIndex)];
}

// The list position of the visible button under a client point, or -1.
int CFlatToolBar::ReferenceA(POINT client) const {
    const std::vector<CBarreBouton::Bouton>& buttons = m_bar->Boutons();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (!(buttons[i].state & CBarreBouton::ETAT_CACHE) && PtInRect(&buttons[i].rect, client))
            return IndexInList(static_cast<int>(i));
    return -1;
}

size_t CFlatToolBar::PlaceA(POINT client) const {
    // Before the button under the point, after it when the point is in its right half; at the end elsewhere.
    const std::vector<CBarreBouton::Bouton>& buttons = m_bar->Boutons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        const RECT& rect = buttons[i].rect;
        if ((buttons[i].state & CBarreBouton::ETAT_CACHE) || !PtInRect(&rect, client))
            continue;
        int position = IndexInList(static_cast<int>(i));
        if (position < 0)
            break;
        // Example: with m_buttonToList {0,2}, a point in the right half of button 1 gives 3. A
        // button mapped to -1 stops the search, and the result is the end of the list.
        return static_cast<size_t>(position) + (client.x >= (rect.left + rect.right) / 2 ? 1 : 0);
    }
    return m_list.size();
}

int CFlatToolBar::InsereA(const Reference& reference, POINT client) {
    return InsereEn(reference, PlaceA(client));
}

int CFlatToolBar::InsereEn(const Reference& reference, size_t at) {
    // A position past the end appends.
    at = std::min(at, m_list.size());
    m_list.insert(m_list.begin() + static_cast<long>(at), reference);
    Reconstruit();
    // The rebuild recreated the buttons, so the choices they show are written again.
    SaveDropDownChoices();
    return static_cast<int>(at);
}

CFlatToolBar* CFlatToolBar::BarreEn(POINT screen) {
    // Walks from the window under the point up through its parents, so a point over one of a bar's
    // child controls still finds the bar.
    for (HWND window = WindowFromPoint(screen); window; window = GetParent(window))
        if (CFlatToolBar* bar = dynamic_cast<CFlatToolBar*>(CWnd::FromHandle(window)))
            return bar;
    return nullptr;
}

void CFlatToolBar::DeposeEn(int position, POINT screen) {
    DeplaceVers(BarreEn(screen), position, screen);
}

void CFlatToolBar::DeplaceVers(CFlatToolBar* target, int position, POINT screen) {
    if (position < 0 || static_cast<size_t>(position) >= m_list.size())
        return;
    Reference moved = m_list[static_cast<size_t>(position)];
    // position indexes this bar's list. With no bar under the point, the reference is removed and
    // not inserted anywhere.
    if (target == this) {
        // Within the bar: before or after the button under the point as the bar stood when it was dropped.
        POINT client = screen;
        ScreenToClient(m_hWnd, &client);
        // Dropped on its own button: nothing changes.
        if (ReferenceA(client) == position)
            return;
        size_t at = PlaceA(client);
        // The place was computed before the removal. Example: moving position 1 to a computed
        // place of 4 removes it and inserts it at 3, which is where the point was.
        if (at > static_cast<size_t>(position))
            --at;
        RetireReference(position);
        InsereEn(moved, at);
        return;
    }
    RetireReference(position);
    if (target) {
        POINT client = screen;
        ScreenToClient(target->m_hWnd, &client);
        target->InsereA(moved, client);
    }
}

int CFlatToolBar::s_oleTargets = 0;

namespace {

// The drag under way in this thread: from a bar (the reference at a position of its list) or from the list of
// the customisation (a reference). A drag from elsewhere carries only its command.
struct GlisseEnCours {
    CFlatToolBar* bar = nullptr;
    int position = -1;
    bool fromList = false;
    CFlatToolBar::Reference reference = {0, 0};
};
// Set only for the length of a GlisseCommande call and reset afterwards, so only DeposeBouton
// calls made during that drag see it.
GlisseEnCours gGlisse;

}  // namespace

// A drag from the customisation list: fromList tells the receiving bar to insert the reference
// itself rather than look up the command.
FinGlisse CFlatToolBar::GlisseReference(HWND window, const Reference& reference, UINT command, const RECT& from) {
    gGlisse = GlisseEnCours();
    gGlisse.fromList = true;
    gGlisse.reference = reference;
    FinGlisse end = GlisseCommande(window, command, from);
    gGlisse = GlisseEnCours();
    return end;
}

void CFlatToolBar::GlisseBoutonA(POINT client) {
    int position = ReferenceA(client);
    if (position < 0)
        return;
    RECT from = {0, 0, 0, 0};
    for (const CBarreBouton::Bouton& button : m_bar->Boutons())
        if (!(button.state & CBarreBouton::ETAT_CACHE) && PtInRect(&button.rect, client))
            from = button.rect;
    // The button's rectangle is mapped as its two corner points into screen coordinates.
    MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&from), 2);
    const Reference& reference = m_list[static_cast<size_t>(position)];
    const EntreeBouton* entry = m_groups.Entree(reference.group, reference.index);
    gGlisse = GlisseEnCours();
    gGlisse.bar = this;
    gGlisse.position = position;
    gGlisse.reference = reference;
    FinGlisse end = GlisseCommande(m_hWnd, entry ? static_cast<UINT>(entry->command) : 0, from);
    gGlisse = GlisseEnCours();
    // Dropped where no bar takes it: it leaves the bar.
    if (end == FinGlisse::kRefusee && position < static_cast<int>(m_list.size()) &&
        m_list[static_cast<size_t>(position)] == reference)
        RetireReference(position);
}

// Drags are accepted only while in customisation mode.
bool CFlatToolBar::PrendBouton(POINT screen) {
    (void)screen;
    return m_customising;
}

// Checks three sources in order: a button from a bar, an entry of the customisation list, then
// another window's command looked up in the groups. Returns false when it takes nothing.
bool CFlatToolBar::DeposeBouton(UINT command, POINT screen) {
    if (!m_customising || !m_hWnd)
        return false;
    if (gGlisse.bar) {
        CFlatToolBar* source = gGlisse.bar;
        // Cleared before the move so that the same drag is moved only once.
        gGlisse.bar = nullptr;
        source->DeplaceVers(this, gGlisse.position, screen);
        return true;
    }
    POINT client = screen;
    ScreenToClient(m_hWnd, &client);
    if (gGlisse.fromList) {
        InsereA(gGlisse.reference, client);
        return true;
    }
    // From another window: the button of that command in the groups.
    int group = 0, index = 0;
    if (command == 0 || !m_groups.Position(command, group, index))
        return false;
    InsereA(Reference{group, index}, client);
    return true;
}

void CFlatToolBar::RetireReference(int position) {
    if (position < 0 || static_cast<size_t>(position) >= m_list.size())
        return;
    m_list.erase(m_list.begin() + position);
    Reconstruit();
}

LRESULT CFlatToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Every mouse message is first relayed to the tooltip control, which uses it to show and hide
    // tips.
    if (m_tips && message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
        MSG relayed = {m_hWnd, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {0, 0}};
        SendMessageA(m_tips, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
    POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_PAINT: {
            CPaintingDC dc(m_hWnd);
            m_bar->Paint(dc, &dc.Area());
            if (m_customising) {
                // The bars that take buttons show it by a dotted frame.
                RECT client = ClientRect();
                DrawFocusRect(dc, &client);
            }
            return 0;
        }
        case WM_ERASEBKGND: {
            RECT client = ClientRect();
            FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
            // Returning 1 reports the background as erased.
            return 1;
        }
        case WM_SIZE:
            SetBarArea();
            InvalidateRect(m_hWnd, nullptr, TRUE);
            return 0;
        case WM_MOUSEMOVE:
            // In customisation mode the bar gets no mouse moves, so buttons neither highlight nor
            // run commands.
            if (m_customising) {
                if (m_dragging >= 0)
                    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32646)));  // The move cursor.
                return 0;
            }
            m_bar->OnMouseMove(static_cast<UINT>(wParam), at);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (m_customising) {
                // A button taken to be moved: dragged through OLE, or else the bar follows the mouse until it is
                // released.
                if (m_oleTarget) {
                    GlisseBoutonA(at);
                    return 0;
                }
                // Without OLE, the press takes the list position under the point, and capture
                // holds the mouse until the release.
                m_dragging = ReferenceA(at);
                if (m_dragging >= 0)
                    SetCapture(m_hWnd);
                return 0;
            }
            m_bar->OnLButtonDown(static_cast<UINT>(wParam), at);
            return 0;
        case WM_LBUTTONUP:
            if (m_customising) {
                int taken = m_dragging;
                m_dragging = -1;
                if (GetCapture() == m_hWnd)
                    ReleaseCapture();
                POINT screen = at;
                ClientToScreen(m_hWnd, &screen);
                // On release, the taken button goes to whatever bar lies under the screen point,
                // or leaves the bar if there is none.
                if (taken >= 0)
                    DeposeEn(taken, screen);
                return 0;
            }
            m_bar->OnLButtonUp(static_cast<UINT>(wParam), at);
            return 0;
        case WM_CANCELMODE:
            m_bar->CancelMode();
            // break also lets the default handling see the message.
            break;
        case WM_DESTROY:
            // The counter is decremented only for a bar that was registered.
            if (m_oleTarget) {
                RetireCibleBouton(m_hWnd);
                --s_oleTargets;
            }
            m_oleTarget = false;
            break;
        case WM_CAPTURECHANGED:
            // Losing capture to another window ends a manual move and cancels the bar's hover
            // state.
            if (reinterpret_cast<HWND>(lParam) != m_hWnd && m_customising)
                m_dragging = -1;
            if (reinterpret_cast<HWND>(lParam) != m_hWnd && m_bar->BoutonSurvole() >= 0)
                m_bar->CancelMode();
            return 0;
        case WM_COMMAND:
            // The bar's controls command the frame.
            if (lParam && m_bar->Notifie())
                return SendMessageA(m_bar->Notifie(), message, wParam, lParam);
            break;
        case WM_NOTIFY: {
            NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
            if (header && header->hwndFrom == m_tips && header->code == TTN_GETDISPINFOA) {
                NMTTDISPINFOA* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
                // The text is kept in m_tipText so the pointer handed back stays valid after
                // returning; idFrom minus one is the button index set in PlaceTools.
                m_tipText = m_bar->TexteBulle(static_cast<int>(header->idFrom) - 1);
                info->lpszText = const_cast<char*>(m_tipText.c_str());
                return 0;
            }
            break;
        }
        default:
            // Bar queries by message: the index of a command, a button's rectangle (lParam points
            // to it), or a new image whose two values are packed into lParam.
            if (message == WM_INDEX_BOUTON)
                return m_bar->IndexOfCommand(static_cast<UINT>(wParam));
            if (message == WM_RECT_BOUTON) {
                RECT* rect = reinterpret_cast<RECT*>(lParam);
                return rect ? m_bar->GetButtonRect(static_cast<int>(wParam), rect) : 0;
            }
            if (message == WM_IMAGE_BOUTON) {
                int index = m_bar->IndexOfCommand(static_cast<UINT>(wParam));
                return m_bar->DefinitImage(index, LOWORD(lParam), HIWORD(lParam)) ? 1 : 0;
            }
            break;
    }
    return CToolBar::WindowProc(message, wParam, lParam);
}
