#pragma once
// Server storage record: the three decks, their rarity sums and which one is played.
// The profile is made of the records in turn, so its fields are the profile's fields, in this order.
#include <string>
#include <vector>

namespace arvolt {

struct PlayerDecks {
    int currentDeck = 0;  // 0 deck one, 1 two, 2 three
    std::vector<std::string> cardDeckOne;
    int deckRarityOne = 0;
    std::vector<std::string> cardDeckTwo;  // carried along unchanged; an absent deck reads back as empty
    int deckRarityTwo = 0;
    std::vector<std::string> cardDeckThree;
    int deckRarityThree = 0;

    bool operator==(const PlayerDecks&) const = default;

    template <typename S, typename V>
    static void Fields(S& s, V&& v) {
        v("currentDeck", s.currentDeck);
        v("cardDeckOne", s.cardDeckOne);
        v("deckRarityOne", s.deckRarityOne);
        v("cardDeckTwo", s.cardDeckTwo);
        v("deckRarityTwo", s.deckRarityTwo);
        v("cardDeckThree", s.cardDeckThree);
        v("deckRarityThree", s.deckRarityThree);
    }
};

}  // namespace arvolt
