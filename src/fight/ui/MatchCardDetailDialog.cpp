/*
 * Builds the card detail popup in code and fills it from the card view it is opened for. Build
 * lays out an enlarged card on the left and a column of name, rarity, stars and values on the
 * right, and keeps pointers to the parts that change. Show writes a card into those parts before
 * it opens the background, and Close resets some of them and may move the tutorial on. Taps
 * outside, the close button and the cancel key all end in the same Close.
 */
#include "fight/ui/MatchCardDetailDialog.h"

#include <string>

#include "cards/CardInstanceManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "cards/view/CardUiManager.h"
#include "shell/DialogBackgroundManager.h"
#include "shell/LocalizationManager.h"
#include "ui/TutorialHandler.h"
#include "shell/TutorialManager.h"
#include "ui/LayoutOptOut.h"

namespace arvolt {

namespace {

using D = DialogBackgroundManager;

constexpr const char* RARITY_KEYS[] = {"dictionary_rarity_common", "dictionary_rarity_uncommon",
                                       "dictionary_rarity_rare", "dictionary_rarity_epic",
                                       "dictionary_rarity_legendary"};
constexpr const char* STAR_FILLED = "star";
constexpr const char* STAR_EMPTY = "star_empty";
// The text column right of the card and its rows of values: wide enough that the longest label
// ("Physische Verteidigung") keeps its size on one line.
constexpr float COLUMN_X = 580;
constexpr float COLUMN_END = MatchCardDetailDialog::PANEL_SIZE.x - 60;
constexpr float VALUE_W = 80;
// Counted back from the column's end, so a change of the panel's width moves the values along and
// leaves the labels the space between.
constexpr float VALUE_X = COLUMN_END - VALUE_W;
constexpr float ROW_Y = 272;
constexpr float ROW_STEP = 52;
constexpr float ROW_H = 50;
constexpr float LABEL_SIZE = 34;
constexpr float VALUE_SIZE = 40;
constexpr float STAR_SIZE = 56;
constexpr float STAR_STEP = 64;

// Without a localization manager the key itself is returned, so a label shows its key rather than
// staying blank.
std::string Localized(const std::string& key) {
    return LocalizationManager::instance ? LocalizationManager::instance->GetLocalizedValue(key) : key;
}

// One value row: a label on the left, the value at the row's end; returns the row.
GameObject& ValueRow(GameObject& panel, const std::string& name, int row, const char* labelKey, Text*& value) {
    // Rows are placed by their number: row 2 starts at 272 + 2 * 52 = 376 and is 50 high, which
    // leaves 2 free before row 3 at 424. The label and the value inside are placed relative to the
    // row, hence the subtraction of COLUMN_X below.
    GameObject& line = D::Place(panel, name, {COLUMN_X, ROW_Y + row * ROW_STEP, VALUE_X + VALUE_W - COLUMN_X, ROW_H});
    D::AddLabel(line, "Label", {0, 0, VALUE_X - COLUMN_X - 10, ROW_H}, Localized(labelKey), LABEL_SIZE, D::INK,
                Text::Alignment::LEFT)
        .wrap = false;
    value = &D::AddLabel(line, "Value", {VALUE_X - COLUMN_X, 0, VALUE_W, ROW_H}, "", VALUE_SIZE, D::INK,
                         Text::Alignment::RIGHT);
    value->bold = true;
    return line;
}

}  // namespace

MatchCardDetailDialog& MatchCardDetailDialog::Build(GameObject& layer) {
    D& background = D::Build(layer, NAME, PANEL_SIZE);
    GameObject& panel = D::Panel(background);
    // The popup component sits on the background's own object, so the active flag of that object
    // tells whether the popup is shown.
    auto& popup = background.gameObject().AddComponent<MatchCardDetailDialog>();
    popup.dialogBackgroundManager = &background;
    popup.dialog = &panel;
    auto& outside = background.gameObject().Find("Background")->AddComponent<Button>();
    // The flag is read at the time of the tap, so closing by a tap outside can be switched on or
    // off after the popup is built.
    outside.onClick.AddListener([&popup] {
        if (popup.closeOnTapOutside) popup.Close();
    });

    popup.cardView = &CardUiManager::Build(panel, "Card", {280, 290}, 360);
    popup.cardView->detail = true;
    popup.cardView->gameObject().GetComponent<Image>()->raycastTarget = false;

    // On the panel's corner, clear of the name, with room beside it for a pointer.
    popup.closeButton = &D::AddButton(panel, "CloseButton", {PANEL_SIZE.x - 74, -22, 96, 96}, "button_red", "");
    D::Place(popup.closeButton->gameObject(), "Icon", {20, 20, 56, 56}).AddComponent<Image>("icon_close").raycastTarget =
        false;
    popup.closeButton->onClick.AddListener([&popup] { popup.Close(); });
    popup.closeButton->gameObject().AddComponent<LayoutOptOut>("the close button sits on the panel's corner");

    popup.nameText = &D::AddLabel(panel, "Name", {COLUMN_X, 46, PANEL_SIZE.x - 150 - COLUMN_X, 80}, "", 54, D::INK,
                                  Text::Alignment::LEFT);
    popup.nameText->bold = true;
    popup.nameText->bestFit = true;
    // The rarity class on a line of its own; the rarity score is a value among the others, named as such, so the
    // two are not read as one.
    popup.rarityClassText = &D::AddLabel(panel, "RarityClass", {COLUMN_X, 140, COLUMN_END - COLUMN_X, 56}, "", 36,
                                         D::INK, Text::Alignment::LEFT);
    popup.rarityClassText->wrap = false;
    // The last star needs its own width but no step after it: five stars would take 56 + 4 * 64 =
    // 312.
    popup.starsContainer = &D::Place(panel, "Stars", {COLUMN_X, 208, STAR_SIZE + (STARS - 1) * STAR_STEP, STAR_SIZE});
    for (int i = 0; i < STARS; ++i) {
        Image& star = D::Place(*popup.starsContainer, "Star " + std::to_string(i),
                               {i * STAR_STEP, 0, STAR_SIZE, STAR_SIZE})
                          .AddComponent<Image>(STAR_EMPTY);
        star.raycastTarget = false;
        popup.stars[static_cast<size_t>(i)] = &star;
    }
    // The four fight values are kept as rows that can be reached later; the rarity row built after
    // them is not among them. ValueRow also sets the text pointer passed as its last argument,
    // which Show relies on.
    popup.valueRows = {&ValueRow(panel, "Attack", 0, "fight_detail_attack", popup.attackText),
                       &ValueRow(panel, "AttackType", 1, "fight_detail_attack_type", popup.attackTypeText),
                       &ValueRow(panel, "PhyDef", 2, "fight_detail_phy_defence", popup.phyDefText),
                       &ValueRow(panel, "MagDef", 3, "fight_detail_mag_defence", popup.magDefText)};
    ValueRow(panel, "Rarity", 4, "fight_detail_rarity", popup.rarityText);
    return popup;
}

// A view without a card leaves the popup as it is, neither refilled nor opened.
void MatchCardDetailDialog::Show(const CardUiManager& view) {
    const Card* card = view.GetCard();
    if (!card) return;
    cardView->gameFieldPos = 0;  // shown openly, like a board card
    cardView->SetCard(*card, false, false);
    cardView->ChangeUiBasedOnCard();
    // The values are spelled out beside the card.
    for (GameObject* value : cardView->valueObjects)
        if (value) value->SetActive(false);
    // The first of these that is filled wins: the card's own name, then the translation of its
    // key, then its bare id.
    nameText->text = !card->name.empty() ? card->name : !card->jsonKey.empty() ? Localized(card->jsonKey) : card->id;
    rarityText->text = std::to_string(card->GetCardRarity());
    // Without an instance manager the class counts as 0, and a class outside 0 to 4 is also read
    // as 0 below, so the lookup stays inside the five keys: a class of 7 shows as common.
    const int rarityClass = CardInstanceManager::instance ? CardInstanceManager::instance->GetRarityByCard(*card) : 0;
    rarityClassText->text =
        Localized("dictionary_rarity") + Localized(RARITY_KEYS[rarityClass < 0 || rarityClass > 4 ? 0 : rarityClass]);
    // The first star is the card's first level; each further level fills one more.
    for (int i = 0; i < STARS; ++i) stars[static_cast<size_t>(i)]->sprite = i == 0 || card->lvl > i ? STAR_FILLED : STAR_EMPTY;
    attackText->text = std::to_string(card->attackPower);
    attackTypeText->text = std::string(card->GetAttackTypeAsString());
    phyDefText->text = std::to_string(card->phyDef);
    magDefText->text = std::to_string(card->magDef);
    dialogBackgroundManager->Open();
    D::GrowDialog(*dialog);
}

void MatchCardDetailDialog::Close() {
    // A call on a hidden popup must end here, or it could move the tutorial on although nothing
    // was closed.
    if (!IsShown()) return;
    // Starts at 1 because Show fills star 0 for any card, whatever its level.
    for (size_t i = 1; i < stars.size(); ++i) stars[i]->sprite = STAR_EMPTY;
    for (Image* arrow : cardView->directionImages)
        if (arrow) arrow->gameObject().SetActive(false);
    dialogBackgroundManager->Close();
    // The tutorial moves on only if it stands at the step that waits for this popup; closing it at
    // another step changes nothing there.
    if (tutorialHandler && TutorialManager::instance && TutorialManager::instance->tutorialStep == tutorialStepToTrigger)
        tutorialHandler->IncreaseTutorialStep();
}

bool MatchCardDetailDialog::IsShown() const { return gameObject().activeSelf(); }

bool MatchCardDetailDialog::OnCancel() {
    if (!IsShown()) return false;
    // While the close button is hidden the popup stays open, yet the key still counts as handled,
    // so true is returned in both cases.
    if (closeButton->gameObject().activeInHierarchy()) Close();
    return true;
}

}  // namespace arvolt
