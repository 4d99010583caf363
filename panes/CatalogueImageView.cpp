/*
 * Shows a list of pictures as a scrolling grid of thumbnails in a child window, with one picture
 * selected and a tooltip describing the picture under the pointer. Callers fill the list with
 * Ajoute and then call Termine to sort it and reset the scroll and selection, while Vide empties
 * it and frees the thumbnails. Dispose turns the client size into columns, rows and steps, and
 * CellRect, HitTest, Paint and the scroll code all derive positions from that layout and the first
 * visible row m_firstRow. Load makes thumbnails on first paint or first tooltip, reusing one image
 * object for every picture. Selection changes, double clicks and Enter reach the owner through the
 * notify callback.
 */
#include "CatalogueImageView.h"

#include <commctrl.h>

#include <algorithm>

#include "ComponentInterface.h"
#include "IServiceImage.h"
#include "ResourceTexts.h"
#include "XString.h"
#include "resource.h"

namespace {

// Window class name, registered by the first constructor and used to create every view.
const char kClass[] = "ZRCatalogueVue";
// Height in pixels of the name strip at the bottom of each cell; both the thumbnail size in Load
// and the image area in Paint subtract it.
const int kNameHeight = 16;

}  // namespace

DispositionVue Dispose(int width, int height, int cellWidth, int cellHeight) {
    DispositionVue layout;
    // At least one column and one row, even for a view smaller than a cell or of zero size, so
    // callers can divide by colonnes.
    layout.colonnes = std::max(1, (width - 4) / (cellWidth + 4));
    layout.lignes = std::max(1, (height - 4) / (cellHeight + 4));
    // Cells are spread so the first starts at 4 and the last ends 4 from the edge: width 400 and
    // cellWidth 92 give colonnes 396/96 = 4 and pasX (400-92-8)/3 = 100, so cells start at 4, 104,
    // 204 and 304, the last ending at 396.
    layout.pasX = layout.colonnes > 1 ? (width - cellWidth - 8) / (layout.colonnes - 1) : cellWidth + 4;
    layout.pasY = layout.lignes > 1 ? (height - cellHeight - 8) / (layout.lignes - 1) : cellHeight + 4;
    return layout;
}

int LignesCachees(int count, const DispositionVue& layout) {
    // Rows below the visible ones, rounded up: 23 pictures in 4 columns by 3 rows leave 11 beyond,
    // so (11+3)/4 = 3 hidden rows; zero when all fit. This is also the largest first row allowed.
    int beyond = count - layout.colonnes * layout.lignes;
    return beyond > 0 ? (beyond + layout.colonnes - 1) / layout.colonnes : 0;
}

CCatalogueImageView::CCatalogueImageView(HWND parent,
                                         const RECT& area,
                                         IFabriqueObjets* factory,
                                         int cellWidth,
                                         int cellHeight)
    : m_factory(factory), m_cellWidth(cellWidth), m_cellHeight(cellHeight) {
    // Registration happens on the first construction; if it fails the flag stays false and the
    // next view tries again.
    static bool registered = false;
    if (!registered) {
        WNDCLASSA windowClass = {};
        // Without CS_DBLCLKS the window gets two button-downs instead of WM_LBUTTONDBLCLK, and
        // double clicks would never notify.
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kClass;
        registered = RegisterClassA(&windowClass) != 0;
    }
    // this goes in as the creation parameter so Procedure binds the object at WM_NCCREATE, before
    // other messages arrive; m_hWnd is set there during this call.
    m_hWnd = CreateWindowExA(WS_EX_CLIENTEDGE, kClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL, area.left,
                             area.top, area.right - area.left, area.bottom - area.top, parent,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ID_VUE)), GetModuleHandleA(nullptr), this);
    // One tool over the whole view; its text asked for each time it shows, from the picture under the pointer.
    m_tooltip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0,
                                0, 0, m_hWnd, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (m_tooltip && m_hWnd) {
        TTTOOLINFOA tool = {};
        // TTF_SUBCLASS lets the tooltip watch the view's mouse messages itself, so Message does
        // not relay them.
        tool.cbSize = TTTOOLINFOA_V1_SIZE;
        tool.uFlags = TTF_SUBCLASS;
        tool.hwnd = m_hWnd;
        tool.uId = 1;
        // The tool covers the client area at creation; WM_SIZE keeps it in step.
        GetClientRect(m_hWnd, &tool.rect);
        tool.lpszText = LPSTR_TEXTCALLBACKA;
        SendMessageA(m_tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        // A maximum width makes the tooltip wrap and honour the line breaks that Description puts
        // between its three lines.
        SendMessageA(m_tooltip, TTM_SETMAXTIPWIDTH, 0, 400);
    }
}

// Called on every mouse move; only a change of picture, including moving onto or off empty space
// (-1), pops the tooltip.
void CCatalogueImageView::Hover(int x, int y) {
    int index = HitTest(x, y);
    if (index == m_hover)
        return;
    m_hover = index;
    // Another picture: the tip shown goes, the next one asks for its own text.
    if (m_tooltip)
        SendMessageA(m_tooltip, TTM_POP, 0, 0);
}

CCatalogueImageView::~CCatalogueImageView() {
    // The user data is cleared first so messages sent during DestroyWindow go to DefWindowProcA
    // rather than into this object.
    if (m_hWnd && IsWindow(m_hWnd)) {
        SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hWnd);
    }
    // The thumbnail bitmaps are freed here; the shared image object is released last.
    Vide();
    if (m_image)
        m_image->Libere();
}

void CCatalogueImageView::Vide() {
    // The view owns each thumbnail bitmap, so each is deleted before the list is cleared.
    for (VignetteCatalogue& picture : m_pictures) {
        if (picture.bitmap)
            DeleteObject(picture.bitmap);
    }
    m_pictures.clear();
    m_selection = -1;
    m_firstRow = 0;
    // Without a window only the data is reset.
    if (m_hWnd) {
        UpdateScroll();
        InvalidateRect(m_hWnd, nullptr, TRUE);
    }
}

void CCatalogueImageView::Termine() {
    // Termine must follow the Ajoute calls, since Ajoute neither repaints nor updates the scroll
    // bar; the stable sort keeps equal names in the order they were added.
    std::stable_sort(m_pictures.begin(), m_pictures.end(),
                     [](const VignetteCatalogue& a, const VignetteCatalogue& b) { return a.nom < b.nom; });
    m_firstRow = 0;
    // The first picture is selected directly, so no SELECTION event is sent, unlike with
    // Selectionne.
    m_selection = m_pictures.empty() ? -1 : 0;
    UpdateScroll();
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

const VignetteCatalogue* CCatalogueImageView::Element(int index) const {
    // Null out of range; the pointer stays valid only until the list changes.
    return index >= 0 && index < Nombre() ? &m_pictures[static_cast<size_t>(index)] : nullptr;
}

DispositionVue CCatalogueImageView::Layout() const {
    RECT client = {};
    // Recomputed from the current client size on each call, so every caller follows resizes
    // without a cached layout.
    GetClientRect(m_hWnd, &client);
    return Dispose(client.right, client.bottom, m_cellWidth, m_cellHeight);
}

void CCatalogueImageView::UpdateScroll() {
    DispositionVue layout = Layout();
    int hidden = LignesCachees(Nombre(), layout);
    // A resize or a shorter list can leave fewer hidden rows, so the first row is pulled back into
    // range.
    m_firstRow = std::min(m_firstRow, hidden);
    // The range runs 0 to hidden + lignes - 1 with a page of lignes, so the thumb's top reaches
    // exactly hidden: 3 hidden and 3 visible rows give maximum 5, page 3, positions 0 to 3.
    SCROLLINFO info = {sizeof info,
                       SIF_ALL | SIF_DISABLENOSCROLL,
                       0,
                       hidden + layout.lignes - 1,
                       static_cast<UINT>(layout.lignes),
                       m_firstRow,
                       0};
    SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
    // SIF_DISABLENOSCROLL keeps the bar shown; it is greyed when every row fits.
    EnableScrollBar(m_hWnd, SB_VERT, hidden > 0 ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}

void CCatalogueImageView::DefinitPremiereLigne(int row) {
    int hidden = LignesCachees(Nombre(), Layout());
    // Clamped to 0..hidden; an unchanged row returns without repainting.
    row = std::max(0, std::min(row, hidden));
    if (row == m_firstRow)
        return;
    m_firstRow = row;
    UpdateScroll();
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CCatalogueImageView::Selectionne(int index) {
    // Out-of-range and already-selected indexes are ignored, so no duplicate SELECTION event is
    // sent.
    if (index < 0 || index >= Nombre() || index == m_selection)
        return;
    m_selection = index;
    // The selection is kept in sight.
    DispositionVue layout = Layout();
    // Scrolling is minimal: a row above becomes the first row, a row below becomes the last
    // visible one; with 3 visible rows from row 2, selecting in row 6 sets the first row to 4.
    int row = index / layout.colonnes;
    if (row < m_firstRow)
        DefinitPremiereLigne(row);
    else if (row >= m_firstRow + layout.lignes)
        DefinitPremiereLigne(row - layout.lignes + 1);
    InvalidateRect(m_hWnd, nullptr, TRUE);
    Notify(SELECTION);
}

RECT CCatalogueImageView::CellRect(int index) const {
    DispositionVue layout = Layout();
    // Positions are relative to the first visible row, so scrolled-off cells get negative y or lie
    // past the client bottom; nothing is clipped here.
    int row = index / layout.colonnes - m_firstRow, column = index % layout.colonnes;
    int x = 4 + column * layout.pasX, y = 4 + row * layout.pasY;
    RECT cell = {x, y, x + m_cellWidth, y + m_cellHeight};
    return cell;
}

int CCatalogueImageView::HitTest(int x, int y) const {
    // Every picture is tested, but only visible cells lie inside the client; points in the gaps
    // between cells give -1.
    for (int index = 0; index < Nombre(); ++index) {
        RECT cell = CellRect(index);
        POINT point = {x, y};
        if (PtInRect(&cell, point))
            return index;
    }
    return -1;
}

void CCatalogueImageView::Load(VignetteCatalogue& picture) {
    // Marked as read before trying, so a picture that fails is not retried on every paint.
    picture.lue = true;
    if (!m_image && m_factory)
        m_image = static_cast<IImageZR*>(m_factory->CreeObjetProjet(0, 0, 0, 0, IMG_OBJET_IMAGE, 0, nullptr));
    // A failure leaves bitmap null and sets illisible, so Paint draws the crossed frame.
    if (!m_image || !m_image->Charge(picture.chemin.c_str())) {
        picture.illisible = true;
        return;
    }
    picture.largeur = m_image->Largeur();
    picture.hauteur = m_image->Hauteur();
    // The thumbnail matches Paint's image area: the cell less 4 pixels on each side and the name
    // strip, on the window background colour.
    picture.bitmap = m_image->Vignette(m_cellWidth - 8, m_cellHeight - kNameHeight - 8, GetSysColor(COLOR_WINDOW));
    // The reused image object is emptied after each thumbnail, leaving only the bitmap held.
    m_image->Vide();
}

std::string CCatalogueImageView::Description(int index) {
    if (index < 0 || index >= Nombre())
        return std::string();
    VignetteCatalogue& picture = m_pictures[static_cast<size_t>(index)];
    // The picture may be loaded here so its dimensions are known even before it was painted.
    if (!picture.lue)
        Load(picture);
    CXString size, text;
    LoadFormattedText(picture.etats ? IDS_CATALOGUE_ETATS_TIP : IDS_PICTURE_SIZE_TIP, size, picture.largeur,
                      picture.hauteur);
    // Below 10240 bytes the size shows in bytes, above in whole kilobytes: 10239 shows as bytes,
    // 20480 as 20.
    if (picture.taille < 10240)
        LoadFormattedText(IDS_PICTURE_BYTES, text, picture.taille);
    else
        LoadFormattedText(IDS_PICTURE_KB, text, picture.taille / 1024);
    // Lines end as the formatted texts end theirs.
    return picture.nom + "\r\n" + size.Text() + "\r\n" + text.Text();
}

void CCatalogueImageView::Paint(HDC dc) {
    RECT client;
    GetClientRect(m_hWnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    DispositionVue layout = Layout();
    // Only the visible range is drawn and loaded, so thumbnails are made as rows scroll into view:
    // first row 2, 4 columns, 3 rows and 23 pictures draw indexes 8 to 19.
    int first = m_firstRow * layout.colonnes;
    int last = std::min(Nombre(), first + layout.colonnes * layout.lignes);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    for (int index = first; index < last; ++index) {
        VignetteCatalogue& picture = m_pictures[static_cast<size_t>(index)];
        if (!picture.lue)
            Load(picture);
        RECT cell = CellRect(index);
        // The highlight fills the whole cell, name strip included.
        if (index == m_selection)
            FillRect(dc, &cell, GetSysColorBrush(COLOR_HIGHLIGHT));
        RECT image = {cell.left + 4, cell.top + 4, cell.right - 4, cell.bottom - kNameHeight - 4};
        if (picture.bitmap) {
            // One memory DC per thumbnail; the bitmap is selected out before the DC is deleted, so
            // it stays usable for the next paint.
            HDC memory = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(memory, picture.bitmap);
            BitBlt(dc, image.left, image.top, image.right - image.left, image.bottom - image.top, memory, 0, 0,
                   SRCCOPY);
            SelectObject(memory, old);
            DeleteDC(memory);
        } else {
            // A picture that cannot be read: its frame crossed out.
            FrameRect(dc, &image, GetSysColorBrush(COLOR_GRAYTEXT));
            MoveToEx(dc, image.left, image.top, nullptr);
            LineTo(dc, image.right, image.bottom);
            MoveToEx(dc, image.right, image.top, nullptr);
            LineTo(dc, image.left, image.bottom);
        }
        RECT name = {cell.left, cell.bottom - kNameHeight, cell.right, cell.bottom};
        SetTextColor(dc, GetSysColor(index == m_selection ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        // Long names are cut to one line with an ellipsis; DT_NOPREFIX keeps an ampersand shown as
        // written.
        DrawTextA(dc, picture.nom.c_str(), -1, &name, DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    SelectObject(dc, oldFont);
}

void CCatalogueImageView::Notify(Evenement event) {
    // Nothing happens until DefinitNotification has set a callback.
    if (m_notify)
        m_notify(event);
}

LRESULT CALLBACK CCatalogueImageView::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The object arrives with WM_NCCREATE and is kept in GWLP_USERDATA; messages before it, or
    // after the destructor or WM_NCDESTROY clears it, go to DefWindowProcA.
    if (message == WM_NCCREATE) {
        auto* view = static_cast<CCatalogueImageView*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        view->m_hWnd = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
    }
    auto* view = reinterpret_cast<CCatalogueImageView*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    return view ? view->Message(message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CCatalogueImageView::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(m_hWnd, &paint);
            // Drawn off screen, then shown at once.
            RECT client;
            GetClientRect(m_hWnd, &client);
            HDC memory = CreateCompatibleDC(dc);
            HBITMAP bitmap =
                CreateCompatibleBitmap(dc, std::max<LONG>(1, client.right), std::max<LONG>(1, client.bottom));
            HGDIOBJ old = SelectObject(memory, bitmap);
            Paint(memory);
            BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
            SelectObject(memory, old);
            DeleteObject(bitmap);
            DeleteDC(memory);
            EndPaint(m_hWnd, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            // Paint fills the whole client, so skipping the erase avoids flicker.
            return 1;
        case WM_MOUSEMOVE:
            // The short casts keep coordinates left of or above the window negative.
            Hover(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            return 0;
        case WM_NOTIFY: {
            NMTTDISPINFOA* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
            // Only the tooltip's text request is answered; the text is kept in m_tip because the
            // tooltip reads the pointer after this returns.
            if (info && info->hdr.hwndFrom == m_tooltip && info->hdr.code == TTN_GETDISPINFOA) {
                m_tip = m_hover >= 0 ? Description(m_hover) : std::string();
                info->lpszText = const_cast<char*>(m_tip.c_str());
            }
            return 0;
        }
        // Columns and rows may change with the size, so the tool rectangle and the scroll bar are
        // updated and the view repainted.
        case WM_SIZE:
            if (m_tooltip) {
                TTTOOLINFOA tool = {};
                tool.cbSize = TTTOOLINFOA_V1_SIZE;
                tool.hwnd = m_hWnd;
                tool.uId = 1;
                GetClientRect(m_hWnd, &tool.rect);
                SendMessageA(m_tooltip, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&tool));
            }
            UpdateScroll();
            InvalidateRect(m_hWnd, nullptr, FALSE);
            return 0;
        case WM_LBUTTONDOWN: {
            // Focus is taken for the keyboard; a click on a gap keeps the current selection.
            SetFocus(m_hWnd);
            int index = HitTest(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            if (index >= 0)
                Selectionne(index);
            return 0;
        }
        case WM_LBUTTONDBLCLK:
            // Relies on the first click of the pair having selected the picture.
            if (HitTest(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))) >= 0)
                Notify(DOUBLE_CLIC);
            return 0;
        case WM_GETDLGCODE:
            // Lets the arrow keys reach the view inside a dialog.
            return DLGC_WANTARROWS;
        case WM_KEYDOWN: {
            DispositionVue layout = Layout();
            int page = layout.colonnes * layout.lignes;
            // Each key's index delta: one cell sideways, one row up or down, one screen for the
            // page keys. With none selected the move starts from 0, and the result is clamped to
            // 0..count-1: 4 columns, selection 2, VK_UP gives -2, clamped to 0.
            int moves[][2] = {{VK_LEFT, -1},     {VK_RIGHT, 1},  {VK_UP, -layout.colonnes}, {VK_DOWN, layout.colonnes},
                              {VK_PRIOR, -page}, {VK_NEXT, page}};
            for (auto& move : moves) {
                if (static_cast<int>(wParam) == move[0] && Nombre() > 0)
                    Selectionne(std::max(0, std::min(Nombre() - 1, std::max(m_selection, 0) + move[1])));
            }
            // Enter on a selection acts as a double click.
            if (wParam == VK_RETURN && m_selection >= 0)
                Notify(DOUBLE_CLIC);
            return 0;
        }
        case WM_MOUSEWHEEL:
            // One wheel notch moves one row, upwards for a forward turn; a delta under a notch
            // divides to zero.
            DefinitPremiereLigne(m_firstRow - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
            return 0;
        case WM_VSCROLL: {
            DispositionVue layout = Layout();
            int row = m_firstRow;
            switch (LOWORD(wParam)) {
                case SB_LINEUP:
                    row -= 1;
                    break;
                case SB_LINEDOWN:
                    row += 1;
                    break;
                case SB_PAGEUP:
                    // A page keeps one row of overlap, but moves at least one row.
                    row -= std::max(1, layout.lignes - 1);
                    break;
                case SB_PAGEDOWN:
                    row += std::max(1, layout.lignes - 1);
                    break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION:
                    // The range is in rows, so the thumb position is the row itself.
                    row = HIWORD(wParam);
                    break;
                default:
                    break;
            }
            DefinitPremiereLigne(row);
            return 0;
        }
        case WM_NCDESTROY:
            // Unbinding stops later messages reaching the object, and a null m_hWnd makes the
            // destructor skip DestroyWindow.
            SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
            m_hWnd = nullptr;
            return 0;
        default:
            return DefWindowProcA(m_hWnd, message, wParam, lParam);
    }
}
