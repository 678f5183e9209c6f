#pragma once
// Draws UI trees through the Renderer: objects in sibling order (children above their parent), CanvasGroup alpha
// multiplied down the tree, RectMask clips pushed around subtrees, CachedLayer subtrees through their kept
// picture, lifted (dragged) objects last and unclipped.
#include <vector>

#include "engine/render/Renderer.h"

namespace arvolt {

class GameObject;

class UiRenderer {
public:
    static void Draw(Renderer& renderer, const std::vector<GameObject*>& roots, const std::vector<GameObject*>& lifted);

private:
    static void DrawObject(Renderer& renderer, GameObject& object, float alpha, const std::vector<GameObject*>& lifted);
    // The object's own graphic and its children, already known to be drawn.
    static void DrawContent(Renderer& renderer, GameObject& object, float alpha,
                            const std::vector<GameObject*>& lifted);
};

}  // namespace arvolt
