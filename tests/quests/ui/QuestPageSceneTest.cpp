// The quest page of the main menu driven as a player drives it: the tabs, the three groups of a list, collecting in
// the list and in the dialog (paid once, the coin counter and the menu's badge following), and the progress texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menu/ui/MainButton.h"
#include "menu/ui/MainMenuFixture.h"
#include "menu/ui/MainScene.h"
#include "quests/QuestManager.h"
#include "quests/ui/QuestDialogHelper.h"
#include "quests/ui/QuestItemHandler.h"
#include "quests/ui/SelectedQuestHandler.h"
#include "rules/player/PlayerStats.h"
#include "shell/LocalizationManager.h"
#include "ui/Badge.h"
#include "ui/DialogShell.h"
#include "ui/TabBar.h"

namespace arvolt {
namespace {

// Drives the real menu over a profile whose quest lists are set by hand, so order, badge and
// rewards can be foretold while the quests come from the game's content.
class QuestPage : public test::MainMenuFixture {
protected:
    // The menu with a daily list of nine quests: two ready to collect, five open and two collected.
    void StartWithDailyList() {
        StartMenu(120);
        PlayerStats& stats = *playerManager->playerStats;
        daily.clear();
        // Fixes the positions the tests count on: 0 is the bonus, 1 to 3 are easy, 4 to 6 medium,
        // and 7 and 8 hard.
        daily.push_back(questManager->dailyBonus->questId);
        for (const auto* pool : {&questManager->easyDailyQuests, &questManager->mediumDailyQuests})
            for (size_t i = 0; i < 3; ++i) daily.push_back((*pool)[i]->questId);
        for (size_t i = 0; i < 2; ++i) daily.push_back(questManager->hardDailyQuests[i]->questId);
        stats.dailyQuests = daily;
        // Finished without collected leaves 3 and 1 ready; 0, 2, 4, 5 and 6 are in neither list
        // and stay open. Both lists are deliberately out of daily order, so the page's sorting
        // shows.
        stats.dailyQuestsDone = {daily[3], daily[1], daily[7], daily[8]};
        stats.dailyQuestsDoneAndTaken = {daily[8], daily[7]};
        // The adventure and static lists are emptied because the badge is expected to count the
        // two ready daily quests and no others.
        stats.adventureQuestsDone.clear();
        stats.adventureQuestsDoneAndTaken.clear();
        stats.staticQuestsDone.clear();
        stats.staticQuestsDoneAndTaken.clear();
        // Rewards count as money earned today, so an amount left here could let a collect finish
        // an earning quest and upset the expected counts.
        stats.moneyEarnedToday = 0;
        questManager->currentPage = QuestManager::QuestPage::DAILY;
        // Opened last, because the badge and the list are compared with the profile values set
        // above.
        OpenMenu();
    }
    void OpenQuests() { Ui().Click(SectionButton("Right/MainMenuRight/QuestsButton")); }
    SelectedQuestHandler& List() { return *Menu().questList; }
    // Reads the entries at the time of the call, so it has to be called again after a tab change.
    std::vector<QuestItemHandler*> Items() {
        std::vector<QuestItemHandler*> items;
        for (GameObject* entry : List().Entries()) items.push_back(entry->GetComponent<QuestItemHandler>());
        return items;
    }
    std::vector<std::string> ShownIds() {
        std::vector<std::string> ids;
        for (QuestItemHandler* item : Items()) ids.push_back(item->GetItem()->questId);
        return ids;
    }
    Badge& QuestBadge() {
        return *SectionButton("Right/MainMenuRight/QuestsButton")
                    .gameObject()
                    .GetComponent<MainButton>()
                    ->newEventRight;
    }

    std::vector<std::string> daily;
};

TEST_F(QuestPage, TheDailyListShowsReadyThenOpenThenCollected) {
    StartWithDailyList();
    OpenQuests();
    // Ready quests follow the order of the finished list (3 before 1), open ones that of the daily
    // list, and collected ones that of the taken list (8 before 7).
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{daily[3], daily[1], daily[0], daily[2], daily[4], daily[5],
                                                    daily[6], daily[8], daily[7]}));
    const std::vector<QuestItemHandler*> items = Items();
    ASSERT_EQ(items.size(), 9u);
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i]->GetItem()->questId);
        // With two ready, five open and two collected quests, entries 0 and 1 are ready, 2 to 6
        // open, and 7 and 8 collected.
        const bool ready = i < 2, taken = i >= 7;
        EXPECT_EQ(items[i]->collectButton->gameObject().activeInHierarchy(), ready);
        // Button and text share the place in the entry: exactly one of them shows.
        EXPECT_EQ(items[i]->completeText->gameObject().activeInHierarchy(), !ready);
        if (taken) {
            EXPECT_EQ(items[i]->completeText->text, questManager->GetCompleteLabel());
        } else if (!ready) {
            EXPECT_EQ(items[i]->completeText->text,
                      QuestItemHandler::GetCompleteShortText(items[i]->GetItem(), playerManager->playerStats.get()));
        }
        EXPECT_EQ(items[i]->itemName->text, items[i]->GetItem()->GetQuestTitle());
        EXPECT_EQ(items[i]->questMoney->text, "+" + std::to_string(items[i]->GetItem()->GetQuestMoney()));
        EXPECT_EQ(items[i]->itemImage->sprite, items[i]->GetItem()->itemSprite);
    }
    EXPECT_EQ(List().selectedImage->sprite, SelectedQuestHandler::DAILY_SPRITE);
}

TEST_F(QuestPage, ATabRefillsTheListOnceAndFramesOnTheSameTabDoNot) {
    StartWithDailyList();
    OpenQuests();
    // Counting fills reveals a needless rebuild that comparing the ids would miss, since a refill
    // with the same quests looks the same.
    const int fills = List().fills;
    Ui().Click(*List().tabs->tabs[1]);
    Ui().Frames(5);
    EXPECT_EQ(List().fills, fills + 1);
    EXPECT_EQ(questManager->currentPage, QuestManager::QuestPage::ADVENTURE);
    EXPECT_EQ(ShownIds(), SelectedQuestHandler::GetStaticQuests(true));  // nothing done yet: the content order
    EXPECT_EQ(List().selectedImage->sprite, SelectedQuestHandler::ADVENTURE_SPRITE);
    EXPECT_EQ(List().tabs->selected, 1);
    Ui().Click(*List().tabs->tabs[2]);
    Ui().Frames(5);
    EXPECT_EQ(List().fills, fills + 2);
    // The argument chooses the kind: true gives the adventure quests, false the other static ones.
    EXPECT_EQ(ShownIds(), SelectedQuestHandler::GetStaticQuests(false));
    EXPECT_EQ(List().selectedImage->sprite, SelectedQuestHandler::OTHER_SPRITE);
    Ui().Click(*List().tabs->tabs[2]);  // the tab shown already
    Ui().Frames(5);
    // Clicking the selected tab again is not a change, so the count stays at two more than at the
    // start.
    EXPECT_EQ(List().fills, fills + 2);
}

TEST_F(QuestPage, CollectingPaysOnceAndTheCounterAndTheBadgeFollow) {
    StartWithDailyList();
    // Four quests are finished and two of them collected, which leaves 2.
    EXPECT_EQ(QuestBadge().countText->text, "2");
    OpenQuests();
    // The entry is used on after the collect: it keeps its place and its quest, and is not moved
    // to the collected group while the page is open.
    QuestItemHandler& first = *Items()[0];
    const Quest* quest = first.GetItem();
    const int reward = quest->GetQuestMoney();
    const int before = playerManager->playerStats->money;
    ASSERT_TRUE(first.collectButton->gameObject().activeInHierarchy());
    Ui().Click(*first.collectButton);
    EXPECT_EQ(playerManager->playerStats->money, before + reward);
    EXPECT_EQ(questManager->GetQuestCollectState(*quest), Quest::CollectState::TAKEN);
    // The entry shows the received label at once; the button is gone, so a second press cannot pay again.
    EXPECT_FALSE(first.collectButton->gameObject().activeInHierarchy());
    EXPECT_EQ(first.completeText->text, questManager->GetCompleteLabel());
    // A press where the button was reaches the entry, whose dialog offers no second collect either.
    Ui().Click(*first.collectButton);
    Ui().Seconds(1);
    ASSERT_TRUE(first.dialog->shell->IsOpen());
    EXPECT_FALSE(first.dialog->collectButton->gameObject().activeInHierarchy());
    EXPECT_EQ(first.dialog->completeText->text, questManager->GetCompleteLabel());
    Ui().Escape();
    // Checked a second time because the press in between must not have paid anything.
    EXPECT_EQ(playerManager->playerStats->money, before + reward);
    // The counter counts up to the new balance.
    Ui().Seconds(3);
    EXPECT_EQ(Menu().moneyText->text, std::to_string(before + reward));
    // The line under the section's title counts the rewards still waiting.
    GameObject* summary = Menu().questLeft->Find("Summary/Text");
    ASSERT_NE(summary, nullptr);
    // Of the two rewards ready at the start one is left. The expected text comes from the
    // localization with the count filled in, so the test does not depend on its wording.
    EXPECT_EQ(summary->GetComponent<arvolt::Text>()->text,
              LocalizationManager::instance->GetLocalizedValue("quest_summary_ready", {{"count", "1"}}));
    Ui().Click(*Menu().backButton);
    // Back on the main page the badge has dropped from 2 to 1, and it stays visible while a reward
    // is waiting.
    EXPECT_EQ(QuestBadge().countText->text, "1");
    EXPECT_TRUE(QuestBadge().gameObject().activeInHierarchy());
}

TEST_F(QuestPage, CollectingInTheDialogShowsTheLabelThereAndInTheList) {
    StartWithDailyList();
    OpenQuests();
    QuestItemHandler& second = *Items()[1];
    const Quest* quest = second.GetItem();
    // Clicks the entry itself, which opens the dialog; the entry's own collect button would pay at
    // once.
    Ui().Click(*second.entryButton);
    QuestDialogHelper& dialog = *second.dialog;
    Ui().Seconds(1);
    ASSERT_TRUE(dialog.shell->IsOpen());
    // The quest manager holds the quest for as long as its dialog is open; closing sets it back to
    // null, as checked after Escape.
    EXPECT_EQ(questManager->currentQuest, quest);
    EXPECT_EQ(dialog.title->text, quest->GetQuestTitle());
    // A quest ready to collect uses the small description next to the button, an open one the big
    // description.
    EXPECT_EQ(dialog.descriptionSmall->text, quest->GetQuestDescription());
    EXPECT_EQ(dialog.moneyText->text, "+" + std::to_string(quest->GetQuestMoney()));
    ASSERT_TRUE(dialog.collectButton->gameObject().activeInHierarchy());
    const int before = playerManager->playerStats->money;
    Ui().Click(*dialog.collectButton);
    EXPECT_EQ(playerManager->playerStats->money, before + quest->GetQuestMoney());
    EXPECT_FALSE(dialog.collectButton->gameObject().activeInHierarchy());
    EXPECT_TRUE(dialog.completeText->gameObject().activeInHierarchy());
    EXPECT_EQ(dialog.completeText->text, questManager->GetCompleteLabel());
    // The entry behind the dialog has to change along with it, or its button would still offer the
    // reward just paid.
    EXPECT_EQ(second.completeText->text, questManager->GetCompleteLabel());
    EXPECT_FALSE(second.collectButton->gameObject().activeInHierarchy());
    Ui().Escape();
    EXPECT_FALSE(dialog.shell->IsOpen());
    EXPECT_EQ(questManager->currentQuest, nullptr);
    // An open quest's dialog shows the big description and no button.
    QuestItemHandler& open = *Items()[2];
    // The entries share one dialog object, so the reference taken from the second entry also shows
    // this quest. What the collected quest left there, such as the label and the small
    // description, has to be replaced.
    Ui().Click(*open.entryButton);
    Ui().Seconds(1);
    EXPECT_TRUE(dialog.descriptionBig->gameObject().activeInHierarchy());
    EXPECT_FALSE(dialog.descriptionSmall->gameObject().activeInHierarchy());
    EXPECT_EQ(dialog.descriptionBig->text, open.GetItem()->GetQuestDescription());
    EXPECT_FALSE(dialog.collectButton->gameObject().activeInHierarchy());
    // Closes with the button this time, while the first dialog was closed with Escape.
    Ui().Click(*dialog.shell->closeButton);
    EXPECT_FALSE(dialog.shell->IsOpen());
}

TEST_F(QuestPage, TheKeysReachTheCollectButton) {
    StartWithDailyList();
    OpenQuests();
    QuestItemHandler& first = *Items()[0];
    const int before = playerManager->playerStats->money;
    // Tab walks the controls in draw order; Enter on the first collect button pays it.
    for (int i = 0; i < 40 && engine->events.focused() != &first.collectButton->gameObject(); ++i)
        Ui().Key(InputEvent::Key::TAB);
    // The loop gives up after 40 presses, so a button the focus cannot reach ends in this failure
    // and not in an endless test.
    ASSERT_EQ(engine->events.focused(), &first.collectButton->gameObject());
    Ui().Key(InputEvent::Key::SUBMIT);
    EXPECT_EQ(playerManager->playerStats->money, before + first.GetItem()->GetQuestMoney());
}

TEST_F(QuestPage, AFingerPicksATabAndCollectsAndTheWheelScrollsTheList) {
    StartWithDailyList();
    OpenQuests();
    // Presses and releases at the centre of the object with a frame after each, so the press is
    // handled before the release arrives.
    auto touch = [&](const GameObject& o) {
        const Vec2 at = o.transform.WorldBounds().Center();
        engine->QueueInput(InputEvent::PointerDown(at, 0));
        Ui().Frames(1);
        engine->QueueInput(InputEvent::PointerUp(at, 0));
        Ui().Frames(1);
    };
    QuestItemHandler& first = *Items()[0];
    const int before = playerManager->playerStats->money;
    touch(first.collectButton->gameObject());
    EXPECT_EQ(playerManager->playerStats->money, before + first.GetItem()->GetQuestMoney());
    touch(List().tabs->tabs[2]->gameObject());
    Ui().Frames(2);
    EXPECT_EQ(questManager->currentPage, QuestManager::QuestPage::OTHER);
    // A list that fits the page could not scroll, and the last check would then fail for a reason
    // unrelated to the wheel.
    ASSERT_GT(List().Entries().size(), 5u);  // more than the page shows
    // 1 is the top of the list, so scrolling down lowers the value.
    EXPECT_FLOAT_EQ(List().scrollRect->verticalNormalizedPosition(), 1);
    const Vec2 over = List().gameObject().transform.WorldBounds().Center();
    // The pointer is moved over the list before the wheel turns, and the wheel event carries the
    // same position.
    engine->QueueInput(InputEvent::PointerMove(over));
    engine->QueueInput(InputEvent::Wheel(over, {0, -3}));
    Ui().Frames(10);
    EXPECT_LT(List().scrollRect->verticalNormalizedPosition(), 1);
}

// The progress of open quests, on hand-made quests and a plain profile.
TEST(QuestProgressText, CountsAgainstTheGoalAndAdventureStagesWon) {
    // Needs neither menu nor modules: the text is worked out from the quest and the profile passed
    // in.
    PlayerStats stats;
    stats.moneyEarned = 3200;
    stats.moneyEarnedToday = 40;
    stats.dailyLogins = 6;
    // 9_9_EASY is not among the adventure quest's stages, so one of its four counts as won.
    stats.stagesPlayed = {"1_2_EASY", "9_9_EASY"};
    Quest earned;
    earned.questType = Quest::QuestType::MONEY_EARNED;
    earned.goal = 5000;
    // A quest that is not daily reads the total, 3200, and not the 40 of today.
    EXPECT_EQ(QuestItemHandler::GetCompleteShortText(&earned, &stats), "3200 / 5000");
    earned.daily = true;  // a daily quest counts the day
    EXPECT_EQ(QuestItemHandler::GetCompleteShortText(&earned, &stats), "40 / 5000");
    stats.moneyEarnedToday = 7000;  // not capped at the goal
    EXPECT_EQ(QuestItemHandler::GetCompleteShortText(&earned, &stats), "7000 / 5000");
    Quest adventure;
    adventure.questType = Quest::QuestType::STAGE_GROUP;
    // On a quest this list holds the stages to win, on a profile those already won. The goal is
    // left unset, since the 4 in the text is the length of the list.
    adventure.stagesPlayed = {"1_1_EASY", "1_2_EASY", "1_3_EASY", "1_4_EASY"};
    EXPECT_EQ(QuestItemHandler::GetCompleteShortText(&adventure, &stats), "1 / 4");
    Quest days;
    days.questType = Quest::QuestType::DAILY_BONUS;
    days.goal = 7;
    // Outside the daily list the days come from dailyLogins, here 6.
    EXPECT_EQ(QuestItemHandler::GetCompleteShortText(&days, &stats), "6 / 7");
    days.daily = true;
    // As a daily quest it counts today as one day, whatever dailyLogins holds.
    EXPECT_EQ(QuestItemHandler::GetCompleteShortText(&days, &stats), "1 / 7");
    // Without a quest the text is empty, so an entry that has none can still ask for it.
    EXPECT_EQ(QuestItemHandler::GetCompleteShortText(nullptr, &stats), "");
}

}  // namespace
}  // namespace arvolt
