// The error report dialog under the virtual display: opened on errors whose module's .err file holds details,
// actions, both or neither, driven with the messages a user's actions send, and read back from its controls.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "CleRegistre.h"
#include "ErrorDialog.h"
#include "MessageCapture.h"
#include "ProgramPaths.h"
#include "ResourceTexts.h"
#include "ScopedSettings.h"
#include "ScreenShot.h"
#include "TempFolder.h"
#include "TimerSteps.h"
#include "XError.h"
#include "resource.h"

namespace {

const char kSeparator[] = "**********************************************\r\n\r\n";

const char kErrText[] =
    "[1]\r\nMSG1=Premier\r\nMSG2=Second\r\nACTION1=AIDE,HOuvre,HFerme\r\nACTION2=LANCE,Notes,notepad.exe\r\n"
    "[2]\r\nMSG1=Seulement des d\xE9tails\r\n"
    "[3]\r\nACTION1=LANCE,Notes,notepad.exe\r\n"
    "[4]\r\nMSG1=Un\r\nMSG2=\r\nMSG3=Jamais lu\r\n";

// EnumThreadWindows callback that records a window of the standard dialog class "#32770". It
// returns TRUE so enumeration goes on, which means the last such window found wins.
BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    if (strcmp(name, "#32770") == 0)
        *reinterpret_cast<HWND*>(found) = window;
    return TRUE;
}

// Gives the open dialog of the current thread, or nullptr when there is none. EnumThreadWindows
// sees only top-level windows of the thread, so the steps must run on the thread that called
// ErrorDialog.
HWND TheDialog() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The 8192-character buffer cuts off longer texts, so the full report with its dump must fit in it
// for the comparisons to hold.
std::string TextOf(HWND window) {
    char text[8192] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// A control's place in the dialog's client area.
RECT Place(HWND dialog, int id) {
    RECT r = {};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    // Passing two points converts both corners of the screen rectangle into the dialog's client
    // coordinates in one call.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool Visible(HWND dialog, int id) {
    // Reads WS_VISIBLE from the control's own style rather than calling IsWindowVisible. A control
    // therefore counts as shown by its own flag, whether or not the dialog itself is on screen
    // yet.
    return (GetWindowLongPtrA(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

int ClientHeight(HWND dialog) {
    RECT r;
    GetClientRect(dialog, &r);
    // The client rectangle always has top 0, so bottom is the client height.
    return r.bottom;
}

std::string Clipboard(HWND owner) {
    std::string text = "<none>";
    if (!OpenClipboard(owner))
        return "<not opened>";
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        // The locked text is copied into the string before GlobalUnlock, so nothing points into
        // the clipboard memory afterwards.
        text = static_cast<const char*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// What a help viewer was asked.
struct HelpLog {
    // Counts the start and end calls, keeps every keyword in order and keeps only the last help
    // file asked for.
    int starts = 0, ends = 0;
    std::vector<std::string> keywords;
    std::string file;
};
// These three functions fill an ErrorHelpViewer. Each gets the HelpLog through the context pointer
// the viewer carries, and start and lookup report success with 1.
int HelpStart(void* context) {
    ++static_cast<HelpLog*>(context)->starts;
    return 1;
}
int HelpLookup(void* context, HWND, const char* file, const char* keyword) {
    HelpLog* log = static_cast<HelpLog*>(context);
    log->keywords.push_back(keyword);
    // Only the last file is kept, which is enough because the help test expects every lookup to
    // name the same file.
    log->file = file;
    return 1;
}
void HelpEnd(void* context) {
    ++static_cast<HelpLog*>(context)->ends;
}

class ErrorDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The dialog's template and texts come from the test executable's own resources.
        SetResourceModule(GetModuleHandleA(nullptr));
        // program_ plays the folder the program runs from and holds ZRTEST.ERR. fallback_ is named
        // in the settings as the Program folder and holds only ZRAILLEURS.ERR, so the fallback
        // test can only succeed through the setting.
        program_ = folder_.Path() + "\\Programmes";
        fallback_ = folder_.Path() + "\\Ailleurs";
        CreateDirectoryA(program_.c_str(), nullptr);
        CreateDirectoryA(fallback_.c_str(), nullptr);
        ASSERT_TRUE(WriteWholeFile(program_ + "\\ZRTEST.ERR", kErrText));
        ASSERT_TRUE(WriteWholeFile(fallback_ + "\\ZRAILLEURS.ERR", "[9]\r\nMSG1=Du dossier des r\xE9glages\r\n"));
        // Saved so TearDown can put the program path back for tests that run later.
        previousProgram_ = CheminProgramme();
        // The program path is pointed into program_, so ZRTEST.ERR sits beside this executable,
        // which does not exist.
        DefinitCheminProgramme((program_ + "\\Quarvel8.exe").c_str());
        EcritChaineCommun("Program", fallback_.c_str(), "Folders");
        // The help folder setting. The help test expects the viewer to be given
        // C:\Aide\ZRLANG.CHM, built from this folder.
        EcritChaineCommun("Help", "C:\\Aide", "Folders");
    }
    void TearDown() override {
        DefinitCheminProgramme(previousProgram_.c_str());
        SetResourceModule(nullptr);
    }
    // An error of module ZRTEST.DLL with .err section `identifier`: a block, its line and a debug text.
    static void Fill(CXError& error, int identifier, int level = EL_FATAL) {
        // The default fatal level gives the OK button and the fatal caption, as
        // CaptionAndButtonByLevel checks.
        error.SetLevel(level);
        error.SetModule("ZRTEST.DLL", "1.0");
        error.SetErrIdentifier(identifier);
        error.SetPlace("Clic sur OK", "Clic sur OK", 7, 1);
        error.AppendMessage("Fichier absent");
        // This text shows in the internal group as "\r\ntrace interne" once that group is opened.
        error.AddDebugInfo("trace interne");
    }
    // Opens the dialog and plays `steps` while it runs; the dialog's result.
    static int Run(const CXError& error,
                   std::vector<std::function<void()>> steps,
                   unsigned caption = 0,
                   bool debug = false) {
        // The player is built before the modal call, so its steps run while ErrorDialog's loop
        // runs. Finished then checks that every step ran before the dialog returned.
        Steps player(std::move(steps));
        // A caption of 0 lets the error level choose the caption. Passing debug true shows the
        // Debug button.
        int result = ErrorDialog(GetModuleHandleA(nullptr), nullptr, &error, caption, debug);
        EXPECT_TRUE(player.Finished());
        return result;
    }

    ScopedSettings settings_;
    TempFolder folder_;
    std::string program_, fallback_, previousProgram_;
};

// The expected layout for one .err section: which groups show, the details text and the rows of
// the action list.
struct LayoutCase {
    int identifier;
    bool details;
    bool help;
    const char* detailText;
    std::vector<std::string> rows;
};

TEST_F(ErrorDialogTest, LayoutFollowsWhatTheErrFileHolds) {
    const LayoutCase cases[] = {
        {1,
         true,
         true,
         "Premier\r\nSecond\r\n",
         {"Consulter l'aide en ligne sur la fonction HOuvre", "Consulter l'aide en ligne sur la fonction HFerme",
          "Lancer Notes"}},
        {2, true, false, "Seulement des d\xE9tails\r\n", {}},
        {3, false, true, "", {"Lancer Notes"}},
        {4, true, false, "Un\r\n", {}},
        {40, false, false, "", {}},  // no such section
    };
    // The places of the full layout, measured on the first case.
    RECT fullDetails = {}, fullHelp = {}, fullOk = {};
    // Case 1 must come first, because it measures the full layout that every later case is
    // compared against.
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.identifier);
        CXError error;
        Fill(error, c.identifier);
        Run(error, {[&] {
                        HWND dialog = TheDialog();
                        ASSERT_NE(dialog, nullptr);
                        // Each group box and its content control follow the same flag.
                        EXPECT_EQ(Visible(dialog, IDC_ERROR_GROUP_DETAILS), c.details);
                        EXPECT_EQ(Visible(dialog, IDC_ERROR_DETAILS), c.details);
                        EXPECT_EQ(Visible(dialog, IDC_ERROR_GROUP_HELP), c.help);
                        EXPECT_EQ(Visible(dialog, IDC_ERROR_ACTIONS), c.help);
                        EXPECT_EQ(Visible(dialog, IDC_ERROR_EXECUTE), c.help);
                        EXPECT_FALSE(Visible(dialog, IDC_ERROR_GROUP_INTERNAL));
                        EXPECT_FALSE(Visible(dialog, IDC_ERROR_DEBUG_TEXT));
                        EXPECT_FALSE(Visible(dialog, IDC_ERROR_DEBUG)) << "no debugging unless allowed";
                        EXPECT_TRUE(Visible(dialog, IDOK));
                        EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_ERROR_DETAILS)), c.detailText);
                        HWND list = GetDlgItem(dialog, IDC_ERROR_ACTIONS);
                        std::vector<std::string> rows;
                        // LB_GETCOUNT is asked again on each pass. Rows longer than the
                        // 256-character buffer would overflow it, but the rows expected here are
                        // short.
                        for (int i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
                            char row[256] = "";
                            SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(row));
                            rows.push_back(row);
                        }
                        EXPECT_EQ(rows, c.rows);
                        if (!c.rows.empty()) {
                            EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0) << "the first entry is selected";
                        }

                        RECT ok = Place(dialog, IDOK);
                        // The same 12-pixel bottom margin holds for every layout, whichever groups
                        // are hidden.
                        EXPECT_EQ(ClientHeight(dialog), ok.bottom + 12) << "the dialog ends 12 pixels below its button";
                        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
                        if (c.identifier == 1) {
                            fullDetails = Place(dialog, IDC_ERROR_GROUP_DETAILS);
                            fullHelp = Place(dialog, IDC_ERROR_GROUP_HELP);
                            fullOk = ok;
                        } else {
                            // step is the vertical distance between the details and help group
                            // boxes in the full layout, and each hidden group lifts OK by one
                            // step. For example, section 40 hides both groups, so OK sits 2 × step
                            // higher. Section 3 hides only details, so the help group takes the
                            // details group's place.
                            int step = fullHelp.top - fullDetails.top;
                            int hidden = (c.details ? 0 : 1) + (c.help ? 0 : 1);
                            EXPECT_EQ(ok.top, fullOk.top - hidden * step) << "each hidden group lifts the buttons";
                            if (c.help && !c.details) {
                                EXPECT_EQ(Place(dialog, IDC_ERROR_GROUP_HELP).top, fullDetails.top);
                            }
                        }
                    },
                    [&] {
                        // Once the dialog has painted.
                        if (c.identifier == 1)
                            SaveScreen("error-dialog-full.bmp");
                        else if (c.identifier == 40)
                            SaveScreen("error-dialog-bare.bmp");
                        // A post rather than a send, so this step returns before the dialog ends
                        // its modal loop and Run can return.
                        PostMessageA(TheDialog(), WM_COMMAND, IDOK, 0);
                    }});
    }
}

TEST_F(ErrorDialogTest, ModifierClickTogglesTheInternalInformation) {
    CXError error;
    Fill(error, 1);
    Run(error, {[&] {
                    HWND dialog = TheDialog();
                    ASSERT_NE(dialog, nullptr);
                    int closed = ClientHeight(dialog);
                    // A left-button release with no MK_ flags set, which must leave the dialog as
                    // it is.
                    SendMessageA(dialog, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
                    EXPECT_FALSE(Visible(dialog, IDC_ERROR_GROUP_INTERNAL)) << "a plain click changes nothing";
                    EXPECT_EQ(ClientHeight(dialog), closed);

                    // Holding Ctrl, Shift or the right button during the left release opens the
                    // internal group. The same message sent a second time closes it and restores
                    // the height.
                    const WPARAM modifiers[] = {MK_CONTROL, MK_SHIFT, MK_RBUTTON};
                    for (WPARAM held : modifiers) {
                        SCOPED_TRACE(held);
                        SendMessageA(dialog, WM_LBUTTONUP, held, MAKELPARAM(5, 5));
                        EXPECT_TRUE(Visible(dialog, IDC_ERROR_GROUP_INTERNAL));
                        EXPECT_TRUE(Visible(dialog, IDC_ERROR_DEBUG_TEXT));
                        // Opened, the internal group lies below OK, and the dialog ends 12 pixels
                        // below the group rather than below the button.
                        EXPECT_EQ(ClientHeight(dialog), Place(dialog, IDC_ERROR_GROUP_INTERNAL).bottom + 12);
                        EXPECT_GT(Place(dialog, IDC_ERROR_GROUP_INTERNAL).top, Place(dialog, IDOK).bottom);
                        EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_ERROR_DEBUG_TEXT)), "\r\ntrace interne");
                        SendMessageA(dialog, WM_LBUTTONUP, held, MAKELPARAM(5, 5));
                        EXPECT_FALSE(Visible(dialog, IDC_ERROR_GROUP_INTERNAL));
                        EXPECT_EQ(ClientHeight(dialog), closed);
                    }
                    // Left open so the screenshot in the next step shows the internal area.
                    SendMessageA(dialog, WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(5, 5));
                },
                [] {
                    SaveScreen("error-dialog-debug.bmp");
                    PostMessageA(TheDialog(), WM_COMMAND, IDOK, 0);
                }});
}

TEST_F(ErrorDialogTest, CopyPutsTheExactReportOnTheClipboard) {
    CXError error;
    Fill(error, 2);
    // The report in order: the place sentence, the message, two blank lines, the separator, the
    // heading and the error's own dump. The message control must show exactly this, and Copy must
    // put exactly this on the clipboard.
    std::string expected = std::string("Erreur \xE0 la ligne 7 du traitement Clic sur OK.\r\nFichier absent\r\n") +
                           "\r\n\r\n" + kSeparator + "Informations techniques\r\n\r\n" + error.Dump().Text();
    Run(error, {[&] {
            HWND dialog = TheDialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_ERROR_MESSAGE)), expected) << "the report is what is shown";
            SendMessageA(dialog, WM_COMMAND, IDC_ERROR_COPY, 0);
            // SendMessage handles the copy before it returns, so the clipboard can be read
            // straight away.
            EXPECT_EQ(Clipboard(dialog), expected);
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        }});
}

struct CaptionCase {
    const char* name;
    int level;
    unsigned caption;
    const char* expectedCaption;
    const char* expectedButton;
};

TEST_F(ErrorDialogTest, CaptionAndButtonByLevel) {
    // Level 7 is none of the named levels and gets the fatal caption and OK. A nonzero caption
    // number replaces the level's caption, but the button still follows the level.
    const CaptionCase cases[] = {
        {"fatal", EL_FATAL, 0,
         "M\xE9"
         "canisme de s\xE9"
         "curit\xE9 du K-Langage",
         "OK"},
        {"non-fatal", EL_ONRETURN, 0,
         "Erreur non fatale d\xE9tect\xE9"
         "e par le m\xE9"
         "canisme de s\xE9"
         "curit\xE9 du K-Langage",
         "&Continuer"},
        {"a caption number wins", EL_ONRETURN, IDS_ERROR_CAPTION, "Erreur", "&Continuer"},
        {"undetermined level", 7, 0,
         "M\xE9"
         "canisme de s\xE9"
         "curit\xE9 du K-Langage",
         "OK"},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        CXError error;
        Fill(error, 4, c.level);
        Run(error, {[&] {
                HWND dialog = TheDialog();
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(TextOf(dialog), c.expectedCaption);
                EXPECT_EQ(TextOf(GetDlgItem(dialog, IDOK)), c.expectedButton);
                EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_ERROR_COPY)), "&Copier");
                // Checks that a big icon has been set on the dialog.
                EXPECT_NE(SendMessageA(dialog, WM_GETICON, ICON_BIG, 0), 0);
                PostMessageA(dialog, WM_COMMAND, IDOK, 0);
            }},
            c.caption);
    }
}

TEST_F(ErrorDialogTest, ResultsOfTheWaysOut) {
    CXError error;
    Fill(error, 4);
    // Closing from the system menu gives 1, the same as OK. The Debug button appears only with
    // debug true, and choosing it gives 2.
    EXPECT_EQ(Run(error, {[] { SendMessageA(TheDialog(), WM_SYSCOMMAND, SC_CLOSE, 0); }}), 1) << "system close";
    EXPECT_EQ(Run(error, {[] { PostMessageA(TheDialog(), WM_COMMAND, IDOK, 0); }}), 1);
    EXPECT_EQ(Run(error, {[] {
                      HWND dialog = TheDialog();
                      EXPECT_TRUE(Visible(dialog, IDC_ERROR_DEBUG));
                      EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_ERROR_DEBUG)),
                                "D\xE9"
                                "bo&guer");
                      PostMessageA(dialog, WM_COMMAND, IDC_ERROR_DEBUG, 0);
                  }},
                  0, true),
              2);
    // A module without the dialog's template: nothing shows, and that counts as OK.
    EXPECT_EQ(ErrorDialog(GetModuleHandleA("kernel32.dll"), nullptr, &error, 0, true), 1);
}

TEST_F(ErrorDialogTest, ExecuteLooksHelpUpAndAsksBeforeLaunching) {
    HelpLog log;
    // The viewer's hooks take the place of the real help viewer while the dialog runs, and they
    // are removed after Run.
    ErrorHelpViewer viewer = {HelpStart, HelpLookup, HelpEnd, &log};
    SetErrorHelpViewer(&viewer);
    // Every message box is answered with IDCANCEL and recorded, so the launch is shown but
    // refused.
    MessageCapture boxes(IDCANCEL);
    CXError error;
    Fill(error, 1);
    Run(error, {[&] {
            HWND dialog = TheDialog();
            ASSERT_NE(dialog, nullptr);
            HWND list = GetDlgItem(dialog, IDC_ERROR_ACTIONS);
            // The first Execute uses the preselected row 0 (HOuvre). Row 1 looks up HFerme. Row 2
            // is the launch, which shows one box and is cancelled.
            SendMessageA(dialog, WM_COMMAND, IDC_ERROR_EXECUTE, 0);
            SendMessageA(list, LB_SETCURSEL, 1, 0);
            SendMessageA(dialog, WM_COMMAND, IDC_ERROR_EXECUTE, 0);
            SendMessageA(list, LB_SETCURSEL, 2, 0);
            SendMessageA(dialog, WM_COMMAND, IDC_ERROR_EXECUTE, 0);
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        }});
    SetErrorHelpViewer(nullptr);
    EXPECT_EQ(log.keywords, (std::vector<std::string>{"HOuvre", "HFerme"}));
    EXPECT_EQ(log.file, "C:\\Aide\\ZRLANG.CHM");
    EXPECT_EQ(log.starts, 1) << "help is started once for the dialog";
    EXPECT_EQ(log.ends, 1) << "and released when it closes";
    ASSERT_EQ(boxes.Boxes().size(), 1u) << "the launch shows its command line first";
    EXPECT_NE(boxes.Boxes()[0].text.find("notepad.exe"), std::string::npos) << boxes.Boxes()[0].text;
}

// ZRAILLEURS.ERR exists only in the folder named by the Program setting, not beside the program.
TEST_F(ErrorDialogTest, TheErrFileOfTheSettingsFolderWhenNoneBesideTheProgram) {
    CXError error;
    // Only module and section are set; no level, place or message.
    error.SetModule("C:\\Modules\\ZRAILLEURS.DLL", "1.0");
    error.SetErrIdentifier(9);
    Run(error, {[&] {
            HWND dialog = TheDialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_ERROR_DETAILS)), "Du dossier des r\xE9glages\r\n");
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        }});
}

TEST_F(ErrorDialogTest, ResizingKeepsSharesAndButtonPlaces) {
    CXError error;
    Fill(error, 1);
    Run(error, {[&] {
            HWND dialog = TheDialog();
            ASSERT_NE(dialog, nullptr);
            RECT message = Place(dialog, IDC_ERROR_MESSAGE), details = Place(dialog, IDC_ERROR_DETAILS);
            RECT list = Place(dialog, IDC_ERROR_ACTIONS), ok = Place(dialog, IDOK),
                 copy = Place(dialog, IDC_ERROR_COPY);
            RECT execute = Place(dialog, IDC_ERROR_EXECUTE), helpGroup = Place(dialog, IDC_ERROR_GROUP_HELP);
            RECT window;
            GetWindowRect(dialog, &window);
            // The window grows by 100 pixels in width and 120 in height while its position stays
            // put.
            SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left + 100, window.bottom - window.top + 120,
                         SWP_NOMOVE | SWP_NOZORDER);
            auto height = [](const RECT& r) { return r.bottom - r.top; };
            auto width = [](const RECT& r) { return r.right - r.left; };
            RECT message2 = Place(dialog, IDC_ERROR_MESSAGE), details2 = Place(dialog, IDC_ERROR_DETAILS);
            RECT list2 = Place(dialog, IDC_ERROR_ACTIONS), ok2 = Place(dialog, IDOK),
                 copy2 = Place(dialog, IDC_ERROR_COPY);
            EXPECT_EQ(width(message2), width(message) + 100);
            EXPECT_EQ(width(details2), width(details) + 100);
            EXPECT_EQ(width(list2), width(list) + 100);
            // The whole 120 extra pixels must go to the message, details and list, in proportion
            // to their opening heights. For example, with heights of 60, 40 and 20, the message
            // gains 60, so its share is 60/120 = 0.5, which equals 60/120 of the total height.
            int grown = (height(message2) - height(message)) + (height(details2) - height(details)) +
                        (height(list2) - height(list));
            EXPECT_EQ(grown, 120) << "the free height is shared out whole";
            // Shares as the heights were at opening (to a pixel of rounding).
            double share = double(height(message2) - height(message)) / 120;
            double expected = double(height(message)) / (height(message) + height(details) + height(list));
            EXPECT_NEAR(share, expected, 0.01);
            // OK follows the right edge, Copy keeps its left place, and Execute keeps its offset
            // from the help group's right and top edges.
            EXPECT_EQ(ok2.right, ok.right + 100) << "the default button stays at the right";
            EXPECT_EQ(ok2.bottom + 12, ClientHeight(dialog));
            EXPECT_EQ(copy2.left, copy.left);
            RECT execute2 = Place(dialog, IDC_ERROR_EXECUTE), helpGroup2 = Place(dialog, IDC_ERROR_GROUP_HELP);
            EXPECT_EQ(execute2.right - helpGroup2.right, execute.right - helpGroup.right);
            EXPECT_EQ(execute2.top - helpGroup2.top, execute.top - helpGroup.top);
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        }});
}

}  // namespace
