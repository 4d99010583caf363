// The two tables a component sees, called by slot number through the raw table with each operation's own
// arguments, the way a separately built module calls them: the host operations and a command object's operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <windows.h>

#include <commctrl.h>

#include "ApplicationHote.h"
#include "ClasseVue.h"
#include "CleRegistre.h"
#include "FenetreProgression.h"
#include "MainFrame.h"
#include "OngletsPages.h"
#include "OutputBar.h"
#include "resource.h"
#include "ProgramPaths.h"
#include "VoletComposant.h"
#include "ProgramTexts.h"
#include "ResourceTexts.h"
#include "ScopedSettings.h"
#include "VmBridge.h"
#include "XError.h"

namespace {

// The member calling convention of the tables: the callee cleans the stack on 32-bit Windows.
#if defined(__i386__)
#define QV_MEMBER_CALL __thiscall
#else
#define QV_MEMBER_CALL
#endif

// Only the function-type specialization below is defined; any other signature fails to compile.
template <class Signature>
struct Slot;

// Calls an operation through an object's table of function pointers, as a separately built module
// would, passing exactly the listed argument types.
template <class Result, class... Args>
struct Slot<Result(Args...)> {
    // Calls slot `slot` of the table of `object`.
    static Result Call(void* object, int slot, Args... args) {
        // The object pointer becomes an explicit first parameter. On 32-bit x86 this uses
        // __thiscall so the object goes where member calls expect it; on other targets the
        // ordinary convention already passes it first.
        typedef Result(QV_MEMBER_CALL * Operation)(void*, Args...);
        // Reads the table pointer from the object's first pointer-sized word, where the Windows
        // compilers used here place it for classes with virtual functions.
        void** table = *static_cast<void***>(object);
        return reinterpret_cast<Operation>(table[slot])(object, args...);
    }
};

// Host operation `order`: the table has no destructor, so order N is slot N - 1.
template <class Signature, class... Given>
auto Host(IHote* host, int order, Given... given) {
    // For example, order 1 (DonneInterface) is slot 0 and order 107 is slot 106.
    return Slot<Signature>::Call(host, order - 1, given...);
}

// Command-object operation `order`: after the command target's destructor (two slots) and OnCmdMsg.
const int kCommandTargetSlots = 3;
// Slots 0 and 1 are the destructor entries and slot 2 is OnCmdMsg, so operation order 1 is slot 3
// and order 15 is slot 17.
template <class Signature, class... Given>
auto Target(CZRTarget* target, int order, Given... given) {
    return Slot<Signature>::Call(target, kCommandTargetSlots + order - 1, given...);
}

// A batch log, as the component that runs a batch hands it over.
class Journal : public IJournalLot {
  public:
    // Reports itself active, so the host writes into it; Ajoute appends each text verbatim to
    // lines, which order 52 is checked against.
    int Actif() override { return 1; }
    void Ajoute(const char* text) override { lines += text; }
    std::string lines;
};

// A component's pane as a component hands it to order 82.
struct PaneOfAComponent : IVoletComposant {
    // A pane with fixed defaults. CreeContenu makes a 1 x 1 static child of the client it is given
    // and records it, and VoletDetruit counts how many times the host destroyed it.
    int VisibleParDefaut() override { return 1; }
    int FlottantParDefaut() override { return 0; }
    int LargeurParDefaut(int proposed) override { return proposed; }
    int Genre() override { return 0; }
    HWND CreeContenu(HWND client) override {
        content =
            CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, client, nullptr, nullptr, nullptr);
        return content;
    }
    void VoletDetruit() override { ++gone; }
    HWND content = nullptr;
    int gone = 0;
};

// A background window object from order 97 or 98, through its table: a child window with the order's identifier
// that erases in colour; a second window refused; Detruit takes the window with the object.
void ExpectBackgroundWindow(void* object, COLORREF colour) {
    // Slot 0 creates the window, slot 1 returns it, slot 2 returns the colour and slot 3 destroys
    // it. The identifier 4101 is the one passed to order 97 or 98.
    ASSERT_NE(object, nullptr);
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    RECT place = {5, 5, 45, 35};
    HWND window = Slot<HWND(HWND, const RECT*, DWORD, const char*)>::Call(object, 0, parent, &place,
                                                                       WS_CHILD | WS_VISIBLE, "Fond");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Slot<HWND()>::Call(object, 1), window);
    EXPECT_EQ(Slot<COLORREF()>::Call(object, 2), colour);
    EXPECT_EQ(GetDlgCtrlID(window), 4101);
    EXPECT_EQ(GetParent(window), parent);
    // A second create on the same object returns null.
    EXPECT_EQ((Slot<HWND(HWND, const RECT*, DWORD, const char*)>::Call(object, 0, parent, &place, WS_CHILD, "")),
              nullptr)
        << "one window an object";
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 30);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // Erases into a 40 x 30 memory bitmap. A non-zero result means the window handled the erase,
    // and the centre pixel must carry the colour.
    EXPECT_NE(SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0), 0);
    EXPECT_EQ(GetPixel(memory, 20, 15), colour);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    // After slot 3 the child window no longer exists; the parent is destroyed separately.
    Slot<void()>::Call(object, 3);
    EXPECT_FALSE(IsWindow(window));
    DestroyWindow(parent);
}

// One host operation to check, its order and name for the failure trace, and the checks to run.
struct Case {
    int order;
    const char* operation;
    std::function<void(IHote*)> check;
};

// Runs the cases in list order, because later cases use state from earlier ones: 33, 109 and 56
// use the template registered by 32, and 52 writes to the log set by 47.
void RunCases(IHote* host, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.order) + " " + c.operation);
        c.check(host);
    }
}

class SlotTables : public ::testing::Test {
  protected:
    // Loads the engine and program texts once; the title, category and tab checks read these
    // texts.
    static void SetUpTestSuite() { LoadEngineAndProgramTexts(); }
    void SetUp() override {
        // Components write one line per call to the file named by ZRTEST_LOG. It is deleted before
        // and after each test, so Log sees only that test's calls.
        SetEnvironmentVariableA("ZRTEST_LOG", log_.c_str());
        DeleteFileA(log_.c_str());
    }
    void TearDown() override {
        SetEnvironmentVariableA("ZRTEST_LOG", nullptr);
        DeleteFileA(log_.c_str());
    }
    // Returns the log's lines, or none when the file is missing.
    std::vector<std::string> Log() const {
        std::vector<std::string> lines;
        std::ifstream file(log_);
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }
    bool Logged(const std::string& line) const {
        std::vector<std::string> lines = Log();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    ScopedSettings settings_;
    CMemorySettingsStore& store_ = settings_.Store();
    std::string log_ = "tables.log";
};

TEST_F(SlotTables, HostOperationsWithoutTheMainWindow) {
    // No main window exists here, so the frame-dependent orders must answer with empty or null
    // results instead of acting.
    CApplicationHote application;
    IHote* host = &application;
    DefinitUtilisateurCourant("Paul");
    // Order 67 returns the launch number and order 71 returns the launch text. `Projet "A"` is 6 +
    // 1 + 3 = 10 characters, so 71 returns 10.
    application.DefinitLancement(7, "Projet \"A\"");
    CDocTemplate* projects = new CDocTemplate(".zrp", nullptr, [] { return new CDocument; });
    // If the two system colours were equal, orders 13 and 14 could not be told apart.
    ASSERT_NE(GetSysColor(COLOR_APPWORKSPACE), GetSysColor(COLOR_BTNFACE)) << "13 and 14 would look alike";
    Journal journal;

    RunCases(
        host,
        {
            {1, "DonneInterface", [&](IHote* h) { EXPECT_EQ((Host<void*(int)>(h, 1, 0)), static_cast<void*>(host)); }},
            {3, "NomUtilisateur", [](IHote* h) { EXPECT_STREQ(Host<const char*()>(h, 3), "Paul"); }},
            {13, "CouleurFondMDI",
             [](IHote* h) { EXPECT_EQ(Host<COLORREF()>(h, 13), GetSysColor(COLOR_APPWORKSPACE)); }},
            {14, "CouleurMDI", [](IHote* h) { EXPECT_EQ(Host<COLORREF()>(h, 14), GetSysColor(COLOR_BTNFACE)); }},
            {32, "AjouteModeleDocument", [&](IHote* h) { EXPECT_EQ((Host<int(void*, int)>(h, 32, projects, 6)), 1); }},
            {33, "ModeleDocumentNumero", [&](IHote* h) { EXPECT_EQ((Host<void*(int)>(h, 33, 6)), projects); }},
            {109, "NumeroModele", [&](IHote* h) { EXPECT_EQ((Host<int(void*)>(h, 109, projects)), 6); }},
            {56, "ModeleParExtension",
             [&](IHote* h) { EXPECT_EQ((Host<void*(const char*)>(h, 56, ".ZRP")), projects); }},
            {58, "CouleurOngletExtension",
             [](IHote* h) { EXPECT_EQ((Host<COLORREF(const char*)>(h, 58, ".zrp")), RGB(230, 255, 255)); }},
            {46, "ModeLot",
             [&](IHote* h) {
                 // 0 until the application is switched to batch mode, then 1.
                 EXPECT_EQ(Host<int()>(h, 46), 0);
                 application.DefinitModeLot(true);
                 EXPECT_EQ(Host<int()>(h, 46), 1);
             }},
            {47, "DefinitJournalLot", [&](IHote* h) { Host<void(void*)>(h, 47, static_cast<IJournalLot*>(&journal)); }},
            {52, "AfficheErreur",
             [&](IHote* h) {
                 // In batch mode the error is not shown. Order 52 returns 1 and writes the error's
                 // dump, wrapped in braces and ended with CRLF, to the journal set by order 47.
                 CXError error(3060001u, "X.DLL");
                 EXPECT_EQ((Host<int(CXError*)>(h, 52, &error)), 1);
                 EXPECT_EQ(journal.lines, std::string("{") + error.Dump().Text() + "}\r\n")
                     << "the dump, to the log of order 47";
             }},
            {48, "DefinitReponseLot",
             [&](IHote* h) {
                 // The batch reply set by order 48 makes BoiteMessage return IDNO without asking.
                 Host<void(int)>(h, 48, IDNO);
                 EXPECT_EQ(application.BoiteMessage("Continuer ?", "", MB_YESNO), IDNO);
             }},
            {59, "ZonePage",
             [](IHote* h) {
                 // Non-empty starting values prove that order 59 overwrites them when there is no
                 // right pane.
                 HWND control = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));
                 RECT area = {1, 2, 3, 4};
                 Host<void(HWND*, RECT*)>(h, 59, &control, &area);
                 EXPECT_EQ(control, nullptr) << "no right pane yet";
                 EXPECT_TRUE(IsRectEmpty(&area));
             }},
            {67, "NumeroLancement", [](IHote* h) { EXPECT_EQ(Host<int()>(h, 67), 7); }},
            {71, "TexteLancement",
             [](IHote* h) {
                 char text[32] = "";
                 EXPECT_EQ((Host<int(char*, int)>(h, 71, text, static_cast<int>(sizeof text))), 10);
                 EXPECT_STREQ(text, "Projet \"A\"");
             }},
            {74, "PoliceNormale", [](IHote* h) { EXPECT_EQ(Host<HFONT()>(h, 74), GetStockObject(DEFAULT_GUI_FONT)); }},
            {75, "EtatAncrage", [](IHote* h) { EXPECT_EQ(Host<int()>(h, 75), 0) << "no left pane"; }},
            {82, "AjouteVoletComposant",
             [](IHote* h) {
                 PaneOfAComponent pane;
                 // The call is accepted without a frame, but no pane window is made, so
                 // CreeContenu is never called.
                 Host<void(IVoletComposant*, UINT, const char*, int, COLORREF)>(h, 82, &pane, 0x7F10u, "Volet", 16640,
                                                                                RGB(1, 2, 3));
                 EXPECT_EQ(pane.content, nullptr) << "no frame: nothing is made";
             }},
            {77, "CreeTraducteur",
             [](IHote* h) {
                 // The kind of the options; the language numbers of "TraductionOptPerso" (0x0A1A: 3 and 1).
                 EcritEntierCommun("TraductionType", 2);
                 EcritEntierCommun("TraductionOptPerso", 0x0A1A);
                 // Both order 77 and factory order 105 with 0 give a translator. Slot 0 is called
                 // last on each of them.
                 for (void* translator : {Host<void*()>(h, 77), Host<void*(int)>(h, 105, 0)}) {
                     ASSERT_NE(translator, nullptr);
                     EXPECT_EQ(Slot<int()>::Call(translator, 1), 0) << "no own program set";
                     char result[8] = "x";
                     EXPECT_EQ((Slot<int(const char*, char*, int)>::Call(translator, 2, "Bonjour", result, 8)), 0);
                     EXPECT_STREQ(result, "");
                     EXPECT_EQ(Slot<int()>::Call(translator, 3), 0);
                     EXPECT_EQ(Slot<int()>::Call(translator, 4), 3);
                     EXPECT_EQ(Slot<int()>::Call(translator, 5), 1);
                     Slot<void()>::Call(translator, 0);
                 }
             }},
            {79, "NomMoteur", [](IHote* h) { EXPECT_STREQ(Host<const char*()>(h, 79), "ZR80VM.DLL"); }},
            {81, "CommandeAffichageDocument", [](IHote* h) { EXPECT_EQ(Host<int()>(h, 81), SW_SHOWMAXIMIZED); }},
            {85, "ConstruitChemin",
             [](IHote* h) {
                 char path[MAX_PATH] = "";
                 // The folder and name are joined with one backslash: 10 + 1 + 8 = 19 characters,
                 // returned as the length.
                 int length = Host<int(char*, int, const char*, const char*)>(
                     h, 85, path, static_cast<int>(sizeof path), "C:\\Projets", "Demo.zrp");
                 EXPECT_STREQ(path, "C:\\Projets\\Demo.zrp");
                 EXPECT_EQ(length, 19);
             }},
            {97, "CreeFenetreFondSysteme",
             [](IHote* h) { ExpectBackgroundWindow(Host<void*(int)>(h, 97, 4101), GetSysColor(COLOR_WINDOW)); }},
            {98, "CreeFenetreFondShell",
             [](IHote* h) { ExpectBackgroundWindow(Host<void*(int)>(h, 98, 4101), RGB(225, 232, 250)); }},
            {99, "CouleurFond", [](IHote* h) { EXPECT_EQ(Host<COLORREF()>(h, 99), 0xFAE8E1u); }},
            {100, "NomProduit", [](IHote* h) { EXPECT_STREQ(Host<const char*()>(h, 100), "Quarvel"); }},
            {105, "CreeObjet",
             [](IHote* h) {
                 // Factory order 105 with 4 gives an object used through IServiceRegistre; its
                 // reference is released at once.
                 auto* registry = static_cast<IServiceRegistre*>(Host<void*(int)>(h, 105, 4));
                 ASSERT_NE(registry, nullptr);
                 registry->Release();
             }},
            {107, "ChargeComposantADemande",
             [this](IHote* h) {
                 void* found = nullptr;
                 // Order 107 loads a component on demand and returns a record for it, passing out
                 // the component's interface 35. The component's start appears in the log.
                 void* record = Host<void*(const char*, int, void**)>(h, 107, "ZRDIFF.DLL", 35, &found);
                 ASSERT_NE(record, nullptr);
                 EXPECT_NE(found, nullptr) << "interface 35 of its object";
                 EXPECT_TRUE(Logged("ZRDIFF#0:Demarre"));
                 // Order 108 takes the record from 107 and unloads the component, which logs its
                 // destruction.
                 Host<void(void*)>(h, 108, record);
                 EXPECT_TRUE(Logged("ZRDIFF#0:detruit")) << "108 frees what 107 loaded";
             }},
        });
    // Clears the current user set at the start of the test.
    DefinitUtilisateurCourant("");
}

// The classes of two components' views, keys of their categories.
const CClasseVue kVueProjet = {"CVueProjet", nullptr};
const CClasseVue kVueTexte = {"CVueTexte", nullptr};

// With a main frame, the orders act on it. Order 13 now returns the colour set on the MDI client
// instead of the system colour.
TEST_F(SlotTables, HostOperationsOnTheMainWindow) {
    CApplicationHote application;
    IHote* host = &application;
    PaneOfAComponent pane;
    CMainFrame frame;
    ASSERT_TRUE(frame.CreeCadre(nullptr));
    application.m_pMainWnd = &frame;
    frame.ClientMDI().SetWorkspaceColour(RGB(1, 2, 3));
    auto caption = [&] {
        char text[512] = "";
        GetWindowTextA(frame.m_hWnd, text, sizeof text);
        return std::string(text);
    };

    RunCases(host, {
                       {12, "RectangleClient",
                        [&](IHote* h) {
                            RECT area = {}, expected = {};
                            GetClientRect(frame.m_hWnd, &expected);
                            EXPECT_TRUE((Host<BOOL(RECT*)>(h, 12, &area)));
                            EXPECT_TRUE(EqualRect(&area, &expected));
                        }},
                       {13, "CouleurFondMDI", [](IHote* h) { EXPECT_EQ(Host<COLORREF()>(h, 13), RGB(1, 2, 3)); }},
                       {15, "TexteSuffixeTitre",
                        [&](IHote* h) {
                            // The three title orders each add their text to the frame's caption,
                            // in the forms " - x", " [ x ]" and "  x".
                            Host<int(const char*)>(h, 15, "Suffixe");
                            EXPECT_NE(caption().find(" - Suffixe"), std::string::npos) << caption();
                        }},
                       {63, "TexteCrochetsTitre",
                        [&](IHote* h) {
                            Host<void(const char*)>(h, 63, "Crochets");
                            EXPECT_NE(caption().find(" [ Crochets ]"), std::string::npos) << caption();
                        }},
                       {64, "TexteDocumentTitre",
                        [&](IHote* h) {
                            Host<int(const char*)>(h, 64, "Document");
                            EXPECT_NE(caption().find("  Document"), std::string::npos) << caption();
                        }},
                       {110, "DefinitValeurCadre",
                        [](IHote* h) {
                            // Order 110 stores a value and returns the previous one: 0 before the
                            // first store, then 5.
                            EXPECT_EQ((Host<int(int, int)>(h, 110, 0, 5)), 0);
                            EXPECT_EQ((Host<int(int, int)>(h, 110, 0, 1)), 5) << "the previous answer";
                        }},
                       {75, "EtatAncrage",
                        [&](IHote* h) {
                            EXPECT_EQ(Host<int()>(h, 75), 0) << "the left pane is hidden at first";
                            // Command 2209 sent to the frame shows the left pane, and order 75
                            // then reports 1.
                            SendMessageA(frame.m_hWnd, WM_COMMAND, 2209, 0);
                            EXPECT_EQ(Host<int()>(h, 75), 1);
                        }},
                       {82, "AjouteVoletComposant",
                        [&](IHote* h) {
                            Host<void(IVoletComposant*, UINT, const char*, int, COLORREF)>(
                                h, 82, &pane, 0x7F10u, "Volet", 16640, RGB(1, 2, 3));
                            ASSERT_EQ(frame.VoletsComposants().size(), 1u);
                            EXPECT_NE(pane.content, nullptr);
                            // The component's content is placed in a window inside the pane, so
                            // its grandparent is the pane's window.
                            EXPECT_EQ(GetParent(GetParent(pane.content)), frame.VoletsComposants()[0]->Fenetre());
                        }},
                       {54, "AjouteCategorie",
                        [&](IHote* h) {
                            int extra = 0;
                            // Adds category 3085 with an extra pointer and a value of 7; the
                            // existing message explains the 11 entries.
                            Host<void(const void*, int, int, void*, INT_PTR)>(h, 54, &kVueProjet, 3085, 0, &extra,
                                                                             INT_PTR(7));
                            ASSERT_NE(frame.Categories(), nullptr);
                            ASSERT_EQ(frame.Categories()->Nombre(), 11) << "empty slots up to \"Tout\" at 10";
                            EXPECT_EQ(frame.Categories()->Categories()[0].extra, &extra);
                            EXPECT_EQ(frame.Categories()->Categories()[0].valeur, 7);
                        }},
                       {6, "AjouteCategorieSimple",
                        [&](IHote* h) {
                            Host<void(const void*, int, int)>(h, 6, &kVueTexte, 3086, 2);
                            // TermineCategories reduces the list to 3 entries. The simple category
                            // added by order 6 lands at index 1, with no extra and a value of 0.
                            frame.Categories()->TermineCategories();
                            ASSERT_EQ(frame.Categories()->Nombre(), 3);
                            EXPECT_EQ(frame.Categories()->Categories()[1].texte, 3086);
                            EXPECT_EQ(frame.Categories()->Categories()[1].extra, nullptr);
                            EXPECT_EQ(frame.Categories()->Categories()[1].valeur, 0);
                        }},
                       {8, "CategorieCourante", [](IHote* h) { EXPECT_EQ(Host<int()>(h, 8), 3085); }},
                       {7, "SelectionneCategorie",
                        [](IHote* h) {
                            // Order 7 returns the index of the selected category, and returns it
                            // again when that category is already selected. An unknown category
                            // returns the count, 3, and leaves the selection unchanged.
                            EXPECT_EQ(Host<int(int)>(h, 7, 3088), 2);
                            EXPECT_EQ(Host<int()>(h, 8), 3088);
                            EXPECT_EQ(Host<int(int)>(h, 7, 3088), 2) << "already selected";
                            EXPECT_EQ(Host<int(int)>(h, 7, 12345), 3) << "no such category: the count";
                            EXPECT_EQ(Host<int()>(h, 8), 3088);
                        }},
                   });
    // frame is declared after application and is destroyed first, so the pointer is cleared before
    // that.
    application.m_pMainWnd = nullptr;
}

// The right pane's pages, the commands page and the property pane, as a component calls them.
TEST_F(SlotTables, PagesCommandsAndPropertyOrders) {
    CApplicationHote application;
    IHote* host = &application;
    HWND none = reinterpret_cast<HWND>(1);
    RECT area = {1, 1, 1, 1};
    // Before the frame exists, order 59 returns no window and an empty area, and order 62 returns
    // 0.
    Host<void(HWND*, RECT*)>(host, 59, &none, &area);
    EXPECT_EQ(none, nullptr) << "no pages before the main window";
    EXPECT_TRUE(IsRectEmpty(&area));
    EXPECT_EQ((Host<int(int, int, int)>(host, 62, 5060, 1, 0)), 0);
    CMainFrame frame;
    ASSERT_TRUE(frame.CreeCadre(nullptr));
    application.m_pMainWnd = &frame;
    COngletsPages& pages = *frame.Pages();

    // Order 5 creates a tree window on page 2205 and records the owner pointer it was given, which
    // ProprietaireArbre reads back.
    Host<void(int, int)>(host, 4, 2205, 0);
    int owner = 0;
    HWND tree = static_cast<HWND>(Host<void*(void*, int, UINT, DWORD)>(host, 5, &owner, 2205, 900u, WS_VISIBLE));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(pages.ProprietaireArbre(tree), &owner);
    HWND parent = nullptr;
    // Once a frame exists, order 59 returns the pages window and a non-empty area for page
    // content.
    Host<void(HWND*, RECT*)>(host, 59, &parent, &area);
    EXPECT_EQ(parent, pages.m_hWnd);
    EXPECT_FALSE(IsRectEmpty(&area));
    Host<void(int, int)>(host, 4, 2209, 1);
    HWND given = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
    // Attaching a window with CLR_INVALID as the colour leaves tab 2 with the button face colour.
    Host<void(int, HWND, COLORREF)>(host, 60, 2209, given, CLR_INVALID);
    EXPECT_EQ(pages.CouleurOnglet(2), GetSysColor(COLOR_BTNFACE)) << "-1: the button face";
    // Page selection by order 65 is checked after the frame's start-up step. 2209 selects tab 2,
    // and an unknown text leaves the selection as it was.
    frame.ApresDemarrage();
    Host<void(int)>(host, 65, 2209);
    EXPECT_EQ(pages.Selection(), 2);
    EXPECT_TRUE(GetWindowLongPtrA(given, GWL_STYLE) & WS_VISIBLE) << "its page shown (the frame itself is not)";
    Host<void(int)>(host, 65, 4444);
    EXPECT_EQ(pages.Selection(), 2) << "no tab of that text";

    const LienCommande links[] = {{IDS_LINK_NEW, 40001, 0}};
    // Order 61 adds one link under group 5057. Order 62 returns 1 for a group that is shown and 0
    // for an unknown one.
    Host<void(int, int, const LienCommande*, int)>(host, 61, 5057, 1, links, 1);
    EXPECT_EQ((Host<int(int, int, int)>(host, 62, 5057, 1, 0)), 1);
    EXPECT_EQ(frame.VueCommandes()->GroupesAffiches(), (std::vector<int>{5056, 5057, 10678}));
    EXPECT_EQ((Host<int(int, int, int)>(host, 62, 4242, 1, 0)), 0);

    // The property pane: a set from the factory, refused for an unknown name, taken for a known one.
    Host<void(const char*, HWND)>(host, 20, "BTN1", frame.m_hWnd);
    Host<void(const char*)>(host, 22, "BTN2");
    // Factory order 105 with 10 gives a property set. Slot 0 names it, slot 1 reads the name back,
    // and slot 4 adds row 7 with a label and a value.
    IConstructeurProprietes* set = static_cast<IConstructeurProprietes*>(Host<void*(int)>(host, 105, 10));
    ASSERT_NE(set, nullptr);
    Slot<void(const char*)>::Call(set, 0, "BTN2");
    EXPECT_STREQ(Slot<const char*()>::Call(set, 1), "BTN2");
    Slot<void(int, const char*, const char*, const char*)>::Call(set, 4, 7, "Libell\xe9", "", "OK");
    // Between orders 29 and 30, order 25 accepts the set but the rows stay empty; they are filled
    // when order 30 ends the batch.
    Host<void()>(host, 29);
    EXPECT_EQ((Host<int(void*)>(host, 25, set)), 1);
    EXPECT_TRUE(application.Proprietes().Lignes().empty()) << "refreshed at the end of the batch";
    Host<void()>(host, 30);
    ASSERT_EQ(application.Proprietes().Lignes().size(), 1u);
    // Order 27 changes the value of row 7 in place.
    Host<void(int, const char*)>(host, 27, 7, "Annuler");
    EXPECT_EQ(application.Proprietes().Lignes()[0].valeur, "Annuler");
    IConstructeurProprietes* stranger = static_cast<IConstructeurProprietes*>(Host<void*(int)>(host, 105, 10));
    Slot<void(const char*)>::Call(stranger, 0, "INCONNU");
    // A set whose name was never registered is refused with 0.
    EXPECT_EQ((Host<int(void*)>(host, 25, stranger)), 0);
    // Order 26 empties the rows of BTN2, order 23 removes BTN2 from the names, and order 28
    // removes every name.
    Host<void(const char*)>(host, 26, "BTN2");
    EXPECT_TRUE(application.Proprietes().Lignes().empty());
    Host<void(const char*)>(host, 23, "BTN2");
    EXPECT_EQ(application.Proprietes().Noms(), std::vector<std::string>{"BTN1"});
    Host<void()>(host, 28);
    EXPECT_TRUE(application.Proprietes().Noms().empty());
    application.m_pMainWnd = nullptr;
    DestroyWindow(frame.m_hWnd);
}

// The output pane's orders and the progress window's, as a component calls them.
TEST_F(SlotTables, OutputPaneAndProgressOrders) {
    CApplicationHote application;
    IHote* host = &application;
    // Before the frame exists, order 78 returns 0 and order 38 returns null.
    EXPECT_EQ((Host<int()>(host, 78)), 0) << "no pane before the main window";
    EXPECT_EQ((Host<const char*(int)>(host, 38, 0)), nullptr);
    CMainFrame frame;
    ASSERT_TRUE(frame.CreeCadre(nullptr));
    // The frame is shown because IsWindowVisible is true only when every ancestor is visible, and
    // the page checks below depend on that.
    ShowWindow(frame.m_hWnd, SW_SHOWNORMAL);
    application.m_pMainWnd = &frame;
    COutputBar& bar = *frame.Sortie();
    HWND first = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    HWND second = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // Page keys can be either texts or numbers passed in a pointer. Order 38 gives back this same
    // pointer value for the page added with it.
    const char* number = reinterpret_cast<const char*>(static_cast<UINT_PTR>(33000));

    RunCases(host, {
                       {35, "SortieAjoutePage",
                        [&](IHote* h) {
                            Host<void(const char*, int, HWND)>(h, 35, "Projet", 0, first);
                            // Order 35 makes each given window a child of the output bar.
                            Host<void(const char*, int, HWND)>(h, 35, number, 1, second);
                            EXPECT_EQ(GetParent(first), bar.m_hWnd);
                            EXPECT_EQ(GetWindowLongPtrA(first, GWL_STYLE) & WS_CHILD, static_cast<LONG_PTR>(WS_CHILD)) << "a child of the pane";
                        }},
                       {36, "SortieConstruitOnglets",
                        [&](IHote* h) {
                            Host<void()>(h, 36);
                            EXPECT_EQ(bar.Onglets().Nombre(), 2);
                            EXPECT_TRUE(IsWindowVisible(first));
                        }},
                       {37, "SortieSelectionnePage",
                        [&](IHote* h) {
                            Host<void(const char*)>(h, 37, number);
                            EXPECT_TRUE(IsWindowVisible(second));
                            EXPECT_FALSE(IsWindowVisible(first));
                        }},
                       {38, "SortiePageCourante",
                        [&](IHote* h) {
                            // Order 38 returns the current page's key. With 1 it returns null
                            // while the bar is collapsed; with 0 it returns the key anyway.
                            EXPECT_EQ((Host<const char*(int)>(h, 38, 1)), number);
                            bar.Reduit(true);
                            EXPECT_EQ((Host<const char*(int)>(h, 38, 1)), nullptr) << "none while collapsed";
                            EXPECT_EQ((Host<const char*(int)>(h, 38, 0)), number);
                        }},
                       {78, "SortieAffiche",
                        [&](IHote* h) {
                            // Order 78 returns 1 when it had to open the collapsed bar and pin it,
                            // and 2 when there was nothing to change.
                            EXPECT_EQ((Host<int()>(h, 78)), 1) << "opened from collapsed and pinned";
                            EXPECT_EQ((Host<int()>(h, 78)), 2) << "nothing to change";
                        }},
                       {94, "Progression",
                        [&](IHote* h) {
                            // With no owner given, order 94's window belongs to the main frame.
                            // Showing it disables the frame until the last level ends.
                            void* outer = Host<void*(HWND)>(h, 94, nullptr);
                            ASSERT_NE(outer, nullptr);
                            IProgression* progress = static_cast<IProgression*>(outer);
                            HWND window = static_cast<CFenetreProgression*>(progress)->Fenetre();
                            EXPECT_EQ(GetWindow(window, GW_OWNER), frame.m_hWnd) << "over the main window by default";
                            progress->DefinitPlage(0, 10, 1);
                            progress->DefinitPosition(4);
                            progress->Affiche();
                            EXPECT_TRUE(IsWindowVisible(window));
                            EXPECT_FALSE(IsWindowEnabled(frame.m_hWnd));
                            // 95: a nested operation in the same window, with its own Cancel.
                            void* inner = Host<void*(HWND, int, int)>(h, 95, nullptr, 0, 1);
                            EXPECT_EQ(inner, outer) << "the window is reused";
                            EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, CFenetreProgression::kAnnuler)));
                            // 96: the inner level ends, then the outer one and the window.
                            Host<void(void*)>(h, 96, inner);
                            EXPECT_TRUE(IsWindow(window));
                            EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, CFenetreProgression::kAnnuler)));
                            EXPECT_EQ(SendMessageA(GetDlgItem(window, CFenetreProgression::kBarre), PBM_GETPOS, 0, 0),
                                      4);
                            Host<void(void*)>(h, 96, outer);
                            EXPECT_FALSE(IsWindow(window));
                            EXPECT_TRUE(IsWindowEnabled(frame.m_hWnd)) << "the main window takes input again";
                            Host<void(void*)>(h, 96, outer);  // a release too many does nothing
                        }},
                   });
    application.m_pMainWnd = nullptr;
    DestroyWindow(frame.m_hWnd);
    DestroyWindow(first);
    DestroyWindow(second);
}

TEST_F(SlotTables, CommandObjectOperations) {
    // The environment variable sets the version the component reports, 14, which order 1 returns.
    // It is cleared once InitCmd has run.
    SetEnvironmentVariableA("ZRTEST_ZRDIFF_VERSION", "14");
    HMODULE library = LoadLibraryA((std::string(DossierProgramme().Text()) + "\\ZRDIFF.DLL").c_str());
    ASSERT_NE(library, nullptr);
    auto initCmd = reinterpret_cast<InitCmdFn>(reinterpret_cast<void*>(GetProcAddress(library, "InitCmd")));
    ASSERT_NE(initCmd, nullptr);
    ZRTargetArray targets = {nullptr, 0, 0};
    // InitCmd fills targets with the command objects of the library; exactly one is expected.
    initCmd(&targets);
    SetEnvironmentVariableA("ZRTEST_ZRDIFF_VERSION", nullptr);
    ASSERT_EQ(targets.count, 1);
    CZRTarget* target = targets.items[0];
    CApplicationHote application;

    const struct {
        int order;
        const char* logged;  // What the component noted; null when it notes nothing.
        std::function<void()> call;
    } cases[] = {
        {0, "ZRDIFF#0:commande",
         [&] { EXPECT_TRUE((Slot<bool(UINT, int, CCmdUI*)>::Call(target, 2, 40000u, CN_COMMAND, nullptr))); }},
        {1, nullptr, [&] { EXPECT_EQ(Target<int()>(target, 1), 14); }},
        {2, "ZRDIFF#0:Initialise",
         [&] {
             EXPECT_EQ((Target<int(IHote*)>(target, 2, static_cast<IHote*>(&application))), 1);
             EXPECT_EQ(target->Hote(), static_cast<IHote*>(&application));
         }},
        {3, "ZRDIFF#0:FinInitialise", [&] { EXPECT_EQ(Target<int()>(target, 3), 1); }},
        {4, "ZRDIFF#0:DonneInterface 35",
         [&] { EXPECT_EQ((Target<void*(int)>(target, 4, 35)), static_cast<void*>(target)); }},
        {5, nullptr,
         [&] {
             LRESULT result = 0;
             EXPECT_EQ((Target<int(int, int, NMHDR*, LRESULT*)>(target, 5, 7000, -2, nullptr, &result)), 1);
             EXPECT_EQ(result, 99);
         }},
        {6, "ZRDIFF#0:Depose 1 2 3 4 5",
         [&] { EXPECT_EQ((Target<int(int, int, int, int, int)>(target, 6, 1, 2, 3, 4, 5)), 6); }},
        {7, "ZRDIFF#0:TesteSurvol 2 3 4 5 6",
         [&] { EXPECT_EQ((Target<int(int, int, int, int, int)>(target, 7, 2, 3, 4, 5, 6)), 7); }},
        {8, "ZRDIFF#0:TesteSurvol2 3 4 5 6 7",
         [&] { EXPECT_EQ((Target<int(int, int, int, int, int)>(target, 8, 3, 4, 5, 6, 7)), 8); }},
        {9, "ZRDIFF#0:Reserve9 9 0 0 0 0", [&] { Target<void(int)>(target, 9, 9); }},
        {10, "ZRDIFF#0:script lot.txt",
         [&] { Target<void(const char*, const char*, const char*)>(target, 10, "lot.txt", "ETIQUETTE", nullptr); }},
        {11, "ZRDIFF#0:Reserve11", [&] { EXPECT_EQ(Target<int()>(target, 11), 11); }},
        {12, "ZRDIFF#0:Notifie 1 0 0 0 0", [&] { Target<void(int)>(target, 12, 1); }},
        {13, "ZRDIFF#0:Demarre", [&] { EXPECT_EQ(Target<int()>(target, 13), 1); }},
        {14, "ZRDIFF#0:texte Compile()", [&] { Target<void(const char*)>(target, 14, "Compile()"); }},
        {15, "ZRDIFF#0:CreeObjet 99", [&] { EXPECT_EQ((Target<void*(int)>(target, 15, 99)), nullptr); }},
    };
    // The log is deleted before each call, so a noted operation must leave exactly its own line,
    // and a silent one must leave an empty log.
    for (const auto& c : cases) {
        SCOPED_TRACE("order " + std::to_string(c.order));
        DeleteFileA(log_.c_str());
        c.call();
        std::vector<std::string> log = Log();
        if (c.logged) {
            EXPECT_EQ(log, std::vector<std::string>{c.logged}) << "one call, of that operation";
        } else {
            EXPECT_TRUE(log.empty());
        }
    }

    // Slot 1, the deleting destructor, is how the host destroys a command object.
    DeleteFileA(log_.c_str());
    // Destroying the object is logged before the library is freed, because the object's code lives
    // in that library.
    Slot<void()>::Call(target, 1);
    EXPECT_EQ(Log(), std::vector<std::string>{"ZRDIFF#0:detruit"});
    free(targets.items);
    FreeLibrary(library);
}

}  // namespace
