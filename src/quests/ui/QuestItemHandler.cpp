/*
 * Builds one entry of the quest list and redraws its lower right corner as the quest moves from
 * open to done to taken. SetItem fills the fixed parts once, while ShowCollectState redraws the
 * changing part, both from SetItem and on the manager's onChanged event while the entry is
 * enabled. A press on the entry passes the quest to the dialog through QuestManager's
 * currentQuest; a press on the collect button goes to TakeQuest and leaves the redraw to the
 * event. Progress texts come from the player's stats and are worked out anew on each redraw.
 */
#include "quests/ui/QuestItemHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "quests/QuestManager.h"
#include "quests/ui/QuestDialogHelper.h"
#include "rules/player/PlayerStats.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

constexpr float PICTURE_SIZE = 118;
constexpr float STATE_WIDTH = 250;
constexpr float LINE = 48;  // the difficulty and the reward lines

std::string Pair(int count, int goal) {
    return std::to_string(count) + " / " + std::to_string(goal);
}

// Null when the manager, its profile or the stats are missing. GetCompleteShortText accepts that
// and shows a count of 0 where it needs the stats.
const PlayerStats* Stats() {
    QuestManager* quests = QuestManager::instance;
    return quests && quests->profile ? quests->profile->QuestStats() : nullptr;
}

}  // namespace

QuestItemHandler& QuestItemHandler::Build(GameObject& holder, QuestDialogHelper* dialog) {
    const Theme& theme = Theme::Standard();
    // Counted before the new child is added, so in a holder with three children the entry is named
    // "Quest 4".
    const int number = static_cast<int>(holder.Children().size()) + 1;
    GameObject& o = layout::Child(holder, "Quest " + std::to_string(number), layout::Full().Top(HEIGHT));
    // The whole entry is the press that opens the dialog; the collect button on it takes its own presses.
    const ButtonStyle entryStyle{.picture = theme.descriptionBox.picture, .caption = theme.boxText};
    Button& entry = widgets::PlainButton(o, "Entry", layout::Full(), entryStyle);
    auto& item = o.AddComponent<QuestItemHandler>();
    item.entryButton = &entry;
    item.dialog = dialog;
    entry.onClick.AddListener([&item] { item.OpenDialog(); });

    GameObject& body = entry.gameObject();
    const auto columns = layout::Columns(layout::Full().Inset(theme.smallGap * 1.5f),
                                         {PICTURE_SIZE, layout::Fill, STATE_WIDTH}, theme.smallGap);
    item.itemImage =
        &widgets::Picture(body, "Picture", columns[0].Centred({PICTURE_SIZE, PICTURE_SIZE}), "quest_stage");
    const auto texts = layout::Rows(columns[1], {layout::Fill, LINE}, 0);
    TextStyle name = theme.boxText;
    name.bold = true;
    item.itemName = &widgets::Caption(body, "Name", texts[0], name);
    TextStyle muted = theme.boxText;
    muted.color = theme.colors.muted;
    muted.size = 32;
    item.itemDifficulty = &widgets::Caption(body, "Difficulty", texts[1], muted);

    const auto state = layout::Rows(columns[2], {LINE, layout::Fill}, theme.smallGap / 2);
    const auto reward = layout::Columns(state[0], {layout::Fill, LINE}, theme.smallGap / 2);
    TextStyle money = theme.boxText;
    money.alignment = Text::Alignment::RIGHT;
    money.color = theme.colors.gold;
    money.bold = true;
    item.questMoney = &widgets::Caption(body, "Money", reward[0], money);
    widgets::Picture(body, "Coin", reward[1], "coin");
    TextStyle progress = theme.boxText;
    progress.alignment = Text::Alignment::RIGHT;
    item.completeText = &widgets::Caption(body, "Complete", state[1], progress);
    // Lies in the same cell as the progress text, so ShowCollectState keeps just one of the two
    // active.
    item.collectButton =
        &widgets::TextButton(body, "CollectButton", state[1], theme.primaryButton, "quest_collect_button");
    item.collectText = &widgets::CaptionOf(*item.collectButton);
    item.collectButton->onClick.AddListener([&item] { item.CollectQuest(); });
    // Hidden until an item is set and its state is known to be DONE.
    item.collectButton->gameObject().SetActive(false);
    return item;
}

void QuestItemHandler::Start() {
    widgets::SetKey(*collectText, "quest_collect_button");
}

// The listener captures this, so it has to be removed again in OnDisable. Its id is kept for that
// purpose.
void QuestItemHandler::OnEnable() {
    if (QuestManager* quests = QuestManager::instance)
        changedListener = quests->onChanged.AddListener([this] { ShowCollectState(); });
}

void QuestItemHandler::OnDisable() {
    // An id of -1 means that nothing was registered, for example because there was no manager when
    // the entry was enabled.
    if (changedListener >= 0 && QuestManager::instance)
        QuestManager::instance->onChanged.RemoveListener(changedListener);
    changedListener = -1;
}

void QuestItemHandler::SetItem(const Quest* const& quest, GameObject* itemDialog) {
    // Comes first because ShowCollectState below reads item and not the parameter, and this class
    // does not set item itself.
    ListItemHandler::SetItem(quest, itemDialog);
    if (!quest) return;
    itemImage->sprite = quest->itemSprite;
    itemName->text = quest->GetQuestTitle();
    itemDifficulty->text = quest->GetDifficultyText();
    questMoney->text = "+" + std::to_string(quest->GetQuestMoney());
    ShowCollectState();
}

// Begins with the text on and the button off; only the DONE state swaps them. Without an item or a
// manager the text is emptied, so no progress of an earlier quest remains.
void QuestItemHandler::ShowCollectState() {
    collectButton->gameObject().SetActive(false);
    completeText->gameObject().SetActive(true);
    QuestManager* quests = QuestManager::instance;
    if (!item || !quests) {
        completeText->text.clear();
        return;
    }
    switch (quests->GetQuestCollectState(*item)) {
        case Quest::CollectState::OPEN:
            completeText->text = GetCompleteShortText(item, Stats());
            break;
        case Quest::CollectState::DONE:
            completeText->gameObject().SetActive(false);
            collectButton->gameObject().SetActive(true);
            break;
        case Quest::CollectState::TAKEN:
            completeText->text = quests->GetCompleteLabel();
            break;
    }
}

void QuestItemHandler::OpenDialog() {
    if (!item || !QuestManager::instance) return;
    // Must be set before Show, because the dialog fills itself from currentQuest.
    QuestManager::instance->currentQuest = item;
    if (dialog) dialog->Show();
}

void QuestItemHandler::CollectQuest() {
    if (!item || !QuestManager::instance) return;
    // Only a done quest offers the button, and the button goes with the change event, so a reward is paid once.
    if (QuestManager::instance->GetQuestCollectState(*item) != Quest::CollectState::DONE) return;
    QuestManager::instance->TakeQuest(item->questId);
}

// Daily quests are measured by today's counters, the others by the totals. With 2 sells today and
// 40 in all, a daily quest with goal 5 reads "2 / 5" and a lasting one with goal 50 reads "40 /
// 50". The count is not capped at the goal.
std::string QuestItemHandler::GetCompleteShortText(const Quest* quest, const PlayerStats* stats) {
    if (!quest) return "";
    using Type = Quest::QuestType;
    const bool daily = quest->daily;
    auto counter = [&](int today, int all) { return Pair(daily ? today : all, quest->goal); };
    switch (quest->questType) {
        case Type::STAGE:
            // There is no running count for a single stage, so the text names only the goal.
            return widgets::Localized("quest_stage_short_description", {{"goal", std::to_string(quest->GetGoal())}});
        // Counts how many of the quest's own stages appear in the player's list. The goal shown is
        // the length of the quest's list and not quest->goal: two of three stages found reads "2 /
        // 3".
        case Type::STAGE_GROUP: {
            int won = 0;
            for (const std::string& stage : quest->stagesPlayed) {
                if (stats && std::find(stats->stagesPlayed.begin(), stats->stagesPlayed.end(), stage) !=
                                 stats->stagesPlayed.end())
                    ++won;
            }
            return Pair(won, static_cast<int>(quest->stagesPlayed.size()));
        }
        case Type::UPGRADES_DONE:
            return stats ? counter(stats->upgradesDoneToday, stats->upgradesDone) : Pair(0, quest->goal);
        case Type::SELLS_DONE:
            return stats ? counter(stats->sellsDoneToday, stats->sellsDone) : Pair(0, quest->goal);
        case Type::MONEY_SPENT:
            return stats ? counter(stats->moneySpentToday, stats->moneySpent) : Pair(0, quest->goal);
        case Type::MONEY_EARNED:
            return stats ? counter(stats->moneyEarnedToday, stats->moneyEarned) : Pair(0, quest->goal);
        case Type::CARDS_BOUGHT:
            return stats ? counter(stats->cardsBoughtToday, stats->cardsBought) : Pair(0, quest->goal);
        case Type::DAILY_BONUS:
            // The daily variant shows a fixed count of 1 and needs no stats; the lasting one
            // counts dailyLogins.
            return Pair(daily ? 1 : (stats ? stats->dailyLogins : 0), quest->goal);
    }
    return "";
}

}  // namespace arvolt
