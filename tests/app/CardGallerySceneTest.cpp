/*
 * Drives the card art gallery through a real Engine and checks what its pages show against the
 * card catalogue and the content's picture list. The fixture's Open loads the modules, builds the
 * engine around the renderer a test hands in, loads the gallery scene and keeps its handler; tests
 * then page by buttons or by ShowPage and read the object tree by path. Two tests draw with SDL to
 * check the layout, one of them saving each page as a picture. Order matters: preferences and
 * environment variables are set before the scene that depends on them is loaded.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "cards/view/CardUiManager.h"
#include "app/GameScenes.h"
#include "shell/LocalizationManager.h"
#include "shell/Prefs.h"
#include "shop/AdManager.h"
#include "app/gallery/CardGalleryHandler.h"
#include "app/gallery/CardGalleryPages.h"
#include "app/gallery/CardGalleryScene.h"
#include "app/gallery/GalleryScene.h"
#include "support/LayoutCheck.h"
#include "support/ModuleFixture.h"
#include "support/TestPaths.h"
#include "support/UiDriver.h"

namespace arvolt {
namespace {


// The non-card pictures as the content's picture list names them.
std::set<std::string> UiPicturesOfTheAssetList() {
    std::ifstream list(arvolt::test::GameContentDir().string() + "/ASSETS.md");
    // A table row such as | `logo` | pictures/logo.png yields logo. The second pattern must match
    // the whole name, so card_12 is left out while card_back stays.
    const std::regex row(R"(^\| `([a-zA-Z0-9_]+)` \| pictures/)");
    const std::regex cardPicture(R"(card_[0-9]+)");
    std::set<std::string> names;
    std::smatch match;
    // A list that cannot be opened gives no lines and thus an empty set; the paging test's lower
    // limit on the size catches that.
    for (std::string line; std::getline(list, line);)
        if (std::regex_search(line, match, row) && !std::regex_match(match[1].str(), cardPicture))
            names.insert(match[1].str());
    return names;
}

// The art gallery over the whole module set with the game's content.
class CardGallerySceneTest : public ModuleFixture {
protected:
    CardGallerySceneTest() {
        Paths::SetStreamingAssetsPath(arvolt::test::GameContentDir());
        Prefs::SetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 1);  // the loader would wait for the ads question
    }
    ~CardGallerySceneTest() override {
        engine.reset();
        Paths::ResetOverrides();
    }

    void Open(Renderer& renderer) {
        // A failed ASSERT leaves only Open, not the test that called it, which is why callers
        // follow with HasFatalFailure. The modules come first, since without the card catalogue
        // the scene builds no pages.
        ASSERT_GT(LoadAll(), 0);
        engine = std::make_unique<Engine>();
        engine->SetRenderer(&renderer);
        RegisterGameScenes(engine->scenes);
        engine->scenes.LoadScene(CardGalleryScene::NAME);
        Frames(2);
        GameObject* canvas = engine->scenes.ActiveScene().Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        handler = canvas->GetComponent<CardGalleryHandler>();
        ASSERT_NE(handler, nullptr);
    }

    test::UiDriver Ui() { return test::UiDriver(*engine, true); }
    void Frames(int n) { Ui().Frames(n); }
    // A tap on the object at the path, and a frame for what it starts.
    void Click(const std::string& path) {
        Ui().Tap(path);
        Frames(1);
    }
    Button& ButtonAt(const std::string& path) {
        return *engine->scenes.ActiveScene().Find(path)->GetComponent<Button>();
    }

    std::unique_ptr<Engine> engine;
    CardGalleryHandler* handler = nullptr;
};

TEST_F(CardGallerySceneTest, PagingWithTheButtonsShowsEveryCardAtLevelsOneAndFourAndEveryUiPictureOnce) {
    NullRenderer renderer;
    Open(renderer);
    ASSERT_FALSE(HasFatalFailure());

    const int cards = static_cast<int>(cardInstanceManager->allCards.size());  // numbers 0 (the wall) .. cards - 1
    ASSERT_GT(cards, 1);
    // Multisets, so a card shown twice fails as surely as a missing one. With three catalogue
    // entries the expected ids are 0_Wall, then 1_1, 1_4A, 1_4B, 2_1, 2_4A and 2_4B: 1 + 2 x 3 =
    // 7.
    std::multiset<std::string> expectedCards{"0_Wall"};
    for (int n = 1; n < cards; ++n)
        for (const char* suffix : {"_1", "_4A", "_4B"}) expectedCards.insert(std::to_string(n) + suffix);
    const std::set<std::string> expectedPictures = UiPicturesOfTheAssetList();
    ASSERT_GT(expectedPictures.size(), 50u);

    const int pages = handler->PageCount();
    ASSERT_GT(pages, 2);
    EXPECT_FALSE(ButtonAt("Canvas/PreviousButton").interactable);
    std::multiset<std::string> shownCards;
    std::multiset<std::string> shownPictures;
    int cardViews = 0;
    for (int page = 0; page < pages; ++page) {
        ASSERT_EQ(handler->CurrentPage(), page);
        // CurrentPage counts from 0, the label from 1: page 0 of 12 reads 1/12.
        EXPECT_EQ(engine->scenes.ActiveScene().Find("Canvas/PageNumber")->GetComponent<Text>()->text,
                  std::to_string(page + 1) + "/" + std::to_string(pages));
        GameObject& shown = *handler->ShownPage();
        std::vector<CardUiManager*> views;
        shown.GetComponentsInChildren(views);
        EXPECT_LE(views.size(), 40u) << "page " << page + 1;
        cardViews += static_cast<int>(views.size());
        for (CardUiManager* view : views) {
            ASSERT_NE(view->GetCard(), nullptr);
            shownCards.insert(view->GetCard()->id);
            EXPECT_EQ(view->cardSkin->sprite, view->GetCard()->skin) << view->GetCard()->id;
            EXPECT_TRUE(view->cardSkin->gameObject().activeSelf()) << view->GetCard()->id;
        }
        // A cell without an Image child adds nothing, which keeps card cells out of the picture
        // count.
        for (const auto& cell : shown.Children())
            if (GameObject* picture = cell->Find("Image")) shownPictures.insert(picture->GetComponent<Image>()->sprite);
        // No click on the last page, so the loop leaves the handler there for the checks on the
        // Next button.
        if (page + 1 < pages) Click("Canvas/NextButton");
    }
    EXPECT_EQ(cardViews, static_cast<int>(expectedCards.size()));
    EXPECT_EQ(shownCards, expectedCards);
    EXPECT_EQ(shownPictures, std::multiset<std::string>(expectedPictures.begin(), expectedPictures.end()));

    // At the last page Next does nothing; Previous goes back one.
    EXPECT_FALSE(ButtonAt("Canvas/NextButton").interactable);
    Click("Canvas/NextButton");
    EXPECT_EQ(handler->CurrentPage(), pages - 1);
    Click("Canvas/PreviousButton");
    EXPECT_EQ(handler->CurrentPage(), pages - 2);
}

TEST_F(CardGallerySceneTest, CardsAreNamedInThePlayersLanguageAndLevelFourShowsBothForms) {
    NullRenderer renderer;
    Open(renderer);
    ASSERT_FALSE(HasFatalFailure());
    Scene& scene = engine->scenes.ActiveScene();
    // Object names carry the page number counted from 1 and the item's id, so Cell 1_1 is card 1
    // at level 1.
    GameObject* farmhand = scene.Find("Canvas/PageArea/Page 1/Cell 1_1/Name");
    ASSERT_NE(farmhand, nullptr);
    const std::string name = localizationManager->GetLocalizedValue("card_1");
    // Without this check a missing translation could pass, with the placeholder on both sides of
    // the comparison.
    EXPECT_NE(name, LocalizationManager::MISSING_TEXT);
    EXPECT_EQ(farmhand->GetComponent<Text>()->text, name);
    ASSERT_NE(scene.Find("Canvas/PageArea/Page 1/Cell 0_Wall/Card"), nullptr);

    int firstLevelFour = 0;
    // Looks for the page that starts with 1_4A, so level four has to begin on a new page. If no
    // page does, the index ends at PageCount and the ASSERT stops the test before the index is
    // used.
    while (firstLevelFour < handler->PageCount() &&
           handler->Pages()[static_cast<size_t>(firstLevelFour)].items.front() != "1_4A")
        ++firstLevelFour;
    ASSERT_LT(firstLevelFour, handler->PageCount());
    handler->ShowPage(firstLevelFour);
    Frames(1);
    const std::string page = "Canvas/PageArea/Page " + std::to_string(firstLevelFour + 1);
    for (const char* form : {"A", "B"}) {
        GameObject* level = scene.Find(page + "/Cell 1_4" + form + "/Level");
        ASSERT_NE(level, nullptr) << form;
        EXPECT_NE(level->GetComponent<Text>()->text.find(std::string("form ") + form), std::string::npos);
        CardUiManager* view = scene.Find(page + "/Cell 1_4" + form + "/Card")->GetComponent<CardUiManager>();
        EXPECT_EQ(view->GetCard()->lvl, 4);
        EXPECT_EQ(scene.Find(page + "/Cell 1_4" + form + "/Name")->GetComponent<Text>()->text, name);
    }
}

TEST_F(CardGallerySceneTest, EscapeGoesBackToTheGalleryWhoseCardArtButtonComesBackHere) {
    NullRenderer renderer;
    Open(renderer);
    ASSERT_FALSE(HasFatalFailure());
    Ui().Escape();
    Frames(1);
    EXPECT_EQ(engine->scenes.ActiveScene().name(), GalleryScene::NAME);
    Click("Canvas/CardArtButton");
    EXPECT_EQ(engine->scenes.ActiveScene().name(), CardGalleryScene::NAME);
}

TEST_F(CardGallerySceneTest, TheEnvironmentChoosesTheFirstPageAndABadValueStartsAtTheFirst) {
    NullRenderer renderer;
    // Set before Open, because the page is chosen as the scene comes up. The variable counts from
    // 1, so 3 means index 2.
    setenv(CardGalleryScene::PAGE_VARIABLE, "3", 1);
    Open(renderer);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(handler->CurrentPage(), 2);
    setenv(CardGalleryScene::PAGE_VARIABLE, "3x", 1);
    engine->scenes.LoadScene(CardGalleryScene::NAME);
    Frames(2);
    // LoadScene built the page anew, so the handler kept by Open is stale and the new one is
    // looked up.
    EXPECT_EQ(engine->scenes.ActiveScene().Find("Canvas")->GetComponent<CardGalleryHandler>()->CurrentPage(), 0);
    // The environment belongs to the whole process; left set, it would reach the scenes of later
    // tests.
    unsetenv(CardGalleryScene::PAGE_VARIABLE);
}

TEST_F(CardGallerySceneTest, WithoutTheCardCatalogueThePageSaysSoAndHasNoPages) {
    NullRenderer renderer;
    engine = std::make_unique<Engine>();
    engine->SetRenderer(&renderer);
    RegisterGameScenes(engine->scenes);
    engine->scenes.LoadScene(CardGalleryScene::NAME);
    Frames(2);
    auto* shown = engine->scenes.ActiveScene().Find("Canvas")->GetComponent<CardGalleryHandler>();
    EXPECT_EQ(shown->PageCount(), 0);
    EXPECT_EQ(shown->ShownPage(), nullptr);
    EXPECT_EQ(engine->scenes.ActiveScene().Find("Canvas/Title")->GetComponent<Text>()->text,
              "The card catalogue is not loaded");
    EXPECT_FALSE(ButtonAt("Canvas/NextButton").interactable);
    EXPECT_FALSE(ButtonAt("Canvas/PreviousButton").interactable);
}

// Only "card_<number>" is a card picture; other names that start alike are UI pictures, and other files are none.
TEST(CardGalleryPages, UiPicturesLeaveOutCardPicturesAndFilesThatAreNoPictures) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "arvolt-card-gallery-pictures";
    // Clears what an interrupted earlier run may have left, which would add names to the result.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const char* file : {"card_12.png", "card_0.png", "card_back.png", "card_arrow_n.png", "card_.png", "logo.png",
                             "notes.txt", "card_7x.png"})
        std::ofstream(folder / file) << "x";
    // A folder with a picture's ending must not be listed. The expected names are in sorted order,
    // and the vector comparison checks that order too.
    std::filesystem::create_directories(folder / "sub.png");
    EXPECT_EQ(CardGalleryPages::UiPictures(folder),
              (std::vector<std::string>{"card_", "card_7x", "card_arrow_n", "card_back", "logo"}));
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(CardGalleryPages::UiPictures(folder).empty());
}

// Every page drawn with SDL on the offscreen driver at full HD, kept for people to look at.
TEST_F(CardGallerySceneTest, EveryPageRendersOffscreenIntoAPngWithMoreThanOneColour) {
    // SDL reads this when its video part starts, so it has to be set before the renderer is
    // created.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    std::unique_ptr<SdlRenderer> sdl = SdlRenderer::Create({.width = 1920, .height = 1080}, error);
    ASSERT_TRUE(sdl) << error;
    Open(*sdl);
    ASSERT_FALSE(HasFatalFailure());
    const std::filesystem::path folder = arvolt::test::ArtefactsDir() / "card_gallery";
    std::filesystem::create_directories(folder);
    for (int page = 0; page < handler->PageCount(); ++page) {
        handler->ShowPage(page);
        Frames(3);
        // The last page holds UI pictures, whose first cell has a Size text such as 64 × 64.
        if (page + 1 == handler->PageCount()) {
            // The pictures are named with their pixel size, as the drawing renderer knows it.
            GameObject* size = handler->ShownPage()->Children().front()->Find("Size");
            ASSERT_NE(size, nullptr);
            EXPECT_NE(size->GetComponent<Text>()->text.find(" \u00d7 "), std::string::npos);
        }
        test::ExpectCleanLayout(*engine);
        const std::string path = (folder / ("page_" + std::to_string(page + 1) + ".png")).string();
        ASSERT_TRUE(sdl->SaveScreenshot(path));
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // Converted to 32 bits a pixel, so each pixel can be read as one Uint32 whatever format
        // the PNG was loaded in.
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->w, 1920);
        const auto* pixels = static_cast<const Uint32*>(shot->pixels);
        // The surface's pitch is in bytes: a row of 1920 pixels without padding is 7680 bytes, and
        // 7680 / 4 = 1920 array steps.
        const int pitch = shot->pitch / 4;
        std::set<Uint32> colours;
        // Samples each seventh pixel both ways: at 1920x1080 that is 275 x 155 = 42625 reads
        // instead of over two million.
        for (int y = 0; y < shot->h; y += 7)
            for (int x = 0; x < shot->w; x += 7) colours.insert(pixels[y * pitch + x]);
        SDL_FreeSurface(shot);
        EXPECT_GT(colours.size(), 200u) << path << " is (nearly) one colour";
    }
    // The engine points at sdl, a local of this test, so it has to go first.
    engine.reset();
}

// The card names in German on every page, at the phone size, pass the layout check too.
TEST_F(CardGallerySceneTest, EveryPagePassesTheLayoutCheckInGermanOnAPhone) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    std::unique_ptr<SdlRenderer> sdl = SdlRenderer::Create({.width = 2340, .height = 1080}, error);
    ASSERT_TRUE(sdl) << error;
    // Stored before Open, so the language is already chosen when the modules load and the pages
    // are built with German names.
    Prefs::SetInt(LocalizationManager::PREF_LANGUAGE, LocalizationManager::LANGUAGE_GERMAN);
    Open(*sdl);
    ASSERT_FALSE(HasFatalFailure());
    // With no pages the loop below would check nothing and still pass.
    ASSERT_GT(handler->PageCount(), 0);
    for (int page = 0; page < handler->PageCount(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        handler->ShowPage(page);
        test::UiDriver(*engine).Frames(2);
        test::ExpectCleanLayout(*engine);
    }
    engine.reset();
}

}  // namespace
}  // namespace arvolt
