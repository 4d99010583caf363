// The bridge against the substitute engine ZR80VM.DLL and its window library.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "VmBridge.h"

namespace {

// Receives, in order, the event names that the engine reports through RecordEvent. SetUp clears it
// before each fixture test.
std::vector<std::string> gEvents;

// `cell` is the pointer registered with VmSetCallback, and it must point to a
// std::vector<std::string>.
void VM_CALL RecordEvent(void* cell, const char* name) {
    static_cast<std::vector<std::string>*>(cell)->push_back(name);
}

class Substitute : public ::testing::Test {
  protected:
    // Runs once for the whole suite, so every fixture test shares one loaded engine, test library
    // and project.
    static void SetUpTestSuite() {
        ASSERT_EQ(VmLoad(QUARVEL_PROGRAM_DIR "\\ZR80VM.DLL", 1, 0), VM_OK);
        ASSERT_EQ(VmOpenLibrary(ENGINE_TEST_LIBRARY), VM_OK);
        ASSERT_EQ(VmInitProject(""), VM_OK);
    }
    void SetUp() override {
        gEvents.clear();
        // The callback is registered before OPTIONS opens so that the window's Creation event is
        // recorded; the first test expects it to be the only event.
        ASSERT_EQ(VmSetCallback(RecordEvent, &gEvents), VM_OK);
        ASSERT_EQ(VmOpenChild("OPTIONS", nullptr), VM_OK);  // Not modal: the test goes on at once.
    }
    // OpeningRaisesCreationAndGivesAWindow has already closed OPTIONS by the time this runs.
    void TearDown() override { VmCloseWindow("OPTIONS"); }
};

TEST_F(Substitute, OpeningRaisesCreationAndGivesAWindow) {
    EXPECT_EQ(gEvents, std::vector<std::string>{"Creation"});
    EXPECT_TRUE(VmIsOpen("OPTIONS"));
    EXPECT_TRUE(IsWindow(VmHandle("OPTIONS")));
    // With no name, VmHandle gives the current window, which is OPTIONS here.
    EXPECT_EQ(VmHandle(), VmHandle("OPTIONS"));
    EXPECT_TRUE(IsWindow(VmHandle("NOM"))) << "each element has its own window";
    EXPECT_FALSE(VmIsOpen("FILLE"));
    EXPECT_EQ(VmOpenWindow("INCONNUE", nullptr), 21);
    EXPECT_EQ(VmCloseWindow("OPTIONS"), VM_OK);
    EXPECT_FALSE(VmIsOpen("OPTIONS"));
}

TEST_F(Substitute, EditValues) {
    EXPECT_STREQ(VmGetText("NOM"), "Dupont");
    VmSetText("NOM", "Martin");
    EXPECT_STREQ(VmGetText("NOM"), "Martin");
    char buffer[4];
    // The buffer holds 4 bytes: three characters of "Martin" plus the terminator, which gives
    // "Mar".
    VmGetTextBuf("NOM", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Mar");
    VmSetInt("MODE", 2);
    EXPECT_EQ(VmGetInt("MODE"), 2);
}

TEST_F(Substitute, CheckBoxSubElements) {
    const int set[3] = {1, 0, 1};
    VmSetChecks("COCHES", set, 3);
    // The 9s show any entry that VmGetChecks leaves unwritten; the return value is the count it
    // filled.
    int got[3] = {9, 9, 9};
    EXPECT_EQ(VmGetChecks("COCHES", got, 3), 3);
    EXPECT_EQ(got[0], 1);
    EXPECT_EQ(got[1], 0);
    EXPECT_EQ(got[2], 1);
    // Sub-elements are numbered from 1. Index 2 is the second box, and index 4 lies past the three
    // boxes.
    VmGrayAt("COCHES", 2);
    EXPECT_EQ(VmReadPropAt("COCHES", 2, VM_PROP_STATE), VM_OK);
    EXPECT_EQ(VmResultInt(), VM_STATE_GRAYED);
    EXPECT_NE(VmReadPropAt("COCHES", 4, VM_PROP_VALUE), VM_OK) << "there are three options";
}

// The colour at a point of what a control draws, read from a copy of it (no screen involved).
COLORREF DrawnPixel(HWND control, int x, int y) {
    RECT area;
    GetClientRect(control, &area);
    // The copy is drawn into a memory bitmap the size of the client area, so the colour comes from
    // the control's own painting and not from whatever covers it on the screen.
    HDC screen = GetDC(control);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // PW_CLIENTONLY keeps the coordinates relative to the client area, matching the size from
    // GetClientRect.
    PrintWindow(control, memory, PW_CLIENTONLY);
    COLORREF colour = GetPixel(memory, x, y);
    // The original bitmap is selected back into the DC before this bitmap is deleted, and the
    // memory DC is freed before the screen DC is released.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(control, screen);
    return colour;
}

TEST_F(Substitute, ListRowsShowTheApplicationsNumberedPictures) {
    // Rows of the application's pictures 2 (green), 9 (beyond the strip) and 1 (red), as the shell writes them.
    ASSERT_EQ(VmListAdd("FICHIERS",
                        "\x1B"
                        "B1[2] Vert\x1BK2\x1BK"),
              VM_OK);
    ASSERT_EQ(VmListAdd("FICHIERS",
                        "\x1B"
                        "B1[9] Absent\x1BK9\x1BK"),
              VM_OK);
    ASSERT_EQ(VmListAdd("FICHIERS",
                        "\x1B"
                        "B1[1] Rouge\x1BK1\x1BK"),
              VM_OK);
    EXPECT_STREQ(VmGetTextAt("FICHIERS", 1), "Vert") << "the picture is not part of the text";
    HWND list = VmHandle("FICHIERS");
    ASSERT_TRUE(IsWindow(list));
    // Rows are sampled at x 10 and in the middle of each row. With a height of 16, for example,
    // the samples fall at y 8, 24 and 40 for rows 1, 2 and 3.
    int height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GE(height, 11) << "a row is as tall as a picture";
    EXPECT_EQ(DrawnPixel(list, 10, height / 2), RGB(0, 255, 0));
    // Row 2 carries the number beyond the strip, so none of the tested colours may appear there.
    COLORREF beyond = DrawnPixel(list, 10, height + height / 2);
    EXPECT_NE(beyond, RGB(0, 255, 0));
    EXPECT_NE(beyond, RGB(255, 0, 0));
    EXPECT_NE(beyond, RGB(0, 0, 255)) << "a number beyond the strip draws no picture";
    EXPECT_EQ(DrawnPixel(list, 10, 2 * height + height / 2), RGB(255, 0, 0));
}

TEST_F(Substitute, ListRowsWithStoredValues) {
    // The stored value 10 is read back later as the text "10" through VM_PROP_STORED.
    EXPECT_EQ(VmListAddText("FICHIERS", "Premier", 10), VM_OK);
    EXPECT_EQ(VmListAddImage("FICHIERS", "Second", "image.png", "val2"), VM_OK);
    EXPECT_EQ(VmListAddImage("FICHIERS", "Troisi\xE8me", nullptr, "val3"), VM_OK);
    EXPECT_EQ(VmListCount("FICHIERS"), 3);
    EXPECT_STREQ(VmGetTextAt("FICHIERS", 2), "Second");
    VmReadPropAt("FICHIERS", 1, VM_PROP_STORED);
    EXPECT_STREQ(VmResultText(), "10");

    // With no selection, the row is -1 and the selected value is an empty string.
    EXPECT_EQ(VmListSelected("FICHIERS"), -1);
    EXPECT_STREQ(VmListSelectedValue("FICHIERS"), "") << "no selection and no text value of its own";
    EXPECT_EQ(VmListSelect("FICHIERS", 2), VM_OK);
    EXPECT_EQ(VmListSelected("FICHIERS"), 2);
    // For a list, VmGetInt gives the 1-based selected row.
    EXPECT_EQ(VmGetInt("FICHIERS"), 2);
    EXPECT_STREQ(VmListSelectedValue("FICHIERS"), "val2");
    // Only one row is selected, so the second selected entry is -1.
    EXPECT_EQ(VmListSelectedNth("FICHIERS", 1), 2);
    EXPECT_EQ(VmListSelectedNth("FICHIERS", 2), -1);

    EXPECT_EQ(VmListFind("FICHIERS", "Troisi\xE8me"), 3);
    // The integer overload finds a row by its stored value: 10 is row 1.
    EXPECT_EQ(VmListFind("FICHIERS", 10), 1);
    EXPECT_EQ(VmListFind("FICHIERS", "absent"), -1);

    // The quotes must stay part of the value and not end it early.
    EXPECT_EQ(VmSetElemProp("FICHIERS", 1, "Valeur", "dit \"oui\""), VM_OK);
    EXPECT_STREQ(VmGetTextAt("FICHIERS", 1), "dit \"oui\"");

    // Index -1 removes the selected row, row 2, leaving two rows.
    EXPECT_EQ(VmListDelete("FICHIERS", -1), VM_OK);  // The selected row.
    EXPECT_EQ(VmListCount("FICHIERS"), 2);
    // Inserted at position 1, the row becomes the first one, and its text excludes the part after
    // the first escape.
    EXPECT_EQ(VmListInsert("FICHIERS", "Nouveau\x1BK7\x1BK", 1), VM_OK);
    EXPECT_STREQ(VmGetTextAt("FICHIERS", 1), "Nouveau");
    EXPECT_EQ(VmListDelete("FICHIERS", 1), VM_OK);
    // Row 9 does not exist, so the delete fails.
    EXPECT_NE(VmListDelete("FICHIERS", 9), VM_OK);
    EXPECT_EQ(VmListDeleteAll("FICHIERS"), VM_OK);
    EXPECT_EQ(VmListCount("FICHIERS"), 0);
}

TEST_F(Substitute, TreesAndTables) {
    EXPECT_EQ(VmTreeAdd("ARBO", "Racine", nullptr, nullptr, "id1", 0), VM_OK);
    // Tree paths join levels with a tab, so this adds a leaf under the existing "Racine".
    EXPECT_EQ(VmTreeAdd("ARBO", "Racine\tFeuille", "ferme.bmp", "ouvert.bmp", "id2", 8192), VM_OK);
    EXPECT_EQ(VmTreeExpand("ARBO", "Racine"), VM_OK);
    EXPECT_EQ(VmTreeSelect("ARBO", "Racine\tFeuille"), VM_OK);
    EXPECT_STREQ(VmTreeSelected("ARBO"), "Racine\tFeuille");
    EXPECT_STREQ(VmTreeGetId("ARBO", "Racine\tFeuille"), "id2");
    EXPECT_EQ(VmTreeDelete("ARBO", "Racine"), VM_OK);
    EXPECT_NE(VmTreeSelect("ARBO", "Racine\tFeuille"), VM_OK) << "children go with their parent";
    EXPECT_EQ(VmTreeDeleteAll("ARBO"), VM_OK);

    // Table columns are separated by tabs; after two adds, selecting row 2 makes VmGetInt return
    // 2.
    EXPECT_EQ(VmTableAdd("TAB", "a\tb"), VM_OK);
    EXPECT_EQ(VmTableAdd("TAB", "c\td"), VM_OK);
    EXPECT_EQ(VmTableCount("TAB"), 2);
    EXPECT_EQ(VmTableSelect("TAB", 2), VM_OK);
    EXPECT_EQ(VmGetInt("TAB"), 2);
}

TEST_F(Substitute, StatesVisibilityPlanesAndProperties) {
    // Each state is read back through VM_PROP_STATE, and its value is taken from the result with
    // VmResultInt.
    VmGray("NOM");
    VmReadProp("NOM", VM_PROP_STATE);
    EXPECT_EQ(VmResultInt(), VM_STATE_GRAYED);
    VmDisplayOnly("NOM");
    VmReadProp("NOM", VM_PROP_STATE);
    EXPECT_EQ(VmResultInt(), VM_STATE_DISPLAY_ONLY);
    VmEnable("NOM");
    VmReadProp("NOM", VM_PROP_STATE);
    EXPECT_EQ(VmResultInt(), VM_STATE_ACTIVE);
    VmHide("NOM");
    VmReadProp("NOM", VM_PROP_VISIBLE);
    // Visibility comes back as a boolean result holding 0 or 1.
    EXPECT_EQ(VmResultType(), VM_BOOLEAN);
    EXPECT_EQ(VmResultInt(), 0);
    VmShow("NOM");
    VmReadProp("NOM", VM_PROP_VISIBLE);
    EXPECT_EQ(VmResultInt(), 1);

    EXPECT_EQ(VmSetPlane(2), VM_OK);
    EXPECT_EQ(VmGetPlane(), 2);
    // The value 300 is how the test library lays out VALIDER on plane 2.
    EXPECT_EQ(VmGetPropInt("VALIDER", "X"), 300);
    EXPECT_EQ(VmSetPropInt("TERMINER", "X", 120), VM_OK);
    EXPECT_EQ(VmGetPropInt("TERMINER", "X"), 120);
    EXPECT_STREQ(VmGetPropText("NOM", "Valeur"), "Dupont");
}

TEST_F(Substitute, ProceduresVariablesAndEvents) {
    EXPECT_EQ(VmSetVarHex("gnCompteur", 255), VM_OK);
    EXPECT_EQ(VmExecute("gnCompteur"), VM_OK);
    EXPECT_EQ(VmResultInt(), 255);
    EXPECT_EQ(VmExecute("Incremente()"), VM_OK);
    EXPECT_STREQ(VmGetText("NOM"), "personne");
    EXPECT_EQ(VmExecute("gnCompteur"), VM_OK);
    EXPECT_EQ(VmResultInt(), 2);
    // Sums of numbers and joined texts.
    EXPECT_EQ(VmExecute("gnSomme=gnCompteur+40+-1"), VM_OK);
    EXPECT_EQ(VmExecute("gnSomme"), VM_OK);
    // Trace: the counter, which is 2 after Incremente(), plus 40 plus -1 gives 41.
    EXPECT_EQ(VmResultInt(), 41);
    // Once a text stands first, each following number or property is appended as text: "n" + 2 +
    // "personne" gives "n2personne".
    EXPECT_EQ(VmExecute("gsTexte=\"n\"+gnCompteur+NOM..Valeur"), VM_OK);
    EXPECT_EQ(VmExecute("gsTexte"), VM_OK);
    EXPECT_STREQ(VmResultText(), "n2personne");
    // Statements cut short or malformed: refused, whatever stands where the line ends.
    for (const char* statement : {"gnSomme=1+", "gnSomme[", "gnSomme=gnCompteur[", "NOM[1", "NOM..", "gnSomme=NOM..",
                                  "=1", "Incremente(", "Incremente(1,", "(", "\"texte"})
        EXPECT_NE(VmExecute(statement), VM_OK) << statement;

    // The list is cleared so that only the events from these process runs count.
    gEvents.clear();
    EXPECT_EQ(VmRunProcess("VALIDER", -1), VM_OK);  // -1 is pushed as 10, the click.
    EXPECT_EQ(gEvents, std::vector<std::string>{"RET"});
    EXPECT_EQ(VmRunProcess("SUIVANT", -1), VM_OK);
    EXPECT_EQ(gEvents.back(), "SUI");
    // VALIDER has already raised RET and SUIVANT has raised SUI, so the size staying at 2 shows
    // that process 3 raised nothing.
    EXPECT_EQ(VmRunProcess("VALIDER", 3), VM_OK);
    EXPECT_EQ(gEvents.size(), 2u) << "another process of the button raises nothing";

    // Opening the child makes it the current window, which is why the unnamed VmCloseWindow below
    // closes FILLE and leaves OPTIONS open.
    EXPECT_EQ(VmOpenChild("FILLE", nullptr), VM_OK);
    EXPECT_TRUE(VmIsOpen("FILLE"));
    EXPECT_STREQ(VmGetText("TEXTE"), "Bonjour");
    EXPECT_EQ(VmCloseWindow(), VM_OK) << "the current window: the child";
    EXPECT_FALSE(VmIsOpen("FILLE"));
    EXPECT_TRUE(VmIsOpen("OPTIONS"));

    EXPECT_EQ(VmResumeInput("NOM"), VM_OK);
    EXPECT_EQ(VmHelpFile("editeur.hlp"), VM_OK);
    EXPECT_EQ(VmHelpFile("notes \"2026\".hlp"), VM_OK) << "a quote in the name stays inside the text";
    // The language is reset to 5 at the end so that later tests in the shared engine find it
    // unchanged.
    EXPECT_EQ(VmGetLanguage(), 5);
    EXPECT_EQ(VmSetLanguage(3), VM_OK);
    EXPECT_EQ(VmGetLanguage(), 3);
    VmSetLanguage(5);
}

// A window whose own procedures run on a click or a choice in a list; a swatch painted with its value.
TEST(SubstituteWindowCode, ProceduresOfElementsListsAndSwatches) {
    // This test uses no fixture and loads the engine and test library itself; VmLoadTest shows
    // that VmLoad returns VM_OK when the engine is already loaded.
    ASSERT_EQ(VmLoad(QUARVEL_PROGRAM_DIR "\\ZR80VM.DLL", 1, 0), VM_OK);
    ASSERT_EQ(VmOpenLibrary(ENGINE_TEST_LIBRARY), VM_OK);
    std::vector<std::string> events;
    ASSERT_EQ(VmSetCallback(RecordEvent, &events), VM_OK);
    ASSERT_EQ(VmOpenChild("NUANCES", nullptr), VM_OK);
    // Each row gets a text and a stored value, 255 and 65280.
    EXPECT_EQ(VmExecute("AjouteLigne(\"TEINTES\", \"Rouge\", 255)"), VM_OK);
    EXPECT_EQ(VmExecute("AjouteLigne(\"TEINTES\", \"Vert\", 65280)"), VM_OK);
    EXPECT_EQ(VmListCount("TEINTES"), 2);
    EXPECT_EQ(VmExecute("NombreLignes(\"TEINTES\")"), VM_OK);
    EXPECT_EQ(VmResultInt(), 2);

    // A row index taken from a variable, and a procedure's value inside an expression.
    EXPECT_EQ(VmExecute("gnLigne=NombreLignes(\"TEINTES\")+-1"), VM_OK);
    // gnLigne is 2 + -1 = 1, so the row read here is row 1, "Rouge".
    EXPECT_EQ(VmExecute("TEINTES[gnLigne]..Valeur"), VM_OK);
    EXPECT_STREQ(VmResultText(), "Rouge");
    EXPECT_EQ(VmExecute("TEINTES[gnLigne]..Valeur=\"Carmin\""), VM_OK);
    EXPECT_STREQ(VmGetTextAt("TEINTES", 1), "Carmin");
    // gnAbsent was never assigned, so the index cannot be resolved and the statement fails.
    EXPECT_NE(VmExecute("TEINTES[gnAbsent]..Valeur"), VM_OK);
    EXPECT_NE(VmExecute("x=NombreLignes(\"TEINTES\""), VM_OK) << "unclosed call";
    // Non gives 1 only for 0, so 0 gives 1, while 1 and 7 both give 0.
    for (int value : {0, 1, 7}) {
        EXPECT_EQ(VmExecuteF("gnNon=Non(%d)", value), VM_OK);
        EXPECT_EQ(VmExecute("gnNon"), VM_OK);
        EXPECT_EQ(VmResultInt(), value == 0 ? 1 : 0) << value;
    }
    EXPECT_NE(VmExecute("AjouteLigne(\"APERCU\", \"a\", 1)"), VM_OK) << "not a list";

    // Choosing the second row as a user does runs the list's procedure.
    HWND list = VmHandle("TEINTES");
    ASSERT_TRUE(IsWindow(list));
    // LB_SETCURSEL counts from 0, so index 1 is the second row, "Vert". It sends no notification,
    // so LBN_SELCHANGE is sent to the parent as the list itself would.
    SendMessageA(list, LB_SETCURSEL, 1, 0);
    SendMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    // The list's procedure copied the chosen row's stored value, 65280, into APERCU.
    EXPECT_EQ(VmGetInt("APERCU"), 65280);
    HWND swatch = VmHandle("APERCU");
    HDC dc = GetDC(swatch);
    // The brush returned for WM_CTLCOLORSTATIC is the one the swatch is painted with. 65280 is
    // 0xFF00, which as a COLORREF is pure green.
    HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessageA(
        GetParent(swatch), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(swatch)));
    ReleaseDC(swatch, dc);
    LOGBRUSH described = {};
    ASSERT_TRUE(GetObjectA(brush, sizeof described, &described));
    EXPECT_EQ(described.lbColor, 0x00FF00u);

    // A click runs the button's procedure, then raises its event.
    events.clear();
    HWND button = VmHandle("COPIER");
    // BM_CLICK acts like a user's click. The button's procedure appends a third row, "Vert bis",
    // and then COPIE is raised.
    SendMessageA(button, BM_CLICK, 0, 0);
    EXPECT_EQ(events, std::vector<std::string>{"COPIE"});
    ASSERT_EQ(VmListCount("TEINTES"), 3);
    EXPECT_STREQ(VmGetTextAt("TEINTES", 3), "Vert bis");
    VmCloseWindow("NUANCES");
    VmSetCallback(nullptr, nullptr);
}

// Tabs that show the planes, radio buttons with a label each, rows with a numbered picture.
TEST(SubstituteWindowCode, TabsLabelsAndPictureRows) {
    ASSERT_EQ(VmLoad(QUARVEL_PROGRAM_DIR "\\ZR80VM.DLL", 1, 0), VM_OK);
    ASSERT_EQ(VmOpenLibrary(ENGINE_TEST_LIBRARY), VM_OK);
    std::vector<std::string> events;
    ASSERT_EQ(VmSetCallback(RecordEvent, &events), VM_OK);
    ASSERT_EQ(VmOpenChild("PAGES", nullptr), VM_OK);
    HWND tabs = VmHandle("ONGLETS");
    ASSERT_TRUE(IsWindow(tabs));
    // The two tabs match two planes. On plane 1, CHOIX is shown and PAGE2 is hidden.
    EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_TRUE(IsWindowVisible(VmHandle("CHOIX")));
    EXPECT_FALSE(IsWindowVisible(VmHandle("PAGE2")));
    // The radio buttons have their own labels.
    std::vector<std::string> labels;
    // Walks the direct children of the current window. The radio buttons all share CHOIX's control
    // ID, so their labels are collected in sibling order.
    for (HWND child = GetWindow(VmHandle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char text[32] = "";
        GetWindowTextA(child, text, sizeof text);
        if (GetDlgCtrlID(child) == GetDlgCtrlID(VmHandle("CHOIX")))
            labels.push_back(text);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Rouge", "Vert", "Bleu"}));

    // A click on the second tab, as the tab control reports it.
    SendMessageA(tabs, TCM_SETCURSEL, 1, 0);
    // TCM_SETCURSEL does not notify, so the test sends the TCN_SELCHANGE that a user's click on
    // the tab would produce.
    NMHDR header = {tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(VmHandle(), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    EXPECT_EQ(VmGetPlane(), 2);
    // Tab index 1, counted from 0, is plane 2 and element value 2.
    EXPECT_EQ(VmGetInt("ONGLETS"), 2);
    EXPECT_TRUE(IsWindowVisible(VmHandle("PAGE2")));
    EXPECT_FALSE(IsWindowVisible(VmHandle("CHOIX")));
    // Setting the tab from the shell shows its plane too.
    VmSetInt("ONGLETS", 1);
    EXPECT_EQ(VmGetPlane(), 1);
    EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 0);

    const char row[] =
        "\x1B"
        "B1[5] Fran\xE7"
        "ais\x1BK1\x1BK";
    // The row's text is the part without the picture, and its selected value is "1".
    EXPECT_EQ(VmTableAdd("LIGNES", row), VM_OK);
    EXPECT_STREQ(VmGetTextAt("LIGNES", 1),
                 "Fran\xE7"
                 "ais");
    VmSetInt("LIGNES", 1);
    EXPECT_STREQ(VmListSelectedValue("LIGNES"), "1");
    VmCloseWindow("PAGES");
    VmSetCallback(nullptr, nullptr);
}

// What the user chooses in a combo, a tree or the tabs raises the element's event; what the engine or the shell
// chooses says nothing.
TEST(SubstituteWindowCode, ChoicesOfTheUserRaiseTheirEvents) {
    ASSERT_EQ(VmLoad(QUARVEL_PROGRAM_DIR "\\ZR80VM.DLL", 1, 0), VM_OK);
    ASSERT_EQ(VmOpenLibrary(ENGINE_TEST_LIBRARY), VM_OK);
    std::vector<std::string> events;
    ASSERT_EQ(VmSetCallback(RecordEvent, &events), VM_OK);
    ASSERT_EQ(VmOpenChild("CHOIX", nullptr), VM_OK);
    VmListAddText("SORTES", "Chats", 1);
    VmListAddText("SORTES", "Chiens", 2);
    VmTreeAdd("RAYONS", "Animaux", nullptr, nullptr, "A", 0);
    VmTreeAdd("RAYONS", "Animaux\tMarins", nullptr, nullptr, "M", 0);
    VmTreeExpand("RAYONS", "Animaux");
    VmTreeSelect("RAYONS", "Animaux");
    VmListSelect("SORTES", 1);
    // The fills and selections above are made by the shell, and the list is cleared so that only
    // the user's choices below are counted.
    events.clear();

    HWND combo = VmHandle("SORTES");
    // CB_SETCURSEL index 1, counted from 0, is the second row, so VmListSelected reports 2 once
    // CBN_SELCHANGE reaches the window.
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    SendMessageA(VmHandle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    EXPECT_EQ(VmListSelected("SORTES"), 2);

    HWND tree = VmHandle("RAYONS");
    HTREEITEM root = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    HTREEITEM child =
        reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(root)));
    ASSERT_NE(child, nullptr);
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(child));
    NMTREEVIEWA notice = {};
    notice.hdr = {tree, static_cast<UINT_PTR>(GetDlgCtrlID(tree)), static_cast<UINT>(TVN_SELCHANGEDA)};
    notice.itemNew.hItem = child;
    // With TVC_UNKNOWN the change counts as made by code: the engine keeps "Animaux" as selected
    // and raises no RAYON for it.
    notice.action = TVC_UNKNOWN;  // chosen by code
    SendMessageA(VmHandle(), WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice));
    EXPECT_STREQ(VmTreeSelected("RAYONS"), "Animaux") << "not the user's choice";
    notice.itemNew.hItem = child = reinterpret_cast<HTREEITEM>(SendMessageA(
        tree, TVM_GETNEXTITEM, TVGN_CHILD,
        SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)));  // the tree may have been filled again meanwhile
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(child));
    // A keyboard action counts as the user's choice, so the selection is taken over and RAYON is
    // raised.
    notice.action = TVC_BYKEYBOARD;
    SendMessageA(VmHandle(), WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice));
    EXPECT_STREQ(VmTreeSelected("RAYONS"), "Animaux\tMarins");
    EXPECT_STREQ(VmTreeGetId("RAYONS", VmTreeSelected("RAYONS")), "M");

    HWND tabs = VmHandle("FEUILLETS");
    SendMessageA(tabs, TCM_SETCURSEL, 1, 0);
    NMHDR header = {tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(VmHandle(), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    EXPECT_EQ(VmGetInt("FEUILLETS"), 2);
    // One event per choice the user made; the selection made by code added nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"SORTE", "RAYON", "FEUILLET"}));
    VmCloseWindow("CHOIX");
    VmSetCallback(nullptr, nullptr);
}

TEST_F(Substitute, UnknownStatementsAndElementsAreErrors) {
    const char* texts[] = {"Inconnue()",
                           "ceci n'est pas du K",
                           "NOM..Valeur=",
                           "\"non ferme",
                           "ABSENT..X",
                           "ABSENT[2]..Valeur=3",
                           "Boucle()",
                           "Casse()",
                           "MaFenetre..taille=3",
                           "X=(1"};
    for (const char* text : texts)
        EXPECT_NE(VmExecute(text), VM_OK) << text;
    EXPECT_EQ(VmExecute("gnCompteur"), VM_OK);
    EXPECT_EQ(VmResultInt(), 3) << "a procedure stops at its first failing line";
    // Reading an absent element fails, and writing to one changes nothing and creates no window.
    EXPECT_NE(VmReadProp("ABSENT", VM_PROP_VALUE), VM_OK);
    VmSetText("ABSENT", "x");
    EXPECT_EQ(VmHandle("ABSENT"), nullptr);
    // 999 is not a known call, and 5 arguments is more than were pushed.
    EXPECT_NE(VmCall(1, 999, 0, 0), VM_OK);
    EXPECT_NE(VmCall(1, 18, 0, 5), VM_OK) << "more arguments than were pushed";
    EXPECT_NE(VmResumeInput("ABSENT"), VM_OK);
    EXPECT_STREQ(VmGetText("NOM"), "Dupont") << "the engine goes on after errors";
}

TEST(SubstituteLibrary, StartUpProceduresOfTheEnvironmentLibrary) {
    ASSERT_EQ(VmLoad(QUARVEL_PROGRAM_DIR "\\ZR80VM.DLL", 1, 0), VM_OK);
    ASSERT_EQ(VmOpenLibrary(QUARVEL_PROGRAM_DIR "\\Donnees\\Quarvel.zrl"), VM_OK);
    EXPECT_EQ(VmExecute("SQ_POSTINIT()"), VM_OK);
    // SQ_INITIALISE keeps its text argument in gsTexteLancement, which is read back below.
    EXPECT_EQ(VmExecuteF("SQ_INITIALISE(%d,\"%s\")", 7, "lancement"), VM_OK);
    EXPECT_EQ(VmExecute("gsTexteLancement"), VM_OK);
    EXPECT_STREQ(VmResultText(), "lancement");
    EXPECT_EQ(VmExecute("SQ_SUITE()"), VM_OK);
    EXPECT_EQ(VmExecuteF("SQ_AideAcces(\"%s\")", "sommaire"), VM_OK);
    // A library file that does not exist fails to open.
    EXPECT_NE(VmOpenLibrary(QUARVEL_PROGRAM_DIR "\\Donnees\\Absente.zrl"), VM_OK);
}

TEST(SubstituteLibrary, InitDllAcceptsOnlyComponents) {
    ASSERT_EQ(VmLoad(QUARVEL_PROGRAM_DIR "\\ZR80VM.DLL", 1, 0), VM_OK);
    // InitDLL is taken from the loaded engine module itself.
    InitDLLFn initDll = reinterpret_cast<InitDLLFn>(reinterpret_cast<void*>(GetProcAddress(VmLibrary(), "InitDLL")));
    ASSERT_NE(initDll, nullptr);
    HMODULE component = LoadLibraryA("TestComponent.dll");
    HMODULE other = LoadLibraryA("TestEngineComplete.dll");
    ASSERT_NE(component, nullptr);
    ASSERT_NE(other, nullptr);
    // Expected results: nonzero for the component library, which exports InitCmd; 0 for the engine
    // test library, which does not; and 0 for a null module.
    EXPECT_NE(initDll(component), 0);
    EXPECT_EQ(initDll(other), 0);
    EXPECT_EQ(initDll(nullptr), 0);
}

}  // namespace
