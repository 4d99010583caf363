// The shell's button bar: a windowless row of buttons laid out, painted and operated inside a window it is given
// (the host), which feeds it its paint and mouse messages. Commands and "BBNOTIFY" go to the notify window; the
// drop-down parts of the buttons send a command, open a menu or float a toolbar; the buttons that do not fit are
// reached through an overflow button at the end of the bar.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ComponentInterface.h"

class CBarreBouton final : public IBarreBouton {
  public:
    // Button states and styles.
    enum : UINT {
        ETAT_COCHE = 0x1,
        ETAT_INDETERMINE = 0x2,
        ETAT_ENFONCE = 0x4,
        ETAT_SURVOLE = 0x8,
        ETAT_CACHE = 0x10,
        ETAT_DEBORDEMENT = 0x20,
        ETAT_EMPRUNTE = 0x40,
        ETAT_NOUVELLE_LIGNE = 0x80,
        ETAT_MARQUE = 0x100,
    };
    enum : DWORD {
        STYLE_TOUJOURS = 0x10000000,
        STYLE_GENRE = 0xF0,
        STYLE_SANS_TEXTE = 0x100,
        STYLE_SANS_IMAGE = 0x200,
        STYLE_DEMI_HAUTEUR = 0x400,
        STYLE_COMPACT = 0x800,
        STYLE_FIN = 0x1000,
        STYLE_DEROULE_PARTOUT = 0x2000,
        STYLE_DESACTIVE = 0x08000000,
    };
    // How the buttons are laid out: in one row with an overflow button, one per row, or in rows that fit the width.
    enum Disposition { HORIZONTALE = 0, VERTICALE = 1, ENROULEE = 2 };

    struct Bouton {
        UINT command = 0;
        UINT shown = 0;
        INT_PTR extra = 0;
        UINT bitmap = 0;
        int picture = 0;
        int width = 0;
        int height = 0;
        std::string text;
        std::string windowClass;  // Of a control button.
        HWND control = nullptr;
        HWND formerParent = nullptr;  // Of a borrowed control.
        RECT rect = {0, 0, 0, 0};
        UINT state = 0;
        DWORD style = STYLE_TOUJOURS;
    };

    CBarreBouton();

    int AjouteReference() override;
    int Libere() override;
    void AttachWindows(HWND host, HWND notify) override;
    void PaintAll(HDC dc) override;
    void SetBarRect(const RECT* rect) override;
    void MeasureBar(SIZE* size) override;
    int AddButton(UINT command, UINT text, UINT bitmap, int picture, SIZE size, DWORD style) override;
    int RemoveButton(UINT command) override;
    int OnLButtonUp(UINT flags, POINT point) override;
    int OnLButtonDown(UINT flags, POINT point) override;
    int OnMouseMove(UINT flags, POINT point) override;
    void CancelMode() override;
    INT_PTR ToolHitTest(POINT point, TTTOOLINFOA* tool) override;
    void UpdateButtons(CCmdTarget* target, BOOL disableWithoutHandler) override;
    int AddControl(UINT command, const char* windowClass, SIZE size, DWORD style) override;
    int AddButtonPair(UINT first, UINT second, UINT bitmap, int picture1, int picture2, SIZE size, DWORD style)
        override;
    void ReturnBorrowedControls() override;
    int AddButtonEx(UINT command, INT_PTR extra, UINT text, UINT bitmap, int picture, SIZE size, DWORD style) override;
    int IndexOfCommand(UINT command) override;
    int GetButtonRect(int index, RECT* rect) override;
    void Paint(HDC dc, const RECT* clip) override;
    void SetBarOffset(int x, int y) override;
    int ModifyButton(int index,
                     UINT command,
                     INT_PTR extra,
                     UINT text,
                     UINT bitmap,
                     int picture,
                     SIZE size,
                     DWORD style) override;

    // What the shell adds for its own toolbars.
    void DefinitDisposition(Disposition mode);
    Disposition DispositionCourante() const { return m_mode; }
    const std::vector<Bouton>& Boutons() const { return m_buttons; }
    int References() const { return m_references; }
    // Counts the changes of the buttons that can change the bar's size.
    unsigned Changements() const { return m_changes; }
    int BoutonSurvole() const { return m_hot; }
    HWND Hote() const { return m_host; }
    HWND Notifie() const { return m_notify; }
    // The size the buttons take in the current mode (the bounding box of the laid-out buttons).
    SIZE Encombrement();
    // Makes the next button start a new row.
    void NouvelleLigne();
    // Removes every button (their controls go unless borrowed).
    void Vide();
    // The picture of a button (message 1054 of the toolbars, the creation button).
    bool DefinitImage(int index, UINT bitmap, int picture);
    // Adds a copy of a button of another bar; its control is borrowed and given back by ReturnBorrowedControls.
    void AjouteCopie(const Bouton& button);
    // The tooltip text of a button (the part of its command's text after the first line feed).
    std::string TexteBulle(int index) const;

    // Where the bar finds the picture of a command (kind 0x60 takes the picture of the command chosen in its menu).
    std::function<bool(UINT command, UINT& bitmap, int& picture)> m_imageDeCommande;
    // How a drop-down menu is tracked: the command chosen, 0 for none. By default the system's popup menu, owned by
    // the host window.
    std::function<UINT(HMENU menu, POINT screen, HWND host)> m_montreMenu;
    // How kind 0x40 floats a toolbar of the frame at a screen point.
    std::function<void(UINT toolbar, POINT screen)> m_flotteBarre;
    // How the overflow button shows the hidden buttons (by default a pop-up under the bar, run modally).
    std::function<void(CBarreBouton& bar, const RECT& screen)> m_ouvreDebordement;
    // How a button of kind 0x10, 0x30 or 0x50 pulled out of itself with the left button down is dragged: its shown
    // command and its rectangle on the screen. No drag without it.
    std::function<void(UINT command, const RECT& screen)> m_glisse;
    // Called after every layout (the host places its tooltips).
    std::function<void()> m_apresDisposition;
    // Told when a kind-0x60 button takes the command chosen in its list.
    std::function<void(UINT command, UINT chosen)> m_choixListe;

    // The drop-down zone of a button in bar coordinates (empty when it has none).
    RECT ZoneDeroulante(int index) const;

  private:
    ~CBarreBouton();
    void Layout();
    SIZE TailleBouton(const Bouton& button, HDC dc) const;
    int Append(Bouton button);
    void CreateControl(Bouton& button);
    int HitTest(POINT point) const;
    void Repaint(int index);
    void RepaintAll();
    bool Enabled(const Bouton& button) const { return !(button.style & STYLE_DESACTIVE); }
    // Runs work while holding a reference; false when the bar went with the reference (work released the last
    // one), so that the caller touches nothing more.
    bool Tenant(const std::function<void()>& work);
    LRESULT Notifie(int code, UINT control, LPARAM& value);
    void SendCommand(UINT command);
    void RunDropDown(int index);
    void OpenOverflow();
    static std::string Texte(UINT number);

    int m_references = 1;
    unsigned m_changes = 0;
    HWND m_host = nullptr;
    HWND m_notify = nullptr;
    POINT m_offset = {0, 0};
    RECT m_bar = {0, 0, 0, 0};
    std::vector<Bouton> m_buttons;
    int m_hot = -1;
    int m_pressed = -1;
    Disposition m_mode = HORIZONTALE;
    bool m_newRow = false;
    bool m_inOverflow = false;
    UINT m_bbNotify;
    char m_tip[257] = "";
};
