/*
 * A column of docked panes along the left or right edge of the frame. It reads and writes its
 * width and its hidden state in the profile, takes its width from its first pane, and stacks its
 * panes from top to bottom with 2-pixel gaps, sharing the height in proportion to each pane's
 * stored height. The user drags the inner edge to change the width, and the gaps between panes to
 * move the split. When unpinned, a timer narrows the column to kLargeurRepliee once the mouse
 * leaves and widens it again on hover; each step changes m_width and asks the site to lay out the
 * frame again. The pin button sits in the first pane's caption.
 */
#include "ConteneurVolets.h"

#include <windowsx.h>

#include <algorithm>

#include "CleRegistre.h"
#include "Gdi.h"
#include "ResourceTexts.h"
#include "RessourcesVolets.h"
#include "SiteVolets.h"
#include "Volet.h"
#include "resource.h"

namespace {

// The narrowest a container is dragged to.
const int kLargeurMin = 16;

int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

int Width(const RECT& rect) {
    return rect.right - rect.left;
}

std::string Text(unsigned number) {
    CXString text;
    TexteRessource(number, text);
    return text.Text();
}

// How much a splitter leaves to each of its panes.
int HauteurMinSeparation() {
    return 2 * GetSystemMetrics(SM_CYFRAME) + 17;
}

}  // namespace

CConteneurVolets::CConteneurVolets(UINT id, ISiteVolets* site) : m_id(id), m_site(site) {}

CConteneurVolets::~CConteneurVolets() {
    if (m_hWnd && m_animation != kAucune)
        KillTimer(m_hWnd, Minuterie());
}

bool CConteneurVolets::Cree() {
    const char* section = Gauche() ? "Left Container" : "Right Container";
    bool hide = LitEntierProfil(section, "Hide", 0) != 0;
    // A width beyond any screen (or below nothing) is read as nothing; the frame's layout bounds the rest.
    DWORD width = LitEntierProfil(section, "Width", 0);
    m_openWidth = width > 100000 ? 0 : static_cast<int>(width);
    // A hidden container starts collapsed and unpinned. m_openWidth keeps the width it opens to.
    m_width = hide ? kLargeurRepliee : m_openWidth;
    m_collapsed = hide;
    m_pinned = !hide;
    m_widthCursor = CurseurVolets(IDC_CONTAINER_WIDTH);
    m_splitCursor = CurseurVolets(IDC_PANE_SPLIT);
    RECT none = {0, 0, 0, 0};
    return CreateEx(0, DefaultClass(), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, none,
                    m_site->Cadre(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(m_id)));
}

void CConteneurVolets::Enregistre() const {
    const char* section = Gauche() ? "Left Container" : "Right Container";
    EcritEntierProfil(section, "Hide", m_collapsed ? 1 : 0);
    // The width saved is the width to open to, not the width during an animation or while
    // collapsed.
    EcritEntierProfil(section, "Width", static_cast<DWORD>(m_openWidth));
}

void CConteneurVolets::Place(RECT& area) {
    // The container's width is taken from the left or right of area, which shrinks for the caller.
    // Example: area 0..800 and width 200 on the left: the container gets 0..200 and area.left
    // becomes 200.
    int width = (std::min)(m_width, (std::max)(0, static_cast<int>(area.right - area.left)));
    RECT placed = area;
    if (Gauche()) {
        placed.right = area.left + width;
        area.left += width;
    } else {
        placed.left = area.right - width;
        area.right -= width;
    }
    m_place = placed;
    if (m_hWnd)
        SetWindowPos(m_hWnd, nullptr, placed.left, placed.top, Width(placed), Height(placed),
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

void CConteneurVolets::AddPane(CVolet* pane) {
    // A null pane, or one already in the container, is ignored.
    if (!pane || std::find(m_panes.begin(), m_panes.end(), pane) != m_panes.end())
        return;
    int before = m_width;
    m_panes.push_back(pane);
    if (m_panes.size() == 1) {
        // The first pane gives the container its width: its own and the margins around it, as when it is
        // restored (a pane moved from one container to the other keeps its width).
        int width = Width(pane->RectAncre()) + GetSystemMetrics(SM_CXBORDER) + 5;
        // While collapsed, the pane's width is kept only as the width to open to, and only if
        // there is none yet.
        if (!m_collapsed)
            m_width = m_openWidth = width;
        else if (m_openWidth <= 0)
            m_openWidth = width;
    }
    int top = 2;
    if (m_panes.size() > 1)
        top = RectVolet(m_panes.size() - 2).bottom + 2;
    RECT rect = {3, top, (std::max)(3, m_width - 3), top + pane->HauteurStockee()};
    pane->DockInto(this, rect);
    // The frame is laid out again only when the container's width changed.
    if (m_width != before)
        m_site->Disposition();
    LayoutPanes(nullptr);
    // Renumbering after the layout takes the order from the panes' final tops.
    Renumerote();
    PlacePunaise();
}

void CConteneurVolets::RestorePane(CVolet* pane, const RECT& rect) {
    if (!pane || std::find(m_panes.begin(), m_panes.end(), pane) != m_panes.end())
        return;
    int before = m_width;
    m_panes.push_back(pane);
    pane->DockInto(this, rect);
    // The saved tops give the panes their order again, whatever the order they come back in.
    pane->DefinitOrdre(rect.top);
    std::stable_sort(m_panes.begin(), m_panes.end(),
                     [](const CVolet* a, const CVolet* b) { return a->Ordre() < b->Ordre(); });
    if (m_panes.size() == 1) {
        int width = Width(rect) + GetSystemMetrics(SM_CXBORDER) + 5;
        if (!m_collapsed)
            m_width = m_openWidth = width;
        else if (m_openWidth <= 0)
            m_openWidth = width;  // Collapsed with no width to open to: the pane's.
    }
    if (m_width != before)
        m_site->Disposition();
    LayoutPanes(nullptr);
    PlacePunaise();
}

void CConteneurVolets::InsertPaneAt(CVolet* pane, int x, int y) {
    if (!pane || std::find(m_panes.begin(), m_panes.end(), pane) != m_panes.end())
        return;
    if (m_panes.empty()) {
        AddPane(pane);
        return;
    }
    POINT at = {x, y};
    ScreenToClient(m_hWnd, &at);
    int position = 0;
    size_t gap = IntervalleProche(at.y, &position);
    m_panes.insert(m_panes.begin() + static_cast<std::ptrdiff_t>(gap), pane);
    // A pane with no stored height gets the height of its title bar.
    int height = pane->HauteurStockee() > 0 ? pane->HauteurStockee() : CVolet::kHauteurTitre;
    RECT rect = {3, position, (std::max)(3, m_width - 3), position + height};
    pane->DockInto(this, rect);
    LayoutPanes(nullptr);
    Renumerote();
    PlacePunaise();
}

void CConteneurVolets::Renumerote() {
    for (size_t i = 0; i < m_panes.size(); ++i)
        m_panes[i]->DefinitOrdre(m_panes[i]->RectAncre().top + static_cast<int>(i));
}

void CConteneurVolets::RemovePane(CVolet* pane) {
    auto found = std::find(m_panes.begin(), m_panes.end(), pane);
    if (found == m_panes.end())
        return;
    m_panes.erase(found);
    pane->Libere();
    if (m_panes.empty()) {
        // Nothing left to show: the container takes no room, and nothing to open to.
        Arrete();
        m_width = 0;
        m_openWidth = 0;
        m_collapsed = false;
        m_site->Disposition();
    } else {
        LayoutPanes(nullptr);
    }
    PlacePunaise();
}

// Unlike RemovePane, the pane is dropped without Libere and without laying out the others.
void CConteneurVolets::Oublie(CVolet* pane) {
    auto found = std::find(m_panes.begin(), m_panes.end(), pane);
    if (found == m_panes.end())
        return;
    m_panes.erase(found);
    PlacePunaise();
}

void CConteneurVolets::LayoutPanes(CVolet* priority) {
    if (m_collapsed || !m_hWnd || m_panes.empty())
        return;
    RECT area = ClientRect();
    int height = area.bottom, width = area.right;
    if (height <= 0 || width <= 0)
        return;
    int n = static_cast<int>(m_panes.size());
    // A priority pane that is reduced, or not in this container, counts as none.
    if (priority && (priority->Reduit() || std::find(m_panes.begin(), m_panes.end(), priority) == m_panes.end()))
        priority = nullptr;
    // Reduced panes keep their title bar, the priority pane its stored height (within what the others need), the
    // others share the rest in proportion to their stored heights.
    int reduced = 0, others = 0, first = 0;
    // Example: height 500 with three panes: A reduced (stored 20), B priority (100), C (200). This
    // gives reduced 22, first min(102, 440) = 102, others 202, and shared 500-6-102-22+2 = 372. A
    // gets 20, B 102, C MulDiv(202,372,202)-2 = 370, ending at 498.
    for (CVolet* pane : m_panes) {
        int stored = pane->HauteurStockee() + 2;
        if (pane->Reduit())
            reduced += stored;
        else if (pane == priority)
            first = (std::min)(stored, height - 20 * n);
        else
            others += stored;
    }
    int shared = height - 2 * n - first - reduced + 2;
    HDWP moves = BeginDeferWindowPos(n);
    int y = 2;
    for (CVolet* pane : m_panes) {
        int stored = pane->HauteurStockee();
        int placed = pane->Reduit()     ? stored
                     : pane == priority ? first
                     : others > 0       ? MulDiv(stored + 2, shared, others) - 2
                                        : stored;
        // A short container does not give a pane less than its title bar.
        placed = (std::max)(placed, static_cast<int>(CVolet::kHauteurTitre));
        RECT rect = {3, y, (std::max)(3, width - 3), y + placed};
        // If the deferred positioning fails, each remaining pane is moved directly.
        if (moves)
            moves = DeferWindowPos(moves, pane->Fenetre(), nullptr, rect.left, rect.top, Width(rect), placed,
                                   SWP_NOZORDER | SWP_NOACTIVATE);
        else
            SetWindowPos(pane->Fenetre(), nullptr, rect.left, rect.top, Width(rect), placed,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        // The pane is told its new rect along with the window move.
        pane->Positionne(rect);
        y += placed + 2;
    }
    if (moves)
        EndDeferWindowPos(moves);
}

void CConteneurVolets::HideAll(bool on) {
    if (on) {
        if (m_panes.empty() || m_collapsed)
            return;
        Arrete();
        // Collapsing keeps the current width to open to again. Expanding pins the container, so it
        // does not collapse again on its own.
        m_openWidth = m_width;
        m_collapsed = true;
        m_width = kLargeurRepliee;
    } else {
        if (!m_collapsed)
            return;
        Arrete();
        m_width = m_openWidth;
        m_collapsed = false;
        m_pinned = true;
        PlacePunaise();
    }
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, TRUE);
}

// x and y are screen coordinates. Nothing happens during a width drag or when there are no panes.
void CConteneurVolets::TrackMouse(int x, int y) {
    if (m_widthDrag || m_panes.empty() || !m_hWnd)
        return;
    RECT window = WindowRect();
    POINT at = {x, y};
    if (PtInRect(&window, at)) {
        // Inside the container: an unpinned container not yet at its open width opens, or turns
        // back if it was closing.
        if (m_pinned || m_width == m_openWidth)
            return;
        if (m_collapsed && m_animation != kOuverture)
            Demarre(kOuverture);
        else if (m_animation == kFermeture)
            m_animation = kOuverture;
        return;
    }
    // Outside: only an unpinned container that is open and still starts to close, and only once
    // the mouse is kMarge pixels past its inner edge.
    if (m_pinned || m_collapsed || m_animation != kAucune)
        return;
    // Some room past the inner edge, so that the mouse may leave it a little.
    if (Gauche())
        window.right += kMarge;
    else
        window.left -= kMarge;
    if (PtInRect(&window, at))
        return;
    m_openWidth = m_width;
    Demarre(kFermeture);
}

void CConteneurVolets::Demarre(Animation animation) {
    m_animation = animation;
    // m_animation is set before the timer starts, so Arrete knows to stop it.
    SetTimer(m_hWnd, Minuterie(), kPeriode, nullptr);
}

void CConteneurVolets::Arrete() {
    // The timer is killed only when an animation is running.
    if (m_animation != kAucune && m_hWnd)
        KillTimer(m_hWnd, Minuterie());
    m_animation = kAucune;
}

void CConteneurVolets::Pas() {
    if (m_animation == kOuverture) {
        if (m_width < m_openWidth) {
            m_collapsed = false;
            // Each opening step widens the container by kPasOuverture, up to m_openWidth, and
            // repaints the frame at once so that the step is seen.
            m_width = (std::min)(m_width + kPasOuverture, m_openWidth);
            m_site->Disposition();
            RedrawWindow(m_site->Cadre(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
        if (m_width >= m_openWidth) {
            Arrete();
            // The panes are laid out only at the end, since WM_SIZE leaves them alone while an
            // animation runs.
            LayoutPanes(nullptr);
            InvalidateRect(m_hWnd, nullptr, TRUE);
        }
    } else if (m_animation == kFermeture) {
        if (m_width < 6) {
            m_collapsed = true;
            Arrete();
            InvalidateRect(m_hWnd, nullptr, TRUE);
            return;
        }
        int before = m_width;
        m_width -= kPasFermeture;
        // Once the width was under 45 before a step, the container jumps straight to
        // kLargeurRepliee.
        if (before < 45)
            m_width = kLargeurRepliee;
        m_site->Disposition();
    } else {
        Arrete();
    }
}

// x and y are screen coordinates. On success rect receives, in screen coordinates, the outline to
// show for the drop.
bool CConteneurVolets::HitDropZone(CVolet* pane, int x, int y, RECT* rect) {
    if (!m_hWnd || !pane || !rect)
        return false;
    POINT at = {x, y};
    RECT window = WindowRect();
    if (std::find(m_panes.begin(), m_panes.end(), pane) != m_panes.end()) {
        // A pane already here only docks where it is.
        RECT own = {0, 0, 0, 0};
        GetWindowRect(pane->Fenetre(), &own);
        RECT zone = {window.left, own.top - 2, window.right, own.bottom + 2};
        if (!PtInRect(&zone, at))
            return false;
        *rect = zone;
        return true;
    }
    if (m_panes.empty()) {
        // A band along the frame's edge, as wide as the pane.
        int width = pane->RectAncre().right - pane->RectAncre().left;
        if (width <= 0)
            width = Width(pane->RectFlottant());
        POINT corner = {m_place.left, m_place.top};
        ClientToScreen(m_site->Cadre(), &corner);
        // m_place is in the frame's client coordinates; the band starts at the container's outer
        // edge.
        RECT zone = {corner.x, corner.y, corner.x + width, corner.y + Height(m_place)};
        if (!Gauche()) {
            POINT right = {m_place.right, m_place.top};
            ClientToScreen(m_site->Cadre(), &right);
            zone = {right.x - width, right.y, right.x, right.y + Height(m_place)};
        }
        if (!PtInRect(&zone, at))
            return false;
        *rect = zone;
        return true;
    }
    if (!PtInRect(&window, at))
        return false;
    // At the gap nearest to the mouse, as tall as the pane would be once the height is shared again.
    POINT inside = at;
    ScreenToClient(m_hWnd, &inside);
    int position = 0;
    IntervalleProche(inside.y, &position);
    // Example: stored heights of 100 for the new pane and 100 and 200 for the others give a total
    // of 406; in a 600-pixel window the outline is MulDiv(102,600,406) = 150 pixels, centred on
    // the gap and kept inside the window.
    int total = pane->HauteurStockee() + 2;
    for (CVolet* other : m_panes)
        total += other->HauteurStockee() + 2;
    int height = MulDiv(pane->HauteurStockee() + 2, Height(window), total > 0 ? total : 1);
    int top = window.top + position - height / 2;
    if (top + height > window.bottom)
        top = window.bottom - height;
    if (top < window.top)
        top = window.top;
    *rect = {window.left, top, window.right, (std::min)(top + height, static_cast<int>(window.bottom))};
    return true;
}

RECT CConteneurVolets::RectVolet(size_t index) const {
    RECT rect = {0, 0, 0, 0};
    // The pane's rect in the container's client coordinates.
    GetWindowRect(m_panes[index]->Fenetre(), &rect);
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

size_t CConteneurVolets::IntervalleProche(int y, int* position) const {
    // m_panes must not be empty. Gap 0 is one pixel above the first pane, gap n one pixel below
    // the last, and the others are midpoints between neighbours.
    size_t n = m_panes.size();
    size_t best = 0;
    int bestDistance = 0;
    for (size_t gap = 0; gap <= n; ++gap) {
        int at = gap == 0   ? RectVolet(0).top - 1
                 : gap == n ? RectVolet(n - 1).bottom + 1
                            : (RectVolet(gap - 1).bottom + RectVolet(gap).top) / 2;
        int distance = std::abs(y - at);
        // A tie keeps the earlier gap.
        if (gap == 0 || distance < bestDistance) {
            best = gap;
            bestDistance = distance;
            *position = at;
        }
    }
    return best;
}

bool CConteneurVolets::Separation(int y, size_t* above, size_t* below, int* start) const {
    for (size_t gap = 1; gap < m_panes.size(); ++gap) {
        RECT upper = RectVolet(gap - 1), lower = RectVolet(gap);
        // The mouse must be within one pixel of the gap between two neighbouring panes.
        if (y < upper.bottom - 1 || y > lower.top + 1)
            continue;
        // The nearest panes that are not reduced, one on each side.
        size_t up = gap, down = gap;
        while (up > 0 && m_panes[up - 1]->Reduit())
            --up;
        while (down < m_panes.size() && m_panes[down]->Reduit())
            ++down;
        // There is no split when every pane on one side is reduced.
        if (up == 0 || down == m_panes.size())
            return false;
        *above = up - 1;
        *below = down;
        *start = upper.bottom;
        return true;
    }
    return false;
}

RECT CConteneurVolets::ZoneEcran() const {
    return WindowRect();
}

int CConteneurVolets::LimiteLargeur(int x) const {
    RECT window = ZoneEcran();
    RECT documents = m_site->ZoneDocuments();
    if (Gauche()) {
        if (x > documents.right)
            x = documents.right;
        // The drag line stops at the far edge of the documents area, so the container cannot cover
        // it.
        if (x < window.left)
            x = window.left + kLargeurMin;
    } else {
        if (x < documents.left)
            x = documents.left;
        if (x > window.right)
            x = window.right - kLargeurMin;
    }
    return x;
}

void CConteneurVolets::SuitLargeur(POINT screen) {
    int x = LimiteLargeur(screen.x);
    RECT window = ZoneEcran();
    m_trace.MontreBande({x - 1, window.top, x + 1, window.bottom});
}

void CConteneurVolets::FinLargeur(POINT screen) {
    m_trace.Efface();
    m_widthDrag = false;
    if (GetCapture() == m_hWnd)
        ReleaseCapture();
    int x = LimiteLargeur(screen.x);
    RECT window = ZoneEcran();
    // The width is measured from the line to the outer edge, and is never less than kLargeurMin.
    int width =
        (std::max)(Gauche() ? x - static_cast<int>(window.left) : static_cast<int>(window.right) - x, kLargeurMin);
    m_width = m_openWidth = width;
    // The stored heights are rescaled before the new layout, so the panes keep their current
    // proportions.
    Reechelonne();
    m_site->Disposition();
}

void CConteneurVolets::Reechelonne() {
    // The current heights of the panes that are not reduced are scaled so that they add up to the
    // old stored total. Example: stored total 300, current heights 150 and 450: the new stored
    // heights are 75 and 225.
    long stored = 0, current = 0;
    for (CVolet* pane : m_panes)
        if (!pane->Reduit()) {
            RECT rect = {0, 0, 0, 0};
            GetWindowRect(pane->Fenetre(), &rect);
            stored += pane->HauteurStockee();
            current += Height(rect);
        }
    // Every pane reduced: nothing to share.
    if (current <= 0)
        return;
    for (CVolet* pane : m_panes)
        if (!pane->Reduit()) {
            RECT rect = {0, 0, 0, 0};
            GetWindowRect(pane->Fenetre(), &rect);
            pane->DefinitHauteurStockee(MulDiv(Height(rect), stored, current));
        }
}

int CConteneurVolets::LimiteSeparation(int y) const {
    // Both panes keep at least the least height. Example with a least height of 25: above 100,
    // below 60, mouse 50 lower: below would be 10, so the move is cut to 35.
    int least = HauteurMinSeparation();
    int delta = y - m_splitStart;
    int aboveHeight = Height(RectVolet(m_above)), belowHeight = Height(RectVolet(m_below));
    if (aboveHeight + delta < least)
        delta = least - aboveHeight;
    if (belowHeight - delta < least)
        delta = belowHeight - least;
    return m_splitStart + delta;
}

void CConteneurVolets::SuitSeparation(int y) {
    int at = LimiteSeparation(y);
    RECT window = ZoneEcran();
    POINT line = {0, at};
    ClientToScreen(m_hWnd, &line);
    m_trace.MontreBande({window.left, line.y - 1, window.right, line.y + 1});
}

void CConteneurVolets::FinSeparation(int y) {
    m_trace.Efface();
    m_splitDrag = false;
    if (GetCapture() == m_hWnd)
        ReleaseCapture();
    int delta = LimiteSeparation(y) - m_splitStart;
    if (delta == 0)
        return;
    // The pane above ends at the new place, those between move with it, the pane below starts there.
    std::vector<RECT> rects;
    for (size_t i = 0; i < m_panes.size(); ++i)
        rects.push_back(RectVolet(i));
    rects[m_above].bottom += delta;
    // Only the panes from the one above to the one below move; reduced panes in between shift by
    // the same amount.
    for (size_t i = m_above + 1; i < m_below; ++i)
        OffsetRect(&rects[i], 0, delta);
    rects[m_below].top += delta;
    HDWP moves = BeginDeferWindowPos(static_cast<int>(m_panes.size()));
    for (size_t i = m_above; i <= m_below; ++i) {
        const RECT& rect = rects[i];
        if (moves)
            moves = DeferWindowPos(moves, m_panes[i]->Fenetre(), nullptr, rect.left, rect.top, Width(rect),
                                   Height(rect), SWP_NOZORDER | SWP_NOACTIVATE);
        else
            SetWindowPos(m_panes[i]->Fenetre(), nullptr, rect.left, rect.top, Width(rect), Height(rect),
                         SWP_NOZORDER | SWP_NOACTIVATE);
        m_panes[i]->Positionne(rect);
    }
    if (moves)
        EndDeferWindowPos(moves);
    Reechelonne();
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CConteneurVolets::Annule() {
    // The drag is dropped without changing anything.
    m_trace.Efface();
    m_widthDrag = false;
    m_splitDrag = false;
}

void CConteneurVolets::PlacePunaise() {
    CVolet* first = m_panes.empty() ? nullptr : m_panes.front();
    // With no docked first pane, the pin is hidden and goes back to the container, so it does not
    // stay in a pane's window.
    if (!first || !first->Fenetre() || first->Flottant()) {
        if (m_pin.m_hWnd) {
            ShowWindow(m_pin.m_hWnd, SW_HIDE);
            if (GetParent(m_pin.m_hWnd) != m_hWnd && m_hWnd)
                SetParent(m_pin.m_hWnd, m_hWnd);
        }
        return;
    }
    HWND pane = first->Fenetre();
    m_caption = first->CouleurTitre();
    RECT area = {0, 0, 0, 0};
    GetClientRect(pane, &area);
    // In a left container the pin sits at the right end of the caption, in a right container at
    // the left end.
    int x = Gauche() ? area.right - 18 : 2;
    RECT place = {x, 2, x + 16, 18};
    HBITMAP image = ImageVolets(m_pinned ? IDB_PIN_PRESSED : IDB_PIN_RELEASED);
    RECT source = {0, 0, 16, 16};
    if (!m_pin.m_hWnd) {
        m_pin.Create(pane, IDM_PIN_HINT, place, image, source, Text(IDM_PIN_HINT).c_str());
    } else {
        if (GetParent(m_pin.m_hWnd) != pane) {
            // After a change of parent, the pin's tooltip is set again with its own text.
            SetParent(m_pin.m_hWnd, pane);
            m_pin.DefinitBulle(m_pin.Bulle().c_str());
        }
        MoveWindow(m_pin.m_hWnd, place.left, place.top, 16, 16, TRUE);
        m_pin.DefinitImage(image, source);
        ShowWindow(m_pin.m_hWnd, SW_SHOW);
    }
    m_pin.DefinitFond(m_caption);
}

void CConteneurVolets::BasculePunaise() {
    m_pinned = !m_pinned;
    PlacePunaise();
    InvalidateRect(m_hWnd, nullptr, TRUE);
    // Only a left container that becomes pinned asks for a new frame layout.
    if (Gauche() && m_pinned)
        m_site->Disposition();
    m_site->Signale("SQTPunaise", 1);
}

void CConteneurVolets::Peint(HDC dc) {
    RECT area = ClientRect();
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    // An unpinned left container, open and still, shows where its edge is.
    if (Gauche() && !m_pinned && !m_collapsed && m_animation == kAucune && area.right > 0) {
        RECT line = {area.right - 1, area.top, area.right, area.bottom};
        FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
    }
}

LRESULT CConteneurVolets::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_PAINT: {
            CPaintingDC dc(m_hWnd);
            Peint(dc);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // The painting covers it all.
        case WM_SIZE:
            // During an animation the panes are left alone; Pas lays them out once the container
            // is fully open.
            if (m_animation == kAucune)
                LayoutPanes(nullptr);
            InvalidateRect(m_hWnd, nullptr, TRUE);
            break;
        case WM_TIMER:
            if (wParam == Minuterie()) {
                Pas();
                return 0;
            }
            break;
        case WM_SETCURSOR:
            if (reinterpret_cast<HWND>(wParam) == m_hWnd && LOWORD(lParam) == HTCLIENT && !m_collapsed) {
                POINT cursor;
                GetCursorPos(&cursor);
                ScreenToClient(m_hWnd, &cursor);
                RECT area = ClientRect();
                size_t above, below;
                int start;
                // The inner edge, kBord pixels wide, shows the width cursor; a gap between panes
                // shows the split cursor.
                bool edge = Gauche() ? cursor.x >= area.right - kBord : cursor.x < kBord;
                if (edge && m_widthCursor) {
                    SetCursor(m_widthCursor);
                    return TRUE;
                }
                if (!edge && Separation(cursor.y, &above, &below, &start) && m_splitCursor) {
                    SetCursor(m_splitCursor);
                    return TRUE;
                }
            }
            break;
        case WM_LBUTTONDOWN: {
            // Presses are ignored while collapsed or during an animation.
            if (m_collapsed || m_animation != kAucune)
                return 0;
            RECT area = ClientRect();
            bool edge = Gauche() ? at.x >= area.right - kBord : at.x < kBord;
            if (edge) {
                m_widthDrag = true;
                SetCapture(m_hWnd);
                POINT screen = at;
                ClientToScreen(m_hWnd, &screen);
                SuitLargeur(screen);
            } else if (Separation(at.y, &m_above, &m_below, &m_splitStart)) {
                // The panes follow the mouse from where it was pressed.
                m_splitStart = at.y;
                m_splitDrag = true;
                SetCapture(m_hWnd);
                SuitSeparation(at.y);
            }
            return 0;
        }
        case WM_MOUSEMOVE:
            if (m_widthDrag) {
                POINT screen = at;
                ClientToScreen(m_hWnd, &screen);
                SuitLargeur(screen);
            } else if (m_splitDrag) {
                SuitSeparation(at.y);
            }
            return 0;
        case WM_LBUTTONUP:
            if (m_widthDrag) {
                POINT screen = at;
                ClientToScreen(m_hWnd, &screen);
                FinLargeur(screen);
            } else if (m_splitDrag) {
                FinSeparation(at.y);
            }
            return 0;
        case WM_CAPTURECHANGED:
            // If another window takes the capture, any drag is dropped.
            if (reinterpret_cast<HWND>(lParam) != m_hWnd)
                Annule();
            return 0;
        case WM_DESTROY:
            Arrete();
            // The layout is saved only once the site says startup is over.
            if (m_site->DemarrageTermine())
                Enregistre();
            // Panes still here go with this window; they no longer have a container.
            for (CVolet* pane : m_panes)
                pane->Libere();
            m_panes.clear();
            break;
        default:
            break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
