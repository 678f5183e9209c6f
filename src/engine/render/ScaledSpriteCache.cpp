/*
 * Holds textures in a recency list plus a map from key to list node; the two change together, and
 * a running pixel total decides when entries at the back are destroyed.
 */
#include "engine/render/ScaledSpriteCache.h"

#include <SDL.h>

#include <utility>

namespace arvolt {
namespace {

// Pixels held: the copy, and its twin for the opaque tiles or the renderer's own blending when there is one.
std::size_t Held(const ScaledSpriteCache::Key& key, const ScaledSpriteCache::Entry& entry) {
    // A 100 x 50 entry counts 5000 pixels, or 10000 once it has either twin.
    const bool twin = entry.opaqueCopy || !entry.pixels.empty();
    return static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height) * (twin ? 2 : 1);
}

}  // namespace

const ScaledSpriteCache::Entry* ScaledSpriteCache::Find(const Key& key) {
    auto it = index.find(key);
    if (it == index.end()) return nullptr;
    // Splicing relinks the node without moving it, so the iterator stored in the map stays valid.
    order.splice(order.begin(), order, it->second);
    return &it->second->entry;
}

void ScaledSpriteCache::Erase(std::map<Key, std::list<Node>::iterator>::iterator it) {
    // Subtracted first, because the key and entry read here are gone after the erases below.
    pixels -= Held(it->first, it->second->entry);
    if (it->second->entry.texture) SDL_DestroyTexture(it->second->entry.texture);
    if (it->second->entry.opaqueCopy) SDL_DestroyTexture(it->second->entry.opaqueCopy);
    order.erase(it->second);
    index.erase(it);
}

const ScaledSpriteCache::Entry& ScaledSpriteCache::Insert(const Key& key, Entry entry) {
    // Replacing an equal key destroys its old textures, so pointers from an earlier Find of it end
    // here.
    if (auto it = index.find(key); it != index.end()) Erase(it);
    order.push_front({key, std::move(entry)});
    index[key] = order.begin();
    pixels += Held(key, order.front().entry);
    while (pixels > limit && order.size() > 1) Erase(index.find(order.back().key));
    return order.front().entry;
}

void ScaledSpriteCache::Clear() {
    for (Node& node : order) {
        if (node.entry.texture) SDL_DestroyTexture(node.entry.texture);
        if (node.entry.opaqueCopy) SDL_DestroyTexture(node.entry.opaqueCopy);
    }
    order.clear();
    index.clear();
    pixels = 0;
}

}  // namespace arvolt
