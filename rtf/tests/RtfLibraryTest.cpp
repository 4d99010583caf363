// ZR80RTF.dll as a foreign host drives it: loaded by name, its engine called by slot. Each document is compared
// with the exact RTF expected, then read by a RichEdit control, which must find its texts.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "Description.h"
#include "RtfHost.h"
#include "ScreenShot.h"
#include "TempFolder.h"

namespace {

// Indices into the engine's table of operations, as RtfHost::Call reads them; the engine is passed
// first in every call.
enum Slot {
    kProxyKind = 0,
    kProxyKind2 = 1,
    kVersion = 2,
    kDestroy = 6,
    kOpen = 7,
    kAddElement = 8,
    kClose = 9,
    kNewPage = 10,
    kPageSetup = 11,
};

class RtfLibrary : public ::testing::Test {
  protected:
    // An ASSERT in SetUp ends the test before any call if the library or either export is missing.
    void SetUp() override { ASSERT_TRUE(host_.Loaded()); }

    // Writes a described document through the DLL; the file's bytes.
    std::string Written(const std::string& description, const std::string& name) {
        DescribedDocument document;
        std::string problem;
        EXPECT_TRUE(ReadDescription(description, document, problem)) << problem;
        // Each call queries a new engine and destroys it through kDestroy, which answers 0, once
        // the file is written.
        RtfDocument* engine = host_.Query(0);
        EXPECT_NE(engine, nullptr);
        if (!engine)
            return "";
        std::string path = folder_ / name;
        EXPECT_EQ(WriteDescribed(engine, path.c_str(), document), 1);
        EXPECT_EQ(RtfHost::Call<int32_t>(engine, kDestroy), 0);
        return ReadWholeFile(path);
    }

    RtfHost host_;
    TempFolder folder_;
};

TEST_F(RtfLibrary, EntryPointsAndFixedSlots) {
    // Only identifier 0 gives an engine; 1 and -1 give null.
    EXPECT_EQ(host_.Query(1), nullptr);
    EXPECT_EQ(host_.Query(-1), nullptr);
    RtfDocument* first = host_.Query(0);
    RtfDocument* second = host_.Query(0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Each Query(0) returns a distinct object.
    EXPECT_NE(first, second);
    EXPECT_EQ(RtfHost::Call<int32_t>(first, kProxyKind), 1);
    EXPECT_EQ(RtfHost::Call<int32_t>(first, kProxyKind2), 1);
    EXPECT_EQ(RtfHost::Call<int32_t>(first, kVersion), 5);
    EXPECT_EQ(host_.Command(0, 7), 7);
    EXPECT_EQ(host_.Command(3, 7), 3);

    // Two engines at once, each with its own file.
    std::string a = folder_ / "a.rtf", b = folder_ / "b.rtf";
    // The third field gives frames (1) or flow (0), hence the two different empty files.
    RTF_OPEN_OPTIONS frames = {12, 1, 1}, flow = {12, 1, 0};
    ASSERT_EQ(RtfHost::Call<int32_t>(first, kOpen, a.c_str(), &frames), 1);
    ASSERT_EQ(RtfHost::Call<int32_t>(second, kOpen, b.c_str(), &flow), 1);
    EXPECT_EQ(RtfHost::Call<int32_t>(first, kClose), 1);
    EXPECT_EQ(RtfHost::Call<int32_t>(second, kClose), 1);
    EXPECT_EQ(ReadWholeFile(a), "{\\rtf{\\fonttbl}{\\colortbl}\\viewkind1}");
    EXPECT_EQ(ReadWholeFile(b), "{\\rtf{\\fonttbl}{\\colortbl}\\par \\pard}");

    // Open, Close, Open, Close on one engine: the second file has nothing of the first.
    RTF_STYLE_DESC style = RtfNewStyle();
    style.faceName = "Courier New";
    style.colour = 0x0000FF;
    RTF_ELEMENT_DESC text = RtfNewElement(0);
    text.text = "premier";
    text.right = text.bottom = 1000;
    text.style = &style;
    // The element spans 0 to 1000 in both directions, which gives \absw57\absh-56. Its red colour
    // adds \cf0 after \f0, and kNewPage ends the text with \par \pard\page.
    ASSERT_EQ(RtfHost::Call<int32_t>(first, kOpen, a.c_str(), &frames), 1);
    EXPECT_EQ(RtfHost::Call<int32_t>(first, kAddElement, &text), 1);
    EXPECT_EQ(RtfHost::Call<int32_t>(first, kNewPage), 1);
    EXPECT_EQ(RtfHost::Call<int32_t>(first, kClose), 1);
    ASSERT_EQ(RtfHost::Call<int32_t>(first, kOpen, b.c_str(), &frames), 1);
    EXPECT_EQ(RtfHost::Call<int32_t>(first, kClose), 1);
    EXPECT_EQ(ReadWholeFile(a),
              "{\\rtf{\\fonttbl{\\f0 Courier New}}{\\colortbl\\red255\\green0\\blue0;}\\viewkind1"
              "\\par \\pard\\plain\\posx0\\posy0\\absw57\\absh-56 \\f0 \\cf0 premier\\par \\pard\\page}");
    EXPECT_EQ(ReadWholeFile(b), "{\\rtf{\\fonttbl}{\\colortbl}\\viewkind1}");
    EXPECT_NE(RichEditText(a).find("premier"), std::string::npos);
    RTF_OPEN_OPTIONS* none = nullptr;
    // A missing folder, with null options, gives 0.
    EXPECT_EQ(RtfHost::Call<int32_t>(first, kOpen, (folder_ / "nulle\\part.rtf").c_str(), none), 0);
    // Results are not checked here, as each engine is only being let go.
    RtfHost::Call<int32_t>(first, kDestroy);
    RtfHost::Call<int32_t>(second, kDestroy);
}

TEST_F(RtfLibrary, DocumentsAsExpectedAndReadableByRichEdit) {
    const std::string head = "{\\rtf{\\fonttbl}{\\colortbl}";
    const struct {
        const char* name;
        const char* description;
        std::string expected;           // The whole file, or (with a leading '~') a part of it.
        std::vector<std::string> read;  // Texts a RichEdit control finds in it.
    } cases[] = {
        {"a4-paysage",
         "mode frames\npage paper=9 orientation=landscape\n",
         head + "\\viewkind1\\landscape \\psz9 \\paperh11907 \\paperw16839 }",
         {}},
        {"code-45", "mode frames\npage paper=45\n", head + "\\viewkind1\\psz45 }", {}},
        {"vide", "", head + "\\par \\pard}", {}},
        {"tailles",
         "mode frames\nstyle a face=Arial size=11\nstyle b face=Arial size=7.75\n"
         "text x=0 y=0 w=1000 h=1000 style=a \"onze\"\ntext x=0 y=2000 w=1000 h=1000 style=b \"petit\"\n",
         "~\\f0\\fs22 onze\\par \\pard\\plain\\posx0\\posy113\\absw57\\absh-56 \\f1\\fs15 petit}",
         {"onze", "petit"}},
        {"sans-couleur",
         "mode frames\nstyle a face=Arial\ntext x=0 y=0 w=1000 h=1000 style=a \"noir\"\n",
         "{\\rtf{\\fonttbl{\\f0 Arial}}{\\colortbl\\red0\\green0\\blue0;}\\viewkind1"
         "\\par \\pard\\plain\\posx0\\posy0\\absw57\\absh-56 \\f0 noir}",
         {"noir"}},
        // A style without face name is written "{\f0 }", as the format asks; the RichEdit control of the test
        // platform refuses an empty face name, so the styles read back here have one.
        {"cadre",
         "mode frames\nstyle c face=Arial align=centre\ntext x=10000 y=20000 w=50000 h=5000 style=c \"Bonjour\"\n",
         "~\\par \\pard\\plain\\posx567\\posy1134\\absw2836\\absh-283\\qc \\f0 Bonjour}",
         {"Bonjour"}},
        {"tabulations",
         "text x=80000 y=0 w=20000 h=5000 \"B\"\ntext x=10000 y=0 w=20000 h=5000 \"A\"\n",
         head + "\\tx567\\tx4536\\plain \\tab A\\plain \\tab B\\par \\pard}",
         {"\tA\tB"}},
        {"meme-ligne",
         "text x=10000 y=0 w=20000 h=10000 \"A\"\ntext x=80000 y=8999 w=20000 h=10000 \"B\"\n",
         head + "\\tx567\\tx4536\\plain \\tab A\\plain \\tab B\\par \\pard}",
         {"\tA\tB"}},
        {"lignes",
         "text x=10000 y=0 w=20000 h=10000 \"A\"\ntext x=80000 y=17055 w=20000 h=10000 \"B\"\n",
         head + "\\tx567\\plain \\tab A\\par \\pard\\fs20\\par \\pard\\fs20\\par \\pard\\fs0\\par \\pard"
                "\\tx4536\\plain \\tab B\\par \\pard}",
         {"A", "B"}},
        {"ecart-20",
         "text x=0 y=0 w=20000 h=10000 \"A\"\ntext x=0 y=13528 w=20000 h=10000 \"B\"\n",
         head + "\\plain A\\par \\pard\\fs20\\par \\pard\\fs0\\par \\pard\\plain B\\par \\pard}",
         {"A", "B"}},
        {"droite",
         "style r face=Arial align=right\ntext x=0 y=0 w=20000 h=5000 style=r \"Total\"\n",
         "{\\rtf{\\fonttbl{\\f0 Arial}}{\\colortbl\\red0\\green0\\blue0;}\\tqr\\tx1134\\plain \\tab \\f0 Total\\par "
         "\\pard}",
         {"Total"}},
        {"meme-place",
         "mode frames\ntext x=1000 y=1000 w=1000 h=1000 \"un\"\ntext x=1000 y=1000 w=500 h=500 \"deux\"\n",
         head + "\\viewkind1\\par \\pard\\plain\\posx56\\posy56\\absw57\\absh-56 un"
                "\\par \\pard\\par \\pard\\plain\\posx56\\posy56\\absw29\\absh-28 deux}",
         {"un", "deux"}},
        {"echappements",
         "mode frames\ntext x=0 y=0 w=1000 h=1000 \"ligne 1\\r\\nligne 2\\tcolonne {accolades}\"\n",
         "~\\absh-56 ligne 1\\par ligne 2\\tab colonne {accolades}}",
         {"ligne 1", "ligne 2\tcolonne accolades"}},
        {"traits", "line x=0 y=0 w=1000 h=0\nbox x=0 y=0 w=1000 h=1000\n", head + "\\par \\pard}", {}},
        {"pages",
         "text x=0 y=0 w=1000 h=1000 \"un\"\nnewpage\ntext x=0 y=0 w=1000 h=1000 \"deux\"\n",
         head + "\\plain un\\par \\pard\\page\\plain deux\\par \\pard}",
         {"un", "deux"}},
    };
    // A leading '~' means only the file's end is compared, so the tables and the head need not be
    // spelled out.
    for (const auto& c : cases) {
        std::string file = Written(c.description, std::string(c.name) + ".rtf");
        if (!c.expected.empty() && c.expected[0] == '~') {
            std::string part = c.expected.substr(1);
            ASSERT_GE(file.size(), part.size()) << c.name;
            EXPECT_EQ(file.substr(file.size() - part.size()), part) << c.name << ": " << file;
        } else {
            EXPECT_EQ(file, c.expected) << c.name;
        }
        // The very file just written is read back, by its case name.
        std::string shown = RichEditText(folder_ / (std::string(c.name) + ".rtf"));
        EXPECT_NE(shown, "<unreadable>") << c.name;
        for (const std::string& text : c.read)
            EXPECT_NE(shown.find(text), std::string::npos) << c.name << " shows \"" << shown << "\"";
    }
}

TEST_F(RtfLibrary, TheCommandLineToolWritesADescribedDocument) {
    std::string description = folder_ / "rapport.txt", output = folder_ / "rapport.rtf";
    // Lines end in CR LF. The fragment's backslashes are doubled in the description, and the
    // expected output shows each pair as one.
    ASSERT_TRUE(WriteWholeFile(description,
                               "# Un rapport d'une page\r\nmode flow\r\npage paper=9 top=20000 left=20000\r\n"
                               "style titre face=Arial size=16 bold align=centre colour=1F4E79\r\n"
                               "text x=20000 y=20000 w=170000 h=10000 style=titre \"Rapport mensuel\"\r\n"
                               "text x=20000 y=40000 w=80000 h=5000 \"Ventes\"\r\n"
                               "text x=120000 y=40000 w=60000 h=5000 \"12 500\"\r\n"
                               "fragment x=20000 y=60000 w=170000 h=10000 \"{\\\\rtf1{\\\\fonttbl{\\\\f0 Courier New;}}"
                               "\\\\f0 Note en {\\\\i italique}\\\\par}\"\r\n"));
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // Both paths are quoted so that a path with spaces stays one argument.
    std::string command = "\"" QUARVEL_PROGRAM_DIR "\\RtfWrite.exe\" \"" + description + "\" \"" + output + "\"";
    // CreateProcessA takes the command line in a modifiable buffer, so it is copied with a
    // terminating zero.
    std::vector<char> line(command.begin(), command.end());
    line.push_back('\0');
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    // Waits at most 60 seconds. exitCode starts at 1, so a failed GetExitCodeProcess reads as
    // failure, and a process still running reports STILL_ACTIVE, which is not 0 either.
    WaitForSingleObject(process.hProcess, 60000);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(exitCode, 0u);
    std::string file = ReadWholeFile(output);
    // Top and left 20000 become \margt1134 and \margl1134, after the paper controls.
    EXPECT_NE(file.find("\\psz9 \\paperh16839 \\paperw11907 \\margt1134 \\margl1134 "), std::string::npos) << file;
    // Size 16 gives \fs32 and bold gives \b. The title is the first style, so its colour is \cf0.
    EXPECT_NE(file.find("\\f0\\fs32\\b \\cf0 Rapport mensuel"), std::string::npos) << file;
    // colour=1F4E79 is read as red 0x1F = 31, green 0x4E = 78 and blue 0x79 = 121.
    EXPECT_NE(file.find("{\\colortbl\\red31\\green78\\blue121;"), std::string::npos) << file;
    // The fragment's Courier New becomes font 1, after the title's Arial.
    EXPECT_NE(file.find("{\\f1 Note en {\\i italique}\\par }"), std::string::npos) << file;
    HWND shown = nullptr;
    std::string text = RichEditText(output, &shown);
    EXPECT_NE(text.find("Rapport mensuel"), std::string::npos) << text;
    // Ventes and 12 500 share a top, so they form one line joined by a tab.
    EXPECT_NE(text.find("Ventes\t12 500"), std::string::npos) << text;
    EXPECT_NE(text.find("Note en italique"), std::string::npos) << text;
    // Painted, then pictured.
    RedrawWindow(shown, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Messages are pumped for about 300 ms, so the window has painted before the screen is saved.
    for (DWORD start = GetTickCount(); GetTickCount() - start < 300;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        Sleep(10);
    }
    SaveScreen("rtf-rapport.bmp");
    DestroyWindow(shown);

    // A description that cannot be read: a message naming the line, no file.
    ASSERT_TRUE(WriteWholeFile(description, "mode flow\r\ntext x=abc \"?\"\r\n"));
    // The old output is deleted first, so its absence afterwards shows the tool wrote nothing.
    DeleteFileA(output.c_str());
    // The buffer is rebuilt from the command, as the first run may have changed it.
    line.assign(command.begin(), command.end());
    line.push_back('\0');
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    WaitForSingleObject(process.hProcess, 60000);
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // A description that cannot be read ends with exit code 1.
    EXPECT_EQ(exitCode, 1u);
    EXPECT_EQ(GetFileAttributesA(output.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace

namespace {

// A picture object of a host: a red rectangle with a blue frame, its natural size, its sizing mode.
struct TestSettings {
    // base must stay the first member, because the settings functions cast the IRtfRenderSettings
    // pointer they receive back to TestSettings.
    IRtfRenderSettings base;
    // 0 by default; the size tests set 1, under which the bitmap takes a natural size larger than
    // the element.
    int16_t sizing = 0;
    // Receives the two factors passed through SetFactors; the picture test expects 1.0 for each.
    double factors[2] = {0, 0};
    // Counts Release calls: it goes up, never down.
    int released = 0;
};
struct TestPicture {
    // base must stay first, as the picture functions cast the IRtfPicture pointer back to
    // TestPicture.
    IRtfPicture base;
    TestSettings settings;
    // Starts at 1, the test's own reference, so balanced AddRef and Release calls leave it at 1.
    int references = 1;
    int naturalWidth = 40, naturalHeight = 30;
    // Set through SetBounds before Draw, in pixels of the bitmap.
    RtfRect bounds = {0, 0, 0, 0};
    int draws = 0;
};

// AddRef and Release return the count after the change.
uint32_t RTF_CALL PictureAddRef(IRtfPicture* self) {
    return static_cast<uint32_t>(++reinterpret_cast<TestPicture*>(self)->references);
}
uint32_t RTF_CALL PictureRelease(IRtfPicture* self) {
    return static_cast<uint32_t>(--reinterpret_cast<TestPicture*>(self)->references);
}
void RTF_CALL PictureSetBounds(IRtfPicture* self, const RtfRect* bounds) {
    reinterpret_cast<TestPicture*>(self)->bounds = *bounds;
}
int32_t RTF_CALL PictureWidth(IRtfPicture* self) {
    return reinterpret_cast<TestPicture*>(self)->naturalWidth;
}
int32_t RTF_CALL PictureHeight(IRtfPicture* self) {
    return reinterpret_cast<TestPicture*>(self)->naturalHeight;
}
// Fills the bounds, inset by 2 on each side, with red and counts the call. RedPixelsPlayed counts
// that red later.
void RTF_CALL PictureDraw(IRtfPicture* self, RtfDeviceContext dc) {
    TestPicture* picture = reinterpret_cast<TestPicture*>(self);
    ++picture->draws;
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT area = {picture->bounds.left + 2, picture->bounds.top + 2, picture->bounds.right - 2,
                 picture->bounds.bottom - 2};
    FillRect(dc, &area, red);
    DeleteObject(red);
}
IRtfRenderSettings* RTF_CALL PictureSettings(IRtfPicture* self) {
    return &reinterpret_cast<TestPicture*>(self)->settings.base;
}
uint32_t RTF_CALL SettingsRelease(IRtfRenderSettings* self) {
    return static_cast<uint32_t>(++reinterpret_cast<TestSettings*>(self)->released);
}
int16_t RTF_CALL SettingsSizing(IRtfRenderSettings* self) {
    return reinterpret_cast<TestSettings*>(self)->sizing;
}
void RTF_CALL SettingsFactors(IRtfRenderSettings* self, double horizontal, double vertical) {
    reinterpret_cast<TestSettings*>(self)->factors[0] = horizontal;
    reinterpret_cast<TestSettings*>(self)->factors[1] = vertical;
}

// Entries left unset stay null from the = {} initialiser. Each test points its picture's and
// settings' ops at the constants built from these.
IRtfPictureOps MakePictureOps() {
    IRtfPictureOps ops = {};
    ops.AddRef = PictureAddRef;
    ops.Release = PictureRelease;
    ops.SetBounds = PictureSetBounds;
    ops.NaturalWidth = PictureWidth;
    ops.NaturalHeight = PictureHeight;
    ops.Draw = PictureDraw;
    ops.Settings = PictureSettings;
    return ops;
}
IRtfRenderSettingsOps MakeSettingsOps() {
    IRtfRenderSettingsOps ops = {};
    ops.Release = SettingsRelease;
    ops.SizingMode = SettingsSizing;
    ops.SetFactors = SettingsFactors;
    return ops;
}
const IRtfPictureOps kPictureOps = MakePictureOps();
const IRtfRenderSettingsOps kSettingsOps = MakeSettingsOps();

// Reads a little-endian 32-bit field at a byte offset; at + 3 must lie inside bytes.
uint32_t Read32(const std::string& bytes, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}
// The same for a 16-bit field; at + 1 must lie inside bytes.
uint32_t Read16(const std::string& bytes, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

// Writes one picture element of this size through the DLL; the file.
std::string WritePicture(RtfHost& host,
                         const std::string& path,
                         TestPicture* picture,
                         int width,
                         int height,
                         const char* caption = nullptr) {
    // A new engine in flow mode each time, destroyed once the file is closed.
    RtfDocument* engine = host.Query(0);
    RTF_OPEN_OPTIONS flow = {12, 1, 0};
    RtfHost::Call<int32_t>(engine, kOpen, path.c_str(), &flow);
    // An optional caption first, spanning from the origin to 30000 x 5000.
    if (caption) {
        RTF_ELEMENT_DESC text = RtfNewElement(0);
        text.text = caption;
        text.right = 30000;
        text.bottom = 5000;
        RtfHost::Call<int32_t>(engine, kAddElement, &text);
    }
    // The picture starts at top 10000, so flow mode writes gap paragraphs before it.
    RTF_ELEMENT_DESC element = RtfNewElement(RTF_KIND_PICTURE);
    element.top = 10000;
    element.right = width;
    element.bottom = 10000 + height;
    // With no picture, the element's picture stays null.
    element.picture = picture ? &picture->base : nullptr;
    RtfHost::Call<int32_t>(engine, kAddElement, &element);
    RtfHost::Call<int32_t>(engine, kClose);
    RtfHost::Call<int32_t>(engine, kDestroy);
    return ReadWholeFile(path);
}

// Plays a metafile into a white 32-bit bitmap of this size with the system's player; the count of red pixels, or -1
// when the system does not read the metafile or cannot play it.
int RedPixelsPlayed(const std::string& meta, uint32_t width, uint32_t height) {
    HMETAFILE played = SetMetaFileBitsEx(static_cast<UINT>(meta.size()), reinterpret_cast<const BYTE*>(meta.data()));
    if (!played)
        return -1;
    HDC screenDc = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screenDc);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = static_cast<LONG>(height);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP target = CreateDIBSection(screenDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screenDc);
    int red = -1;
    if (target && bits) {
        HGDIOBJ old = SelectObject(memory, target);
        SetMapMode(memory, MM_TEXT);
        // Every byte set to 0xFF makes all pixels white, so only drawn red is counted.
        memset(bits, 0xFF, static_cast<size_t>(width) * height * 4);
        if (PlayMetaFile(memory, played)) {
            // GdiFlush makes sure GDI's drawing has reached the section's bits before they are
            // read.
            GdiFlush();
            red = 0;
            const uint32_t* pixels = static_cast<const uint32_t*>(bits);
            // A 32-bit pixel holds blue, green and red bytes, so pure red read little-endian is
            // 0x00FF0000; the top byte is masked off.
            for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i)
                red += (pixels[i] & 0xFFFFFF) == 0xFF0000 ? 1 : 0;
        }
        SelectObject(memory, old);
        DeleteObject(target);
    }
    DeleteDC(memory);
    DeleteMetaFile(played);
    return red;
}

// The metafile of the first picture group of a file: as many bytes after \bin as its count says.
std::string Metafile(const std::string& file) {
    // "\bin" is followed by 10 digits and a space, so the data starts 15 bytes after it. A file
    // too short for that, or for the count, gives "".
    size_t bin = file.find("\\bin");
    if (bin == std::string::npos || file.size() < bin + 15)
        return "";
    size_t count = strtoul(file.substr(bin + 4, 10).c_str(), nullptr, 10);
    if (file.size() < bin + 15 + count)
        return "";
    return file.substr(bin + 15, count);
}

}  // namespace

TEST_F(RtfLibrary, PicturesAsMetafiles) {
    TestPicture picture;
    picture.base.ops = &kPictureOps;
    picture.settings.base.ops = &kSettingsOps;
    std::string path = folder_ / "image.rtf";
    std::string file = WritePicture(host_, path, &picture, 50000, 30000, "Une image :");
    EXPECT_EQ(picture.references, 1) << "the element's reference was given back";
    EXPECT_EQ(picture.draws, 1);
    EXPECT_EQ(picture.settings.released, 1);
    EXPECT_EQ(picture.settings.factors[0], 1.0);
    EXPECT_EQ(picture.settings.factors[1], 1.0);

    // picw5000 and pich3000 are the element's 50000 x 30000 divided by 10. The goals 2835 and 1701
    // are the same lengths in twips.
    const std::string header = "{\\pict\\wmetafile8\\picw5000\\pich3000\\picwgoal2835\\pichgoal1701 \r\n\\bin";
    size_t at = file.find(header);
    ASSERT_NE(at, std::string::npos) << file.substr(0, 300);
    size_t digits = at + header.size();
    // The count is read from its 10 digits, which must be followed by a space.
    long count = strtol(file.substr(digits, 10).c_str(), nullptr, 10);
    ASSERT_EQ(file[digits + 10], ' ');
    size_t binary = digits + 11;
    ASSERT_GT(count, 66);
    ASSERT_LT(binary + static_cast<size_t>(count), file.size());
    EXPECT_EQ(file[binary + static_cast<size_t>(count)], '}') << "the binary data ends with the group";
    std::string meta = file.substr(binary, static_cast<size_t>(count));
    EXPECT_EQ(Read16(meta, 0), 1u);
    EXPECT_EQ(Read16(meta, 2), 9u);
    EXPECT_EQ(Read16(meta, 4), 0x0300u);
    // For an odd byte count the size is rounded up: 101 bytes would be 51 words.
    EXPECT_EQ(Read32(meta, 6), static_cast<uint32_t>((count + 1) / 2)) << "size in words";
    // Offset 12 holds the size of the largest record, compared with the record at offset 66.
    uint32_t largest = Read32(meta, 12);
    EXPECT_EQ(Read32(meta, 66), largest) << "the bitmap record is the largest";
    EXPECT_EQ(Read16(meta, 70), 0x0F43u);
    // The window extent: the element in pixels at the screen's resolution.
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    // At 96 dpi, 50000 * 0.000039375 * 96 = 189, and 30000 gives 113.4, so 113.
    uint32_t width = static_cast<uint32_t>(50000 * 0.000039375 * dpi),
             height = static_cast<uint32_t>(30000 * 0.000039375 * dpi);
    // Height at offset 34, width at offset 36.
    EXPECT_EQ(Read16(meta, 34), height);
    EXPECT_EQ(Read16(meta, 36), width);
    EXPECT_EQ(picture.bounds.right, static_cast<LONG>(width));
    // The bitmap block: 40 bytes, then its rows; the end record closes the metafile.
    EXPECT_EQ(Read32(meta, 94), 40u);
    EXPECT_EQ(Read32(meta, 98), width);
    // The last record takes 6 bytes: a size of 3 words and a function of 0.
    EXPECT_EQ(Read32(meta, meta.size() - 6), 3u);
    EXPECT_EQ(Read16(meta, meta.size() - 2), 0u);

    // The system's metafile player draws it: the red of the picture comes out.
    int red = RedPixelsPlayed(meta, width, height);
    ASSERT_GE(red, 0) << "a metafile the system reads";
    // More than half the bitmap must be red; the 2-pixel inset leaves a white border.
    EXPECT_GT(red, static_cast<int>(width * height / 2)) << "the red rectangle fills most of the picture";

    // (The RichEdit control of the test platform takes picture data only as hexadecimal digits and stops reading
    // at a zero byte: it cannot show a picture given after \\bin, so the system's metafile player checks it here.)
}

TEST_F(RtfLibrary, PictureSizesAndMissingPictureObjects) {
    TestPicture picture;
    picture.base.ops = &kPictureOps;
    picture.settings.base.ops = &kSettingsOps;
    picture.settings.sizing = 1;
    picture.naturalWidth = 500;
    picture.naturalHeight = 400;
    // Natural size larger than the element: the bitmap takes it, the goals keep the element's size.
    std::string file = WritePicture(host_, folder_ / "grande.rtf", &picture, 10000, 10000);
    EXPECT_NE(file.find("\\picw1000\\pich1000\\picwgoal567\\pichgoal567 "), std::string::npos);
    EXPECT_EQ(picture.bounds.right, 500);
    EXPECT_EQ(picture.bounds.bottom, 400);
    size_t bin = file.find("\\bin");
    ASSERT_NE(bin, std::string::npos);
    // The data starts 15 bytes after \bin.
    std::string meta = file.substr(bin + 15);
    EXPECT_EQ(Read16(meta, 34), 400u);
    EXPECT_EQ(Read16(meta, 36), 500u);

    // A natural size smaller than the element: the element's size.
    picture.naturalWidth = picture.naturalHeight = 1;
    WritePicture(host_, folder_ / "petite.rtf", &picture, 50000, 30000);
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(picture.bounds.right, static_cast<LONG>(50000 * 0.000039375 * dpi));

    // Without a picture object the element writes nothing.
    std::string empty = WritePicture(host_, folder_ / "vide.rtf", nullptr, 50000, 30000);
    // Left are the gap for top 10000, as paragraphs of 20, 20 and 16 half-points, and an empty
    // run.
    EXPECT_EQ(
        empty,
        "{\\rtf{\\fonttbl}{\\colortbl}\\fs20\\par \\pard\\fs20\\par \\pard\\fs16\\par \\pard\\plain \\par \\pard}");
}

TEST_F(RtfLibrary, HugeNaturalSizesAreScaledIntoTheMetafileFields) {
    // The metafile's extents are signed 16-bit numbers: a larger picture is drawn smaller, its shape kept.
    const struct {
        int naturalWidth, naturalHeight;
        uint32_t width, height;  // Of the bitmap, and so of the metafile's extents.
    } cases[] = {
        {70000, 300, 32767, 140}, {300, 200000, 49, 32767}, {65536, 600, 32767, 300},  // 299.99 rounds to 300.
    };
    for (const auto& c : cases) {
        TestPicture picture;
        picture.base.ops = &kPictureOps;
        picture.settings.base.ops = &kSettingsOps;
        picture.settings.sizing = 1;
        picture.naturalWidth = c.naturalWidth;
        picture.naturalHeight = c.naturalHeight;
        std::string path = folder_ / "immense.rtf";
        // The element is 10000 x 10000, and the bitmap takes the natural size, fitted.
        std::string file = WritePicture(host_, path, &picture, 10000, 10000);
        std::string name = std::to_string(c.naturalWidth) + " x " + std::to_string(c.naturalHeight);
        EXPECT_NE(file.find("\\picw1000\\pich1000\\picwgoal567\\pichgoal567 "), std::string::npos) << name;
        EXPECT_EQ(picture.bounds.right, static_cast<LONG>(c.width)) << name;
        EXPECT_EQ(picture.bounds.bottom, static_cast<LONG>(c.height)) << name;
        std::string meta = Metafile(file);
        ASSERT_GT(meta.size(), 100u) << name;
        EXPECT_EQ(Read32(meta, 6), static_cast<uint32_t>((meta.size() + 1) / 2)) << name << ": size in words";
        // The window extent and the bitmap record's source and destination: height first, then width.
        for (size_t at : {34u, 78u, 86u}) {
            EXPECT_EQ(Read16(meta, at), c.height) << name << " at " << at;
            EXPECT_EQ(Read16(meta, at + 2), c.width) << name << " at " << at + 2;
        }
        EXPECT_EQ(Read32(meta, 98), c.width) << name << ": the bitmap block";
        EXPECT_EQ(Read32(meta, 102), c.height) << name << ": the bitmap block";
        EXPECT_EQ(Read32(meta, 66), Read32(meta, 12)) << name << ": the bitmap record is the largest";
        // The data ends right before the picture group's closing brace.
        EXPECT_EQ(file[file.find("\\bin") + 15 + meta.size()], '}') << name;
        int red = RedPixelsPlayed(meta, c.width, c.height);
        ASSERT_GE(red, 0) << name << ": a metafile the system reads";
        EXPECT_GT(red, static_cast<int>(c.width * c.height / 2)) << name << ": the picture is drawn whole";
        // Deleted because each case reuses the name.
        DeleteFileA(path.c_str());
    }
}

TEST_F(RtfLibrary, FragmentsThroughTheLibrary) {
    // Two styles first (indices 0 and 1), then the fragment: its fonts and colours are styles 2 to 5.
    const std::string styles =
        "mode frames\nstyle a face=Times\nstyle b face=Verdana\n"
        "text x=0 y=0 w=1000 h=1000 style=a \"un\"\ntext x=0 y=2000 w=1000 h=1000 style=b \"deux\"\n";
    // Backslashes in the fragments are doubled for the description, and each pair becomes one in
    // the file.
    const struct {
        const char* name;
        std::string fragment;
        std::string output;  // The end of the file: the fragment's frame and content.
        std::string table;   // A part of the file's head.
    } cases[] = {
        {"renumerote",
         "{\\\\rtf1\\\\ansi{\\\\fonttbl{\\\\f0 Arial;}{\\\\f1 Courier;}}{\\\\colortbl;\\\\red255\\\\green0\\\\blue0;}"
         "\\\\f1\\\\cf1 Bonjour\\\\par}",
         "\\absh-56 {\\ansi \\f3 \\cf5 Bonjour\\par }}",
         "{\\fonttbl{\\f0 Times}{\\f1 Verdana}{\\f2 Arial;}{\\f3 Courier;}{\\f4 }{\\f5 }}"
         "{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue0;\\red0\\green0\\blue0;\\red0\\green0\\blue0;"
         "\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"},
        {"groupes", "{{\\\\b gras} {} {texte}}", "\\absh-56 {{\\b gras} {} {texte}}}", ""},
        {"symboles", "{\\\\rtf1\\\\viewkind4\\\\uc1 a\\\\{b\\\\\\\\c\\\\'e9}", "\\absh-56 {\\uc1 a\\{b\\\\c\\'e9}}",
         ""},
        {"hors-table", "{{\\\\fonttbl{\\\\f0 Arial;}}\\\\f9 x\\\\cf-2 y}", "\\absh-56 {xy}}", ""},
        {"desequilibre", "{\\\\b {\\\\i ouvert", "\\absh-56 {\\b {\\i ouvert}}}", ""},
    };
    // In hors-table, \f9 and \cf-2 fall outside the tables and are dropped. In desequilibre, both
    // open groups are closed before the frame's end.
    for (const auto& c : cases) {
        std::string file = Written(styles + "fragment x=0 y=4000 w=1000 h=1000 \"" + c.fragment + "\"\n",
                                   std::string(c.name) + ".rtf");
        ASSERT_GE(file.size(), c.output.size()) << c.name;
        // The file's final brace closes the document, after the fragment's own group.
        EXPECT_EQ(file.substr(file.size() - c.output.size()), c.output) << c.name << ": " << file;
        if (!c.table.empty()) {
            EXPECT_NE(file.find(c.table), std::string::npos) << c.name << ": " << file;
        }
        std::string shown = RichEditText(folder_ / (std::string(c.name) + ".rtf"));
        EXPECT_NE(shown, "<unreadable>") << c.name;
    }
    // (The fragment's colours are styles without face, written "{\\f4 }"; the RichEdit control of the test platform
    // stops at a font entry without name, so only fragments without colour table are read back here.)
    EXPECT_NE(RichEditText(folder_ / "groupes.rtf").find("gras  texte"), std::string::npos);
}
