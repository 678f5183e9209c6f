/*
 * Builds the fixed frame of the card gallery: backdrop, title, an empty page area and the button
 * bar. Build creates the objects and hands their pointers to the CardGalleryHandler on the canvas,
 * which does the paging from there. Title and page number start empty, since they depend on the
 * page shown.
 */
#include "app/gallery/CardGalleryScene.h"

#include <cstdlib>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "app/gallery/CardGalleryHandler.h"
#include "engine/ui/Place.h"

namespace arvolt {

namespace {

const Color LIGHT = Color::FromRgb(0xF2EBDD);
const Color MUTED = Color::FromRgb(0x9AA3B8);

Text& Label(GameObject& parent, const std::string& name, RectF r, const std::string& text, float size, Color color) {
    Text& t = Place(parent, name, r).AddComponent<Text>(text, size, color);
    t.alignment = Text::Alignment::CENTER;
    return t;
}

Button& MakeButton(GameObject& parent, const std::string& name, RectF r, const std::string& sprite,
                   const std::string& caption) {
    GameObject& o = Place(parent, name, r);
    Image& image = o.AddComponent<Image>(sprite);
    image.type = Image::Type::SLICED;
    image.sliceBorder = 44;
    Button& button = o.AddComponent<Button>();
    Label(o, "Label", {0, 0, r.w, r.h}, caption, 30, Color::White()).bold = true;
    return button;
}

void Backdrop(GameObject& canvas) {
    // Bands from a deep slate blue at the top to near black, calm behind the colourful cards.
    constexpr int BANDS = 24;
    const Color top = Color::FromRgb(0x26304A), bottom = Color::FromRgb(0x0B0D15);
    const float h = CANVAS_HEIGHT / BANDS;
    for (int i = 0; i < BANDS; ++i) {
        GameObject& band = Place(canvas, "Band " + std::to_string(i), {0, i * h, CANVAS_WIDTH, h + 1});
        // Dividing by BANDS - 1 lets the last band reach the bottom colour exactly: 23 / 23 = 1.
        // Each band is one unit taller than its step, so rounding leaves no gap between
        // neighbours.
        band.AddComponent<Image>("", Lerp(top, bottom, static_cast<float>(i) / (BANDS - 1))).raycastTarget = false;
    }
}

// The page named by the environment (1-based), for screenshot runs; 0 when unset or not a number.
int StartPageFromEnvironment() {
    const char* value = std::getenv(CardGalleryScene::PAGE_VARIABLE);
    if (value == nullptr) return 0;
    char* end = nullptr;
    const long page = std::strtol(value, &end, 10);
    // The whole value must be a number from 1 to 999: "3" gives index 2, while "", "3x", "0" and
    // "1000" all give 0, the first page. The upper limit also keeps the cast to int in range.
    return end != value && *end == '\0' && page > 0 && page < 1000 ? static_cast<int>(page) - 1 : 0;
}

}  // namespace

void CardGalleryScene::Register(SceneManager& scenes) { scenes.Register(NAME, &CardGalleryScene::Build); }

void CardGalleryScene::Build(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.transform.Stretch();
    Backdrop(canvas);
    auto& handler = canvas.AddComponent<CardGalleryHandler>();
    handler.startPage = StartPageFromEnvironment();
    Text& title = Label(canvas, "Title", {0, 22, CANVAS_WIDTH, 64}, "", 50, LIGHT);
    title.bold = true;
    handler.titleText = &title;
    Label(canvas, "Hint", {0, 80, CANVAS_WIDTH, 30}, "Escape: back to the gallery", 20, MUTED);
    // 4 rows of 212 make 848, so the page area runs from 118 to 966. A change to either constant
    // moves its lower edge towards the bar.
    const float gridHeight = CardGalleryPages::CARD_ROWS * CardGalleryHandler::ROW_HEIGHT;
    handler.pageArea = &Place(canvas, "PageArea", {0, 118, CANVAS_WIDTH, gridHeight});

    // The bar is 84 high, which leaves 20 units below it. It clears the page area as long as
    // CANVAS_HEIGHT is at least 1070.
    const float barY = CANVAS_HEIGHT - 104;
    handler.backButton = &MakeButton(canvas, "BackButton", {60, barY, 240, 84}, "button_red", "Back");
    handler.previousButton =
        &MakeButton(canvas, "PreviousButton", {CANVAS_WIDTH / 2 - 340, barY, 240, 84}, "button_blue", "Previous");
    // The number fills the 200 units between the two step buttons, which end and start 100 units
    // from the centre.
    handler.pageText = &Label(canvas, "PageNumber", {CANVAS_WIDTH / 2 - 100, barY, 200, 84}, "", 40, LIGHT);
    handler.pageText->bold = true;
    handler.nextButton =
        &MakeButton(canvas, "NextButton", {CANVAS_WIDTH / 2 + 100, barY, 240, 84}, "button_blue", "Next");
}

}  // namespace arvolt
