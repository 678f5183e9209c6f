/*
 * Builds a shop item from one JSON entry, checking the three texts first, then the two integers
 * and last their ranges; the first rule broken writes the error and ends the read with no item.
 */
#include "rules/shop/ShopItem.h"

#include <nlohmann/json.hpp>

namespace arvolt {

std::optional<ShopItem> ShopItem::FromJson(const nlohmann::json& entry, std::string& error) {
    if (!entry.is_object()) {
        error = "entry: must be an object";
        return std::nullopt;
    }
    ShopItem item;
    for (auto [field, into] : {std::pair{"itemNameJson", &item.itemNameJson},
                               std::pair{"itemDescriptionJson", &item.itemDescriptionJson},
                               std::pair{"itemSprite", &item.itemSprite}}) {
        auto it = entry.find(field);
        if (it == entry.end() || !it->is_string() || it->get<std::string>().empty()) {
            error = std::string(field) + ": must be a non-empty string";
            return std::nullopt;
        }
        *into = it->get<std::string>();
    }
    for (auto [field, into] : {std::pair{"neededGameMoney", &item.neededGameMoney},
                               std::pair{"amountRandomCards", &item.amountRandomCards}}) {
        auto it = entry.find(field);
        // Refuses 5.0 as well as "5", because nlohmann stores a number with a decimal point as a
        // float.
        if (it == entry.end() || !it->is_number_integer()) {
            error = std::string(field) + ": must be an integer";
            return std::nullopt;
        }
        *into = it->get<int>();
    }
    // A price of 0 passes.
    if (item.neededGameMoney < 0) {
        error = "neededGameMoney: must not be negative";
        return std::nullopt;
    }
    // The limit is written out in the message, so the text must change together with
    // MAX_RANDOM_CARDS.
    if (item.amountRandomCards < 1 || item.amountRandomCards > MAX_RANDOM_CARDS) {
        error = "amountRandomCards: must be 1 to 6";
        return std::nullopt;
    }
    return item;
}

}  // namespace arvolt
