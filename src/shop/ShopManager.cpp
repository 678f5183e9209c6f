/*
 * Holds the items on sale and turns a purchase into cards in the player's profile. Buy takes the
 * pack size from currentShopItem and hands it to RandomMonsterItemBought, which checks that the
 * pack can be filled, takes the price, draws with DrawPack and books the result through
 * DoMonsterItemBought. A draw picks a rarity class first and a card within it second. The balance
 * is not compared with the price here; that is left to the caller.
 */
#include "shop/ShopManager.h"

#include <algorithm>
#include <set>

#include "cards/CardInstanceManager.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/UtilsService.h"
#include "player/PlayerManager.h"
#include "shell/ContentFile.h"

namespace arvolt {

void ShopManager::OnLoad() {
    if (catalogue == nullptr) {
        catalogue = CardInstanceManager::instance;
    }
    currentPage = ShopPage::MONSTERS;
    ShopData data = ContentFile::LoadData<ShopData>(dataFile, [](ShopData&) {});
    if (!data.errors.empty()) {
        // With errors the load fails as a whole: even the items that did parse are not taken over.
        Fail(data.errors);
        return;
    }
    SetShopData(std::move(data));
}

void ShopManager::SetShopData(ShopData data) {
    // The pointer aims into the vectors replaced below and would dangle if it were kept.
    currentShopItem = nullptr;
    dealItems = std::move(data.dealItems);
    monsterItems = std::move(data.monsterItems);
}

void ShopManager::Buy() {
    if (currentShopItem == nullptr) {
        return;
    }
    if (RandomMonsterItemBought(currentShopItem->amountRandomCards)) {
        onBuySuccess.Invoke();
    }
}

bool ShopManager::RandomMonsterItemBought(int amount) {
    PlayerManager* players = PlayerManager::instance;
    if (currentShopItem == nullptr || players == nullptr || players->playerStats == nullptr) {
        return false;
    }
    // Drawing a pack of distinct numbers from fewer numbers would never end; refuse before the price is paid.
    if (DistinctPackCards(catalogue) < static_cast<size_t>(amount)) {
        Debug::LogError("Shop pack of " + std::to_string(amount) + " cards cannot be filled from " +
                        std::to_string(DistinctPackCards(catalogue)) + " card numbers");
        return false;
    }
    // From here on nothing refuses the purchase; the check above already made sure that DrawPack
    // can fill the pack.
    players->DecreaseMoney(currentShopItem->neededGameMoney);
    players->SaveMoneyAndQuests();
    DoMonsterItemBought(DrawPack(amount));
    return true;
}

std::vector<std::string> ShopManager::DrawPack(int amount) const {
    std::vector<std::string> pack;
    // Checked here as well because DrawPack can be called on its own, and the loop below would not
    // end for such a pack.
    if (DistinctPackCards(catalogue) < static_cast<size_t>(amount)) {
        return pack;
    }
    while (pack.size() < static_cast<size_t>(amount)) {
        const Card card = GetRandomCard();
        if (card.number < 0) {
            continue;  // an empty rarity class: draw again
        }
        std::string baseId = card.GetCardBaseName();
        if (!UtilsService::Contains(pack, baseId)) {
            pack.push_back(std::move(baseId));
        }
    }
    return pack;
}

void ShopManager::DoMonsterItemBought(const std::vector<std::string>& cardIds) {
    PlayerManager* players = PlayerManager::instance;
    if (players == nullptr || players->playerStats == nullptr) {
        return;
    }
    PlayerStats& stats = *players->playerStats;
    for (const std::string& id : cardIds) stats.cardsInBag = UtilsService::AddtoArray(std::move(stats.cardsInBag), id);
    // A working copy, stored only after the loop: listeners of onAddCard still find the old
    // cardsSeen in the profile.
    std::vector<std::string> seen = stats.cardsSeen;
    for (const std::string& id : cardIds) {
        std::optional<Card> card = catalogue != nullptr ? catalogue->GetInstanceOfCard(id) : std::nullopt;
        if (!card) {
            continue;
        }
        onAddCard.Invoke(*card);
        if (!UtilsService::Contains(seen, id)) {
            const auto names = card->GetCardBasicNames();
            for (size_t index : {0u, 1u, 5u}) {
                UtilsService::AddtoArrayOnce(seen, names[index]);
            }
        }
    }
    stats.cardsSeen = std::move(seen);
    players->IncreaseCardBoughts(static_cast<int>(cardIds.size()));
    players->SaveCardsAndCardsSeenAndCardsBought();
}

Card ShopManager::GetRandomCard() const {
    const int x = Random::Range(0, DRAW_RANGE);
    if (catalogue == nullptr) {
        return Card{};
    }
    return GetCardByCardArray(catalogue->ClassCards(RarityClassOfDraw(x)));
}

Card ShopManager::GetCardByCardArray(const std::vector<Card>& cards) const {
    // A default card stands for an empty class; DrawPack recognises it by its negative number and
    // draws again.
    if (cards.empty()) {
        return Card{};
    }
    return cards[static_cast<size_t>(Random::Range(0, static_cast<int>(cards.size())))];
}

// The bounds are inclusive and x starts at 0, so legendary takes the six values 0 to 5, epic 40,
// rare 145, uncommon 160 and common the remaining 649 of 1000. The tests have to run from the
// smallest bound up, or a rarer class would be swallowed by a wider one.
int ShopManager::RarityClassOfDraw(int x) {
    if (x <= CHANCE_FOR_LEGENDARY) {
        return 4;
    }
    if (x <= CHANCE_FOR_EPIC) {
        return 3;
    }
    if (x <= CHANCE_FOR_RARE) {
        return 2;
    }
    if (x <= CHANCE_FOR_UNCOMMON) {
        return 1;
    }
    return 0;
}

size_t ShopManager::DistinctPackCards(const CardCatalogue* catalogue) {
    if (catalogue == nullptr) {
        return 0;
    }
    // A set, so a number listed twice counts once.
    std::set<int32_t> numbers;
    for (int rarityClass = 0; rarityClass < CardCatalogue::RARITY_CLASS_COUNT; ++rarityClass) {
        for (const Card& card : catalogue->ClassCards(rarityClass)) {
            numbers.insert(card.number);
        }
    }
    return numbers.size();
}

}  // namespace arvolt
