// The application object: message loop with idle processing and pre-translation, the last command target,
// the profile, the document templates and the standard recent-file list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include <shellapi.h>

#include "CmdTarget.h"
#include "Doc.h"
#include "Profile.h"

class CFrameWnd;

// The standard list of recently opened files, kept in the profile section "Recent File List" as "File1"...
class CRecentFileList {
  public:
    CRecentFileList(UINT firstCommand, const char* section, int size);
    void Add(const char* path);
    void Remove(int index);
    int GetSize() const { return static_cast<int>(m_paths.size()); }
    const std::string& operator[](int index) const { return m_paths[static_cast<size_t>(index)]; }
    void ReadList(IProfile& profile);
    void WriteList(IProfile& profile) const;
    // Puts the entries in a menu in place of the item of the first command (or after the last entry).
    void UpdateMenu(HMENU menu) const;
    UINT FirstCommand() const { return m_firstCommand; }

  private:
    UINT m_firstCommand;
    std::string m_section;
    int m_maxSize;
    std::vector<std::string> m_paths;
};

class CWinApp : public CCmdTarget {
  public:
    CWinApp();
    ~CWinApp() override;

    static CWinApp* Instance();

    CFrameWnd* m_pMainWnd = nullptr;

    // Runs the message loop until WM_QUIT; returns its exit code.
    virtual int Run();
    // Idle work after the queue is empty; true asks for more idle calls.
    virtual bool OnIdle(long count);
    // Gives the main window a chance at a message before it is dispatched; true when consumed.
    virtual bool PreTranslateMessage(MSG& message);
    bool OnCmdMsg(UINT id, int code, CCmdUI* state) override;

    void SetProfile(IProfile* profile) { m_profile = profile; }
    IProfile* Profile() const { return m_profile; }

    CDocManager& DocManager() { return m_documents; }
    void AddDocTemplate(CDocTemplate* docTemplate) { m_documents.AddTemplate(docTemplate); }
    virtual CDocument* OpenDocumentFile(const char* path);
    // Every document opened or saved goes to the recent files.
    virtual void AddToRecentFileList(const char* path);

    // What the application adds for its frame; nothing by default.
    virtual bool StartupComplete() const { return true; }
    virtual void UpdateRecentMenu(HMENU menu) {
        if (m_recent)
            m_recent->UpdateMenu(menu);
    }
    virtual void OnDropFiles(HDROP drop) { DragFinish(drop); }
    virtual void RunScriptFile(const char* path) { (void)path; }
    virtual void BroadcastNotification(int value) { (void)value; }

    // The standard four-entry recent-file list, read from the profile.
    void LoadStdProfileSettings(int entries);
    CRecentFileList* RecentFiles() { return m_recent.get(); }

  private:
    IProfile* m_profile = nullptr;
    CDocManager m_documents;
    std::unique_ptr<CRecentFileList> m_recent;
};

// Command numbers the framework knows.
enum : UINT {
    ID_FILE_MRU_FILE1 = 0xE110,
    AFX_IDW_DOCKBAR_TOP = 59419,
    AFX_IDW_DOCKBAR_LEFT = 59420,
    AFX_IDW_DOCKBAR_RIGHT = 59421,
    AFX_IDW_DOCKBAR_BOTTOM = 59422,
    AFX_IDW_STATUS_BAR = 59393,
    AFX_IDW_TOOLBAR = 59392,
};
