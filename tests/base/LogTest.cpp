/*
 * Checks which log lines reach a capture and which are dropped by level, and that seeded random
 * numbers repeat and keep their range. The log's sink and minimum level and the random state are
 * reached through static calls, so each test sets or restores what it relies on.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/Random.h"

namespace arvolt {

TEST(Log, CaptureSeesEveryLevelAndRestoresThePreviousSink) {
    LogCapture outer;
    {
        LogCapture inner;
        Debug::Log("This card is not in All cards: 7_9");
        Debug::LogWarning("unknown speed");
        Debug::LogError("LoadPlayerStats failed: broken");
        EXPECT_EQ(inner.Entries().size(), 3u);
        EXPECT_TRUE(inner.Contains("This card is not in All cards: "));
        EXPECT_EQ(inner.CountAt(Debug::Level::ERROR), 1);
    }
    // The inner capture is gone, so this line lands in the outer one, which holds it alone because
    // the inner took the three before.
    Debug::Log("after");
    ASSERT_EQ(outer.Entries().size(), 1u);
    EXPECT_EQ(outer.Entries()[0].message, "after");
}

TEST(Log, DebugLinesPassUntilTheMinimumLevelDropsThem) {
    LogCapture log;
    Debug::LogDebug("IsAdAvailable: 0");
    EXPECT_EQ(log.CountAt(Debug::Level::DEBUG), 1);
    Debug::SetMinimumLevel(Debug::Level::INFO);
    Debug::LogDebug("IsAdAvailable: 1");
    Debug::Log("kept");
    // Put back because the level outlives this test and would hide debug lines from later ones.
    Debug::SetMinimumLevel(Debug::Level::DEBUG);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"IsAdAvailable: 0", "kept"}));
}

TEST(Log, TheProgramLevelComesFromItsSettingOrTheBuild) {
    EXPECT_EQ(Debug::ProgramLevel("debug"), Debug::Level::DEBUG);
    EXPECT_EQ(Debug::ProgramLevel("info"), Debug::Level::INFO);
    EXPECT_EQ(Debug::ProgramLevel("warning"), Debug::Level::WARNING);
    EXPECT_EQ(Debug::ProgramLevel("error"), Debug::Level::ERROR);
    // No setting and an unknown word both fall back to the level of the build.
    EXPECT_EQ(Debug::ProgramLevel(nullptr), Debug::PROGRAM_LEVEL);
    EXPECT_EQ(Debug::ProgramLevel("loud"), Debug::PROGRAM_LEVEL);
#ifdef NDEBUG
    EXPECT_EQ(Debug::PROGRAM_LEVEL, Debug::Level::INFO);  // a release build keeps debug lines off stderr
#endif
}

TEST(Random, SeededSequencesRepeatAndStayInRange) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) first.push_back(Random::Range(0, 6));
    // The same seed again must replay the 100 numbers from the start.
    Random::InitState(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(0, 6), first[i]);

    bool seen[6] = {};
    for (int i = 0; i < 10000; ++i) {
        // The upper bound is exclusive, so six values can come up, and 10000 draws are ample to
        // see each.
        const int r = Random::Range(0, 6);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 6);
        seen[r] = true;
        const float f = Random::Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
    for (bool s : seen) EXPECT_TRUE(s);
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
}

}  // namespace arvolt
