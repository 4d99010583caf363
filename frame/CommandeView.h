// The commands page of the right pane ("CommandeView"): a column of links grouped under titles. Clicking a link
// posts its command to the main frame; the links' states and some of their texts come from the command update.
// Exclusive groups replace each other; the bottom group stays drawn against the bottom edge.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ComponentInterface.h"
#include "Gdi.h"
#include "ToolTipFixe.h"
#include "Wnd.h"

class CCmdTarget;

class CCommandeView : public CWnd {
  public:
    // Link flags.
    static constexpr DWORD kEnfonce = 0x4;
    static constexpr DWORD kSurvole = 0x8;
    static constexpr DWORD kAvecExtension = 0x1000;
    static constexpr DWORD kChemin = 0x2000;
    static constexpr DWORD kFinVisible = 0x4000;
    static constexpr DWORD kTexteMisAJour = 0x8000;
    static constexpr DWORD kInactif = 0x08000000;
    static constexpr DWORD kAffiche = 0x10000000;
    static constexpr int kGroupeBas = 10678;

    struct Lien {
        UINT commande = 0;
        std::string texte;
        RECT rect = {0, 0, 0, 0};
        DWORD flags = 0;
        bool tient = true;
        std::string dessine;  // the text as last drawn
    };
    struct Groupe {
        int texte = 0;
        std::string titre;
        bool exclusif = false;
        bool bas = false;
        std::vector<Lien> liens;
    };

    CCommandeView();
    ~CCommandeView() override;

    // In parent at rect; frame receives the links' commands and status messages.
    bool Cree(HWND parent, UINT id, const RECT& rect, HWND frame);
    // The three groups the view starts with, shown in order.
    void GroupesInitiaux();
    void DefinitGroupe(int group, bool exclusive, const LienCommande* links, int count);
    // 0 for an unknown group.
    int AfficheGroupe(int group, bool show, bool force);
    // The command update of the links of the shown groups through target (the frame's routing).
    void MetAJourCommandes(CCmdTarget* target);

    const Groupe* GroupeNumero(int group) const;
    std::vector<int> GroupesAffiches() const;
    // The link of that command in a shown group, or null.
    const Lien* LienCommande_(UINT command) const;
    const CToolTipFixe& Infobulle() const { return m_tooltip; }
    int HauteurContenu() const { return m_contentHeight; }
    int HauteurBas() const { return m_bottomHeight; }
    const Lien* LienSurvole() const { return m_hot; }
    static HCURSOR CurseurMain();

    bool PreTranslate(MSG& message);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void Polices();
    int Dispose(HDC dc, Groupe& group, int top, int width, bool first, bool draw);
    void DessineLien(HDC dc, const Lien& link);
    void Peint(HDC dc);
    void Mesure(HDC dc);
    Lien* LienEn(POINT client);
    void FinSurvol();
    void Survol(POINT client, UINT keys);

    HWND m_frame = nullptr;
    std::map<uint16_t, std::unique_ptr<Groupe>> m_groups;
    std::vector<Groupe*> m_shown;
    Lien* m_hot = nullptr;
    CToolTipFixe m_tooltip;
    int m_contentHeight = -1;
    int m_bottomHeight = -1;
    int m_paintedHeight = -1;
    COwnedFont m_font;
    COwnedFont m_bold;
};
