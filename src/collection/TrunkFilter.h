#pragma once
// The bag's filter and sort: four value ranges (rarity, attack power, physical and magical defence), a required
// attack type and one sort column at a time. Apply sorts the whole bag by the active column (ties by card id, so a
// sort always gives the same order) and names the positions, in the sorted order, that pass the ranges; the trunk
// writes the sorted order back to the profile's bag and shows the passing cards. Pure logic on cards, so the rules
// are tested and timed without a screen.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "rules/cards/Card.h"

namespace arvolt {

class TrunkFilter {
public:
    // The columns, by index, that sliders, texts and sort arrows share.
    enum class Column { RARITY = 0, ATTACK = 1, PHY_DEF = 2, MAG_DEF = 3 };
    // A column's sort state, as the records keep it: 0 none, 1 ascending (the up arrow), 2 descending (the down
    // arrow).
    static constexpr int SORT_NONE = 0, SORT_ASCENDING = 1, SORT_DESCENDING = 2;
    static constexpr int COLUMN_COUNT = 4;
    static constexpr int RARITY_LIMIT = 60;  // the highest rarity the rarity range reaches
    static constexpr int VALUE_LIMIT = 9;    // the highest attack power and defence

    int rarityMin = 0;
    int rarityMax = RARITY_LIMIT;
    int raritySort = 0;
    int attackMin = 0;
    int attackMax = VALUE_LIMIT;
    int attackSort = 0;
    int phyDefMin = 0;
    int phyDefMax = VALUE_LIMIT;
    int phyDefSort = 0;
    int magDefMin = 0;
    int magDefMax = VALUE_LIMIT;
    int magDefSort = 0;
    Card::AttackType attackType = Card::AttackType::CARD_ATTACK_TYPE_NONE;  // NONE: any type

    // What a trunk needs from one pass: the bag positions in their new order (order[i] is the old position of the
    // card that is now at i) and the new positions that pass the ranges.
    struct Result {
        std::vector<int> order;
        std::vector<int> visible;
        bool orderChanged = false;  // some card moved; the bag must be saved in the new order
    };

    // Back to the defaults: full ranges, any type, no sort.
    void Reset() { *this = TrunkFilter{}; }

    // The column's range ends and sort state; an index out of 0..3 reads 0 and writes nothing.
    static int UpperLimit(int column) { return column == 0 ? RARITY_LIMIT : VALUE_LIMIT; }
    int Min(int column) const;
    int Max(int column) const;
    int SortState(int column) const;
    void SetMin(int column, int value);
    void SetMax(int column, int value);
    // The column's sort state steps none → ascending → descending → none; every other column goes back to none.
    // Returns the column's new state.
    int SortByIndex(int column);
    // The first column with a sort state, or -1.
    int SortedColumn() const;

    // The filter as JSON text; two filters with the same text filter and sort alike, so a panel compares these to
    // notice a change.
    std::string ToString() const;

    // The card's value in the column (rarity, attack power, physical or magical defence).
    static int Key(const Card& card, int column);
    // Within every range and of the required type.
    bool Passes(const Card& card) const;
    // Sorts the bag (cards in bag order) by the active column and filters it. Without a sort the order stays.
    Result Apply(std::span<const Card* const> bag) const;
    Result Apply(std::span<const Card> bag) const;

private:
    // kind 0: the minimums, 1: the maximums, 2: the sort states.
    template <class Self>
    static auto Fields(Self& self, int kind);
};

}  // namespace arvolt
