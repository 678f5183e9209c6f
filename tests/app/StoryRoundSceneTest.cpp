// One round of the campaign played through real input in the game's own scenes: the main menu's story, a stage's
// detail, its match against the easy computer won by the player's drags, the result, back on the map with the stage
// checked and the next one open, today's quest on that stage ready in the quest page and paid once, the coins
// shown in the shop and a pack bought with them, revealed, in the bag and saved. And a puzzle the same way from its
// page, through the shared fight detail, won and marked solved. The random is seeded, so the
// computer's moves and who starts are the same on every run. Both rounds run in English and in German, drawn by
// the software renderer at 1920x1080, and every screen on the way passes the layout check and is kept as a picture
// (round_<screen>_1920x1080_<language>.png in the artefacts).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Random.h"
#include "cards/view/CardUiManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fight/FightSettings.h"
#include "fight/ui/CardClickHandler.h"
#include "fight/ui/DeckInitManager.h"
#include "fight/ui/FightManager.h"
#include "fight/ui/FightScene.h"
#include "fight/ui/MatchResultDialog.h"
#include "menu/ui/MainMenuFixture.h"
#include "menu/ui/MainScene.h"
#include "puzzles/PuzzleManager.h"
#include "puzzles/ui/PuzzleItemHandler.h"
#include "puzzles/ui/SelectedPuzzleHandler.h"
#include "quests/QuestManager.h"
#include "quests/ui/QuestItemHandler.h"
#include "quests/ui/SelectedQuestHandler.h"
#include "rules/player/PlayerStats.h"
#include "shop/ui/SelectedShopHandler.h"
#include "shop/ui/ShopContainerLeft.h"
#include "shop/ui/ShopItemDialog.h"
#include "shop/ui/ShopItemHandler.h"
#include "story/StageCardManager.h"
#include "story/StageDifficultyManager.h"
#include "story/ui/StageButton.h"
#include "story/ui/StageDetailDialog.h"
#include "story/ui/StageMapHandler.h"
#include "support/LayoutCheck.h"
#include "support/ScreenshotSettings.h"
#include "support/TestPaths.h"
#include "ui/DialogShell.h"
#include "ui/TabBar.h"

namespace arvolt {
namespace {

// The first stage with a daily quest of its own (1_1 has none): open once 1_1 is won.
constexpr const char* STAGE = "1_3";
constexpr const char* NEXT_STAGE = "1_4";  // opened by winning it
constexpr const char* STAGE_QUEST = "QD_E_STAGE_1_3";
// A run in which the player's plain plan below wins by 11 to 5, the score today's stage quest asks for.
constexpr uint64_t SEED = 13;
// The second easy puzzle, which the same plan wins by 10 to 6 against the hard computer (whatever the seed of the
// few we tried; the seed is fixed all the same).
constexpr size_t PUZZLE_INDEX = 1;
constexpr uint64_t PUZZLE_SEED = 1;

class StoryRound : public test::MainMenuFixture, public ::testing::WithParamInterface<int> {
protected:
    StoryRound() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::filesystem::create_directories(test::ArtefactsDir());
        std::string error;
        sdl = SdlRenderer::Create({.width = 1920, .height = 1080}, error);
        EXPECT_TRUE(sdl) << error;
        Display::Install(&display);  // after the window, which puts itself in as the display
        drawWith = sdl.get();
    }
    ~StoryRound() override { engine.reset(); }  // before the window it draws into

    std::unique_ptr<SdlRenderer> sdl;

    // The menu with the modules loaded and the profile new, in the language of the run.
    void StartRound(int money) {
        StartMenu(money);
        localizationManager->ChangeLanguage(GetParam());
    }
    // The screen as it shows: clean in the layout check and kept as a picture.
    void Shoot(const std::string& name) {
        SCOPED_TRACE(name);
        Ui().Settle(1);
        test::ExpectCleanLayout(*engine);
        EXPECT_TRUE(sdl->SaveScreenshot(test::ScreenshotSetting{1920, 1080, GetParam()}.File("round_" + name)));
    }

    std::string Active() { return engine->scenes.ActiveScene().name(); }
    StageButton& StageAt(const std::string& id) {
        StageButton* button = Menu().stageMap->FindStage(id);
        EXPECT_NE(button, nullptr) << id;
        return *button;
    }
    FightManager* Fight() {
        GameObject* content = engine->scenes.ActiveScene().Find("Canvas/Content");
        return content ? content->GetComponent<FightManager>() : nullptr;
    }
    bool PlayerMayMove(const FightManager& fight) const {
        return fight.playerTurn && !fight.placementRunning && !fight.matchOver &&
               !fight.playerDeckManager->lockContainerTrigger && fight.playerDeckManager->activate &&
               !fight.playerDecisionContainer->activeSelf();
    }
    // Whether the help the first match after the tutorial shows lies over the player's hand.
    bool HelpCoversTheHand() {
        for (GameObject* o = engine->events.Raycast(FightScene::SlotCentre(false, 0)); o; o = o->parent())
            if (o->name == "HelpDialog") return true;
        return false;
    }
    // The match scene once it shows, with the first match's help read and closed by Escape.
    FightManager* EnterTheMatch() {
        FightManager* fight = nullptr;
        EXPECT_TRUE(Ui().StepUntil([&] { return Active() == FightScene::NAME && (fight = Fight()) != nullptr; }, 120));
        if (!fight) return nullptr;
        EXPECT_TRUE(Ui().StepUntil([&] { return HelpCoversTheHand(); }, 1200));
        Ui().Escape();
        EXPECT_TRUE(Ui().StepUntil([&] { return !HelpCoversTheHand(); }, 120));
        return fight;
    }
    // The result dialog once its count has run, then continue into the menu.
    void ContinueIntoTheMenu(const std::string& shot) {
        auto* object =
            engine->scenes.ActiveScene().Find(std::string("Canvas/Content/Dialogs/") + MatchResultDialog::NAME);
        ASSERT_NE(object, nullptr);
        MatchResultDialog& result = *object->GetComponent<MatchResultDialog>();
        ASSERT_TRUE(Ui().StepUntil(
            [&] {
                return result.dialogVisible && !result.animationRunning &&
                       result.continueButton->gameObject().activeInHierarchy();
            },
            3000));
        Ui().Frames(60);  // the dialog's opening has settled
        Shoot(shot);
        Ui().Click(*result.continueButton);
        ASSERT_TRUE(Ui().StepUntil([&] { return Active() == MainScene::NAME; }, 600));
        Ui().Frames(60);
    }
    QuestItemHandler* QuestEntry(const std::string& id) {
        for (GameObject* entry : Menu().questList->Entries()) {
            auto* item = entry->GetComponent<QuestItemHandler>();
            if (item && item->GetItem() && item->GetItem()->questId == id) return item;
        }
        return nullptr;
    }

    // The player's turns, each a drag of one hand card onto an empty field, until the match is over: a plain plan
    // without looking at the cards, the hand in turn onto free fields spread over the board.
    void PlayTheMatch(FightManager& fight, std::optional<FightManager::MatchEnd>& end, const std::string& shot) {
        for (int move = 0; move < FightManager::PLACEMENTS && !end; ++move) {
            ASSERT_TRUE(Ui().StepUntil([&] { return end.has_value() || PlayerMayMove(fight); }, 20000))
                << "the match stalled at turn " << fight.currentTurn;
            if (end) break;
            std::vector<int> slots, fields;
            for (int slot = 0; slot < DeckInitManager::SLOT_COUNT; ++slot)
                if (fight.playerDeckManager->deckCardClickHandlers[static_cast<size_t>(slot)]->dragable)
                    slots.push_back(slot);
            for (int field = 0; field < FightManager::PLACEMENTS; ++field)
                if (!fight.gameFieldCards[static_cast<size_t>(field)]->IsCardSet()) fields.push_back(field);
            ASSERT_FALSE(slots.empty());
            ASSERT_FALSE(fields.empty());
            const int slot = slots[static_cast<size_t>(move) % slots.size()];
            const int field = fields[static_cast<size_t>(move * 7) % fields.size()];
            const int turn = fight.currentTurn;
            if (move == 2) Shoot(shot);  // both walls down, the first cards in play
            Ui().Drag(FightScene::SlotCentre(false, slot), FightScene::FieldCentre(field));
            ASSERT_TRUE(Ui().StepUntil([&] { return end.has_value() || fight.currentTurn > turn; }, 4000))
                << "slot " << slot << " field " << field << " turn " << turn << " may " << PlayerMayMove(fight);
        }
        ASSERT_TRUE(Ui().StepUntil([&] { return end.has_value(); }, 20000));
    }
};

TEST_P(StoryRound, AStageWonFromTheMapIsCheckedItsQuestPaysOnceAndTheWinningsBuyAPack) {
    Random::InitState(SEED);
    StartRound(120);
    PlayerStats& stats = *playerManager->playerStats;
    stats.stagesPlayed = {"1_1_EASY"};
    stats.dailyQuests = {questManager->dailyBonus->questId, STAGE_QUEST};
    stats.dailyQuestsDone.clear();
    stats.dailyQuestsDoneAndTaken.clear();
    stageDifficultyManager->ChangeDifficulty(Stage::Difficulty::EASY);
    fightSettings->SetAnimationTime(FightSettings::AnimationSpeed::FAST);
    OpenMenu();
    Shoot("menu");

    // The story by its button; the stage still shows its quest marker, the next one is locked.
    Ui().Click(SectionButton("Left/MainMenuLeft/StoryButton"));
    Ui().Frames(60);
    ASSERT_TRUE(Menu().storyDialog->IsOpen());
    Shoot("story_map");
    EXPECT_NE(StageAt(STAGE).questImage->sprite, StageAt(STAGE).checkSprite);
    EXPECT_TRUE(StageAt(NEXT_STAGE).IsLocked());
    Ui().Click(*StageAt(STAGE).button);
    Ui().Frames(50);
    StageDetailDialog& detail = *Menu().stageMap->stageDetailDialog;
    ASSERT_TRUE(detail.IsOpen());
    const int victoryMoney = std::stoi(detail.victoryValueText->text);
    EXPECT_GT(victoryMoney, 0);
    Shoot("stage_detail");
    Ui().Click(*detail.playButton);

    // The match against the stage, won by the player's drags.
    FightManager* fight = EnterTheMatch();
    ASSERT_NE(fight, nullptr);
    ASSERT_NE(stageCardManager->GetStage(), nullptr);
    EXPECT_EQ(stageCardManager->GetStage()->stageId, STAGE);
    EXPECT_TRUE(tutorialManager->WasFightHelpShown());  // the first match after the tutorial showed its help
    std::optional<FightManager::MatchEnd> end;
    fight->onMatchEnd.AddListener([&end](const FightManager::MatchEnd& e) { end = e; });
    const int before = stats.money;
    PlayTheMatch(*fight, end, "match");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(end->result, FightManager::Result::VICTORY)
        << "player " << end->playerScore << " : computer " << end->enemyScore;
    ASSERT_GE(end->playerScore, questManager->GetQuestById(STAGE_QUEST)->GetGoal());

    // The result pays the stage's money; continue leads back into the menu, where the story was left open.
    ContinueIntoTheMenu("result");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(stats.money, before + victoryMoney);
    ASSERT_TRUE(Menu().storyDialog->IsOpen());
    EXPECT_EQ(StageAt(STAGE).questImage->sprite, StageAt(STAGE).checkSprite);
    EXPECT_FALSE(StageAt(NEXT_STAGE).IsLocked());
    EXPECT_EQ(Menu().moneyText->text, std::to_string(stats.money));
    Shoot("story_map_won");

    // Out of the story by Escape, into the quests: the stage's quest waits to be collected, and pays once.
    Ui().Escape();
    Ui().Frames(30);
    ASSERT_FALSE(Menu().storyDialog->IsOpen());
    Ui().Click(SectionButton("Right/MainMenuRight/QuestsButton"));
    Ui().Frames(10);
    Ui().Click(*Menu().questList->tabs->tabs[0]);
    Ui().Frames(10);
    QuestItemHandler* quest = QuestEntry(STAGE_QUEST);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(Menu().questList->Entries().front()->GetComponent<QuestItemHandler>(), quest);  // ready goes first
    ASSERT_TRUE(quest->collectButton->gameObject().activeInHierarchy());
    const int reward = quest->GetItem()->GetQuestMoney();
    EXPECT_GT(reward, 0);
    const int beforeCollect = stats.money;
    Shoot("quests_ready");
    Ui().Click(*quest->collectButton);
    Ui().Frames(10);
    Shoot("quests_collected");
    EXPECT_EQ(stats.money, beforeCollect + reward);
    quest = QuestEntry(STAGE_QUEST);
    ASSERT_NE(quest, nullptr);
    EXPECT_FALSE(quest->collectButton->gameObject().activeInHierarchy());
    questManager->TakeQuest(STAGE_QUEST);  // taken already: a second collect pays nothing
    EXPECT_EQ(stats.money, beforeCollect + reward);

    // Back to the main page and into the shop: its counter has counted up to the balance.
    Ui().Click(*Menu().backButton);
    Ui().Frames(10);
    Ui().Click(SectionButton("Right/MainMenuRight/ShopButton"));
    ASSERT_TRUE(Ui().StepUntil([&] { return Menu().moneyText->text == std::to_string(stats.money); }, 600));
    EXPECT_EQ(Menu().currentMenu, MainScene::MainButton::SHOP);
    EXPECT_EQ(stats.money, 120 + victoryMoney + reward);

    // The winnings buy the single monster: paid, the card in the bag, turned by show all, and the profile saved.
    ShopContainerLeft& shop = *Menu().shop;
    Ui().Click(*shop.list->tabs->tabs[1]);
    Ui().Frames(10);
    ShopItemHandler* single = nullptr;
    for (GameObject* o : shop.list->Entries()) {
        auto* entry = o->GetComponent<ShopItemHandler>();
        if (entry && entry->GetItem().itemNameJson == "shop_item_single_name") single = entry;
    }
    ASSERT_NE(single, nullptr);
    Shoot("shop");
    const int price = single->GetItem().neededGameMoney;
    ASSERT_GE(stats.money, price);
    Ui().Click(*single->button);
    Ui().Seconds(1);
    ShopItemDialog& pack = *shop.itemDialog;
    ASSERT_TRUE(pack.IsOpen());
    Shoot("shop_pack");
    const int beforeBuy = stats.money;
    const auto bag = stats.cardsInBag;
    Ui().Click(*pack.buyButton);
    Ui().Frames(2);
    EXPECT_EQ(stats.money, beforeBuy - price);
    ASSERT_EQ(stats.cardsInBag.size(), bag.size() + 1);
    EXPECT_EQ(pack.FilledPlaces(), 1);
    Ui().Seconds(2);  // the reveal's stage has come up
    Shoot("shop_reveal");
    Ui().Click(*pack.closeButton);  // show all
    Ui().Seconds(1);
    Shoot("shop_revealed");
    EXPECT_EQ(pack.shownCards, (std::vector<int>{0}));
    Ui().Click(*pack.closeButton);
    Ui().Frames(2);
    EXPECT_FALSE(pack.IsOpen());
    ASSERT_TRUE(Ui().StepUntil([&] { return Menu().moneyText->text == std::to_string(stats.money); }, 600));
    const std::unique_ptr<PlayerStats> saved = playerManager->LoadPlayerStatsLocal();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->money, stats.money);
    EXPECT_EQ(saved->cardsInBag, stats.cardsInBag);
    EXPECT_NE(std::find(saved->stagesPlayed.begin(), saved->stagesPlayed.end(), std::string(STAGE) + "_EASY"),
              saved->stagesPlayed.end());

    // The new card waits in the bag, whose first visit tells how the bag works.
    Ui().Click(*Menu().backButton);
    Ui().Frames(10);
    Ui().Click(SectionButton("Right/MainMenuRight/BagButton"));
    Ui().Frames(60);
    EXPECT_EQ(Menu().currentMenu, MainScene::MainButton::BAG);
    Shoot("bag_help");
    Ui().Escape();
    Ui().Frames(30);
    Shoot("bag");
}

// A puzzle from the puzzle page the same way: its detail in the shared fight dialog, play, the match won by the
// player's drags, and back on the page it has moved to the end, solved, with its money paid once.
TEST_P(StoryRound, APuzzleWonFromItsPageIsSolvedAndPaysOnce) {
    Random::InitState(PUZZLE_SEED);
    StartRound(120);
    PlayerStats& stats = *playerManager->playerStats;
    stats.easyPuzzles.clear();
    stats.mediumPuzzles.clear();
    stats.hardPuzzles.clear();
    puzzleManager->currentPage = PuzzleManager::PuzzlePage::EASY;
    fightSettings->SetAnimationTime(FightSettings::AnimationSpeed::FAST);
    OpenMenu();
    Ui().Click(SectionButton("Left/MainMenuLeft/PuzzleButton"));
    Ui().Frames(10);
    auto entries = Menu().puzzleList->Entries();
    ASSERT_LT(PUZZLE_INDEX, entries.size());
    PuzzleItemHandler& item = *entries[PUZZLE_INDEX]->GetComponent<PuzzleItemHandler>();
    const Puzzle puzzle = item.GetItem();
    Shoot("puzzles");
    Ui().Click(*item.entryButton);
    Ui().Seconds(1);
    ASSERT_TRUE(Menu().puzzleDetail->IsOpen());
    EXPECT_EQ(Menu().puzzleDetail->victoryValueText->text, "100");
    Shoot("puzzle_detail");
    Ui().Click(*Menu().puzzleDetail->playButton);
    FightManager* fight = EnterTheMatch();
    ASSERT_NE(fight, nullptr);
    ASSERT_TRUE(puzzleManager->activePuzzle.has_value());
    EXPECT_EQ(puzzleManager->activePuzzle->id, puzzle.id);
    std::optional<FightManager::MatchEnd> end;
    fight->onMatchEnd.AddListener([&end](const FightManager::MatchEnd& e) { end = e; });
    PlayTheMatch(*fight, end, "puzzle_match");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(end->result, FightManager::Result::VICTORY)
        << "player " << end->playerScore << " : computer " << end->enemyScore;
    ContinueIntoTheMenu("puzzle_result");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(stats.money, 220);
    ASSERT_TRUE(Menu().puzzleList->gameObject().activeInHierarchy());
    PuzzleItemHandler& last = *Menu().puzzleList->Entries().back()->GetComponent<PuzzleItemHandler>();
    EXPECT_EQ(last.GetItem().id, puzzle.id);
    EXPECT_TRUE(last.doneImage->gameObject().activeInHierarchy());
    EXPECT_EQ(last.itemMoneyText->text, "0");
    Shoot("puzzles_solved");
    EXPECT_EQ(playerManager->SaveWonPuzzle(puzzle), -1);  // booked once
    EXPECT_EQ(stats.money, 220);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, StoryRound,
                         ::testing::Values(LocalizationManager::LANGUAGE_ENGLISH,
                                           LocalizationManager::LANGUAGE_GERMAN),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == LocalizationManager::LANGUAGE_GERMAN ? "German" : "English";
                         });

}  // namespace
}  // namespace arvolt
