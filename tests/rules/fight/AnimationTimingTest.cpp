/*
 * Pins the durations of each animation speed and checks that a speed survives the way through its
 * name and its index and back, while unknown names and indexes give none.
 */
#include <gtest/gtest.h>

#include "rules/fight/AnimationTiming.h"

namespace arvolt {
namespace {

using Speed = AnimationTiming::AnimationSpeed;

TEST(AnimationTiming, DurationsPerSpeed) {
    struct Case {
        Speed speed;
        std::string_view name;
        AnimationTiming::Durations durations;
    };
    const Case cases[] = {{Speed::NONE, "NONE", {0, 0, 0, 0, 0}},
                          {Speed::SLOW, "SLOW", {0.4f, 0.5f, 1.0f, 0.25f, 3.0f}},
                          {Speed::NORMAL, "NORMAL", {0.2f, 0.25f, 0.5f, 0.2f, 2.0f}},
                          {Speed::FAST, "FAST", {0.1f, 0.125f, 0.25f, 0.15f, 1.0f}}};
    for (const auto& c : cases) {
        EXPECT_EQ(AnimationTiming::ForSpeed(c.speed), c.durations) << c.name;
        EXPECT_EQ(AnimationTiming::SpeedName(c.speed), c.name);
        EXPECT_EQ(AnimationTiming::ParseSpeed(c.name), c.speed);
        // Converting the speed to its number and back must give the same speed, so renumbering the
        // enumerators affects this lookup.
        EXPECT_EQ(AnimationTiming::SpeedFromIndex(static_cast<int>(c.speed)), c.speed);
    }
    EXPECT_EQ(AnimationTiming::DEFAULT_SPEED, Speed::NORMAL);
    EXPECT_EQ(AnimationTiming::ForSpeed(AnimationTiming::DEFAULT_SPEED).kiThinkingAnimationTime, 2.0f);
    EXPECT_EQ(AnimationTiming::FIXED_DURATIONS, (AnimationTiming::Durations{0.15f, 0.25f, 0.25f, 0.2f, 0}));
}

TEST(AnimationTiming, UnknownNamesAndIndexesGiveNoSpeed) {
    // Near misses must fail too: other letter case, a trailing space and a number written as text
    // are not accepted as names.
    for (const char* name : {"", "normal", "Fast", "SLOW ", "4"})
        EXPECT_FALSE(AnimationTiming::ParseSpeed(name)) << name;
    EXPECT_FALSE(AnimationTiming::SpeedFromIndex(-1));
    EXPECT_FALSE(AnimationTiming::SpeedFromIndex(4));
}

}  // namespace
}  // namespace arvolt
