#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>
#include <system_error>
#include <tuple>
#include <utility>

#include "base/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/PixelBlend.h"

namespace arvolt {
namespace {

constexpr const char* SYSTEM_FONT_FOLDER = "/usr/share/fonts/truetype/dejavu";
constexpr const char* FONT_FILES[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
constexpr int PLACEHOLDER_SIZE = 64;
constexpr int PLACEHOLDER_SQUARE = 16;
constexpr std::size_t MAX_OPEN_FONTS = 48;
constexpr std::size_t MAX_MEASURED_TEXTS = 8192;

Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

SDL_Texture* TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// The tiles of an ARGB8888 surface.
AlphaTiles ScanSurface(SDL_Surface* surface) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return {};
    AlphaTiles tiles = AlphaTiles::Scan(static_cast<const std::uint32_t*>(surface->pixels), surface->w, surface->h,
                                        surface->pitch / 4);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return tiles;
}

}  // namespace

std::filesystem::path SdlRenderer::FindFont(bool bold) {
    const char* file = FONT_FILES[bold ? 1 : 0];
    std::error_code ec;
    if (std::optional<std::filesystem::path> content = Paths::StreamingAsset(std::string("fonts/") + file)) {
        if (std::filesystem::is_regular_file(*content, ec)) return *content;
    }
    std::filesystem::path system = std::filesystem::path(SYSTEM_FONT_FOLDER) / file;
    return std::filesystem::is_regular_file(system, ec) ? system : std::filesystem::path();
}

std::unique_ptr<SdlRenderer> SdlRenderer::Create(const Options& options, std::string& error) {
    std::unique_ptr<SdlRenderer> result(new SdlRenderer());
    if (!result->Init(options, error)) return nullptr;
    return result;
}

bool SdlRenderer::Init(const Options& options, std::string& error) {
    keepScaledPictures = options.keepScaledPictures;
    for (bool bold : {false, true}) {
        fontFiles[bold] = FindFont(bold);
        if (fontFiles[bold].empty()) {
            error = std::string("no font ") + FONT_FILES[bold] + " found in the content folder's fonts/ or in " +
                    SYSTEM_FONT_FOLDER + " (install the Debian package fonts-dejavu-core)";
            return false;
        }
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error = std::string("cannot start SDL_image for PNG: ") + IMG_GetError();
        return false;
    }
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Without a display there is no GPU worth trying; the software renderer draws the same picture. It must
    // also present without a GL texture underneath, or SDL loads the whole GL stack for nothing.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool offscreen = driver && std::string_view(driver) == "offscreen";
    if (offscreen) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!window) {
        error = std::string("cannot open the game window: ") + SDL_GetError();
        return false;
    }
    // With the display's refresh a GPU frame is presented when it can be seen, and no more often.
    if (!offscreen)
        renderer = SDL_CreateRenderer(window, -1,
                                      SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    if (!offscreen && !renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        software = true;
    }
    if (!renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    vsync = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    white = TextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);

    surface = SDL_CreateRGBSurfaceWithFormat(0, PLACEHOLDER_SIZE, PLACEHOLDER_SIZE, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < PLACEHOLDER_SIZE; y += PLACEHOLDER_SQUARE) {
        for (int x = 0; x < PLACEHOLDER_SIZE; x += PLACEHOLDER_SQUARE) {
            bool magenta = ((x + y) / PLACEHOLDER_SQUARE) % 2 == 0;
            SDL_Rect square{x, y, PLACEHOLDER_SQUARE, PLACEHOLDER_SQUARE};
            SDL_FillRect(surface, &square, SDL_MapRGBA(surface->format, magenta ? 255 : 0, 0, magenta ? 255 : 0, 255));
        }
    }
    placeholder = TextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (!white || !placeholder) {
        error = std::string("cannot create textures: ") + SDL_GetError();
        return false;
    }
    SDL_SetTextureScaleMode(placeholder, SDL_ScaleModeNearest);
    UpdateWindowSize();
    Display::Install(this);
    return true;
}

SdlRenderer::~SdlRenderer() {
    Display::Uninstall(this);
    texts.Clear();
    scaled.Clear();
    for (auto& [name, sprite] : sprites) {
        if (!sprite.placeholder) SDL_DestroyTexture(sprite.texture);
        if (sprite.opaqueCopy) SDL_DestroyTexture(sprite.opaqueCopy);
    }
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
    if (frame) SDL_DestroyTexture(frame);
    if (placeholder) SDL_DestroyTexture(placeholder);
    if (white) SDL_DestroyTexture(white);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlRenderer::UpdateWindowSize() {
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    view.SetWindowSize(static_cast<float>(outputWidth), static_cast<float>(outputHeight));
}

Vec2 SdlRenderer::WindowSize() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlRenderer::WindowToCanvas(Vec2 point) const {
    // Window coordinates differ from output pixels on high-density screens.
    Vec2 size = WindowSize();
    Vec2 pixels{point.x * (size.x > 0 ? outputWidth / size.x : 1), point.y * (size.y > 0 ? outputHeight / size.y : 1)};
    return view.WindowToCanvas(pixels);
}

bool SdlRenderer::EnsureFrameTarget() {
    // The software renderer draws straight into the window's surface, which keeps the finished frame until the next
    // one begins: a frame texture would only cost a copy of every pixel, and see-through fills blend it in place.
    if (software) return false;
    if (frame) {
        int w = 0;
        int h = 0;
        SDL_QueryTexture(frame, nullptr, nullptr, &w, &h);
        if (w == outputWidth && h == outputHeight) return true;
        SDL_DestroyTexture(frame);
    }
    frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(outputWidth, 1),
                              std::max(outputHeight, 1));
    // Every pixel of the frame is opaque: shown by a plain copy, not blended onto the window.
    if (frame) SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    return frame != nullptr;
}

bool SdlRenderer::ShowsLastFrame() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return frameOnWindow && !frameOpen && w == shownWidth && h == shownHeight;
}

int SdlRenderer::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

void SdlRenderer::BeginFrame(Color clear) {
    UpdateWindowSize();
    frameOnWindow = false;
    if (EnsureFrameTarget()) SDL_SetRenderTarget(renderer, frame);
    RectF area = view.canvasArea();
    clearColor = {Channel(clear.r), Channel(clear.g), Channel(clear.b), 255};
    // Only the letterbox bars are black; where the canvas covers the whole frame its fill is enough, and it waits
    // for the first draw, which mostly is a backdrop covering the whole canvas by itself.
    pendingClear = area.x <= 0 && area.y <= 0 && area.w >= static_cast<float>(outputWidth) &&
                   area.h >= static_cast<float>(outputHeight);
    if (!pendingClear) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        FillCanvas();
    }
    clips.clear();
    ApplyClip();
    frameOpen = true;
    drawnInFrame = false;
}

void SdlRenderer::FillCanvas() {
    pendingClear = false;
    RectF area = view.canvasArea();
    SDL_FRect canvas{area.x, area.y, area.w, area.h};
    SDL_SetRenderDrawColor(renderer, clearColor.r, clearColor.g, clearColor.b, 255);
    // Opaque fills are plain stores; the software renderer's blended fill costs several times more.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer, &canvas);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

bool SdlRenderer::CoversFrame(const SpriteDraw& draw) {
    // Only an upright opaque picture copied over every pixel of the frame: anything else lets the fill show.
    if (!clips.empty() || !keepScaledPictures || draw.sprite.empty() || draw.tint.a < 1 ||
        std::fmod(draw.rotation, 360.0f) != 0 || draw.sliceBorder > 0 || !(draw.uv == RectF{0, 0, 1, 1}))
        return false;
    const Sprite& sprite = LoadSprite(draw.sprite);
    if (sprite.placeholder || !sprite.opaque) return false;
    RectF window = view.CanvasToWindow(draw.dst);
    return std::lround(window.x) <= 0 && std::lround(window.y) <= 0 &&
           std::lround(window.x + window.w) >= outputWidth && std::lround(window.y + window.h) >= outputHeight;
}

void SdlRenderer::EndFrame() {
    if (!frameOpen) return;
    if (pendingClear) FillCanvas();
    frameOpen = false;
    std::swap(turnedBefore, turnedNow);
    turnedNow.clear();
    if (frame) {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, frame, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
    hasFrame = true;
    frameOnWindow = true;
    shownWidth = outputWidth;
    shownHeight = outputHeight;
}

const SdlRenderer::Sprite& SdlRenderer::LoadSprite(std::string_view name) {
    if (auto it = sprites.find(name); it != sprites.end()) return it->second;
    Sprite sprite;
    std::string relative = "pictures/" + std::string(name) + ".png";
    std::optional<std::filesystem::path> path = Paths::StreamingAsset(relative);
    std::string problem;
    if (!path) {
        problem = "the name leaves the content folder or there is no content folder";
    } else if (SDL_Surface* loaded = IMG_Load(path->c_str())) {
        // In ARGB8888 the software renderer blends with its fast blitters, not the per-pixel converting ones.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (surface) {
            sprite.width = surface->w;
            sprite.height = surface->h;
            sprite.tiles = ScanSurface(surface);
            sprite.opaque = sprite.tiles.scanned() && sprite.tiles.opaque();
            AlphaTiles::Region visible = sprite.tiles.visible();
            sprite.visible = {static_cast<float>(visible.x), static_cast<float>(visible.y),
                              static_cast<float>(visible.w), static_cast<float>(visible.h)};
            // An opaque picture needs no alpha: in the window's own format (the software renderer draws there) it
            // is copied as plain memory, a backdrop over the whole screen not converted pixel by pixel.
            SDL_Surface* shown = nullptr;
            if (sprite.opaque && software) {
                SDL_Surface* window = SDL_GetWindowSurface(this->window);
                if (window && window->format->format == SDL_PIXELFORMAT_RGB888)
                    shown = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
            }
            sprite.texture = TextureFromSurface(renderer, shown ? shown : surface);
            if (!sprite.opaque && (!SDL_MUSTLOCK(surface) || SDL_LockSurface(surface) == 0)) {
                sprite.opaqueCopy = OpaqueCopy(static_cast<const std::uint32_t*>(surface->pixels), surface->w,
                                               surface->h, surface->pitch / 4, sprite.tiles);
                if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
            }
            if (shown) SDL_FreeSurface(shown);
            SDL_FreeSurface(surface);
        }
        if (!sprite.texture) problem = SDL_GetError();
    } else {
        problem = IMG_GetError();
    }
    if (!problem.empty()) {
        // Logged once: the placeholder stays in the cache under this name.
        if (sprite.opaqueCopy) SDL_DestroyTexture(sprite.opaqueCopy);
        Debug::LogError("Picture \"" + std::string(name) + "\" not loaded (" + relative + "): " + problem);
        sprite = {placeholder, PLACEHOLDER_SIZE, PLACEHOLDER_SIZE, true, true,
                  {0, 0, PLACEHOLDER_SIZE, PLACEHOLDER_SIZE}, {}, nullptr};
    }
    return sprites.emplace(std::string(name), sprite).first->second;
}

Vec2 SdlRenderer::SpriteSize(std::string_view name) {
    if (name.empty()) return {1, 1};
    const Sprite& sprite = LoadSprite(name);
    return {static_cast<float>(sprite.width), static_cast<float>(sprite.height)};
}

std::array<SDL_FPoint, 4> SdlRenderer::QuadUvs(SDL_Texture* texture, const RectF& src, bool flipX) {
    int textureWidth = 1;
    int textureHeight = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    float u0 = src.x / textureWidth;
    float u1 = (src.x + src.w) / textureWidth;
    float v0 = src.y / textureHeight;
    float v1 = (src.y + src.h) / textureHeight;
    if (flipX) std::swap(u0, u1);
    return {SDL_FPoint{u0, v0}, SDL_FPoint{u1, v0}, SDL_FPoint{u1, v1}, SDL_FPoint{u0, v1}};
}

SDL_Texture* SdlRenderer::DrawnTexture(int width, int height, SDL_Color background, const std::function<void()>& draw,
                                       Uint32 format) {
    SDL_Texture* target = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) return nullptr;
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, target);
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a);
    SDL_RenderClear(renderer);
    draw();
    SDL_SetRenderTarget(renderer, previous);
    return target;
}

const ScaledSpriteCache::Entry* SdlRenderer::Scaled(const Sprite& picture, const RectF& src, int width, int height,
                                                    bool flipX) {
    SDL_Texture* texture = picture.texture;
    ScaledSpriteCache::Key key{texture, src.x, src.y, src.w, src.h, width, height, flipX, 0, {}, {}};
    if (const ScaledSpriteCache::Entry* kept = scaled.Find(key)) return kept;
    AlphaTiles tiles;
    std::vector<std::uint32_t> pixels;
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;  // an opaque picture's kept copies stay in its format
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    // Drawn by the same filtering as a direct draw, with the picture's alpha copied rather than blended.
    SDL_Texture* target = DrawnTexture(width, height, SDL_Color{0, 0, 0, 0}, [&] {
        std::array<SDL_FPoint, 4> uvs = QuadUvs(texture, src, flipX);
        const SDL_FPoint corners[4] = {{0, 0}, {static_cast<float>(width), 0},
                                       {static_cast<float>(width), static_cast<float>(height)},
                                       {0, static_cast<float>(height)}};
        std::array<SDL_Vertex, 4> quad;
        for (int k = 0; k < 4; ++k) quad[k] = SDL_Vertex{corners[k], SDL_Color{255, 255, 255, 255}, uvs[k]};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer, texture, quad.data(), 4, indices, 6);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        if (software && !picture.opaque) tiles = ReadTiles(width, height, pixels);
    }, format);
    if (!target) return nullptr;
    return &scaled.Insert(key, {target, picture.opaque, std::move(tiles), nullptr, std::move(pixels)});
}

bool SdlRenderer::CopyUpright(SDL_Texture* texture, const RectF& src, const RectF& dstCanvas, bool flipX,
                              Color color, const Sprite* picture) {
    // An upright draw covers whole pixels; the clip cuts it to whole pixels too, so it becomes one unscaled
    // copy (or rectangle fill), the one thing the software renderer does fast.
    RectF window = view.CanvasToWindow(dstCanvas);
    int x0 = static_cast<int>(std::lround(window.x));
    int y0 = static_cast<int>(std::lround(window.y));
    SDL_Rect pixels{x0, y0, static_cast<int>(std::lround(window.x + window.w)) - x0,
                    static_cast<int>(std::lround(window.y + window.h)) - y0};
    return CopyPixels(texture, src, pixels, flipX, color, picture);
}

bool SdlRenderer::CopyPixels(SDL_Texture* texture, const RectF& src, const SDL_Rect& dst, bool flipX, Color color,
                             const Sprite* picture) {
    const int x0 = dst.x;
    const int y0 = dst.y;
    const int width = dst.w;
    const int height = dst.h;
    if (width <= 0 || height <= 0) return true;
    int cx0 = std::max(x0, static_cast<int>(std::lround(clipWindow.x)));
    int cy0 = std::max(y0, static_cast<int>(std::lround(clipWindow.y)));
    int cx1 = std::min(x0 + width, static_cast<int>(std::lround(clipWindow.x + clipWindow.w)));
    int cy1 = std::min(y0 + height, static_cast<int>(std::lround(clipWindow.y + clipWindow.h)));
    if (picture && src.w > 0 && src.h > 0) {
        // Layers such as arrows are mostly transparent: only their visible part is copied, widened by what the
        // filter reaches from it.
        float scaleX = width / src.w;
        float scaleY = height / src.h;
        float left = (picture->visible.x - src.x) * scaleX;
        float right = (picture->visible.x + picture->visible.w - src.x) * scaleX;
        if (flipX) std::tie(left, right) = std::pair(width - right, width - left);
        float top = (picture->visible.y - src.y) * scaleY;
        float bottom = (picture->visible.y + picture->visible.h - src.y) * scaleY;
        int reachX = 2 + static_cast<int>(std::ceil(scaleX));
        int reachY = 2 + static_cast<int>(std::ceil(scaleY));
        cx0 = std::max(cx0, x0 + static_cast<int>(std::floor(left)) - reachX);
        cx1 = std::min(cx1, x0 + static_cast<int>(std::ceil(right)) + reachX);
        cy0 = std::max(cy0, y0 + static_cast<int>(std::floor(top)) - reachY);
        cy1 = std::min(cy1, y0 + static_cast<int>(std::ceil(bottom)) + reachY);
    }
    if (cx1 <= cx0 || cy1 <= cy0) return true;
    SDL_Rect to{cx0, cy0, cx1 - cx0, cy1 - cy0};
    SDL_Color tint{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    if (texture == white && (tint.a == 255 || !keepScaledPictures)) {
        SDL_SetRenderDrawColor(renderer, tint.r, tint.g, tint.b, tint.a);
        if (tint.a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, &to);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return true;
    }
    if (texture == white && software && !SDL_GetRenderTarget(renderer) && BlendFill(to, tint)) return true;
    if (texture == white) {
        // The software renderer's blended fill is several times slower than its blended copy, which matters
        // for a dimming layer over the whole screen.
        ScaledSpriteCache::Key key{white, 0, 0, 1, 1, width, height, false,
                                   (Uint32(tint.r) << 24) | (Uint32(tint.g) << 16) | (Uint32(tint.b) << 8) | tint.a,
                                   {},
                                   {}};
        const ScaledSpriteCache::Entry* kept = scaled.Find(key);
        if (!kept) {
            SDL_Texture* target = DrawnTexture(width, height, tint, [] {});
            if (!target) return false;
            kept = &scaled.Insert(key, {target, false, {}, nullptr, {}});
        }
        SDL_Rect part{cx0 - x0, cy0 - y0, to.w, to.h};
        SDL_RenderCopy(renderer, kept->texture, &part, &to);
        return true;
    }
    bool wholePixels = src.x == std::floor(src.x) && src.y == std::floor(src.y) && src.w == static_cast<float>(width) &&
                       src.h == static_cast<float>(height);
    SDL_Texture* source = texture;
    bool opaque = picture && picture->opaque;
    const AlphaTiles* tiles = picture ? &picture->tiles : nullptr;
    SDL_Texture* opaqueCopy = picture ? picture->opaqueCopy : nullptr;
    const std::vector<std::uint32_t>* pixels = nullptr;
    int pixelsPitch = 0;
    SDL_Rect part{cx0 - x0, cy0 - y0, to.w, to.h};
    if (wholePixels && !flipX) {
        part.x += static_cast<int>(src.x);
        part.y += static_cast<int>(src.y);
    } else if (picture && keepScaledPictures) {
        const ScaledSpriteCache::Entry* kept = Scaled(*picture, src, width, height, flipX);
        if (!kept) return false;
        source = kept->texture;
        opaque = kept->opaque;
        tiles = &kept->tiles;
        opaqueCopy = kept->opaqueCopy;
        pixels = &kept->pixels;
        pixelsPitch = width;
    } else {
        return false;
    }
    SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(source, tint.a);
    if (opaque || !tiles || !tiles->scanned() || !software) {
        // An opaque picture at full alpha looks the same copied as blended, and copying is far cheaper.
        bool copy = opaque && tint.a == 255;
        if (copy) SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, source, &part, &to);
    } else {
        CopyTiles(source, opaqueCopy, *tiles, part, to, tint.a == 255,
                  tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255, pixels, pixelsPitch);
    }
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    return true;
}

bool SdlRenderer::BlendFill(const SDL_Rect& area, SDL_Color color) {
    // The window's pixels are blended here in place of the software renderer's blitter, which takes one pixel at a
    // time even when colour and alpha are the same for all of them (a dimming layer over the whole screen). The
    // sums are those of its blended copy, so the pixels are the same as copying a picture of the colour.
    SDL_RenderFlush(renderer);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || (surface->format->format != SDL_PIXELFORMAT_ARGB8888 &&
                     surface->format->format != SDL_PIXELFORMAT_RGB888))
        return false;
    const int x0 = std::max(area.x, 0);
    const int y0 = std::max(area.y, 0);
    const int x1 = std::min(area.x + area.w, surface->w);
    const int y1 = std::min(area.y + area.h, surface->h);
    if (x1 <= x0 || y1 <= y0) return true;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    // Four pixels at a time, each channel widened to 16 bits for the products; in memory a pixel is B, G, R, A.
    using Pixels = std::uint8_t __attribute__((vector_size(16)));
    using Channels = std::uint16_t __attribute__((vector_size(32)));
    const std::uint16_t alpha = color.a;
    const std::uint16_t keep = 255 - alpha;
    const std::uint16_t b = (color.b * alpha) >> 8, g = (color.g * alpha) >> 8, r = (color.r * alpha) >> 8;
    const std::uint16_t a = (alpha * 255) >> 8;
    const Channels add{b, g, r, a, b, g, r, a, b, g, r, a, b, g, r, a};
    auto blend = [&](std::uint8_t* four, std::size_t bytes) {
        Pixels pixels{};
        std::memcpy(&pixels, four, bytes);
        pixels = __builtin_convertvector(((__builtin_convertvector(pixels, Channels) * keep) >> 8) + add, Pixels);
        std::memcpy(four, &pixels, bytes);
    };
    const std::size_t rowBytes = static_cast<std::size_t>(x1 - x0) * 4;
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* row = static_cast<std::uint8_t*>(surface->pixels) +
                            static_cast<std::ptrdiff_t>(y) * surface->pitch + static_cast<std::ptrdiff_t>(x0) * 4;
        std::size_t done = 0;
        for (; done + sizeof(Pixels) <= rowBytes; done += sizeof(Pixels)) blend(row + done, sizeof(Pixels));
        if (done < rowBytes) blend(row + done, rowBytes - done);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

void SdlRenderer::CopyTiles(SDL_Texture* source, SDL_Texture* opaqueCopy, const AlphaTiles& tiles,
                            const SDL_Rect& part, const SDL_Rect& to, bool fullAlpha, bool untinted,
                            const std::vector<std::uint32_t>* pixels, int pixelsPitch) {
    // Blending a fully transparent pixel leaves the frame as it is and blending an opaque one at full alpha
    // stores it, so copying the opaque tiles and skipping the empty ones gives the same pixels as one blended copy.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    const std::uint32_t tint = (Uint32(a) << 24) | (Uint32(r) << 16) | (Uint32(g) << 8) | b;
    if (pixels && !pixels->empty() && PutTiles(pixels->data(), pixelsPitch, tiles, part, to, tint)) return;
    if (opaqueCopy) SDL_SetTextureColorMod(opaqueCopy, r, g, b);
    for (const AlphaTiles::Region& region : tiles.regions()) {
        int x0 = std::max(region.x, part.x);
        int y0 = std::max(region.y, part.y);
        int x1 = std::min(region.x + region.w, part.x + part.w);
        int y1 = std::min(region.y + region.h, part.y + part.h);
        if (x1 <= x0 || y1 <= y0) continue;
        SDL_Rect from{x0, y0, x1 - x0, y1 - y0};
        SDL_Rect into{to.x + x0 - part.x, to.y + y0 - part.y, from.w, from.h};
        if (region.opaque && fullAlpha && opaqueCopy) {
            SDL_RenderCopy(renderer, opaqueCopy, &from, &into);
            continue;
        }
        // A flat see-through colour blends as the same fill: the sums are those of the blended copy.
        const std::uint32_t c = region.colour;
        if (c && untinted &&
            BlendFill(into, {Uint8(c >> 16), Uint8(c >> 8), Uint8(c), Uint8(c >> 24)}))
            continue;
        SDL_SetTextureBlendMode(source, region.opaque && fullAlpha ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer, source, &from, &into);
    }
    if (opaqueCopy) SDL_SetTextureColorMod(opaqueCopy, 255, 255, 255);
}

bool SdlRenderer::PutTiles(const std::uint32_t* pixels, int pixelsPitch, const AlphaTiles& tiles,
                           const SDL_Rect& part, const SDL_Rect& to, std::uint32_t tint) {
    // SDL's blitter takes the tiles one call and one pixel at a time; here each is a few plain loops over memory,
    // with the same sums.
    if (SDL_GetRenderTarget(renderer)) return false;
    SDL_Surface* surface = PlainWindowSurface();
    if (!surface || (surface->format->format != SDL_PIXELFORMAT_ARGB8888 &&
                     surface->format->format != SDL_PIXELFORMAT_RGB888))
        return false;
    SDL_RenderFlush(renderer);  // what is queued lies underneath
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    auto* window = static_cast<std::uint32_t*>(surface->pixels);
    const int windowPitch = surface->pitch / 4;
    for (const AlphaTiles::Region& region : tiles.regions()) {
        // The region within the part, then within the window.
        int x0 = std::max(region.x, part.x);
        int y0 = std::max(region.y, part.y);
        int x1 = std::min(region.x + region.w, part.x + part.w);
        int y1 = std::min(region.y + region.h, part.y + part.h);
        const int dx = to.x - part.x;
        const int dy = to.y - part.y;
        x0 = std::max(x0, -dx);
        y0 = std::max(y0, -dy);
        x1 = std::min(x1, surface->w - dx);
        y1 = std::min(y1, surface->h - dy);
        if (x1 <= x0 || y1 <= y0) continue;
        const std::uint32_t c = region.colour;
        if (c && tint == 0xFFFFFFFFu &&
            BlendFill({x0 + dx, y0 + dy, x1 - x0, y1 - y0}, {Uint8(c >> 16), Uint8(c >> 8), Uint8(c), Uint8(c >> 24)}))
            continue;  // one colour: the window's pixels alone are read
        const std::uint32_t* from = pixels + static_cast<std::ptrdiff_t>(y0) * pixelsPitch + x0;
        std::uint32_t* into = window + static_cast<std::ptrdiff_t>(y0 + dy) * windowPitch + (x0 + dx);
        if (tint != 0xFFFFFFFFu) {
            PixelBlend::BlendTinted(from, pixelsPitch, into, windowPitch, x1 - x0, y1 - y0, tint);
        } else if (region.opaque) {
            PixelBlend::Copy(from, pixelsPitch, into, windowPitch, x1 - x0, y1 - y0);
        } else {
            PixelBlend::Blend(from, pixelsPitch, into, windowPitch, x1 - x0, y1 - y0);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

AlphaTiles SdlRenderer::ReadTiles(int width, int height, std::vector<std::uint32_t>& pixels) {
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) != 0) {
        pixels.clear();
        return {};
    }
    return AlphaTiles::Scan(pixels.data(), width, height, width);
}

SDL_Texture* SdlRenderer::OpaqueCopy(const std::uint32_t* pixels, int width, int height, int pitch,
                                     const AlphaTiles& tiles) {
    if (!software || std::none_of(tiles.regions().begin(), tiles.regions().end(),
                                  [](const AlphaTiles::Region& r) { return r.opaque; }))
        return nullptr;
    SDL_Surface* window = SDL_GetWindowSurface(this->window);
    if (!window || window->format->format != SDL_PIXELFORMAT_RGB888) return nullptr;
    // RGB888 has the layout of ARGB8888 with its alpha byte unused: the same pixels serve as they are.
    SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!copy) return nullptr;
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
    if (SDL_UpdateTexture(copy, nullptr, pixels, pitch * 4) != 0) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    return copy;
}

void SdlRenderer::Blit(SDL_Texture* texture, const RectF& src, const RectF& dstCanvas, float rotation,
                       Vec2 pivotCanvas, bool flipX, Color color, const Sprite* picture) {
    if (std::fmod(rotation, 360.0f) == 0 && CopyUpright(texture, src, dstCanvas, flipX, color, picture)) return;
    // Textured triangles rather than scaled copies: the software renderer clips a scaled copy by rounding its
    // source rectangle, which loses small pictures entirely inside a clip.
    std::array<SDL_FPoint, 4> uvs = QuadUvs(texture, src, flipX);
    const Vec2 corners[4] = {{dstCanvas.x, dstCanvas.y},
                             {dstCanvas.x + dstCanvas.w, dstCanvas.y},
                             {dstCanvas.x + dstCanvas.w, dstCanvas.y + dstCanvas.h},
                             {dstCanvas.x, dstCanvas.y + dstCanvas.h}};
    // Clockwise on a y-down canvas.
    float radians = rotation * static_cast<float>(M_PI) / 180;
    float cosA = std::cos(radians);
    float sinA = std::sin(radians);
    SDL_Color tint{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    std::array<SDL_Vertex, 4> quad;
    for (int k = 0; k < 4; ++k) {
        Vec2 p = corners[k] - pivotCanvas;
        Vec2 turned{p.x * cosA - p.y * sinA, p.x * sinA + p.y * cosA};
        Vec2 window = view.CanvasToWindow(pivotCanvas + turned);
        quad[k] = SDL_Vertex{SDL_FPoint{window.x, window.y}, tint, uvs[k]};
    }
    if (picture && keepScaledPictures && software && CopyTurned(*picture, src, quad, tint)) return;
    DrawClipped(texture, quad);
}

bool SdlRenderer::CopyTurned(const Sprite& picture, const RectF& src, const std::array<SDL_Vertex, 4>& quad,
                             SDL_Color tint) {
    // A turned picture that stays put (a pointer) is drawn into a kept copy once and then copied: the software
    // renderer's textured triangles cost several times a copy per pixel. Only inside the clip, which would
    // otherwise cut the triangles between pixels, and only a draw seen the frame before, so a picture turning
    // all the time is not drawn twice each frame.
    float left = quad[0].position.x, right = left, top = quad[0].position.y, bottom = top;
    for (const SDL_Vertex& v : quad) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    const int x0 = static_cast<int>(std::floor(left));
    const int y0 = static_cast<int>(std::floor(top));
    const int width = static_cast<int>(std::ceil(right)) - x0;
    const int height = static_cast<int>(std::ceil(bottom)) - y0;
    if (width <= 0 || height <= 0 || x0 < clipWindow.x || y0 < clipWindow.y ||
        x0 + width > clipWindow.x + clipWindow.w || y0 + height > clipWindow.y + clipWindow.h)
        return false;
    ScaledSpriteCache::Key key{picture.texture, src.x, src.y, src.w, src.h, width, height, false, 0, {}, {}};
    for (int k = 0; k < 4; ++k) {
        key.corners[2 * k] = quad[static_cast<std::size_t>(k)].position.x - static_cast<float>(x0);
        key.corners[2 * k + 1] = quad[static_cast<std::size_t>(k)].position.y - static_cast<float>(y0);
        key.uvs[2 * k] = quad[static_cast<std::size_t>(k)].tex_coord.x;
        key.uvs[2 * k + 1] = quad[static_cast<std::size_t>(k)].tex_coord.y;
    }
    const ScaledSpriteCache::Entry* kept = scaled.Find(key);
    if (!kept) {
        if (!turnedBefore.contains(key)) {
            turnedNow.insert(key);
            return false;
        }
        AlphaTiles tiles;
        std::vector<std::uint32_t> pixels;
        SDL_Texture* target = DrawnTexture(width, height, SDL_Color{0, 0, 0, 0}, [&] {
            std::array<SDL_Vertex, 4> local;
            for (int k = 0; k < 4; ++k) {
                local[static_cast<std::size_t>(k)] = quad[static_cast<std::size_t>(k)];
                local[static_cast<std::size_t>(k)].position = {key.corners[2 * k], key.corners[2 * k + 1]};
                local[static_cast<std::size_t>(k)].color = SDL_Color{255, 255, 255, 255};
            }
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(renderer, picture.texture, local.data(), 4, indices, 6);
            SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
            tiles = ReadTiles(width, height, pixels);
        });
        if (!target) return false;
        kept = &scaled.Insert(key, {target, false, std::move(tiles), nullptr, std::move(pixels)});
    }
    SDL_SetTextureColorMod(kept->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(kept->texture, tint.a);
    CopyTiles(kept->texture, kept->opaqueCopy, kept->tiles, {0, 0, width, height}, {x0, y0, width, height},
              tint.a == 255, tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255, &kept->pixels, width);
    SDL_SetTextureBlendMode(kept->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(kept->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(kept->texture, 255);
    return true;
}

void SdlRenderer::DrawClipped(SDL_Texture* texture, const std::array<SDL_Vertex, 4>& quad) {
    // The quad is cut to the clip rectangle here (Sutherland-Hodgman, one edge at a time) instead of through
    // SDL's clip rectangle, which the software renderer applies by dropping textured draws that cross it.
    std::vector<SDL_Vertex>& polygon = clipScratch[0];
    std::vector<SDL_Vertex>& next = clipScratch[1];
    polygon.assign(quad.begin(), quad.end());
    const float x0 = clipWindow.x;
    const float y0 = clipWindow.y;
    const float x1 = clipWindow.x + clipWindow.w;
    const float y1 = clipWindow.y + clipWindow.h;
    // Signed distance inside each edge: left, right, top, bottom.
    auto inside = [&](int edge, const SDL_Vertex& v) {
        switch (edge) {
            case 0: return v.position.x - x0;
            case 1: return x1 - v.position.x;
            case 2: return v.position.y - y0;
            default: return y1 - v.position.y;
        }
    };
    for (int edge = 0; edge < 4 && !polygon.empty(); ++edge) {
        next.clear();
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const SDL_Vertex& a = polygon[i];
            const SDL_Vertex& b = polygon[(i + 1) % polygon.size()];
            float da = inside(edge, a);
            float db = inside(edge, b);
            if (da >= 0) next.push_back(a);
            if ((da >= 0) != (db >= 0)) {
                float t = da / (da - db);
                SDL_Vertex cut = a;
                cut.position = {a.position.x + (b.position.x - a.position.x) * t,
                                a.position.y + (b.position.y - a.position.y) * t};
                cut.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                                 a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
                next.push_back(cut);
            }
        }
        std::swap(polygon, next);
    }
    if (polygon.size() < 3) return;
    fanIndices.clear();
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) fanIndices.insert(fanIndices.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer, texture, polygon.data(), static_cast<int>(polygon.size()), fanIndices.data(),
                       static_cast<int>(fanIndices.size()));
}

void SdlRenderer::DrawSprite(const SpriteDraw& draw) {
    drawnInFrame = true;
    if (clipEmpty || draw.dst.w <= 0 || draw.dst.h <= 0 || draw.tint.a <= 0) return;
    if (pendingClear && !CoversFrame(draw)) FillCanvas();
    pendingClear = false;
    Vec2 pivot{draw.dst.x + draw.pivot.x * draw.dst.w, draw.dst.y + draw.pivot.y * draw.dst.h};
    if (draw.sprite.empty()) {
        Blit(white, {0, 0, 1, 1}, draw.dst, draw.rotation, pivot, false, draw.tint);
        return;
    }
    const Sprite& sprite = LoadSprite(draw.sprite);
    if (draw.sliceBorder > 0 && !sprite.placeholder) {
        DrawSliced(sprite, draw);
        return;
    }
    // A tint must not hide the placeholder: it is there to be seen.
    Color tint = sprite.placeholder ? Color::White().WithAlpha(draw.tint.a) : draw.tint;
    RectF src{draw.uv.x * sprite.width, draw.uv.y * sprite.height, draw.uv.w * sprite.width, draw.uv.h * sprite.height};
    Blit(sprite.texture, src, draw.dst, draw.rotation, pivot, draw.flipX, tint, &sprite);
}

void SdlRenderer::DrawSliced(const Sprite& sprite, const SpriteDraw& draw) {
    float w = static_cast<float>(sprite.width);
    float h = static_cast<float>(sprite.height);
    float border = std::min({draw.sliceBorder, w / 2, h / 2});
    float dstBorder = std::min({border, draw.dst.w / 2, draw.dst.h / 2});
    const float srcX[4] = {0, border, w - border, w};
    const float srcY[4] = {0, border, h - border, h};
    const float dstX[4] = {0, dstBorder, draw.dst.w - dstBorder, draw.dst.w};
    const float dstY[4] = {0, dstBorder, draw.dst.h - dstBorder, draw.dst.h};
    Vec2 pivot{draw.dst.x + draw.pivot.x * draw.dst.w, draw.dst.y + draw.pivot.y * draw.dst.h};
    float radians = draw.rotation * static_cast<float>(M_PI) / 180;
    float cosA = std::cos(radians);
    float sinA = std::sin(radians);
    // The piece corners in window pixels, shared by neighbouring pieces. At a window size other than the canvas's
    // the piece edges fall between pixels, and the rasteriser would leave a pixel row between two pieces to
    // neither: an upright picture has its corners snapped to whole pixels, so every pixel belongs to one piece.
    Vec2 grid[4][4];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            Vec2 p = Vec2{draw.dst.x + dstX[column], draw.dst.y + dstY[row]} - pivot;
            Vec2 turned{p.x * cosA - p.y * sinA, p.x * sinA + p.y * cosA};
            Vec2 window = view.CanvasToWindow(pivot + turned);
            grid[row][column] = draw.rotation == 0 ? Vec2{std::round(window.x), std::round(window.y)} : window;
        }
    }
    SDL_Color tint{Channel(draw.tint.r), Channel(draw.tint.g), Channel(draw.tint.b), Channel(draw.tint.a)};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // A mirrored picture shows its right column on the left, each piece mirrored in itself.
            int source = draw.flipX ? 2 - column : column;
            float x0 = srcX[source];
            float x1 = srcX[source + 1];
            float y0 = srcY[row];
            float y1 = srcY[row + 1];
            if (x1 <= x0 || y1 <= y0) continue;
            // Edges towards a neighbouring piece sample half a texel inside, so filtering never blends in the
            // neighbour's texels (a stretched middle would otherwise take on the border's colour at its edges).
            float insetX = std::min(0.5f, (x1 - x0) / 2);
            float insetY = std::min(0.5f, (y1 - y0) / 2);
            if (source > 0) x0 += insetX;
            if (source < 2) x1 -= insetX;
            if (row > 0) y0 += insetY;
            if (row < 2) y1 -= insetY;
            float u0 = x0 / w;
            float u1 = x1 / w;
            if (draw.flipX) std::swap(u0, u1);
            const Vec2 corners[4] = {grid[row][column], grid[row][column + 1], grid[row + 1][column + 1],
                                     grid[row + 1][column]};
            if (corners[0].x == corners[2].x || corners[0].y == corners[2].y) continue;  // snapped to nothing
            // Upright, each piece is a picture part at a whole-pixel size, copied like any other.
            if (draw.rotation == 0 &&
                CopyPixels(sprite.texture, {x0, y0, x1 - x0, y1 - y0},
                           {static_cast<int>(corners[0].x), static_cast<int>(corners[0].y),
                            static_cast<int>(corners[2].x - corners[0].x), static_cast<int>(corners[2].y - corners[0].y)},
                           draw.flipX, draw.tint, &sprite))
                continue;
            const SDL_FPoint uvs[4] = {{u0, y0 / h}, {u1, y0 / h}, {u1, y1 / h}, {u0, y1 / h}};
            std::array<SDL_Vertex, 4> quad;
            for (int k = 0; k < 4; ++k) quad[k] = SDL_Vertex{SDL_FPoint{corners[k].x, corners[k].y}, tint, uvs[k]};
            DrawClipped(sprite.texture, quad);
        }
    }
}

TTF_Font* SdlRenderer::Font(bool bold, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto key = std::make_pair(bold, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    // Animated text scales through many sizes; keep the set of open faces small.
    if (fonts.size() >= MAX_OPEN_FONTS) {
        for (auto& [k, font] : fonts) TTF_CloseFont(font);
        fonts.clear();
    }
    TTF_Font* font = TTF_OpenFont(fontFiles[bold].c_str(), pixelSize);
    if (!font) {
        Debug::LogError("Font " + fontFiles[bold].string() + " not opened: " + TTF_GetError());
        return nullptr;
    }
    fonts[key] = font;
    return font;
}

Vec2 SdlRenderer::MeasureText(const FontSpec& style, std::string_view utf8) {
    // Measured at canvas size, so layout does not move when the window is resized.
    int size = static_cast<int>(std::lround(style.size));
    measureKey.assign(style.bold ? "b" : "r");
    measureKey.append(std::to_string(size)).append(":").append(utf8);
    if (auto it = measured.find(measureKey); it != measured.end()) return it->second;
    TTF_Font* font = Font(style.bold, size);
    if (!font) return {0, 0};
    int w = 0;
    int h = TTF_FontHeight(font);
    if (!utf8.empty()) TTF_SizeUTF8(font, std::string(utf8).c_str(), &w, &h);
    // Text layout measures every word of every label each frame; the set of texts on screen is small.
    if (measured.size() >= MAX_MEASURED_TEXTS) measured.clear();
    Vec2 result{static_cast<float>(w), static_cast<float>(h)};
    measured.emplace(measureKey, result);
    return result;
}

float SdlRenderer::LineHeight(const FontSpec& style) {
    TTF_Font* font = Font(style.bold, static_cast<int>(std::lround(style.size)));
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : style.size * 1.2f;
}

void SdlRenderer::DrawText(const FontSpec& style, std::string_view utf8, Vec2 topLeft, Color color) {
    drawnInFrame = true;
    if (clipEmpty || utf8.empty() || color.a <= 0) return;
    if (pendingClear) FillCanvas();
    std::string text(utf8);
    int canvasSize = static_cast<int>(std::lround(style.size));
    int pixelSize = std::max(1, static_cast<int>(std::lround(style.size * view.scale())));
    SDL_Color glyphs{Channel(color.r), Channel(color.g), Channel(color.b), 255};
    unsigned rgb = (unsigned(glyphs.r) << 16) | (unsigned(glyphs.g) << 8) | glyphs.b;
    const TextTextureCache::Entry* entry = texts.Find(style.bold, canvasSize, pixelSize, rgb, text);
    if (!entry) {
        TTF_Font* font = Font(style.bold, pixelSize);
        if (!font) return;
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), glyphs);
        if (!surface) return;  // nothing visible in the text, e.g. only spaces
        Vec2 size = MeasureText(style, utf8);
        TextTextureCache::Entry fresh{TextureFromSurface(renderer, surface), surface->w, surface->h, size.x, size.y};
        SDL_FreeSurface(surface);
        if (!fresh.texture) return;
        entry = &texts.Insert(style.bold, canvasSize, pixelSize, rgb, text, fresh);
    }
    // Rasterised at window size and placed in the box measured at canvas size.
    RectF dst{topLeft.x, topLeft.y, entry->canvasWidth, entry->canvasHeight};
    Blit(entry->texture, {0, 0, static_cast<float>(entry->width), static_cast<float>(entry->height)}, dst, 0,
         topLeft, false, Color::White().WithAlpha(color.a));
}

void SdlRenderer::DrawLine(std::span<const Vec2> points, float width, Color color) {
    drawnInFrame = true;
    if (clipEmpty || points.size() < 2 || width <= 0 || color.a <= 0) return;
    if (pendingClear) FillCanvas();
    SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    float half = width / 2;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        Vec2 a = points[i];
        Vec2 b = points[i + 1];
        Vec2 d = b - a;
        float length = d.Length();
        if (length <= 0) continue;
        Vec2 along = d * (1 / length);
        Vec2 normal{-along.y * half, along.x * half};
        // Square caps half a width long close the gaps at the joints.
        a = a - along * half;
        b = b + along * half;
        const Vec2 corners[4] = {a + normal, b + normal, b - normal, a - normal};
        std::array<SDL_Vertex, 4> quad;
        for (int k = 0; k < 4; ++k) {
            Vec2 p = view.CanvasToWindow(corners[k]);
            quad[k] = SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{0, 0}};
        }
        DrawClipped(nullptr, quad);
    }
}

void SdlRenderer::PushClip(const RectF& rect) {
    RectF top = clips.empty() ? RectF{0, 0, CANVAS_WIDTH, CANVAS_HEIGHT} : clips.back();
    float x0 = std::max(top.x, rect.x);
    float y0 = std::max(top.y, rect.y);
    float x1 = std::min(top.x + top.w, rect.x + rect.w);
    float y1 = std::min(top.y + top.h, rect.y + rect.h);
    clips.push_back({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (!clips.empty()) clips.pop_back();
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    // Even with no clip pushed, nothing is drawn into the letterbox bars.
    RectF canvas = clips.empty() ? RectF{0, 0, CANVAS_WIDTH, CANVAS_HEIGHT} : clips.back();
    clipEmpty = canvas.w <= 0 || canvas.h <= 0;
    clipWindow = view.CanvasToWindow(canvas);
}

SDL_Surface* SdlRenderer::PlainWindowSurface() {
    if (!software) return nullptr;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    return surface && surface->format->BytesPerPixel == 4 ? surface : nullptr;
}

bool SdlRenderer::BeginKeptLayer(std::uintptr_t key) {
    // A layer is kept only as the whole bottom of the frame: the surface it leaves is then all it is.
    if (!frameOpen || drawnInFrame || !clips.empty() || keepingKey != 0 || key == 0 || !PlainWindowSurface())
        return false;
    if (pendingClear) FillCanvas();
    keepingKey = key;
    return true;
}

void SdlRenderer::EndKeptLayer() {
    const std::uintptr_t key = std::exchange(keepingKey, 0);
    if (key == 0) return;
    keptLayer.key = 0;
    SDL_RenderFlush(renderer);
    SDL_Surface* surface = PlainWindowSurface();
    if (!surface || (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)) return;
    keptLayer.width = surface->w;
    keptLayer.height = surface->h;
    keptLayer.pixels.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
    const std::size_t rowBytes = static_cast<std::size_t>(surface->w) * 4;
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(keptLayer.pixels.data() + static_cast<std::size_t>(y) * surface->w,
                    static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    rowBytes);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    keptLayer.key = key;
}

bool SdlRenderer::ShowKeptLayer(std::uintptr_t key) {
    if (!frameOpen || drawnInFrame || !clips.empty() || keepingKey != 0 || key == 0 || keptLayer.key != key)
        return false;
    SDL_Surface* surface = PlainWindowSurface();
    if (!surface || surface->w != keptLayer.width || surface->h != keptLayer.height) return false;
    // The bars' clear queued by BeginFrame is done first, so it lands under the copy rather than over it.
    SDL_RenderFlush(renderer);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(surface->w) * 4;
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    keptLayer.pixels.data() + static_cast<std::size_t>(y) * surface->w, rowBytes);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    pendingClear = false;
    drawnInFrame = true;
    return true;
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
    if (!hasFrame) {
        Debug::LogError("Screenshot " + path + " not written: no frame has been drawn yet");
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, outputWidth, outputHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Debug::LogError("Screenshot " + path + " not written: " + SDL_GetError());
        return false;
    }
    if (frame) SDL_SetRenderTarget(renderer, frame);
    int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch);
    if (frame) SDL_SetRenderTarget(renderer, nullptr);
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    bool ok = read == 0 && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Debug::LogError("Screenshot " + path + " not written: " + (read == 0 ? IMG_GetError() : SDL_GetError()));
    SDL_FreeSurface(surface);
    return ok;
}

std::vector<Display::Resolution> SdlRenderer::resolutions() const {
    std::vector<Resolution> result;
    int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) == 0) result.push_back({mode.w, mode.h, mode.refresh_rate});
    }
    // SDL lists the largest mode first.
    std::reverse(result.begin(), result.end());
    return result;
}

Display::Resolution SdlRenderer::currentResolution() const {
    if (fullScreen() && chosen.width > 0) return chosen;
    if (fullScreen()) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window)), &mode) == 0) {
            return {mode.w, mode.h, mode.refresh_rate};
        }
    }
    Vec2 size = WindowSize();
    return {static_cast<int>(size.x), static_cast<int>(size.y), 0};
}

bool SdlRenderer::fullScreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlRenderer::SetFullScreen(bool on) {
    Resolution current = currentResolution();
    SetResolution(current.width, current.height, on);
}

void SdlRenderer::SetResolution(int width, int height, bool fullScreenMode) {
    if (width <= 0 || height <= 0) return;
    chosen = {width, height, 0};
    // Full screen covers the desktop without switching the monitor's mode (a crash can then never leave the
    // screen in a strange mode); the chosen size is the window's size again when full screen ends.
    if (fullScreenMode) {
        SDL_SetWindowSize(window, width, height);
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            Debug::LogWarning(std::string("Full screen not available: ") + SDL_GetError());
        }
    } else {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, width, height);
    }
    UpdateWindowSize();
}

}  // namespace arvolt
