/*
 * Reads the two pages of the shop from one JSON text and checks what concerns a page as a whole.
 * Parse fills the item lists and the errors; ValidateShopItems runs it, appends the errors of the
 * page checks and gathers the text keys the shop needs.
 */
#include "rules/shop/ShopData.h"

#include <nlohmann/json.hpp>

#include "rules/cards/ContentJson.h"

namespace arvolt {

ShopData ShopData::Parse(std::string_view text, std::string_view fileName) {
    ShopData data;
    const std::string file(fileName);
    auto json = ContentJson::ParseObject(text, file, data.errors);
    if (!json) {
        return data;
    }
    // Each page name is paired with the list it fills, so both pages go through the same call.
    for (auto [page, into] : {std::pair{"deals", &data.dealItems}, std::pair{"monsters", &data.monsterItems}}) {
        ContentJson::ReadRecords(*json, {page, "shop items", nullptr, {}}, file, *into, data.errors);
    }
    return data;
}

ShopValidation ValidateShopItems(std::string_view text, size_t packCardNumbers, std::string_view fileName) {
    ShopData data = ShopData::Parse(text, fileName);
    ShopValidation result;
    result.errors = std::move(data.errors);
    result.textKeys = {"shop_buy_button",          "show_all",
                       "close",                    "shop_reveal_tip",
                       "shop_reveal_tip_click",    "shop_unleash_tip",         "shop_legend_title",
                       "dictionary_rarity_common", "dictionary_rarity_uncommon",
                       "dictionary_rarity_rare",   "dictionary_rarity_epic",
                       "dictionary_rarity_legendary"};
    const std::string file(fileName);
    for (auto [page, items] : {std::pair{"deals", &data.dealItems}, std::pair{"monsters", &data.monsterItems}}) {
        if (items->empty()) {
            result.errors.push_back(file + ": " + page + ": the page needs at least one item");
        }
        for (size_t i = 0; i < items->size(); ++i) {
            const ShopItem& item = (*items)[i];
            // With 4 card numbers a pack of 5 is refused and a pack of 4 passes. The cast needs a
            // count that is not negative; ShopItem::FromJson refuses anything below 1.
            if (packCardNumbers > 0 && static_cast<size_t>(item.amountRandomCards) > packCardNumbers) {
                result.errors.push_back(file + ": " + page + "[" + std::to_string(i) +
                                        "]: amountRandomCards: more than the " + std::to_string(packCardNumbers) +
                                        " card numbers a pack can be drawn from");
            }
            // The set keeps one copy of a key that several items share, while shopItems still
            // counts each item.
            result.textKeys.insert(item.itemNameJson);
            result.textKeys.insert(item.itemDescriptionJson);
            result.shopItems += 1;
        }
    }
    return result;
}

}  // namespace arvolt
