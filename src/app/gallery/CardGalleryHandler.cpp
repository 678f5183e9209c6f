/*
 * Shows the card catalogue and the game's pictures as pages of a grid, one page object at a time.
 * Start connects the buttons, has CardGalleryPages make the page list and opens the start page;
 * ShowPage then replaces the old page object with a new one filled by BuildCards or BuildPictures.
 * current and shown describe the page on display and change together, and UpdateButtons must
 * follow each change of current. Cells are laid out from fixed pixel offsets, so the numbers
 * within a cell depend on each other.
 */
#include "app/gallery/CardGalleryHandler.h"

#include <algorithm>

#include "cards/CardInstanceManager.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "cards/view/CardUiManager.h"
#include "shell/LocalizationManager.h"
#include "engine/ui/Place.h"

namespace arvolt {

namespace {

const Color LIGHT = Color::FromRgb(0xF2EBDD);
const Color MUTED = Color::FromRgb(0x9AA3B8);
const Color ACCENT = Color::FromRgb(0xFFD45A);
const Color TILE = {1, 1, 1, 0.06f};
const Color PICTURE_BACK = Color::FromRgb(0x3A4156);

constexpr float GRID_LEFT = 60;
constexpr float GRID_WIDTH = 1800;

Text& Caption(GameObject& parent, const std::string& name, RectF r, const std::string& text, float size, Color color,
              bool bold) {
    Text& t = Place(parent, name, r).AddComponent<Text>(text, size, color);
    t.alignment = Text::Alignment::CENTER;
    t.bold = bold;
    // Long names shrink to one line rather than run into the line below.
    t.wrap = false;
    t.bestFit = true;
    t.minFontSize = 11;
    return t;
}

void Tile(GameObject& parent, RectF r) {
    Image& tile = Place(parent, "Tile", r).AddComponent<Image>("", TILE);
    tile.raycastTarget = false;
}

// The card's name in the player's language; its id when the texts have none.
std::string CardName(const Card& card) {
    // A name on the card itself wins, then the localized text, then the id, so the caption still
    // identifies a card whose text is missing.
    if (!card.name.empty()) return card.name;
    if (card.jsonKey.empty() || LocalizationManager::instance == nullptr) return card.id;
    std::string name = LocalizationManager::instance->GetLocalizedValue(card.jsonKey);
    return name.empty() || name == LocalizationManager::MISSING_TEXT ? card.id : name;
}

// The level as stars, the form of a level-4 card and the id: "★★★★  form A  · 12_4A".
std::string LevelCaption(const Card& card) {
    if (card.isWall) return "wall \u00b7 " + card.id;
    std::string caption;
    for (int i = 0; i < card.lvl; ++i) caption += "\u2605";
    // The space stands in for an empty id, since calling back() on an empty string is undefined.
    // Ids ending in anything but A or B show no form.
    const char form = card.id.empty() ? ' ' : card.id.back();
    if (form == 'A' || form == 'B') caption += std::string("  form ") + form;
    return caption + "  \u00b7 " + card.id;
}

}  // namespace

void CardGalleryHandler::Start() {
    // Connected before the catalogue check, so Back still works on the page that reports a missing
    // catalogue.
    if (previousButton) previousButton->onClick.AddListener([this] { PreviousPage(); });
    if (nextButton) nextButton->onClick.AddListener([this] { NextPage(); });
    if (backButton) backButton->onClick.AddListener([this] { Back(); });
    if (CardInstanceManager::instance == nullptr) {
        if (titleText) titleText->text = "The card catalogue is not loaded";
        // No pages exist at this point, so this switches the next button off.
        UpdateButtons();
        return;
    }
    pages = CardGalleryPages::Make(*CardInstanceManager::instance, Paths::StreamingAssetsPath() / "pictures");
    // The inner max keeps the upper bound from falling to -1 when there are no pages, as clamp
    // requires low not above high. With 12 pages a start page of 99 becomes 11; with none it
    // becomes 0, which ShowPage refuses.
    ShowPage(std::clamp(startPage, 0, std::max(PageCount() - 1, 0)));
}

void CardGalleryHandler::ShowPage(int index) {
    // Asking for the page already on display does nothing, which avoids rebuilding it.
    // Out-of-range requests leave the current page untouched.
    if (index < 0 || index >= PageCount() || index == current || pageArea == nullptr) return;
    if (shown) {
        // Destroying waits for the end of the frame; hidden now, so the old page is never drawn with the new.
        shown->SetActive(false);
        GameObject::Destroy(shown);
    }
    current = index;
    const CardGalleryPages::Page& content = pages[static_cast<size_t>(index)];
    GameObject& page = pageArea->CreateChild("Page " + std::to_string(index + 1));
    page.transform.Stretch();
    shown = &page;
    if (content.kind == CardGalleryPages::Kind::CARDS) {
        BuildCards(page, content);
    } else {
        BuildPictures(page, content);
    }
    if (titleText) titleText->text = content.title;
    if (pageText) pageText->text = std::to_string(index + 1) + "/" + std::to_string(PageCount());
    UpdateButtons();
}

void CardGalleryHandler::BuildCards(GameObject& page, const CardGalleryPages::Page& content) {
    // The remainder gives the column and the quotient the row. If there were 9 columns, a cell
    // would be 200 wide and item 10 would land in column 1 of row 1, at x = 60 + 200 = 260.
    const float cellWidth = GRID_WIDTH / CardGalleryPages::CARD_COLUMNS;
    for (size_t i = 0; i < content.items.size(); ++i) {
        const std::string& id = content.items[i];
        const float x = GRID_LEFT + static_cast<float>(i % CardGalleryPages::CARD_COLUMNS) * cellWidth;
        const float y = static_cast<float>(i / CardGalleryPages::CARD_COLUMNS) * ROW_HEIGHT;
        GameObject& cell = Place(page, "Cell " + id, {x, y, cellWidth, ROW_HEIGHT});
        // Insets of 6 at the sides and 4 at top and bottom leave gaps of 12 between neighbouring
        // tiles and 8 between rows.
        Tile(cell, {6, 4, cellWidth - 12, ROW_HEIGHT - 8});
        std::optional<Card> card = CardInstanceManager::instance->GetInstanceOfCard(id);
        CardUiManager& view = CardUiManager::Build(cell, "Card", {cellWidth / 2, 12 + CARD_SIZE / 2}, CARD_SIZE);
        if (card) {
            // The card is held by value here, so setting its owner affects this copy.
            card->playerCard = Card::Owner::PLAYER_CARD;
            Caption(cell, "Name", {4, 166, cellWidth - 8, 24}, CardName(*card), 19, LIGHT, true);
            Caption(cell, "Level", {4, 189, cellWidth - 8, 18}, LevelCaption(*card), 14,
                    card->lvl >= 4 ? ACCENT : MUTED, false);
        } else {
            // An id the catalogue cannot resolve keeps its cell and is named in the accent colour,
            // so a gap in the content is visible.
            Caption(cell, "Name", {4, 166, cellWidth - 8, 24}, id + " is missing", 19, ACCENT, true);
        }
        // The card is moved away here, so the captions that read it have to come first. For a
        // missing card the view receives an empty optional.
        view.SetCard(std::move(card), false, false);
        // Comes after SetCard because the view is refreshed from the card it has just been given.
        view.ChangeUiBasedOnCard();
    }
}

void CardGalleryHandler::BuildPictures(GameObject& page, const CardGalleryPages::Page& content) {
    const float cellWidth = GRID_WIDTH / CardGalleryPages::PICTURE_COLUMNS;
    for (size_t i = 0; i < content.items.size(); ++i) {
        const std::string& name = content.items[i];
        const float x = GRID_LEFT + static_cast<float>(i % CardGalleryPages::PICTURE_COLUMNS) * cellWidth;
        const float y = static_cast<float>(i / CardGalleryPages::PICTURE_COLUMNS) * ROW_HEIGHT;
        GameObject& cell = Place(page, "Picture " + name, {x, y, cellWidth, ROW_HEIGHT});
        Tile(cell, {6, 4, cellWidth - 12, ROW_HEIGHT - 8});
        // A mid-tone backing so both dark and light pictures and their transparent parts can be told apart.
        Image& back = Place(cell, "Backing", {18, 14, cellWidth - 36, 150}).AddComponent<Image>("", PICTURE_BACK);
        back.raycastTarget = false;
        // Leaves a border of 6 inside the backing on every side: 18 + 6 = 24, 14 + 6 = 20, and 150
        // - 12 = 138 high.
        GameObject& frame = Place(cell, "Image", {24, 20, cellWidth - 48, 138});
        // Centred: a picture of another shape sits in the middle of its backing.
        frame.transform.SetPivot({0.5f, 0.5f});
        // With the pivot in the middle, the position has to name the centre: 20 + 69 = 89, the
        // same height as the backing's centre at 14 + 75.
        frame.transform.SetAnchoredPosition({cellWidth / 2, 20 + 138 / 2.0f});
        Image& picture = frame.AddComponent<Image>(name);
        picture.preserveAspect = true;
        picture.raycastTarget = false;
        Caption(cell, "Name", {4, 168, cellWidth - 8, 24}, name, 19, LIGHT, true);
        // The picture's own size, for whoever draws a replacement.
        Renderer* renderer = Engine::Current() ? Engine::Current()->GetRenderer() : nullptr;
        // Without an engine or renderer the size stays zero, and the caption is left out rather
        // than showing 0 × 0.
        const Vec2 size = renderer ? renderer->SpriteSize(name) : Vec2{};
        if (size.x > 0 && size.y > 0)
            Caption(cell, "Size", {4, 191, cellWidth - 8, 18},
                    std::to_string(static_cast<int>(size.x)) + " \u00d7 " + std::to_string(static_cast<int>(size.y)),
                    14, MUTED, false);
    }
}

// Both buttons are off while current is negative, before a page is shown. With 3 pages, current =
// 2 turns next off because 3 < 3 is false.
void CardGalleryHandler::UpdateButtons() {
    if (previousButton) previousButton->interactable = current > 0;
    if (nextButton) nextButton->interactable = current >= 0 && current + 1 < PageCount();
}

// Does nothing when the target scene is not registered, so the gallery can also run under a scene
// manager that lacks it.
void CardGalleryHandler::Back() {
    if (Engine* engine = Engine::Current(); engine && engine->scenes.IsRegistered(BACK_SCENE))
        engine->scenes.LoadScene(BACK_SCENE);
}

// Returns true even if Back found no scene to load.
bool CardGalleryHandler::OnCancel() {
    Back();
    return true;
}

}  // namespace arvolt
