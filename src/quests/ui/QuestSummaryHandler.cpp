/*
 * Shows how many finished quests still have a reward waiting, counted from the player's done and
 * taken lists. The text is written when the component is enabled and again on each onChanged event
 * until it is disabled.
 */
#include "quests/ui/QuestSummaryHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "quests/QuestManager.h"
#include "rules/player/PlayerStats.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

QuestSummaryHandler& QuestSummaryHandler::Build(GameObject& page) {
    const Theme& theme = Theme::Standard();
    GameObject& o = layout::Child(page, "Summary", layout::Full().Bottom(theme.lineHeight * 2));
    auto& summary = o.AddComponent<QuestSummaryHandler>();
    TextStyle style = theme.body;
    style.alignment = Text::Alignment::CENTER;
    summary.summaryText = &widgets::Label(o, "Text", layout::Full(), style, "quest_summary_ready");
    return summary;
}

// Looks up each done id in the taken list of the same kind instead of subtracting the list sizes,
// so a taken id that is absent from the done list cannot lower the count. Done {a, b, c} with
// taken {b, x} gives 2. Without stats the result is 0.
int QuestSummaryHandler::ReadyCount() {
    QuestManager* quests = QuestManager::instance;
    const PlayerStats* stats = quests && quests->profile ? quests->profile->QuestStats() : nullptr;
    if (!stats) return 0;
    auto ready = [](const std::vector<std::string>& done, const std::vector<std::string>& taken) {
        return static_cast<int>(std::count_if(done.begin(), done.end(), [&taken](const std::string& id) {
            return std::find(taken.begin(), taken.end(), id) == taken.end();
        }));
    };
    return ready(stats->dailyQuestsDone, stats->dailyQuestsDoneAndTaken) +
           ready(stats->adventureQuestsDone, stats->adventureQuestsDoneAndTaken) +
           ready(stats->staticQuestsDone, stats->staticQuestsDoneAndTaken);
}

void QuestSummaryHandler::ShowSummary() {
    widgets::SetKey(*summaryText, "quest_summary_ready", {{"count", std::to_string(ReadyCount())}});
}

void QuestSummaryHandler::OnEnable() {
    if (!summaryText) return;
    // Written at once, because changes made while the line was disabled were not heard.
    ShowSummary();
    if (QuestManager* quests = QuestManager::instance)
        changedListener = quests->onChanged.AddListener([this] { ShowSummary(); });
}

void QuestSummaryHandler::OnDisable() {
    if (changedListener >= 0 && QuestManager::instance)
        QuestManager::instance->onChanged.RemoveListener(changedListener);
    changedListener = -1;
}

}  // namespace arvolt
