// The story map driven as a player drives it, inside the main menu: the map scrolls and reopens where it was
// left, a locked stage shows what unlocks it and offers no fight, an open stage shows its detail and play starts
// the match with that stage, and the difficulty tabs redraw every stage button in the next frame. The map and the
// detail pass the layout check in every screenshot setting, and every group title shown lies wholly in the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "fight/ui/FightScene.h"
#include "menu/ui/MainMenuFixture.h"
#include "shell/LocalizationManager.h"
#include "shell/Prefs.h"
#include "story/StageCardManager.h"
#include "story/StageDifficultyManager.h"
#include "story/ui/DifficultyTab.h"
#include "story/ui/StageButton.h"
#include "story/ui/StageDetailDialog.h"
#include "story/ui/StageLineDrawer.h"
#include "story/ui/StageMapHandler.h"
#include "support/LayoutCheck.h"
#include "support/ScreenshotSettings.h"
#include "ui/DialogShell.h"
#include "ui/UiNavigator.h"

namespace arvolt {
namespace {

std::string Localized(std::string_view key) {
    return LocalizationManager::instance->GetLocalizedValue(key);
}

// Every title drawn lies wholly inside the map's view (a title cut by the view's edge is a fault); at least one shows.
void ExpectTitlesInView(const StageMapHandler& map) {
    const RectF view = map.scrollRect->gameObject().transform.WorldBounds();
    int shown = 0;
    for (const GameObject* title : map.titles) {
        if (!title->activeInHierarchy()) continue;
        ++shown;
        const RectF r = title->transform.WorldBounds();
        EXPECT_GE(r.x, view.x - 0.5f) << title->name << " cut at the left edge";
        EXPECT_LE(r.x + r.w, view.x + view.w + 0.5f) << title->name << " cut at the right edge";
    }
    EXPECT_GT(shown, 0);
}

// Records where the screens asked to go instead of loading the match.
class RecordingNavigator : public UiNavigator {
public:
    std::vector<Place> opened;
    bool CanOpen(Place) const override { return true; }
    void Open(Place place) override { opened.push_back(place); }
    std::shared_ptr<AsyncOperation> Prepare(Place) override { return nullptr; }
};

class StageMap : public test::MainMenuFixture {
protected:
    StageMap() { UiNavigator::SetCurrent(&navigator); }
    ~StageMap() override { UiNavigator::SetCurrent(nullptr); }

    // The menu, then the story by its button on the main page.
    StageMapHandler& OpenStory() {
        Ui().Click(SectionButton("Left/MainMenuLeft/StoryButton"));
        Ui().Frames(60);
        return *Menu().stageMap;
    }
    StageButton& StageAt(const std::string& id) {
        StageButton* button = Menu().stageMap->FindStage(id);
        EXPECT_NE(button, nullptr) << id;
        return *button;
    }
    static bool Shown(const GameObject& o) { return o.activeInHierarchy(); }

    RecordingNavigator navigator;
};

TEST_F(StageMap, TheMapHoldsEveryStageOfTheNineGroupsOnItsRoad) {
    StartMenu();
    StageMapHandler& map = OpenStory();
    ASSERT_TRUE(map.shell->IsOpen());
    EXPECT_EQ(map.stageButtons.size(), stageCardManager->stageData.AllStages().size());
    for (const auto& group : stageCardManager->stageData.groups) {
        const GameObject* land = map.map->Find("Group_" + std::to_string(group.number));
        ASSERT_NE(land, nullptr);
        EXPECT_EQ(land->GetComponent<Image>()->sprite.rfind("story_map_", 0), 0u)
            << land->GetComponent<Image>()->sprite;
    }
    // A new player: only the first stage is open, and no stretch of the road is walked.
    EXPECT_FALSE(StageAt("1_1").IsLocked());
    EXPECT_TRUE(StageAt("1_2").IsLocked());
    ASSERT_NE(map.lineDrawer, nullptr);
    EXPECT_GE(map.lineDrawer->stretches.size(), map.stageButtons.size() - 1);
    for (size_t i = 0; i < map.lineDrawer->stretches.size(); ++i) EXPECT_FALSE(map.lineDrawer->IsWalked(i));
    // The road's ends lie on the buttons' centres.
    const LineRenderer& first = *map.lineDrawer->lines[0];
    const auto [from, to] = map.lineDrawer->stretches[0];
    const Vec2 start = first.gameObject().transform.LocalToWorldPoint(first.points[0]);
    const Vec2 centre = map.stageButtons[from]->gameObject().transform.WorldBounds().Center();
    EXPECT_NEAR(start.x, centre.x, 1);
    EXPECT_NEAR(start.y, centre.y, 1);
    (void)to;
}

// Scrolled from end to end, a title stays within its group's part of the view or is not drawn; over the first
// group's middle its title stands where it was built.
TEST_F(StageMap, EveryGroupTitleShownLiesWhollyInsideTheView) {
    StartMenu();
    StageMapHandler& map = OpenStory();
    ASSERT_EQ(map.titles.size(), stageCardManager->stageData.groups.size());
    constexpr int STEPS = 40;
    for (int step = 0; step <= STEPS; ++step) {
        SCOPED_TRACE(step);
        map.scrollRect->StopMovement();
        map.scrollRect->SetHorizontalNormalizedPosition(static_cast<float>(step) / STEPS);
        Ui().Frames(2);
        ExpectTitlesInView(map);
    }
    map.scrollRect->SetHorizontalNormalizedPosition(0);
    Ui().Frames(2);
    const GameObject& first = *map.titles[0];
    ASSERT_TRUE(first.activeInHierarchy());
    const RectF land = map.map->Find("Group_1")->transform.WorldBounds();
    EXPECT_NEAR(first.transform.WorldBounds().Center().x, land.Center().x, 1);
}

// The stretch from a group's last stage to the next group's first is not drawn over the ground between them.
TEST_F(StageMap, NoRoadIsDrawnAcrossTheGroundBetweenTwoGroups) {
    StartMenu();
    StageMapHandler& map = OpenStory();
    int crossing = 0;
    for (size_t i = 0; i < map.lineDrawer->stretches.size(); ++i) {
        const auto [from, to] = map.lineDrawer->stretches[i];
        const bool across = map.stageButtons[from]->stage->stageGroup != map.stageButtons[to]->stage->stageGroup;
        crossing += across ? 1 : 0;
        EXPECT_EQ(map.lineDrawer->lines[i]->gameObject().parent()->activeInHierarchy(), !across) << i;
    }
    EXPECT_GE(crossing, static_cast<int>(stageCardManager->stageData.groups.size()) - 1);
}

TEST_F(StageMap, AWonStageShowsItsCheckOpensTheNextAndWalksTheRoad) {
    StartMenu();
    playerManager->playerStats->stagesPlayed = {"1_1_EASY"};
    StageMapHandler& map = OpenStory();
    EXPECT_EQ(StageAt("1_1").questImage->sprite, StageAt("1_1").checkSprite);
    EXPECT_EQ(StageAt("1_2").questImage->sprite, StageAt("1_2").questSprite);
    EXPECT_FALSE(StageAt("1_2").IsLocked());
    EXPECT_FALSE(StageAt("1_3").IsLocked());
    EXPECT_TRUE(StageAt("1_4").IsLocked());
    int walked = 0;
    for (size_t i = 0; i < map.lineDrawer->stretches.size(); ++i) walked += map.lineDrawer->IsWalked(i) ? 1 : 0;
    EXPECT_EQ(walked, 2);  // 1_1 → 1_2 and 1_1 → 1_3
}

TEST_F(StageMap, TheMapScrollsAndReopensWhereItWasLeft) {
    StartMenu();
    StageMapHandler& map = OpenStory();
    ASSERT_FLOAT_EQ(map.scrollRect->horizontalNormalizedPosition(), 0);
    const Vec2 middle = map.scrollRect->gameObject().transform.WorldBounds().Center();
    Ui().Drag(middle, middle - Vec2{600, 0});
    Ui().Frames(120);  // the inertia runs out
    const float left = map.scrollRect->horizontalNormalizedPosition();
    EXPECT_GT(left, 0);
    EXPECT_FLOAT_EQ(stageCardManager->stageScroll, left);
    // The page button moves on by one view.
    Ui().Click(*map.nextButton);
    Ui().Frames(2);
    const float paged = map.scrollRect->horizontalNormalizedPosition();
    EXPECT_GT(paged, left);
    EXPECT_FLOAT_EQ(stageCardManager->stageScroll, paged);

    Ui().Escape();
    EXPECT_FALSE(map.shell->IsOpen());
    OpenStory();
    EXPECT_FLOAT_EQ(Menu().stageMap->scrollRect->horizontalNormalizedPosition(), paged);
    // And after a match: the menu built anew opens the story where it was.
    OpenMenu();
    ASSERT_TRUE(Menu().storyDialog->IsOpen());
    EXPECT_FLOAT_EQ(Menu().stageMap->scrollRect->horizontalNormalizedPosition(), paged);
    EXPECT_FLOAT_EQ(stageCardManager->stageScroll, paged);
}

TEST_F(StageMap, ALockedStageShowsWhatUnlocksItAndOffersNoFight) {
    StartMenu();
    OpenStory();
    StageDetailDialog& detail = *Menu().stageMap->stageDetailDialog;
    Ui().Click(*StageAt("1_2").button);
    Ui().Frames(50);
    ASSERT_TRUE(detail.IsOpen());
    EXPECT_FALSE(Shown(detail.playButton->gameObject()));
    EXPECT_FALSE(Shown(*detail.vicotryContainer));
    EXPECT_TRUE(Shown(*detail.unlockContainer));
    // 1_2 opens after 1_1: its picture is shown, not a hint.
    ASSERT_TRUE(Shown(*detail.unlockStages[0]));
    EXPECT_EQ(detail.unlockStageImages[0]->sprite, stageCardManager->stageData.FindStage("1_1")->stageSprite);
    EXPECT_FALSE(Shown(*detail.unlockStages[1]));
    EXPECT_FALSE(Shown(detail.winByText->gameObject()));
    Ui().Key(InputEvent::Key::SUBMIT);
    Ui().Frames(2);
    EXPECT_TRUE(navigator.opened.empty());
    EXPECT_EQ(stageCardManager->GetStage(), nullptr);
    Ui().Escape();
    EXPECT_FALSE(detail.IsOpen());
    EXPECT_TRUE(Menu().storyDialog->IsOpen());  // the map stays
}

TEST_F(StageMap, AnOpenStageShowsItsMoneyAndStrengthAndPlayStartsTheMatch) {
    StartMenu();
    OpenStory();
    StageDetailDialog& detail = *Menu().stageMap->stageDetailDialog;
    Ui().Click(*StageAt("1_1").button);
    Ui().Frames(50);
    ASSERT_TRUE(detail.IsOpen());
    const Stage& stage = *stageCardManager->stageData.FindStage("1_1");
    EXPECT_EQ(detail.stageNameText->text, Localized(stage.stageNameJson));
    EXPECT_EQ(detail.cardImage->sprite, stage.stageSprite);
    // The strength counts the two walls as well.
    int rarity = 0;
    for (const std::string& id : stage.GetEnemyCards(Stage::Difficulty::EASY)) {
        rarity += cardInstanceManager->GetInstanceOfCard(id)->GetCardRarity();
    }
    EXPECT_EQ(detail.difficultyValueText->text, std::to_string(rarity));
    const int own = playerManager->playerStats->deckRarityOne;
    const int expectedMoney = stage.stageMoney + Stage::REPEAT_VICTORY_MONEY + std::max(0, rarity - own);
    EXPECT_EQ(detail.victoryValueText->text, std::to_string(expectedMoney));
    EXPECT_TRUE(Shown(detail.playButton->gameObject()));
    EXPECT_FALSE(Shown(*detail.unlockContainer));
    EXPECT_FALSE(Shown(detail.noteText->gameObject()));  // a stage has no note

    Ui().Click(*detail.playButton);
    ASSERT_EQ(navigator.opened.size(), 1u);
    EXPECT_EQ(navigator.opened[0], UiNavigator::Place::MATCH);
    ASSERT_NE(stageCardManager->GetStage(), nullptr);
    EXPECT_EQ(stageCardManager->GetStage()->stageId, "1_1");
    EXPECT_FALSE(detail.IsOpen());
}

TEST_F(StageMap, TheDifficultyTabsRedrawEveryStageButtonInTheNextFrame) {
    StartMenu();
    playerManager->playerStats->stagesPlayed = {"1_1_EASY"};
    StageMapHandler& map = OpenStory();
    ASSERT_EQ(map.tabs.size(), 3u);
    EXPECT_TRUE(map.tabs[0]->selected);
    EXPECT_FALSE(map.tabs[1]->selected);
    std::vector<int> draws;
    for (StageButton* b : map.stageButtons) draws.push_back(b->draws);

    Ui().Click(*map.tabs[1]->button);  // the press and the release take a frame each
    EXPECT_EQ(stageDifficultyManager->difficulty, Stage::Difficulty::MEDIUM);
    EXPECT_EQ(Prefs::GetString(StageDifficultyManager::PREF_LAST_CLICKED_DIFFICULTY, ""), "MEDIUM");
    for (size_t i = 0; i < map.stageButtons.size(); ++i) {
        const StageButton& b = *map.stageButtons[i];
        EXPECT_EQ(b.difficulty, Stage::Difficulty::MEDIUM) << b.stage->stageId;
        EXPECT_EQ(b.draws, draws[i] + 1) << b.stage->stageId;
        const Color tint = b.frameImage->color;
        EXPECT_FLOAT_EQ(tint.r, StageButton::MEDIUM_TINT.r);
        EXPECT_FLOAT_EQ(tint.g, StageButton::MEDIUM_TINT.g);
        EXPECT_FLOAT_EQ(tint.b, StageButton::MEDIUM_TINT.b);
    }
    EXPECT_TRUE(map.tabs[1]->selected);
    EXPECT_FALSE(map.tabs[0]->selected);
    // On medium, 1_1 opens through its easy win; 1_2 was never won on easy.
    EXPECT_FALSE(StageAt("1_1").IsLocked());
    EXPECT_EQ(StageAt("1_1").questImage->sprite, StageAt("1_1").questSprite);
    EXPECT_TRUE(StageAt("1_2").IsLocked());
    for (size_t i = 0; i < map.lineDrawer->stretches.size(); ++i) EXPECT_FALSE(map.lineDrawer->IsWalked(i));

    // A locked medium stage with unlock pictures shows them; a stage opening with none shows the hint.
    Ui().Click(*StageAt("1_2").button);
    Ui().Frames(50);
    StageDetailDialog& detail = *map.stageDetailDialog;
    EXPECT_TRUE(Shown(*detail.unlockStages[0]));
    EXPECT_FALSE(Shown(detail.winByText->gameObject()));
    Ui().Escape();
    Ui().Click(*map.tabs[2]->button);
    EXPECT_TRUE(StageAt("1_1").IsLocked());  // hard needs the medium win
    EXPECT_FLOAT_EQ(StageAt("1_1").frameImage->color.g, StageButton::HARD_TINT.g);
    Ui().Click(*StageAt("1_1").button);
    Ui().Frames(50);
    EXPECT_TRUE(Shown(detail.winByText->gameObject()));
    EXPECT_EQ(detail.winByText->text, Localized("story_detail_unlocked_win_stage_medium"));
    EXPECT_FALSE(Shown(detail.playButton->gameObject()));
}

TEST_F(StageMap, ATabPressedBeforeTheDifficultyModuleIsReadyDoesNothing) {
    StartMenu();
    StageMapHandler& map = OpenStory();
    stageDifficultyManager->instance = nullptr;
    map.tabs[2]->ChangeDifficulty();
    StageDifficultyManager::instance = stageDifficultyManager.get();
    EXPECT_EQ(stageDifficultyManager->difficulty, Stage::Difficulty::EASY);
}

// Through the game's own navigator: play loads the match scene, whose opponent is the stage chosen on the map.
TEST_F(StageMap, PlayLoadsTheMatchAgainstTheChosenStage) {
    UiNavigator::SetCurrent(nullptr);
    StartMenu();
    playerManager->playerStats->stagesPlayed = {"1_1_EASY"};
    OpenStory();
    Ui().Click(*StageAt("1_3").button);
    Ui().Frames(50);
    Ui().Click(*Menu().stageMap->stageDetailDialog->playButton);
    ASSERT_TRUE(Ui().StepUntil([&] { return engine->scenes.ActiveScene().name() == FightScene::NAME; }, 120));
    Ui().Frames(5);
    ASSERT_NE(stageCardManager->GetStage(), nullptr);
    EXPECT_EQ(stageCardManager->GetStage()->stageId, "1_3");
    GameObject* name = engine->scenes.ActiveScene().Find("Canvas/Content/EnemyPanel/Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetComponent<arvolt::Text>()->text, Localized("S_1_3"));
}

// By keys alone: Tab walks to the first stage, Enter opens its detail, the focus lands on play and Enter fights.
TEST_F(StageMap, TheKeysReachAStageOpenItsDetailAndPlay) {
    StartMenu();
    StageMapHandler& map = OpenStory();
    GameObject& first = StageAt("1_1").gameObject();
    bool reached = false;
    for (int i = 0; i < 40 && !reached; ++i) {
        Ui().Key(InputEvent::Key::TAB);
        reached = engine->events.focused() == &first;
    }
    ASSERT_TRUE(reached);
    Ui().Key(InputEvent::Key::SUBMIT);
    Ui().Frames(60);
    ASSERT_TRUE(map.stageDetailDialog->IsOpen());
    EXPECT_EQ(engine->events.focused(), &map.stageDetailDialog->playButton->gameObject());
    Ui().Key(InputEvent::Key::SUBMIT);
    ASSERT_EQ(navigator.opened.size(), 1u);
    ASSERT_NE(stageCardManager->GetStage(), nullptr);
    EXPECT_EQ(stageCardManager->GetStage()->stageId, "1_1");
}

// The dialog serves other fights too: a detail of its own, shown as given, with its own play action; the stage
// of an earlier opening is forgotten, so play never starts that stage.
TEST_F(StageMap, AnotherKindOfFightShowsItsOwnDetailAndPlaysItsOwnAction) {
    StartMenu();
    StageMapHandler& map = OpenStory();
    StageDetailDialog& detail = *map.stageDetailDialog;
    Ui().Click(*StageAt("1_1").button);
    Ui().Frames(50);
    Ui().Escape();
    int played = 0;
    detail.Open({.name = "Puzzle 3", .picture = "puzzle_E_icon", .enemyRarity = 42, .money = 100},
                [&played] { ++played; });
    Ui().Frames(50);
    EXPECT_EQ(detail.stageNameText->text, "Puzzle 3");
    EXPECT_EQ(detail.difficultyValueText->text, "42");
    EXPECT_EQ(detail.victoryValueText->text, "100");
    EXPECT_TRUE(Shown(detail.playButton->gameObject()));
    EXPECT_FALSE(Shown(*detail.unlockContainer));
    Ui().Click(*detail.playButton);
    EXPECT_EQ(played, 1);
    EXPECT_EQ(stageCardManager->GetStage(), nullptr);
    ASSERT_EQ(navigator.opened.size(), 1u);
    EXPECT_EQ(navigator.opened[0], UiNavigator::Place::MATCH);
}

TEST_F(StageMap, TheMapAndTheDetailPassTheLayoutCheck) {
    ASSERT_GT(LoadAll(), 0);
    if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();
    playerManager->playerStats->money = 1250;
    playerManager->playerStats->stagesPlayed = {"1_1_EASY", "1_2_EASY", "1_3_EASY"};
    tutorialManager->SetTutorialComplete();
    tutorialManager->CompleteBagHelpShown();
    test::ForEachScreenshotSetting([&](SdlRenderer& sdl, const test::ScreenshotSetting& setting) {
        Prefs::SetString(MainScene::PREF_CURRENT_MENU, "STORY");
        stageCardManager->stageScroll = 0;
        stageDifficultyManager->ChangeDifficulty(Stage::Difficulty::EASY);
        Engine shots;
        shots.SetRenderer(&sdl);
        RegisterGameScenes(shots.scenes);
        shots.scenes.LoadScene(MainScene::NAME);
        test::UiDriver ui(shots);
        auto shoot = [&](const char* name) {
            SCOPED_TRACE(name);
            ui.Settle(60);
            test::ExpectCleanLayout(shots);
            EXPECT_TRUE(sdl.SaveScreenshot(setting.File(name)));
        };
        auto shootMap = [&](const char* name) {
            shoot(name);
            ExpectTitlesInView(*shots.scenes.ActiveScene().Find("Canvas")->GetComponent<MainScene>()->stageMap);
        };
        shootMap("story_map");
        MainScene& menu = *shots.scenes.ActiveScene().Find("Canvas")->GetComponent<MainScene>();
        StageMapHandler& map = *menu.stageMap;
        ui.Click(*map.FindStage("1_4")->button);
        shoot("story_detail");
        ui.Escape();
        ui.Click(*map.FindStage("1_5")->button);
        shoot("story_detail_locked");
        ui.Escape();
        ui.Click(*map.tabs[2]->button);
        map.ScrollTo(*map.FindStage("4_3"));
        shootMap("story_map_hard");
        ui.Click(*map.FindStage("4_3")->button);
        shoot("story_detail_hard_locked");
    });
}

}  // namespace
}  // namespace arvolt
