/*
 * Implements the vertical category strip: a child window of the frame that keeps a list of
 * categories, gives each a tab, and shows only the MDI document windows whose membership bits
 * include the selected tab. Categories are declared at fixed positions and may leave empty slots;
 * TermineCategories compacts them, rebuilds the tabs and files every open document again. Bascule
 * applies a selection by hiding non-members, showing members, activating the first one and
 * recording the tab among the recent ones. SuitActivation and the previous, next and scroll
 * buttons call back into Bascule or MetAJourBoutons. While Bascule runs, m_occupe makes
 * SuitActivation and EnfantDimensionne ignore the changes it causes.
 */
#include "BarreCategories.h"

#include <commctrl.h>

#include <algorithm>

#include "ResourceTexts.h"
#include "RessourcesVolets.h"
#include "XString.h"
#include "resource.h"

namespace {

const char kClass[] = "QuarvelBarreCategories";
const char kPropriete[] = "MDI2ONGLET";
const int kBouton = 16;
const int kDefile = 10;
// Cree declares the "Tout" category here, and NouvelEnfant adds every category carrying its text
// to a document's set.
const int kPositionTout = 10;

std::string Text(unsigned number) {
    CXString text;
    TexteRessource(number, text);
    return text.Text();
}

// The 16 by 16 middle of a picture of the pane button strip (pictures of 20 by 20).
RECT Image16(int picture) {
    // Example: picture 5 gives {102, 2, 118, 18}, which is the 20-pixel cell starting at x = 100
    // less a 2-pixel border.
    return RECT{picture * 20 + 2, 2, picture * 20 + 18, 18};
}

// The 10 by 10 middle of a picture, for the scroll buttons.
RECT Image10(int picture) {
    // Example: picture 6 gives {125, 5, 135, 15}, which is a 5-pixel border inside the cell at x =
    // 120.
    return RECT{picture * 20 + 5, 5, picture * 20 + 15, 15};
}

// The system's minimize and maximize animation, switched off for as long as the object lives.
class SansAnimation {
  public:
    // The current setting is read first so that the destructor can put exactly it back; nothing is
    // changed when the read fails or the animation is already off.
    SansAnimation() {
        m_info.cbSize = sizeof m_info;
        m_lu = SystemParametersInfoA(SPI_GETANIMATION, sizeof m_info, &m_info, 0) != FALSE;
        if (m_lu && m_info.iMinAnimate) {
            ANIMATIONINFO off = m_info;
            off.iMinAnimate = 0;
            SystemParametersInfoA(SPI_SETANIMATION, sizeof off, &off, 0);
        }
    }
    ~SansAnimation() {
        if (m_lu && m_info.iMinAnimate)
            SystemParametersInfoA(SPI_SETANIMATION, sizeof m_info, &m_info, 0);
    }

  private:
    ANIMATIONINFO m_info = {};
    bool m_lu = false;
};

// Shown itself, whether or not the frame is shown yet.
bool Visible(HWND window) {
    // Tests WS_VISIBLE in the window's own style, so a null window counts as hidden.
    return window && (GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

}  // namespace

CBarreCategories::CBarreCategories() = default;

bool CBarreCategories::Montree() const {
    return Visible(m_hWnd);
}

bool CBarreCategories::Cree(HWND frame, HWND mdiClient, bool visible) {
    m_frame = frame;
    m_client = mdiClient;
    RegisterClassFor(kClass, CS_DBLCLKS, GetSysColorBrush(COLOR_BTNFACE), LoadCursorA(nullptr, IDC_ARROW));
    // The sizes given here only serve at creation; Place and the WM_SIZE handler set the real
    // ones.
    RECT rect = {0, 0, kLargeur, 200};
    if (!CreateEx(0, kClass, "MDI Tab", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (visible ? WS_VISIBLE : 0),
                  rect, frame, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kId))))
        return false;
    RECT tabs = {0, 0, kLargeur, 150};
    m_onglets.Cree(m_hWnd, kOnglets, tabs);
    RECT none = {0, 0, kBouton, kBouton};
    HBITMAP pictures = ImageVolets(IDB_PANE_BUTTONS);
    m_precedent.Create(m_hWnd, kPrecedent, none, pictures, Image16(5), Text(2767).c_str());
    m_suivant.Create(m_hWnd, kSuivant, none, pictures, Image16(6), Text(2768).c_str());
    // The scroll buttons, shown when not every tab fits.
    RECT small = {0, 0, kDefile, kDefile};
    std::string scroll = Text(4820);
    m_haut.Create(m_hWnd, kDefileHaut, small, pictures, Image10(5), scroll.c_str());
    m_bas.Create(m_hWnd, kDefileBas, small, pictures, Image10(6), scroll.c_str());
    // They stay hidden until DisposeInterieur finds that the tabs do not all fit.
    ShowWindow(m_haut.m_hWnd, SW_HIDE);
    ShowWindow(m_bas.m_hWnd, SW_HIDE);
    // Because m_terminees is still false, this only records "Tout"; its tab appears when
    // TermineCategories runs.
    AjouteCategorie(nullptr, kTexteTout, kPositionTout, nullptr, 0);
    DisposeInterieur();
    MetAJourBoutons();
    return true;
}

bool CBarreCategories::AjouteCategorie(const void* key, int textNumber, int position, void* extra, INT_PTR value) {
    // A document's categories are the 32 bits of its set: a position past them could never be a membership.
    if (position < 0 || position > kPositionMax || textNumber <= 0)
        return false;
    Categorie category;
    category.cle = static_cast<const CClasseVue*>(key);
    category.texte = textNumber;
    category.extra = extra;
    category.valeur = value;
    size_t at = static_cast<size_t>(position);
    // Example: with 3 categories, position 10 first grows the vector to 10 with empty slots at 3
    // to 9, then inserts, giving 11 entries. At position 1, when slot 1 is an empty slot it is
    // replaced; when it holds a category, that category and the ones after it move up by one.
    if (at < m_categories.size() && m_categories[at].texte == 0)
        m_categories[at] = category;  // An empty slot is filled.
    else {
        if (at > m_categories.size())
            m_categories.resize(at);  // Empty slots up to the position.
        m_categories.insert(m_categories.begin() + static_cast<std::ptrdiff_t>(at), category);
    }
    // Declared once the tabs exist: they follow.
    if (m_terminees)
        TermineCategories();
    return true;
}

void CBarreCategories::TermineCategories() {
    // Dropping the empty slots shifts later categories down, so positions become plain indices
    // only from here on.
    m_categories.erase(std::remove_if(m_categories.begin(), m_categories.end(),
                                      [](const Categorie& category) { return category.texte == 0; }),
                       m_categories.end());
    // Insertions may have pushed categories past the bits of a set.
    if (m_categories.size() > static_cast<size_t>(kPositionMax) + 1)
        m_categories.resize(static_cast<size_t>(kPositionMax) + 1);
    // The old selection is put back after the tabs are rebuilt, but only when it is above 0 and
    // still within the new count.
    int before = m_onglets.Selection();
    m_onglets.Vide();
    for (const Categorie& category : m_categories) {
        std::string text = Text(static_cast<unsigned>(category.texte));
        // A category whose text reads empty gets the "Tout" text on its tab.
        m_onglets.Ajoute(text.empty() ? Text(kTexteTout) : text);
    }
    // Recent entries that are no longer valid indices are dropped.
    m_recentes.erase(std::remove_if(m_recentes.begin(), m_recentes.end(), [this](int index) { return index >= Nombre(); }),
                     m_recentes.end());
    m_terminees = true;
    DisposeInterieur();
    // Documents opened before the tabs were made joined categories whose places have moved since.
    for (HWND child : Enfants()) {
        // The old set is removed first so that NouvelEnfant builds the set from nothing, instead
        // of adding to bits that now stand for other categories.
        RemovePropA(child, kPropriete);
        NouvelEnfant(child);
    }
    if (before > 0 && before < Nombre())
        m_onglets.Selectionne(before, false);
    // Applies the selected tab's category to the documents that were just filed.
    Bascule(false);
}

int CBarreCategories::Courante() const {
    return m_onglets.Selection();
}

int CBarreCategories::CategorieDe(HWND child) const {
    int lastKeyed = -1;
    for (size_t i = 0; i < m_categories.size(); ++i) {
        if (!m_categories[i].cle)
            continue;
        if (EnfantEstVueDe(child, m_categories[i].cle))
            return static_cast<int>(i);
        lastKeyed = static_cast<int>(i);
    }
    // Example: when keyed categories sit at 2 and 7 and the child is a view of neither, the result
    // is 7; when no category has a key, the result is 0.
    return lastKeyed >= 0 ? lastKeyed : 0;
}

DWORD CBarreCategories::Appartenance(HWND child) {
    // The set is stored as the property's handle value; a null child or a missing property gives
    // 0, which means no membership.
    return child ? static_cast<DWORD>(reinterpret_cast<UINT_PTR>(GetPropA(child, kPropriete))) : 0;
}

bool CBarreCategories::Appartient(HWND child, int category) {
    // The range check keeps the shift below 32. Example: for a set 0x401, categories 0 and 10 are
    // members and category 3 is not.
    return category >= 0 && category <= kPositionMax && (Appartenance(child) >> category & 1) != 0;
}

void CBarreCategories::NouvelEnfant(HWND child) {
    int category = CategorieDe(child);
    if (category == 5)
        return;  // Category 5 takes no document.
    // Bits the window already carries are kept.
    DWORD set = Appartenance(child) | (1u << category);
    // Example: a document filed under category 2, with "Tout" at index 10, gets the set 0x404. A
    // document filed under category 0 gets only bit 0 from this step.
    if (category != 0)
        for (size_t i = 0; i < m_categories.size(); ++i)
            if (m_categories[i].texte == kTexteTout)
                set |= 1u << i;
    SetPropA(child, kPropriete, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(set)));
    MetAJourBoutons();
}

std::vector<HWND> CBarreCategories::Enfants() const {
    std::vector<HWND> children;
    for (HWND child = m_client ? GetWindow(m_client, GW_CHILD) : nullptr; child; child = GetWindow(child, GW_HWNDNEXT))
        if (!GetWindow(child, GW_OWNER))  // Not the title of an iconic window.
            children.push_back(child);
    return children;
}

HWND CBarreCategories::Actif() const {
    // When there is no client, the result is null.
    return m_client ? reinterpret_cast<HWND>(SendMessageA(m_client, WM_MDIGETACTIVE, 0, 0)) : nullptr;
}

void CBarreCategories::DonneValeur(INT_PTR value) {
    // A zero value, or having no receiver, does nothing.
    if (value && m_receveur)
        m_receveur(value);
}

void CBarreCategories::Bascule(bool click) {
    (void)click;
    // Calls made while a switch is already running are dropped.
    if (m_occupe)
        return;
    int current = Courante();
    // Nothing happens before any tab is selected (-1), or when the selection lies outside the
    // list.
    if (current < 0 || current >= Nombre())
        return;
    m_occupe = true;
    // The category is copied rather than referenced, so it stays usable even if the vector changes
    // during the calls below.
    const Categorie category = m_categories[static_cast<size_t>(current)];
    // While the strip is hidden, only the category's value is handed over, and no document is
    // shown or hidden.
    if (!Montree()) {
        DonneValeur(category.valeur);
        m_occupe = false;
        return;
    }
    // The client lays its windows out again.
    RECT client = {};
    if (m_client && GetWindowRect(m_client, &client)) {
        MapWindowPoints(nullptr, GetParent(m_client), reinterpret_cast<POINT*>(&client), 2);
        int width = client.right - client.left, height = client.bottom - client.top;
        // Growing the client by one pixel and then restoring its size makes two real size changes,
        // so it lays out again even though its final size is the same.
        SetWindowPos(m_client, nullptr, 0, 0, width + 1, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(m_client, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The tab goes to the front of the recent list unless it is already there. The list is capped
    // at twice the number of categories, for example 6 entries with 3 categories.
    if (m_recentes.empty() || m_recentes.front() != current) {
        m_recentes.insert(m_recentes.begin(), current);
        if (m_recentes.size() > 2 * m_categories.size())
            m_recentes.resize(2 * m_categories.size());
    }
    std::vector<HWND> children = Enfants();
    HWND first = nullptr;
    // Since the children come top first in z-order, the topmost member becomes the one shown in
    // the remembered state and activated.
    for (HWND child : children)
        if (Appartient(child, current)) {
            first = child;
            break;
        }
    HWND active = Actif();
    // With nothing to show, a maximized active document is restored before it goes out of sight.
    if (!first && active && Visible(active) && IsZoomed(active))
        SendMessageA(m_client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(active), 0);
    // Non-members are hidden before any member is shown.
    for (HWND child : children)
        if (Visible(child) && !Appartient(child, current))
            ShowWindow(child, SW_HIDE);
    if (first) {
        for (HWND child : children)
            if (child != first && Appartient(child, current) && !Visible(child))
                ShowWindow(child, SW_SHOWNA);
        // This is noted before showing: an active document that was hidden still needs
        // WM_MDIACTIVATE, even though the activation would not change.
        bool wasHidden = !Visible(first);
        {
            // The animation is off only for this one ShowWindow. The maximize flag comes from
            // EnfantDimensionne.
            SansAnimation still;
            ShowWindow(first, category.maximise ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
        }
        if (first != Actif() || (first == active && wasHidden))
            SendMessageA(m_client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(first), 0);
    } else {
        // With no member to show, the category's value goes to the receiver instead.
        DonneValeur(category.valeur);
        if (active && Visible(active) && IsZoomed(active)) {
            SendMessageA(m_client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(active), 0);
            ShowWindow(active, SW_HIDE);
        }
    }
    // The set of shown documents changed, so the MDI window menu is refreshed and the frame's menu
    // bar is redrawn.
    if (m_client)
        SendMessageA(m_client, WM_MDIREFRESHMENU, 0, 0);
    if (m_frame)
        DrawMenuBar(m_frame);
    MetAJourBoutons();
    m_occupe = false;
}

void CBarreCategories::SuitActivation(HWND child) {
    // Ignored while Bascule runs or while the strip is hidden.
    if (m_occupe || !Montree())
        return;
    int current = Courante();
    if (child) {
        // A document activated outside the current tab switches to the first category that
        // contains it; a document with no bits switches nothing.
        if (!Appartient(child, current))
            for (int i = 0; i < Nombre(); ++i)
                if (Appartient(child, i)) {
                    // Its documents are shown with it, as after a choice of the tab.
                    m_onglets.Selectionne(i, false);
                    Bascule(false);
                    break;
                }
        MetAJourBoutons();
        return;
    }
    // The last document of the category went: back to a document of a category shown before.
    for (int recent : m_recentes) {
        if (recent == current)
            continue;
        for (HWND candidate : Enfants())
            if (Appartient(candidate, recent)) {
                SendMessageA(m_client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(candidate), 0);
                return;
            }
    }
    MetAJourBoutons();
}

void CBarreCategories::EnfantDimensionne(HWND child) {
    (void)child;
    int current = Courante();
    HWND active = Actif();
    // Ignored while Bascule runs, so that its own maximize and restore calls do not overwrite the
    // flag.
    if (m_occupe || current < 0 || current >= Nombre() || !active || !Visible(active))
        return;
    // The next time Bascule shows this category, it reads the flag.
    m_categories[static_cast<size_t>(current)].maximise = IsZoomed(active) != FALSE;
}

int CBarreCategories::SelectionneParTexte(int textNumber) {
    for (int i = 0; i < Nombre(); ++i) {
        if (m_categories[static_cast<size_t>(i)].texte != textNumber)
            continue;
        if (i == Courante())
            return i;
        m_onglets.Selectionne(i, false);
        // Sent with code 0, so Bascule gets click as false; a tab change made by the user arrives
        // with code 1.
        SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(kOnglets, 0), reinterpret_cast<LPARAM>(m_onglets.m_hWnd));
        return i;
    }
    return Nombre();
}

int CBarreCategories::TexteCourant() const {
    int current = Courante();
    return current >= 0 && current < Nombre() ? m_categories[static_cast<size_t>(current)].texte : 0;
}

HWND CBarreCategories::CiblePrecedent() const {
    std::vector<HWND> children = Enfants();
    HWND active = Actif();
    int current = Courante();
    auto at = std::find(children.begin(), children.end(), active);
    // When the active window is not among the client's children, there is no target.
    if (at == children.end())
        return nullptr;
    size_t index = static_cast<size_t>(at - children.begin());
    // Before the active one, wrapping round from the first to the last.
    for (size_t step = 1; step < children.size(); ++step) {
        // Example: with 4 children and the active one at index 1, steps 1 to 3 visit indices 0, 3
        // and 2; the active window itself is never a candidate.
        HWND candidate = children[(index + children.size() - step) % children.size()];
        if (Appartient(candidate, current))
            return candidate;
    }
    return nullptr;
}

HWND CBarreCategories::CibleSuivant() const {
    std::vector<HWND> children = Enfants();
    HWND active = Actif();
    int current = Courante();
    auto at = std::find(children.begin(), children.end(), active);
    if (at == children.end())
        return nullptr;
    // Unlike CiblePrecedent, this does not wrap: it only looks below the active window in z-order.
    for (++at; at != children.end(); ++at)
        if (Appartient(*at, current))
            return *at;
    return nullptr;
}

void CBarreCategories::VaPrecedent() {
    if (HWND target = CiblePrecedent())
        SendMessageA(m_client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(target), 0);
    MetAJourBoutons();
}

void CBarreCategories::VaSuivant() {
    // The found target only decides whether to send; WM_MDINEXT lets the client choose the window
    // itself.
    if (CibleSuivant())
        SendMessageA(m_client, WM_MDINEXT, 0, 0);
    MetAJourBoutons();
}

void CBarreCategories::MetAJourBoutons() {
    // Does nothing before the window exists.
    if (!m_hWnd)
        return;
    struct {
        CBoutonImage& button;
        HWND target;
        unsigned text;
    } buttons[] = {{m_precedent, CiblePrecedent(), 2767}, {m_suivant, CibleSuivant(), 2768}};
    for (auto& entry : buttons) {
        std::string tip = Text(entry.text);
        char title[256] = "";
        if (entry.target && GetWindowTextA(entry.target, title, sizeof title) > 0)
            tip += std::string(" : ") + title;
        if (entry.button.m_hWnd) {
            entry.button.DefinitBulle(tip.c_str());
            EnableWindow(entry.button.m_hWnd, entry.target != nullptr);
        }
    }
}

void CBarreCategories::Affiche(bool visible) {
    // Does nothing when the strip already has the requested state.
    if (!m_hWnd || Montree() == visible)
        return;
    if (!visible) {
        // Without the strip no document may stay out of sight.
        for (HWND child : Enfants())
            if (!Visible(child))
                ShowWindow(child, SW_SHOWNA);
    }
    Show(visible);
    // On showing the strip after the tabs are finished, the selected category is applied again,
    // since every document was left shown while the strip was hidden.
    if (visible && m_terminees)
        Bascule(false);
}

void CBarreCategories::Place(RECT& area) {
    if (!m_hWnd || !Montree())
        return;
    // The strip takes the area's full height, or 0 when that height is negative.
    int height = area.bottom - area.top;
    SetWindowPos(m_hWnd, nullptr, area.left, area.top, kLargeur, height > 0 ? height : 0,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Example: in an area 10 pixels wide starting at 0, left would become 24, so it is clamped to
    // 10 and never passes right.
    area.left += kLargeur;
    if (area.left > area.right)
        area.left = area.right;
}

void CBarreCategories::DisposeInterieur() {
    RECT client = ClientRect();
    // Example: in a client 24 by 200, the buttons sit at x = 4, next at y = 174 and previous at y
    // = 158, and the tabs get 156 pixels. When they do not fit, top = 145, the tabs shrink to 144,
    // and the scroll buttons sit at x = 2 and x = 12.
    int left = (client.right - kBouton) / 2;
    int next = client.bottom - 10 - kBouton;
    int previous = next - kBouton;
    if (m_suivant.m_hWnd)
        SetWindowPos(m_suivant.m_hWnd, nullptr, left, next, kBouton, kBouton, SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_precedent.m_hWnd)
        SetWindowPos(m_precedent.m_hWnd, nullptr, left, previous, kBouton, kBouton, SWP_NOZORDER | SWP_NOACTIVATE);
    if (!m_onglets.m_hWnd)
        return;
    int height = previous > 2 ? previous - 2 : 0;
    SetWindowPos(m_onglets.m_hWnd, nullptr, 0, 0, client.right, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // When TiennentDepuis(0) holds, the tabs start again from the first and the scroll buttons are
    // hidden.
    bool all = m_onglets.TiennentDepuis(0);
    if (all) {
        m_onglets.DefinitPremier(0);
    } else {
        // The scroll buttons side by side, centred at the bottom of the tabs' area.
        int top = height - kDefile - 1;
        SetWindowPos(m_onglets.m_hWnd, nullptr, 0, 0, client.right, top > 1 ? top - 1 : 0,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        int x = (client.right - 2 * kDefile) / 2;
        if (m_haut.m_hWnd)
            SetWindowPos(m_haut.m_hWnd, nullptr, x, top, kDefile, kDefile, SWP_NOZORDER | SWP_NOACTIVATE);
        if (m_bas.m_hWnd)
            SetWindowPos(m_bas.m_hWnd, nullptr, x + kDefile, top, kDefile, kDefile, SWP_NOZORDER | SWP_NOACTIVATE);
        // Grown: back up as far as the tabs still fit.
        while (m_onglets.Premier() > 0 && m_onglets.TiennentDepuis(m_onglets.Premier() - 1))
            m_onglets.DefinitPremier(m_onglets.Premier() - 1);
    }
    for (CBoutonImage* button : {&m_haut, &m_bas})
        if (button->m_hWnd)
            ShowWindow(button->m_hWnd, all ? SW_HIDE : SW_SHOWNA);
    MetAJourDefilement();
}

void CBarreCategories::MetAJourDefilement() {
    // Scrolling up is allowed only past the first tab; scrolling down only while TiennentDepuis
    // fails from the current first tab.
    if (m_haut.m_hWnd)
        EnableWindow(m_haut.m_hWnd, m_onglets.Premier() > 0);
    if (m_bas.m_hWnd)
        EnableWindow(m_bas.m_hWnd, !m_onglets.TiennentDepuis(m_onglets.Premier()));
}

void CBarreCategories::DefileHaut() {
    if (m_onglets.Premier() > 0)
        m_onglets.DefinitPremier(m_onglets.Premier() - 1);
    MetAJourDefilement();
}

void CBarreCategories::DefileBas() {
    if (!m_onglets.TiennentDepuis(m_onglets.Premier()))
        m_onglets.DefinitPremier(m_onglets.Premier() + 1);
    MetAJourDefilement();
}

LRESULT CBarreCategories::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            DisposeInterieur();
            break;
        case WM_NOTIFY: {
            const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
            // A tab change is turned into the strip's own command with code 1, so that every
            // switch goes through the one WM_COMMAND path and Bascule sees it as a click.
            if (header && header->hwndFrom == m_onglets.m_hWnd && header->code == static_cast<UINT>(TCN_SELCHANGE)) {
                SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(kOnglets, 1), reinterpret_cast<LPARAM>(m_onglets.m_hWnd));
                return 0;
            }
            break;
        }
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kOnglets:
                    Bascule(HIWORD(wParam) == 1);
                    return 0;
                case kPrecedent:
                    VaPrecedent();
                    return 0;
                case kSuivant:
                    VaSuivant();
                    return 0;
                case kDefileHaut:
                    DefileHaut();
                    return 0;
                case kDefileBas:
                    DefileBas();
                    return 0;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    // Everything not handled above goes to CWnd.
    return CWnd::WindowProc(message, wParam, lParam);
}
