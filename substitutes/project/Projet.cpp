// ZRPRJ.DLL: the project component. It answers the project service (interface 2) and the batch statements that
// the shell hands to the components: open a project (a ".ZRP" file), check that its elements read, generate.
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "ClasseVue.h"
#include "ComponentInterface.h"
#include "Doc.h"
#include "ElementFile.h"
#include "Frame.h"
#include "IProgression.h"
#include "ProjetTexte.h"
#include "XError.h"

namespace {

// The class of a project's view (the list of its elements), the key of the project's category, the first tab.
const CClasseVue kClasseVueProjet = {"CVueProjet", nullptr};
const int kTexteCategorie = 3085;
const int kPlaceCategorie = 0;

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

using projet::QuotedArgument;
using projet::StartsWithWord;
using projet::Statements;

// One project: its file, its name and its element files (relative to the project's folder, or absolute).
struct Projet {
    std::string path;
    std::string name;
    std::vector<std::string> elements;
    std::vector<int> elementLines;             // the line of each element in the project file
    std::vector<projet::LigneProjet> unknown;  // lines the format does not know

    // "ZRP 1", then "Nom=..." and one "Element=..." line per element.
    bool Lit(const std::string& file, std::string& problem) {
        FILE* in = fopen(file.c_str(), "rb");
        if (!in) {
            problem = "Projet introuvable : " + file;
            return false;
        }
        // Read whole: a line longer than any buffer is still one line.
        std::string content;
        char block[4096];
        for (size_t got; (got = fread(block, 1, sizeof block, in)) > 0;)
            content.append(block, got);
        fclose(in);
        path = file;
        bool header = projet::LitProjet(content, name, elements, elementLines, unknown);
        if (!header) {
            problem = "Ce fichier n'est pas un projet : " + file;
            return false;
        }
        if (name.empty()) {
            std::string base = file.substr(FolderOf(file).size());
            name = base.substr(0, base.find_last_of('.'));
        }
        return true;
    }
    std::string CheminElement(const std::string& element) const {
        bool absolute = element.size() > 1 && (element[1] == ':' || element[0] == '\\' || element[0] == '/');
        return absolute ? element : FolderOf(path) + element;
    }
};

class ComposantProjet;
const int kNumeroModele = 6;  // The project template's registration number with the shell.
// The creation commands of the shell's toolbar and menu that this component answers for the open project.
const UINT kCreeExe = 33036;
const UINT kCreeBibli = 33038;
const UINT kCreeComposant = 33039;
// "Compiler le projet" of the shell's project menu.
const UINT kCompile = 33962;
// The output pane's page of the component (its key) and the animation of its compile.
const char kPageSortie[] = "Projet";
const char kAnimation[] = "Compile.avi";
// The component's page of the right pane (the shell's text "Projet"), its tree's identifier, and its group of links
// of the commands page, which takes the place of the shell's recent projects while a project is open.
const int kOngletProjet = 5061;
const UINT kArbreProjet = 5061;
const int kGroupeProjet = 5062;
const int kGroupeProjetsRecents = 5060;

class ServiceProjet : public IServiceProjet {
  public:
    explicit ServiceProjet(ComposantProjet* owner) : m_owner(owner) {}
    int Version() override { return 5; }
    int RouvreDernierProjet() override;
    void DefinitNbEltMax(int count) override { m_maxElements = count; }
    int PeutFermer() override { return 1; }  // Nothing of a project is kept unsaved here.
    void FermeTout() override;
    int CheminProjet(char* out, int size) override;
    int FichierAnalyse(char* out, int size) override;
    int DossierProjet(char* out, int size) override;
    int NbEltMax() const { return m_maxElements; }

  private:
    ComposantProjet* m_owner;
    int m_maxElements = 50;
};

// The open project as a document of the shell: its window lists the project's element files.
class CDocumentProjet : public CDocument {
  public:
    explicit CDocumentProjet(ComposantProjet* owner) : m_owner(owner) {}
    bool OnOpenDocument(const char* path) override;
    void OnCloseDocument() override;
    std::vector<std::string> Elements() const;

  private:
    ComposantProjet* m_owner;
};

class CCadreProjet : public CMDIChildWnd {
  public:
    explicit CCadreProjet(CDocument* document) : CMDIChildWnd(document) {}
    // The list is made with the window, so that the shell finds the view when it sees the window appear.
    bool OnCreate(CREATESTRUCTA& create) override {
        if (!CMDIChildWnd::OnCreate(create))
            return false;
        RECT area = ClientRect();
        m_list = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, 0, 0,
                                 area.right, area.bottom, m_hWnd, nullptr, nullptr, nullptr);
        SendMessageA(m_list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        if (CDocumentProjet* document = static_cast<CDocumentProjet*>(GetDocument()))
            for (const std::string& element : document->Elements())
                SendMessageA(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(element.c_str()));
        MarqueClasseVue(m_list, &kClasseVueProjet);
        return true;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SIZE && m_list)
            MoveWindow(m_list, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return CMDIChildWnd::WindowProc(message, wParam, lParam);
    }

  private:
    HWND m_list = nullptr;
};

// ".ZRP" files; one project at a time: opening another closes the one before.
class CModeleProjet : public CDocTemplate {
  public:
    explicit CModeleProjet(ComposantProjet* owner)
        : CDocTemplate(".ZRP", nullptr, [owner] { return new CDocumentProjet(owner); }) {
        SetNames("Projets Quarvel", "Projet");
    }
    bool IsProductTemplate() const override { return true; }
    Confidence MatchDocType(const char* path, CDocument*& match) override {
        Confidence confidence = CDocTemplate::MatchDocType(path, match);
        return confidence == yesAttemptForeign ? noAttempt : confidence;
    }
    CDocument* OpenDocumentFile(const char* path, bool visible) override {
        while (!Documents().empty()) {
            CDocument* open = Documents().front().get();
            if (open->Frames().empty())
                CloseDocument(open);
            else
                open->Frames().front()->DestroyWindow();
        }
        return CDocTemplate::OpenDocumentFile(path, visible);
    }
    CMDIChildWnd* MakeFrame(CDocument* document) override { return new CCadreProjet(document); }
};

class ComposantProjet : public CZRTarget {
  public:
    ComposantProjet() : m_service(this), m_journal(this) {
        OnCommand(kCreeExe, [this] { Genere("EXE", ".exe.gen"); });
        OnCommand(kCreeBibli, [this] { Genere("BIBLI", ".bibli.gen"); });
        OnCommand(kCreeComposant, [this] { Genere("COMPOSANT", ".composant.gen"); });
        OnCommand(kCompile, [this] { Compile(nullptr); });
        for (UINT command : {kCreeExe, kCreeBibli, kCreeComposant, kCompile})
            OnUpdate(command, [this](CCmdUI& state) { state.Enable(m_open); });
    }
    // Once the main window exists: the component's page in the output pane.
    int FinInitialise() override {
        CreePageSortie();
        if (m_host)
            m_host->AjouteCategorie(&kClasseVueProjet, kTexteCategorie, kPlaceCategorie, nullptr, 0);
        CreePageProjet();
        return 1;
    }

    // The ".ZRP" template joins the shell's templates.
    int Initialise(IHote* host) override {
        CZRTarget::Initialise(host);
        return host && host->AjouteModeleDocument(new CModeleProjet(this), kNumeroModele) ? 1 : 0;
    }
    const std::vector<std::string>& ElementsOuverts() const { return m_project.elements; }
    bool Ouvert() const { return m_open; }
    std::string CheminOuvert() const { return m_open ? m_project.path : std::string(); }
    ~ComposantProjet() override {
        if (m_host)
            m_host->DefinitJournalLot(nullptr);
        if (m_page && IsWindow(m_page))
            DestroyWindow(m_page);
    }

    void* DonneInterface(int number) override {
        return number == 2 ? static_cast<IServiceProjet*>(&m_service) : nullptr;
    }

    // A script text; only those that start with #SCRIPT('ZRPRJ' are this component's.
    void ExecuteTexteScript(const char* text) override {
        if (text) {
            m_base.clear();
            Execute(text, "", "");
        }
    }
    // A script file of the pilot mode, run from its label (a line "<label>:") when one is given.
    void ExecuteFichierScript(const char* path, const char* label, const char* log) override {
        std::string content;
        if (FILE* in = path ? fopen(path, "rb") : nullptr) {
            char buffer[4096];
            size_t read;
            while ((read = fread(buffer, 1, sizeof buffer, in)) > 0)
                content.append(buffer, read);
            fclose(in);
        } else {
            m_log = log ? log : "";
            Log(std::string("Script introuvable : ") + (path ? path : ""));
            return;
        }
        m_base = FolderOf(path);  // Relative paths of a script file start from its folder.
        Execute(content, label ? label : "", log ? log : "");
    }

    bool Ouvre(const std::string& path) {
        std::string problem;
        Projet project;
        if (!project.Lit(path, problem)) {
            Log(problem);
            return false;
        }
        m_project = project;
        m_open = true;
        if (m_logBesideProject) {
            size_t dot = path.find_last_of(".\\/");
            m_log = (dot != std::string::npos && path[dot] == '.' ? path.substr(0, dot) : path) + ".log";
        }
        Log("Projet ouvert : " + m_project.name);
        if (m_host && !m_host->ModeLot())
            m_host->TexteDocumentTitre(m_project.name.c_str());  // The caption names the project.
        RemplitArbre();
        if (m_host && m_tree)
            m_host->ShowCommandGroup(kGroupeProjet, 1, 0);
        return true;
    }
    void Ferme() {
        if (m_open) {
            Log("Projet ferm\xE9 : " + m_project.name);
            if (m_host && !m_host->ModeLot())
                m_host->TexteDocumentTitre("");
        }
        m_open = false;
        m_project = Projet();
        RemplitArbre();
        if (m_host && m_tree)
            m_host->ShowCommandGroup(kGroupeProjetsRecents, 1, 0);
    }
    IHote* Hote() const { return m_host; }

  private:
    void Execute(const std::string& text, const std::string& label, const std::string& log) {
        std::vector<std::string> statements = Statements(text);
        if (statements.empty() || !StartsWithWord(statements[0], "#SCRIPT") || QuotedArgument(statements[0]) != "ZRPRJ")
            return;  // Another component's script.
        m_log = log;
        m_logBesideProject = false;
        // The shell's messages of the run go to the same log.
        if (m_host)
            m_host->DefinitJournalLot(static_cast<IJournalLot*>(&m_journal));
        size_t first = 1;
        if (!label.empty()) {
            // The run starts after the label's first line; a label on the last line runs nothing, and says nothing.
            first = 0;
            for (size_t i = 1; i < statements.size() && !first; ++i)
                if (statements[i] == label + ":")
                    first = i + 1;
            if (!first) {
                Log("Etiquette introuvable : " + label);
                return;
            }
        }
        for (size_t i = first; i < statements.size(); ++i)
            Run(statements[i]);
    }

    void Run(const std::string& statement) {
        if (statement.back() == ':')
            return;  // A label.
        if (StartsWithWord(statement, "#LOG")) {
            std::string path = QuotedArgument(statement);
            if (!path.empty())
                m_log = path;
            else if (m_log.empty())
                m_logBesideProject = true;  // The log of each project goes beside it.
        } else if (StartsWithWord(statement, "OuvreProjet")) {
            std::string path = QuotedArgument(statement);
            bool relative = !(path.size() > 1 && (path[1] == ':' || path[0] == '\\' || path[0] == '/'));
            Ouvre(relative ? m_base + path : path);
        } else if (StartsWithWord(statement, "CompileProjet")) {
            Compile(nullptr);
        } else if (StartsWithWord(statement, "CreeExe")) {
            Genere("EXE", ".exe.gen");
        } else if (StartsWithWord(statement, "CreeBibli")) {
            Genere("BIBLI", ".bibli.gen");
        } else if (StartsWithWord(statement, "GenereComposant")) {
            Genere("COMPOSANT", ".composant.gen");
        } else if (StartsWithWord(statement, "FermeProjet")) {
            Ferme();
        } else {
            Log("Instruction inconnue : " + statement);
        }
    }

    struct Compiled {
        std::string path;
        size_t sections = 0;
        size_t bytes = 0;
    };

    // Every line of the project file must be known, every element must exist and read as an element container.
    // The elements that do are given back. Each failure is a line of the log; outside batch mode the failures also
    // go to the shell's error window, as one error with the others as its sub-errors.
    int Compile(std::vector<Compiled>* compiled) {
        if (!m_open) {
            Log("Aucun projet ouvert");
            return -1;
        }
        std::vector<CXError*> failures;
        if (static_cast<int>(m_project.elements.size()) > m_service.NbEltMax())
            Log("Le projet " + m_project.name + " d\xE9passe le nombre d'\xE9l\xE9ments conseill\xE9");
        for (const projet::LigneProjet& line : m_project.unknown) {
            std::string text = "Ligne inconnue dans le projet : " + line.text;
            Log(text);
            failures.push_back(NewError(kErrLigneInconnue, text, line.line));
        }
        IProgression* progress = DebutProgression();
        bool cancelled = false;
        for (size_t i = 0; i < m_project.elements.size(); ++i) {
            const std::string& element = m_project.elements[i];
            if (Interrompue(progress, element)) {
                cancelled = true;
                break;
            }
            std::string path = m_project.CheminElement(element);
            std::vector<SectionData> sections;
            uint32_t revision = 0;
            if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
                Log("El\xE9ment introuvable : " + path);
                failures.push_back(
                    NewError(kErrElementIntrouvable, "El\xE9ment introuvable : " + path, m_project.elementLines[i]));
            } else if (!LitSections(path.c_str(), 0, sections, &revision)) {
                Log("El\xE9ment illisible : " + path);
                failures.push_back(
                    NewError(kErrElementIllisible, "El\xE9ment illisible : " + path, m_project.elementLines[i]));
            } else if (compiled) {
                Compiled entry{element, sections.size(), 0};
                for (const SectionData& section : sections) {
                    entry.bytes += section.data.size();
                    for (const auto& variant : section.variants)
                        entry.bytes += variant.second.size();
                }
                compiled->push_back(entry);
            }
            if (progress)
                progress->Avance();
        }
        FinProgression(progress);
        if (cancelled) {
            Log("Compilation de " + m_project.name + " interrompue par l'utilisateur");
            for (CXError* failure : failures)
                delete failure;
            return -2;
        }
        int errors = static_cast<int>(failures.size());
        char summary[256];
        snprintf(summary, sizeof summary, "Compilation de %s : %d erreur(s)", m_project.name.c_str(), errors);
        Log(summary);
        if (!failures.empty() && m_host && !m_host->ModeLot()) {
            for (size_t i = 1; i < failures.size(); ++i)
                failures[0]->AddSubError(*failures[i], true, true);
            m_host->AfficheErreur(failures[0]);
        }
        for (CXError* failure : failures)
            delete failure;
        return errors;
    }

    // The identifiers of the compile errors in ZRPRJ.ERR.
    enum { kErrElementIntrouvable = 101, kErrElementIllisible = 102, kErrLigneInconnue = 103 };

    // A compile error at `line` of the project file: the component's module, the project file as the code block.
    CXError* NewError(int identifier, const std::string& message, int line) const {
        CXError* error = new CXError;
        error->SetLevel(EL_FATAL);
        error->SetModule("ZRPRJ.DLL", "8.00Kpx");
        error->SetCode(3070000 + identifier);
        error->SetErrIdentifier(identifier);
        error->SetFunction("CompileProjet", 1);
        std::string file = m_project.path.substr(FolderOf(m_project.path).size());
        error->SetPlace(file.c_str(), file.c_str(), static_cast<unsigned>(line), 0);
        error->AppendMessage(message.c_str());
        return error;
    }

    // Writes "<name><suffix>" beside the project: what was generated from which elements.
    void Genere(const char* kind, const char* suffix) {
        std::vector<Compiled> compiled;
        int errors = Compile(&compiled);
        if (errors < 0)
            return;
        std::string output = FolderOf(m_project.path) + m_project.name + suffix;
        FILE* out = fopen(output.c_str(), "wb");
        bool written = out != nullptr;
        if (out) {
            written = fprintf(out, "ZRGEN 1\r\nType=%s\r\nProjet=%s\r\nErreurs=%d\r\n", kind, m_project.name.c_str(),
                              errors) > 0;
            for (const Compiled& entry : compiled)
                written =
                    written && fprintf(out, "Element=%s;%u;%u\r\n", entry.path.c_str(),
                                       static_cast<unsigned>(entry.sections), static_cast<unsigned>(entry.bytes)) > 0;
            written = fclose(out) == 0 && written;
        }
        Log(written ? "G\xE9n\xE9ration " + std::string(kind) + " : " + output
                    : "La g\xE9n\xE9ration " + std::string(kind) +
                          " ne peut pas \xE9"
                          "crire " +
                          output);
    }

    // A line of the batch log (the script's log file when there is one, else the debugger's output), also shown in
    // the component's page of the output pane.
    void Log(const std::string& line) {
        Append(line + "\r\n");
        EcritSortie(line);
    }

    // The page "Projet" of the output pane: the lines of the compiles and the batch runs (none in batch mode).
    void CreePageSortie() {
        if (!m_host || m_host->ModeLot() || m_page)
            return;
        m_page = CreateWindowExA(0, "EDIT", "", WS_POPUP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL |
                                 WS_TABSTOP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
        if (!m_page)
            return;
        SendMessageA(m_page, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        m_host->SortieAjoutePage(kPageSortie, 0, m_page);
    }
    // The page "Projet" of the right pane: a tree of the open project's elements; and the group of links for the
    // open project on the commands page (none in batch mode).
    void CreePageProjet() {
        if (!m_host || m_host->ModeLot() || m_tree)
            return;
        m_host->AjouteOngletPage(kOngletProjet, 0);
        m_tree = static_cast<HWND>(m_host->CreePageArbre(
            this, kOngletProjet, kArbreProjet,
            WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS));
        const LienCommande links[] = {{5063, static_cast<int32_t>(kCreeExe), 0},
                                      {5064, static_cast<int32_t>(kCreeBibli), 0},
                                      {0, 0, 0},
                                      {5065, 33480, 0}};
        m_host->DefineCommandGroup(kGroupeProjet, 1, links, 4);
        RemplitArbre();
    }
    void RemplitArbre() {
        if (!m_tree || !IsWindow(m_tree))
            return;
        TreeView_DeleteAllItems(m_tree);
        if (!m_open)
            return;
        auto insert = [this](HTREEITEM parent, const std::string& text) {
            TVINSERTSTRUCTA item = {};
            item.hParent = parent;
            item.hInsertAfter = TVI_LAST;
            item.item.mask = TVIF_TEXT | TVIF_CHILDREN;
            item.item.cChildren = parent == TVI_ROOT ? 1 : 0;
            item.item.pszText = const_cast<char*>(text.c_str());
            return reinterpret_cast<HTREEITEM>(
                SendMessageA(m_tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        };
        HTREEITEM root = insert(TVI_ROOT, m_project.name);
        for (const std::string& element : m_project.elements)
            insert(root, element);
        TreeView_Expand(m_tree, root, TVE_EXPAND);
    }
    void EcritSortie(const std::string& line) {
        if (!m_page || !IsWindow(m_page))
            return;
        int end = GetWindowTextLengthA(m_page);
        SendMessageA(m_page, EM_SETSEL, static_cast<WPARAM>(end), end);
        SendMessageA(m_page, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>((line + "\r\n").c_str()));
    }

    // The shell's progress window over a compile the user started (none in batch mode): one step per element,
    // shown after half a second, with its Cancel button.
    IProgression* DebutProgression() {
        if (!m_host || m_host->ModeLot())
            return nullptr;
        IProgression* progress = static_cast<IProgression*>(m_host->ProgressionAvec(nullptr, 1, 1));
        if (!progress)
            return nullptr;
        progress->DefinitAnimation(kAnimation);
        progress->DefinitTexte(1, ("Compilation du projet " + m_project.name).c_str(), nullptr);
        progress->DefinitPlage(0, static_cast<int>(m_project.elements.size()), 1);
        progress->Affiche();
        return progress;
    }
    // The element about to be compiled is shown; true when the user asked to stop.
    bool Interrompue(IProgression* progress, const std::string& element) {
        if (!progress)
            return false;
        if (progress->Annule())
            return true;
        progress->DefinitTexte(2, element.c_str(), nullptr);
        return false;
    }
    void FinProgression(IProgression* progress) {
        if (progress)
            m_host->LibereProgression(progress);
    }
    void Append(const std::string& text) {
        if (!m_log.empty()) {
            if (FILE* out = fopen(m_log.c_str(), "ab")) {
                fputs(text.c_str(), out);
                fclose(out);
                return;
            }
        }
        OutputDebugStringA(("ZRPRJ: " + text).c_str());
    }

    // What the shell appends to the log of a batch run (its messages and errors).
    class Journal : public IJournalLot {
      public:
        explicit Journal(ComposantProjet* owner) : m_owner(owner) {}
        int Actif() override { return m_owner->m_log.empty() ? 0 : 1; }
        void Ajoute(const char* text) override { m_owner->Append(text ? text : ""); }

      private:
        ComposantProjet* m_owner;
    };

    ServiceProjet m_service;
    Projet m_project;
    bool m_open = false;
    std::string m_log;
    bool m_logBesideProject = false;
    Journal m_journal;
    std::string m_base;
    HWND m_page = nullptr;
    HWND m_tree = nullptr;  // made and destroyed by the shell
};

int ServiceProjet::RouvreDernierProjet() {
    IServiceRegistre* registry = CZRTarget::ServiceRegistre();
    IHote* host = m_owner->Hote();
    if (!registry || !host)
        return 0;
    char path[MAX_PATH + 1] = "";
    const char* user = host->NomUtilisateur();
    if (!registry->LitChaineCommun("LastPrj", path, sizeof path, user && user[0] ? user : nullptr) || !path[0])
        return 0;
    // As a document of the shell, so that its window shows.
    return host->OuvreFichierDocument(path, 1) ? 1 : 0;
}

bool CDocumentProjet::OnOpenDocument(const char* path) {
    if (!m_owner->Ouvre(path ? path : ""))
        return false;
    // The project opened last is the one reopened at the next start.
    IHote* host = m_owner->Hote();
    if (IServiceRegistre* registry = CZRTarget::ServiceRegistre()) {
        const char* user = host ? host->NomUtilisateur() : nullptr;
        registry->EcritChaineCommun("LastPrj", path, user && user[0] ? user : nullptr);
    }
    return true;
}

void CDocumentProjet::OnCloseDocument() {
    if (m_owner->Ouvert() && lstrcmpiA(m_owner->CheminOuvert().c_str(), GetPathName().c_str()) == 0)
        m_owner->Ferme();
}

std::vector<std::string> CDocumentProjet::Elements() const {
    return m_owner->ElementsOuverts();
}

void ServiceProjet::FermeTout() {
    m_owner->Ferme();
}

namespace {

int Copie(const std::string& text, char* out, int size) {
    if (!out || size <= 0)
        return 0;
    if (text.size() >= static_cast<size_t>(size)) {
        out[0] = '\0';
        return 0;
    }
    memcpy(out, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}

}  // namespace

int ServiceProjet::CheminProjet(char* out, int size) {
    return Copie(m_owner->CheminOuvert(), out, size);
}

// The project's analysis: the file beside the project with its name and the extension ".zra", when it exists.
int ServiceProjet::FichierAnalyse(char* out, int size) {
    std::string project = m_owner->CheminOuvert();
    size_t dot = project.find_last_of('.');
    std::string analysis =
        project.empty() || dot == std::string::npos ? std::string() : project.substr(0, dot) + ".zra";
    DWORD attributes = analysis.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(analysis.c_str());
    bool exists = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    return Copie(exists ? analysis : std::string(), out, size);
}

int ServiceProjet::DossierProjet(char* out, int size) {
    std::string folder = FolderOf(m_owner->CheminOuvert());
    if (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return Copie(folder, out, size);
}

}  // namespace

extern "C" void QV_EXPORT_CALL InitCmd(ZRTargetArray* targets) {
    AjouteCible(targets, new ComposantProjet);
}
