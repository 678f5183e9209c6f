/*
 * Offers the cards a chosen card can become, records the player's pick on BagManager and plays the
 * hammer animation. Open fills the choices from the bag, UpgradeCard checks the press and starts
 * the task, and Finish restores the dialog whether the animation ran out or was closed early. The
 * request and the animation run independently: CardTrunkInitManager::Update can upgrade a bag card
 * while the hammer still swings, so the animation takes its cards from targets and currentView,
 * not from the bag.
 */
#include "collection/ui/UpgradeCardDialog.h"

#include "cards/CardInstanceManager.h"
#include "cards/view/CardUiManager.h"
#include "collection/ui/UpgradeHammerAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/task/WaitForSeconds.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteGlow.h"
#include "engine/ui/Text.h"
#include "player/PlayerManager.h"
#include "ui/Counter.h"
#include "ui/DialogShell.h"
#include "ui/LayoutOptOut.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

constexpr float CURRENT_CARD_SIZE = 280;
constexpr float CHOICE_CARD_SIZE = 196;
constexpr float ANIMATION_CARD_SIZE = 360;
constexpr float HAMMER_SIZE = 220;
constexpr float SPARK_SIZE = 160;
constexpr float COST_WIDTH = 300;
constexpr float ARROW_WIDTH = 120;

}  // namespace

// Builds two sibling views in one shell, content for the choice and animationContainer for the
// hammer. Open, StartUpgradeAnimation and Finish switch between them, showing one at a time.
UpgradeCardDialog& UpgradeCardDialog::Build(GameObject& layer) {
    const Theme& theme = Theme::Standard();
    DialogShell& shell = DialogShell::Build(layer, "UpgradeCardDialog", theme.largeDialog, theme,
                                            {.titleKey = "bag_upgrade_card_dialog_title", .closeButton = true});
    auto& d = shell.gameObject().AddComponent<UpgradeCardDialog>();
    d.shell = &shell;
    shell.onBack = [&d] { d.CloseDialog(); };

    // The choice: the card and its cost on the left, what it can become on the right.
    GameObject& content = layout::Child(*shell.content, "Content", layout::Full());
    d.content = &content;
    const auto columns = layout::Columns(layout::Full(), {layout::Fill, ARROW_WIDTH, layout::Share(1.4f)}, theme.gap);
    const auto leftRows = layout::Rows(columns[0], {layout::Fill, theme.lineHeight, layout::Share(0.5f)}, theme.smallGap);
    d.currentView = &CardUiManager::Build(content, "Card", {0, 0}, CURRENT_CARD_SIZE);
    d.currentView->bagIndex = 0;
    layout::Apply(d.currentView->gameObject().transform, leftRows[0].Centred({CURRENT_CARD_SIZE, CURRENT_CARD_SIZE}));
    TextStyle cost = theme.counter;
    cost.color = theme.colors.enemy;
    cost.bold = true;
    Counter& counter = Counter::Build(content, "Cost", leftRows[1].Centred({COST_WIDTH, theme.lineHeight}), cost, "coin");
    d.costText = counter.valueText;
    TextStyle message = theme.body;
    message.alignment = Text::Alignment::CENTER;
    d.message = &widgets::Label(content, "Message", leftRows[2], message, "");
    GameObject& arrow = layout::Child(content, "Arrow", columns[1].Centred({ARROW_WIDTH, ARROW_WIDTH}));
    widgets::Picture(arrow, "Icon", layout::Full(), "icon_back").flipX = true;
    const auto choiceRows = layout::Rows(columns[2], 3, theme.smallGap);
    for (int i = 0; i < 3; ++i) {
        Choice& choice = d.choices[static_cast<size_t>(i)];
        Button& button = widgets::PlainButton(content, "Choice " + std::to_string(i), choiceRows[static_cast<size_t>(i)],
                                              theme.secondaryButton);
        choice.root = &button.gameObject();
        choice.button = &button;
        const auto parts = layout::Columns(layout::Full().Inset(theme.smallGap), {CHOICE_CARD_SIZE, layout::Fill}, theme.gap);
        choice.view = &CardUiManager::Build(button.gameObject(), "Card", {0, 0}, CHOICE_CARD_SIZE);
        choice.view->bagIndex = 0;
        layout::Apply(choice.view->gameObject().transform, parts[0].Centred({CHOICE_CARD_SIZE, CHOICE_CARD_SIZE}));
        choice.view->gameObject().GetComponent<Image>()->raycastTarget = false;  // the button takes the press
        TextStyle rarity = theme.secondaryButton.caption;
        rarity.wrap = true;
        choice.rarityText = &widgets::Label(button.gameObject(), "Rarity", parts[1], rarity, "");
        // The rows count from the top, so UpgradePosition must number top, middle and bottom as 0,
        // 1 and 2. Open places targets by these numbers, while UpgradeCard tests them by name.
        const auto position = static_cast<UpgradePosition>(i);
        button.onClick.AddListener([&d, position] { d.UpgradeCard(position); });
        // Hidden until Open finds a target for the row.
        choice.root->SetActive(false);
    }

    // The hammer at work on the card.
    GameObject& animation = layout::Child(*shell.content, "Animation", layout::Full());
    d.animationContainer = &animation;
    // A dark forge with a warm glow behind the card, where the sparks show.
    widgets::Panel(animation, "Stage", layout::Full(), theme.descriptionBox).raycastTarget = false;
    // The glow reaches past the card on every side: 360 * 1.8 makes it 648 wide.
    GameObject& glowObject =
        layout::Child(animation, "Glow", layout::Full().Centred({ANIMATION_CARD_SIZE * 1.8f, ANIMATION_CARD_SIZE * 1.8f}));
    SpriteGlow& glow = glowObject.AddComponent<SpriteGlow>(theme.colors.glow);
    glow.sprite = "fx_reveal_glow";
    glow.spread = 0;
    d.animationView = &CardUiManager::Build(animation, "Card", {0, 0}, ANIMATION_CARD_SIZE);
    d.animationView->bagIndex = 0;
    layout::Apply(d.animationView->gameObject().transform, layout::Full().Centred({ANIMATION_CARD_SIZE, ANIMATION_CARD_SIZE}));
    GameObject& spark = layout::Child(animation, "Spark", layout::Full().Centred({SPARK_SIZE, SPARK_SIZE}));
    spark.AddComponent<LayoutOptOut>("the spark flies where the hammer strikes");
    widgets::Picture(spark, "Picture", layout::Full(), "fx_spark");
    // Scaled to nothing instead of deactivated, so the spark is present but not visible until its
    // scale changes. The hammer's animation receives it as particles.
    spark.transform.SetLocalScale({0, 0});
    GameObject& hammer = layout::Child(animation, "Hammer", layout::Full().Centred({HAMMER_SIZE, HAMMER_SIZE}));
    hammer.AddComponent<LayoutOptOut>("the hammer swings over the card's edge");
    widgets::Picture(hammer, "Picture", layout::Full(), "hammer");
    d.hammer = &hammer.AddComponent<UpgradeHammerAnimation>();
    d.hammer->particles = &spark;
    hammer.SetActive(false);
    animation.SetActive(false);
    return d;
}

bool UpgradeCardDialog::IsOpen() const { return shell && shell->IsOpen(); }

// Can be called again for another card: everything a previous opening left behind is reset before
// the new card is shown.
void UpgradeCardDialog::Open(BagManager::Place cardPlace) {
    BagManager* bag = BagManager::instance;
    const CardCatalogue* cards = CardInstanceManager::instance;
    if (!bag || !bag->GetIsReady() || !cards || !bag->CanUpgrade(cardPlace)) return;
    // An animation still running would reach Finish and close the dialog just opened. A stopped
    // task does not get there, so animating has to be cleared by hand below.
    StopAllTasks();
    bag->draggingCard = nullptr;
    place = cardPlace;
    animating = false;
    content->SetActive(true);
    animationContainer->SetActive(false);
    const std::optional<Card> card = bag->CardAt(place);
    currentView->SetCard(card, false, false);
    currentView->ChangeUiBasedOnCard();
    const int price = bag->UpgradeCost(place);
    costText->text = "-" + std::to_string(price);
    targets = bag->UpgradeTargets(place);
    const bool affordable = bag->CanAfford(place);
    // Without player stats the money counts as 0, and the message then names the whole price as
    // missing. With a price of 120 and 50 coins it names 70.
    const int money = PlayerManager::instance && PlayerManager::instance->playerStats
                          ? PlayerManager::instance->playerStats->money
                          : 0;
    widgets::SetKey(*message, affordable ? "bag_upgrade_choose" : "bag_upgrade_not_enough_coins",
                    {{"missing", std::to_string(price - money)}});
    // Two targets take the top and the bottom, one the middle.
    const int shownAt[2][2] = {{1, -1}, {0, 2}};
    // Hides rows used by an earlier card; only those with a target are shown again.
    for (Choice& choice : choices) choice.root->SetActive(false);
    Button* first = nullptr;
    for (size_t t = 0; t < targets.size() && t < 2; ++t) {
        // The row comes from the number of targets: a single one goes to row 1, while a pair goes
        // to rows 0 and 2.
        const int at = shownAt[targets.size() - 1][t];
        Choice& choice = choices[static_cast<size_t>(at)];
        std::optional<Card> target = cards->GetInstanceOfCard(targets[t]);
        // A target the catalogue cannot supply leaves its row hidden, and the others are still
        // offered.
        if (!target) continue;
        target->playerCard = Card::Owner::PLAYER_CARD;
        choice.root->SetActive(true);
        choice.view->SetCard(target, false, false);
        choice.view->ChangeUiBasedOnCard();
        widgets::SetKey(*choice.rarityText, "bag_upgrade_rarity",
                        {{"old", std::to_string(card->GetCardRarity())}, {"new", std::to_string(target->GetCardRarity())}});
        // Choices that cost too much stay visible, so the player sees what the card could become,
        // but they take no press.
        choice.button->interactable = affordable;
        if (!first) first = choice.button;
    }
    // The topmost choice shown is the default if the player can pay, otherwise the close button.
    shell->defaultButton = affordable && first ? first : shell->closeButton;
    shell->Open();
}

void UpgradeCardDialog::UpgradeCard(UpgradePosition position) {
    BagManager* bag = BagManager::instance;
    // The price is checked again at the press, since the coins may have changed after the dialog
    // opened. The animating flag keeps a second press from requesting another upgrade.
    if (!bag || animating || !bag->CanAfford(place)) return;
    // The positions offered: top and bottom for two targets, the middle for one.
    const bool two = targets.size() == 2;
    // Rejects a row that does not fit the number of targets. With two, the middle gives true ==
    // true and returns; with one, the top gives false == false and returns as well.
    if ((position == UpgradePosition::MIDDLE) == two || targets.empty()) return;
    // The decision is an index into targets, not a row: top and middle both mean the first target,
    // bottom the second.
    const int decision = position == UpgradePosition::BOTTOM ? 1 : 0;
    bag->upgradeDesicion = decision;
    animating = true;
    Run(StartUpgradeAnimation(decision));
    // One index gets the position and the other -1, which the trunk's test for 0 or above ignores.
    // A bag card at position 4 gives 4 and -1.
    bag->upgradeCardBagIndex = place.IsBag() ? place.index : -1;
    bag->upgradeCardDeckIndex = place.IsDeck() ? place.index : -1;
    bag->dropedCard = nullptr;
}

// Shows the old card under the hammer, shrinks it away, swaps in the upgraded card while nothing
// is visible and grows it back. It is display only; the upgrade was requested by UpgradeCard.
Task<> UpgradeCardDialog::StartUpgradeAnimation(int decision) {
    const CardCatalogue* cards = CardInstanceManager::instance;
    // Looked up before the first wait, so the result is held by the task through the whole
    // animation. It is empty without a catalogue or with a decision outside targets.
    std::optional<Card> upgraded =
        cards && decision < static_cast<int>(targets.size()) ? cards->GetInstanceOfCard(targets[static_cast<size_t>(decision)])
                                                             : std::nullopt;
    if (upgraded) upgraded->playerCard = Card::Owner::PLAYER_CARD;
    animationView->SetCard(currentView->GetCard() ? std::optional<Card>(*currentView->GetCard()) : std::nullopt, false, false);
    animationView->ChangeUiBasedOnCard();
    GameObject& card = animationView->gameObject();
    // An animation stopped midway may have left the card shrunk, even to 0.
    card.transform.SetLocalScale({1, 1});
    content->SetActive(false);
    animationContainer->SetActive(true);
    hammer->gameObject().SetActive(true);
    co_await WaitForSeconds(HAMMER_TIME);
    hammer->gameObject().SetActive(false);
    co_await Tween::Scale(card, {0, 0}, UPGRADE_ANIMATION_TIME);
    animationView->SetCard(upgraded, false, false);
    animationView->ChangeUiBasedOnCard();
    // The sound starts halfway through the growth and is not awaited, so it runs alongside the
    // tween below.
    Tween::DelayedCall(card, UPGRADE_ANIMATION_TIME / 2, [this] {
        if (AudioSource* source = animationView->placingSource) {
            source->clip = AudioClip::FromContent("sounds/upgrade_success");
            source->Play();
        }
    });
    // IN_EXPO starts slowly and speeds up sharply, so most of the growth comes at the end.
    co_await Tween::Scale(card, {1, 1}, UPGRADE_ANIMATION_TIME).SetEase(Ease::Type::IN_EXPO);
    co_await WaitForSeconds(SHOW_TIME);
    Finish();  // not CloseDialog: this task must not stop itself
}

// Stops the animation before cleaning up, so the task cannot go on changing views in a closed
// dialog. An upgrade already recorded on the bag is not withdrawn by closing.
void UpgradeCardDialog::CloseDialog() {
    StopAllTasks();
    Finish();
}

// Shared by the animation's end and CloseDialog. It works from any stage, including when no
// animation ran, and leaves the choice view active.
void UpgradeCardDialog::Finish() {
    animating = false;
    hammer->gameObject().SetActive(false);
    animationContainer->SetActive(false);
    content->SetActive(true);
    if (BagManager* bag = BagManager::instance) bag->dropedCard = nullptr;
    if (shell->IsOpen()) shell->Close();
}

}  // namespace arvolt
