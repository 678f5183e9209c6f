/*
 * A recency list owns the textures and a hash index holds iterators into it, so both must change
 * together. List iterators stay valid when nodes move, which lets a hit be respliced without
 * touching the index.
 */
#include "engine/render/TextTextureCache.h"

#include <SDL.h>

namespace arvolt {

std::string TextTextureCache::Key(bool bold, int canvasSize, int pixelSize, unsigned rgb, const std::string& text) {
    // Bold, 48, 64, 255 and "Hi" give "b48/64#255:Hi"; with the text last, separators inside it
    // cannot make two keys collide.
    return (bold ? "b" : "r") + std::to_string(canvasSize) + "/" + std::to_string(pixelSize) + "#" +
           std::to_string(rgb) + ":" + text;
}

const TextTextureCache::Entry* TextTextureCache::Find(bool bold, int canvasSize, int pixelSize, unsigned rgb,
                                                     const std::string& text) {
    auto it = index.find(Key(bold, canvasSize, pixelSize, rgb, text));
    if (it == index.end()) return nullptr;
    order.splice(order.begin(), order, it->second);
    return &it->second->entry;
}

const TextTextureCache::Entry& TextTextureCache::Insert(bool bold, int canvasSize, int pixelSize, unsigned rgb,
                                                        const std::string& text, Entry entry) {
    std::string key = Key(bold, canvasSize, pixelSize, rgb, text);
    if (auto it = index.find(key); it != index.end()) {
        SDL_DestroyTexture(it->second->entry.texture);
        order.erase(it->second);
        index.erase(it);
    }
    order.push_front({key, entry});
    index[key] = order.begin();
    // A limit of 0 means unbounded; otherwise the new front entry survives, keeping the returned
    // reference valid.
    while (index.size() > limit && limit > 0) {
        Node& oldest = order.back();
        SDL_DestroyTexture(oldest.entry.texture);
        // The key lives in the node, so the index entry goes before pop_back.
        index.erase(oldest.key);
        order.pop_back();
    }
    return order.front().entry;
}

void TextTextureCache::Clear() {
    for (Node& node : order) SDL_DestroyTexture(node.entry.texture);
    order.clear();
    index.clear();
}

}  // namespace arvolt
