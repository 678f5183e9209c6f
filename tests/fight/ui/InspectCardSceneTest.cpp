// Any face-up card can be looked at: a click on the player's own hand cards opens their detail popup even while the
// hand lock lets only the walls (or nothing) be played, a puzzle's open opponent cards open theirs, and a card back
// or a click while a card is carried opens nothing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "base/Random.h"
#include "cards/view/CardUiManager.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Text.h"
#include "fight/ui/CardClickHandler.h"
#include "fight/ui/DeckInitManager.h"
#include "fight/ui/FightManager.h"
#include "fight/ui/FightScene.h"
#include "fight/ui/MatchCardDetailDialog.h"
#include "fight/ui/MatchSceneFixture.h"
#include "support/LayoutCheck.h"
#include "support/ScreenshotSettings.h"

namespace arvolt {
namespace {

class InspectCardSceneTest : public test::MatchSceneFixture {
protected:
    void Start(bool puzzle, Renderer* renderer = nullptr) {
        ASSERT_GT(LoadAll(), 0);
        if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();
        if (puzzle) {
            ASSERT_FALSE(puzzleManager->GetAllPuzzles().empty());
            puzzleManager->activePuzzle = puzzleManager->GetAllPuzzles().front();
            stageCardManager->SetStage(std::nullopt);
        } else {
            stageCardManager->SetStage(stageCardManager->stageData.groups.front().stages.front());
        }
        stageDifficultyManager->ChangeDifficulty(Stage::Difficulty::EASY);
        fightSettings->SetAnimationTime(FightSettings::AnimationSpeed::NONE);
        Random::InitState(11);
        engine = std::make_unique<Engine>();
        if (renderer) engine->SetRenderer(renderer);
        FightScene::Register(engine->scenes);
        engine->scenes.LoadScene(FightScene::NAME);
        Ui().Frames(2);
        fight = engine->scenes.ActiveScene().Find("Canvas/Content")->GetComponent<FightManager>();
        ASSERT_NE(fight, nullptr);
        popup = engine->scenes.ActiveScene().Find("Canvas/Content/Dialogs/CardDetailDialog")->GetComponent<MatchCardDetailDialog>();
        ASSERT_NE(popup, nullptr);
    }

    // The player may move: the hand is open and nothing runs.
    bool PlayerMayMove() const {
        return fight->playerTurn && !fight->placementRunning && !fight->matchOver &&
               !fight->playerDeckManager->lockContainerTrigger && fight->playerDeckManager->activate;
    }
    CardUiManager& Slot(bool enemy, int slot) {
        return *(enemy ? fight->enemyDeckManager : fight->playerDeckManager)->deckCardManagers[static_cast<size_t>(slot)];
    }
    // A click on the slot; whether the popup then shows that slot's card.
    bool OpensWithItsCard(bool enemy, int slot) {
        Ui().Tap(FightScene::SlotCentre(enemy, slot));
        Ui().Frames(2);
        const bool shown = popup->IsShown() && popup->cardView->GetCard() && Slot(enemy, slot).GetCard() &&
                           popup->cardView->GetCard()->id == Slot(enemy, slot).GetCard()->id;
        if (popup->IsShown()) {
            popup->Close();
            Ui().Frames(2);
        }
        return shown;
    }

    FightManager* fight = nullptr;
    MatchCardDetailDialog* popup = nullptr;
};

TEST_F(InspectCardSceneTest, TheOwnHandOpensItsPopupWhileOnlyTheWallsMayBePlayed) {
    Start(false);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Ui().StepUntil([&] { return PlayerMayMove(); }, 20000));
    // Only the walls may be played: the other cards lie under the dimming cover, locked.
    ASSERT_TRUE(fight->playerDeckManager->lockContainerWall->activeSelf());
    ASSERT_FALSE(fight->playerDeckManager->deckCardClickHandlers[4]->dragable);
    EXPECT_TRUE(OpensWithItsCard(false, 4));
    EXPECT_TRUE(OpensWithItsCard(false, 7));
    // The locked card still does not move.
    EXPECT_EQ(Slot(false, 4).transform().anchoredPosition(), FightScene::SlotCentre(false, 4));
    // The opponent's hand shows backs: nothing to look at.
    EXPECT_FALSE(OpensWithItsCard(true, 3));
}

TEST_F(InspectCardSceneTest, APuzzlesOpenOpponentCardsOpenTheirPopup) {
    Start(true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Ui().StepUntil([&] { return PlayerMayMove(); }, 20000));
    int opened = 0;
    for (int slot = 0; slot < DeckInitManager::SLOT_COUNT; ++slot) {
        CardUiManager& view = Slot(true, slot);
        const Card* card = view.GetCard();
        if (view.disabled || !card || card->isWall) continue;
        EXPECT_TRUE(OpensWithItsCard(true, slot)) << "slot " << slot;
        ++opened;
    }
    EXPECT_GT(opened, 0);
}

TEST_F(InspectCardSceneTest, NothingOpensWhileACardIsCarried) {
    Start(false);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Ui().StepUntil([&] { return PlayerMayMove(); }, 20000));
    // The wall in slot 0 is carried halfway to the board...
    const Vec2 from = FightScene::SlotCentre(false, 0);
    Ui().Press(from);
    for (int i = 1; i <= 4; ++i) Ui().MoveTo(from + Vec2{40.0f * i, 0});
    ASSERT_EQ(CardClickHandler::Carried(), fight->playerDeckManager->deckCardClickHandlers[0]);
    // ...when a click reaches another card (a second finger): no popup.
    PointerEventData click;
    fight->playerDeckManager->deckCardClickHandlers[4]->OnPointerClick(click);
    EXPECT_FALSE(popup->IsShown());
    Ui().Release(from);
    EXPECT_EQ(CardClickHandler::Carried(), nullptr);
    fight->playerDeckManager->deckCardClickHandlers[4]->OnPointerClick(click);
    EXPECT_TRUE(popup->IsShown());
}

TEST_F(InspectCardSceneTest, Screenshots) {
    test::ForEachScreenshotSetting([&](SdlRenderer& sdl, const test::ScreenshotSetting& setting) {
        Restart();
        Prefs::SetInt(LocalizationManager::PREF_LANGUAGE, setting.language);
        Start(false, &sdl);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Ui().StepUntil([&] { return PlayerMayMove(); }, 20000));
        Ui().Tap(FightScene::SlotCentre(false, 5));
        Ui().Settle(60);
        ASSERT_TRUE(popup->IsShown());
        // The labels keep one size on one line in either language (the layout check holds them to their boxes),
        // and the rarity score stands in a row of its own, apart from the rarity class.
        for (const char* row : {"Attack", "AttackType", "PhyDef", "MagDef", "Rarity"}) {
            const Text* label = popup->gameObject().Find(std::string("Dialog/") + row + "/Label")->GetComponent<Text>();
            ASSERT_NE(label, nullptr) << row;
            EXPECT_FALSE(label->bestFit) << row;
            EXPECT_FALSE(label->wrap) << row;
            EXPECT_EQ(label->fontSize, popup->gameObject().Find("Dialog/Attack/Label")->GetComponent<Text>()->fontSize);
        }
        EXPECT_EQ(popup->rarityText->gameObject().parent()->name, "Rarity");
        EXPECT_EQ(popup->rarityText->text, std::to_string(Slot(false, 5).GetCard()->GetCardRarity()));
        EXPECT_EQ(popup->rarityClassText->text.find(popup->rarityText->text), std::string::npos);
        test::ExpectCleanLayout(*engine);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("fight_inspect_locked_card")));
        engine.reset();
    });
}

}  // namespace
}  // namespace arvolt
