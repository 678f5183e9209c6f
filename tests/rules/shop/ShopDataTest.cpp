/*
 * Feeds small JSON texts to the shop reader and compares items and error messages. Parse judges
 * the shape and range of each field, while ValidateShopItems adds what depends on the rest of the
 * game: how many card numbers exist and which text keys the shop needs.
 */
#include "rules/shop/ShopData.h"

#include <gtest/gtest.h>

namespace arvolt {
namespace {

TEST(ShopData, ReadsBothPagesInOrder) {
    const auto data = ShopData::Parse(R"({
        "deals":[{"itemNameJson":"a","itemDescriptionJson":"a_d","neededGameMoney":150,"itemSprite":"p",
                  "amountRandomCards":1}],
        "monsters":[{"itemNameJson":"b","itemDescriptionJson":"b_d","neededGameMoney":300,"itemSprite":"p",
                     "amountRandomCards":2},
                    {"itemNameJson":"c","itemDescriptionJson":"c_d","neededGameMoney":650,"itemSprite":"p",
                     "amountRandomCards":6}]})");
    EXPECT_TRUE(data.errors.empty());
    ASSERT_EQ(data.dealItems.size(), 1u);
    ASSERT_EQ(data.monsterItems.size(), 2u);
    EXPECT_EQ(data.monsterItems[1].itemNameJson, "c");
    EXPECT_EQ(data.monsterItems[1].neededGameMoney, 650);
    EXPECT_EQ(data.monsterItems[1].amountRandomCards, 6);
}

// Each item breaks a single field, and the whole error list is compared, so a second message for
// the same item would fail too. Pack sizes 0 and 7 sit just outside the allowed range; the test
// above reads the limits 1 and 6 without error.
TEST(ShopData, BrokenItemsAreNamedByPageIndexAndField) {
    struct Case {
        const char* item;
        const char* error;
    };
    const Case cases[] = {
        {R"({"itemNameJson":"a","itemDescriptionJson":"d","neededGameMoney":10,"itemSprite":"p","amountRandomCards":0})",
         "shop.json: deals[0]: amountRandomCards: must be 1 to 6"},
        {R"({"itemNameJson":"a","itemDescriptionJson":"d","neededGameMoney":10,"itemSprite":"p","amountRandomCards":7})",
         "shop.json: deals[0]: amountRandomCards: must be 1 to 6"},
        {R"({"itemNameJson":"a","itemDescriptionJson":"d","neededGameMoney":-1,"itemSprite":"p","amountRandomCards":1})",
         "shop.json: deals[0]: neededGameMoney: must not be negative"},
        {R"({"itemNameJson":"a","itemDescriptionJson":"d","neededGameMoney":"10","itemSprite":"p","amountRandomCards":1})",
         "shop.json: deals[0]: neededGameMoney: must be an integer"},
        {R"({"itemDescriptionJson":"d","neededGameMoney":10,"itemSprite":"p","amountRandomCards":1})",
         "shop.json: deals[0]: itemNameJson: must be a non-empty string"},
    };
    for (const Case& c : cases) {
        // The empty monsters page has to be there: a missing page is an error of its own and would
        // join the expected one.
        const auto data = ShopData::Parse(std::string(R"({"monsters":[],"deals":[)") + c.item + "]}");
        EXPECT_TRUE(data.dealItems.empty()) << c.item;
        EXPECT_EQ(data.errors, std::vector<std::string>{c.error}) << c.item;
    }
    EXPECT_EQ(ShopData::Parse(R"({"deals":[]})").errors,
              std::vector<std::string>{"shop.json: monsters: must be an array of shop items"});
}

TEST(ShopData, ValidationCountsItemsAndChecksPackSizesAgainstTheCardNumbers) {
    const char* text = R"({
        "deals":[{"itemNameJson":"a","itemDescriptionJson":"a_d","neededGameMoney":150,"itemSprite":"p",
                  "amountRandomCards":5}],
        "monsters":[{"itemNameJson":"b","itemDescriptionJson":"b_d","neededGameMoney":300,"itemSprite":"p",
                     "amountRandomCards":2}]})";
    // With 120 card numbers both packs fit. The count of 2 is one deal plus one monster item.
    const auto fine = ValidateShopItems(text, 120);
    EXPECT_TRUE(fine.errors.empty());
    EXPECT_EQ(fine.shopItems, 2);
    EXPECT_TRUE(fine.textKeys.contains("a_d"));
    // This key appears nowhere in the JSON, so the validator contributes it itself, beside the
    // keys named by the items.
    EXPECT_TRUE(fine.textKeys.contains("shop_legend_title"));
    // With 4 card numbers the pack of 5 is too large, while the monster pack of 2 still fits and
    // stays unreported.
    const auto small = ValidateShopItems(text, 4);
    EXPECT_EQ(small.errors, std::vector<std::string>{"shop.json: deals[0]: amountRandomCards: more than the 4 card "
                                                     "numbers a pack can be drawn from"});
    // Parse takes an empty page without complaint, as the cases above rely on; it is the
    // validation that objects to a shop with nothing in it.
    EXPECT_EQ(ValidateShopItems(R"({"deals":[],"monsters":[]})", 0).errors.size(), 2u);
}

}  // namespace
}  // namespace arvolt
