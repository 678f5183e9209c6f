/*
 * Turns a stored deck record into a checked hand or a reason for refusing it. Load fetches the
 * record and passes its JSON to FromRecord, which picks the current deck and checks its slots in
 * order, stopping at the first failure. These functions leave error untouched on success, so
 * callers must test the returned optional.
 */
#include "server/match/MatchDeck.h"

#include <nlohmann/json.hpp>

namespace arvolt {

std::optional<MatchDeck> MatchDeck::Load(StorageBackend& storage, const CardCatalogue& catalogue,
                                         const std::string& userId, std::string& error) {
    const auto object = storage.ReadObject(COLLECTION, userId, userId);
    if (!object) {
        error = "no stored deck";
        return std::nullopt;
    }
    return FromRecord(object->value, catalogue, error);
}

std::optional<MatchDeck> MatchDeck::FromRecord(const std::string& recordJson, const CardCatalogue& catalogue,
                                               std::string& error) {
    // Invalid JSON gives a discarded value instead of an exception, and that is no object either.
    const auto record = nlohmann::json::parse(recordJson, nullptr, false);
    if (!record.is_object()) {
        error = "the deck record is not a JSON object";
        return std::nullopt;
    }
    static constexpr const char* DECKS[] = {"cardDeckOne", "cardDeckTwo", "cardDeckThree"};
    // A missing currentDeck counts as 0 and selects cardDeckOne; a null or a string is refused.
    const auto current = record.value("currentDeck", nlohmann::json(0));
    if (!current.is_number_integer() || current.get<int>() < 0 || current.get<int>() > 2) {
        error = "currentDeck must be 0, 1 or 2";
        return std::nullopt;
    }
    const char* name = DECKS[current.get<int>()];
    // The contains check comes first, because operator[] on a const JSON object requires the key
    // to exist.
    if (!record.contains(name) || !record[name].is_array() || record[name].size() != SIZE) {
        error = std::string(name) + " must hold 8 card ids";
        return std::nullopt;
    }
    MatchDeck deck;
    for (int slot = 0; slot < SIZE; ++slot) {
        const auto& id = record[name][static_cast<size_t>(slot)];
        if (!id.is_string()) {
            error = "slot " + std::to_string(slot) + " holds no card id";
            return std::nullopt;
        }
        const auto card = catalogue.GetInstanceOfCard(id.get<std::string>());
        if (!card) {
            error = "slot " + std::to_string(slot) + " holds an unknown card: " + id.get<std::string>();
            return std::nullopt;
        }
        // Both sides must agree: a wall in slot 1 passes, a wall in slot 2 or another card in slot
        // 0 fails.
        if (card->isWall != (slot < WALLS)) {
            error = slot < WALLS ? "the first two slots must hold walls" : "a wall outside the first two slots";
            return std::nullopt;
        }
        deck.cardIds[static_cast<size_t>(slot)] = card->id;
        deck.rarity += card->GetCardRarity();
    }
    return deck;
}

}  // namespace arvolt
