// What the progress window shows, without the window: ranges, steps and their scale, the estimate of the remaining
// time and its text, the delayed show, the cancel flag and the stack of states of nested operations. Time comes
// from a clock the owner gives (the system's tick count in the window).
#pragma once

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

class CProgression {
  public:
    using Horloge = std::function<uint32_t()>;

    struct Etat {
        bool differe = false;      // Shown only once the work has run for more than 500 ms.
        bool annulable = false;    // The Cancel button is there.
        bool plage = false;        // A range is active.
        int bas = 0;
        int haut = 0;
        int position = 0;          // The bar's.
        int pas = 1;
        double echelle = 1.0;      // Between the caller's counter and the bar.
        int compteur = 0;
        int base = 0;
        int saut = 0;
        uint32_t creation = 0;     // When the level began (the delayed show counts from there).
        bool demarre = false;      // Timing of the estimate.
        bool termine = false;
        uint32_t debut = 0;
        uint32_t derniereMaj = 0;
        int positionDebut = 0;
        double tempsParUnite = 0;  // Milliseconds per bar unit.
        bool annule = false;
        bool barreVisible = false;
        bool affichageDemande = false;
        std::string animation;
        std::string titre;
        std::string lignes[2];
        std::string restant;       // The remaining-time text.
    };

    explicit CProgression(Horloge horloge);

    // The outermost level starts with these flags (nothing is saved).
    void Commence(bool differe, bool annulable);
    // A new level: the current state is saved, the new one starts with these flags.
    void Empile(bool differe, bool annulable);
    // The state saved by the last Empile comes back; false when none was saved (the state is then reset).
    bool Depile();
    // How many states are saved (0 for the outermost level).
    size_t Profondeur() const { return m_pile.size(); }

    void DefinitPlage(int low, int high, int step);
    // One step of the caller's counter; true when the level ended after more than 5000 ms of work.
    bool Avance();
    bool DefinitPosition(int position);
    void DefinitTitre(const std::string& title, int step, int total);
    void DefinitLigne(int line, const char* text, const char* detail);
    void DemandeAffichage() { m_etat.affichageDemande = true; }
    // Whether the window should be visible now.
    bool DoitEtreVisible() const;
    void MasqueBarre() { m_etat.barreVisible = false; }
    void DefinitSaut(int count) { m_etat.saut = count; }
    void DefinitAnimation(const std::string& file) { m_etat.animation = file; }
    void Annule() { m_etat.annule = true; }

    const Etat& Courant() const { return m_etat; }
    // The remaining-time text of a number of milliseconds ("" below one second).
    static std::string TexteRestant(long long milliseconds);
    // A duration in seconds through a time-span format: %#M total minutes, %#S seconds within the minute, %M and
    // %S the same on two digits, %#H / %H hours, %% a percent sign.
    static std::string FormateDuree(const std::string& format, long long seconds);

  private:
    // The estimate of the remaining time at the bar's position; true when the level ended after more than 5 s.
    bool Estime(bool rafraichit);
    void FinPlage() { m_etat.plage = false; }

    Horloge m_horloge;
    Etat m_etat;
    std::vector<Etat> m_pile;
};
