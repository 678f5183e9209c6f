#pragma once
// One item of the shop: a card pack with its price and the number of random cards it yields.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace arvolt {

class ShopItem {
public:
    static constexpr int MAX_RANDOM_CARDS = 6;  // the reveal screen has six card places

    std::string itemNameJson;
    std::string itemDescriptionJson;
    int neededGameMoney = 0;
    std::string itemSprite;
    int amountRandomCards = 1;

    // Reads one entry of the shop data; the error names the field that is wrong.
    static std::optional<ShopItem> FromJson(const nlohmann::json& entry, std::string& error);
};

}  // namespace arvolt
