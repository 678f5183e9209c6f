#pragma once
// One entry of a paged list (a shop item, a quest, a puzzle): shows the item it is given and knows the dialog its
// click opens. The concrete entry of a feature fills its texts and pictures in SetItem and says in OpenDialog what
// a press does.
#include "engine/core/Component.h"

namespace arvolt {

class GameObject;
class Image;

template <class T>
class ListItemHandler : public Component {
public:
    GameObject* itemDialog = nullptr;
    Image* itemImage = nullptr;
    T item{};

    virtual void SetItem(const T& newItem, GameObject* dialog) {
        item = newItem;
        itemDialog = dialog;
    }
    virtual void OpenDialog() = 0;
    const T& GetItem() const { return item; }
};

}  // namespace arvolt
