// The game's two text files: both parse, hold the same keys with the same placeholders, and hold every key the
// content and the code use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "rules/cards/CardCatalogue.h"
#include "engine/platform/Paths.h"
#include "rules/puzzles/PuzzleData.h"
#include "quests/QuestData.h"
#include "shell/LocalizationManager.h"
#include "rules/shop/ShopData.h"
#include "rules/story/StageData.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

namespace fs = std::filesystem;

const fs::path SOURCE_ROOT = arvolt::test::SourceDir();

// Returns the raw bytes, so UTF-8 text arrives as stored. A file that cannot be opened reads as an
// empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Content(const char* name) { return ReadFile(SOURCE_ROOT / "content" / name); }

// A parse error fails the calling test but does not end it; whatever pairs were read still come
// back. Equal keys collapse into one map entry, so a duplicate goes unnoticed here. The name is
// copied into a std::string because a string_view need not end in a null character.
std::map<std::string, std::string> Table(std::string_view fileName) {
    auto parsed = LocalizationManager::ParseTexts(Content(std::string(fileName).c_str()), fileName);
    EXPECT_EQ(parsed.error, "");
    return {parsed.pairs.begin(), parsed.pairs.end()};
}

// Finds ${letters} and a single digit in braces: "{0} of ${goal}" gives the set {0} and ${goal},
// while {10} is not matched. Being a set, it ignores order and repetition, so a translation may
// move a placeholder or use it twice.
std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\$\{[A-Za-z]+\}|\{[0-9]\})");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

// Sound and picture names share the screens' prefixes ("quest_collect", "fight_background") but are no texts.
bool NamesAnAsset(const std::string& name) {
    const fs::path content = SOURCE_ROOT / "content";
    // The name takes the place of the percent sign, so coin_1 is looked up first as
    // sounds/coin_1.ogg. One hit in any of the four places is enough.
    for (const char* file : {"sounds/%.ogg", "sounds/%.wav", "music/%.ogg", "pictures/%.png"}) {
        std::string path = file;
        path.replace(path.find('%'), 1, name);
        if (fs::exists(content / path)) return true;
    }
    return false;
}

// Text keys written as literals in the game's code: the key families of the screens, plus the one-word keys.
std::set<std::string> KeysUsedByCode() {
    // Matches a whole quoted literal of lower-case parts joined by single underscores and captures
    // it without the quotes. "quest_collect" matches; a literal with a capital, a space or a
    // trailing underscore does not. The pattern itself contains a bracket followed by a quote,
    // which is why the raw string needs its own delimiter. A key put together at run time is not
    // seen.
    static const std::regex literal(R"re("([a-z][a-z0-9]*(?:_[a-z0-9]+)*)")re");
    // The part before the first underscore must be listed here. Keys of a new family go unchecked
    // until their prefix is added.
    static const std::set<std::string> families = {
        "main", "story", "fight", "bag", "dictionary", "online", "friends", "login", "profile", "settings", "option",
        "personal", "help", "tut", "quest", "shop", "puzzle", "game", "language", "no", "show"};
    static const std::set<std::string> words = {"cancel", "close", "continue", "okay", "option", "play"};
    std::set<std::string> keys;
    for (const char* folder : {"src", "tools"}) {
        for (const auto& entry : fs::recursive_directory_iterator(SOURCE_ROOT / folder)) {
            const auto extension = entry.path().extension();
            if (extension != ".cpp" && extension != ".h") {
                continue;
            }
            // The text needs a name of its own: the regex iterators point into it, so a temporary
            // would leave them dangling.
            const std::string text = ReadFile(entry.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator();
                 ++it) {
                const std::string key = (*it)[1].str();
                // For quest_collect this gives quest. Without an underscore the whole literal is
                // taken.
                const std::string family = key.substr(0, key.find('_'));
                // Assets are dropped before the key test, so a literal that is also the name of a
                // sound or picture is never demanded as a text.
                if (NamesAnAsset(key)) {
                    continue;
                }
                // A literal without an underscore counts only if it is one of the listed words:
                // "shop" alone is skipped although shop is a family, while "option" is accepted.
                if (words.contains(key) || (key.find('_') != std::string::npos && families.contains(family) &&
                                            key.back() != '_')) {
                    keys.insert(key);
                }
            }
        }
    }
    return keys;
}

TEST(Texts, BothLanguagesHoldTheSameKeysWithTheSamePlaceholders) {
    const auto en = Table("localizedText_en.json");
    const auto de = Table("localizedText_de.json");
    for (const auto& [key, value] : en) {
        // Must stop the test, because de.at below would throw on a missing key.
        ASSERT_TRUE(de.contains(key)) << key << " is missing in German";
        EXPECT_EQ(Placeholders(value), Placeholders(de.at(key))) << key;
        EXPECT_FALSE(value.empty()) << key;
        EXPECT_FALSE(de.at(key).empty()) << key;
    }
    // Shared keys were compared in the first loop, so this one only has to find keys that exist in
    // German alone.
    for (const auto& [key, value] : de) {
        EXPECT_TRUE(en.contains(key)) << key << " is missing in English";
    }
}

TEST(Texts, EveryKeyTheCodeUsesExists) {
    const auto en = Table("localizedText_en.json");
    const auto de = Table("localizedText_de.json");
    const auto used = KeysUsedByCode();
    // Without a lower bound, a scan that finds nothing would let the loop below pass without
    // checking a single key.
    EXPECT_GT(used.size(), 20u) << "the scan found the keys the modules use";
    for (const std::string& key : used) {
        EXPECT_TRUE(en.contains(key)) << key << " is used by code but not in English";
        EXPECT_TRUE(de.contains(key)) << key << " is used by code but not in German";
    }
}

TEST(Texts, EveryKeyTheContentUsesExists) {
    std::set<std::string> required;
    // Both ends are included, so this asks for 26 keys, tut_0 to tut_25. A longer tutorial needs a
    // higher bound here.
    for (int step = 0; step <= 25; ++step) {
        required.insert("tut_" + std::to_string(step));
    }
    required.insert({"tut_got_it_button", "language_10", "language_15"});
    auto catalogue = CardCatalogue::FromJson(Content("cards.json"));
    ASSERT_TRUE(catalogue) << catalogue.error;
    for (const Card& card : catalogue.catalogue->allCards) {
        required.insert(card.jsonKey);
    }
    // The stages are parsed before the quests because their stage and group ids are passed to the
    // quest validation.
    const StageData stages = StageData::Parse(Content("stages.json"));
    ASSERT_TRUE(stages.Ok());
    const auto stageKeys = stages.TextKeys();
    required.insert(stageKeys.begin(), stageKeys.end());
    // From the quests, and from the puzzles and shop items below, only the text keys are used;
    // errors in those results are not asserted in this test.
    const auto quests = ValidateQuests(Content("quests.json"), stages.StageIds(), stages.StageGroupIds());
    required.insert(quests.textKeys.begin(), quests.textKeys.end());
    const auto puzzles = ValidatePuzzles(Content("puzzles.json"), {});
    required.insert(puzzles.textKeys.begin(), puzzles.textKeys.end());
    const auto shop = ValidateShopItems(Content("shop.json"), 0);
    required.insert(shop.textKeys.begin(), shop.textKeys.end());

    const auto en = Table("localizedText_en.json");
    const auto de = Table("localizedText_de.json");
    for (const std::string& key : required) {
        EXPECT_TRUE(en.contains(key)) << key << " is used by the content but not in English";
        EXPECT_TRUE(de.contains(key)) << key << " is used by the content but not in German";
    }
}

TEST(Texts, QuestTemplatesCarryThePlaceholdersTheQuestsReplace) {
    const auto en = Table("localizedText_en.json");
    const std::map<std::string, std::set<std::string>> templates = {
        {"quest_stage_description", {"${stage}", "${difficulty}", "${goal}"}},
        {"quest_stage_group_description", {"${stageGroup}", "${difficulty}", "${amountStages}"}},
        {"quest_upgrade_done_description", {"${upgradesNeed}"}},
        {"quest_sells_done_description", {"${sellsDone}"}},
        {"quest_money_spent_description", {"${moneyNeed}"}},
        {"quest_money_earned_description", {"${moneyNeed}"}},
        {"quest_cards_bought_description", {"${cardsBought}"}},
        {"quest_static_daily_bonus_description", {"{0}"}},
        {"quest_stage_short_description", {"${goal}"}},
        {"online_ranked_description", {"${min}", "${max}"}},
        {"online_win_rate", {"${wins}", "${draws}", "${loss}"}},
    };
    for (const auto& [key, placeholders] : templates) {
        ASSERT_TRUE(en.contains(key)) << key;
        // The sets must be equal, so a placeholder too many fails just like a missing one. Only
        // English is checked, since the test comparing both languages carries the result over to
        // German.
        EXPECT_EQ(Placeholders(en.at(key)), placeholders) << key;
    }
}

TEST(Texts, BadWordListCoversBothLanguages) {
    LocalizationManager::ResetInstanceForTest();
    // The path is set through a static call, so it outlives the manager. It has to be in place
    // before the words are loaded and is undone right after, or later tests in the same process
    // would inherit it.
    Paths::SetStreamingAssetsPath(SOURCE_ROOT / "content");
    LocalizationManager manager;
    manager.LoadBadwords();
    Paths::ResetOverrides();
    EXPECT_GT(manager.badwords.size(), 100u);
    // The samples mix upper, lower and capitalised spelling and include letters outside ASCII.
    for (const char* word : {"FUCK", "Arschloch", "hurensohn", "Scheiße", "MISTSTÜCK"}) {
        EXPECT_TRUE(manager.IsBadword(word)) << word;
    }
    // Ordinary German and English words that must pass, which catches a lookup that matches too
    // freely.
    for (const char* word : {"Farmhand", "Knecht", "Drachenritter", "sunshine"}) {
        EXPECT_FALSE(manager.IsBadword(word)) << word;
    }
    // Collapses the language of every word into a set. Exact equality then fails both for a
    // language without words and for an unexpected third one.
    std::set<std::string> languages;
    for (const auto& [word, language] : manager.badwords) {
        languages.insert(language);
    }
    EXPECT_EQ(languages, (std::set<std::string>{"de", "en"}));
}

}  // namespace
}  // namespace arvolt
