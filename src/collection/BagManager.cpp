/*
 * Resolves places on the bag screen to id strings inside the player's profile and carries out
 * swaps, reordering, sales and upgrades on them. Slot does the bounds checking, and the lookups
 * and checks build on it, so a missing profile or a stale index ends as a refusal. A mutating call
 * validates first, reads what it needs from the old state, edits the profile and then saves
 * through the PlayerManager. Sales and upgrades take their place from the pending index fields,
 * which must be set before the call.
 */
#include "collection/BagManager.h"

#include <algorithm>

#include "base/Log.h"
#include "base/UtilsService.h"
#include "cards/CardInstanceManager.h"
#include "player/PlayerManager.h"

namespace arvolt {

// The deck index wins if both are set; with both negative the result is the default Place, which
// Slot resolves to null.
BagManager::Place BagManager::Place::Of(int deckIndex, int bagIndex) {
    if (deckIndex >= 0) return Deck(deckIndex);
    if (bagIndex >= 0) return Bag(bagIndex);
    return {};
}

PlayerManager* BagManager::Players() const { return players ? players : PlayerManager::instance; }

// An explicitly set catalogue is used without a readiness test, while the loaded one counts only
// once it reports ready. Until then CardAt finds nothing, so selling and upgrading are refused.
const CardCatalogue* BagManager::Catalogue() const {
    if (catalogue) return catalogue;
    const CardInstanceManager* cards = CardInstanceManager::instance;
    return cards && cards->GetIsReady() ? cards : nullptr;
}

PlayerStats* BagManager::Stats() const {
    PlayerManager* p = Players();
    return p ? p->playerStats.get() : nullptr;
}

// The pointer aims into the profile's own vector, so an erase or reassignment of that vector
// invalidates it. Null means there is no such place; an empty deck slot instead gives a valid
// pointer to an empty string.
std::string* BagManager::Slot(Place place) const {
    PlayerStats* stats = Stats();
    if (!stats || place.index < 0) return nullptr;
    if (place.IsDeck()) {
        std::vector<std::string>* deck = stats->GetCurrentDeck();
        if (!deck || place.index >= static_cast<int>(deck->size())) return nullptr;
        return &(*deck)[static_cast<size_t>(place.index)];
    }
    if (place.IsBag()) {
        if (place.index >= static_cast<int>(stats->cardsInBag.size())) return nullptr;
        return &stats->cardsInBag[static_cast<size_t>(place.index)];
    }
    return nullptr;
}

std::optional<std::string> BagManager::IdAt(Place place) const {
    if (const std::string* id = Slot(place)) return *id;
    return std::nullopt;
}

// An empty deck slot yields no card here, although IdAt returns its empty id.
std::optional<Card> BagManager::CardAt(Place place) const {
    const std::string* id = Slot(place);
    const CardCatalogue* cards = Catalogue();
    if (!id || id->empty() || !cards) return std::nullopt;
    std::optional<Card> card = cards->GetInstanceOfCard(*id);
    if (card) card->playerCard = Card::Owner::PLAYER_CARD;
    return card;
}

int BagManager::BagCount() const {
    const PlayerStats* stats = Stats();
    return stats ? static_cast<int>(stats->cardsInBag.size()) : 0;
}

bool BagManager::IsWall(const std::string& id) const { return id == Card::WALL; }

bool BagManager::FitsDeckSlot(int slot, const std::string& id) const {
    // Both sides must agree: a wall in slot 1 gives true == true and fits, a wall in slot 2 gives
    // true == false and does not.
    return IsWall(id) == (slot < WALL_SLOTS);
}

bool BagManager::IsPlayableDeck(const std::vector<std::string>& deck) const {
    if (deck.size() != DECK_SIZE) return false;
    for (int slot = 0; slot < DECK_SIZE; ++slot) {
        const std::string& id = deck[static_cast<size_t>(slot)];
        if (id.empty() || !FitsDeckSlot(slot, id)) return false;
    }
    return true;
}

// ---- Swaps ----------------------------------------------------------------------------------------------------

bool BagManager::CanSwap(Place target, Place dropped) const {
    if (target.kind == Place::Kind::NONE || dropped.kind == Place::Kind::NONE || target == dropped) return false;
    const std::string* a = Slot(target);
    const std::string* b = Slot(dropped);
    if (!a || !b || b->empty()) return false;  // the dragged card must be a card
    // An empty deck slot may take a bag card; no empty entry ever enters the bag.
    if (a->empty() && !(target.IsDeck() && dropped.IsBag())) return false;
    // Each deck slot the swap touches keeps the walls-first rule: walls in 0 and 1, no wall elsewhere.
    if (target.IsDeck() && !FitsDeckSlot(target.index, *b)) return false;
    // The target's id would move into the dropped card's deck slot, so it is tested there as well.
    // Dragging a wall from slot 0 onto an ordinary bag card fails here. The id cannot be empty at
    // this point, since an empty target was accepted only for a card from the bag.
    if (dropped.IsDeck() && !FitsDeckSlot(dropped.index, *a)) return false;
    return true;
}

bool BagManager::HandleCardSwitchingInBag(Place target, Place dropped) {
    if (target.kind == Place::Kind::NONE || dropped.kind == Place::Kind::NONE) {
        Debug::Log("Card it not a deck or a bag card!");
        return false;
    }
    if (!CanSwap(target, dropped)) return false;
    PlayerManager* p = Players();
    PlayerStats* stats = Stats();
    // CanSwap has just resolved both places, so neither pointer can be null here.
    std::string* a = Slot(target);
    std::string* b = Slot(dropped);
    if (a->empty()) {
        // A bag card fills an empty deck slot and leaves the bag.
        *a = *b;
        // The copy has to come first, because the erase shifts the later bag entries down and
        // leaves b unusable. a points into the deck, a different vector, and is unaffected.
        stats->cardsInBag.erase(stats->cardsInBag.begin() + dropped.index);
    } else {
        std::swap(*a, *b);
    }
    // Only an exchange between deck and bag changes which cards the deck holds; a swap within the
    // deck merely moves them.
    if (target.IsDeck() != dropped.IsDeck()) p->UpdateDeckRarity(stats->currentDeck);
    p->SaveDeckAndBagCards();
    return true;
}

bool BagManager::ApplyBagOrder(std::span<const int> order) {
    PlayerStats* stats = Stats();
    if (!stats || order.size() != stats->cardsInBag.size()) return false;
    // With the length equal to the bag's, refusing out-of-range and repeated positions is enough
    // to prove that each position occurs once, so no card is lost or doubled. For a bag of a, b, c
    // the order 2, 0, 1 gives c, a, b.
    std::vector<bool> taken(order.size(), false);
    for (int position : order) {
        if (position < 0 || position >= static_cast<int>(order.size()) || taken[static_cast<size_t>(position)])
            return false;
        taken[static_cast<size_t>(position)] = true;
    }
    std::vector<std::string> reordered;
    reordered.reserve(order.size());
    for (int position : order) reordered.push_back(stats->cardsInBag[static_cast<size_t>(position)]);
    // Ids are compared, not positions, so exchanging two copies of the same card counts as no
    // change and succeeds without a save.
    if (reordered == stats->cardsInBag) return true;
    stats->cardsInBag = std::move(reordered);
    Players()->SaveBagCards();
    return true;
}

// ---- Selling --------------------------------------------------------------------------------------------------

bool BagManager::CanSell(Place place) const { return place.IsBag() && CardAt(place).has_value(); }

int BagManager::SellPrice(Place place) const {
    if (!CanSell(place)) return 0;
    return CardAt(place)->GetSellMoney();
}

bool BagManager::SellCard() {
    const Place place = Place::Bag(sellCardIndex);
    // Clearing the index before the check makes the request one-shot, even when the sale is
    // refused.
    sellCardIndex = -1;
    if (!CanSell(place)) return false;
    PlayerManager* p = Players();
    PlayerStats* stats = Stats();
    // The price must be read before the erase, after which the same index would name the next card
    // or none.
    const int price = CardAt(place)->GetSellMoney();
    stats->cardsInBag.erase(stats->cardsInBag.begin() + place.index);  // only that position; other copies stay
    p->IncreaseMoney(price);
    p->IncreaseSellsDone(1);
    p->SaveSellAndMoneyAndCards();
    return true;
}

// ---- Upgrading ------------------------------------------------------------------------------------------------

std::vector<std::string> BagManager::UpgradeTargets(Place place) const {
    const std::optional<Card> card = CardAt(place);
    if (!card || card->lvl >= MAX_LEVEL) return {};
    return card->GetCardUpgrades().value_or(std::vector<std::string>{});
}

bool BagManager::CanUpgrade(Place place) const { return !UpgradeTargets(place).empty(); }

int BagManager::UpgradeCost(Place place) const {
    if (!CanUpgrade(place)) return 0;
    return CardAt(place)->GetUpgradeCosts();
}

// CanUpgrade is needed beside the cost test, because UpgradeCost returns 0 for a card without an
// upgrade and any balance of 0 or more would cover that.
bool BagManager::CanAfford(Place place) const {
    const PlayerStats* stats = Stats();
    return stats && CanUpgrade(place) && stats->money >= UpgradeCost(place);
}

bool BagManager::UpgradeCard(bool bag) {
    const Place place = bag ? Place::Bag(upgradeCardBagIndex) : Place::Deck(upgradeCardDeckIndex);
    const int decision = upgradeDesicion;
    upgradeCardDeckIndex = -1;
    upgradeCardBagIndex = -1;
    const std::vector<std::string> targets = UpgradeTargets(place);
    // The money is checked again: a pending upgrade never leaves the player in debt.
    if (decision < 0 || decision >= static_cast<int>(targets.size()) || !CanAfford(place)) return false;
    // Non-empty targets mean CardAt already found a catalogue, so this pointer is not null.
    const CardCatalogue* cards = Catalogue();
    const std::string newId = targets[static_cast<size_t>(decision)];
    // An id the catalogue cannot resolve is refused before the profile is touched.
    if (!cards->GetInstanceOfCard(newId)) return false;
    // Once the slot holds the new id, UpgradeCost would price the upgraded card's next step
    // instead.
    const int cost = UpgradeCost(place);  // before anything changes
    PlayerManager* p = Players();
    *Slot(place) = newId;
    AddCardSeensBasedOnDecision(newId);
    p->DecreaseMoney(cost);
    p->IncreaseUpgradesDone(1);
    if (bag) {
        p->SaveUpgradesAndMoneyAndCards();
    } else {
        p->SaveUpgradesAndMoneyAndDecks();  // the save recomputes the deck rarity
    }
    return true;
}

void BagManager::AddCardSeensBasedOnDecision(const std::string& upgradedCard) {
    PlayerStats* stats = Stats();
    const CardCatalogue* cards = Catalogue();
    if (!stats || !cards) return;
    const std::optional<Card> card = cards->GetInstanceOfCard(upgradedCard);
    if (!card) return;
    const std::string n = std::to_string(card->number);
    std::vector<std::string> add;
    // For card number 7, an id with _2A adds 7_3A1 and 7_3A2, and _3A matches either of those and
    // adds 7_4A. The B branch works alike; a level 4 id matches nothing.
    if (upgradedCard.find("_2A") != std::string::npos) add.insert(add.end(), {n + "_3A1", n + "_3A2"});
    if (upgradedCard.find("_3A") != std::string::npos) add.push_back(n + "_4A");
    if (upgradedCard.find("_2B") != std::string::npos) add.insert(add.end(), {n + "_3B1", n + "_3B2"});
    if (upgradedCard.find("_3B") != std::string::npos) add.push_back(n + "_4B");
    std::vector<std::string> seen = stats->cardsSeen;
    for (const std::string& id : add) UtilsService::AddtoArrayOnce(seen, id);
    stats->cardsSeen = std::move(seen);
}

void BagManager::ClearPending() {
    draggingCard = nullptr;
    dropedCard = nullptr;
    sellCardIndex = -1;
    upgradeCardBagIndex = -1;
    upgradeCardDeckIndex = -1;
    // 0 is a valid choice, the first target, so it is the -1 indexes that keep a cleared upgrade
    // from running.
    upgradeDesicion = 0;
}

}  // namespace arvolt
