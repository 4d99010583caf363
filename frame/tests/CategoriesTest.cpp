// The category strip of the main frame under the virtual display: categories declared at their places, the
// documents' memberships, the switch that shows only the documents of a category, the buttons, the setting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App.h"
#include "BarreCategories.h"
#include "ClasseVue.h"
#include "CleRegistre.h"
#include "ConteneurVolets.h"
#include "MainFrame.h"
#include "MDIChildWnd.h"
#include "ResourceTexts.h"
#include "ScopedSettings.h"
#include "ScreenShot.h"
#include "XString.h"
#include "resource.h"

namespace {

// Stands in for the application object; StartupComplete reports the `complete` flag, which no test
// here sets, so it stays false.
class TestApp : public CWinApp {
  public:
    bool StartupComplete() const override { return complete; }
    bool complete = false;
};

// The records of two components' views; a second record of the same name stands for another module's copy.
const CClasseVue kProjet = {"CVueProjet", nullptr};
const CClasseVue kTexte = {"CVueTexte", nullptr};
const CClasseVue kTexteAilleurs = {"CVueTexte", nullptr};
// Its second member points at kTexteAilleurs, a distinct record that only shares kTexte's name.
// The test expects a document of this class in the texts' category, so the lookup must follow that
// link and compare by name, not by the address of kTexte.
const CClasseVue kTexteRiche = {"CVueTexteRiche", &kTexteAilleurs};
const CClasseVue kAutre = {"CVueAutre", nullptr};

// A document window whose view (a static control of the given class) is made with the window, as a component's.
class CCadreVue : public CMDIChildWnd {
  public:
    explicit CCadreVue(const CClasseVue* classe) : m_classe(classe) {}
    // Fails when the base creation fails; otherwise it adds a 50x50 static child as the document's
    // view and marks it with the class record, which may be null.
    bool OnCreate(CREATESTRUCTA& create) override {
        if (!CMDIChildWnd::OnCreate(create))
            return false;
        HWND view = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, m_hWnd, nullptr, nullptr,
                                    nullptr);
        MarqueClasseVue(view, m_classe);
        return true;
    }

  private:
    const CClasseVue* m_classe;
};

// Loads the resource string of that number into a CXString and returns a copy of its text.
std::string Text(unsigned number) {
    CXString text;
    TexteRessource(number, text);
    return text.Text();
}

// Tests only the window's own WS_VISIBLE bit, so it reflects what the strip did to that document
// regardless of whether its parents are visible.
bool Shown(HWND window) {
    return (GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

// Lists the categories' resource numbers in strip order, so a test can compare the final order
// after the empty slots are removed.
std::vector<int> Texts(const CBarreCategories& strip) {
    std::vector<int> texts;
    for (const auto& category : strip.Categories())
        texts.push_back(category.texte);
    return texts;
}

class CategoriesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Loads the program image as data only, so its string resources (the category labels)
        // resolve; the same handle then serves as the application module.
        SetResourceModule(LoadLibraryExA(QUARVEL_PROGRAM_DIR "\\Quarvel8.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE));
        SetApplicationModule(GetResourceModule());
    }
    // Each test runs with a current user set; TearDown clears it with an empty name.
    void SetUp() override { DefinitUtilisateurCourant("Paul"); }
    void TearDown() override {
        // Closes the frame only if a test created it; tests that build their own frame leave
        // frame_ without a window.
        if (frame_.m_hWnd)
            SendMessageA(frame_.m_hWnd, WM_CLOSE, 0, 0);
        // The frame is closed and will be destroyed with the fixture, so the application must not
        // keep pointing at it.
        app_.m_pMainWnd = nullptr;
        DefinitUtilisateurCourant("");
    }
    // The frame shown, with the strip shown or not, and the categories of a project (0) and of texts (2).
    CBarreCategories& Frame(bool shown = true) {
        // Written before the frame is created, because the frame reads MDITAB then to decide
        // whether the strip starts shown.
        EcritEntierProfil("MAINFRAME", "MDITAB", shown ? 1 : 0);
        EXPECT_TRUE(frame_.CreeCadre(nullptr));
        app_.m_pMainWnd = &frame_;
        ShowWindow(frame_.m_hWnd, SW_SHOWNORMAL);
        SetWindowPos(frame_.m_hWnd, nullptr, 0, 0, 900, 650, SWP_NOZORDER);
        CBarreCategories* strip = frame_.Categories();
        EXPECT_NE(strip, nullptr);
        // Added out of order, texts at slot 2 before the project at slot 0. After
        // TermineCategories removes the empty slots, the order is project, texts, "Tout", which is
        // what the membership test asserts as 3085, 3086, 3088.
        strip->AjouteCategorie(&kTexte, IDS_CATEGORY_TEXTS, 2, nullptr, 0);
        strip->AjouteCategorie(&kProjet, IDS_CATEGORY_PROJECT, 0, nullptr, 0);
        strip->TermineCategories();
        // Lays out the strip and the MDI client again, so the tab rectangles used by Click are
        // valid.
        frame_.RecalcLayout();
        return *strip;
    }
    HWND Document(const CClasseVue* classe, const char* title) {
        // Only the HWND is returned; the fixture keeps no pointer to the C++ object.
        CCadreVue* child = new CCadreVue(classe);
        EXPECT_TRUE(child->Create(&frame_, title));
        ShowWindow(child->m_hWnd, SW_SHOWNORMAL);
        return child->m_hWnd;
    }
    // WM_MDIGETACTIVE returns the active child's handle as the message result.
    HWND Active() { return reinterpret_cast<HWND>(SendMessageA(frame_.MDIClient(), WM_MDIGETACTIVE, 0, 0)); }
    // A click on a tab, where the user clicks.
    void Click(CBarreCategories& strip, int tab) {
        // Down and up are sent at the tab's centre, so the selection goes through the tab
        // control's own hit testing, just as it would for a real click.
        RECT rect = strip.Onglets().RectOnglet(tab);
        SendMessageA(strip.Onglets().m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON,
                     MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
        SendMessageA(strip.Onglets().m_hWnd, WM_LBUTTONUP, 0,
                     MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
    }

    // Members are destroyed in reverse order, so settings_ outlives both the frame and the
    // application object.
    ScopedSettings settings_;
    TestApp app_;
    CMainFrame frame_;
};

TEST_F(CategoriesTest, CategoriesTakeTheirPlaces) {
    struct Step {
        int text, position;
        bool accepted;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<int> expected;  // after the empty slots went
    } cases[] = {
        {"\"Tout\" alone", {}, {3088}},
        {"before and after \"Tout\"", {{501, 0, true}, {502, 12, true}}, {501, 3088, 502}},
        {"an empty slot is filled", {{501, 3, true}}, {501, 3088}},
        {"a used slot: inserted there", {{501, 10, true}}, {501, 3088}},
        {"same slot twice", {{501, 4, true}, {502, 4, true}}, {502, 501, 3088}},
        {"the last bit", {{501, 31, true}}, {3088, 501}},
        {"past the 32 bits: refused", {{501, 32, false}, {502, 40, false}}, {3088}},
        {"negative: refused", {{501, -1, false}}, {3088}},
    };
    // In these cases "Tout" sits at slot 10, and any slot from 0 to 31 is accepted. Example: 501
    // at 0 and 502 at 12 give 501, "Tout", 502. A slot that is already used takes the new category
    // in front of the old one, so two categories at 4 give 502, 501. Slots 32, 40 and -1 are
    // refused.
    for (const Case& c : cases) {
        CBarreCategories strip;
        // Each case uses a fresh strip on the desktop, destroyed at the end of the case, so no
        // category carries over between cases.
        ASSERT_TRUE(strip.Cree(GetDesktopWindow(), nullptr, false)) << c.what;
        for (const Step& step : c.steps)
            EXPECT_EQ(strip.AjouteCategorie(nullptr, step.text, step.position, nullptr, 0), step.accepted)
                << c.what << " at " << step.position;
        strip.TermineCategories();
        EXPECT_EQ(Texts(strip), c.expected) << c.what;
        // The tab control must hold exactly one tab for each category left after compaction.
        EXPECT_EQ(strip.Onglets().Nombre(), static_cast<int>(c.expected.size())) << c.what;
        strip.DestroyWindow();
    }
}

TEST_F(CategoriesTest, DocumentsJoinTheCategoryOfTheirView) {
    CBarreCategories& strip = Frame();
    ASSERT_EQ(Texts(strip), (std::vector<int>{3085, 3086, 3088}));
    struct Case {
        const CClasseVue* view;
        DWORD set;
        const char* why;
    } cases[] = {
        {&kProjet, 0x1, "category 0: not in \"Tout\""},
        {&kTexte, 0x2 | 0x4, "texts, and \"Tout\""},
        {&kTexteAilleurs, 0x2 | 0x4, "another module's record of the same class"},
        {&kTexteRiche, 0x2 | 0x4, "a class derived from the texts' view"},
        {&kAutre, 0x2 | 0x4, "no key matches: the last category with a key, and \"Tout\""},
        {nullptr, 0x2 | 0x4, "a window without view: the same"},
    };
    // Memberships are bit masks indexed by final tab position: bit 0 is the project, bit 1 the
    // texts, bit 2 "Tout". The project alone stays out of "Tout", so it gets 0x1, while every
    // other view gets 0x2 | 0x4.
    for (const Case& c : cases) {
        HWND document = Document(c.view, "Document");
        EXPECT_EQ(CBarreCategories::Appartenance(document), c.set) << c.why;
        // Each document is destroyed before the next case, and the count check at the end confirms
        // none is left over.
        SendMessageA(frame_.MDIClient(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(document), 0);
        EXPECT_FALSE(IsWindow(document));
    }
    EXPECT_EQ(frame_.ClientMDI().NombreEnfants(), 0);
}

TEST_F(CategoriesTest, DocumentsOpenedBeforeTheTabsJoinTheirCategoriesAtTheirFinalPlaces) {
    EcritEntierProfil("MAINFRAME", "MDITAB", 1);
    ASSERT_TRUE(frame_.CreeCadre(nullptr));
    app_.m_pMainWnd = &frame_;
    CBarreCategories& strip = *frame_.Categories();
    strip.AjouteCategorie(&kTexte, IDS_CATEGORY_TEXTS, 2, nullptr, 0);
    strip.AjouteCategorie(&kProjet, IDS_CATEGORY_PROJECT, 0, nullptr, 0);
    // Before the empty slots go, the texts are at 2 and "Tout" at 10.
    HWND text = Document(&kTexte, "notes.txt");
    HWND project = Document(&kProjet, "Projet");
    // Both documents exist before compaction, so the memberships they got at slots 2 and 10 must
    // be moved to the final places 1 and 2.
    strip.TermineCategories();
    EXPECT_EQ(CBarreCategories::Appartenance(text), 0x2u | 0x4u) << "texts at 1, \"Tout\" at 2";
    EXPECT_EQ(CBarreCategories::Appartenance(project), 0x1u);
    Click(strip, 1);
    EXPECT_TRUE(Shown(text));
    EXPECT_FALSE(Shown(project));
}

TEST_F(CategoriesTest, WithoutKeyedCategoriesEveryDocumentIsInTheFirst) {
    EcritEntierProfil("MAINFRAME", "MDITAB", 1);
    ASSERT_TRUE(frame_.CreeCadre(nullptr));
    app_.m_pMainWnd = &frame_;
    frame_.Categories()->AjouteCategorie(nullptr, 501, 0, nullptr, 0);
    // Here the only category has no view key, and the test expects every document in bit 0 and
    // nothing else.
    frame_.Categories()->TermineCategories();
    HWND document = Document(&kTexte, "Texte");
    EXPECT_EQ(CBarreCategories::Appartenance(document), 0x1u) << "category 0 alone";
}

TEST_F(CategoriesTest, ChoosingATabShowsOnlyItsDocuments) {
    CBarreCategories& strip = Frame();
    HWND project = Document(&kProjet, "Projet Demo");
    HWND text1 = Document(&kTexte, "notes.txt");
    HWND text2 = Document(&kTexte, "lisezmoi.txt");
    EXPECT_EQ(frame_.ClientMDI().NombreEnfants(), 3);
    // The last document opened is activated, and activating a document selects its category's tab.
    EXPECT_EQ(strip.Courante(), 1) << "the text activated last took its category";

    struct Case {
        int tab;
        bool project, text1, text2;
        int currentText;
    } cases[] = {
        {0, true, false, false, 3085},
        {2, false, true, true, 3088},
        {1, false, true, true, 3086},
        {0, true, false, false, 3085},
    };
    for (const Case& c : cases) {
        Click(strip, c.tab);
        EXPECT_EQ(strip.Courante(), c.tab);
        EXPECT_EQ(Shown(project), c.project) << "tab " << c.tab;
        EXPECT_EQ(Shown(text1), c.text1) << "tab " << c.tab;
        EXPECT_EQ(Shown(text2), c.text2) << "tab " << c.tab;
        EXPECT_TRUE(Shown(Active())) << "the active document is one of the category's";
        EXPECT_EQ(strip.TexteCourant(), c.currentText);
    }
    // The tab clicked last (0) must come first in the recent list.
    EXPECT_EQ(strip.Recentes().front(), 0);

    // Order 7: as a click; an already selected tab answers its index; an unknown text the count.
    EXPECT_EQ(strip.SelectionneParTexte(3086), 1);
    EXPECT_FALSE(Shown(project));
    EXPECT_TRUE(Shown(text1));
    EXPECT_EQ(strip.SelectionneParTexte(3086), 1);
    // An unknown text returns the number of tabs (3) and leaves the current tab unchanged, as the
    // next check confirms.
    EXPECT_EQ(strip.SelectionneParTexte(9999), 3);
    EXPECT_EQ(strip.Courante(), 1);

    // Activating a document of another category takes its tab and shows its documents.
    SendMessageA(frame_.MDIClient(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(project), 0);
    EXPECT_EQ(strip.Courante(), 0);
    EXPECT_TRUE(Shown(project));
    EXPECT_FALSE(Shown(text1));

    // Hidden, the strip shows every document again and switches no more.
    SendMessageA(frame_.m_hWnd, WM_COMMAND, IDM_TAB_BAR, 0);
    EXPECT_FALSE(strip.Montree());
    EXPECT_TRUE(Shown(project) && Shown(text1) && Shown(text2));
    strip.SelectionneParTexte(3086);
    EXPECT_TRUE(Shown(project)) << "no switch while hidden";
}

TEST_F(CategoriesTest, ACategoryWithoutDocumentsHidesThemAllAndRestoresTheMaximizedOne) {
    CBarreCategories& strip = Frame();
    HWND text = Document(&kTexte, "notes.txt");
    // The document is maximized first, so the test can check that hiding it restores it and that
    // returning to its category maximizes it again.
    SendMessageA(frame_.MDIClient(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(text), 0);
    ASSERT_TRUE(IsZoomed(text));
    Click(strip, 0);
    EXPECT_FALSE(Shown(text));
    EXPECT_FALSE(IsZoomed(text)) << "restored before it was hidden";
    // Back to the texts: the category remembers it was maximized.
    Click(strip, 1);
    EXPECT_TRUE(Shown(text));
    EXPECT_TRUE(IsZoomed(text));
}

TEST_F(CategoriesTest, PreviousAndNextGoThroughTheCategorysDocuments) {
    CBarreCategories& strip = Frame();
    HWND project = Document(&kProjet, "Projet Demo");
    HWND a = Document(&kTexte, "a.txt");
    HWND b = Document(&kTexte, "b.txt");
    HWND c = Document(&kTexte, "c.txt");
    (void)project;
    // The most recently created document is active.
    ASSERT_EQ(Active(), c);
    // The z-order is c, b, a (project hidden): next is b, previous wraps to a.
    EXPECT_EQ(strip.CibleSuivant(), b);
    EXPECT_EQ(strip.CiblePrecedent(), a);
    std::string next = Text(IDS_CATEGORY_NEXT), previous = Text(IDS_CATEGORY_PREVIOUS);
    EXPECT_EQ(strip.BulleSuivant(), next + " : b.txt");
    EXPECT_EQ(strip.BullePrecedent(), previous + " : a.txt");
    // A BN_CLICKED command with the button's identifier, sent to the strip, is treated like a
    // press of the "next" button.
    SendMessageA(strip.m_hWnd, WM_COMMAND, MAKEWPARAM(CBarreCategories::kSuivant, BN_CLICKED), 0);
    EXPECT_EQ(Active(), b);
    SendMessageA(strip.m_hWnd, WM_COMMAND, MAKEWPARAM(CBarreCategories::kPrecedent, BN_CLICKED), 0);
    EXPECT_NE(Active(), b);
    // Only the documents of the current category are candidates, so "previous" from b must land on
    // another text.
    EXPECT_TRUE(Active() == a || Active() == c);
    // Alone in its category: nowhere to go, the buttons are greyed and name nothing.
    Click(strip, 0);
    EXPECT_EQ(strip.CibleSuivant(), nullptr);
    EXPECT_EQ(strip.CiblePrecedent(), nullptr);
    EXPECT_EQ(strip.BulleSuivant(), next);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(strip.m_hWnd, CBarreCategories::kSuivant)));
}

TEST_F(CategoriesTest, TheStripStandsRightOfTheLeftContainer) {
    CBarreCategories& strip = Frame();
    HWND document = Document(&kTexte, "notes.txt");
    (void)document;
    RECT stripRect = strip.WindowRect();
    RECT clientRect = {};
    GetWindowRect(frame_.MDIClient(), &clientRect);
    // The strip is expected to be 24 pixels wide, and the MDI client starts exactly at its right
    // edge.
    EXPECT_EQ(stripRect.right - stripRect.left, 24);
    EXPECT_EQ(clientRect.left, stripRect.right) << "the documents start right of the strip";
    if (CConteneurVolets* left = frame_.ConteneurGauche()) {
        RECT leftRect = left->WindowRect();
        // Checked only when the left container exists, is visible and has width; otherwise there
        // is no edge to measure from.
        if (IsWindowVisible(left->m_hWnd) && leftRect.right > leftRect.left) {
            EXPECT_EQ(stripRect.left, leftRect.right) << "measured from the container's edge";
        }
    }
    Document(&kProjet, "Projet Demo");
    Document(&kTexte, "lisezmoi.txt");
    Click(strip, 1);
    RedrawWindow(frame_.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    MSG message;
    // Drains the pending paint messages so the screenshot shows the strip fully drawn.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
    SaveScreen("screenshot-category-strip.bmp");
}

TEST_F(CategoriesTest, TabsThatDoNotFitScrollByOne) {
    CBarreCategories& strip = Frame();
    // Categories without a text of their own show "Tout": enough of them not to fit.
    for (int i = 0; i < 14; ++i)
        strip.AjouteCategorie(nullptr, 60000 + i, 3 + i, nullptr, 0);
    HWND up = GetDlgItem(strip.m_hWnd, CBarreCategories::kDefileHaut);
    HWND down = GetDlgItem(strip.m_hWnd, CBarreCategories::kDefileBas);
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    ASSERT_EQ(strip.Nombre(), 17);
    EXPECT_TRUE(Shown(up) && Shown(down)) << "17 tabs do not fit in " << strip.ClientRect().bottom << " pixels";
    EXPECT_FALSE(IsWindowEnabled(up)) << "the first tab is in sight";
    EXPECT_TRUE(IsWindowEnabled(down));
    RECT tabs = strip.Onglets().WindowRect(), button = {};
    GetWindowRect(up, &button);
    EXPECT_LE(tabs.bottom, button.top) << "the buttons are below the tabs";
    int steps = 0;
    // Capped at 20 presses so that a down button that never disables cannot loop forever. Each
    // press must scroll by exactly one tab, so the first visible index equals the number of
    // presses.
    while (IsWindowEnabled(down) && steps < 20) {
        SendMessageA(strip.m_hWnd, WM_COMMAND, MAKEWPARAM(CBarreCategories::kDefileBas, BN_CLICKED),
                     reinterpret_cast<LPARAM>(down));
        ++steps;
    }
    EXPECT_GT(steps, 0);
    EXPECT_LT(steps, 17);
    EXPECT_EQ(strip.Onglets().Premier(), steps);
    EXPECT_TRUE(strip.Onglets().TiennentDepuis(steps)) << "down stops once the last tab is in sight";
    EXPECT_TRUE(IsWindowEnabled(up));
    // A tab scrolled above the first visible one has an empty rectangle, so Click cannot reach it.
    RECT hidden = strip.Onglets().RectOnglet(0);
    EXPECT_TRUE(IsRectEmpty(&hidden)) << "a tab above the first shown has no place";
    SendMessageA(strip.m_hWnd, WM_COMMAND, MAKEWPARAM(CBarreCategories::kDefileHaut, BN_CLICKED),
                 reinterpret_cast<LPARAM>(up));
    EXPECT_EQ(strip.Onglets().Premier(), steps - 1);
    // The frame grown: the tabs scroll back as far as they fit, and all fit here.
    SetWindowPos(frame_.m_hWnd, nullptr, 0, 0, 900, 1400, SWP_NOZORDER);
    frame_.RecalcLayout();
    EXPECT_EQ(strip.Onglets().Premier(), 0);
    EXPECT_FALSE(Shown(up) || Shown(down));
}

TEST_F(CategoriesTest, MditabFollowsTheStripAtEveryClose) {
    struct Case {
        bool shownAtStart;
        bool toggle;
        DWORD written;
    } cases[] = {{false, false, 0}, {false, true, 1}, {true, false, 1}, {true, true, 0}};
    for (const Case& c : cases) {
        EcritEntierProfil("MAINFRAME", "MDITAB", c.shownAtStart ? 1 : 0);
        // A local frame for each case, closed within the case, so every case reads and writes the
        // setting on its own.
        CMainFrame frame;
        ASSERT_TRUE(frame.CreeCadre(nullptr));
        app_.m_pMainWnd = &frame;
        ASSERT_NE(frame.Categories(), nullptr);
        EXPECT_EQ(frame.Categories()->Montree(), c.shownAtStart);
        // Pane state 9 is expected to match the strip's starting visibility.
        EXPECT_EQ(frame.EtatVolet(9), c.shownAtStart ? 1 : 0);
        if (c.toggle)
            SendMessageA(frame.m_hWnd, WM_COMMAND, IDM_TAB_BAR, 0);
        SendMessageA(frame.m_hWnd, WM_CLOSE, 0, 0);
        app_.m_pMainWnd = nullptr;
        // The default of 7 is neither 0 nor 1, so a value missing from the settings would fail the
        // check.
        EXPECT_EQ(LitEntierProfil("MAINFRAME", "MDITAB", 7), c.written) << c.shownAtStart << c.toggle;
    }
}

}  // namespace
