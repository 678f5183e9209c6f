// What just happened stays readable: the card placed last, by either side, is marked until the next placement, and
// while a placement's chain resolves the count of cards it has taken shows beside the score on the placing side
// ("+3"), with the combo once cards taken in the chain take others in turn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Random.h"
#include "cards/view/CardUiManager.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Text.h"
#include "fight/ui/ChainCountHandler.h"
#include "fight/ui/FightManager.h"
#include "fight/ui/FightScene.h"
#include "fight/ui/MatchSceneFixture.h"
#include "support/LayoutCheck.h"
#include "support/ScreenshotSettings.h"
#include "ui/Widgets.h"

namespace arvolt {
namespace {

class LastMoveSceneTest : public test::MatchSceneFixture {
protected:
    // A story match the computer plays for both sides, at the normal animation speed.
    void Start(uint64_t seed, Renderer* renderer = nullptr) {
        fight = StartStoryMatch(Stage::Difficulty::HARD, seed, renderer, 1);
        ASSERT_NE(fight, nullptr);
        fight->debugFakePlayer = true;
        ASSERT_NE(fight->lastPlacedMark, nullptr);
        ASSERT_NE(fight->chainCount, nullptr);
    }

    Vec2 MarkCentre() const { return fight->lastPlacedMark->transform.WorldBounds().Center(); }
    Vec2 FieldCentre(int field) const {
        return fight->gameFieldCards[static_cast<size_t>(field)]->transform().WorldBounds().Center();
    }

    FightManager* fight = nullptr;
};

TEST_F(LastMoveSceneTest, TheLastPlacedCardIsMarkedUntilTheNextPlacementAndTheChainCountsWhatItTakes) {
    int combos = 0;
    int takes = 0;
    for (uint64_t seed = 1; seed <= 40 && (combos == 0 || takes == 0); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Start(seed);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_FALSE(fight->lastPlacedMark->activeSelf());  // nothing placed yet
        int placements = 0;
        int lastField = -1;
        fight->onPlacementResolved.AddListener([&](int field, const PlacementResolution& resolution) {
            ++placements;
            lastField = field;
            ChainCountHandler& chain = *fight->chainCount;
            EXPECT_EQ(chain.taken, resolution.captured);
            if (resolution.captured == 0) {
                EXPECT_FALSE(chain.IsShown());
                return;
            }
            ++takes;
            // Shown beside the score on the placing side, saying how many, and off the board, so no card of the
            // chain lies under it.
            EXPECT_TRUE(chain.IsShown());
            EXPECT_EQ(chain.takenText->text, ChainCountHandler::TakenText(resolution.captured));
            const bool enemy = fight->gameFieldCards[static_cast<size_t>(field)]->GetCard()->playerCard ==
                               Card::Owner::ENEMY_CARD;
            const RectF box = chain.transform().WorldBounds();
            EXPECT_NEAR(box.Center().x, (enemy ? chain.enemySpot : chain.playerSpot).x, 1);
            EXPECT_EQ(box.Center().x > CANVAS_WIDTH / 2, enemy);
            for (const CardUiManager* view : fight->gameFieldCards)
                EXPECT_FALSE(test::layout_check::Overlap(box, view->transform().WorldBounds()));
            for (const char* kept : {"Canvas/Content/ScoreBox", "Canvas/Content/PlayerPanel", "Canvas/Content/EnemyPanel"})
                EXPECT_FALSE(test::layout_check::Overlap(box, engine->scenes.ActiveScene().Find(kept)->transform.WorldBounds()))
                    << kept;
            // A take by a card other than the placed one is a chain of two links at least: the combo shows.
            bool chained = false;
            for (const AttackStep& step : resolution.steps) chained = chained || (step.Captures() && step.attacker != field);
            EXPECT_EQ(chain.combo >= ChainCountHandler::COMBO_FROM, chained);
            EXPECT_EQ(chain.comboText->gameObject().activeSelf(), chained);
            if (chained) {
                ++combos;
                EXPECT_EQ(chain.comboText->text,
                          widgets::Localized(ChainCountHandler::COMBO_KEY, {{"count", std::to_string(chain.combo)}}));
            }
        });
        for (int frame = 0; frame < 40000 && !fight->matchOver; ++frame) {
            Ui().Frames(1);
            if (placements > 0) {
                // From the first placement on, the mark lies on the card placed last, whoever placed it, until the
                // next card comes down.
                ASSERT_TRUE(fight->lastPlacedMark->activeSelf());
                const int field = fight->placementRunning ? -1 : lastField;
                if (field >= 0) {
                    EXPECT_NEAR(MarkCentre().x, FieldCentre(field).x, 1);
                    EXPECT_NEAR(MarkCentre().y, FieldCentre(field).y, 1);
                }
            }
        }
        ASSERT_TRUE(fight->matchOver);
        EXPECT_EQ(placements, FightManager::PLACEMENTS);
        // The last count fades a while after its chain.
        Ui().Seconds(ChainCountHandler::STAY_TIME + ChainCountHandler::FADE_TIME + 0.2f);
        EXPECT_FALSE(fight->chainCount->IsShown());
        engine.reset();
        Restart();
    }
    EXPECT_GT(takes, 0);
    EXPECT_GT(combos, 0) << "no match of these seeds had a combo";
}

// The count as it climbs during a combo, and then the mark on the card placed last, in every screenshot setting.
TEST_F(LastMoveSceneTest, Screenshots) {
    test::ForEachScreenshotSetting([&](SdlRenderer& sdl, const test::ScreenshotSetting& setting) {
        bool shotChain = false, shotMark = false;
        for (uint64_t seed = 1; seed <= 40 && !shotMark; ++seed) {
            Restart();
            Prefs::SetInt(LocalizationManager::PREF_LANGUAGE, setting.language);
            // The renderer comes once the combo runs: the search goes as the match test's does.
            Start(seed);
            ASSERT_FALSE(HasFatalFailure());
            for (int frame = 0; frame < 40000 && !fight->matchOver && !shotMark; ++frame) {
                Ui().Frames(1);
                // The combo's last take may end the chain; its count stays a moment after.
                if (!shotChain && fight->chainCount->IsShown() &&
                    fight->chainCount->combo >= ChainCountHandler::COMBO_FROM) {
                    engine->SetRenderer(&sdl);
                    Ui().Frames(10);  // the pop settles
                    Ui().DrawFrame();
                    EXPECT_TRUE(sdl.SaveScreenshot(setting.File("fight_chain_count")));
                    shotChain = true;
                }
                if (shotChain && !fight->placementRunning && !fight->chainCount->gameObject().activeSelf()) {
                    test::ExpectCleanLayout(*engine);
                    Ui().DrawFrame();
                    EXPECT_TRUE(sdl.SaveScreenshot(setting.File("fight_last_placed")));
                    shotMark = true;
                }
            }
            engine.reset();
        }
        EXPECT_TRUE(shotChain);
        EXPECT_TRUE(shotMark);
    });
}

}  // namespace
}  // namespace arvolt
