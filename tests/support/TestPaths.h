#pragma once
// Where a test finds the project's files. Test programs live in <build>/bin; the build folder links back to the
// checkout ("source") and to the game's content ("share/arvolt/content", as an installed game has it), so no
// absolute path is compiled into a test and a fresh clone in another folder shares the compiler cache.
#include <filesystem>

namespace arvolt::test {

inline std::filesystem::path BinDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}
inline std::filesystem::path BuildDir() { return BinDir().parent_path(); }
inline std::filesystem::path SourceDir() { return BuildDir() / "source"; }
inline std::filesystem::path FixturesDir() { return SourceDir() / "tests" / "fixtures"; }
inline std::filesystem::path ArtefactsDir() { return BuildDir() / "artefacts"; }
// The game's own content folder, where the game itself finds it from the build tree.
inline std::filesystem::path GameContentDir() { return BuildDir() / "share" / "arvolt" / "content"; }

}  // namespace arvolt::test
