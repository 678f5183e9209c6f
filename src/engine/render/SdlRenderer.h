#pragma once
// The game's window and what draws into it with SDL2: the canvas letterboxed onto the window, content
// pictures as sprites (a magenta and black checker, with one logged error, for a picture that is missing or
// broken), text through SDL2_ttf in DejaVu Sans, lines, clipping, and PNG screenshots. A GPU renderer draws every
// frame into an off-screen texture first, so a screenshot reads exactly the last finished frame; the software
// renderer (also under SDL_VIDEODRIVER=offscreen with no display) draws into the window's surface, which keeps it.
#include <SDL_render.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/AlphaTiles.h"
#include "engine/render/CanvasViewport.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScaledSpriteCache.h"
#include "engine/render/TextTextureCache.h"

typedef struct _TTF_Font TTF_Font;

namespace arvolt {

class SdlRenderer : public Renderer, public Display {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        bool fullScreen = false;
        std::string title = "Arvolt";
        // Upright pictures are copied from copies kept at their drawn pixel size; off, every draw is filtered
        // from the full picture again (the reference the kept copies are compared with).
        bool keepScaledPictures = true;
    };

    // The window and renderer, or null with error naming what is missing (video, a font, ...).
    static std::unique_ptr<SdlRenderer> Create(const Options& options, std::string& error);
    ~SdlRenderer() override;

    // Renderer
    void BeginFrame(Color clear) override;
    void EndFrame() override;
    void DrawSprite(const SpriteDraw& draw) override;
    Vec2 SpriteSize(std::string_view sprite) override;
    void DrawText(const FontSpec& font, std::string_view utf8, Vec2 topLeft, Color color) override;
    Vec2 MeasureText(const FontSpec& font, std::string_view utf8) override;
    float LineHeight(const FontSpec& font) override;
    void DrawLine(std::span<const Vec2> points, float width, Color color) override;
    void PushClip(const RectF& rect) override;
    void PopClip() override;
    // Only the software renderer keeps layers: it draws them into the window's surface and keeps a copy of it.
    bool BeginKeptLayer(std::uintptr_t key) override;
    void EndKeptLayer() override;
    bool ShowKeptLayer(std::uintptr_t key) override;
    bool SaveScreenshot(const std::string& path) override;
    // The last frame stays on the window until it is resized, uncovered (LoseFrame) or drawn over.
    bool ShowsLastFrame() override;
    void LoseFrame() { frameOnWindow = false; }
    // The display's refresh rate in frames a second (60 when it does not say), and whether presenting a frame
    // waits for the display's refresh.
    int RefreshRate() const;
    bool VSync() const { return vsync; }

    // Display
    std::vector<Resolution> resolutions() const override;
    Resolution currentResolution() const override;
    bool fullScreen() const override;
    void SetFullScreen(bool on) override;
    void SetResolution(int width, int height, bool fullScreenMode) override;

    // Follows a changed window size (the event source calls it on resize).
    void UpdateWindowSize();
    // A position in window coordinates (mouse, or a touch scaled by the window size) on the canvas.
    Vec2 WindowToCanvas(Vec2 window) const;
    Vec2 WindowSize() const;
    const CanvasViewport& viewport() const { return view; }
    bool IsSoftware() const { return software; }

    // The fonts used: <content>/fonts first, then the system's DejaVu fonts.
    static std::filesystem::path FindFont(bool bold);

private:
    struct Sprite {
        SDL_Texture* texture = nullptr;  // owned unless it is the shared placeholder
        int width = 0;
        int height = 0;
        bool placeholder = false;
        bool opaque = false;  // no pixel lets the background through
        RectF visible;        // in picture pixels: every pixel outside is fully transparent
        AlphaTiles tiles;
        SDL_Texture* opaqueCopy = nullptr;  // owned: the same pixels in the window's format, for the opaque tiles
    };

    SdlRenderer() = default;
    bool Init(const Options& options, std::string& error);
    const Sprite& LoadSprite(std::string_view name);
    TTF_Font* Font(bool bold, int pixelSize);
    void ApplyClip();
    void Blit(SDL_Texture* texture, const RectF& src, const RectF& dstCanvas, float rotation, Vec2 pivotCanvas,
              bool flipX, Color color, const Sprite* picture = nullptr);
    bool CopyUpright(SDL_Texture* texture, const RectF& src, const RectF& dstCanvas, bool flipX, Color color,
                     const Sprite* picture);
    // The same for a draw already placed on whole window pixels.
    bool CopyPixels(SDL_Texture* texture, const RectF& src, const SDL_Rect& dst, bool flipX, Color color,
                    const Sprite* picture);
    // A turned picture copied from a kept copy of it turned; false when it is to be drawn as triangles.
    bool CopyTurned(const Sprite& picture, const RectF& src, const std::array<SDL_Vertex, 4>& quad, SDL_Color tint);
    // A see-through colour over an area of the window's surface, in window pixels; false when its pixels are not
    // to be had.
    bool BlendFill(const SDL_Rect& area, SDL_Color color);
    // One unscaled copy of part of source onto to (the same size), opaque tiles copied, empty ones skipped. With
    // pixels (source's own, in rows of pixelsPitch) the copy is put onto the window here.
    void CopyTiles(SDL_Texture* source, SDL_Texture* opaqueCopy, const AlphaTiles& tiles, const SDL_Rect& part,
                   const SDL_Rect& to, bool fullAlpha, bool untinted, const std::vector<std::uint32_t>* pixels = nullptr,
                   int pixelsPitch = 0);
    // The same, blended and copied by the renderer itself, tinted by an ARGB8888 colour (white: untinted); false
    // when the window's pixels are not to be had.
    bool PutTiles(const std::uint32_t* pixels, int pixelsPitch, const AlphaTiles& tiles, const SDL_Rect& part,
                  const SDL_Rect& to, std::uint32_t tint);
    // The tiles of the current render target, read back with its pixels.
    AlphaTiles ReadTiles(int width, int height, std::vector<std::uint32_t>& pixels);
    // ARGB8888 pixels in the software renderer's window format, which it copies as plain memory rather than
    // converting every pixel; null when there is no opaque tile or the window has another format.
    SDL_Texture* OpaqueCopy(const std::uint32_t* pixels, int width, int height, int pitch, const AlphaTiles& tiles);
    const ScaledSpriteCache::Entry* Scaled(const Sprite& picture, const RectF& src, int width, int height,
                                           bool flipX);
    // A new texture of the given size, cleared to the background, with what draw draws into it.
    SDL_Texture* DrawnTexture(int width, int height, SDL_Color background, const std::function<void()>& draw,
                              Uint32 format = SDL_PIXELFORMAT_ARGB8888);
    static std::array<SDL_FPoint, 4> QuadUvs(SDL_Texture* texture, const RectF& src, bool flipX);
    void DrawClipped(SDL_Texture* texture, const std::array<SDL_Vertex, 4>& quad);
    void DrawSliced(const Sprite& sprite, const SpriteDraw& draw);
    bool EnsureFrameTarget();
    // The window's surface when the software renderer draws into it in a format kept as plain memory, else null.
    SDL_Surface* PlainWindowSurface();
    // The canvas in the frame's clear colour.
    void FillCanvas();
    // Whether the draw alone sets every pixel of the frame, so the fill before it can be left out.
    bool CoversFrame(const SpriteDraw& draw);

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frame = nullptr;       // the frame is drawn here, then shown
    SDL_Texture* placeholder = nullptr;
    SDL_Texture* white = nullptr;       // 1x1, for plain rectangles and lines
    int outputWidth = 0;
    int outputHeight = 0;
    bool software = false;
    bool vsync = false;
    bool frameOnWindow = false;  // the last frame was presented and nothing has been drawn over it since
    int shownWidth = 0;
    int shownHeight = 0;
    bool keepScaledPictures = true;
    bool frameOpen = false;
    bool pendingClear = false;          // the canvas fill is still to be done before the next draw
    SDL_Color clearColor{0, 0, 0, 255};
    bool drawnInFrame = false;          // something was drawn since BeginFrame
    struct KeptLayer {
        std::uintptr_t key = 0;         // 0: none kept
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;  // rows of width pixels in the window's format
    } keptLayer;
    std::uintptr_t keepingKey = 0;      // the layer being drawn between BeginKeptLayer and EndKeptLayer
    bool hasFrame = false;
    CanvasViewport view;
    Resolution chosen;                  // the last size asked for, kept through full screen
    std::vector<RectF> clips;           // canvas units, already intersected
    bool clipEmpty = false;
    RectF clipWindow;                   // the current clip in window pixels
    std::vector<SDL_Vertex> clipScratch[2];
    std::vector<int> fanIndices;
    std::map<std::string, Sprite, std::less<>> sprites;
    std::filesystem::path fontFiles[2];
    std::map<std::pair<bool, int>, TTF_Font*> fonts;
    TextTextureCache texts;
    ScaledSpriteCache scaled;
    std::set<ScaledSpriteCache::Key> turnedBefore, turnedNow;  // turned draws of the last and of this frame
    std::unordered_map<std::string, Vec2> measured;  // "b48:text" -> size in canvas units
    std::string measureKey;
};

}  // namespace arvolt
