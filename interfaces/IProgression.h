// The progress window as a component sees it (host orders 94 to 96). The table has no destructor: the host owns
// the window; order N is slot N - 1.
#pragma once

class IProgression {
  public:
    // The animation played in the window's corner: a file name, taken from the data folder without a drive letter.
    virtual int DefinitAnimation(const char* file) = 0;  // 1
    // A range and the bar's step; within a running range the bar is kept and the new range scaled into what is left.
    virtual void DefinitPlage(int low, int high, int step) = 0;  // 2
    // One unit of work done; 1 when the level ended after more than 5 seconds of work, else 0.
    virtual int Avance() = 0;  // 3
    virtual int DefinitPosition(int position) = 0;  // 4
    // The title from a text number; with a step counter (step not above total, total above 0) "title (step/total)".
    virtual void DefinitTitre(int textNumber, int step, int total) = 0;  // 5
    // Line 1 or 2; a detail is shown after the text in brackets.
    virtual void DefinitTexte(int line, const char* text, const char* detail) = 0;  // 6
    virtual void DefinitTexteNumero(int line, int textNumber) = 0;  // 7
    // Shows the window (with the delayed show, once the work has run for more than 500 ms).
    virtual void Affiche() = 0;  // 8
    virtual void MasqueBarre() = 0;  // 9
    // Ends the current level: the state saved when it began comes back.
    virtual void FinNiveau() = 0;  // 10
    // Non-zero once the user pressed Cancel.
    virtual int Annule() = 0;  // 11
    // The next count steps only let pending messages through.
    virtual void DefinitSaut(int count) = 0;  // 12

  protected:
    ~IProgression() = default;
};
