/*
 * Pins easing curves to fixed sample values and checks how they behave at and beyond both ends of
 * the 0 to 1 range.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace arvolt {
namespace {

using Type = Ease::Type;

TEST(Ease, KnownPointsOfEachCurve) {
    struct Case {
        Type type;
        float t;
        float expected;
    };
    // Expected values follow from the formulas: IN_OUT_CUBIC at 0.75 is 1 - 4 * 0.25^3 = 0.9375,
    // and IN_CIRC at 0.6 is 1 - sqrt(1 - 0.36) = 0.2. Some are rounded to five decimals, hence the
    // 1e-4 tolerance.
    const Case cases[] = {
        {Type::LINEAR, 0.25f, 0.25f},
        {Type::IN_QUAD, 0.5f, 0.25f},
        {Type::OUT_QUAD, 0.5f, 0.75f},
        {Type::IN_OUT_QUAD, 0.25f, 0.125f},
        {Type::IN_CUBIC, 0.5f, 0.125f},
        {Type::OUT_CUBIC, 0.5f, 0.875f},
        {Type::IN_OUT_CUBIC, 0.75f, 0.9375f},
        {Type::IN_QUINT, 0.5f, 0.03125f},
        {Type::OUT_QUINT, 0.5f, 0.96875f},
        {Type::IN_OUT_QUINT, 0.25f, 0.015625f},
        {Type::IN_EXPO, 0.5f, 0.03125f},
        {Type::OUT_EXPO, 0.5f, 0.96875f},
        {Type::IN_OUT_EXPO, 0.25f, 0.015625f},
        {Type::IN_CIRC, 0.6f, 0.2f},
        {Type::OUT_CIRC, 0.4f, 0.8f},
        {Type::IN_OUT_CIRC, 0.5f, 0.5f},
        {Type::IN_SINE, 0.5f, 0.29289f},
        {Type::OUT_SINE, 0.5f, 0.70711f},
        {Type::IN_OUT_SINE, 0.25f, 0.14645f},
        {Type::IN_BACK, 0.5f, -0.08770f},
        {Type::OUT_BACK, 0.5f, 1.08770f},
        {Type::IN_OUT_BACK, 0.5f, 0.5f},
        {Type::PUNCH, 1.0f / 12, 0.91667f},  // first swing at a quarter of the first of three periods
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Ease::Evaluate(c.type, c.t), c.expected, 1e-4f) << Ease::Name(c.type) << " at " << c.t;
}

TEST(Ease, EveryCurveButPunchRunsFromZeroToOne) {
    // Relies on the enumerators running from 0 without gaps and on PUNCH being the last; a curve
    // added after it would not be visited.
    for (int i = 0; i <= static_cast<int>(Type::PUNCH); ++i) {
        Type type = static_cast<Type>(i);
        EXPECT_NEAR(Ease::Evaluate(type, 0), 0, 1e-6f) << Ease::Name(type);
        EXPECT_NEAR(Ease::Evaluate(type, 1), type == Type::PUNCH ? 0 : 1, 1e-5f) << Ease::Name(type);
        // Exact equality holds because an input outside the range must give the very result of the
        // nearest end.
        EXPECT_EQ(Ease::Evaluate(type, -1), Ease::Evaluate(type, 0)) << "clamped below";
        EXPECT_EQ(Ease::Evaluate(type, 2), Ease::Evaluate(type, 1)) << "clamped above";
    }
}

}  // namespace
}  // namespace arvolt
