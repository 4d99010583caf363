// The translator with the tools as a user has them: ZRGlosa and TradLigne from the installation, started and
// driven through the clipboard and the command line; a desktop translator window made here, answering its button;
// the rules of the wait (a second request, the shell's quit, the tool gone) driven from timers during the wait.
#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "CleRegistre.h"
#include "ProgramPaths.h"
#include "ScopedSettings.h"
#include "Traducteur.h"

namespace {

const std::string kProgramDir = QUARVEL_PROGRAM_DIR;

// The system as the shell has it, with the language codes of the shell's table for the numbers used here and the
// addresses it was asked to open written down.
class Systeme : public CSystemeTraduction {
  public:
    bool OuvreAdresse(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
    bool Lance(const std::string& commandLine, HANDLE* process) override {
        started.push_back(commandLine);
        return CSystemeTraduction::Lance(commandLine, process);
    }
    int CodeLangue(int number) override { return number == 1 ? 0x040C : number == 2 ? 0x0809 : 0; }
    void TravailAuRepos() override { ++idle; }
    DWORD Intervalle() override { return 20; }
    std::vector<std::string> opened, started;
    int idle = 0;
};

std::string Clipboard() {
    std::string text;
    if (!OpenClipboard(nullptr))
        return "<busy>";
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

BOOL CALLBACK AddGlosa(HWND window, LPARAM data) {
    char name[64];
    if (GetClassNameA(window, name, sizeof name) && strcmp(name, "QuarvelObject") == 0)
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}

std::vector<HWND> GlosaWindows() {
    std::vector<HWND> found;
    EnumWindows(AddGlosa, reinterpret_cast<LPARAM>(&found));
    return found;
}

void CloseGlosa() {
    for (HWND window : GlosaWindows()) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, process);
        PostMessageA(window, WM_CLOSE, 0, 0);
        if (handle) {
            WaitForSingleObject(handle, 10000);
            CloseHandle(handle);
        }
    }
}

int Options(int passage, int source, int retour, int cible) {
    return passage | (source << 3) | (retour << 8) | (cible << 11);
}

class Translation : public ::testing::Test {
  protected:
    void SetUp() override {
        DefinitCheminProgramme((kProgramDir + "\\Quarvel8.exe").c_str());
        CloseGlosa();
    }
    void TearDown() override { CloseGlosa(); }

    ScopedSettings settings_;
    Systeme system_;
    char result_[512];
};

// An own program's command line: the text is one argument as Windows splits it, whatever it holds.
TEST(TranslationCommandLine, TextArrivesAsOneArgument) {
    const std::string program = "C:\\Mes outils\\trad.exe";
    for (const std::string text :
         {"Bonjour le monde", "dit \"oui\" et \"non\"", "C:\\dossier\\", "a\\\\\"b", "", "fin \\", "\t tab"}) {
        std::string line = CTraducteur::LigneCommande(program, text);
        ASSERT_FALSE(line.empty()) << text;
        int count = 0;
        std::wstring wide(line.begin(), line.end());
        LPWSTR* words = CommandLineToArgvW(wide.c_str(), &count);
        ASSERT_EQ(count, 2) << line;
        EXPECT_EQ(std::wstring(words[0]), std::wstring(program.begin(), program.end())) << line;
        EXPECT_EQ(std::wstring(words[1]), std::wstring(text.begin(), text.end())) << line;
        LocalFree(words);
    }
    // Past the system's limit (32,767 characters with the ending zero) the text is refused rather than cut: here
    // the program and the quotes take 27.
    EXPECT_EQ(CTraducteur::LigneCommande(program, std::string(32739, 'a')).size(), 32766u);
    EXPECT_TRUE(CTraducteur::LigneCommande(program, std::string(32740, 'a')).empty());
}

TEST_F(Translation, OwnProgramByCommandLineAndByClipboard) {
    EcritChaineCommun("TraductionPerso", (kProgramDir + "\\TradLigne.exe").c_str());
    // Text on the command line, result by the clipboard.
    EcritEntierCommun("TraductionOptPerso", static_cast<DWORD>(Options(2, 1, 1, 2)));
    CTraducteur translator(2, &system_);
    EXPECT_EQ(translator.ChercheOutil(), 1);
    EXPECT_EQ(translator.LangueSource(), 1);
    EXPECT_EQ(translator.LangueCible(), 2);
    const std::string text = "Bonjour, le \"client\" de C:\\Mes dossiers\\";
    ASSERT_EQ(translator.Traduit(text.c_str(), result_, sizeof result_), 1);
    EXPECT_STREQ(result_, "Hello, the \"customer\" of C:\\Mes dossiers\\");
    ASSERT_EQ(system_.started.size(), 1u);
    EXPECT_EQ(system_.started[0].find("\"" + kProgramDir + "\\TradLigne.exe\" \""), 0u) << system_.started[0];

    // Text by the clipboard with the request's record: English to French.
    EcritEntierCommun("TraductionOptPerso", static_cast<DWORD>(Options(1, 2, 1, 1)));
    ASSERT_EQ(translator.Traduit("Hello the customer", result_, sizeof result_), 1);
    EXPECT_STREQ(result_, "Bonjour le client");
    EXPECT_EQ(system_.started.back(), "\"" + kProgramDir + "\\TradLigne.exe\" ");

    // A translation larger than the caller's buffer comes back as nothing, not cut.
    char small[8];
    EcritEntierCommun("TraductionOptPerso", static_cast<DWORD>(Options(2, 1, 1, 2)));
    EXPECT_EQ(translator.Traduit("Bonjour le client", small, sizeof small), 0);
    EXPECT_STREQ(small, "");
}

// 0x0A1A: text on the command line, languages 3 and 1, result kind 2: the shell waits for the program to end but
// reads nothing back. A missing program is no tool.
TEST_F(Translation, OwnProgramOptionsAndMissingProgram) {
    EcritChaineCommun("TraductionPerso", (kProgramDir + "\\TradLigne.exe").c_str());
    EcritEntierCommun("TraductionOptPerso", 0x0A1A);
    CTraducteur translator(2, &system_);
    EXPECT_EQ(translator.LangueSource(), 3);
    EXPECT_EQ(translator.LangueCible(), 1);
    EXPECT_EQ(translator.Traduit("Bonjour", result_, sizeof result_), 0);
    EXPECT_STREQ(result_, "");
    EXPECT_EQ(system_.started.size(), 1u);

    EcritChaineCommun("TraductionPerso", (kProgramDir + "\\Absent.exe").c_str());
    EXPECT_EQ(translator.ChercheOutil(), 0);
    EXPECT_EQ(translator.Traduit("Bonjour", result_, sizeof result_), 0);
    EXPECT_EQ(system_.started.size(), 1u);
    EcritChaineCommun("TraductionPerso", kProgramDir.c_str());
    EXPECT_EQ(translator.ChercheOutil(), 0) << "a folder is no program";
}

// ZRGlosa: started from the program folder when it is not running, found by its window class and title, its "F2"
// button pressed with the space key; the request's languages choose its glossary; a running one is used again.
TEST_F(Translation, GlosaStartedFoundAndUsedAgain) {
    CTraducteur translator(4, &system_);
    ASSERT_EQ(translator.Traduit("Bonjour le client, votre facture.", result_, sizeof result_), 1);
    EXPECT_STREQ(result_, "Hello the customer, your invoice.");
    EXPECT_EQ(system_.started, std::vector<std::string>{"\"" + kProgramDir + "\\ZRGlosa.exe\""});
    ASSERT_EQ(GlosaWindows().size(), 1u);
    EXPECT_EQ(translator.Fenetre(), GlosaWindows()[0]);
    char text[8];
    GetWindowTextA(translator.Controle(), text, sizeof text);
    EXPECT_STREQ(text, "F2");
    EXPECT_GT(system_.idle, 0);

    EcritEntierCommun("TraductionOptPerso", static_cast<DWORD>(Options(0, 2, 0, 1)));
    ASSERT_EQ(translator.Traduit("Welcome, the user", result_, sizeof result_), 1);
    EXPECT_STREQ(result_, "Bienvenue, le utilisateur");
    EXPECT_EQ(system_.started.size(), 1u) << "the running tool answers";
    EXPECT_EQ(GlosaWindows().size(), 1u);

    // Another translator finds the running tool without starting one.
    Systeme other;
    CTraducteur second(4, &other);
    EXPECT_EQ(second.ChercheOutil(), 1);
    EXPECT_TRUE(other.started.empty());

    // Gone, and its command line in the settings does not start: no tool.
    CloseGlosa();
    EcritChaineCommun("CHEMIN", "\"C:\\nulle part\\ZRGlosa.exe\"", "ZRGLOSA");
    EXPECT_EQ(translator.ChercheOutil(), 0);
    EXPECT_EQ(translator.Traduit("Bonjour", result_, sizeof result_), 0);
    EXPECT_EQ(system_.started.back(), "\"C:\\nulle part\\ZRGlosa.exe\"");
}

// A web page: the address opened, nothing comes back; without an address, ZRGlosa does the work.
TEST_F(Translation, WebPageOrGlosa) {
    EcritChaineCommun("TraductionWeb", "https://traduction.exemple/?q=");
    CTraducteur web(3, &system_);
    EXPECT_EQ(web.ChercheOutil(), 1);
    EXPECT_EQ(web.Traduit("Bonjour", result_, sizeof result_), 0);
    EXPECT_EQ(system_.opened, std::vector<std::string>{"https://traduction.exemple/?q="});
    EXPECT_EQ(Clipboard(), "Bonjour") << "the text goes by the clipboard";

    EcritChaineCommun("TraductionWeb", "");
    EXPECT_EQ(web.Traduit("Bonjour", result_, sizeof result_), 1);
    EXPECT_EQ(web.GenreUtilise(), 4);
    EXPECT_STREQ(result_, "Hello");
    EXPECT_EQ(CTraducteur(0, &system_).ChercheOutil(), 0);
    EXPECT_EQ(CTraducteur(9, &system_).Traduit("Bonjour", result_, sizeof result_), 0);
}

// The desktop translator: a window with its title and its button 1001, here answering in capitals, or not at all.
class OutilBureau {
  public:
    enum Reponse { kRepond, kMuet };
    explicit OutilBureau(Reponse reponse) {
        Current() = &reponse_;
        reponse_ = reponse;
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "OutilBureauEssai";
        RegisterClassA(&windowClass);
        window_ = CreateWindowA("OutilBureauEssai", "SYSTRAN Personal", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300,
                                120, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        CreateWindowA("Button", "Traduire", WS_CHILD | WS_VISIBLE, 10, 10, 100, 30, window_,
                      reinterpret_cast<HMENU>(1001), nullptr, nullptr);
        Presses() = 0;
    }
    ~OutilBureau() {
        if (IsWindow(window_))
            DestroyWindow(window_);
    }
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_COMMAND && LOWORD(wParam) == 1001 && HIWORD(wParam) == BN_CLICKED) {
            ++Presses();
            if (*Current() == kRepond) {
                std::string text = Clipboard();
                for (char& c : text)
                    c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
                HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
                memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
                GlobalUnlock(memory);
                OpenClipboard(window);
                EmptyClipboard();
                SetClipboardData(CF_TEXT, memory);
                CloseClipboard();
            }
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
    static Reponse*& Current() {
        static Reponse* current;
        return current;
    }
    static int& Presses() {
        static int presses;
        return presses;
    }
    HWND window_;
    Reponse reponse_;
};

// During a wait, one of these runs from a timer of the test's thread, which the wait keeps serving.
CTraducteur* gTranslator;
int gSecondAnswer = -1;
HWND gTool;

void CALLBACK SecondRequest(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    char other[16] = "x";
    gSecondAnswer = gTranslator->Traduit("encore", other, sizeof other);
}

void CALLBACK QuitDuringTheWait(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    PostQuitMessage(7);
}

void CALLBACK ToolGone(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    DestroyWindow(gTool);
}

TEST_F(Translation, DesktopTranslatorAndTheRulesOfTheWait) {
    CTraducteur translator(1, &system_);
    EXPECT_EQ(translator.ChercheOutil(), 0) << "no window with that title";
    {
        OutilBureau tool(OutilBureau::kRepond);
        ASSERT_EQ(translator.Traduit("bonjour", result_, sizeof result_), 1);
        EXPECT_STREQ(result_, "BONJOUR");
        EXPECT_EQ(OutilBureau::Presses(), 1);
        EXPECT_EQ(translator.Controle(), GetDlgItem(tool.window_, 1001));
    }

    // A second request while the tool works fails at once, and the first fails too.
    OutilBureau silent(OutilBureau::kMuet);
    gTranslator = &translator;
    UINT_PTR timer = SetTimer(nullptr, 0, 100, SecondRequest);
    EXPECT_EQ(translator.Traduit("bonjour", result_, sizeof result_), 0);
    EXPECT_EQ(gSecondAnswer, 0);
    KillTimer(nullptr, timer);
    EXPECT_EQ(OutilBureau::Presses(), 1);

    // The shell's quit ends the wait, and stays for the shell's own loop.
    SetTimer(nullptr, 0, 100, QuitDuringTheWait);
    EXPECT_EQ(translator.Traduit("bonjour", result_, sizeof result_), 0);
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 7u);

    // The tool's window gone ends the wait.
    gTool = silent.window_;
    SetTimer(nullptr, 0, 100, ToolGone);
    EXPECT_EQ(translator.Traduit("bonjour", result_, sizeof result_), 0);
    EXPECT_FALSE(IsWindow(silent.window_));
    // And a request after all that works again.
    OutilBureau again(OutilBureau::kRepond);
    EXPECT_EQ(translator.Traduit("fin", result_, sizeof result_), 1);
    EXPECT_STREQ(result_, "FIN");
}

}  // namespace
