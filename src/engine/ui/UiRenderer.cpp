/*
 * Walks object trees depth first and draws them in two passes: the ordinary tree, skipping lifted
 * objects, then the lifted ones on top. DrawObject decides whether an object is drawn and with
 * what alpha, and DrawContent draws its graphic and recurses into its children. Alpha is passed by
 * value, so a group affects its own subtree but not its siblings.
 */
#include "engine/ui/UiRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CachedLayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace arvolt {

void UiRenderer::Draw(Renderer& renderer, const std::vector<GameObject*>& roots,
                      const std::vector<GameObject*>& lifted) {
    for (GameObject* root : roots) DrawObject(renderer, *root, 1, lifted);
    for (GameObject* object : lifted) {
        if (!object->activeInHierarchy()) continue;
        // Starts from the parent, because DrawObject multiplies in the object's own group alpha;
        // with 0.5 inherited and 0.8 of its own, the result is 0.4.
        float parentAlpha = object->parent() ? CanvasGroup::InheritedAlpha(*object->parent()) : 1;
        // The empty list matters: with the real one, DrawObject would skip the very object meant
        // to be drawn.
        DrawObject(renderer, *object, parentAlpha, {});
    }
}

void UiRenderer::DrawObject(Renderer& renderer, GameObject& object, float alpha,
                            const std::vector<GameObject*>& lifted) {
    if (!object.activeSelf() || !object.activeInHierarchy()) return;
    if (!lifted.empty() && std::find(lifted.begin(), lifted.end(), &object) != lifted.end()) return;
    if (auto* group = static_cast<CanvasGroup*>(object.RoleComponent(Component::Role::CANVAS_GROUP));
        group && group->enabled())
        alpha *= group->alpha;
    if (alpha <= 0.001f) return;
    if (auto* layer = static_cast<CachedLayer*>(object.RoleComponent(Component::Role::KEPT_LAYER));
        layer && layer->enabled()) {
        // The content goes to the renderer handed to the lambda, not to the outer one.
        layer->Draw(renderer, [&](Renderer& into) { DrawContent(into, object, alpha, lifted); });
        return;
    }
    DrawContent(renderer, object, alpha, lifted);
}

void UiRenderer::DrawContent(Renderer& renderer, GameObject& object, float alpha,
                             const std::vector<GameObject*>& lifted) {
    if (auto* graphic = static_cast<Graphic*>(object.RoleComponent(Component::Role::GRAPHIC));
        graphic && graphic->enabled())
        graphic->Draw(renderer, alpha);
    Component* clip = object.RoleComponent(Component::Role::CLIP);
    // Remembered once so that PushClip and PopClip stay paired. The clip begins after the object's
    // own graphic, so it limits only the children.
    bool clipping = clip && clip->enabled();
    if (clipping) renderer.PushClip(object.transform.WorldBounds());
    for (const auto& child : object.Children()) DrawObject(renderer, *child, alpha, lifted);
    if (clipping) renderer.PopClip();
}

}  // namespace arvolt
