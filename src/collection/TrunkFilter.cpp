/*
 * Sorts and filters the bag's cards by rarity, attack and the two defences, without changing the
 * cards themselves. Both Apply overloads feed ApplyTo, which first builds the order from the one
 * active sort column and then tests the cards in that order against the ranges. Column numbers 0
 * to 3 tie the parts together: Fields and Key must list the four values in the same sequence.
 */
#include "collection/TrunkFilter.h"

#include <algorithm>
#include <numeric>
#include <type_traits>

namespace arvolt {

namespace {

bool ValidColumn(int column) { return column >= 0 && column < TrunkFilter::COLUMN_COUNT; }

// The accessor hides whether the bag holds cards or pointers. In the result, order maps new
// positions to original ones, while visible holds positions within the new order. If order is 2,
// 0, 1 and only original card 2 passes, visible is just 0.
template <class Get>
TrunkFilter::Result ApplyTo(const TrunkFilter& filter, size_t count, Get card) {
    TrunkFilter::Result result;
    result.order.resize(count);
    std::iota(result.order.begin(), result.order.end(), 0);
    const int column = filter.SortedColumn();
    if (column >= 0) {
        // The key once per card, so the comparisons read a number and only ties touch the id texts.
        const int factor = filter.SortState(column) == 1 ? 1 : -1;
        std::vector<int> keys(count);
        for (size_t i = 0; i < count; ++i) keys[i] = factor * TrunkFilter::Key(card(i), column);
        std::stable_sort(result.order.begin(), result.order.end(), [&](int a, int b) {
            const int ka = keys[static_cast<size_t>(a)], kb = keys[static_cast<size_t>(b)];
            if (ka != kb) return ka < kb;
            // Ties go by ascending id in both directions, since the factor touches only the
            // numeric key. Cards with equal ids keep their bag order through the stable sort.
            return card(static_cast<size_t>(a)).id < card(static_cast<size_t>(b)).id;
        });
        for (size_t i = 0; i < count; ++i)
            if (result.order[i] != static_cast<int>(i)) {
                // Stays false when sorting leaves each card in place, so a caller can tell a real
                // reordering from an idle one.
                result.orderChanged = true;
                break;
            }
    }
    result.visible.reserve(count);
    for (size_t i = 0; i < count; ++i)
        if (filter.Passes(card(static_cast<size_t>(result.order[i])))) result.visible.push_back(static_cast<int>(i));
    return result;
}

}  // namespace

// The fields of the four columns, by column index, for const and non-const filters alike.
template <class Self>
auto TrunkFilter::Fields(Self& self, int kind) {
    using Int = std::conditional_t<std::is_const_v<Self>, const int, int>;
    // Kind 0 gives the minimums, 1 the maximums and anything else the sort states. The pointers
    // refer into the filter passed in, so writing through them changes it, and they must not
    // outlive it.
    switch (kind) {
        case 0: return std::array<Int*, COLUMN_COUNT>{&self.rarityMin, &self.attackMin, &self.phyDefMin, &self.magDefMin};
        case 1: return std::array<Int*, COLUMN_COUNT>{&self.rarityMax, &self.attackMax, &self.phyDefMax, &self.magDefMax};
        default:
            return std::array<Int*, COLUMN_COUNT>{&self.raritySort, &self.attackSort, &self.phyDefSort, &self.magDefSort};
    }
}

int TrunkFilter::Min(int column) const { return ValidColumn(column) ? *Fields(*this, 0)[static_cast<size_t>(column)] : 0; }
int TrunkFilter::Max(int column) const { return ValidColumn(column) ? *Fields(*this, 1)[static_cast<size_t>(column)] : 0; }
int TrunkFilter::SortState(int column) const {
    return ValidColumn(column) ? *Fields(*this, 2)[static_cast<size_t>(column)] : 0;
}
void TrunkFilter::SetMin(int column, int value) {
    if (ValidColumn(column)) *Fields(*this, 0)[static_cast<size_t>(column)] = value;
}
void TrunkFilter::SetMax(int column, int value) {
    if (ValidColumn(column)) *Fields(*this, 1)[static_cast<size_t>(column)] = value;
}

int TrunkFilter::SortByIndex(int column) {
    if (!ValidColumn(column)) return 0;
    // Repeated calls cycle a column through 0, 1, 2 and back to 0. The next state is worked out
    // before the loop below clears all four, or it would always be 1.
    const int next = (SortState(column) + 1) % 3;
    for (int* state : Fields(*this, 2)) *state = 0;
    *Fields(*this, 2)[static_cast<size_t>(column)] = next;
    return next;
}

// SortByIndex leaves at most one state non-zero; if the fields are set otherwise, the lowest
// column wins.
int TrunkFilter::SortedColumn() const {
    for (int c = 0; c < COLUMN_COUNT; ++c)
        if (SortState(c) != 0) return c;
    return -1;
}

std::string TrunkFilter::ToString() const {
    std::string s = "{";
    auto field = [&s](const char* name, int value) {
        // The opening brace makes the length 1, so only the first field goes without a comma.
        if (s.size() > 1) s += ',';
        s += '"';
        s += name;
        s += "\":";
        s += std::to_string(value);
    };
    field("rarityMin", rarityMin);
    field("rarityMax", rarityMax);
    field("raritySort", raritySort);
    field("attackMin", attackMin);
    field("attackMax", attackMax);
    field("attackSort", attackSort);
    field("phyDefMin", phyDefMin);
    field("phyDefMax", phyDefMax);
    field("phyDefSort", phyDefSort);
    field("magDefMin", magDefMin);
    field("magDefMax", magDefMax);
    field("magDefSort", magDefSort);
    field("attackType", static_cast<int>(attackType));
    return s + "}";
}

int TrunkFilter::Key(const Card& card, int column) {
    switch (column) {
        case 0: return card.GetCardRarity();
        case 1: return card.attackPower;
        case 2: return card.phyDef;
        case 3: return card.magDef;
        default: return 0;
    }
}

// Both ends of each range are inclusive, so equal limits select a single value and a minimum above
// its maximum lets nothing through. Attack type NONE stands for no restriction.
bool TrunkFilter::Passes(const Card& card) const {
    if (card.attackPower < attackMin || card.attackPower > attackMax) return false;
    if (card.phyDef < phyDefMin || card.phyDef > phyDefMax) return false;
    if (card.magDef < magDefMin || card.magDef > magDefMax) return false;
    if (attackType != Card::AttackType::CARD_ATTACK_TYPE_NONE && card.attackType != attackType) return false;
    const int rarity = card.GetCardRarity();
    return rarity >= rarityMin && rarity <= rarityMax;
}

// Each pointer is dereferenced without a check, so the span must hold no null entries.
TrunkFilter::Result TrunkFilter::Apply(std::span<const Card* const> bag) const {
    return ApplyTo(*this, bag.size(), [bag](size_t i) -> const Card& { return *bag[i]; });
}

TrunkFilter::Result TrunkFilter::Apply(std::span<const Card> bag) const {
    return ApplyTo(*this, bag.size(), [bag](size_t i) -> const Card& { return bag[i]; });
}

}  // namespace arvolt
