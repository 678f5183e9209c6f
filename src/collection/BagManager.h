#pragma once
// The bag module: the drag state of the bag screen, the pending sale or upgrade that the screen carries out in its
// next frame, and every change the bag screen makes to the player's cards — swaps between deck and bag, the bag's
// order, selling and upgrading — each saved with its own save call. The deck the match takes stays playable after
// every change: eight slots, the two walls in slots 0 and 1 and no wall elsewhere, and its rarity recomputed by the
// save. The screen asks Can... first to light its drop targets; the operations check again, so a refused change
// leaves the profile as it was.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rules/cards/Card.h"
#include "shell/Singleton.h"

namespace arvolt {

class CardCatalogue;
class CardUiManager;
class PlayerManager;
class PlayerStats;

class BagManager : public Singleton<BagManager> {
public:
    static constexpr int DECK_SIZE = 8;
    static constexpr int WALL_SLOTS = 2;  // deck slots 0 and 1 hold the walls the match places first
    static constexpr int MAX_LEVEL = 4;   // a card at this level has no upgrade

    // Where a card of the bag screen lies: a deck slot, a bag position, or neither.
    struct Place {
        enum class Kind { NONE, DECK, BAG };
        Kind kind = Kind::NONE;
        int index = -1;

        static Place Deck(int slot) { return {Kind::DECK, slot}; }
        static Place Bag(int position) { return {Kind::BAG, position}; }
        // From a view's deckIndex and bagIndex (one of them is -1).
        static Place Of(int deckIndex, int bagIndex);
        bool IsDeck() const { return kind == Kind::DECK; }
        bool IsBag() const { return kind == Kind::BAG; }
        bool operator==(const Place&) const = default;
    };

    CardUiManager* draggingCard = nullptr;  // the bag-screen card being dragged
    CardUiManager* dropedCard = nullptr;    // dropped on the sell or upgrade button, kept while its dialog is open
    int sellCardIndex = -1;                 // bag position of a card to be sold
    int upgradeCardBagIndex = -1;           // bag position of a card to be upgraded
    int upgradeCardDeckIndex = -1;          // deck slot of a card to be upgraded
    int upgradeDesicion = 0;                // 0 first, 1 second upgrade target

    // The modules the changes go through; unset, the loaded PlayerManager and CardInstanceManager.
    PlayerManager* players = nullptr;
    const CardCatalogue* catalogue = nullptr;

    // The card id at a place, or none (no profile, out of range, neither deck nor bag).
    std::optional<std::string> IdAt(Place place) const;
    // A fresh player-owned card of the id at a place, or none.
    std::optional<Card> CardAt(Place place) const;
    // How many cards the bag holds (0 without a profile).
    int BagCount() const;

    // Swaps: the dropped card's place and the target's exchange their ids (an empty deck slot takes a bag card,
    // which leaves the bag). Refused when a place is neither deck nor bag ("Card it not a deck or a bag card!" is
    // logged), out of range, the same place, empty, or when a wall would leave the wall slots or a card other than
    // a wall would enter them.
    bool CanSwap(Place target, Place dropped) const;
    bool HandleCardSwitchingInBag(Place target, Place dropped);
    // The bag in a new order: entry i becomes the card at position order[i]; saved with SaveBagCards when it
    // changes anything. A list that is not an order of every position is refused.
    bool ApplyBagOrder(std::span<const int> order);

    // Selling: bag cards only, for rarity x 5 coins. SellCard performs the pending sale at sellCardIndex.
    bool CanSell(Place place) const;
    int SellPrice(Place place) const;  // 0 when the card cannot be sold
    bool SellCard();

    // Upgrading: a card below level 4 with an upgrade target, and the money for its cost. UpgradeCard performs the
    // pending upgrade at upgradeCardBagIndex (bag) or upgradeCardDeckIndex (deck) with upgradeDesicion.
    bool CanUpgrade(Place place) const;        // the card has a target (the money aside)
    bool CanAfford(Place place) const;         // and the player can pay for it
    int UpgradeCost(Place place) const;        // 0 when the card has no upgrade
    std::vector<std::string> UpgradeTargets(Place place) const;
    bool UpgradeCard(bool bag);
    // Adds the ids the upgraded card leads to to the seen cards, in order, each once.
    void AddCardSeensBasedOnDecision(const std::string& upgradedCard);

    // Deck rules the match relies on, for a whole deck: eight slots, walls exactly in slots 0 and 1.
    bool IsPlayableDeck(const std::vector<std::string>& deck) const;

    // Clears every pending action and the drag state.
    void ClearPending();

protected:
    void OnLoad() override {
        sellCardIndex = -1;
        upgradeCardDeckIndex = -1;
        upgradeCardBagIndex = -1;
    }
    bool IsAsyncLoading() override { return false; }

private:
    PlayerManager* Players() const;
    const CardCatalogue* Catalogue() const;
    PlayerStats* Stats() const;
    std::string* Slot(Place place) const;
    bool IsWall(const std::string& id) const;
    bool FitsDeckSlot(int slot, const std::string& id) const;
};

}  // namespace arvolt
