// Opening and creating documents: the template that opens a path, the open dialog, the template chooser and the
// "New" window.
#include <windows.h>

#include <commdlg.h>
#include <shlobj.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ApplicationHote.h"
#include "CleRegistre.h"
#include "EcranAccueil.h"
#include "FenScript.h"
#include "Frame.h"
#include "MainFrame.h"
#include "ChoixModele.h"
#include "FenetreNouveau.h"
#include "Nouveau.h"
#include "ResourceTexts.h"
#include "VmBridge.h"
#include "XFileSystem.h"
#include "resource.h"

namespace {

const size_t kMaxPath = 260;

// Where the "New" dialog places each kind of document; other extensions come after.
const char* const kTypeOrder[] = {".ZRP", ".ZRA", ".ZRW", ".ZRR", ".ZRE", ".ZRC", ".UML", ".MCD", ".ZRH", ".RTF"};

// Tab colours of the document kinds (host order 58).
const struct {
    const char* extension;
    COLORREF colour;
} kTabColours[] = {
    {".ZRP", RGB(230, 255, 255)}, {".ZRA", RGB(255, 255, 220)}, {".MCD", RGB(255, 230, 230)},
    {".ZRW", RGB(230, 255, 230)}, {".ZRR", RGB(230, 230, 255)}, {".ZRE", RGB(227, 204, 136)},
    {".UML", RGB(186, 216, 244)},
};

std::string Texte(unsigned number) {
    CXString text;
    TexteRessource(number, text);
    return text.Text();
}

// The target of a shortcut file, or the empty text when the path is not one.
std::string CibleRaccourci(const std::string& path) {
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || lstrcmpiA(path.c_str() + dot, ".lnk") != 0)
        return "";
    std::string target;
    bool started = SUCCEEDED(CoInitialize(nullptr));
    IShellLinkA* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            WCHAR wide[MAX_PATH] = L"";
            MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
            char found[MAX_PATH] = "";
            if (SUCCEEDED(file->Load(wide, STGM_READ)) &&
                SUCCEEDED(link->GetPath(found, MAX_PATH, nullptr, SLGP_RAWPATH)) && found[0])
                target = found;
            file->Release();
        }
        link->Release();
    }
    if (started)
        CoUninitialize();
    return target;
}

// The position of an extension in the "New" dialog's order, or the count of known ones.
size_t PositionType(const std::string& extension) {
    for (size_t i = 0; i < sizeof kTypeOrder / sizeof *kTypeOrder; ++i)
        if (lstrcmpiA(kTypeOrder[i], extension.c_str()) == 0)
            return i;
    return sizeof kTypeOrder / sizeof *kTypeOrder;
}

}  // namespace

CDocument* CApplicationHote::OuvreDocument(CDocTemplate* given, const char* path, bool plain, bool visible,
                                           bool* alreadyOpen) {
    if (alreadyOpen)
        *alreadyOpen = false;
    if (!path)
        return nullptr;
    // Without its quotes, as an absolute path, through a shortcut to its target.
    std::string text(path[0] == '"' ? path + 1 : path);
    if (text.size() > kMaxPath)
        text.resize(kMaxPath);
    size_t quote = text.find_last_of('"');
    if (quote != std::string::npos)
        text.resize(quote);
    char full[MAX_PATH] = "";
    if (text.empty() || !GetFullPathNameA(text.c_str(), sizeof full, full, nullptr))
        return nullptr;
    std::string absolute = full;
    std::string target = CibleRaccourci(absolute);
    if (!target.empty())
        absolute = target;

    CDocTemplate* chosen = nullptr;
    CDocument* open = nullptr;
    bool found = false;
    if (given) {
        CDocTemplate::Confidence confidence = given->MatchDocType(absolute.c_str(), open);
        if (confidence == CDocTemplate::yesAlreadyOpen)
            found = true;
        if (confidence != CDocTemplate::noAttempt)
            chosen = given;
    }
    if (!chosen) {
        CDocTemplate::Confidence best = CDocTemplate::noAttempt;
        for (CDocTemplate* docTemplate : ModelesEnregistres()) {
            CDocument* match = nullptr;
            CDocTemplate::Confidence confidence = docTemplate->MatchDocType(absolute.c_str(), match);
            if (confidence == CDocTemplate::yesAlreadyOpen) {
                chosen = docTemplate;
                open = match;
                found = true;
                break;
            }
            if (confidence > best) {
                best = confidence;
                chosen = docTemplate;
            }
        }
    }
    if (found && open) {
        if (alreadyOpen)
            *alreadyOpen = true;
        if (visible && !open->Frames().empty()) {
            CMDIChildWnd* frame = open->Frames().front();
            frame->Activate();
            if (m_pMainWnd && m_pMainWnd->m_hWnd && frame->m_hWnd != m_pMainWnd->m_hWnd) {
                if (IsIconic(m_pMainWnd->m_hWnd))
                    ShowWindow(m_pMainWnd->m_hWnd, SW_RESTORE);
                SetForegroundWindow(m_pMainWnd->m_hWnd);
            }
        }
        return open;
    }
    if (!chosen)
        return nullptr;
    // Only an existing file opens; a new document comes from the creation commands.
    if (!XIsFile(absolute.c_str()))
        return nullptr;
    CDocument* document = plain || !chosen->IsProductTemplate()
                              ? chosen->OpenDocumentFile(absolute.c_str(), visible)
                              : chosen->OpenProductDocument(absolute.c_str(), 0, visible, 0);
    if (document)
        AddToRecentFileList(absolute.c_str());
    return document;
}

void CApplicationHote::MessageNonOuvert(const char* path) {
    CXString text;
    LoadFormattedText(IDS_CANNOT_OPEN, text, path ? path : "");
    AfficheMessage(text.Text(), Texte(IDS_APP_TITLE).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

CDocument* CApplicationHote::OpenDocumentFile(const char* path) {
    return OuvreDocument(nullptr, path, true, true, nullptr);
}

int CApplicationHote::OuvreDocumentSansDialogue(const char* path) {
    return OuvreDocument(nullptr, path, false, false, nullptr) ? 1 : 0;
}

int CApplicationHote::OuvreDocument(const char* path) {
    return OuvreDocument(nullptr, path, false, false, nullptr) ? 1 : 0;
}

int CApplicationHote::OuvreFichierDocument(const char* path, int visible) {
    return OuvreDocument(nullptr, path, false, visible != 0, nullptr) ? 1 : 0;
}

std::string CApplicationHote::FiltresOuverture(CDocTemplate* given, int* defaultIndex, std::string* defaultExtension) {
    std::string filters, combined;
    std::vector<std::string> listed;
    int index = 0, chosen = 0;
    for (const auto& docTemplate : DocManager().Templates()) {
        const std::string& extension = docTemplate->FilterExtension();
        const std::string& name = docTemplate->FilterName();
        if (extension.empty() || name.empty())
            continue;
        bool known = false;
        for (const std::string& seen : listed)
            known = known || lstrcmpiA(seen.c_str(), extension.c_str()) == 0;
        if (known)
            continue;
        listed.push_back(extension);
        std::string pattern = "*" + extension;
        filters += name + '\n' + pattern + '\n';
        ++index;
        if (docTemplate.get() == given) {
            chosen = index;
            if (defaultExtension)
                *defaultExtension = extension.substr(1);
        }
        if (lstrcmpiA(extension.c_str(), ".zrd") != 0)
            combined += (combined.empty() ? "" : ";") + pattern;
    }
    filters += Texte(IDS_QUARVEL_FILES) + " (" + combined + ")\n" + combined + '\n';
    ++index;
    if (!given || !chosen)
        chosen = index;
    filters += Texte(IDS_ALL_FILES) + '\n' + "*.*" + '\n';
    if (defaultIndex)
        *defaultIndex = chosen;
    return filters;
}

int CApplicationHote::DialogueOuvrir(CDocTemplate* given, std::vector<std::string>& paths, bool* readOnly,
                                     bool multiple, bool showReadOnly, const char* initialFolder) {
    paths.clear();
    if (!::VerifieRessources(IDS_OPEN_DISCOURAGED))
        return 0;
    int defaultIndex = 1;
    std::string extension;
    std::string filters = FiltresOuverture(given, &defaultIndex, &extension);
    for (char& c : filters)
        if (c == '\n')
            c = '\0';
    // Several files come back as a folder and names: room for many.
    std::vector<char> result(multiple ? 32768 : kMaxPath, '\0');
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    dialog.lpstrFilter = filters.c_str();
    dialog.nFilterIndex = static_cast<DWORD>(defaultIndex);
    dialog.lpstrFile = result.data();
    dialog.nMaxFile = static_cast<DWORD>(result.size());
    dialog.lpstrInitialDir = initialFolder && initialFolder[0] ? initialFolder : nullptr;
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_FILEMUSTEXIST | OFN_OVERWRITEPROMPT |
                   (showReadOnly ? 0 : OFN_HIDEREADONLY) | (readOnly && *readOnly ? OFN_READONLY : 0) |
                   (multiple ? OFN_ALLOWMULTISELECT : 0);
    if (!GetOpenFileNameA(&dialog))
        return 0;
    if (readOnly)
        *readOnly = (dialog.Flags & OFN_READONLY) != 0;
    // One file: its path. Several: the folder, then each name.
    const char* at = result.data();
    std::string first = at;
    at += first.size() + 1;
    if (!multiple || !*at) {
        paths.push_back(first);
        return 1;
    }
    for (; *at; at += strlen(at) + 1)
        paths.push_back(first + (first.back() == '\\' ? "" : "\\") + at);
    return 1;
}

int CApplicationHote::OuvreParDialogue(CDocTemplate* given, const char* initialFolder) {
    std::vector<std::string> paths;
    bool readOnly = false;
    if (!DialogueOuvrir(given, paths, &readOnly, true, true, initialFolder))
        return 0;
    int opened = 0;
    if (paths.size() == 1) {
        const char* dot = strrchr(paths[0].c_str(), '.');
        if (CDocTemplate* docTemplate = dot ? static_cast<CDocTemplate*>(ModeleParExtension(dot)) : nullptr)
            m_lastType = docTemplate;
    }
    for (const std::string& path : paths) {
        if (OuvreDocument(nullptr, path.c_str(), !readOnly, true, nullptr))
            ++opened;
        else
            MessageNonOuvert(path.c_str());
    }
    return opened;
}

int CApplicationHote::OuvreDialogueModele(void* docTemplate) {
    return OuvreParDialogue(static_cast<CDocTemplate*>(docTemplate), nullptr);
}

int CApplicationHote::OuvreDialogueFichiers(const char* initialFolder) {
    return OuvreParDialogue(nullptr, initialFolder);
}

int CApplicationHote::OuvreDialogueModele2(void* docTemplate) {
    std::vector<std::string> paths;
    if (!DialogueOuvrir(static_cast<CDocTemplate*>(docTemplate), paths, nullptr, false, false, nullptr))
        return 0;
    return OuvreDocument(static_cast<CDocTemplate*>(docTemplate), paths[0].c_str(), false, true, nullptr) ? 1 : 0;
}

std::vector<CDocTemplate*> CApplicationHote::ModelesEnregistres() {
    std::vector<CDocTemplate*> ordered;
    for (const auto& entry : m_numberedTemplates)
        ordered.push_back(entry.second);
    // Templates the shell added itself, without a number, come after.
    for (const auto& docTemplate : DocManager().Templates())
        if (std::find(ordered.begin(), ordered.end(), docTemplate.get()) == ordered.end())
            ordered.push_back(docTemplate.get());
    return ordered;
}

std::vector<CDocTemplate*> CApplicationHote::ModelesDuChoix() {
    std::vector<std::pair<size_t, CDocTemplate*>> placed;
    for (CDocTemplate* docTemplate : ModelesEnregistres()) {
        const std::string& extension = docTemplate->FilterExtension();
        if (extension.empty() || lstrcmpiA(extension.c_str(), ".ZRD") == 0)
            continue;
        placed.push_back({PositionType(extension), docTemplate});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const std::pair<size_t, CDocTemplate*>& a, const std::pair<size_t, CDocTemplate*>& b) {
                         return a.first < b.first;
                     });
    std::vector<CDocTemplate*> ordered;
    for (const auto& entry : placed)
        ordered.push_back(entry.second);
    return ordered;
}

CDocTemplate* CApplicationHote::ChoisitModele() {
    std::vector<CChoixModele::Entree> entries;
    for (CDocTemplate* docTemplate : ModelesDuChoix())
        entries.push_back({docTemplate, NumeroModele(docTemplate)});
    // Under the toolbar button that asked for it, else at the cursor; its size is the one the user left.
    CMainFrame* frame = dynamic_cast<CMainFrame*>(m_pMainWnd);
    HWND source = frame ? frame->SourceCommande() : nullptr;
    CChoixModele chooser(entries);
    return chooser.Choisit(m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr, source && IsWindow(source) ? source : nullptr,
                           IDM_OPEN_CHOOSE);
}

void CApplicationHote::NouveauParChoix() {
    CDocTemplate* docTemplate = ChoisitModele();
    if (!docTemplate || !::VerifieRessources(IDS_CREATE_DISCOURAGED))
        return;
    if (docTemplate->OpenDocumentFile(nullptr, true))
        m_lastType = docTemplate;
}

void CApplicationHote::FenetreNouveau() {
    if (!::VerifieRessources(IDS_CREATE_DISCOURAGED))
        return;
    CFenetreNouveau window(m_lastType ? m_lastType->FilterExtension() : std::string(),
                           m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr);
    if (window.Run() != CFenScript::RESULT_VALIDATED)
        return;
    // What the window left in the queue runs before the document comes.
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    CreeParType(window.Kind().c_str());
}

void CApplicationHote::CreeParType(const char* kind) {
    if (!kind)
        return;
    if (CDocTemplate* docTemplate = static_cast<CDocTemplate*>(ModeleParExtension(kind))) {
        if (docTemplate->OpenDocumentFile(nullptr, true))
            m_lastType = docTemplate;
        return;
    }
    static const struct {
        const char* kind;
        UINT command;
    } kPosted[] = {{"COMPOSANT", 34156}, {"WEBSERVICE", 34157}, {"FICHIERANA", 1974}};
    for (const auto& posted : kPosted)
        if (strcmp(kind, posted.kind) == 0 && m_pMainWnd && m_pMainWnd->m_hWnd)
            PostMessageA(m_pMainWnd->m_hWnd, WM_COMMAND, posted.command, 0);
}

COLORREF CApplicationHote::CouleurOngletExtension(const char* extension) {
    for (const auto& entry : kTabColours)
        if (extension && lstrcmpiA(entry.extension, extension) == 0)
            return entry.colour;
    return GetSysColor(COLOR_WINDOW);
}

void CApplicationHote::EnregistreCommandesDocuments() {
    OnCommand(IDM_FILE_OPEN, [this] { OuvreParDialogue(nullptr, nullptr); });
    OnCommand(IDM_OPEN_PROJECT, [this] { OuvreParDialogue(static_cast<CDocTemplate*>(ModeleParExtension(".ZRP")), nullptr); });
    OnCommand(IDM_OPEN_EXAMPLE, [this] {
        char examples[MAX_PATH + 1] = "";
        LitChaineCommun("Example", examples, sizeof examples, "Folders");
        OuvreParDialogue(static_cast<CDocTemplate*>(ModeleParExtension(".ZRP")), examples);
    });
    OnCommand(IDM_OPEN_PERFORMANCE, [this] { OuvreParDialogue(static_cast<CDocTemplate*>(ModeleParExtension(".WPF")), nullptr); });
    OnCommand(IDM_NEW_CHOOSE, [this] { NouveauParChoix(); });
    OnCommand(IDM_OPEN_CHOOSE, [this] {
        if (CDocTemplate* docTemplate = ChoisitModele())
            OuvreParDialogue(docTemplate, nullptr);
    });
    OnCommand(IDM_FILE_NEW, [this] { FenetreNouveau(); });
    OnCommand(IDM_NEW_WINDOW, [this] { FenetreNouveau(); });
    OnCommand(IDM_NEW_REPORT, [this] { CreeParType(".ZRE"); });
    OnCommand(IDM_NEW_QUERY, [this] { CreeParType(".ZRR"); });
    OnCommand(IDM_OPEN_LATER, [this] {
        std::string path;
        path.swap(m_pendingDocument);
        if (m_project && !path.empty())
            OuvreDocumentSansDialogue(path.c_str());
    });
}
