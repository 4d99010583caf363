// The property pane's sets and rows: the builder's operations, one object or several selected (only the shared
// properties, empty where the values differ), refusal of an unknown object, batches, and the edited values reaching
// the receiver window during the call.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "FenetreProprietes.h"
#include "Proprietes.h"
#include "ScreenShot.h"

namespace {

// What a receiver window read from the notifications while they were delivered.
struct Received {
    int identifier;
    std::string label;
    std::string text;
    int index;
};
std::vector<Received> gReceived;
int gKind = 0;  // 0 text, 1 index

LRESULT CALLBACK Receiver(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kMessagePropriete) {
        const NotificationPropriete* record = reinterpret_cast<const NotificationPropriete*>(lParam);
        Received got = {record->identifiant, record->texteLibelle ? record->texteLibelle : "", "", -1};
        if (gKind == 0)
            got.text = static_cast<const char*>(record->valeur);
        else
            got.index = *static_cast<const int*>(record->valeur);
        gReceived.push_back(got);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class PropertyPane : public ::testing::Test {
  protected:
    void SetUp() override {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = Receiver;
        windowClass.lpszClassName = "ProprietesRecepteur";
        RegisterClassA(&windowClass);
        receiver_ = CreateWindowExA(0, "ProprietesRecepteur", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        gReceived.clear();
        pane_.NouvelleListe("BTN1", receiver_);
        pane_.AjouteNom("BTN2");
        pane_.AjouteNom("SAI1");
    }
    void TearDown() override { DestroyWindow(receiver_); }

    // A button object: its name, caption, width and a style choice.
    static IConstructeurProprietes* Button(const char* name, const char* caption, int width, int style) {
        CJeuProprietes* set = new CJeuProprietes;
        set->DefinitNom(name);
        set->AjouteLectureTexte(1, 0, 0, "Bouton");
        set->AjouteTexteLibelle(2, "Libell\xe9", "Le texte du bouton", caption);
        set->AjouteEntierLibelle(3, "Largeur", "", width);
        const char* styles[] = {"Normal", "Plat", "Image"};
        set->AjouteChoix(4, 0, 0, styles, 3, style);
        return set;
    }
    static std::vector<std::pair<int, std::string>> Rows(const CProprietes& pane) {
        std::vector<std::pair<int, std::string>> rows;
        for (const CProprietes::Ligne& row : pane.Lignes())
            rows.push_back({row.propriete->identifiant, row.valeur});
        return rows;
    }
    HWND receiver_ = nullptr;
    CProprietes pane_;
};

using RowList = std::vector<std::pair<int, std::string>>;

TEST_F(PropertyPane, OneObjectShowsAllItsProperties) {
    EXPECT_EQ(pane_.Selectionne(Button("BTN1", "OK", 80, 1)), 1);
    EXPECT_EQ(pane_.NomChoisi(), "BTN1");
    EXPECT_EQ(Rows(pane_), (RowList{{1, "Bouton"}, {2, "OK"}, {3, "80"}, {4, "Plat"}}));
    EXPECT_EQ(pane_.Lignes()[1].propriete->texteLibelle, "Libell\xe9");
    EXPECT_EQ(pane_.Lignes()[1].destinataire, receiver_);
}

TEST_F(PropertyPane, SeveralObjectsShowWhatTheyShare) {
    struct Case {
        const char* caption2;
        int width2, style2;
        bool withFifth;
        RowList expected;
    } cases[] = {
        {"OK", 80, 1, false, {{1, "Bouton"}, {2, "OK"}, {3, "80"}, {4, "Plat"}}},
        {"Annuler", 80, 1, false, {{1, "Bouton"}, {2, ""}, {3, "80"}, {4, "Plat"}}},
        {"OK", 81, 2, false, {{1, "Bouton"}, {2, "OK"}, {3, ""}, {4, ""}}},
        {"OK", 80, 1, true, {{1, "Bouton"}, {2, "OK"}, {3, "80"}, {4, "Plat"}}},  // held by one only: hidden
    };
    for (const Case& c : cases) {
        pane_.Efface();
        pane_.NouvelleListe("BTN1", receiver_);
        pane_.AjouteNom("BTN2");
        pane_.DebutSelection();
        pane_.Selectionne(Button("BTN1", "OK", 80, 1));
        EXPECT_TRUE(pane_.Lignes().empty()) << "the refresh waits for the end of the batch";
        CJeuProprietes* second = static_cast<CJeuProprietes*>(Button("BTN2", c.caption2, c.width2, c.style2));
        if (c.withFifth)
            second->AjouteTexte(5, 0, 0, "seulement ici");
        pane_.Selectionne(second);
        pane_.FinSelection();
        EXPECT_EQ(pane_.NombreSelectionnes(), 2);
        EXPECT_EQ(pane_.NomChoisi(), "") << "no single name with several objects";
        EXPECT_EQ(Rows(pane_), c.expected) << c.caption2 << " " << c.width2;
    }
    pane_.Deselectionne("BTN1");
    EXPECT_EQ(pane_.NomChoisi(), "BTN2");
}

TEST_F(PropertyPane, UnknownObjectRefused) {
    EXPECT_EQ(pane_.Selectionne(Button("INCONNU", "OK", 80, 1)), 0);
    EXPECT_EQ(pane_.Selectionne(nullptr), 0);
    EXPECT_EQ(pane_.NombreSelectionnes(), 0);
    pane_.RetireNom("BTN2");
    EXPECT_EQ(pane_.Selectionne(Button("BTN2", "OK", 80, 1)), 0) << "a name taken out of the list";
    EXPECT_EQ(pane_.Noms(), (std::vector<std::string>{"BTN1", "SAI1"}));
}

TEST_F(PropertyPane, EditsReachTheReceiverDuringTheCall) {
    pane_.DebutSelection();
    pane_.Selectionne(Button("BTN1", "OK", 80, 1));
    pane_.Selectionne(Button("BTN2", "Annuler", 80, 2));
    pane_.FinSelection();
    gKind = 0;
    EXPECT_TRUE(pane_.Valide(1, "Valider"));
    ASSERT_EQ(gReceived.size(), 1u);
    EXPECT_EQ(gReceived[0].identifier, 2);
    EXPECT_EQ(gReceived[0].label, "Libell\xe9");
    EXPECT_EQ(gReceived[0].text, "Valider");
    EXPECT_EQ(Rows(pane_)[1].second, "Valider") << "both objects now agree";
    EXPECT_TRUE(pane_.Lignes()[1].propriete->modifie);
    EXPECT_FALSE(pane_.Valide(0, "x")) << "read-only";
    EXPECT_FALSE(pane_.Valide(-1, "x"));
    EXPECT_FALSE(pane_.Valide(99, "x"));
    EXPECT_EQ(gReceived.size(), 1u);

    // Double clicks cycle the choice, from the last back to the first.
    gKind = 1;
    struct Step {
        int index;
        const char* shown;
    } steps[] = {{2, "Image"}, {0, "Normal"}, {1, "Plat"}};
    for (const Step& s : steps) {
        EXPECT_TRUE(pane_.ChoixSuivant(3));
        EXPECT_EQ(gReceived.back().index, s.index);
        EXPECT_EQ(Rows(pane_)[3].second, s.shown);
    }
    EXPECT_FALSE(pane_.ChoixSuivant(1)) << "not a choice";
    pane_.DefinitValeur(2, "Fermer");
    EXPECT_EQ(Rows(pane_)[1].second, "Fermer");
}

TEST_F(PropertyPane, ChoicesBoundedWhateverTheEditorGives) {
    CJeuProprietes* set = new CJeuProprietes;
    set->DefinitNom("SAI1");
    set->AjouteChoix(10, 0, 0, nullptr, 0, 5);       // no choice at all
    const char* two[] = {"A", "B"};
    set->AjouteChoix(11, 0, 0, two, 2, 7);           // an index beyond the choices
    set->AjouteChoix(12, 0, 0, two, 2, -3);          // a negative one
    set->AjouteChoix(13, 0, 0, two, -4, 1);          // a negative count
    pane_.Selectionne(set);
    EXPECT_EQ(Rows(pane_), (RowList{{10, ""}, {11, "A"}, {12, "A"}, {13, ""}}));
    gKind = 1;
    EXPECT_FALSE(pane_.ChoixSuivant(0)) << "nothing to cycle through";
    EXPECT_FALSE(pane_.ChoixSuivant(3));
    EXPECT_TRUE(pane_.ChoixSuivant(1));
    EXPECT_EQ(Rows(pane_)[1].second, "B");
    pane_.DefinitValeur(11, "Z");
    EXPECT_EQ(Rows(pane_)[1].second, "B") << "a value that is not one of the choices is ignored";
}

// The pane's window as a user edits in it.
TEST_F(PropertyPane, WindowEditsWithTheKeyboard) {
    HWND parent = CreateWindowExA(0, "STATIC", "Modifieur", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40,
                                  260, 300, nullptr, nullptr, nullptr, nullptr);
    CFenetreProprietes window(pane_);
    ASSERT_TRUE(window.Cree(parent));
    MoveWindow(window.m_hWnd, 0, 0, 240, 250, TRUE);
    pane_.Selectionne(Button("BTN1", "OK", 80, 1));
    EXPECT_EQ(SendMessageA(window.Combo(), CB_GETCOUNT, 0, 0), 3);
    char chosen[32] = "";
    GetWindowTextA(window.Combo(), chosen, sizeof chosen);
    EXPECT_STREQ(chosen, "BTN1");

    // A click in the caption's value opens the edit box on it; Escape restores the value.
    RECT row = window.RectLigne(1);
    SendMessageA(window.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, (row.top + row.bottom) / 2));
    ASSERT_TRUE(window.EnEdition());
    EXPECT_TRUE(IsWindowVisible(window.Edition()));
    SetWindowTextA(window.Edition(), "Abandon");
    SendMessageA(window.Edition(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(window.EnEdition());
    EXPECT_TRUE(gReceived.empty());
    EXPECT_EQ(pane_.Lignes()[1].valeur, "OK");

    // Typing on the selected row opens it with that character; Enter commits and notifies.
    gKind = 0;
    SendMessageA(window.m_hWnd, WM_CHAR, 'V', 0);
    ASSERT_TRUE(window.EnEdition());
    char typed[32] = "";
    GetWindowTextA(window.Edition(), typed, sizeof typed);
    EXPECT_STREQ(typed, "V");
    SendMessageA(window.Edition(), WM_CHAR, 'a', 0);
    UpdateWindow(parent);
    SaveScreen(QUARVEL_PROGRAM_DIR "\\..\\..\\screenshot-properties-edit.bmp");
    SendMessageA(window.Edition(), WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_EQ(gReceived.size(), 1u);
    EXPECT_EQ(gReceived[0].text, "Va");
    EXPECT_EQ(pane_.Lignes()[1].valeur, "Va");

    // Down moves the selection; on the width row, Tab commits and moves to the next row.
    SendMessageA(window.m_hWnd, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(window.LigneChoisie(), 2);
    SendMessageA(window.m_hWnd, WM_CHAR, '9', 0);
    SendMessageA(window.Edition(), WM_KEYDOWN, VK_TAB, 0);
    ASSERT_EQ(gReceived.size(), 2u);
    EXPECT_EQ(gReceived[1].identifier, 3);
    EXPECT_EQ(gReceived[1].text, "9");
    EXPECT_EQ(window.LigneChoisie(), 3);

    // A double click on the choice row cycles it.
    gKind = 1;
    row = window.RectLigne(3);
    SendMessageA(window.m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(150, (row.top + row.bottom) / 2));
    ASSERT_EQ(gReceived.size(), 3u);
    EXPECT_EQ(gReceived[2].index, 2);
    InvalidateRect(parent, nullptr, TRUE);
    UpdateWindow(parent);
    SaveScreen(QUARVEL_PROGRAM_DIR "\\..\\..\\screenshot-properties.bmp");
    DestroyWindow(parent);
}

// The drop-down button of a choice row opens "Liste" under the value cell; what closes it and what it commits.
TEST_F(PropertyPane, ChoiceListOpensUnderTheValue) {
    HWND parent = CreateWindowExA(0, "STATIC", "Modifieur", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40,
                                  260, 300, nullptr, nullptr, nullptr, nullptr);
    CFenetreProprietes window(pane_);
    ASSERT_TRUE(window.Cree(parent));
    MoveWindow(window.m_hWnd, 0, 0, 240, 250, TRUE);
    pane_.Selectionne(Button("BTN1", "OK", 80, 1));
    gKind = 1;
    const RECT row = window.RectLigne(3);
    const LPARAM button = MAKELPARAM(row.right - 4, (row.top + row.bottom) / 2);

    // Height: rows of the text's height for the choices and one more, never much over 100 pixels.
    struct Height {
        int text, count, expected;
    } heights[] = {{13, 3, 52}, {13, 20, 104}, {16, 5, 96}, {16, 6, 112}, {16, 9, 112}, {20, 0, 20}, {0, 2, 3}};
    for (const Height& h : heights)
        EXPECT_EQ(CFenetreProprietes::HauteurListe(h.text, h.count), h.expected) << h.text << " " << h.count;

    // A click on the value of a choice row opens nothing; on its button the list opens with the current choice.
    SendMessageA(window.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, (row.top + row.bottom) / 2));
    EXPECT_EQ(window.FenetreListe(), nullptr);
    SendMessageA(window.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, button);
    HWND popup = window.FenetreListe();
    ASSERT_NE(popup, nullptr);
    char caption[16] = "";
    GetWindowTextA(popup, caption, sizeof caption);
    EXPECT_STREQ(caption, "Liste");
    EXPECT_EQ(GetWindowLongPtrA(popup, GWL_STYLE) & (WS_POPUP | WS_CAPTION | WS_BORDER | WS_THICKFRAME),
              static_cast<LONG_PTR>(WS_POPUP));
    char className[32] = "";
    GetClassNameA(popup, className, sizeof className);
    EXPECT_STREQ(className, CFenetreFond::Classe());
    RECT placed = {}, cell = {row.left + window.LargeurNoms() + 1, row.top, row.right, row.bottom};
    GetWindowRect(popup, &placed);
    MapWindowPoints(window.m_hWnd, nullptr, reinterpret_cast<POINT*>(&cell), 2);
    EXPECT_EQ(placed.left, cell.left);
    EXPECT_EQ(placed.top, cell.bottom);
    EXPECT_EQ(placed.right, cell.right);
    EXPECT_EQ(SendMessageA(window.ListeChoix(), LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageA(window.ListeChoix(), LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(GetFocus(), window.ListeChoix());
    RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    UpdateWindow(popup);
    SaveScreen(QUARVEL_PROGRAM_DIR "\\..\\..\\screenshot-properties-list.bmp");

    // Down moves in the list without committing; Escape closes it and the choice stays.
    SendMessageA(window.ListeChoix(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(SendMessageA(window.ListeChoix(), LB_GETCURSEL, 0, 0), 2);
    SendMessageA(window.ListeChoix(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(window.FenetreListe(), nullptr);
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_TRUE(gReceived.empty());
    EXPECT_EQ(pane_.Lignes()[3].valeur, "Plat");

    // Enter commits the selected choice, delivered to the receiver.
    SendMessageA(window.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, button);
    ASSERT_NE(window.ListeChoix(), nullptr);
    SendMessageA(window.ListeChoix(), WM_KEYDOWN, VK_UP, 0);
    SendMessageA(window.ListeChoix(), WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(window.FenetreListe(), nullptr);
    ASSERT_EQ(gReceived.size(), 1u);
    EXPECT_EQ(gReceived[0].index, 0);
    EXPECT_EQ(pane_.Lignes()[3].valeur, "Normal");

    // The focus going elsewhere closes it without a choice.
    SendMessageA(window.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, button);
    ASSERT_NE(window.ListeChoix(), nullptr);
    SendMessageA(window.ListeChoix(), WM_KEYDOWN, VK_DOWN, 0);
    SetFocus(window.m_hWnd);
    EXPECT_EQ(window.FenetreListe(), nullptr);
    EXPECT_EQ(gReceived.size(), 1u);
    EXPECT_EQ(pane_.Lignes()[3].valeur, "Normal");

    // A click on a choice takes it.
    SendMessageA(window.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, button);
    ASSERT_NE(window.ListeChoix(), nullptr);
    RECT item = {};
    SendMessageA(window.ListeChoix(), LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
    LPARAM at = MAKELPARAM(item.left + 5, (item.top + item.bottom) / 2);
    SendMessageA(window.ListeChoix(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(window.ListeChoix(), WM_LBUTTONUP, 0, at);
    EXPECT_EQ(window.FenetreListe(), nullptr);
    ASSERT_EQ(gReceived.size(), 2u);
    EXPECT_EQ(gReceived[1].index, 2);
    EXPECT_EQ(pane_.Lignes()[3].valeur, "Image");

    // A refresh while it is open closes it; an index beyond the choices is refused.
    SendMessageA(window.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, button);
    ASSERT_NE(window.FenetreListe(), nullptr);
    pane_.Rafraichit();
    EXPECT_EQ(window.FenetreListe(), nullptr);
    EXPECT_FALSE(pane_.DefinitChoix(3, 3));
    EXPECT_FALSE(pane_.DefinitChoix(3, -1));
    EXPECT_FALSE(pane_.DefinitChoix(1, 0)) << "not a choice";
    EXPECT_EQ(gReceived.size(), 2u);
    DestroyWindow(parent);
}

TEST_F(PropertyPane, RefreshKeepsTheScrollOffset) {
    HWND parent = CreateWindowExA(0, "STATIC", "Modifieur", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40,
                                  260, 300, nullptr, nullptr, nullptr, nullptr);
    CFenetreProprietes window(pane_);
    ASSERT_TRUE(window.Cree(parent));
    MoveWindow(window.m_hWnd, 0, 0, 240, CFenetreProprietes::kHauteurCombo + 10 * CFenetreProprietes::kHauteurLigne,
               TRUE);
    CJeuProprietes* set = new CJeuProprietes;
    set->DefinitNom("BTN1");
    for (int i = 1; i <= 30; ++i)
        set->AjouteEntierLibelle(i, ("Ligne " + std::to_string(i)).c_str(), "", i);
    pane_.Selectionne(set);
    const int row = CFenetreProprietes::kHauteurLigne;
    struct Step {
        int notches, offset;
    } steps[] = {{-3, 3 * row}, {-100, 20 * row}, {2, 18 * row}, {100, 0}, {-5, 5 * row}};
    for (const Step& s : steps) {
        SendMessageA(window.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, s.notches * WHEEL_DELTA), 0);
        EXPECT_EQ(window.Decalage(), s.offset) << s.notches;
    }
    // A refresh keeps the offset while the rows are taller than the pane.
    pane_.DefinitValeur(3, "33");
    EXPECT_EQ(window.Decalage(), 5 * row);
    EXPECT_EQ(window.RectLigne(5).top, CFenetreProprietes::kHauteurCombo);
    // Fewer rows: their bottom comes to the pane's bottom, or the top when they all fit.
    CJeuProprietes* shorter = new CJeuProprietes;
    shorter->DefinitNom("BTN1");
    for (int i = 1; i <= 12; ++i)
        shorter->AjouteEntierLibelle(i, "x", "", i);
    pane_.Selectionne(shorter);
    EXPECT_EQ(window.Decalage(), 2 * row);
    pane_.Deselectionne("BTN1");
    EXPECT_EQ(window.Decalage(), 0);
    DestroyWindow(parent);
}

}  // namespace
