#pragma once
// A copy of the game's content folder to break one thing in: every entry is a link to the game's own, and a file
// that is edited or removed (also one inside a subfolder) becomes a real file or disappears in the copy only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/TempFolder.h"
#include "support/TestPaths.h"

namespace arvolt::test {

class ContentCopy {
public:
    ContentCopy() : path(folder.path / "content") { Link(GameContentDir(), path); }

    // Replaces the first `from` in the file by `to`.
    void Edit(const std::filesystem::path& relative, const std::string& from, const std::string& to) {
        const std::filesystem::path file = Own(relative);
        std::ifstream in(GameContentDir() / relative, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string content = text.str();
        const size_t at = content.find(from);
        ASSERT_NE(at, std::string::npos) << relative << ": " << from;
        content.replace(at, from.size(), to);
        std::filesystem::remove(file);
        std::ofstream(file, std::ios::binary) << content;
    }
    void Remove(const std::filesystem::path& relative) { std::filesystem::remove(Own(relative)); }

    TempFolder folder;
    std::filesystem::path path;

private:
    // A folder of links to every entry of `from`.
    static void Link(const std::filesystem::path& from, const std::filesystem::path& to) {
        std::filesystem::create_directories(to);
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            std::filesystem::create_symlink(std::filesystem::canonical(entry.path()), to / entry.path().filename());
        }
    }
    // The copy's own path of a file: every folder on the way becomes a real folder of links.
    std::filesystem::path Own(const std::filesystem::path& relative) {
        std::filesystem::path at = path;
        std::filesystem::path source = GameContentDir();
        for (auto part = relative.begin(); std::next(part) != relative.end(); ++part) {
            at /= *part;
            source /= *part;
            if (std::filesystem::is_symlink(at)) {
                std::filesystem::remove(at);
                Link(source, at);
            }
        }
        return path / relative;
    }
};

}  // namespace arvolt::test
