// The project's own trees against their layer tables (tests/architecture/*.layers). Each finding names the file,
// the line and the include; docs/architecture.md draws the same tables.
#include <gtest/gtest.h>

#include "architecture/IncludeLayers.h"

namespace arvolt::architecture {
namespace {

// Paths from the checkout's root, where the tests run. Game and engine includes are relative to src/, the
// server's to the root (server/...).
const Tree SRC{"src", "src", "src", "tests/architecture/src.layers"};
const Tree ENGINE{"engine", "src/engine", "src", "tests/architecture/engine.layers"};
const Tree SERVER{"server", "server", ".", "tests/architecture/server.layers"};

void ExpectNone(const std::vector<std::string>& findings) {
    for (const std::string& finding : findings) ADD_FAILURE() << finding;
}

TEST(Architecture, GameIncludesPointDownItsLayers) {
    ExpectNone(CheckLayers(SRC));
}
TEST(Architecture, GameFoldersFormNoIncludeCycle) {
    ExpectNone(CheckCycles(SRC));
}
TEST(Architecture, EngineIncludesPointDownItsLayers) {
    ExpectNone(CheckLayers(ENGINE));
}
TEST(Architecture, EngineFoldersFormNoIncludeCycle) {
    ExpectNone(CheckCycles(ENGINE));
}
TEST(ServerArchitecture, ServerIncludesPointDownItsLayers) {
    ExpectNone(CheckLayers(SERVER));
}
TEST(ServerArchitecture, ServerFoldersFormNoIncludeCycle) {
    ExpectNone(CheckCycles(SERVER));
}

}  // namespace
}  // namespace arvolt::architecture
