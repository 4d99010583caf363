// Documents and the templates that open them: each template tells how well it matches a path.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CmdTarget.h"

class CDocTemplate;
class CMDIChildWnd;

class CDocument : public CCmdTarget {
  public:
    ~CDocument() override = default;

    // Reads the document; false leaves nothing open.
    virtual bool OnOpenDocument(const char* path);
    virtual void OnCloseDocument();

    const std::string& GetPathName() const { return m_path; }
    void SetPathName(const char* path);
    const std::string& GetTitle() const { return m_title; }
    CDocTemplate* GetDocTemplate() const { return m_pTemplate; }
    // The child frames showing the document.
    std::vector<CMDIChildWnd*>& Frames() { return m_frames; }

  private:
    friend class CDocTemplate;
    std::string m_path;
    std::string m_title;
    CDocTemplate* m_pTemplate = nullptr;
    std::vector<CMDIChildWnd*> m_frames;
};

class CDocTemplate : public CCmdTarget {
  public:
    // How well a template matches a path, weakest first.
    enum Confidence {
        noAttempt,
        maybeAttemptForeign,
        maybeAttemptNative,
        yesAttemptForeign,
        yesAttemptNative,
        yesAlreadyOpen
    };

    // filterExtension like ".zrp"; sharedMenu is shown while one of its documents is active.
    CDocTemplate(const char* filterExtension, HMENU sharedMenu, std::function<CDocument*()> createDocument);
    ~CDocTemplate() override;

    // yesAlreadyOpen (with the document) when the path is open, yesAttemptNative for the template's extension,
    // yesAttemptForeign for any other path.
    virtual Confidence MatchDocType(const char* path, CDocument*& match);
    // Opens path (null: a new empty document) in a new child frame; visible: the frame is shown and activated.
    virtual CDocument* OpenDocumentFile(const char* path, bool visible = true);
    // The product's own templates open through their own operation (read-only choice, visibility, flags).
    virtual bool IsProductTemplate() const { return false; }
    virtual CDocument* OpenProductDocument(const char* path, int readOnly, bool visible, int flags) {
        (void)readOnly;
        (void)flags;
        return OpenDocumentFile(path, visible);
    }
    // The child frame that shows a new document in the main MDI frame.
    virtual CMDIChildWnd* CreateNewFrame(CDocument* document);
    // Makes the frame's object (a child frame of the template's own kind).
    virtual CMDIChildWnd* MakeFrame(CDocument* document);
    void CloseDocument(CDocument* document);

    bool OnCmdMsg(UINT id, int code, CCmdUI* state) override;

    const std::string& FilterExtension() const { return m_extension; }
    // The name of the open dialog's filter ("Fichiers texte") and the name of a new document ("Texte").
    const std::string& FilterName() const { return m_filterName; }
    const std::string& NewDocumentName() const { return m_newName; }
    void SetNames(const char* filterName, const char* newDocumentName) {
        m_filterName = filterName ? filterName : "";
        m_newName = newDocumentName ? newDocumentName : "";
    }
    HMENU SharedMenu() const { return m_sharedMenu; }
    const std::vector<std::unique_ptr<CDocument>>& Documents() const { return m_documents; }

  protected:
    // Ties a new document to this template and keeps it.
    CDocument* Adopt(std::unique_ptr<CDocument> document);

  private:
    std::string m_extension;
    std::string m_filterName;
    std::string m_newName;
    HMENU m_sharedMenu;
    std::function<CDocument*()> m_createDocument;
    std::vector<std::unique_ptr<CDocument>> m_documents;
};

class CDocManager {
  public:
    void AddTemplate(CDocTemplate* docTemplate) { m_templates.emplace_back(docTemplate); }
    const std::vector<std::unique_ptr<CDocTemplate>>& Templates() const { return m_templates; }
    // Opens path with the template that matches it best; an open document is activated instead.
    CDocument* OpenDocumentFile(const char* path);
    void CloseAll();

  private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
};
