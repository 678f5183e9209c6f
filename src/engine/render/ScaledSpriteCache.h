#pragma once
// Pictures (and see-through plain rectangles) kept ready at the whole-pixel size they are drawn at, keyed by
// source texture, part of the picture, size, mirroring and, for a turned one, its corners, so the software
// renderer copies them unscaled instead of filtering every pixel again each frame. Bounded by the pixels it holds:
// the least recently drawn entry goes first.
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <vector>

#include "engine/render/AlphaTiles.h"

struct SDL_Texture;

namespace arvolt {

class ScaledSpriteCache {
public:
    struct Key {
        const SDL_Texture* source = nullptr;  // a picture texture that lives as long as the cache
        float srcX = 0;                       // the part of the picture, in its pixels
        float srcY = 0;
        float srcW = 0;
        float srcH = 0;
        int width = 0;  // the drawn size in window pixels
        int height = 0;
        bool flipX = false;
        unsigned fill = 0;  // for a see-through plain rectangle its colour as 0xRRGGBBAA, else 0
        // For a turned picture the corners of its quad inside the kept copy (x, y each) and their texture
        // coordinates; all zero for an upright one.
        std::array<float, 8> corners{};
        std::array<float, 8> uvs{};
        auto operator<=>(const Key&) const = default;
    };

    struct Entry {
        SDL_Texture* texture = nullptr;  // owned by the cache
        bool opaque = false;             // every pixel fully covered, so it may be copied without blending
        AlphaTiles tiles;                // read back by the software renderer, which copies tile by tile
        SDL_Texture* opaqueCopy = nullptr;  // owned: the same pixels in the window's format, for the opaque tiles
        // The software renderer's copy of the pixels (ARGB8888, rows of key.width), which it puts onto the window
        // itself; it then needs no opaqueCopy.
        std::vector<std::uint32_t> pixels;
    };

    // Room for what one frame of the busiest screen draws (the story map over the book: backdrop, book, dim, panel
    // and two landscapes): with less, each frame evicts what the next one needs and every picture is scaled anew.
    explicit ScaledSpriteCache(std::size_t pixelCapacity = 16u << 20) : limit(pixelCapacity) {}
    ~ScaledSpriteCache() { Clear(); }
    ScaledSpriteCache(const ScaledSpriteCache&) = delete;
    ScaledSpriteCache& operator=(const ScaledSpriteCache&) = delete;

    // Null when absent; a hit becomes the most recent entry.
    const Entry* Find(const Key& key);
    // Takes ownership of the textures (key.width x key.height pixels each) and evicts the oldest entries beyond the
    // pixel capacity; the newest entry always stays, however large.
    const Entry& Insert(const Key& key, Entry entry);
    void Clear();
    std::size_t Size() const { return index.size(); }
    std::size_t Pixels() const { return pixels; }

private:
    struct Node {
        Key key;
        Entry entry;
    };
    void Erase(std::map<Key, std::list<Node>::iterator>::iterator it);
    std::size_t limit;
    std::size_t pixels = 0;
    std::list<Node> order;  // most recent first
    std::map<Key, std::list<Node>::iterator> index;
};

}  // namespace arvolt
