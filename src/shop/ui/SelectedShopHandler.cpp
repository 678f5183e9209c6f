/*
 * Shows one page of the shop's items and keeps it in step with the shop module. The chosen page is
 * held by ShopManager: tabs.current reads it for the tab bar, and ChangeCurrentPage compares it
 * with the page last shown and refills the list when they differ. The list's entries share one
 * ShopItemDialog.
 */
#include "shop/ui/SelectedShopHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "shop/ui/ShopItemDialog.h"
#include "shop/ui/ShopItemHandler.h"
#include "ui/ScrollList.h"
#include "ui/TabBar.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"
#include "ui/pages/ListButton.h"

namespace arvolt {

namespace {

// In the order of ShopPage, deals 0 and monsters 1, since the page is cast to the tab index.
constexpr const char* TAB_KEYS[] = {"shop_tab_deals", "shop_tab_monsters"};

}  // namespace

SelectedShopHandler& SelectedShopHandler::Build(GameObject& page, const layout::Area& area, ShopItemDialog& dialog) {
    const Theme& theme = Theme::Standard();
    GameObject& root = layout::Child(page, "ShopList", area);
    const auto rows = layout::Rows(layout::Full(), {theme.tabHeight, theme.tabHeight, layout::Fill}, theme.gap);
    TabBar& tabs = TabBar::Build(root, "Tabs", rows[0], theme.tab, TAB_KEYS, theme.gap);
    // The selected page's picture, the deals' or the monsters', under the tabs.
    Image& selected = widgets::Picture(root, "SelectedPage", rows[1], MONSTERS_SPRITE);
    ScrollList& list = ScrollList::Build(root, "Items", rows[2], theme.smallGap);
    auto& handler = root.AddComponent<SelectedShopHandler>();
    handler.tabs = &tabs;
    handler.dialog = &dialog;
    handler.itemDialog = &dialog.gameObject();
    handler.selectedImage = &selected;
    handler.contentHolder = list.content;
    handler.scrollRect = list.scrollRect;
    // Show takes the item from the shop's currentShopItem and does nothing while that is null, so
    // it has to be set before openItemDialog runs.
    handler.itemPrefab = [&dialog](GameObject& holder) -> ListItemHandler<ShopItem>& {
        ShopItemHandler& entry = ShopItemHandler::Build(holder);
        entry.openItemDialog = [&dialog] { dialog.Show(); };
        return entry;
    };
    ListButton::Attach(tabs, ListButton::ShopTabs());
    tabs.current = [] {
        ShopManager* shop = ShopManager::instance;
        // -1 is no tab index; it stands for a module that is not ready.
        return shop && shop->GetIsReady() ? static_cast<int>(shop->currentPage) : -1;
    };
    return handler;
}

void SelectedShopHandler::ChangeCurrentPage(bool start) {
    ShopManager* shop = ShopManager::instance;
    // Leaves currentPage at -1, so the first call after the module is ready sees a difference and
    // fills the list even when start is false.
    if (shop == nullptr || !shop->GetIsReady()) return;
    const int page = static_cast<int>(shop->currentPage);
    // With start set, the same page is filled again.
    if (!start && page == currentPage) return;
    currentPage = page;
    const bool deals = shop->currentPage == ShopManager::ShopPage::DEALS;
    if (selectedImage) selectedImage->sprite = deals ? DEALS_SPRITE : MONSTERS_SPRITE;
    InitPageItems(deals ? std::span<const ShopItem>(shop->dealItems) : std::span<const ShopItem>(shop->monsterItems));
}

}  // namespace arvolt
