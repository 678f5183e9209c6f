#pragma once
// The shop's two pages in the main menu book: the left one names the shop under its picture and opens the legend
// of drop chances, the right one holds the page tabs and the item list; the item dialog and the legend lie on the
// menu's dialog layer.
#include "engine/core/Component.h"
#include "ui/Layout.h"

namespace arvolt {

class Button;
class GameObject;
class LegendDialog;
class SelectedShopHandler;
class ShopItemDialog;

class ShopContainerLeft : public Component {
public:
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    Button* dropRate = nullptr;  // opens the legend
    LegendDialog* legendDialog = nullptr;
    ShopItemDialog* itemDialog = nullptr;
    SelectedShopHandler* list = nullptr;

    // The pages (hidden) under the book's left and right page, the dialogs on the dialog layer.
    static ShopContainerLeft& Build(GameObject& leftPage, GameObject& rightPage, GameObject& dialogs,
                                    const layout::Insets& padding);
    void OpenLegendDialog();
};

}  // namespace arvolt
