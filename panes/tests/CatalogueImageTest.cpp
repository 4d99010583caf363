// The image catalogue under the virtual display: the window "CATALOGUECLIPART" of the environment library over the
// clip-art of the installed tree or over a database made for the test, searched and chosen from as a user does,
// and what comes back to the caller.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CatalogueBase.h"
#include "CatalogueImage.h"
#include "CatalogueImageView.h"
#include "ComponentInterface.h"
#include "FabriqueImages.h"
#include "IServiceImage.h"
#include "ResourceTexts.h"
#include "ScreenShot.h"
#include "ScriptedWindowTest.h"
#include "TempFolder.h"
#include "TimerSteps.h"
#include "VmBridge.h"
#include "XString.h"
#include "resource.h"

namespace {

// The data folder of the installed tree. Tests that count on the 37 pictures, the themes or the
// libraries of bullets and buttons read it as shipped.
const std::string kShippedData = QUARVEL_PROGRAM_DIR "\\Donnees";

// Loads a resource text, so expectations follow the texts the window itself shows rather than
// strings written into the test.
std::string Text(unsigned number) {
    CXString text;
    TexteRessource(number, text);
    return text.Text();
}

// Builds the count line the window shows under the thumbnails from the same formatted resource.
// For example, Count(37) is compared with LIB_NBRESULTAT at the first opening.
std::string Count(int count) {
    CXString text;
    LoadFormattedText(IDS_CATALOGUE_NB_IMAGES, text, count);
    return text.Text();
}

// Types a search as a user does and starts it with the button.
void Search(const char* text) {
    // The field is filled before the click, so the search that RECHERCHER starts finds the new
    // text in it.
    SendMessageA(VmHandle("SAISIERECHERCHE"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    ClickElement("RECHERCHER");
}

// Chooses the row of a combo whose text is text, as a click in its list does.
void ChooseCombo(const char* combo, const char* text) {
    HWND control = VmHandle(combo);
    // RowOf counts rows from 1 and CB_SETCURSEL counts them from 0, hence the minus one.
    SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(RowOf(combo, text) - 1), 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE of its own. The notice a click would send is therefore
    // sent to the combo's parent by hand, where the window's code reacts to it.
    SendMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(control));
}

// Chooses a tab as a click on it does.
void ChooseTab(const char* tabs, int tab) {
    HWND control = VmHandle(tabs);
    // Tabs are numbered from 1 here and from 0 for TCM_SETCURSEL.
    SendMessageA(control, TCM_SETCURSEL, static_cast<WPARAM>(tab - 1), 0);
    NMHDR header = {control, static_cast<UINT_PTR>(GetDlgCtrlID(control)), static_cast<UINT>(TCN_SELCHANGE)};
    // TCM_SETCURSEL sends no TCN_SELCHANGE either. The header names the tab control and its id, so
    // the parent can tell which control changed.
    SendMessageA(GetParent(control), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

// The item of a tree control whose texts from the root, joined with TAB, are path; null when none.
HTREEITEM TreeItem(HWND tree, const std::string& path) {
    // Starts at the first root item and walks the tree one level at a time.
    HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    std::string rest = path;
    while (item) {
        // Takes the part of path up to the next TAB, or all that is left at the last level. For
        // example, "Puces\tRondes" looks for "Puces" among the roots, then for "Rondes" among its
        // children.
        std::string part = rest.substr(0, rest.find('\t'));
        char text[256] = "";
        TVITEMA data = {};
        data.mask = TVIF_TEXT;
        data.hItem = item;
        data.pszText = text;
        // An item text longer than the buffer comes back cut, so such a name never matches its
        // part.
        data.cchTextMax = sizeof text;
        SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data));
        if (part == text) {
            // With no TAB left this level was the last, so the matching item is the answer.
            if (rest.find('\t') == std::string::npos)
                return item;
            rest = rest.substr(rest.find('\t') + 1);
            // Descends into the matched item's children for the next part. An item with no child
            // gives null, which ends the loop with no item found.
            item = reinterpret_cast<HTREEITEM>(
                SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
        } else {
            // On no match it moves to the next sibling at the same level. Running out of siblings
            // ends the search with null.
            item = reinterpret_cast<HTREEITEM>(
                SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
        }
    }
    return nullptr;
}

// Chooses an item of a tree as a click on it does; false when the tree has no such item.
bool ChooseTreeItem(const char* tree, const std::string& path) {
    HWND control = VmHandle(tree);
    HTREEITEM item = TreeItem(control, path);
    if (!item)
        return false;
    // TVGN_CARET makes the item the selected one, as a click on it would.
    SendMessageA(control, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    NMTREEVIEWA notice = {};
    notice.hdr = {control, static_cast<UINT_PTR>(GetDlgCtrlID(control)), static_cast<UINT>(TVN_SELCHANGEDA)};
    // The notice carries TVC_BYMOUSE and the new item, as a click's change of selection does, and
    // goes to the tree's parent window.
    notice.action = TVC_BYMOUSE;
    notice.itemNew.hItem = item;
    SendMessageA(GetParent(control), WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice));
    return true;
}

std::vector<std::string> Names(const CCatalogueImageView* view) {
    std::vector<std::string> names;
    // A null view gives an empty list, so a step that found no view compares as no picture shown.
    for (int i = 0; view && i < view->Nombre(); ++i)
        names.push_back(view->Element(i)->nom);
    return names;
}

// A small 24-bit bitmap file.
bool WritePicture(IFabriqueObjets* factory, const std::string& path, int width, int height) {
    // The size is 54 bytes of headers, then rows of 3 bytes a pixel padded to a multiple of 4. For
    // example, 10×10 gives 30-byte rows padded by 2: 54 + 300 + 20 = 374 bytes.
    std::string bmp(54 + width * height * 3 + height * ((4 - (width * 3) % 4) % 4), '\0');
    BITMAPFILEHEADER* file = reinterpret_cast<BITMAPFILEHEADER*>(&bmp[0]);
    BITMAPINFOHEADER* info = reinterpret_cast<BITMAPINFOHEADER*>(&bmp[14]);
    // The two bytes "BM" read as a little-endian word, the start the conversion test checks in a
    // copied file.
    file->bfType = 0x4D42;
    file->bfSize = static_cast<DWORD>(bmp.size());
    // The pixels follow both headers at once: 14 bytes of file header and 40 of info header.
    file->bfOffBits = 54;
    info->biSize = 40;
    info->biWidth = width;
    // A positive height stores the rows bottom up.
    info->biHeight = height;
    info->biPlanes = 1;
    info->biBitCount = 24;
    // Every pixel byte after the headers gets a value from its offset, i*7 cut to a byte.
    for (size_t i = 54; i < bmp.size(); ++i)
        bmp[i] = static_cast<char>(i * 7);
    (void)factory;
    return WriteWholeFile(path, bmp);
}

class ImageCatalogue : public ScriptedWindowTest {
  protected:
    // The factory is made once for the whole suite and shared by every test through factory_.
    static void SetUpTestSuite() {
        ScriptedWindowTest::SetUpTestSuite();
        factory_ = FabriqueImages();
    }
    void SetUp() override {
        ScriptedWindowTest::SetUp();
        ASSERT_NE(factory_, nullptr);
        // Sets the current user to "Essai" before each test, ahead of the profile entries the
        // tests read and write.
        DefinitUtilisateurCourant("Essai");
    }

    // A data folder of the test's own: pictures under Clipart, the database made from them, the data files written.
    std::string MakeData(const std::function<void(const std::string& clipart)>& pictures) {
        // Each call numbers its own folder, so a test that builds several data sets never writes
        // into the one made before.
        std::string folder = Folder(data_ / ("donnees" + std::to_string(++made_)));
        std::string clipart = Folder(folder + "\\Clipart");
        // The caller writes the pictures into Clipart before the database is generated from that
        // folder.
        pictures(clipart);
        CBaseClipart base;
        std::string work = folder + "\\travail.db";
        EXPECT_TRUE(base.Ouvre(work));
        // At least one picture must have been added, or the data set would be empty.
        EXPECT_GT(base.GenereDepuisDossier(clipart), 0);
        EXPECT_TRUE(base.ExporteFichiers(folder));
        // Closed before the deletion below, since Windows does not delete a file still open. Only
        // the exported data files stay in the folder.
        base.Ferme();
        DeleteFileA(work.c_str());
        return folder;
    }
    // Creates the folder and hands back its path, so calls can be chained. An existing folder is
    // left as it is.
    std::string Folder(const std::string& path) {
        CreateDirectoryA(path.c_str(), nullptr);
        return path;
    }

    // Set in SetUpTestSuite and used unchanged by every test of the suite.
    static ILecteurListes* factory_;
    int made_ = 0;
    TempFolder data_;
    TempFolder destination_;
};
ILecteurListes* ImageCatalogue::factory_ = nullptr;

TEST_F(ImageCatalogue, TheShippedClipArtIsSearchedAndThePictureChosenIsCopiedForTheCaller) {
    // Built over the shipped data. Detruit at the end of the test releases it.
    ICatalogueImage* catalogue = new CCatalogueImage(factory_, kShippedData);
    EXPECT_EQ(catalogue->Constante(), 1);
    // The checks run inside the steps, while Choisit's window is open. Failures are collected here
    // and reported once Choisit has returned.
    std::vector<std::string> failures;
    auto check = [&](bool ok, const std::string& what) {
        if (!ok)
            failures.push_back(what);
    };
    CCatalogueImageView* view = nullptr;
    // Each lambda is one step, run while the catalogue's window is open. The last step clicks OK,
    // which closes the window and lets Choisit return.
    Steps steps({
        [&] {
            check(VmIsOpen("CATALOGUECLIPART"), "the window is open");
            HWND host = VmHandle("CATALOGUECLIPART");
            HWND viewWindow = GetDlgItem(host, CCatalogueImageView::ID_VUE);
            // The view object is reached through the user data of its window, where it is stored
            // under GWLP_USERDATA.
            view = reinterpret_cast<CCatalogueImageView*>(GetWindowLongPtrA(viewWindow, GWLP_USERDATA));
            check(view != nullptr, "the thumbnails stand in the window");
            check(!IsWindowVisible(VmHandle("SUPPORTPLAN1")), "in place of their area");
            check(std::string(VmGetTextAt("CBCOLLECTION", 1)) == Text(IDS_CATALOGUE_TOUT), "\"Tout\" first");
            // Sub-collections show in the combo with four leading spaces, so their rows are
            // matched with those spaces.
            check(RowOf("CBCOLLECTION", "Animaux") > 1 && RowOf("CBCOLLECTION", "    Marins") > 1,
                  "collections and their sub-collections");
            // 37 is the number of pictures in the shipped clip-art when neither a search nor a
            // collection restricts.
            check(view && view->Nombre() == 37, "every picture of the shipped clip-art at first");
            check(std::string(VmGetText("LIB_NBRESULTAT")) == Count(37), "their count");
            Search("chat");
            check(Names(view) == std::vector<std::string>{"chat"}, "the word finds its picture");
            check(std::string(VmGetText("LIB_NBRESULTAT")) == Count(1), "one picture offered");
            std::string info = VmGetText("LIBINFO");
            check(info.find("Largeur : 64") != std::string::npos && info.find("Hauteur : 64") != std::string::npos &&
                      info.find("octets") != std::string::npos,
                  "its size shown: " + info);
            // "fleche" matches four pictures, expected in name order.
            Search("fleche");
            check(Names(view) ==
                      (std::vector<std::string>{"fleche_bas", "fleche_droite", "fleche_gauche", "fleche_haut"}),
                  "sorted by name");
        },
        [&] {
            // A collection restricts the search; a word found without its last character counts.
            ChooseCombo("CBCOLLECTION", "    Domestiques");
            // "chats" is no descriptor. "chat" is found by dropping its last character, within the
            // Domestiques sub-collection.
            Search("chats");
            check(Names(view) == std::vector<std::string>{"chat"}, "the plural finds the word");
        },
        [&] {
            // Painted by now: what the user sees before choosing.
            SaveScreen("catalogue-recherche.bmp");
            // With "chat" the only picture shown, OK chooses it.
            ClickElement("OK");
        },
    });
    // Returns 1 when a picture was chosen and copied. By then every step has run.
    EXPECT_EQ(
        catalogue->Choisit(destination_.Path().c_str(), nullptr, CATALOGUE_RECHERCHE | CATALOGUE_TOUT_FICHIER, nullptr),
        1);
    for (const std::string& failure : failures)
        ADD_FAILURE() << failure;
    EXPECT_TRUE(steps.Finished());
    // The copy goes to the destination folder under the picture's own name, with the same bytes as
    // the shipped file.
    EXPECT_EQ(std::string(catalogue->CheminResultat()), destination_ / "chat.png");
    EXPECT_EQ(ReadWholeFile(catalogue->CheminResultat()),
              ReadWholeFile(kShippedData + "\\Clipart\\Animaux\\Domestiques\\chat.png"));
    // 8 is the type the catalogue reports for this picture, and 1 the number of states.
    EXPECT_EQ(catalogue->TypeResultat(), 8);
    EXPECT_EQ(catalogue->NombreEtats(), 1);
    EXPECT_FALSE(VmIsOpen("CATALOGUECLIPART"));
    // The search is kept for the next opening, most recent first.
    char first[64] = "";
    // The last search typed, "chats", sits in entry R0 of the CATALOGUECLIPART section.
    LitChaineProfil("CATALOGUECLIPART", "R0", "", first, sizeof first);
    EXPECT_STREQ(first, "chats");
    catalogue->Detruit();
}

TEST_F(ImageCatalogue, AThemeRestrictsTheCollectionsAndTheSearch) {
    struct Case {
        const char* theme;
        const char* collection;  // null: the words below are searched
        const char* words;
        std::vector<std::string> names;
    };
    const std::vector<std::string> kAnimals = {"baleine", "chat", "chien",   "crabe", "lapin",
                                               "lion",    "ours", "poisson", "renard"};
    const std::vector<std::string> kSimpleShapes = {"carre_bleu", "carre_rouge", "cercle_vert", "etoile_violette",
                                                    "triangle_jaune"};
    // Each case chooses a theme, then either a collection with an empty search or "Tout" with a
    // search. Expected names are in name order.
    const std::vector<Case> cases = {
        {"Nature", "Animaux", nullptr, kAnimals},
        {"Nature", "Meteo", nullptr, {"arc_en_ciel", "neige", "nuage", "orage", "pluie", "soleil"}},
        {"Travail", "Transports", nullptr, {}},
        // Pictures of no theme pass every theme.
        {"Voyages", "    Simples", nullptr, kSimpleShapes},
        {"Voyages",
         "Tout",
         nullptr,
         {"avion", "bateau", "bus", "carre_bleu", "carre_rouge", "cercle_vert", "etoile_violette", "fleche_bas",
          "fleche_droite", "fleche_gauche", "fleche_haut", "train", "triangle_jaune", "velo", "voiture"}},
        {"<Tout>", "Transports", nullptr, {"avion", "bateau", "bus", "train", "velo", "voiture"}},
        {"Travail", nullptr, "chat", {}},
        {"Nature", nullptr, "chat", {"chat"}},
        {"Travail", nullptr, "document", {"document"}},
        {"<Tout>", nullptr, "chien", {"chien"}},
        // The theme chosen last is the one kept.
        {"Voyages", nullptr, "avion", {"avion"}},
    };
    ICatalogueImage* catalogue = new CCatalogueImage(factory_, kShippedData);
    std::vector<std::string> failures;
    auto check = [&](bool ok, const std::string& what) {
        if (!ok)
            failures.push_back(what);
    };
    CCatalogueImageView* view = nullptr;
    std::string voyages;
    Steps steps({
        [&] {
            HWND viewWindow = GetDlgItem(VmHandle("CATALOGUECLIPART"), CCatalogueImageView::ID_VUE);
            view = reinterpret_cast<CCatalogueImageView*>(GetWindowLongPtrA(viewWindow, GWLP_USERDATA));
            check(VmListCount("CBTHEME") == 4, "all, then the three themes");
            check(std::string(VmGetTextAt("CBTHEME", 1)) == Text(IDS_CATALOGUE_TOUS_THEMES) &&
                      std::string(VmGetTextAt("CBTHEME", 2)) == "Nature" &&
                      std::string(VmGetTextAt("CBTHEME", 3)) == "Travail" &&
                      std::string(VmGetTextAt("CBTHEME", 4)) == "Voyages",
                  "the themes in their order");
            check(VmListSelected("CBTHEME") == 1, "no theme at first");
            check(view && view->Nombre() == 37, "every picture without a theme chosen");
            for (const Case& c : cases) {
                // Label for the messages: the theme, then the collection or the words.
                std::string what = std::string(c.theme) + " / " + (c.collection ? c.collection : c.words) + ": ";
                ChooseCombo("CBTHEME", c.theme);
                if (c.collection) {
                    // Empties the search first, so only the theme and the collection restrict what
                    // is shown.
                    Search("");
                    ChooseCombo("CBCOLLECTION", c.collection);
                } else {
                    // Puts the collection back to "Tout", so only the theme and the words
                    // restrict.
                    ChooseCombo("CBCOLLECTION", Text(IDS_CATALOGUE_TOUT).c_str());
                    Search(c.words);
                }
                std::vector<std::string> names = Names(view);
                std::string shown;
                for (const std::string& name : names)
                    shown += name + " ";
                check(names == c.names, what + "found " + shown);
                std::string count = VmGetText("LIB_NBRESULTAT"), none = VmGetText("LIBPLANSANSRESULTAT");
                // An empty result hides the count and shows a no-result text. It is the collection
                // text or the search text, depending on what emptied the list.
                if (c.names.empty())
                    check(count.empty() && none == Text(c.collection ? IDS_CATALOGUE_AUCUNE_COLLECTION
                                                                     : IDS_CATALOGUE_AUCUNE_RECHERCHE),
                          what + "the no-result text: " + none);
                else
                    check(count == Count(static_cast<int>(c.names.size())) && none.empty(), what + "count " + count);
            }
            // The value of the theme left selected, Voyages from the last case. After closing it
            // is compared with the integer kept in the profile.
            voyages = VmListSelectedValue("CBTHEME");
            // The information of a picture tells its theme; one of no theme tells none.
            CXString line;
            LoadFormattedText(IDS_CATALOGUE_THEME, line, "Voyages");
            // mark is the text of the theme line before the theme's name, so the line can be
            // looked for in any picture's information.
            std::string themeLine = line.Text(), mark = themeLine.substr(0, themeLine.find("Voyages"));
            std::string info = VmGetText("LIBINFO");
            // The last case shows "avion" under Voyages, and its information must end with the
            // theme line.
            check(info.size() > themeLine.size() &&
                      info.compare(info.size() - themeLine.size(), themeLine.size(), themeLine) == 0,
                  "the theme of the picture: " + info);
            ChooseCombo("CBTHEME", "<Tout>");
            Search("cercle");
            info = VmGetText("LIBINFO");
            // "cercle_vert" has no theme. Its information holds its size but not the mark.
            check(Names(view) == std::vector<std::string>{"cercle_vert"} && info.find(mark) == std::string::npos &&
                      info.find("Largeur : 64") != std::string::npos,
                  "no theme told for a picture of none: " + info);
            ChooseCombo("CBTHEME", "Voyages");
            // Under Voyages, "chien" finds nothing. This search becomes the last one kept.
            Search("chien");
            check(Names(view).empty(), "the dog is of another theme");
        },
        [&] {
            SaveScreen("catalogue-theme.bmp");
            ClickElement("ANNULER");
        },
    });
    EXPECT_EQ(
        catalogue->Choisit(destination_.Path().c_str(), nullptr, CATALOGUE_RECHERCHE | CATALOGUE_TOUT_FICHIER, nullptr),
        0);
    for (const std::string& failure : failures)
        ADD_FAILURE() << failure;
    EXPECT_TRUE(steps.Finished());
    // Kept for the next opening, where it is chosen again and restricts the search at once.
    EXPECT_FALSE(voyages.empty());
    // The theme is kept under IDT as the integer value of its row in CBTHEME.
    EXPECT_EQ(std::to_string(LitEntierProfil("CATALOGUECLIPART", "IDT", 0)), voyages);
    std::vector<std::string> again;
    std::string text;
    int selected = 0;
    Steps reopen({
        [&] {
            HWND viewWindow = GetDlgItem(VmHandle("CATALOGUECLIPART"), CCatalogueImageView::ID_VUE);
            again = Names(reinterpret_cast<CCatalogueImageView*>(GetWindowLongPtrA(viewWindow, GWLP_USERDATA)));
            selected = VmListSelected("CBTHEME");
            text = VmGetText("SAISIERECHERCHE");
            ClickElement("ANNULER");
        },
    });
    // The window is reopened only to read what it restored. The single step cancels it, so the
    // result is not checked.
    catalogue->Choisit(destination_.Path().c_str(), nullptr, CATALOGUE_RECHERCHE | CATALOGUE_TOUT_FICHIER, nullptr);
    EXPECT_TRUE(reopen.Finished());
    // Row 4 is Voyages: the rows are "all", Nature, Travail, Voyages.
    EXPECT_EQ(selected, 4);
    // The last search is the one run again, under the theme.
    EXPECT_EQ(text, "chien");
    // The stream is evaluated only on failure, when again is not empty, so front() has an element
    // there.
    EXPECT_TRUE(again.empty()) << again.front() << " of another theme";
    char first[64] = "";
    LitChaineProfil("CATALOGUECLIPART", "R0", "", first, sizeof first);
    // The reopened window ran "chien" again, and R0 still holds it.
    EXPECT_STREQ(first, "chien");
    catalogue->Detruit();
}

TEST_F(ImageCatalogue, APictureOfFiveStatesAsksHowManyToKeep) {
    // A picture of buttons, five states of 48 pixels side by side, marked as holding them.
    std::string data = Folder(data_ / "cinq");
    Folder(data + "\\Clipart");
    ASSERT_TRUE(WritePicture(nullptr, data + "\\Clipart\\bouton.bmp", 240, 48));
    {
        CBaseClipart base;
        ASSERT_TRUE(base.Ouvre(data + "\\travail.db"));
        ImageClipart image;
        // The path is relative to the data folder, like the paths the generator stores.
        image.chemin = "Clipart\\bouton.bmp";
        image.type = 1;
        image.taille = 1000;
        // options 1 marks the picture as holding states, which the view reports through etats.
        image.options = 1;
        ASSERT_NE(base.AjouteImage(image), 0);
        // The database is closed when its scope ends, before its work file is deleted below.
        ASSERT_TRUE(base.ExporteFichiers(data));
    }
    DeleteFileA((data + "\\travail.db").c_str());
    struct Case {
        int chosen;  // 0: the question is cancelled, then the catalogue
        int result, states, width;
    };
    // Each case gives the states chosen, the result, the states reported and the width of the
    // copy. For example, 3 states keep 3 × 48 = 144 pixels. A choice of 0 cancels the question and
    // then the catalogue, giving result 0.
    const Case cases[] = {{3, 1, 3, 144}, {5, 1, 5, 240}, {1, 1, 1, 48}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        ICatalogueImage* catalogue = new CCatalogueImage(factory_, data);
        std::vector<std::string> failures;
        auto check = [&](bool ok, const std::string& what) {
            if (!ok)
                failures.push_back(what);
        };
        std::vector<std::function<void()>> actions = {
            [&] {
                HWND viewWindow = GetDlgItem(VmHandle("CATALOGUECLIPART"), CCatalogueImageView::ID_VUE);
                auto* view = reinterpret_cast<CCatalogueImageView*>(GetWindowLongPtrA(viewWindow, GWLP_USERDATA));
                check(view && view->Nombre() == 1 && view->Element(0)->etats, "the picture marked with its states");
                // Posted: the question is a modal window of its own.
                PostMessageA(VmHandle("OK"), BM_CLICK, 0, 0);
            },
            [&] {
                check(VmIsOpen("CATALOGUE5ETAT"), "the question is asked");
                // The question offers 1 to 5, with 5 selected at first.
                check(VmListCount("NBETAT") == 5 && VmListSelected("NBETAT") == 5, "from 1 to 5, 5 at first");
                if (c.chosen) {
                    ChooseCombo("NBETAT", std::to_string(c.chosen).c_str());
                    if (c.chosen == 3)
                        SaveScreen("catalogue-cinq-etats.bmp");
                    ClickElement("OK");
                } else {
                    ClickElement("ANNULER");
                }
            },
        };
        // Cancelling the question leaves the catalogue open, so one more step must close it.
        if (!c.chosen) {
            actions.push_back([&] {
                check(!VmIsOpen("CATALOGUE5ETAT") && VmIsOpen("CATALOGUECLIPART"), "the catalogue stays open");
                ClickElement("ANNULER");
            });
        }
        // The actions are built beforehand, so the cancel case can have its third step.
        Steps steps(actions);
        int result = catalogue->Choisit(destination_.Path().c_str(), nullptr,
                                        CATALOGUE_RECHERCHE | CATALOGUE_TOUT_FICHIER, nullptr);
        for (const std::string& failure : failures)
            ADD_FAILURE() << failure;
        EXPECT_TRUE(steps.Finished());
        EXPECT_EQ(result, c.result);
        // Only a chosen picture has a copy to load and measure.
        if (c.result) {
            EXPECT_EQ(catalogue->NombreEtats(), c.states);
            EXPECT_EQ(catalogue->TypeResultat(), 1);
            // The factory also makes image objects. One loads the copy to measure it and is freed
            // with Libere.
            IImageZR* copied = static_cast<IImageZR*>(
                static_cast<IFabriqueObjets*>(factory_)->CreeObjetProjet(0, 0, 0, 0, IMG_OBJET_IMAGE, 0, nullptr));
            ASSERT_NE(copied, nullptr);
            EXPECT_EQ(copied->Charge(catalogue->CheminResultat()), 1) << catalogue->CheminResultat();
            // The copy keeps only the chosen states: its width is 48 times their count, and its
            // height stays 48.
            EXPECT_EQ(copied->Largeur(), c.width);
            EXPECT_EQ(copied->Hauteur(), 48);
            copied->Libere();
            // Deleted so the next case's copy does not meet it in the destination folder.
            DeleteFileA(catalogue->CheminResultat());
        }
        catalogue->Detruit();
    }
}

TEST_F(ImageCatalogue, ACurrentNameAndAConversionNameTheCopy) {
    ICatalogueImage* catalogue = new CCatalogueImage(factory_, kShippedData);
    Steps steps({[&] {
        Search("soleil");
        // This row text is what TexteFormat makes of the BMP format's name, as the rules test
        // shows.
        ChooseCombo("CBFORMAT", "BMP\t- Bitmap ");
        ClickElement("OK");
    }});
    // Only the current file's name counts. The copy takes the name logo with the extension of the
    // format converted to.
    std::string current = "C:\\ailleurs\\logo.gif";
    EXPECT_EQ(catalogue->Choisit(destination_.Path().c_str(), current.c_str(),
                                 CATALOGUE_RECHERCHE | CATALOGUE_TOUT_FICHIER | CATALOGUE_FORMATS, nullptr),
              1);
    EXPECT_EQ(std::string(catalogue->CheminResultat()), destination_ / "logo.bmp");
    EXPECT_EQ(ReadWholeFile(catalogue->CheminResultat()).substr(0, 2), "BM") << "converted to a bitmap";
    catalogue->Detruit();
}

// What a search or a validation gives with unusual data, each case in a window of its own.
TEST_F(ImageCatalogue, EdgeCasesOfSearchAndData) {
    struct Case {
        const char* what;
        std::function<std::string()> data;  // the data folder
        const char* search;                 // null: none typed
        int formats;                        // CATALOGUE_FORMATS to convert to PNG
        std::vector<std::string> shown;
        unsigned emptyMessage;  // 0 when pictures are shown
        int result;             // of the window after OK
    };
    // Two pictures in an Animaux collection: chat_noir at 32×32 and chien at 40×20.
    auto normal = [&] {
        return MakeData([&](const std::string& clipart) {
            std::string animals = Folder(clipart + "\\Animaux");
            EXPECT_TRUE(WritePicture(factory_, animals + "\\chat_noir.bmp", 32, 32));
            EXPECT_TRUE(WritePicture(factory_, animals + "\\chien.bmp", 40, 20));
        });
    };
    // The database lists perdu.bmp, then its file is deleted, so the entry points to nothing.
    auto missingPicture = [&] {
        std::string data = MakeData(
            [&](const std::string& clipart) { EXPECT_TRUE(WritePicture(factory_, clipart + "\\perdu.bmp", 16, 16)); });
        DeleteFileA((data + "\\Clipart\\perdu.bmp").c_str());
        return data;
    };
    // A png file whose content is text. The generator takes it by its name.
    auto brokenPicture = [&] {
        return MakeData(
            [&](const std::string& clipart) { EXPECT_TRUE(WriteWholeFile(clipart + "\\abime.png", "pas une image")); });
    };
    // A folder holding no data file at all.
    auto noDatabase = [&] { return Folder(data_ / "vide"); };
    // The three data files exist but hold 4096 'x' bytes each, so they open as no database.
    auto brokenDatabase = [&] {
        std::string folder = Folder(data_ / "abimee");
        for (const char* name : {"CLIPART.FIC", "CLIPARTDESC.FIC", "CLIPARTRELDESC.FIC"})
            EXPECT_TRUE(WriteWholeFile(folder + "\\" + name, std::string(4096, 'x')));
        return folder;
    };
    const Case cases[] = {
        {"an empty search shows the collection",
         normal,
         "",
         0,
         {"chat_noir", "chien"},
         0,
         CFenScript::RESULT_VALIDATED},
        {"a search without a match",
         normal,
         "girafe",
         0,
         {},
         IDS_CATALOGUE_AUCUNE_RECHERCHE,
         CFenScript::RESULT_CANCELLED},
        {"words under three characters are no words",
         normal,
         "a, ab",
         0,
         {},
         IDS_CATALOGUE_AUCUNE_RECHERCHE,
         CFenScript::RESULT_CANCELLED},
        {"a hostile search is only a word",
         normal,
         "chat' OR '1'='1",
         0,
         {"chat_noir"},
         0,
         CFenScript::RESULT_VALIDATED},
        {"a missing picture is listed, its copy fails",
         missingPicture,
         nullptr,
         0,
         {"perdu"},
         0,
         CFenScript::RESULT_CANCELLED},
        {"a broken picture is copied as it is", brokenPicture, nullptr, 0, {"abime"}, 0, CFenScript::RESULT_VALIDATED},
        {"a broken picture cannot be converted",
         brokenPicture,
         nullptr,
         CATALOGUE_FORMATS,
         {"abime"},
         0,
         CFenScript::RESULT_CANCELLED},
        {"no database", noDatabase, "chat", 0, {}, IDS_CATALOGUE_AUCUNE_RECHERCHE, CFenScript::RESULT_CANCELLED},
        {"a database that is none",
         brokenDatabase,
         nullptr,
         0,
         {},
         IDS_CATALOGUE_AUCUNE_COLLECTION,
         CFenScript::RESULT_CANCELLED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string data = c.data();
        // Each window as at a first opening: no mode nor search kept from the case before.
        EcritEntierProfil("CATALOGUECLIPART", "GM", static_cast<DWORD>(MODE_AUCUN));
        EcritChaineProfil("CATALOGUECLIPART", "R0", "");
        // The flags go through the same normalising rule the rules test checks, before the window
        // is built directly.
        int flags = NormaliseIndicateurs(CATALOGUE_RECHERCHE | CATALOGUE_TOUT_FICHIER | c.formats);
        // Built directly rather than through ICatalogueImage, so Run's result and Resultat can be
        // read.
        CFenCatalogue window(nullptr, factory_, data, destination_.Path(), "", flags, 0);
        std::vector<std::string> shown;
        std::string empty, collections;
        Steps steps({[&] {
            if (c.search)
                Search(c.search);
            shown = Names(window.Vue());
            empty = VmGetText("LIBPLANSANSRESULTAT");
            if (c.formats)
                ChooseCombo("CBFORMAT", "BMP\t- Bitmap ");
            // OK is clicked in every case. The result tells whether a picture was copied: a failed
            // copy or conversion, or an empty list, leaves the window cancelled.
            ClickElement("OK");
        }});
        int result = window.Run();
        EXPECT_TRUE(steps.Finished());
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(empty, c.emptyMessage ? Text(c.emptyMessage) : std::string());
        EXPECT_EQ(result, c.result);
        // A result path is filled only for a validated result.
        EXPECT_EQ(window.Resultat().chemin.empty(), c.result != CFenScript::RESULT_VALIDATED);
        EXPECT_FALSE(VmIsOpen("CATALOGUECLIPART"));
    }
}

TEST_F(ImageCatalogue, TheSameSearchTwiceKeepsItsResultsAndTheHistoryKeepsTen) {
    // 0x1B0081 is what NormaliseIndicateurs makes of 0x91, per the rules test.
    CFenCatalogue window(nullptr, factory_, kShippedData, destination_.Path(), "", 0x1B0081, 0);
    int selectionKept = -1;
    Steps steps({[&] {
        Search("carre");
        // Selects the second picture before the same search runs again.
        window.Vue()->Selectionne(1);
        Search("carre");
        // Still 1 if the repeated search left the list untouched.
        selectionKept = window.Vue()->Selection();
        // Twelve more searches overflow the history. It keeps the ten most recent, mot11 first,
        // down to mot2.
        for (int i = 0; i < 12; ++i)
            Search(("mot" + std::to_string(i)).c_str());
        ClickElement("ANNULER");
    }});
    EXPECT_EQ(window.Run(), CFenScript::RESULT_CANCELLED);
    EXPECT_EQ(selectionKept, 1) << "not rebuilt, the selection stays";
    ASSERT_EQ(window.Historique().size(), 10u);
    EXPECT_EQ(window.Historique().front(), "mot11");
    char last[16] = "", beyond[16] = "";
    // Entries R0 to R9 hold the history. R10 stays empty, as nothing is kept beyond ten.
    LitChaineProfil("CATALOGUECLIPART", "R9", "", last, sizeof last);
    LitChaineProfil("CATALOGUECLIPART", "R10", "", beyond, sizeof beyond);
    EXPECT_STREQ(last, "mot2");
    EXPECT_STREQ(beyond, "");
}

// The second tab: the kinds of pictures and the libraries of bullets and graphic buttons.
TEST_F(ImageCatalogue, BulletsAndGraphicButtonsOfThePictureLibraries) {
    struct Case {
        const char* what;
        std::vector<std::string> tree;  // items chosen in turn; the last one's pictures are shown
        std::vector<std::string> shown;
        const char* chosen;
        int kind, states, width;
    };
    // The two roots of the library tree on the second tab.
    const std::string buttons = "Boutons graphiques", bullets = "Puces";
    // Each case gives the tree items chosen in turn, the names shown, the picture chosen, then the
    // type, states and width of the copy. 144 and 240 are 3 and 5 states of 48 pixels.
    const Case cases[] = {
        {"a bullet of one folder, copied as it is",
         {bullets + "\tRondes"},
         {"blue", "green", "orange", "red"},
         "orange",
         100,
         1,
         20},
        {"every bullet, named with its folder",
         {bullets},
         {"Carrees blue", "Carrees green", "Carrees orange", "Carrees red", "Rondes blue", "Rondes green",
          "Rondes orange", "Rondes red"},
         "Rondes red",
         100,
         1,
         20},
        {"a button of three states, cut from its five",
         {buttons + "\t\xE0 3 \xE9tats"},
         {"Fermer", "Valider"},
         "Valider",
         7,
         3,
         144},
        {"a button of its five states",
         {bullets, buttons + "\t\xE0 5 \xE9tats"},
         {"Fermer", "Valider"},
         "Fermer",
         7,
         5,
         240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resets the kept mode, so every case opens the window the same way.
        EcritEntierProfil("CATALOGUECLIPART", "GM", static_cast<DWORD>(MODE_AUCUN));
        ICatalogueImage* catalogue = new CCatalogueImage(factory_, kShippedData);
        std::vector<std::string> shown;
        std::string noAnimation;
        bool found = true;
        CCatalogueImageView* view = nullptr;
        Steps steps({[&] {
                         view = reinterpret_cast<CCatalogueImageView*>(GetWindowLongPtrA(
                             GetDlgItem(VmHandle("CATALOGUECLIPART"), CCatalogueImageView::ID_VUE), GWLP_USERDATA));
                         // The second tab holds the tree of picture libraries.
                         ChooseTab("ONGLETTYPE", 2);
                         // Animations is chosen first: the shipped clip-art holds none, so the
                         // no-result text shows. found turns false if any item is missing.
                         found = ChooseTreeItem("TVGOODIES", "Animations");
                         noAnimation = VmGetText("LIBPLANSANSRESULTAT");
                         // The fourth case picks Puces, then a button folder. Only the last
                         // choice's pictures are shown.
                         for (const std::string& item : c.tree)
                             found = ChooseTreeItem("TVGOODIES", item) && found;
                         shown = Names(view);
                     },
                     [&] {
                         if (c.states == 3)
                             SaveScreen("catalogue-boutons.bmp");
                         // Selects the picture with the chosen name. Bullets of several folders
                         // carry their folder in the name, as the second case shows.
                         for (int i = 0; view && i < view->Nombre(); ++i) {
                             if (view->Element(i)->nom == c.chosen)
                                 view->Selectionne(i);
                         }
                         ClickElement("OK");
                     }});
        // These flags make the tree offer buttons, bullets and animations.
        int flags =
            CATALOGUE_RECHERCHE | CATALOGUE_TOUT_FICHIER | CATALOGUE_BOUTONS | CATALOGUE_PUCES | CATALOGUE_ANIMATIONS;
        EXPECT_EQ(catalogue->Choisit(destination_.Path().c_str(), nullptr, flags, nullptr), 1);
        EXPECT_TRUE(steps.Finished());
        EXPECT_TRUE(found) << "the tree offers these items";
        EXPECT_EQ(noAnimation, Text(IDS_CATALOGUE_AUCUNE_COLLECTION)) << "the clip-art holds no animation";
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(catalogue->TypeResultat(), c.kind);
        EXPECT_EQ(catalogue->NombreEtats(), c.states);
        // An image object loads the copy to check its width.
        IImageZR* image = static_cast<IImageZR*>(factory_->CreeObjetProjet(0, 0, 0, 0, IMG_OBJET_IMAGE, 0, nullptr));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Charge(catalogue->CheminResultat()), 1) << catalogue->CheminResultat();
        EXPECT_EQ(image->Largeur(), c.width);
        image->Libere();
        DeleteFileA(catalogue->CheminResultat());
        catalogue->Detruit();
    }
}

// A folder of the user's own: its files listed, the selection moved by the keys, a double-click choosing.
TEST_F(ImageCatalogue, AFileOfTheOwnFolderChosenByADoubleClick) {
    EcritEntierProfil("CATALOGUECLIPART", "GM", static_cast<DWORD>(MODE_AUCUN));
    TempFolder own;
    // Two 24-bit pictures and a text file, in a folder of the user's own.
    ASSERT_TRUE(WritePicture(factory_, own / "a.bmp", 10, 10));
    ASSERT_TRUE(WritePicture(factory_, own / "b.bmp", 20, 10));
    ASSERT_TRUE(WriteWholeFile(own / "notes.txt", "pas une image"));
    ICatalogueImage* catalogue = new CCatalogueImage(factory_, kShippedData);
    // Set before Choisit, so the tree offers this folder under its entry. It is read back with
    // DossierPerso at the end.
    catalogue->DefinitDossierPerso(own.Path().c_str());
    std::vector<std::string> shown;
    int afterKeys = -1;
    bool found = false;
    Steps steps({
        [&] {
            ChooseTab("ONGLETTYPE", 2);
            // The folder's path is the child item of the entry.
            found = ChooseTreeItem("TVGOODIES", "R\xE9pertoire...\t" + own.Path());
            HWND view = GetDlgItem(VmHandle("CATALOGUECLIPART"), CCatalogueImageView::ID_VUE);
            auto* object = reinterpret_cast<CCatalogueImageView*>(GetWindowLongPtrA(view, GWLP_USERDATA));
            shown = Names(object);
            // The keys go straight to the view window. With three files listed, right, right, left
            // are expected to leave index 1.
            SendMessageA(view, WM_KEYDOWN, VK_RIGHT, 0);
            SendMessageA(view, WM_KEYDOWN, VK_RIGHT, 0);
            SendMessageA(view, WM_KEYDOWN, VK_LEFT, 0);
            afterKeys = object->Selection();
        },
        [&] {
            // A double-click on the second cell: the window closes from inside the view's own message.
            HWND view = GetDlgItem(VmHandle("CATALOGUECLIPART"), CCatalogueImageView::ID_VUE);
            RECT client;
            GetClientRect(view, &client);
            // Dispose gives the layout of 100×100 cells in the view's client area. pasX is the
            // horizontal step from one cell to the next.
            DispositionVue layout = Dispose(client.right, client.bottom, 100, 100);
            // 4 pixels from the edge, plus one step, plus 50 reaches the middle of the second
            // cell, which holds b.bmp.
            LPARAM at = MAKELPARAM(4 + layout.pasX + 50, 4 + 50);
            // The button press first selects the cell. The double-click then chooses it and closes
            // the window from within this message.
            SendMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, at);
            SendMessageA(view, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        },
    });
    EXPECT_EQ(catalogue->Choisit(destination_.Path().c_str(), nullptr,
                                 CATALOGUE_RECHERCHE | CATALOGUE_TOUT_FICHIER | CATALOGUE_DOSSIER, nullptr),
              1);
    EXPECT_TRUE(steps.Finished());
    EXPECT_TRUE(found) << "the own folder under its entry";
    // The folder lists every file, the text file too.
    EXPECT_EQ(shown, (std::vector<std::string>{"a.bmp", "b.bmp", "notes.txt"})) << "every file with flag 0x80";
    EXPECT_EQ(afterKeys, 1);
    EXPECT_EQ(std::string(catalogue->CheminResultat()), destination_ / "b.bmp");
    EXPECT_EQ(catalogue->TypeResultat(), 1);
    EXPECT_EQ(catalogue->NombreEtats(), 1);
    EXPECT_STREQ(catalogue->DossierPerso(), own.Path().c_str());
    catalogue->Detruit();
}

// A picture's description: its size in pixels (with the states' mention) and its file size, in bytes below 10240.
TEST_F(ImageCatalogue, DescriptionsTellTheSizeInBytesOrKilobytes) {
    // A hidden popup window parents a view built without the catalogue window.
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    RECT area = {0, 0, 300, 200};
    // A 300×200 view of 100×100 thumbnails, filled by hand.
    CCatalogueImageView view(parent, area, factory_, 100, 100);
    // 10239 bytes are told in bytes, while 10240 shows as 10240 / 1024 = 10 ko. A picture of
    // states gets an extra line and a blank one.
    const struct {
        int size;
        bool states;
        const char* text;
    } cases[] = {{10239, false, "x\r\nLargeur : 0\r\nHauteur : 0\r\nTaille : 10239 octets"},
                 {10240, false, "x\r\nLargeur : 0\r\nHauteur : 0\r\nTaille : 10 ko"},
                 {0, true, "x\r\nImage jusqu'\xE0 5 etats\r\n\r\nLargeur : 0\r\nHauteur : 0\r\nTaille : 0 octets"}};
    for (const auto& c : cases) {
        view.Vide();
        VignetteCatalogue picture;
        // The file does not exist, so both sizes read 0 and the picture is marked illisible.
        picture.chemin = destination_ / "absente.png";
        picture.nom = "x";
        picture.taille = c.size;
        picture.etats = c.states;
        view.Ajoute(picture);
        // Termine ends the filling before the descriptions are read.
        view.Termine();
        EXPECT_EQ(view.Description(0), c.text);
        EXPECT_TRUE(view.Element(0)->illisible) << "a missing file is no picture";
    }
    // With one picture, index 1 is past the end and gives an empty description.
    EXPECT_EQ(view.Description(1), "") << "no picture there";
    // The tooltip tells the picture under the pointer, nothing elsewhere.
    for (const auto& at : {std::make_pair(50, 50), std::make_pair(290, 190)}) {
        SendMessageA(view.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(at.first, at.second));
        NMTTDISPINFOA info = {};
        // The first tooltip window found stands in when none is owned by the view.
        info.hdr.hwndFrom = FindWindowExA(nullptr, nullptr, TOOLTIPS_CLASSA, nullptr);
        HWND tip = nullptr;
        while ((tip = FindWindowExA(nullptr, tip, TOOLTIPS_CLASSA, nullptr)) != nullptr) {
            // The view's own tooltip is the one whose owner is its window.
            if (GetWindow(tip, GW_OWNER) == view.Handle())
                info.hdr.hwndFrom = tip;
        }
        info.hdr.code = TTN_GETDISPINFOA;
        SendMessageA(view.Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        // The last case left the picture of states in the view, so its description is the text
        // expected under the pointer.
        EXPECT_EQ(std::string(info.lpszText ? info.lpszText : ""), at.first == 50 ? cases[2].text : "");
    }
    DestroyWindow(parent);
}

// The type boxes restrict the pictures shown; the last one checked cannot be unchecked; the choice is kept.
TEST_F(ImageCatalogue, TypeBoxesFilterThePicturesAndOneStaysChecked) {
    EcritEntierProfil("CATALOGUECLIPART", "GM", static_cast<DWORD>(MODE_AUCUN));
    EcritChaineProfil("CATALOGUECLIPART", "R0", "");
    CFenCatalogue window(nullptr, factory_, kShippedData, destination_.Path(), "", 0x1B0081, 0);
    std::vector<int> counts;
    int checks[4] = {};
    std::string empty;
    // A box is found by its label among the window's Button children and clicked.
    auto box = [](const char* label) {
        HWND button = FindWindowExA(VmHandle("CATALOGUECLIPART"), nullptr, "Button", label);
        SendMessageA(button, BM_CLICK, 0, 0);
    };
    Steps steps({[&] {
        counts.push_back(window.Vue()->Nombre());
        box("Images");  // every shipped picture is of this type
        counts.push_back(window.Vue()->Nombre());
        empty = VmGetText("LIBPLANSANSRESULTAT");
        // Unchecking these two leaves Autres images the only box checked, so its click below does
        // not uncheck it.
        box("Images \xE0 \xE9tats (32 points)");
        box("Images \xE0 \xE9tats (16 points)");
        box("Autres images");  // the last one: checked again
        VmGetChecks("INTFILTRE", checks, 4);
        counts.push_back(window.Vue()->Nombre());
        ClickElement("ANNULER");
    }});
    window.Run();
    // 37 pictures at first, 0 with Images unchecked, and still 0 once only Autres images is left.
    EXPECT_EQ(counts, (std::vector<int>{37, 0, 0}));
    EXPECT_EQ(empty, Text(IDS_CATALOGUE_AUCUNE_COLLECTION));
    EXPECT_EQ(std::vector<int>(checks, checks + 4), (std::vector<int>{0, 0, 0, 1}));
    // The boxes left checked are kept as 0x100000 under FT and restored at the next opening.
    EXPECT_EQ(LitEntierProfil("CATALOGUECLIPART", "FT", 0), 0x100000u) << "kept for the next opening";
    CFenCatalogue again(nullptr, factory_, kShippedData, destination_.Path(), "", 0x1B0081, 0);
    int shown = -1;
    Steps next({[&] {
        VmGetChecks("INTFILTRE", checks, 4);
        // Checking Images again brings back all 37 pictures.
        box("Images");
        shown = again.Vue()->Nombre();
        ClickElement("ANNULER");
    }});
    again.Run();
    EXPECT_EQ(std::vector<int>(checks, checks + 4), (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(shown, 37);
}

// The window opens where it was left, never smaller than designed nor out of every screen, and is kept there.
TEST_F(ImageCatalogue, TheWindowOpensWhereItWasLeft) {
    struct Case {
        int x, y, width, height;
        bool moved;
    };
    // Each case gives a saved place and size, and whether the window opens exactly there. A saved
    // 100×100 is raised to at least 660 wide, and 5000,5000 lies off every screen.
    const Case cases[] = {
        {50, 60, 900, 600, true}, {40, 30, 100, 100, true}, {5000, 5000, 900, 600, false}, {0, 60, 900, 600, false}};
    for (const Case& c : cases) {
        EcritEntierProfil("CATALOGUECLIPART", "X", static_cast<DWORD>(c.x));
        EcritEntierProfil("CATALOGUECLIPART", "Y", static_cast<DWORD>(c.y));
        EcritEntierProfil("CATALOGUECLIPART", "L", static_cast<DWORD>(c.width));
        EcritEntierProfil("CATALOGUECLIPART", "H", static_cast<DWORD>(c.height));
        CFenCatalogue window(nullptr, factory_, kShippedData, destination_.Path(), "", 0x1B0081, 0);
        RECT place = {};
        Steps steps({[&] {
            GetWindowRect(VmHandle("CATALOGUECLIPART"), &place);
            ClickElement("ANNULER");
        }});
        window.Run();
        SCOPED_TRACE(c.x);
        EXPECT_EQ(place.left == c.x && place.top == c.y, c.moved);
        EXPECT_GE(place.right - place.left, 660) << "never smaller than designed";
        // The exact width is checked only where the saved one exceeds 660.
        if (c.moved && c.width > 660) {
            EXPECT_EQ(place.right - place.left, c.width);
        }
    }
    // Moved by the user: kept for the next opening.
    CFenCatalogue window(nullptr, factory_, kShippedData, destination_.Path(), "", 0x1B0081, 0);
    Steps steps({[&] {
        // Moves and sizes the window as the user would. The new place is written by the time Run
        // returns.
        SetWindowPos(VmHandle("CATALOGUECLIPART"), nullptr, 70, 80, 800, 560, SWP_NOZORDER);
        ClickElement("ANNULER");
    }});
    window.Run();
    EXPECT_EQ(LitEntierProfil("CATALOGUECLIPART", "X", 0), 70u);
    EXPECT_EQ(LitEntierProfil("CATALOGUECLIPART", "H", 0), 560u);
}

TEST(ImageCatalogueRules, FlagsStartingModeStatesAndFormats) {
    struct Flags {
        int given, taken;
    };
    // Pairs of given and normalised flags. For example, 0x91 becomes 0x1B0081 and 0 becomes
    // 0x1B0090.
    for (const Flags& c : std::vector<Flags>{
             {0x11, 0x11}, {0x13, 0x2}, {0x91, 0x1B0081}, {0x0, 0x1B0090}, {0x1, 0x0}, {0x4001, 0x4000}}) {
        EXPECT_EQ(NormaliseIndicateurs(c.given), c.taken) << std::hex << c.given;
    }
    struct Mode {
        int saved, savedKind, flags, mode, kind;
    };
    // Each row gives the saved mode, the saved kind and the flags, then the mode and kind
    // ModeDepart must return.
    for (const Mode& c : std::vector<Mode>{{0, 6, 0x40, 0, 6},
                                           {0, 6, 0x1, 1, 0},
                                           {-1, 0, 0x1, -1, 0},
                                           {4, 0, 0x5, 4, 0},
                                           {-3, 0, 0x2, 2, 0},
                                           {-3, 0, 0x200, 0, 12},
                                           {-3, 0, 0x8, 8, 0}}) {
        int kind = -1;
        EXPECT_EQ(ModeDepart(c.saved, c.savedKind, c.flags, &kind), c.mode) << c.saved << " " << c.flags;
        EXPECT_EQ(kind, c.kind);
    }
    // 96 pixels of kind 1 give 3 states, while 192 would be 6 states of 32, over 5, so it counts
    // as one. Kind 2 gives 3 for 48 and 1 for 50.
    EXPECT_EQ(EtatsSelonLargeur(1, 96), 3);
    EXPECT_EQ(EtatsSelonLargeur(1, 192), 1) << "6 states would exceed 5";
    EXPECT_EQ(EtatsSelonLargeur(2, 48), 3);
    EXPECT_EQ(EtatsSelonLargeur(2, 50), 1);
    EXPECT_EQ(EtatsSelonLargeur(8, 64), 1);
    // A format name becomes its extension, a TAB, a dash and the name with a trailing space. A
    // text already holding a TAB keeps only its part before it.
    EXPECT_EQ(TexteFormat("Bitmap (*.BMP)"), "BMP\t- Bitmap ");
    EXPECT_EQ(TexteFormat("Pas de conversion\tx"), "Pas de conversion");
    EXPECT_TRUE(TypeAccepte(3, 0x1B0091));
    EXPECT_FALSE(TypeAccepte(3, 0x10001));
    EXPECT_FALSE(TypeAccepte(4, 0x1B0091)) << "splash screens are browsed by kind only";
    EXPECT_FALSE(TypeAccepte(15, 0x1B0091));
    EXPECT_TRUE(TypeAccepte(8, 0x80001));
    EXPECT_FALSE(TypeAccepte(8, 0x10001));
    // 470×320 with 100×100 cells gives 4 columns and 3 rows. 37 pictures fill 10 rows, 7 of them
    // hidden, while 12 fill the 3 shown exactly.
    DispositionVue layout = Dispose(470, 320, 100, 100);
    EXPECT_EQ(layout.colonnes, 4);
    EXPECT_EQ(layout.lignes, 3);
    EXPECT_EQ(LignesCachees(37, layout), 7);
    EXPECT_EQ(LignesCachees(12, layout), 0);
}

}  // namespace
