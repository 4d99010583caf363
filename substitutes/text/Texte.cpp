// ZRTXT.DLL: the text editor of the environment. Its command object registers the ".txt" document template with the
// shell; each document shows in an MDI child holding an edit control, and is saved through command 33710.
#include <windows.h>

#include <commdlg.h>
#include <stdio.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "ComponentInterface.h"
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

// The child frame of a text document: one edit control filling it.
class CCadreTexte : public CMDIChildWnd {
  public:
    explicit CCadreTexte(CDocument* document) : CMDIChildWnd(document) {}
    void OnCreated() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCmdMsg(UINT id, int code, CCmdUI* state) override;
    HWND Edit() const { return m_edit; }

  private:
    // false when the user keeps the document open (cancel, or a save that failed).
    bool PeutFermer();
    HWND m_edit = nullptr;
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
    HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD done = 0;
    bool written = file != INVALID_HANDLE_VALUE &&
                   (text.empty() || WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &done, nullptr)) &&
                   done == text.size();
    if (file != INVALID_HANDLE_VALUE)
        written = CloseHandle(file) && written;
    written = written && MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!written) {
        DeleteFileA(temporary.c_str());
        Message(GetAncestor(edit, GA_ROOT), "Le fichier " + path + " ne peut pas \xEAtre \xE9" "crit.",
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

void CCadreTexte::OnCreated() {
    RECT area = ClientRect();
    m_edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                             WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                                 ES_AUTOHSCROLL | ES_WANTRETURN | ES_NOHIDESEL,
                             0, 0, area.right, area.bottom, m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_TEXTE_EDIT)), gModule, nullptr);
    SendMessageA(m_edit, EM_SETLIMITTEXT, 0, 0);
    SendMessageA(m_edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), FALSE);
    if (CDocumentTexte* document = static_cast<CDocumentTexte*>(GetDocument()))
        SetWindowTextA(m_edit, document->Contenu().c_str());
    SendMessageA(m_edit, EM_SETMODIFY, FALSE, 0);
    // The document lists this window once its creation is over.
    PostMessageA(m_hWnd, kMessageVolet, 0, 0);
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

bool CCadreTexte::OnCmdMsg(UINT id, int code, CCmdUI* state) {
    if (CMDIChildWnd::OnCmdMsg(id, code, state))
        return true;
    if (id != IDM_TEXTE_SAVE || code != CN_COMMAND)
        return false;
    if (CDocumentTexte* document = static_cast<CDocumentTexte*>(GetDocument()))
        document->Enregistre(false);
    return true;
}

LRESULT CCadreTexte::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            if (m_edit)
                MoveWindow(m_edit, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            break;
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
        HMENU menu = LoadMenuA(gModule, MAKEINTRESOURCEA(IDR_TEXTE));
        CModeleTexte* modele = new CModeleTexte(menu);
        if (!host->AjouteModeleDocument(modele, kNumeroModele))
            return 0;
        gModele = modele;
        return 1;
    }
    int FinInitialise() override {
        gVolet.Ajoute(Hote());
        return 1;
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
