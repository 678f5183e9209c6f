#pragma once
// One side's hand as a model: eight slots filled from eight card ids (the walls in slots 0 and 1), the owner of
// its cards, the deck rarity, which slots are used, and the lock that decides which cards may be dragged.
// DeckInitManager shows one of these with its card views.
#include <array>
#include <optional>
#include <span>
#include <string>

#include "rules/cards/Card.h"
#include "rules/cards/CardCatalogue.h"
#include "rules/fight/EnemyAi.h"

namespace arvolt {

class MatchHand {
public:
    static constexpr int SLOT_COUNT = 8;
    // From this tutorial step on (or once the tutorial is complete) the lock alone decides what may be dragged;
    // before it the fight tutorial does.
    static constexpr int TUTORIAL_FREE_DRAG_STEP = 30;

    struct Slot {
        std::optional<Card> card;
        bool disabled = false;  // placed, or empty from the start: hidden and never offered again
        bool dragable = false;
        bool clickable = false;
    };

    struct LockView {  // the covers the hand shows
        bool lockContainerAll = false;
        bool lockContainerWall = false;
        bool lockImage = false;
        bool lockVisible = false;
        bool operator==(const LockView&) const = default;
    };

    enum class FillResult {
        FILLED,
        WAITING,       // no id list, or not 8 ids: nothing changes, try again later
        UNKNOWN_CARD,  // "One of the cards does not exist": filled up to the unknown id
    };

    bool enemy = false;
    bool debug = false;
    bool puzzle = false;  // a puzzle is played: the enemy's cards may be opened
    std::array<Slot, SLOT_COUNT> slots{};
    int deckRarity = 0;
    bool initialized = false;

    FillResult InitDeck(const CardCatalogue& catalogue, std::optional<std::span<const std::string>> ids);
    // The help dialog's example hand: "0_Wall", "0_Wall", "1_1", "2_1" in slots 0..3.
    void InitHelpDeck(const CardCatalogue& catalogue);

    void DisableSlot(int slot);  // the slot's card was placed
    bool WallsPlaced() const;    // slots 0 and 1 are both used
    // Applies the lock: covers and the dragable flag of every slot; a used slot is never dragable. tutorialAllowsFreeDrag: the tutorial is
    // complete or at step TUTORIAL_FREE_DRAG_STEP or later; before that an active hand with its walls placed
    // leaves the flags to the tutorial.
    LockView LockContainer(bool activate, bool tutorialAllowsFreeDrag);

    // The hand for the opponent's search: the available slots' cards with this hand's owner.
    EnemyAi::Hand AiHand() const;
    Card::Owner Owner() const { return enemy ? Card::Owner::ENEMY_CARD : Card::Owner::PLAYER_CARD; }
};

}  // namespace arvolt
