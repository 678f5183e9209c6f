// One dialog at a time in the match: the result takes the place of a card popup or the settings still open, Escape
// closes the top dialog only, and on the result Escape opens no settings (there is nothing left to surrender).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "base/Random.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "fight/ui/FightManager.h"
#include "fight/ui/FightScene.h"
#include "fight/ui/MatchSettingsHandler.h"
#include "settings/ui/MainSettingsDialogHandler.h"
#include "fight/ui/MatchCardDetailDialog.h"
#include "fight/ui/MatchResultDialog.h"
#include "fight/ui/MatchSceneFixture.h"
#include "ui/DialogShell.h"

namespace arvolt {
namespace {

class MatchDialogsSceneTest : public test::MatchSceneFixture {
protected:
    void SetUp() override {
        ASSERT_GT(LoadAll(), 0);
        if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();
        stageCardManager->SetStage(stageCardManager->stageData.groups.front().stages.front());
        stageDifficultyManager->ChangeDifficulty(Stage::Difficulty::EASY);
        fightSettings->SetAnimationTime(FightSettings::AnimationSpeed::NONE);
        Random::InitState(11);
        engine = std::make_unique<Engine>();
        FightScene::Register(engine->scenes);
        engine->scenes.LoadScene(FightScene::NAME);
        Ui().Frames(2);
        fight = Find("Canvas/Content")->GetComponent<FightManager>();
        ASSERT_NE(fight, nullptr);
        fight->onMatchEnd.AddListener([this](const FightManager::MatchEnd& end) { matchEnd = end; });
        popup = Find("Canvas/Content/Dialogs/CardDetailDialog")->GetComponent<MatchCardDetailDialog>();
        settings = Find(std::string("Canvas/Content/Dialogs/") + MainSettingsDialogHandler::NAME)->GetComponent<MatchSettingsHandler>();
        result = Find(std::string("Canvas/Content/Dialogs/") + MatchResultDialog::NAME)->GetComponent<MatchResultDialog>();
        ASSERT_TRUE(popup && settings && result);
        ASSERT_TRUE(Ui().StepUntil(
            [&] { return fight->playerTurn && !fight->placementRunning && fight->playerDeckManager->activate &&
                         !fight->playerDeckManager->lockContainerTrigger; },
            20000));
    }
    GameObject* Find(const std::string& path) { return engine->scenes.ActiveScene().Find(path); }
    int OpenDialogs() const {
        return (popup->IsShown() ? 1 : 0) + (settings->IsOpen() ? 1 : 0) + (result->shell->IsOpen() ? 1 : 0);
    }

    FightManager* fight = nullptr;
    MatchCardDetailDialog* popup = nullptr;
    MatchSettingsHandler* settings = nullptr;
    MatchResultDialog* result = nullptr;
    std::optional<FightManager::MatchEnd> matchEnd;
};

TEST_F(MatchDialogsSceneTest, EscapeClosesTheTopDialogAndTheResultOpensNoSettings) {
    // The popup over the match: Escape closes it and opens nothing else.
    Ui().Tap(FightScene::SlotCentre(false, 4));
    Ui().Frames(2);
    ASSERT_TRUE(popup->IsShown());
    Ui().Escape();
    EXPECT_EQ(OpenDialogs(), 0);
    // The settings: Escape closes them.
    Ui().Escape();
    EXPECT_TRUE(settings->IsOpen());
    EXPECT_EQ(OpenDialogs(), 1);
    Ui().Seconds(1);
    // Surrender, asked and confirmed: the settings go and the result comes, alone.
    Ui().Click(*settings->settings->quitButton);
    Ui().Click(*settings->confirmSurrenderButton);
    Ui().Seconds(1);
    ASSERT_TRUE(matchEnd && matchEnd->surrender);
    EXPECT_TRUE(result->shell->IsOpen());
    EXPECT_EQ(OpenDialogs(), 1);
    // Escape on the result: no settings, no surrender, the result stays.
    for (int i = 0; i < 2; ++i) Ui().Escape();
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_TRUE(result->shell->IsOpen());
    EXPECT_EQ(OpenDialogs(), 1);
}

TEST_F(MatchDialogsSceneTest, AMatchThatEndsUnderAnOpenPopupShowsTheResultAlone) {
    Ui().Tap(FightScene::SlotCentre(false, 5));
    Ui().Frames(2);
    ASSERT_TRUE(popup->IsShown());
    fight->Surrender();  // as the server's end of an online match would
    Ui().Seconds(1);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(result->shell->IsOpen());
    EXPECT_EQ(OpenDialogs(), 1);
}

TEST_F(MatchDialogsSceneTest, AMatchThatEndsUnderOpenSettingsShowsTheResultAlone) {
    Ui().Escape();
    ASSERT_TRUE(settings->IsOpen());
    fight->EndGame(FightManager::LOCAL_PLAYER_LOST);
    Ui().Seconds(1);
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_FALSE(fight->paused);
    EXPECT_TRUE(result->shell->IsOpen());
    EXPECT_EQ(OpenDialogs(), 1);
}

}  // namespace
}  // namespace arvolt
