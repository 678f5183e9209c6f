#pragma once
// Alpha, interactability and raycast blocking for a whole subtree; nested groups multiply (alpha) and combine
// (interactable and blocksRaycasts hold only where every group above holds them).
#include "engine/core/Component.h"

namespace arvolt {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool BlocksRaycasts() const override { return blocksRaycasts; }

    Role role() const override { return Role::CANVAS_GROUP; }

    // Whether controls below object may react, taking every enclosing group into account.
    static bool IsInteractable(const GameObject& object);
    static float InheritedAlpha(const GameObject& object);
};

}  // namespace arvolt
