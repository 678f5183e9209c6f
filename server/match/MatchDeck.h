#pragma once
// A player's hand for an online match, taken from their stored current deck (the "users.decks" record) and
// checked: eight known card ids, the two walls first and only there. The rarity sum is computed here from the
// cards, never taken from the record, because ranked pairing depends on it.
#include <array>
#include <optional>
#include <string>

#include "rules/cards/CardCatalogue.h"
#include "server/storage/StorageBackend.h"

namespace arvolt {

class MatchDeck {
public:
    static constexpr const char* COLLECTION = "users.decks";
    static constexpr int SIZE = 8;
    static constexpr int WALLS = 2;

    std::array<std::string, SIZE> cardIds;
    int rarity = 0;

    // The deck, or none with the reason in `error` ("no stored deck", a bad slot, ...).
    static std::optional<MatchDeck> Load(StorageBackend& storage, const CardCatalogue& catalogue,
                                         const std::string& userId, std::string& error);
    static std::optional<MatchDeck> FromRecord(const std::string& recordJson, const CardCatalogue& catalogue,
                                               std::string& error);
};

}  // namespace arvolt
