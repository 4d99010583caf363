// The image service's picture object ("MainIMG"), made by the engine's object factory (the host's interface 42).
// The table order is a binary interface: slot N is operation N, no destructor in the table.
#pragma once

#include <windows.h>

// How a picture is drawn.
enum {
    IMG_DESSIN_NORMAL = 1,   // as it is
    IMG_DESSIN_MAGENTA = 2,  // magenta (0xFF00FF) left transparent
};
// How a picture is placed in the area it is drawn in.
enum {
    IMG_TAILLE_REELLE = 2,  // at its own size, from the top left corner
    IMG_AJUSTE = 6,         // reduced to fit, its proportions kept, centred
};
// Flags of the copy into a folder.
enum {
    IMG_COPIE_ECRASE = 1,  // an existing file of that name is replaced (else the copy gets a new name)
};

class IImageZR {
  public:
    virtual int AjouteReference() = 0;  // 0
    virtual int Libere() = 0;           // 1: 0 once the object is gone, else the references left
    // Loads a picture file (BMP, GIF, JPEG, PNG, ICO, CUR, ANI): 1, or 0 with the picture emptied.
    virtual int Charge(const char* path) = 0;  // 2
    virtual void Vide() = 0;                   // 3
    // Size in pixels; 0 by 0 while empty.
    virtual int Largeur() = 0;  // 4
    virtual int Hauteur() = 0;  // 5
    // "FORMAT\tname\tbits\tframes" (the first field alone names the format), copied into out (size bytes at most,
    // ended by a zero); its length, 0 with an empty text while empty.
    virtual int Description(char* out, int size) = 0;  // 6
    // Frames of an animation (1 for a still picture, 0 while empty); the next frame is shown by Avance, which
    // answers how long it stays in milliseconds.
    virtual int NombreImages() = 0;  // 7
    virtual int Avance() = 0;        // 8
    virtual int Delai() = 0;         // 9
    // Draws the current frame in area with an IMG_DESSIN_ mode and an IMG_ placement; 0 when empty.
    virtual int Dessine(HDC dc, const RECT* area, int drawMode, int fitMode) = 0;  // 10
    // The states a picture of buttons holds side by side (width over height, 1 to 5); never below 1.
    virtual int NombreEtats() = 0;  // 11
    // Keeps the first fifths (1 to 5) of the width; 0 when empty or out of range.
    virtual int Decoupe(int fifths) = 0;  // 12
    // Writes the picture in the format of the file's extension (.bmp, .jpg, .jpeg, .png, .gif); 0 when that
    // format has no encoder or the file cannot be written.
    virtual int Enregistre(const char* path) = 0;  // 13
    // Copies a picture file into a folder under the file name of name (the source's when name is null or
    // empty) with the source's extension; the new path into out. Its length, 0 with an empty text on failure.
    virtual int CopieDansDossier(const char* source,
                                 const char* folder,
                                 const char* name,
                                 int flags,
                                 char* out,
                                 int size) = 0;  // 14
    // The open-dialog filter of the formats read: "Toutes les images (...)|...|Bitmap (*.bmp)|*.bmp|...||".
    virtual int ListeFormats(char* out, int size) = 0;  // 15
    // A thumbnail of width by height on the background colour, the picture reduced to fit; the caller deletes it.
    virtual HBITMAP Vignette(int width, int height, COLORREF background) = 0;  // 16

  protected:
    ~IImageZR() = default;
};

// The name the factory knows the picture object by, and the export of the image library that makes it.
#define IMG_OBJET_IMAGE "MainIMG"
typedef void*(__stdcall* CreeObjetImageFn)(const char* name);

// The picture file dialog of the host's factory (type 8), made with one reference: the system's open dialog with a
// preview of the selected picture and its zoom.
class IDialogueImage {
  public:
    virtual int AjouteReference() = 0;  // 0
    virtual int Libere() = 0;           // 1: 0 once the object is gone, else the references left
    // The title, the filter ("Texte|*.ext|...||"; null or empty: the image service's formats) and the owner;
    // flags: IMG_DIALOGUE_MAGENTA offers to show magenta as transparent.
    virtual void Prepare(const char* title, const char* filter, HWND owner, int flags) = 0;  // 2
    virtual int Execute() = 0;                            // 3: 1 a file was chosen, 0 not
    virtual const char* Chemin() = 0;                     // 4: the file chosen, "" when none
    virtual void DefinitDossier(const char* folder) = 0;  // 5: where the dialog starts

  protected:
    ~IDialogueImage() = default;
};
enum { IMG_DIALOGUE_MAGENTA = 1 };

// A picture library of the image service ("ZRLFile"): the picture paths a library file lists, each relative one
// taken from the library's folder. Made with one reference.
class IFichierZRL {
  public:
    virtual int AjouteReference() = 0;  // 0
    virtual int Libere() = 0;           // 1: 0 once the object is gone, else the references left
    // Reads a library file: 1, or 0 with no entries (a missing, unreadable or malformed file).
    virtual int Charge(const char* path) = 0;   // 2
    virtual int NombreEntrees() = 0;            // 3
    virtual const char* Entree(int index) = 0;  // 4: from 0; null out of range
    virtual void Vide() = 0;                    // 5

  protected:
    ~IFichierZRL() = default;
};
#define IMG_OBJET_ZRL "ZRLFile"

// The data context of the image service ("XQContext"): data files and queries by logical name, each read record by
// record. Made with one reference. Names of files, queries, keys and fields are those of the caller's code; the
// values searched are data, never part of a query's text.
class IContexteXQ {
  public:
    virtual int AjouteReference() = 0;  // 0
    virtual int Libere() = 0;           // 1: 0 once the object is gone, else the references left
    // A data file or a query under a logical name with the size of its record: 1, 0 for a name already taken.
    virtual int Declare(const char* logical, int recordSize) = 0;  // 2
    // The physical file of a declared data file.
    virtual int DefinitChemin(const char* logical, const char* path) = 0;  // 3
    // Opens a declared data file with its mode pair (1031, 1020 to read): 1, 0 when the file is missing or is no
    // data file holding the logical name's records.
    virtual int Ouvre(const char* logical, int mode, int sharing) = 0;  // 4
    // Closes a data file, or releases a query (null: everything).
    virtual void Ferme(const char* logical) = 0;  // 5
    // Runs a query text with FormatMessage-style arguments already in place; its rows become the declared query
    // `logical`. The number of rows, -1 when the text fails.
    virtual int Execute(const char* logical, const char* query) = 0;  // 6
    // The first record in record order, the first whose key (a field) equals a text (case ignored) or a number,
    // then the next one of the same reading: 1 while on a record, 0 past the last.
    virtual int Premier(const char* logical) = 0;                                      // 7
    virtual int Cherche(const char* logical, const char* key, const char* value) = 0;  // 8
    virtual int ChercheEntier(const char* logical, const char* key, int value) = 0;    // 9
    virtual int Suivant(const char* logical) = 0;                                      // 10
    // A field of the current record: its number (0 when none), its text into out (its length, 0 when none).
    virtual int Entier(const char* logical, const char* field) = 0;                         // 11
    virtual int Texte(const char* logical, const char* field, char* out, int size) = 0;    // 12
    virtual int NombreEnregistrements(const char* logical) = 0;                            // 13: -1 when unknown

  protected:
    ~IContexteXQ() = default;
};
#define IMG_OBJET_XQ "XQContext"
enum { XQ_MODE_LECTURE = 1031, XQ_PARTAGE_LECTURE = 1020 };

// The image catalogue of the host's factory (type 1, also host order 91): a modal window where a picture of the
// shipped clip-art is found and copied into the caller's folder. Its table order is a binary interface.
class ICatalogueImage {
  public:
    virtual int Constante() = 0;  // 0: always 1
    virtual void Detruit() = 0;   // 1
    // Opens the window (CATALOGUE_ flags): the chosen picture is copied into destination, named after the file name
    // of current when one is given. 1 when a picture was copied, 0 otherwise.
    virtual int Choisit(const char* destination, const char* current, int flags, HWND owner) = 0;  // 2
    virtual const char* CheminResultat() = 0;                                                      // 3: "" when none
    // The kind of the result: the catalogue's kind of picture, 7 a graphic button, 100 a bullet, 1 an own file.
    virtual int TypeResultat() = 0;                          // 4
    virtual void DefinitNombreEtats(int states) = 0;         // 5
    virtual int NombreEtats() = 0;                           // 6: 1 to 5
    virtual void DefinitDossierPerso(const char* folder) = 0;  // 7
    virtual const char* DossierPerso() = 0;                    // 8
    virtual void DefinitDossierPerso2(const char* folder) = 0;  // 9: the same as 7
    virtual int Langue() = 0;                                   // 10: the interface language number, 0 the base one

  protected:
    ~ICatalogueImage() = default;
};
// Flags of the catalogue (the caller's bit mask).
enum {
    CATALOGUE_RECHERCHE = 0x1,
    CATALOGUE_BOUTONS = 0x2,
    CATALOGUE_PUCES = 0x4,
    CATALOGUE_DOSSIER = 0x8,
    CATALOGUE_ICONES = 0x10,
    CATALOGUE_SPLASH = 0x20,
    CATALOGUE_ANIMATIONS = 0x40,
    CATALOGUE_TOUT_FICHIER = 0x80,
    CATALOGUE_FORMATS = 0x4000,
};
