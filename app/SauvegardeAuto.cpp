/*
 * Runs an idle-priority worker thread that waits on an auto-reset event for one period at a time.
 * When a wait times out, the worker posts the save command to the window and then blocks until the
 * main thread calls ApresCommande, which sets the event. The owner and the thread each hold a
 * shared_ptr to the Partage record, so the record and its event outlive whichever of them finishes
 * last. Setting the event early restarts the wait with the current period. Clearing the window and
 * then setting the event ends the thread.
 */
#include "SauvegardeAuto.h"

namespace {

// What the thread receives: its own reference to the shared record.
struct DepartBoucle {
    // This is the thread's own reference to the record, so Arrete can drop m_shared while the
    // worker is still reading the record.
    std::shared_ptr<void> keep;
    void* shared;
};

}  // namespace

bool CSauvegardeAuto::Demarre(HWND window, DWORD period) {
    // Any running worker is stopped first, so calling Demarre again never leaves two threads
    // posting.
    Arrete();
    auto shared = std::make_shared<Partage>();
    // Auto-reset: each set wakes the worker once and is consumed by its wait.
    shared->event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!shared->event)
        return false;
    shared->window = window;
    shared->period = period;
    // The start block is on the heap so it outlives this call. The thread deletes it, or this
    // function does when the thread cannot be created.
    auto* start = new DepartBoucle{shared, shared.get()};
    DWORD id = 0;
    // The thread starts suspended so its priority and m_shared are in place before its first wait.
    m_thread = CreateThread(nullptr, 0, Boucle, start, CREATE_SUSPENDED, &id);
    if (!m_thread) {
        delete start;
        return false;
    }
    SetThreadPriority(m_thread, THREAD_PRIORITY_IDLE);
    m_shared = shared;
    ResumeThread(m_thread);
    return true;
}

DWORD WINAPI CSauvegardeAuto::Boucle(void* parameter) {
    auto* start = static_cast<DepartBoucle*>(parameter);
    // The reference is copied out before the start block is deleted.
    std::shared_ptr<void> keep = start->keep;
    Partage& shared = *static_cast<Partage*>(start->shared);
    delete start;
    for (;;) {
        // With a period of INFINITE only the event can end this wait, so no save is ever posted.
        DWORD waited = WaitForSingleObject(shared.event, shared.period);
        if (waited == WAIT_TIMEOUT) {
            HWND window = shared.window;
            // A null window means Arrete has run.
            if (!window)
                break;
            // While suspended, each period passes without posting, and the loop simply starts a
            // new wait.
            if (shared.suspended)
                continue;
            PostMessageA(window, WM_COMMAND, kCommande, 0);
            // The main thread answers the command by setting the event.
            WaitForSingleObject(shared.event, INFINITE);
        } else if (waited != WAIT_OBJECT_0) {
            break;
        }
        // This check runs both after an early wake and after the command was answered, so a stop
        // that happens during either of them ends the loop.
        if (!shared.window)
            break;
    }
    return 0;
}

void CSauvegardeAuto::NouvellePeriode(DWORD period) {
    if (!m_shared)
        return;
    // A period of 0 keeps the current period, but the event is still set, so the worker begins a
    // fresh wait.
    if (period)
        m_shared->period = period;
    SetEvent(m_shared->event);
}

void CSauvegardeAuto::Suspend(bool suspended) {
    if (m_shared)
        m_shared->suspended = suspended;
}

void CSauvegardeAuto::ApresCommande(bool enabled) {
    if (!m_shared)
        return;
    Partage& shared = *m_shared;
    if (enabled) {
        // The kept period is taken out and replaced by 0 in one step. For example, with a period
        // of 60 and a retry period of 1500, a disabled window gives saved 60 and period 1500; the
        // next enabled command puts the period back to 60 and saved to 0.
        DWORD saved = shared.saved.exchange(0);
        if (saved)
            shared.period = saved;
    } else {
        DWORD none = 0;
        // The current period is kept only when nothing is kept yet. A second command that finds
        // the window still disabled therefore keeps 60, not the 1500 retry period.
        shared.saved.compare_exchange_strong(none, shared.period.load());
        shared.period = m_retry;
    }
    // This releases the worker from its infinite wait after posting, so it starts the next period.
    SetEvent(shared.event);
}

DWORD CSauvegardeAuto::Periode() const {
    // INFINITE is returned when no worker is running.
    return m_shared ? m_shared->period.load() : INFINITE;
}

void CSauvegardeAuto::Arrete() {
    // Moving m_shared out leaves it null, so EnCours becomes false and later calls do nothing,
    // even when the thread takes time to end.
    std::shared_ptr<Partage> shared = std::move(m_shared);
    if (shared) {
        shared->window = nullptr;
        SetEvent(shared->event);
    }
    if (m_thread) {
        // The thread handle is closed after at most kAttenteArret milliseconds, whether or not the
        // thread has ended.
        WaitForSingleObject(m_thread, kAttenteArret);
        CloseHandle(m_thread);
        m_thread = nullptr;
    }
}
