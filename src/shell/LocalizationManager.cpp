/*
 * Loads the text table of one language and the bad-word list from JSON content files and answers
 * look-ups from them. OnLoad reads both within the single Load() call, but only LoadLocalizedText
 * decides whether the module becomes ready or fails. ParseTexts checks the whole file and returns
 * either pairs or an error, so a broken file never puts part of its texts in the table. Look-ups
 * return the missing-text marker instead of failing, and callers can compare against it.
 */
#include "shell/LocalizationManager.h"


#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "base/Log.h"
#include "shell/ContentFile.h"
#include "shell/Prefs.h"

namespace arvolt {

std::string LocalizationManager::GetLocalizedValue(std::string_view key) const {
    if (!dicrionary) {
        return missingTextString;
    }
    auto it = dicrionary->find(key);
    return it == dicrionary->end() ? missingTextString : it->second;
}

std::string LocalizationManager::Text(std::string_view key,
                                      std::initializer_list<std::pair<std::string_view, std::string>> values) {
    return instance == nullptr ? std::string(MISSING_TEXT) : instance->GetLocalizedValue(key, values);
}

std::string LocalizationManager::GetLocalizedValue(
    std::string_view key, std::initializer_list<std::pair<std::string_view, std::string>> values) const {
    return Filled(GetLocalizedValue(key), values);
}

std::string LocalizationManager::Filled(std::string text,
                                        std::initializer_list<std::pair<std::string_view, std::string>> values) {
    for (const auto& [name, value] : values) {
        text = ReplacePlaceholder(text, name, value);
    }
    return text;
}

// -1 stands for no stored choice, so it cannot serve as a language number. The device language is
// not written back, so it keeps being followed until ChangeLanguage stores one.
int LocalizationManager::GetCurrentLanguage() const {
    const int stored = Prefs::GetInt(PREF_LANGUAGE, -1);
    return stored == -1 ? systemLanguage : stored;
}

std::string LocalizationManager::GetFileNameByLanguage(int language) {
    return std::string(language == LANGUAGE_GERMAN ? FILE_NAME_DE : FILE_NAME_EN);
}

// The module counts as asynchronous, so Load() does not mark it ready; LoadLocalizedText does that
// itself. Problems in the bad-word file are only logged and do not stop the start.
void LocalizationManager::OnLoad() {
    LoadBadwords();
    LoadLocalizedText(GetFileNameByLanguage(GetCurrentLanguage()));
}

void LocalizationManager::ChangeLanguage(int language) {
    Prefs::SetInt(PREF_LANGUAGE, language);
    LoadLocalizedText(GetFileNameByLanguage(language));
    // Without a running engine only the preference and the table change.
    if (Engine* engine = Engine::Current()) {
        engine->scenes.LoadScene(engine->scenes.ActiveScene().name());
    }
}

void LocalizationManager::LoadLocalizedText(std::string_view fileName) {
    // Starts from an empty table, so no key of the previous language lingers, and an old error is
    // cleared before the new read.
    dicrionary.emplace();
    loadError.clear();
    const ContentFile file = ContentFile::Read(fileName);
    if (!file.text) {
        Debug::LogError(FILE_NOT_FOUND);
        isReady = true;
        return;
    }
    ParsedTexts parsed = ParseTexts(*file.text, fileName);
    if (!parsed.error.empty()) {
        // On a first load isReady is still false here, which together with the recorded error
        // makes the load state FAILED.
        Fail(parsed.error);
        return;
    }
    // ParseTexts has already refused duplicate keys, so emplace drops none of these pairs.
    for (auto& [key, value] : parsed.pairs) {
        dicrionary->emplace(std::move(key), std::move(value));
    }
    isReady = true;
}

LocalizationManager::ParsedTexts LocalizationManager::ParseTexts(std::string_view jsonText,
                                                                 std::string_view fileName) {
    ParsedTexts result;
    const std::string file(fileName);
    // The last argument turns parse exceptions off; bad JSON comes back as a discarded value,
    // tested next.
    const nlohmann::json data = nlohmann::json::parse(jsonText, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        result.error = file + ": not a JSON object";
        return result;
    }
    // Remembers where each key was first seen, across all sections. A key "a" in "items" and again
    // as the first entry of "shop" gives "shop[0]: key: 'a' is already defined in items", after
    // the file name.
    std::map<std::string, std::string, std::less<>> firstSection;
    auto readSection = [&](std::string_view section, bool merged) {
        auto it = data.find(section);
        if (it == data.end()) {
            return true;
        }
        const std::string where = file + ": " + std::string(section);
        if (!it->is_array()) {
            result.error = where + ": must be a list of key and value pairs";
            return false;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& item = (*it)[i];
            const std::string entry = where + "[" + std::to_string(i) + "]";
            if (!item.is_object()) {
                result.error = entry + ": must be an object with key and value";
                return false;
            }
            // Both fields are checked before they are read, because get<std::string>() throws on a
            // value of another type.
            for (const char* field : {"key", "value"}) {
                if (!item.contains(field) || !item[field].is_string()) {
                    result.error = entry + ": " + field + ": must be a text";
                    return false;
                }
            }
            const std::string key = item["key"].get<std::string>();
            if (key.empty()) {
                result.error = entry + ": key: must not be empty";
                return false;
            }
            auto [previous, inserted] = firstSection.emplace(key, std::string(section));
            if (!inserted) {
                result.error = entry + ": key: '" + key + "' is already defined in " + previous->second;
                return false;
            }
            if (merged) {
                result.pairs.emplace_back(key, item["value"].get<std::string>());
            }
        }
        return true;
    };
    for (std::string_view section : MERGED_SECTIONS) {
        if (!readSection(section, true)) {
            return result;
        }
    }
    // Checked like the others, so a bad entry or a key already used elsewhere fails the file too,
    // but its pairs are left out. The return value is not needed: an error is already in result.
    readSection(UNMERGED_SECTION, false);
    return result;
}

void LocalizationManager::LoadBadwords() {
    badwords.clear();
    const ContentFile file = ContentFile::Read(BADWORDS_FILE_NAME);
    if (!file.text) {
        Debug::LogError(FILE_NOT_FOUND);
        return;
    }
    const nlohmann::json data = nlohmann::json::parse(*file.text, nullptr, false);
    const std::string badwordsFile(BADWORDS_FILE_NAME);
    if (data.is_discarded() || !data.is_object() || !data.contains("badwords") || !data["badwords"].is_array()) {
        Debug::LogError(badwordsFile + ": badwords: must be a list of words");
        return;
    }
    const nlohmann::json& items = data["badwords"];
    for (size_t i = 0; i < items.size(); ++i) {
        const nlohmann::json& item = items[i];
        if (!item.is_object() || !item.contains("word") || !item["word"].is_string()) {
            // One bad entry is logged and skipped; the remaining words still load.
            Debug::LogError(badwordsFile + ": badwords[" + std::to_string(i) + "]: word: must be a text");
            continue;
        }
        const std::string language = item.contains("language") && item["language"].is_string()
                                         ? item["language"].get<std::string>()
                                         : std::string();
        // Keys are lower-cased here and IsBadword lower-cases its input the same way; both must
        // use ToLower or matches are lost. A word listed twice keeps its first language tag.
        badwords.emplace(ToLower(item["word"].get<std::string>()), language);
    }
}

// Matches the whole text, not a part of it: a bad word inside a longer name is not found.
bool LocalizationManager::IsBadword(std::string_view text) const { return badwords.contains(ToLower(text)); }

std::string LocalizationManager::ReplacePlaceholder(std::string_view text, std::string_view name,
                                                    std::string_view value) {
    return ReplaceAll(text, "${" + std::string(name) + "}", value);
}

std::string LocalizationManager::ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty search text would be found at every position without moving start forward, so the
    // loop below would never end.
    if (from.empty()) {
        return std::string(text);
    }
    std::string result;
    size_t start = 0;
    // The search resumes behind the match in the source text, not in the result. Replacing "-" by
    // "--" in "a-b" therefore gives "a--b" and stops.
    for (size_t found = text.find(from); found != std::string_view::npos; found = text.find(from, start)) {
        result.append(text.substr(start, found - start));
        result.append(to);
        start = found + from.size();
    }
    result.append(text.substr(start));
    return result;
}

std::string LocalizationManager::ToLower(std::string_view text) {
    // ASCII and the Latin-1 capitals (Ä, Ö, Ü, É, ...) in UTF-8: enough for the two languages' bad words.
    std::string lower(text);
    for (size_t i = 0; i < lower.size(); ++i) {
        auto c = static_cast<unsigned char>(lower[i]);
        if (c >= 'A' && c <= 'Z') {
            lower[i] = static_cast<char>(c + ('a' - 'A'));
        } else if (c == 0xC3 && i + 1 < lower.size()) {
            auto next = static_cast<unsigned char>(lower[i + 1]);
            // Capitals and small letters lie 0x20 apart in the second byte: Ä is C3 84 and becomes
            // C3 A4. 0x97 is the multiplication sign, which has no small form, and 0x9F is ß,
            // already small.
            if (next >= 0x80 && next <= 0x9E && next != 0x97) {
                lower[i + 1] = static_cast<char>(next + 0x20);
            }
            // Steps over the second byte, which belongs to the character just handled.
            ++i;
        }
    }
    return lower;
}

}  // namespace arvolt
