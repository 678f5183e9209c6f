#pragma once
// The shop module: the items of both shop pages and buying a card pack — the price is paid, the pack is drawn by
// rarity odds with no card number twice, the cards go into the bag, count as seen and bought, and are announced
// one by one (onAddCard) before the purchase as a whole (onBuySuccess).
#include <filesystem>
#include <string>
#include <vector>

#include "rules/cards/Card.h"
#include "rules/cards/CardCatalogue.h"
#include "engine/core/CallbackList.h"
#include "shell/Singleton.h"
#include "rules/shop/ShopData.h"
#include "rules/shop/ShopItem.h"

namespace arvolt {

class ShopManager : public Singleton<ShopManager> {
public:
    enum class ShopPage { DEALS = 0, MONSTERS = 1 };

    // Per mille of a draw; the legend shows them divided by 10. The common chance takes no part in the draw:
    // whatever is left after the other four is common.
    static constexpr float CHANCE_FOR_LEGENDARY = 5;
    static constexpr float CHANCE_FOR_EPIC = 45;
    static constexpr float CHANCE_FOR_RARE = 190;
    static constexpr float CHANCE_FOR_UNCOMMON = 350;
    static constexpr float CHANCE_FOR_COMMON = 400;
    static constexpr int DRAW_RANGE = 1000;

    ShopPage currentPage = ShopPage::MONSTERS;
    const ShopItem* currentShopItem = nullptr;  // points into dealItems or monsterItems
    CallbackList<> onBuySuccess;
    CallbackList<const Card&> onAddCard;  // once per bought card, in draw order, before onBuySuccess

    std::vector<ShopItem> dealItems;
    std::vector<ShopItem> monsterItems;
    std::filesystem::path dataFile;  // where OnLoad reads the items; empty: "shop.json" of the content
    // The catalogue packs are drawn from: the card module's at load, unless a tool or test set one before.
    const CardCatalogue* catalogue = nullptr;

    void SetShopData(ShopData data);
    void Buy();
    // False when nothing was booked (no item, no profile, or a pack the rarity classes cannot fill).
    bool RandomMonsterItemBought(int amount);
    void DoMonsterItemBought(const std::vector<std::string>& cardIds);
    // The base ids of a pack of `amount` distinct card numbers, in draw order; empty when the classes cannot fill it.
    std::vector<std::string> DrawPack(int amount) const;
    Card GetRandomCard() const;
    Card GetCardByCardArray(const std::vector<Card>& cards) const;
    // The rarity class (0 common .. 4 legendary) a draw x of 0..999 selects.
    static int RarityClassOfDraw(int x);
    // Distinct card numbers in the five rarity lists: a pack can hold at most that many cards.
    static size_t DistinctPackCards(const CardCatalogue* catalogue);

protected:
    void OnLoad() override;
    bool IsAsyncLoading() override { return false; }  // broken shop data fails the module
};

}  // namespace arvolt
