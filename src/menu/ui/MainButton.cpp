/*
 * Builds a picture button for the menu and keeps its reward badge and hover size current. The
 * caller sets the quest and event flags on the result of Build; OnEnable and SetQuestEvent read
 * them. SetQuestEvent works out the count from the player's stats and hands it to one badge, at
 * the start, on enabling and whenever the quest manager reports a change. questListener ties the
 * listener added in OnEnable to its removal in OnDisable.
 */
#include "menu/ui/MainButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/PlayerManager.h"
#include "quests/QuestManager.h"
#include "ui/Badge.h"
#include "ui/FocusRing.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

MainButton& MainButton::Build(GameObject& parent, const std::string& name, const layout::Area& area,
                              const std::string& icon, const std::string& key) {
    const Theme& theme = Theme::Standard();
    GameObject& o = layout::Child(parent, name, area);
    // The whole cell takes the press and the hover; the label's plate shows the button's state.
    o.AddComponent<Image>("", theme.colors.clear);
    auto& b = o.AddComponent<MainButton>();
    b.buttonTextJson = key;
    b.button = &o.AddComponent<Button>();
    FocusRing::Attach(o, theme);
    const auto rows = layout::Rows(layout::Full(), {layout::Fill, theme.buttonHeight * 0.8f}, theme.smallGap);
    widgets::Picture(o, "Icon", rows[0], icon);
    GameObject& plate = layout::Child(o, "Plate", rows[1]);
    Image& plateImage = widgets::Sliced(plate, theme.secondaryButton.picture);
    plateImage.raycastTarget = false;
    b.button->targetGraphic = &plateImage;
    b.buttonText = &widgets::Label(plate, "Label", layout::Full().Inset({theme.smallGap, 0, theme.smallGap, 0}),
                                   theme.secondaryButton.caption, key);
    // The badges sit on the label's upper corners: the picture keeps its aspect, so its box is wider than it.
    b.newEventRight = &Badge::Build(plate, "NewEventRight");
    b.newEventLeft = &Badge::Build(plate, "NewEventLeft");
    const float size = theme.badgeSize;
    // Shifting the badge by half its size up and left puts its centre on the plate's corner. The
    // right badge stays where Badge::Build places it.
    layout::Apply(b.newEventLeft->gameObject().transform,
                  layout::Full().At({0, 0}, {size, size}, {-size / 2, -size / 2}));
    return b;
}

void MainButton::Start() {
    // Both badges are cleared first, because SetQuestEvent writes to one at most, and to none
    // without player stats or a chosen quest kind.
    newEventLeft->SetCount(0);
    newEventRight->SetCount(0);
    widgets::SetKey(*buttonText, buttonTextJson);
    SetQuestEvent();
}

void MainButton::OnEnable() {
    // The quest flags have to be set before this runs, or no listener is registered.
    if (!CountsQuests() || !QuestManager::instance) {
        return;
    }
    SetQuestEvent();
    questListener = QuestManager::instance->onChanged.AddListener([this] { SetQuestEvent(); });
}

void MainButton::OnDisable() {
    // -1 means that nothing was registered, as for a button that counts no quests.
    if (questListener >= 0 && QuestManager::instance) {
        QuestManager::instance->onChanged.RemoveListener(questListener);
    }
    questListener = -1;
    // Stops a hover tween half way and restores the size at once, so the button does not come back
    // enlarged when its page is shown again.
    gameObject().KillTweens();
    gameObject().transform.SetLocalScale(scaleNormalVector);
}

void MainButton::SetQuestEvent() {
    const PlayerManager* player = PlayerManager::instance;
    if (!player || !player->playerStats || !CountsQuests()) {
        return;
    }
    const PlayerStats& stats = *player->playerStats;
    int count = 0;
    // quest stands for all three kinds. Each kind has one condition, so setting quest and
    // dailyQuest together still counts the daily ones once.
    if (quest || dailyQuest) {
        // 5 done and 3 collected add 2. The sizes are cast before subtracting, because an unsigned
        // difference would wrap round instead of going below zero.
        count +=
            static_cast<int>(stats.dailyQuestsDone.size()) - static_cast<int>(stats.dailyQuestsDoneAndTaken.size());
    }
    if (quest || adventureQuest) {
        count += static_cast<int>(stats.adventureQuestsDone.size()) -
                 static_cast<int>(stats.adventureQuestsDoneAndTaken.size());
    }
    if (quest || staticQuest) {
        count +=
            static_cast<int>(stats.staticQuestsDone.size()) - static_cast<int>(stats.staticQuestsDoneAndTaken.size());
    }
    // The left badge wins if both flags are set; with neither, the count is shown nowhere.
    if (eventLeft) {
        SetNewEventLeft(count);
    } else if (eventRight) {
        SetNewEventRight(count);
    }
}

void MainButton::SetNewEventLeft(int count) {
    newEventLeft->SetCount(count > 0 ? count : 0);
}

void MainButton::SetNewEventRight(int count) {
    newEventRight->SetCount(count > 0 ? count : 0);
}

void MainButton::PointerEnter() {
    // Ends a shrink still under way, which would pull the scale against the new tween.
    gameObject().KillTweens();
    Tween::Scale(gameObject(), scaleUpVector, SCALE_TIME);
}

void MainButton::PointerExit() {
    gameObject().KillTweens();
    Tween::Scale(gameObject(), scaleNormalVector, SCALE_TIME);
}

}  // namespace arvolt
