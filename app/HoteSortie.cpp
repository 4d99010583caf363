// The host orders of the output pane (35 to 38, 78), forwarded to the main frame's pane, and of the progress window
// (94 to 96), which the host makes on request and keeps while operations nest.
#include "ApplicationHote.h"
#include "FenetreProgression.h"
#include "MainFrame.h"
#include "OutputBar.h"

namespace {

// The output pane of the main window, or null while there is none.
COutputBar* BarreSortie(CWnd* main) {
    CMainFrame* frame = dynamic_cast<CMainFrame*>(main);
    return frame ? frame->Sortie() : nullptr;
}

}  // namespace

void CApplicationHote::SortieAjoutePage(const char* key, int position, HWND page) {
    if (COutputBar* bar = BarreSortie(m_pMainWnd))
        bar->AjoutePage(key, position, page);
}

void CApplicationHote::SortieConstruitOnglets() {
    if (COutputBar* bar = BarreSortie(m_pMainWnd))
        bar->ConstruitOnglets();
}

void CApplicationHote::SortieSelectionnePage(const char* key) {
    if (COutputBar* bar = BarreSortie(m_pMainWnd))
        bar->SelectionnePage(key);
}

const char* CApplicationHote::SortiePageCourante(int zeroWhenHidden) {
    COutputBar* bar = BarreSortie(m_pMainWnd);
    return bar ? bar->PageCourante(zeroWhenHidden != 0) : nullptr;
}

int CApplicationHote::SortieAffiche() {
    CMainFrame* frame = dynamic_cast<CMainFrame*>(m_pMainWnd);
    return frame ? frame->AfficheSortie() : 0;
}

void* CApplicationHote::Progression(HWND owner) {
    return ProgressionAvec(owner, 0, 0);
}

void* CApplicationHote::ProgressionAvec(HWND owner, int delayedShow, int cancelButton) {
    if (m_progress) {
        // Work inside the running operation: the window stays, the outer state waits for the release.
        m_progress->Empile(delayedShow != 0, cancelButton != 0);
        return static_cast<IProgression*>(m_progress);
    }
    HWND over = owner && IsWindow(owner) ? owner : m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    CFenetreProgression* made = new CFenetreProgression(over, delayedShow != 0, cancelButton != 0);
    if (!made->Fenetre()) {
        delete made;
        return nullptr;
    }
    m_progress = made;
    return static_cast<IProgression*>(m_progress);
}

void CApplicationHote::LibereProgression(void* progress) {
    if (!m_progress || progress != static_cast<IProgression*>(m_progress))
        return;
    if (m_progress->Libere())
        return;
    delete m_progress;  // The window closes and the owner gets its input back.
    m_progress = nullptr;
}
