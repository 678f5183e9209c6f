/*
 * Fills one reusable dialog from a Detail record. OpenDialog makes that record from a stage
 * through StageDetail and passes it to Open, which other callers can use directly with a record
 * and play action of their own. Open sets or hides each part that varies between openings, so
 * nothing of the previous one stays visible. Play runs the stored action before it asks the
 * navigator for the match, so the choice is already made by then. The widgets created in Build are
 * used unchecked, so the dialog has to come from Build.
 */
#include "story/ui/StageDetailDialog.h"

#include "cards/CardInstanceManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/PlayerManager.h"
#include "story/StageCardManager.h"
#include "story/StageDifficultyManager.h"
#include "ui/DialogShell.h"
#include "ui/TextKey.h"
#include "ui/Theme.h"
#include "ui/UiNavigator.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

constexpr float PICTURE_SIZE = 400;
constexpr float UNLOCK_PICTURE_SIZE = 110;

// A line of the dialog: its label on the left, the value and its icon on the right.
Text& ValueRow(GameObject& row, const char* labelKey, const std::string& icon, Text*& label) {
    const Theme& theme = Theme::Standard();
    const auto parts =
        layout::Columns(layout::Full(), {layout::Fill, theme.iconSize, theme.buttonWidth * 0.5f}, theme.smallGap);
    // Handed back through the reference parameter, because the return value is already taken by
    // the value text.
    label = &widgets::Label(row, "Label", parts[0], theme.label, labelKey);
    widgets::Picture(row, "Icon", parts[1].Centred({theme.iconSize, theme.iconSize}), icon);
    TextStyle value = theme.counter;
    value.alignment = Text::Alignment::LEFT;
    return widgets::Caption(row, "Value", parts[2], value);
}

void ShowName(Text& text, const StageDetailDialog::Detail& detail) {
    if (!detail.nameKey.empty()) {
        widgets::SetKey(text, detail.nameKey);
        return;
    }
    // The text may still carry keys from an earlier opening with a nameKey; they are emptied so
    // that no key is left beside the plain name.
    if (auto* record = text.gameObject().GetComponent<TextKey>()) record->keys.clear();
    text.text = detail.name;
}

}  // namespace

StageDetailDialog& StageDetailDialog::Build(GameObject& parent) {
    const Theme& theme = Theme::Standard();
    DialogShell& shell = DialogShell::Build(parent, "StageDetailDialog", theme.mediumDialog, theme,
                                            {.titleKey = "story_detail_play", .closeButton = true});
    auto& d = shell.gameObject().AddComponent<StageDetailDialog>();
    d.shell = &shell;
    // The shell's title doubles as the name: ShowName replaces the initial title key at each
    // opening.
    d.stageNameText = shell.title;

    const auto columns = layout::Columns(layout::Full(), {PICTURE_SIZE, layout::Fill}, theme.gap * 2);
    d.cardImage =
        &widgets::Picture(*shell.content, "CardImage", columns[0].At({0.5f, 0}, {PICTURE_SIZE, PICTURE_SIZE}), "");
    GameObject& side = layout::Child(*shell.content, "Side", columns[1]);
    const auto rows =
        layout::Rows(layout::Full(), {theme.lineHeight, theme.lineHeight, layout::Fill, theme.buttonHeight}, theme.gap);
    GameObject& strength = layout::Child(side, "Difficulty", rows[0]);
    Text* strengthLabel = nullptr;
    d.difficultyValueText = &ValueRow(strength, "story_detail_difficulty", "star", strengthLabel);
    d.vicotryContainer = &layout::Child(side, "Victory", rows[1]);
    d.victoryValueText = &ValueRow(*d.vicotryContainer, "story_detail_victory", "coin", d.victoryText);

    GameObject& note = layout::Child(side, "Note", rows[2]);
    d.noteText = &widgets::Caption(note, "Text", layout::Full().Top(theme.lineHeight), theme.label);
    note.SetActive(false);
    // Shares rows[2] with the note. Open keeps the two apart: the note needs an open fight, this
    // container a locked one.
    d.unlockContainer = &layout::Child(side, "Unlock", rows[2]);
    // The stages to win first, or the hint when there are none: they share the place under the label.
    const auto unlockRows = layout::Rows(layout::Full(), {theme.lineHeight, layout::Fill}, theme.smallGap);
    d.unlockedByText =
        &widgets::Label(*d.unlockContainer, "UnlockedBy", unlockRows[0], theme.label, "story_detail_unlocked_by");
    const auto slots = layout::HStack(unlockRows[1], static_cast<int>(MAX_UNLOCK_STAGES),
                                      {UNLOCK_PICTURE_SIZE, UNLOCK_PICTURE_SIZE}, theme.gap);
    for (size_t k = 0; k < MAX_UNLOCK_STAGES; ++k) {
        GameObject& slot = layout::Child(*d.unlockContainer, "UnlockStage_" + std::to_string(k), slots[k]);
        widgets::Picture(slot, "Background", layout::Full(), "stage_button_bg");
        d.unlockStageImages.push_back(&widgets::Picture(
            slot, "Picture", layout::Full().Centred({UNLOCK_PICTURE_SIZE * 0.56f, UNLOCK_PICTURE_SIZE * 0.56f}), ""));
        widgets::Picture(slot, "Frame", layout::Full(), "stage_frame");
        // Pushed in step with unlockStageImages, so index k means the same slot in both lists;
        // Open relies on that.
        d.unlockStages.push_back(&slot);
    }
    TextStyle hint = theme.body;
    d.winByText =
        &widgets::Label(*d.unlockContainer, "WinBy", unlockRows[1], hint, "story_detail_unlocked_win_stage_easy");

    d.playButton =
        &widgets::TextButton(side, "PlayButton", rows[3].At({0.5f, 0.5f}, {theme.buttonWidth, theme.buttonHeight}),
                             theme.primaryButton, "story_detail_play");
    d.playText = &widgets::CaptionOf(*d.playButton);
    d.playButton->onClick.AddListener([&d] { d.OpenStage(); });
    shell.onBack = [&d] { d.CloseDialog(); };
    // Only the starting value; Open chooses again for each opening.
    shell.defaultButton = d.playButton;
    return d;
}

int StageDetailDialog::HandRarity(const std::vector<std::string>& cardIds) {
    const CardInstanceManager* cards = CardInstanceManager::instance;
    // Without the card module the strength is 0, and StageDetail then works out the money from
    // that 0.
    if (!cards) return 0;
    int sum = 0;
    for (const std::string& id : cardIds) {
        // Ids without a card instance add nothing, and an id listed twice counts twice: rarities
        // 2, 3 and 3 with one unknown id give 8.
        if (auto card = cards->GetInstanceOfCard(id)) sum += card->GetCardRarity();
    }
    return sum;
}

int StageDetailDialog::CalculateDifficulty(const std::vector<std::string>& cardIds) {
    const int sum = HandRarity(cardIds);
    // Unlike the static HandRarity, this also overwrites the strength shown, without touching the
    // victory money.
    difficultyValueText->text = std::to_string(sum);
    return sum;
}

StageDetailDialog::Detail StageDetailDialog::StageDetail(const Stage& stage, bool locked) {
    const Stage::Difficulty d =
        StageDifficultyManager::instance ? StageDifficultyManager::instance->difficulty : Stage::Difficulty::EASY;
    Detail detail;
    detail.nameKey = stage.stageNameJson;
    detail.picture = stage.stageSprite;
    detail.enemyRarity = HandRarity(stage.GetEnemyCards(d));
    const PlayerStats* stats = PlayerManager::instance ? PlayerManager::instance->playerStats.get() : nullptr;
    // The money depends on the rarity sum, so that has to be filled in first. With no profile the
    // dialog shows 0.
    detail.money = stats ? stage.GetStageMoney(detail.enemyRarity, d, *stats) : 0;
    detail.locked = locked;
    if (locked) {
        detail.unlockPictures = stage.unlockSprites;
        // The hint names the difficulty one step lower. At EASY or TUTORIAL the key stays empty,
        // so a locked stage without unlock pictures shows no hint line.
        if (d == Stage::Difficulty::MEDIUM) detail.hintKey = "story_detail_unlocked_win_stage_easy";
        if (d == Stage::Difficulty::HARD) detail.hintKey = "story_detail_unlocked_win_stage_medium";
    }
    return detail;
}

void StageDetailDialog::OpenDialog(const Stage& chosen, bool locked) {
    const Detail detail = StageDetail(chosen, locked);
    // The action reads the stage member when play is pressed, not now, so it sees the value
    // assigned after Open returns.
    Open(detail, [this] {
        if (StageCardManager::instance && stage) StageCardManager::instance->SetStage(stage);
    });
    // Has to follow Open, which resets the member; set earlier, it would be empty when play is
    // pressed. For the same reason `chosen` must not refer to this dialog's own stage.
    stage = chosen;
}

void StageDetailDialog::Open(const Detail& detail, std::function<void()> onPlay) {
    // Keeps a stage from an earlier opening from lingering when another kind of fight is shown.
    stage.reset();
    play = std::move(onPlay);
    ShowName(*stageNameText, detail);
    cardImage->sprite = detail.picture;
    difficultyValueText->text = std::to_string(detail.enemyRarity);
    victoryValueText->text = std::to_string(detail.money);
    playButton->gameObject().SetActive(!detail.locked);
    vicotryContainer->SetActive(!detail.locked);
    unlockContainer->SetActive(detail.locked);
    unlockedByText->gameObject().SetActive(detail.locked);
    // The hint and the slots are all switched off first, and the branches below turn on just what
    // this opening needs.
    winByText->gameObject().SetActive(false);
    for (GameObject* slot : unlockStages) slot->SetActive(false);
    if (detail.locked && !detail.unlockPictures.empty()) {
        // Bounded by both lists: five pictures fill the three slots and the last two are dropped,
        // while one picture leaves two slots hidden.
        for (size_t k = 0; k < detail.unlockPictures.size() && k < unlockStages.size(); ++k) {
            unlockStageImages[k]->sprite = detail.unlockPictures[k];
            unlockStages[k]->SetActive(true);
        }
    } else if (detail.locked && !detail.hintKey.empty()) {
        widgets::SetKey(*winByText, detail.hintKey);
        winByText->gameObject().SetActive(true);
    }
    const bool note = !detail.locked && !detail.noteKey.empty();
    // Switches the parent, because Build deactivated the Note object and not the text inside it.
    noteText->gameObject().parent()->SetActive(note);
    if (note) widgets::SetKey(*noteText, detail.noteKey);
    // Play is hidden on a locked stage, so the default moves to the close button, which can be
    // pressed.
    shell->defaultButton = detail.locked ? shell->closeButton : playButton;
    shell->Open();
}

void StageDetailDialog::OpenStage() {
    // Calling an empty std::function throws, so an opening without an action skips this step.
    if (play) play();
    UiNavigator& navigator = UiNavigator::Current();
    // If the navigator refuses the match, the dialog still closes, and the play action has already
    // run.
    if (navigator.CanOpen(UiNavigator::Place::MATCH)) navigator.Open(UiNavigator::Place::MATCH);
    CloseDialog();
}

void StageDetailDialog::CloseDialog() {
    shell->Close();
}

bool StageDetailDialog::IsOpen() const {
    return shell->IsOpen();
}

}  // namespace arvolt
