// The user-rights session: the rights file holds, per user, a salted PBKDF2-SHA256 hash of the password.
#include "GPWSession.h"

#include <bcrypt.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "ComponentInterface.h"
#include "GpwResource.h"
#include "RightsFile.h"

namespace {

HINSTANCE gModule = nullptr;
const char kTitle[] = "Quarvel";
// The name of the shared setting that records the full path of the rights file between runs.
const char kLocationValue[] = "EMPLACEMENTGPW";

void CopyField(char* buffer, const std::string& text) {
    // The caller's buffers hold 21 bytes.
    strncpy(buffer, text.c_str(), 20);
    // strncpy leaves no terminator when the text has 20 characters or more, so byte 20 is set
    // here; longer values are cut to 20 characters.
    buffer[20] = '\0';
}

std::string ItemText(HWND dialog, int id) {
    char text[64] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// The shell's switch /NOGPW (or -NOGPW), as a word of the process's command line outside quotes.
bool StartedWithoutRights() {
    const char* line = GetCommandLineA();
    bool quoted = false;
    for (const char* p = line; *p; ++p) {
        if (*p == '"')
            quoted = !quoted;
        // A switch counts only outside quotes, at the start of the line or after a blank or tab.
        // Its five letters, in any case, must be followed by the end of the line, a blank, a tab
        // or '+': /nogpw and -NOGPW+x match, while "/NOGPW", x/NOGPW and /NOGPWX do not.
        bool wordStart = p == line || p[-1] == ' ' || p[-1] == '\t';
        if (quoted || !wordStart || (*p != '/' && *p != '-'))
            continue;
        if (CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, p + 1, 5, "NOGPW", 5) == CSTR_EQUAL &&
            (p[6] == '\0' || p[6] == ' ' || p[6] == '\t' || p[6] == '+'))
            return true;
    }
    return false;
}

struct LoginState {
    RightsFile* file;
    std::string name;
    std::string password;
};

INT_PTR CALLBACK LoginProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Until WM_INITDIALOG stores the state pointer this reads zero, so state is used only once the
    // dialog is set up.
    LoginState* state = reinterpret_cast<LoginState*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG:
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            state = reinterpret_cast<LoginState*>(lParam);
            SendDlgItemMessageA(dialog, IDC_NAME, EM_LIMITTEXT, 20, 0);
            SendDlgItemMessageA(dialog, IDC_PASSWORD, EM_LIMITTEXT, 20, 0);
            SetDlgItemTextA(dialog, IDC_NAME, state->name.c_str());
            SetFocus(GetDlgItem(dialog, state->name.empty() ? IDC_NAME : IDC_PASSWORD));
            // FALSE because focus was set by hand: the name field when no name was offered,
            // otherwise the password field.
            return FALSE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                std::string name = ItemText(dialog, IDC_NAME), password = ItemText(dialog, IDC_PASSWORD);
                // A failed check keeps the dialog open with the password cleared. The state is
                // written only after a successful check, so eInit receives a verified name and
                // password.
                if (!state->file->Verifie(name, password)) {
                    MessageBoxA(dialog, "Utilisateur ou mot de passe incorrect.", kTitle, MB_OK | MB_ICONSTOP);
                    SetDlgItemTextA(dialog, IDC_PASSWORD, "");
                    SetFocus(GetDlgItem(dialog, IDC_PASSWORD));
                    return TRUE;
                }
                state->name = name;
                state->password = password;
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            break;
    }
    return FALSE;
}

struct ChangeState {
    RightsFile* file;
    std::string name;
};

INT_PTR CALLBACK ChangeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    ChangeState* state = reinterpret_cast<ChangeState*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG:
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            for (int id : {IDC_PASSWORD, IDC_NEW_PASSWORD, IDC_CONFIRM})
                SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, 20, 0);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                const char* problem = nullptr;
                int focus = IDC_PASSWORD;
                std::string fresh = ItemText(dialog, IDC_NEW_PASSWORD);
                // The checks run in order: the old password, then the confirmation, then the
                // change and its saving. A failed change and a failed save give the same message,
                // and focus returns to the confirmation field only for a mismatch.
                if (!state->file->Verifie(state->name, ItemText(dialog, IDC_PASSWORD))) {
                    problem = "L'ancien mot de passe est incorrect.";
                } else if (fresh != ItemText(dialog, IDC_CONFIRM)) {
                    problem = "Erreur dans la confirmation du mot de passe";
                    focus = IDC_CONFIRM;
                } else if (!state->file->DefinitMotDePasse(state->name, fresh) || !state->file->Enregistre()) {
                    problem =
                        "Le fichier des droits ne peut pas \xEAtre \xE9"
                        "crit.";
                }
                if (problem) {
                    MessageBoxA(dialog, problem, kTitle, MB_OK | MB_ICONSTOP);
                    SetFocus(GetDlgItem(dialog, focus));
                    return TRUE;
                }
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            break;
    }
    return FALSE;
}

INT_PTR CALLBACK SettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            // The rights file arrives only through lParam at WM_INITDIALOG; the dialog shows its
            // path and user list and changes nothing.
            RightsFile* file = reinterpret_cast<RightsFile*>(lParam);
            SetDlgItemTextA(dialog, IDC_FILE, file->Chemin().c_str());
            for (const std::string& name : file->Utilisateurs())
                SendDlgItemMessageA(dialog, IDC_USERS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
            return TRUE;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, LOWORD(wParam));
                return TRUE;
            }
            break;
    }
    return FALSE;
}

}  // namespace

struct CGPWSession::Data {
    IServiceRegistre* registry = nullptr;
    RightsFile file;
    // tableKnown becomes true once a rights file path has been taken up in this session, by
    // bInitTable or from the settings. loggedIn and user record the outcome of bInit or eInit,
    // where an empty user means anonymous.
    bool tableKnown = false;
    bool loggedIn = false;
    std::string user;

    // The rights file named by the settings, when no folder was given in this run.
    void TableFromSettings() {
        // Once a path is known, the settings are not read again, so a folder given to bInitTable
        // earlier in this run wins over the stored one.
        if (tableKnown || !registry)
            return;
        char path[MAX_PATH + 1] = "";
        if (registry->LitChaineCommun(kLocationValue, path, sizeof path, nullptr) && path[0]) {
            file.Charge(path);
            tableKnown = true;
        }
    }
};

CGPWSession::CGPWSession(const char* engineLibrary, int* success, void* host) : m_data(new Data) {
    if (host) {
        // Without a host there is no registry, so the location of the rights file is neither read
        // from nor written to the settings.
        m_data->registry = static_cast<IServiceRegistre*>(static_cast<IHote*>(host)->CreeObjet(4));
        if (m_data->registry)
            m_data->registry->DefinitNomApplication("Quarvel");
    }
    // success only reports whether a non-empty engine library name was given; the library itself
    // is not touched here.
    if (success)
        *success = engineLibrary && engineLibrary[0] ? 1 : 0;
}

CGPWSession::~CGPWSession() {
    if (m_data->registry)
        m_data->registry->Release();
    delete m_data;
}

int CGPWSession::bInitTable(const char* folder) {
    if (!folder || !folder[0])
        return 0;
    DWORD attributes = GetFileAttributesA(folder);
    // The folder must exist as a directory; otherwise 0 is returned and any rights file already
    // chosen stays in use.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return 0;
    std::string path = folder;
    // A separator is added when missing, so "C:\Q" and "C:\Q\" both lead to "C:\Q\" followed by
    // kRightsFileName.
    if (path.back() != '\\' && path.back() != '/')
        path += '\\';
    path += kRightsFileName;
    m_data->file.Charge(path);
    m_data->tableKnown = true;
    // The place of the rights file is kept for the next starts.
    if (m_data->registry)
        m_data->registry->EcritChaineCommun(kLocationValue, path.c_str(), nullptr);
    return 1;
}

int CGPWSession::bInit(const char* name, const char* password) {
    std::string user = name ? name : "";
    std::string secret = password ? password : "";
    // Loading from the settings first puts a rights file chosen in an earlier run in force before
    // any user is checked.
    m_data->TableFromSettings();
    if (user.empty()) {
        // Anonymous (no user, no rights): only when the shell was started without rights checks, or when the
        // rights file protects nobody yet.
        if (!StartedWithoutRights() && !m_data->file.Utilisateurs().empty())
            return 0;
        m_data->user.clear();
        m_data->loggedIn = true;
        return 1;
    }
    RightsFile& file = m_data->file;
    // Names longer than 20 characters, or holding a tab or line break, are refused; this matches
    // the 20-character fields of the dialogs and the caller's buffers.
    if (user.size() > 20 || user.find_first_of("\t\r\n") != std::string::npos)
        return 0;
    if (file.Connu(user)) {
        if (!file.Verifie(user, secret))
            return 0;
    } else {
        // Only the first user of an empty rights file registers himself; a damaged file is not empty.
        if (!m_data->tableKnown || !file.Vide())
            return 0;
        // The new user's password is set and the file saved before the login succeeds, and a
        // failure in either step refuses the login.
        if (!file.DefinitMotDePasse(user, secret) || !file.Enregistre())
            return 0;
    }
    // The session keeps the name as the rights file returns it, not the text the caller passed.
    m_data->user = file.NomEnregistre(user);
    m_data->loggedIn = true;
    return 1;
}

int CGPWSession::eInit(char* name, char* password, int) {
    m_data->TableFromSettings();
    // With no users there is nothing to log into, so 0 is returned without showing the dialog; 2
    // means the user cancelled, and 1 means a successful login.
    if (m_data->file.Vide())
        return 0;
    LoginState state = {&m_data->file, name ? name : "", ""};
    if (DialogBoxParamA(gModule, MAKEINTRESOURCEA(IDD_LOGIN), GetActiveWindow(), LoginProc,
                        reinterpret_cast<LPARAM>(&state)) != IDOK)
        return 2;
    m_data->user = m_data->file.NomEnregistre(state.name);
    state.name = m_data->user;
    m_data->loggedIn = true;
    // The caller's buffers receive the name as stored and the password as typed, each cut to 20
    // characters.
    if (name)
        CopyField(name, state.name);
    if (password)
        CopyField(password, state.password);
    return 1;
}

const char* CGPWSession::DonneNomUtilisateur() {
    return m_data->user.c_str();
}

int CGPWSession::bChangePassword() {
    return bChangePasswordEx(GetActiveWindow());
}

int CGPWSession::bChangePasswordEx(HWND owner) {
    // Anonymous sessions, and users no longer in the rights file, are told so and get 0.
    if (!m_data->loggedIn || m_data->user.empty() || !m_data->file.Connu(m_data->user)) {
        MessageBoxA(owner, "Aucun utilisateur identifi\xE9 : le mot de passe ne peut pas \xEAtre chang\xE9.", kTitle,
                    MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    ChangeState state = {&m_data->file, m_data->user};
    return DialogBoxParamA(gModule, MAKEINTRESOURCEA(IDD_CHANGE_PASSWORD), owner, ChangeProc,
                           reinterpret_cast<LPARAM>(&state)) == IDOK
               ? 1
               : 0;
}

int CGPWSession::bParamGPW(HWND owner) {
    m_data->TableFromSettings();
    DialogBoxParamA(gModule, MAKEINTRESOURCEA(IDD_SETTINGS), owner, SettingsProc,
                    reinterpret_cast<LPARAM>(&m_data->file));
    // The settings dialog only shows information, so the result is 1 whichever button closed it.
    return 1;
}

int CGPWSession::PanneauInfoPasDroit(int missingMask, void*, const char* text) {
    // "de modifier" is chosen only when both bits of 0x220 are set: 0x220 gives it, while 0x200 or
    // 0x20 alone give "de consulter".
    const char* right = (missingMask & 0x220) == 0x220 ? "de modifier" : "de consulter";
    char message[512];
    // The extra text follows a blank line only when it is non-empty, and snprintf cuts the whole
    // message to 511 characters.
    snprintf(message, sizeof message, "Vous n'avez pas le droit %s cet \xE9l\xE9ment.%s%s", right,
             text && text[0] ? "\n\n" : "", text ? text : "");
    MessageBoxA(GetActiveWindow(), message, kTitle, MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        gModule = module;
    return TRUE;
}
