#pragma once
// The shop's item list with its two page tabs, deals and monsters: a tab sets the shop module's current page, and
// the list follows the module's page (once the module is ready), refilling its reused entries from that page.
#include "rules/shop/ShopItem.h"
#include "shop/ShopManager.h"
#include "ui/Layout.h"
#include "ui/ListHandler.h"

namespace arvolt {

class ShopItemDialog;
class TabBar;

class SelectedShopHandler : public ListHandler<ShopItem> {
public:
    static constexpr const char* DEALS_SPRITE = "shop_tab_deals";
    static constexpr const char* MONSTERS_SPRITE = "shop_tab_monsters";

    TabBar* tabs = nullptr;
    ShopItemDialog* dialog = nullptr;  // the entries open it
    int currentPage = -1;              // the page shown; -1 before the module was ready

    // The tabs and the list in area of page; the entries open dialog.
    static SelectedShopHandler& Build(GameObject& page, const layout::Area& area, ShopItemDialog& dialog);

    void ChangeCurrentPage(bool start) override;
};

}  // namespace arvolt
