/*
 * Reads the shop's items from JSON text into one list per page and checks them. Problems are
 * gathered as strings with file, page and index instead of being thrown, so one pass can report
 * several bad items while the good ones are kept. ValidateShopItems runs Parse first, takes over
 * its errors, then adds the checks that need a whole page or the card count and collects the text
 * keys the shop uses.
 */
#include "shop/ShopData.h"

#include <nlohmann/json.hpp>

namespace arvolt {

ShopData ShopData::Parse(std::string_view text, std::string_view fileName) {
    ShopData data;
    const std::string file(fileName);
    // The false switches exceptions off: malformed text gives a discarded value, which the next
    // check turns into an error.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        data.errors.push_back(file + ": not a JSON object");
        return data;
    }
    for (auto [page, into] : {std::pair{"deals", &data.dealItems}, std::pair{"monsters", &data.monsterItems}}) {
        auto list = json.find(page);
        if (list == json.end() || !list->is_array()) {
            // A missing page costs only itself; the loop goes on with the other one.
            data.errors.push_back(file + ": " + page + ": must be an array of shop items");
            continue;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            std::string error;
            auto item = ShopItem::FromJson((*list)[i], error);
            if (!item) {
                data.errors.push_back(file + ": " + page + "[" + std::to_string(i) + "]: " + error);
                continue;
            }
            into->push_back(std::move(*item));
        }
    }
    return data;
}

ShopValidation ValidateShopItems(std::string_view text, size_t packCardNumbers, std::string_view fileName) {
    ShopData data = ShopData::Parse(text, fileName);
    ShopValidation result;
    result.errors = std::move(data.errors);
    result.textKeys = {"shop_buy_button",          "show_all",
                       "close",                    "shop_reveal_tip",
                       "shop_unleash_tip",         "shop_legend_title",
                       "dictionary_rarity_common", "dictionary_rarity_uncommon",
                       "dictionary_rarity_rare",   "dictionary_rarity_epic",
                       "dictionary_rarity_legendary"};
    const std::string file(fileName);
    for (auto [page, items] : {std::pair{"deals", &data.dealItems}, std::pair{"monsters", &data.monsterItems}}) {
        // A page absent from the file arrives here empty too, so it yields this error on top of
        // the one from Parse.
        if (items->empty()) {
            result.errors.push_back(file + ": " + page + ": the page needs at least one item");
        }
        for (size_t i = 0; i < items->size(); ++i) {
            const ShopItem& item = (*items)[i];
            // A packCardNumbers of 0 switches this check off. Otherwise an item asking for 6 cards
            // when only 5 numbers exist is an error, since RandomMonsterItemBought would refuse
            // that pack.
            if (packCardNumbers > 0 && static_cast<size_t>(item.amountRandomCards) > packCardNumbers) {
                result.errors.push_back(file + ": " + page + "[" + std::to_string(i) +
                                        "]: amountRandomCards: more than the " + std::to_string(packCardNumbers) +
                                        " card numbers a pack can be drawn from");
            }
            result.textKeys.insert(item.itemNameJson);
            result.textKeys.insert(item.itemDescriptionJson);
            result.shopItems += 1;
        }
    }
    return result;
}

}  // namespace arvolt
