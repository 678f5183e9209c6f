// The match's sides agree everywhere: the player's hand lies on the left and the opponent's on the right, so the
// score's first number and its blue chip are the player's, the who-starts arrow ends pointing at the hand of the
// side that starts, and the result dialog shows the player's points on the left.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "base/Random.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Text.h"
#include "fight/ui/FightManager.h"
#include "fight/ui/FightScene.h"
#include "fight/ui/MatchResultDialog.h"
#include "fight/ui/MatchSceneFixture.h"
#include "support/LayoutCheck.h"
#include "support/ScreenshotSettings.h"

namespace arvolt {
namespace {

class MatchSidesSceneTest : public test::MatchSceneFixture {
protected:
    void Start(uint64_t seed, Renderer* renderer = nullptr) {
        fight = StartStoryMatch(Stage::Difficulty::EASY, seed, renderer, 2);
        ASSERT_NE(fight, nullptr);
    }
    GameObject* Find(const std::string& path) { return engine->scenes.ActiveScene().Find(path); }

    // Where the who-starts arrow points on the canvas, as a unit vector: its picture points to its lower right.
    Vec2 ArrowHeading() {
        const RectTransform& picture = Find("Canvas/Content/PlayerDecision/Arrow/Picture")->transform;
        const Vec2 from = picture.LocalToWorldPoint({0, 0});
        const Vec2 to = picture.LocalToWorldPoint({1, 1});
        const Vec2 d = to - from;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        return {d.x / length, d.y / length};
    }

    // Runs the who-starts display to its end; the arrow's heading when the text has grown in.
    Vec2 HeadingAtTheEnd() {
        EXPECT_TRUE(Ui().StepUntil([&] { return fight->playerDecisionText->gameObject().transform.localScale().x >= 0.999f; },
                                   600));
        return ArrowHeading();
    }

    FightManager* fight = nullptr;
};

TEST_F(MatchSidesSceneTest, TheWhoStartsArrowEndsPointingAtTheHandOfTheSideThatStarts) {
    bool sawPlayer = false, sawEnemy = false;
    for (uint64_t seed = 1; seed <= 8 && !(sawPlayer && sawEnemy); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Start(seed);
        ASSERT_FALSE(HasFatalFailure());
        const bool playerStarts = fight->playerTurn;
        const Vec2 heading = HeadingAtTheEnd();
        // The player's hand is left of the arrow, the opponent's right of it.
        const float handX = FightScene::SlotCentre(!playerStarts, 0).x;
        const float arrowX = Find("Canvas/Content/PlayerDecision/Arrow")->transform.WorldBounds().Center().x;
        EXPECT_GT(std::abs(heading.x), 0.99f) << heading.x << ", " << heading.y;
        EXPECT_EQ(heading.x > 0, handX > arrowX) << (playerStarts ? "the player starts" : "the opponent starts");
        (playerStarts ? sawPlayer : sawEnemy) = true;
        engine.reset();
        Restart();
    }
    EXPECT_TRUE(sawPlayer);
    EXPECT_TRUE(sawEnemy);
}

TEST_F(MatchSidesSceneTest, TheScoreAndTheResultPointsPutThePlayerLeft) {
    Start(3);
    ASSERT_FALSE(HasFatalFailure());
    fight->SetScore();
    // The blue chip stands left of the plaque, the red one right, as the hands lie.
    const float player = Find("Canvas/Background/PlayerChip")->transform.WorldBounds().Center().x;
    const float enemy = Find("Canvas/Background/EnemyChip")->transform.WorldBounds().Center().x;
    EXPECT_LT(player, enemy);
    EXPECT_LT(player, FightScene::FieldCentre(1).x);
    EXPECT_EQ(fight->scoreText->text, FightManager::ScoreText(fight->playerScore, fight->enemyScore));
    EXPECT_EQ(FightManager::ScoreText(4, 1).find("4"), FightManager::ScoreText(4, 1).find(">") + 1);

    auto* result = Find(std::string("Canvas/Content/Dialogs/") + MatchResultDialog::NAME)->GetComponent<MatchResultDialog>();
    ASSERT_NE(result, nullptr);
    // Their places in the points row, where they fly back to from the icon.
    EXPECT_LT(result->playerPoints->gameObject().transform.anchoredPosition().x, 0);
    EXPECT_GT(result->enemyPoints->gameObject().transform.anchoredPosition().x, 0);
}

TEST_F(MatchSidesSceneTest, Screenshots) {
    test::ForEachScreenshotSetting([&](SdlRenderer& sdl, const test::ScreenshotSetting& setting) {
        Restart();
        Prefs::SetInt(LocalizationManager::PREF_LANGUAGE, setting.language);
        Start(1, &sdl);
        ASSERT_FALSE(HasFatalFailure());
        HeadingAtTheEnd();
        test::ExpectCleanLayout(*engine);
        Ui().DrawFrame();
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File(fight->playerTurn ? "sides_player_starts" : "sides_opponent_starts")));
        engine.reset();
    });
}

}  // namespace
}  // namespace arvolt
