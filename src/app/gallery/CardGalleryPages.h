#pragma once
// Which pages the art gallery has and what is on each: the cards at level 1 (with the wall), the cards at level 4
// in both forms, then the UI pictures, cut into pages of as many as stay readable at full HD.
#include <filesystem>
#include <string>
#include <vector>

namespace arvolt {

class CardCatalogue;

class CardGalleryPages {
public:
    enum class Kind { CARDS, PICTURES };
    struct Page {
        Kind kind = Kind::CARDS;
        std::string title;
        std::vector<std::string> items;  // card ids or picture names
    };

    static constexpr int CARD_COLUMNS = 10;
    static constexpr int CARD_ROWS = 4;
    static constexpr int PICTURE_COLUMNS = 8;
    static constexpr int PICTURE_ROWS = 4;

    // "<n>_1" for every card and the wall's own id, in card number order.
    static std::vector<std::string> LevelOneIds(const CardCatalogue& catalogue);
    // "<n>_4A" and "<n>_4B" for every card but the wall, side by side.
    static std::vector<std::string> LevelFourIds(const CardCatalogue& catalogue);
    // The names of the pictures in the folder that are not card pictures ("card_<n>"), sorted.
    static std::vector<std::string> UiPictures(const std::filesystem::path& pictureFolder);

    static std::vector<Page> Make(const CardCatalogue& catalogue, const std::filesystem::path& pictureFolder);
};

}  // namespace arvolt
