#pragma once
// Marks an object that nothing drawn after it inside a given subtree may cover (a card's arrows under its values),
// so the layout check reports any later picture or text of that subtree over its box while it shows something.
#include <string>

#include "engine/core/Component.h"

namespace arvolt {

class GameObject;

class LayoutKeepClear : public Component {
public:
    const GameObject* within = nullptr;  // the subtree whose later drawings must stay off this box
    std::string reason;

    LayoutKeepClear() = default;
    LayoutKeepClear(const GameObject& within, std::string reason) : within(&within), reason(std::move(reason)) {}
};

}  // namespace arvolt
