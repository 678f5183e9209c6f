#pragma once
// One entry of the shop's list: the pack's picture, its name and its price beside a coin; a press (mouse, touch,
// Enter) makes the pack the shop's current item and opens the item dialog.
#include <functional>

#include "rules/shop/ShopItem.h"
#include "ui/ListItemHandler.h"

namespace arvolt {

class Button;
class GameObject;
class Image;
class Text;

class ShopItemHandler : public ListItemHandler<ShopItem> {
public:
    static constexpr float HEIGHT = 170;

    Button* button = nullptr;
    Text* shopItemName = nullptr;
    Text* shopItemNormalPrice = nullptr;
    Image* coinImage = nullptr;
    std::function<void()> openItemDialog;  // shows the item dialog for the shop's current item

    // A new entry as the last child of the list's holder.
    static ShopItemHandler& Build(GameObject& holder);

    void SetItem(const ShopItem& newItem, GameObject* dialog) override;
    void OpenDialog() override;
};

}  // namespace arvolt
