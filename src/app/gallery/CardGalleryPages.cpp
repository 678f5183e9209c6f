/*
 * Turns the card catalogue and a picture folder into the ordered page list for the gallery. Make
 * gathers card ids and picture names as plain strings, and AddPages cuts each list into pages of
 * one kind and title. Nothing is kept between calls.
 */
#include "app/gallery/CardGalleryPages.h"

#include <algorithm>
#include <cctype>

#include "rules/cards/CardCatalogue.h"

namespace arvolt {

namespace {

bool IsCardPicture(const std::string& name) {
    constexpr std::string_view PREFIX = "card_";
    // The name must be longer than the prefix, because all_of is true for an empty range and
    // "card_" alone would pass. "card_12" counts as a card picture, "card_back" does not.
    if (name.size() <= PREFIX.size() || name.compare(0, PREFIX.size(), PREFIX) != 0) return false;
    return std::all_of(name.begin() + PREFIX.size(), name.end(), [](unsigned char c) { return std::isdigit(c); });
}

void AddPages(std::vector<CardGalleryPages::Page>& pages, CardGalleryPages::Kind kind, const std::string& title,
              const std::vector<std::string>& items, size_t perPage) {
    // Rounds up: 45 items at 40 a page give (45 + 39) / 40 = 2 pages, items 0 to 39 and 40 to 44.
    // An empty list gives no page; perPage must not be 0.
    const size_t count = (items.size() + perPage - 1) / perPage;
    for (size_t p = 0; p < count; ++p) {
        CardGalleryPages::Page page{kind, title, {}};
        page.items.assign(items.begin() + static_cast<long>(p * perPage),
                          items.begin() + static_cast<long>(std::min(items.size(), (p + 1) * perPage)));
        pages.push_back(std::move(page));
    }
}

}  // namespace

std::vector<std::string> CardGalleryPages::LevelOneIds(const CardCatalogue& catalogue) {
    std::vector<std::string> ids;
    for (const Card& card : catalogue.allCards) {
        if (card.number < 0) continue;
        ids.push_back(card.isWall ? std::string(Card::WALL) : std::to_string(card.number) + "_1");
    }
    return ids;
}

std::vector<std::string> CardGalleryPages::LevelFourIds(const CardCatalogue& catalogue) {
    std::vector<std::string> ids;
    for (const Card& card : catalogue.allCards) {
        if (card.number < 0 || card.isWall) continue;
        // Both forms go in together, and a page holds an even 40 ids, so a pair is never split
        // over two pages.
        ids.push_back(std::to_string(card.number) + "_4A");
        ids.push_back(std::to_string(card.number) + "_4B");
    }
    return ids;
}

std::vector<std::string> CardGalleryPages::UiPictures(const std::filesystem::path& pictureFolder) {
    std::vector<std::string> names;
    std::error_code error;
    // A folder that can't be opened sets error and leaves nothing to walk, so no picture page is
    // made.
    for (const auto& entry : std::filesystem::directory_iterator(pictureFolder, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        std::string name = entry.path().stem().string();
        if (!IsCardPicture(name)) names.push_back(std::move(name));
    }
    // Directory order is unspecified; sorting keeps the pages the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<CardGalleryPages::Page> CardGalleryPages::Make(const CardCatalogue& catalogue,
                                                           const std::filesystem::path& pictureFolder) {
    std::vector<Page> pages;
    AddPages(pages, Kind::CARDS, "Cards \u2013 level 1", LevelOneIds(catalogue), CARD_COLUMNS * CARD_ROWS);
    AddPages(pages, Kind::CARDS, "Cards \u2013 level 4, forms A and B", LevelFourIds(catalogue),
             CARD_COLUMNS * CARD_ROWS);
    AddPages(pages, Kind::PICTURES, "UI pictures", UiPictures(pictureFolder), PICTURE_COLUMNS * PICTURE_ROWS);
    return pages;
}

}  // namespace arvolt
