// The image service's picture object, made by the engine's object factory the way every user reaches it, on the
// pictures the build makes of every format.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdint.h>

#include <string>
#include <vector>

#include "ComponentInterface.h"
#include "IServiceImage.h"

namespace {

// IMAGE_FIXTURES names the folder of the pictures the build makes.
const std::string kFixtures = IMAGE_FIXTURES;

std::string Fixture(const char* name) {
    return kFixtures + "/" + name;
}

std::string ReadBytes(const std::string& path) {
    std::string bytes;
    // Reads in 4096-byte blocks until ReadFile reports 0 bytes; a file that cannot be opened gives
    // an empty string.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read)
        bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // The ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// Appends value as four little-endian bytes.
void Put32(std::string* out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string Chunk(const char* id, const std::string& body) {
    std::string chunk(id, 4);
    Put32(&chunk, static_cast<uint32_t>(body.size()));
    chunk += body;
    // An odd body gets a pad byte that the size field does not count, as RIFF chunks require.
    if (body.size() & 1)
        chunk.push_back('\0');
    return chunk;
}

// An animated cursor of two steps, each the build's 32 by 32 icon, shown 10/60 s each.
std::string AnimatedCursor() {
    std::string icon = ReadBytes(Fixture("icone.ico"));
    std::string header;
    // The "anih" fields are: header size 36, 2 frames, 2 steps, zeroes for width, height, bits and
    // planes, a rate of 10 and flags 1. The 32 by 32 size the tests expect comes from the icons.
    for (uint32_t value : {36u, 2u, 2u, 0u, 0u, 0u, 0u, 10u, 1u})
        Put32(&header, value);
    std::string frames = "fram" + Chunk("icon", icon) + Chunk("icon", icon);
    std::string body = "ACON" + Chunk("anih", header) + Chunk("LIST", frames);
    // The outer chunk's size covers "ACON" and both inner chunks.
    return Chunk("RIFF", body);
}

// A 32-bit drawing surface, white at start, whose pixels are read back as 0x00RRGGBB.
class Canvas {
  public:
    Canvas(int width, int height) : width_(width) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A negative height makes the surface top-down, so bits_[y * width_ + x] is row y counted
        // from the top.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        dc_ = CreateCompatibleDC(nullptr);
        old_ = SelectObject(dc_, bitmap_);
        RECT all = {0, 0, width, height};
        // Filled white so that pixels no drawing touched read kWhite.
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Canvas() {
        // The first bitmap goes back into the DC before the DC and the bitmap are deleted, since a
        // bitmap still selected into a DC is not deleted.
        SelectObject(dc_, old_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    HDC Dc() const { return dc_; }
    uint32_t At(int x, int y) const {
        // GdiFlush makes batched drawing reach the pixel memory before it is read.
        GdiFlush();
        // Dropping the top byte leaves red, green and blue, since a 32-bit pixel is stored blue
        // first; so kBlue is 0x0000FF here, the reverse of RGB().
        return bits_[y * width_ + x] & 0xFFFFFF;
    }

  private:
    int width_;
    HBITMAP bitmap_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ old_ = nullptr;
    uint32_t* bits_ = nullptr;
};

const uint32_t kWhite = 0xFFFFFF, kBlue = 0x0000FF, kMagenta = 0xFF00FF, kLime = 0x00FF00;

class ImageService : public ::testing::Test {
  protected:
    // Loads the browser library once for the suite and keeps it loaded. InitCmd must give exactly
    // one target, whose interface 11 is the object factory shared by all tests.
    static void SetUpTestSuite() {
        std::string path = std::string(QUARVEL_PROGRAM_DIR) + "\\ZRBRW.DLL";
        browser_ = LoadLibraryA(path.c_str());
        ASSERT_NE(browser_, nullptr) << path;
        auto init = reinterpret_cast<InitCmdFn>(reinterpret_cast<void*>(GetProcAddress(browser_, "InitCmd")));
        ASSERT_NE(init, nullptr);
        ZRTargetArray targets = {};
        init(&targets);
        ASSERT_EQ(targets.count, 1);
        factory_ = static_cast<ILecteurListes*>(targets.items[0]->DonneInterface(11));
        ASSERT_NE(factory_, nullptr);
    }

    void SetUp() override {
        ASSERT_NE(factory_, nullptr);
        // Each test gets a fresh picture object, released in TearDown, where its count must fall
        // to 0.
        image_ = static_cast<IImageZR*>(factory_->CreeObjetProjet(0, 0, 0, 0, IMG_OBJET_IMAGE, 0, nullptr));
        ASSERT_NE(image_, nullptr);
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // The process id in the name keeps the folders of concurrent test processes apart.
        folder_ = std::string(temp) + "quarvel-images-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder_.c_str(), nullptr);
    }

    void TearDown() override {
        if (image_) {
            EXPECT_EQ(image_->Libere(), 0);
        }
        // Deletes every file and then the folder, which RemoveDirectoryA removes only when it is
        // empty.
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((folder_ + "\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                DeleteFileA((folder_ + "\\" + found.cFileName).c_str());
            } while (FindNextFileA(search, &found));
            FindClose(search);
        }
        RemoveDirectoryA(folder_.c_str());
    }

    std::string Format() {
        char text[200];
        image_->Description(text, sizeof text);
        std::string description = text;
        // Keeps what precedes the first tab; a description without a tab is kept whole, since find
        // returns npos.
        return description.substr(0, description.find('\t'));
    }

    // Checks the empty state: no size, frames or description, one state, and drawing, cutting and
    // saving all return 0 with no file written.
    void ExpectEmpty(const std::string& context) {
        char text[32] = "x";
        EXPECT_EQ(image_->Largeur(), 0) << context;
        EXPECT_EQ(image_->Hauteur(), 0) << context;
        EXPECT_EQ(image_->NombreImages(), 0) << context;
        EXPECT_EQ(image_->Description(text, sizeof text), 0) << context;
        EXPECT_STREQ(text, "") << context;
        EXPECT_EQ(image_->NombreEtats(), 1) << context;  // a divisor, never 0
        Canvas canvas(8, 8);
        RECT area = {0, 0, 8, 8};
        EXPECT_EQ(image_->Dessine(canvas.Dc(), &area, IMG_DESSIN_NORMAL, IMG_AJUSTE), 0) << context;
        EXPECT_EQ(image_->Decoupe(3), 0) << context;
        EXPECT_EQ(image_->Enregistre((folder_ + "\\vide.png").c_str()), 0) << context;
        EXPECT_EQ(GetFileAttributesA((folder_ + "\\vide.png").c_str()), INVALID_FILE_ATTRIBUTES) << context;
    }

    static HMODULE browser_;
    static ILecteurListes* factory_;
    IImageZR* image_ = nullptr;
    std::string folder_;
};

HMODULE ImageService::browser_ = nullptr;
ILecteurListes* ImageService::factory_ = nullptr;

TEST_F(ImageService, TheFactoryMakesOnlyTheObjectsItKnows) {
    // An unknown or null object name makes nothing.
    EXPECT_EQ(factory_->CreeObjetProjet(0, 0, 0, 0, "ObjetInconnu", 0, nullptr), nullptr);
    EXPECT_EQ(factory_->CreeObjetProjet(0, 0, 0, 0, nullptr, 0, nullptr), nullptr);
    EXPECT_NE(factory_->CreeObjetProjet(3, 0, 7, 1, "VMProjet", 306, nullptr), nullptr);
    // Each request makes a new object with its own reference.
    IImageZR* other = static_cast<IImageZR*>(factory_->CreeObjetProjet(0, 0, 0, 0, "MainIMG", 0, nullptr));
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, image_);
    // AjouteReference and Libere return the count after the change: 2, then 1, then 0.
    EXPECT_EQ(other->AjouteReference(), 2);
    EXPECT_EQ(other->Libere(), 1);
    EXPECT_EQ(other->Libere(), 0);
}

TEST_F(ImageService, EveryFormatLoadsWithItsSizeFormatAndFrames) {
    // The cursor is built at run time from the build's icon.
    WriteBytes(folder_ + "\\curseur.ani", AnimatedCursor());
    struct Case {
        std::string path;
        int width, height;
        const char* format;
        int frames;
    } cases[] = {
        {Fixture("moitie.bmp"), 40, 20, "BMP", 1}, {Fixture("anim.gif"), 16, 16, "GIF", 3},
        {Fixture("photo.jpg"), 64, 48, "JPEG", 1}, {Fixture("vert.png"), 30, 10, "PNG", 1},
        {Fixture("icone.ico"), 32, 32, "ICO", 1},  {folder_ + "\\curseur.ani", 32, 32, "CUR", 2},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(image_->Charge(c.path.c_str()), 1) << c.path;
        EXPECT_EQ(image_->Largeur(), c.width) << c.path;
        EXPECT_EQ(image_->Hauteur(), c.height) << c.path;
        EXPECT_EQ(Format(), c.format) << c.path;
        EXPECT_EQ(image_->NombreImages(), c.frames) << c.path;
        Canvas canvas(c.width, c.height);
        RECT area = {0, 0, c.width, c.height};
        EXPECT_EQ(image_->Dessine(canvas.Dc(), &area, IMG_DESSIN_NORMAL, IMG_TAILLE_REELLE), 1) << c.path;
        // A centre pixel that is not white shows the picture reached the canvas.
        EXPECT_NE(canvas.At(c.width / 2, c.height / 2), kWhite) << c.path;
    }
}

TEST_F(ImageService, APictureThatCannotBeReadLeavesTheObjectEmpty) {
    WriteBytes(folder_ + "\\abime.png", "pas une image");
    WriteBytes(folder_ + "\\vide.gif", "");
    // 40 bytes keep the RIFF header (8), "ACON" (4), the "anih" chunk header (8) and 20 of the 36
    // header bytes.
    WriteBytes(folder_ + "\\tronque.ani", AnimatedCursor().substr(0, 40));
    // A chunk that claims more bytes than the file holds.
    std::string overlong = "RIFF";
    Put32(&overlong, 20);
    overlong += "ACONjunk";
    // The RIFF says 20 bytes, but the junk chunk claims 0xFFFFFFFF with only two bytes behind it.
    Put32(&overlong, 0xFFFFFFFFu);
    overlong += "xx";
    WriteBytes(folder_ + "\\long.ani", overlong);
    ExpectEmpty("never loaded");
    for (std::string path : {folder_ + "\\abime.png", folder_ + "\\vide.gif", folder_ + "\\absent.bmp", folder_,
                             std::string(), folder_ + "\\tronque.ani", folder_ + "\\long.ani"}) {
        // A good picture is loaded first each time, so a failing Charge is seen to empty the
        // object rather than keep the last picture.
        ASSERT_EQ(image_->Charge(Fixture("moitie.bmp").c_str()), 1);
        EXPECT_EQ(image_->Charge(path.c_str()), 0) << path;
        ExpectEmpty(path);
    }
    EXPECT_EQ(image_->Charge(nullptr), 0);
}

TEST_F(ImageService, AnAnimationAdvancesFrameByFrameWithItsDelays) {
    ASSERT_EQ(image_->Charge(Fixture("anim.gif").c_str()), 1);
    // Delai gives the delay of the frame shown, and Avance moves to the next frame and gives its
    // delay. With three frames the third Avance wraps back to the first, so it gives 100 again and
    // draws red.
    EXPECT_EQ(image_->Delai(), 100);
    const struct {
        int delay;
        uint32_t colour;
    } steps[] = {{200, kLime}, {300, kBlue}, {100, 0xFF0000}};
    for (const auto& step : steps) {
        EXPECT_EQ(image_->Avance(), step.delay);
        Canvas canvas(16, 16);
        RECT area = {0, 0, 16, 16};
        ASSERT_EQ(image_->Dessine(canvas.Dc(), &area, IMG_DESSIN_NORMAL, IMG_TAILLE_REELLE), 1);
        EXPECT_EQ(canvas.At(8, 8), step.colour);
    }
    // A still picture stays on its one frame.
    ASSERT_EQ(image_->Charge(Fixture("vert.png").c_str()), 1);
    // A still picture gives the same 100 and keeps its one frame.
    EXPECT_EQ(image_->Avance(), 100);
    EXPECT_EQ(image_->NombreImages(), 1);
}

TEST_F(ImageService, DrawsAsIsOrFittedWithMagentaOptionallyTransparent) {
    ASSERT_EQ(image_->Charge(Fixture("moitie.bmp").c_str()), 1);  // blue left half, magenta right half
    {
        Canvas canvas(60, 30);
        RECT area = {0, 0, 60, 30};
        ASSERT_EQ(image_->Dessine(canvas.Dc(), &area, IMG_DESSIN_NORMAL, IMG_TAILLE_REELLE), 1);
        EXPECT_EQ(canvas.At(5, 5), kBlue);
        EXPECT_EQ(canvas.At(30, 5), kMagenta);
        // The 40 by 20 picture drawn at its own size covers only x < 40, y < 20 of the 60 by 30
        // canvas.
        EXPECT_EQ(canvas.At(50, 25), kWhite);  // as is: nothing stretched
    }
    {
        Canvas canvas(60, 30);
        RECT area = {0, 0, 60, 30};
        ASSERT_EQ(image_->Dessine(canvas.Dc(), &area, IMG_DESSIN_MAGENTA, IMG_TAILLE_REELLE), 1);
        EXPECT_EQ(canvas.At(5, 5), kBlue);
        // With IMG_DESSIN_MAGENTA the magenta half is not drawn, leaving the white canvas.
        EXPECT_EQ(canvas.At(30, 5), kWhite);
    }
    {
        // 40 by 20 into 20 by 20: reduced to 20 by 10, centred from y = 5.
        Canvas canvas(20, 20);
        RECT area = {0, 0, 20, 20};
        ASSERT_EQ(image_->Dessine(canvas.Dc(), &area, IMG_DESSIN_NORMAL, IMG_AJUSTE), 1);
        // Rows 0–4 and 15–19 stay white; columns 0–9 get blue and columns 10–19 magenta.
        EXPECT_EQ(canvas.At(4, 2), kWhite);
        EXPECT_EQ(canvas.At(4, 10), kBlue);
        EXPECT_EQ(canvas.At(15, 10), kMagenta);
        EXPECT_EQ(canvas.At(15, 17), kWhite);
    }
    Canvas canvas(4, 4);
    // A null rectangle or a null DC draws nothing and gives 0.
    EXPECT_EQ(image_->Dessine(canvas.Dc(), nullptr, IMG_DESSIN_NORMAL, IMG_AJUSTE), 0);
    RECT area = {0, 0, 4, 4};
    EXPECT_EQ(image_->Dessine(nullptr, &area, IMG_DESSIN_NORMAL, IMG_AJUSTE), 0);
}

TEST_F(ImageService, StatesAndTheCutToFifthsOfTheWidth) {
    ASSERT_EQ(image_->Charge(Fixture("moitie.bmp").c_str()), 1);
    // 40 by 20 gives 2 states, and 30 by 10 gives 3 below: in both cases the width divided by the
    // height.
    EXPECT_EQ(image_->NombreEtats(), 2);
    // Cuts of 0, 6 and -1 are refused and leave the width as it was.
    for (int refused : {0, 6, -1})
        EXPECT_EQ(image_->Decoupe(refused), 0) << refused;
    EXPECT_EQ(image_->Largeur(), 40);
    // Decoupe(n) keeps n fifths of the width from the left: 5 keeps all 40, then 3 keeps 24 of
    // them. The height stays 20, and the states fall to 1.
    EXPECT_EQ(image_->Decoupe(5), 1);
    EXPECT_EQ(image_->Largeur(), 40);
    EXPECT_EQ(image_->Decoupe(3), 1);
    EXPECT_EQ(image_->Largeur(), 24);
    EXPECT_EQ(image_->Hauteur(), 20);
    EXPECT_EQ(image_->NombreEtats(), 1);
    EXPECT_EQ(Format(), "BMP");
    Canvas canvas(24, 20);
    RECT area = {0, 0, 24, 20};
    ASSERT_EQ(image_->Dessine(canvas.Dc(), &area, IMG_DESSIN_NORMAL, IMG_TAILLE_REELLE), 1);
    // x = 22 lies within the 24 kept columns and in the magenta half, which starts at 20.
    EXPECT_EQ(canvas.At(22, 10), kMagenta);  // the cut keeps the left part

    ASSERT_EQ(image_->Charge(Fixture("grande.png").c_str()), 1);
    EXPECT_EQ(image_->NombreEtats(), 1);
    ASSERT_EQ(image_->Charge(Fixture("vert.png").c_str()), 1);  // 30 by 10
    EXPECT_EQ(image_->NombreEtats(), 3);
}

TEST_F(ImageService, SavesInTheFormatOfTheExtension) {
    const struct {
        const char* name;
        const char* format;
    } cases[] = {{"copie.bmp", "BMP"},
                 {"copie.png", "PNG"},
                 {"copie.jpg", "JPEG"},
                 {"copie.JPEG", "JPEG"},
                 {"copie.gif", "GIF"}};
    for (const auto& c : cases) {
        ASSERT_EQ(image_->Charge(Fixture("photo.jpg").c_str()), 1);
        std::string path = folder_ + "\\" + c.name;
        ASSERT_EQ(image_->Enregistre(path.c_str()), 1) << c.name;
        ASSERT_EQ(image_->Charge(path.c_str()), 1) << c.name;
        EXPECT_EQ(Format(), c.format) << c.name;
        EXPECT_EQ(image_->Largeur(), 64) << c.name;
        EXPECT_EQ(image_->Hauteur(), 48) << c.name;
    }
    // An animated cursor's frame is written as a picture too.
    WriteBytes(folder_ + "\\curseur.ani", AnimatedCursor());
    ASSERT_EQ(image_->Charge((folder_ + "\\curseur.ani").c_str()), 1);
    ASSERT_EQ(image_->Enregistre((folder_ + "\\curseur.png").c_str()), 1);
    // An unknown extension, no extension, .ico and a missing folder are all refused and leave no
    // file.
    for (const char* refused : {"copie.tif", "copie", "copie.ico", "sans.dossier\\copie"}) {
        ASSERT_EQ(image_->Charge(Fixture("vert.png").c_str()), 1);
        std::string path = folder_ + "\\" + refused;
        EXPECT_EQ(image_->Enregistre(path.c_str()), 0) << refused;
        EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << refused;
    }
}

TEST_F(ImageService, CopiesIntoAFolderUnderANewNameUnlessAskedToReplace) {
    std::string source = Fixture("vert.png");
    char out[MAX_PATH];
    // Without a name, or with an empty one, the source's name is used, and a name already taken
    // gets _1. With a name, only its base is kept, with the source's extension.
    ASSERT_GT(image_->CopieDansDossier(source.c_str(), folder_.c_str(), nullptr, 0, out, sizeof out), 0);
    EXPECT_STREQ(out, (folder_ + "\\vert.png").c_str());
    ASSERT_GT(image_->CopieDansDossier(source.c_str(), folder_.c_str(), "", 0, out, sizeof out), 0);
    EXPECT_STREQ(out, (folder_ + "\\vert_1.png").c_str());
    ASSERT_GT(image_->CopieDansDossier(source.c_str(), (folder_ + "\\").c_str(), "C:\\ailleurs\\bouton.bmp", 0, out,
                                       sizeof out),
              0);
    EXPECT_STREQ(out, (folder_ + "\\bouton.png").c_str());  // the name of the caller, the source's extension
    // IMG_COPIE_ECRASE replaces the bouton.png of the previous step instead of numbering a new
    // one.
    ASSERT_GT(image_->CopieDansDossier(source.c_str(), folder_.c_str(), "bouton", IMG_COPIE_ECRASE, out, sizeof out),
              0);
    EXPECT_STREQ(out, (folder_ + "\\bouton.png").c_str());
    EXPECT_EQ(ReadBytes(out), ReadBytes(source));
    // A file copied onto itself stays where it is.
    std::string copy = folder_ + "\\vert.png";
    ASSERT_GT(image_->CopieDansDossier(copy.c_str(), folder_.c_str(), nullptr, 0, out, sizeof out), 0);
    EXPECT_STREQ(out, copy.c_str());

    const struct {
        std::string source, folder;
        int size;
    } refused[] = {{source, folder_ + "\\absent", MAX_PATH},
                   {folder_ + "\\absent.png", folder_, MAX_PATH},
                   {folder_, folder_, MAX_PATH},
                   {source, folder_, 8}};
    for (const auto& r : refused) {
        strcpy(out, "x");
        EXPECT_EQ(image_->CopieDansDossier(r.source.c_str(), r.folder.c_str(), "autre", 0, out, r.size), 0)
            << r.source << " " << r.folder;
        // On refusal, out is emptied.
        EXPECT_STREQ(out, "");
    }
}

TEST_F(ImageService, ListsItsFormatsAsAnOpenDialogFilter) {
    char filter[1024];
    // Returns the filter's length. Entries are separated by '|' and the text ends with "||". A
    // 16-byte buffer is too small and gets 0 and an empty string.
    int length = image_->ListeFormats(filter, sizeof filter);
    std::string text(filter);
    ASSERT_EQ(length, static_cast<int>(text.size()));
    EXPECT_EQ(text.rfind("Toutes les images (*.bmp;*.gif;*.jpg;*.jpeg;*.png;*.ico;*.cur;*.ani)|", 0), 0u) << text;
    EXPECT_NE(text.find("|Portable Network Graphics (*.png)|*.png|"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 2), "||");
    char small[16] = "x";
    EXPECT_EQ(image_->ListeFormats(small, sizeof small), 0);
    EXPECT_STREQ(small, "");
}

TEST_F(ImageService, AThumbnailFitsThePictureOnItsBackground) {
    ASSERT_EQ(image_->Charge(Fixture("moitie.bmp").c_str()), 1);
    HBITMAP thumbnail = image_->Vignette(20, 20, RGB(255, 255, 255));
    ASSERT_NE(thumbnail, nullptr);
    Canvas canvas(20, 20);
    // The thumbnail is a bitmap the caller owns: it is selected into a memory DC, copied onto the
    // canvas so its pixels can be read, and then deleted.
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(source, thumbnail);
    BitBlt(canvas.Dc(), 0, 0, 20, 20, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(thumbnail);
    // The same fit as IMG_AJUSTE: 40 by 20 becomes 20 by 10, from y = 5, on the white background.
    EXPECT_EQ(canvas.At(4, 2), kWhite);
    EXPECT_EQ(canvas.At(4, 10), kBlue);
    EXPECT_EQ(canvas.At(15, 10), kMagenta);
    // A zero width gives no bitmap, while an emptied picture still gives one of background only.
    EXPECT_EQ(image_->Vignette(0, 20, 0), nullptr);
    image_->Vide();
    HBITMAP empty = image_->Vignette(8, 8, RGB(1, 2, 3));  // only the background
    EXPECT_NE(empty, nullptr);
    DeleteObject(empty);
}

// The data context over the clip-art files of the installed tree, as the image catalogue reads them.
TEST_F(ImageService, DataContextReadsFilesAndQueriesByLogicalName) {
    const std::string data = std::string(QUARVEL_PROGRAM_DIR) + "\\Donnees\\";
    IContexteXQ* xq = static_cast<IContexteXQ*>(factory_->CreeObjetProjet(0, 0, 0, 0, IMG_OBJET_XQ, 0, nullptr));
    ASSERT_NE(xq, nullptr);
    for (const char* name : {"CLIPART", "CLIPARTDESC", "CLIPARTRELDESC"}) {
        EXPECT_EQ(xq->Declare(name, 8), 1) << name;
        EXPECT_EQ(xq->DefinitChemin(name, (data + name + ".FIC").c_str()), 1);
        EXPECT_EQ(xq->Ouvre(name, XQ_MODE_LECTURE, XQ_PARTAGE_LECTURE), 1) << name;
    }
    // Taken names are compared without case, as field names are: VALEUR finds Valeur below.
    EXPECT_EQ(xq->Declare("clipart", 168), 0) << "a name taken, whatever its case";
    EXPECT_EQ(xq->NombreEnregistrements("CLIPART"), 37);

    // A key's text is found without case; a hostile text is only a value.
    ASSERT_EQ(xq->Cherche("CLIPARTDESC", "VALEUR", "SOLEIL"), 1);
    // The found record's id, used in the join below.
    int sun = xq->Entier("CLIPARTDESC", "IDClipArtDesc");
    char text[MAX_PATH] = "x";
    // Texte gives the length copied, 6 for soleil, which is stored in small letters whatever case
    // was searched.
    EXPECT_EQ(xq->Texte("CLIPARTDESC", "Valeur", text, sizeof text), 6);
    EXPECT_STREQ(text, "soleil");
    // An unknown field gives 0 and an empty text.
    EXPECT_EQ(xq->Entier("CLIPARTDESC", "PasUnChamp"), 0);
    EXPECT_EQ(xq->Texte("CLIPARTDESC", "PasUnChamp", text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(xq->Suivant("CLIPARTDESC"), 0) << "one descriptor of that word";
    // Quotes in the value are compared as text, so nothing matches.
    EXPECT_EQ(xq->Cherche("CLIPARTDESC", "Valeur", "x' OR '1'='1"), 0);
    // Text that would end the field name is taken as part of the name, which no field has.
    EXPECT_EQ(xq->Cherche("CLIPARTDESC", "Valeur\" = Valeur OR \"", "x"), 0) << "a key is only a name";

    // A query's rows become a logical name of their own; one statement only.
    EXPECT_EQ(xq->Execute("REQ1", "SELECT IDClipArt FROM CLIPART"), -1) << "an undeclared query";
    // Execute needs a declared name: it gave -1 above, and after this declaration it gives 1 for a
    // valid query.
    ASSERT_EQ(xq->Declare("REQ1", 168), 1);
    std::string query =
        "SELECT CLIPART.IDClipArt AS IDClipArt, CLIPART.Chemin AS Chemin FROM CLIPART, ClipArtRelDesc "
        "WHERE CLIPART.IDClipArt = ClipArtRelDesc.IDClipArt AND ClipArtRelDesc.IDClipArtDesc = " +
        std::to_string(sun);
    ASSERT_EQ(xq->Execute("REQ1", query.c_str()), 1);
    ASSERT_EQ(xq->Premier("REQ1"), 1);
    xq->Texte("REQ1", "Chemin", text, sizeof text);
    EXPECT_STREQ(text, "Clipart\\Meteo\\soleil.png");
    // Two statements are refused whole, as is text that is no query; CLIPART keeps its 37 records.
    EXPECT_EQ(xq->Execute("REQ1", "SELECT 1 AS a; DELETE FROM CLIPART"), -1);
    EXPECT_EQ(xq->Execute("REQ1", "SELECT FROM WHERE"), -1);
    EXPECT_EQ(xq->NombreEnregistrements("CLIPART"), 37) << "nothing ran after the first statement";
    int rows = 0;
    // Premier and Suivant give nonzero while a record is current.
    for (int found = xq->Premier("CLIPART"); found; found = xq->Suivant("CLIPART"))
        ++rows;
    EXPECT_EQ(rows, 37);

    // Files that are not this data: missing (and not made), no database, or without the table of the name.
    const std::string missing = folder_ + "\\ABSENT.FIC", garbage = folder_ + "\\ABIME.FIC";
    WriteBytes(garbage, std::string(2048, 'z'));
    struct Case {
        const char* logical;
        std::string path;
    } cases[] = {{"ABSENT", missing}, {"ABIME", garbage}, {"AUTRE", data + "CLIPART.FIC"}};
    for (const Case& c : cases) {
        xq->Declare(c.logical, 8);
        xq->DefinitChemin(c.logical, c.path.c_str());
        EXPECT_EQ(xq->Ouvre(c.logical, XQ_MODE_LECTURE, XQ_PARTAGE_LECTURE), 0) << c.logical;
        EXPECT_EQ(xq->Premier(c.logical), 0) << c.logical;
        EXPECT_EQ(xq->NombreEnregistrements(c.logical), -1) << c.logical;
    }
    EXPECT_EQ(GetFileAttributesA(missing.c_str()), INVALID_FILE_ATTRIBUTES);
    // A null name closes the files; CLIPART is closed too, as the next check shows.
    xq->Ferme(nullptr);
    EXPECT_EQ(xq->Premier("CLIPART"), 0) << "closed";
    EXPECT_EQ(xq->Libere(), 0);
}

// The picture libraries of the installed tree and files that are none.
TEST_F(ImageService, PictureLibraryListsItsEntriesFromItsFolder) {
    const std::string data = std::string(QUARVEL_PROGRAM_DIR) + "\\Donnees\\";
    IFichierZRL* library = static_cast<IFichierZRL*>(factory_->CreeObjetProjet(0, 0, 0, 0, IMG_OBJET_ZRL, 0, nullptr));
    ASSERT_NE(library, nullptr);
    // Relative entries are joined to the library's folder; a full path is kept as written.
    ASSERT_EQ(library->Charge((data + "BIBLIPUCE.ZRL").c_str()), 1);
    ASSERT_EQ(library->NombreEntrees(), 8);
    EXPECT_EQ(std::string(library->Entree(0)), data + "Puces\\Rondes\\blue.png");
    for (int i = 0; i < library->NombreEntrees(); ++i)
        EXPECT_NE(GetFileAttributesA(library->Entree(i)), INVALID_FILE_ATTRIBUTES) << library->Entree(i);
    // Indexes outside 0 to count minus 1 give null.
    EXPECT_EQ(library->Entree(8), nullptr);
    EXPECT_EQ(library->Entree(-1), nullptr);
    WriteBytes(folder_ + "\\absolu.zrl", "ZRLFILE 1\r\nC:\\images\\a.png\r\nb.png\r\n");
    ASSERT_EQ(library->Charge((folder_ + "\\absolu.zrl").c_str()), 1);
    EXPECT_EQ(std::string(library->Entree(0)), "C:\\images\\a.png");
    EXPECT_EQ(std::string(library->Entree(1)), folder_ + "\\b.png");
    // A missing file, a file that is not a picture library and an empty path all give 0 and leave
    // no entries.
    for (const std::string& none : {data + "ABSENT.ZRL", data + "Quarvel.zrl", std::string()}) {
        EXPECT_EQ(library->Charge(none.c_str()), 0) << none;
        EXPECT_EQ(library->NombreEntrees(), 0) << none;
    }
    EXPECT_EQ(library->Libere(), 0);
}

}  // namespace
