/*
 * Runs the modal error dialog around a DialogState that ErrorDialog keeps on its stack and the
 * procedure stores in DWLP_USER at WM_INITDIALOG. Initialise fills the texts, reads the error's
 * section from its .err file into the action list and the detail edit, and records every control's
 * template rectangle before FitHeight sizes the window. Layout then recomputes each control's
 * place from those recorded rectangles, the blocks shown and the client size, so WM_SIZE and the
 * modifier click that toggles the debug block both go through it. An action either looks up a help
 * keyword, through the registered viewer or through HTML Help loaded on demand, or runs a command
 * line once the user confirms. WM_DESTROY ends help and destroys the icons.
 */
#include "ErrorDialog.h"

#include <htmlhelp.h>
#include <string.h>

#include <string>
#include <vector>

#include "CleRegistre.h"
#include "ErrorReport.h"
#include "Messages.h"
#include "ProgramPaths.h"
#include "ResourceTexts.h"
#include "resource.h"

namespace {

// Set by SetErrorHelpViewer and shared by every dialog opened afterwards. Only the pointer is
// kept, so the structure it points to must outlive any dialog that uses it. When null, LookUp
// loads hhctrl.ocx instead.
const ErrorHelpViewer* gHelpViewer = nullptr;

// The dialog's blocks from top to bottom; a hidden block lifts everything below it.
enum Block { kWhat, kDetails, kHelp, kButtons, kDebug, kBlockCount };

// One row of the layout table: the block the control moves with, and how it stretches when the
// client area changes width or height.
struct Control {
    int id;
    Block block;
    bool grows;  // takes a share of the free height (the edits and the list, with their groups)
    bool isGroup;
    // Shifted by the change in width instead of stretched by it, as with the Execute and OK
    // buttons.
    bool followsRight;  // keeps its distance to the right edge
};

// A row's index is also its index into DialogState::original. Initialise takes each block's
// growHeight from the block's non-group growing control, so kWhat gets IDC_ERROR_MESSAGE's height.
// kButtons has no growing control, so its growHeight stays 0 and it never takes extra height.
const Control kControls[] = {
    {IDC_ERROR_GROUP_WHAT, kWhat, true, true, false},       {IDC_ERROR_MESSAGE, kWhat, true, false, false},
    {IDC_ERROR_GROUP_DETAILS, kDetails, true, true, false}, {IDC_ERROR_DETAILS, kDetails, true, false, false},
    {IDC_ERROR_GROUP_HELP, kHelp, true, true, false},       {IDC_ERROR_ACTIONS, kHelp, true, false, false},
    {IDC_ERROR_EXECUTE, kHelp, false, false, true},         {IDC_ERROR_COPY, kButtons, false, false, false},
    {IDC_ERROR_DEBUG, kButtons, false, false, false},       {IDOK, kButtons, false, false, true},
    {IDC_ERROR_GROUP_INTERNAL, kDebug, true, true, false},  {IDC_ERROR_DEBUG_TEXT, kDebug, true, false, false},
};
const int kControlCount = sizeof kControls / sizeof kControls[0];

// The control's place in kControls.
constexpr int IndexOf(int id) {
    for (int i = 0; i < kControlCount; ++i)
        if (kControls[i].id == id)
            return i;
    return -1;
}

// Lives on ErrorDialog's stack for the whole modal loop; the procedure reaches it through
// DWLP_USER.
struct DialogState {
    const CXError* error = nullptr;
    unsigned captionNumber = 0;
    bool allowDebug = false;
    XErrSection section;
    // kWhat and kButtons are never hidden. Initialise sets details and help from the .err section,
    // and debug starts hidden until a modifier click turns it on.
    bool shown[kBlockCount] = {true, true, true, true, false};
    // Client coordinates from the template, in kControls order. The rectangle stays zeroed for a
    // control missing from the template.
    RECT original[kControlCount] = {};
    int originalWidth = 0;
    int step = 0;                      // how far a hidden group lifts what is below it
    int growHeight[kBlockCount] = {};  // height of each block's growing edit when the dialog opened
    // False until FitHeight has made its own resize, so WM_SIZE messages sent during that resize
    // do not lay out the dialog again.
    bool laidOut = false;
    bool helpStarted = false;
    // hhctrl.ocx, loaded by the first lookup without a viewer and freed by EndHelp. The cookie
    // comes from HH_INITIALIZE and is handed back to HH_UNINITIALIZE.
    HMODULE htmlHelp = nullptr;
    DWORD_PTR htmlHelpCookie = 0;
    // Big and small window icons, loaded in Initialise and destroyed at WM_DESTROY.
    HICON icons[2] = {};
};

typedef HWND(WINAPI* HtmlHelpFn)(HWND, LPCSTR, UINT, DWORD_PTR);

// The controls' places for the blocks shown, in a client area of `width` by `height` (0: the natural height).
// Returns the natural client height: 12 pixels below the default button or the debug group.
int Layout(HWND dialog, DialogState& state, int width, int height) {
    // Each hidden details or help block raises every block after it by one step. With details
    // hidden and help shown, lift is {0, 0, step, step, step}; with both hidden, buttons and debug
    // rise by 2 × step. Hiding debug lifts nothing because it is the last block.
    int lift[kBlockCount] = {};
    int lifted = 0;
    for (int b = 0; b < kBlockCount; ++b) {
        lift[b] = lifted;
        if ((b == kDetails || b == kHelp) && !state.shown[b])
            lifted += state.step;
    }
    // The dialog ends 12 pixels below the debug group when it shows, else below the default button.
    int natural = state.shown[kDebug] ? state.original[IndexOf(IDC_ERROR_GROUP_INTERNAL)].bottom - lift[kDebug]
                                      : state.original[IndexOf(IDOK)].bottom - lift[kButtons];
    natural += 12;

    // The free height goes to the growing blocks shown, in the shares of their heights at opening.
    int free = height > natural ? height - natural : 0;
    int total = 0;
    for (int b = 0; b < kBlockCount; ++b)
        if (state.shown[b])
            total += state.growHeight[b];
    int extra[kBlockCount] = {};
    int given = 0;
    for (int b = 0; b < kBlockCount; ++b)
        if (state.shown[b] && total > 0) {
            // The product is computed in 64 bits so that it cannot overflow. For example, free 90
            // and shown heights 100, 50 and 150 (total 300) give 30, 15 and 45.
            extra[b] = static_cast<int>(static_cast<long long>(free) * state.growHeight[b] / total);
            given += extra[b];
        }
    // Integer division can leave a remainder, which goes to the last shown block that grows. With
    // free 100 and three equal heights, each block gets 33 and the last one gets 34.
    for (int b = kBlockCount - 1; b >= 0 && given < free; --b)
        if (state.shown[b] && state.growHeight[b] > 0) {
            extra[b] += free - given;
            break;
        }
    // Negative when the client area is narrower than the template; the widths computed below are
    // clamped at 0.
    int dx = width - state.originalWidth;

    // If BeginDeferWindowPos or any DeferWindowPos fails, positions becomes null and the remaining
    // moves are skipped. Showing and hiding still go on for every control.
    HDWP positions = BeginDeferWindowPos(kControlCount);
    for (int i = 0; i < kControlCount; ++i) {
        const Control& control = kControls[i];
        HWND item = GetDlgItem(dialog, control.id);
        if (!item)
            continue;
        // The Debug button also needs allowDebug, even when the buttons block is shown.
        bool visible = state.shown[control.block] && (control.id != IDC_ERROR_DEBUG || state.allowDebug);
        int above = 0;
        // The extra height given to the blocks above pushes this control down by the same amount.
        for (int b = 0; b < control.block; ++b)
            above += extra[b];
        const RECT& r = state.original[i];
        int left = r.left + (control.followsRight ? dx : 0);
        int top = r.top - lift[control.block] + above;
        int w = (r.right - r.left) + (control.grows ? dx : 0);
        // Only the groups and their edit or list take the block's extra height. Other controls in
        // the block keep their template offset from the block's top.
        int h = (r.bottom - r.top) + (control.grows ? extra[control.block] : 0);
        if (positions)
            positions = DeferWindowPos(positions, item, nullptr, left, top, w > 0 ? w : 0, h > 0 ? h : 0,
                                       SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(item, visible ? SW_SHOWNA : SW_HIDE);
    }
    if (positions)
        EndDeferWindowPos(positions);
    InvalidateRect(dialog, nullptr, TRUE);
    return natural;
}

// Sets the dialog's height so that it ends at the natural height of its client area.
void FitHeight(HWND dialog, DialogState& state) {
    RECT client;
    GetClientRect(dialog, &client);
    // This first pass only measures: with height 0, it returns the natural client height.
    int natural = Layout(dialog, state, client.right, 0);
    RECT window;
    GetWindowRect(dialog, &window);
    // The height of the caption and borders, so that the new window height gives a client area
    // exactly natural pixels high.
    int frame = (window.bottom - window.top) - client.bottom;
    state.laidOut = false;  // the size message below is ours
    SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left, natural + frame,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The second pass uses the client area actually obtained, which can differ from natural if the
    // system limits the window's size.
    state.laidOut = true;
    GetClientRect(dialog, &client);
    Layout(dialog, state, client.right, client.bottom);
}

// A resource string by its number, returned as a CXString.
CXString Text(unsigned number) {
    CXString text;
    TexteRessource(number, text);
    return text;
}

void Initialise(HWND dialog, DialogState& state) {
    const CXError& error = *state.error;
    // EL_ONRETURN chooses the non-fatal caption, the non-fatal icon and the Continue label on OK.
    bool nonFatal = error.Level() == EL_ONRETURN;

    // Caption, picture and the default button's label by level; a caption number given replaces the caption.
    unsigned caption =
        state.captionNumber ? state.captionNumber : (nonFatal ? IDS_ERROR_NONFATAL_CAPTION : IDS_ERROR_DIALOG_CAPTION);
    SetWindowTextA(dialog, Text(caption).Text());
    // The instance the dialog was created from, that is the module passed to ErrorDialog, so the
    // icons come from the same resource set.
    HINSTANCE module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE));
    int icon = nonFatal ? IDI_ERROR_NONFATAL : IDI_ERROR_FATAL;
    state.icons[0] = static_cast<HICON>(LoadImageA(module, MAKEINTRESOURCEA(icon), IMAGE_ICON, 32, 32, 0));
    state.icons[1] = static_cast<HICON>(LoadImageA(module, MAKEINTRESOURCEA(icon), IMAGE_ICON, 16, 16, 0));
    SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(state.icons[0]));
    SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(state.icons[1]));
    if (nonFatal)
        SetDlgItemTextA(dialog, IDOK, Text(IDS_ERROR_CONTINUE).Text());

    const struct {
        int id;
        unsigned text;
    } labels[] = {{IDC_ERROR_GROUP_WHAT, IDS_ERROR_GROUP_WHAT},
                  {IDC_ERROR_GROUP_DETAILS, IDS_ERROR_GROUP_DETAILS},
                  {IDC_ERROR_GROUP_HELP, IDS_ERROR_GROUP_HELP},
                  {IDC_ERROR_EXECUTE, IDS_ERROR_EXECUTE},
                  {IDC_ERROR_COPY, IDS_ERROR_COPY},
                  {IDC_ERROR_DEBUG, IDS_ERROR_DEBUG},
                  {IDC_ERROR_GROUP_INTERNAL, IDS_ERROR_GROUP_INTERNAL}};
    for (const auto& label : labels)
        SetDlgItemTextA(dialog, label.id, Text(label.text).Text());

    // The module's .err file: beside the program, else in the program folder of the settings.
    char settingsFolder[MAX_PATH] = "";
    // The buffer stays empty if the setting cannot be read.
    LitChaineCommun("Program", settingsFolder, sizeof settingsFolder, "Folders");
    CXString path = FichierErrErreur(error, DossierProgramme().Text(), settingsFolder);
    LitFichierErr(path.Text(), static_cast<unsigned>(error.errIdentifier), state.section);
    HWND list = GetDlgItem(dialog, IDC_ERROR_ACTIONS);
    // Each row stores its action's index as item data, and Execute reads the action back through
    // it rather than through the row number.
    for (size_t i = 0; i < state.section.actions.size(); ++i) {
        LRESULT row =
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(TexteAction(state.section.actions[i]).Text()));
        if (row >= 0)
            SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(i));
    }
    // On an empty list this selects nothing, and Execute then returns early.
    SendMessageA(list, LB_SETCURSEL, 0, 0);

    // The places of the template, the blocks' spacing and the growing heights, before anything moves.
    RECT client;
    GetClientRect(dialog, &client);
    state.originalWidth = client.right;
    for (int i = 0; i < kControlCount; ++i) {
        HWND item = GetDlgItem(dialog, kControls[i].id);
        RECT& r = state.original[i];
        if (item) {
            GetWindowRect(item, &r);
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        }
        if (!kControls[i].isGroup && kControls[i].grows)
            state.growHeight[kControls[i].block] = r.bottom - r.top;
    }
    // The vertical pitch between the details group and the help group. It is the height freed by
    // hiding either of those blocks.
    state.step =
        state.original[IndexOf(IDC_ERROR_GROUP_HELP)].top - state.original[IndexOf(IDC_ERROR_GROUP_DETAILS)].top;
    // An empty MSG section hides the details block, and no actions hides the help block.
    state.shown[kDetails] = !state.section.lines.empty();
    state.shown[kHelp] = !state.section.actions.empty();
    state.shown[kDebug] = false;

    CXString message = BuildUserMessage(error);
    SetDlgItemTextA(dialog, IDC_ERROR_MESSAGE, BuildReport(message.Text(), error).Text());
    SetDlgItemTextA(dialog, IDC_ERROR_DETAILS, LignesDetail(state.section).Text());
    SetDlgItemTextA(dialog, IDC_ERROR_DEBUG_TEXT, error.DebugText());

    // Runs only after the texts and shown flags are final, because the natural height depends on
    // which blocks are shown.
    FitHeight(dialog, state);
    SetFocus(GetDlgItem(dialog, IDOK));
    BringWindowToTop(dialog);
    SetForegroundWindow(dialog);
}

// The help file of the language, in the help folder of the settings.
std::string HelpFile() {
    char folder[MAX_PATH] = "";
    LitChaineCommun("Help", folder, sizeof folder, "Folders");
    std::string path = folder;
    // A backslash is added only to a non-empty folder that lacks one. An empty folder gives a bare
    // file name.
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    return path + "ZRLANG.CHM";
}

void LookUp(HWND dialog, DialogState& state, const char* keyword) {
    std::string file = HelpFile();
    if (gHelpViewer) {
        // start is called once per dialog, as tracked by helpStarted. helpStarted is set even when
        // start is null, so that EndHelp still calls end.
        if (!state.helpStarted && gHelpViewer->start)
            gHelpViewer->start(gHelpViewer->context);
        state.helpStarted = true;
        if (gHelpViewer->lookup)
            gHelpViewer->lookup(gHelpViewer->context, dialog, file.c_str(), keyword);
        return;
    }
    // Loaded once per dialog and kept until EndHelp. If loading or GetProcAddress fails, the
    // lookup does nothing.
    if (!state.htmlHelp)
        state.htmlHelp = LoadLibraryA("hhctrl.ocx");
    HtmlHelpFn help =
        state.htmlHelp
            ? reinterpret_cast<HtmlHelpFn>(reinterpret_cast<void*>(GetProcAddress(state.htmlHelp, "HtmlHelpA")))
            : nullptr;
    if (!help)
        return;
    if (!state.helpStarted)
        help(nullptr, nullptr, HH_INITIALIZE, reinterpret_cast<DWORD_PTR>(&state.htmlHelpCookie));
    state.helpStarted = true;
    HH_AKLINK link = {};
    link.cbStruct = sizeof link;
    link.pszKeywords = keyword;
    // When the keyword is missing, HTML Help shows the index instead.
    link.fIndexOnFail = TRUE;
    help(dialog, file.c_str(), HH_KEYWORD_LOOKUP, reinterpret_cast<DWORD_PTR>(&link));
}

void EndHelp(DialogState& state) {
    // Called from WM_DESTROY. The library is freed even when no lookup ever started help.
    if (state.helpStarted) {
        if (gHelpViewer) {
            if (gHelpViewer->end)
                gHelpViewer->end(gHelpViewer->context);
        } else if (state.htmlHelp) {
            HtmlHelpFn help =
                reinterpret_cast<HtmlHelpFn>(reinterpret_cast<void*>(GetProcAddress(state.htmlHelp, "HtmlHelpA")));
            if (help)
                help(nullptr, nullptr, HH_UNINITIALIZE, state.htmlHelpCookie);
        }
    }
    state.helpStarted = false;
    if (state.htmlHelp)
        FreeLibrary(state.htmlHelp);
    state.htmlHelp = nullptr;
}

// Runs a command line with its window shown, once the user has seen it and agreed.
void Launch(HWND dialog, const char* command) {
    CXString question;
    // The command itself is inserted into the question, and the dialog's caption titles the
    // message box.
    LoadFormattedText(IDS_ERROR_RUN_CONFIRM, question, command);
    char caption[256] = "";
    GetWindowTextA(dialog, caption, sizeof caption);
    if (AfficheMessage(question.Text(), caption, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    // A writable copy of the command, with its terminating null, because CreateProcessA takes a
    // non-const command line.
    std::vector<char> line(command, command + strlen(command) + 1);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process = {};
    // Both handles are closed at once and the process is not waited for. A failure to start shows
    // nothing.
    if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

void Execute(HWND dialog, DialogState& state) {
    HWND list = GetDlgItem(dialog, IDC_ERROR_ACTIONS);
    LRESULT row = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (row == LB_ERR)
        return;
    LRESULT index = SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0);
    // The item data is checked against the action count before it is used to index the actions.
    if (index < 0 || static_cast<size_t>(index) >= state.section.actions.size())
        return;
    const XErrAction& action = state.section.actions[static_cast<size_t>(index)];
    // An ERR_ACTION_AIDE target is a help keyword; a target of any other kind is run as a command
    // line.
    if (action.kind == ERR_ACTION_AIDE)
        LookUp(dialog, state, action.target.Text());
    else
        Launch(dialog, action.target.Text());
}

INT_PTR CALLBACK ErrorDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null for messages that arrive before WM_INITDIALOG, which is why the handlers below test
    // state.
    DialogState* state = reinterpret_cast<DialogState*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG:
            state = reinterpret_cast<DialogState*>(lParam);
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            Initialise(dialog, *state);
            return FALSE;  // the focus is set
        case WM_LBUTTONUP:
            // A click with a modifier key or another button held shows or hides the internal information.
            if (state && (wParam & (MK_CONTROL | MK_SHIFT | MK_RBUTTON | MK_MBUTTON))) {
                state->shown[kDebug] = !state->shown[kDebug];
                FitHeight(dialog, *state);
            }
            return TRUE;
        case WM_SIZE:
            // A minimised window reports a zero client size, which would squash every control, so
            // minimising is ignored.
            if (state && state->laidOut && wParam != SIZE_MINIMIZED)
                Layout(dialog, *state, LOWORD(lParam), HIWORD(lParam));
            return TRUE;
        case WM_COMMAND:
            if (!state)
                return FALSE;
            switch (LOWORD(wParam)) {
                case IDOK:
                case IDCANCEL:  // the system menu's Close and Escape count as OK
                    EndDialog(dialog, 1);
                    return TRUE;
                case IDC_ERROR_DEBUG:
                    // The dialog returns 2 for Debug; OK, Close and Escape return 1.
                    EndDialog(dialog, 2);
                    return TRUE;
                case IDC_ERROR_COPY: {
                    // The report is rebuilt from the error, not read back from the message edit.
                    CXString report = BuildReport(BuildUserMessage(*state->error).Text(), *state->error);
                    CopiePressePapiers(dialog, report.Text());
                    return TRUE;
                }
                case IDC_ERROR_EXECUTE:
                    Execute(dialog, *state);
                    return TRUE;
                case IDC_ERROR_ACTIONS:
                    if (HIWORD(wParam) == LBN_DBLCLK)
                        Execute(dialog, *state);
                    return TRUE;
            }
            return FALSE;
        case WM_DESTROY:
            if (state) {
                EndHelp(*state);
                for (HICON& icon : state->icons)
                    if (icon)
                        DestroyIcon(icon);
            }
            return FALSE;
    }
    return FALSE;
}

}  // namespace

void SetErrorHelpViewer(const ErrorHelpViewer* viewer) {
    gHelpViewer = viewer;
}

// A null error returns 1 at once, without showing anything.
int ErrorDialog(HINSTANCE module, HWND parent, const CXError* error, unsigned captionNumber, bool allowDebug) {
    if (!error)
        return 1;
    DialogState state;
    state.error = error;
    state.captionNumber = captionNumber;
    state.allowDebug = allowDebug;
    INT_PTR result =
        DialogBoxParamA(module, MAKEINTRESOURCEA(IDD_ERROR), parent, ErrorDialogProc, reinterpret_cast<LPARAM>(&state));
    // Any result other than 2, including -1 when the dialog cannot be created, is reported as 1.
    return result == 2 ? 2 : 1;
}
