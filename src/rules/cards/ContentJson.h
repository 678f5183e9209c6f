#pragma once
// Field readers shared by the content records: typed fields of a JSON entry with the error texts the content
// files report. Free of the engine, so the rules core reads with it too.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace arvolt {

class ContentJson {
public:
    // The text field into `into`. False with "field: missing" when it is required and absent, or with
    // "field: must be a string"; an absent optional field leaves `into` as it is.
    static bool ReadText(const nlohmann::json& entry, const char* field, std::string& into, bool required,
                         std::string& error);
    // An optional whole number; false with "field: must be an integer".
    static bool ReadInt(const nlohmann::json& entry, const char* field, int& into, std::string& error);
    // An optional flag; false with "field: must be true or false".
    static bool ReadFlag(const nlohmann::json& entry, const char* field, bool& into, std::string& error);

    // The text of a content file as one JSON object; none, with "file: not a JSON object" added to errors.
    static std::optional<nlohmann::json> ParseObject(std::string_view text, const std::string& file,
                                                     std::vector<std::string>& errors);

    // How a list of records in a content file is named in its error texts.
    struct ListNames {
        std::string field;          // the list's field, e.g. "quests"
        std::string_view items;     // "field: must be an array of <items>"
        const char* idField;        // a broken entry with this text field is "<record> <id>"; nullptr: "field[i]"
        std::string_view record;
    };
    // Reads every entry of the list with Record::FromJson(entry, error) into `into`; a broken entry is left out
    // and adds "file: <entry>: <problem>". False, with the list's own error added, when there is no such list.
    template <class Record>
    static bool ReadRecords(const nlohmann::json& root, const ListNames& names, const std::string& file,
                            std::vector<Record>& into, std::vector<std::string>& errors) {
        auto list = root.find(names.field);
        if (list == root.end() || !list->is_array()) {
            errors.push_back(file + ": " + names.field + ": must be an array of " + std::string(names.items));
            return false;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& entry = (*list)[i];
            std::string error;
            auto record = Record::FromJson(entry, error);
            if (!record) {
                errors.push_back(file + ": " + EntryName(entry, names, i) + ": " + error);
                continue;
            }
            into.push_back(std::move(*record));
        }
        return true;
    }

private:
    static std::string EntryName(const nlohmann::json& entry, const ListNames& names, size_t index);
};

}  // namespace arvolt
