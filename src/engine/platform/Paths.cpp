/*
 * Resolves the game's folders and reads content files. The data, config and content lookups ask
 * the shared override record first and then the environment; for content, the places beside the
 * executable come last. Answers are worked out again on each call, so a changed override or
 * variable takes effect at once. Content reads go through StreamingAsset, which checks the
 * relative path before joining it to the content folder.
 */
#include "engine/platform/Paths.h"

#include <cstdlib>
#include <system_error>

#include "engine/platform/AtomicFile.h"

namespace arvolt {
namespace {

constexpr const char* APP_FOLDER = "arvolt";

std::filesystem::path EnvPath(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

// An XDG base folder: the variable when it holds an absolute path (the XDG rules ignore relative ones), else
// the fallback below $HOME.
std::filesystem::path XdgFolder(const char* variable, const char* homeFallback) {
    std::filesystem::path base = EnvPath(variable);
    if (base.empty() || base.is_relative()) {
        std::filesystem::path home = EnvPath("HOME");
        // With XDG_DATA_HOME unset and HOME=/home/user the data folder becomes
        // /home/user/.local/share/arvolt; without HOME it is /tmp/.local/share/arvolt.
        base = (home.empty() ? std::filesystem::path("/tmp") : home) / homeFallback;
    }
    return base / APP_FOLDER;
}

bool IsFolder(const std::filesystem::path& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

}  // namespace

Paths::Override& Paths::Overrides() {
    static Override overrides;
    return overrides;
}

std::filesystem::path Paths::PersistentDataPath() {
    if (!Overrides().data.empty()) return Overrides().data;
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path Paths::ConfigPath() {
    if (!Overrides().config.empty()) return Overrides().config;
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path Paths::ExecutableFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path Paths::StreamingAssetsPath() {
    if (!Overrides().content.empty()) return Overrides().content;
    // The override and the variable are returned as given; only the two places beside the
    // executable are tested for being a folder.
    if (std::filesystem::path env = EnvPath("ARVOLT_CONTENT_DIR"); !env.empty()) return env;
    if (std::filesystem::path exe = ExecutableFolder(); !exe.empty()) {
        for (const char* relative : {"../share/arvolt/content", "content"}) {
            // Folds the ".." by text alone: from /opt/game/bin the first candidate becomes
            // /opt/game/share/arvolt/content.
            std::filesystem::path candidate = (exe / relative).lexically_normal();
            if (IsFolder(candidate)) return candidate;
        }
    }
    return {};
}

std::optional<std::filesystem::path> Paths::StreamingAsset(std::string_view relative) {
    std::filesystem::path path(relative);
    if (relative.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory()) return {};
    // Compared part by part, so "a..b/x" passes while "a/../x" is refused even though it would
    // stay inside.
    for (const auto& part : path) {
        if (part == "..") return {};
    }
    std::filesystem::path root = StreamingAssetsPath();
    if (root.empty()) return {};
    return root / path;
}

Paths::ReadResult Paths::ReadStreamingAsset(std::string_view relative) {
    std::optional<std::filesystem::path> path = StreamingAsset(relative);
    if (!path) {
        // StreamingAsset gives none for two reasons; asking for the folder again tells which one
        // to report.
        if (StreamingAssetsPath().empty()) return {{}, "no content folder found for " + std::string(relative)};
        return {{}, "refused content path outside the content folder: " + std::string(relative)};
    }
    std::string bytes;
    AtomicFile::Status status = AtomicFile::Read(*path, bytes);
    if (!status.ok) return {{}, status.error};
    return {std::move(bytes), ""};
}

}  // namespace arvolt
