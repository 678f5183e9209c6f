/*
 * Reads typed fields out of parsed JSON and reports problems as text instead of throwing. Each
 * reader looks the field up, checks its type before converting, and writes the target only on
 * success, so defaults set beforehand survive. ParseObject comes first and yields the root object
 * whose entries the readers take.
 */
#include "rules/cards/ContentJson.h"

namespace arvolt {

namespace {

// An optional field of the type `isType` checks; false with "field: <problem>" when it has another type.
template <class T>
bool ReadOptional(const nlohmann::json& entry, const char* field, T& into,
                  bool (nlohmann::json::*isType)() const noexcept, const char* problem, std::string& error) {
    auto it = entry.find(field);
    // An entry that is not an object also ends up here, since find gives end() for it.
    if (it == entry.end()) {
        return true;
    }
    // An explicit null counts as present and fails this check; for integers, 3.0 fails too because
    // it is stored as a float.
    if (!((*it).*isType)()) {
        error = std::string(field) + ": " + problem;
        return false;
    }
    into = it->get<T>();
    return true;
}

}  // namespace

bool ContentJson::ReadText(const nlohmann::json& entry, const char* field, std::string& into, bool required,
                           std::string& error) {
    auto it = entry.find(field);
    if (it == entry.end()) {
        if (required) {
            error = std::string(field) + ": missing";
        }
        // The error text stays untouched when an optional field is absent.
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
    return ReadOptional(entry, field, into, &nlohmann::json::is_number_integer, "must be an integer", error);
}

bool ContentJson::ReadFlag(const nlohmann::json& entry, const char* field, bool& into, std::string& error) {
    return ReadOptional(entry, field, into, &nlohmann::json::is_boolean, "must be true or false", error);
}

std::optional<nlohmann::json> ContentJson::ParseObject(std::string_view text, const std::string& file,
                                                       std::vector<std::string>& errors) {
    // The false turns exceptions off: malformed text comes back as a discarded value.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        errors.push_back(file + ": not a JSON object");
        return std::nullopt;
    }
    return json;
}

std::string ContentJson::EntryName(const nlohmann::json& entry, const ListNames& names, size_t index) {
    if (names.idField != nullptr && entry.is_object()) {
        if (auto id = entry.find(names.idField); id != entry.end() && id->is_string()) {
            return std::string(names.record) + " " + id->get<std::string>();
        }
    }
    // Fallback by position, counted from 0: the third entry of "quests" becomes "quests[2]".
    return names.field + "[" + std::to_string(index) + "]";
}

}  // namespace arvolt
