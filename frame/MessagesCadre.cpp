#include "MessagesCadre.h"

#include <stdint.h>

#include "ResourceTexts.h"
#include "resource.h"

CMessagesCadre::CMessagesCadre(std::function<void(UINT)> creationChoisie)
    : m_bbNotify(RegisterWindowMessageA("BBNOTIFY")),
      m_autoPlay(RegisterWindowMessageA("QueryCancelAutoPlay")),
      m_creationChosen(std::move(creationChoisie)) {}

int CMessagesCadre::DefinitReponseAutoPlay(int answer) {
    int previous = m_autoPlayAnswer;
    m_autoPlayAnswer = answer;
    return previous;
}

// The bars live on the shell's own thread and send it with the address of a record of theirs: any process of
// the desktop can send the registered message, from another thread, or post it with any number.
BBNotifyInfo* CMessagesCadre::RecordDeBarre(LPARAM lParam) {
    if (!lParam || InSendMessageEx(nullptr) != ISMEX_NOSEND)
        return nullptr;
    // The whole record lies in writable memory of this process.
    MEMORY_BASIC_INFORMATION memory = {};
    if (VirtualQuery(reinterpret_cast<void*>(lParam), &memory, sizeof memory) != sizeof memory ||
        memory.State != MEM_COMMIT || (memory.Protect & PAGE_GUARD) ||
        !(memory.Protect & (PAGE_READWRITE | PAGE_EXECUTE_READWRITE)))
        return nullptr;
    uintptr_t end = reinterpret_cast<uintptr_t>(memory.BaseAddress) + memory.RegionSize;
    if (static_cast<uintptr_t>(lParam) + sizeof(BBNotifyInfo) > end)
        return nullptr;
    return reinterpret_cast<BBNotifyInfo*>(lParam);
}

bool CMessagesCadre::Traite(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const {
    if (message == m_autoPlay && m_autoPlay) {
        result = m_autoPlayAnswer;
        return true;
    }
    if (message == m_bbNotify && m_bbNotify) {
        BBNotifyInfo* info = RecordDeBarre(lParam);
        result = info ? BarNotify(wParam, *info) : 0;
        return true;
    }
    return false;
}

LRESULT CMessagesCadre::BarNotify(WPARAM code, BBNotifyInfo& info) const {
    HWND combo = reinterpret_cast<HWND>(info.value);
    if (code == 1 && info.control == 33284 && IsWindow(combo)) {
        for (const char* zoom : {"500%", "200%", "150%", "100%", "75%", "50%", "25%", "10%"})
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(zoom));
        CXString adapted;
        TexteRessource(IDS_ADAPTED, adapted);
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(adapted.Text()));
        return 1;
    }
    if (code == 2 && info.control == IDM_CREATE_EXE) {
        if (m_creationChosen)
            m_creationChosen(static_cast<UINT>(info.value));
        return 1;
    }
    return 0;
}
