/*
 * Runs the system open-file dialog for pictures, with a preview panel added through a dialog
 * template and a hook. CDialogueImage keeps the settings given to Prepare, builds the filter, and
 * Execute shows the dialog and keeps the chosen path. The static Hook creates a CApercuImage when
 * the panel starts, stores it as a window property on the panel, forwards selection changes,
 * sizing, commands and owner-draw requests to it, and deletes it on WM_DESTROY. CApercuImage loads
 * the selected file into one image object, shows its description and size, draws it in the preview
 * area, and opens the zoom window on request.
 */
#include "DialogueImage.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "ComponentInterface.h"
#include "FenetreZoom.h"
#include "ResourceTexts.h"
#include "resource.h"

namespace {

// Name of the panel property holding its preview object; Hook reads it on every message.
const char kPreviewProperty[] = "ZRApercuImage";
// Used when the caller gives no filter and the image service lists no formats; the bars become
// zeros in FiltreSysteme.
const char kDefaultFilter[] = "Bitmap (*.bmp)|*.bmp||";

IImageZR* NewImage(IFabriqueObjets* factory) {
    // Null without a factory; the caller owns the object and releases it with Libere.
    return factory ? static_cast<IImageZR*>(factory->CreeObjetProjet(0, 0, 0, 0, IMG_OBJET_IMAGE, 0, nullptr))
                   : nullptr;
}

RECT ChildRect(HWND panel, int id) {
    RECT rect = {};
    HWND child = GetDlgItem(panel, id);
    if (child) {
        GetWindowRect(child, &rect);
        // Screen coordinates are mapped into the panel's; a missing control gives an empty
        // rectangle so the layout arithmetic still runs.
        MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&rect), 2);
    }
    return rect;
}

void MoveChild(HWND panel, int id, int x, int y, int width, int height) {
    if (HWND child = GetDlgItem(panel, id))
        MoveWindow(child, x, y, std::max(width, 1), std::max(height, 1), TRUE);
}

}  // namespace

CApercuImage::CApercuImage(HWND panel, IFabriqueObjets* factory, IServiceAide* help, bool magentaAllowed)
    : m_panel(panel), m_factory(factory), m_help(help), m_magenta(magentaAllowed) {
    // The preview starts on, the magenta box shows only when allowed, and zoom stays disabled
    // until a picture loads.
    CheckDlgButton(panel, IDC_PICTURE_PREVIEW_ON, BST_CHECKED);
    ShowWindow(GetDlgItem(panel, IDC_PICTURE_MAGENTA), magentaAllowed ? SW_SHOW : SW_HIDE);
    EnableWindow(GetDlgItem(panel, IDC_PICTURE_ZOOM), FALSE);
}

CApercuImage::~CApercuImage() {
    if (m_image)
        m_image->Libere();
}

bool CApercuImage::EnsureImage() {
    if (!m_image)
        m_image = NewImage(m_factory);
    return m_image != nullptr;
}

void CApercuImage::Clear() {
    // The image object is kept, only emptied; m_shown false stops drawing and zooming.
    m_shown = false;
    if (m_image)
        m_image->Vide();
    EnableWindow(GetDlgItem(m_panel, IDC_PICTURE_ZOOM), FALSE);
    SetDlgItemTextA(m_panel, IDC_PICTURE_INFO, "");
    InvalidateRect(GetDlgItem(m_panel, IDC_PICTURE_PREVIEW_AREA), nullptr, TRUE);
}

void CApercuImage::Selection(const char* path) {
    // The path is kept even with the preview off, so turning it back on shows it.
    m_path = path ? path : "";
    Clear();
    if (IsDlgButtonChecked(m_panel, IDC_PICTURE_PREVIEW_ON) != BST_CHECKED || m_path.empty())
        return;
    DWORD attributes = GetFileAttributesA(m_path.c_str());
    // Missing paths and folders show nothing; the image object is made only when a file is there.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) || !EnsureImage())
        return;
    if (!m_image->Charge(m_path.c_str()))
        return;
    m_shown = true;
    char description[256] = "";
    m_image->Description(description, sizeof description);
    // Only the text before the first tab goes into the info line.
    if (char* tab = strchr(description, '\t'))
        *tab = '\0';
    CXString info;
    LoadFormattedText(IDS_PICTURE_INFO, info, description, m_image->Largeur(), m_image->Hauteur());
    SetDlgItemTextA(m_panel, IDC_PICTURE_INFO, info.Text());
    EnableWindow(GetDlgItem(m_panel, IDC_PICTURE_ZOOM), TRUE);
    InvalidateRect(GetDlgItem(m_panel, IDC_PICTURE_PREVIEW_AREA), nullptr, TRUE);
}

// The column of check boxes and button keeps to the right edge; the preview takes the rest.
void CApercuImage::Layout() {
    RECT client;
    GetClientRect(m_panel, &client);
    const int column[] = {IDC_PICTURE_PREVIEW_ON, IDC_PICTURE_MAGENTA, IDC_PICTURE_ZOOM};
    int left = client.right;
    for (int id : column) {
        RECT rect = ChildRect(m_panel, id);
        // left is the column position where the widest control ends 10 pixels from the right edge:
        // right edge 500 and widest 90 give 400.
        left = std::min(left, static_cast<int>(client.right - 10 - (rect.right - rect.left)));
    }
    for (int id : column) {
        RECT rect = ChildRect(m_panel, id);
        MoveChild(m_panel, id, left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    }
    RECT area = ChildRect(m_panel, IDC_PICTURE_PREVIEW_AREA);
    // The preview fills up to 20 pixels left of the column and 36 from the bottom; the info text
    // sits 12 pixels below the zoom button.
    MoveChild(m_panel, IDC_PICTURE_PREVIEW_AREA, area.left, area.top, left - 20 - area.left,
              client.bottom - 36 - area.top);
    RECT zoom = ChildRect(m_panel, IDC_PICTURE_ZOOM);
    int top = zoom.bottom + 12;
    MoveChild(m_panel, IDC_PICTURE_INFO, left, top, client.right - 10 - left, client.bottom - top);
    InvalidateRect(GetDlgItem(m_panel, IDC_PICTURE_PREVIEW_AREA), nullptr, TRUE);
}

void CApercuImage::Command(UINT id, UINT code) {
    switch (id) {
        case IDC_PICTURE_PREVIEW_ON:
            if (code == BN_CLICKED) {
                if (IsDlgButtonChecked(m_panel, IDC_PICTURE_PREVIEW_ON) == BST_CHECKED) {
                    // A copy, so the argument does not point into m_path while Selection reassigns
                    // it.
                    std::string path = m_path;
                    Selection(path.c_str());
                } else {
                    Clear();
                    // Turning the preview off also releases the image object; the next Selection
                    // makes a new one through EnsureImage.
                    if (m_image) {
                        m_image->Libere();
                        m_image = nullptr;
                    }
                }
            }
            break;
        case IDC_PICTURE_MAGENTA:
            InvalidateRect(GetDlgItem(m_panel, IDC_PICTURE_PREVIEW_AREA), nullptr, TRUE);
            break;
        case IDC_PICTURE_ZOOM:
        case IDC_PICTURE_PREVIEW_AREA:
            // Zoom opens on a click of the button or a double click in the preview, and only once
            // a picture is shown.
            if ((id == IDC_PICTURE_ZOOM && code == BN_CLICKED) ||
                (id == IDC_PICTURE_PREVIEW_AREA && code == STN_DBLCLK)) {
                if (m_shown)
                    AfficheZoom(GetParent(m_panel), m_image, m_help);
            }
            break;
        default:
            break;
    }
}

void CApercuImage::Draw(const DRAWITEMSTRUCT* item) {
    if (!item || item->CtlID != IDC_PICTURE_PREVIEW_AREA)
        return;
    RECT area = item->rcItem;
    FillRect(item->hDC, &area, GetSysColorBrush(COLOR_BTNFACE));
    if (!m_shown || !m_image)
        return;
    bool magenta = m_magenta && IsDlgButtonChecked(m_panel, IDC_PICTURE_MAGENTA) == BST_CHECKED;
    // A picture larger than the area in either direction is fitted; others are drawn at real size.
    bool larger = m_image->Largeur() > area.right - area.left || m_image->Hauteur() > area.bottom - area.top;
    m_image->Dessine(item->hDC, &area, magenta ? IMG_DESSIN_MAGENTA : IMG_DESSIN_NORMAL,
                     larger ? IMG_AJUSTE : IMG_TAILLE_REELLE);
}

int CDialogueImage::Libere() {
    // At zero the object deletes itself, so it must be heap-allocated and not touched after a
    // return of 0.
    int left = --m_references;
    if (left <= 0) {
        delete this;
        return 0;
    }
    return left;
}

void CDialogueImage::Prepare(const char* title, const char* filter, HWND owner, int flags) {
    m_title = title ? title : "";
    m_filter = filter ? filter : "";
    m_owner = owner;
    m_flags = flags;
}

std::string CDialogueImage::FiltreSysteme() const {
    std::string filter = m_filter;
    if (filter.empty()) {
        // An empty filter is filled from the formats the image service lists, in a 4096-byte
        // buffer.
        if (IImageZR* image = NewImage(m_factory)) {
            std::vector<char> formats(4096);
            if (image->ListeFormats(formats.data(), static_cast<int>(formats.size())) > 0)
                filter = formats.data();
            image->Libere();
        }
    }
    if (filter.empty())
        filter = kDefaultFilter;
    // Bars become zeros, so "Bitmap (*.bmp)|*.bmp||" becomes name and pattern separated and ended
    // by zeros, as the system dialog expects.
    std::replace(filter.begin(), filter.end(), '|', '\0');
    filter.append(2, '\0');  // a filter ends with two zeros whatever the caller gave
    return filter;
}

UINT_PTR CALLBACK CDialogueImage::Hook(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    // Before WM_INITDIALOG no property exists yet, so every handler checks for null.
    CApercuImage* preview = static_cast<CApercuImage*>(GetPropA(panel, kPreviewProperty));
    switch (message) {
        case WM_INITDIALOG: {
            const OPENFILENAMEA* dialog = reinterpret_cast<const OPENFILENAMEA*>(lParam);
            // lCustData carries the CDialogueImage set by Execute.
            const CDialogueImage* self = reinterpret_cast<const CDialogueImage*>(dialog->lCustData);
            preview =
                new CApercuImage(panel, self->m_factory, self->m_help, (self->m_flags & IMG_DIALOGUE_MAGENTA) != 0);
            SetPropA(panel, kPreviewProperty, preview);
            return TRUE;
        }
        case WM_NOTIFY: {
            const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
            if (!preview || !header)
                return 0;
            if (header->code == CDN_SELCHANGE) {
                char path[MAX_PATH] = "";
                LRESULT length =
                    SendMessageA(GetParent(panel), CDM_GETFILEPATH, MAX_PATH, reinterpret_cast<LPARAM>(path));
                // No length, or one over MAX_PATH, clears the preview instead of reading a
                // truncated path.
                preview->Selection(length > 0 && length <= MAX_PATH ? path : nullptr);
            } else if (header->code == CDN_FOLDERCHANGE) {
                // A folder change clears the preview.
                preview->Selection(nullptr);
            } else if (header->code == CDN_INITDONE) {
                // Laid out once the dialog has placed its own controls.
                preview->Layout();
            }
            return 0;
        }
        case WM_SIZE:
            if (preview)
                preview->Layout();
            return 0;
        case WM_COMMAND:
            if (preview)
                preview->Command(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_DRAWITEM:
            if (preview)
                preview->Draw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_DESTROY:
            // The property is removed before the delete, so no later message finds the freed
            // object.
            RemovePropA(panel, kPreviewProperty);
            delete preview;
            return 0;
        default:
            return 0;
    }
}

int CDialogueImage::Execute() {
    // Cleared first so a cancelled dialog leaves no earlier path; returns 1 when a file is chosen,
    // 0 otherwise.
    m_path.clear();
    std::string filter = FiltreSysteme();
    char file[MAX_PATH] = "";
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = m_owner;
    // The panel template comes from the resource module when there is one.
    dialog.hInstance = GetResourceModule() ? GetResourceModule() : GetModuleHandleA(nullptr);
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = file;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrTitle = m_title.empty() ? nullptr : m_title.c_str();
    dialog.lpstrInitialDir = m_folder.empty() ? nullptr : m_folder.c_str();
    // OFN_ENABLETEMPLATE and OFN_ENABLEHOOK add the preview panel; OFN_NOCHANGEDIR keeps the
    // process's current folder.
    dialog.Flags = OFN_EXPLORER | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_ENABLESIZING | OFN_FILEMUSTEXIST |
                   OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    dialog.lpfnHook = &CDialogueImage::Hook;
    dialog.lpTemplateName = MAKEINTRESOURCEA(IDD_PICTURE_PREVIEW);
    // Hook finds this in WM_INITDIALOG.
    dialog.lCustData = reinterpret_cast<LPARAM>(this);
    BOOL chosen = GetOpenFileNameA(&dialog);
    if (!chosen && CommDlgExtendedError() == FNERR_INVALIDFILENAME) {
        // A name the system refused: once more from an empty name.
        file[0] = '\0';
        chosen = GetOpenFileNameA(&dialog);
    }
    if (chosen)
        m_path = file;
    return chosen ? 1 : 0;
}
