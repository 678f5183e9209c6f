#pragma once
// Where the game's files live: the persistent data folder ($XDG_DATA_HOME/arvolt), the config folder
// ($XDG_CONFIG_HOME/arvolt) and the read-only streaming assets, which are the content folder. Each can be
// overridden (tests point them at temporary folders; a setting can name the content folder).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace arvolt {

class Paths {
public:
    struct ReadResult {
        std::optional<std::string> bytes;
        std::string error;  // names the file and why it could not be read
    };

    static std::filesystem::path PersistentDataPath();
    static std::filesystem::path ConfigPath();
    // The content folder, in this order: the override, $ARVOLT_CONTENT_DIR, ../share/arvolt/content or ./content
    // beside the executable (the build folder links share/arvolt/content to the checkout's content, an installed
    // game has it). Empty when none of them exists.
    static std::filesystem::path StreamingAssetsPath();
    // The file a test or tool chose, or else the content folder's file of that name.
    static std::filesystem::path ContentFile(std::string_view fileName, const std::filesystem::path& chosen = {}) {
        return chosen.empty() ? StreamingAssetsPath() / fileName : chosen;
    }

    // An empty path removes the override.
    static void SetPersistentDataPath(const std::filesystem::path& path) { Overrides().data = path; }
    static void SetConfigPath(const std::filesystem::path& path) { Overrides().config = path; }
    static void SetStreamingAssetsPath(const std::filesystem::path& path) { Overrides().content = path; }
    static void ResetOverrides() { Overrides() = {}; }

    // The full path of a file inside the content folder; none for a path that is absolute or climbs out with
    // "..", so content data can never make the game read outside its folder.
    static std::optional<std::filesystem::path> StreamingAsset(std::string_view relative);
    static ReadResult ReadStreamingAsset(std::string_view relative);

    // The folder holding the running program (from /proc/self/exe).
    static std::filesystem::path ExecutableFolder();

private:
    struct Override {
        std::filesystem::path data;
        std::filesystem::path config;
        std::filesystem::path content;
    };
    static Override& Overrides();
};

}  // namespace arvolt
