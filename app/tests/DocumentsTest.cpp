// Opening and creating documents with the real text editor component (ZRTXT.DLL) in a real MDI frame: paths,
// shortcuts, the open dialog driven as a user drives it, the template chooser and the "New" window.
#include <gtest/gtest.h>

#include <string.h>

#include <shlobj.h>

#include <string>
#include <vector>

#include "ApplicationHote.h"
#include "Doc.h"
#include "Frame.h"
#include "MemorySettingsStore.h"
#include "MessageCapture.h"
#include "Messages.h"
#include "Nouveau.h"
#include "ScriptedWindowTest.h"
#include "SettingsStore.h"
#include "TempFolder.h"
#include "TimerSteps.h"
#include "VmBridge.h"

namespace {

// A template of another kind, for the lists of templates.
CDocTemplate* Modele(const char* extension, const char* name) {
    // The factory makes a bare CDocument, and the second constructor argument is passed as null,
    // so the template carries only an extension and a name.
    CDocTemplate* docTemplate = new CDocTemplate(extension, nullptr, [] { return new CDocument; });
    // Both names get the same text, so an empty name, as the chooser test passes, leaves the
    // template with no name of either kind.
    docTemplate->SetNames(name, name);
    return docTemplate;
}

// Each test gets a shown MDI frame, the text editor component loaded and initialised against the
// host, and a temporary folder for its files; the template that component registers for .txt is
// kept in texts_.
class Documents : public ScriptedWindowTest {
  protected:
    // VmUnload runs once, after the last test of the suite, not after each test.
    static void TearDownTestSuite() { VmUnload(); }

    void SetUp() override {
        ScriptedWindowTest::SetUp();
        ASSERT_TRUE(main_.Create("Quarvel 8", CreateMenu()));
        ShowWindow(main_.m_hWnd, SW_SHOW);
        // Set before the component is initialised, so the host already has its main window when
        // Initialise runs.
        host_.m_pMainWnd = &main_;
        // The text editor registers its template as the shell starts it.
        HMODULE editor = LoadLibraryA(QUARVEL_PROGRAM_DIR "\\ZRTXT.DLL");
        ASSERT_NE(editor, nullptr);
        // The export is cast through void* to a function taking the target array, with the
        // component's calling convention.
        auto initCmd = reinterpret_cast<void(QV_EXPORT_CALL*)(ZRTargetArray*)>(
            reinterpret_cast<void*>(GetProcAddress(editor, "InitCmd")));
        ASSERT_NE(initCmd, nullptr);
        // InitCmd fills targets_; the component is expected to add exactly one target.
        initCmd(&targets_);
        ASSERT_EQ(targets_.count, 1);
        // Initialise reports success with 1, and registering the template happens here.
        ASSERT_EQ(targets_.items[0]->Initialise(&host_), 1);
        // The lookup by extension is what later tests use to reach the editor's documents.
        texts_ = static_cast<CDocTemplate*>(host_.ModeleParExtension(".txt"));
        ASSERT_NE(texts_, nullptr);
    }
    void TearDown() override {
        // Nothing was typed: the texts close without a question.
        host_.DocManager().CloseAll();
        // Cleared before the frame's window is destroyed, so the host no longer points at it.
        host_.m_pMainWnd = nullptr;
        DestroyWindow(main_.m_hWnd);
        // The fixture owns what InitCmd put in targets_: each target object, then the array that
        // held them; with the initial {nullptr, 0, 0} the loop does nothing and free gets null.
        for (int i = 0; i < targets_.count; ++i)
            delete targets_.items[i];
        free(targets_.items);
        ScriptedWindowTest::TearDown();
    }

    // Writes the file into the temporary folder and returns its full path; the default content is
    // what the first test reads back from the editor.
    std::string Text(const char* name, const char* content = "texte\r\n") {
        std::string path = folder_ / name;
        WriteWholeFile(path, content);
        return path;
    }
    // Null when no MDI child is open.
    CDocument* Active() {
        CMDIChildWnd* child = main_.MDIGetActive();
        return child ? child->GetDocument() : nullptr;
    }

    CApplicationHote host_;
    CMDIFrameWnd main_;
    ZRTargetArray targets_ = {nullptr, 0, 0};
    CDocTemplate* texts_ = nullptr;
    TempFolder folder_;
    // Collects the texts shown to the user, so tests can check that nothing, or exactly one
    // message, was reported.
    MessageCapture messages_;
};

TEST_F(Documents, QuotedPathAlreadyOpenAndUnknownPaths) {
    std::string a = Text("a.txt"), b = Text("b b.txt");
    // Starts true so that the false read below proves OuvreDocument wrote it.
    bool already = true;
    CDocument* first = host_.OuvreDocument(nullptr, ("\"" + a + "\"").c_str(), false, true, &already);
    ASSERT_NE(first, nullptr) << "a path between double quotes opens";
    EXPECT_EQ(first->GetPathName(), a);
    EXPECT_FALSE(already);
    // A null pointer for the already-open flag is accepted.
    CDocument* second = host_.OuvreDocument(nullptr, ("\"" + b + "\"").c_str(), false, true, nullptr);
    ASSERT_NE(second, nullptr) << "with a space in its name";
    // The document opened last is the active one.
    EXPECT_EQ(Active(), second);

    // Again, written another way: the open document comes forward, nothing opens twice.
    std::string other = folder_.Path() + "\\.\\A.TXT";
    // The same file differs here in case and by a "." segment; the host treats it as the file
    // already open and returns the existing document.
    CDocument* again = host_.OuvreDocument(nullptr, other.c_str(), false, true, &already);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(already);
    EXPECT_EQ(Active(), first);
    // Still two documents: the third call created none.
    EXPECT_EQ(texts_->Documents().size(), 2u);

    // The editor reads the file.
    char shown[64] = "";
    // The editor's control is the first child of the document's first frame, and its window text
    // is the file's content.
    GetWindowTextA(GetWindow(first->Frames().front()->m_hWnd, GW_CHILD), shown, sizeof shown);
    EXPECT_STREQ(shown, "texte\r\n");

    // Nobody opens these: nothing happens, the caller decides.
    EXPECT_EQ(host_.OuvreDocument(nullptr, Text("image.xyz").c_str(), false, true, nullptr), nullptr);
    EXPECT_EQ(host_.OuvreDocument(nullptr, (folder_ / "absent.txt").c_str(), false, true, nullptr), nullptr);
    EXPECT_EQ(host_.OuvreDocument(nullptr, "", false, true, nullptr), nullptr);
    EXPECT_EQ(texts_->Documents().size(), 2u);
    EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(Documents, TheEditorsMenuReadsInFrench) {
    // Its accented items come out of the component's resources as the system shows them (Windows-1252).
    HMENU menu = texts_->SharedMenu();
    ASSERT_NE(menu, nullptr);
    std::string found;
    // Walks each top-level item; items without a submenu give a null popup and are skipped.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        HMENU popup = GetSubMenu(menu, i);
        for (int item = 0; popup && item < GetMenuItemCount(popup); ++item) {
            char text[128] = "";
            GetMenuStringA(popup, static_cast<UINT>(item), text, sizeof text, MF_BYPOSITION);
            // Keeps the last item containing "Tout"; the comparison below then checks the exact
            // bytes, accent included.
            if (strstr(text, "Tout"))
                found = text;
        }
    }
    EXPECT_EQ(found, "&Tout s\xE9lectionner\tCtrl+A");
}

TEST_F(Documents, AShortcutOpensItsTarget) {
    std::string target = Text("cible.txt");
    std::string shortcut = folder_ / "Raccourci vers cible.lnk";
    // COM must be initialised for CoCreateInstance; it is uninitialised again before the host
    // opens the shortcut.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    IShellLinkA* link = nullptr;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                           reinterpret_cast<void**>(&link))));
    link->SetPath(target.c_str());
    IPersistFile* file = nullptr;
    ASSERT_TRUE(SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))));
    WCHAR wide[MAX_PATH];
    // IPersistFile::Save takes a wide path, so the ANSI path is converted with the system code
    // page.
    MultiByteToWideChar(CP_ACP, 0, shortcut.c_str(), -1, wide, MAX_PATH);
    ASSERT_TRUE(SUCCEEDED(file->Save(wide, TRUE)));
    file->Release();
    link->Release();
    CoUninitialize();

    CDocument* document = host_.OuvreDocument(nullptr, shortcut.c_str(), false, true, nullptr);
    ASSERT_NE(document, nullptr);
    // The document's path is the shortcut's target, not the .lnk file.
    EXPECT_EQ(document->GetPathName(), target);
}

// "#32770" is the system class of dialog boxes; returning FALSE stops the enumeration at the first
// visible one and stores it through param.
BOOL CALLBACK MatchDialog(HWND window, LPARAM param) {
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    if (strcmp(name, "#32770") == 0 && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(param) = window;
        return FALSE;
    }
    return TRUE;
}

// The open dialog of this thread, once it shows.
HWND OpenDialog() {
    HWND found = nullptr;
    // Only this thread's top-level windows are searched, since the dialog runs modally on the test
    // thread.
    EnumThreadWindows(GetCurrentThreadId(), MatchDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

TEST_F(Documents, TheOpenDialogOpensEveryFileChosenInItsOrder) {
    for (const char* name : {"un.txt", "deux.txt", "trois.txt"})
        Text(name);
    bool typed = false;
    // The step runs while OuvreParDialogue's dialog is up; if no dialog is found the step returns
    // without typing, typed stays false and the test fails.
    Steps steps({[&] {
        HWND dialog = OpenDialog();
        if (!dialog)
            return;
        // What a user types in the file name box, then the Open button.
        HWND name = GetDlgItem(dialog, 0x47c);  // The combo box of the file name.
        // Falls back to the second control when the combo box is absent.
        if (!name)
            name = GetDlgItem(dialog, 0x480);
        // The names are typed in neither alphabetical nor creation order, so the resulting order
        // can only come from the typed text.
        SetWindowTextA(name, "\"trois.txt\" \"un.txt\" \"deux.txt\"");
        typed = true;
        // Posting IDOK acts as pressing Open.
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    }});
    // The second argument is the folder the dialog starts in; the result is the number of
    // documents opened.
    int opened = host_.OuvreParDialogue(nullptr, folder_.Path().c_str());
    EXPECT_TRUE(typed);
    EXPECT_EQ(opened, 3);
    std::vector<std::string> order;
    for (const auto& document : texts_->Documents())
        order.push_back(document->GetTitle());
    // The template lists its documents in the order they were opened, which follows the typed
    // order.
    EXPECT_EQ(order, (std::vector<std::string>{"trois.txt", "un.txt", "deux.txt"}));
}

TEST_F(Documents, AFileThatNothingOpensIsToldToTheUser) {
    Text("dessin.xyz");
    Steps steps({[&] {
        if (HWND dialog = OpenDialog()) {
            HWND name = GetDlgItem(dialog, 0x47c);
            SetWindowTextA(name ? name : GetDlgItem(dialog, 0x480), "dessin.xyz");
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        }
    }});
    // Nothing opens, so the count is 0, and exactly one message is shown, naming the file.
    EXPECT_EQ(host_.OuvreParDialogue(nullptr, folder_.Path().c_str()), 0);
    ASSERT_EQ(messages_.Texts().size(), 1u);
    EXPECT_NE(messages_.Texts()[0].find("dessin.xyz"), std::string::npos) << messages_.Texts()[0];
}

TEST_F(Documents, FiltersOfTheOpenDialog) {
    host_.AjouteModeleDocument(Modele(".zrd", "Fichiers de description"), 40);
    host_.AjouteModeleDocument(Modele(".ZRW", "Fen\xEAtres"), 41);
    host_.AjouteModeleDocument(Modele(".txt", "Autres textes"), 42);  // An extension already listed.
    int index = 0;
    std::string extension;
    // Entries are label and pattern pairs separated by "\n": the templates in order of addition,
    // with the second .txt template dropped, then a combined entry of *.txt and *.ZRW only,
    // leaving out .zrd, then all files.
    std::string filters = host_.FiltresOuverture(texts_, &index, &extension);
    EXPECT_EQ(filters,
              "Fichiers texte\n*.txt\nFichiers de description\n*.zrd\nFen\xEAtres\n*.ZRW\n"
              "Fichiers Quarvel (*.txt;*.ZRW)\n*.txt;*.ZRW\nTous les fichiers (*.*)\n*.*\n");
    // Counting from 1, the texts template's own entry is first, and its extension comes back
    // without the dot.
    EXPECT_EQ(index, 1);
    EXPECT_EQ(extension, "txt");
    host_.FiltresOuverture(nullptr, &index, nullptr);
    // With a null template the index is 4, the combined entry's position in that list.
    EXPECT_EQ(index, 4) << "without a template, the combined entry";
}

TEST_F(Documents, TheChooserListsTheProjectTemplateFirst) {
    CDocTemplate* windows = Modele(".ZRW", "Fen\xEAtre");
    CDocTemplate* projects = Modele(".ZRP", "Projet");
    CDocTemplate* nameless = Modele(".ZRR", "");
    host_.AjouteModeleDocument(windows, 2);
    host_.AjouteModeleDocument(projects, 6);
    host_.AjouteModeleDocument(nameless, 4);
    host_.AjouteModeleDocument(Modele(".ZRD", "Description"), 5);
    // The order is project, window, nameless, text: neither the order of these calls nor that of
    // the numbers passed.
    std::vector<CDocTemplate*> order = host_.ModelesDuChoix();
    // The .ZRD template is left out of the choice.
    ASSERT_EQ(order.size(), 4u) << "no .ZRD";
    EXPECT_EQ(order[0], projects);
    EXPECT_EQ(order[1], windows);
    EXPECT_EQ(order[2], nameless);
    EXPECT_EQ(order[3], texts_) << "unknown kinds after the known ones";

    // The drop-down window itself: a template without a name for new documents is left out; Return chooses.
    std::vector<std::string> shown;
    Steps steps({[&] {
        // The for loop with a break acts as an if: when the window or its list view is not found,
        // list is null and nothing is done.
        for (HWND list = FindWindowExA(FindWindowA("QuarvelNouveau", nullptr), nullptr, "SysListView32", nullptr);
             list;) {
            int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                char text[64] = "";
                LVITEMA item = {};
                item.pszText = text;
                item.cchTextMax = sizeof text;
                // The zero-initialised item reads column 0 of each row.
                SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
                shown.push_back(text);
            }
            // Down once, then Return.
            LVITEMA state = {};
            state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            state.state = LVIS_SELECTED | LVIS_FOCUSED;
            // Selects and focuses row 1, the second shown, which is the window template.
            SendMessageA(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
            NMLVKEYDOWN key = {};
            key.hdr.hwndFrom = list;
            key.hdr.idFrom = 100;
            key.hdr.code = LVN_KEYDOWN;
            key.wVKey = VK_RETURN;
            // Sends the key-down notification to the list's parent as the list itself would;
            // idFrom and the wParam carry the same control ID.
            SendMessageA(GetParent(list), WM_NOTIFY, 100, reinterpret_cast<LPARAM>(&key));
            break;
        }
    }});
    // Return on row 1 picks the window template.
    EXPECT_EQ(host_.ChoisitModele(), windows);
    // Three rows for four templates: the nameless one is not shown.
    EXPECT_EQ(shown, (std::vector<std::string>{"Projet", "Fen\xEAtre", "Texte"}));
}

TEST_F(Documents, TheNewWindowCreatesByKindAndRemembersTheLastType) {
    int selectedAtOpening = -1;
    Steps steps({[&] {
        // Reads the preselected row before choosing another one.
        selectedAtOpening = VmListSelected("TYPES");
        VmListSelect("TYPES", 13);  // Texte
        SendMessageA(VmHandle("OK"), BM_CLICK, 0, 0);
    }});
    host_.FenetreNouveau();
    EXPECT_EQ(selectedAtOpening, 6) << "the project kind without a last type";
    ASSERT_EQ(texts_->Documents().size(), 1u) << "a new text";
    // A new document has no path yet.
    EXPECT_EQ(texts_->Documents()[0]->GetPathName(), "");
    // The kind chosen is remembered and preselects the list the next time.
    EXPECT_EQ(host_.DernierType(), texts_);

    int preselected = -1;
    Steps again({[&] {
        preselected = VmListSelected("TYPES");
        // Cancel leaves without creating anything.
        SendMessageA(VmHandle("ANNULER"), BM_CLICK, 0, 0);
    }});
    host_.FenetreNouveau();
    EXPECT_EQ(preselected, 13) << "the last type used";
    EXPECT_EQ(texts_->Documents().size(), 1u) << "cancelled: nothing more";
}

TEST_F(Documents, KindsWithoutTemplatePostTheirCommandsAndTabColours) {
    host_.CreeParType("COMPOSANT");
    host_.CreeParType("WEBSERVICE");
    host_.CreeParType("FICHIERANA");
    host_.CreeParType(".ZRE");  // No template: nothing.
    std::vector<UINT> posted;
    MSG message;
    // Takes only WM_COMMAND messages posted to the frame and keeps each command ID from the low
    // word.
    while (PeekMessageA(&message, main_.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
        posted.push_back(LOWORD(message.wParam));
    // Three commands in call order; the kind with no template posted nothing.
    EXPECT_EQ(posted, (std::vector<UINT>{34156, 34157, 1974}));

    const struct {
        const char* extension;
        COLORREF colour;
    } colours[] = {{".zrp", RGB(230, 255, 255)},
                   {".ZRE", RGB(227, 204, 136)},
                   {".uml", RGB(186, 216, 244)},
                   {".txt", GetSysColor(COLOR_WINDOW)}};
    // Extensions are matched whatever their case, and .txt gets the system window colour rather
    // than a fixed one.
    for (const auto& c : colours)
        EXPECT_EQ(host_.CouleurOngletExtension(c.extension), c.colour) << c.extension;
}

}  // namespace
