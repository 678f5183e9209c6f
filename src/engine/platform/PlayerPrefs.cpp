/*
 * Holds typed preferences in a map and mirrors them to one JSON file. Loading happens once, in the
 * constructor that takes a path, and is all or nothing. Later changes touch only the map and set a
 * dirty flag, and Save writes the whole map when that flag is set. An empty path marks the
 * in-memory form. The variant's active type separates an integer from a float, both in the getters
 * and in the file.
 */
#include "engine/platform/PlayerPrefs.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "base/Log.h"
#include "engine/platform/Paths.h"

namespace arvolt {

PlayerPrefs::PlayerPrefs(std::filesystem::path path) : file(std::move(path)) { Load(); }

std::filesystem::path PlayerPrefs::DefaultFile() { return Paths::ConfigPath() / FILE_NAME; }

void PlayerPrefs::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::string bytes;
    AtomicFile::Status status = AtomicFile::Read(file, bytes);
    // Doubles as the failure flag: if it is still empty at the end, the load counts as successful.
    std::string problem = status.error;
    if (status.ok) {
        // Integers are stored as JSON integers, floats always with a fraction or exponent, so the type survives.
        nlohmann::json root = nlohmann::json::parse(bytes, nullptr, false);
        if (root.is_discarded() || !root.is_object()) {
            problem = "not a JSON object";
        } else {
            for (const auto& [key, value] : root.items()) {
                if (value.is_number_integer()) {
                    // Stored in the map directly, not through Put, so a freshly loaded store is
                    // not dirty.
                    values[key] = value.get<int>();
                } else if (value.is_number_float()) {
                    values[key] = value.get<float>();
                } else if (value.is_string()) {
                    values[key] = value.get<std::string>();
                } else {
                    problem = "value of \"" + key + "\" is neither a number nor a text";
                    break;
                }
            }
        }
    }
    if (problem.empty()) return;
    // Drops the entries read before the bad one, so a refused file leaves no half-loaded set.
    values.clear();
    std::filesystem::path aside = AtomicFile::MoveAside(file);
    Debug::LogError("Preferences file " + file.string() + " is unreadable (" + problem + "); moved it to " +
                    aside.string() + " and started with default preferences");
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // get_if gives null when another type is stored. Nothing is converted, so an integer 3 read
    // with GetFloat gives the default.
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void PlayerPrefs::Put(const std::string& key, Value value) {
    auto it = values.find(key);
    // Variants compare type first, then value: putting 3 over 3 changes nothing, while 3.0 over
    // the integer 3 replaces it and marks the store dirty.
    if (it != values.end() && it->second == value) return;
    values[key] = std::move(value);
    dirty = true;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (values.erase(key) > 0) dirty = true;
}

void PlayerPrefs::DeleteAll() {
    if (values.empty()) return;
    values.clear();
    dirty = true;
}

bool PlayerPrefs::Save() {
    if (!dirty) return true;
    if (file.empty()) {
        dirty = false;
        return true;
    }
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        std::visit([&](const auto& v) { root[key] = v; }, value);
    }
    AtomicFile::Status status = AtomicFile::Write(file, root.dump(2) + "\n");
    if (!status.ok) {
        Debug::LogError("Preferences not saved: " + status.error);
        // dirty stays set here, so a later Save tries again.
        return false;
    }
    dirty = false;
    return true;
}

}  // namespace arvolt
