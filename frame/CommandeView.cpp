/*
 * Draws the commands page as a column of link groups, sizes itself inside its parent to fit them,
 * and turns hovering and clicking into status-line messages and commands posted to the frame. The
 * groups are owned by m_groups, keyed by their text number, while m_shown holds the ones drawn, in
 * order, with the bottom group kept last. Dispose lays out one group and can also draw it: Mesure
 * uses it to measure heights and Peint uses it to draw, and both store each link's rect, which
 * LienEn and the hover code then test. m_hot points into a group's link vector, so any change to
 * the links clears it.
 */
#include "CommandeView.h"

#include <windowsx.h>

#include <algorithm>

#include "CmdTarget.h"
#include "ResourceTexts.h"
#include "resource.h"

namespace {

const char kClass[] = "QuarvelCommandeView";
const UINT kSetMessageString = 0x0362;  // the frame's status-line message: wParam is the command
const UINT kIdleMessage = 0xE001;       // the status line's idle text
const int kMarge = 4;
const int kRetrait = 14;
const size_t kTexteMax = 255;
const int kLiensMax = 1024;

std::string TexteNumero(int number) {
    CXString text;
    // Gives an empty text for a number of zero or less, or when the resource does not load.
    if (number <= 0 || !TexteRessource(static_cast<unsigned>(number), text))
        return std::string();
    return text.Text();
}

// A path as a link shows it: its file name, without the extension unless asked, each "&&" as one "&".
std::string TexteChemin(const std::string& path, bool withExtension) {
    std::string single;
    // "a&&b" becomes "a&b": after a '&' is kept, the next '&' is skipped.
    for (size_t i = 0; i < path.size(); ++i) {
        single += path[i];
        if (path[i] == '&' && i + 1 < path.size() && path[i + 1] == '&')
            ++i;
    }
    // Example: "C:\\dir\\file.cpp" gives "file.cpp", or "file" without the extension.
    size_t slash = single.find_last_of("\\/:");
    std::string name = slash == std::string::npos ? single : single.substr(slash + 1);
    if (!withExtension) {
        size_t dot = name.rfind('.');
        // A dot at position 0 does not count as an extension, so a name such as ".ext" is kept
        // whole.
        if (dot != std::string::npos && dot > 0)
            name.erase(dot);
    }
    return name;
}

}  // namespace

CCommandeView::CCommandeView() = default;

CCommandeView::~CCommandeView() {
    if (m_hWnd)
        DestroyWindow();
}

HCURSOR CCommandeView::CurseurMain() {
    // Loaded only once and kept for the process: first from the resource module, then from the
    // executable, and the arrow if neither has it.
    static HCURSOR kept = nullptr;
    if (kept)
        return kept;
    HCURSOR hand = LoadCursorA(static_cast<HINSTANCE>(GetResourceModule()), MAKEINTRESOURCEA(IDC_LINK_HAND));
    if (!hand)
        hand = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_LINK_HAND));
    kept = hand ? hand : LoadCursorA(nullptr, IDC_ARROW);
    return kept;
}

bool CCommandeView::Cree(HWND parent, UINT id, const RECT& rect, HWND frame) {
    m_frame = frame;
    // CS_HREDRAW repaints the whole page when the width changes, because the link texts are
    // shortened to fit the width.
    RegisterClassFor(kClass, CS_HREDRAW, nullptr, LoadCursorA(nullptr, IDC_ARROW));
    if (!CreateEx(0, kClass, "CommandeView", WS_CHILD | WS_CLIPSIBLINGS, rect, parent,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
        return false;
    return true;
}

void CCommandeView::GroupesInitiaux() {
    // The last link has no text number and takes its text only from the command update, so it
    // stays hidden until that update gives it a text.
    const LienCommande main[] = {{IDS_LINK_NEW, 57600, 0},           {IDS_LINK_OPEN, 57601, 0},
                                 {IDS_LINK_OPEN_ANALYSIS, 33230, 0}, {IDS_LINK_OPEN_UML, 33492, 0},
                                 {IDS_LINK_SAVE_ALL, 33043, 0},      {IDS_LINK_TEST_PROJECT, 33033, 0},
                                 {0, 33326, kTexteMisAJour}};
    DefinitGroupe(IDS_GROUP_MAIN, false, main, 7);
    std::vector<LienCommande> projects;
    // Ten path links whose texts come only from the command update; each one stays hidden until
    // MetAJourCommandes gives it a text longer than one character.
    for (int command = 32994; command <= 33003; ++command)
        projects.push_back({0, command, kChemin | kTexteMisAJour});
    projects.push_back({IDS_LINK_OTHER_PROJECTS, 33480, 0});
    projects.push_back({IDS_LINK_EXAMPLE_PROJECTS, 33506, 0});
    DefinitGroupe(IDS_GROUP_PROJECTS, true, projects.data(), static_cast<int>(projects.size()));
    const LienCommande support[] = {
        {IDS_LINK_HELP, 57666, 0}, {IDS_LINK_NEWSGROUP, 33849, 0}, {IDS_LINK_SUPPORT, 34181, 0}};
    DefinitGroupe(IDS_GROUP_SUPPORT, false, support, 3);
    // Shown without force: the projects group is exclusive, but no other exclusive group is shown
    // yet, so it is simply added.
    for (int group : {IDS_GROUP_MAIN, IDS_GROUP_PROJECTS, IDS_GROUP_SUPPORT})
        AfficheGroupe(group, true, false);
}

void CCommandeView::DefinitGroupe(int number, bool exclusive, const LienCommande* links, int count) {
    uint16_t key = static_cast<uint16_t>(number);
    auto found = m_groups.find(key);
    // The group is made on the first call only. Later calls with the same number append links and
    // leave the title and the exclusive flag as they were first set.
    if (found == m_groups.end()) {
        std::unique_ptr<Groupe> group(new Groupe);
        group->texte = key;
        std::string title = TexteNumero(key);
        while (!title.empty() && (title.back() == ' ' || title.back() == '\t'))
            title.pop_back();
        // A title of one character or less, once trailing blanks are gone, counts as no title, and
        // Dispose then draws no heading.
        group->titre = title.size() > 1 ? title : std::string();
        group->exclusif = exclusive;
        group->bas = key == kGroupeBas;
        found = m_groups.emplace(key, std::move(group)).first;
    }
    if (!links || count <= 0)
        return;
    Groupe& group = *found->second;
    // A group holds at most kLiensMax links; any further links are dropped without notice.
    for (int i = 0; i < count && static_cast<int>(group.liens.size()) < kLiensMax; ++i) {
        Lien link;
        link.commande = static_cast<UINT>(links[i].command);
        // The state flags given by the caller are cleared. kAffiche is set again below only when
        // the text number gives more than one character.
        link.flags = links[i].flags & ~(kEnfonce | kSurvole | kAffiche);
        if (links[i].text) {
            std::string text = TexteNumero(links[i].text);
            // Links with either of these two texts are left out of the group.
            if (text == "Voir des vid\xe9os sur l'\xe9" "diteur" || text == "View videos introducing the editor")
                continue;
            if (text.size() > 1) {
                link.texte = text.substr(0, kTexteMax);
                link.flags |= kAffiche;
            }
        }
        group.liens.push_back(link);
    }
    // push_back may have moved the vector, so the hovered link's pointer could be stale.
    m_hot = nullptr;  // the links may have moved in memory
    // Resetting the painted height makes the next Peint place and size the window again.
    m_paintedHeight = -1;
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, TRUE);
}

int CCommandeView::AfficheGroupe(int number, bool show, bool force) {
    auto found = m_groups.find(static_cast<uint16_t>(number));
    // Any known group returns 1, whether or not anything changed.
    if (found == m_groups.end())
        return 0;
    Groupe* group = found->second.get();
    // Hovering ends before the list changes, since the hovered link may leave the view.
    FinSurvol();
    m_tooltip.Cache();
    auto place = std::find(m_shown.begin(), m_shown.end(), group);
    bool shown = place != m_shown.end();
    auto add = [&] {
        for (Lien& link : group->liens)
            SetRectEmpty(&link.rect);
        // A group that is not the bottom one goes in just before the bottom group, which always
        // stays last.
        if (!m_shown.empty() && m_shown.back()->bas && !group->bas)
            m_shown.insert(m_shown.end() - 1, group);
        else
            m_shown.push_back(group);
    };
    if (!show) {
        if (shown)
            m_shown.erase(place);
    } else if (!group->exclusif || force) {
        if (shown)
            return 1;
        add();
    } else {
        size_t before = m_shown.size();
        // Showing an exclusive group without force hides every other exclusive group. Example:
        // projects shown, then exclusive group X shown: projects is removed and X is added.
        m_shown.erase(std::remove_if(m_shown.begin(), m_shown.end(),
                                     [group](Groupe* other) { return other != group && other->exclusif; }),
                      m_shown.end());
        // Already shown and nothing removed: nothing changed, so nothing is redrawn.
        if (shown && before == m_shown.size())
            return 1;
        if (!shown)
            add();
    }
    m_paintedHeight = -1;
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, TRUE);
    return 1;
}

void CCommandeView::MetAJourCommandes(CCmdTarget* target) {
    // The links are updated only while the page is visible.
    if (!target || !m_hWnd || !IsWindowVisible(m_hWnd))
        return;
    bool relayout = false;
    for (Groupe* group : m_shown)
        for (Lien& link : group->liens) {
            if (!link.commande)
                continue;
            CCmdUI state;
            state.m_nID = link.commande;
            // A link whose command nobody handles keeps its present state and text.
            if (!target->OnCmdMsg(link.commande, CN_UPDATE_COMMAND_UI, &state))
                continue;
            // A change of enabled state repaints only that link. A text change needs a new layout,
            // because a link may appear or disappear.
            DWORD flags = state.m_bEnabled ? link.flags & ~kInactif : link.flags | kInactif;
            if (flags != link.flags) {
                link.flags = flags;
                InvalidateRect(m_hWnd, &link.rect, FALSE);
            }
            if (state.m_bTextSet && (link.flags & kTexteMisAJour)) {
                std::string text = std::string(state.m_szText).substr(0, kTexteMax);
                if (text != link.texte) {
                    link.texte = text;
                    // A text of one character or less hides the link.
                    link.flags = text.size() > 1 ? link.flags | kAffiche : link.flags & ~kAffiche;
                    relayout = true;
                }
            }
        }
    if (relayout) {
        m_paintedHeight = -1;
        InvalidateRect(m_hWnd, nullptr, TRUE);
    }
}

const CCommandeView::Groupe* CCommandeView::GroupeNumero(int number) const {
    auto found = m_groups.find(static_cast<uint16_t>(number));
    return found == m_groups.end() ? nullptr : found->second.get();
}

std::vector<int> CCommandeView::GroupesAffiches() const {
    std::vector<int> numbers;
    for (Groupe* group : m_shown)
        numbers.push_back(group->texte);
    return numbers;
}

// The pointer is into the group's link vector and stays good only until DefinitGroupe next adds
// links to that group.
const CCommandeView::Lien* CCommandeView::LienCommande_(UINT command) const {
    for (Groupe* group : m_shown)
        for (const Lien& link : group->liens)
            if (link.commande == command)
                return &link;
    return nullptr;
}

void CCommandeView::Polices() {
    // Both fonts are made once: from DEFAULT_GUI_FONT, plus a bold copy for the titles.
    if (m_font.Get())
        return;
    LOGFONTA description = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
    m_font.Reset(CreateFontIndirectA(&description));
    description.lfWeight = FW_BOLD;
    m_bold.Reset(CreateFontIndirectA(&description));
}

// Returns the y where the next group starts. With draw false it only measures, but it still stores
// every link's rect.
int CCommandeView::Dispose(HDC dc, Groupe& group, int top, int width, bool first, bool draw) {
    Polices();
    bool anyShown = false;
    for (const Lien& link : group.liens)
        anyShown = anyShown || (link.flags & kAffiche);
    // A group with no title and no visible link takes no room.
    if (group.titre.empty() && !anyShown) {
        for (Lien& link : group.liens)
            SetRectEmpty(&link.rect);
        return top;
    }
    int y = top;
    int linksTop = top;
    if (!group.titre.empty()) {
        CSelectedObject font(dc, m_bold.Get());
        RECT title = {kMarge, y, kMarge + width, y};
        DrawTextA(dc, group.titre.c_str(), -1, &title, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        title.right = kMarge + width;
        if (draw) {
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            DrawTextA(dc, group.titre.c_str(), -1, &title, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            // The underline is two one-pixel lines, in the window-frame colour and then the
            // active-border colour. The links start 16 pixels below the title.
            RECT line = {kMarge, title.bottom + 1, kMarge + width, title.bottom + 2};
            FillRect(dc, &line, GetSysColorBrush(COLOR_WINDOWFRAME));
            line = RECT{kMarge, title.bottom + 2, kMarge + width, title.bottom + 3};
            FillRect(dc, &line, GetSysColorBrush(COLOR_ACTIVEBORDER));
        }
        linksTop = title.bottom + 16;
    } else if (!first) {
        // A group with no title that is not the first is pulled 7 pixels up toward the group
        // above.
        linksTop = top - 7;
    }
    y = linksTop;
    int lastBottom = linksTop;
    CSelectedObject font(dc, m_font.Get());
    int available = (std::max)(0, width - 2 * kRetrait);
    for (Lien& link : group.liens) {
        // A link with no command is a separator: an 8-pixel gap.
        if (!link.commande) {
            SetRectEmpty(&link.rect);
            y += 8;
            continue;
        }
        if (!(link.flags & kAffiche)) {
            SetRectEmpty(&link.rect);
            continue;
        }
        std::string full = link.flags & kChemin ? TexteChemin(link.texte, (link.flags & kAvecExtension) != 0)
                                                : link.texte;
        std::vector<char> buffer(full.begin(), full.end());
        // DT_MODIFYSTRING writes the shortened text, with its ellipsis, back into the buffer, so
        // the buffer is padded with 8 NULs to leave room for it.
        buffer.resize(full.size() + 8, '\0');
        RECT text = {kMarge + kRetrait, y, kMarge + kRetrait + available, y};
        DrawTextA(dc, buffer.data(), -1, &text,
                  DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_MODIFYSTRING);
        std::string shortened = buffer.data();
        SIZE whole = {0, 0};
        GetTextExtentPoint32A(dc, full.c_str(), static_cast<int>(full.size()), &whole);
        // The link fits only when DrawText left the text whole and its full width is within the
        // room available.
        link.tient = shortened == full && whole.cx <= available;
        if (link.tient) {
            link.dessine = full;
        } else if (link.flags & kFinVisible) {
            // kFinVisible keeps the end of the text instead. If DrawText gave 20 characters with
            // its ellipsis, 17 are kept, shown as "..." followed by the last 17 characters of the
            // text.
            size_t keep = shortened.size() > 3 ? shortened.size() - 3 : 0;
            link.dessine = "..." + full.substr(full.size() - (std::min)(keep, full.size()));
        } else {
            link.dessine = full;
        }
        text.right = (std::min)(text.right, static_cast<LONG>(kMarge + kRetrait + available));
        link.rect = text;
        // The link's rect grows 4 by 2 pixels to make room for the highlight; DessineLien shrinks
        // it back by the same amount for the text.
        InflateRect(&link.rect, 4, 2);
        if (draw)
            DessineLien(dc, link);
        lastBottom = text.bottom;
        y = text.bottom + 8;
    }
    // The measure of the view counts 8 pixels after the last link and 14 more to the next group.
    (void)lastBottom;
    // y is already 8 pixels below the last link, and 14 more lead to the next group (the 22 that
    // Mesure takes back off).
    return y + 14;
}

void CCommandeView::DessineLien(HDC dc, const Lien& link) {
    bool hot = (link.flags & kSurvole) != 0;
    bool disabled = (link.flags & kInactif) != 0;
    // The grey of a disabled link wins over the hover colours; a link that is neither disabled nor
    // hovered is blue.
    FillRect(dc, &link.rect, GetSysColorBrush(hot ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, disabled ? GetSysColor(COLOR_GRAYTEXT)
                     : hot    ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                              : RGB(0, 0, 255));
    RECT text = link.rect;
    InflateRect(&text, -4, -2);
    // A pressed link that is enabled moves its text down and right by one pixel, inside a sunken
    // edge.
    if ((link.flags & kEnfonce) && !disabled) {
        OffsetRect(&text, 1, 1);
        RECT border = link.rect;
        DrawEdge(dc, &border, BDR_SUNKENOUTER, BF_RECT);
    }
    CSelectedObject font(dc, m_font.Get());
    DrawTextA(dc, link.dessine.c_str(), -1, &text, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CCommandeView::Mesure(HDC dc) {
    RECT client = ClientRect();
    int width = client.right - 2 * kMarge;
    int y = kMarge;
    // The bottom group's height is its own span less the 22 trailing pixels. Example: it starts at
    // 100 and Dispose returns 180, so the height is 58.
    m_bottomHeight = 0;
    for (size_t i = 0; i < m_shown.size(); ++i) {
        int start = y;
        y = Dispose(dc, *m_shown[i], y, width, i == 0, false);
        if (m_shown[i]->bas)
            m_bottomHeight = (std::max)(0, y - start - 22);
    }
    // The content height leaves out the last group's trailing gap.
    m_contentHeight = y - 18;
}

void CCommandeView::Peint(HDC dc) {
    Mesure(dc);
    // The window is moved and sized only when the content height changed since the last placement.
    if (m_contentHeight != m_paintedHeight) {
        m_paintedHeight = m_contentHeight;
        HWND parent = GetParent(m_hWnd);
        RECT area = {0, 0, 0, 0};
        GetClientRect(parent, &area);
        RECT placed = WindowRect();
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&placed), 2);
        // A page taller than the parent takes its content height and keeps its top between the
        // parent's bottom less that height and 0. Example: area 400, content 600, top -300: since
        // -300+600 is less than 400, top becomes -200.
        if (area.bottom < m_contentHeight) {
            int top = placed.top;
            if (top < 0 && top + m_contentHeight < area.bottom)
                top = area.bottom - m_contentHeight;
            MoveWindow(m_hWnd, 0, (std::min)(0, top), area.right, m_contentHeight, TRUE);
        } else {
            MoveWindow(m_hWnd, 0, 0, area.right, area.bottom, TRUE);
        }
        // SWP_FRAMECHANGED makes the parent recompute its frame now that the page's size has
        // changed.
        SetWindowPos(parent, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    RECT client = ClientRect();
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    int width = client.right - 2 * kMarge;
    int y = kMarge;
    for (size_t i = 0; i < m_shown.size(); ++i) {
        if (m_shown[i]->bas) {
            // Against the bottom of the area, whatever the space above it.
            Dispose(dc, *m_shown[i], client.bottom - kMarge - m_bottomHeight, width, i == 0, true);
            continue;
        }
        y = Dispose(dc, *m_shown[i], y, width, i == 0, true);
    }
}

CCommandeView::Lien* CCommandeView::LienEn(POINT client) {
    for (Groupe* group : m_shown)
        for (Lien& link : group->liens)
            if (link.commande && (link.flags & kAffiche) && PtInRect(&link.rect, client))
                return &link;
    return nullptr;
}

void CCommandeView::FinSurvol() {
    if (!m_hot)
        return;
    Lien* link = m_hot;
    // m_hot is cleared before the capture is released, so the WM_CAPTURECHANGED that follows finds
    // nothing hovered and does not repeat this work.
    m_hot = nullptr;
    link->flags &= ~(kSurvole | kEnfonce);
    m_tooltip.Cache();
    if (GetCapture() == m_hWnd)
        ReleaseCapture();
    InvalidateRect(m_hWnd, &link->rect, FALSE);
    if (m_frame)
        SendMessageA(m_frame, kSetMessageString, kIdleMessage, 0);
}

void CCommandeView::Survol(POINT client, UINT keys) {
    // While a link is hovered the view holds the mouse capture, so moves outside the view still
    // come here. Leaving the link, or the parent's client area (the page may be larger than the
    // parent), ends hovering.
    if (m_hot) {
        RECT parentArea = {0, 0, 0, 0};
        HWND parent = GetParent(m_hWnd);
        GetClientRect(parent, &parentArea);
        POINT inParent = client;
        MapWindowPoints(m_hWnd, parent, &inParent, 1);
        if (!PtInRect(&m_hot->rect, client) || !PtInRect(&parentArea, inParent))
            FinSurvol();
        return;
    }
    Lien* link = LienEn(client);
    if (!link)
        return;
    m_hot = link;
    SetCapture(m_hWnd);
    link->flags |= kSurvole;
    if (keys & MK_LBUTTON)
        link->flags |= kEnfonce;
    // The tooltip shows only when the link's text was shortened, and it shows the full text.
    if (!link->tient) {
        POINT corner = {link->rect.left, link->rect.top};
        ClientToScreen(m_hWnd, &corner);
        std::string full = link->flags & kChemin ? TexteChemin(link->texte, (link->flags & kAvecExtension) != 0)
                                                 : link->texte;
        m_tooltip.Montre(full, corner, m_frame ? m_frame : m_hWnd);
    }
    InvalidateRect(m_hWnd, &link->rect, FALSE);
    if (m_frame)
        SendMessageA(m_frame, kSetMessageString, link->commande, 0);
}

bool CCommandeView::PreTranslate(MSG& message) {
    // The tooltip is created here if it does not exist yet. It sees every message, and the message
    // is never consumed.
    if (!m_tooltip.Fenetre())
        m_tooltip.Cree(m_hWnd);
    m_tooltip.Relaie(message);
    return false;
}

LRESULT CCommandeView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            m_tooltip.Cree(m_hWnd);
            break;
        case WM_PAINT: {
            CPaintingDC dc(m_hWnd);
            if (dc)
                Peint(dc);
            return 0;
        }
        case WM_ERASEBKGND:
            // Peint fills the whole client area, so the background is not erased separately.
            return 1;
        case WM_MOUSEMOVE: {
            POINT client = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            Survol(client, static_cast<UINT>(wParam));
            return 0;
        }
        case WM_LBUTTONDOWN: {
            POINT client = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (m_hot && PtInRect(&m_hot->rect, client)) {
                m_hot->flags |= kEnfonce;
                InvalidateRect(m_hWnd, &m_hot->rect, FALSE);
            } else {
                // A press outside the hovered link gives the focus back to the parent.
                SetFocus(GetParent(m_hWnd));
            }
            return 0;
        }
        case WM_LBUTTONUP: {
            POINT client = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (m_hot && PtInRect(&m_hot->rect, client)) {
                m_hot->flags &= ~kEnfonce;
                // A disabled link sends no command. The command is posted, not sent, so FinSurvol
                // runs before the frame handles it; lParam carries the view's window.
                if (!(m_hot->flags & kInactif) && m_frame)
                    PostMessageA(m_frame, WM_COMMAND, MAKEWPARAM(m_hot->commande, 0),
                                 reinterpret_cast<LPARAM>(m_hWnd));
                FinSurvol();
            }
            return 0;
        }
        case WM_SETCURSOR:
            if (m_hot) {
                SetCursor(CurseurMain());
                return TRUE;
            }
            break;
        case WM_CAPTURECHANGED:
            // When another window takes the capture, hovering ends as in FinSurvol, but without
            // releasing the capture.
            if (reinterpret_cast<HWND>(lParam) != m_hWnd && m_hot) {
                Lien* link = m_hot;
                m_hot = nullptr;
                link->flags &= ~(kSurvole | kEnfonce);
                m_tooltip.Cache();
                InvalidateRect(m_hWnd, &link->rect, FALSE);
                if (m_frame)
                    SendMessageA(m_frame, kSetMessageString, kIdleMessage, 0);
            }
            break;
        case WM_ACTIVATEAPP:
            // The hover ends when the application loses activation (wParam 0).
            if (!wParam)
                FinSurvol();
            break;
        case WM_DESTROY:
            // m_hot is dropped before the groups it points into are freed.
            FinSurvol();
            m_shown.clear();
            m_groups.clear();
            break;
        default:
            break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
