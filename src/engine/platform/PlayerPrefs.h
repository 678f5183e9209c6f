#pragma once
// Stored preferences: integer, float and text values by key, kept as one JSON object in
// <config>/prefs.json and replaced atomically on Save. A file that cannot be read is moved aside with one
// logged error and the game starts with no preferences; the in-memory form serves tests.
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace arvolt {

class PlayerPrefs {
public:
    static constexpr const char* FILE_NAME = "prefs.json";

    // Values in memory only; Save does nothing and succeeds.
    PlayerPrefs() = default;
    // Loads the file at once (a missing file is an empty start, not an error).
    explicit PlayerPrefs(std::filesystem::path file);
    // <config folder>/prefs.json
    static std::filesystem::path DefaultFile();

    bool HasKey(const std::string& key) const { return values.contains(key); }
    // A key stored with another type reads as the default, as it would after a type change between versions.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value) { Put(key, value); }
    void SetFloat(const std::string& key, float value) { Put(key, value); }
    void SetString(const std::string& key, const std::string& value) { Put(key, value); }
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file when something changed since the last save; false (with a logged error) when it could not.
    bool Save();
    bool IsDirty() const { return dirty; }
    const std::filesystem::path& File() const { return file; }

private:
    using Value = std::variant<int, float, std::string>;
    void Put(const std::string& key, Value value);
    void Load();

    std::filesystem::path file;
    std::map<std::string, Value> values;
    bool dirty = false;
};

}  // namespace arvolt
