/*
 * Evaluate clamps the progress and picks one formula per curve. The power curves share three
 * helpers: the in form is a plain power, the out form is the same curve turned around, and the
 * in-out form joins two half-size copies at 0.5.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace arvolt {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float BACK = 1.70158f;

float Power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
float InPow(float t, int n) { return Power(t, n); }
float OutPow(float t, int n) { return 1 - Power(1 - t, n); }
// With n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875; both
// halves meet at 0.5.
float InOutPow(float t, int n) {
    return t < 0.5f ? Power(2, n - 1) * Power(t, n) : 1 - Power(-2 * t + 2, n) / 2;
}

}  // namespace

float Ease::Evaluate(Type type, float t) {
    // Keeps the square roots of the circular curves from getting a negative argument. Only the
    // input is limited: the back curves and PUNCH still return values outside 0..1.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (type) {
        case Type::LINEAR: return t;
        case Type::IN_QUAD: return InPow(t, 2);
        case Type::OUT_QUAD: return OutPow(t, 2);
        case Type::IN_OUT_QUAD: return InOutPow(t, 2);
        case Type::IN_CUBIC: return InPow(t, 3);
        case Type::OUT_CUBIC: return OutPow(t, 3);
        case Type::IN_OUT_CUBIC: return InOutPow(t, 3);
        case Type::IN_QUINT: return InPow(t, 5);
        case Type::OUT_QUINT: return OutPow(t, 5);
        case Type::IN_OUT_QUINT: return InOutPow(t, 5);
        // The power alone would give 2^-10, about 0.001, at t = 0, so the exact end is returned
        // instead; the other exponential curves do the same at their ends.
        case Type::IN_EXPO: return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Type::OUT_EXPO: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Type::IN_OUT_EXPO:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Type::IN_CIRC: return 1 - std::sqrt(1 - t * t);
        case Type::OUT_CIRC: return std::sqrt(1 - (t - 1) * (t - 1));
        case Type::IN_OUT_CIRC:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Type::IN_SINE: return 1 - std::cos(t * PI / 2);
        case Type::OUT_SINE: return std::sin(t * PI / 2);
        case Type::IN_OUT_SINE: return -(std::cos(PI * t) - 1) / 2;
        // Negative until t reaches BACK / (BACK + 1), about 0.63; at t = 0.5 it is about -0.088,
        // so the value first backs away from its target.
        case Type::IN_BACK: return (BACK + 1) * t * t * t - BACK * t * t;
        case Type::OUT_BACK: return 1 + (BACK + 1) * Power(t - 1, 3) + BACK * Power(t - 1, 2);
        case Type::IN_OUT_BACK: {
            const float c = BACK * 1.525f;
            return t < 0.5f ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2
                            : ((2 * t - 2) * (2 * t - 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        // The sine makes PUNCH_SWINGS full swings while 1 - t shrinks them: with 3 swings the
        // first peak region, at t = 1/12, gives 1 * 11/12, about 0.92.
        case Type::PUNCH: return std::sin(2 * PI * PUNCH_SWINGS * t) * (1 - t);
    }
    return t;
}

const char* Ease::Name(Type type) {
    // Indexed by the enum's value, so the names must stay in the order of Type, with one for each
    // entry.
    static const char* const NAMES[] = {
        "Linear",    "InQuad",  "OutQuad",  "InOutQuad",  "InCubic", "OutCubic", "InOutCubic", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo", "OutExpo",   "InOutExpo", "InCirc", "OutCirc",   "InOutCirc",
        "InSine",    "OutSine", "InOutSine", "InBack",    "OutBack", "InOutBack", "Punch"};
    return NAMES[static_cast<int>(type)];
}

}  // namespace arvolt
