// arvolt-tool validate-content [--content DIR]: reads every content file, checks each on its own and against
// the others (card numbers, stage ids in unlock lists and quests, puzzle card ids, text keys in both languages,
// pictures and sounds the content names), and prints one summary line. Broken content: every problem on stderr
// naming file, entry and field, and exit code 1. Pictures and sounds that are not there yet only warn.
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "rules/cards/CardCatalogue.h"
#include "rules/cards/CardValidation.h"
#include "engine/platform/Paths.h"
#include "rules/puzzles/PuzzleData.h"
#include "quests/QuestData.h"
#include "shell/ContentFile.h"
#include "shell/LoadErrorDialog.h"
#include "shell/LocalizationManager.h"
#include "rules/shop/ShopData.h"
#include "rules/story/StageData.h"

namespace arvolt::tool {

namespace {

namespace fs = std::filesystem;

// One validation run. The checks don't stop at the first problem: they add to errors and warnings,
// and Run prints both at the end. The other members carry results from one check to the next, so
// an object is meant for a single Run.
class ContentCheck {
public:
    explicit ContentCheck(fs::path folder) : folder(std::move(folder)) {}

    int Run();

private:
    // Read the way the game reads it, so a file the game refuses gives the same message here.
    std::optional<std::string> Read(std::string_view fileName) {
        ContentFile file = ContentFile::Read(fileName);
        if (!file.text) {
            Error(file.error);
            return std::nullopt;
        }
        // The copy has to be stored before the text is moved out to the caller. CheckMedia scans
        // these copies later, so a file that is read without going through here would be left out
        // of the picture and sound scan.
        jsonFiles.emplace(std::string(fileName), *file.text);
        return std::move(file.text);
    }
    void Error(const std::string& message) { errors.push_back(message); }
    void Errors(const std::vector<std::string>& messages) {
        errors.insert(errors.end(), messages.begin(), messages.end());
    }
    void Warning(const std::string& message) { warnings.push_back(message); }

    void CheckTexts();
    void CheckBadwords();
    void CheckMedia();

    // Used for the picture and sound lookups and the closing message. Read does not pass it on:
    // content files are asked for by name alone.
    fs::path folder;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::map<std::string, std::string> jsonFiles;  // every content file read, for the picture and sound scan
    // Text keys that both language files must have. Run fills it from the content, and CheckTexts
    // adds the fixed ones before comparing.
    std::set<std::string> requiredKeys;
    // Stays empty when cards.json can't be read or loaded; the checks that depend on cards test
    // for that.
    std::optional<CardCatalogue> catalogue;
    StageData stages;
    int cards = 0;
    // Indexed easy, medium, hard; quests below is indexed daily, adventure, static.
    int puzzles[3] = {0, 0, 0};
    int quests[3] = {0, 0, 0};
    int shopItems = 0;
    // Number of distinct keys, English at 0 and German at 1.
    int texts[2] = {0, 0};
    int missingTexts = 0;
};

// The order matters. Cards come first because stages, puzzles and the shop are checked against the
// catalogue, and stages come before quests, which need the stage and group ids. CheckTexts must
// follow all of these, since they fill requiredKeys, and CheckMedia comes last so that jsonFiles
// holds every file read. Returns 1 if there is any error; warnings alone still give 0.
int ContentCheck::Run() {
    if (auto text = Read("cards.json")) {
        CardValidationReport report = ValidateCards(*text, "cards.json");
        for (const CardValidationIssue& issue : report.issues) {
            (issue.severity == CardValidationIssue::Severity::ERROR ? errors : warnings).push_back(issue.message);
        }
        CardCatalogueLoadResult loaded = CardCatalogue::FromJson(*text, "cards.json");
        if (loaded) {
            catalogue = std::move(loaded.catalogue);
            cards = static_cast<int>(catalogue->allCards.size());
            for (const Card& card : catalogue->allCards) {
                requiredKeys.insert(card.jsonKey);
            }
        } else if (report.Ok()) {
            // Added only when the validation found nothing wrong, so a card file with reported
            // issues does not get a second message from the loader.
            Error(loaded.error);
        }
    }
    if (auto text = Read("stages.json")) {
        stages = StageData::Parse(*text);
        stages.CheckDesign();
        // Without a catalogue the card references are skipped, so a broken cards.json does not
        // also produce errors for the stages that name cards.
        if (catalogue) {
            stages.CheckCards(*catalogue);
        }
        Errors(stages.errors);
        const auto keys = stages.TextKeys();
        requiredKeys.insert(keys.begin(), keys.end());
    }
    if (auto text = Read("quests.json")) {
        QuestValidation result = ValidateQuests(*text, stages.StageIds(), stages.StageGroupIds());
        Errors(result.errors);
        quests[0] = result.daily;
        quests[1] = result.adventure;
        quests[2] = result.statics;
        requiredKeys.insert(result.textKeys.begin(), result.textKeys.end());
    }
    if (auto text = Read("puzzles.json")) {
        PuzzleValidation result = ValidatePuzzles(*text, PuzzleData::CardIdChecker(catalogue ? &*catalogue : nullptr));
        Errors(result.errors);
        puzzles[0] = result.easy;
        puzzles[1] = result.medium;
        puzzles[2] = result.hard;
        requiredKeys.insert(result.textKeys.begin(), result.textKeys.end());
    }
    if (auto text = Read("shop.json")) {
        // A set, so a card id listed in more than one rarity class counts once. Only its size goes
        // to the shop check, and that is 0 when no catalogue was loaded.
        std::set<int32_t> packCards;
        if (catalogue) {
            for (int c = 0; c < CardCatalogue::RARITY_CLASS_COUNT; ++c) {
                const auto& ids = catalogue->ClassCardIds(c);
                packCards.insert(ids.begin(), ids.end());
            }
        }
        ShopValidation result = ValidateShopItems(*text, packCards.size());
        Errors(result.errors);
        shopItems = result.shopItems;
        requiredKeys.insert(result.textKeys.begin(), result.textKeys.end());
    }
    CheckTexts();
    CheckBadwords();
    CheckMedia();

    // Printed even when the run fails, and not included in the problem count below.
    for (const std::string& warning : warnings) {
        std::fprintf(stderr, "warning: %s\n", warning.c_str());
    }
    if (!errors.empty()) {
        for (const std::string& error : errors) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        std::fprintf(stderr, "validate-content: %zu problem(s) in %s\n", errors.size(), folder.string().c_str());
        return 1;
    }
    // Reached only without errors, so standard output stays empty for broken content. The ordered
    // type keeps the members in the order written here.
    const nlohmann::ordered_json summary = {
        {"cards", cards},
        {"stages", stages.AllStages().size()},
        {"stageGroups", stages.groups.size()},
        {"puzzles", {{"EASY", puzzles[0]}, {"MEDIUM", puzzles[1]}, {"HARD", puzzles[2]}}},
        {"quests", {{"daily", quests[0]}, {"adventure", quests[1]}, {"static", quests[2]}}},
        {"shopItems", shopItems},
        {"texts", {{"en", texts[0]}, {"de", texts[1]}}},
        {"missingTexts", missingTexts},
    };
    std::printf("%s\n", summary.dump().c_str());
    return 0;
}

void ContentCheck::CheckTexts() {
    // Keys every screen relies on whatever the other content holds: the tutorial texts and the language names.
    for (int step = 0; step <= 25; ++step) {
        // Both ends are included: tut_0 to tut_25, 26 keys.
        requiredKeys.insert("tut_" + std::to_string(step));
    }
    requiredKeys.insert("tut_got_it_button");
    requiredKeys.insert(LoadErrorDialog::TITLE_KEY);
    requiredKeys.insert(LoadErrorDialog::QUIT_KEY);
    for (int language : LocalizationManager{}.supportedLanguages) {
        requiredKeys.insert("language_" + std::to_string(language));
    }
    // An empty name is not a key to look up; left in the set, it would be reported as missing from
    // the language files.
    requiredKeys.erase("");
    // The same index, 0 for English and 1 for German, is used for files, keys, read and texts.
    const std::string_view files[2] = {LocalizationManager::FILE_NAME_EN, LocalizationManager::FILE_NAME_DE};
    std::set<std::string> keys[2];
    bool read[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        auto text = Read(files[i]);
        if (!text) {
            continue;
        }
        LocalizationManager::ParsedTexts parsed = LocalizationManager::ParseTexts(*text, files[i]);
        if (!parsed.error.empty()) {
            Error(parsed.error);
            continue;
        }
        // Set only after a successful parse. Otherwise a file that failed would count as having no
        // keys, and the comparison at the end would report each key of the other language as
        // missing.
        read[i] = true;
        for (const auto& [key, value] : parsed.pairs) {
            // Inserted before the value is tested, so a key with an empty text gets the "empty"
            // error but not a "missing" one as well.
            keys[i].insert(key);
            if (value.empty()) {
                Error(std::string(files[i]) + ": key '" + key + "': value: empty");
            }
        }
        texts[i] = static_cast<int>(keys[i].size());
        for (const std::string& key : requiredKeys) {
            if (!keys[i].contains(key)) {
                Error(std::string(files[i]) + ": key '" + key + "': missing (used by the content or the game)");
                ++missingTexts;
            }
        }
    }
    // Finds keys that only one language has; 1 - i is the other file. A key found only in the
    // English file is reported against the German one. Required keys are left out because the loop
    // above has already reported them.
    if (read[0] && read[1]) {
        for (int i = 0; i < 2; ++i) {
            for (const std::string& key : keys[i]) {
                if (!keys[1 - i].contains(key) && !requiredKeys.contains(key)) {
                    Error(std::string(files[1 - i]) + ": key '" + key + "': missing (present in " +
                          std::string(files[i]) + ")");
                    ++missingTexts;
                }
            }
        }
    }
}

void ContentCheck::CheckBadwords() {
    auto text = Read(LocalizationManager::BADWORDS_FILE_NAME);
    if (!text) {
        return;
    }
    const std::string file(LocalizationManager::BADWORDS_FILE_NAME);
    // With exceptions turned off, bad JSON gives a discarded value. That, a top level that is not
    // an object and a missing list all end in the same message.
    const nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
    if (data.is_discarded() || !data.contains("badwords") || !data["badwords"].is_array()) {
        Error(file + ": badwords: must be a list of words");
        return;
    }
    // Filled only from well-formed entries, so an entry with an empty word does not count towards
    // its language. Languages other than the two tested below are accepted without a message.
    std::set<std::string> languages;
    for (size_t i = 0; i < data["badwords"].size(); ++i) {
        const nlohmann::json& item = data["badwords"][i];
        if (!item.is_object() || !item.contains("word") || !item["word"].is_string() ||
            item["word"].get<std::string>().empty()) {
            Error(file + ": badwords[" + std::to_string(i) + "]: word: must be a text");
        } else if (!item.contains("language") || !item["language"].is_string()) {
            Error(file + ": badwords[" + std::to_string(i) + "]: language: must be a text");
        } else {
            languages.insert(item["language"].get<std::string>());
        }
    }
    for (const char* language : {"en", "de"}) {
        if (!languages.contains(language)) {
            Error(file + ": badwords: no words for language '" + language + "'");
        }
    }
}

void ContentCheck::CheckMedia() {
    // Every text value of a member named like a picture or a sound, in every content file read.
    std::set<std::string> pictures;
    std::set<std::string> sounds;
    // The name tests are case-sensitive and look at the member name alone, so a new picture member
    // is checked only if its name fits one of these patterns. The same holds for sounds below.
    auto isPictureField = [](std::string_view name) {
        return name == "picture" || name == "background" || name.ends_with("Sprite") || name.ends_with("sprite") ||
               name.ends_with("Sprites");
    };
    auto isSoundField = [](std::string_view name) {
        return name == "sound" || name.ends_with("Sound") || name.ends_with("Clip");
    };
    // Receives itself as self because a lambda cannot call itself by name, and the recursion needs
    // the explicit void return type. Array items keep the name of the member holding the array:
    // "idleSprites": ["a", "b"] adds both a and b to pictures. Object members replace the name
    // with their own key.
    auto collect = [&](auto&& self, const nlohmann::json& value, std::string_view member) -> void {
        if (value.is_object()) {
            for (auto it = value.begin(); it != value.end(); ++it) {
                self(self, it.value(), it.key());
            }
        } else if (value.is_array()) {
            for (const auto& item : value) {
                self(self, item, member);
            }
        } else if (value.is_string() && !value.get<std::string>().empty()) {
            if (isPictureField(member)) {
                pictures.insert(value.get<std::string>());
            } else if (isSoundField(member)) {
                sounds.insert(value.get<std::string>());
            }
        }
    };
    for (const auto& [file, text] : jsonFiles) {
        const nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
        if (!data.is_discarded()) {
            collect(collect, data, "");
        }
    }
    // The extension is appended to the name, so content gives names without one. One match is
    // enough: a sound "chime" is found as sounds/chime.wav or sounds/chime.ogg.
    auto report = [&](const std::set<std::string>& names, const char* subfolder, const char* kind,
                      std::initializer_list<const char*> extensions) {
        std::vector<std::string> missing;
        for (const std::string& name : names) {
            bool found = false;
            for (const char* extension : extensions) {
                found = found || fs::exists(folder / subfolder / (name + extension));
            }
            if (!found) {
                missing.push_back(name);
            }
        }
        if (missing.empty()) {
            return;
        }
        std::string list;
        // At most 12 names are listed. With exactly 12 missing the list is complete; with 13 it
        // shows 12 and then ", ...", while the count in the message still says 13.
        for (size_t i = 0; i < missing.size() && i < 12; ++i) {
            list += (i ? ", " : "") + missing[i];
        }
        if (missing.size() > 12) {
            list += ", ...";
        }
        Warning(std::to_string(missing.size()) + " of " + std::to_string(names.size()) + " " + kind +
                " named by the content are not in " + subfolder + "/ yet: " + list);
    };
    report(pictures, "pictures", "pictures", {".png"});
    report(sounds, "sounds", "sounds", {".wav", ".ogg"});
}

}  // namespace

int RunValidateContentCommand(std::span<char*> args) {
    fs::path folder;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A --content without a value fails this test and is rejected below like an unknown
        // argument. If the option is repeated, the last folder wins.
        if (arg == "--content" && i + 1 < args.size()) {
            folder = args[++i];
        } else {
            std::fprintf(stderr, "validate-content: unknown argument '%s' (usage: validate-content [--content DIR])\n",
                         args[i]);
            return 1;
        }
    }
    if (folder.empty()) {
        folder = Paths::StreamingAssetsPath();
        if (folder.empty()) {
            std::fprintf(stderr, "validate-content: no content folder found; name one with --content DIR\n");
            return 1;
        }
    }
    // Must come before Run, whose reads give only file names. The same folder goes to
    // ContentCheck, so pictures and sounds are looked up beside the content that names them.
    Paths::SetStreamingAssetsPath(folder);
    return ContentCheck(folder).Run();
}

}  // namespace arvolt::tool
