#pragma once
// Keeps a still subtree drawn first on the canvas (a scene's backdrop) as one picture: each frame its draws are
// recorded, and only when they differ from the last frame's is the kept picture drawn anew; otherwise it is shown
// with one plain copy. A renderer that keeps no layers, or a layer not drawn first, draws the subtree directly.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/render/DrawRecorder.h"

namespace arvolt {

class CachedLayer : public Component {
public:
    // Draws the subtree, which drawSubtree draws through the renderer it is given.
    void Draw(Renderer& renderer, const std::function<void(Renderer&)>& drawSubtree);
    // How often the kept picture was drawn anew.
    int redraws() const { return redrawCount; }
    Role role() const override { return Role::KEPT_LAYER; }

private:
    DrawRecorder current;
    DrawRecorder last;
    bool kept = false;  // last holds the draws of the kept picture
    int redrawCount = 0;
};

}  // namespace arvolt
