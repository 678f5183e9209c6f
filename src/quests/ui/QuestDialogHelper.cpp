/*
 * Builds the quest dialog and keeps it in step with QuestManager's currentQuest. Build creates the
 * widgets and wires the buttons, Show fills them from the quest and then opens the shell, and
 * ShowCollectState picks the widgets that fit the quest's collect state. The component keeps no
 * quest of its own: filling, redrawing and collecting each read currentQuest again, so it must be
 * set before Show and stay set while the dialog is open. Hide sets it back to null.
 */
#include "quests/ui/QuestDialogHelper.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "quests/QuestManager.h"
#include "ui/DialogShell.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {
constexpr float PICTURE_SIZE = 220;
}

QuestDialogHelper& QuestDialogHelper::Build(GameObject& layer) {
    const Theme& theme = Theme::Standard();
    DialogShell& shell =
        DialogShell::Build(layer, "QuestDialog", theme.mediumDialog, theme, {.titleKey = {}, .closeButton = true});
    auto& d = shell.gameObject().AddComponent<QuestDialogHelper>();
    d.shell = &shell;
    // Back goes through Hide and not straight to the shell, because closing the shell alone would
    // leave currentQuest set.
    shell.onBack = [&d] { d.Hide(); };
    GameObject& content = *shell.content;
    const auto rows = layout::Rows(layout::Full(), {theme.titleHeight, layout::Fill, theme.buttonHeight}, theme.gap);
    d.title = &widgets::Caption(content, "Title", rows[0], theme.title);
    const auto body = layout::Columns(rows[1], {PICTURE_SIZE, layout::Fill}, theme.gap);
    d.picture =
        &widgets::Picture(content, "Picture", body[0].At({0.5f, 0}, {PICTURE_SIZE, PICTURE_SIZE}), "quest_stage");
    d.descriptionSmall = &widgets::Caption(content, "DescriptionSmall", body[1], theme.body);
    TextStyle big = theme.heading;
    big.alignment = Text::Alignment::TOP_LEFT;
    // Takes the same cell as the small description, so the two must not be active together;
    // ShowCollectState switches between them.
    d.descriptionBig = &widgets::Caption(content, "DescriptionBig", body[1], big);
    const auto bottom = layout::Columns(rows[2], {layout::Fill, theme.buttonWidth}, theme.gap);
    const auto reward = layout::Columns(bottom[0], {layout::Fill, theme.iconSize}, theme.smallGap);
    TextStyle money = theme.balance;
    money.alignment = Text::Alignment::RIGHT;
    d.moneyText = &widgets::Caption(content, "Money", reward[0], money);
    widgets::Picture(content, "Coin", reward[1].Centred({theme.iconSize, theme.iconSize}), "coin");
    TextStyle complete = theme.label;
    complete.alignment = Text::Alignment::CENTER;
    complete.bold = true;
    d.completeText = &widgets::Caption(content, "Complete", bottom[1], complete);
    // Shares its cell with the complete label. ShowCollectState hides both before it shows one of
    // them.
    d.collectButton =
        &widgets::TextButton(content, "CollectButton", bottom[1], theme.primaryButton, "quest_collect_button");
    d.collectText = &widgets::CaptionOf(*d.collectButton);
    d.collectButton->onClick.AddListener([&d] { d.CollectQuest(); });
    shell.defaultButton = shell.closeButton;
    return d;
}

void QuestDialogHelper::Start() {
    widgets::SetKey(*collectText, "quest_collect_button");
}

void QuestDialogHelper::Show() {
    InitQuest();
    shell->Open();
}

void QuestDialogHelper::Hide() {
    shell->Close();
    if (QuestManager::instance) QuestManager::instance->currentQuest = nullptr;
}

// With no manager or no current quest it returns early and leaves the widgets as they were.
void QuestDialogHelper::InitQuest() {
    const Quest* quest = QuestManager::instance ? QuestManager::instance->currentQuest : nullptr;
    if (!quest) return;
    title->text = quest->GetQuestTitle();
    descriptionSmall->text = quest->GetQuestDescription();
    moneyText->text = "+" + std::to_string(quest->GetQuestMoney());
    picture->sprite = quest->itemSprite;
    ShowCollectState();
}

// Starts from a base state, small description on and the other three widgets off, and lets the
// quest's state change that. This way nothing stays visible from the quest or state shown before.
void QuestDialogHelper::ShowCollectState() {
    collectButton->gameObject().SetActive(false);
    completeText->gameObject().SetActive(false);
    descriptionBig->gameObject().SetActive(false);
    descriptionSmall->gameObject().SetActive(true);
    QuestManager* quests = QuestManager::instance;
    const Quest* quest = quests ? quests->currentQuest : nullptr;
    if (!quest) return;
    switch (quests->GetQuestCollectState(*quest)) {
        case Quest::CollectState::OPEN:
            // An open quest has nothing below its description, so the description takes the bigger letters.
            descriptionBig->text = quest->GetQuestDescription();
            descriptionBig->gameObject().SetActive(true);
            descriptionSmall->gameObject().SetActive(false);
            break;
        case Quest::CollectState::DONE:
            collectButton->gameObject().SetActive(true);
            if (shell) shell->defaultButton = collectButton;
            break;
        case Quest::CollectState::TAKEN:
            completeText->text = quests->GetCompleteLabel();
            completeText->gameObject().SetActive(true);
            // The collect button is hidden in this state, so the default press must go back to the
            // close button.
            if (shell) shell->defaultButton = shell->closeButton;
            break;
    }
}

// Reads the state again at the moment of the press, so a press on a quest that is not DONE has no
// effect.
void QuestDialogHelper::CollectQuest() {
    QuestManager* quests = QuestManager::instance;
    const Quest* quest = quests ? quests->currentQuest : nullptr;
    if (!quest || quests->GetQuestCollectState(*quest) != Quest::CollectState::DONE) return;
    quests->TakeQuest(quest->questId);
    // Must follow TakeQuest, so that the redraw reads the state as it is after collecting.
    ShowCollectState();
}

}  // namespace arvolt
