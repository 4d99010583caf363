/*
 * Opens, tracks and closes documents through their templates. A CDocManager asks each template how
 * well it matches a path and hands the path to the best one. The template reads the document,
 * keeps it in m_documents (which owns it) and shows it in a new child frame of the application's
 * main MDI frame.
 */
#include "Doc.h"

#include <string.h>

#include "App.h"
#include "Frame.h"

bool CDocument::OnOpenDocument(const char*) {
    return true;
}

void CDocument::OnCloseDocument() {}

void CDocument::SetPathName(const char* path) {
    m_path = path ? path : "";
    // The title is what follows the last slash or backslash: "C:\notes\a.txt" gives "a.txt", a
    // path with neither gives the path itself, and a null path gives an empty path and title.
    size_t slash = m_path.find_last_of("\\/");
    m_title = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

CDocTemplate::CDocTemplate(const char* filterExtension, HMENU sharedMenu, std::function<CDocument*()> createDocument)
    : m_extension(filterExtension ? filterExtension : ""),
      m_sharedMenu(sharedMenu),
      m_createDocument(std::move(createDocument)) {}

CDocTemplate::~CDocTemplate() {
    if (m_sharedMenu)
        DestroyMenu(m_sharedMenu);
}

// Open documents are checked first, comparing paths without regard to case; the extension is then
// taken from the last dot, so "rapport.ZRP" is native for ".zrp", and an empty template extension
// never matches.
CDocTemplate::Confidence CDocTemplate::MatchDocType(const char* path, CDocument*& match) {
    match = nullptr;
    for (const auto& document : m_documents) {
        if (lstrcmpiA(document->GetPathName().c_str(), path) == 0) {
            match = document.get();
            return yesAlreadyOpen;
        }
    }
    const char* dot = strrchr(path, '.');
    if (!m_extension.empty() && dot && lstrcmpiA(dot, m_extension.c_str()) == 0)
        return yesAttemptNative;
    return yesAttemptForeign;
}

CDocument* CDocTemplate::OpenDocumentFile(const char* path, bool visible) {
    // Until Adopt, the unique_ptr owns the document, so a document whose read fails is deleted on
    // return.
    std::unique_ptr<CDocument> document(m_createDocument());
    if (!document)
        return nullptr;
    document->m_pTemplate = this;
    if (path && !document->OnOpenDocument(path))
        return nullptr;
    document->SetPathName(path ? path : "");
    CDocument* opened = Adopt(std::move(document));
    CMDIChildWnd* frame = CreateNewFrame(opened);
    if (!frame) {
        // A document without a frame is not kept: CloseDocument calls OnCloseDocument and drops
        // it.
        CloseDocument(opened);
        return nullptr;
    }
    if (!visible) {
        // Kept open out of sight: the frame's own menu stays.
        ShowWindow(frame->m_hWnd, SW_HIDE);
        if (frame->Parent())
            frame->Parent()->SetActiveMenu(frame->Parent()->DefaultMenu());
    }
    return opened;
}

CDocument* CDocTemplate::Adopt(std::unique_ptr<CDocument> document) {
    document->m_pTemplate = this;
    m_documents.push_back(std::move(document));
    return m_documents.back().get();
}

CMDIChildWnd* CDocTemplate::MakeFrame(CDocument* document) {
    return new CMDIChildWnd(document);
}

CMDIChildWnd* CDocTemplate::CreateNewFrame(CDocument* document) {
    CWinApp* app = CWinApp::Instance();
    // Frames open only when the application's main window is an MDI frame; the child's caption
    // falls back to the new-document name while the document has no title.
    CMDIFrameWnd* main = app ? dynamic_cast<CMDIFrameWnd*>(app->m_pMainWnd) : nullptr;
    if (!main)
        return nullptr;
    CMDIChildWnd* child = MakeFrame(document);
    if (!child->Create(main, document->GetTitle().empty() ? m_newName.c_str() : document->GetTitle().c_str())) {
        delete child;
        return nullptr;
    }
    document->Frames().push_back(child);
    return child;
}

void CDocTemplate::CloseDocument(CDocument* document) {
    for (auto it = m_documents.begin(); it != m_documents.end(); ++it) {
        if (it->get() != document)
            continue;
        document->OnCloseDocument();
        // Erasing destroys the document, and the return must follow at once because the iterator
        // is then invalid; a document this template does not hold is left alone.
        m_documents.erase(it);
        return;
    }
}

bool CDocTemplate::OnCmdMsg(UINT id, int code, CCmdUI* state) {
    return HandleOwn(id, code, state);
}

CDocument* CDocManager::OpenDocumentFile(const char* path) {
    CDocTemplate* best = nullptr;
    CDocTemplate::Confidence bestConfidence = CDocTemplate::noAttempt;
    CDocument* open = nullptr;
    for (const auto& docTemplate : m_templates) {
        CDocument* match = nullptr;
        CDocTemplate::Confidence confidence = docTemplate->MatchDocType(path, match);
        // The test is strictly greater, so on a tie the first template added wins; every template
        // answers at least yesAttemptForeign, so any template at all yields a choice.
        if (confidence > bestConfidence) {
            bestConfidence = confidence;
            best = docTemplate.get();
            open = match;
        }
    }
    if (!best)
        return nullptr;
    if (bestConfidence == CDocTemplate::yesAlreadyOpen) {
        if (!open->Frames().empty())
            open->Frames().front()->Activate();
        return open;
    }
    return best->OpenDocumentFile(path);
}

void CDocManager::CloseAll() {
    for (const auto& docTemplate : m_templates) {
        // Closing the last frame of a document closes the document.
        while (!docTemplate->Documents().empty()) {
            CDocument* document = docTemplate->Documents().front().get();
            if (document->Frames().empty())
                docTemplate->CloseDocument(document);
            else
                document->Frames().front()->DestroyWindow();
        }
    }
}
