// The bag's filter pass on a bag of 2,000 cards of the game's card set: every range narrowed, an attack type
// required and one sort column (rarity, descending: the key that costs most to read), from the unsorted bag.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/Random.h"
#include "cards/CardInstanceManager.h"
#include "collection/TrunkFilter.h"
#include "rules/cards/CardCatalogue.h"
#include "shell/ContentFile.h"

namespace arvolt {
namespace {

constexpr int BAG_SIZE = 2000;

std::vector<Card> RandomBag() {
    std::vector<Card> bag;
    const ContentFile file = ContentFile::Read(CardInstanceManager::CARD_DATA_FILE);
    if (!file.text) return bag;
    auto loaded = CardCatalogue::FromJson(*file.text);
    if (!loaded) return bag;
    const CardCatalogue& catalogue = *loaded.catalogue;
    RandomGenerator random(2027);
    while (static_cast<int>(bag.size()) < BAG_SIZE) {
        const std::string id = std::to_string(random.Range(1, static_cast<int>(catalogue.allCards.size()))) +
                               std::string(Card::LEVEL_SUFFIXES[static_cast<size_t>(random.Range(0, 9))]);
        if (auto card = catalogue.GetInstanceOfCard(id)) bag.push_back(std::move(*card));
    }
    return bag;
}

void BM_TrunkFilterSort(benchmark::State& state) {
    const std::vector<Card> bag = RandomBag();
    if (bag.empty()) {
        state.SkipWithError("the card data could not be read");
        return;
    }
    TrunkFilter filter;
    filter.rarityMin = 12;
    filter.rarityMax = 40;
    filter.attackMin = 1;
    filter.attackMax = 8;
    filter.phyDefMin = 1;
    filter.phyDefMax = 8;
    filter.magDefMin = 0;
    filter.magDefMax = 8;
    filter.attackType = Card::AttackType::CARD_ATTACK_TYPE_PHY;
    filter.SortByIndex(0);
    filter.SortByIndex(0);
    size_t shown = 0;
    for (auto _ : state) {
        const TrunkFilter::Result result = filter.Apply(bag);
        shown = result.visible.size();
        benchmark::DoNotOptimize(result.order.data());
    }
    state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_TrunkFilterSort)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace arvolt
