/*
 * Puts the shop's two pages and two dialogs together and connects the drop-rate button to the
 * legend. Build creates them once and keeps pointers to them; the pages stay hidden until they are
 * switched on from outside.
 */
#include "shop/ui/ShopContainerLeft.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shop/ui/LegendDialog.h"
#include "shop/ui/SelectedShopHandler.h"
#include "shop/ui/ShopItemDialog.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

constexpr float ICON_SIZE = 200;

}  // namespace

ShopContainerLeft& ShopContainerLeft::Build(GameObject& leftPage, GameObject& rightPage, GameObject& dialogs,
                                            const layout::Insets& padding) {
    const Theme& theme = Theme::Standard();
    GameObject& left = layout::Child(leftPage, "ShopLeft", layout::Full().Inset(padding));
    // The component sits on the left page's object, so it is inactive whenever that page is
    // hidden.
    auto& shop = left.AddComponent<ShopContainerLeft>();
    shop.left = &left;
    const auto rows = layout::Rows(layout::Full(), {layout::Fill, theme.titleHeight, layout::Fill, theme.buttonHeight},
                                   theme.gap);
    widgets::Picture(left, "Icon", rows[0].At({0.5f, 1}, {ICON_SIZE, ICON_SIZE}), "menu_shop");
    widgets::Label(left, "Title", rows[1], theme.title, "main_scene_btn_shop");
    // A copy, so centring the intro leaves the theme's body style alone.
    TextStyle body = theme.body;
    body.alignment = Text::Alignment::CENTER;
    widgets::Label(left, "Intro", rows[2], body, "shop_intro");
    shop.dropRate = &widgets::TextButton(left, "DropRateButton",
                                         rows[3].At({0.5f, 0.5f}, {theme.wideButtonWidth, theme.buttonHeight}),
                                         theme.secondaryButton, "shop_legend_title");
    // legendDialog is still null at this point; it is read only at the click, so wiring the button
    // first does no harm.
    shop.dropRate->onClick.AddListener([&shop] { shop.OpenLegendDialog(); });

    GameObject& right = layout::Child(rightPage, "ShopRight", layout::Full().Inset(padding));
    shop.right = &right;
    // The item dialog has to exist before the list, whose entries keep a reference to it.
    shop.itemDialog = &ShopItemDialog::Build(dialogs);
    shop.legendDialog = &LegendDialog::Build(dialogs);
    shop.list = &SelectedShopHandler::Build(right, layout::Full(), *shop.itemDialog);
    left.SetActive(false);
    right.SetActive(false);
    return shop;
}

void ShopContainerLeft::OpenLegendDialog() {
    // Does nothing until Build has set the dialog.
    if (legendDialog) legendDialog->Open();
}

}  // namespace arvolt
