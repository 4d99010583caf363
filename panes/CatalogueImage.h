// The image catalogue (factory type 1): the scripted window "CATALOGUECLIPART" where a picture of the shipped
// clip-art is found by collection or by words, shown as thumbnails, and copied into the caller's folder. The
// clip-art database is read through the image service's data context, the pictures through its picture object.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "FenScript.h"
#include "IServiceImage.h"

class IFabriqueObjets;
class CCatalogueImageView;

// The caller's flags as the window takes them: icons only alone with the search, the search's own bits, "any
// file" bringing every kind of picture.
int NormaliseIndicateurs(int flags);
// The mode the window starts in from the saved mode and kind and the flags; *kind receives the kind browsed in
// mode 0.
int ModeDepart(int savedMode, int savedKind, int flags, int* kind);
// The states of a picture of buttons from its width (kind 1: 32 pixels a state, kind 2: 16); 1 when it does not
// divide or would give more than 5.
int EtatsSelonLargeur(int kind, int width);
// Whether a picture of a kind is offered with these flags in the search and the collections.
bool TypeAccepte(int kind, int flags);
// The shown text of a conversion format's string: "BMP\t- Bitmap " for "Bitmap (*.BMP)".
std::string TexteFormat(const std::string& text);

enum {
    MODE_AUCUN = -3,
    MODE_SANS_RESULTAT = -2,
    MODE_RECHERCHE = -1,
    MODE_GENRE = 0,
    MODE_COLLECTION = 1,
    MODE_BOUTONS = 2,
    MODE_PUCES = 4,
    MODE_DOSSIER = 8,
};

// What the window hands back when it closes with a picture.
struct ResultatCatalogue {
    std::string chemin;
    int type = 0;
    int etats = 1;
};

class CFenCatalogue : public CFenScript {
  public:
    CFenCatalogue(HWND owner,
                  IFabriqueObjets* factory,
                  const std::string& dataFolder,
                  const std::string& destination,
                  const std::string& current,
                  int flags,
                  int states,
                  const std::string& ownFolder = std::string());
    ~CFenCatalogue() override;

    const EventEntry* EventTable() const override;
    const EventEntry* BaseEventTable(int index) const override;
    void Fill() override;
    void Validate() override;
    int Close() override;

    void Recherche();
    void SelectionCollection();
    void SelectionImage();
    void Onglet();
    void Filtre();
    void Theme();
    void Rien() {}

    const ResultatCatalogue& Resultat() const { return m_result; }
    CCatalogueImageView* Vue() const { return m_view.get(); }
    int Mode() const { return m_mode; }
    int ThemeChoisi() const { return m_theme; }
    const std::vector<std::string>& Historique() const { return m_history; }
    const std::string& DossierPerso() const { return m_own; }

  private:
    bool OpenDatabase();
    void FillCollections();
    void FillFormats();
    void FillGoodies();
    void FillThemes();
    bool ThemeQuery();
    bool PassesTheme(int picture);
    void SelectionGenre();
    void BrowseKind(int kind);
    void Buttons(int states);
    void Bullets(const std::string& folder);
    void OwnFolder(const std::string& folder);
    bool ChargeBibliotheque(IFichierZRL** library, const char* name);
    void Browse(int collection, int subCollection, bool force);
    void WordSearch(std::string text, bool force);  // a copy: the text may be an entry of the history it reorders
    void AddFrom(const char* logical);
    void ShowCount(int emptyMessage);
    std::string PicturePath(const std::string& chemin, const std::string& cheminUS) const;
    bool CopyResult(const std::string& source, const std::string& nameSource, int cut);
    void ReadSettings();
    void RestorePlace();
    void WriteSettings();

    IFabriqueObjets* m_factory;
    std::string m_data;  // the data folder, ending with a backslash
    std::string m_destination;
    std::string m_current;
    int m_flags;
    int m_states;
    int m_language = 0;
    IContexteXQ* m_xq = nullptr;
    IFichierZRL* m_icons = nullptr;
    IFichierZRL* m_buttons = nullptr;
    IFichierZRL* m_bullets = nullptr;
    int m_buttonStates = 5;
    int m_savedRow = 0;
    int m_callerTypes = 0;  // the type-filter bits the caller offers
    std::string m_own;
    bool m_database = false;
    std::unique_ptr<CCatalogueImageView> m_view;
    int m_mode = MODE_AUCUN;
    int m_kind = 0;
    int m_collection = 0, m_subCollection = 0;
    int m_theme = 0;            // the selected theme, 0 for all
    int m_themeType = 4;        // the descriptor kind of the themes in the interface language
    bool m_themeQuery = false;  // "REQTHEME" built
    int m_browsedTheme = -1;    // the theme of the shown results
    std::string m_searched;
    std::vector<std::string> m_history;
    int m_format = 0;  // the string number of the chosen conversion
    ResultatCatalogue m_result;
    RECT m_place = {0, 0, 0, 0};  // where the window stood at its opening
};

// The window "CATALOGUE5ETAT": how many of the five states of a picture of buttons to keep, the whole picture and
// the kept part side by side.
class CFenCinqEtats : public CFenScript {
  public:
    CFenCinqEtats(HWND owner, IFabriqueObjets* factory, const std::string& picture, int states);
    ~CFenCinqEtats() override;

    const EventEntry* EventTable() const override;
    const EventEntry* BaseEventTable(int index) const override;
    void Fill() override;
    void Validate() override;

    void NombreEtats();
    int Etats() const { return m_states; }

  private:
    HWND Picture(const char* area);
    void Show(HWND control, HBITMAP* shown, int fifths);

    IFabriqueObjets* m_factory;
    std::string m_picture;
    int m_states;
    HWND m_whole = nullptr, m_kept = nullptr;
    HBITMAP m_wholeBitmap = nullptr, m_keptBitmap = nullptr;
};

class CCatalogueImage final : public ICatalogueImage {
  public:
    // The image service's factory (the host's interface 42); the data folder is read from the settings when empty.
    explicit CCatalogueImage(IFabriqueObjets* factory, const std::string& dataFolder = std::string());

    int Constante() override { return 1; }
    void Detruit() override { delete this; }
    int Choisit(const char* destination, const char* current, int flags, HWND owner) override;
    const char* CheminResultat() override { return m_path.c_str(); }
    int TypeResultat() override { return m_kind; }
    void DefinitNombreEtats(int states) override { m_states = states; }
    int NombreEtats() override { return m_states < 1 ? 1 : m_states; }
    void DefinitDossierPerso(const char* folder) override { m_own = folder ? folder : ""; }
    const char* DossierPerso() override { return m_own.c_str(); }
    void DefinitDossierPerso2(const char* folder) override { DefinitDossierPerso(folder); }
    int Langue() override;

  private:
    ~CCatalogueImage() = default;

    IFabriqueObjets* m_factory;
    std::string m_data;
    std::string m_path;
    int m_kind = 0;
    int m_states = 0;
    std::string m_own;
};
