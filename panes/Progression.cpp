/*
 * Holds what the progress window shows as plain data, read through Courant, and takes every time
 * from the clock the constructor receives. Empile and Depile save and restore whole states for
 * nested work, and Depile carries a cancel outward. Avance and DefinitPosition run Estime at the
 * position held before they move the bar. Estime returns true once per timing, when a level timed
 * for more than 5 s reaches its end.
 */
#include "Progression.h"

#include <stdio.h>
#include <string.h>
#include <windows.h>

#include <cmath>

#include "ResourceTexts.h"

namespace {

// Milliseconds: the wait before a deferred level shows, the work length before an estimate appears
// or a level counts as long, and the least gap between two text updates.
const uint32_t kDelaiAffichage = 500;
const uint32_t kDelaiEstimation = 5000;
const uint32_t kIntervalleTexte = 1000;
const unsigned kTexteMinutes = 28399;
const unsigned kTexteSecondes = 28400;

std::string Texte(unsigned number) {
    CXString text;
    TexteRessource(number, text);
    return text.Text();
}

}  // namespace

CProgression::CProgression(Horloge horloge) : m_horloge(std::move(horloge)) {
    m_etat.creation = m_horloge();
}

// Only the current level is reset; states already saved by Empile stay on the stack.
void CProgression::Commence(bool differe, bool annulable) {
    m_etat = Etat();
    m_etat.differe = differe;
    m_etat.annulable = annulable;
    m_etat.creation = m_horloge();
}

void CProgression::Empile(bool differe, bool annulable) {
    m_pile.push_back(m_etat);
    Etat fresh;
    fresh.differe = differe;
    fresh.annulable = annulable;
    fresh.creation = m_horloge();
    // The window stays as it is while the inner work runs: shown, with its animation.
    fresh.affichageDemande = m_etat.affichageDemande;
    fresh.animation = m_etat.animation;
    m_etat = fresh;
}

bool CProgression::Depile() {
    if (m_pile.empty()) {
        Etat fresh;
        fresh.creation = m_horloge();
        m_etat = fresh;
        return false;
    }
    // A cancel asked during the inner work also stops the outer one.
    bool annule = m_etat.annule;
    m_etat = m_pile.back();
    m_pile.pop_back();
    m_etat.annule = m_etat.annule || annule;
    return true;
}

// Nested case, with a step of 1: a range 0..100 with position and counter at 40, then
// DefinitPlage(0, 50, s), gives a denominator of 100 + 50 - 0 = 150 and a scale of 100 / 150. Each
// three later Avance calls then move the bar two units from 40, and bas, haut and pas stay those
// of the outer range.
void CProgression::DefinitPlage(int low, int high, int step) {
    Etat& e = m_etat;
    if (e.plage && e.haut > e.bas && e.compteur < e.haut) {
        // Work inside the running range: the bar is kept and the new range takes what is left of it.
        double denominator = static_cast<double>(e.haut) + high - low;
        e.echelle = denominator > 0 ? (e.haut - e.bas) / denominator : 1.0;
        e.base = e.position;
        e.compteur = e.position;
        return;
    }
    // Otherwise a fresh range starts: a step of zero or less becomes 1, the bar is shown and the
    // estimate timing restarts.
    e.plage = true;
    e.compteur = 0;
    e.echelle = 1.0;
    e.base = low;
    e.bas = low;
    e.haut = high;
    e.pas = step > 0 ? step : 1;
    e.position = low;
    e.barreVisible = true;
    e.demarre = false;
    e.termine = false;
}

// A positive skip count swallows that many calls, and a negative one swallows every call until
// DefinitPosition clears it; a swallowed call neither counts nor estimates.
bool CProgression::Avance() {
    Etat& e = m_etat;
    if (e.saut != 0) {
        if (e.saut > 0)
            --e.saut;
        return false;
    }
    bool longue = Estime(e.compteur % e.pas == 0);
    ++e.compteur;
    // A hair above the product: three thirds make one.
    long long scaled = static_cast<long long>(std::floor((e.compteur - e.base) * e.echelle + 1e-9));
    // The bar moves at most one step per call, capped at haut, once the scaled counter has passed
    // the bar's own progress; with step 2, scale 1 and base 0 it moves on calls 1, 3 and 5. A call
    // that finds the bar already at haut ends the range instead.
    if (scaled > e.position - e.base) {
        if (e.position >= e.haut)
            FinPlage();
        else
            e.position = e.position + e.pas > e.haut ? e.haut : e.position + e.pas;
    }
    return longue;
}

bool CProgression::DefinitPosition(int position) {
    Etat& e = m_etat;
    e.saut = 0;
    bool longue = Estime(e.position < e.haut);
    e.position = position;
    if (position >= e.haut)
        FinPlage();
    return longue;
}

bool CProgression::Estime(bool rafraichit) {
    Etat& e = m_etat;
    uint32_t now = m_horloge();
    int position = e.position;
    // One unit before the end counts as the end. The text is cleared, and true comes only from the
    // first such call of a timing started more than 5000 ms earlier, because termine then blocks
    // the rest.
    if (position >= e.haut - 1) {
        e.restant.clear();
        bool longue = e.demarre && !e.termine && now - e.debut > kDelaiEstimation;
        e.termine = true;
        return longue;
    }
    // A position that went back restarts the timing too: no unit count below one.
    if (!e.demarre || position <= e.positionDebut) {
        e.demarre = true;
        e.termine = false;
        e.debut = now;
        e.derniereMaj = now;
        e.tempsParUnite = 0;
        e.positionDebut = position;
        e.restant.clear();
        return false;
    }
    int done = position - e.positionDebut;
    // Example: 40 units in 8000 ms give 200 ms per unit. Past the first unit each new figure is
    // averaged with the last, so a later 300 turns 200 into 250.
    double perUnit = static_cast<double>(now - e.debut) / done;
    e.tempsParUnite = done > 1 ? (perUnit + e.tempsParUnite) / 2 : perUnit;
    if (!rafraichit || now - e.derniereMaj < kIntervalleTexte || now - e.debut < kDelaiEstimation)
        return false;
    // The units left are those between the bar and its end, wherever the timing started.
    long long remaining = static_cast<long long>((e.haut - position) * e.tempsParUnite);
    e.restant = TexteRestant(remaining);
    e.derniereMaj = now;
    return false;
}

std::string CProgression::TexteRestant(long long milliseconds) {
    if (milliseconds < 1000)
        return std::string();
    // Up to 5 s the seconds go one past the whole count (1500 gives 2, 5000 gives 6); beyond that,
    // to the next multiple of 5 above (12000 gives 15, 65000 gives 70 through the minutes format).
    long long seconds = milliseconds <= 5000 ? milliseconds / 1000 + 1 : (milliseconds / 5000 + 1) * 5;
    return FormateDuree(Texte(seconds >= 60 ? kTexteMinutes : kTexteSecondes), seconds);
}

// Replaces %H, %M, %S and %%, with an optional # for no zero padding; an unknown letter or a
// trailing % or %# is copied as it stands. Example: 75 seconds through %#M:%S give 1:15.
std::string CProgression::FormateDuree(const std::string& format, long long seconds) {
    std::string out;
    char number[32];
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        bool bare = format[i + 1] == '#';
        size_t at = bare ? i + 2 : i + 1;
        if (at >= format.size()) {
            out += format.substr(i);
            break;
        }
        long long value = -1;
        switch (format[at]) {
            case 'H': value = seconds / 3600; break;
            case 'M': value = seconds / 60; break;  // Past an hour, the minutes count on.
            case 'S': value = seconds % 60; break;
            case '%': out += '%'; i = at; continue;
            default: break;
        }
        if (value < 0) {
            out += format.substr(i, at - i + 1);
        } else {
            snprintf(number, sizeof number, bare ? "%lld" : "%02lld", value);
            out += number;
        }
        i = at;
    }
    return out;
}

// The counted form, such as title (2/5), needs a positive total not below the step; if
// FormatMessage fails or the result does not fit 600 characters, the plain title is kept.
void CProgression::DefinitTitre(const std::string& title, int step, int total) {
    if (total > 0 && step <= total) {
        DWORD_PTR inserts[] = {reinterpret_cast<DWORD_PTR>(title.c_str()), static_cast<DWORD_PTR>(step),
                               static_cast<DWORD_PTR>(total)};
        char counted[600] = "";
        DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY, "%1 (%2!d!/%3!d!)",
                                      0, 0, counted, sizeof counted, reinterpret_cast<va_list*>(inserts));
        m_etat.titre = length ? std::string(counted, length) : title;
    } else {
        m_etat.titre = title;
    }
}

// A null text counts as empty. The 4 extra bytes hold the space, both brackets and the terminator.
void CProgression::DefinitLigne(int line, const char* text, const char* detail) {
    if (line < 1 || line > 2)
        return;
    std::string shown = text ? text : "";
    if (detail && detail[0]) {
        std::vector<char> both(shown.size() + strlen(detail) + 4);
        snprintf(both.data(), both.size(), "%s [%s]", shown.c_str(), detail);
        shown = both.data();
    }
    m_etat.lignes[line - 1] = shown;
}

bool CProgression::DoitEtreVisible() const {
    if (!m_etat.affichageDemande)
        return false;
    return !m_etat.differe || m_horloge() - m_etat.creation > kDelaiAffichage;
}
