// The card's face read at a glance: all eight arrows stay visible next to the value strip at every size the game
// draws a card (hand and board, the detail popup, the galleries, the help pages), and the frame shows the owner's
// colour whatever the rarity, which tints only the value strip's rim.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/gallery/CardGalleryHandler.h"
#include "cards/CardInstanceManager.h"
#include "cards/view/CardUiManager.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/render/SdlRenderer.h"
#include "engine/task/Time.h"
#include "engine/ui/Image.h"
#include "fight/ui/FightScene.h"
#include "fight/ui/MatchCardDetailDialog.h"
#include "support/LayoutCheck.h"
#include "support/ModuleFixture.h"
#include "support/ScreenshotSettings.h"
#include "support/TestPaths.h"
#include "support/UiDriver.h"
#include "ui/LayoutKeepClear.h"

namespace arvolt {
namespace {

using Direction = Card::Direction;

const std::vector<Direction> ALL_DIRECTIONS = {Direction::DIRECTION_N,  Direction::DIRECTION_NE, Direction::DIRECTION_E,
                                               Direction::DIRECTION_SE, Direction::DIRECTION_S,  Direction::DIRECTION_SW,
                                               Direction::DIRECTION_W,  Direction::DIRECTION_NW};

class CardFaceSceneTest : public ModuleFixture {
protected:
    CardFaceSceneTest() {
        Paths::SetStreamingAssetsPath(arvolt::test::GameContentDir());
        Time::Reset();
        EXPECT_TRUE(LoadModule(*cardInstanceManager));
    }
    ~CardFaceSceneTest() override {
        engine.reset();
        Paths::ResetOverrides();
    }

    void NewCanvas(Renderer* renderer) {
        engine = std::make_unique<Engine>();
        if (renderer) engine->SetRenderer(renderer);
        canvas = &engine->scenes.ActiveScene().CreateObject("Canvas");
        canvas->transform.Stretch();
    }

    Card Make(const char* id, Card::Owner owner, std::optional<std::vector<Direction>> directions = std::nullopt) {
        std::optional<Card> card = cardInstanceManager->GetInstanceOfCard(id);
        EXPECT_TRUE(card) << id;
        card->playerCard = owner;
        if (directions) card->directions = *directions;
        return *card;
    }

    CardUiManager& Show(const Card& card, Vec2 centre, float size, const std::string& name = "Card") {
        CardUiManager& view = CardUiManager::Build(*canvas, name, centre, size);
        view.gameFieldPos = 0;
        view.SetCard(card, false, false);
        view.ChangeUiBasedOnCard();
        return view;
    }

    // The sizes the game draws cards at: hand and board, the art gallery, the help pages' cards, the detail popup.
    std::vector<float> GameSizes() {
        GameObject& layer = canvas->CreateChild("Popup");
        layer.transform.Stretch();
        const float detail = MatchCardDetailDialog::Build(layer).cardView->transform().Size().x;
        GameObject::Destroy(&layer);
        return {FightScene::CARD_SIZE, CardGalleryHandler::CARD_SIZE, 170, detail};
    }

    std::unique_ptr<Engine> engine;
    GameObject* canvas = nullptr;
};

TEST_F(CardFaceSceneTest, EveryArrowStaysClearOfTheValuesAtEverySizeTheGameDrawsACard) {
    test::ForEachScreenshotSetting([&](SdlRenderer& sdl, const test::ScreenshotSetting& setting) {
        NewCanvas(&sdl);
        std::vector<float> sizes = GameSizes();
        for (float size = 100; size <= 400; size += 50) sizes.push_back(size);  // and sizes between
        std::sort(sizes.begin(), sizes.end());
        float x = 20;
        float y = 20;
        float rowHeight = 0;
        int shown = 0;
        for (float size : sizes) {
            if (x + size > CANVAS_WIDTH - 20) {
                x = 20;
                y += rowHeight + 16;
            }
            rowHeight = std::max(rowHeight, size);
            // The card data's values stay below ten: a strip shows one figure each.
            Card card = Make("1_1", Card::Owner::ENEMY_CARD, ALL_DIRECTIONS);
            card.attackPower = 9;
            card.phyDef = 8;
            card.magDef = 9;
            CardUiManager& view = Show(card, {x + size / 2, y + size / 2}, size, "Card " + std::to_string(shown++));
            x += size + 16;
            for (Image* arrow : view.directionImages) {
                ASSERT_TRUE(arrow->gameObject().activeInHierarchy());
                // The arrow's box is marked to stay clear, and lies on the card.
                const GameObject& box = *arrow->gameObject().parent();
                ASSERT_NE(box.GetComponent<LayoutKeepClear>(), nullptr);
                EXPECT_TRUE(test::layout_check::Inside(box.transform.WorldBounds(), view.transform().WorldBounds()));
            }
        }
        test::UiDriver(*engine).Settle(2);
        test::ExpectCleanLayout(*engine);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("card_arrows_all_sizes")));
        engine.reset();  // before its renderer goes
    });
}

TEST_F(CardFaceSceneTest, TheLayoutCheckReportsAValueStripOverAnArrow) {
    test::ForEachScreenshotSetting([&](SdlRenderer& sdl, const test::ScreenshotSetting&) {
        NewCanvas(&sdl);
        CardUiManager& view = Show(Make("1_1", Card::Owner::PLAYER_CARD, ALL_DIRECTIONS), {300, 300}, 200);
        test::UiDriver(*engine).Settle(1);
        EXPECT_TRUE(test::LayoutProblems(view.gameObject(), sdl).empty());
        // The strip where it lay before: over the lower arrows.
        view.valuePanel->transform.SetAnchoredPosition({0, 200 * 0.5f - 200 * 0.28f * 0.62f});
        view.valuePanel->transform.SetSize({200 * 0.82f, 200 * 0.28f});
        std::vector<std::string> problems = test::LayoutProblems(view.gameObject(), sdl);
        auto covers = [&](const char* arrow) {
            for (const std::string& problem : problems)
                if (problem.find("ValuePanel: covers") != std::string::npos && problem.find(arrow) != std::string::npos)
                    return true;
            return false;
        };
        EXPECT_TRUE(covers("Arrow s (")) << ::testing::PrintToString(problems);
        EXPECT_TRUE(covers("Arrow se (") || covers("Arrow sw (")) << ::testing::PrintToString(problems);
        // A card without those arrows has nothing there to hide.
        Card card = Make("1_1", Card::Owner::PLAYER_CARD, std::vector<Direction>{Direction::DIRECTION_N});
        view.SetCard(card, false, false);
        view.ChangeUiBasedOnCard();
        EXPECT_TRUE(test::LayoutProblems(view.gameObject(), sdl).empty());
        engine.reset();  // before its renderer goes
    });
}

TEST_F(CardFaceSceneTest, ACarriedCardsGrownValuesLeaveItsArrowsVisible) {
    test::ForEachScreenshotSetting([&](SdlRenderer& sdl, const test::ScreenshotSetting& setting) {
        NewCanvas(&sdl);
        CardUiManager& view = Show(Make("1_1", Card::Owner::PLAYER_CARD, ALL_DIRECTIONS), {300, 300}, FightScene::CARD_SIZE);
        test::UiDriver ui(*engine);
        view.HandleOnDragBegin();
        ui.Seconds(CardUiManager::VALUES_SCALE_TIME + 0.1f);
        ASSERT_GT(view.valueObjects[0]->transform.localScale().x, 1.4f);
        ui.DrawFrame();
        EXPECT_TRUE(test::LayoutProblems(view.gameObject(), sdl).empty())
            << ::testing::PrintToString(test::LayoutProblems(view.gameObject(), sdl));
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("card_carried")));
        // Put down, the strip lies over nothing and the arrows go back under it.
        view.HandleOnDragEnd();
        ui.Seconds(CardUiManager::VALUES_SHRINK_TIME + 0.1f);
        EXPECT_FLOAT_EQ(view.valueObjects[0]->transform.localScale().x, 1.0f);
        EXPECT_LT(view.directionImages[0]->gameObject().parent()->GetSiblingIndex(), view.valuePanel->GetSiblingIndex());
        EXPECT_TRUE(test::LayoutProblems(view.gameObject(), sdl).empty());
        engine.reset();  // before its renderer goes
    });
}

TEST_F(CardFaceSceneTest, TheFrameShowsTheOwnerAndTheRarityTintsOnlyTheValueStrip) {
    NewCanvas(nullptr);
    // The rarest card of the catalogue, so its rarity colour is far from white.
    std::optional<Card> rarest;
    for (int rarityClass = 0; rarityClass < CardCatalogue::RARITY_CLASS_COUNT; ++rarityClass)
        for (const Card& base : cardInstanceManager->ClassCards(rarityClass))
            for (const std::string& id : base.GetCardBasicNames()) {
                std::optional<Card> card = cardInstanceManager->GetInstanceOfCard(id);
                if (card && !card->isWall &&
                    (!rarest || card->GetCardFrameRarityIndex() > rarest->GetCardFrameRarityIndex()))
                    rarest = card;
            }
    ASSERT_TRUE(rarest);
    ASSERT_GE(rarest->GetCardFrameRarityIndex(), 3);
    rarest->playerCard = Card::Owner::ENEMY_CARD;
    CardUiManager& view = Show(*rarest, {300, 300}, 200);
    const RgbaColor rarity = rarest->GetCardFrameRarity();
    const Color rarityColor{rarity.r, rarity.g, rarity.b, rarity.a};
    EXPECT_EQ(view.cardFrame->color, CardUiManager::ENEMY_FRAME_COLOR);
    EXPECT_EQ(view.valuePanel->GetComponent<Image>()->color, rarityColor);
    // Taken: the frame changes sides with the background, halfway through the capture.
    view.Run(view.StartCaptureAnimation(true));
    for (int i = 0; i < 120 && view.RunningTaskCount() > 0; ++i) engine->Step(test::UiDriver::STEP, false);
    EXPECT_EQ(view.cardBackground->sprite, CardUiManager::BLUE_BACKGROUND);
    EXPECT_EQ(view.cardFrame->color, CardUiManager::PLAYER_FRAME_COLOR);
    EXPECT_EQ(view.valuePanel->GetComponent<Image>()->color, rarityColor);
    EXPECT_NE(CardUiManager::PLAYER_FRAME_COLOR, CardUiManager::ENEMY_FRAME_COLOR);
}

}  // namespace
}  // namespace arvolt
