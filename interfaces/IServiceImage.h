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
