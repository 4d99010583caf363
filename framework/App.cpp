/*
 * Keeps a most-recent-first list of file paths and runs the application object that owns it.
 * CWinApp registers itself in shared state as the instance, runs the message loop with idle work
 * and pre-translation through the main frame, and sends the recent-file command range to
 * OpenDocumentFile, which records each successful open back into the list. SetProfile must come
 * before LoadStdProfileSettings for saved entries to load.
 */
#include "App.h"

#include <stdio.h>

#include <algorithm>

#include "Frame.h"

#include "SharedState.h"

// A non-positive size becomes 1 so the list can still hold the newest path.
CRecentFileList::CRecentFileList(UINT firstCommand, const char* section, int size)
    : m_firstCommand(firstCommand), m_section(section ? section : ""), m_maxSize(size > 0 ? size : 1) {}

void CRecentFileList::Add(const char* path) {
    if (!path || !*path)
        return;
    // Drops any entry equal to path ignoring case, puts path first and trims the tail: with a
    // limit of 4, adding "e" to [a,b,c,d] gives [e,a,b,c], and adding "C" gives [C,a,b,d].
    m_paths.erase(std::remove_if(m_paths.begin(), m_paths.end(),
                                 [&](const std::string& known) { return lstrcmpiA(known.c_str(), path) == 0; }),
                  m_paths.end());
    m_paths.insert(m_paths.begin(), path);
    if (static_cast<int>(m_paths.size()) > m_maxSize)
        m_paths.resize(static_cast<size_t>(m_maxSize));
}

void CRecentFileList::Remove(int index) {
    if (index >= 0 && index < GetSize())
        m_paths.erase(m_paths.begin() + index);
}

void CRecentFileList::ReadList(IProfile& profile) {
    m_paths.clear();
    // Reads File1 through File<max> and skips empty values, so gaps close up: only File1 and File3
    // set gives a two-entry list.
    for (int i = 1; i <= m_maxSize; ++i) {
        char name[16];
        snprintf(name, sizeof name, "File%d", i);
        std::string path = profile.GetString(m_section.c_str(), name, "");
        if (!path.empty())
            m_paths.push_back(path);
    }
}

void CRecentFileList::WriteList(IProfile& profile) const {
    // Clearing the section first stops keys left from a longer earlier list from being read back.
    profile.DeleteSection(m_section.c_str());
    for (size_t i = 0; i < m_paths.size(); ++i) {
        char name[16];
        snprintf(name, sizeof name, "File%d", static_cast<int>(i) + 1);
        profile.WriteString(m_section.c_str(), name, m_paths[i].c_str());
    }
}

void CRecentFileList::UpdateMenu(HMENU menu) const {
    int position = -1;
    // Walks from the bottom so a removal never shifts positions still to visit; position ends at
    // the topmost item in the range, where the new entries go.
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
        UINT id = GetMenuItemID(menu, i);
        if (id >= m_firstCommand && id < m_firstCommand + static_cast<UINT>(m_maxSize)) {
            position = i;
            if (id != m_firstCommand || !m_paths.empty())
                RemoveMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
        }
    }
    if (position < 0 || m_paths.empty())
        return;  // An empty list keeps its first item, which the update shows disabled.
    for (size_t i = 0; i < m_paths.size(); ++i) {
        char text[MAX_PATH + 8];
        snprintf(text, sizeof text, "&%d %s", static_cast<int>(i) + 1, m_paths[i].c_str());
        InsertMenuA(menu, static_cast<UINT>(position) + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING,
                    m_firstCommand + static_cast<UINT>(i), text);
    }
}

CWinApp::CWinApp() {
    SharedState().application = this;
}

CWinApp::~CWinApp() {
    m_documents.CloseAll();
    if (SharedState().application == this)
        SharedState().application = nullptr;
}

CWinApp* CWinApp::Instance() {
    return SharedState().application;
}

int CWinApp::Run() {
    MSG message;
    long idleCount = 0;
    bool idle = true;
    for (;;) {
        // The loop calls these handlers itself: what they let out stops there, as in a window's procedure, and a
        // failed idle step asks for no more idle calls until the next message.
        while (idle && !PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            long count = idleCount++;
            if (!CWnd::Guarded(0, [&] { idle = OnIdle(count); }))
                idle = false;
        }
        // GetMessage gives 0 for WM_QUIT, whose wParam is the exit code, and -1 on failure.
        int got = GetMessageA(&message, nullptr, 0, 0);
        if (got <= 0)
            return got == 0 ? static_cast<int>(message.wParam) : -1;
        bool consumed = false;
        CWnd::Guarded(message.message, [&] { consumed = PreTranslateMessage(message); });
        if (!consumed) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        idle = true;
        idleCount = 0;
    }
}

bool CWinApp::OnIdle(long count) {
    // Only the first idle call after a message refreshes the control bars, and returning false
    // stops further calls until the next message.
    if (count == 0 && m_pMainWnd)
        m_pMainWnd->UpdateControlBars();
    return false;
}

bool CWinApp::PreTranslateMessage(MSG& message) {
    return m_pMainWnd && m_pMainWnd->PreTranslateMessage(message);
}

bool CWinApp::OnCmdMsg(UINT id, int code, CCmdUI* state) {
    if (HandleOwn(id, code, state))
        return true;
    if (code != CN_COMMAND && code != CN_UPDATE_COMMAND_UI)
        return false;
    // Update requests in the range are claimed even past the list's end, so unused ids show
    // disabled; a command past the end stays unhandled.
    if (m_recent && id >= m_recent->FirstCommand() && id < m_recent->FirstCommand() + 16) {
        int index = static_cast<int>(id - m_recent->FirstCommand());
        if (code == CN_UPDATE_COMMAND_UI) {
            if (state)
                state->Enable(index < m_recent->GetSize());
            return true;
        }
        if (index >= m_recent->GetSize())
            return false;
        // Copied because a successful open moves this path to the front of the list.
        std::string path = (*m_recent)[index];
        if (!OpenDocumentFile(path.c_str()))
            m_recent->Remove(index);  // A file that no longer opens leaves the list.
        return true;
    }
    return false;
}

CDocument* CWinApp::OpenDocumentFile(const char* path) {
    CDocument* document = m_documents.OpenDocumentFile(path);
    // Only a successful open reaches the list, so after a failed one the caller's index still
    // names the same entry for Remove.
    if (document)
        AddToRecentFileList(path);
    return document;
}

void CWinApp::AddToRecentFileList(const char* path) {
    if (m_recent)
        m_recent->Add(path);
}

void CWinApp::LoadStdProfileSettings(int entries) {
    // Replaces any earlier list; entries load only when a profile is already set.
    m_recent.reset(new CRecentFileList(ID_FILE_MRU_FILE1, "Recent File List", entries));
    if (m_profile)
        m_recent->ReadList(*m_profile);
}
