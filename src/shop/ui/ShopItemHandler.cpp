/*
 * Builds a shop list entry as one button with picture, name and price, fills it from a ShopItem
 * and turns a press into the choice of the shop's current item. Build wires the widgets and the
 * press; SetItem then fills the entry; OpenDialog looks the item up in the shop's own lists before
 * it calls openItemDialog.
 */
#include "shop/ui/ShopItemHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/ShopManager.h"
#include "ui/Counter.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

constexpr float PICTURE_SIZE = 140;
constexpr float PRICE_WIDTH = 190;

}  // namespace

ShopItemHandler& ShopItemHandler::Build(GameObject& holder) {
    const Theme& theme = Theme::Standard();
    Button& button = widgets::PlainButton(holder, "ShopItem", layout::Full().Top(HEIGHT), theme.secondaryButton);
    GameObject& o = button.gameObject();
    auto& entry = o.AddComponent<ShopItemHandler>();
    entry.button = &button;
    // The outer columns are fixed and the name takes the rest: in an inner width of 1000 with a
    // gap of 20, that is 1000 - 140 - 190 - 2 * 20 = 630.
    const auto parts = layout::Columns(layout::Full().Inset(theme.smallGap),
                                       {PICTURE_SIZE, layout::Fill, PRICE_WIDTH}, theme.gap);
    entry.itemImage = &widgets::Picture(o, "Picture", parts[0], "shop_pack_single");
    TextStyle name = theme.label;
    name.color = theme.colors.light;
    name.bestFit = true;
    entry.shopItemName = &widgets::Label(o, "Name", parts[1], name, "");
    TextStyle price = theme.counter;
    price.color = theme.colors.light;
    Counter& counter = Counter::Build(o, "Price", parts[2].At({1, 0.5f}, {PRICE_WIDTH, theme.lineHeight}), price, "coin");
    entry.shopItemNormalPrice = counter.valueText;
    entry.coinImage = counter.icon;
    button.onClick.AddListener([&entry] { entry.OpenDialog(); });
    return entry;
}

void ShopItemHandler::SetItem(const ShopItem& newItem, GameObject* dialog) {
    // The base call comes first because the lines below read item, not newItem.
    ListItemHandler<ShopItem>::SetItem(newItem, dialog);
    if (itemImage) itemImage->sprite = item.itemSprite;
    if (shopItemName) widgets::SetKey(*shopItemName, item.itemNameJson);
    if (shopItemNormalPrice) shopItemNormalPrice->text = std::to_string(item.neededGameMoney);
}

void ShopItemHandler::OpenDialog() {
    ShopManager* shop = ShopManager::instance;
    if (shop == nullptr || !shop->GetIsReady()) return;
    // The module's current item points into its own page lists, which the entry's copy came from.
    shop->currentShopItem = nullptr;
    for (const auto* page : {&shop->dealItems, &shop->monsterItems}) {
        for (const ShopItem& candidate : *page) {
            // Name and picture must both match. The scan runs on after a hit, so among duplicates
            // the last one counts, and a monster item wins over a deal.
            if (candidate.itemNameJson == item.itemNameJson && candidate.itemSprite == item.itemSprite) {
                shop->currentShopItem = &candidate;
            }
        }
    }
    // Without a match currentShopItem stays null and no dialog opens.
    if (shop->currentShopItem != nullptr && openItemDialog) openItemDialog();
}

}  // namespace arvolt
