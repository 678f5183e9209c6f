/*
 * Reads typed fields out of parsed JSON and turns failures into short texts that start with the
 * field or file name. The readers return false on a fault and leave the target unchanged, so a
 * caller can preset defaults and stop at the first false.
 */
#include "cards/ContentJson.h"

namespace arvolt {

bool ContentJson::ReadText(const nlohmann::json& entry, const char* field, std::string& into, bool required,
                           std::string& error) {
    auto it = entry.find(field);
    if (it == entry.end()) {
        if (required) {
            error = std::string(field) + ": missing";
        }
        // An absent optional field counts as success and leaves `error` untouched.
        return !required;
    }
    if (!it->is_string()) {
        error = std::string(field) + ": must be a string";
        return false;
    }
    into = it->get<std::string>();
    return true;
}

bool ContentJson::ReadInt(const nlohmann::json& entry, const char* field, int& into, std::string& error) {
    auto it = entry.find(field);
    if (it == entry.end()) {
        return true;
    }
    // A number written with a fraction, such as 3.0, is stored as a float and is refused here.
    if (!it->is_number_integer()) {
        error = std::string(field) + ": must be an integer";
        return false;
    }
    into = it->get<int>();
    return true;
}

bool ContentJson::ReadFlag(const nlohmann::json& entry, const char* field, bool& into, std::string& error) {
    auto it = entry.find(field);
    if (it == entry.end()) {
        return true;
    }
    if (!it->is_boolean()) {
        error = std::string(field) + ": must be true or false";
        return false;
    }
    into = it->get<bool>();
    return true;
}

std::optional<nlohmann::json> ContentJson::ParseObject(std::string_view text, const std::string& file,
                                                       std::vector<std::string>& errors) {
    // The last argument turns exceptions off, so broken text yields a discarded value that the
    // next check catches.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        errors.push_back(file + ": not a JSON object");
        return std::nullopt;
    }
    return json;
}

// Names an entry for error texts: with record "card" and a text id "x" it gives "card x"; without
// a usable id, field "cards" and index 3 give "cards[3]".
std::string ContentJson::EntryName(const nlohmann::json& entry, const ListNames& names, size_t index) {
    if (names.idField != nullptr && entry.is_object()) {
        if (auto id = entry.find(names.idField); id != entry.end() && id->is_string()) {
            return std::string(names.record) + " " + id->get<std::string>();
        }
    }
    return names.field + "[" + std::to_string(index) + "]";
}

}  // namespace arvolt
