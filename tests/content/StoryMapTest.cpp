// The game's story map follows its design: it validates, every stage can be reached, the first match can be won
// with the new player's deck, and enemy hands and money grow along every path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "rules/cards/CardCatalogue.h"
#include "rules/cards/CardValidation.h"
#include "rules/story/StageData.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged in binary mode. A file that cannot be opened gives an empty string and
// no failure here, so the tests look at the parse results before they rely on them.
std::string Content(const char* name) {
    std::ifstream in(arvolt::test::SourceDir() / "content" / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// GoogleTest builds a new fixture for each test, so both files are parsed again every time and
// what the design checks leave in map stays within one test.
class StoryMap : public ::testing::Test {
protected:
    StoryMap() : loaded(CardCatalogue::FromJson(Content("cards.json"))), map(StageData::Parse(Content("stages.json"))) {}

    // Adds up the rarity of every card in the enemy hand. An id the catalogue does not know fails
    // the test but counts as 0, so the sum still finishes. The catalogue is dereferenced, so a
    // test must assert loaded before it calls this.
    int HandRarity(const Stage& stage, Stage::Difficulty difficulty) const {
        int sum = 0;
        for (const std::string& id : stage.GetEnemyCards(difficulty)) {
            auto card = loaded.catalogue->GetInstanceOfCard(id);
            EXPECT_TRUE(card.has_value()) << stage.stageId << ": " << id;
            sum += card ? card->GetCardRarity() : 0;
        }
        return sum;
    }

    CardCatalogueLoadResult loaded;
    StageData map;
};

TEST_F(StoryMap, ValidatesWithTheCardSet) {
    ASSERT_TRUE(loaded) << loaded.error;
    map.CheckDesign();
    map.CheckCards(*loaded.catalogue);
    // The errors are joined into one message, so a failing run prints the whole list instead of
    // only the first entry. Both checks must have run by now.
    std::string errors;
    for (const auto& e : map.errors) errors += e + "\n";
    EXPECT_TRUE(map.Ok()) << errors;
    EXPECT_EQ(map.groups.size(), 9u);
}

TEST_F(StoryMap, TheFirstStageIsOpenAndWeakerThanTheNewPlayersDeck) {
    ASSERT_TRUE(loaded) << loaded.error;
    const Stage* first = map.FindStage("1_1");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsStageUnlocked(Stage::Difficulty::EASY, {}));
    EXPECT_LT(HandRarity(*first, Stage::Difficulty::EASY), CardValidation::NEW_PLAYER_DECK_RARITY);
    // The empty list stands for nothing played yet. Stage 1_1 was found open above, so a count of
    // 1 also proves that no other stage is.
    int open = 0;
    for (const Stage* stage : map.AllStages()) {
        open += stage->IsStageUnlocked(Stage::Difficulty::EASY, {}) ? 1 : 0;
    }
    EXPECT_EQ(open, 1) << "the map starts at one stage";
}

TEST_F(StoryMap, EnemyHandsAndMoneyGrowAlongEveryPathOfAGroup) {
    ASSERT_TRUE(loaded) << loaded.error;
    int edges = 0;
    for (const Stage* stage : map.AllStages()) {
        for (const std::string& id : stage->GetStagesToUnlock(Stage::Difficulty::EASY)) {
            // The unlock list holds played ids, which carry a difficulty (1_1_EASY), so the plain
            // stage lookup would not fit.
            const Stage* before = map.FindStageByPlayedId(id);
            ASSERT_NE(before, nullptr) << id;
            // Money must grow strictly on every edge, also between groups and around hand-made
            // hands. The rarity check below is looser: it skips those edges and accepts equal
            // sums.
            EXPECT_LT(before->stageMoney, stage->stageMoney) << before->stageId << " -> " << stage->stageId;
            // Hand-made hands keep their own strength at every difficulty; the rest must grow.
            if (before->stageGroup != stage->stageGroup || !before->customEnemyCards.empty() ||
                !stage->customEnemyCards.empty()) {
                continue;
            }
            ++edges;
            for (auto d : {Stage::Difficulty::EASY, Stage::Difficulty::MEDIUM, Stage::Difficulty::HARD}) {
                EXPECT_LE(HandRarity(*before, d), HandRarity(*stage, d))
                    << before->stageId << " -> " << stage->stageId << " at " << Stage::DifficultyName(d);
            }
        }
    }
    // Only compared edges are counted, so the test cannot pass by skipping nearly all of them.
    EXPECT_GT(edges, 30);
}

TEST_F(StoryMap, EveryGroupForksAndEndsInItsStrongestHand) {
    ASSERT_TRUE(loaded) << loaded.error;
    for (const StageData::Group& group : map.groups) {
        bool fork = false;
        for (const Stage& stage : group.stages) {
            // Looks at where paths meet: one stage that lists two or more earlier stages is enough
            // for the group.
            fork = fork || stage.GetStagesToUnlock(Stage::Difficulty::EASY).size() > 1;
        }
        EXPECT_TRUE(fork) << "SG_" << group.number << " is a single line";
        // Last means last in the group's list, so the order of the stages matters here. Comparing
        // that stage with itself is harmless, as equal sums pass.
        const Stage& last = group.stages.back();
        for (const Stage& stage : group.stages) {
            EXPECT_LE(HandRarity(stage, Stage::Difficulty::HARD), HandRarity(last, Stage::Difficulty::HARD))
                << stage.stageId << " is stronger than the group's last stage " << last.stageId;
        }
    }
}

}  // namespace
}  // namespace arvolt
