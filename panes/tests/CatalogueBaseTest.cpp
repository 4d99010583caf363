// The clip-art database: the generator over a folder of pictures and the word search of the catalogue.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "CatalogueBase.h"
#include "TempFolder.h"

namespace {

TEST(SearchWords, CutAtTheSeparatorsAndShortWordsLeftOut) {
    const struct {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"a, ab ,cat", {"cat"}},
        {"chats+chiens-oiseaux;mer.ciel", {"chats", "chiens", "oiseaux", "mer", "ciel"}},
        {"  ", {}},
        {"", {}},
        {"abc", {"abc"}},
        {"l'arbre", {"l'arbre"}},  // a quote is part of the word
        {"été ou hiver", {"été", "hiver"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecoupeMots(c.text), c.words) << c.text;
}

class ClipartDatabase : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(base_.Ouvre(folder_.Path() + "\\catalogue.db"));
        // Two collections, one with a sub-collection; words and a collection are descriptors alike.
        animals_ = base_.AjouteDescripteur(DESC_COLLECTION, 0, "Animaux");
        pets_ = base_.AjouteDescripteur(DESC_COLLECTION, animals_, "Domestiques");
        nature_ = base_.AjouteDescripteur(DESC_COLLECTION, 0, "Nature");
        cat_ = base_.AjouteDescripteur(DESC_MOT, 0, "chat");
        black_ = base_.AjouteDescripteur(DESC_MOT, 0, "noir");
        sleep_ = base_.AjouteDescripteur(DESC_MOT, 0, "dort");
        tree_ = base_.AjouteDescripteur(DESC_MOT, 0, "arbre");
        struct {
            const char* path;
            std::vector<int32_t> descriptors;
        } pictures[] = {
            {"chat-noir.png", {animals_, pets_, cat_, black_}},
            {"chat-noir-dort.png", {animals_, pets_, cat_, black_, sleep_}},
            {"chat-sauvage.png", {animals_, cat_}},
            {"arbre-noir.png", {nature_, tree_, black_}},
            {"chat-arbre-noir-dort.png", {nature_, cat_, black_, sleep_, tree_}},
        };
        for (const auto& picture : pictures) {
            ImageClipart image;
            image.chemin = picture.path;
            int32_t id = base_.AjouteImage(image);
            ASSERT_NE(id, 0);
            ids_.push_back(id);
            for (int32_t descriptor : picture.descriptors)
                ASSERT_TRUE(base_.Relie(descriptor, id));
        }
    }
    TempFolder folder_;
    CBaseClipart base_;
    int32_t animals_ = 0, pets_ = 0, nature_ = 0, cat_ = 0, black_ = 0, sleep_ = 0, tree_ = 0;
    std::vector<int32_t> ids_;
};

TEST_F(ClipartDatabase, AWordIsFoundAsItIsOrWithoutItsLastCharacter) {
    EXPECT_EQ(base_.ChercheDescripteur("chat"), cat_);
    EXPECT_EQ(base_.ChercheDescripteur("CHAT"), cat_);
    EXPECT_EQ(base_.ChercheDescripteur("chats"), cat_);  // the plural, only the singular is a descriptor
    EXPECT_EQ(base_.ChercheDescripteur("chatss"), 0);
    EXPECT_EQ(base_.ChercheDescripteur("animaux"), animals_);
    EXPECT_EQ(base_.ChercheDescripteur(""), 0);
}

TEST_F(ClipartDatabase, TheWordSearchRestrictsByAtMostThreeDescriptors) {
    const struct {
        const char* text;
        int32_t collection, sub;
        std::vector<int> pictures;  // indexes in ids_
    } cases[] = {
        {"chat", 0, 0, {0, 1, 2, 4}},
        {"chats noirs", 0, 0, {0, 1, 4}},
        {"a, ab ,chat", 0, 0, {0, 1, 2, 4}},  // only chat counts
        {"xyz, ab", 0, 0, {}},                // no word found: no result
        {"chat noir dort", 0, 0, {1, 4}},
        // Four words: only the first three restrict.
        {"chat noir dort arbre", 0, 0, {1, 4}},
        // A collection in front: it and the first two words, never the third and fourth.
        {"noir dort arbre chat", -1, 0, {1}},
        {"chat noir", -2, 0, {4}},
        // The sub-collection rather than its collection.
        {"chat", -1, -3, {0, 1}},
        {"chat sauvage", -1, 0, {0, 1, 2}},  // "sauvage" is no descriptor, the others still restrict
    };
    for (const auto& c : cases) {
        int32_t collection = c.collection == -1 ? animals_ : c.collection == -2 ? nature_ : 0;
        int32_t sub = c.sub == -3 ? pets_ : 0;
        std::vector<int32_t> expected;
        for (int index : c.pictures)
            expected.push_back(ids_[index]);
        EXPECT_EQ(base_.RechercheMots(c.text, collection, sub), expected) << c.text;
    }
}

TEST_F(ClipartDatabase, WordsAreDataNeverPartOfTheQuery) {
    for (const char* hostile : {"chat' OR '1'='1", "x'; DROP TABLE CLIPART; --", "chat\" OR 1=1 --", "%%%", "___"}) {
        EXPECT_TRUE(base_.RechercheMots(hostile, 0, 0).empty() ||
                    base_.RechercheMots(hostile, 0, 0) == base_.RechercheMots("chat", 0, 0))
            << hostile;
        EXPECT_EQ(base_.ChercheDescripteur(hostile), 0) << hostile;
    }
    ImageClipart image;
    EXPECT_TRUE(base_.LitImage(ids_[0], &image));  // the table is still there
    EXPECT_EQ(image.chemin, "chat-noir.png");
    // A descriptor holding quotes is found by its own value only.
    int32_t quoted = base_.AjouteDescripteur(DESC_MOT, 0, "l'arbre");
    EXPECT_EQ(base_.ChercheDescripteur("l'arbre"), quoted);
}

TEST(ClipartGenerator, EveryPictureOfAFolderWithItsCollectionsAndWords) {
    TempFolder folder;
    const std::string root = folder.Path() + "\\clipart";
    for (const char* sub : {"", "\\Animaux", "\\Animaux\\Domestiques", "\\Animaux\\Domestiques\\Anciens", "\\Nature"})
        CreateDirectoryA((root + sub).c_str(), nullptr);
    const struct {
        const char* path;
        size_t size;
    } files[] = {
        {"\\Animaux\\lion_roux.png", 10},
        {"\\Animaux\\Domestiques\\chat-noir.gif", 20},
        {"\\Animaux\\Domestiques\\Anciens\\chien.bmp", 30},
        {"\\Nature\\arbre.ico", 40},
        {"\\Nature\\lisez-moi.txt", 5},
        {"\\soleil.jpg", 50},
    };
    for (const auto& file : files)
        ASSERT_TRUE(WriteWholeFile(root + file.path, std::string(file.size, 'x')));

    CBaseClipart base;
    ASSERT_TRUE(base.Ouvre(folder.Path() + "\\catalogue.db"));
    ASSERT_EQ(base.GenereDepuisDossier(root), 5);  // the text file is no picture

    int32_t animals = base.ChercheDescripteur("Animaux"), pets = base.ChercheDescripteur("Domestiques");
    ASSERT_NE(animals, 0);
    ASSERT_NE(pets, 0);
    EXPECT_EQ(base.ChercheDescripteur("Anciens"), 0);  // a third level is no collection of its own
    auto paths = [&](const std::vector<int32_t>& ids) {
        std::vector<std::string> out;
        for (int32_t id : ids) {
            ImageClipart image;
            EXPECT_TRUE(base.LitImage(id, &image));
            out.push_back(image.chemin.substr(root.size()));
        }
        return out;
    };
    EXPECT_EQ(paths(base.RechercheMots("chat", 0, 0)),
              std::vector<std::string>{"\\Animaux\\Domestiques\\chat-noir.gif"});
    EXPECT_EQ(paths(base.RechercheMots("roux", animals, 0)), std::vector<std::string>{"\\Animaux\\lion_roux.png"});
    EXPECT_EQ(paths(base.RechercheMots("chien", animals, pets)),
              std::vector<std::string>{"\\Animaux\\Domestiques\\Anciens\\chien.bmp"});
    EXPECT_TRUE(base.RechercheMots("lion", 0, pets).empty());
    ImageClipart icon;
    ASSERT_TRUE(base.LitImage(base.RechercheMots("arbre", 0, 0).at(0), &icon));
    EXPECT_EQ(icon.type, 3);
    EXPECT_EQ(icon.taille, 40);

    // A folder that does not exist adds nothing and leaves the database as it was.
    EXPECT_EQ(base.GenereDepuisDossier(folder.Path() + "\\absent"), -1);
    EXPECT_EQ(paths(base.RechercheMots("chat", 0, 0)).size(), 1u);
    // The file is a database that opens again with its data.
    base.Ferme();
    ASSERT_TRUE(base.Ouvre(folder.Path() + "\\catalogue.db"));
    EXPECT_EQ(base.RechercheMots("soleil", 0, 0).size(), 1u);
}

TEST(ClipartGenerator, AFileThatIsNoDatabaseIsRefused) {
    TempFolder folder;
    std::string path = folder.Path() + "\\pas-une-base.db";
    ASSERT_TRUE(WriteWholeFile(path, std::string(4096, 'z')));
    CBaseClipart base;
    EXPECT_FALSE(base.Ouvre(path));
    EXPECT_FALSE(base.Ouverte());
    EXPECT_EQ(base.GenereDepuisDossier(folder.Path()), -1);
    EXPECT_TRUE(base.RechercheMots("chat", 0, 0).empty());
    EXPECT_FALSE(base.Ouvre(folder.Path() + "\\absent\\base.db"));
}

}  // namespace
