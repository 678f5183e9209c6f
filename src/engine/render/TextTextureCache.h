#pragma once
// Rendered lines of text kept as textures, keyed by font, size (on the canvas and in pixels), colour and text, so
// a label that stays the same is rasterised once. Bounded: the least recently drawn entry goes first.
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Texture;

namespace arvolt {

class TextTextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // owned by the cache
        int width = 0;   // pixels
        int height = 0;
        float canvasWidth = 0;  // the line's measured box in canvas units, where it is placed
        float canvasHeight = 0;
    };

    explicit TextTextureCache(std::size_t capacity = 512) : limit(capacity) {}
    ~TextTextureCache() { Clear(); }
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // Null when absent; a hit becomes the most recent entry.
    // rgb is the glyphs' colour as 0xRRGGBB: rasterised in it, a line is copied without colour modulation, which the
    // software renderer does with a far slower blitter.
    const Entry* Find(bool bold, int canvasSize, int pixelSize, unsigned rgb, const std::string& text);
    // Takes ownership of the texture and evicts the oldest entries beyond the capacity.
    const Entry& Insert(bool bold, int canvasSize, int pixelSize, unsigned rgb, const std::string& text, Entry entry);
    void Clear();
    std::size_t Size() const { return index.size(); }

private:
    static std::string Key(bool bold, int canvasSize, int pixelSize, unsigned rgb, const std::string& text);
    struct Node {
        std::string key;
        Entry entry;
    };
    std::size_t limit;
    std::list<Node> order;  // most recent first
    std::unordered_map<std::string, std::list<Node>::iterator> index;
};

}  // namespace arvolt
