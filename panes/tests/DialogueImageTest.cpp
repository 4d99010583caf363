// The picture file dialog: its preview panel fed with the notifications of the open dialog, the real dialog driven
// as a user would, and the zoom window.
#include <gtest/gtest.h>

#include <windows.h>

#include <commdlg.h>

#include <functional>
#include <string>
#include <vector>

#include "ComponentInterface.h"
#include "DialogueImage.h"
#include "FabriqueImages.h"
#include "FenetreZoom.h"
#include "IServiceImage.h"
#include "ScreenShot.h"
#include "TimerSteps.h"
#include "resource.h"

namespace {

// The folder of the test pictures, with the separators the system's dialogs expect.
std::string FixtureFolder() {
    // IMAGE_FIXTURES is a string macro. Each forward slash becomes a backslash, so "C:/x/img"
    // turns into "C:\x\img", and paths built on it match the form the open dialog reports.
    std::string folder = IMAGE_FIXTURES;
    for (char& c : folder) {
        if (c == '/')
            c = '\\';
    }
    return folder;
}
// Computed once during static initialization, so every test and every call to Fixture share the
// same folder string.
const std::string kFixtures = FixtureFolder();

std::string Fixture(const char* name) {
    // Joins with a single backslash and never checks that the file exists, so a name such as
    // "absente.png" still yields a full path for the tests to select.
    return kFixtures + "\\" + name;
}

// The assistant of the help service: only its on/off state matters here.
class AideEssai : public IServiceAide {
  public:
    void NotifieCommande(UINT) override {}
    // The state starts at 1; the zoom tests read it while the window is up to see the assistant
    // switched off, and again afterwards to see it restored.
    int Actif() override { return on; }
    void DefinitActif(int value) override {
        on = value;
        // Every call is recorded in order, even one that sets the value already held.
        changes.push_back(value);
    }
    int AfficheMessage(HWND, const char*, const char*, UINT) override { return 0; }
    int AfficheSujet(const char*) override { return 0; }
    int AfficheGuide(int) override { return 0; }
    int AffichePage(int, int, int) override { return 0; }
    int AfficheRaccourcis(int, int, int) override { return 0; }
    void Signale(const char*, int) override {}
    int on = 1;
    std::vector<int> changes;
};

// The open dialog as the panel sees it: it answers the path of its selection.
std::string gSelection;
LRESULT CALLBACK FakeDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == CDM_GETFILEPATH) {
        // An empty selection answers -1, so the panel sees a dialog where nothing is chosen.
        if (gSelection.empty())
            return -1;
        lstrcpynA(reinterpret_cast<char*>(lParam), gSelection.c_str(), static_cast<int>(wParam));
        return static_cast<LRESULT>(gSelection.size() + 1);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Reads at most 511 characters; if the control is missing or empty, the result is the empty
// string.
std::string Text(HWND window, int id) {
    char text[512] = "";
    GetDlgItemTextA(window, id, text, sizeof text);
    return text;
}

// GetWindowRect gives screen coordinates; mapping the two corner points into the panel gives the
// rectangle in the panel's client coordinates, which the layout test compares with GetClientRect.
RECT ChildRect(HWND panel, int id) {
    RECT rect = {};
    GetWindowRect(GetDlgItem(panel, id), &rect);
    MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

class PictureDialog : public ::testing::Test {
  protected:
    // Runs once for the whole suite, so all tests share one factory and one registration of the
    // fake dialog class.
    static void SetUpTestSuite() {
        factory_ = FabriqueImages();
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = FakeDialogProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "FauxDialogueOuvrir";
        RegisterClassA(&windowClass);
    }

    void SetUp() override {
        // A null factory stops each test here rather than crashing in the constructor calls below.
        ASSERT_NE(factory_, nullptr);
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // The process id in the name keeps concurrent test runs from writing the same temporary
        // file.
        broken_ = std::string(temp) + "abime-" + std::to_string(GetCurrentProcessId()) + ".png";
        HANDLE file = CreateFileA(broken_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        // Writes the 13 bytes of the text without its terminator: a file with a picture extension
        // whose content is no picture.
        WriteFile(file, "pas une image", 13, &written, nullptr);
        CloseHandle(file);
    }
    // The file is removed and the windows are destroyed only if still set. Tests that destroy
    // their own windows reset the handles to null first. Clearing gSelection means the next test
    // starts with no selection.
    void TearDown() override {
        DeleteFileA(broken_.c_str());
        if (panel_)
            DestroyWindow(panel_);
        if (parent_)
            DestroyWindow(parent_);
        gSelection.clear();
    }

    // The panel inside a stand-in for the open dialog, as the system creates it.
    void OpenPanel(int flags) {
        // Created with the class registered in SetUpTestSuite, so CDM_GETFILEPATH sent to this
        // parent is answered by FakeDialogProc.
        parent_ = CreateWindowExA(0, "FauxDialogueOuvrir", "Ouvrir", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700, 400,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        // Prepare runs before the panel exists, since its flags decide, among other things,
        // whether the magenta box is shown.
        dialog_ = new CDialogueImage(factory_, &help_);
        dialog_->Prepare("Choisir", nullptr, parent_, flags);
        // Hook gets, as its creation parameter, an OPENFILENAMEA whose lCustData carries the
        // dialog object, the same shape the system passes to a hook procedure.
        OPENFILENAMEA open = {};
        open.lCustData = reinterpret_cast<LPARAM>(dialog_);
        panel_ = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_PICTURE_PREVIEW), parent_,
                                    reinterpret_cast<DLGPROC>(&CDialogueImage::Hook), reinterpret_cast<LPARAM>(&open));
        ASSERT_NE(panel_, nullptr);
    }

    void Select(const std::string& path) {
        gSelection = path;
        // An NMHDR with hwndFrom, idFrom and code. The selected path reaches the panel only
        // through gSelection, which the fake parent answers.
        NMHDR header = {parent_, 0, static_cast<UINT>(CDN_SELCHANGE)};
        SendMessageA(panel_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
    }

    bool ZoomEnabled() { return IsWindowEnabled(GetDlgItem(panel_, IDC_PICTURE_ZOOM)) != FALSE; }

    static ILecteurListes* factory_;
    AideEssai help_;
    CDialogueImage* dialog_ = nullptr;
    HWND parent_ = nullptr;
    HWND panel_ = nullptr;
    std::string broken_;
};

// The out-of-class definition of the shared factory; it stays null until SetUpTestSuite runs.
ILecteurListes* PictureDialog::factory_ = nullptr;

TEST_F(PictureDialog, TheSelectionIsPreviewedAndAnUnreadableFileClearsIt) {
    OpenPanel(0);
    // The preview box starts checked, and zoom stays disabled until a picture has been read.
    EXPECT_EQ(IsDlgButtonChecked(panel_, IDC_PICTURE_PREVIEW_ON), BST_CHECKED);
    EXPECT_FALSE(ZoomEnabled());

    const struct {
        std::string path;
        std::string info;
    } selections[] = {
        {Fixture("petite.png"), "Format : PNG\r\nLargeur : 100\r\nHauteur : 50"},
        {broken_, ""},
        {Fixture("anim.gif"), "Format : GIF\r\nLargeur : 16\r\nHauteur : 16"},
        {kFixtures, ""},  // a folder
        {Fixture("moitie.bmp"), "Format : BMP\r\nLargeur : 40\r\nHauteur : 20"},
        {Fixture("absente.png"), ""},
        {"", ""},
    };
    // A readable picture fills the info with its format, width and height, and enables zoom. A
    // broken file, a folder, a missing file and an empty path (answered -1 by the fake parent)
    // each clear the info and disable zoom.
    for (const auto& selection : selections) {
        Select(selection.path);
        EXPECT_EQ(Text(panel_, IDC_PICTURE_INFO), selection.info) << selection.path;
        EXPECT_EQ(ZoomEnabled(), !selection.info.empty()) << selection.path;
    }
    // A new folder shown in the dialog leaves nothing selected.
    Select(Fixture("petite.png"));
    // A folder change after a good selection must drop the preview, even though the fake parent
    // would still answer the old path.
    NMHDR header = {parent_, 0, static_cast<UINT>(CDN_FOLDERCHANGE)};
    SendMessageA(panel_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
    EXPECT_EQ(Text(panel_, IDC_PICTURE_INFO), "");
    EXPECT_FALSE(ZoomEnabled());
    // The dialog is released through its reference count, never deleted directly.
    dialog_->Libere();
}

TEST_F(PictureDialog, UncheckingThePreviewClearsItAndCheckingItShowsTheSelectionAgain) {
    OpenPanel(IMG_DIALOGUE_MAGENTA);
    Select(Fixture("petite.png"));
    // BM_CLICK toggles the box and sends its click notification, as a user would.
    SendDlgItemMessageA(panel_, IDC_PICTURE_PREVIEW_ON, BM_CLICK, 0, 0);
    EXPECT_EQ(IsDlgButtonChecked(panel_, IDC_PICTURE_PREVIEW_ON), BST_UNCHECKED);
    EXPECT_EQ(Text(panel_, IDC_PICTURE_INFO), "");
    EXPECT_FALSE(ZoomEnabled());
    // While unchecked, the selection change is still received but shows nothing.
    Select(Fixture("moitie.bmp"));  // not previewed while unchecked
    EXPECT_EQ(Text(panel_, IDC_PICTURE_INFO), "");
    // Checking the box again reads the current selection, so the bitmap chosen while unchecked now
    // appears.
    SendDlgItemMessageA(panel_, IDC_PICTURE_PREVIEW_ON, BM_CLICK, 0, 0);
    EXPECT_EQ(Text(panel_, IDC_PICTURE_INFO), "Format : BMP\r\nLargeur : 40\r\nHauteur : 20");
    EXPECT_TRUE(ZoomEnabled());
    dialog_->Libere();
}

TEST_F(PictureDialog, TheMagentaBoxIsShownOnlyWhenTheCallerAllowsIt) {
    // Each pass creates and destroys its own windows and nulls the handles, so TearDown does not
    // destroy them a second time.
    for (int flags : {0, static_cast<int>(IMG_DIALOGUE_MAGENTA)}) {
        OpenPanel(flags);
        EXPECT_EQ(IsWindowVisible(GetDlgItem(panel_, IDC_PICTURE_MAGENTA)) != FALSE, flags != 0) << flags;
        dialog_->Libere();
        DestroyWindow(panel_);
        DestroyWindow(parent_);
        panel_ = parent_ = nullptr;
    }
}

// Checked at two sizes. The column's widest control ends 10 pixels from the right edge. The
// preview area ends 20 pixels left of the column and 36 pixels above the bottom. The info sits 12
// pixels under the zoom button, aligned with the column's left edge.
TEST_F(PictureDialog, TheColumnKeepsToTheRightAndThePreviewFillsTheRest) {
    OpenPanel(IMG_DIALOGUE_MAGENTA);
    for (SIZE size : {SIZE{600, 200}, SIZE{450, 160}}) {
        SetWindowPos(panel_, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
        RECT client;
        GetClientRect(panel_, &client);
        // Starting at client.right lets the minimum find the leftmost edge among the column's
        // controls.
        int left = client.right;
        for (int id : {IDC_PICTURE_PREVIEW_ON, IDC_PICTURE_MAGENTA, IDC_PICTURE_ZOOM}) {
            RECT rect = ChildRect(panel_, id);
            left = std::min<int>(left, rect.left);
            EXPECT_LE(rect.right, client.right - 10) << id;
        }
        // The widest control of the column ends 10 pixels from the edge.
        int widest = 0;
        for (int id : {IDC_PICTURE_PREVIEW_ON, IDC_PICTURE_MAGENTA, IDC_PICTURE_ZOOM})
            widest = std::max<int>(widest, ChildRect(panel_, id).right);
        EXPECT_EQ(widest, client.right - 10);
        RECT area = ChildRect(panel_, IDC_PICTURE_PREVIEW_AREA);
        EXPECT_EQ(area.right, left - 20);
        EXPECT_EQ(area.bottom, client.bottom - 36);
        RECT info = ChildRect(panel_, IDC_PICTURE_INFO);
        EXPECT_EQ(info.top, ChildRect(panel_, IDC_PICTURE_ZOOM).bottom + 12);
        EXPECT_EQ(info.left, left);
    }
    dialog_->Libere();
}

TEST_F(PictureDialog, TheFilterComesFromTheCallerTheImageServiceOrTheBitmapDefault) {
    CDialogueImage* dialog = new CDialogueImage(factory_, nullptr);
    dialog->Prepare("", "Textes (*.txt)|*.txt||", nullptr, 0);
    // The '|' separators become NULs. The explicit length of 24 is needed because the literal
    // holds embedded NULs: 14 characters of name, one NUL, 5 of pattern, then four NULs.
    EXPECT_EQ(dialog->FiltreSysteme(), std::string("Textes (*.txt)\0*.txt\0\0\0\0", 24));
    dialog->Prepare("", nullptr, nullptr, 0);
    // rfind with position 0 is a prefix test: with a factory and no filter, the list opens with
    // the all-images entry.
    EXPECT_EQ(dialog->FiltreSysteme().rfind(std::string("Toutes les images (", 19), 0), 0u);
    EXPECT_EQ(dialog->Libere(), 0);
    // With no factory and an empty filter, the bitmap filter is the only one left.
    CDialogueImage* alone = new CDialogueImage(nullptr, nullptr);
    alone->Prepare("", "", nullptr, 0);
    EXPECT_EQ(alone->FiltreSysteme(), std::string("Bitmap (*.bmp)\0*.bmp\0\0\0\0", 24));
    // The reference count goes from 1 after new to 2 here, then back to 1 and 0 with each Libere.
    EXPECT_EQ(alone->AjouteReference(), 2);
    EXPECT_EQ(alone->Libere(), 1);
    EXPECT_EQ(alone->Libere(), 0);
}

// The real dialog: a file of the list chosen by the user is previewed; cancelling answers an empty path.
TEST_F(PictureDialog, TheOpenDialogPreviewsTheChosenFileAndCancelAnswersNothing) {
    parent_ = CreateWindowExA(0, "FauxDialogueOuvrir", "Editeur", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                              nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    CDialogueImage* dialog = new CDialogueImage(factory_, &help_);
    dialog->Prepare("Choisir une image", nullptr, parent_, IMG_DIALOGUE_MAGENTA);
    dialog->DefinitDossier(kFixtures.c_str());
    std::string info;
    bool selected = false;
    HWND found = nullptr;
    // The step functions are meant to run in turn while Execute's dialog is up; Finished below
    // checks that all of them ran.
    Steps steps({
        [&] { found = FindWindowA("#32770", "Choisir une image"); },
        [&] {
            ASSERT_NE(found, nullptr);
            // The file list is the SysListView32 inside the dialog's SHELLDLL_DefView child.
            HWND list = FindWindowExA(FindWindowExA(found, nullptr, "SHELLDLL_DefView", nullptr), nullptr,
                                      "SysListView32", nullptr);
            ASSERT_NE(list, nullptr);
            LVFINDINFOA find = {};
            find.flags = LVFI_STRING;
            find.psz = "petite.png";
            int item = static_cast<int>(
                SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
            // Retries without the extension, for when the shell hides known extensions.
            if (item < 0) {
                find.psz = "petite";
                item = static_cast<int>(
                    SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
            }
            ASSERT_GE(item, 0);
            LVITEMA state = {};
            state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            state.state = LVIS_SELECTED | LVIS_FOCUSED;
            // Selecting and focusing the item makes the dialog report a selection change, so the
            // next step finds the preview filled.
            SendMessageA(list, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&state));
            selected = true;
        },
        [&] {
            HWND panel = nullptr;
            // The panel is a direct child of the dialog, recognised by holding both the info and
            // the preview area controls.
            for (HWND child = GetWindow(found, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                if (GetDlgItem(child, IDC_PICTURE_INFO) && GetDlgItem(child, IDC_PICTURE_PREVIEW_AREA))
                    panel = child;
            }
            ASSERT_NE(panel, nullptr);
            info = Text(panel, IDC_PICTURE_INFO);
            SaveScreen("picture-dialog.bmp");
        },
        [&] { PostMessageA(found, WM_COMMAND, IDCANCEL, 0); },
    });
    EXPECT_EQ(dialog->Execute(), 0);
    EXPECT_TRUE(steps.Finished());
    EXPECT_TRUE(selected);
    EXPECT_EQ(info, "Format : PNG\r\nLargeur : 100\r\nHauteur : 50");
    EXPECT_STREQ(dialog->Chemin(), "");
    dialog->Libere();
}

TEST_F(PictureDialog, ANameTypedInTheDialogIsThePathChosen) {
    CDialogueImage* dialog = new CDialogueImage(factory_, &help_);
    dialog->Prepare("Choisir une image", nullptr, nullptr, 0);
    dialog->DefinitDossier(kFixtures.c_str());
    std::string wanted = Fixture("moitie.bmp");
    Steps steps({
        [&] {
            HWND found = FindWindowA("#32770", "Choisir une image");
            ASSERT_NE(found, nullptr);
            // cmb13 is the file name combo box and edt1 the plain edit; whichever the dialog has
            // receives the full path.
            HWND name = GetDlgItem(found, cmb13);
            if (!name)
                name = GetDlgItem(found, edt1);
            ASSERT_NE(name, nullptr);
            SetWindowTextA(name, wanted.c_str());
            PostMessageA(found, WM_COMMAND, IDOK, 0);
        },
        [&] {
            // Whatever still shows (a refusal of the name) is cancelled: the test must not hang.
            for (HWND left = GetForegroundWindow();
                 left && GetWindowThreadProcessId(left, nullptr) == GetCurrentThreadId(); left = nullptr)
                PostMessageA(left, WM_COMMAND, IDCANCEL, 0);
        },
        [] {},
    });
    // OK answers 1; the path is compared case-insensitively because the dialog may change its
    // letter case.
    EXPECT_EQ(dialog->Execute(), 1);
    EXPECT_EQ(lstrcmpiA(dialog->Chemin(), wanted.c_str()), 0) << dialog->Chemin();
    dialog->Libere();
}

TEST(ZoomSize, AtLeast320By200AtMost95PercentOfTheScreen) {
    const struct {
        int width, height, screenWidth, screenHeight, cx, cy;
    } cases[] = {
        {100, 50, 1024, 768, 320, 200}, {3000, 3000, 1024, 768, 972, 729}, {500, 300, 1024, 768, 500, 300},
        {0, 0, 1024, 768, 320, 200},    {500, 900, 1024, 768, 500, 729},   {400, 250, 300, 150, 320, 200},
    };
    for (const auto& c : cases) {
        // The result is at least 320x200 and at most 95% of the screen, each side capped on its
        // own. For 3000x3000 on 1024x768, 1024*95/100 gives 972 and 768*95/100 gives 729. For
        // 500x900, only the height is capped, so 500x729. On a 300x150 screen, 95% is below the
        // minimum, and 320x200 wins.
        SIZE size = TailleZoom(c.width, c.height, c.screenWidth, c.screenHeight);
        EXPECT_EQ(size.cx, c.cx) << c.width << "x" << c.height;
        EXPECT_EQ(size.cy, c.cy) << c.width << "x" << c.height;
    }
}

class Zoom : public PictureDialog {};

TEST_F(Zoom, TheWindowIsSizedForThePictureAndItsOwnerDisabledMeanwhile) {
    int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const struct {
        const char* name;
        int cx, cy;
    } cases[] = {{"petite.png", 320, 200}, {"grande.png", screenWidth * 95 / 100, screenHeight * 95 / 100}};
    for (const auto& c : cases) {
        // A "MainIMG" project object is used as an IImageZR; Charge answers 1 when the file loads.
        IImageZR* image = static_cast<IImageZR*>(factory_->CreeObjetProjet(0, 0, 0, 0, "MainIMG", 0, nullptr));
        ASSERT_EQ(image->Charge(Fixture(c.name).c_str()), 1);
        HWND owner = CreateWindowExA(0, "FauxDialogueOuvrir", "Ouvrir", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                     200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        // Resets the assistant for each pass so the restore check below reflects this window only.
        help_.on = 1;
        help_.changes.clear();
        RECT window = {}, button = {}, client = {};
        bool ownerEnabled = true;
        int assistant = -1;
        char className[64] = "";
        Steps steps({
            [&] {
                HWND zoom = FenetreZoomOuverte();
                ASSERT_NE(zoom, nullptr);
                GetClassNameA(zoom, className, sizeof className);
                GetWindowRect(zoom, &window);
                GetClientRect(zoom, &client);
                GetWindowRect(GetDlgItem(zoom, IDOK), &button);
                MapWindowPoints(nullptr, zoom, reinterpret_cast<POINT*>(&button), 2);
                ownerEnabled = IsWindowEnabled(owner) != FALSE;
                assistant = help_.on;
                if (std::string(c.name) == "petite.png")
                    SaveScreen("zoom.bmp");
                SendMessageA(zoom, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
            },
        });
        // The window stands at (10,10). Its OK button is 80 wide and ends 10 pixels from the right
        // edge, 34 pixels above the bottom. The owner and the assistant are disabled meanwhile and
        // both restored afterwards.
        EXPECT_EQ(AfficheZoom(owner, image, &help_), 1);
        EXPECT_STREQ(className, "ZRZoomImage");
        EXPECT_EQ(window.left, 10);
        EXPECT_EQ(window.top, 10);
        EXPECT_EQ(window.right - window.left, c.cx) << c.name;
        EXPECT_EQ(window.bottom - window.top, c.cy) << c.name;
        EXPECT_EQ(button.left, client.right - 90);
        EXPECT_EQ(button.top, client.bottom - 34);
        EXPECT_EQ(button.right - button.left, 80);
        EXPECT_FALSE(ownerEnabled);
        EXPECT_EQ(assistant, 0);
        EXPECT_TRUE(IsWindowEnabled(owner));
        EXPECT_EQ(help_.on, 1);  // restored
        EXPECT_EQ(FenetreZoomOuverte(), nullptr);
        DestroyWindow(owner);
        // 0 means the test held the last reference once the window let go of its own.
        EXPECT_EQ(image->Libere(), 0);  // the window gave back its reference
    }
}

TEST_F(Zoom, TheButtonAndClosingEndItAndAQuitGoesOnToTheCallersLoop) {
    IImageZR* image = static_cast<IImageZR*>(factory_->CreeObjetProjet(0, 0, 0, 0, "MainIMG", 0, nullptr));
    ASSERT_EQ(image->Charge(Fixture("anim.gif").c_str()), 1);
    // The three endings are the OK button, WM_CLOSE and a quit message. Each makes AfficheZoom
    // answer 1; the quit message stays queued for the caller.
    const std::function<void(HWND)> endings[] = {
        [](HWND zoom) { SendMessageA(GetDlgItem(zoom, IDOK), BM_CLICK, 0, 0); },
        [](HWND zoom) { PostMessageA(zoom, WM_CLOSE, 0, 0); },
        [](HWND) { PostQuitMessage(7); },
    };
    for (size_t i = 0; i < 3; ++i) {
        Steps steps({[&] {
            HWND zoom = FenetreZoomOuverte();
            ASSERT_NE(zoom, nullptr);
            // Timer 1 advances the GIF animation before each ending.
            SendMessageA(zoom, WM_TIMER, 1, 0);  // an animation step
            endings[i](zoom);
        }});
        EXPECT_EQ(AfficheZoom(nullptr, image, nullptr), 1) << i;
        EXPECT_EQ(FenetreZoomOuverte(), nullptr) << i;
    }
    MSG message;
    // The WM_QUIT posted in the third pass is still queued, with its exit code of 7.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 7u);
    // An empty picture opens nothing.
    image->Vide();
    // An emptied picture and a null picture both answer 0 without opening a window.
    EXPECT_EQ(AfficheZoom(nullptr, image, nullptr), 0);
    EXPECT_EQ(AfficheZoom(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(image->Libere(), 0);
}

}  // namespace
