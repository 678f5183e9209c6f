#include "engine/ui/CachedLayer.h"

#include <utility>

namespace arvolt {

void CachedLayer::Draw(Renderer& renderer, const std::function<void(Renderer&)>& drawSubtree) {
    if (renderer.Records()) {  // a frame compared before it is drawn: the kept picture is not this frame's business
        drawSubtree(renderer);
        return;
    }
    current.Begin(renderer);
    drawSubtree(current);
    const auto key = reinterpret_cast<std::uintptr_t>(this);
    if (kept && current.SameAs(last) && renderer.ShowKeptLayer(key)) return;
    kept = renderer.BeginKeptLayer(key);
    current.Replay(renderer);
    if (kept) {
        renderer.EndKeptLayer();
        ++redrawCount;
    }
    std::swap(current, last);
}

}  // namespace arvolt
