/*
 * Runs the include check over small source trees under the fixtures folder and compares its
 * findings, text and all, with the expected lines. The first tests parse layer tables from
 * literals and ask which entry and rank a folder gets. The later ones build a Tree, hand it to
 * CheckLayers or CheckCycles and look at the lines that come back. Since the findings carry paths
 * and line numbers, moving a line in a fixture file breaks the matching test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "architecture/IncludeLayers.h"

namespace arvolt::architecture {
namespace {

// A relative path, so the tests find their trees only when run from the folder that holds tests/.
const std::string FIXTURES = "tests/fixtures/architecture/";

// The scanned folder and the include root are the same here, so a fixture's includes are written
// relative to the fixture itself.
Tree Fixture(const std::string& name) {
    return {name, FIXTURES + name, FIXTURES + name, FIXTURES + name + "/layers"};
}

// Matches a whole line, so a changed path, line number or wording counts as not found.
bool Has(const std::vector<std::string>& findings, const std::string& finding) {
    return std::find(findings.begin(), findings.end(), finding) != findings.end();
}

// One finding per line, so comparing with an empty text both demands no findings and prints the
// unexpected ones on failure.
std::string Listed(const std::vector<std::string>& findings) {
    std::string text;
    for (const std::string& finding : findings) text += finding + "\n";
    return text;
}

TEST(LayerTable, ReadsOneLayerPerLineWithPeersAndComments) {
    // The comment line and the blank line make no layer, which leaves three, and the slash after
    // app is dropped from its name.
    const LayerTable table = LayerTable::Parse("# bottom first\nbase\n\nrules/cards rules/fight  # peers\napp/\n");
    ASSERT_EQ(table.layers.size(), 3u);
    EXPECT_EQ(table.layers[1], (std::vector<std::string>{"rules/cards", "rules/fight"}));
    EXPECT_EQ(table.layers[2], std::vector<std::string>{"app"});
    EXPECT_TRUE(table.errors.empty());
}

TEST(LayerTable, ANameCoversItsSubfoldersUnlessOneHasItsOwnLine) {
    const LayerTable table = LayerTable::Parse("fight\nfight/ui\n");
    EXPECT_EQ(table.EntryOf("fight/rules"), "fight");
    EXPECT_EQ(table.EntryOf("fight/ui/help"), "fight/ui");
    EXPECT_EQ(table.Rank("fight/ui/help"), 1);
    EXPECT_EQ(table.Rank("fightclub"), LayerTable::UNLISTED);  // a prefix of letters is not a parent folder
    EXPECT_EQ(table.Rank(""), LayerTable::ROOT_FILES);
}

TEST(LayerTable, ANameListedTwiceOrAnEmptyTableIsAnError) {
    EXPECT_EQ(LayerTable::Parse("base\nui base\n").errors, std::vector<std::string>{"folder base is listed twice"});
    EXPECT_EQ(LayerTable::Parse("# nothing\n").errors, std::vector<std::string>{"the table names no folder"});
}

TEST(IncludeLayers, ATreeThatKeepsItsTableHasNoFindings) {
    // Includes down the table, from the root files, beside the file, and of libraries outside the tree.
    EXPECT_EQ(Listed(CheckLayers(Fixture("good"))), "");
    EXPECT_EQ(Listed(CheckCycles(Fixture("good"))), "");
}

TEST(IncludeLayers, UpwardPeerRootAndUnlistedFoldersAreFoundWithFileAndLine) {
    const auto findings = CheckLayers(Fixture("bad"));
    const std::string bad = FIXTURES + "bad/";
    EXPECT_TRUE(Has(findings, bad + "low/A.h:2: #include \"high/D.h\" — low includes high, which lies above it in " +
                                  bad + "layers"))
        << Listed(findings);
    EXPECT_TRUE(Has(findings, bad + "mid1/B.h:3: #include \"mid2/C.h\" — mid1 includes its peer mid2"))
        << Listed(findings);
    EXPECT_TRUE(Has(findings, bad +
                                  "high/D.h:3: #include \"Top.h\" — high includes (root files), which lies above "
                                  "it in " +
                                  bad + "layers"))
        << Listed(findings);
    EXPECT_TRUE(Has(findings, bad + "extra/E.h: folder extra of bad is missing from " + bad + "layers"))
        << Listed(findings);
    // The four findings above are the whole list: one upward, one peer, one root file and one
    // unlisted folder.
    EXPECT_EQ(findings.size(), 4u) << Listed(findings);
}

TEST(IncludeLayers, ACycleInsideOneEntryPassesTheTableButIsFoundAsACycle) {
    EXPECT_EQ(Listed(CheckLayers(Fixture("cycle"))), "");
    const std::string lib = FIXTURES + "cycle/lib/";
    // Each step of the cycle quotes the include that causes it, so the line shows where it can be
    // cut.
    EXPECT_EQ(Listed(CheckCycles(Fixture("cycle"))), "cycle: folder include cycle: lib/x -> lib/y (" + lib +
                                                         "x/X.h:2: #include \"lib/y/Y.h\"); lib/y -> "
                                                         "lib/x (" +
                                                         lib + "y/Y.h:2: #include \"lib/x/X.h\")\n");
}

TEST(IncludeLayers, ASubtreeResolvesIncludesFromItsParentAndIgnoresOtherTrees) {
    const std::string root = FIXTURES + "prefixed/";
    // The include root is the parent of the scanned folder, so "engine/ui/Button.h" resolves to
    // folder ui, the name the table uses.
    const Tree engine{"engine", root + "engine", root, root + "engine.layers"};
    EXPECT_EQ(Listed(CheckLayers(engine)), root +
                                               "engine/core/Object.h:3: #include \"engine/ui/Button.h\" — core "
                                               "includes ui, which lies above it in " +
                                               root + "engine.layers\n");
    EXPECT_EQ(CheckCycles(engine).size(), 1u);
}

TEST(IncludeLayers, AMissingTableIsAFinding) {
    Tree tree = Fixture("good");
    // Only the table path changes, so the one finding comes from the table and not from the tree.
    tree.table = FIXTURES + "good/no-such.layers";
    EXPECT_EQ(CheckLayers(tree), std::vector<std::string>{FIXTURES + "good/no-such.layers: cannot be read"});
}

}  // namespace
}  // namespace arvolt::architecture
