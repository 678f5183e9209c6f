#include "collection/ui/BagChangeCard.h"

#include <string>

#include "cards/CardInstanceManager.h"
#include "cards/view/CardUiManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

// Laid out for the help's 900 x 440 illustration area: the deck's place on the left, the trunk on the right.
constexpr float CARD_SIZE = 200;
constexpr Vec2 DECK_CARD{230, 270};
constexpr Vec2 TRUNK_CARD{670, 250};
constexpr Vec2 CHEST_SIZE{300, 300};
constexpr Vec2 LABEL_SIZE{380, 60};
constexpr float LABEL_Y = 80;
constexpr float CHEST_SLICE = 40;
constexpr float SOCKET_SIZE = 1.06f;

layout::Area Around(Vec2 centre, Vec2 size) {
    return layout::Full().At({0, 0}, size, {centre.x - size.x / 2, centre.y - size.y / 2});
}

std::optional<Card> PlayerCard(const char* id) {
    std::optional<Card> card =
        CardInstanceManager::instance ? CardInstanceManager::instance->GetInstanceOfCard(id) : std::nullopt;
    if (card) card->playerCard = Card::Owner::PLAYER_CARD;
    return card;
}

}  // namespace

BagChangeCard& BagChangeCard::Build(GameObject& area) {
    const Theme& theme = Theme::Standard();
    GameObject& page = area.CreateChild("BagChangeCard");
    page.transform.Stretch();
    // Hidden until its help page shows it, so the loop starts with a finished picture.
    page.SetActive(false);
    auto& help = page.AddComponent<BagChangeCard>();

    // The deck's side: its rarity above the card's socket, as the bag page shows them.
    TextStyle rarity = theme.label;
    rarity.alignment = Text::Alignment::CENTER;
    rarity.color = theme.colors.gold;
    rarity.bold = true;
    rarity.wrap = false;
    help.rarityText = &widgets::Caption(page, "DeckRarity", Around({DECK_CARD.x, LABEL_Y}, LABEL_SIZE), rarity);
    const Vec2 socket{CARD_SIZE * SOCKET_SIZE, CARD_SIZE * SOCKET_SIZE};
    widgets::Picture(page, "DeckSocket", Around(DECK_CARD, socket), "hand_slot");

    // The trunk's side: a compartment of the chest with its card.
    GameObject& chest = layout::Child(page, "Chest", Around(TRUNK_CARD, CHEST_SIZE));
    widgets::Sliced(chest, {"bag_chest", CHEST_SLICE}).raycastTarget = false;
    help.targetView = &CardUiManager::Build(page, "DeckCard", DECK_CARD, CARD_SIZE);
    // Built last, so the carried card passes over the deck's.
    help.draggedView = &CardUiManager::Build(page, "TrunkCard", TRUNK_CARD, CARD_SIZE);
    help.home = help.draggedView->transform().anchoredPosition();
    return help;
}

void BagChangeCard::OnEnable() {
    // Every showing starts over with the first cards in their places.
    StopAllTasks();
    draggedView->gameObject().KillTweens();
    draggedView->transform().SetAnchoredPosition(home);
    swaps = 0;
    ShowCards();
    Run(Loop());
}

void BagChangeCard::ShowCards() {
    const bool swapped = swaps % 2 == 1;
    draggedView->SetCard(PlayerCard(swapped ? TARGET_ID : DRAGGED_ID), false, false);
    draggedView->ChangeUiBasedOnCard();
    targetView->SetCard(PlayerCard(swapped ? DRAGGED_ID : TARGET_ID), false, false);
    targetView->ChangeUiBasedOnCard();
    widgets::SetKey(*rarityText, "bag_deck_rarity",
                    {{"rarity", std::to_string(RARITIES[static_cast<size_t>(swapped ? 1 : 0)])}});
}

Task<> BagChangeCard::Loop() {
    for (;;) {
        // Onto the deck card, in their page's terms: the help dialog may still be growing, which world terms
        // would see shrunk.
        co_await Tween::Move(draggedView->gameObject(), targetView->transform().anchoredPosition(), MOVE_TIME)
            .SetDelay(WAIT_TIME);
        // Dropped: the two trade places and the carried view is back in the trunk with the other card.
        ++swaps;
        draggedView->transform().SetAnchoredPosition(home);
        ShowCards();
    }
}

}  // namespace arvolt
