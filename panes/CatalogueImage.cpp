/*
 * Runs the image catalogue window, where the user picks one picture and gets it copied into a
 * destination folder. CCatalogueImage::Choisit normalises the caller's flags and runs a
 * CFenCatalogue. That window reads its settings from the profile, opens the three catalogue files
 * through an IContexteXQ data context, and fills the collection, theme and format lists and the
 * tree of other sources. Each browse, word search, kind, button, bullet or own-folder view empties
 * the thumbnail view, refills it and then shows the count. The shared state that decides what to
 * list and how to redo it is m_mode, m_collection, m_subCollection, m_theme, m_searched and the
 * type bits of m_flags. Validate copies the chosen file, converted or cut when asked, and Close
 * writes the settings back.
 */
#include "CatalogueImage.h"

#include <shlobj.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "CatalogueBase.h"
#include "CatalogueImageView.h"
#include "CleRegistre.h"
#include "ComponentInterface.h"
#include "ResourceTexts.h"
#include "VmBridge.h"
#include "XString.h"
#include "resource.h"

namespace {

// Used both as the window name given to CFenScript and as the profile section under which every
// setting of this window is read and written.
const char kWindow[] = "CATALOGUECLIPART";
// The number of past searches kept, stored in the profile as the entries R0 to R9.
const int kHistory = 10;
// Separates a list row's shown text from its value, as in label + kEscK + "C*3" + kEscK;
// SelectionCollection, Theme and Validate parse the value part that VmListSelectedValue hands
// back.
const char kEscK[] = "\x1bK";
// Equal to the four check-box bits together: 0x10000 | 0x20000 | 0x80000 | 0x100000 = 0x1B0000.
// The constructor keeps the caller's share of these bits in m_callerTypes, and no check box can
// turn on a bit outside it.
const int kTypeBits = 0x1B0000;
// The type bit of each check box of INTFILTRE, in their order.
const int kBoxBits[4] = {0x20000, 0x10000, 0x80000, 0x100000};

// Maps script event names to handlers. SEL1 and DBLSUP1 are also dispatched by the thumbnail
// view's notification set up in Fill, and MODRECH is handled by Rien.
const EventEntry kEvents[] = {
    {"RECH", static_cast<FenHandler>(&CFenCatalogue::Recherche)},
    {"SELCOLLECTION", static_cast<FenHandler>(&CFenCatalogue::SelectionCollection)},
    {"SEL1", static_cast<FenHandler>(&CFenCatalogue::SelectionImage)},
    {"DBLSUP1", &CFenScript::Validate},
    {"MODRECH", static_cast<FenHandler>(&CFenCatalogue::Rien)},
    {"ONGLET", static_cast<FenHandler>(&CFenCatalogue::Onglet)},
    {"INTFILTRE", static_cast<FenHandler>(&CFenCatalogue::Filtre)},
    {"THEME", static_cast<FenHandler>(&CFenCatalogue::Theme)},
    {nullptr, nullptr},
};

// The words query, chained: each run keeps the pictures of its source linked to one descriptor.
const char kWordsQuery[] =
    "SELECT %1.IDClipArt AS IDClipArt, %1.Chemin AS Chemin, %1.TypeClipart AS TypeClipart, %1.CheminUS AS CheminUS, "
    "%1.TailleImage AS TailleImage, %1.Options AS Options FROM %1, ClipArtRelDesc WHERE %1.IDClipArt = "
    "ClipArtRelDesc.IDClipArt AND ClipArtRelDesc.IDClipArtDesc = %2!d!";

// The output formats. The resource number is at once the list row's value and the profile's FORMAT
// entry. The first row has an empty extension, which CopyResult treats as no conversion.
const struct {
    int text;
    const char* extension;
} kFormats[] = {
    {IDS_CATALOGUE_SANS_CONVERSION, ""}, {IDS_CATALOGUE_FORMAT_BMP, ".bmp"}, {IDS_CATALOGUE_FORMAT_GIF, ".gif"},
    {IDS_CATALOGUE_FORMAT_JPG, ".jpg"},  {IDS_CATALOGUE_FORMAT_PNG, ".png"},
};

std::string Resource(unsigned number) {
    CXString text;
    TexteRessource(number, text);
    return text.Text();
}

std::string Formatted(unsigned number, int value) {
    CXString text;
    LoadFormattedText(number, text, value);
    return text.Text();
}

std::string FormatQuery(const char* query, const DWORD_PTR* args);

// The query text with its source and descriptor in place.
std::string WordsQuery(const char* source, int descriptor) {
    // %1 receives the pointer to the source table's name and %2!d! the descriptor. For example,
    // WordsQuery("REQ1", 42) gives "... FROM REQ1, ClipArtRelDesc WHERE REQ1.IDClipArt =
    // ClipArtRelDesc.IDClipArt AND ClipArtRelDesc.IDClipArtDesc = 42".
    const DWORD_PTR args[] = {reinterpret_cast<DWORD_PTR>(source), static_cast<DWORD_PTR>(descriptor)};
    return FormatQuery(kWordsQuery, args);
}

// The pictures and the themes they belong to, each picture's first row giving its theme.
const char kThemeQuery[] =
    "SELECT ClipArtRelDesc.IDClipArtDesc AS IDClipArtDesc, ClipArtRelDesc.IDClipArt AS IDClipArt FROM ClipArtRelDesc, "
    "ClipArtDesc WHERE ClipArtDesc.IDClipArtDesc = ClipArtRelDesc.IDClipArtDesc AND ClipArtDesc.Type = %1!d!";

// Expands the %n inserts through FormatMessageA, reading the inserts from an argument array. The
// buffer comes from the system and is released with LocalFree. The result is an empty string when
// nothing could be formatted.
std::string FormatQuery(const char* query, const DWORD_PTR* args) {
    char* text = nullptr;
    DWORD length = FormatMessageA(
        FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY | FORMAT_MESSAGE_ALLOCATE_BUFFER, query, 0, 0,
        reinterpret_cast<char*>(&text), 0, reinterpret_cast<va_list*>(const_cast<DWORD_PTR*>(args)));
    std::string formatted = length && text ? std::string(text, length) : std::string();
    LocalFree(text);
    return formatted;
}

// Reads a text field of the logical file's current record into a buffer of 2 * MAX_PATH
// characters.
std::string Field(IContexteXQ* xq, const char* logical, const char* field) {
    char text[MAX_PATH * 2] = "";
    xq->Texte(logical, field, text, sizeof text);
    return text;
}

// The last dot counts only after the last slash or backslash: "pic.PNG" gives ".PNG", while
// "C:\a.b\file" gives "" because its dot lies in a folder name.
std::string Extension(const std::string& path) {
    size_t dot = path.rfind('.');
    size_t slash = path.find_last_of("\\/");
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(dot) : std::string();
}

// Cuts after the last backslash, slash or colon, so "C:x.bmp" gives "x.bmp" and a bare name comes
// back unchanged.
std::string FileName(const std::string& path) {
    size_t slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Compares only the first start.size() characters of text, ignoring case under the system locale;
// text shorter than start never matches.
bool StartsWithNoCase(const std::string& text, const std::string& start) {
    return text.size() >= start.size() &&
           CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, text.c_str(), static_cast<int>(start.size()),
                          start.c_str(), static_cast<int>(start.size())) == CSTR_EQUAL;
}

// Where text holds part (case ignored), npos when it does not.
size_t FindNoCase(const std::string& text, const std::string& part) {
    // Tries every position in turn and returns the first match. For example,
    // FindNoCase("D:\Data\PUCES\a.bmp", "\Puces\") returns 7.
    for (size_t at = 0; at + part.size() <= text.size(); ++at) {
        if (StartsWithNoCase(text.substr(at), part))
            return at;
    }
    return std::string::npos;
}

// The file name without its extension: "Animaux\Chat.gif" gives "Chat".
std::string Stem(const std::string& path) {
    std::string name = FileName(path);
    return name.substr(0, name.size() - Extension(name).size());
}

}  // namespace

// Makes the caller's flags consistent before the window uses them. With flags = 0, 0x80 | 0x10 is
// added because 0x1 is clear, and 0x80 then adds 0x1B0000, giving 0x1B0090. With flags = 0x11, bit
// 0x10 stays because 0x80 is clear and 0x11 & 0x640367 is exactly 0x1, and 0x1 stays because 0x10
// is set, giving 0x11. With flags = 0x1 alone, 0x1 is cleared.
int NormaliseIndicateurs(int flags) {
    if ((flags & 0x10) && !((flags & 0x80) == 0 && (flags & 0x640367) == 0x1))
        flags &= ~0x10;
    if (!(flags & 0x1))
        flags |= 0x80 | 0x10;
    if ((flags & 0x1) && !(flags & (0x10 | 0x80)))
        flags &= ~0x1;
    if (flags & 0x80)
        flags |= 0x1B0000;
    return flags;
}

// Picks the mode the window opens in. A saved MODE_GENRE comes back only when the saved kind is in
// kKinds and its bit is still in flags. Otherwise a saved mode sharing a bit with flags is kept.
// After that the fallbacks run in order: 0x1 gives search if that was saved and collection
// otherwise, then 0x2 gives buttons, 0x4 gives bullets, the first kKinds bit gives its kind, and
// anything else gives the own folder. *kind is set only for MODE_GENRE.
int ModeDepart(int savedMode, int savedKind, int flags, int* kind) {
    static const struct { int bit, kind; } kKinds[] = {{0x20, 4}, {0x40, 6}, {0x40000, 5}, {0x200, 12}, {0x400000, 14}};
    *kind = 0;
    if (savedMode == MODE_GENRE) {
        for (const auto& entry : kKinds) {
            if (entry.kind == savedKind && (flags & entry.bit)) {
                *kind = savedKind;
                return MODE_GENRE;
            }
        }
    }
    if (savedMode > 0 && (savedMode & flags))
        return savedMode;
    if (flags & 0x1)
        return savedMode == MODE_RECHERCHE ? MODE_RECHERCHE : MODE_COLLECTION;
    if (flags & 0x2)
        return MODE_BOUTONS;
    if (flags & 0x4)
        return MODE_PUCES;
    for (const auto& entry : kKinds) {
        if (flags & entry.bit) {
            *kind = entry.kind;
            return MODE_GENRE;
        }
    }
    return MODE_DOSSIER;
}

// The number of states guessed from a picture's width. Kind 1 uses steps of 32 and kind 2 steps of
// 16: kind 1 at width 96 gives 3, while width 224 gives 7, which is over 5 and falls back to 1.
// Any other kind, a width of 0 or a width that is not a multiple also gives 1.
int EtatsSelonLargeur(int kind, int width) {
    int states = 1;
    if (width > 0 && kind == 1 && width % 32 == 0)
        states = width / 32;
    else if (width > 0 && kind == 2 && width % 16 == 0)
        states = width / 16;
    return states > 5 ? 1 : states;
}

// Kinds 4, 5, 6, 10, 11 and 12, and any kind outside 0 to 13, are always refused. When all of
// 0x1B0090 is set, every remaining kind passes. Otherwise kinds 3, 1, 2, 8 and 9 each need their
// own bit, and kinds 0, 7 and 13 pass regardless.
bool TypeAccepte(int kind, int flags) {
    if (kind == 4 || kind == 5 || kind == 6 || kind == 10 || kind == 11 || kind == 12 || kind > 13 || kind < 0)
        return false;
    if ((flags & 0x1B0090) == 0x1B0090)
        return true;
    switch (kind) {
        case 3:
            return (flags & 0x10) != 0;
        case 1:
            return (flags & 0x10000) != 0;
        case 2:
            return (flags & 0x20000) != 0;
        case 8:
            return (flags & 0x80000) != 0;
        case 9:
            return (flags & 0x100000) != 0;
        default:
            return true;
    }
}

// Turns a format's text into a list row. "Image PNG (*.png)\tx" gives "png\t- Image PNG ", because
// everything from the tab on is dropped and the extensions move in front. Text without "(*." comes
// back with only the tab part cut off.
std::string TexteFormat(const std::string& text) {
    std::string shown = text.substr(0, text.find('\t'));
    size_t open = shown.find("(*.");
    if (open == std::string::npos)
        return shown;
    size_t close = shown.find(')', open);
    std::string extensions = shown.substr(open + 3, close == std::string::npos ? std::string::npos : close - open - 3);
    return extensions + "\t- " + shown.substr(0, open);
}

CFenCatalogue::CFenCatalogue(HWND owner,
                             IFabriqueObjets* factory,
                             const std::string& dataFolder,
                             const std::string& destination,
                             const std::string& current,
                             int flags,
                             int states,
                             const std::string& ownFolder)
    : CFenScript(kWindow, owner),
      m_factory(factory),
      m_data(dataFolder),
      m_destination(destination),
      m_current(current),
      m_flags(flags),
      m_states(states),
      m_own(ownFolder) {
    // The caller's type bits bound which types ReadSettings may restore and which types Filtre may
    // turn on.
    m_callerTypes = flags & kTypeBits;
    // PicturePath, OpenDatabase and the library loads append file names straight to m_data, so
    // m_data must end in a backslash.
    if (!m_data.empty() && m_data.back() != '\\')
        m_data += '\\';
    std::string code = Resource(IDS_LANGUAGE_CODE);
    // Characters 2 and 3 of the language code resource give the language number, so "AB07" gives
    // 7. A code under four characters gives 0, the base language, in which case PicturePath,
    // FillThemes and Validate keep the base names and themes.
    m_language = code.size() >= 4 ? atoi(code.substr(2, 2).c_str()) : 0;
}

// The view goes first, then the data context is closed and released, then each library that was
// ever loaded.
CFenCatalogue::~CFenCatalogue() {
    m_view.reset();
    if (m_xq) {
        m_xq->Ferme(nullptr);
        m_xq->Libere();
    }
    for (IFichierZRL* library : {m_icons, m_buttons, m_bullets}) {
        if (library)
            library->Libere();
    }
}

const EventEntry* CFenCatalogue::EventTable() const {
    return kEvents;
}

// Only one base table, at index 0, sits behind this one; nullptr ends the chain.
const EventEntry* CFenCatalogue::BaseEventTable(int index) const {
    return index == 0 ? CFenScript::EventTable() : nullptr;
}

void CFenCatalogue::ReadSettings() {
    m_history.clear();
    // Empty entries and duplicates are skipped, so the history may hold fewer than kHistory
    // searches.
    for (int i = 0; i < kHistory; ++i) {
        char name[8], text[256] = "";
        wsprintfA(name, "R%d", i);
        LitChaineProfil(kWindow, name, "", text, sizeof text);
        if (text[0] && std::find(m_history.begin(), m_history.end(), text) == m_history.end())
            m_history.push_back(text);
    }
    // With no saved entry the format defaults to the row that keeps the file as it is.
    m_format = static_cast<int>(LitEntierProfil(kWindow, "FORMAT", IDS_CATALOGUE_SANS_CONVERSION));
    // The types kept from the last time, of those the caller offers; none of them, the caller's.
    m_savedRow = static_cast<int>(LitEntierProfil(kWindow, "PASC", 0));
    int types = static_cast<int>(LitEntierProfil(kWindow, "FT", 0)) & m_callerTypes;
    if (types)
        m_flags = (m_flags & ~kTypeBits) | types;
    // These are restored before the lists are filled, so FillCollections and FillThemes can select
    // the saved rows.
    m_collection = static_cast<int>(LitEntierProfil(kWindow, "IDC", 0));
    m_subCollection = static_cast<int>(LitEntierProfil(kWindow, "IDSC", 0));
    m_theme = static_cast<int>(LitEntierProfil(kWindow, "IDT", 0));
    int saved = static_cast<int>(LitEntierProfil(kWindow, "GM", static_cast<DWORD>(MODE_AUCUN)));
    int savedKind = static_cast<int>(LitEntierProfil(kWindow, "GF", 0));
    // m_kind is written by ModeDepart and is non-zero only when the mode is MODE_GENRE.
    m_mode = ModeDepart(saved, savedKind, m_flags, &m_kind);
}

void CFenCatalogue::RestorePlace() {
    RECT designed = {};
    HWND window = GetHandle();
    if (!window || !GetWindowRect(window, &designed))
        return;
    // m_place keeps the designed rectangle unless a saved placement is applied, so WriteSettings
    // can tell whether the window was moved.
    m_place = designed;
    int x = static_cast<int>(LitEntierProfil(kWindow, "X", 0));
    int y = static_cast<int>(LitEntierProfil(kWindow, "Y", 0));
    int width = static_cast<int>(LitEntierProfil(kWindow, "L", 0));
    int height = static_cast<int>(LitEntierProfil(kWindow, "H", 0));
    // An X of 0 or less, which is also the default when nothing is saved, keeps the designed
    // placement.
    if (x <= 0)
        return;
    // Never smaller than designed, and only where a screen shows it.
    width = std::max<int>(width, designed.right - designed.left);
    height = std::max<int>(height, designed.bottom - designed.top);
    // The rectangle inset by 30 pixels must touch a monitor. With x = 100 and width = 600 it spans
    // 130 to 670, so a window left almost wholly off-screen keeps its designed place.
    RECT inner = {x + 30, y + 30, x + width - 30, y + height - 30};
    if (!MonitorFromRect(&inner, MONITOR_DEFAULTTONULL))
        return;
    SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    GetWindowRect(window, &m_place);
}

void CFenCatalogue::WriteSettings() {
    RECT place = {};
    // The placement is written only when it differs from the one in place after RestorePlace.
    if (GetWindowRect(GetHandle(), &place) && !EqualRect(&place, &m_place)) {
        EcritEntierProfil(kWindow, "X", static_cast<DWORD>(place.left));
        EcritEntierProfil(kWindow, "Y", static_cast<DWORD>(place.top));
        EcritEntierProfil(kWindow, "L", static_cast<DWORD>(place.right - place.left));
        EcritEntierProfil(kWindow, "H", static_cast<DWORD>(place.bottom - place.top));
    }
    // All ten slots are written, and those past the history's end are blanked, so old entries do
    // not come back.
    for (int i = 0; i < kHistory; ++i) {
        char name[8];
        wsprintfA(name, "R%d", i);
        EcritChaineProfil(kWindow, name, i < static_cast<int>(m_history.size()) ? m_history[i].c_str() : "");
    }
    EcritEntierProfil(kWindow, "GM", static_cast<DWORD>(m_mode));
    // The kind matters only to MODE_GENRE; ModeDepart ignores it in every other mode.
    if (m_mode == MODE_GENRE)
        EcritEntierProfil(kWindow, "GF", static_cast<DWORD>(m_kind));
    EcritEntierProfil(kWindow, "FORMAT", static_cast<DWORD>(m_format));
    // What the search tab shows, only when it is the one shown.
    if (VmGetInt("ONGLETTYPE") != 2) {
        // The -1 that Fill uses for "nothing browsed" is stored as 0, the value that means "all".
        EcritEntierProfil(kWindow, "IDC", static_cast<DWORD>(m_collection < 0 ? 0 : m_collection));
        EcritEntierProfil(kWindow, "IDSC", static_cast<DWORD>(m_subCollection < 0 ? 0 : m_subCollection));
        EcritEntierProfil(kWindow, "IDT", static_cast<DWORD>(m_theme < 0 ? 0 : m_theme));
        EcritEntierProfil(kWindow, "FT", static_cast<DWORD>(m_flags & kTypeBits));
        if (m_view)
            EcritEntierProfil(kWindow, "PASC", static_cast<DWORD>(m_view->PremiereLigne()));
    }
}

bool CFenCatalogue::OpenDatabase() {
    static const struct {
        const char* logical;
        const char* file;
        int size;
    } kFiles[] = {{"CLIPART", "CLIPART.FIC", 168},
                  {"CLIPARTDESC", "CLIPARTDESC.FIC", 113},
                  {"CLIPARTRELDESC", "CLIPARTRELDESC.FIC", 8}};
    // The data context comes from the factory. Without a factory or a context, the catalogue is
    // treated as missing, and every catalogue view stays empty.
    if (m_factory)
        m_xq = static_cast<IContexteXQ*>(m_factory->CreeObjetProjet(0, 0, 0, 0, IMG_OBJET_XQ, 0, nullptr));
    if (!m_xq)
        return false;
    bool opened = true;
    for (const auto& file : kFiles) {
        m_xq->Declare(file.logical, file.size);
        m_xq->DefinitChemin(file.logical, (m_data + file.file).c_str());
        // Every file is still declared and opened after one fails; the result is true only when
        // all three opened.
        opened = m_xq->Ouvre(file.logical, XQ_MODE_LECTURE, XQ_PARTAGE_LECTURE) && opened;
    }
    // The result sets of the words query get CLIPART's size because that query selects CLIPART's
    // six columns. REQTHEME gets CLIPARTRELDESC's size because it holds that table's two
    // identifiers.
    m_xq->Declare("REQ1", 168);
    m_xq->Declare("REQ2", 168);
    m_xq->Declare("REQTHEME", 8);
    return opened;
}

void CFenCatalogue::Fill() {
    CFenScript::Fill();
    ReadSettings();
    RestorePlace();
    // m_database guards every later read of the catalogue files; m_xq itself may exist while this
    // is false.
    m_database = OpenDatabase();
    // The thumbnails in place of their area.
    HWND area = VmHandle("SUPPORTPLAN1");
    // This default rectangle is used only when the window has no SUPPORTPLAN1 area; otherwise the
    // view takes that area's place and the area is hidden.
    RECT rect = {10, 100, 490, 420};
    if (area) {
        GetWindowRect(area, &rect);
        MapWindowPoints(nullptr, GetHandle(), reinterpret_cast<POINT*>(&rect), 2);
        VmHide("SUPPORTPLAN1");
    }
    m_view.reset(new CCatalogueImageView(GetHandle(), rect, m_factory, 100, 100));
    // Routes the view's events into the script's event table: a selection raises SEL1 and any
    // other event raises DBLSUP1.
    m_view->DefinitNotification([this](CCatalogueImageView::Evenement event) {
        Dispatch(event == CCatalogueImageView::SELECTION ? "SEL1" : "DBLSUP1");
    });
    if (m_factory && (m_icons = static_cast<IFichierZRL*>(
                          m_factory->CreeObjetProjet(0, 0, 0, 0, IMG_OBJET_ZRL, 0, nullptr))) != nullptr)
        m_icons->Charge((m_data + "BIBLIICONE.ZRL").c_str());
    // These fills select the saved collection, theme and format, so they must run before the
    // collection fields are reset below.
    FillCollections();
    FillThemes();
    FillFormats();
    FillGoodies();
    int checks[4];
    for (int box = 0; box < 4; ++box)
        checks[box] = (m_flags & kBoxBits[box]) ? 1 : 0;
    VmSetChecks("INTFILTRE", checks, 4);
    if (!m_callerTypes)
        VmGray("INTFILTRE");
    int collection = m_collection, subCollection = m_subCollection;
    // -1 marks that nothing has been browsed yet. It stays in place in the modes that do not
    // browse the catalogue, and WordSearch and WriteSettings map it back to 0.
    m_collection = m_subCollection = -1;
    // The latest search is redone with the saved collection restored, so its restriction applies;
    // otherwise the saved collection is browsed.
    if (m_mode == MODE_RECHERCHE && !m_history.empty()) {
        VmSetText("SAISIERECHERCHE", m_history.front().c_str());
        m_collection = collection;
        m_subCollection = subCollection;
        WordSearch(m_history.front(), true);
    } else if (m_mode == MODE_RECHERCHE || m_mode == MODE_COLLECTION) {
        Browse(collection, subCollection, true);
    }
    if (m_mode == MODE_RECHERCHE || m_mode == MODE_COLLECTION) {
        // Where the user had scrolled to, once.
        m_view->DefinitPremiereLigne(m_savedRow);
    } else {
        // Tab 2 holds the tree of the other sources; each of these modes lists its own source
        // there.
        VmSetInt("ONGLETTYPE", 2);
        if (m_mode == MODE_GENRE)
            BrowseKind(m_kind);
        else if (m_mode == MODE_BOUTONS)
            Buttons(m_states >= 1 && m_states <= 5 ? m_states : 5);
        else if (m_mode == MODE_PUCES)
            Bullets(std::string());
        else
            OwnFolder(m_own);
    }
}

void CFenCatalogue::FillCollections() {
    VmListDeleteAll("CBCOLLECTION");
    // The first row, "all", has the value P*0. SelectionCollection finds neither 'C' nor 'S' in
    // it, so the whole catalogue is browsed.
    VmListAdd("CBCOLLECTION", (Resource(IDS_CATALOGUE_TOUT) + kEscK + "P*0" + kEscK).c_str());
    if (!m_database)
        return;
    struct Descripteur {
        int id, parent;
        std::string label;
    };
    std::vector<Descripteur> collections;
    // Every collection descriptor is read first; the list is then built from the gathered rows,
    // parents and children.
    for (int found = m_xq->ChercheEntier("CLIPARTDESC", "TYPE", DESC_COLLECTION); found;
         found = m_xq->Suivant("CLIPARTDESC")) {
        collections.push_back({m_xq->Entier("CLIPARTDESC", "IDClipArtDesc"),
                               m_xq->Entier("CLIPARTDESC", "IDDescParent"), Field(m_xq, "CLIPARTDESC", "Valeur")});
    }
    int selected = 1;
    // Each top-level collection (parent 0) is followed by its sub-collections indented by four
    // spaces. For example, collection 3 with sub-collection 7 gives the rows 1 "all", 2 "label
    // C*3" and 3 "    label S*7".
    for (const Descripteur& top : collections) {
        if (top.parent != 0)
            continue;
        VmListAdd("CBCOLLECTION", (top.label + kEscK + "C*" + std::to_string(top.id) + kEscK).c_str());
        // The row numbers count from 1 as VmListCount reports them. A collection is selected only
        // when no sub-collection was saved, because a sub-collection row wins.
        if (top.id == m_collection && m_subCollection <= 0)
            selected = VmListCount("CBCOLLECTION");
        for (const Descripteur& sub : collections) {
            if (sub.parent != top.id)
                continue;
            VmListAdd("CBCOLLECTION", ("    " + sub.label + kEscK + "S*" + std::to_string(sub.id) + kEscK).c_str());
            if (sub.id == m_subCollection)
                selected = VmListCount("CBCOLLECTION");
        }
    }
    VmListSelect("CBCOLLECTION", selected);
}

void CFenCatalogue::FillThemes() {
    VmListDeleteAll("CBTHEME");
    VmListAdd("CBTHEME", (Resource(IDS_CATALOGUE_TOUS_THEMES) + kEscK + "0" + kEscK).c_str());
    int selected = 1;
    if (m_database) {
        // The themes of the interface language when the catalogue has them, else those of the base language.
        m_themeType = m_language != 0 && m_xq->ChercheEntier("CLIPARTDESC", "TYPE", DESC_THEME_AUTRE) ? DESC_THEME_AUTRE
                                                                                                      : DESC_THEME;
        std::vector<std::pair<int, std::string>> themes;
        for (int found = m_xq->ChercheEntier("CLIPARTDESC", "TYPE", m_themeType); found;
             found = m_xq->Suivant("CLIPARTDESC")) {
            // Only top-level themes are listed; m_themeType, set just above, is also what
            // ThemeQuery uses later.
            if (m_xq->Entier("CLIPARTDESC", "IDDescParent") == 0)
                themes.emplace_back(m_xq->Entier("CLIPARTDESC", "IDClipArtDesc"), Field(m_xq, "CLIPARTDESC", "Valeur"));
        }
        for (const auto& theme : themes) {
            VmListAdd("CBTHEME", (theme.second + kEscK + std::to_string(theme.first) + kEscK).c_str());
            if (theme.first == m_theme)
                selected = VmListCount("CBTHEME");
        }
    }
    // A saved theme the catalogue no longer has restricts nothing.
    if (selected == 1)
        m_theme = 0;
    VmListSelect("CBTHEME", selected);
}

// The theme query is made once per window: a success is kept, while a failure is tried again on
// the next call. It depends on m_themeType, which FillThemes sets.
bool CFenCatalogue::ThemeQuery() {
    if (!m_themeQuery && m_database) {
        const DWORD_PTR args[] = {static_cast<DWORD_PTR>(m_themeType)};
        m_themeQuery = m_xq->Execute("REQTHEME", FormatQuery(kThemeQuery, args).c_str()) >= 0;
    }
    return m_themeQuery;
}

bool CFenCatalogue::PassesTheme(int picture) {
    // A picture without a theme passes every theme; one with several is of its first.
    if (m_theme <= 0 || !m_themeQuery || !m_xq->ChercheEntier("REQTHEME", "IDClipArt", picture))
        return true;
    // ChercheEntier stops on the picture's first REQTHEME row, so only that row's theme is
    // compared.
    return m_xq->Entier("REQTHEME", "IDClipArtDesc") == m_theme;
}

void CFenCatalogue::Theme() {
    const char* value = VmListSelectedValue("CBTHEME");
    m_theme = value && *value ? atoi(value) : 0;
    // m_theme now differs from m_browsedTheme, so the unforced rerun is not skipped as unchanged.
    if (m_mode == MODE_RECHERCHE && !m_searched.empty())
        WordSearch(m_searched, false);
    else if (m_mode == MODE_COLLECTION)
        Browse(m_collection, m_subCollection, false);
}

void CFenCatalogue::FillFormats() {
    VmListDeleteAll("CBFORMAT");
    int selected = 1;
    for (const auto& format : kFormats) {
        // Each row's value is the format's resource number; Validate reads it back into m_format
        // with atoi.
        std::string row = TexteFormat(Resource(format.text)) + kEscK + std::to_string(format.text) + kEscK;
        VmListAdd("CBFORMAT", row.c_str());
        if (format.text == m_format)
            selected = VmListCount("CBFORMAT");
    }
    VmListSelect("CBFORMAT", selected);
    // The list stays visible but greyed when the caller gives no CATALOGUE_FORMATS. CopyResult
    // then ignores m_format.
    if (!(m_flags & CATALOGUE_FORMATS))
        VmGray("CBFORMAT");
}

std::string CFenCatalogue::PicturePath(const std::string& chemin, const std::string& cheminUS) const {
    std::string path = chemin;
    // In a language other than the base one, the file takes cheminUS's name but keeps chemin's
    // folder and extension. With chemin "Animaux\chat.gif" and cheminUS "Animals\cat.png" the path
    // becomes "Animaux\cat.gif", which is then placed under m_data, such as
    // "D:\Data\Animaux\cat.gif".
    if (m_language != 0 && !cheminUS.empty()) {
        size_t slash = chemin.find_last_of("\\/");
        std::string folder = slash == std::string::npos ? std::string() : chemin.substr(0, slash + 1);
        path = folder + Stem(cheminUS) + Extension(chemin);
    }
    // The shipped catalogue names its pictures from the data folder.
    bool absolute = (path.size() >= 2 && path[1] == ':') || (!path.empty() && path[0] == '\\');
    return absolute ? path : m_data + path;
}

void CFenCatalogue::AddFrom(const char* logical) {
    int kind = m_xq->Entier(logical, "TypeClipart");
    // Adds the current record of logical when it fits the current mode. MODE_GENRE takes exactly
    // m_kind and skips the theme check; the other modes go through TypeAccepte and then the theme.
    if (m_mode == MODE_GENRE ? kind != m_kind : !TypeAccepte(kind, m_flags))
        return;
    VignetteCatalogue picture;
    picture.id = m_xq->Entier(logical, "IDClipArt");
    if (m_mode != MODE_GENRE && !PassesTheme(picture.id))
        return;
    picture.chemin = PicturePath(Field(m_xq, logical, "Chemin"), Field(m_xq, logical, "CheminUS"));
    picture.nom = Stem(picture.chemin);
    picture.taille = m_xq->Entier(logical, "TailleImage");
    // Options bit 1 marks a picture of several states, for which Validate asks how many states to
    // keep.
    picture.etats = (m_xq->Entier(logical, "Options") & 1) != 0;
    m_view->Ajoute(picture);
}

// Termine is called before the count is read. The message text is shown only when nothing was
// found, and the info line is refreshed for the selection the view now has.
void CFenCatalogue::ShowCount(int emptyMessage) {
    m_view->Termine();
    int count = m_view->Nombre();
    VmSetText("LIB_NBRESULTAT", count > 0 ? Formatted(IDS_CATALOGUE_NB_IMAGES, count).c_str() : "");
    VmSetText("LIBPLANSANSRESULTAT", count > 0 ? "" : Resource(emptyMessage).c_str());
    SelectionImage();
}

void CFenCatalogue::Browse(int collection, int subCollection, bool force) {
    // An unforced request for the same collection, sub-collection and theme that are already shown
    // is skipped.
    if (!force && m_mode == MODE_COLLECTION && collection == m_collection && subCollection == m_subCollection &&
        m_theme == m_browsedTheme)
        return;
    m_mode = MODE_COLLECTION;
    m_browsedTheme = m_theme;
    // Made before any reading starts: making a query ends the readings in progress.
    if (m_theme > 0)
        ThemeQuery();
    m_collection = collection;
    m_subCollection = subCollection;
    m_searched.clear();
    m_view->Vide();
    // A sub-collection takes precedence over its collection. A value of 0 or less for both lists
    // every picture of the catalogue.
    int descriptor = subCollection > 0 ? subCollection : collection;
    if (m_database && descriptor > 0) {
        // The identifiers are gathered before any picture is looked up, so the scan of
        // CLIPARTRELDESC has ended before CLIPART and REQTHEME are searched.
        std::vector<int> linked;
        for (int found = m_xq->ChercheEntier("CLIPARTRELDESC", "IDClipArtDesc", descriptor); found;
             found = m_xq->Suivant("CLIPARTRELDESC"))
            linked.push_back(m_xq->Entier("CLIPARTRELDESC", "IDClipArt"));
        for (int id : linked) {
            if (m_xq->ChercheEntier("CLIPART", "IDClipArt", id))
                AddFrom("CLIPART");
        }
    } else if (m_database) {
        for (int found = m_xq->Premier("CLIPART"); found; found = m_xq->Suivant("CLIPART"))
            AddFrom("CLIPART");
    }
    ShowCount(IDS_CATALOGUE_AUCUNE_COLLECTION);
}

void CFenCatalogue::WordSearch(std::string text, bool force) {
    // An empty text browses the current collection instead, with the -1 of Fill read as "all".
    if (text.empty()) {
        Browse(m_collection < 0 ? 0 : m_collection, m_subCollection < 0 ? 0 : m_subCollection, force);
        return;
    }
    // The text moves to the front of the history without a duplicate, capped at kHistory. This
    // happens before the "unchanged" check, so a repeated search still moves to the front.
    m_history.erase(std::remove(m_history.begin(), m_history.end(), text), m_history.end());
    m_history.insert(m_history.begin(), text);
    if (m_history.size() > static_cast<size_t>(kHistory))
        m_history.resize(kHistory);
    // As in Browse, an unforced request with the same text and theme is skipped.
    if (!force && m_mode == MODE_RECHERCHE && m_searched == text && m_theme == m_browsedTheme)
        return;
    m_mode = MODE_RECHERCHE;
    m_browsedTheme = m_theme;
    if (m_theme > 0)
        ThemeQuery();
    m_searched = text;
    m_view->Vide();
    std::vector<int> descriptors;
    if (m_database) {
        for (const std::string& word : DecoupeMots(text)) {
            // Each word is looked up as typed and then without its last character. DecoupeMots
            // leaves out words under 3 characters, so the shortened form keeps at least two. A
            // word with no descriptor is left out rather than emptying the result.
            if (m_xq->Cherche("CLIPARTDESC", "Valeur", word.c_str()) ||
                m_xq->Cherche("CLIPARTDESC", "Valeur", word.substr(0, word.size() - 1).c_str()))
                descriptors.push_back(m_xq->Entier("CLIPARTDESC", "IDClipArtDesc"));
        }
    }
    if (!descriptors.empty()) {
        // The selected sub-collection, or else the collection, becomes the first restriction. As
        // only three runs are made, this leaves room for two words.
        int front = m_subCollection > 0 ? m_subCollection : m_collection;
        if (front > 0)
            descriptors.insert(descriptors.begin(), front);
        const char* source = "CLIPART";
        const char* results[] = {"REQ1", "REQ2"};
        bool ran = true;
        // Each run keeps, of its source, the pictures linked to one descriptor and writes them
        // into REQ1 or REQ2 in turn. With descriptors [12, a, b] the runs are CLIPART→REQ1 by 12,
        // REQ1→REQ2 by a and REQ2→REQ1 by b, and the pictures are read from REQ1.
        for (size_t i = 0; i < descriptors.size() && i < 3 && ran; ++i) {
            const char* result = results[i % 2];
            ran = m_xq->Execute(result, WordsQuery(source, descriptors[i]).c_str()) >= 0;
            source = result;
        }
        // A failed run leaves nothing listed. The type and theme checks of AddFrom then apply to
        // each row left.
        for (int found = ran ? m_xq->Premier(source) : 0; found; found = m_xq->Suivant(source))
            AddFrom(source);
    }
    ShowCount(IDS_CATALOGUE_AUCUNE_RECHERCHE);
}

// The typed text is read into a buffer of 256 characters.
void CFenCatalogue::Recherche() {
    char text[256] = "";
    VmGetTextBuf("SAISIERECHERCHE", text, sizeof text);
    WordSearch(text, false);
}

void CFenCatalogue::SelectionCollection() {
    // On tab 2 the list change is handled as a tree choice.
    if (VmGetInt("ONGLETTYPE") == 2) {
        SelectionGenre();
        return;
    }
    std::string code = VmListSelectedValue("CBCOLLECTION");
    // The value is read as in FillCollections: "C*3" gives collection 3, and "S*7" gives
    // sub-collection 7 with its parent as the collection.
    int number = code.size() > 2 ? atoi(code.c_str() + 2) : 0;
    int collection = 0, subCollection = 0;
    if (code.size() > 2 && code[0] == 'C') {
        collection = number;
    } else if (code.size() > 2 && code[0] == 'S') {
        subCollection = number;
        if (m_database && m_xq->ChercheEntier("CLIPARTDESC", "IDClipArtDesc", number))
            collection = m_xq->Entier("CLIPARTDESC", "IDDescParent");
    }
    // While a search is shown, the collection only narrows it, so the search is redone by force
    // with the new restriction.
    if (m_mode == MODE_RECHERCHE && !m_searched.empty()) {
        m_collection = collection;
        m_subCollection = subCollection;
        WordSearch(m_searched, true);
    } else {
        Browse(collection, subCollection, false);
    }
}

// The info line shows the view's description of the selection, followed by the theme line when the
// picture has a theme that CLIPARTDESC knows. Only the first REQTHEME row of the picture is used.
void CFenCatalogue::SelectionImage() {
    std::string info = m_view ? m_view->Description(m_view->Selection()) : std::string();
    const VignetteCatalogue* picture = m_view ? m_view->Element(m_view->Selection()) : nullptr;
    bool catalogue = m_mode == MODE_RECHERCHE || m_mode == MODE_COLLECTION || m_mode == MODE_GENRE;
    // The theme of a picture of the catalogue, when it has one the catalogue knows.
    if (picture && picture->id > 0 && catalogue && ThemeQuery() &&
        m_xq->ChercheEntier("REQTHEME", "IDClipArt", picture->id)) {
        int theme = m_xq->Entier("REQTHEME", "IDClipArtDesc");
        if (m_xq->ChercheEntier("CLIPARTDESC", "IDClipArtDesc", theme)) {
            std::string label = Field(m_xq, "CLIPARTDESC", "Valeur");
            CXString line;
            LoadFormattedText(IDS_CATALOGUE_THEME, line, label.c_str());
            info += line.Text();
        }
    }
    VmSetText("LIBINFO", info.c_str());
}

void CFenCatalogue::FillGoodies() {
    VmTreeDeleteAll("TVGOODIES");
    // A tree path's levels are separated by tabs. The code set here is what SelectionGenre
    // decodes.
    auto add = [](const std::string& path, const std::string& code) {
        VmTreeAdd("TVGOODIES", path.c_str(), nullptr, nullptr, code.c_str(), 0);
    };
    if (m_flags & CATALOGUE_BOUTONS) {
        std::string buttons = Resource(IDS_CATALOGUE_BOUTONS);
        add(buttons, "P*1");
        // The entries PB2,1 to PB2,5 give buttons of that many states; the root's P*1 shows them
        // with five states.
        add(buttons + "\t" + Resource(IDS_CATALOGUE_UN_ETAT), "PB2,1");
        for (int states = 2; states <= 5; ++states)
            add(buttons + "\t" + Formatted(IDS_CATALOGUE_N_ETATS, states), "PB2," + std::to_string(states));
        VmTreeExpand("TVGOODIES", buttons.c_str());
    }
    if (m_flags & CATALOGUE_PUCES) {
        std::string bullets = Resource(IDS_CATALOGUE_PUCES);
        add(bullets, "P*7");
        // The bullets' folders of the library, each a way to show only its own.
        if (ChargeBibliotheque(&m_bullets, "BIBLIPUCE.ZRL")) {
            std::vector<std::string> folders;
            for (int i = 0; i < m_bullets->NombreEntrees(); ++i) {
                std::string entry = m_bullets->Entree(i);
                size_t root = FindNoCase(entry, "\\Puces\\");
                // The folder name is what follows "\Puces\" (7 characters) up to the next
                // backslash. "D:\Data\Puces\Rondes\b1.bmp" gives "Rondes", and a file directly in
                // Puces gives none.
                size_t end = root == std::string::npos ? root : entry.find('\\', root + 7);
                if (end == std::string::npos)
                    continue;
                std::string folder = entry.substr(root + 7, end - root - 7);
                if (std::find(folders.begin(), folders.end(), folder) == folders.end())
                    folders.push_back(folder);
            }
            std::sort(folders.begin(), folders.end());
            for (const std::string& folder : folders)
                add(bullets + "\t" + folder, "PU," + folder);
            VmTreeExpand("TVGOODIES", bullets.c_str());
        }
    }
    // The codes 9 to 13 are turned back into kinds by SelectionGenre's table in the same order,
    // giving 6, 5, 4, 12 and 14. These match the bits and kinds of ModeDepart.
    static const struct {
        int bit, text, code;
    } kKinds[] = {{0x40, IDS_CATALOGUE_ANIMATIONS, 9},
                  {0x40000, IDS_CATALOGUE_FORMES, 10},
                  {0x20, IDS_CATALOGUE_SPLASH, 11},
                  {0x200, IDS_CATALOGUE_FONDS, 12},
                  {0x400000, IDS_CATALOGUE_POWERED, 13}};
    for (const auto& kind : kKinds) {
        if (m_flags & kind.bit)
            add(Resource(kind.text), "P*" + std::to_string(kind.code));
    }
    if (m_flags & CATALOGUE_DOSSIER) {
        std::string own = Resource(IDS_CATALOGUE_REPERTOIRE);
        add(own, "P*5");
        if (!m_own.empty()) {
            // The chosen folder is kept in the code itself, as P*6 followed by the folder, so
            // selecting the entry lists it with no new prompt.
            add(own + "\t" + m_own, "P*6" + m_own);
            VmTreeExpand("TVGOODIES", own.c_str());
        }
    }
}

// Loads the named library from m_data once and keeps it. A load failure releases the object and
// leaves the pointer null, so a later call tries again. The result tells whether the library is
// loaded.
bool CFenCatalogue::ChargeBibliotheque(IFichierZRL** library, const char* name) {
    if (!*library && m_factory) {
        *library = static_cast<IFichierZRL*>(m_factory->CreeObjetProjet(0, 0, 0, 0, IMG_OBJET_ZRL, 0, nullptr));
        if (*library && !(*library)->Charge((m_data + name).c_str())) {
            (*library)->Libere();
            *library = nullptr;
        }
    }
    return *library != nullptr;
}

void CFenCatalogue::Filtre() {
    int checks[4] = {};
    VmGetChecks("INTFILTRE", checks, 4);
    int types = 0;
    for (int box = 0; box < 4; ++box)
        types |= checks[box] ? kBoxBits[box] : 0;
    // Only types the caller offers can be turned on.
    types &= m_callerTypes;
    if (!types) {
        // No type at all shows nothing: the boxes go back as they were.
        for (int box = 0; box < 4; ++box)
            checks[box] = (m_flags & kBoxBits[box]) ? 1 : 0;
        VmSetChecks("INTFILTRE", checks, 4);
        return;
    }
    // Boxes that end up with the same types as before change nothing.
    if (types == (m_flags & kTypeBits))
        return;
    m_flags = (m_flags & ~kTypeBits) | types;
    // Only the catalogue views list by type, so only they are redone, by force because the query
    // is the same.
    if (m_mode == MODE_RECHERCHE)
        WordSearch(m_searched, true);
    else if (m_mode == MODE_COLLECTION)
        Browse(m_collection, m_subCollection, true);
}

// On the search tab, typed text runs a word search, and otherwise the selected collection is
// browsed.
void CFenCatalogue::Onglet() {
    if (VmGetInt("ONGLETTYPE") == 2) {
        SelectionGenre();
        return;
    }
    char text[256] = "";
    VmGetTextBuf("SAISIERECHERCHE", text, sizeof text);
    if (text[0])
        WordSearch(text, false);
    else
        SelectionCollection();
}

void CFenCatalogue::SelectionGenre() {
    std::string selected = VmTreeSelected("TVGOODIES");
    std::string code = selected.empty() ? std::string() : VmTreeGetId("TVGOODIES", selected.c_str());
    if (code.compare(0, 4, "PB2,") == 0) {
        Buttons(atoi(code.c_str() + 4));
    } else if (code.compare(0, 3, "PU,") == 0) {
        Bullets(code.substr(3));
    } else if (code.compare(0, 3, "P*6") == 0) {
        OwnFolder(code.substr(3));
    } else if (code.compare(0, 2, "P*") == 0) {
        int number = atoi(code.c_str() + 2);
        // Indexed by code minus 9; FillGoodies lists the codes 9 to 13.
        static const int kKinds[] = {6, 5, 4, 12, 14};
        if (number == 0)
            Browse(0, 0, false);
        else if (number >= 1 && number <= 4)
            Buttons(5);
        else if (number == 5)
            OwnFolder(m_own);
        else if (number == 7)
            Bullets(std::string());
        else if (number >= 9 && number <= 13)
            BrowseKind(kKinds[number - 9]);
    }
}

// Lists every picture of the catalogue whose kind equals kind exactly; the theme filter does not
// apply here.
void CFenCatalogue::BrowseKind(int kind) {
    m_mode = MODE_GENRE;
    m_kind = kind;
    m_searched.clear();
    m_view->Vide();
    for (int found = m_database ? m_xq->Premier("CLIPART") : 0; found; found = m_xq->Suivant("CLIPART"))
        AddFrom("CLIPART");
    ShowCount(IDS_CATALOGUE_AUCUNE_COLLECTION);
}

void CFenCatalogue::Buttons(int states) {
    m_mode = MODE_BOUTONS;
    // Out-of-range counts fall back to 5; Validate reads m_buttonStates to cut the copied picture.
    m_buttonStates = states >= 1 && states <= 5 ? states : 5;
    m_searched.clear();
    m_view->Vide();
    if (ChargeBibliotheque(&m_buttons, "BIBLIBOUTON.ZRL")) {
        // Each button once, by its picture of five states.
        for (int i = 0; i < m_buttons->NombreEntrees(); ++i) {
            std::string entry = m_buttons->Entree(i);
            // Each button appears once, through its entry in a BTN5ETAT folder (case ignored);
            // entries elsewhere are skipped.
            size_t states5 = FindNoCase(entry, "\\BTN5ETAT\\");
            if (states5 == std::string::npos)
                continue;
            VignetteCatalogue picture;
            picture.chemin = entry;
            std::string folder = entry.substr(0, states5);
            // The button takes the name of the folder above BTN5ETAT: "X\Rouge\BTN5ETAT\ok.bmp" is
            // named "Rouge".
            picture.nom = FileName(folder);
            WIN32_FILE_ATTRIBUTE_DATA data = {};
            // Only the low 32 bits of the file size are kept, capped at 0x7FFFFFFF so the value
            // stays positive in an int.
            if (GetFileAttributesExA(entry.c_str(), GetFileExInfoStandard, &data))
                picture.taille = static_cast<int>(std::min<DWORD>(data.nFileSizeLow, 0x7FFFFFFF));
            picture.etats = true;
            m_view->Ajoute(picture);
        }
    }
    ShowCount(IDS_CATALOGUE_AUCUNE_COLLECTION);
}

void CFenCatalogue::Bullets(const std::string& folder) {
    m_mode = MODE_PUCES;
    m_searched.clear();
    m_view->Vide();
    if (ChargeBibliotheque(&m_bullets, "BIBLIPUCE.ZRL")) {
        for (int i = 0; i < m_bullets->NombreEntrees(); ++i) {
            std::string entry = m_bullets->Entree(i);
            size_t root = FindNoCase(entry, "\\Puces\\");
            if (root == std::string::npos)
                continue;
            std::string below = entry.substr(root + 7);
            // A folder given by the tree keeps only the entries just below "\Puces\" + folder +
            // "\", case ignored.
            if (!folder.empty() && !StartsWithNoCase(below, folder + "\\"))
                continue;
            VignetteCatalogue picture;
            picture.chemin = entry;
            picture.nom = Stem(entry);
            // Bullets of several folders may share a name: the folder tells them apart.
            if (folder.empty() && below.find('\\') != std::string::npos)
                picture.nom = below.substr(0, below.find('\\')) + " " + picture.nom;
            WIN32_FILE_ATTRIBUTE_DATA data = {};
            if (GetFileAttributesExA(entry.c_str(), GetFileExInfoStandard, &data))
                picture.taille = static_cast<int>(std::min<DWORD>(data.nFileSizeLow, 0x7FFFFFFF));
            m_view->Ajoute(picture);
        }
    }
    ShowCount(IDS_CATALOGUE_AUCUNE_COLLECTION);
}

void CFenCatalogue::OwnFolder(const std::string& chosen) {
    std::string folder = chosen;
    if (folder.empty()) {
        // Asked for once: the folder is then kept with its entry in the tree.
        std::string prompt = Resource(IDS_CATALOGUE_CHOIX_REPERTOIRE);
        BROWSEINFOA browse = {};
        browse.hwndOwner = GetHandle();
        browse.lpszTitle = prompt.c_str();
        browse.ulFlags = BIF_RETURNONLYFSDIRS;
        if (LPITEMIDLIST list = SHBrowseForFolderA(&browse)) {
            char path[MAX_PATH] = "";
            if (SHGetPathFromIDListA(list, path))
                folder = path;
            CoTaskMemFree(list);
        }
        // Cancelling the folder dialog leaves the current view and mode as they were.
        if (folder.empty())
            return;
        // The tree is refilled so that it holds an entry for the new folder.
        m_own = folder;
        FillGoodies();
    }
    m_mode = MODE_DOSSIER;
    m_searched.clear();
    m_view->Vide();
    // The first matching flag decides the patterns, in this order; with no such flag every file is
    // listed.
    std::vector<const char*> patterns;
    if (m_flags & CATALOGUE_TOUT_FICHIER)
        patterns = {"*.*"};
    else if (m_flags & CATALOGUE_ICONES)
        patterns = {"*.ico", "*.ani"};
    else if (m_flags & CATALOGUE_SPLASH)
        patterns = {"*.bmp"};
    else if (m_flags & 0x100)
        patterns = {"*.swf"};
    else
        patterns = {"*.*"};
    // folder is never empty here, because an empty choice has either prompted for a folder or
    // returned.
    std::string prefix = folder.back() == '\\' ? folder : folder + "\\";
    for (const char* pattern : patterns) {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((prefix + pattern).c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            continue;
        do {
            // Only the folder's own files are listed; sub-folders are skipped and not searched.
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                continue;
            VignetteCatalogue picture;
            picture.chemin = prefix + found.cFileName;
            picture.nom = found.cFileName;
            picture.taille = static_cast<int>(std::min<DWORD>(found.nFileSizeLow, 0x7FFFFFFF));
            m_view->Ajoute(picture);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // The count and the empty message stay blank for an own folder.
    m_view->Termine();
    VmSetText("LIB_NBRESULTAT", "");
    VmSetText("LIBPLANSANSRESULTAT", "");
    SelectionImage();
}

// Copies source into m_destination and records the copied path in m_result.chemin; the result is
// true when a path came back. The file name is m_current's when it is set, then nameSource, and
// otherwise the copy chooses one.
bool CFenCatalogue::CopyResult(const std::string& source, const std::string& nameSource, int cut) {
    IImageZR* image = m_factory
                          ? static_cast<IImageZR*>(m_factory->CreeObjetProjet(0, 0, 0, 0, IMG_OBJET_IMAGE, 0, nullptr))
                          : nullptr;
    if (!image)
        return false;
    std::string extension;
    // The target extension comes from m_format, and only when the caller allows formats.
    for (const auto& format : kFormats) {
        if (format.text == m_format && (m_flags & CATALOGUE_FORMATS))
            extension = format.extension;
    }
    // No conversion happens when the extensions match case-insensitively, so ".PNG" and ".png"
    // count as the same.
    bool convert = !extension.empty() && lstrcmpiA(extension.c_str(), Extension(source).c_str()) != 0;
    std::string name = !m_current.empty() ? FileName(m_current) : nameSource;
    char copied[MAX_PATH] = "";
    // A conversion or a cut of 1 to 4 states goes through a temporary file. With source
    // "chat.gif", format ".png" and cut 3, the temporary file is "chat_3.png" in the temp folder.
    if (convert || (cut > 0 && cut < 5)) {
        if (extension.empty())
            extension = Extension(source);
        char temp[MAX_PATH] = "";
        GetTempPathA(MAX_PATH, temp);
        std::string written =
            std::string(temp) + Stem(source) + (cut > 0 && cut < 5 ? "_" + std::to_string(cut) : "") + extension;
        if (image->Charge(source.c_str()) && (cut <= 0 || cut >= 5 || image->Decoupe(cut)) &&
            image->Enregistre(written.c_str()))
            image->CopieDansDossier(written.c_str(), m_destination.c_str(), name.empty() ? nullptr : name.c_str(),
                                    IMG_COPIE_ECRASE, copied, sizeof copied);
        // The temporary file is deleted whether or not the load, cut, save or copy worked.
        DeleteFileA(written.c_str());
    } else {
        image->CopieDansDossier(source.c_str(), m_destination.c_str(), name.empty() ? nullptr : name.c_str(),
                                IMG_COPIE_ECRASE, copied, sizeof copied);
    }
    image->Libere();
    m_result.chemin = copied;
    return copied[0] != '\0';
}

void CFenCatalogue::Validate() {
    if (m_flags & CATALOGUE_FORMATS) {
        const char* value = VmListSelectedValue("CBFORMAT");
        // The chosen format is read back from the list's value; it is saved on Close and used by
        // CopyResult.
        m_format = value && *value ? atoi(value) : IDS_CATALOGUE_SANS_CONVERSION;
    }
    const VignetteCatalogue* picture = m_view ? m_view->Element(m_view->Selection()) : nullptr;
    bool catalogue = m_mode == MODE_RECHERCHE || m_mode == MODE_COLLECTION || m_mode == MODE_GENRE;
    if (picture && !catalogue) {
        // A button is taken from its five states' folder and cut to the states asked; bullets and own files as they
        // are.
        std::string source = picture->chemin;
        int cut = 0;
        if (m_mode == MODE_BOUTONS) {
            size_t slash = source.find_last_of('\\');
            std::string folder = slash == std::string::npos ? std::string() : source.substr(0, slash);
            size_t level = folder.find_last_of('\\');
            char path[MAX_PATH * 2];
            // The button is read from the btn5etat folder under the button's own folder. For the
            // entry "X\Rouge\BTN5ETAT\ok.bmp", the path becomes "X\Rouge\btn5etat\ok.bmp".
            wsprintfA(path, "%s\\btn%detat\\%s", level == std::string::npos ? "" : folder.substr(0, level).c_str(), 5,
                      FileName(source).c_str());
            source = path;
            // Five states is the whole picture, so only a smaller count cuts it.
            cut = m_buttonStates < 5 ? m_buttonStates : 0;
        }
        if (!CopyResult(source, std::string(), cut)) {
            m_result = ResultatCatalogue();
            Cancel();
            return;
        }
        // The type handed back is 7 for a button, 100 for a bullet and 1 for an own file.
        m_result.type = m_mode == MODE_BOUTONS ? 7 : m_mode == MODE_PUCES ? 100 : 1;
        m_result.etats = m_mode == MODE_BOUTONS ? m_buttonStates : 1;
        CFenScript::Validate();
        return;
    }
    // Without a picture of the catalogue there is nothing to hand back.
    if (!picture || !catalogue || !m_database || !m_xq->ChercheEntier("CLIPART", "IDClipArt", picture->id)) {
        Cancel();
        return;
    }
    int kind = m_xq->Entier("CLIPART", "TypeClipart");
    std::string cheminUS = Field(m_xq, "CLIPART", "CheminUS");
    int states = 1, cut = 0;
    if (picture->etats) {
        // The user says how many of the five states to keep; cancelling leaves the catalogue open.
        CFenCinqEtats ask(GetHandle(), m_factory, picture->chemin, m_states >= 1 && m_states <= 5 ? m_states : 5);
        if (ask.Run() != RESULT_VALIDATED)
            return;
        states = ask.Etats();
        // As for buttons, five states means no cut.
        cut = states != 5 ? states : 0;
    } else {
        // Other pictures get their states from their width, as EtatsSelonLargeur works it out.
        states = EtatsSelonLargeur(kind, picture->largeur);
    }
    // In a language other than the base one, the copy takes cheminUS's file name, unless the
    // caller gave a current file, whose name wins in CopyResult.
    std::string name = m_language != 0 && !cheminUS.empty() ? FileName(cheminUS) : std::string();
    if (!CopyResult(picture->chemin, name, cut)) {
        m_result = ResultatCatalogue();
        Cancel();
        return;
    }
    m_result.type = kind;
    m_result.etats = states;
    CFenScript::Validate();
}

// Settings are written only while the window still exists, because WriteSettings reads its
// placement and controls.
int CFenCatalogue::Close() {
    if (GetHandle() && IsWindow(GetHandle()))
        WriteSettings();
    // The view stays until this object goes: a double-click in it may be what closes the window.
    return CFenScript::Close();
}

namespace {
// The list of state counts raises NBETAT, which redraws the kept part.
const EventEntry kCinqEtatsEvents[] = {
    {"NBETAT", static_cast<FenHandler>(&CFenCinqEtats::NombreEtats)},
    {nullptr, nullptr},
};
}  // namespace

// The state count is kept within 1 to 5, with 5 for any other value.
CFenCinqEtats::CFenCinqEtats(HWND owner, IFabriqueObjets* factory, const std::string& picture, int states)
    : CFenScript("CATALOGUE5ETAT", owner),
      m_factory(factory),
      m_picture(picture),
      m_states(states >= 1 && states <= 5 ? states : 5) {}

// Deletes the two bitmaps that Show last put in the picture controls.
CFenCinqEtats::~CFenCinqEtats() {
    for (HBITMAP bitmap : {m_wholeBitmap, m_keptBitmap}) {
        if (bitmap)
            DeleteObject(bitmap);
    }
}

const EventEntry* CFenCinqEtats::EventTable() const {
    return kCinqEtatsEvents;
}

const EventEntry* CFenCinqEtats::BaseEventTable(int index) const {
    return index == 0 ? CFenScript::EventTable() : nullptr;
}

// A picture control of the shell's own in place of an area of the window.
HWND CFenCinqEtats::Picture(const char* area) {
    HWND control = VmHandle(area);
    RECT rect = {0, 0, 0, 0};
    if (!control || !GetWindowRect(control, &rect))
        return nullptr;
    MapWindowPoints(nullptr, GetHandle(), reinterpret_cast<POINT*>(&rect), 2);
    VmHide(area);
    // The new control takes the hidden area's place and size; nullptr comes back when the area is
    // missing.
    return CreateWindowExA(WS_EX_CLIENTEDGE, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_BITMAP | SS_CENTERIMAGE,
                           rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, GetHandle(), nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

// Shows the picture cut to fifths states (5 or more shows it whole), scaled to the control less 4
// pixels and backed by the button face colour. Any failure shows no bitmap. The previous bitmap is
// deleted only after the control has the new one, and *shown keeps the new one for the next call
// or the destructor.
void CFenCinqEtats::Show(HWND control, HBITMAP* shown, int fifths) {
    IImageZR* image = m_factory
                          ? static_cast<IImageZR*>(m_factory->CreeObjetProjet(0, 0, 0, 0, IMG_OBJET_IMAGE, 0, nullptr))
                          : nullptr;
    RECT rect = {0, 0, 0, 0};
    HBITMAP bitmap = nullptr;
    if (image && control && GetClientRect(control, &rect) && image->Charge(m_picture.c_str()) &&
        (fifths >= 5 || image->Decoupe(fifths)))
        bitmap = image->Vignette(rect.right - 4, rect.bottom - 4, GetSysColor(COLOR_BTNFACE));
    if (image)
        image->Libere();
    if (control)
        SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    if (*shown)
        DeleteObject(*shown);
    *shown = bitmap;
}

void CFenCinqEtats::Fill() {
    CFenScript::Fill();
    VmListDeleteAll("NBETAT");
    for (int states = 1; states <= 5; ++states)
        VmListAdd("NBETAT", (std::to_string(states) + kEscK + std::to_string(states) + kEscK).c_str());
    m_whole = Picture("IMAGECOMPLETE");
    m_kept = Picture("IMAGERESULTAT");
    // The whole picture is drawn once; only the kept part changes afterwards.
    Show(m_whole, &m_wholeBitmap, 5);
    // The script selects the starting count in the list, and NombreEtats then reads it back and
    // draws that part.
    VmExecuteF("OnModifNbEtat(%d)", m_states);
    NombreEtats();
}

// A row outside 1 to 5, such as when nothing is selected, keeps the current count.
void CFenCinqEtats::NombreEtats() {
    int row = VmListSelected("NBETAT");
    if (row >= 1 && row <= 5)
        m_states = row;
    Show(m_kept, &m_keptBitmap, m_states);
}

// The list is read once more, so Etats() holds the count shown when the dialog closes.
void CFenCinqEtats::Validate() {
    NombreEtats();
    CFenScript::Validate();
}

CCatalogueImage::CCatalogueImage(IFabriqueObjets* factory, const std::string& dataFolder)
    : m_factory(factory), m_data(dataFolder) {}

// Works out the language number the same way as CFenCatalogue's constructor.
int CCatalogueImage::Langue() {
    std::string code = Resource(IDS_LANGUAGE_CODE);
    return code.size() >= 4 ? atoi(code.substr(2, 2).c_str()) : 0;
}

int CCatalogueImage::Choisit(const char* destination, const char* current, int flags, HWND owner) {
    m_path.clear();
    m_kind = 0;
    // The window sees only normalised flags; see NormaliseIndicateurs.
    flags = NormaliseIndicateurs(flags);
    // m_states keeps the last count chosen across calls, so a later button choice starts with it;
    // a count of 0 or less starts at 5.
    if ((flags & CATALOGUE_BOUTONS) && m_states <= 0)
        m_states = 5;
    std::string data = m_data;
    // With no data folder given, the common "Data" entry of "Folders" is used.
    if (data.empty()) {
        char folder[MAX_PATH] = "";
        LitChaineCommun("Data", folder, sizeof folder, "Folders");
        data = folder;
    }
    CFenCatalogue window(owner, m_factory, data, destination ? destination : "", current ? current : "", flags,
                         m_states, m_own);
    int result = window.Run();
    // The own folder is kept even when the choice is cancelled, so the next call shows it again.
    m_own = window.DossierPerso();
    // Returns 1 with m_path, m_kind and m_states set only when the window was validated with a
    // copied file; otherwise it returns 0 and m_path stays empty.
    if (result != CFenScript::RESULT_VALIDATED || window.Resultat().chemin.empty())
        return 0;
    m_path = window.Resultat().chemin;
    m_kind = window.Resultat().type;
    m_states = window.Resultat().etats;
    return 1;
}
