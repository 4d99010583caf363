// ZRTXT.DLL: the text editor of the environment. Its command object registers the ".txt" document template with the
// shell; each document shows in an MDI child holding an edit control, and is saved through command 33710.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "ClasseVue.h"
#include "ComponentInterface.h"
#include "IServiceImage.h"
#include "Doc.h"
#include "Frame.h"
#include "TexteResource.h"
#include "VoletTexte.h"

namespace {

HINSTANCE gModule = nullptr;
const char kTitle[] = "Quarvel 8";
const int kNumeroModele = 9;  // The template's registration number with the shell.
// A document window asks itself to be listed in the pane.
const UINT kMessageVolet = WM_APP + 1;
// Files larger than this are not loaded into an edit control.
const long long kTailleMax = 64LL * 1024 * 1024;

class CDocumentTexte;
class CModeleTexte;

// The pane that lists the open texts, and the template whose documents it lists.
CVoletTexte gVolet;
CModeleTexte* gModele = nullptr;
// Lists the open texts in the pane again; a window being destroyed is left out.
void MetAJourVolet(HWND leaving = nullptr);

// The class of a text's view (its edit control), the key of the texts' category.
const CClasseVue kClasseVueTexte = {"CVueTexte", nullptr};
// The texts' category: its text in the shell and its place among the tabs.
const int kTexteCategorie = 3086;
const int kPlaceCategorie = 2;

// The shell, once it initialised the component.
IHote* gHote = nullptr;
// The shell's zoom combo in its standard toolbar.
const UINT_PTR kComboZoom = 33284;
// The text's properties in the shell's property pane.
const int kProprieteFichier = 1;
const int kProprieteZoom = 2;
const int kProprieteLignes = 3;
const int kProprieteLecture = 4;
// The height of the format bar above the text.
const int kHauteurBarre = 28;
// The format bar follows the state of the text this often.
const UINT_PTR kMinuterieBarre = 1;

// The child frame of a text document: the shell's button bar as its format bar, above an edit control.
class CCadreTexte : public CMDIChildWnd {
  public:
    explicit CCadreTexte(CDocument* document) : CMDIChildWnd(document) {}
    ~CCadreTexte() override;
    // The format bar and the text are made with the window, so that the shell finds the view when it sees the
    // window appear.
    bool OnCreate(CREATESTRUCTA& create) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCmdMsg(UINT id, int code, CCmdUI* state) override;
    HWND Edit() const { return m_edit; }
    IBarreBouton* Barre() const { return m_bar; }
    // The pop-up with the counts of the text, under the statistics button; runs until it closes.
    void MontreStatistiques();
    // The selection replaced by its translation, through the shell's translator and the tool of the options.
    void TraduitSelection();
    void InsereImage();
    void InsereImageCatalogue();
    // The zoom typed or chosen in the shell's zoom combo, taken when the user confirms it there; a text that is no
    // zoom from 10 to 500 % puts the current one back.
    void AppliqueZoom(HWND combo);
    int Zoom() const { return m_zoom; }
    // The zoom from 10 to 500 %; false for another value.
    bool DefinitZoom(long zoom);
    // The text's properties in the shell's property pane, and an edited one taken back.
    void PublieProprietes();
    void ProprieteModifiee(const NotificationPropriete& change);

  private:
    // false when the user keeps the document open (cancel, or a save that failed).
    bool PeutFermer();
    void CreeBarre();
    HWND m_edit = nullptr;
    IBarreBouton* m_bar = nullptr;
    int m_zoom = 100;
    HFONT m_font = nullptr;  // The text's font at the zoom, when not 100 %.
};

// The counts of a text, shown in a pop-up of the shell.
class CContenuStatistiques final : public IContenuPop {
  public:
    explicit CContenuStatistiques(const std::string& text) {
        long lines = text.empty() ? 0 : 1, words = 0, characters = 0;
        bool inWord = false;
        for (char c : text) {
            if (c == '\n')
                ++lines;
            if (c != '\r' && c != '\n')
                ++characters;
            bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
            if (!blank && !inWord)
                ++words;
            inWord = !blank;
        }
        char line[64];
        snprintf(line, sizeof line, "Lignes : %ld", lines);
        m_lines.push_back(line);
        snprintf(line, sizeof line, "Mots : %ld", words);
        m_lines.push_back(line);
        snprintf(line, sizeof line, "Caract\xE8res : %ld", characters);
        m_lines.push_back(line);
    }
    int AjouteReference() override { return ++m_references; }
    int Libere() override {
        int left = --m_references;
        if (left <= 0)
            delete this;
        return left > 0 ? left : 0;
    }
    void Attache(IFenetrePop*, HWND) override {}
    int Reserve3() override { return 0; }
    void Place(int left, int top, int right, int bottom) override { m_area = {left, top, right, bottom}; }
    void TaillePreferee(int* width, int* height) override {
        *width = 150;
        *height = 18 * static_cast<int>(m_lines.size()) + 8;
    }
    int Reserve6() override { return 0; }
    int Reserve7() override { return 0; }
    // A click anywhere closes the counts.
    int BoutonGaucheRelache(UINT, int, int) override { return 1; }
    int BoutonGaucheEnfonce(UINT, int, int) override { return 1; }
    int SourisBouge(UINT, int, int) override { return 0; }
    int Reserve11() override { return 0; }
    int Operation12(INT_PTR, INT_PTR, INT_PTR) override { return 0; }
    void MetAJour(HWND, int) override {}
    int Reserve14() override { return 0; }
    int Reserve15() override { return 0; }
    void FenetreDetruite() override {}
    int Reserve17() override { return 0; }
    LRESULT Message1049(WPARAM) override { return -1; }
    LRESULT Message1053(WPARAM, LPARAM) override { return 0; }
    void Dessine(HDC dc, const RECT*) override {
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        for (size_t i = 0; i < m_lines.size(); ++i)
            TextOutA(dc, m_area.left + 6, m_area.top + 4 + 18 * static_cast<int>(i), m_lines[i].c_str(),
                     static_cast<int>(m_lines[i].size()));
        SelectObject(dc, old);
    }
    const std::vector<std::string>& Lignes() const { return m_lines; }

  private:
    ~CContenuStatistiques() = default;
    int m_references = 1;
    RECT m_area = {0, 0, 0, 0};
    std::vector<std::string> m_lines;
};

class CDocumentTexte : public CDocument {
  public:
    bool OnOpenDocument(const char* path) override;
    bool OnCmdMsg(UINT id, int code, CCmdUI* state) override;

    const std::string& Contenu() const { return m_loaded; }
    HWND Edit() { return Frames().empty() ? nullptr : static_cast<CCadreTexte*>(Frames().front())->Edit(); }
    bool Modifie() { return Edit() && SendMessageA(Edit(), EM_GETMODIFY, 0, 0) != 0; }
    // Writes the text to its file (asks for a name when it has none, or always with asName). false: not saved.
    bool Enregistre(bool asName);

  private:
    std::string m_loaded;
};

class CModeleTexte : public CDocTemplate {
  public:
    CModeleTexte(HMENU menu) : CDocTemplate(".txt", menu, [] { return new CDocumentTexte; }) {
        SetNames("Fichiers texte", "Texte");
    }
    bool IsProductTemplate() const override { return true; }
    // Only ".txt" files are texts for this editor (an open one answers as such).
    Confidence MatchDocType(const char* path, CDocument*& match) override {
        Confidence confidence = CDocTemplate::MatchDocType(path, match);
        return confidence == yesAttemptForeign ? noAttempt : confidence;
    }
    CMDIChildWnd* MakeFrame(CDocument* document) override { return new CCadreTexte(document); }
};

void MetAJourVolet(HWND leaving) {
    std::vector<CListeDocuments::Ligne> lines;
    if (gModele)
        for (const auto& document : gModele->Documents())
            for (CMDIChildWnd* frame : document->Frames()) {
                if (!frame->m_hWnd || frame->m_hWnd == leaving)
                    continue;
                HWND edit = FindWindowExA(frame->m_hWnd, nullptr, "EDIT", nullptr);
                long count = edit ? static_cast<long>(SendMessageA(edit, EM_GETLINECOUNT, 0, 0)) : 0;
                std::string title = document->GetTitle().empty() ? "Texte" : document->GetTitle();
                char text[300];
                snprintf(text, sizeof text, "%s (%ld ligne%s)", title.c_str(), count, count > 1 ? "s" : "");
                lines.push_back({text, frame->m_hWnd});
            }
    gVolet.Montre(lines);
}

void Message(HWND owner, const std::string& text, UINT flags) {
    MessageBoxA(owner, text.c_str(), kTitle, flags);
}

bool CDocumentTexte::OnOpenDocument(const char* path) {
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size = {};
    bool read = GetFileSizeEx(file, &size) && size.QuadPart <= kTailleMax;
    if (read) {
        m_loaded.resize(static_cast<size_t>(size.QuadPart));
        DWORD done = 0;
        read = m_loaded.empty() || (ReadFile(file, &m_loaded[0], static_cast<DWORD>(m_loaded.size()), &done, nullptr) &&
                                    done == m_loaded.size());
    }
    CloseHandle(file);
    if (!read) {
        Message(GetActiveWindow(), std::string("Le fichier ") + path + " ne peut pas \xEAtre lu.", MB_OK | MB_ICONSTOP);
        return false;
    }
    // The edit control shows line ends as CR LF.
    std::string text;
    text.reserve(m_loaded.size());
    for (size_t i = 0; i < m_loaded.size(); ++i) {
        char c = m_loaded[i];
        if (c == '\n' && (i == 0 || m_loaded[i - 1] != '\r'))
            text += '\r';
        if (c != '\0')
            text += c;
    }
    m_loaded.swap(text);
    return true;
}

bool CDocumentTexte::OnCmdMsg(UINT id, int code, CCmdUI* state) {
    if (id != IDM_TEXTE_SAVE && id != IDM_TEXTE_SAVE_AS)
        return CDocument::OnCmdMsg(id, code, state);
    if (code == CN_UPDATE_COMMAND_UI) {
        if (state)
            state->Enable(true);
        return true;
    }
    // A new text has no file yet: the document does not take the save (the automatic save, which asks documents
    // only, leaves it alone); the user's command reaches its frame, which asks for a name.
    if (id == IDM_TEXTE_SAVE && GetPathName().empty())
        return false;
    if (id == IDM_TEXTE_SAVE && !Modifie())
        return true;
    Enregistre(id == IDM_TEXTE_SAVE_AS);
    return true;
}

bool CDocumentTexte::Enregistre(bool asName) {
    HWND edit = Edit();
    if (!edit)
        return false;
    std::string path = GetPathName();
    if (asName || path.empty()) {
        char chosen[MAX_PATH] = "";
        snprintf(chosen, sizeof chosen, "%s", path.empty() ? "Texte.txt" : path.c_str());
        OPENFILENAMEA dialog = {};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = GetAncestor(edit, GA_ROOT);
        dialog.lpstrFilter = "Fichiers texte (*.txt)\0*.txt\0Tous les fichiers (*.*)\0*.*\0";
        dialog.lpstrFile = chosen;
        dialog.nMaxFile = sizeof chosen;
        dialog.lpstrDefExt = "txt";
        dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
        if (!GetSaveFileNameA(&dialog))
            return false;
        path = chosen;
    }
    int length = GetWindowTextLengthA(edit);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowTextA(edit, &text[0], length + 1);
    text.resize(static_cast<size_t>(length));

    // Written beside the file first, then put in its place: a failed write leaves the old file whole.
    std::string temporary = path + ".~tmp";
    HANDLE file =
        CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD done = 0;
    bool written = file != INVALID_HANDLE_VALUE &&
                   (text.empty() || WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &done, nullptr)) &&
                   done == text.size();
    if (file != INVALID_HANDLE_VALUE)
        written = CloseHandle(file) && written;
    written =
        written && MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!written) {
        DeleteFileA(temporary.c_str());
        Message(GetAncestor(edit, GA_ROOT),
                "Le fichier " + path +
                    " ne peut pas \xEAtre \xE9"
                    "crit.",
                MB_OK | MB_ICONSTOP);
        return false;
    }
    SendMessageA(edit, EM_SETMODIFY, FALSE, 0);
    if (path != GetPathName()) {
        SetPathName(path.c_str());
        SetWindowTextA(GetParent(edit), GetTitle().c_str());
    }
    return true;
}

CCadreTexte::~CCadreTexte() {
    if (m_bar)
        m_bar->Libere();
    if (m_font)
        DeleteObject(m_font);
}

void CCadreTexte::AppliqueZoom(HWND combo) {
    char text[32] = "";
    GetWindowTextA(combo, text, sizeof text);
    char* end = nullptr;
    long zoom = strtol(text, &end, 10);
    while (end && *end == ' ')
        ++end;
    const bool valid = end != text && (*end == '\0' || (*end == '%' && end[1] == '\0'));
    if (valid)
        DefinitZoom(zoom);
    char shown[16];
    snprintf(shown, sizeof shown, "%d%%", m_zoom);
    SetWindowTextA(combo, shown);
    if (m_edit)
        SetFocus(m_edit);
}

bool CCadreTexte::DefinitZoom(long zoom) {
    if (zoom < 10 || zoom > 500)
        return false;
    if (zoom != m_zoom && m_edit) {
        LOGFONTA base = {};
        GetObjectA(GetStockObject(ANSI_FIXED_FONT), sizeof base, &base);
        base.lfHeight = static_cast<LONG>(MulDiv(base.lfHeight ? base.lfHeight : -12, static_cast<int>(zoom), 100));
        base.lfWidth = static_cast<LONG>(MulDiv(base.lfWidth, static_cast<int>(zoom), 100));
        HFONT font = zoom == 100 ? nullptr : CreateFontIndirectA(&base);
        if (zoom == 100 || font) {
            SendMessageA(m_edit, WM_SETFONT, reinterpret_cast<WPARAM>(font ? font : GetStockObject(ANSI_FIXED_FONT)),
                         TRUE);
            if (m_font)
                DeleteObject(m_font);
            m_font = font;
            m_zoom = static_cast<int>(zoom);
        }
    }
    return zoom == m_zoom;
}

void CCadreTexte::PublieProprietes() {
    if (!gHote)
        return;
    CDocument* document = GetDocument();
    std::string name = document && !document->GetTitle().empty() ? document->GetTitle() : "Texte";
    IConstructeurProprietes* set = static_cast<IConstructeurProprietes*>(gHote->CreeObjet(kObjetJeuProprietes));
    gHote->ProprietesNouvelleListe(name.c_str(), m_hWnd);
    if (!set)
        return;
    set->DefinitNom(name.c_str());
    std::string path = document ? document->GetPathName() : std::string();
    set->AjouteTexteLibelle(kProprieteFichier, "Fichier", "Le chemin du texte", path.c_str());
    set->AjouteEntierLibelle(kProprieteZoom, "Zoom", "Le zoom du texte, de 10 \xe0 500 %", m_zoom);
    long lines = m_edit ? static_cast<long>(SendMessageA(m_edit, EM_GETLINECOUNT, 0, 0)) : 0;
    set->AjouteEntierLibelle(kProprieteLignes, "Lignes", "Le nombre de lignes", static_cast<int>(lines));
    // Read-only: the text shown but not changed, until the choice is put back.
    const char* readOnly[] = {"Non", "Oui"};
    bool locked = m_edit && (GetWindowLongPtrA(m_edit, GWL_STYLE) & ES_READONLY);
    set->AjouteChoix(kProprieteLecture, IDS_SHELL_LECTURE_SEULE, IDS_SHELL_LECTURE_SEULE_AIDE, readOnly, 2,
                     locked ? 1 : 0);
    gHote->ProprietesSelectionne(set);
}

void CCadreTexte::ProprieteModifiee(const NotificationPropriete& change) {
    if (!change.valeur)
        return;
    if (change.identifiant == kProprieteFichier || change.identifiant == kProprieteLignes) {
        // What the text is, not something to change here: the pane shows it again.
        CDocument* document = GetDocument();
        long lines = m_edit ? static_cast<long>(SendMessageA(m_edit, EM_GETLINECOUNT, 0, 0)) : 0;
        std::string shown = change.identifiant == kProprieteLignes ? std::to_string(lines)
                            : document                            ? document->GetPathName()
                                                                  : std::string();
        gHote->ProprietesDefinitValeur(change.identifiant, shown.c_str());
        return;
    }
    if (change.identifiant == kProprieteLecture) {
        if (m_edit)
            SendMessageA(m_edit, EM_SETREADONLY, *static_cast<const int*>(change.valeur) == 1, 0);
        return;
    }
    if (change.identifiant != kProprieteZoom)
        return;
    char* end = nullptr;
    const char* text = static_cast<const char*>(change.valeur);
    long zoom = strtol(text, &end, 10);
    // A value that is no zoom puts the current one back in the pane.
    if (end == text || *end || !DefinitZoom(zoom)) {
        char shown[16];
        snprintf(shown, sizeof shown, "%d", m_zoom);
        gHote->ProprietesDefinitValeur(kProprieteZoom, shown);
    }
}

void CCadreTexte::CreeBarre() {
    // The shell's button bar (its factory's type 3), painted and fed with the mouse by this window.
    m_bar = gHote ? static_cast<IBarreBouton*>(gHote->CreeObjet(3)) : nullptr;
    if (!m_bar)
        return;
    m_bar->AttachWindows(m_hWnd, m_hWnd);
    const SIZE picture = {20, 20};
    m_bar->AddButton(IDM_TEXTE_UNDO, 0, IDB_SHELL_COMMANDS, 18, picture, 0x100);
    m_bar->AddButton(0, 0, 0, 0, SIZE{0, 0}, 0);
    m_bar->AddButton(IDM_TEXTE_CUT, 0, IDB_SHELL_COMMANDS, 15, picture, 0x100);
    m_bar->AddButton(IDM_TEXTE_COPY, 0, IDB_SHELL_COMMANDS, 16, picture, 0x100);
    m_bar->AddButton(IDM_TEXTE_PASTE, 0, IDB_SHELL_COMMANDS, 17, picture, 0x100);
    m_bar->AddButton(0, 0, 0, 0, SIZE{0, 0}, 0);
    // The statistics with their caption; the far end of the bar.
    m_bar->AddButton(IDM_TEXTE_STATS, 0, IDB_SHELL_COMMANDS, 19, picture, 0x1000);
    RECT area = ClientRect();
    RECT strip = {2, 2, area.right - 2, kHauteurBarre - 2};
    m_bar->SetBarRect(&strip);
    SetTimer(m_hWnd, kMinuterieBarre, 300, nullptr);
}

void CCadreTexte::MontreStatistiques() {
    if (!gHote || !m_edit)
        return;
    IFenetrePop* pop = static_cast<IFenetrePop*>(gHote->CreeObjet(2));
    if (!pop)
        return;
    int length = GetWindowTextLengthA(m_edit);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowTextA(m_edit, &text[0], length + 1);
    text.resize(static_cast<size_t>(length));
    CContenuStatistiques* content = new CContenuStatistiques(text);
    pop->SetContent(content);
    content->Libere();
    RECT button = {0, 0, 0, 0};
    int index = m_bar ? m_bar->IndexOfCommand(IDM_TEXTE_STATS) : -1;
    if (m_bar)
        m_bar->GetButtonRect(index, &button);
    RECT rect = {button.left, button.bottom, button.left + 150, button.bottom + 62};
    if (pop->CreatePopup("", WS_POPUP | WS_BORDER, &rect, m_hWnd, 0, nullptr)) {
        // Modal until a click or a loss of activation.
        if (CWnd* window = static_cast<CWnd*>(pop->Fenetre()))
            SendMessageA(window->m_hWnd, WM_POP_EXECUTE, 0, 0);
    }
    pop->Libere();
}

bool CCadreTexte::OnCreate(CREATESTRUCTA& create) {
    if (!CMDIChildWnd::OnCreate(create))
        return false;
    CreeBarre();
    RECT area = ClientRect();
    int top = m_bar ? kHauteurBarre : 0;
    m_edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                             WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                                 ES_AUTOHSCROLL | ES_WANTRETURN | ES_NOHIDESEL,
                             0, top, area.right, area.bottom - top, m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_TEXTE_EDIT)), gModule, nullptr);
    SendMessageA(m_edit, EM_SETLIMITTEXT, 0, 0);
    SendMessageA(m_edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), FALSE);
    if (CDocumentTexte* document = static_cast<CDocumentTexte*>(GetDocument()))
        SetWindowTextA(m_edit, document->Contenu().c_str());
    SendMessageA(m_edit, EM_SETMODIFY, FALSE, 0);
    MarqueClasseVue(m_edit, &kClasseVueTexte);
    // The document lists this window once its creation is over.
    PostMessageA(m_hWnd, kMessageVolet, 0, 0);
    return true;
}

bool CCadreTexte::PeutFermer() {
    CDocumentTexte* document = static_cast<CDocumentTexte*>(GetDocument());
    if (!document || !document->Modifie())
        return true;
    std::string name = document->GetTitle().empty() ? "Texte" : document->GetTitle();
    int answer = MessageBoxA(m_hWnd, ("Enregistrer les modifications de " + name + " ?").c_str(), kTitle,
                             MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        return false;
    return answer == IDNO || document->Enregistre(false);
}

namespace {

std::string TextePressePapiers() {
    std::string text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        SIZE_T size = GlobalSize(data);
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
            text.assign(bytes, strnlen(bytes, size));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void RemetPressePapiers(const std::string& text) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!memory)
        return;
    memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        if (SetClipboardData(CF_TEXT, memory))
            memory = nullptr;
        CloseClipboard();
    }
    if (memory)
        GlobalFree(memory);
}

}  // namespace

void CCadreTexte::TraduitSelection() {
    DWORD start = 0, end = 0;
    SendMessageA(m_edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    int length = GetWindowTextLengthA(m_edit);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowTextA(m_edit, &text[0], length + 1);
    text.resize(static_cast<size_t>(length));
    if (end <= start || end > text.size()) {
        Message(m_hWnd, "S\xE9lectionnez le texte \xE0 traduire.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    ITraducteur* translator = gHote ? static_cast<ITraducteur*>(gHote->CreeTraducteur()) : nullptr;
    if (!translator || !translator->ChercheOutil()) {
        if (translator)
            translator->Detruit();
        Message(m_hWnd,
                "Aucun outil de traduction n'est disponible.\n\nChoisissez-en un dans les options de Quarvel, page "
                "Traduction.",
                MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The tools work through the clipboard: what the user had there comes back afterwards.
    const std::string kept = TextePressePapiers();
    const std::string selection = text.substr(start, end - start);
    std::vector<char> result(selection.size() * 8 + 4096);
    int translated = translator->Traduit(selection.c_str(), result.data(), static_cast<int>(result.size()));
    translator->Detruit();
    if (!translated) {
        Message(m_hWnd, "L'outil de traduction n'a rendu aucune traduction.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    RemetPressePapiers(kept);
    // Replaced as typing would, so that Undo gives the text back.
    SendMessageA(m_edit, EM_SETSEL, start, end);
    SendMessageA(m_edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(result.data()));
}

// The path of a picture chosen in the shell's picture dialog takes the place of the selection.
void CCadreTexte::InsereImage() {
    IDialogueImage* dialog = gHote ? static_cast<IDialogueImage*>(gHote->CreeObjet(8)) : nullptr;
    if (!dialog || !m_edit)
        return;
    dialog->Prepare("Ins\xE9rer une image", nullptr, m_hWnd, IMG_DIALOGUE_MAGENTA);
    // It starts in the text's own folder, where its pictures usually are.
    if (CDocument* document = GetDocument()) {
        std::string folder = document->GetPathName();
        size_t slash = folder.find_last_of("\\/");
        if (slash != std::string::npos)
            dialog->DefinitDossier(folder.substr(0, slash).c_str());
    }
    if (dialog->Execute() && dialog->Chemin()[0]) {
        SendMessageA(m_edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(dialog->Chemin()));
        SetFocus(m_edit);
    }
    dialog->Libere();
}

// A picture of the shell's catalogue, copied into the text's folder (the temporary folder while the text has no
// file yet), takes the place of the selection with the path of its copy.
void CCadreTexte::InsereImageCatalogue() {
    ICatalogueImage* catalogue = gHote ? static_cast<ICatalogueImage*>(gHote->CreeCatalogueImages()) : nullptr;
    if (!catalogue || !m_edit)
        return;
    std::string folder;
    if (CDocument* document = GetDocument()) {
        std::string path = document->GetPathName();
        size_t slash = path.find_last_of("\\/");
        if (slash != std::string::npos)
            folder = path.substr(0, slash);
    }
    if (folder.empty()) {
        char temp[MAX_PATH] = "";
        GetTempPathA(MAX_PATH, temp);
        folder = temp;
    }
    // Any picture of the clip-art, a bullet or a file of a folder of the user's own, converted on request.
    const int flags =
        CATALOGUE_RECHERCHE | CATALOGUE_PUCES | CATALOGUE_DOSSIER | CATALOGUE_TOUT_FICHIER | CATALOGUE_FORMATS;
    if (catalogue->Choisit(folder.c_str(), nullptr, flags, m_hWnd) && catalogue->CheminResultat()[0]) {
        SendMessageA(m_edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(catalogue->CheminResultat()));
        SetFocus(m_edit);
    }
    catalogue->Detruit();
}

bool CCadreTexte::OnCmdMsg(UINT id, int code, CCmdUI* state) {
    if (CMDIChildWnd::OnCmdMsg(id, code, state))
        return true;
    if (code == CN_UPDATE_COMMAND_UI && state && m_edit) {
        // The format bar's buttons: what the text allows now.
        DWORD start = 0, end = 0;
        SendMessageA(m_edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        switch (id) {
            case IDM_TEXTE_UNDO:
                state->Enable(SendMessageA(m_edit, EM_CANUNDO, 0, 0) != 0);
                return true;
            case IDM_TEXTE_CUT:
            case IDM_TEXTE_COPY:
                state->Enable(end > start);
                return true;
            case IDM_TEXTE_PASTE:
                state->Enable(IsClipboardFormatAvailable(CF_TEXT) != 0);
                return true;
            case IDM_TEXTE_STATS:
            case IDM_TEXTE_SELECT_ALL:
            case IDM_TEXTE_IMAGE:
            case IDM_TEXTE_CATALOGUE:
                state->Enable(true);
                return true;
            case IDM_TEXTE_TRADUIRE:
                state->Enable(end > start);
                return true;
            default:
                break;
        }
    }
    if (id == IDM_TEXTE_TRADUIRE && code == CN_COMMAND && m_edit) {
        TraduitSelection();
        return true;
    }
    if (id == IDM_TEXTE_IMAGE && code == CN_COMMAND && m_edit) {
        InsereImage();
        return true;
    }
    if (id == IDM_TEXTE_CATALOGUE && code == CN_COMMAND && m_edit) {
        InsereImageCatalogue();
        return true;
    }
    if (id != IDM_TEXTE_SAVE || code != CN_COMMAND)
        return false;
    if (CDocumentTexte* document = static_cast<CDocumentTexte*>(GetDocument()))
        document->Enregistre(false);
    return true;
}

LRESULT CCadreTexte::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE: {
            int top = m_bar ? kHauteurBarre : 0;
            if (m_bar) {
                RECT strip = {2, 2, LOWORD(lParam) - 2, kHauteurBarre - 2};
                m_bar->SetBarRect(&strip);
            }
            if (m_edit)
                MoveWindow(m_edit, 0, top, LOWORD(lParam), HIWORD(lParam) - top, TRUE);
            break;
        }
        case WM_PAINT:
            if (m_bar) {
                PAINTSTRUCT paint;
                HDC dc = BeginPaint(m_hWnd, &paint);
                m_bar->Paint(dc, &paint.rcPaint);
                EndPaint(m_hWnd, &paint);
                return 0;
            }
            break;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
            if (m_bar) {
                POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
                UINT flags = static_cast<UINT>(wParam);
                if (message == WM_MOUSEMOVE)
                    m_bar->OnMouseMove(flags, at);
                else if (message == WM_LBUTTONDOWN)
                    m_bar->OnLButtonDown(flags, at);
                else
                    m_bar->OnLButtonUp(flags, at);
                return 0;
            }
            break;
        case WM_CAPTURECHANGED:
        case WM_CANCELMODE:
            if (m_bar && reinterpret_cast<HWND>(lParam) != m_hWnd)
                m_bar->CancelMode();
            break;
        case WM_TIMER:
            if (wParam == kMinuterieBarre && m_bar) {
                m_bar->UpdateButtons(this, TRUE);
                return 0;
            }
            break;
        case WM_MDIACTIVATE:
            // The shell's contextual bar shows the text's buttons while a text is active, and its property pane
            // the text's properties.
            if (gHote) {
                bool active = reinterpret_cast<HWND>(lParam) == m_hWnd;
                gHote->AfficheBoutonsContexte(active ? CONTEXTE_TEXTE : CONTEXTE_AUCUN);
                if (active)
                    PublieProprietes();
                else
                    gHote->ProprietesEfface();
            }
            break;
        case kMessagePropriete:
            if (lParam)
                ProprieteModifiee(*reinterpret_cast<const NotificationPropriete*>(lParam));
            return 0;
        case WM_SETFOCUS:
            if (m_edit)
                SetFocus(m_edit);
            break;
        case WM_CLOSE:
            if (!PeutFermer())
                return 0;
            break;
        case WM_DESTROY:
            MetAJourVolet(m_hWnd);
            break;
        case WM_NOTIFY: {
            // Return or Escape in the shell's zoom combo while this document is active.
            const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header && header->idFrom == kComboZoom && header->code == static_cast<UINT>(NM_RETURN)) {
                AppliqueZoom(header->hwndFrom);
                return 0;
            }
            break;
        }
        case kMessageVolet:
            MetAJourVolet();
            return 0;
        case WM_COMMAND: {
            // The pane follows the text's lines as they are typed.
            if (m_edit && reinterpret_cast<HWND>(lParam) == m_edit && HIWORD(wParam) == EN_CHANGE)
                MetAJourVolet();
            static const struct {
                UINT command;
                UINT message;
            } kEdit[] = {{IDM_TEXTE_UNDO, EM_UNDO},
                         {IDM_TEXTE_CUT, WM_CUT},
                         {IDM_TEXTE_COPY, WM_COPY},
                         {IDM_TEXTE_PASTE, WM_PASTE}};
            for (const auto& entry : kEdit)
                if (LOWORD(wParam) == entry.command && m_edit) {
                    SendMessageA(m_edit, entry.message, 0, 0);
                    return 0;
                }
            if (LOWORD(wParam) == IDM_TEXTE_SELECT_ALL && m_edit) {
                SendMessageA(m_edit, EM_SETSEL, 0, -1);
                return 0;
            }
            if (LOWORD(wParam) == IDM_TEXTE_STATS) {
                MontreStatistiques();
                return 0;
            }
            if (LOWORD(wParam) == IDM_TEXTE_TRADUIRE) {
                TraduitSelection();
                return 0;
            }
            if (LOWORD(wParam) == IDM_TEXTE_IMAGE) {
                InsereImage();
                return 0;
            }
            if (LOWORD(wParam) == IDM_TEXTE_CATALOGUE) {
                InsereImageCatalogue();
                return 0;
            }
            break;
        }
        default:
            break;
    }
    return CMDIChildWnd::WindowProc(message, wParam, lParam);
}

// The component's command object: it registers the template once the shell initialises it, and asks for its
// pane once the shell's main window exists.
class ComposantTexte : public CZRTarget {
  public:
    int Initialise(IHote* host) override {
        CZRTarget::Initialise(host);
        if (!host)
            return 0;
        gHote = host;
        HMENU menu = LoadMenuA(gModule, MAKEINTRESOURCEA(IDR_TEXTE));
        CModeleTexte* modele = new CModeleTexte(menu);
        if (!host->AjouteModeleDocument(modele, kNumeroModele))
            return 0;
        gModele = modele;
        return 1;
    }
    int FinInitialise() override {
        if (IHote* host = Hote()) {
            // The context buttons of a text in the shell's contextual bar; an empty list while no text is active.
            static const EntreeBouton kBoutons[] = {
                {0, 0, IDM_TEXTE_CUT, IDB_SHELL_COMMANDS, 15, 0, GROUPE_TEXTE},
                {0, 0, IDM_TEXTE_COPY, IDB_SHELL_COMMANDS, 16, 0, GROUPE_TEXTE},
                {0, 0, IDM_TEXTE_PASTE, IDB_SHELL_COMMANDS, 17, 0, GROUPE_TEXTE},
                {0, 0, IDM_TEXTE_STATS, IDB_SHELL_COMMANDS, 19, 0, GROUPE_TEXTE},
                {0, 0, IDM_TEXTE_SAVE, IDB_SHELL_COMMANDS, 1, 0, GROUPE_TEXTE},
            };
            host->DefinitGroupeBoutons(GROUPE_TEXTE, kBoutons, 5);
            const int32_t texte[] = {-1, 1, GROUPE_TEXTE, 0, GROUPE_TEXTE, 1, GROUPE_TEXTE, 2, 0, 0, GROUPE_TEXTE, 3};
            host->RangeBoutonsContexte(CONTEXTE_TEXTE, texte, 6);
            const int32_t aucun[] = {-1, 1};
            host->RangeBoutonsContexte(CONTEXTE_AUCUN, aucun, 1);
        }
        if (IHote* host = Hote())
            host->AjouteCategorie(&kClasseVueTexte, kTexteCategorie, kPlaceCategorie, nullptr, 0);
        // After the group: the pane's picture buttons take their pictures from it.
        gVolet.Ajoute(Hote());
        return 1;
    }
    // The context buttons reach the shell's frame: they act on the active text.
    bool OnCmdMsg(UINT id, int code, CCmdUI* state) override {
        if (id != IDM_TEXTE_CUT && id != IDM_TEXTE_COPY && id != IDM_TEXTE_PASTE && id != IDM_TEXTE_STATS)
            return CZRTarget::OnCmdMsg(id, code, state);
        CCadreTexte* active = CadreActif();
        if (code == CN_UPDATE_COMMAND_UI) {
            if (!active)
                return false;
            return active->OnCmdMsg(id, code, state);
        }
        if (code != CN_COMMAND || !active)
            return false;
        SendMessageA(active->m_hWnd, WM_COMMAND, id, 0);
        return true;
    }

  private:
    static CCadreTexte* CadreActif() {
        if (!gModele)
            return nullptr;
        for (const auto& document : gModele->Documents())
            for (CMDIChildWnd* frame : document->Frames())
                if (frame->m_hWnd && reinterpret_cast<HWND>(SendMessageA(GetParent(frame->m_hWnd), WM_MDIGETACTIVE, 0,
                                                                         0)) == frame->m_hWnd)
                    return static_cast<CCadreTexte*>(frame);
        return nullptr;
    }
};

}  // namespace

extern "C" void QV_EXPORT_CALL InitCmd(ZRTargetArray* targets) {
    AjouteCible(targets, new ComposantTexte);
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        gModule = module;
    return TRUE;
}
