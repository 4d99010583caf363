// The thumbnails of the image catalogue: a grid of cells with the pictures reduced to fit, one selected, whole
// rows shown from a first visible row. Thumbnails are made when their cell is first painted, through the image
// service; a picture that cannot be read gets an empty frame crossed out.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class IFabriqueObjets;
class IImageZR;

struct VignetteCatalogue {
    std::string chemin;  // the picture file
    std::string nom;     // the name sorted by and shown under the thumbnail
    int id = 0;          // the picture's identifier in the catalogue, 0 for a file of a folder
    int taille = 0;      // file size in bytes
    bool etats = false;  // a picture holding up to 5 states
    // Filled when the thumbnail is made.
    HBITMAP bitmap = nullptr;
    int largeur = 0, hauteur = 0;
    bool lue = false, illisible = false;
};

// The layout of a view of width by height with cells of a given size: columns, rows, first cell at (4, 4), steps.
struct DispositionVue {
    int colonnes, lignes, pasX, pasY;
};
DispositionVue Dispose(int width, int height, int cellWidth, int cellHeight);
// Rows hidden below the ones shown for count pictures.
int LignesCachees(int count, const DispositionVue& layout);

class CCatalogueImageView {
  public:
    enum { ID_VUE = 9999 };
    enum Evenement { SELECTION, DOUBLE_CLIC };

    // A view in place of the area rectangle of parent.
    CCatalogueImageView(HWND parent, const RECT& area, IFabriqueObjets* factory, int cellWidth, int cellHeight);
    ~CCatalogueImageView();

    void DefinitNotification(std::function<void(Evenement)> notify) { m_notify = std::move(notify); }
    void Vide();
    void Ajoute(const VignetteCatalogue& picture) { m_pictures.push_back(picture); }
    // Sorted by name (byte-wise), laid out from the first row, the first picture selected.
    void Termine();
    int Nombre() const { return static_cast<int>(m_pictures.size()); }
    const VignetteCatalogue* Element(int index) const;
    int Selection() const { return m_selection; }
    void Selectionne(int index);
    int PremiereLigne() const { return m_firstRow; }
    void DefinitPremiereLigne(int row);
    // The text of the selected picture: its size in pixels and its file size.
    std::string Description(int index);
    HWND Handle() const { return m_hWnd; }
    // The picture under the pointer, -1 when none; its description is the tooltip's text.
    int Survol() const { return m_hover; }

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc);
    void Load(VignetteCatalogue& picture);
    int HitTest(int x, int y) const;
    RECT CellRect(int index) const;
    DispositionVue Layout() const;
    void UpdateScroll();
    void Notify(Evenement event);
    void Hover(int x, int y);

    HWND m_hWnd = nullptr;
    IFabriqueObjets* m_factory;
    IImageZR* m_image = nullptr;
    int m_cellWidth, m_cellHeight;
    std::vector<VignetteCatalogue> m_pictures;
    int m_selection = -1;
    int m_firstRow = 0;
    std::function<void(Evenement)> m_notify;
    HWND m_tooltip = nullptr;
    int m_hover = -1;
    std::string m_tip;  // the text the tooltip shows, kept while it shows it
};
