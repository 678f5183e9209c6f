// The picture files of the content folder: every picture, sound and track in the asset list exists and every file
// is listed; every picture loads with a size that fits the 1920x1080 canvas; card layers stack; every picture the
// content data names exists; the content folder stays small enough to clone quickly.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include "support/TestPaths.h"

namespace arvolt {
namespace {

namespace fs = std::filesystem;

// Holds the content folder on disk against what describes it: the tables of the asset list and the
// picture names inside the JSON files. It also opens the pictures with SDL_image to check their
// size and, for card pictures, their transparency. Each test reads the disk afresh and shares only
// this path, so the tests can run in any order.
const fs::path CONTENT = arvolt::test::SourceDir() / "content";

struct SurfaceDeleter {
    // A surface has to go back through SDL_FreeSurface, not delete. unique_ptr skips the deleter
    // for null, so a failed load needs no special case.
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A file that can't be opened gives an empty string and no error, so callers check the result or
// the file's existence themselves.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Name -> file (relative to content/) of every row of the asset list's tables.
std::map<std::string, std::string> AssetList() {
    std::map<std::string, std::string> rows;
    std::istringstream lines(ReadFile(CONTENT / "ASSETS.md"));
    // Takes only rows whose first cell is a backquoted name and whose second cell is one word
    // without spaces. A backquoted click followed by sounds/click.ogg maps click to that path,
    // while heading and divider rows don't match.
    const std::regex row(R"(^\| `([^`]+)` \| ([^ |]+) \|)");
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        // The match points into line, so both cells are copied before the next getline overwrites
        // it. A name listed twice keeps its later row.
        if (std::regex_search(line, match, row)) rows[match[1]] = match[2];
    }
    return rows;
}

std::vector<fs::path> Pictures() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(CONTENT / "pictures")) files.push_back(entry.path());
    // Directory order is unspecified; sorting makes failures appear in the same order on every
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

Surface Load(const fs::path& file) { return Surface(IMG_Load(file.string().c_str())); }

// The picture as 32-bit ARGB, whatever the file's pixel format (palette and colour-key files included).
Surface AsArgb(SDL_Surface* surface) { return Surface(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)); }

// Expects a 32-bit ARGB surface and a point inside it. Rows are pitch bytes apart, which can be
// more than four times the width. The format is defined on the whole 32-bit value, so alpha is the
// top byte on any byte order: 0xFF102030 gives 255.
Uint8 AlphaAt(const SDL_Surface* argb, int x, int y) {
    Uint32 pixel = 0;
    std::memcpy(&pixel, static_cast<const Uint8*>(argb->pixels) + y * argb->pitch + x * 4, 4);
    return static_cast<Uint8>(pixel >> 24);
}

TEST(PictureFiles, TheAssetListNamesEveryFileAndEveryListedFileExists) {
    const auto listed = AssetList();
    // Without a minimum, a changed table layout would give an empty map and the loop below would
    // pass without checking a file.
    ASSERT_GT(listed.size(), 200u) << "the asset list's tables were not found";
    std::set<std::string> listedFiles;
    for (const auto& [name, file] : listed) {
        EXPECT_TRUE(fs::is_regular_file(CONTENT / file)) << name << " -> " << file << " is missing";
        listedFiles.insert(file);
    }
    for (const char* folder : {"pictures", "sounds", "music"}) {
        for (const auto& entry : fs::directory_iterator(CONTENT / folder)) {
            const std::string relative = std::string(folder) + "/" + entry.path().filename().string();
            EXPECT_TRUE(listedFiles.count(relative)) << relative << " is not in content/ASSETS.md";
        }
    }
}

TEST(PictureFiles, EveryPictureLoadsAndFitsTheCanvas) {
    const auto files = Pictures();
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        EXPECT_EQ(file.extension(), ".png");
        Surface picture = Load(file);
        // The size checks dereference the picture, so a failed load ends the test here, while a
        // wrong size is only noted and the loop goes on.
        ASSERT_TRUE(picture) << IMG_GetError();
        EXPECT_GE(picture->w, 16);
        EXPECT_GE(picture->h, 16);
        EXPECT_LE(picture->w, 1920);
        EXPECT_LE(picture->h, 1080);
    }
}

// The card view stacks owner background, picture, frame and arrows on one square, so they share one size; the
// picture leaves the rim clear for the owner colour and fills its window.
TEST(PictureFiles, CardLayersShareOneSquareAndPicturesLeaveTheOwnerRimClear) {
    const std::regex layer(R"(card_(\d+|bg_\w+|frame|back|arrow_(n|ne|e|se|s|sw|w|nw))\.png)");
    const std::regex picture(R"(card_\d+\.png)");
    int layers = 0, pictures = 0;
    for (const auto& file : Pictures()) {
        const std::string name = file.filename().string();
        // The whole name has to match, so card_12.png and card_arrow_ne.png count as layers and
        // other pictures are passed over.
        if (!std::regex_match(name, layer)) continue;
        SCOPED_TRACE(name);
        Surface surface = Load(file);
        ASSERT_TRUE(surface);
        EXPECT_EQ(surface->w, 256);
        EXPECT_EQ(surface->h, 256);
        ++layers;
        // Frames, backs, backgrounds and arrows are held to the size only; the alpha samples below
        // are for numbered pictures.
        if (!std::regex_match(name, picture)) continue;
        ++pictures;
        const Surface argb = AsArgb(surface.get());
        ASSERT_TRUE(argb) << SDL_GetError();
        EXPECT_EQ(AlphaAt(argb.get(), 6, 128), 0) << "left rim";
        EXPECT_EQ(AlphaAt(argb.get(), 128, 6), 0) << "top rim";
        // On a 256 pixel square the last index is 255, so 249 lies as far from the far edges as 6
        // does from the near ones.
        EXPECT_EQ(AlphaAt(argb.get(), 249, 249), 0) << "corner";
        EXPECT_EQ(AlphaAt(argb.get(), 128, 128), 255) << "window centre";
        EXPECT_EQ(AlphaAt(argb.get(), 40, 40), 255) << "window corner";
    }
    EXPECT_EQ(pictures, 120);
    // A lower bound of 142, so further layers may join, while the number of card pictures is
    // exact.
    EXPECT_GE(layers, 120 + 9 + 3 + 8 + 2);
}

// Walks the tree depth first and adds to names, where duplicates collapse. A picture key holding a
// string or a list of strings gives names; any other value is searched further. A stage with
// background hills and a nested item with icon coin yields hills and coin.
void CollectPictureNames(const nlohmann::json& node, std::set<std::string>& names) {
    static const std::set<std::string> PICTURE_KEYS = {"picture", "background", "stageSprite", "itemSprite",
                                                        "icon", "unlockSprites"};
    if (node.is_array()) {
        for (const auto& item : node) CollectPictureNames(item, names);
        return;
    }
    if (!node.is_object()) return;
    for (const auto& [key, value] : node.items()) {
        if (PICTURE_KEYS.count(key) && value.is_string()) names.insert(value.get<std::string>());
        else if (PICTURE_KEYS.count(key) && value.is_array()) {
            for (const auto& item : value) {
                if (item.is_string()) names.insert(item.get<std::string>());
            }
        } else {
            CollectPictureNames(value, names);
        }
    }
}

TEST(PictureFiles, EveryPictureTheContentNamesExists) {
    std::set<std::string> names;
    for (const char* file : {"cards.json", "stages.json", "shop.json", "quests.json", "puzzles.json", "credits.json"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(fs::is_regular_file(CONTENT / file));
        // With exceptions switched off, broken JSON comes back as a discarded value, which the
        // next line reports under the file's name.
        const auto parsed = nlohmann::json::parse(ReadFile(CONTENT / file), nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << "does not parse";
        // Collected per file first, so a file whose picture keys no longer match fails by itself
        // and isn't hidden by names from the others.
        std::set<std::string> named;
        CollectPictureNames(parsed, named);
        EXPECT_FALSE(named.empty()) << "names no picture";
        names.insert(named.begin(), named.end());
    }
    for (const auto& name : names) {
        EXPECT_TRUE(fs::is_regular_file(CONTENT / "pictures" / (name + ".png"))) << "no picture " << name;
    }
}

TEST(PictureFiles, TheContentFolderStaysUnderFortyMegabytes) {
    std::uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(CONTENT)) {
        // Folders are passed over because file_size is meant for regular files.
        if (entry.is_regular_file()) total += entry.file_size();
    }
    // The limit is 41,943,040 bytes, and a total of exactly that fails.
    EXPECT_LT(total, 40u * 1024 * 1024);
}

}  // namespace
}  // namespace arvolt
