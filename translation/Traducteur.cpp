/*
 * Drives an outside translation tool for the shell and waits for its answer. In Traduit,
 * ChercheOutil first locates the tool of the configured kind. PoseDemande then puts the text and a
 * two-language record on the clipboard, a click or key is posted to the tool's control (or a
 * program is started), and AttendOutil or AttendProgramme pumps messages until the answer. The
 * clipboard text is then copied out. The option word, read on each call, packs the passage mode,
 * both languages and the return mode.
 */
#include "Traducteur.h"

#include <shellapi.h>
#include <stdint.h>
#include <string.h>

#include "CleRegistre.h"
#include "ProgramPaths.h"

namespace {

// Kind 1 finds its window by this exact title and finds its control by this dialog id.
const char kTitreOutilBureau[] = "SYSTRAN Personal";
const int kBoutonOutilBureau = 1001;
// Kind 4's window class; its title must also start with the tool's name.
const char kClasseGlosa[] = "QuarvelObject";
// The longest command line the system starts.
const size_t kLigneMaximale = 32767;

// One request at a time in the whole shell: a second one while a tool works fails, and so does the first.
bool gEnAttente = false;
// Set by a call arriving during a wait; both waits check it and give up, and the outer call's
// guard clears it.
bool gSecondeDemande = false;

// Built on first use and shared by every translator given no system of its own.
CSystemeTraduction& SystemeReel() {
    static CSystemeTraduction system;
    return system;
}

std::string TexteCommun(const char* name, const char* sub = nullptr) {
    std::string text;
    LitTexteCommun(name, text, sub);
    return text;
}

// Case-insensitive prefix test in the user's locale. The length check comes first so
// CompareStringA never reads past a shorter text.
bool CommencePar(const char* text, const char* start) {
    size_t length = strlen(start);
    return strlen(text) >= length &&
           CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, text, static_cast<int>(length), start,
                          static_cast<int>(length)) == CSTR_EQUAL;
}

// The clipboard is another program's for a moment after each change: a few tries.
bool OuvrePressePapiers() {
    // Up to 20 tries 25 ms apart, about half a second in all.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (OpenClipboard(nullptr))
            return true;
        Sleep(25);
    }
    return false;
}

std::string LitPressePapiers() {
    std::string text;
    if (!OuvrePressePapiers())
        return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        SIZE_T size = GlobalSize(data);
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
            // Bounding strnlen by the block size stops at the block's end when the text has no
            // ending zero.
            text.assign(bytes, strnlen(bytes, size));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

HGLOBAL Copie(const void* bytes, size_t size) {
    // Clipboard data must be a moveable global block; null means the allocation failed.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (memory) {
        memcpy(GlobalLock(memory), bytes, size);
        GlobalUnlock(memory);
    }
    return memory;
}

struct FenetreGlosa {
    HWND window = nullptr;
    HWND control = nullptr;
};

// Returning FALSE stops at the first child button titled F2, case ignored.
BOOL CALLBACK ChercheBoutonF2(HWND child, LPARAM data) {
    FenetreGlosa& found = *reinterpret_cast<FenetreGlosa*>(data);
    char className[32], text[16];
    if (GetClassNameA(child, className, sizeof className) && lstrcmpiA(className, "Button") == 0 &&
        GetWindowTextA(child, text, sizeof text) >= 0 && lstrcmpiA(text, "F2") == 0) {
        found.control = child;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK ChercheGlosa(HWND window, LPARAM data) {
    FenetreGlosa& found = *reinterpret_cast<FenetreGlosa*>(data);
    char className[64], title[64];
    if (!GetClassNameA(window, className, sizeof className) || strcmp(className, kClasseGlosa) != 0)
        return TRUE;
    GetWindowTextA(window, title, sizeof title);
    if (!CommencePar(title, "ZRGlosa"))
        return TRUE;
    // The first such window is the tool, with or without its button.
    found.window = window;
    EnumChildWindows(window, ChercheBoutonF2, data);
    return FALSE;
}

}  // namespace

bool CSystemeTraduction::OuvreAdresse(const std::string& address) {
    // ShellExecuteA reports success with a value above 32; lower values are error codes.
    return reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) >
           32;
}

bool CSystemeTraduction::Lance(const std::string& commandLine, HANDLE* process) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    // CreateProcessA takes a writable command line, so a copy is passed.
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return false;
    CloseHandle(info.hThread);
    *process = info.hProcess;
    return true;
}

CTraducteur::CTraducteur(int kind, CSystemeTraduction* system)
    : m_kind(kind), m_kindInUse(kind), m_system(system ? system : &SystemeReel()) {}

void CTraducteur::Detruit() {
    // Instances must be heap-allocated; the pointer is dangling after this call.
    delete this;
}

UINT CTraducteur::FormatDemande() {
    // Registering the same name yields the same id in every process, which lets the tool recognise
    // the request record.
    return RegisterClipboardFormatA("CF_TRADAUTO");
}

int CTraducteur::Options() const {
    DWORD options = 0;
    LitEntierCommun("TraductionOptPerso", &options);
    return static_cast<int>(options);
}

int CTraducteur::LangueSource() {
    // Bits 3 to 7: with options 0x0A1A, 0x0A1A >> 3 is 0x143, masked to 3.
    return (Options() >> 3) & 0x1F;
}

int CTraducteur::LangueCible() {
    // Bits 11 and up, shifted as unsigned so a set top bit gives no negative number: 0x0A1A >> 11
    // is 1.
    return static_cast<int>(static_cast<unsigned>(Options()) >> 11);
}

std::string CTraducteur::LigneCommande(const std::string& program, const std::string& text) {
    // Windows' rules: backslashes are plain unless a quote follows them; before a quote, and at the end, they are
    // doubled, and the quote escaped.
    std::string line = "\"" + program + "\" \"";
    size_t backslashes = 0;
    for (char c : text) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Example: text a\"b becomes a\\\"b, with the pending backslash doubled and one more
        // escaping the quote.
        if (c == '"')
            line.append(backslashes * 2 + 1, '\\');
        else
            line.append(backslashes, '\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, '\\');
    line += '"';
    // The length must stay strictly below the limit to leave room for the ending zero. An empty
    // line makes Traduit fail rather than cut the text.
    return line.size() < kLigneMaximale ? line : std::string();
}

bool CTraducteur::ChercheFenetre(bool startWhenMissing) {
    // Handles are cleared first so a failed search keeps none from an earlier tool.
    m_window = m_control = nullptr;
    if (m_kindInUse == 1) {
        m_window = FindWindowA(nullptr, kTitreOutilBureau);
        m_control = m_window ? GetDlgItem(m_window, kBoutonOutilBureau) : nullptr;
    } else {
        FenetreGlosa found;
        EnumWindows(ChercheGlosa, reinterpret_cast<LPARAM>(&found));
        if (!found.window && startWhenMissing) {
            // Started from its command line in the settings, or from the program folder when none is set; then
            // looked for once more, when it is ready for input.
            std::string line = TexteCommun("CHEMIN", "ZRGLOSA");
            if (line.empty())
                line = "\"" + std::string(DossierProgramme().Text()) + "\\ZRGlosa.exe\"";
            HANDLE process = nullptr;
            if (m_system->Lance(line, &process)) {
                WaitForInputIdle(process, 10000);
                CloseHandle(process);
                // A window made right after the program became idle: a few more looks.
                for (int look = 0; look < 20 && !found.window; ++look) {
                    EnumWindows(ChercheGlosa, reinterpret_cast<LPARAM>(&found));
                    // At most 20 looks 50 ms apart, about one second after the tool's start-up
                    // wait of up to 10 s.
                    if (!found.window)
                        Sleep(50);
                }
            }
        }
        m_window = found.window;
        m_control = found.control;
    }
    // A window found without its control counts as no tool, so both handles are cleared together.
    if (!m_window || !m_control)
        m_window = m_control = nullptr;
    return m_window != nullptr;
}

int CTraducteur::ChercheOutil() {
    // Reset on each call, so a kind 3 that fell back to 4 is checked against its address again.
    m_kindInUse = m_kind;
    switch (m_kind) {
        case 1:
        case 4:
            // Handles from an earlier search are reused while both windows still exist.
            if (m_window && IsWindow(m_window) && m_control && IsWindow(m_control))
                return 1;
            // Only kind 4 may start its tool; kind 1 must already be running.
            return ChercheFenetre(m_kind == 4) ? 1 : 0;
        case 2: {
            m_path = TexteCommun("TraductionPerso");
            // The path must name an existing file, not a folder; an empty path skips the system
            // call.
            DWORD attributes = m_path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(m_path.c_str());
            return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
        }
        case 3:
            m_path = TexteCommun("TraductionWeb");
            if (!m_path.empty())
                return 1;
            // Without an address, the environment's own tool.
            m_kindInUse = 4;
            if (m_window && IsWindow(m_window) && m_control && IsWindow(m_control))
                return 1;
            return ChercheFenetre(true) ? 1 : 0;
        default:
            return 0;
    }
}

bool CTraducteur::PoseDemande(const std::string& text) {
    int32_t codes[2] = {m_system->CodeLangue(LangueSource()), m_system->CodeLangue(LangueCible())};
    HGLOBAL textMemory = Copie(text.c_str(), text.size() + 1);
    HGLOBAL codesMemory = Copie(codes, sizeof codes);
    bool put = false;
    if (textMemory && codesMemory && OuvrePressePapiers()) {
        EmptyClipboard();
        put = SetClipboardData(CF_TEXT, textMemory) != nullptr;
        // Once SetClipboardData succeeds the clipboard owns the block, so the handle is nulled to
        // keep it from being freed below.
        if (put)
            textMemory = nullptr;
        // A record that cannot be set fails the request, even though the text may already be on
        // the clipboard.
        if (put && SetClipboardData(FormatDemande(), codesMemory))
            codesMemory = nullptr;
        else
            put = false;
        CloseClipboard();
    }
    // Blocks not handed over are freed here, including both when the clipboard could not be
    // opened.
    if (textMemory)
        GlobalFree(textMemory);
    if (codesMemory)
        GlobalFree(codesMemory);
    return put;
}

bool CTraducteur::AttendOutil() {
    // The count is taken after the request was posed, so a change in it, or the loss of the
    // request format, marks the tool's reply.
    const int formats = CountClipboardFormats();
    const UINT request = FormatDemande();
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                // The shell is ending: the request fails, and the quit goes on to the shell's own loop.
                PostQuitMessage(static_cast<int>(message.wParam));
                return false;
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        m_system->TravailAuRepos();
        // A second request, or the tool's window being destroyed, ends the wait as a failure.
        if (gSecondeDemande || !IsWindow(m_window))
            return false;
        // The tool answered once it replaced the clipboard and let it go.
        if ((CountClipboardFormats() != formats || !IsClipboardFormatAvailable(request)) && !GetOpenClipboardWindow())
            return true;
        // Sleeps until input arrives or the interval passes, so the clipboard is polled about
        // every Intervalle() milliseconds.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, m_system->Intervalle(), QS_ALLINPUT);
    }
}

bool CTraducteur::AttendProgramme(HANDLE process, bool untilEnd) {
    if (!untilEnd) {
        // Returns after at most a second of start-up; Traduit then reads nothing back.
        WaitForInputIdle(process, 1000);
        return true;
    }
    // The shell stays painted and answering while the program works; a quit ends the wait.
    for (;;) {
        DWORD woken = MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_ALLINPUT);
        if (woken == WAIT_OBJECT_0)
            return true;
        // Any wake-up other than messages, such as a failed wait, ends the wait as a failure.
        if (woken != WAIT_OBJECT_0 + 1)
            return false;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));
                return false;
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (gSecondeDemande)
            return false;
    }
}

int CTraducteur::Traduit(const char* text, char* result, int size) {
    // Emptied first so every failure path leaves an empty result.
    if (result && size > 0)
        result[0] = '\0';
    // A call made during a running wait fails itself and makes the outer request fail too.
    if (gEnAttente) {
        gSecondeDemande = true;
        return 0;
    }
    struct Attente {
        // The guard marks the request in progress and shows the wait cursor; its destructor clears
        // both flags and restores the cursor on every return.
        Attente() : cursor(SetCursor(LoadCursor(nullptr, IDC_WAIT))) { gEnAttente = true, gSecondeDemande = false; }
        ~Attente() {
            gEnAttente = gSecondeDemande = false;
            SetCursor(cursor);
        }
        HCURSOR cursor;
    } attente;

    if (!ChercheOutil())
        return 0;
    const std::string given = text ? text : "";
    const int options = Options();
    // With 0x0A1A, the passage is 0x1A & 7 = 2 and the return mode is (0x0A1A >> 8) & 7 = 2.
    const int passage = options & 7, retour = (options >> 8) & 7;
    // Only kind 2 with a passage other than 1 skips the clipboard; kind 3 still gets the text
    // there.
    const bool byClipboard = m_kindInUse != 2 || passage == 1;
    if (!given.empty() && byClipboard && !PoseDemande(given))
        return 0;

    bool answered = false;
    switch (m_kindInUse) {
        case 1:
            // Posted rather than sent, so the tool works while AttendOutil pumps messages.
            PostMessageA(m_control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
            PostMessageA(m_control, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
            answered = AttendOutil();
            break;
        case 4:
            PostMessageA(m_control, WM_KEYDOWN, VK_SPACE, 0x00390001);
            PostMessageA(m_control, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001u));
            answered = AttendOutil();
            break;
        case 2: {
            // Passage 2 puts the text on the command line; any other passage starts the program
            // with no argument.
            std::string line = passage == 2 ? LigneCommande(m_path, given) : "\"" + m_path + "\" ";
            HANDLE process = nullptr;
            if (line.empty() || !m_system->Lance(line, &process))
                return 0;
            // The wait lasts until the program ends only when a return mode is set.
            bool ended = AttendProgramme(process, retour != 0);
            CloseHandle(process);
            // Only a result by the clipboard is read back.
            answered = ended && retour == 1;
            break;
        }
        case 3:
            // The page is opened, and the call reports no translation because nothing comes back.
            m_system->OuvreAdresse(m_path);
            return 0;
        default:
            return 0;
    }
    if (!answered)
        return 0;
    std::string translation = LitPressePapiers();
    // The buffer must hold the text and its zero: with size 8, an 18-character translation gives 0
    // and leaves the result empty.
    if (translation.empty() || !result || static_cast<size_t>(size) <= translation.size())
        return 0;
    memcpy(result, translation.c_str(), translation.size() + 1);
    return 1;
}
