/*
 * Fills one side's eight slots with catalogue cards and tracks which are used and which may be
 * dragged. InitDeck or InitHelpDeck supplies the cards, DisableSlot marks a placement, and
 * LockContainer works out the drag flags with the used slots taken into account. AiHand passes the
 * same state to the opponent's search. The enemy, debug and puzzle flags must be set before
 * InitDeck, which reads them.
 */
#include "rules/fight/MatchHand.h"

#include "base/Log.h"

namespace arvolt {

MatchHand::FillResult MatchHand::InitDeck(const CardCatalogue& catalogue,
                                          std::optional<std::span<const std::string>> ids) {
    if (!ids || ids->size() != SLOT_COUNT) return FillResult::WAITING;
    // Reset after the size check, so a call that returns WAITING leaves the old sum alone.
    deckRarity = 0;
    FillResult result = FillResult::FILLED;
    for (size_t slot = 0; slot < SLOT_COUNT; ++slot) {
        const std::string& id = (*ids)[slot];
        Slot& target = slots[slot];
        if (id.empty()) {
            target.card.reset();
            target.disabled = true;
            continue;
        }
        auto card = catalogue.GetInstanceOfCard(id);
        if (!card) {
            Debug::LogError("One of the cards does not exist");
            result = FillResult::UNKNOWN_CARD;
            break;
        }
        // A rebuild during a match (the login notification) keeps a used slot used: its card is on the board.
        if (target.disabled) {
            // The sum was restarted for this rebuild, so a used card still has to be counted.
            deckRarity += card->GetCardRarity();
            continue;
        }
        card->playerCard = Owner();
        if (enemy) {
            target.dragable = debug;
            target.clickable = puzzle || debug;
        }
        deckRarity += card->GetCardRarity();
        target.card = std::move(card);
        target.disabled = false;
    }
    initialized = true;
    return result;
}

// Slots 4 to 7 are left as they are, and the rarities are added to the current deckRarity without
// a reset.
void MatchHand::InitHelpDeck(const CardCatalogue& catalogue) {
    static const std::string HELP_IDS[] = {"0_Wall", "0_Wall", "1_1", "2_1"};
    for (size_t slot = 0; slot < std::size(HELP_IDS); ++slot) {
        auto card = catalogue.GetInstanceOfCard(HELP_IDS[slot]);
        if (!card) continue;
        card->playerCard = Card::Owner::PLAYER_CARD;
        deckRarity += card->GetCardRarity();
        slots[slot].card = std::move(card);
        slots[slot].disabled = false;
    }
}

// The card itself stays in the slot, so disabled is what tells a used slot from a playable one; an
// index outside 0 to 7 is ignored.
void MatchHand::DisableSlot(int slot) {
    if (slot >= 0 && slot < SLOT_COUNT) slots[static_cast<size_t>(slot)].disabled = true;
}

bool MatchHand::WallsPlaced() const {
    return slots[0].disabled && slots[1].disabled;
}

MatchHand::LockView MatchHand::LockContainer(bool activate, bool tutorialAllowsFreeDrag) {
    LockView view;
    if (!activate) {
        view = {true, false, true, true};
        for (auto& slot : slots) slot.dragable = debug;
    } else if (WallsPlaced()) {
        view = {false, false, false, false};
        // Without free drag the flags keep what the tutorial set, apart from used slots, which the
        // last loop clears.
        if (tutorialAllowsFreeDrag) {
            for (auto& slot : slots) slot.dragable = debug || !enemy;
        }
    } else {
        view = {false, true, true, true};
        for (auto& slot : slots) slot.dragable = false;
        // If slot 0 is already used, the last loop clears it again and slot 1 remains the one card
        // to drag.
        if (!enemy) {
            slots[0].dragable = true;
            slots[1].dragable = true;
        }
    }
    for (auto& slot : slots) slot.dragable = slot.dragable && !slot.disabled;  // a used slot is never offered
    return view;
}

EnemyAi::Hand MatchHand::AiHand() const {
    EnemyAi::Hand hand;
    for (size_t slot = 0; slot < SLOT_COUNT; ++slot) {
        const Slot& source = slots[slot];
        // A used slot still has its card copied below, so the search must go by available and not
        // by the card.
        hand.available[slot] = source.card.has_value() && !source.disabled;
        if (source.card) {
            hand.cards[slot] = BoardCard::FromCard(*source.card);
            hand.cards[slot].owner = Owner();
        }
    }
    return hand;
}

}  // namespace arvolt
