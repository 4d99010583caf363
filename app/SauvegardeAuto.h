// The automatic save: a worker thread of idle priority that posts the save command to the main window at a
// period; while a modal window is open the save waits and is tried again at a shorter period.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>

class CSauvegardeAuto {
  public:
    enum : UINT { kCommande = 33715, kCommandeEnregistre = 33710 };
    enum : DWORD { kPeriodeReprise = 60000, kAttenteArret = 5000 };

    CSauvegardeAuto() = default;
    ~CSauvegardeAuto() { Arrete(); }
    CSauvegardeAuto(const CSauvegardeAuto&) = delete;
    CSauvegardeAuto& operator=(const CSauvegardeAuto&) = delete;

    // Starts the worker for this window; INFINITE never posts. False when the thread cannot start.
    bool Demarre(HWND window, DWORD period);
    bool EnCours() const { return m_shared != nullptr; }
    // A new period (0 keeps the current one); the worker starts a new wait.
    void NouvellePeriode(DWORD period);
    // While suspended the worker lets its periods go by without posting.
    void Suspend(bool suspended);
    // The save command arrived on the main thread. enabled: the main window takes input (no modal window);
    // the caller saves, then this puts back the period kept while it waited. Otherwise the period kept once and
    // the retry period used until a save went through.
    void ApresCommande(bool enabled);
    // Stops the worker: it ends within kAttenteArret milliseconds.
    void Arrete();

    DWORD Periode() const;
    // The retry period while a modal window is open (shortened by tests).
    void DefinitPeriodeReprise(DWORD period) { m_retry = period; }

  private:
    struct Partage {
        std::atomic<HWND> window{nullptr};
        HANDLE event = nullptr;
        std::atomic<DWORD> period{INFINITE};
        std::atomic<DWORD> saved{0};
        std::atomic<bool> suspended{false};
        ~Partage() {
            if (event)
                CloseHandle(event);
        }
    };
    static DWORD WINAPI Boucle(void* parameter);

    std::shared_ptr<Partage> m_shared;
    HANDLE m_thread = nullptr;
    DWORD m_retry = kPeriodeReprise;
};
