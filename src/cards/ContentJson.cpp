#include "cards/ContentJson.h"

#include <nlohmann/json.hpp>

namespace arvolt {

bool ContentJson::ReadText(const nlohmann::json& entry, const char* field, std::string& into, bool required,
                           std::string& error) {
    auto it = entry.find(field);
    if (it == entry.end()) {
        if (required) {
            error = std::string(field) + ": missing";
        }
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

}  // namespace arvolt
