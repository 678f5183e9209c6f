#pragma once
// The localisation module: the text table of the current language read from the content folder, look-ups that
// never fail, the language switch stored as a preference, and the bad-word check for player names.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/Application.h"
#include "shell/Singleton.h"

namespace arvolt {

class LocalizationManager : public Singleton<LocalizationManager> {
public:
    // The engine's system-language numbers of the two languages; every other device language gets English.
    static constexpr int LANGUAGE_ENGLISH = static_cast<int>(Application::SystemLanguage::ENGLISH);
    static constexpr int LANGUAGE_GERMAN = static_cast<int>(Application::SystemLanguage::GERMAN);

    static constexpr const char* PREF_LANGUAGE = "PREF_LANGUAGE";
    static constexpr std::string_view MISSING_TEXT = "Localized text not found";
    static constexpr std::string_view FILE_NAME_EN = "localizedText_en.json";
    static constexpr std::string_view FILE_NAME_DE = "localizedText_de.json";
    static constexpr std::string_view BADWORDS_FILE_NAME = "badwords.json";
    static constexpr std::string_view FILE_NOT_FOUND = "Cannot find file from Streaming Assets!";
    // The sections that reach the table, in the order they are merged. A text file may also hold "puzzles",
    // which is read but never merged: puzzle names are built from other keys.
    static constexpr std::array<std::string_view, 8> MERGED_SECTIONS = {
        "items", "cardNames", "stages", "stageGroups", "quests", "languages", "tutorial", "shop"};
    static constexpr std::string_view UNMERGED_SECTION = "puzzles";

    // The table of the current language; none until the first load starts.
    std::optional<std::map<std::string, std::string, std::less<>>> dicrionary;
    // Lower-cased bad word -> its language tag.
    std::map<std::string, std::string, std::less<>> badwords;
    std::string missingTextString{MISSING_TEXT};
    std::vector<int> supportedLanguages = {LANGUAGE_ENGLISH, LANGUAGE_GERMAN};
    // The device language, followed while no language is stored; tests set it.
    int systemLanguage = static_cast<int>(Application::systemLanguage());

    std::string GetLocalizedValue(std::string_view key) const;
    // The running module's text of the key with every "${name}" replaced by its value; the missing-text marker
    // while no module runs, so records that build texts work before the start and in tests.
    static std::string Text(std::string_view key,
                            std::initializer_list<std::pair<std::string_view, std::string>> values = {});
    // The text with every "${name}" replaced by its value, as plain text (a value is never searched again).
    std::string GetLocalizedValue(std::string_view key,
                                  std::initializer_list<std::pair<std::string_view, std::string>> values) const;
    int GetCurrentLanguage() const;
    static std::string GetFileNameByLanguage(int language);
    // Stores the language, reads its table and rebuilds the active scene so every text is fetched anew; the
    // table is complete before the scene is rebuilt.
    void ChangeLanguage(int language);
    // A text file that cannot be parsed or holds a duplicate key fails the module (loadError names the file, entry
    // and field), so the start stops with that message instead of showing missing texts. A missing file leaves the
    // table empty and the module ready.
    void LoadLocalizedText(std::string_view fileName);
    void LoadBadwords();
    bool IsBadword(std::string_view text) const;

    // Every "${name}" in text replaced by value, all occurrences, as plain text.
    static std::string ReplacePlaceholder(std::string_view text, std::string_view name, std::string_view value);
    // Every occurrence of `from` replaced by `to`, as plain text: a replaced value is never searched again.
    static std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

    struct ParsedTexts {
        std::vector<std::pair<std::string, std::string>> pairs;  // the merged sections, in merge order
        std::string error;                                        // "file: section[i]: field: problem"
    };
    // Reads a text file's JSON: the merged sections in their order; a missing section is empty. Keys must be
    // unique across the whole file.
    static ParsedTexts ParseTexts(std::string_view jsonText, std::string_view fileName);

protected:
    void OnLoad() override;
    bool IsAsyncLoading() override { return true; }

private:
    static std::string ToLower(std::string_view text);
    static std::string Filled(std::string text,
                              std::initializer_list<std::pair<std::string_view, std::string>> values);
};

}  // namespace arvolt
