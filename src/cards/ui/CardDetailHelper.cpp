/*
 * Builds the card popup's widgets once on a dialog shell and refills the same widgets on each
 * Show. Show hands the card to an embedded CardUiManager, which draws picture and arrows, then
 * writes the values as text beside it and opens the shell. Close puts stars and arrows back,
 * closes the shell and may move the tutorial on. Build must come first, because Show and Close use
 * the pointers it sets without checking them.
 */
#include "cards/ui/CardDetailHelper.h"

#include <string>

#include "cards/CardInstanceManager.h"
#include "cards/view/CardUiManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/TutorialManager.h"
#include "ui/DialogShell.h"
#include "ui/LayoutOptOut.h"
#include "ui/Theme.h"
#include "ui/TutorialHandler.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

// Indexed by the rarity class from 0 to 4; Show maps a class outside that range to index 0.
constexpr const char* RARITY_KEYS[] = {"dictionary_rarity_common", "dictionary_rarity_uncommon",
                                       "dictionary_rarity_rare", "dictionary_rarity_epic",
                                       "dictionary_rarity_legendary"};
constexpr const char* STAR_FILLED = "star";
constexpr const char* STAR_EMPTY = "star_empty";
constexpr float CARD_COLUMN = 400;
constexpr float CARD_SIZE = 360;
constexpr float NAME_HEIGHT = 68;
constexpr float CLASS_HEIGHT = 46;
constexpr float STAR_SIZE = 48;
constexpr float VALUE_WIDTH = 90;
// One size for every value label, small enough that "Physische Verteidigung" fits on one line beside its value.
constexpr float LABEL_SIZE = 34;
constexpr float VALUE_SIZE = 38;

// One value row: the label on the left, the value at the row's end.
GameObject& ValueRow(GameObject& column, const std::string& name, const layout::Area& area, const char* labelKey,
                     Text*& value) {
    // The caller's pointer is set through the `value` reference, so one call yields both the row,
    // as the result, and the text that Show later fills.
    const Theme& theme = Theme::Standard();
    GameObject& row = layout::Child(column, name, area);
    const auto parts = layout::Columns(layout::Full(), {layout::Fill, VALUE_WIDTH}, theme.smallGap);
    TextStyle label = theme.label;
    label.size = LABEL_SIZE;
    label.wrap = false;
    label.bestFit = false;
    widgets::Label(row, "Label", parts[0], label, labelKey);
    TextStyle number = theme.label;
    number.size = VALUE_SIZE;
    number.bold = true;
    number.alignment = Text::Alignment::RIGHT;
    value = &widgets::Caption(row, "Value", parts[1], number);
    return row;
}

}  // namespace

// The component is added to the shell's own object, so popup and shell share one active state. The
// listeners capture the component itself, not a local copy, and so stay usable after Build
// returns.
CardDetailHelper& CardDetailHelper::Build(GameObject& layer) {
    const Theme& theme = Theme::Standard();
    DialogShell& shell = DialogShell::Build(layer, NAME, PANEL_SIZE, theme, {.titleKey = {}, .closeButton = false});
    auto& popup = shell.gameObject().AddComponent<CardDetailHelper>();
    popup.shell = &shell;
    popup.dialog = shell.panel;
    // Escape does what the close button does, and nothing while the button is hidden; either way it goes no further.
    shell.onBack = [&popup] {
        if (popup.closeButton->gameObject().activeInHierarchy()) popup.Close();
    };
    // The tap area is the shell's "Background" child, which must exist. The flag is read at the
    // time of the tap, so a screen can change closeOnTapOutside after Build.
    auto& outside = shell.gameObject().Find("Background")->AddComponent<Button>();
    outside.onClick.AddListener([&popup] {
        if (popup.closeOnTapOutside) popup.Close();
    });

    // The parts sit on the panel itself, in the frame's inside, so screens and tests find them as "Dialog/<part>".
    GameObject& panel = *shell.panel;
    const layout::Insets padding = theme.dialogPanel.padding;
    const auto columns = layout::Columns(widgets::Content(theme.dialogPanel), {CARD_COLUMN, layout::Fill}, theme.gap);
    // The centre is measured from the panel's top left corner, which is how CardUiManager::Build
    // places a card. With equal padding at top and bottom, y is 280, half of the panel's 560.
    const Vec2 cardCentre{padding.left + CARD_COLUMN / 2, padding.top + (PANEL_SIZE.y - padding.top - padding.bottom) / 2};
    popup.cardView = &CardUiManager::Build(panel, "Card", cardCentre, CARD_SIZE);
    // The detail flag makes ShowValues hide the value strip, since the rows beside the card carry
    // the same numbers.
    popup.cardView->detail = true;
    // The root's image is the card's one pointer target by default, so with it off the enlarged
    // card takes no pointer input.
    popup.cardView->gameObject().GetComponent<Image>()->raycastTarget = false;

    // On the panel's corner, clear of the name, with room beside it for a pointer.
    popup.closeButton = &widgets::IconButton(
        *shell.panel, "CloseButton",
        layout::Full().At({1, 0}, {theme.closeButtonSize, theme.closeButtonSize},
                          {theme.closeButtonSize * 0.25f, -theme.closeButtonSize * 0.25f}),
        theme.closeButton, "icon_close");
    popup.closeButton->onClick.AddListener([&popup] { popup.Close(); });
    popup.closeButton->gameObject().AddComponent<LayoutOptOut>("the close button sits on the panel's corner");
    // The shell was built without a close button of its own, so it is told about this one here.
    shell.closeButton = popup.closeButton;
    shell.defaultButton = popup.closeButton;

    GameObject& text = panel;
    const float rowHeight = theme.lineHeight * 0.68f;
    const auto rows = layout::Rows(columns[1],
                                   {NAME_HEIGHT, CLASS_HEIGHT, STAR_SIZE, rowHeight, rowHeight, rowHeight, rowHeight,
                                    rowHeight},
                                   theme.smallGap * 0.5f);
    TextStyle name = theme.heading;
    name.bold = true;
    name.size = theme.title.size * 0.9f;
    name.wrap = false;
    // Keeps clear of the close button on the corner.
    popup.nameText = &widgets::Caption(text, "Name", rows[0].Inset({0, 0, theme.closeButtonSize * 0.6f, 0}), name);
    TextStyle rarityClass = theme.label;
    rarityClass.wrap = false;
    popup.rarityClassText = &widgets::Caption(text, "RarityClass", rows[1], rarityClass);
    // The container is exactly as wide as its stars: with a small gap of 10 it is 4 * 48 + 3 * 10
    // = 222, so the equal columns below come out at 48 each.
    popup.starsContainer = &layout::Child(text, "Stars", rows[2].Left(STAR_SIZE * STARS + theme.smallGap * (STARS - 1)));
    const auto starAreas = layout::Columns(layout::Full(), STARS, theme.smallGap);
    for (int i = 0; i < STARS; ++i)
        popup.stars[static_cast<size_t>(i)] =
            &widgets::Picture(*popup.starsContainer, "Star " + std::to_string(i), starAreas[static_cast<size_t>(i)],
                              STAR_EMPTY);
    // The order of this array matches its description in the header. The rarity row is built after
    // it and is not part of it.
    popup.valueRows = {&ValueRow(text, "Attack", rows[3], "fight_detail_attack", popup.attackText),
                       &ValueRow(text, "AttackType", rows[4], "fight_detail_attack_type", popup.attackTypeText),
                       &ValueRow(text, "PhyDef", rows[5], "fight_detail_phy_defence", popup.phyDefText),
                       &ValueRow(text, "MagDef", rows[6], "fight_detail_mag_defence", popup.magDefText)};
    ValueRow(text, "Rarity", rows[7], "fight_detail_rarity", popup.rarityText);
    return popup;
}

void CardDetailHelper::Show(const CardUiManager& view) {
    if (const Card* card = view.GetCard()) Show(*card, view.GetDebug(), view.GetPuzzle());
}

// Fills the popup before opening it. The view gets its own copy of the card, so the caller's card
// is not needed afterwards. For a card whose owner is NONE_CARD the view shows arrows only when
// debug or puzzle is set, and for a wall it shows none.
void CardDetailHelper::Show(const Card& card, bool debug, bool puzzle) {
    // A position of 0 or more makes IsCardNotEnemyHandCard true, so an enemy's card shows its
    // picture instead of the unknown one.
    cardView->gameFieldPos = 0;  // shown openly, like a board card
    cardView->SetCard(card, debug, puzzle);
    cardView->ChangeUiBasedOnCard();
    // The values are spelled out beside the card.
    for (GameObject* value : cardView->valueObjects)
        if (value) value->SetActive(false);
    // The card's own name wins, then the localized text of its key, and its id when both are
    // empty.
    nameText->text = !card.name.empty()      ? card.name
                     : !card.jsonKey.empty() ? widgets::Localized(card.jsonKey)
                                             : card.id;
    rarityText->text = std::to_string(card.GetCardRarity());
    // Without a loaded catalogue the class falls back to 0.
    const int rarityClass = CardInstanceManager::instance ? CardInstanceManager::instance->GetRarityByCard(card) : 0;
    widgets::SetKeys(*rarityClassText,
                     {"dictionary_rarity", RARITY_KEYS[rarityClass < 0 || rarityClass > 4 ? 0 : rarityClass]});
    // The first star is the card's first level; each further level fills one more.
    for (int i = 0; i < STARS; ++i)
        stars[static_cast<size_t>(i)]->sprite = i == 0 || card.lvl > i ? STAR_FILLED : STAR_EMPTY;
    attackText->text = std::to_string(card.attackPower);
    attackTypeText->text = std::string(card.GetAttackTypeAsString());
    phyDefText->text = std::to_string(card.phyDef);
    magDefText->text = std::to_string(card.magDef);
    shell->Open();
}

// The guard makes a second call do nothing, so one closing cannot advance the tutorial twice.
void CardDetailHelper::Close() {
    if (!IsShown()) return;
    // Starts at 1 because the first star is filled for any card.
    for (size_t i = 1; i < stars.size(); ++i) stars[i]->sprite = STAR_EMPTY;
    for (Image* arrow : cardView->directionImages)
        if (arrow) arrow->gameObject().SetActive(false);
    shell->Close();
    // The step is compared at closing time, so closing at another step leaves the tutorial where
    // it is.
    if (tutorialHandler && TutorialManager::instance && TutorialManager::instance->tutorialStep == tutorialStepToTrigger)
        tutorialHandler->IncreaseTutorialStep();
}

bool CardDetailHelper::IsShown() const { return gameObject().activeSelf(); }

}  // namespace arvolt
