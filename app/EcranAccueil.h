// The splash window of the start-up, the free-resources guard, and the visual-theme function.
#pragma once

#include <windows.h>

class CEcranAccueil {
  public:
    CEcranAccueil() = default;
    ~CEcranAccueil();
    CEcranAccueil(const CEcranAccueil&) = delete;
    CEcranAccueil& operator=(const CEcranAccueil&) = delete;

    // Loads the picture and, when there is one, the shape; false without picture.
    bool CreeEcranAccueil(UINT picture, UINT shape);
    // Shows the window, centred, above the others.
    bool AfficheEcranAccueil();
    // Gives up its place above the others, so that a window waiting for the user is not hidden beneath it.
    void Abaisse();
    // A progress text in its area (the empty text clears it).
    void TexteEcranAccueil(const char* text);
    HWND Window() const { return m_window; }
    DWORD CreationTicks() const { return m_ticks; }
    // The shape built from a bitmap: the union of the vertical runs of its non-black pixels.
    static HRGN RegionDe(HBITMAP shape);

    // The splash being shown, for the progress texts of the start-up.
    static CEcranAccueil* Courant();

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc);

    HBITMAP m_picture = nullptr;
    HRGN m_region = nullptr;
    HWND m_window = nullptr;
    DWORD m_ticks = 0;
    SIZE m_size = {0, 0};
    char m_text[256] = "";
};

// The free graphics and user-interface resources in percent; false where the system offers no such measure.
bool DonneRessourcesLibres(int* graphics, int* userInterface);
// Replaces the measure (tests); null goes back to the system's.
void DefinitMesureRessources(bool (*measure)(int*, int*));
// Whether an operation may go on: asks the user (text 6579 with the given message) when resources run low.
bool VerifieRessources(unsigned messageNumber);
// Applies the system's visual theme to a window when the theme library is there; 0 otherwise.
HRESULT ThemeFenetre(HWND window, LPCWSTR application, LPCWSTR classes);
