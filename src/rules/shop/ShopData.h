#pragma once
// The shop data file ("shop.json"): the items of the DEALS and the MONSTERS page in display order, read with
// errors that name the file, the entry and the field.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "rules/shop/ShopItem.h"

namespace arvolt {

struct ShopData {
    static constexpr std::string_view FILE_NAME = "shop.json";

    std::vector<ShopItem> dealItems;
    std::vector<ShopItem> monsterItems;
    std::vector<std::string> errors;  // "shop.json: deals[1]: neededGameMoney: must be an integer"

    static ShopData Parse(std::string_view text, std::string_view fileName = FILE_NAME);
};

// What the content check reports about the shop data.
struct ShopValidation {
    std::vector<std::string> errors;
    int shopItems = 0;
    std::set<std::string> textKeys;  // item names and descriptions and the shop's own texts
};

// packCardNumbers: distinct card numbers the rarity classes hold (0 skips the pack size check).
ShopValidation ValidateShopItems(std::string_view text, size_t packCardNumbers,
                                 std::string_view fileName = ShopData::FILE_NAME);

}  // namespace arvolt
